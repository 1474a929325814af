// Asking Windows Installer for a product of Linepick's upgrade code.
#include "PackageOwnership.h"

#include <windows.h>

#include <msi.h>

#include "BuildSettings.h"
#include "SystemLibrary.h"

namespace linepick {

bool InstalledByPackage() {
    const UniqueModule msi = LoadSystemLibrary("msi.dll");
    const auto enumRelated = LINEPICK_FIND_SYSTEM_FUNCTION(msi.Get(), MsiEnumRelatedProductsW);
    if (!enumRelated) return false;
    wchar_t productCode[39] = {};
    return enumRelated(LINEPICK_UPGRADE_CODE, 0, 0, productCode) == ERROR_SUCCESS;
}

}  // namespace linepick

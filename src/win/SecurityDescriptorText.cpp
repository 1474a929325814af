// A security descriptor made from its text form, owned until it goes out of scope.
#include "SecurityDescriptorText.h"

#include <sddl.h>

namespace linepick {

UniqueLocalMemory SecurityDescriptorFromText(const wchar_t* text) {
    UniqueLocalMemory descriptor;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, descriptor.Receive(), nullptr))
        return UniqueLocalMemory();
    return descriptor;
}

}  // namespace linepick

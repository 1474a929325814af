// The token's Administrators group, asked of the system.
#include "AdministratorsGroup.h"

#include <windows.h>

namespace linepick {

bool AdministratorsGroupEnabled() {
    alignas(SID) BYTE sid[SECURITY_MAX_SID_SIZE]{};
    DWORD sidSize = sizeof sid;
    if (!::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize)) return false;
    BOOL member = FALSE;
    // A deny-only group (a filtered token) counts as no membership here.
    if (!::CheckTokenMembership(nullptr, sid, &member)) return false;
    return member != FALSE;
}

}  // namespace linepick

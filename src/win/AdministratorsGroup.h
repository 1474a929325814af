// Whether this process may change the network itself: its token's Administrators group.
#pragma once

namespace linepick {

// True when the Administrators group is enabled in this process's token (an elevated administrator, or one with UAC
// turned off); false for a standard user, an administrator's filtered token, and when the question cannot be asked.
bool AdministratorsGroupEnabled();

}  // namespace linepick

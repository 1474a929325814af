// A standard user's token as far as the test bed allows: this user, the Administrators group deny-only.
#pragma once
#include <windows.h>

#include "Handles.h"

namespace linepick::test {

// Ready for a thread to impersonate (SetThreadToken) or for AccessCheck; empty when the bed could not make it.
inline UniqueHandle RestrictedImpersonationToken() {
    UniqueHandle own;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ALL_ACCESS, own.Receive())) return {};
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    if (!::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size)) return {};
    SID_AND_ATTRIBUTES disabled{administrators, 0};
    UniqueHandle restricted;
    if (!::CreateRestrictedToken(own.Get(), 0, 1, &disabled, 0, nullptr, 0, nullptr, restricted.Receive())) return {};
    UniqueHandle impersonation;
    if (!::DuplicateToken(restricted.Get(), SecurityImpersonation, impersonation.Receive())) return {};
    return impersonation;
}

}  // namespace linepick::test

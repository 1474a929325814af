// The mark every command of a switch holds while it runs, and the wait for a command an earlier switch gave up.
#include "RunningCommandMark.h"

#include <string>

#include "MessagePump.h"
#include "SwitchLock.h"

namespace linepick {

namespace {
// How often a waiting switch looks whether the given-up command has ended, and asks whether to wait on.
constexpr DWORD GivenUpWaitSliceMs = 200;
}  // namespace

UniqueHandle RunningCommandMark::ForCommand() const {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    if (const SECURITY_ATTRIBUTES* security = lock_.ObjectSecurity()) inheritable = *security;
    inheritable.bInheritHandle = TRUE;
    const std::wstring name = lock_.NameBesideLock(NameInNamespace, Name);
    // Never set: only its life counts.
    return UniqueHandle(::CreateEventW(&inheritable, TRUE, FALSE, name.c_str()));
}

bool RunningCommandMark::HeldByACommand() const {
    const std::wstring name = lock_.NameBesideLock(NameInNamespace, Name);
    const UniqueHandle event(::OpenEventW(SYNCHRONIZE, FALSE, name.c_str()));
    if (event) return true;
    const DWORD error = ::GetLastError();
    // Denied, or an object of another kind under the name: something holds it.
    return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_HANDLE;
}

GivenUpWait WaitForGivenUpCommands(const RunningCommandMark& mark, HWND window,
                                   const std::function<bool()>& keepWaiting,
                                   const std::function<void(std::uint64_t waitedMs)>& onWait) {
    if (!mark.HeldByACommand()) return GivenUpWait::Over;
    const ULONGLONG start = ::GetTickCount64();
    if (onWait) onWait(0);
    for (;;) {
        WaitHandlingMessages(window, nullptr, GivenUpWaitSliceMs);
        if (!mark.HeldByACommand()) return GivenUpWait::Over;
        if (keepWaiting && !keepWaiting()) return GivenUpWait::GaveUp;
        if (onWait) onWait(::GetTickCount64() - start);
    }
}

}  // namespace linepick

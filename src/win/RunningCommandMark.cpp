// The mark every command of a switch holds while it runs, and the wait for a command an earlier switch gave up.
#include "RunningCommandMark.h"

#include <optional>
#include <string>

#include "AdministratorsObject.h"
#include "MessagePump.h"
#include "SwitchLock.h"

namespace linepick {

namespace {
// How often a waiting switch looks whether the given-up command has ended, and asks whether to wait on.
constexpr DWORD GivenUpWaitSliceMs = 200;
}  // namespace

UniqueHandle RunningCommandMark::ForCommand() const {
    const std::wstring name = lock_.MarkName();
    SECURITY_ATTRIBUTES plain{sizeof plain, nullptr, TRUE};
    AdministratorsOnlySecurity security(true);
    if (lock_.Secured() && !security.Get()) return UniqueHandle();
    // Never set: only its life counts.
    UniqueHandle event(::CreateEventW(lock_.Secured() ? security.Get() : &plain, TRUE, FALSE, name.c_str()));
    if (lock_.Secured() && NameAfterCreate(event.Get(), ::GetLastError()) != AdministratorsName::Ours)
        return UniqueHandle();
    return event;
}

RunningCommandMark::State RunningCommandMark::Look() const {
    const std::wstring name = lock_.MarkName();
    const UniqueHandle event(::OpenEventW(SYNCHRONIZE | READ_CONTROL, FALSE, name.c_str()));
    const DWORD error = ::GetLastError();
    if (event) return !lock_.Secured() || OwnedByAdministrators(event.Get()) ? State::Held : State::Taken;
    // Denied (no administrator's event lets an administrator out), or an object of another kind under the name.
    if (error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_HANDLE) return State::Taken;
    return State::Free;
}

GivenUpWait WaitForGivenUpCommands(const RunningCommandMark& mark, HWND window,
                                   const std::function<bool()>& keepWaiting,
                                   const std::function<void(std::uint64_t waitedMs)>& onWait) {
    const auto looked = [&mark]() -> std::optional<GivenUpWait> {
        switch (mark.Look()) {
        case RunningCommandMark::State::Free:
            return GivenUpWait::Over;
        case RunningCommandMark::State::Taken:
            return GivenUpWait::NameTaken;
        case RunningCommandMark::State::Held:
            break;
        }
        return std::nullopt;
    };
    if (const auto end = looked()) return *end;
    const ULONGLONG start = ::GetTickCount64();
    if (onWait) onWait(0);
    for (;;) {
        WaitHandlingMessages(window, nullptr, GivenUpWaitSliceMs);
        if (const auto end = looked()) return *end;
        if (keepWaiting && !keepWaiting()) return GivenUpWait::GaveUp;
        if (onWait) onWait(::GetTickCount64() - start);
    }
}

}  // namespace linepick

// Taking and giving back the lock between copies of the program.
#include "SwitchLock.h"

#include "AdministratorsObject.h"
#include "MessagePump.h"
#include "WaitResult.h"

namespace linepick {

namespace {
// How often a waiting copy asks whether it should still wait (a close asked for, say).
constexpr DWORD LockWaitSliceMs = 200;
}  // namespace

SwitchLock::Result SwitchLock::MakeMutex() {
    const std::wstring name = LockName();
    if (!secured_) {
        mutex_.Reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
        return mutex_ ? Result::Held : Result::Unavailable;
    }
    AdministratorsOnlySecurity security;
    // Never made with the default descriptor: that one would let others in.
    if (!security.Get()) return Result::Unavailable;
    const HANDLE made = ::CreateMutexW(security.Get(), FALSE, name.c_str());
    // Read at once: whether the name existed before.
    const DWORD error = ::GetLastError();
    mutex_.Reset(made);
    const AdministratorsName found = NameAfterCreate(made, error);
    if (found == AdministratorsName::Ours) return Result::Held;
    mutex_.Reset();
    return found == AdministratorsName::Taken ? Result::NameTaken : Result::Unavailable;
}

SwitchLock::Result SwitchLock::Acquire(HWND window, const std::function<bool()>& keepWaiting,
                                       const std::function<void(std::uint64_t waitedMs)>& onWait) {
    Release();
    // Held here means only that there is a mutex to take.
    if (const Result made = MakeMutex(); made != Result::Held) return made;
    const DWORD first = ::WaitForSingleObject(mutex_.Get(), 0);
    // An abandoned mutex: the copy that held it ended during its switch; the lock is ours now.
    if (SignalledOrAbandoned(first)) {
        held_ = true;
        return Result::Held;
    }
    if (first != WAIT_TIMEOUT) return Result::Unavailable;
    const ULONGLONG start = ::GetTickCount64();
    if (onWait) onWait(0);
    for (;;) {
        // Signalled or abandoned, the slice's wait took the mutex; it is never taken a second time.
        if (WaitHandlingMessages(window, mutex_.Get(), LockWaitSliceMs)) {
            held_ = true;
            return Result::Held;
        }
        const DWORD now = ::WaitForSingleObject(mutex_.Get(), 0);
        if (SignalledOrAbandoned(now)) {
            held_ = true;
            return Result::Held;
        }
        if (now != WAIT_TIMEOUT) return Result::Unavailable;
        if (keepWaiting && !keepWaiting()) return Result::GaveUp;
        if (onWait) onWait(::GetTickCount64() - start);
    }
}

void SwitchLock::Release() {
    if (held_) ::ReleaseMutex(mutex_.Get());
    held_ = false;
    mutex_.Reset();
}

}  // namespace linepick

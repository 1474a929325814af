// Taking and giving back the lock between copies of the program.
#include "SwitchLock.h"

#include "MessagePump.h"

namespace linepick {

namespace {
// How often a waiting copy asks whether it should still wait (a close asked for, say).
constexpr DWORD LockWaitSliceMs = 200;
}  // namespace

SwitchLock::Result SwitchLock::Acquire(HWND window, const std::function<bool()>& keepWaiting,
                                       const std::function<void()>& onWait, const wchar_t* name) {
    Release();
    mutex_.Reset(::CreateMutexW(nullptr, FALSE, name));
    if (!mutex_) return Result::Unavailable;
    const DWORD first = ::WaitForSingleObject(mutex_.Get(), 0);
    // An abandoned mutex: the copy that held it ended during its switch; the lock is ours now.
    if (first == WAIT_OBJECT_0 || first == WAIT_ABANDONED) {
        held_ = true;
        return Result::Held;
    }
    if (first != WAIT_TIMEOUT) return Result::Unavailable;
    if (onWait) onWait();
    for (;;) {
        if (WaitHandlingMessages(window, mutex_.Get(), LockWaitSliceMs)) {
            held_ = true;
            return Result::Held;
        }
        const DWORD now = ::WaitForSingleObject(mutex_.Get(), 0);
        if (now == WAIT_OBJECT_0 || now == WAIT_ABANDONED) {
            held_ = true;
            return Result::Held;
        }
        if (now != WAIT_TIMEOUT) return Result::Unavailable;
        if (keepWaiting && !keepWaiting()) return Result::GaveUp;
    }
}

void SwitchLock::Release() {
    if (held_) ::ReleaseMutex(mutex_.Get());
    held_ = false;
    mutex_.Reset();
}

}  // namespace linepick

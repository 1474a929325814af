// Taking and giving back the lock between copies of the program.
#include "SwitchLock.h"

#include "MessagePump.h"
#include "WaitResult.h"

namespace linepick {

namespace {
// How often a waiting copy asks whether it should still wait (a close asked for, say).
constexpr DWORD LockWaitSliceMs = 200;
}  // namespace

void SwitchLock::MakeMutex() {
    if (!otherName_.empty()) {
        mutex_.Reset(::CreateMutexW(nullptr, FALSE, otherName_.c_str()));
        return;
    }
    space_ = std::make_unique<AdministratorsNamespace>();
    if (*space_) {
        const std::wstring inNamespace = AdministratorsNamespace::ObjectName(NameInNamespace);
        mutex_.Reset(::CreateMutexW(space_->ObjectSecurity(), FALSE, inNamespace.c_str()));
        // The namespace stays open as long as the mutex: other copies find the mutex through it.
        if (mutex_) return;
        space_.reset();
    }
    mutex_.Reset(::CreateMutexW(nullptr, FALSE, Name));
}

SwitchLock::Result SwitchLock::Acquire(HWND window, const std::function<bool()>& keepWaiting,
                                       const std::function<void(std::uint64_t waitedMs)>& onWait) {
    Release();
    MakeMutex();
    if (!mutex_) return Result::Unavailable;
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
    space_.reset();
}

}  // namespace linepick

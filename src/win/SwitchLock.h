// The machine-wide lock that keeps two copies of the program from switching at the same time.
#pragma once
#include <windows.h>

#include <functional>

#include "Handles.h"

namespace linepick {

// One copy's switch holds the named mutex "Global\Linepick.Switch" from its first command to its
// end; another copy waits for it. The lock is a courtesy between copies: when the mutex cannot be
// made or waited on, the switch goes on without it.
class SwitchLock {
public:
    static constexpr wchar_t Name[] = L"Global\\Linepick.Switch";

    SwitchLock() = default;
    SwitchLock(const SwitchLock&) = delete;
    SwitchLock& operator=(const SwitchLock&) = delete;
    ~SwitchLock() { Release(); }

    enum class Result { Held, Unavailable, GaveUp };

    // Waits for the lock while handling window's messages. keepWaiting is asked between slices of
    // the wait; when it says no, the wait ends with GaveUp. onWait runs once, when another copy holds
    // the lock (to say so on screen).
    Result Acquire(HWND window, const std::function<bool()>& keepWaiting, const std::function<void()>& onWait,
                   const wchar_t* name = Name);
    void Release();
    bool Held() const { return held_; }

private:
    linepick::UniqueHandle mutex_;
    bool held_ = false;
};

}  // namespace linepick

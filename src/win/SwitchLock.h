// The machine-wide lock that keeps two copies of the program from switching at the same time.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Handles.h"

namespace linepick {

// One copy's switch holds the mutex "Global\Linepick.Switch" from its first command to its end; another copy (or the
// service) waits for it. The mutex is made with the Administrators-only descriptor (AdministratorsObject.h): a plain
// global name lives as long as anyone holds a handle, whichever copy made it. A mutex of that name that someone
// else made first (a process that is no administrator, to hold every switch up) is never waited on: the switch is
// refused with NameTaken. Where the mutex cannot be made for another reason, the switch goes on without it.
class SwitchLock {
public:
    static constexpr wchar_t Name[] = L"Global\\Linepick.Switch";
    // The command mark's name (RunningCommandMark), beside the lock's.
    static constexpr wchar_t CommandMarkName[] = L"Global\\Linepick.Command";

    SwitchLock() = default;
    SwitchLock(const SwitchLock&) = delete;
    SwitchLock& operator=(const SwitchLock&) = delete;
    ~SwitchLock() { Release(); }

    enum class Result { Held, Unavailable, GaveUp, NameTaken };

    // Waits for the lock while handling window's messages. keepWaiting is asked between slices of
    // the wait; when it says no, the wait ends with GaveUp. While another copy holds the lock, onWait runs
    // at once and after every slice with the milliseconds waited so far (to say so on screen).
    Result Acquire(HWND window, const std::function<bool()>& keepWaiting,
                   const std::function<void(std::uint64_t waitedMs)>& onWait);
    void Release();
    // The mutex's name.
    std::wstring LockName() const { return otherName_.empty() ? std::wstring(Name) : otherName_; }
    // The name of the command mark that lives beside this lock.
    std::wstring MarkName() const {
        return otherName_.empty() ? std::wstring(CommandMarkName) : otherName_ + L".Command";
    }
    // Whether the lock's objects are made Administrators-only and checked for their owner (all but some tests' own).
    bool Secured() const { return secured_; }

private:
    friend class SwitchLockTestView;
    // A lock of another name than the program's, apart from every copy's; secured as the program's, or plain.
    SwitchLock(std::wstring otherName, bool secured) : otherName_(std::move(otherName)), secured_(secured) {}
    // Makes or opens the mutex; NameTaken or Unavailable when there is none to wait on.
    Result MakeMutex();

    // Empty: the program's own lock.
    const std::wstring otherName_;
    const bool secured_ = true;

    linepick::UniqueHandle mutex_;
    bool held_ = false;
};

}  // namespace linepick

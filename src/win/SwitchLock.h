// The machine-wide lock that keeps two copies of the program from switching at the same time.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "AdministratorsNamespace.h"
#include "Handles.h"

namespace linepick {

// One copy's switch holds the mutex "Switch" of the Administrators' private namespace (see
// AdministratorsNamespace) from its first command to its end; another copy waits for it. Where the system has no
// private namespaces, the mutex is the named "Global\Linepick.Switch". The lock is a courtesy between copies: when
// the mutex cannot be made or waited on, the switch goes on without it.
class SwitchLock {
public:
    static constexpr wchar_t NameInNamespace[] = L"Switch";
    static constexpr wchar_t Name[] = L"Global\\Linepick.Switch";

    SwitchLock() = default;
    SwitchLock(const SwitchLock&) = delete;
    SwitchLock& operator=(const SwitchLock&) = delete;
    ~SwitchLock() { Release(); }

    enum class Result { Held, Unavailable, GaveUp };

    // Waits for the lock while handling window's messages. keepWaiting is asked between slices of
    // the wait; when it says no, the wait ends with GaveUp. While another copy holds the lock, onWait runs
    // at once and after every slice with the milliseconds waited so far (to say so on screen).
    Result Acquire(HWND window, const std::function<bool()>& keepWaiting,
                   const std::function<void(std::uint64_t waitedMs)>& onWait);
    void Release();
    // The name of another object that lives beside the mutex: nameInNamespace in its namespace, else plainName.
    std::wstring NameBesideLock(const wchar_t* nameInNamespace, const wchar_t* plainName) const {
        return InPrivateNamespace() ? AdministratorsNamespace::ObjectName(nameInNamespace) : plainName;
    }
    // Who may use an object made beside the mutex; null for the system's default.
    SECURITY_ATTRIBUTES* ObjectSecurity() const { return InPrivateNamespace() ? space_->ObjectSecurity() : nullptr; }

private:
    friend class SwitchLockTestView;
    // A lock of another name than the program's, apart from every copy's.
    explicit SwitchLock(std::wstring otherName) : otherName_(std::move(otherName)) {}
    // Whether the lock lives in the Administrators' private namespace (false: the plain name, or another name).
    bool InPrivateNamespace() const { return space_ && *space_; }
    void MakeMutex();

    // Empty: the program's own lock.
    const std::wstring otherName_;

    std::unique_ptr<AdministratorsNamespace> space_;
    linepick::UniqueHandle mutex_;
    bool held_ = false;
};

}  // namespace linepick

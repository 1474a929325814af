// GoogleTest's own place for a platform's port settings, found before the one it ships with, for the
// MinGW compilers of the win32 thread model, which have no std::mutex or std::condition_variable.
// GoogleTest's Notification is the one class of it that needs them; here it waits on a Win32 event.
// Its mutexes and thread-local values use Win32 on Windows anyway.
#pragma once
#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

// Lets a controller thread hold newly created threads until it notifies them.
class Notification {
public:
    Notification() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    ~Notification() { ::CloseHandle(event_); }

    void Notify() { ::SetEvent(event_); }
    void WaitForNotification() { ::WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace testing::internal

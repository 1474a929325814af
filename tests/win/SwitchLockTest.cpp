// The lock between copies of the program: held at once when free, waited for (answering the window)
// while another holds it, given up on request, and no obstacle when it cannot be made.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "SwitchLock.h"
#include "WindowTestSupport.h"

using namespace linepick;

namespace {

// Another "copy": a thread that takes the named mutex, then releases it after holdMs, or ends without
// releasing it (the mutex is then abandoned).
struct OtherCopy {
    std::wstring name;
    DWORD holdMs = 0;
    bool abandon = false;
    HANDLE taken = nullptr;  // an event set once the mutex is held

    static DWORD WINAPI Run(void* self) {
        auto& copy = *static_cast<OtherCopy*>(self);
        const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, copy.name.c_str());
        ::SetEvent(copy.taken);
        ::Sleep(copy.holdMs);  // the other copy's switch
        if (!copy.abandon) ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
        return 0;
    }
};

std::wstring UniqueName(const wchar_t* what) {
    return std::wstring(L"Local\\LinepickSwitchLockTest.") + what + L"." + std::to_wstring(::GetCurrentProcessId());
}

}  // namespace

TEST(SwitchLock, WaitsForAnotherCopyWhileAnsweringTheWindowThenHoldsTheLock) {
    linepick::test::TestWindowClass windowClass(L"LinepickSwitchLockTest");
    const HWND window = windowClass.NewWindow(false);
    ASSERT_NE(window, nullptr);
    struct Case {
        const wchar_t* what;
        DWORD holdMs;
        bool abandon, keepWaiting;
        SwitchLock::Result result;
        int waits;
    } cases[] = {
        {L"free", 0, false, true, SwitchLock::Result::Held, 0},
        {L"released", 800, false, true, SwitchLock::Result::Held, 1},
        {L"abandoned", 800, true, true, SwitchLock::Result::Held, 1},
        {L"given-up", 800, false, false, SwitchLock::Result::GaveUp, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << std::string(c.what, c.what + wcslen(c.what)));
        const std::wstring name = UniqueName(c.what);
        HANDLE thread = nullptr;
        OtherCopy other{name, c.holdMs, c.abandon, ::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        if (c.holdMs > 0) {
            thread = ::CreateThread(nullptr, 0, OtherCopy::Run, &other, 0, nullptr);
            ASSERT_NE(thread, nullptr);
            ASSERT_EQ(::WaitForSingleObject(other.taken, 60000), WAIT_OBJECT_0);
        }
        SwitchLock lock;
        int waits = 0;
        ::PostMessageW(window, WM_NULL, 0, 0);
        const auto result = lock.Acquire(
            window, [&] { return c.keepWaiting; }, [&] { ++waits; }, name.c_str());
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(lock.Held(), c.result == SwitchLock::Result::Held);
        EXPECT_EQ(waits, c.waits);
        MSG left;
        const bool messageLeft = ::PeekMessageW(&left, window, 0, 0, PM_REMOVE) != FALSE;
        // Only a wait handles messages; a free lock is taken at once.
        EXPECT_EQ(messageLeft, c.waits == 0) << "the window's messages are handled while it waits";
        if (lock.Held()) {
            // Held by this thread only: another thread cannot take it until it is released.
            const HANDLE probe = ::CreateMutexW(nullptr, FALSE, name.c_str());
            lock.Release();
            EXPECT_FALSE(lock.Held());
            EXPECT_EQ(::WaitForSingleObject(probe, 0), WAIT_OBJECT_0) << "released";
            ::ReleaseMutex(probe);
            ::CloseHandle(probe);
        }
        if (thread) {
            ::WaitForSingleObject(thread, 60000);
            ::CloseHandle(thread);
        }
        ::CloseHandle(other.taken);
    }
}

TEST(SwitchLock, ALockThatCannotBeMadeDoesNotStopTheSwitch) {
    SwitchLock lock;
    int waits = 0;
    // A namespace that does not exist: the mutex cannot be made.
    const auto result = lock.Acquire(
        nullptr, [] { return true; }, [&] { ++waits; }, L"NoSuchNamespace\\Linepick");
    EXPECT_EQ(result, SwitchLock::Result::Unavailable);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(waits, 0);
}

namespace {
DWORD WINAPI TryProgramsLock(void*) {
    const HANDLE mutex = ::OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, L"Global\\Linepick.Switch");
    if (!mutex) return 1;
    const DWORD result = ::WaitForSingleObject(mutex, 0);
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
    return result == WAIT_TIMEOUT ? 0 : 2;
}
}  // namespace

TEST(SwitchLock, TheProgramsLockIsTheMachineWideNamedMutex) {
    SwitchLock lock;
    ASSERT_EQ(lock.Acquire(nullptr, [] { return true; }, {}), SwitchLock::Result::Held);
    // Another thread (standing in for another copy) finds it by its name, held.
    const HANDLE thread = ::CreateThread(nullptr, 0, TryProgramsLock, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(::WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
    DWORD code = 99;
    ::GetExitCodeThread(thread, &code);
    ::CloseHandle(thread);
    EXPECT_EQ(code, 0u) << "1: no such mutex, 2: not held";
}

// The lock between copies of the program: held at once when free, waited for (answering the window)
// while another holds it, given up on request, and no obstacle when it cannot be made.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "SwitchLock.h"
#include "WindowTestSupport.h"

using namespace linepick;

namespace linepick {

// What the tests see of a lock: whether it is held and where it lives, and a lock of a name apart from the
// program's, so that a test never meets a copy of the program.
class SwitchLockTestView {
public:
    // Plain: the other copies of these tests make their mutex with the default descriptor.
    static SwitchLock Named(std::wstring name) { return SwitchLock(std::move(name), false); }
    // Made and checked as the program's own lock is.
    static SwitchLock NamedSecured(std::wstring name) { return SwitchLock(std::move(name), true); }
    static bool Held(const SwitchLock& lock) { return lock.held_; }
};

}  // namespace linepick

namespace {

// Another "copy": a thread that takes the named mutex, then releases it after holdMs, or ends without
// releasing it (the mutex is then abandoned).
struct OtherCopy {
    std::wstring name;
    DWORD holdMs = 0;
    bool abandon = false;
    HANDLE taken = nullptr;  // an event set once the mutex is held
    HANDLE go = nullptr;     // when set, the switch lasts until this event instead of holdMs

    static DWORD WINAPI Run(void* self) {
        auto& copy = *static_cast<OtherCopy*>(self);
        const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, copy.name.c_str());
        ::SetEvent(copy.taken);
        if (copy.go) {
            ::WaitForSingleObject(copy.go, 60000);
        } else {
            ::Sleep(copy.holdMs);  // the other copy's switch
        }
        if (!copy.abandon) ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
        return 0;
    }
};

std::wstring UniqueName(const wchar_t* what) {
    return std::wstring(L"Local\\LinepickSwitchLockTest.") + what + L"." + std::to_wstring(::GetCurrentProcessId());
}

// Whether another thread (standing in for another copy) can take the named mutex at once; it gives it back.
// Asked from this thread, a mutex this thread still holds would be taken again and look free.
bool FreeForAnotherCopy(const std::wstring& name) {
    struct Probe {
        std::wstring name;
        bool free = false;
        static DWORD WINAPI Run(void* self) {
            auto& probe = *static_cast<Probe*>(self);
            const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, probe.name.c_str());
            const DWORD result = ::WaitForSingleObject(mutex, 0);
            probe.free = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
            if (probe.free) ::ReleaseMutex(mutex);
            ::CloseHandle(mutex);
            return 0;
        }
    } probe{name};
    const HANDLE thread = ::CreateThread(nullptr, 0, Probe::Run, &probe, 0, nullptr);
    if (!thread) return false;
    ::WaitForSingleObject(thread, 60000);
    ::CloseHandle(thread);
    return probe.free;
}

}  // namespace

TEST(SwitchLock, WaitsForAnotherCopyWhileAnsweringTheWindowThenHoldsTheLock) {
    linepick::test::TestWindowClass windowClass(L"LinepickSwitchLockTest");
    const HWND window = windowClass.NewWindow(false);
    ASSERT_NE(window, nullptr);
    enum class Other { None, Releases, Abandons, AbandonedBefore };
    struct Case {
        const wchar_t* what;
        Other other;
        bool keepWaiting;
        SwitchLock::Result result;
        bool waits;
    } cases[] = {
        {L"free", Other::None, true, SwitchLock::Result::Held, false},
        {L"released", Other::Releases, true, SwitchLock::Result::Held, true},
        // The other copy ends during the wait: the pumped wait itself takes the mutex, and must count it once.
        {L"abandoned", Other::Abandons, true, SwitchLock::Result::Held, true},
        // The other copy ended before: the first try takes the abandoned mutex.
        {L"abandoned before the first try", Other::AbandonedBefore, true, SwitchLock::Result::Held, false},
        {L"given-up", Other::Releases, false, SwitchLock::Result::GaveUp, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << std::string(c.what, c.what + wcslen(c.what)));
        const std::wstring name = UniqueName(c.what);
        HANDLE thread = nullptr;
        const HANDLE go = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        OtherCopy other{name, 800, c.other != Other::Releases, ::CreateEventW(nullptr, TRUE, FALSE, nullptr),
                        c.other == Other::AbandonedBefore ? go : nullptr};
        HANDLE keepAlive = nullptr;
        if (c.other != Other::None) {
            thread = ::CreateThread(nullptr, 0, OtherCopy::Run, &other, 0, nullptr);
            ASSERT_NE(thread, nullptr);
            ASSERT_EQ(::WaitForSingleObject(other.taken, 60000), WAIT_OBJECT_0);
            // The mutex outlives a copy that abandoned it only while a handle to it stays open.
            keepAlive = ::CreateMutexW(nullptr, FALSE, name.c_str());
            if (c.other == Other::AbandonedBefore) {
                ::SetEvent(go);
                ASSERT_EQ(::WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
            }
        }
        SwitchLock lock = SwitchLockTestView::Named(name);
        std::vector<std::uint64_t> waited;
        ::PostMessageW(window, WM_NULL, 0, 0);
        const auto result = lock.Acquire(
            window, [&] { return c.keepWaiting; }, [&](std::uint64_t ms) { waited.push_back(ms); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(SwitchLockTestView::Held(lock), c.result == SwitchLock::Result::Held);
        EXPECT_EQ(!waited.empty(), c.waits);
        if (!waited.empty()) {
            EXPECT_EQ(waited.front(), 0u) << "said at once";
            EXPECT_TRUE(std::is_sorted(waited.begin(), waited.end())) << "the time waited only grows";
        }
        MSG left;
        const bool messageLeft = ::PeekMessageW(&left, window, 0, 0, PM_REMOVE) != FALSE;
        // Only a wait handles messages; a free lock is taken at once.
        EXPECT_EQ(messageLeft, !c.waits) << "the window's messages are handled while it waits";
        if (SwitchLockTestView::Held(lock)) {
            EXPECT_FALSE(FreeForAnotherCopy(name)) << "held";
            lock.Release();
            EXPECT_FALSE(SwitchLockTestView::Held(lock));
            EXPECT_TRUE(FreeForAnotherCopy(name)) << "released once, it is free for every other copy";
        }
        if (thread) {
            ::WaitForSingleObject(thread, 60000);
            ::CloseHandle(thread);
        }
        if (keepAlive) ::CloseHandle(keepAlive);
        ::CloseHandle(go);
        ::CloseHandle(other.taken);
    }
}

TEST(SwitchLock, ALockThatCannotBeMadeDoesNotStopTheSwitch) {
    // A namespace that does not exist: the mutex cannot be made.
    SwitchLock lock = SwitchLockTestView::Named(L"NoSuchNamespace\\Linepick");
    int waits = 0;
    const auto result = lock.Acquire(
        nullptr, [] { return true; }, [&](std::uint64_t) { ++waits; });
    EXPECT_EQ(result, SwitchLock::Result::Unavailable);
    EXPECT_FALSE(SwitchLockTestView::Held(lock));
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

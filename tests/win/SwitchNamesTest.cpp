// The switch lock's and the command mark's names: Administrators-only, findable while a handle lives whoever made
// them, and refused (never waited on) when someone who is no administrator made them first.
#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AdministratorsObject.h"
#include "Handles.h"
#include "RestrictedToken.h"
#include "RunningCommandMark.h"
#include "SwitchLock.h"

using namespace linepick;
using linepick::test::RestrictedImpersonationToken;

namespace linepick {

class SwitchLockTestView {
public:
    static SwitchLock NamedSecured(std::wstring name) { return SwitchLock(std::move(name), true); }
};

}  // namespace linepick

namespace {

std::wstring UniqueName(const wchar_t* what) {
    static int counter = 0;
    return std::wstring(L"Local\\LinepickSwitchNamesTest.") + what + L"." + std::to_wstring(::GetCurrentProcessId()) +
           L"." + std::to_wstring(++counter);
}

// This process's user as SDDL's SID text: the owner Windows gives what a standard user makes.
std::wstring UserSidText() {
    UniqueHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return {};
    std::vector<BYTE> buffer(512);
    DWORD size = 0;
    if (!::GetTokenInformation(token.Get(), TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &size))
        return {};
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) return {};
    std::wstring sid = text;
    ::LocalFree(text);
    return sid;
}

enum class Squat { MutexOwnedByUser, EventOwnedByUser, OtherKindOfObject };

// A restricted user's program that makes name first, as a standard user would: owned by that user (the bed gives
// objects without an explicit owner one every token holds, so the owner is written out), open to everyone.
struct Squatter {
    std::wstring name;
    Squat squat;
    HANDLE made = nullptr;
    static DWORD WINAPI Run(void* self) {
        auto& squatter = *static_cast<Squatter*>(self);
        const UniqueHandle token = RestrictedImpersonationToken();
        if (!token || !::SetThreadToken(nullptr, token.Get())) return 1;
        const std::wstring sddl = L"O:" + UserSidText() + L"D:(A;;GA;;;WD)";
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor,
                                                                   nullptr)) {
            SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
            switch (squatter.squat) {
            case Squat::MutexOwnedByUser:
                squatter.made = ::CreateMutexW(&attributes, FALSE, squatter.name.c_str());
                break;
            case Squat::EventOwnedByUser:
                squatter.made = ::CreateEventW(&attributes, TRUE, FALSE, squatter.name.c_str());
                break;
            case Squat::OtherKindOfObject:
                squatter.made = ::CreateSemaphoreW(&attributes, 0, 1, squatter.name.c_str());
                break;
            }
            ::LocalFree(descriptor);
        }
        ::RevertToSelf();
        return 0;
    }
    // The object, made (and held) by the squatter; null when the bed could not make it.
    UniqueHandle Make() {
        const UniqueHandle thread(::CreateThread(nullptr, 0, Run, this, 0, nullptr));
        if (!thread || ::WaitForSingleObject(thread.Get(), 60000) != WAIT_OBJECT_0) return {};
        return UniqueHandle(made);
    }
};

}  // namespace

TEST(SwitchNames, TheLockAndTheMarkAreOwnedByAdministratorsAndClosedToOthers) {
    SwitchLock lock;
    ASSERT_EQ(lock.Acquire(nullptr, [] { return true; }, {}), SwitchLock::Result::Held);
    const RunningCommandMark mark(lock);
    const UniqueHandle held = mark.ForCommand();
    ASSERT_TRUE(held);
    for (const wchar_t* name : {SwitchLock::Name, SwitchLock::CommandMarkName}) {
        const UniqueHandle object(name == SwitchLock::Name ? ::OpenMutexW(READ_CONTROL | SYNCHRONIZE, FALSE, name)
                                                           : ::OpenEventW(READ_CONTROL | SYNCHRONIZE, FALSE, name));
        ASSERT_TRUE(object) << ::GetLastError();
        EXPECT_TRUE(OwnedByAdministrators(object.Get()));
        // A standard user's program may not even wait on it.
        struct Probe {
            const wchar_t* name;
            bool mutex;
            DWORD error = 0;
            static DWORD WINAPI Run(void* self) {
                auto& probe = *static_cast<Probe*>(self);
                const UniqueHandle token = RestrictedImpersonationToken();
                if (!token || !::SetThreadToken(nullptr, token.Get())) return 1;
                const HANDLE object = probe.mutex ? ::OpenMutexW(SYNCHRONIZE, FALSE, probe.name)
                                                  : ::OpenEventW(SYNCHRONIZE, FALSE, probe.name);
                probe.error = object ? ERROR_SUCCESS : ::GetLastError();
                if (object) ::CloseHandle(object);
                ::RevertToSelf();
                return 0;
            }
        } probe{name, name == SwitchLock::Name};
        const UniqueHandle thread(::CreateThread(nullptr, 0, Probe::Run, &probe, 0, nullptr));
        ASSERT_TRUE(thread);
        ASSERT_EQ(::WaitForSingleObject(thread.Get(), 60000), WAIT_OBJECT_0);
        EXPECT_EQ(probe.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
}

// The mark is found by its name as long as the command that inherited it runs, after the lock and the mark of the
// copy that made it are gone (that copy has ended): a private namespace would be lost with its maker's handle.
TEST(SwitchNames, TheMarkOutlivesTheCopyThatMadeIt) {
    UniqueHandle commandsHandle;
    {
        SwitchLock makersLock;
        const RunningCommandMark makersMark(makersLock);
        ASSERT_EQ(makersMark.Look(), RunningCommandMark::State::Free) << "a command of an earlier test still runs";
        commandsHandle = makersMark.ForCommand();
        ASSERT_TRUE(commandsHandle);
    }
    SwitchLock nextLock;
    const RunningCommandMark nextMark(nextLock);
    EXPECT_EQ(nextMark.Look(), RunningCommandMark::State::Held);
    commandsHandle.Reset();
    EXPECT_EQ(nextMark.Look(), RunningCommandMark::State::Free);
}

TEST(SwitchNames, ANameSomeoneElseMadeFirstIsRefusedAtOnceAndNeverWaitedOn) {
    struct Case {
        const char* what;
        Squat squat;
        bool lockName;  // else the mark's
    } cases[] = {
        {"the lock's mutex, made by a standard user", Squat::MutexOwnedByUser, true},
        {"another kind of object under the lock's name", Squat::OtherKindOfObject, true},
        {"the mark's event, made by a standard user", Squat::EventOwnedByUser, false},
        {"another kind of object under the mark's name", Squat::OtherKindOfObject, false},
    };
    for (const Case& c : cases) {
        SwitchLock lock = SwitchLockTestView::NamedSecured(UniqueName(L"Switch"));
        const RunningCommandMark mark(lock);
        Squatter squatter{c.lockName ? lock.LockName() : lock.MarkName(), c.squat};
        const UniqueHandle squatted = squatter.Make();
        ASSERT_TRUE(squatted) << c.what << ": the bed could not make the squatter's object";
        int waits = 0;
        const auto counted = [&](std::uint64_t) { ++waits; };
        if (c.lockName) {
            EXPECT_EQ(lock.Acquire(
                          nullptr, [] { return true; }, counted),
                      SwitchLock::Result::NameTaken)
                << c.what;
        } else {
            EXPECT_EQ(mark.Look(), RunningCommandMark::State::Taken) << c.what;
            EXPECT_EQ(WaitForGivenUpCommands(
                          mark, nullptr, [] { return true; }, counted),
                      GivenUpWait::NameTaken)
                << c.what;
            EXPECT_FALSE(mark.ForCommand()) << c.what << ": a command would hold the squatter's object";
        }
        EXPECT_EQ(waits, 0) << c.what;
    }
}

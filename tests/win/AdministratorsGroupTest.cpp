// Whether this process may change the network itself: the Administrators group enabled in its token, never a
// deny-only one (a standard user's, or an administrator's filtered token).
#include <gtest/gtest.h>

#include <windows.h>

#include "AdministratorsGroup.h"
#include "Handles.h"
#include "RestrictedToken.h"

using namespace linepick;

namespace {

// The answer asked on a thread that impersonates token (the question reads the thread's token first).
struct AskedAs {
    HANDLE token;
    int answer = -1;
    static DWORD WINAPI Run(void* self) {
        auto& asked = *static_cast<AskedAs*>(self);
        if (!::SetThreadToken(nullptr, asked.token)) return 1;
        asked.answer = AdministratorsGroupEnabled() ? 1 : 0;
        ::RevertToSelf();
        return 0;
    }
};

int AnswerAs(HANDLE token) {
    AskedAs asked{token};
    const UniqueHandle thread(::CreateThread(nullptr, 0, AskedAs::Run, &asked, 0, nullptr));
    if (!thread || ::WaitForSingleObject(thread.Get(), 60000) != WAIT_OBJECT_0) return -1;
    return asked.answer;
}

}  // namespace

TEST(AdministratorsGroup, ADenyOnlyGroupIsNoAdministratorAndTheFullTokenIsOne) {
    const UniqueHandle restricted = test::RestrictedImpersonationToken();
    ASSERT_TRUE(restricted);
    EXPECT_EQ(AnswerAs(restricted.Get()), 0) << "a standard user taken for an administrator";
    UniqueHandle own;
    ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_ALL_ACCESS, own.Receive()));
    UniqueHandle full;
    ASSERT_TRUE(::DuplicateToken(own.Get(), SecurityImpersonation, full.Receive()));
    EXPECT_EQ(AnswerAs(full.Get()), 1);
}

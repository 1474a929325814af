// A security descriptor made from its text: what the text says, or nothing when the system refuses it.
#include <gtest/gtest.h>

#include <windows.h>

#include "SecurityDescriptorText.h"

using linepick::SecurityDescriptorFromText;

namespace {

TEST(SecurityDescriptorText, AcceptedTextGivesItsOwnerAndProtectedList) {
    const linepick::UniqueLocalMemory descriptor = SecurityDescriptorFromText(L"O:SYG:SYD:P(A;;FA;;;BA)");
    ASSERT_TRUE(descriptor);
    EXPECT_TRUE(::IsValidSecurityDescriptor(descriptor.Get()));
    PSID owner = nullptr;
    BOOL defaulted = TRUE;
    ASSERT_TRUE(::GetSecurityDescriptorOwner(descriptor.Get(), &owner, &defaulted));
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(::IsWellKnownSid(owner, WinLocalSystemSid));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(::GetSecurityDescriptorControl(descriptor.Get(), &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
    EXPECT_TRUE(control & SE_SELF_RELATIVE);
}

TEST(SecurityDescriptorText, RefusedTextGivesNothing) {
    // (text the system's parser refuses)
    for (const wchar_t* text : {L"not a descriptor", L"D:(A;;FA;;;NOSUCHSID)", L"D:(X;;FA;;;BA)"}) {
        SCOPED_TRACE(testing::Message() << text);
        EXPECT_FALSE(SecurityDescriptorFromText(text));
    }
}

}  // namespace

// The registry integer reader against Wine's real registry, in scratch keys made for each test.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Handles.h"
#include "ProcessHandleCount.h"
#include "RegistryInteger.h"
#include "RegistryScratch.h"

using namespace linepick;
using namespace linepick::test;
using namespace std::string_literals;

namespace {

constexpr char ScratchKey[] = "Software\\LinepickTests";
constexpr char RootValueName[] = "LinepickTestsRootValue";

class ReadRegIntegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteKeyTree(HKEY_LOCAL_MACHINE, ScratchKey);
        DeleteKeyTree(HKEY_CURRENT_USER, ScratchKey);
        machine_ = CreateKey(HKEY_LOCAL_MACHINE, ScratchKey);
        user_ = CreateKey(HKEY_CURRENT_USER, ScratchKey);
        ASSERT_TRUE(machine_);
        ASSERT_TRUE(user_);
    }
    void TearDown() override {
        machine_.Reset();
        user_.Reset();
        ::RegDeleteValueA(HKEY_CURRENT_USER, RootValueName);
        EXPECT_TRUE(DeleteKeyTree(HKEY_LOCAL_MACHINE, ScratchKey));
        EXPECT_TRUE(DeleteKeyTree(HKEY_CURRENT_USER, ScratchKey));
    }

    linepick::UniqueRegKey machine_;
    linepick::UniqueRegKey user_;
};

std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST_F(ReadRegIntegerTest, EachKindOfValue) {
    ASSERT_TRUE(::SetEnvironmentVariableA("LINEPICK_TEST_NUMBER", "5"));
    struct Case {
        DWORD type;
        std::string data;
        std::int32_t expected;
    } cases[] = {
        // The text rules are tabled with ParseRegIntegerText; here only that a text value reaches them.
        {REG_SZ, "$1F\0"s, 31},
        {REG_SZ, "2 \0"s, 0},
        {REG_SZ, "\0"s, 0},
        {REG_SZ, ""s, 0},     // stored with size 0
        {REG_SZ, "42"s, 42},  // stored without its closing NUL
        {REG_SZ,
         "12\0"
         "34\0"s,
         12},  // cut at the first NUL
        {REG_EXPAND_SZ, "7\0"s, 7},
        {REG_EXPAND_SZ, "%LINEPICK_TEST_NUMBER%\0"s, 0},  // taken as stored, never expanded
        {REG_DWORD, Bytes({2, 0, 0, 0}), 2},
        {REG_DWORD, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1},
        {REG_DWORD, Bytes({2, 0}), 0},
        {REG_DWORD, Bytes({2, 0, 0, 0, 0, 0, 0, 0}), 0},
        {REG_BINARY, Bytes({2, 0, 0, 0}), 2},
        {REG_BINARY, Bytes({0xFE, 0xFF, 0xFF, 0xFF}), -2},
        {REG_BINARY, Bytes({2, 0}), 0},
        {REG_BINARY, Bytes({2, 0, 0, 0, 0, 0, 0, 0}), 0},
        {REG_QWORD, Bytes({2, 0, 0, 0, 0, 0, 0, 0}), 0},
        {REG_MULTI_SZ, "2\0\0"s, 0},
        {REG_NONE, Bytes({2, 0, 0, 0}), 0},
        {REG_DWORD_BIG_ENDIAN, Bytes({0, 0, 0, 2}), 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetRawValue(machine_.Get(), "V", c.type, c.data));
        EXPECT_EQ(ReadRegInteger("HKEY_LOCAL_MACHINE\\Software\\LinepickTests", "V"), c.expected)
            << "type " << c.type << ", data [" << c.data << "]";
    }
}

TEST_F(ReadRegIntegerTest, PathForms) {
    ASSERT_TRUE(SetDwordValue(machine_.Get(), "V", 11));
    ASSERT_TRUE(SetDwordValue(machine_.Get(), "", 12));
    ASSERT_TRUE(SetDwordValue(CreateKey(HKEY_LOCAL_MACHINE, "Software\\LinepickTests\\Sub").Get(), "V", 13));
    ASSERT_TRUE(SetDwordValue(user_.Get(), "V", 21));
    ASSERT_TRUE(SetDwordValue(user_.Get(), "", 22));
    ASSERT_TRUE(SetDwordValue(CreateKey(HKEY_CURRENT_USER, "Software\\LinepickTests\\Sub").Get(), "V", 23));
    // Where a part after a doubled backslash would land if it were opened from the key opened so far.
    ASSERT_TRUE(SetDwordValue(
        CreateKey(HKEY_CURRENT_USER, "Software\\LinepickTests\\Software\\LinepickTests\\Sub").Get(), "V", 99));

    struct Case {
        std::string path, value;
        std::int32_t expected;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\LinepickTests", "V", 11},
        {"HKEY_LOCAL_MACHINE\\Software\\LinepickTests", "v", 11},
        {"HKEY_LOCAL_MACHINE\\Software\\LinepickTests", "", 12},
        {"hkey_local_machine\\software\\linepicktests", "V", 11},
        {"Hkey_Local_Machine\\Software\\LinepickTests\\Sub", "V", 13},
        {"HKEY_LOCAL_MACHINE\\Software\\LinepickTests\\", "V", 11},
        {"HKEY_LOCAL_MACHINE\\\\Software\\LinepickTests", "V", 11},
        {"HKEY_LOCAL_MACHINE\\Software\\\\Software\\LinepickTests\\Sub", "V", 13},
        {"HKEY_CURRENT_USER\\Software\\LinepickTests", "V", 21},
        {"HKEY_CURRENT_USER\\Software\\LinepickTests\\\\Software\\LinepickTests\\Sub", "V", 23},
        // A first part that names no known root is dropped, and HKEY_CURRENT_USER is read.
        {"Software\\Software\\LinepickTests", "V", 21},
        {"HKEY_USERS\\Software\\LinepickTests", "V", 21},
        {"HKLM\\Software\\LinepickTests\\Sub", "V", 23},
        {"HKEY_LOCAL_MACHINE\\Software\\LinepickTests", "Missing", 0},
        {"HKEY_LOCAL_MACHINE\\Software\\LinepickTests\\Missing", "V", 0},
        {"HKEY_LOCAL_MACHINE\\Software\\LinepickTests\\Sub\\Missing", "V", 0},
        {"HKEY_LOCAL_MACHINE\\Missing\\LinepickTests", "V", 0},
        {"HKEY_LOCAL_MACHINE\\Software\\\\Missing\\LinepickTests", "V", 0},
        {"\\HKEY_LOCAL_MACHINE\\Software\\LinepickTests", "V", 0},
        {"\\Software\\LinepickTests", "V", 0},
        {"Software\\LinepickTests", "V", 0},  // reads HKEY_CURRENT_USER\LinepickTests
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadRegInteger(c.path, c.value), c.expected) << "path " << c.path << ", value [" << c.value << "]";
    }
}

TEST_F(ReadRegIntegerTest, NothingAfterTheRootReadsNoValue) {
    ASSERT_TRUE(SetDwordValue(HKEY_CURRENT_USER, RootValueName, 5));
    for (const std::string path : {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\", "hkey_current_user", "", "\\"}) {
        EXPECT_EQ(ReadRegInteger(path, RootValueName), 0) << "path " << path;
        EXPECT_EQ(ReadRegInteger(path, ""), 0) << "path " << path;
    }
    // A doubled backslash after the root opens an empty part from the root: the root itself.
    EXPECT_EQ(ReadRegInteger("HKEY_CURRENT_USER\\\\", RootValueName), 5);
}

TEST_F(ReadRegIntegerTest, ReadsTheThirtyTwoBitView) {
    ASSERT_TRUE(SetDwordValue(machine_.Get(), "V", 32));
    {
        linepick::UniqueRegKey wide = CreateKey(HKEY_LOCAL_MACHINE, ScratchKey, KEY_WOW64_64KEY);
        ASSERT_TRUE(SetDwordValue(wide.Get(), "V", 64));
        ASSERT_TRUE(SetDwordValue(wide.Get(), "OnlyIn64", 64));
    }
    EXPECT_EQ(ReadRegInteger("HKEY_LOCAL_MACHINE\\Software\\LinepickTests", "V"), 32);
    EXPECT_EQ(ReadRegInteger("HKEY_LOCAL_MACHINE\\Software\\LinepickTests", "OnlyIn64"), 0);
    // What a 32-bit program writes under Software lands in WOW6432Node, seen from the 64-bit view.
    linepick::UniqueRegKey redirected;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\LinepickTests", 0, KEY_READ | KEY_WOW64_64KEY,
                              redirected.Receive()),
              ERROR_SUCCESS);
    EXPECT_TRUE(DeleteKeyTree(HKEY_LOCAL_MACHINE, ScratchKey, KEY_WOW64_64KEY));
}

TEST_F(ReadRegIntegerTest, IfPresentTellsAMissingKeyOrValueFromOneThatGivesZero) {
    ASSERT_TRUE(SetDwordValue(machine_.Get(), "Zero", 0));
    ASSERT_TRUE(SetDwordValue(machine_.Get(), "Two", 2));
    ASSERT_TRUE(SetRawValue(machine_.Get(), "NoNumber", REG_SZ, "x\0"s));
    ASSERT_TRUE(SetRawValue(machine_.Get(), "Wide", REG_QWORD, "\2\0\0\0\0\0\0\0"s));
    {
        linepick::UniqueRegKey wide = CreateKey(HKEY_LOCAL_MACHINE, ScratchKey, KEY_WOW64_64KEY);
        ASSERT_TRUE(SetDwordValue(wide.Get(), "OnlyIn64", 64));
    }
    const std::string path = "HKEY_LOCAL_MACHINE\\Software\\LinepickTests";
    struct Case {
        const char* what;
        std::string path;
        const char* value;
        RegistryView view;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"a value", path, "Two", RegistryView::Bits32, 2},
        {"a stored 0", path, "Zero", RegistryView::Bits32, 0},
        {"a text that is no number", path, "NoNumber", RegistryView::Bits32, 0},
        {"a value of another type", path, "Wide", RegistryView::Bits32, 0},
        {"a missing value", path, "Missing", RegistryView::Bits32, std::nullopt},
        {"a missing key", path + "\\NoSuchKey", "Two", RegistryView::Bits32, std::nullopt},
        {"a value only in the 64-bit view, read in the 32-bit one", path, "OnlyIn64", RegistryView::Bits32,
         std::nullopt},
        {"the same in the 64-bit view", path, "OnlyIn64", RegistryView::Bits64, 64},
        {"a 32-bit value read in the 64-bit view", path, "Two", RegistryView::Bits64, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadRegIntegerIfPresent(c.path, c.value, c.view), c.expected) << c.what;
    }
    EXPECT_TRUE(DeleteKeyTree(HKEY_LOCAL_MACHINE, ScratchKey, KEY_WOW64_64KEY));
}

TEST_F(ReadRegIntegerTest, LeavesNoKeyOpen) {
    ASSERT_TRUE(SetDwordValue(CreateKey(HKEY_CURRENT_USER, "Software\\LinepickTests\\Sub").Get(), "V", 23));
    ASSERT_TRUE(SetRawValue(user_.Get(), "Text", REG_SZ, "2\0"s));
    const char* paths[] = {
        "HKEY_CURRENT_USER\\Software\\LinepickTests\\Sub",
        "HKEY_CURRENT_USER\\Software\\LinepickTests\\\\Software\\LinepickTests\\Sub",
        "HKEY_CURRENT_USER\\Software\\LinepickTests\\Missing",
        "HKEY_CURRENT_USER\\Software\\LinepickTests",
        "HKEY_CURRENT_USER\\\\",
    };
    const int before = CountProcessHandles(::GetCurrentProcessId());
    ASSERT_GT(before, 0);
    for (int round = 0; round < 50; ++round) {
        for (const char* path : paths) {
            for (const char* value : {"V", "Text", "Missing"}) ReadRegInteger(path, value);
        }
    }
    EXPECT_EQ(CountProcessHandles(::GetCurrentProcessId()), before);
}

namespace {

// Rewrites the test value as DWORD 5 and as the text "123" (both four bytes) until told to stop.
DWORD WINAPI RewriteValueUntilStopped(void* stopFlag) {
    const auto& stop = *static_cast<const std::atomic<bool>*>(stopFlag);
    linepick::UniqueRegKey key = CreateKey(HKEY_CURRENT_USER, ScratchKey);
    while (!stop) {
        SetDwordValue(key.Get(), "V", 5);
        SetRawValue(key.Get(), "V", REG_SZ, "123\0"s);
    }
    return 0;
}

}  // namespace

// While another thread keeps rewriting the value, a read between the type query and the data read must
// never take one kind's bytes for the other.
TEST_F(ReadRegIntegerTest, ValueChangingWhileReadGivesNoMixedResult) {
    std::atomic<bool> stop = false;
    const linepick::UniqueHandle writer(::CreateThread(nullptr, 0, RewriteValueUntilStopped, &stop, 0, nullptr));
    ASSERT_TRUE(writer);
    std::set<std::int32_t> seen;
    for (int read = 0; read < 3000; ++read) {
        seen.insert(ReadRegInteger("HKEY_CURRENT_USER\\Software\\LinepickTests", "V"));
    }
    stop = true;
    ASSERT_EQ(::WaitForSingleObject(writer.Get(), INFINITE), WAIT_OBJECT_0);
    for (std::int32_t value : seen) EXPECT_TRUE(value == 5 || value == 123 || value == 0) << "read " << value;
    EXPECT_TRUE(seen.contains(5) || seen.contains(123));
}

// The texts Event Viewer shows for the service's entries: Linepick.exe's message table in each of its languages.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Handles.h"
#include "ServiceEvent.h"
#include "TestFolders.h"
#include "WideText.h"

using namespace linepick;

namespace {

// What Event Viewer does: the exe named by EventMessageFile loaded as data, the entry's text formatted with its
// insertion strings.
std::wstring EventText(HMODULE exe, ServiceEventId id, LANGID language, const std::vector<std::wstring>& inserts) {
    std::vector<DWORD_PTR> arguments;
    for (const std::wstring& insert : inserts) arguments.push_back(reinterpret_cast<DWORD_PTR>(insert.c_str()));
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY | FORMAT_MESSAGE_ALLOCATE_BUFFER, exe,
        static_cast<DWORD>(id), language, reinterpret_cast<wchar_t*>(&text), 0,
        reinterpret_cast<va_list*>(arguments.empty() ? nullptr : arguments.data()));
    if (length == 0) return {};
    std::wstring result(text, length);
    ::LocalFree(text);
    return result;
}

UniqueModule LoadProgramAsData() {
    return UniqueModule(::LoadLibraryExW(Utf8ToWide(test::WindowsPath(LINEPICK_PROGRAM_EXE)).c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

const LANGID Languages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                            MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED),
                            MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL)};

}  // namespace

TEST(EventMessages, EverySwitchEntryNamesLineCaptionAndAskerInEveryLanguage) {
    const UniqueModule exe = LoadProgramAsData();
    ASSERT_TRUE(exe) << LINEPICK_PROGRAM_EXE;
    const std::vector<std::wstring> inserts{L"2", L"Office backup 备用", L"OFFICE\\anna"};
    const SwitchOutcome outcomes[] = {SwitchOutcome::Finished,          SwitchOutcome::GatewayFailed,
                                      SwitchOutcome::DnsFailed,         SwitchOutcome::NoConnectionToChange,
                                      SwitchOutcome::ShellDidNotFinish, SwitchOutcome::ValueRefused,
                                      SwitchOutcome::TrafficElsewhere,  SwitchOutcome::StoppedByClose};
    for (const SwitchOutcome outcome : outcomes) {
        for (const LANGID language : Languages) {
            const std::wstring text = EventText(exe.Get(), SwitchEvent(outcome).id, language, inserts);
            const std::string shown = WideToUtf8(text);
            EXPECT_NE(text.find(L" 2"), std::wstring::npos) << shown;
            EXPECT_NE(text.find(inserts[1]), std::wstring::npos) << shown;
            EXPECT_NE(text.find(inserts[2]), std::wstring::npos) << shown;
            EXPECT_EQ(text.find(L'%'), std::wstring::npos) << "an insert left unfilled: " << shown;
        }
    }
}

TEST(EventMessages, EnglishTextsReadAsWritten) {
    const UniqueModule exe = LoadProgramAsData();
    ASSERT_TRUE(exe) << LINEPICK_PROGRAM_EXE;
    const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    EXPECT_EQ(EventText(exe.Get(), ServiceEventId::SwitchFinished, english, {L"2", L"Office backup", L"OFFICE\\anna"}),
              L"Line 2 (Office backup) was set, as OFFICE\\anna asked.\r\n");
    EXPECT_EQ(EventText(exe.Get(), ServiceEventId::ServiceStopped, english, {}), L"The Linepick service stopped.\r\n");
    EXPECT_EQ(EventText(exe.Get(), ServiceEventId::ServiceStarted, english, {}),
              L"The Linepick service started and takes switches of the lines in its Linepick.ini.\r\n");
}

TEST(EventMessages, StartAndStopHaveATextOfTheirOwnInEveryLanguage) {
    const UniqueModule exe = LoadProgramAsData();
    ASSERT_TRUE(exe) << LINEPICK_PROGRAM_EXE;
    // A word only that language's text has: a missing table would fall back to another language.
    const struct {
        LANGID language;
        const wchar_t* word;
    } cases[] = {{Languages[0], L"service"}, {Languages[1], L"服务"}, {Languages[2], L"服務"}};
    for (const auto& c : cases) {
        for (const ServiceEventId id : {ServiceEventId::ServiceStarted, ServiceEventId::ServiceStopped}) {
            const std::wstring text = EventText(exe.Get(), id, c.language, {});
            EXPECT_NE(text.find(c.word), std::wstring::npos) << WideToUtf8(text);
        }
    }
}

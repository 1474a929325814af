// The status bar's first text, cursor and click (the web link), with the companion's window present or absent.
#include <gtest/gtest.h>

#include <memory>

#include "BuildSettings.h"
#include "StartOptions.h"
#include "StatusBarWebLink.h"
#include "TrimControl.h"
#include "WebLinkLibraries.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

class StatusBarWebLinkClick : public ::testing::Test {
protected:
    void SetUp() override { UseEnglish(); }

    // The window of one line as the program makes it, with the browser replaced by a recorder that answers
    // browserAnswers.
    std::unique_ptr<MainWindow> Window(ProgramSettings settings = SettingsWith({{"One", "", "", ""}})) {
        WindowServices services = SystemWindowServices();
        services.openWebAddress = [this](HWND, const std::string& address) {
            opened.push_back(address);
            return browserAnswers;
        };
        return ShownWindow(std::move(settings), services);
    }

    // What the bar shows as cursor when the mouse rests over it.
    static HCURSOR CursorOverBar(const MainWindow& mainWindow) {
        ::SetCursor(nullptr);
        ::SendMessageW(MainWindowTestView(mainWindow).StatusBar(), WM_SETCURSOR,
                       reinterpret_cast<WPARAM>(MainWindowTestView(mainWindow).StatusBar()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    }

    // A real left click on the bar: the bar itself reports it to the window.
    static void ClickBar(const MainWindow& mainWindow) {
        ::SendMessageW(MainWindowTestView(mainWindow).StatusBar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
        ::SendMessageW(MainWindowTestView(mainWindow).StatusBar(), WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    }

    std::vector<std::string> opened;
    bool browserAnswers = true;
};

const HCURSOR Hand = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
const HCURSOR Arrow = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));

}  // namespace

TEST_F(StatusBarWebLinkClick, WithoutTheCompanionThePlainCaptionLinksToThePlainAddress) {
    auto mainWindow = Window();
    ASSERT_TRUE(mainWindow);
    const std::string plainText = linepick::TrimControlBytes(LINEPICK_PROMO_TEXT);
    const std::string plainUrl = linepick::TrimControlBytes(LINEPICK_PROMO_URL);
    EXPECT_EQ(MainWindowTestView(*mainWindow).WebLink().Caption(), plainText);
    EXPECT_EQ(MainWindowTestView(*mainWindow).WebLink().Address(), plainUrl);
    EXPECT_EQ(WindowText(MainWindowTestView(*mainWindow).StatusBar()), Widen(plainText));
    EXPECT_TRUE(MainWindowTestView(*mainWindow).WebLink().Attached());
    EXPECT_EQ(CursorOverBar(*mainWindow), Hand);
    ClickBar(*mainWindow);
    EXPECT_EQ(opened, std::vector<std::string>{plainUrl});
}

TEST_F(StatusBarWebLinkClick, WithTheCompanionRunningTheCreditLineStaysAndTheBarIsNoLink) {
    for (const wchar_t* companionClass : {L"THolvikTrayForm", L"tholviktrayform"}) {
        SCOPED_TRACE(::testing::Message() << Widen("class ") << companionClass);
        TestWindowClass companion(companionClass);
        ASSERT_TRUE(companion.NewWindow(false));  // a hidden tray window counts too
        auto mainWindow = Window();
        ASSERT_TRUE(mainWindow);
        EXPECT_EQ(WindowText(MainWindowTestView(*mainWindow).StatusBar()), Widen(LINEPICK_CREDIT_TEXT));
        EXPECT_FALSE(MainWindowTestView(*mainWindow).WebLink().Attached());
        EXPECT_EQ(CursorOverBar(*mainWindow), Arrow);
        ClickBar(*mainWindow);
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(StatusBarWebLinkClick, TheLinkOutlivesASwitchThatKeepsTheWindowOpen) {
    const std::string connection = AnExistingConnection();  // a switch runs only for a connection this system has
    ASSERT_FALSE(connection.empty()) << "this system lists no adapter";
    ProgramSettings settings = SettingsWith({{"One", "", "", ""}}, connection);
    settings.startOptions = ReadStartOptions("Linepick.exe /NOAUTOEXIT");
    auto mainWindow = Window(std::move(settings));
    ASSERT_TRUE(mainWindow);
    ::SendMessageW(mainWindow->LineButton(0), BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(MainWindowTestView(*mainWindow).StatusBar()), TestLanguage().Message(MsgFinished));
    EXPECT_EQ(CursorOverBar(*mainWindow), Hand);
    ClickBar(*mainWindow);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(StatusBarWebLinkClick, ASecondWindowShowsTheSameCaption) {
    auto first = Window();
    auto second = Window();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(WindowText(MainWindowTestView(*second).StatusBar()), WindowText(MainWindowTestView(*first).StatusBar()));
    EXPECT_EQ(MainWindowTestView(*second).WebLink().Address(), linepick::TrimControlBytes(LINEPICK_PROMO_URL));
}

TEST_F(StatusBarWebLinkClick, AnAddressTheBrowserWasNotHandedSaysSoInTheBarInEveryLanguage) {
    // (language, what the bar says)
    const struct {
        Language language;
        const wchar_t* text;
    } cases[] = {
        {Language::English, L"Cannot open \"%s\"!"},
        {Language::SimplifiedChinese, L"无法打开\"%s\"!"},
        {Language::TraditionalChinese, L"無法打開\"%s\"!"},
    };
    browserAnswers = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        TestLanguage() = TextsFor(c.language);
        auto mainWindow = Window();
        ASSERT_TRUE(mainWindow);
        ClickBar(*mainWindow);
        ASSERT_EQ(opened.size(), 1u);
        std::wstring expected = c.text;
        expected.replace(expected.find(L"%s"), 2, Widen(linepick::TrimControlBytes(LINEPICK_PROMO_URL)));
        EXPECT_EQ(WindowText(MainWindowTestView(*mainWindow).StatusBar()), expected);
        opened.clear();
    }
}

namespace {

// Stand-ins for the shell and COM functions: no desktop shell, or one that never answers, and a direct open.
HANDLE releaseShell = nullptr;
std::vector<std::string> openedDirectly;
INT_PTR directOpenResult = 42;

HRESULT WINAPI ApartmentReady(LPVOID, DWORD) { return S_OK; }
void WINAPI ApartmentLeft() {}
HRESULT WINAPI NoDesktopShell(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID* object) {
    *object = nullptr;
    return REGDB_E_CLASSNOTREG;
}
// Answers only when the test ends, or after 60 s: a call without its limit would return then.
HRESULT WINAPI ShellThatNeverAnswers(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID* object) {
    ::WaitForSingleObject(releaseShell, 60000);
    *object = nullptr;
    return RPC_E_DISCONNECTED;
}
HINSTANCE WINAPI OpenDirectly(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, INT) {
    openedDirectly.emplace_back(file);
    return reinterpret_cast<HINSTANCE>(directOpenResult);
}

}  // namespace

TEST(OpenWebAddress, ADesktopShellThatDoesNotAnswerInTimeIsAFailureAndNothingStartsTheBrowserDirectly) {
    TestWindowClass windows(L"LinepickWebAddressTest");
    const HWND window = windows.NewWindow(false);
    ASSERT_TRUE(window);
    releaseShell = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(releaseShell);
    // (case, the desktop shell, what the direct open answers, address, whether it counts as opened, opened directly)
    const struct {
        const char* name;
        decltype(&::CoCreateInstance) desktopShell;
        INT_PTR directResult;
        std::string address;
        bool opened;
        std::vector<std::string> direct;
    } cases[] = {
        {"no desktop shell: opened directly",
         NoDesktopShell,
         42,
         "https://linepick.example/",
         true,
         {"https://linepick.example/"}},
        {"no desktop shell, and the direct open fails",
         NoDesktopShell,
         31 /* SE_ERR_NOASSOC */,
         "https://linepick.example/",
         false,
         {"https://linepick.example/"}},
        {"a desktop shell that never answers", ShellThatNeverAnswers, 42, "https://linepick.example/", false, {}},
        {"no address", NoDesktopShell, 42, "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is gone when the call returns; a shell still asked keeps what it needs.
        auto functions = std::make_unique<WebLinkFunctions>();
        functions->coInitializeEx = ApartmentReady;
        functions->coUninitialize = ApartmentLeft;
        functions->coCreateInstance = c.desktopShell;
        functions->shellExecuteA = OpenDirectly;
        directOpenResult = c.directResult;
        openedDirectly.clear();
        const ULONGLONG start = ::GetTickCount64();
        EXPECT_EQ(OpenWebAddressThrough(window, *functions, c.address), c.opened);
        const ULONGLONG took = ::GetTickCount64() - start;
        functions.reset();
        EXPECT_EQ(openedDirectly, c.direct);
        // The limit the click's call keeps: the shell gets its time, and no more.
        if (c.desktopShell == ShellThatNeverAnswers) {
            EXPECT_GE(took, DesktopShellAnswerMs - 100);
            EXPECT_LT(took, DesktopShellAnswerMs + 30000ull) << "the call waited past its limit";
        }
    }
    // The thread left waiting for the shell ends now.
    ::SetEvent(releaseShell);
}

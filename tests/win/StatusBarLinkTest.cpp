// The status bar's first text, cursor and click, with the companion's window present or absent.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "StartOptions.h"
#include "StatusBarLink.h"
#include "TrimControl.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

class StatusBarLink : public ::testing::Test {
protected:
    void SetUp() override { UseEnglish(); }

    // The window of one line as the program makes it, the companion check first, with the browser replaced.
    std::unique_ptr<MainWindow> Window(ProgramSettings settings = SettingsWith({{"One", "", "", ""}})) {
        auto form = CreateMainWindow(::GetModuleHandleW(nullptr), std::move(settings), CheckCompanion);
        if (!form) return form;
        form->openAddress = [this](const std::string& address) { opened.push_back(address); };
        form->OnShow();
        return form;
    }

    // What the bar shows as cursor when the mouse rests over it.
    static HCURSOR CursorOverBar(const MainWindow& form) {
        ::SetCursor(nullptr);
        ::SendMessageW(form.StatusBar(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.StatusBar()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    }

    // A real left click on the bar: the bar itself reports it to the window.
    static void ClickBar(const MainWindow& form) {
        ::SendMessageW(form.StatusBar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
        ::SendMessageW(form.StatusBar(), WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    }

    std::vector<std::string> opened;
};

const HCURSOR Hand = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
const HCURSOR Arrow = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));

}  // namespace

TEST_F(StatusBarLink, WithoutTheCompanionThePlainCaptionLinksToThePlainAddress) {
    auto form = Window();
    ASSERT_TRUE(form);
    const std::string plainText = linepick::TrimControlBytes(LINEPICK_PROMO_TEXT);
    const std::string plainUrl = linepick::TrimControlBytes(LINEPICK_PROMO_URL);
    EXPECT_EQ(form->PromoText(), plainText);
    EXPECT_EQ(form->PromoUrl(), plainUrl);
    EXPECT_EQ(WindowText(form->StatusBar()), Widen(plainText));
    EXPECT_TRUE(form->StatusBarLinkAttached());
    EXPECT_EQ(CursorOverBar(*form), Hand);
    ClickBar(*form);
    EXPECT_EQ(opened, std::vector<std::string>{plainUrl});
}

TEST_F(StatusBarLink, WithTheCompanionRunningTheCreditLineStaysAndTheBarIsNoLink) {
    for (const wchar_t* companionClass : {L"THolvikTrayForm", L"tholviktrayform"}) {
        SCOPED_TRACE(::testing::Message() << Widen("class ") << companionClass);
        TestWindowClass companion(companionClass);
        ASSERT_TRUE(companion.NewWindow(false));  // a hidden tray window counts too
        auto form = Window();
        ASSERT_TRUE(form);
        EXPECT_EQ(WindowText(form->StatusBar()), Widen(LINEPICK_CREDIT_TEXT));
        EXPECT_FALSE(form->StatusBarLinkAttached());
        EXPECT_EQ(CursorOverBar(*form), Arrow);
        ClickBar(*form);
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(StatusBarLink, TheLinkOutlivesASwitchThatKeepsTheWindowOpen) {
    const std::string connection = AnExistingConnection();  // a switch runs only for a connection this system has
    ASSERT_FALSE(connection.empty()) << "this system lists no adapter";
    ProgramSettings settings = SettingsWith({{"One", "", "", ""}}, connection);
    settings.startOptions = ReadStartOptions("Linepick.exe /NOAUTOEXIT");
    auto form = Window(std::move(settings));
    ASSERT_TRUE(form);
    ::SendMessageW(form->LineButton(0), BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(form->StatusBar()), TestLanguage().Message(MsgFinished));
    EXPECT_EQ(CursorOverBar(*form), Hand);
    ClickBar(*form);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(StatusBarLink, ASecondWindowShowsTheSameCaption) {
    auto first = Window();
    auto second = Window();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(WindowText(second->StatusBar()), WindowText(first->StatusBar()));
    EXPECT_EQ(second->PromoUrl(), linepick::TrimControlBytes(LINEPICK_PROMO_URL));
}

// The look at start: the window builds and answers while it runs, tells when its marks are shown, and a click meanwhile
// waits for its findings.
#include <gtest/gtest.h>

#include <optional>

#include "BuildSettings.h"
#include "Handles.h"
#include "StartOptions.h"
#include "StatusBar.h"
#include "SwitchExitCode.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

const ConfiguredLine NothingToSet{"Nothing", "", "", ""};
const ConfiguredLine AlsoNothing{"Also nothing", "", "", ""};

std::uintptr_t MarksShownOf(const MainWindow& window) {
    return reinterpret_cast<std::uintptr_t>(::GetPropW(window.Handle(), MarksShownProperty));
}

std::vector<bool> ButtonsMarked(const MainWindow& window) { return MainWindowTestView(window).Marked(); }

// A look at start held until the test lets it go, then finding what the test says.
class HeldLook {
public:
    HeldLook() : release_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~HeldLook() { Release(); }
    void Release() { ::SetEvent(release_.Get()); }
    StartLook::Look Look(StartFindings findings) {
        const HANDLE release = release_.Get();
        return [release, findings](const ConfiguredLines&) {
            ::WaitForSingleObject(release, 20000);
            return findings;
        };
    }

private:
    UniqueHandle release_;
};

// The service's answer of these captions, the second one marked.
StartFindings ServiceFound(std::vector<std::string> captions) {
    StartFindings findings;
    findings.service = ServiceLookup::Verified;
    LinesAnswer answer;
    answer.load = ServiceLinesLoad::Loaded;
    for (std::size_t index = 0; index < captions.size(); ++index) answer.lines.push_back({captions[index], index == 1});
    findings.serviceLines = answer;
    return findings;
}

StartFindings FileMarked(std::vector<bool> marks) {
    StartFindings findings;
    findings.fileMarks = std::move(marks);
    return findings;
}

// What a timer the window's thread handles during a click's wait sees, before it lets the look end.
struct SeenDuringWait {
    MainWindow* window = nullptr;
    HeldLook* held = nullptr;
    bool handled = false;
    bool buttonsDisabled = false;
    std::uintptr_t marksShown = 99;
};
SeenDuringWait* seenDuringWait = nullptr;

void CALLBACK SeeDuringWait(HWND wnd, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(wnd, id);
    SeenDuringWait& seen = *seenDuringWait;
    seen.handled = true;
    seen.buttonsDisabled = !::IsWindowEnabled(seen.window->LineButton(0));
    seen.marksShown = MarksShownOf(*seen.window);
    seen.held->Release();
}

class StartLookTest : public ::testing::Test {
protected:
    void SetUp() override { UseEnglish(); }

    std::unique_ptr<MainWindow> Window(std::vector<ConfiguredLine> lines, StartLook::Look look,
                                       const std::string& commandLine = "Linepick.exe") {
        // A connection this system has: a switch of a line with nothing to set then finishes at once.
        ProgramSettings settings = SettingsWith(std::move(lines), AnExistingConnection());
        settings.startOptions = ReadStartOptions(commandLine);
        WindowServices services = SystemWindowServices();
        services.lookAtStart = std::move(look);
        auto window = TestWindow(std::move(settings), std::move(services));
        if (window) MainWindowTestView::BuildAndStartLook(*window);
        return window;
    }
    static bool PumpUntilMarked(const MainWindow& window) {
        return PumpUntil([&] { return MarksShownOf(window) != 0; });
    }
};

TEST_F(StartLookTest, TheWindowIsBuiltAndUnmarkedWhileTheLookRunsThenTellsOnceItsMarksAreShown) {
    struct Case {
        const char* what;
        StartFindings findings;
        std::vector<bool> marked;
    };
    const Case cases[] = {
        {"the file's lines, the second marked", FileMarked({false, true}), {false, true}},
        {"no line marked", FileMarked({false, false}), {false, false}},
        {"the service's lines, as it marks them", ServiceFound({"Nothing", "Also nothing"}), {false, true}},
    };
    for (const Case& c : cases) {
        HeldLook held;
        auto window = Window({NothingToSet, AlsoNothing}, held.Look(c.findings));
        ASSERT_TRUE(window) << c.what;
        // Held: the buttons are there and the window answers, with no mark yet and nothing telling of one.
        ProcessWaitingMessages(window->Handle());
        ASSERT_NE(window->LineButton(1), nullptr) << c.what;
        EXPECT_TRUE(window->LookingAtStart()) << c.what;
        EXPECT_EQ(MarksShownOf(*window), 0u) << c.what;
        EXPECT_EQ(ButtonsMarked(*window), std::vector<bool>{}) << c.what;

        held.Release();
        ASSERT_TRUE(PumpUntilMarked(*window)) << c.what;
        EXPECT_EQ(MarksShownOf(*window), 1u) << c.what;
        EXPECT_EQ(ButtonsMarked(*window), c.marked) << c.what;
        EXPECT_FALSE(window->LookingAtStart()) << c.what;
    }
}

TEST_F(StartLookTest, TheServicesOtherLinesTakeTheButtonsPlaceAndAServerNotTheServiceIsToldInTheBar) {
    {
        HeldLook held;
        held.Release();
        auto window = Window({NothingToSet}, held.Look(ServiceFound({"One", "Two", "Three"})));
        ASSERT_TRUE(window && PumpUntilMarked(*window));
        ASSERT_EQ(window->Lines().size(), 3u);
        EXPECT_EQ(WindowText(window->LineButton(2)), L"Three");
        EXPECT_EQ(ButtonsMarked(*window), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(window->Settings().service, ServiceLookup::Verified);
    }
    {
        HeldLook held;
        held.Release();
        StartFindings notVerified = FileMarked({false});
        notVerified.service = ServiceLookup::NotVerified;
        auto window = Window({NothingToSet}, held.Look(notVerified));
        ASSERT_TRUE(window && PumpUntilMarked(*window));
        EXPECT_EQ(WindowText(MainWindowTestView(*window).StatusBar()), TestLanguage().Message(MsgServiceNotVerified));
    }
}

// A click while the look runs: the buttons are disabled and the window handles its messages until the findings are
// there; the click then goes on with the lines they settle on, or, when they replaced the clicked line, does nothing.
TEST_F(StartLookTest, AClickWhileTheLookRunsWaitsForItAnsweringThenGoesTheWayItsFindingsSay) {
    struct Case {
        const char* what;
        StartFindings findings;
        bool switchRuns;
    };
    const Case cases[] = {
        {"no service: the file's line switches", FileMarked({false, false}), true},
        {"the service's other lines: the click is spent", ServiceFound({"Other", "Lines"}), false},
    };
    for (const Case& c : cases) {
        HeldLook held;
        auto window = Window({NothingToSet, AlsoNothing}, held.Look(c.findings), "Linepick.exe /NOAUTOEXIT");
        ASSERT_TRUE(window) << c.what;
        window->SetStatusText(L"before");

        SeenDuringWait seen{window.get(), &held};
        seenDuringWait = &seen;
        constexpr UINT_PTR SeeTimer = 77;
        ASSERT_NE(::SetTimer(window->Handle(), SeeTimer, 100, SeeDuringWait), 0u) << c.what;
        const ULONGLONG start = ::GetTickCount64();
        ::SendMessageW(window->LineButton(0), BM_CLICK, 0, 0);
        EXPECT_LT(::GetTickCount64() - start, 15000u) << c.what << ": the click waited for the look, bounded";
        EXPECT_TRUE(seen.handled) << c.what << ": the window handled its messages while the click waited";
        EXPECT_TRUE(seen.buttonsDisabled) << c.what;
        EXPECT_EQ(seen.marksShown, 0u) << c.what;

        ASSERT_TRUE(PumpUntil([&] {
            return window->Handle() && !window->LookingAtStart() && MarksShownOf(*window) != 0 &&
                   (!c.switchRuns ||
                    WindowText(MainWindowTestView(*window).StatusBar()) == TestLanguage().Message(MsgFinished));
        })) << c.what;
        ProcessWaitingMessages(window->Handle());
        if (!c.switchRuns) {
            EXPECT_EQ(WindowText(MainWindowTestView(*window).StatusBar()), L"before") << c.what;
            EXPECT_EQ(WindowText(window->LineButton(0)), L"Other") << c.what;
        }
        EXPECT_TRUE(::IsWindowEnabled(window->LineButton(0))) << c.what;
        seenDuringWait = nullptr;
    }
}

TEST_F(StartLookTest, ALineTheCommandLineAsksForIsOneOfTheLinesTheLookSettlesOn) {
    HeldLook held;
    auto window = Window({NothingToSet}, held.Look(ServiceFound({"One", "Two"})), "Linepick.exe /LINE:2 /NOAUTOEXIT");
    ASSERT_TRUE(window);
    window->RequestLineFromCommandLine();
    held.Release();
    // Line 2 exists only among the service's lines; no service is there to run it, so its switch fails, but the
    // request found its line (a missing one ends with NoLine).
    ASSERT_TRUE(PumpUntil(
        [&] { return !window->LookingAtStart() && window->ProcessExitCode() != static_cast<int>(ExitCode::NotRun); }));
    EXPECT_EQ(window->Lines().size(), 2u);
    EXPECT_NE(window->ProcessExitCode(), static_cast<int>(ExitCode::NoLine));
}

TEST(StartText, OneDecisionFromTheLinesTheServiceAndTheCompanion) {
    struct Case {
        LineConfigLoad load;
        ServiceLookup service;
        bool attached;
        StartText text;
    };
    const Case cases[] = {
        {LineConfigLoad::Loaded, ServiceLookup::NotThere, true, StartText::WebLinkCaption},
        {LineConfigLoad::Loaded, ServiceLookup::Verified, false, StartText::CreditLine},
        {LineConfigLoad::Loaded, ServiceLookup::NotVerified, true, StartText::ServiceNotVerified},
        {LineConfigLoad::NoLines, ServiceLookup::NotVerified, true, StartText::NoLines},
        {LineConfigLoad::Unreadable, ServiceLookup::NotThere, false, StartText::ConfigUnreadable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartTextOf(c.load, c.service, c.attached), c.text)
            << static_cast<int>(c.load) << " " << static_cast<int>(c.service) << " " << c.attached;
    }
}

}  // namespace

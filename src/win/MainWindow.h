// The main window: it keeps the settings of the run and the state of its features, and turns its messages into
// their calls. Each feature owns its part in a file pair of its own: the columns (ButtonColumns), the active-line
// mark (LineMarkDisplay), the status bar with its web link (StatusBar), texts wider than their place (LongTexts),
// the pixel density (WindowDpi), the line buttons (LineButtons), the look at start (StartLook) and the switch's
// window side (LineButtonClick).
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ButtonColumns.h"
#include "Handles.h"
#include "LineButtonClick.h"
#include "LineButtons.h"
#include "LineHealthProbe.h"
#include "LineHealthView.h"
#include "LineMarkDisplay.h"
#include "LongTexts.h"
#include "ProgramSettings.h"
#include "StartLook.h"
#include "StatusBar.h"
#include "WindowServices.h"

namespace linepick {

// Whether the end of a window ends the program (its destruction asks the message loop to stop).
enum class EndsProgram : bool { No, Yes };

// The window property that tells others (test drivers, scripts) the marks are on the buttons: absent until the
// marks were first shown, then the number of times they were (after the start, once more after each switch). Absent
// is "not yet marked"; present with no button showing a mark is "no line marked".
inline constexpr wchar_t MarksShownProperty[] = L"LinepickMarksShown";

// How long a click waits for the look at start before it goes on without the service: longer than the look takes
// with a service whose pipe is busy and then silent.
inline constexpr DWORD StartLookWaitMs = 10000;
// A service whose places were all taken at start is asked for its lines again this long after each busy answer, for
// as long as the window is open and until they come.
inline constexpr UINT ServiceLinesRetryMs = 1000;

class MainWindow {
public:
    // Pixels at 96 pixels per inch: a line's button is one column wide and one row high, and the client area grows
    // by a row per line. Every size is scaled to the window's density.
    static constexpr int RowHeight = 46;
    static constexpr int DesignClientWidth = 269;
    static constexpr int DesignClientHeight = 175;
    static constexpr int DesignStatusBarHeight = StatusBar::DesignHeight;
    static constexpr int FontHeight = StatusBar::DesignFontHeight;

    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    HWND Handle() const { return handle_; }
    // What the run settled at start: the lines, the language, the command line, the folder commands start in. The
    // look at start may put the service's lines in place of the file's before any switch; fixed after that.
    const ProgramSettings& Settings() const { return settings_; }
    // The window's lines, in the order of their buttons.
    std::span<const ConfiguredLine> Lines() const { return settings_.configured.lines; }
    // The button of line index (control ID FirstLineButtonId + index); nullptr when there is none.
    HWND LineButton(std::size_t index) const;
    // The line whose button is button; nothing for any other window.
    std::optional<std::size_t> LineOfButton(HWND button) const;
    // Enables or disables every line button.
    void EnableLineButtons(bool enabled);

    // The status bar's panel shows text; hovering the bar shows detail, or, with no detail, text itself when the
    // panel cuts it.
    void SetStatusText(const std::wstring& text, const std::wstring& detail = {});

    // Builds the buttons for the density of the screen, centres the window on the screen within its work area and
    // shows it with showCommand; once it is painted, the look at start begins, and the marks follow its findings.
    void ShowCentred(int showCommand);

    // Marks the button of every line whose gateway is the connection's gateway now, and no other. With the service's
    // lines, the marks it gave at start.
    void MarkActiveLines();
    // Whether the look at start still runs (its findings not yet shown).
    bool LookingAtStart() const { return startLook_.Running(); }
    // Marks the lines that marked says, as the service told them (one per line).
    void ShowLineMarks(std::vector<bool> marked);
    // The marks the service gave at the end of its switch: shown, and shown again wherever the window marks its lines
    // as the service told them.
    void ShowServiceMarks(std::vector<bool> marked);

    // "/LINE:n" on the command line: once the window is shown, line n's switch runs as if its button had been
    // clicked, from the message loop with the window painted.
    void RequestLineFromCommandLine();
    // What the process returns: 0 without "/LINE:n"; with it, the outcome of the last switch.
    int ProcessExitCode() const { return lineButtonClick_.ExitCode(); }

    // After a switch to line: asks its router and, through its first DNS server (else the system's resolver),
    // whether the internet answers, for up to InternetCheckLimitMs while the window answers its messages; the
    // buttons show what came of it. The status bar's words when the internet did not answer; nothing when it did,
    // or when the check could not tell (no thread, the window went, keepWaiting said stop).
    std::optional<std::wstring> NoInternetAfterSwitch(std::size_t line, const std::function<bool()>& keepWaiting);

private:
    friend std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE, ProgramSettings, WindowServices, EndsProgram);
    friend class MainWindowTestView;
    MainWindow(ProgramSettings programSettings, WindowServices services, EndsProgram endsProgram);

    // Posted to the window once it is shown, when the command line asks for a line.
    static constexpr UINT LineRequestMessage = WM_APP + 1;
    // Posted by the look at start when its findings are there.
    static constexpr UINT StartFoundMessage = WM_APP + 2;
    // The next look for a busy service's lines (LineButtonClick's timer is 1).
    static constexpr UINT_PTR ServiceLinesRetryTimer = 2;
    // Posted by the line health probe when a round's findings are there.
    static constexpr UINT ProbeFoundMessage = WM_APP + 3;
    // The line health probe's round, every ProbeIntervalMs (the failure's timer of the switch is 1, the busy service's retry 2).
    static constexpr UINT_PTR ProbeTimer = 3;
    static LRESULT CALLBACK WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildOnFirstShow();
    void StartLookAtStart();
    // Looks again for a busy service's lines, once the retry timer fires.
    void RetryLookForServiceLines();
    // The look's findings, once they are there: the service's lines in place of the file's, the marks, the start
    // text that follows from them.
    void TakeStartFindings();
    // Waits (bounded, answering messages) for the look at start; past the bound the service counts as not there.
    // False when the window went meanwhile.
    bool AwaitStartFindings();
    void OnLineButtonClicked(HWND button);
    // The line health probes start once the window has settled, never for a "/LINE:n" run.
    void StartProbes();
    // A round, unless the window is hidden or minimised, a switch runs or a round is under way.
    void AskProbeRound();
    void TakeProbeFindings();
    void ShowHealth();
    void RebuildLineButtons();
    void NoteMarksShown();
    void ApplyFont();
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    int Scaled(int designPixels) const;
    void LayOutLineButtons();
    void SetClientSize(int width, int height);
    void KeepOnWorkArea();
    bool FocusFirstLineButton();
    void RememberFocus();
    bool RestoreFocus();

    ProgramSettings settings_;
    const WindowServices services_;
    const EndsProgram endsProgram_;
    HWND handle_ = nullptr;
    UniqueFont font_;  // the line buttons'
    UINT dpi_ = 96;
    bool shown_ = false;
    bool buttonsMade_ = false;
    LineButtons buttons_;
    ButtonColumns columns_;
    LineMarkDisplay marks_;
    LongTexts longTexts_;
    StatusBar statusBar_;
    StartLook startLook_;
    LineHealthProbe probe_;
    LineHealthView health_;
    bool probesStarted_ = false;
    bool awaitingStartLook_ = false;  // a click waits for the look at start
    bool retryingLook_ = false;       // the look running is a later one, for a busy service's lines
    std::uintptr_t marksShown_ = 0;   // MarksShownProperty's value
    unsigned lineButtonsBuilt_ = 0;   // counts the line buttons' builds: a click on a button since gone goes nowhere
    LineButtonClick lineButtonClick_;
    // The control that had the focus when the window was last left, or the line button clicked last.
    HWND lastFocus_ = nullptr;
};

// Builds the hidden window, which keeps settings and uses services, with its status bar and the text it starts with.
// Nothing when the window cannot be made.
std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE instance, ProgramSettings settings, WindowServices services,
                                             EndsProgram endsProgram);

}  // namespace linepick

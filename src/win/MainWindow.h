// The main window: it keeps the settings of the run and the state of its features, and turns its messages into
// their calls. Each feature owns its part in a file pair of its own: the columns (ButtonColumns), the active-line
// mark (LineMarkDisplay), the status bar's web link (StatusBarWebLink), texts wider than their place (LongTexts),
// the pixel density (WindowDpi), the line buttons (LineButtons) and the switch's window side (LineButtonClick).
#pragma once
#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ButtonColumns.h"
#include "Handles.h"
#include "LineButtonClick.h"
#include "LineButtons.h"
#include "LineMarkDisplay.h"
#include "LongTexts.h"
#include "ProgramSettings.h"
#include "StatusBarWebLink.h"
#include "WindowServices.h"

namespace linepick {

// Whether the end of a window ends the program (its destruction asks the message loop to stop).
enum class EndsProgram : bool { No, Yes };

class MainWindow {
public:
    // Pixels at 96 pixels per inch: a line's button is one column wide and one row high, and the client area grows
    // by a row per line. Every size is scaled to the window's density.
    static constexpr int RowHeight = 46;
    static constexpr int DesignClientWidth = 269;
    static constexpr int DesignClientHeight = 175;
    static constexpr int DesignStatusBarHeight = 26;
    static constexpr int FontHeight = -16;

    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    HWND Handle() const { return handle_; }
    // What the run settled at start: the lines, the language, the command line, the folder commands start in. Fixed
    // for the window's life.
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
    // shows it with showCommand.
    void ShowCentred(int showCommand);

    // Marks the button of every line whose gateway is the connection's gateway now, and no other. With the service's
    // lines, the marks it gave at start.
    void MarkActiveLines();
    // Marks the lines that marked says, as the service told them (one per line).
    void ShowLineMarks(std::vector<bool> marked);

    // "/LINE:n" on the command line: once the window is shown, line n's switch runs as if its button had been
    // clicked, from the message loop with the window painted.
    void RequestLineFromCommandLine();
    // What the process returns: 0 without "/LINE:n"; with it, the outcome of the last switch.
    int ProcessExitCode() const { return lineButtonClick_.ExitCode(); }

private:
    friend std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE, ProgramSettings, WindowServices, EndsProgram);
    friend class MainWindowTestView;
    MainWindow(ProgramSettings programSettings, WindowServices services, EndsProgram endsProgram);

    // Posted to the window once it is shown, when the command line asks for a line.
    static constexpr UINT LineRequestMessage = WM_APP + 1;
    static LRESULT CALLBACK WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateStatusBar();
    void ShowCreationTexts();
    void BuildOnFirstShow();
    void ApplyFont();
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    int Scaled(int designPixels) const;
    void LayOutLineButtons();
    void SetClientSize(int width, int height);
    void KeepOnWorkArea();
    bool FocusFirstLineButton();
    void RememberFocus();
    bool RestoreFocus();
    void OnStatusBarClick();

    const ProgramSettings settings_;
    const WindowServices services_;
    const EndsProgram endsProgram_;
    HWND handle_ = nullptr;
    HWND statusBar_ = nullptr;
    UniqueFont font_;
    UINT dpi_ = 96;
    bool shown_ = false;
    bool buttonsMade_ = false;
    LineButtons buttons_;
    ButtonColumns columns_;
    LineMarkDisplay marks_;
    StatusBarWebLink webLink_;
    LongTexts longTexts_;
    LineButtonClick lineButtonClick_;
    // The control that had the focus when the window was last left, or the line button clicked last.
    HWND lastFocus_ = nullptr;
};

// Builds the hidden window, which keeps settings and uses services, with its status bar: the companion check decides
// on the web link, and a Linepick.ini that gave no line is told in the bar. Nothing when the window cannot be made.
std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE instance, ProgramSettings settings, WindowServices services,
                                             EndsProgram endsProgram);

}  // namespace linepick

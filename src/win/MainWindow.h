// The main window: its line buttons, its status bar and the handlers that serve them.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Handles.h"
#include "LineGrid.h"
#include "MessageTable.h"
#include "ProgramSettings.h"

namespace linepick {

class MainWindow {
public:
    // Pixels per line at 96 pixels per inch: each button's height, the step from one button to the
    // next, and the client height added per line. Every size here is scaled to the window's density.
    static constexpr int RowHeight = 46;
    static constexpr int DesignClientWidth = 269;
    static constexpr int DesignClientHeight = 175;
    static constexpr int DesignStatusBarHeight = 26;
    static constexpr int FontHeight = -16;
    // The mark beside the text of the line the connection is on now.
    static constexpr int MarkSize = 16;

    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    HWND Handle() const { return handle_; }
    HWND StatusBar() const { return statusBar_; }
    HFONT Font() const { return font_.Get(); }
    // The window's lines, in the order of their buttons.
    std::span<const ConfiguredLine> Lines() const { return settings.configured.lines; }
    // The button of line index (control ID FirstLineButtonId + index); nullptr when there is none.
    HWND LineButton(std::size_t index) const;
    // The line whose button is button; nothing for any other window.
    std::optional<std::size_t> LineOfButton(HWND button) const;
    // Enables or disables every line button.
    void EnableLineButtons(bool enabled);

    // The first panel of the status bar.
    void SetStatusText(const std::wstring& text);
    // The first panel of the status bar, and the whole story behind it (a command's output), empty when there is none.
    void SetStatusText(const std::wstring& text, const std::wstring& detail);
    const std::wstring& StatusDetail() const { return statusDetail_; }

    // The companion runs: default arrow over the bar, and a click on it does nothing.
    void DetachStatusBarLink();
    bool StatusBarLinkAttached() const { return linkAttached_; }
    // No companion runs: the promotional caption in the bar, and the address a click on it opens.
    void ShowPromotion(std::string text, std::string address);
    const std::string& PromoText() const { return promoText_; }
    const std::string& PromoUrl() const { return promoUrl_; }

    // Font face, caption, client height and one button per line; then centred and shown.
    void OnShow();
    void ShowCentred(int showCommand);

    // Marks the button of every line whose gateway is the connection's gateway now, and no other.
    void MarkActiveLines();
    // The mark's icon, null until it is first shown.
    HICON MarkIcon() const { return markIcon_.Get(); }

    // The window's pixel density, and a design size (for 96) at that density.
    UINT Dpi() const { return dpi_; }
    int Scaled(int designPixels) const;

    // Runs the switch for the clicked line, then closes the window unless it is to stay open.
    void OnLineButtonClick(HWND sender);
    void OnStatusBarClick();

    // "/LINE:n" on the command line: once the window is shown, line n's switch runs as if its button
    // had been clicked. Posted, so it starts from the message loop with the window painted.
    void RequestLineFromCommandLine();
    // What the process returns: 0 without "/LINE:n"; with it, the outcome of the last switch.
    int ProcessExitCode() const { return exitCode_; }

    // The window whose end ends the program: its destruction asks the message loop to stop.
    bool endsProgram = false;
    // What the run settled at start: the lines, the language, the command line, the folder commands start in.
    ProgramSettings settings;
    // Opens the web address of the status bar (replaced by the tests).
    std::function<void(const std::string& address)> openAddress;
    // The work area the window must fit (replaced by the tests).
    std::function<RECT(HWND window)> workAreaOf;

    // How the line buttons are laid out, and the first column in view when they scroll.
    const linepick::LineGrid& Grid() const { return grid_; }
    int FirstVisibleColumn() const { return firstVisibleColumn_; }
    HWND ColumnScrollBar() const { return scrollBar_; }

private:
    friend std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE, ProgramSettings,
                                                        const std::function<void(MainWindow&)>&);
    MainWindow() = default;
    // Posted to the window once it is shown, when the command line asks for a line.
    static constexpr UINT LineRequestMessage = WM_APP + 1;
    static LRESULT CALLBACK WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateStatusBar();
    void ApplyFont();
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    void ShowMarks();
    void SetClientSize(int width, int height);
    void LayOutLineButtons();
    void PlaceLineButtons();
    void ScrollColumnsTo(int firstVisible);
    void OnColumnScroll(WORD request, WORD thumb);
    void ScrollToLineButton(HWND button);
    void KeepOnWorkArea();
    bool FocusFirstLineButton();
    bool OnSetCursor(HWND over, UINT hitTest);
    void OnClose();
    void Close();
    void RunRequestedLine();

    HWND handle_ = nullptr;
    HWND statusBar_ = nullptr;
    linepick::UniqueFont font_;
    UINT dpi_ = 96;
    // The icon stays while a button shows it: the window's buttons go before the icon does.
    linepick::UniqueIcon markIcon_;
    UINT markIconDpi_ = 0;      // the density markIcon_ was made for
    std::vector<bool> marked_;  // per line, in the order of the lines
    bool formShown_ = false;
    bool buttonsMade_ = false;
    bool linkAttached_ = true;
    std::string promoText_;
    std::string promoUrl_;
    std::wstring statusDetail_;
    bool switching_ = false;
    bool closeRequested_ = false;  // a close that arrived while a switch ran
    bool closing_ = false;
    int exitCode_ = 0;
    HWND lastFocus_ = nullptr;
    linepick::LineGrid grid_;
    int firstVisibleColumn_ = 0;
    HWND scrollBar_ = nullptr;  // only while the columns are wider than the work area
};

// The work area of the primary monitor, on whose desktop the window is centred.
RECT PrimaryWorkArea(HWND window);

// Builds the hidden window, which keeps settings, with its status bar and design-time texts, then runs
// formCreate on it (the creation event). Nothing when the window cannot be made.
std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE instance, ProgramSettings settings,
                                             const std::function<void(MainWindow&)>& formCreate);

// The creation event of the program's window: the companion check, then what the loading of
// Linepick.ini found when it gave no line.
void OnMainWindowCreated(MainWindow& form);

}  // namespace linepick

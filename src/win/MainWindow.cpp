// The main window: creation, layout on first show, focus, closing.
#include "MainWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "BuildSettings.h"
#include "LineButtons.h"
#include "MessageTable.h"
#include "StatusBarLink.h"
#include "WideText.h"
#include "WindowDpi.h"

namespace linepick {

namespace {

// Window class other tools and scripts look for (the companion, the test drivers): "TForm1".
constexpr wchar_t WindowClassName[] = L"TForm1";
// Caption the window has until its first show sets the language's own; scripts may look for it: "Form1".
constexpr wchar_t FirstWindowTitle[] = L"Form1";
// A fixed single frame with the system menu and close box only: no resizing, no minimise or maximise.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = 0;

bool RegisterWindowClass(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExW(instance, WindowClassName, &existing)) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    // Shared resource icons: the system owns them, nothing to release.
    wc.hIcon = ::LoadIconW(instance, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(::LoadImageW(instance, L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = WindowClassName;
    return ::RegisterClassExW(&wc) != 0;
}

int WindowHeightOf(HWND wnd) {
    RECT rect{};
    ::GetWindowRect(wnd, &rect);
    return rect.bottom - rect.top;
}

// The bar's own height follows its font. When that is less than the designed height, raise the
// bar's minimum: the minimum counts without the bar's borders, which are measured on the way.
void FitStatusBarHeight(HWND bar, int designHeight) {
    ::SendMessageW(bar, WM_SIZE, 0, 0);
    if (WindowHeightOf(bar) >= designHeight) return;
    ::SendMessageW(bar, SB_SETMINHEIGHT, static_cast<WPARAM>(designHeight), 0);
    ::SendMessageW(bar, WM_SIZE, 0, 0);
    const int borders = WindowHeightOf(bar) - designHeight;
    if (borders <= 0 || borders >= designHeight) return;
    ::SendMessageW(bar, SB_SETMINHEIGHT, static_cast<WPARAM>(designHeight - borders), 0);
    ::SendMessageW(bar, WM_SIZE, 0, 0);
}

// The group of the window's children holds the status bar (and the scroll bar) too: a step that
// lands on one of them goes on, the same way, to the next line button.
HWND LineButtonFromGroupStep(HWND window, std::span<const ConfiguredLine> lines, HWND from, HWND proposed) {
    const bool backwards = proposed == ::GetNextDlgGroupItem(window, from, TRUE) &&
                           proposed != ::GetNextDlgGroupItem(window, from, FALSE);
    HWND next = proposed;
    for (int skipped = 0; next && !LineIndexOfButton(window, lines, next) && skipped < 4; ++skipped) {
        next = ::GetNextDlgGroupItem(window, next, backwards ? TRUE : FALSE);
    }
    return next;
}

}  // namespace

std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE instance, ProgramSettings settings,
                                             const std::function<void(MainWindow&)>& formCreate) {
    if (!RegisterWindowClass(instance, MainWindow::WindowProc)) return nullptr;
    std::unique_ptr<MainWindow> form(new MainWindow());
    form->settings = std::move(settings);
    form->openAddress = OpenWebAddress;
    form->workAreaOf = PrimaryWorkArea;

    RECT frame{0, 0, MainWindow::DesignClientWidth, MainWindow::DesignClientHeight};
    ::AdjustWindowRectEx(&frame, WindowStyle, FALSE, WindowExStyle);
    const HWND wnd = ::CreateWindowExW(WindowExStyle, WindowClassName, FirstWindowTitle, WindowStyle, CW_USEDEFAULT,
                                       CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                       nullptr, instance, form.get());
    if (!wnd || !form->statusBar_) return nullptr;
    if (formCreate) formCreate(*form);
    return form;
}

MainWindow::~MainWindow() {
    if (handle_) ::DestroyWindow(handle_);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = wnd;
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!form) return ::DefWindowProcW(wnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        form->handle_ = nullptr;
        form->statusBar_ = nullptr;
        return ::DefWindowProcW(wnd, message, wParam, lParam);
    }
    // No exception may cross into the system's code.
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return ::DefWindowProcW(wnd, message, wParam, lParam);
    }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateStatusBar();
        return statusBar_ ? 0 : -1;
    case WM_SIZE:
        // The bar keeps itself to the bottom strip when told of its parent's new size.
        if (statusBar_) ::SendMessageW(statusBar_, WM_SIZE, 0, 0);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            const auto button = reinterpret_cast<HWND>(lParam);
            if (LineOfButton(button)) OnLineButtonClick(button);
        }
        if (HIWORD(wParam) == BN_SETFOCUS && lParam != 0) ScrollToLineButton(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_HSCROLL:
        if (scrollBar_ && reinterpret_cast<HWND>(lParam) == scrollBar_) OnColumnScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (!scrollBar_) break;
        // One column per notch; the wheel turned towards the user, or tilted right, moves on.
        if ((GET_WHEEL_DELTA_WPARAM(wParam) < 0) == (message == WM_MOUSEWHEEL)) {
            ScrollColumnsTo(firstVisibleColumn_ + 1);
        } else {
            ScrollColumnsTo(firstVisibleColumn_ - 1);
        }
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == statusBar_ && header->code == NM_CLICK) OnStatusBarClick();
        return 0;
    }
    case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam))) return TRUE;
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = ::GetFocus();
            lastFocus_ = (focus && ::IsChild(handle_, focus)) ? focus : nullptr;
        } else if (!::IsIconic(handle_)) {
            if (lastFocus_ && ::IsWindow(lastFocus_) && ::IsWindowEnabled(lastFocus_)) {
                ::SetFocus(lastFocus_);
                return 0;
            }
            if (FocusFirstLineButton()) return 0;
        }
        break;
    case DM_GETDEFID: {
        // Enter acts on the focused line button (the dialog manager asks here for its ID).
        const HWND focus = ::GetFocus();
        if (LineOfButton(focus) && ::IsWindowEnabled(focus)) {
            return MAKELRESULT(::GetDlgCtrlID(focus), DC_HASDEFID);
        }
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // The arrow keys ask for the next or previous control of the group: a line button.
        const HWND focus = ::GetFocus();
        const HWND next = LOWORD(lParam)
                              ? LineButtonFromGroupStep(handle_, Lines(), focus, reinterpret_cast<HWND>(wParam))
                              : ::GetNextDlgTabItem(handle_, focus, wParam != 0 ? TRUE : FALSE);
        if (LineOfButton(next)) ::SetFocus(next);
        return 0;
    }
    case LineRequestMessage:
        RunRequestedLine();
        return 0;
    case WM_DPICHANGED:
        // Moved to a screen of another density, or the density changed: everything follows it.
        OnDpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        if (endsProgram) ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(handle_, message, wParam, lParam);
}

void MainWindow::CreateStatusBar() {
    // No size grip: the window cannot be resized. One panel, spanning the whole bar.
    statusBar_ = ::CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, handle_, nullptr,
                                   reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(handle_, GWLP_HINSTANCE)), nullptr);
    if (!statusBar_) return;
    int panelEdges[] = {-1};
    ::SendMessageW(statusBar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(panelEdges));
    SetStatusText(AnsiToWide(LINEPICK_CREDIT_TEXT));
}

void MainWindow::SetStatusText(const std::wstring& text) { SetStatusText(text, {}); }

void MainWindow::SetStatusText(const std::wstring& text, const std::wstring& detail) {
    statusDetail_ = detail;
    ::SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void MainWindow::OnShow() {
    // The window is shown once per run: its buttons are built once.
    if (formShown_) return;
    formShown_ = true;
    dpi_ = DpiOfWindow(handle_);
    ApplyFont();
    FitStatusBarHeight(statusBar_, Scaled(DesignStatusBarHeight));
    ::SetWindowTextW(handle_, settings.language.Message(MsgCaption));

    LayOutLineButtons();
    MarkActiveLines();
}

HWND MainWindow::LineButton(std::size_t index) const { return LineButtonOf(handle_, Lines(), index); }

std::optional<std::size_t> MainWindow::LineOfButton(HWND button) const {
    return LineIndexOfButton(handle_, Lines(), button);
}

void MainWindow::EnableLineButtons(bool enabled) { linepick::EnableLineButtons(handle_, Lines(), enabled); }

int MainWindow::Scaled(int designPixels) const { return ScaleToDpi(designPixels, dpi_); }

void MainWindow::ApplyFont() {
    linepick::UniqueFont font(::CreateFontW(Scaled(FontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                            DEFAULT_PITCH | FF_DONTCARE, settings.language.fontFace.c_str()));
    // The controls let go of the old font before it is deleted.
    ::SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    for (std::size_t index = 0; index < Lines().size(); ++index) {
        if (const HWND button = LineButton(index)) {
            ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
        }
    }
    font_ = std::move(font);
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT* suggested) {
    if (dpi == 0) return;
    dpi_ = dpi;
    if (suggested) {
        ::SetWindowPos(handle_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!formShown_) return;
    ApplyFont();
    // The bar's minimum from the old density goes first: it may be more than the new one needs.
    ::SendMessageW(statusBar_, SB_SETMINHEIGHT, 0, 0);
    FitStatusBarHeight(statusBar_, Scaled(DesignStatusBarHeight));
    LayOutLineButtons();
    ShowMarks();
    ::InvalidateRect(handle_, nullptr, TRUE);
}

void MainWindow::SetClientSize(int width, int height) {
    RECT client{};
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, WindowStyle, FALSE, WindowExStyle);
    ::SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Should the frame be drawn thicker than calculated, make up the difference once.
    ::GetClientRect(handle_, &client);
    const int widthShortfall = width - (client.right - client.left);
    const int heightShortfall = height - (client.bottom - client.top);
    if (widthShortfall != 0 || heightShortfall != 0) {
        ::SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left + widthShortfall,
                       frame.bottom - frame.top + heightShortfall, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::ShowCentred(int showCommand) {
    OnShow();
    RECT window{};
    ::GetWindowRect(handle_, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int left = std::max(0, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (::GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    ::SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepOnWorkArea();
    ::ShowWindow(handle_, showCommand);
    ::UpdateWindow(handle_);
}

bool MainWindow::FocusFirstLineButton() {
    const HWND first = ::GetNextDlgTabItem(handle_, nullptr, FALSE);
    if (!LineOfButton(first) || !::IsWindowEnabled(first)) return false;
    ::SetFocus(first);
    return true;
}

void MainWindow::OnClose() {
    // A close asked for while a switch runs waits for its end: the remaining steps still run.
    if (switching_) {
        closeRequested_ = true;
        return;
    }
    ::DestroyWindow(handle_);
}

void MainWindow::Close() {
    // Carried out once the click handler has returned, like any close the user asks for.
    closing_ = true;
    ::PostMessageW(handle_, WM_CLOSE, 0, 0);
}

}  // namespace linepick

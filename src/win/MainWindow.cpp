// The main window: creation, messages, the layout on first show and at a new density, the look at start, focus,
// closing.
#include "MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "BuildSettings.h"
#include "LineButtons.h"
#include "LineHealthText.h"
#include "MessageArgument.h"
#include "MessageTable.h"
#include "ServiceLineSource.h"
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

// The group of the window's children holds the status bar (and the scroll bar) too: a step that
// lands on one of them goes on, the same way, to the next line button.
HWND LineButtonFromGroupStep(HWND window, const LineButtons& buttons, HWND from, HWND proposed) {
    const bool backwards = proposed == ::GetNextDlgGroupItem(window, from, TRUE) &&
                           proposed != ::GetNextDlgGroupItem(window, from, FALSE);
    HWND next = proposed;
    for (int skipped = 0; next && !buttons.IndexOf(next) && skipped < 4; ++skipped) {
        next = ::GetNextDlgGroupItem(window, next, backwards ? TRUE : FALSE);
    }
    return next;
}

// The frame's width and height around a client area of nothing.
SIZE FrameSize() {
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, WindowStyle, FALSE, WindowExStyle);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE instance, ProgramSettings settings, WindowServices services,
                                             EndsProgram endsProgram) {
    if (!RegisterWindowClass(instance, MainWindow::WindowProc)) return nullptr;
    std::unique_ptr<MainWindow> window(new MainWindow(std::move(settings), std::move(services), endsProgram));
    const SIZE frame = FrameSize();
    const HWND wnd = ::CreateWindowExW(WindowExStyle, WindowClassName, FirstWindowTitle, WindowStyle, CW_USEDEFAULT,
                                       CW_USEDEFAULT, MainWindow::DesignClientWidth + frame.cx,
                                       MainWindow::DesignClientHeight + frame.cy, nullptr, nullptr, instance,
                                       window.get());
    if (!wnd || !window->statusBar_.Handle()) return nullptr;
    // The look at start may change what it says, while nothing else has been shown yet.
    window->statusBar_.ShowStartText(window->settings_.configured.load, window->settings_.service);
    return window;
}

MainWindow::MainWindow(ProgramSettings programSettings, WindowServices services, EndsProgram endsProgram)
    : settings_(std::move(programSettings)), services_(std::move(services)), endsProgram_(endsProgram) {}

MainWindow::~MainWindow() {
    if (handle_) ::DestroyWindow(handle_);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* window = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->handle_ = wnd;
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!window) return ::DefWindowProcW(wnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::RemovePropW(wnd, MarksShownProperty);
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        window->handle_ = nullptr;
        window->statusBar_.Forget();
        window->buttons_.Forget();
        return ::DefWindowProcW(wnd, message, wParam, lParam);
    }
    // No exception may cross into the system's code.
    try {
        return window->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return ::DefWindowProcW(wnd, message, wParam, lParam);
    }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        longTexts_.Attach(handle_);
        return statusBar_.Create(
                   handle_, longTexts_,
                   {services_.openWebAddress, [this] { return lineButtonClick_.Switching(); }, &settings_.language})
                   ? 0
                   : -1;
    case WM_SIZE:
        statusBar_.FollowParentSize();
        // Back from the taskbar: the buttons catch up at once rather than at the next round.
        if (wParam == SIZE_RESTORED && probesStarted_) AskProbeRound();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            const auto button = reinterpret_cast<HWND>(lParam);
            if (LineOfButton(button)) OnLineButtonClicked(button);
        }
        // Esc, as the dialog manager reports it.
        if (LOWORD(wParam) == IDCANCEL && lParam == 0) lineButtonClick_.OnCancelKey(*this);
        if (HIWORD(wParam) == BN_SETFOCUS && lParam != 0) {
            if (const auto index = LineOfButton(reinterpret_cast<HWND>(lParam))) {
                columns_.BringIntoView(buttons_.Handles(), *index);
            }
        }
        return 0;
    case WM_HSCROLL:
        if (columns_.ScrollBar() && reinterpret_cast<HWND>(lParam) == columns_.ScrollBar()) {
            columns_.OnScrollRequest(buttons_.Handles(), LOWORD(wParam), HIWORD(wParam));
        }
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (!columns_.ScrollBar()) break;
        // One column per notch; the wheel turned towards the user, or tilted right, moves on.
        columns_.OnWheel(buttons_.Handles(), (GET_WHEEL_DELTA_WPARAM(wParam) < 0) == (message == WM_MOUSEWHEEL));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (statusBar_.OnNotify(*header)) return 0;
        if (header->code == NM_CUSTOMDRAW && LineOfButton(header->hwndFrom)) {
            return longTexts_.OnButtonCustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(lParam));
        }
        return 0;
    }
    case WM_SETCURSOR:
        if (statusBar_.OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam))) return TRUE;
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            RememberFocus();
        } else if (!::IsIconic(handle_) && RestoreFocus()) {
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // Restored from the taskbar, say: the focus goes on to the button that had it.
        if (RestoreFocus()) return 0;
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
                              ? LineButtonFromGroupStep(handle_, buttons_, focus, reinterpret_cast<HWND>(wParam))
                              : ::GetNextDlgTabItem(handle_, focus, wParam != 0 ? TRUE : FALSE);
        if (LineOfButton(next)) ::SetFocus(next);
        return 0;
    }
    case WM_TIMER:
        if (wParam == ServiceLinesRetryTimer) {
            RetryLookForServiceLines();
            return 0;
        }
        if (wParam == ProbeTimer) {
            AskProbeRound();
            return 0;
        }
        lineButtonClick_.OnFailureShown(*this, wParam);
        return 0;
    case ProbeFoundMessage:
        TakeProbeFindings();
        return 0;
    case LineRequestMessage:
        // The line the command line names is one of the lines the look at start settles on.
        if (AwaitStartFindings()) lineButtonClick_.RunRequestedLine(*this);
        return 0;
    case StartFoundMessage:
        TakeStartFindings();
        return 0;
    case WM_DPICHANGED:
        // Moved to a screen of another density, or the density changed: everything follows it.
        OnDpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        if (!lineButtonClick_.DefersClose()) ::DestroyWindow(handle_);
        return 0;
    case WM_DESTROY:
        if (endsProgram_ == EndsProgram::Yes) ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(handle_, message, wParam, lParam);
}

void MainWindow::RememberFocus() {
    // A switch disables the buttons and so takes the focus away: the clicked button, remembered at the click, stays.
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(handle_, focus)) lastFocus_ = focus;
}

bool MainWindow::RestoreFocus() {
    if (lastFocus_ && ::IsWindow(lastFocus_) && ::IsWindowEnabled(lastFocus_)) {
        ::SetFocus(lastFocus_);
        return true;
    }
    return FocusFirstLineButton();
}

void MainWindow::SetStatusText(const std::wstring& text, const std::wstring& detail) {
    statusBar_.SetText(text, detail);
}

void MainWindow::BuildOnFirstShow() {
    // The window is shown once per run: its buttons are built once.
    if (shown_) return;
    shown_ = true;
    dpi_ = DpiOfWindow(handle_);
    ApplyFont();
    statusBar_.ApplyDensity(dpi_, settings_.language.fontFace);
    ::SetWindowTextW(handle_, settings_.language.Message(MsgCaption));
    // The marks wait for the look at start: the window shows first.
    LayOutLineButtons();
}

void MainWindow::StartLookAtStart() {
    if (startLook_.Started()) return;
    const StartLook::Look look = services_.lookAtStart ? services_.lookAtStart : [](const ConfiguredLines& configured) {
        return LookAtStart(configured);
    };
    // Without a thread the findings are there already.
    if (!startLook_.Start(look, settings_.configured, handle_, StartFoundMessage)) TakeStartFindings();
}

void MainWindow::RetryLookForServiceLines() {
    ::KillTimer(handle_, ServiceLinesRetryTimer);
    // Its lines came meanwhile, or a look still runs: nothing to ask.
    if (!settings_.serviceBusy || settings_.service == ServiceLookup::Verified || startLook_.Running()) return;
    retryingLook_ = true;
    const StartLook::Look look = services_.lookAtStart ? services_.lookAtStart : [](const ConfiguredLines& configured) {
        return LookAtStart(configured);
    };
    if (!startLook_.Start(look, settings_.configured, handle_, StartFoundMessage)) TakeStartFindings();
}

void MainWindow::TakeStartFindings() {
    std::optional<StartFindings> findings = startLook_.Take();
    if (!findings || !handle_) return;
    // Still busy on a later look: the file's lines and their marks stay as they are shown, and it is asked again.
    if (retryingLook_ && !findings->serviceLines && findings->serviceBusy) {
        ::SetTimer(handle_, ServiceLinesRetryTimer, ServiceLinesRetryMs, nullptr);
        return;
    }
    const bool retried = std::exchange(retryingLook_, false);
    std::vector<std::string> captions;
    for (const ConfiguredLine& line : Lines()) captions.push_back(line.text);
    std::vector<bool> marks = UseFindings(settings_, std::move(*findings));
    bool sameLines = captions.size() == Lines().size();
    for (std::size_t index = 0; sameLines && index < captions.size(); ++index) {
        sameLines = captions[index] == Lines()[index].text;
    }
    if (!sameLines) RebuildLineButtons();
    // A later look changes the start text only where it found the service's lines: a status told since stays.
    if (!retried || settings_.service == ServiceLookup::Verified)
        statusBar_.ShowStartText(settings_.configured.load, settings_.service);
    // Last: the marks shown tell others the window has settled.
    ShowLineMarks(std::move(marks));
    // The service runs but kept every place: its lines are asked for again, a click meanwhile says it is busy.
    if (settings_.serviceBusy && settings_.service != ServiceLookup::Verified)
        ::SetTimer(handle_, ServiceLinesRetryTimer, ServiceLinesRetryMs, nullptr);
    StartProbes();
}

bool MainWindow::AwaitStartFindings() {
    if (startLook_.Running()) {
        // A second click meanwhile (from the keyboard, say) waits with the first: it does nothing.
        if (awaitingStartLook_) return false;
        awaitingStartLook_ = true;
        EnableLineButtons(false);
        const bool found = startLook_.WaitHandlingMessages(handle_, StartLookWaitMs);
        awaitingStartLook_ = false;
        if (!handle_) return false;
        EnableLineButtons(true);
        if (!found) {
            // A service silent this long counts as not there: the file's lines, marked from the network here. Its
            // findings, should they come later, are not taken.
            startLook_.Abandon();
            settings_.service = ServiceLookup::NotThere;
            MarkActiveLines();
            retryingLook_ = false;
            if (settings_.serviceBusy) ::SetTimer(handle_, ServiceLinesRetryTimer, ServiceLinesRetryMs, nullptr);
            StartProbes();
            return true;
        }
    }
    TakeStartFindings();
    return handle_ != nullptr;
}

void MainWindow::OnLineButtonClicked(HWND button) {
    const unsigned built = lineButtonsBuilt_;
    if (!AwaitStartFindings()) return;
    // The service's lines took the place of the file's: the button clicked is gone, and the person sees the lines
    // they can choose from now.
    if (built != lineButtonsBuilt_ || !LineOfButton(button)) return;
    lastFocus_ = button;
    lineButtonClick_.OnClick(*this, button);
}

void MainWindow::StartProbes() {
    if (probesStarted_ || !handle_ || settings_.startOptions.requestedLine || !settings_.configured.lineChecks) return;
    if (!probe_.Start(handle_, ProbeFoundMessage)) return;
    probesStarted_ = true;
    health_.Forget(Lines().size());
    ::SetTimer(handle_, ProbeTimer, ProbeIntervalMs, nullptr);
    AskProbeRound();
}

void MainWindow::AskProbeRound() {
    if (!ProbesWanted(::IsWindowVisible(handle_) != FALSE, ::IsIconic(handle_) != FALSE)) return;
    if (lineButtonClick_.Switching() || probe_.Busy()) return;
    ProbeRequest request;
    request.lines.assign(Lines().begin(), Lines().end());
    const std::vector<bool>& marked = marks_.Marked();
    for (std::size_t line = 0; line < marked.size() && line < request.lines.size(); ++line) {
        if (marked[line]) {
            request.internetLine = line;
            break;
        }
    }
    request.checkName = settings_.configured.internetCheckName;
    probe_.Ask(std::move(request));
}

void MainWindow::TakeProbeFindings() {
    const std::optional<ProbeFindings> findings = probe_.Take();
    // Findings of lines since replaced are not theirs.
    if (!findings || !handle_ || findings->echoes.size() != Lines().size()) return;
    health_.Take(*findings);
    ShowHealth();
}

void MainWindow::ShowHealth() {
    health_.Show(longTexts_, buttons_.Handles(), Lines(), settings_.language, marks_.Marked());
}

std::optional<std::wstring> MainWindow::NoInternetAfterSwitch(std::size_t line,
                                                              const std::function<bool()>& keepWaiting) {
    if (!handle_ || line >= Lines().size() || !probe_.Start(handle_, ProbeFoundMessage)) return std::nullopt;
    ProbeRequest request;
    request.lines.assign(Lines().begin(), Lines().end());
    request.internetLine = line;
    request.checkName = settings_.configured.internetCheckName;
    // A round under way ends within its own limits first; the check then takes its own.
    const DWORD limit = InternetCheckLimitMs + EchoLimitMs * (static_cast<DWORD>(Lines().size()) + 1) + DnsAskLimitMs;
    const std::optional<ProbeFindings> findings = probe_.CheckAndWait(handle_, std::move(request), limit, keepWaiting);
    if (!findings || !handle_) return std::nullopt;
    health_.Take(*findings);
    ShowHealth();
    if (!findings->internetAnswers || *findings->internetAnswers) return std::nullopt;
    return Utf8ToWide(NoInternetAfterSwitchText(settings_.language.language, Lines()[line].text, health_.RouterOf(line),
                                                findings->dnsServer));
}

void MainWindow::RebuildLineButtons() {
    const HWND focus = ::GetFocus();
    const bool hadFocus = focus && buttons_.IndexOf(focus);
    longTexts_.ForgetTips(buttons_.Handles());
    for (const HWND button : buttons_.Handles()) {
        if (button) ::DestroyWindow(button);
    }
    buttons_.Forget();
    health_.Forget(Lines().size());
    buttonsMade_ = false;
    lastFocus_ = nullptr;
    LayOutLineButtons();
    KeepOnWorkArea();
    if (hadFocus || ::GetActiveWindow() == handle_) FocusFirstLineButton();
    ::InvalidateRect(handle_, nullptr, TRUE);
}

void MainWindow::NoteMarksShown() {
    ++marksShown_;
    ::SetPropW(handle_, MarksShownProperty, reinterpret_cast<HANDLE>(marksShown_));
}

void MainWindow::MarkActiveLines() {
    if (settings_.service == ServiceLookup::Verified) {
        ShowLineMarks(settings_.serviceMarks);
        return;
    }
    marks_.Update(handle_, Lines(), buttons_.Handles(), settings_.configured.connection, dpi_);
    // A mark takes room from its button's caption.
    longTexts_.UpdateButtonTips(buttons_.Handles());
    ShowHealth();
    NoteMarksShown();
}

void MainWindow::ShowServiceMarks(std::vector<bool> marked) {
    settings_.serviceMarks = marked;
    ShowLineMarks(std::move(marked));
}

void MainWindow::ShowLineMarks(std::vector<bool> marked) {
    marks_.UpdateFrom(handle_, std::move(marked), buttons_.Handles(), dpi_);
    longTexts_.UpdateButtonTips(buttons_.Handles());
    ShowHealth();
    NoteMarksShown();
}

HWND MainWindow::LineButton(std::size_t index) const { return buttons_.Of(index); }

std::optional<std::size_t> MainWindow::LineOfButton(HWND button) const { return buttons_.IndexOf(button); }

void MainWindow::EnableLineButtons(bool enabled) { buttons_.EnableAll(enabled); }

int MainWindow::Scaled(int designPixels) const { return ScaleToDpi(designPixels, dpi_); }

void MainWindow::ApplyFont() {
    UniqueFont font(::CreateFontW(Scaled(FontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  settings_.language.fontFace.c_str()));
    // The buttons let go of the old font before it is deleted.
    for (const HWND button : buttons_.Handles()) {
        if (button) ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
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
    if (!shown_) return;
    ApplyFont();
    statusBar_.ApplyDensity(dpi_, settings_.language.fontFace);
    LayOutLineButtons();
    marks_.Show(handle_, buttons_.Handles(), dpi_);
    longTexts_.UpdateButtonTips(buttons_.Handles());
    ::InvalidateRect(handle_, nullptr, TRUE);
}

void MainWindow::LayOutLineButtons() {
    const int columnWidth = Scaled(DesignClientWidth);
    const int rowHeight = Scaled(RowHeight);
    // The room the frame leaves inside the work area. Without a work area the lines stay in one column.
    const RECT work = services_.workAreaOf ? services_.workAreaOf(handle_) : RECT{};
    const bool haveWork = work.right > work.left && work.bottom > work.top;
    const SIZE frame = FrameSize();
    LineGridInput input;
    input.lineCount = static_cast<int>(Lines().size());
    input.rowHeight = rowHeight;
    input.columnWidth = columnWidth;
    input.statusHeight = statusBar_.Height();
    input.scrollBarHeight = SystemMetricAtDpi(SM_CYHSCROLL, dpi_);
    input.maxClientWidth = haveWork ? (work.right - work.left) - frame.cx : INT_MAX;
    input.maxClientHeight = haveWork ? (work.bottom - work.top) - frame.cy : INT_MAX;
    const LineGrid& grid = columns_.Plan(input);

    SetClientSize(grid.clientWidth, grid.clientHeight);
    if (!buttonsMade_) {
        buttonsMade_ = true;
        buttons_.Create(handle_, Lines(), font_.Get(), columnWidth, rowHeight);
    }
    columns_.Place(handle_, buttons_.Handles(), rowHeight, input.scrollBarHeight);
}

void MainWindow::SetClientSize(int width, int height) {
    const SIZE frame = FrameSize();
    ::SetWindowPos(handle_, nullptr, 0, 0, width + frame.cx, height + frame.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Should the frame be drawn thicker than calculated, make up the difference once.
    RECT client{};
    ::GetClientRect(handle_, &client);
    const int widthShortfall = width - (client.right - client.left);
    const int heightShortfall = height - (client.bottom - client.top);
    if (widthShortfall != 0 || heightShortfall != 0) {
        ::SetWindowPos(handle_, nullptr, 0, 0, width + frame.cx + widthShortfall, height + frame.cy + heightShortfall,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::ShowCentred(int showCommand) {
    BuildOnFirstShow();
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
    StartLookAtStart();
}

void MainWindow::KeepOnWorkArea() {
    // Only a window that would stick out of the work area moves: a small one stays centred.
    const RECT work = services_.workAreaOf ? services_.workAreaOf(handle_) : RECT{};
    if (work.right <= work.left || work.bottom <= work.top) return;
    RECT window{};
    ::GetWindowRect(handle_, &window);
    const LONG left = std::max(work.left, std::min(window.left, work.right - (window.right - window.left)));
    const LONG top = std::max(work.top, std::min(window.top, work.bottom - (window.bottom - window.top)));
    if (left != window.left || top != window.top) {
        ::SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool MainWindow::FocusFirstLineButton() {
    const HWND first = ::GetNextDlgTabItem(handle_, nullptr, FALSE);
    if (!LineOfButton(first) || !::IsWindowEnabled(first)) return false;
    ::SetFocus(first);
    return true;
}

void MainWindow::RequestLineFromCommandLine() { lineButtonClick_.RequestLine(*this, LineRequestMessage); }

}  // namespace linepick

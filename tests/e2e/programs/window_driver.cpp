// Reads and drives Linepick's window from outside, for the whole-program tests: one JSON line per step.
//
//   window_driver [--timeout-ms N] EXE STEP [ARGS] [+ STEP [ARGS]]...
//
// EXE is the full Windows path of the Linepick.exe whose window is meant (each test runs its own copy).
// Steps (each prints one JSON object; a step that fails prints {"ok": false, ...} and ends the run):
//   wait-window          wait until a visible "TForm1" window of that program exists
//   wait-desktop-shell   wait until the desktop's shell answers as the program's link asks it (the
//                        shell windows object, the desktop among them, its active view): Wine's desktop
//                        registers them a moment after it starts
//   state                once the window has shown its marks (bounded): title, client rect, buttons (with
//                        whether they show an image), how often the marks were shown, status text, focus, foreground
//   state-now            the same at once: the images are null while the marks are not yet shown
//   click I              post BM_CLICK to button I (0 = first line)
//   key enter|space      press the key through the system's input queue (the focused control gets it)
//   click-status         a real left click at the status bar's centre (SendInput)
//   click-status-post    post WM_LBUTTONDOWN/UP to the status bar instead
//   wait-idle            wait until the program waits for input with nothing left to handle (painted)
//   activate             make the window the foreground window
//   close                post WM_CLOSE to the window
//   handles              how many handles the program's process holds (from the system's handle table)
//   wait-enabled         wait until every button is enabled
//   wait-disabled        wait until every button is disabled
//   wait-status HEX,...  wait until the status text equals one of the UTF-8 texts given in hex
//   wait-tip I HEX,...   wait until button I's tooltip text holds every one of the UTF-8 texts given in hex
//   minimize, restore    minimise or restore the window (as the taskbar does)
//   wait-focus NAME      wait until the focus is on NAME (as state names it: button:0, window, none...)
//   wait-gone            wait until the window no longer exists or is no longer visible
//   repaint              cover the window with one of ours, uncover it, and wait (at most 4 s) until its
//                        own colours are back on the screen
//   responsive-until-status HEX,...
//                        until the status text equals one of the texts, the window must answer WM_NULL
//                        within 500 ms every time it is asked (about every 20 ms)
// Exit code: 0 when every step succeeded, 1 otherwise, 2 for a usage error.
#include <windows.h>

#include <commctrl.h>
#include <exdisp.h>
#include <servprov.h>
#include <shlguid.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProcessHandleCount.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
constexpr int kFirstButtonId = 100;
constexpr DWORD kPollMs = 20;
constexpr UINT kMessageTimeoutMs = 1000;
constexpr UINT kAnswerWithinMs = 500;
constexpr DWORD kRepaintWithinMs = 4000;

DWORD g_timeoutMs = 30000;

// --- JSON output ---------------------------------------------------------------------------------

std::string JsonText(const std::wstring& text) {
    std::string out = "\"";
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out + "\"";
}

std::string JsonRect(const RECT& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right, r.bottom);
    return text;
}

void Print(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

bool Fail(const std::string& step, const std::string& why) {
    Print("{\"step\": \"" + step + "\", \"ok\": false, \"error\": " + JsonText(std::wstring(why.begin(), why.end())) +
          "}");
    return false;
}

// --- Finding the window ---------------------------------------------------------------------------

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    std::replace(text.begin(), text.end(), L'/', L'\\');
    return text;
}

std::wstring ImagePathOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return {};
    wchar_t path[MAX_PATH * 2];
    DWORD size = MAX_PATH * 2;
    std::wstring result;
    if (QueryFullProcessImageNameW(process, 0, path, &size)) result.assign(path, size);
    CloseHandle(process);
    return result;
}

struct Search {
    std::wstring exeUpper;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t className[64];
    if (!GetClassNameW(hwnd, className, 64) || lstrcmpW(className, kWindowClass) != 0) return TRUE;
    if (!IsWindowVisible(hwnd)) return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(hwnd, &processId);
    if (Upper(ImagePathOf(processId)) != search->exeUpper) return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND FindProgramWindow(const std::wstring& exe) {
    Search search{Upper(exe)};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// --- Reading the window ---------------------------------------------------------------------------

struct Child {
    HWND hwnd;
    int id;
};

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[128] = {};
    GetClassNameW(hwnd, name, 128);
    return name;
}

std::vector<Child> ChildrenOfClass(HWND parent, const wchar_t* className) {
    std::vector<Child> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (lstrcmpiW(ClassOf(child).c_str(), className) == 0) children.push_back({child, GetDlgCtrlID(child)});
    return children;
}

// Buttons in line order: their control IDs count up from 100.
std::vector<Child> LineButtons(HWND window) {
    auto buttons = ChildrenOfClass(window, L"Button");
    std::sort(buttons.begin(), buttons.end(), [](const Child& a, const Child& b) { return a.id < b.id; });
    return buttons;
}

HWND StatusBar(HWND window) {
    auto bars = ChildrenOfClass(window, STATUSCLASSNAMEW);
    return bars.empty() ? nullptr : bars.front().hwnd;
}

// The status bar answers WM_GETTEXT with its first panel's text. The program does not answer while a
// command runs, so the read has a bound; false means no answer.
bool ReadStatusText(HWND bar, std::wstring& text) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(bar, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length)) return false;
    std::vector<wchar_t> buffer(length + 2, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(bar, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                             kMessageTimeoutMs, &copied))
        return false;
    text.assign(buffer.data(), std::min<DWORD_PTR>(copied, length));
    return true;
}

std::wstring WindowText(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

RECT RectInClient(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The program's window property that is absent until its marks are on the buttons, then counts their showings.
constexpr wchar_t kMarksShownProperty[] = L"LinepickMarksShown";

// How many times the window has shown its marks; 0 while it has not yet (it reads the network, or asks the
// service, after its first paint).
std::uintptr_t MarksShown(HWND window) {
    return reinterpret_cast<std::uintptr_t>(GetPropW(window, kMarksShownProperty));
}

// Whether the button shows an image (the mark of the active line) beside its text; null while the window has not yet
// shown its marks, or when the button does not answer.
std::string ImageOf(HWND window, HWND button) {
    DWORD_PTR image = 0;
    if (MarksShown(window) == 0 ||
        !SendMessageTimeoutW(button, BM_GETIMAGE, IMAGE_ICON, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &image))
        return "null";
    return image ? "true" : "false";
}

std::string FocusName(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return "\"unknown\"";
    if (!info.hwndFocus) return "\"none\"";
    if (info.hwndFocus == window) return "\"window\"";
    const auto buttons = LineButtons(window);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].hwnd == info.hwndFocus) return "\"button:" + std::to_string(i) + "\"";
    if (info.hwndFocus == StatusBar(window)) return "\"status\"";
    return "\"other\"";
}

bool PrintState(HWND window) {
    const std::uintptr_t marksShown = MarksShown(window);
    RECT client{}, frame{};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    std::string line = "{\"step\": \"state\", \"ok\": true, \"pid\": " + std::to_string(processId) +
                       ", \"title\": " + JsonText(WindowText(window)) + ", \"client\": " + JsonRect(client) +
                       ", \"frame\": " + JsonRect(frame) + ", \"screen\": [" +
                       std::to_string(GetSystemMetrics(SM_CXSCREEN)) + ", " +
                       std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "]" +
                       ", \"visible\": " + (IsWindowVisible(window) ? "true" : "false") +
                       ", \"foreground\": " + (GetForegroundWindow() == window ? "true" : "false") +
                       ", \"style\": " + std::to_string(GetWindowLongW(window, GWL_STYLE)) + ", \"buttons\": [";
    const auto buttons = LineButtons(window);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i) line += ", ";
        line += "{\"id\": " + std::to_string(buttons[i].id) + ", \"text\": " + JsonText(WindowText(buttons[i].hwnd)) +
                ", \"rect\": " + JsonRect(RectInClient(buttons[i].hwnd, window)) +
                ", \"enabled\": " + (IsWindowEnabled(buttons[i].hwnd) ? "true" : "false") +
                ", \"image\": " + ImageOf(window, buttons[i].hwnd) + "}";
    }
    line += "], \"marks_shown\": " + std::to_string(marksShown);
    if (HWND bar = StatusBar(window)) {
        std::wstring text;
        line += ", \"status_rect\": " + JsonRect(RectInClient(bar, window));
        line += ", \"status\": " + (ReadStatusText(bar, text) ? JsonText(text) : std::string("null"));
    } else {
        line += ", \"status_rect\": null, \"status\": null";
    }
    line += ", \"focus\": " + FocusName(window) + "}";
    Print(line);
    return true;
}

// The text the window's tooltip control gives for button (its tool is the button, TTF_IDISHWND); empty when it
// has none. The tooltip lives in the program's process: the call's buffer is made there.
std::wstring ButtonTipText(HWND window, HWND button) {
    HWND tip = nullptr;
    // By the class's name, read from each window: the class is registered in the program's process, not here.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (GetWindow(w, GW_OWNER) == window && lstrcmpiW(ClassOf(w).c_str(), TOOLTIPS_CLASSW) == 0) tip = w;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (!tip) return {};
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return {};
    constexpr std::size_t kChars = 1024;
    const std::size_t size = sizeof(TTTOOLINFOW) + kChars * sizeof(wchar_t);
    auto* remote = static_cast<unsigned char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    std::wstring text;
    if (remote) {
        TTTOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = window;
        info.uId = reinterpret_cast<UINT_PTR>(button);
        info.lpszText = reinterpret_cast<wchar_t*>(remote + sizeof info);
        std::vector<wchar_t> buffer(kChars, L'\0');
        DWORD_PTR ignored = 0;
        if (WriteProcessMemory(process, remote, &info, sizeof info, nullptr) &&
            WriteProcessMemory(process, remote + sizeof info, buffer.data(), kChars * sizeof(wchar_t), nullptr) &&
            SendMessageTimeoutW(tip, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                                kMessageTimeoutMs, &ignored) &&
            ReadProcessMemory(process, remote + sizeof info, buffer.data(), kChars * sizeof(wchar_t), nullptr)) {
            buffer.back() = L'\0';
            text = buffer.data();
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

// --- Acting ---------------------------------------------------------------------------------------

bool WaitFor(const auto& condition) {
    const ULONGLONG end = GetTickCount64() + g_timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(kPollMs);
    }
}

bool AllButtons(HWND window, bool enabled) {
    const auto buttons = LineButtons(window);
    return std::all_of(buttons.begin(), buttons.end(),
                       [&](const Child& b) { return (IsWindowEnabled(b.hwnd) != FALSE) == enabled; });
}

void SendKeyEvent(WORD key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(INPUT));
}

HWND FocusedControl(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// True while some line button of window takes input: during a switch none does, and the focus may
// then be nowhere.
bool AnyButtonEnabled(HWND window) {
    bool enabled = false;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            wchar_t className[16] = {};
            GetClassNameW(child, className, 16);
            if (lstrcmpiW(className, L"Button") == 0 && IsWindowEnabled(child)) {
                *reinterpret_cast<bool*>(found) = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&enabled));
    return enabled;
}

// A key for the focused control, pressed only once the window is in front with a control focused
// (the input queue hands keys to the foreground window's focus), or with no button taking input (a
// switch runs: the key must then do nothing). A button acts on space when the key comes up while it
// shows itself pushed, so for an enabled button the key goes up only after the press has reached it.
const char* PressKey(HWND window, WORD key) {
    HWND focus = nullptr;
    if (!WaitFor([&] {
            if (GetForegroundWindow() != window) return false;
            focus = FocusedControl(window);
            return focus != nullptr || !AnyButtonEnabled(window);
        }))
        return "the window is not in front with a control focused";
    SendKeyEvent(key, 0);
    if (key == VK_SPACE && focus != nullptr && IsWindowEnabled(focus)) {
        DWORD_PTR state = 0;
        const auto pushed = [&] {
            return SendMessageTimeoutW(focus, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &state) &&
                   (state & BST_PUSHED) != 0;
        };
        if (!WaitFor(pushed)) {
            SendKeyEvent(key, KEYEVENTF_KEYUP);
            return "the focused button did not show itself pushed";
        }
    }
    SendKeyEvent(key, KEYEVENTF_KEYUP);
    return nullptr;
}

void SendClickAt(POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(screen.x, 65536, width) + 1;
        input.mi.dy = MulDiv(screen.y, 65536, height) + 1;
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
    }
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(1, &inputs[0], sizeof(INPUT));
    Sleep(50);
    SendInput(2, &inputs[1], sizeof(INPUT));
}

std::wstring FromUtf8Hex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

std::vector<std::wstring> TextsFromHexList(const std::string& hexList) {
    std::vector<std::wstring> texts;
    const std::string list = hexList + ",";
    for (std::size_t start = 0, comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
        texts.push_back(FromUtf8Hex(list.substr(start, comma - start)));
    return texts;
}

// True when the window's thread answered a message within the bound.
bool Answers(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerWithinMs, &ignored) != 0;
}

// Points of the window on the screen whose colour does not change while a step runs: near the right
// end of the status bar and of the first button (captions and texts are further in).
std::vector<POINT> SamplePoints(HWND window) {
    std::vector<POINT> points;
    auto add = [&](HWND control, int inset) {
        RECT r{};
        if (!control || !GetWindowRect(control, &r)) return;
        points.push_back({r.right - inset, (r.top + r.bottom) / 2});
    };
    add(StatusBar(window), 30);
    const auto buttons = LineButtons(window);
    if (!buttons.empty()) add(buttons.front().hwnd, 12);
    return points;
}

std::vector<COLORREF> ScreenColours(const std::vector<POINT>& points) {
    std::vector<COLORREF> colours;
    HDC screen = GetDC(nullptr);
    for (const POINT& p : points) colours.push_back(GetPixel(screen, p.x, p.y));
    ReleaseDC(nullptr, screen);
    return colours;
}

void HandleOwnMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Covers the window with a magenta one of ours, uncovers it, and waits until the window has painted
// its own colours back. A window whose thread handles no messages stays magenta.
bool CoverAndWaitForRepaint(HWND window, std::string& why) {
    const auto points = SamplePoints(window);
    if (points.empty()) return why = "nothing to look at", false;
    const auto before = ScreenColours(points);
    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(kMagenta);
    wc.lpszClassName = L"LinepickDriverCover";
    RegisterClassW(&wc);
    RECT r{};
    GetWindowRect(window, &r);
    HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance,
                                 nullptr);
    if (!cover) return why = "no cover window", false;
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    UpdateWindow(cover);
    const bool covered = WaitFor([&] {
        HandleOwnMessages();
        const auto now = ScreenColours(points);
        return std::all_of(now.begin(), now.end(), [](COLORREF c) { return c == kMagenta; });
    });
    DestroyWindow(cover);
    HandleOwnMessages();
    if (!covered) return why = "the cover never showed on the screen", false;
    const DWORD bound = g_timeoutMs;
    g_timeoutMs = std::min<DWORD>(g_timeoutMs, kRepaintWithinMs);
    const bool repainted = WaitFor([&] {
        HandleOwnMessages();
        return ScreenColours(points) == before;
    });
    g_timeoutMs = bound;
    if (!repainted) return why = "still covered after 4 s", false;
    return true;
}

// Releases a COM interface at the end of a scope.
template <typename T>
struct Released {
    T* pointer = nullptr;
    Released() = default;
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released() {
        if (pointer) pointer->Release();
    }
    void** Out() { return reinterpret_cast<void**>(&pointer); }
};

bool DesktopShellAnswers() {
    Released<IShellWindows> windows;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows, windows.Out())))
        return false;
    VARIANT location;
    VARIANT root;
    VariantInit(&location);
    VariantInit(&root);
    long desktopWindow = 0;
    Released<IDispatch> desktop;
    if (windows.pointer->FindWindowSW(&location, &root, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                                      &desktop.pointer) != S_OK ||
        !desktop.pointer) {
        return false;
    }
    Released<IServiceProvider> services;
    Released<IShellBrowser> browser;
    Released<IShellView> view;
    return SUCCEEDED(desktop.pointer->QueryInterface(IID_IServiceProvider, services.Out())) &&
           SUCCEEDED(services.pointer->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.Out())) &&
           SUCCEEDED(browser.pointer->QueryActiveShellView(&view.pointer)) && view.pointer;
}

bool Ok(const std::string& step, const std::string& extra = {}) {
    Print("{\"step\": \"" + step + "\", \"ok\": true" + extra + "}");
    return true;
}

// Runs one step; the window handle is found by wait-window or on first use.
bool RunStep(const std::wstring& exe, HWND& window, const std::vector<std::string>& step) {
    const std::string& name = step[0];
    auto arg = [&](std::size_t i) { return i < step.size() ? step[i] : std::string(); };

    if (name == "wait-window") {
        const ULONGLONG start = GetTickCount64();
        if (!WaitFor([&] { return (window = FindProgramWindow(exe)) != nullptr; }))
            return Fail(name, "no window of that program");
        return Ok(name, ", \"waited_ms\": " + std::to_string(GetTickCount64() - start));
    }
    if (name == "wait-desktop-shell") {
        const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const bool answers = WaitFor([] { return DesktopShellAnswers(); });
        if (SUCCEEDED(apartment)) CoUninitialize();
        if (!answers) return Fail(name, "the desktop shell does not answer");
        return Ok(name);
    }
    if (!window || !IsWindow(window)) window = FindProgramWindow(exe);
    if (name == "wait-gone") {
        if (!WaitFor([&] { return !window || !IsWindow(window) || !IsWindowVisible(window); }))
            return Fail(name, "window still there");
        return Ok(name);
    }
    if (!window) return Fail(name, "no window of that program");

    // The state once the window has shown its marks (or the bound has passed: the images are then null);
    // "state-now" reads it as it stands.
    if (name == "state") {
        WaitFor([&] { return !IsWindow(window) || MarksShown(window) != 0; });
        return PrintState(window);
    }
    if (name == "state-now") return PrintState(window);
    if (name == "handles") {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        const int count = CountProcessHandles(processId);
        if (count <= 0) return Fail(name, "the handle table cannot be read");
        return Ok(name, ", \"count\": " + std::to_string(count));
    }
    // A click or key once the window has settled on its lines and marks (it looks for the service after its first
    // paint; a click meanwhile waits for that look, which the window's own tests show).
    if (name == "click" || name == "key") WaitFor([&] { return !IsWindow(window) || MarksShown(window) != 0; });
    if (name == "click") {
        const auto buttons = LineButtons(window);
        const std::size_t index = std::strtoul(arg(1).c_str(), nullptr, 10);
        if (index >= buttons.size()) return Fail(name, "no such button");
        PostMessageW(buttons[index].hwnd, BM_CLICK, 0, 0);
        return Ok(name);
    }
    if (name == "key") {
        const std::string key = arg(1);
        if (key != "enter" && key != "space") return Fail(name, "key is enter or space");
        if (const char* problem = PressKey(window, key == "enter" ? VK_RETURN : VK_SPACE)) return Fail(name, problem);
        return Ok(name);
    }
    if (name == "click-status" || name == "click-status-post") {
        HWND bar = StatusBar(window);
        if (!bar) return Fail(name, "no status bar");
        RECT r{};
        GetClientRect(bar, &r);
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (name == "click-status-post") {
            const LPARAM at = MAKELPARAM(centre.x, centre.y);
            PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(bar, WM_LBUTTONUP, 0, at);
        } else {
            ClientToScreen(bar, &centre);
            SendClickAt(centre);
        }
        return Ok(name, ", \"at\": [" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + "]");
    }
    if (name == "wait-idle") {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
        const DWORD result = process ? WaitForInputIdle(process, g_timeoutMs) : WAIT_FAILED;
        if (process) CloseHandle(process);
        std::wstring ignored;
        if (result != 0 || !ReadStatusText(StatusBar(window), ignored)) return Fail(name, "not idle");
        return Ok(name);
    }
    if (name == "activate") {
        SetForegroundWindow(window);
        if (!WaitFor([&] { return GetForegroundWindow() == window; })) return Fail(name, "not foreground");
        return Ok(name);
    }
    if (name == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return Ok(name);
    }
    if (name == "wait-enabled" || name == "wait-disabled") {
        const bool enabled = name == "wait-enabled";
        if (!WaitFor([&] { return AllButtons(window, enabled); })) return Fail(name, "buttons did not change");
        return Ok(name);
    }
    if (name == "wait-focus") {
        const std::string wanted = "\"" + arg(1) + "\"";
        if (!WaitFor([&] { return FocusName(window) == wanted; })) return Fail(name, "focus did not come");
        return Ok(name);
    }
    if (name == "repaint") {
        const ULONGLONG start = GetTickCount64();
        std::string why;
        if (!CoverAndWaitForRepaint(window, why)) return Fail(name, why);
        return Ok(name, ", \"waited_ms\": " + std::to_string(GetTickCount64() - start));
    }
    if (name == "responsive-until-status") {
        HWND bar = StatusBar(window);
        const auto wanted = TextsFromHexList(arg(1));
        std::wstring text;
        unsigned pings = 0;
        ULONGLONG slowest = 0;
        bool answered = true;
        const bool reached = bar && WaitFor([&] {
                                 const ULONGLONG before = GetTickCount64();
                                 answered = Answers(window);
                                 slowest = std::max(slowest, GetTickCount64() - before);
                                 ++pings;
                                 return !answered || (ReadStatusText(bar, text) &&
                                                      std::find(wanted.begin(), wanted.end(), text) != wanted.end());
                             });
        const std::string counts = ", \"pings\": " + std::to_string(pings) +
                                   ", \"slowest_ms\": " + std::to_string(slowest);
        if (!answered) return Fail(name, "no answer within 500 ms after " + std::to_string(pings) + " pings");
        if (!reached) return Fail(name, "status text did not come");
        return Ok(name, counts + ", \"status\": " + JsonText(text));
    }
    if (name == "wait-tip") {
        const auto buttons = LineButtons(window);
        const std::size_t index = std::strtoul(arg(1).c_str(), nullptr, 10);
        if (index >= buttons.size()) return Fail(name, "no such button");
        std::vector<std::wstring> wanted;
        const std::string list = arg(2) + ",";
        for (std::size_t start = 0, comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
            wanted.push_back(FromUtf8Hex(list.substr(start, comma - start)));
        std::wstring text;
        if (!WaitFor([&] {
                text = ButtonTipText(window, buttons[index].hwnd);
                return std::all_of(wanted.begin(), wanted.end(),
                                   [&](const std::wstring& part) { return text.find(part) != std::wstring::npos; });
            }))
            return Fail(name, "tip text did not come: " + JsonText(text));
        return Ok(name, ", \"tip\": " + JsonText(text));
    }
    if (name == "minimize" || name == "restore") {
        const bool minimize = name == "minimize";
        ShowWindow(window, minimize ? SW_MINIMIZE : SW_RESTORE);
        if (!WaitFor([&] { return (IsIconic(window) != FALSE) == minimize; })) return Fail(name, "did not change");
        return Ok(name);
    }
    if (name == "wait-status") {
        HWND bar = StatusBar(window);
        std::vector<std::wstring> wanted;
        const std::string list = arg(1) + ",";
        for (std::size_t start = 0, comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
            wanted.push_back(FromUtf8Hex(list.substr(start, comma - start)));
        std::wstring text;
        if (!bar || !WaitFor([&] {
                return ReadStatusText(bar, text) && std::find(wanted.begin(), wanted.end(), text) != wanted.end();
            }))
            return Fail(name, "status text did not come");
        return Ok(name, ", \"status\": " + JsonText(text));
    }
    return Fail(name, "unknown step");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::wstring w = argv[i];
        args.emplace_back(w.begin(), w.end());  // steps and numbers are ASCII; the path is kept wide
    }
    std::size_t next = 0;
    if (next + 1 < args.size() && args[next] == "--timeout-ms") {
        g_timeoutMs = std::strtoul(args[next + 1].c_str(), nullptr, 10);
        next += 2;
    }
    if (next + 1 >= args.size()) {
        std::fputs("usage: window_driver [--timeout-ms N] EXE STEP [ARGS] [+ STEP [ARGS]]...\n", stderr);
        return 2;
    }
    const std::wstring exe = argv[next + 1];
    ++next;

    HWND window = nullptr;
    std::vector<std::string> step;
    for (std::size_t i = next; i <= args.size(); ++i) {
        if (i == args.size() || args[i] == "+") {
            if (!step.empty() && !RunStep(exe, window, step)) return 1;
            step.clear();
        } else {
            step.push_back(args[i]);
        }
    }
    return 0;
}

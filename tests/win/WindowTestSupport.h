// What the window tests share: the settings a window is made from, its lines, the one view into a window's
// features, telling a window of a density, and waiting on messages.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdapterTable.h"
#include "ConfiguredLines.h"
#include "MainWindow.h"
#include "MessagePump.h"
#include "MessageTable.h"
#include "ProgramSettings.h"
#include "SystemLibrary.h"

namespace linepick::test {

// The window's client rectangle.
inline RECT ClientRectOf(HWND wnd) {
    RECT rect{};
    ::GetClientRect(wnd, &rect);
    return rect;
}

// A child's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The height of the font a window was given (WM_SETFONT); 0 when it has none.
inline LONG FontHeightOf(HWND wnd) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(::SendMessageW(wnd, WM_GETFONT, 0, 0));
    if (!handle || ::GetObjectW(handle, sizeof font, &font) != sizeof font) return 0;
    return font.lfHeight;
}

// The name of an adapter that this system has (the first one listed), as UTF-8 like every configured text: a switch
// stops before any command when no adapter carries the connection's name.
inline std::string AnExistingConnection() {
    const linepick::UniqueModule ipHelper = linepick::LoadSystemLibrary("iphlpapi.dll");
    const auto getAdaptersAddresses = LINEPICK_FIND_SYSTEM_FUNCTION(ipHelper.Get(), GetAdaptersAddresses);
    if (!getAdaptersAddresses) return {};
    ULONG size = 64 * 1024;
    std::vector<std::byte> block(size);
    auto* first = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(block.data());
    if (getAdaptersAddresses(AF_INET, 0, nullptr, first, &size) != NO_ERROR || !first->FriendlyName) return {};
    char name[256] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, first->FriendlyName, -1, name, sizeof name - 1, nullptr, nullptr);
    return name;
}

// The language the windows of a test are made with (English unless the test says otherwise).
inline LanguageTexts& TestLanguage() {
    static LanguageTexts language = TextsFor(Language::English);
    return language;
}

// English texts and face, as SelectLanguage would choose them, and the common controls ready.
inline void UseEnglish() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);
    TestLanguage() = TextsFor(Language::English);
}

// The settings of a window with these lines, as loaded from a file that gave them, in the test's language; the
// connection as a fresh start has it (a name other than that one is named), no command-line options.
inline ProgramSettings SettingsWith(std::vector<ConfiguredLine> lines,
                                    std::string connectionName = InitialConnectionName()) {
    ProgramSettings settings;
    settings.language = TestLanguage();
    settings.configured.load = lines.empty() ? LineConfigLoad::NoLines : LineConfigLoad::Loaded;
    settings.configured.lines = std::move(lines);
    const bool named = connectionName != InitialConnectionName();
    settings.configured.connection = {std::move(connectionName), named};
    return settings;
}

}  // namespace linepick::test

namespace linepick {

// What the tests read of a window's features, and its build on first show without showing it.
class MainWindowTestView {
public:
    explicit MainWindowTestView(const MainWindow& window) : window_(window) {}
    // Built as on its first show, with the marks the look at start found (waited for, with a generous bound).
    static void BuildAsShown(MainWindow& window) {
        window.BuildOnFirstShow();
        window.StartLookAtStart();
        window.startLook_.WaitHandlingMessages(window.handle_, 20000);
        window.TakeStartFindings();
    }
    // Built as on its first show, the look at start begun and not waited for.
    static void BuildAndStartLook(MainWindow& window) {
        window.BuildOnFirstShow();
        window.StartLookAtStart();
    }
    UINT Dpi() const { return window_.dpi_; }
    HWND StatusBar() const { return window_.statusBar_.Handle(); }
    // The mark's icon, null until the marks were first shown.
    HICON MarkIcon() const { return window_.marks_.icon_.Get(); }
    // Which lines carry the mark, one per line; empty until the marks were first shown. (The test program has no
    // common controls 6 manifest, whose buttons alone show an image beside their text.)
    const std::vector<bool>& Marked() const { return window_.marks_.marked_; }
    const LineGrid& Grid() const { return window_.columns_.grid_; }
    int FirstVisibleColumn() const { return window_.columns_.firstVisible_; }
    HWND ColumnScrollBar() const { return window_.columns_.ScrollBar(); }
    const StatusBarWebLink& WebLink() const { return window_.statusBar_.webLink_; }

private:
    const MainWindow& window_;
};

}  // namespace linepick

namespace linepick::test {

// The window as the program builds it from settings, using services, hidden; its end does not end the test.
inline std::unique_ptr<MainWindow> TestWindow(ProgramSettings settings,
                                              WindowServices services = SystemWindowServices()) {
    return CreateMainWindow(::GetModuleHandleW(nullptr), std::move(settings), std::move(services), EndsProgram::No);
}

// TestWindow, then laid out but not shown.
inline std::unique_ptr<MainWindow> ShownWindow(ProgramSettings settings,
                                               WindowServices services = SystemWindowServices()) {
    auto window = TestWindow(std::move(settings), std::move(services));
    if (window) MainWindowTestView::BuildAsShown(*window);
    return window;
}

// Tells window its density is now dpi, suggesting its frame scaled from the current one and moved by (10, 20).
inline void TellDensity(MainWindow& window, UINT dpi) {
    RECT frame{};
    ::GetWindowRect(window.Handle(), &frame);
    const int to = static_cast<int>(dpi), from = static_cast<int>(MainWindowTestView(window).Dpi());
    RECT suggested{frame.left + 10, frame.top + 20, frame.left + 10 + ::MulDiv(frame.right - frame.left, to, from),
                   frame.top + 20 + ::MulDiv(frame.bottom - frame.top, to, from)};
    ::SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

inline std::wstring WindowText(HWND wnd) {
    wchar_t text[512] = L"";
    ::SendMessageW(wnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

inline std::string ClassOf(HWND wnd) {
    char name[256] = "";
    ::GetClassNameA(wnd, name, sizeof name);
    return name;
}

inline std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The tooltip control that window owns; nullptr when it has none.
inline HWND TooltipOf(HWND window) {
    struct Search {
        HWND owner;
        HWND found = nullptr;
    } search{window};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (ClassOf(wnd) != "tooltips_class32" || ::GetWindow(wnd, GW_OWNER) != s->owner) return TRUE;
            s->found = wnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What hovering control shows: its tool's text in window's tooltip; nothing while the window has made no tooltip
// (it makes one for the first text to show).
inline std::wstring TooltipTextOf(HWND window, HWND control) {
    const HWND tooltip = TooltipOf(window);
    if (!tooltip) return L"";
    wchar_t text[1024] = L"";
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    ::SendMessageW(tooltip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
    return text;
}

// Handles this thread's messages until done() holds or a generous time has passed.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        ProcessWaitingMessages(nullptr);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return true;
}

// A window class of the test's own, unregistered again with its windows at the end.
class TestWindowClass {
public:
    explicit TestWindowClass(const wchar_t* name) : name_(name) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = name;
        registered_ = ::RegisterClassExW(&wc) != 0;
    }
    TestWindowClass(const TestWindowClass&) = delete;
    TestWindowClass& operator=(const TestWindowClass&) = delete;
    ~TestWindowClass() {
        for (HWND wnd : windows_) ::DestroyWindow(wnd);
        ::UnregisterClassW(name_.c_str(), ::GetModuleHandleW(nullptr));
    }
    bool Registered() const { return registered_; }
    HWND NewWindow(bool visible) {
        const HWND wnd = ::CreateWindowExW(0, name_.c_str(), L"test", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0),
                                           0, 0, 100, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        windows_.push_back(wnd);
        return wnd;
    }

private:
    std::wstring name_;
    bool registered_ = false;
    std::vector<HWND> windows_;
};

}  // namespace linepick::test

// Window hook that status_watch.exe installs for every thread: it records each text written into a
// status bar (SB_SETTEXT, WM_SETTEXT) as one JSON line in the file named by LINEPICK_STATUS_LOG of
// the process that owns the bar. The whole-program tests read the order of the step texts from it,
// since the program does not answer while a command runs. It also records the height of each font
// given to a button or status bar (WM_SETFONT) in LINEPICK_FONT_LOG: a font cannot be read from
// another process.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

#include "RecordFile.h"

namespace {

using linepick_e2e::Hex;

std::string Utf8(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string out(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

// A narrow text reaches the bar through the process's ANSI code page, as the control converts it.
std::wstring FromAnsi(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
    return out;
}

bool IsStatusBar(HWND hwnd) {
    char name[64] = {};
    return GetClassNameA(hwnd, name, sizeof name) > 0 && lstrcmpiA(name, STATUSCLASSNAMEA) == 0;
}

void Record(const char* kind, int part, const std::string& raw, const std::wstring& text) {
    linepick_e2e::AppendRecord("LINEPICK_STATUS_LOG",
                               std::string("{\"kind\": \"") + kind + "\", \"part\": " + std::to_string(part) +
                                   ", \"acp\": " + std::to_string(GetACP()) +
                                   ", \"pid\": " + std::to_string(GetCurrentProcessId()) + ", \"raw_hex\": \"" +
                                   Hex(raw) + "\", \"text_utf8_hex\": \"" + Hex(Utf8(text)) + "\"}");
}

bool IsButton(HWND hwnd) {
    char name[64] = {};
    return GetClassNameA(hwnd, name, sizeof name) > 0 && lstrcmpiA(name, "Button") == 0;
}

void InspectFont(const CWPSTRUCT& call) {
    const bool bar = IsStatusBar(call.hwnd);
    if (!call.wParam || !(bar || IsButton(call.hwnd))) return;
    LOGFONTW font{};
    if (GetObjectW(reinterpret_cast<HFONT>(call.wParam), sizeof font, &font) != sizeof font) return;
    linepick_e2e::AppendRecord("LINEPICK_FONT_LOG", std::string("{\"control\": \"") + (bar ? "status" : "button") +
                                                        "\", \"height\": " + std::to_string(font.lfHeight) + "}");
}

void Inspect(const CWPSTRUCT& call) {
    if (call.message == WM_SETFONT) {
        InspectFont(call);
        return;
    }
    const bool setText = call.message == WM_SETTEXT;
    const bool setPartA = call.message == SB_SETTEXTA, setPartW = call.message == SB_SETTEXTW;
    if (!(setText || setPartA || setPartW) || !call.lParam || !IsStatusBar(call.hwnd)) return;
    const int part = setText ? 0 : static_cast<int>(LOBYTE(LOWORD(call.wParam)));
    if (!setText && (LOWORD(call.wParam) & SBT_OWNERDRAW)) return;
    const bool wide = setPartW || (setText && IsWindowUnicode(call.hwnd));
    if (wide) {
        const std::wstring text(reinterpret_cast<const wchar_t*>(call.lParam));
        Record(setText ? "WM_SETTEXT" : "SB_SETTEXTW", part, Utf8(text), text);
    } else {
        const std::string text(reinterpret_cast<const char*>(call.lParam));
        Record(setText ? "WM_SETTEXT" : "SB_SETTEXTA", part, text, FromAnsi(text));
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK StatusHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && lParam) Inspect(*reinterpret_cast<const CWPSTRUCT*>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

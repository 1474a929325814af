// The yardstick for start-up time, size and memory: the least a Win32 program with one visible
// window and a message loop can be, built exactly as Linepick.exe is. Built a second time with
// WITH_LINEPICK_LIBRARIES, it also loads the system libraries Linepick.exe imports (common controls
// with a status bar; the shell and COM it loads only when its web link is clicked), to tell their
// cost from the program's own. Given "/BUTTONS:n" it also makes n push buttons with a font of their own,
// as Linepick makes one per line: what the system itself costs per button.
#include <windows.h>

#include <cwchar>

#ifdef WITH_LINEPICK_LIBRARIES
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// n push buttons of 46 pixels a row, in columns of 20, each told its font as Linepick's buttons are.
void MakeButtons(HWND window, HINSTANCE instance, const wchar_t* commandLine) {
    const wchar_t* option = std::wcsstr(commandLine, L"/BUTTONS:");
    if (option == nullptr) return;
    const long count = std::wcstol(option + 9, nullptr, 10);
    const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    for (long i = 0; i < count; ++i) {
        wchar_t caption[32];
        std::swprintf(caption, 32, L"Line %ld", i + 1);
        const HWND button = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                            8 + static_cast<int>(i / 20) * 260, 8 + static_cast<int>(i % 20) * 46, 250,
                                            40, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)),
                                            instance, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
#ifdef WITH_LINEPICK_LIBRARIES
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"TForm1";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(0, L"TForm1", L"Minimal", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 275, 100, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
#ifdef WITH_LINEPICK_LIBRARIES
    CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr, instance, nullptr);
#endif
    MakeButtons(window, instance, commandLine);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

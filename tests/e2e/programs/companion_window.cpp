// Stand-in for the maker's companion tray program: one top-level window of its class, kept until the
// process is ended or a stop file appears.
//
//   companion_window [--class NAME] [--shown] [--ready-file PATH] [--stop-file PATH]
// The ready file is written once the window exists.
#include <windows.h>

#include <string>

namespace {

bool FileExists(const std::wstring& path) {
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TouchFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring className = L"THolvikTrayForm", readyFile, stopFile;
    bool shown = false;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--shown")
            shown = true;
        else if (arg == L"--class" && i + 1 < argc)
            className = argv[++i];
        else if (arg == L"--ready-file" && i + 1 < argc)
            readyFile = argv[++i];
        else if (arg == L"--stop-file" && i + 1 < argc)
            stopFile = argv[++i];
        else
            return 2;
    }

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(0, className.c_str(), L"Companion", WS_OVERLAPPEDWINDOW, 10, 10, 200, 80, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    if (shown) ShowWindow(window, SW_SHOWNOACTIVATE);
    if (!readyFile.empty()) TouchFile(readyFile);

    // Serve messages and look for the stop file between them.
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return 0;
            DispatchMessageW(&message);
        }
        if (FileExists(stopFile)) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    DestroyWindow(window);
    return 0;
}

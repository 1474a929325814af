// Installs status_hook.dll (beside this program) as a hook of every thread, so that each text written
// into a status bar is recorded, and keeps it installed until a stop file appears or it is ended.
//
//   status_watch --ready-file PATH --stop-file PATH
#include <windows.h>

#include <string>

namespace {

bool FileExists(const std::wstring& path) {
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring readyFile, stopFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring arg = argv[i];
        if (arg == L"--ready-file")
            readyFile = argv[i + 1];
        else if (arg == L"--stop-file")
            stopFile = argv[i + 1];
        else
            return 2;
    }
    HMODULE hook = LoadLibraryW(BesideThisProgram(L"status_hook.dll").c_str());
    FARPROC exported = hook ? GetProcAddress(hook, "StatusHookProc") : nullptr;
    auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(exported));
    HHOOK installed = proc ? SetWindowsHookExW(WH_CALLWNDPROC, proc, hook, 0) : nullptr;
    if (!installed) return 1;
    if (!readyFile.empty()) {
        HANDLE file = CreateFileW(readyFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    // A hook needs a thread that lives; this one only waits.
    for (bool running = true; running && !FileExists(stopFile);) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) running = false;
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    UnhookWindowsHookEx(installed);
    return 0;
}

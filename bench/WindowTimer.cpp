// Measures one run of a window program from outside, inside Wine: the time from its start to its
// main window ("TForm1") being visible, optionally to its line marks being shown (the window's
// "LinepickMarksShown" property) and a switch (click on the first line's button until every button is
// enabled again), and its peak working set; then closes it and waits for its end. Prints one JSON line.
//
//   WindowTimer [--marks] [--switch] EXE [ARGS...]
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD BoundMs = 60000;
constexpr int FirstButtonId = 100;

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisibleMainWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[32];
    if (owner == search->processId && IsWindowVisible(window) && GetClassNameW(window, className, 32) > 0 &&
        lstrcmpW(className, L"TForm1") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

double MillisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / frequency.QuadPart;
}

std::vector<HWND> Buttons(HWND window) {
    std::vector<HWND> buttons;
    for (int id = FirstButtonId; HWND button = GetDlgItem(window, id); ++id) buttons.push_back(button);
    return buttons;
}

bool AllEnabled(const std::vector<HWND>& buttons, bool enabled) {
    for (HWND button : buttons)
        if ((IsWindowEnabled(button) != FALSE) != enabled) return false;
    return true;
}

// Polls until the condition holds or the bound passes.
template <typename Condition>
bool WaitFor(Condition condition) {
    const ULONGLONG end = GetTickCount64() + BoundMs;
    while (!condition()) {
        if (GetTickCount64() > end) return false;
        Sleep(1);
    }
    return true;
}

int Fail(const char* why) {
    std::printf("{\"ok\": false, \"error\": \"%s\"}\n", why);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int next = 1;
    const bool waitMarks = argc > next && lstrcmpW(argv[next], L"--marks") == 0;
    if (waitMarks) ++next;
    const bool doSwitch = argc > next && lstrcmpW(argv[next], L"--switch") == 0;
    if (doSwitch) ++next;
    if (argc <= next) {
        std::fputs("usage: WindowTimer [--marks] [--switch] EXE [ARGS...]\n", stderr);
        return 2;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[next]) + L"\"";
    for (int i = next + 1; i < argc; ++i) commandLine += L" " + std::wstring(argv[i]);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return Fail("could not start the program");

    Search search{process.dwProcessId, nullptr};
    if (!WaitFor([&] {
            EnumWindows(FindVisibleMainWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        }))
        return Fail("no visible window");
    const double visibleMs = MillisecondsSince(start);
    const auto marksShown = [&] { return GetPropW(search.found, L"LinepickMarksShown") != nullptr; };
    double marksMs = -1;
    if (waitMarks) {
        if (!WaitFor(marksShown)) return Fail("the marks were never shown");
        marksMs = MillisecondsSince(start);
    }

    double switchMs = -1;
    if (doSwitch) {
        // The click once the window has its lines and marks: a click before waits for the look at start.
        if (!WaitFor(marksShown)) return Fail("the marks were never shown");
        const std::vector<HWND> buttons = Buttons(search.found);
        if (buttons.empty()) return Fail("no line button");
        LARGE_INTEGER clicked;
        QueryPerformanceCounter(&clicked);
        PostMessageW(buttons[0], BM_CLICK, 0, 0);
        if (!WaitFor([&] { return AllEnabled(buttons, false); })) return Fail("the buttons never went grey");
        if (!WaitFor([&] { return AllEnabled(buttons, true); })) return Fail("the buttons never came back");
        switchMs = MillisecondsSince(clicked);
    }

    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);

    PostMessageW(search.found, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process.hProcess, BoundMs) == WAIT_OBJECT_0;
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf(
        "{\"ok\": %s, \"visible_ms\": %.1f, \"marks_ms\": %.1f, \"switch_ms\": %.1f, "
        "\"peak_working_set\": %llu, \"exit\": %lu}\n",
        ended ? "true" : "false", visibleMs, marksMs, switchMs,
        static_cast<unsigned long long>(memory.PeakWorkingSetSize), exitCode);
    return ended ? 0 : 1;
}

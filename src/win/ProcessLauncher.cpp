// Starting one command line hidden in a given folder and waiting for its end.
#include "ProcessLauncher.h"
#include "Handles.h"
#include "MessagePump.h"
#include "ProgramToStart.h"
#include "WideText.h"

namespace linepick {

namespace {
// The wait is cut into slices; the call still returns as soon as the process ends.
constexpr DWORD WaitSliceMs = 100;
}  // namespace

namespace {

// True once the process has ended or can no longer be waited on.
bool WaitSliceForEnd(HANDLE process, HWND pumpWindow) {
    if (!pumpWindow) return ::WaitForSingleObject(process, WaitSliceMs) != WAIT_TIMEOUT;
    // The window keeps answering while the command runs; a slice that gives false for another
    // reason than a time-out (a failed wait) ends the waiting too.
    return WaitHandlingMessages(pumpWindow, process, WaitSliceMs) || ::WaitForSingleObject(process, 0) != WAIT_TIMEOUT;
}

}  // namespace

bool LaunchProcess(const std::string& commandLine, const std::string& currentDir, bool wait, WORD showWindow,
                   DWORD* exitCode, HWND pumpWindow) {
    // The program is named by its full path inside currentDir: the program runs elevated, and the
    // system's own search would look beside Linepick.exe first, where a planted netsh.exe could wait.
    const auto program = linepick::ProgramPathInFolder(commandLine, currentDir);
    if (!program || currentDir.empty()) return false;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = showWindow;  // the standard handles stay null: nothing printed is shown or kept

    PROCESS_INFORMATION started{};
    // Wide text carries every character of a UTF-8 connection name; CreateProcessW may write into
    // the command line buffer it is given.
    std::wstring writableCommandLine = Utf8ToWide(commandLine);
    if (!::CreateProcessW(Utf8ToWide(*program).c_str(), writableCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          Utf8ToWide(currentDir).c_str(), &startup, &started)) {
        return false;
    }
    linepick::UniqueHandle process(started.hProcess);
    linepick::UniqueHandle thread(started.hThread);
    thread.Reset();  // only the process handle is waited on

    if (wait) {
        // Any other result than a time-out, the end of the process or a failed wait, ends the waiting.
        while (!WaitSliceForEnd(process.Get(), pumpWindow)) {}
        DWORD code = 0;
        if (exitCode != nullptr && ::GetExitCodeProcess(process.Get(), &code)) *exitCode = code;
    }
    return true;
}

}  // namespace linepick

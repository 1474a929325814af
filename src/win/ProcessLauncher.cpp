// Starting one command line hidden in a given folder and waiting for its end.
#include "ProcessLauncher.h"

#include <algorithm>

#include "CommandOutput.h"
#include "Handles.h"
#include "MessagePump.h"
#include "ProgramToStart.h"
#include "WideText.h"

namespace linepick {

namespace {

// The wait is cut into slices; the call still returns as soon as the process ends.
constexpr DWORD WaitSliceMs = 100;
// What a command may print before it waits for the pipe to be read.
constexpr DWORD PipeBufferBytes = 64 * 1024;

// True once the process has ended or can no longer be waited on.
bool WaitSliceForEnd(HANDLE process, HWND pumpWindow) {
    if (!pumpWindow) return ::WaitForSingleObject(process, WaitSliceMs) != WAIT_TIMEOUT;
    // The window keeps answering while the command runs; a slice that gives false for another
    // reason than a time-out (a failed wait) ends the waiting too.
    return WaitHandlingMessages(pumpWindow, process, WaitSliceMs) || ::WaitForSingleObject(process, 0) != WAIT_TIMEOUT;
}

// Starts the program hidden with output as its standard output and error; the process handle, or none.
UniqueHandle StartProcess(const std::string& commandLine, const std::string& currentDir, HANDLE output) {
    // The program is named by its full path inside currentDir: the program runs elevated, and the
    // system's own search would look beside Linepick.exe first, where a planted netsh.exe could wait.
    const auto program = linepick::ProgramPathInFolder(commandLine, currentDir);
    if (!program || currentDir.empty()) return {};

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = output;
    startup.hStdError = output;

    PROCESS_INFORMATION started{};
    // Wide text carries every character of a UTF-8 connection name; CreateProcessW may write into
    // the command line buffer it is given.
    std::wstring writableCommandLine = Utf8ToWide(commandLine);
    if (!::CreateProcessW(Utf8ToWide(*program).c_str(), writableCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          Utf8ToWide(currentDir).c_str(), &startup, &started)) {
        return {};
    }
    UniqueHandle thread(started.hThread);  // only the process handle is waited on
    return UniqueHandle(started.hProcess);
}

}  // namespace

// A program that inherited the pipe's other end may outlive the command: nothing here waits for the pipe. The bound
// per round lets a command that prints without end still let the window answer and the time limit be checked.
DWORD ReadOutputRound(HANDLE pipe, std::string& raw) {
    DWORD taken = 0;
    while (taken < OutputRoundBytes) {
        DWORD waiting = 0;
        if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) break;
        char buffer[4096];
        const DWORD wanted = std::min<DWORD>({waiting, static_cast<DWORD>(sizeof buffer), OutputRoundBytes - taken});
        DWORD read = 0;
        if (!::ReadFile(pipe, buffer, wanted, &read, nullptr) || read == 0) break;
        AppendKeepingEnd(raw, std::string_view(buffer, read), CommandOutputKeptBytes);
        taken += read;
    }
    return taken;
}

CommandResult RunCapturingOutput(const std::string& commandLine, const std::string& currentDir, HWND pumpWindow,
                                 DWORD timeLimitMs) {
    CommandResult result;
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, PipeBufferBytes)) return result;
    const UniqueHandle pipe(readEnd);
    UniqueHandle childsEnd(writeEnd);
    // Only the child gets the writing end.
    ::SetHandleInformation(pipe.Get(), HANDLE_FLAG_INHERIT, 0);

    const UniqueHandle process = StartProcess(commandLine, currentDir, childsEnd.Get());
    childsEnd.Reset();
    if (!process) return result;
    result.started = true;

    std::string raw;
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        // While it prints, the pipe is read again at once, the window's messages handled in between.
        bool ended = false;
        if (ReadOutputRound(pipe.Get(), raw) > 0) {
            if (pumpWindow) ProcessWaitingMessages(pumpWindow);
            ended = ::WaitForSingleObject(process.Get(), 0) != WAIT_TIMEOUT;
        } else {
            ended = WaitSliceForEnd(process.Get(), pumpWindow);
        }
        if (ended) {
            ReadOutputRound(pipe.Get(), raw);
            break;
        }
        if (::GetTickCount64() - start >= timeLimitMs) {
            result.timedOut = true;
            break;
        }
    }
    DWORD code = 0;
    if (!result.timedOut && ::GetExitCodeProcess(process.Get(), &code)) result.exitCode = code;
    result.output = OemToUtf8(raw);
    return result;
}

}  // namespace linepick

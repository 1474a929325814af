// The rights prompt: ShellExecuteExW with "runas", found in shell32 when the first prompt is asked for.
#include "RightsPrompt.h"

#include <shellapi.h>

#include "Handles.h"
#include "MessagePump.h"
#include "SystemLibrary.h"

namespace linepick {

namespace {

// How long one wait lasts before the copy's end is asked again (a quit request stops the message handling).
constexpr DWORD PromptedCopyWaitSliceMs = 200;

}  // namespace

std::optional<DWORD> RunThroughRightsPrompt(HWND window, const std::wstring& exe, const std::wstring& arguments) {
    // Most runs never prompt: shell32 is loaded here, from the system folder, not at start.
    const UniqueModule shell32 = LoadSystemLibrary("shell32.dll");
    const auto shellExecuteEx = LINEPICK_FIND_SYSTEM_FUNCTION(shell32.Get(), ShellExecuteExW);
    if (!shellExecuteEx) return std::nullopt;

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // No error box of the shell's own: a declined prompt is told in the status bar.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = window;
    info.lpVerb = L"runas";
    info.lpFile = exe.c_str();
    info.lpParameters = arguments.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!shellExecuteEx(&info)) return std::nullopt;
    const UniqueHandle process(info.hProcess);
    if (!process) return std::nullopt;

    for (;;) {
        if (!WaitHandlingMessages(window, process.Get(), PromptedCopyWaitSliceMs)) {
            // A quit request waits in the queue for the main loop: wait without handling messages.
            ::WaitForSingleObject(process.Get(), PromptedCopyWaitSliceMs);
        }
        if (::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0) break;
    }
    DWORD exitCode = 0;
    if (!::GetExitCodeProcess(process.Get(), &exitCode)) return std::nullopt;
    return exitCode;
}

}  // namespace linepick

// Starting one command line hidden in a given folder and waiting for its end.
#pragma once
#include <windows.h>

#include <string>

#include "CommandResult.h"

namespace linepick {

// Starts commandLine (UTF-8) hidden in currentDir and waits for its end, at most timeLimitMs, handling pumpWindow's
// messages meanwhile (when given). What it prints on its standard output and error is read as it comes (a
// talkative program never stalls on a full pipe), decoded from the OEM code page; the last CommandOutputKeptBytes
// are kept. A program still running at the limit is left to end on its own: timedOut, its handles closed.
CommandResult RunCapturingOutput(const std::string& commandLine, const std::string& currentDir, HWND pumpWindow,
                                 DWORD timeLimitMs);

// What one round takes from the output pipe at most, before the window's messages and the time limit come again.
inline constexpr DWORD OutputRoundBytes = 64 * 1024;

// One round: takes what waits in pipe without blocking, at most OutputRoundBytes (the last CommandOutputKeptBytes of
// raw kept); the number of bytes taken.
DWORD ReadOutputRound(HANDLE pipe, std::string& raw);

}  // namespace linepick

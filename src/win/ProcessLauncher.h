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

}  // namespace linepick

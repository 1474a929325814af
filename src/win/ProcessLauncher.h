// Starting one command line in a given folder and waiting for its end.
#pragma once
#include <windows.h>

#include <string>

namespace linepick {

// Starts commandLine (UTF-8) in currentDir (UTF-8); with wait, returns only after it ended and, when exitCode is
// given, stores its exit code there. False when it could not be started. With pumpWindow, that
// window's messages are handled while it waits, so the window stays responsive.
bool LaunchProcess(const std::string& commandLine, const std::string& currentDir, bool wait, WORD showWindow,
                   DWORD* exitCode = nullptr, HWND pumpWindow = nullptr);

}  // namespace linepick

// Starting something through the user's desktop shell, at the user's own (unelevated) level.
#pragma once
#include <string>

enum class DesktopShellResult { Opened, Failed, NoDesktopShell };

// Asks the desktop's shell to "open" target. NoDesktopShell when no desktop shell answers.
DesktopShellResult OpenThroughDesktopShell(const std::string& target);

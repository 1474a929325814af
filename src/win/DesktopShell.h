// Starting something through the user's desktop shell, at the user's own (unelevated) level.
#pragma once
#include <string>

namespace linepick {

struct WebLinkFunctions;

enum class DesktopShellResult { Opened, Failed, NoDesktopShell };

// Asks the desktop's shell, through the COM functions of com, to "open" target. NoDesktopShell when no
// desktop shell answers.
DesktopShellResult OpenThroughDesktopShell(const WebLinkFunctions& com, const std::string& target);

}  // namespace linepick

// What a start of Linepick.exe is: the window, the service the service manager starts, or an admin's install or
// removal.
#pragma once
#include <string_view>

namespace linepick {

enum class ProgramRole { Window, Service, Install, Uninstall };

// By the first argument, exactly /SERVICE, /INSTALL or /UNINSTALL in any ASCII letter case; anything else (no
// argument, /LINE:n, /NOAUTOEXIT, "/INSTALLX") is the window.
ProgramRole RoleOf(std::string_view commandLine);

}  // namespace linepick

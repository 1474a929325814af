// What a start of Linepick.exe is, by its first argument.
#include "ProgramRole.h"

#include "AsciiCase.h"
#include "CommandLineArgs.h"

namespace linepick {

ProgramRole RoleOf(std::string_view commandLine) {
    const std::string first = AsciiUpper(FirstArgument(commandLine));
    if (first == "/SERVICE") return ProgramRole::Service;
    if (first == "/INSTALL") return ProgramRole::Install;
    if (first == "/UNINSTALL") return ProgramRole::Uninstall;
    return ProgramRole::Window;
}

}  // namespace linepick

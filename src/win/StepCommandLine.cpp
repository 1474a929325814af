// The command lines of a switch and the folder they start in.
#include "StepCommandLine.h"
#include "SystemEnvironment.h"

namespace linepick {

std::string CommandStartFolder() {
    std::string folder = "%windir%\\system32";
    ExpandSystemEnvironment(folder);
    return folder;
}

std::string StepCommandLine(std::string_view connectionName, std::string_view commandTemplate,
                            std::string_view placeholder, std::string_view value) {
    // The texts are UTF-8: ASCII upper-casing finds the ASCII placeholder and never touches the
    // bytes of other characters.
    return linepick::BuildStepCommand(commandTemplate, placeholder, value, connectionName, linepick::AsciiUpper,
                                      SystemEnvLookup);
}

}  // namespace linepick

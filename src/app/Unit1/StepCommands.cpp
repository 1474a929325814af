// The command lines of a switch and the folder they start in.
#include "TessaroShare/SystemEnvLookup.h"
#include "TessaroShare/TessaroShare.h"
#include "Unit1.h"

std::string SystemDir;

void InitSystemDir() {
    SystemDir = "%windir%\\system32";
    ExpandEnvRefs(SystemDir);
}

std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder, std::string_view value) {
    // The texts are UTF-8: ASCII upper-casing finds the ASCII placeholder and never touches the
    // bytes of other characters.
    return linepick::BuildStepCommand(commandTemplate, placeholder, value, ConnectionName, linepick::AsciiUpper,
                                      SystemEnvLookup);
}

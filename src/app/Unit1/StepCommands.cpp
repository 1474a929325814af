// The command lines of a switch and the folder they start in.
#include "TessaroShare/SystemEnvLookup.h"
#include "TessaroShare/TessaroShare.h"
#include "SystemAnsiUpper.h"
#include "Unit1.h"

std::string SystemDir;

void InitSystemDir() {
    SystemDir = "%windir%\\system32";
    ExpandEnvRefs(SystemDir);
}

std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder, std::string_view value) {
    return linepick::BuildStepCommand(commandTemplate, placeholder, value, ConnectionName, SystemAnsiUpper,
                                      SystemEnvLookup);
}

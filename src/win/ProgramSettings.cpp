// Gathering the settings of a run from the program's folder, the registry, the command line and the system.
#include "ProgramSettings.h"

#include <windows.h>

#include "CommandStartFolder.h"
#include "LanguageSelection.h"
#include "LineConfigFile.h"

namespace linepick {

ProgramSettings ReadProgramSettings() {
    ProgramSettings settings;
    settings.programFolder = FindExecutableFolder();
    settings.configured = LoadLineConfig(settings.programFolder);
    settings.language = SelectLanguage();
    settings.startOptions = ReadStartOptions(::GetCommandLineA());
    settings.commandStartFolder = CommandStartFolder();
    return settings;
}

}  // namespace linepick

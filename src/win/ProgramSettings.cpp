// Gathering the settings of a run from the program's folder, the registry, the command line and the environment.
#include "ProgramSettings.h"

#include <windows.h>

#include "LanguageSelection.h"
#include "LineConfigFile.h"
#include "StepCommandLine.h"

namespace linepick {

ProgramSettings ReadProgramSettings() {
    ProgramSettings settings;
    settings.programFolder = FindExecutableFolder();
    settings.configured = LoadLineConfig(settings.programFolder);
    settings.language = SelectLanguage();
    settings.startOptions = ReadStartOptions(::GetCommandLineA());
    settings.systemDir = CommandStartFolder();
    return settings;
}

}  // namespace linepick

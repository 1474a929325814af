// Everything a run settles at start, handed to the main window, which keeps it for its life.
#pragma once
#include <string>
#include <vector>

#include "ConfiguredLines.h"
#include "ExecutableFolder.h"
#include "MessageTable.h"
#include "StartOptions.h"
#include "SwitchRoute.h"

namespace linepick {

struct ProgramSettings {
    // The folder of Linepick.exe, where Linepick.ini is read from.
    std::wstring programFolder;
    // The connection, the lines and how their loading went.
    ConfiguredLines configured;
    // The chosen language: every text the window shows, and its font face.
    LanguageTexts language;
    // The command line: staying open after a switch, and the line "/LINE:n" asks for.
    StartOptions startOptions;
    // The system folder: where the network shell is started from and in (CommandStartFolder), UTF-8.
    std::string commandStartFolder;
    // What the look for the Linepick service found at start. With a verified service, the lines above are its lines
    // (captions only: the service keeps their values) and serviceMarks says which carry the mark.
    ServiceLookup service = ServiceLookup::NotThere;
    std::vector<bool> serviceMarks;
    // The service's pipe was there, but every place it serves stayed taken: the lines above are the file's, the
    // window asks for the service's again, and a switch asked meanwhile says the service is busy.
    bool serviceBusy = false;
};

// The settings of this run: the program folder, its Linepick.ini, the chosen language, the command line and the
// folder commands start in.
ProgramSettings ReadProgramSettings();

}  // namespace linepick

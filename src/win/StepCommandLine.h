// The command lines of a switch for the configured connection, and the folder they start in.
#pragma once
#include <string>
#include <string_view>

#include "StepCommand.h"

namespace linepick {

// The expanded "%windir%\system32", UTF-8: the folder every command starts in.
std::string CommandStartFolder();

// The command line of one step for the configured connectionName (UTF-8), environment references expanded.
std::string StepCommandLine(std::string_view connectionName, std::string_view commandTemplate,
                            std::string_view placeholder, std::string_view value);

}  // namespace linepick

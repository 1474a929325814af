// The command line of one step: connection name, value, then environment expansion.
#include "StepCommand.h"

namespace linepick {

std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder, std::string_view value,
                             std::string_view connectionName, const AnsiUpperCaser& upper, const EnvLookup& lookup) {
    std::string command(commandTemplate);

    // The name goes in as it is; what it brings is not searched for "%LINK%" again.
    if (const std::size_t at = command.find(ConnectionPlaceholder); at != std::string::npos) {
        command.replace(at, ConnectionPlaceholder.size(), connectionName);
    }

    // The value placeholder is found in upper-cased copies and replaced in the text itself, so a
    // connection name holding the placeholder in any letter case takes the value there.
    const std::string upperCommand = upper(command);
    const std::string upperPlaceholder = upper(placeholder);
    const std::size_t at = upperCommand.find(upperPlaceholder);
    if (at != std::string::npos && !upperPlaceholder.empty() && at + placeholder.size() <= command.size()) {
        command.replace(at, placeholder.size(), value);
    }

    ExpandEnvRefs(command, lookup);
    return command;
}

}  // namespace linepick

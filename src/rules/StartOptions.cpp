// What the command line asks of a run, read once at start.
#include "StartOptions.h"

#include "AsciiCase.h"
#include "CommandLineArgs.h"
#include "LineRequest.h"
#include "PromptedStart.h"

namespace linepick {

bool AsksInternetCheck(std::string_view commandLine) {
    const std::vector<std::string> arguments = SplitCommandLine(commandLine);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (AsciiUpper(arguments[i]) == "/CHECKINTERNET") return true;
    }
    return false;
}

StartOptions ReadStartOptions(std::string_view commandLine) {
    return StartOptions{.keepsWindowOpen = KeepsWindowOpen(commandLine),
                        .requestedLine = RequestedLine(commandLine),
                        .startedThroughPrompt = StartedThroughPrompt(commandLine),
                        .checksInternet = AsksInternetCheck(commandLine)};
}

}  // namespace linepick

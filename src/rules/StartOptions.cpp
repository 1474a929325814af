// What the command line asks of a run, read once at start.
#include "StartOptions.h"

#include "CommandLineArgs.h"
#include "LineRequest.h"
#include "PromptedStart.h"

namespace linepick {

StartOptions ReadStartOptions(std::string_view commandLine) {
    return StartOptions{.keepsWindowOpen = KeepsWindowOpen(commandLine),
                        .requestedLine = RequestedLine(commandLine),
                        .startedThroughPrompt = StartedThroughPrompt(commandLine)};
}

}  // namespace linepick

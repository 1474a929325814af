// The arguments of a copy started through the rights prompt.
#include "PromptedStart.h"

#include "AsciiCase.h"
#include "CommandLineArgs.h"

namespace linepick {

namespace {

constexpr std::string_view PromptMark = "/PROMPTED";

}  // namespace

std::string PromptedLineArguments(std::size_t lineIndex) {
    return "/LINE:" + std::to_string(lineIndex + 1) + " " + std::string(PromptMark);
}

bool StartedThroughPrompt(std::string_view commandLine) {
    const std::vector<std::string> arguments = SplitCommandLine(commandLine);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (AsciiUpper(arguments[i]) == PromptMark) return true;
    }
    return false;
}

}  // namespace linepick

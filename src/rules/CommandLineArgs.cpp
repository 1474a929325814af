// Splitting the program's command line into arguments, and the /NOAUTOEXIT switch.
#include "CommandLineArgs.h"

#include "AsciiCase.h"

namespace linepick {

namespace {

bool CutsArguments(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Takes one argument off the front of rest. Blanks before it are skipped, and so is a pair of
// double quotes with nothing between them at its start (then blanks again); quotes are dropped.
std::string TakeArgument(std::string_view& rest) {
    for (;;) {
        while (!rest.empty() && CutsArguments(rest.front())) rest.remove_prefix(1);
        if (rest.size() >= 2 && rest[0] == '"' && rest[1] == '"') {
            rest.remove_prefix(2);
            continue;
        }
        break;
    }
    std::string argument;
    while (!rest.empty() && !CutsArguments(rest.front())) {
        if (rest.front() == '"') {
            rest.remove_prefix(1);
            while (!rest.empty() && rest.front() != '"') {
                argument += rest.front();
                rest.remove_prefix(1);
            }
            if (!rest.empty()) rest.remove_prefix(1);  // the closing quote
        } else {
            argument += rest.front();
            rest.remove_prefix(1);
        }
    }
    return argument;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    // The system hands the line over as a C string: a zero byte ends it.
    commandLine = commandLine.substr(0, commandLine.find('\0'));
    std::vector<std::string> arguments;
    // An empty argument can only come at the very end; it ends the list, as an empty line does.
    for (std::string argument = TakeArgument(commandLine); !argument.empty(); argument = TakeArgument(commandLine)) {
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::string FirstArgument(std::string_view commandLine) {
    const auto arguments = SplitCommandLine(commandLine);
    return arguments.size() >= 2 ? arguments[1] : std::string();
}

bool KeepsWindowOpen(std::string_view commandLine) { return AsciiUpper(FirstArgument(commandLine)) == "/NOAUTOEXIT"; }

}  // namespace linepick

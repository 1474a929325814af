// A switch asked for on the command line: "/LINE:n" runs line n's switch at start.
#include "LineRequest.h"

#include "AsciiCase.h"
#include "CommandLineArgs.h"

namespace linepick {

std::optional<std::string> RequestedLine(std::string_view commandLine) {
    constexpr std::string_view Prefix = "/LINE:";
    const auto arguments = SplitCommandLine(commandLine);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() >= Prefix.size() && AsciiUpper(argument.substr(0, Prefix.size())) == Prefix) {
            return argument.substr(Prefix.size());
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> LineIndexOf(std::string_view text, std::size_t lineCount) {
    if (text.empty()) return std::nullopt;
    std::size_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - '0');
        // Past the list already: more digits can only make it larger (and could overflow).
        if (number > lineCount) return std::nullopt;
    }
    if (number == 0) return std::nullopt;
    return number - 1;
}

}  // namespace linepick

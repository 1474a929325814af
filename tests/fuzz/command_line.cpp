// Fuzzing the splitting of the program's command line and the /NOAUTOEXIT decision.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLineArgs.h"
#include "FuzzInput.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

bool Separator(char c) { return c >= 1 && c <= 32; }

// What the arguments together must hold: every byte of the line but the double quotes and the
// separators outside quoted stretches, in their order.
std::string KeptBytes(std::string_view line) {
    std::string kept;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted || !Separator(c)) {
            kept += c;
        }
    }
    return kept;
}

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The system hands the program a zero-terminated line: nothing after a NUL byte reaches it.
    std::string_view line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\0'));

    const std::vector<std::string> args = SplitCommandLine(line);
    const bool anyQuote = line.find('"') != std::string_view::npos;
    std::string joined;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        Require(arg.find('"') == std::string::npos, "double quotes are dropped from arguments", line);
        if (!anyQuote) {
            for (char c : arg) Require(!Separator(c), "without quotes no argument holds a byte 1..32", line);
            Require(i == 0 || !arg.empty(), "without quotes no argument is empty", line);
        }
        joined += arg;
    }
    Require(joined == KeptBytes(line), "arguments keep every byte but quotes and unquoted separators, in order", line);

    const std::string first = FirstArgument(line);
    Require(first == (args.size() > 1 ? args[1] : std::string()), "the first argument follows the program's path",
            line);
    Require(KeepsWindowOpen(line) == (UpperAscii(first) == "/NOAUTOEXIT"),
            "the window stays open exactly for /NOAUTOEXIT in any letter case", line);
    return 0;
}

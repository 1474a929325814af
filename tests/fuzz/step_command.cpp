// Fuzzing the building of the network shell command lines from a connection name and a line's value.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "ExpandEnvRefs.h"
#include "FuzzInput.h"
#include "ProgramToStart.h"
#include "StepCommand.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

struct Step {
    std::string_view commandTemplate;
    std::string_view placeholder;
};
constexpr std::array<Step, 3> Steps{{
    {GatewayTemplate, GatewayPlaceholder},
    {Dns1Template, Dns1Placeholder},
    {Dns2Template, Dns2Placeholder},
}};

std::string LookupInFakeEnvironment(std::string_view reference) {
    static const std::map<std::string, std::string> env{
        {"WINDIR", "C:\\windows"}, {"SELF", "x%SELF%"}, {"GATEWAY", "198.51.100.1"}, {"LEAD", "%lead"}};
    if (reference.size() >= 2 && reference.front() == '%' && reference.back() == '%') {
        const auto found = env.find(AsciiUpper(reference.substr(1, reference.size() - 2)));
        if (found != env.end()) return found->second;
    }
    return std::string(reference);
}

// Both substitutions done by hand; right as it stands when neither text holds a percent sign.
std::string Substituted(const Step& step, std::string_view connectionName, std::string_view value) {
    std::string line(step.commandTemplate);
    line.replace(line.find(ConnectionPlaceholder), ConnectionPlaceholder.size(), connectionName);
    line.replace(AsciiUpper(line).find(AsciiUpper(step.placeholder)), step.placeholder.size(), value);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pieces = SplitInput(data, size, '\n', 3);
    const Step& step = Steps[pieces[0].empty() ? 0 : static_cast<unsigned char>(pieces[0][0]) % Steps.size()];
    const std::string& connectionName = pieces[1];
    const std::string& value = pieces[2];

    const std::string line = BuildStepCommand(step.commandTemplate, step.placeholder, value, connectionName, AsciiUpper,
                                              LookupInFakeEnvironment);

    // Whatever the configuration holds, the line still starts the network shell.
    Require(line.starts_with("netsh.exe "), "the command line starts with the network shell", line);
    Require(ProgramPathInFolder(line, "C:\\windows\\system32") == "C:\\windows\\system32\\netsh.exe",
            "the program started is the system folder's network shell", line);
    Require(line.size() <= std::max(Substituted(step, connectionName, value).size(), MaxExpandedLength),
            "the command line stays within the expansion's bound", line);

    if (connectionName.find('%') == std::string::npos && value.find('%') == std::string::npos)
        Require(line == Substituted(step, connectionName, value),
                "without percent signs the name and value go in unchanged at their placeholders", line);
    return 0;
}

// Fuzzing the exe read from a service's registered command: what it gives is a path the command really names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "ServiceExecutable.h"

using namespace linepick;
using namespace linepick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Two bytes a character, as the service manager's wide text.
    std::wstring command;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        command.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    }
    const auto exe = ServiceExecutablePath(command);
    if (!exe) return 0;
    Require(!exe->empty(), "a path is never empty", input);
    Require(exe->find(L'"') == std::wstring::npos, "a path holds no quote", input);
    Require(command.find(*exe) != std::wstring::npos, "the path is part of the command", input);
    return 0;
}

// Fuzzing the trimming of configuration values against its definition.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "TrimControl.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {
bool Blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string trimmed = TrimControlBytes(input);

    std::size_t first = 0;
    while (first < input.size() && Blank(input[first])) ++first;
    std::size_t last = input.size();
    while (last > first && Blank(input[last - 1])) --last;
    Require(trimmed == input.substr(first, last - first), "only bytes 0x00..0x20 go, and only from the ends", input);
    Require(trimmed.empty() || (!Blank(trimmed.front()) && !Blank(trimmed.back())), "no blank left at an end", input);
    Require(TrimControlBytes(trimmed) == trimmed, "trimming twice changes nothing", input);
    return 0;
}

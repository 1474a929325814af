// Fuzzing the registry text-to-integer conversion against a plain reference built on strtoll.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "RegIntegerText.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

bool AllOf(std::string_view text, bool (*test)(char)) {
    if (text.empty()) return false;
    for (char c : text)
        if (!test(c)) return false;
    return true;
}
bool Decimal(char c) { return c >= '0' && c <= '9'; }
bool Hexadecimal(char c) { return Decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Leading blanks, then [+|-]digits in the 32-bit range, or $/x/X/0x/0X and at most 8 significant hex digits.
std::optional<std::int32_t> Reference(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);

    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (AllOf(digits, Decimal)) {
        const std::string validated(text);  // sign and digits only
        errno = 0;
        const long long value = std::strtoll(validated.c_str(), nullptr, 10);
        if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }

    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!text.starts_with(prefix)) continue;
        std::string_view hex = text.substr(prefix.size());
        if (!AllOf(hex, Hexadecimal)) return std::nullopt;
        while (hex.size() > 1 && hex.front() == '0') hex.remove_prefix(1);
        if (hex.size() > 8) return std::nullopt;
        const std::string validated(hex);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtoull(validated.c_str(), nullptr, 16)));
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> got = ParseRegIntegerText(text);
    const std::optional<std::int32_t> expected = Reference(text);
    if (got != expected) {
        const std::string detail = std::string(text) + "  got " + (got ? std::to_string(*got) : "none") +
                                   ", expected " + (expected ? std::to_string(*expected) : "none");
        Broken("conversion agrees with the reference", detail);
    }
    return 0;
}

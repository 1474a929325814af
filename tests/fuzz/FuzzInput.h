// Taking one fuzz input apart into the several texts a target needs, and stopping on a broken property.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace linepick::fuzz {

// The input cut at the first count-1 occurrences of separator; missing pieces are empty and the last
// piece holds the rest, separators included. Seeds stay readable this way.
inline std::vector<std::string> SplitInput(const std::uint8_t* data, std::size_t size, char separator,
                                           std::size_t count) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    while (pieces.size() + 1 < count) {
        const std::size_t at = rest.find(separator);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    pieces.emplace_back(rest);
    pieces.resize(count);
    return pieces;
}

// Printable form of a text for a failure message: other bytes as \xNN.
inline std::string Shown(std::string_view text) {
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return shown;
}

// A broken property is a crash to libFuzzer: it stops and keeps the input.
[[noreturn]] inline void Broken(const char* property, std::string_view detail = {}) {
    std::fprintf(stderr, "property broken: %s\n  %s\n", property, Shown(detail).c_str());
    std::abort();
}

inline void Require(bool holds, const char* property, std::string_view detail = {}) {
    if (!holds) Broken(property, detail);
}

}  // namespace linepick::fuzz

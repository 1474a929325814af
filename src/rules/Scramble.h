// The stored form of the status bar's caption and address: a byte scramble undone at run time.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace linepick {

inline constexpr std::uint8_t ScrambleMask = 0x5A;
inline constexpr std::uint8_t ScrambleOffset = 0x1D;

constexpr char ScrambleByte(char plain) {
    return static_cast<char>(static_cast<std::uint8_t>(static_cast<std::uint8_t>(plain) + ScrambleOffset) ^
                             ScrambleMask);
}
constexpr char UnscrambleByte(char stored) {
    return static_cast<char>(
        static_cast<std::uint8_t>((static_cast<std::uint8_t>(stored) ^ ScrambleMask) - ScrambleOffset));
}

// Scrambles a string literal at compile time; the plain text never reaches the executable.
template <std::size_t N>
struct ScrambledText {
    std::array<char, N - 1> bytes{};
    consteval ScrambledText(const char (&plain)[N]) {
        for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = ScrambleByte(plain[i]);
    }
    std::string Stored() const { return std::string(bytes.data(), bytes.size()); }
};

// Turns value, in place, from its stored form into its plain form; the length stays.
void Unscramble(std::string& value);

}  // namespace linepick

// Reading one registry value as a 32-bit signed integer.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace linepick {

// Reads one registry value as a 32-bit signed integer; 0 on any failure. Reads the 32-bit view.
std::int32_t ReadRegInteger(std::string path, const std::string& valueName);

enum class RegistryView { Bits32, Bits64 };
// The same reading in the given view, but nothing when a key on the path or the value does not exist
// there. A value that is there and does not convert, or a key the system refuses to open, still gives 0.
std::optional<std::int32_t> ReadRegIntegerIfPresent(std::string path, const std::string& valueName, RegistryView view);

}  // namespace linepick

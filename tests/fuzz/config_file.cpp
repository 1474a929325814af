// Fuzzing the recognition of a Linepick.ini's encoding and the reading of Unicode files.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "AsciiCase.h"
#include "ConfigEncoding.h"
#include "FuzzInput.h"
#include "IniText.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

std::size_t Utf16Units(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const DecodedConfig decoded = DecodeConfigBytes(input);
    if (decoded.encoding == ConfigEncoding::Ansi) {
        Require(decoded.utf8.empty(), "an ANSI file is left to the system", input);
        Require(!input.starts_with("\xEF\xBB\xBF") && !input.starts_with("\xFF\xFE") && !input.starts_with("\xFE\xFF"),
                "a file with a mark is never ANSI", input);
        return 0;
    }
    Require(IsValidUtf8(decoded.utf8), "decoded text is valid UTF-8", input);
    if (decoded.encoding == ConfigEncoding::Utf8)
        Require(decoded.utf8 == input, "UTF-8 without mark stays as is", input);

    const IniText text(decoded.utf8);
    for (const std::string_view section : {"MAIN", "1", "2"}) {
        std::set<std::string> keys;
        for (const auto& [key, value] : text.Section(section)) {
            Require(!key.empty() && !value.empty(), "entries have a name and a value", input);
            Require(keys.insert(AsciiUpper(key)).second, "one entry per key name", input);
            Require(IsValidUtf8(key) && IsValidUtf8(value), "names and values are whole characters", input);
            Require(Utf16Units(value) <= MaxIniValueUnits, "values fit the profile buffer", input);
            Require(key.find_first_of("\r\n") == std::string::npos && value.find_first_of("\r\n") == std::string::npos,
                    "no entry reaches past its line", input);
        }
    }
    return 0;
}

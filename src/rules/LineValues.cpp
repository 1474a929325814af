// A line's values as its commands receive them, and the values that must never reach a command.
#include "LineValues.h"

#include <array>

#include "Ipv4Address.h"
#include "VisibleText.h"

namespace linepick {

namespace {

// UTF-8 forms of the Unicode blanks and the C1 controls: the shell's own parsing may take them as separators.
bool StartsWithUnicodeBlank(std::string_view text) {
    static constexpr std::array<std::string_view, 6> Blanks{
        "\xC2\x85",      // next line
        "\xC2\xA0",      // no-break space
        "\xE1\x9A\x80",  // Ogham space mark
        "\xE2\x80\xAF",  // narrow no-break space
        "\xE2\x81\x9F",  // medium mathematical space
        "\xE3\x80\x80",  // ideographic space
    };
    for (std::string_view blank : Blanks) {
        if (text.starts_with(blank)) return true;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // U+0080..U+009F (C1 controls)
    if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return true;
    // U+2000..U+200A (spaces), U+2028, U+2029 (line and paragraph separators)
    if (text.size() >= 3 && byte(0) == 0xE2 && byte(1) == 0x80)
        return byte(2) <= 0x8A || byte(2) == 0xA8 || byte(2) == 0xA9;
    return false;
}

std::optional<RefusedValue> Refused(std::string_view key, std::string value) {
    return RefusedValue{key, std::move(value)};
}

}  // namespace

std::string ExpandedValue(std::string_view value, const EnvLookup& lookup) {
    std::string text(value);
    ExpandEnvRefs(text, lookup);
    return text;
}

std::string ExpandedGateway(const ConfiguredLine& line, const EnvLookup& lookup) {
    return line.gateway.empty() ? std::string() : ExpandedValue(line.gateway, lookup);
}

bool ChangesCommandWords(std::string_view value) {
    if (value.starts_with('-') || value.starts_with('/')) return true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '"' || c <= 0x20 || c == 0x7F) return true;
        if (c >= 0xC2 && StartsWithUnicodeBlank(value.substr(i))) return true;
    }
    return false;
}

std::string RefusedValue::Shown() const {
    std::string shown(key);
    shown += '=';
    return shown + VisibleText(value);
}

std::optional<RefusedValue> FirstRefusedValue(const ConfiguredLine& line, const EnvLookup& lookup) {
    if (!line.gateway.empty()) {
        std::string gateway = ExpandedGateway(line, lookup);
        if (!ParseIpv4(gateway)) return Refused("Gateway", std::move(gateway));
    }
    if (line.dns1.empty()) return std::nullopt;
    if (std::string dns1 = ExpandedValue(line.dns1, lookup); ChangesCommandWords(dns1))
        return Refused("Dns1", std::move(dns1));
    if (line.dns2.empty()) return std::nullopt;
    if (std::string dns2 = ExpandedValue(line.dns2, lookup); ChangesCommandWords(dns2))
        return Refused("Dns2", std::move(dns2));
    return std::nullopt;
}

std::optional<RefusedValue> RefusedConnectionName(std::string_view expandedName) {
    if (expandedName.find('"') != std::string_view::npos || expandedName.ends_with('\\'))
        return Refused("ConnectionName", std::string(expandedName));
    return std::nullopt;
}

}  // namespace linepick

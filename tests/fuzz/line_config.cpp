// Fuzzing the reading of the lines and the connection name over a fake profile built from the input.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "LineConfig.h"
#include "TrimControl.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

constexpr std::string_view InitialConnectionName = "\xB1\xBE\xB5\xD8\xC1\xAC\xBD\xD3";

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The input read as a profile file: "[name]" opens a section, "key=value" adds an entry. Like the
// system's reader it keeps one entry per key name (any letter case), the first, and none with an
// empty value.
std::map<std::string, SectionEntries> ParseProfile(std::string_view text) {
    std::map<std::string, SectionEntries> sections;
    SectionEntries* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.starts_with("[") && line.find(']') != std::string_view::npos) {
            current = &sections[Upper(line.substr(1, line.find(']') - 1))];
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos || equals + 1 == line.size()) continue;
        const std::string key(line.substr(0, equals));
        bool seen = false;
        for (const auto& entry : *current) seen = seen || Upper(entry.first) == Upper(key);
        if (!seen) current->emplace_back(key, std::string(line.substr(equals + 1)));
    }
    return sections;
}

std::string ReferenceValueOf(const SectionEntries& entries, std::string_view key) {
    for (const auto& [name, value] : entries)
        if (Upper(name) == Upper(key)) return value;
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto sections = ParseProfile(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> asked;
    const SectionReader readSection = [&](const std::string& name) {
        asked.push_back(name);
        const auto found = sections.find(Upper(name));
        return found == sections.end() ? SectionEntries{} : found->second;
    };

    const LineConfig config = ReadLineConfig(readSection, InitialConnectionName);

    // Only a name written out names a connection; none, an empty one or "*" leaves the initial name standing.
    const auto main = sections.find("MAIN");
    const std::string written = main == sections.end()
                                    ? std::string()
                                    : TrimControlBytes(ReferenceValueOf(main->second, "ConnectionName"));
    const bool named = !written.empty() && written != "*";
    Require(config.connection.named == named, "a written name names the connection", written);
    Require(config.connection.name == (named ? written : std::string(InitialConnectionName)),
            "the connection name follows section MAIN", config.connection.name);

    std::vector<ConfiguredLine> expectedLines;
    for (std::size_t n = 1;; ++n) {
        const auto section = sections.find(std::to_string(n));
        if (section == sections.end() || section->second.empty()) break;
        const SectionEntries& entries = section->second;
        expectedLines.push_back(
            {ReferenceValueOf(entries, "Text"), TrimControlBytes(ReferenceValueOf(entries, "Gateway")),
             TrimControlBytes(ReferenceValueOf(entries, "Dns1")), TrimControlBytes(ReferenceValueOf(entries, "Dns2"))});
    }
    Require(config.lines.size() == expectedLines.size(), "lines come from sections 1, 2, ... up to the first gap");
    for (std::size_t i = 0; i < expectedLines.size(); ++i) {
        const ConfiguredLine& got = config.lines[i];
        const ConfiguredLine& want = expectedLines[i];
        Require(got.text == want.text, "the caption is taken as read", got.text);
        Require(got.gateway == want.gateway && got.dns1 == want.dns1 && got.dns2 == want.dns2,
                "addresses are the trimmed values", got.gateway + "|" + got.dns1 + "|" + got.dns2);
    }

    // Numbered sections are asked for in order, and none past the first empty one.
    std::size_t next = 1;
    for (const std::string& name : asked) {
        if (Upper(name) == "MAIN") continue;
        Require(name == std::to_string(next), "sections are read as 1, 2, 3, ... without sign or leading zero", name);
        ++next;
    }
    Require(next == expectedLines.size() + 2, "reading stops at the first empty numbered section");

    for (const auto& [name, entries] : sections)
        for (std::string_view key : {"Text", "GATEWAY", "dns1", "Dns2", "ConnectionName", ""})
            Require(ValueOf(entries, key) == ReferenceValueOf(entries, key), "keys match in any letter case", key);
    return 0;
}

// The profile functions' reading rules over UTF-8 text.
#include "IniText.h"

#include "AsciiCase.h"

namespace linepick {

namespace {

// The blanks the profile functions strip around names and values (Ctrl-Z included).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' || c == 0x1A; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A value ends at a NUL, as the system's zero-ended strings end it: the rest of its line is never seen.
std::string_view EndAtNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// One pair of matching quotes around the whole value goes.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return value;
}

// The UTF-16 units of UTF-8 text: one per character, two beyond U+FFFF.
std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;  // a lead byte or ASCII starts a character
        if (byte >= 0xF0) ++units;           // four bytes: a surrogate pair
    }
    return units;
}

// The longest start of value that fits in MaxIniValueUnits UTF-16 units, whole characters only.
std::string_view CutToValueLimit(std::string_view value) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < value.size();) {
        const auto lead = static_cast<unsigned char>(value[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        if (units > MaxIniValueUnits) return value.substr(0, at);
        at += length;
    }
    return value;
}

}  // namespace

IniText::IniText(std::string_view text) {
    ParsedSection* current = nullptr;
    ParsedSection* counted = nullptr;  // the section whose lines these are, repeated or not
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view rawLine = text.substr(0, end);
        std::string_view line = TrimBlanks(rawLine);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with('[')) {
            if (const std::size_t close = line.rfind(']'); close != std::string_view::npos && close != 0) {
                const auto [found, added] = sections_.try_emplace(AsciiUpper(line.substr(1, close - 1)));
                current = added ? &found->second : nullptr;  // a repeated section is not read
                counted = &found->second;
                continue;
            }
        }
        if (counted != nullptr) counted->textUnits += Utf16Units(rawLine) + 1;
        if (line.empty() || line.front() == ';') continue;

        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) continue;
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        if (current->keyListEnded) continue;
        if (key.empty()) {
            // The system lists a section's key names zero-separated: an empty name reads as the
            // end of that list, so the keys after it are never seen.
            current->keyListEnded = true;
            continue;
        }
        const std::string_view value = CutToValueLimit(Unquoted(EndAtNul(TrimBlanks(line.substr(equals + 1)))));
        if (!current->keysSeen.insert(AsciiUpper(key)).second) continue;
        if (!value.empty()) current->entries.emplace_back(std::string(key), std::string(value));
    }
}

SectionEntries IniText::Section(std::string_view name) const {
    const auto found = sections_.find(AsciiUpper(name));
    return found == sections_.end() ? SectionEntries{} : found->second.entries;
}

bool IniText::MayOverflowKeyNameList(std::string_view name) const {
    const auto found = sections_.find(AsciiUpper(name));
    return found != sections_.end() && found->second.textUnits + 2 >= KeyNameListUnits;
}

}  // namespace linepick

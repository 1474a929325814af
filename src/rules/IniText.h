// Reading a Unicode Linepick.ini, already turned into UTF-8, by the rules the system's profile
// functions follow for the sections and keys the program reads.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "LineConfig.h"

namespace linepick {

// A value is cut to this many UTF-16 units, as the profile functions' 2,048-unit buffer would.
inline constexpr std::size_t MaxIniValueUnits = 2047;

// The sections of one file, each with its entries as ReadLineConfig expects them.
class IniText {
public:
    // Lines end in CR, LF or both. "[name]" (up to its last "]") opens a section; a section named
    // twice counts at its first occurrence. "key=value" adds an entry: blanks around the key and the
    // value go, one pair of matching quotes (" or ') around the value goes, the first occurrence
    // of a key counts, and a key with an empty value gives no entry. A line with an empty key name
    // hides the rest of its section, as it does from the profile functions. A value ends at a NUL (after
    // the blanks around it go, before its quotes do), as the profile functions end it. Lines whose first non-blank
    // character is ";" and lines without "=" carry no entry. Names match ignoring ASCII letter case.
    explicit IniText(std::string_view utf8);

    // The entries of the named section; none when it is absent.
    SectionEntries Section(std::string_view name) const;

private:
    struct ParsedSection {
        SectionEntries entries;
        std::set<std::string> keysSeen;  // upper-cased key names, empty values included
        bool keyListEnded = false;       // an empty key name was met
    };
    std::map<std::string, ParsedSection> sections_;  // by upper-cased name, first occurrence only
};

}  // namespace linepick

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
// The key names of a section as the program lists them through the profile functions: every name with a
// zero after it, in a buffer of this many UTF-16 units; names past its end are not seen.
inline constexpr std::size_t KeyNameListUnits = 16384;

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

    // True when the named section is long enough that the profile functions' list of its key names
    // (KeyNameListUnits) might not hold them all: its lines, ends included, take that many UTF-16 units.
    bool MayOverflowKeyNameList(std::string_view name) const;

private:
    struct ParsedSection {
        SectionEntries entries;
        std::set<std::string> keysSeen;  // upper-cased key names, empty values included
        bool keyListEnded = false;       // an empty key name was met
        std::size_t textUnits = 0;       // UTF-16 units of its lines, ends included, repeated headers too
    };
    std::map<std::string, ParsedSection> sections_;  // by upper-cased name, first occurrence only
};

}  // namespace linepick

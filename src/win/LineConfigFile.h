// Reading Linepick.ini by the program's own reader (IniText), which follows the system's profile
// functions; ANSI files are turned into text through the system's ANSI code page first.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "ConfiguredLines.h"
#include "LineConfig.h"

namespace linepick {

// One section of an initialization file in the ANSI code page: its distinct key names (letter
// case ignored, first occurrence first) that have a non-empty value, each with at most 2,047
// characters of its value. Names and values come back as UTF-8.
linepick::SectionEntries ReadProfileSection(const std::wstring& iniPath, const std::string& section);

// The text of a Linepick.ini as UTF-8: Unicode files decoded, ANSI ones through the system's ANSI code page,
// as the profile functions read them.
std::string ConfigFileText(std::string_view bytes);

// The whole file, or nothing when it cannot be opened or read or is larger than the bound.
std::optional<std::string> ReadConfigFileBytes(const std::wstring& path);

// The connection name and the lines of programFolder + "Linepick.ini".
ConfiguredLines LoadLineConfig(const std::wstring& programFolder);
// The connection name and the lines of the given file (LoadLineConfig gives programFolder + "Linepick.ini").
ConfiguredLines LoadLineConfigFrom(const std::wstring& iniPath);

}  // namespace linepick

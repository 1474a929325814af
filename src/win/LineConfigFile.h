// Reading Linepick.ini: Unicode files by the program's own reader, ANSI files through the
// system's profile functions.
#pragma once
#include <optional>
#include <string>

#include "ConfiguredLines.h"
#include "LineConfig.h"

namespace linepick {

// One section of an initialization file in the ANSI code page: its distinct key names (letter
// case ignored, first occurrence first) that have a non-empty value, each with at most 2,047
// characters of its value. Names and values come back as UTF-8.
linepick::SectionEntries ReadProfileSection(const std::wstring& iniPath, const std::string& section);

// The whole file, or nothing when it cannot be opened or read or is larger than the bound.
std::optional<std::string> ReadConfigFileBytes(const std::wstring& path);

// The connection name and the lines of programFolder + "Linepick.ini".
ConfiguredLines LoadLineConfig(const std::wstring& programFolder);
// The connection name and the lines of the given file (LoadLineConfig gives programFolder + "Linepick.ini").
ConfiguredLines LoadLineConfigFrom(const std::wstring& iniPath);

}  // namespace linepick

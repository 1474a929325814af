// Reading Linepick.ini through the system's profile functions.
#pragma once
#include <string>

#include "LineConfig.h"

// One section of an initialization file: its distinct key names (letter case ignored, first
// occurrence first) that have a non-empty value, each with at most 2,047 bytes of its value.
linepick::SectionEntries ReadProfileSection(const std::string& iniPath, const std::string& section);

// Loads ConnectionName and LineList from the given file (LoadLineConfig gives AppPath + "Linepick.ini").
void LoadLineConfigFrom(const std::string& iniPath);

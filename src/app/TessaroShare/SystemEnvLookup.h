// The system's expansion of one environment reference.
#pragma once
#include <string>
#include <string_view>

// The value of "%NAME%" (UTF-8 in and out) through ExpandEnvironmentStringsW, however long; the
// reference unchanged when the name is undefined or the call fails.
std::string SystemEnvLookup(std::string_view reference);

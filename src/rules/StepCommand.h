// The network shell command lines of the three steps of a switch.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "AsciiCase.h"
#include "ExpandEnvRefs.h"

namespace linepick {

inline constexpr std::string_view GatewayTemplate =
    "netsh.exe interface ip set address \"%LINK%\" source=static gateway=%GATEWAY% gwmetric=1";
inline constexpr std::string_view Dns1Template = "netsh.exe interface ip set dns name=\"%LINK%\" static %DNS1%";
inline constexpr std::string_view Dns2Template = "netsh.exe -c interface ip add dns name=\"%LINK%\" %DNS2%";
// Where another connection's default route wins, the line's connection is put before it: its interface
// metric (which the system adds to every route of that connection) goes to the lowest value. Where the winner is
// the connection of another line, whose metric an earlier switch lowered, that connection gets the metric the
// system chooses itself back first.
inline constexpr std::string_view InterfaceMetricTemplate =
    "netsh.exe interface ipv4 set interface interface=\"%LINK%\" metric=%METRIC%";
inline constexpr std::string_view PreferredInterfaceMetric = "1";
inline constexpr std::string_view AutomaticInterfaceMetric = "automatic";

// Where the connection name goes.
inline constexpr std::string_view ConnectionPlaceholder = "%LINK%";
inline constexpr std::string_view GatewayPlaceholder = "%GATEWAY%";
inline constexpr std::string_view Dns1Placeholder = "%DNS1%";
inline constexpr std::string_view Dns2Placeholder = "%DNS2%";
inline constexpr std::string_view MetricPlaceholder = "%METRIC%";

// Upper-cases text the way the system's ANSI upper-casing does (same length in, same length out).
using AnsiUpperCaser = std::function<std::string(std::string_view text)>;

// The connection name goes in at the first exact "%LINK%", the value at the first
// case-insensitive placeholder after that, and then every environment reference is expanded.
std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder, std::string_view value,
                             std::string_view connectionName, const AnsiUpperCaser& upper, const EnvLookup& lookup);

}  // namespace linepick

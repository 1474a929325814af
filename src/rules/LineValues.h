// A line's values as its commands receive them, and the values that must never reach a command.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "ExpandEnvRefs.h"
#include "LineConfig.h"

namespace linepick {

// A value with its environment references expanded over lookup, as the command and the comparisons see it.
std::string ExpandedValue(std::string_view value, const EnvLookup& lookup);
// The line's gateway, expanded: what the switch sets and waits for, and what marks the line as active.
std::string ExpandedGateway(const ConfiguredLine& line, const EnvLookup& lookup);

// True when value would not reach the network shell as one word of its own: it holds a double quote, a blank
// (any space, also a Unicode one) or a control character, or starts with '-' or '/', which the shell reads as an
// option.
bool ChangesCommandWords(std::string_view value);

// A value that refuses its whole line before any command runs: its key as Linepick.ini writes it, and the value.
struct RefusedValue {
    std::string_view key;
    std::string value;
    // "Key=value" for the status bar, with the characters that print nothing written out (VisibleText).
    std::string Shown() const;
};

// The first value the switch of line would use that must not reach a command, its references expanded: a
// gateway that is no address written as Windows writes it (ParseIpv4), or a DNS server that would change the command's
// words. Dns2 counts only with Dns1, as the switch uses it only then.
std::optional<RefusedValue> FirstRefusedValue(const ConfiguredLine& line, const EnvLookup& lookup);

// The connection name goes into the commands between double quotes: a quote in it, or a backslash at its end
// (which would escape the closing quote), would end them early.
std::optional<RefusedValue> RefusedConnectionName(std::string_view expandedName);

}  // namespace linepick

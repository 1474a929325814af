// The rules that turn the sections of Linepick.ini into the connection name and the lines.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linepick {

// One section as the profile reader gives it: its distinct key names with a non-empty value,
// first occurrence first, in file order.
using SectionEntries = std::vector<std::pair<std::string, std::string>>;
using SectionReader = std::function<SectionEntries(const std::string& sectionName)>;

// The value of a key, its name matched without regard to ASCII letter case; empty when absent.
std::string ValueOf(const SectionEntries& entries, std::string_view key);

// One line of Linepick.ini: a section "1", "2", ...
struct ConfiguredLine {
    std::string text;     // button caption, exactly as read
    std::string gateway;  // trimmed
    std::string dns1;     // trimmed
    std::string dns2;     // trimmed
    bool operator==(const ConfiguredLine&) const = default;
};

// The connection every command names, as Linepick.ini gives it (environment references not yet expanded).
struct ConnectionSetting {
    // The name written, or the program's default name when the file names none.
    std::string name;
    // The file names it: only an absent key, an empty value or "*" names none.
    bool named = false;
    bool operator==(const ConnectionSetting&) const = default;
};

// The name whose look-up tells whether the internet answers through the marked line: the one Windows' own
// connectivity check resolves, unless "InternetCheckName" in "MAIN" names another that can be asked for.
inline constexpr char DefaultInternetCheckName[] = "dns.msftncsi.com";

struct LineConfig {
    ConnectionSetting connection;
    std::string internetCheckName = DefaultInternetCheckName;
    // "LineChecks=0" in "MAIN": no router echo and no internet check in the window (where pings or look-ups are not
    // wanted); any other value, or none, keeps them. "/CHECKINTERNET" still checks, as the script asks.
    bool lineChecks = true;
    std::vector<ConfiguredLine> lines;
};

// "MAIN" gives the connection ("ConnectionName"; initialConnectionName, not named, when it names none) and the
// internet check's name ("InternetCheckName"; the default when absent or not a name that can be asked for) and
// whether the lines are checked ("LineChecks");
// sections "1", "2", ... give the lines until the first one that is empty.
LineConfig ReadLineConfig(const SectionReader& readSection, std::string_view initialConnectionName);

}  // namespace linepick

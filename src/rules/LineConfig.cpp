// Turning the sections of Linepick.ini into the connection name and the list of lines.
#include "LineConfig.h"

#include "AsciiCase.h"
#include "DnsMessage.h"
#include "TrimControl.h"

namespace linepick {

namespace {

// Section and key names of Linepick.ini, written by administrators and kept in their files.
constexpr char MainSection[] = "MAIN";
constexpr char ConnectionNameKey[] = "ConnectionName";
constexpr char InternetCheckNameKey[] = "InternetCheckName";
constexpr char LineChecksKey[] = "LineChecks";
constexpr char TextKey[] = "Text";
constexpr char GatewayKey[] = "Gateway";
constexpr char Dns1Key[] = "Dns1";
constexpr char Dns2Key[] = "Dns2";
// Written as the connection's name, it leaves the connection to each line.
constexpr std::string_view AnyConnection = "*";

}  // namespace

std::string ValueOf(const SectionEntries& entries, std::string_view key) {
    const std::string upperKey = AsciiUpper(key);
    for (const auto& [name, value] : entries) {
        if (name.size() == key.size() && AsciiUpper(name) == upperKey) return value;
    }
    return {};
}

LineConfig ReadLineConfig(const SectionReader& readSection, std::string_view initialConnectionName) {
    LineConfig config;

    // A name written out is a named connection, the default name too.
    const SectionEntries main = readSection(MainSection);
    std::string written = TrimControlBytes(ValueOf(main, ConnectionNameKey));
    config.connection.named = !written.empty() && written != AnyConnection;
    config.connection.name = config.connection.named ? std::move(written) : std::string(initialConnectionName);
    if (std::string checkName = TrimControlBytes(ValueOf(main, InternetCheckNameKey)); IsAskableDnsName(checkName)) {
        config.internetCheckName = std::move(checkName);
    }
    config.lineChecks = TrimControlBytes(ValueOf(main, LineChecksKey)) != "0";

    // Sections 1, 2, 3, ... until the first that gives no entry; a gap ends the list.
    for (unsigned long long n = 1;; ++n) {
        const SectionEntries section = readSection(std::to_string(n));
        if (section.empty()) break;
        config.lines.push_back(ConfiguredLine{
            .text = ValueOf(section, TextKey),
            .gateway = TrimControlBytes(ValueOf(section, GatewayKey)),
            .dns1 = TrimControlBytes(ValueOf(section, Dns1Key)),
            .dns2 = TrimControlBytes(ValueOf(section, Dns2Key)),
        });
    }
    return config;
}

}  // namespace linepick

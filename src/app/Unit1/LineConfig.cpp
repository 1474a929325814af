// Loading the connection name and the lines from Linepick.ini beside the program.
#include <unordered_set>
#include <vector>

#include "LineConfigFile.h"
#include "SystemAnsiUpper.h"
#include "TessaroShare/TessaroShare.h"
#include "Unit1.h"

std::vector<std::unique_ptr<TLineRecord>> LineList;
std::string ConnectionName = "\xB1\xBE\xB5\xD8\xC1\xAC\xBD\xD3";  // "本地连接" in GBK

namespace {

constexpr DWORD KeyNamesBufferSize = 16384;
constexpr DWORD ValueBufferSize = 2048;

// The zero-separated names of a section, without a last name the buffer may have cut short.
std::vector<std::string> KeyNamesOf(const std::string& iniPath, const std::string& section) {
    std::vector<char> buffer(KeyNamesBufferSize);
    const DWORD length = ::GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                                    KeyNamesBufferSize, iniPath.c_str());
    std::vector<std::string> names;
    for (DWORD at = 0; at < length && buffer[at] != '\0';) {
        std::string name(buffer.data() + at);
        at += static_cast<DWORD>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    // A full buffer means the list was cut: its last name may be only the start of a name.
    if (length == KeyNamesBufferSize - 2 && !names.empty()) names.pop_back();
    return names;
}

}  // namespace

linepick::SectionEntries ReadProfileSection(const std::string& iniPath, const std::string& section) {
    linepick::SectionEntries entries;
    std::unordered_set<std::string> seen;
    char value[ValueBufferSize];
    for (const std::string& name : KeyNamesOf(iniPath, section)) {
        // Names are the same when the ANSI upper-casing makes them equal, as the profile functions
        // match them; the first occurrence counts.
        if (!seen.insert(SystemAnsiUpper(name)).second) continue;
        ::GetPrivateProfileStringA(section.c_str(), name.c_str(), "", value, ValueBufferSize, iniPath.c_str());
        if (value[0] != '\0') entries.emplace_back(name, value);
    }
    return entries;
}

void LoadLineConfigFrom(const std::string& iniPath) {
    const auto reader = [&iniPath](const std::string& section) { return ReadProfileSection(iniPath, section); };
    linepick::LineConfig config = linepick::ReadLineConfig(reader, ConnectionName);
    ConnectionName = std::move(config.connectionName);
    LineList.clear();
    for (auto& line : config.lines) {
        LineList.push_back(std::make_unique<TLineRecord>(TLineRecord{
            .Text = std::move(line.Text),
            .Gateway = std::move(line.Gateway),
            .Dns1 = std::move(line.Dns1),
            .Dns2 = std::move(line.Dns2),
        }));
    }
}

void LoadLineConfig() {
    // Without a program folder the bare file name would send the profile functions to the
    // Windows folder; no file is read then, and the defaults stand.
    if (AppPath.empty()) {
        LineList.clear();
        return;
    }
    LoadLineConfigFrom(AppPath + "Linepick.ini");
}

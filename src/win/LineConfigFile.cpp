// Loading the connection name and the lines from Linepick.ini beside the program.
#include <unordered_set>
#include <vector>

#include "ConfigEncoding.h"
#include "ConfiguredLines.h"
#include "Handles.h"
#include "IniText.h"
#include "LineConfigFile.h"
#include "WideText.h"

namespace linepick {

namespace {

// The configuration file beside the program, by the name administrators know it: "Linepick.ini".
constexpr wchar_t ConfigFileName[] = L"Linepick.ini";

constexpr auto KeyNamesBufferSize = static_cast<DWORD>(linepick::KeyNameListUnits);
constexpr DWORD ValueBufferSize = 2048;

// The zero-separated names of a section, without a last name the buffer may have cut short.
std::vector<std::wstring> KeyNamesOf(const std::wstring& iniPath, const std::wstring& section) {
    std::vector<wchar_t> buffer(KeyNamesBufferSize);
    const DWORD length = ::GetPrivateProfileStringW(section.c_str(), nullptr, L"", buffer.data(), KeyNamesBufferSize,
                                                    iniPath.c_str());
    std::vector<std::wstring> names;
    for (DWORD at = 0; at < length && buffer[at] != L'\0';) {
        std::wstring name(buffer.data() + at);
        at += static_cast<DWORD>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    // A full buffer means the list was cut: its last name may be only the start of a name.
    if (length == KeyNamesBufferSize - 2 && !names.empty()) names.pop_back();
    return names;
}

std::wstring UpperWide(std::wstring text) {
    if (!text.empty()) ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

linepick::SectionEntries ReadProfileSection(const std::wstring& iniPath, const std::string& section) {
    linepick::SectionEntries entries;
    std::unordered_set<std::wstring> seen;
    const std::wstring wideSection = Utf8ToWide(section);
    wchar_t value[ValueBufferSize];
    for (const std::wstring& name : KeyNamesOf(iniPath, wideSection)) {
        // Names are the same when upper-casing makes them equal, as the profile functions match
        // them; the first occurrence counts.
        if (!seen.insert(UpperWide(name)).second) continue;
        ::GetPrivateProfileStringW(wideSection.c_str(), name.c_str(), L"", value, ValueBufferSize, iniPath.c_str());
        if (value[0] != L'\0') entries.emplace_back(WideToUtf8(name), WideToUtf8(value));
    }
    return entries;
}

std::optional<std::string> ReadConfigFileBytes(const std::wstring& path) {
    // Others may keep the file open (an editor, say); only a writer that locks it out stops the read.
    linepick::UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > linepick::MaxConfigFileBytes) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        return std::nullopt;
    }
    bytes.resize(read);
    return bytes;
}

std::string ConfigFileText(std::string_view bytes) {
    linepick::DecodedConfig decoded = linepick::DecodeConfigBytes(bytes);
    return decoded.encoding == linepick::ConfigEncoding::Ansi ? WideToUtf8(AnsiToWide(bytes)) : std::move(decoded.utf8);
}

ConfiguredLines LoadLineConfigFrom(const std::wstring& iniPath) {
    ConfiguredLines configured;
    const std::optional<std::string> bytes = ReadConfigFileBytes(iniPath);
    if (!bytes) return configured;

    // Every file is read by the program's reader, ANSI ones after the system's ANSI code page has turned
    // them into text, as the profile functions turn them. Only where the profile functions' list of key
    // names might not hold a section's names (so that some are not seen) do they read that section.
    const bool ansi = linepick::DecodeConfigBytes(*bytes).encoding == linepick::ConfigEncoding::Ansi;
    const linepick::IniText text(ConfigFileText(*bytes));
    const linepick::SectionReader reader = [&](const std::string& section) {
        return ansi && text.MayOverflowKeyNameList(section) ? ReadProfileSection(iniPath, section)
                                                            : text.Section(section);
    };

    static_cast<linepick::LineConfig&>(configured) = linepick::ReadLineConfig(reader, configured.connection.name);
    configured.load = configured.lines.empty() ? LineConfigLoad::NoLines : LineConfigLoad::Loaded;
    return configured;
}

ConfiguredLines LoadLineConfig(const std::wstring& programFolder) {
    // Without a program folder the bare file name would send the profile functions to the
    // Windows folder; no file is read then, and the defaults stand.
    if (programFolder.empty()) return ConfiguredLines{};
    return LoadLineConfigFrom(programFolder + ConfigFileName);
}

}  // namespace linepick

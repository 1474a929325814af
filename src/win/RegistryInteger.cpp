// Reading one registry value, named by a key path written as text, as a 32-bit signed integer.
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Handles.h"
#include "RegIntegerText.h"
#include "RegistryInteger.h"
#include "RegistryPath.h"

namespace linepick {

namespace {

// The suite that writes our settings, and this program before it, were 32-bit programs: on 64-bit
// Windows their HKEY_LOCAL_MACHINE\Software values live in the 32-bit view, so every build reads
// that view. A 32-bit build reads it anyway.
constexpr REGSAM ProgramView = KEY_WOW64_32KEY;

REGSAM ViewFlag(RegistryView view) { return view == RegistryView::Bits64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY; }

HKEY RootKey(linepick::RegistryRoot root) {
    switch (root) {
    case linepick::RegistryRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case linepick::RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case linepick::RegistryRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case linepick::RegistryRoot::CurrentConfig:
        return HKEY_CURRENT_CONFIG;
    case linepick::RegistryRoot::DynData:
        return HKEY_DYN_DATA;
    }
    return HKEY_CURRENT_USER;
}

// The value's data, read with the size and type that the first query gave. Empty when the read fails
// or the value changed in between (grew, or took another type): such a value counts as unreadable.
std::optional<std::vector<char>> ReadValueData(HKEY key, const char* valueName, DWORD expectedType, DWORD size) {
    std::vector<char> data(size);
    DWORD type = REG_NONE;
    DWORD readSize = size;
    if (::RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &readSize) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    if (type != expectedType) return std::nullopt;
    data.resize(readSize);
    return data;
}

std::int32_t LittleEndianInt32(const std::vector<char>& data) {
    std::int32_t value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

std::int32_t ReadValueAsInteger(HKEY key, const char* valueName, bool& absent) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    const LSTATUS queried = ::RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size);
    if (queried != ERROR_SUCCESS) {
        absent = queried == ERROR_FILE_NOT_FOUND;
        return 0;
    }
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        if (size == 0) return 0;
        const auto data = ReadValueData(key, valueName, type, size);
        if (!data) return 0;
        // Taken as stored: no environment expansion, and the text ends at its first NUL.
        std::string_view text(data->data(), data->size());
        text = text.substr(0, text.find('\0'));
        return linepick::ParseRegIntegerText(text).value_or(0);
    }
    case REG_DWORD:
    case REG_BINARY: {
        // Exactly four bytes; a DWORD stored with another length is as unreadable as such a binary.
        if (size != sizeof(std::int32_t)) return 0;
        const auto data = ReadValueData(key, valueName, type, size);
        if (!data || data->size() != sizeof(std::int32_t)) return 0;
        return LittleEndianInt32(*data);
    }
    default:
        return 0;
    }
}

// The value in one view; absent tells a missing key or value from one that is there but gives 0.
std::int32_t ReadFromView(std::string path, const std::string& valueName, REGSAM view, bool& absent) {
    absent = false;
    std::string part;
    linepick::SplitFirstPart(path, part);
    // The first part names the root; when it names none it is dropped all the same.
    const HKEY root = RootKey(linepick::MatchRootName(part).value_or(linepick::RegistryRoot::CurrentUser));

    linepick::UniqueRegKey opened;
    bool anyOpened = false;
    while (!path.empty()) {
        linepick::SplitFirstPart(path, part);
        HKEY base = anyOpened ? opened.Get() : root;
        if (part.starts_with('\\')) {
            // After a doubled backslash the rest of the path is opened from the root, several levels at once.
            part.erase(0, 1);
            base = root;
        }
        HKEY next = nullptr;
        const LSTATUS openResult = ::RegOpenKeyExA(base, part.c_str(), 0, KEY_ALL_ACCESS | view, &next);
        if (openResult != ERROR_SUCCESS) {
            absent = openResult == ERROR_FILE_NOT_FOUND;
            return 0;
        }
        opened.Reset(next);  // closes the key opened before
        anyOpened = true;
    }
    if (!anyOpened) return 0;
    return ReadValueAsInteger(opened.Get(), valueName.c_str(), absent);
}

}  // namespace

std::int32_t ReadRegInteger(std::string path, const std::string& valueName) {
    bool absent = false;
    return ReadFromView(std::move(path), valueName, ProgramView, absent);
}

std::optional<std::int32_t> ReadRegIntegerIfPresent(std::string path, const std::string& valueName, RegistryView view) {
    bool absent = false;
    const std::int32_t value = ReadFromView(std::move(path), valueName, ViewFlag(view), absent);
    if (absent) return std::nullopt;
    return value;
}

}  // namespace linepick

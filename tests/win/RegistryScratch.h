// Test set-up in the registry: keys and values written in the view that the program reads.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Handles.h"

namespace linepick::test {

// The 32-bit view, the one ReadRegInteger reads.
inline constexpr REGSAM ProgramView = KEY_WOW64_32KEY;

inline UniqueRegKey CreateKey(HKEY root, const std::string& subKey, REGSAM view = ProgramView) {
    UniqueRegKey key;
    ::RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, key.Receive(), nullptr);
    return key;
}

inline bool SetRawValue(HKEY key, const std::string& name, DWORD type, std::string_view bytes) {
    return ::RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                            static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

inline bool SetDwordValue(HKEY key, const std::string& name, DWORD value) {
    return SetRawValue(key, name, REG_DWORD, std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
}

// Removes subKey of root, with everything below it, in the given view. True when it is gone.
inline bool DeleteKeyTree(HKEY root, const std::string& subKey, REGSAM view = ProgramView) {
    UniqueRegKey key;
    if (::RegOpenKeyExA(root, subKey.c_str(), 0, KEY_ALL_ACCESS | view, key.Receive()) != ERROR_SUCCESS) return true;
    ::RegDeleteTreeA(key.Get(), nullptr);
    key.Reset();
    return ::RegDeleteKeyExA(root, subKey.c_str(), view, 0) == ERROR_SUCCESS;
}

// A value as it was before a test changed it, put back (or removed again) when the test ends.
class SavedValue {
public:
    SavedValue(HKEY root, std::string subKey, std::string name)
        : root_(root), subKey_(std::move(subKey)), name_(std::move(name)) {
        UniqueRegKey key;
        if (::RegOpenKeyExA(root_, subKey_.c_str(), 0, KEY_READ | ProgramView, key.Receive()) != ERROR_SUCCESS) return;
        keyExisted_ = true;
        DWORD size = 0;
        if (::RegQueryValueExA(key.Get(), name_.c_str(), nullptr, &type_, nullptr, &size) != ERROR_SUCCESS) return;
        std::vector<char> data(size);
        if (::RegQueryValueExA(key.Get(), name_.c_str(), nullptr, &type_, reinterpret_cast<BYTE*>(data.data()),
                               &size) == ERROR_SUCCESS) {
            data_ = std::string(data.data(), size);
        }
    }
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;
    ~SavedValue() {
        if (!keyExisted_) {
            DeleteKeyTree(root_, subKey_);
            return;
        }
        UniqueRegKey key = CreateKey(root_, subKey_);
        if (data_) {
            SetRawValue(key.Get(), name_, type_, *data_);
        } else {
            ::RegDeleteValueA(key.Get(), name_.c_str());
        }
    }

private:
    HKEY root_;
    std::string subKey_;
    std::string name_;
    bool keyExisted_ = false;
    DWORD type_ = REG_NONE;
    std::optional<std::string> data_;
};

}  // namespace linepick::test

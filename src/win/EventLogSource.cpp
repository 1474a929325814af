// The event source's registry key, as the Windows Installer package writes it too.
#include "EventLogSource.h"

#include <windows.h>

#include "Handles.h"

namespace linepick {

namespace {

constexpr wchar_t SourceKey[] = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Linepick";

}  // namespace

bool RegisterEventLogSource(const std::wstring& exePath) {
    UniqueRegKey key;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, SourceKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Receive(),
                          nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD types = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;
    const auto pathBytes = static_cast<DWORD>((exePath.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.Get(), L"EventMessageFile", 0, REG_EXPAND_SZ,
                            reinterpret_cast<const BYTE*>(exePath.c_str()), pathBytes) == ERROR_SUCCESS &&
           ::RegSetValueExW(key.Get(), L"TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&types),
                            sizeof(types)) == ERROR_SUCCESS;
}

bool RemoveEventLogSource() {
    const LSTATUS status = ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, SourceKey, KEY_WOW64_64KEY, 0);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace linepick

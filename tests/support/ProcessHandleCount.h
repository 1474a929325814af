// Counting a process's handles in the system's handle table: GetProcessHandleCount gives 0 under Wine,
// so the tests that look for leaked handles read the table itself.
#pragma once
#include <windows.h>

#include <winternl.h>

#include <vector>

// Handles a process holds, counted in the system's handle table (GetProcessHandleCount gives 0 under
// Wine); -1 when the table cannot be read.
inline int CountProcessHandles(DWORD processId) {
    struct HandleEntry {
        ULONG processId;
        UCHAR objectType;
        UCHAR flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    struct HandleTable {
        ULONG count;
        HandleEntry entries[1];
    };
    // Typed by the system's own declaration, as the program finds its functions (SystemLibrary.h), which the test
    // tools do not link.
    const auto SystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
    constexpr NTSTATUS StatusInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
    const auto query = reinterpret_cast<decltype(&::NtQuerySystemInformation)>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return -1;
    std::vector<char> buffer(1 << 16);
    ULONG needed = 0;
    NTSTATUS status;
    while ((status = query(SystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           StatusInfoLengthMismatch) {
        buffer.resize(buffer.size() * 2);
    }
    if (status != 0) return -1;
    const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
    int count = 0;
    for (ULONG i = 0; i < table->count; ++i) {
        if (table->entries[i].processId == processId) ++count;
    }
    return count;
}

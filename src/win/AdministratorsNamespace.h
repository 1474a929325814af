// A private object namespace that only a process of the Administrators group can create or open.
#pragma once
#include <windows.h>

#include <string>

#include "Handles.h"

namespace linepick {

// Opens (or makes) the namespace alias bounded by the Administrators group, so that no other program can make an
// object of the same name first. Its functions are found at run time: where the system lacks private namespaces
// (or one of their functions), the namespace is empty and the caller falls back to a plain name.
// The system's private-namespace functions, found at run time; any of them missing means none.
struct PrivateNamespaceFunctions {
    HANDLE(WINAPI* createBoundaryDescriptor)(LPCWSTR, ULONG) = nullptr;
    BOOL(WINAPI* addSidToBoundaryDescriptor)(HANDLE*, PSID) = nullptr;
    HANDLE(WINAPI* createPrivateNamespace)(LPSECURITY_ATTRIBUTES, LPVOID, LPCWSTR) = nullptr;
    HANDLE(WINAPI* openPrivateNamespace)(LPVOID, LPCWSTR) = nullptr;
    BOOLEAN(WINAPI* closePrivateNamespace)(HANDLE, ULONG) = nullptr;
    void(WINAPI* deleteBoundaryDescriptor)(HANDLE) = nullptr;
};

class AdministratorsNamespace {
public:
    static constexpr wchar_t Alias[] = L"Linepick";

    // Through kernel32's functions.
    AdministratorsNamespace();
    // Through functions (kept: the namespace is closed through them).
    explicit AdministratorsNamespace(const PrivateNamespaceFunctions& functions);
    AdministratorsNamespace(const AdministratorsNamespace&) = delete;
    AdministratorsNamespace& operator=(const AdministratorsNamespace&) = delete;
    ~AdministratorsNamespace();

    explicit operator bool() const { return space_ != nullptr; }
    // The full name of an object in the namespace ("Linepick\\<name>").
    static std::wstring ObjectName(const wchar_t* name) { return std::wstring(Alias) + L"\\" + name; }
    // Administrators and the system may use what is made in the namespace; null when the namespace is empty.
    SECURITY_ATTRIBUTES* ObjectSecurity() { return space_ ? &security_ : nullptr; }

private:
    void Open();

    UniqueModule kernel_;
    PrivateNamespaceFunctions functions_;
    HANDLE boundary_ = nullptr;
    HANDLE space_ = nullptr;
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES security_{};
};

}  // namespace linepick

// A private object namespace that only a process of the Administrators group can create or open.
#include "AdministratorsNamespace.h"

#include <sddl.h>

#include "SystemLibrary.h"

namespace linepick {

namespace {

using CreateBoundaryDescriptorFunction = HANDLE(WINAPI*)(LPCWSTR, ULONG);
using AddSidFunction = BOOL(WINAPI*)(HANDLE*, PSID);
using CreateNamespaceFunction = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPVOID, LPCWSTR);
using OpenNamespaceFunction = HANDLE(WINAPI*)(LPVOID, LPCWSTR);

// Full access for the Administrators group and the system, nobody else.
constexpr wchar_t AdministratorsOnly[] = L"D:(A;;GA;;;BA)(A;;GA;;;SY)";

}  // namespace

AdministratorsNamespace::AdministratorsNamespace() : kernel_(LoadSystemLibrary("kernel32.dll")) {
    if (!kernel_) return;
    const HMODULE kernel = kernel_.Get();
    const auto createBoundary = FindLibraryFunction<CreateBoundaryDescriptorFunction>(kernel,
                                                                                      "CreateBoundaryDescriptorW");
    const auto addSid = FindLibraryFunction<AddSidFunction>(kernel, "AddSIDToBoundaryDescriptor");
    const auto createNamespace = FindLibraryFunction<CreateNamespaceFunction>(kernel, "CreatePrivateNamespaceW");
    const auto openNamespace = FindLibraryFunction<OpenNamespaceFunction>(kernel, "OpenPrivateNamespaceW");
    deleteBoundary_ = FindLibraryFunction<void(WINAPI*)(HANDLE)>(kernel, "DeleteBoundaryDescriptor");
    closeNamespace_ = FindLibraryFunction<BOOLEAN(WINAPI*)(HANDLE, ULONG)>(kernel, "ClosePrivateNamespace");
    if (!createBoundary || !addSid || !createNamespace || !openNamespace || !deleteBoundary_ || !closeNamespace_)
        return;

    // A system that only pretends to have private namespaces gives no boundary descriptor: nothing further of
    // them is called there (some such systems end the process in AddSIDToBoundaryDescriptor).
    boundary_ = createBoundary(Alias, 0);
    if (!boundary_) return;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof administrators;
    if (!::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &sidSize)) return;
    if (!addSid(&boundary_, administrators)) return;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(AdministratorsOnly, SDDL_REVISION_1, &descriptor_,
                                                                nullptr))
        return;
    security_ = {sizeof security_, descriptor_, FALSE};

    space_ = createNamespace(&security_, boundary_, Alias);
    // Another copy made it first.
    if (!space_ && ::GetLastError() == ERROR_ALREADY_EXISTS) space_ = openNamespace(boundary_, Alias);
}

AdministratorsNamespace::~AdministratorsNamespace() {
    // Closed without destroying it: another copy may still use it.
    if (space_) closeNamespace_(space_, 0);
    if (boundary_) deleteBoundary_(boundary_);
    if (descriptor_) ::LocalFree(descriptor_);
}

}  // namespace linepick

// A private object namespace that only a process of the Administrators group can create or open.
#include "AdministratorsNamespace.h"

#include <sddl.h>

#include "SystemLibrary.h"

namespace linepick {

namespace {

// Full access for the Administrators group and the system, nobody else.
constexpr wchar_t AdministratorsOnly[] = L"D:(A;;GA;;;BA)(A;;GA;;;SY)";

PrivateNamespaceFunctions KernelFunctions(HMODULE kernel) {
    PrivateNamespaceFunctions found;
    if (!kernel) return found;
    found.createBoundaryDescriptor = FindLibraryFunction<decltype(found.createBoundaryDescriptor)>(
        kernel, "CreateBoundaryDescriptorW");
    found.addSidToBoundaryDescriptor = FindLibraryFunction<decltype(found.addSidToBoundaryDescriptor)>(
        kernel, "AddSIDToBoundaryDescriptor");
    found.createPrivateNamespace = FindLibraryFunction<decltype(found.createPrivateNamespace)>(
        kernel, "CreatePrivateNamespaceW");
    found.openPrivateNamespace = FindLibraryFunction<decltype(found.openPrivateNamespace)>(kernel,
                                                                                           "OpenPrivateNamespaceW");
    found.closePrivateNamespace = FindLibraryFunction<decltype(found.closePrivateNamespace)>(kernel,
                                                                                             "ClosePrivateNamespace");
    found.deleteBoundaryDescriptor = FindLibraryFunction<decltype(found.deleteBoundaryDescriptor)>(
        kernel, "DeleteBoundaryDescriptor");
    return found;
}

}  // namespace

AdministratorsNamespace::AdministratorsNamespace() : kernel_(LoadSystemLibrary("kernel32.dll")) {
    functions_ = KernelFunctions(kernel_.Get());
    Open();
}

AdministratorsNamespace::AdministratorsNamespace(const PrivateNamespaceFunctions& functions) : functions_(functions) {
    Open();
}

void AdministratorsNamespace::Open() {
    const PrivateNamespaceFunctions& f = functions_;
    if (!f.createBoundaryDescriptor || !f.addSidToBoundaryDescriptor || !f.createPrivateNamespace ||
        !f.openPrivateNamespace || !f.closePrivateNamespace || !f.deleteBoundaryDescriptor)
        return;

    // A system that only pretends to have private namespaces gives no boundary descriptor: nothing further of
    // them is called there (some such systems end the process in AddSIDToBoundaryDescriptor).
    boundary_ = f.createBoundaryDescriptor(Alias, 0);
    if (!boundary_) return;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof administrators;
    if (!::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &sidSize)) return;
    if (!f.addSidToBoundaryDescriptor(&boundary_, administrators)) return;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(AdministratorsOnly, SDDL_REVISION_1, &descriptor_,
                                                                nullptr))
        return;
    security_ = {sizeof security_, descriptor_, FALSE};

    space_ = f.createPrivateNamespace(&security_, boundary_, Alias);
    // Another copy made it first: its objects are found only through it.
    if (!space_ && ::GetLastError() == ERROR_ALREADY_EXISTS) space_ = f.openPrivateNamespace(boundary_, Alias);
}

AdministratorsNamespace::~AdministratorsNamespace() {
    // Closed without destroying it: another copy may still use it.
    if (space_) functions_.closePrivateNamespace(space_, 0);
    if (boundary_) functions_.deleteBoundaryDescriptor(boundary_);
    if (descriptor_) ::LocalFree(descriptor_);
}

}  // namespace linepick

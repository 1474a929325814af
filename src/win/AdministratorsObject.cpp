// The Administrators-only descriptor of the switch's named objects, and the owner check of one found existing.
#include "AdministratorsObject.h"

#include <aclapi.h>
#include <sddl.h>

namespace linepick {

AdministratorsOnlySecurity::AdministratorsOnlySecurity(bool inheritable) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(AdministratorsOnlyObject, SDDL_REVISION_1, &descriptor,
                                                               nullptr)) {
        attributes_ = {sizeof attributes_, descriptor, inheritable ? TRUE : FALSE};
    }
}

AdministratorsOnlySecurity::~AdministratorsOnlySecurity() {
    if (attributes_.lpSecurityDescriptor) ::LocalFree(attributes_.lpSecurityDescriptor);
}

bool OwnedByAdministrators(HANDLE object) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS)
        return false;
    const bool trusted = owner && (::IsWellKnownSid(owner, WinLocalSystemSid) ||
                                   ::IsWellKnownSid(owner, WinBuiltinAdministratorsSid));
    ::LocalFree(descriptor);
    return trusted;
}

AdministratorsName NameAfterCreate(HANDLE created, DWORD lastError) {
    if (!created) {
        // Denied: the name's object lets no administrator in, so someone else made it; another kind of object holds
        // the name just as well.
        return lastError == ERROR_ACCESS_DENIED || lastError == ERROR_INVALID_HANDLE ? AdministratorsName::Taken
                                                                                     : AdministratorsName::Unusable;
    }
    if (lastError != ERROR_ALREADY_EXISTS) return AdministratorsName::Ours;
    return OwnedByAdministrators(created) ? AdministratorsName::Ours : AdministratorsName::Taken;
}

}  // namespace linepick

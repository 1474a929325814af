// Named kernel objects only the system and administrators make and use, and the check that an existing one is theirs.
#pragma once
#include <windows.h>

namespace linepick {

// Owned by the Administrators group; the system and the Administrators may do anything, nobody else anything (the
// DACL is protected: nothing inherited). A process that is no administrator cannot make an object with this owner.
inline constexpr wchar_t AdministratorsOnlyObject[] = L"O:BAG:BAD:P(A;;GA;;;SY)(A;;GA;;;BA)";

// The descriptor above as creation attributes; Get() is null when the system could not make it.
class AdministratorsOnlySecurity {
public:
    explicit AdministratorsOnlySecurity(bool inheritable = false);
    AdministratorsOnlySecurity(const AdministratorsOnlySecurity&) = delete;
    AdministratorsOnlySecurity& operator=(const AdministratorsOnlySecurity&) = delete;
    ~AdministratorsOnlySecurity();
    SECURITY_ATTRIBUTES* Get() { return attributes_.lpSecurityDescriptor ? &attributes_ : nullptr; }

private:
    SECURITY_ATTRIBUTES attributes_{};
};

// Whether object (opened with READ_CONTROL) is owned by the system or the Administrators group: only they can have
// made it so. False when its owner cannot be read.
bool OwnedByAdministrators(HANDLE object);

// How a name of such an object was found.
enum class AdministratorsName {
    Ours,      // made now, or made before by the system or an administrator
    Taken,     // someone else made it first (or an object of another kind holds it): never trusted
    Unusable,  // the object could not be made or opened for another reason
};

// What the create call of a named object (its handle, and GetLastError() read at once after it) says of its name.
AdministratorsName NameAfterCreate(HANDLE created, DWORD lastError);

}  // namespace linepick

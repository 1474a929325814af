// Where /INSTALL puts the program: the system's program folder (the known-folder API, never the environment).
#pragma once
#include <string>

namespace linepick {

// The system's program folder + "\Linepick\" (for the 64-bit build the 64-bit folder); empty when the system does
// not say.
std::wstring InstallFolder();

}  // namespace linepick

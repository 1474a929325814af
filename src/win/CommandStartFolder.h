// The system folder: where the network shell is started from and in, and the system libraries are loaded from.
#pragma once
#include <string>

namespace linepick {

// The system folder as the system itself reports it (GetSystemDirectoryW), UTF-8; empty when it cannot say.
// Never taken from environment variables: a user can set those without elevation, and the program runs elevated.
std::string CommandStartFolder();

}  // namespace linepick

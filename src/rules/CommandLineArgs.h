// Splitting the program's command line into arguments, and the /NOAUTOEXIT switch.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace linepick {

// Cuts at runs of bytes 1..32; a double quote opens a stretch up to the next one in which they do
// not cut; the quotes are dropped. The program's own path is the first element.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The first argument after the program's path, or empty.
std::string FirstArgument(std::string_view commandLine);

// True when the first argument, its ASCII letters upper-cased, is exactly /NOAUTOEXIT.
bool KeepsWindowOpen(std::string_view commandLine);

}  // namespace linepick

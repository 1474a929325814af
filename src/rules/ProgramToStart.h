// Which program file a command line starts, found only in the folder it is started in.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace linepick {

// The command line's first token, its double quotes removed (as the system reads it).
std::string FirstToken(std::string_view commandLine);

// The full path of the program that the command line starts from folder: an absolute first token
// as it stands, any other one inside folder (".exe" added when it has no extension). No search
// order is ever involved, so a program planted beside Linepick.exe is never chosen. No value for
// an empty first token, one that depends on the current drive ("\x.exe", "C:x.exe"), or a
// relative one with an empty folder.
std::optional<std::string> ProgramPathInFolder(std::string_view commandLine, std::string_view folder);

}  // namespace linepick

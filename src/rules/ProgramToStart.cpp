// Finding the program file a command line starts, inside the folder it is started in.
#include "ProgramToStart.h"

namespace linepick {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "C:\..." and "C:/..." name a file on a drive; "\\server\share\..." (and "\\?\...") a UNC path.
bool IsAbsolutePath(std::string_view path) {
    if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return true;
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// "\x.exe" and "C:x.exe" depend on the caller's current drive or folder, not on the folder given.
bool DependsOnCurrentDrive(std::string_view path) {
    if (!path.empty() && IsSeparator(path[0])) return true;
    return path.size() >= 2 && path[1] == ':';
}

bool HasExtension(std::string_view path) {
    const auto nameStart = path.find_last_of("\\/");
    const auto name = nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
    return name.find('.') != std::string_view::npos;
}

}  // namespace

std::string FirstToken(std::string_view commandLine) {
    if (!commandLine.empty() && commandLine.front() == '"') {
        const auto closing = commandLine.find('"', 1);
        return std::string(
            commandLine.substr(1, closing == std::string_view::npos ? std::string_view::npos : closing - 1));
    }
    return std::string(commandLine.substr(0, commandLine.find_first_of(" \t")));
}

std::optional<std::string> ProgramPathInFolder(std::string_view commandLine, std::string_view folder) {
    std::string program = FirstToken(commandLine);
    if (program.empty()) return std::nullopt;
    if (!IsAbsolutePath(program)) {
        if (DependsOnCurrentDrive(program) || folder.empty()) return std::nullopt;
        std::string inFolder(folder);
        if (!IsSeparator(inFolder.back())) inFolder += '\\';
        program = inFolder + program;
    }
    // The system adds ".exe" to a program named without extension; an explicit path must say it.
    if (!HasExtension(program)) program += ".exe";
    return program;
}

}  // namespace linepick

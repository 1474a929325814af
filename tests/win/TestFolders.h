// Folders the Wine tests work with: the helper programs' folder in Windows form, and scratch folders
// (ScratchFolder.h).
#pragma once
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "ScratchFolder.h"

namespace linepick::test {

// The build passes Unix paths; Wine maps the Unix root to drive Z:.
inline std::string WindowsPath(std::string path) {
    if (!path.empty() && path.front() == '/') path.insert(0, "Z:");
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

inline std::string HelpersDir() { return WindowsPath(LINEPICK_TEST_HELPERS_DIR); }
inline std::string HelperPath(const std::string& name) { return HelpersDir() + "\\" + name + ".exe"; }

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline std::string OwnPath() {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// The folder of the running test program, where the system's search for a program or DLL begins.
inline std::string OwnFolder() {
    const std::string path = OwnPath();
    return path.substr(0, path.find_last_of('\\'));
}

inline bool FileExists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A copy of a file under another path, removed again when the test ends.
class PlacedCopy {
public:
    PlacedCopy(const std::string& source, std::string destination) : path_(std::move(destination)) {
        placed_ = ::CopyFileA(source.c_str(), path_.c_str(), FALSE) != 0;
    }
    PlacedCopy(const PlacedCopy&) = delete;
    PlacedCopy& operator=(const PlacedCopy&) = delete;
    ~PlacedCopy() { ::DeleteFileA(path_.c_str()); }
    bool Placed() const { return placed_; }

private:
    std::string path_;
    bool placed_ = false;
};

}  // namespace linepick::test

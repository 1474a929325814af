// The one temporary folder of the Wine tests: a fresh folder per use, removed with all it holds.
#pragma once
#include <windows.h>

#include <fstream>
#include <string>
#include <string_view>

namespace linepick::test {

// An empty folder of its own under the temporary folder, removed with everything in it when the test ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag) {
        static int counter = 0;
        char temp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "linepick-" + tag + "-" + std::to_string(::GetCurrentProcessId()) + "-" +
                std::to_string(::GetTickCount64()) + "-" + std::to_string(++counter);
        ::CreateDirectoryA(path_.c_str(), nullptr);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { RemoveTree(path_); }

    // The folder, without a closing backslash.
    const std::string& Path() const { return path_; }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    // Writes bytes to a file of the folder and gives its path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string file = File(name);
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    static void RemoveTree(const std::string& folder) {
        WIN32_FIND_DATAA found;
        const HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if (name == "." || name == "..") continue;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(folder + "\\" + name);
                } else {
                    ::DeleteFileA((folder + "\\" + name).c_str());
                }
            } while (::FindNextFileA(search, &found));
            ::FindClose(search);
        }
        ::RemoveDirectoryA(folder.c_str());
    }

    std::string path_;
};

}  // namespace linepick::test

// A fresh folder per test under the temporary folder, removed with everything in it afterwards.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        char temp[MAX_PATH + 1];
        ::GetTempPathA(sizeof temp, temp);
        path_ = std::string(temp) + "linepick-config-" + std::to_string(::GetCurrentProcessId()) + "-" +
                std::to_string(++counter) + "\\";
        ::CreateDirectoryA(path_.c_str(), nullptr);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { RemoveTree(path_); }

    // The folder with its closing backslash.
    const std::string& Path() const { return path_; }

    // Writes bytes to a file of this folder and gives its full name.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string file = path_ + name;
        HANDLE h = ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            ::CloseHandle(h);
        }
        return file;
    }

private:
    static void RemoveTree(const std::string& folder) {
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if (name == "." || name == "..") continue;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(folder + name + "\\");
                } else {
                    ::DeleteFileA((folder + name).c_str());
                }
            } while (::FindNextFileA(search, &found));
            ::FindClose(search);
        }
        ::RemoveDirectoryA(folder.c_str());
    }

    std::string path_;
};

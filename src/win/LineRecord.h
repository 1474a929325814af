// The configured lines and the connection that every command names.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace linepick {

// One configured line; its button is found by control ID (see LineButtons.h).
struct LineRecord {
    std::string Text;
    std::string Gateway;
    std::string Dns1;
    std::string Dns2;
};

extern std::vector<std::unique_ptr<LineRecord>> LineList;
// Configuration texts are UTF-8 (see WideText.h for the way to the system's wide calls).
// The connection every command names: "本地连接" read as GBK bytes through the ANSI code page (so
// commands keep their bytes), until Linepick.ini says otherwise.
extern std::string ConnectionName;

}  // namespace linepick

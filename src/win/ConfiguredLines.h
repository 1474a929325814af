// The configured lines and the connection that every command names.
#pragma once
#include <string>
#include <vector>

#include "LineConfig.h"

namespace linepick {

// What the loading found, for the status bar.
enum class LineConfigLoad {
    Loaded,      // at least one line
    Unreadable,  // no file, a folder of that name, a locked or oversized file
    NoLines,     // the file was read, but section 1 gave no entry
};

// The connection every command names until Linepick.ini says otherwise: "本地连接" read as GBK bytes
// through the ANSI code page (so commands keep their bytes), in UTF-8.
std::string InitialConnectionName();

// What Linepick.ini gave: the rules' reading of it, and how the loading went. Configuration texts are UTF-8
// (see WideText.h for the way to the system's wide calls). Each line is found again by its index: its button's
// control ID (see LineButtons.h).
struct ConfiguredLines : LineConfig {
    ConfiguredLines() { connection.name = InitialConnectionName(); }
    LineConfigLoad load = LineConfigLoad::Unreadable;
};

}  // namespace linepick

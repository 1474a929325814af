// What came of one network shell command.
#pragma once
#include <cstddef>
#include <string>

namespace linepick {

// A command that has run this long is given up: its switch ends there, and the process is left to end on its own.
inline constexpr unsigned CommandTimeLimitMs = 60000;
// Of what a command prints, only the end is kept: its last lines say why it failed.
inline constexpr std::size_t CommandOutputKeptBytes = std::size_t{64} * 1024;

struct CommandResult {
    bool started = false;
    // Its exit code, once it ended.
    unsigned long exitCode = 0;
    // It still ran when CommandTimeLimitMs had passed.
    bool timedOut = false;
    // What it printed on its standard output and error, in order, UTF-8 (at most the last CommandOutputKeptBytes).
    std::string output;
    // Not started: a stop was asked for before it.
    bool stopped = false;
};

}  // namespace linepick

// What the command line asks of a run: to stay open after a switch, and which line to switch to at start.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace linepick {

struct StartOptions {
    // The first argument is /NOAUTOEXIT (see KeepsWindowOpen).
    bool keepsWindowOpen = false;
    // The text after "/LINE:" (see RequestedLine); nothing when no argument asks for a line.
    std::optional<std::string> requestedLine;
    // Started through the rights prompt by another copy (see StartedThroughPrompt): it never prompts again.
    bool startedThroughPrompt = false;
    // An argument is /CHECKINTERNET: after "/LINE:n" finished, the run checks that the internet answers through the
    // line and, when it does not, ends with its own exit code. Without it a "/LINE:n" run sends nothing of its own.
    bool checksInternet = false;
};

// True when an argument after the program's path, its ASCII letters upper-cased, is exactly "/CHECKINTERNET".
bool AsksInternetCheck(std::string_view commandLine);

// The options of the program's whole command line, its own path first.
StartOptions ReadStartOptions(std::string_view commandLine);

}  // namespace linepick

// The command line of a copy started through the rights prompt to switch one line, and how that copy knows it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace linepick {

// The arguments that start the copy for the line at lineIndex: "/LINE:n" (n = lineIndex + 1) and the mark that it
// was started through the prompt.
std::string PromptedLineArguments(std::size_t lineIndex);

// True when an argument after the program's path, its ASCII letters upper-cased, is exactly the prompt's mark.
// Anyone may add it: it only keeps a copy from asking for rights.
bool StartedThroughPrompt(std::string_view commandLine);

}  // namespace linepick

// The text a network shell command printed: what of it is kept, and the line that says why it failed.
#include "CommandOutput.h"

namespace linepick {

namespace {
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }
}  // namespace

void AppendKeepingEnd(std::string& kept, std::string_view more, std::size_t limit) {
    kept.append(more);
    if (kept.size() <= limit) return;
    std::size_t cut = kept.size() - limit;
    const std::size_t lineEnd = kept.find('\n', cut);
    cut = lineEnd == std::string::npos ? kept.size() : lineEnd + 1;
    kept.erase(0, cut);
}

std::string LastMeaningfulLine(std::string_view output) {
    std::size_t end = output.size();
    while (end > 0) {
        const std::size_t lineStart = output.find_last_of("\r\n", end - 1);
        const std::size_t begin = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        std::size_t first = begin;
        std::size_t last = end;
        while (first < last && IsBlankOrControl(output[first])) ++first;
        while (last > first && IsBlankOrControl(output[last - 1])) --last;
        if (first < last) return std::string(output.substr(first, last - first));
        if (lineStart == std::string_view::npos) break;
        end = lineStart;
    }
    return {};
}

}  // namespace linepick

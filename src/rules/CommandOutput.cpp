// The text a network shell command printed: what of it is kept, and the line that says why it failed.
#include "CommandOutput.h"

namespace linepick {

namespace {
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }
}  // namespace

void AppendKeepingEnd(std::string& kept, std::string_view more, std::size_t limit) {
    kept.append(more);
    if (kept.size() <= limit) return;
    const std::size_t cut = kept.size() - limit;
    std::size_t from = cut;
    const std::size_t lineEnd = kept.find('\n', cut);
    if (lineEnd != std::string::npos && kept.find_first_not_of("\r\n", lineEnd + 1) != std::string::npos) {
        from = lineEnd + 1;
    } else {
        // No whole line left: the tail, from a byte that is never the second half of a double-byte character.
        for (std::size_t at = cut; at < kept.size(); ++at) {
            if (static_cast<unsigned char>(kept[at]) < 0x40) {
                from = at;
                break;
            }
        }
    }
    kept.erase(0, from);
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

// The mark of the active line: the same comparison the switch makes when it reads the gateway back.
#include "ActiveLineMark.h"

namespace linepick {

std::vector<bool> MarkedLines(const std::vector<LineGatewayTexts>& lines, const std::optional<std::string>& current) {
    std::vector<bool> marked(lines.size(), false);
    if (!current || current->empty() || *current == NoGatewayReported) return marked;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto& line = lines[index];
        marked[index] = !line.configured.empty() && !line.expanded.empty() && line.expanded == *current;
    }
    return marked;
}

}  // namespace linepick

// The mark of the active line: the same comparison the switch makes when it reads the gateway back.
#include "ActiveLineMark.h"

namespace linepick {

namespace {

bool OnGateway(const LineGatewayTexts& line, const std::optional<std::string>& current) {
    if (!current || current->empty() || *current == NoGatewayReported) return false;
    return !line.configured.empty() && !line.expanded.empty() && line.expanded == *current;
}

}  // namespace

std::vector<bool> MarkedLines(const std::vector<LineGatewayTexts>& lines, const std::optional<std::string>& current) {
    std::vector<bool> marked(lines.size(), false);
    for (std::size_t index = 0; index < lines.size(); ++index) marked[index] = OnGateway(lines[index], current);
    return marked;
}

std::vector<bool> MarkedLines(const std::vector<LineGatewayTexts>& lines,
                              const std::vector<std::optional<std::string>>& currents) {
    std::vector<bool> marked(lines.size(), false);
    for (std::size_t index = 0; index < lines.size() && index < currents.size(); ++index)
        marked[index] = OnGateway(lines[index], currents[index]);
    return marked;
}

}  // namespace linepick

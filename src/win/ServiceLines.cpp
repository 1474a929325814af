// The answer to "the lines": the service's own lines and which of them the connection is on now.
#include "ServiceLines.h"

#include <utility>

#include "ActiveLineMark.h"
#include "ConnectionGateway.h"
#include "LineValues.h"
#include "SystemEnvironment.h"

namespace linepick {

LinesAnswer ServiceLinesAnswer(const ConfiguredLines& configured) {
    LinesAnswer answer;
    switch (configured.load) {
    case LineConfigLoad::Loaded:
        answer.load = ServiceLinesLoad::Loaded;
        break;
    case LineConfigLoad::NoLines:
        answer.load = ServiceLinesLoad::NoLines;
        return answer;
    case LineConfigLoad::Unreadable:
        answer.load = ServiceLinesLoad::Unreadable;
        return answer;
    }
    std::vector<LineGatewayTexts> gateways;
    std::vector<std::string> expandedGateways;
    for (const ConfiguredLine& line : configured.lines) {
        std::string expanded = ExpandedGateway(line, SystemEnvLookup);
        expandedGateways.push_back(expanded);
        gateways.push_back({line.gateway, std::move(expanded)});
    }
    const std::vector<bool> marked = MarkedLines(
        gateways, ReadLineConnectionGateways(AdapterTable(), ExpandedValue(configured.connectionName, SystemEnvLookup),
                                             expandedGateways));
    for (std::size_t index = 0; index < configured.lines.size(); ++index)
        answer.lines.push_back({configured.lines[index].text, index < marked.size() && marked[index]});
    return answer;
}

}  // namespace linepick

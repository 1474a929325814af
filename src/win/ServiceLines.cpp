// The answer to "the lines": the service's own lines and which of them the connection is on now.
#include "ServiceLines.h"

#include <utility>

#include "ActiveLineMark.h"
#include "AdapterTable.h"
#include "ConnectionNameCompare.h"
#include "SystemEnvironment.h"

namespace linepick {

LinesAnswer ServiceLinesAnswer(const ConfiguredLines& configured, std::optional<std::size_t> switchedLast) {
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
    // The same mark the window shows: the line whose gateway carries the traffic now.
    const std::vector<bool> marked = MarkedLines(configured.lines, configured.connection, AdapterTable().Read(),
                                                 VariableLookup(SystemEnvironmentVariable), SameConnectionName,
                                                 switchedLast);
    for (std::size_t index = 0; index < configured.lines.size(); ++index)
        answer.lines.push_back({configured.lines[index].text, index < marked.size() && marked[index]});
    return answer;
}

}  // namespace linepick

// The answer to "the lines": the service's own lines and which of them the connection is on now.
#pragma once
#include <cstddef>
#include <optional>

#include "ConfiguredLines.h"
#include "ServiceProtocol.h"

namespace linepick {

// Each line's caption, marked the way the window marks its own lines (each line's gateway, expanded, against the
// gateway its own connection reports now); of lines that share gateway and connection, switchedLast when it is one.
LinesAnswer ServiceLinesAnswer(const ConfiguredLines& configured,
                               std::optional<std::size_t> switchedLast = std::nullopt);

}  // namespace linepick

// The answer to "the lines": the service's own lines and which of them the connection is on now.
#pragma once
#include "ConfiguredLines.h"
#include "ServiceProtocol.h"

namespace linepick {

// Each line's caption, marked the way the window marks its own lines (each line's gateway, expanded, against the
// gateway its own connection reports now).
LinesAnswer ServiceLinesAnswer(const ConfiguredLines& configured);

}  // namespace linepick

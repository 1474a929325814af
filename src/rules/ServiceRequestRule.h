// What the service does with one request, against its own Linepick.ini.
#pragma once
#include <cstddef>

#include "ServiceProtocol.h"

namespace linepick {

struct ServiceAction {
    enum class Kind {
        AnswerLines,  // answer with the lines and their marks
        Switch,       // run the switch of the line at lineIndex
        NoSuchLine,   // answer SwitchEnd::NoSuchLine at once: no lock, no command
    };
    Kind kind = Kind::AnswerLines;
    std::size_t lineIndex = 0;
    bool operator==(const ServiceAction&) const = default;
};

// The line number counts from 1 among the lineCount lines the service's own file gives now; anything else (0, past
// the end, a file with no lines) names no line.
ServiceAction ActionFor(const ServiceRequest& request, std::size_t lineCount);

}  // namespace linepick

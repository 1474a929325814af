// What the service does with one request, against its own Linepick.ini.
#include "ServiceRequestRule.h"

namespace linepick {

ServiceAction ActionFor(const ServiceRequest& request, std::size_t lineCount) {
    if (request.kind == RequestKind::Lines) return {ServiceAction::Kind::AnswerLines, 0};
    if (request.line == 0 || request.line > lineCount) return {ServiceAction::Kind::NoSuchLine, 0};
    return {ServiceAction::Kind::Switch, static_cast<std::size_t>(request.line) - 1};
}

}  // namespace linepick

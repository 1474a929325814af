// The window's lines from the service, when a verified one answers at start.
#include "ServiceLineSource.h"

#include <utility>

namespace linepick {

namespace {

LineConfigLoad LoadOf(ServiceLinesLoad load) {
    switch (load) {
    case ServiceLinesLoad::Loaded:
        return LineConfigLoad::Loaded;
    case ServiceLinesLoad::NoLines:
        return LineConfigLoad::NoLines;
    case ServiceLinesLoad::Unreadable:
        break;
    }
    return LineConfigLoad::Unreadable;
}

}  // namespace

void UseServiceLines(ProgramSettings& settings, const LinesAnswer& answer) {
    settings.service = ServiceLookup::Verified;
    settings.configured.lines.clear();
    settings.serviceMarks.clear();
    for (const ServiceLine& line : answer.lines) {
        ConfiguredLine shown;
        shown.text = line.caption;
        settings.configured.lines.push_back(std::move(shown));
        settings.serviceMarks.push_back(line.marked);
    }
    settings.configured.load = LoadOf(answer.load);
    if (settings.configured.load == LineConfigLoad::Loaded && settings.configured.lines.empty()) {
        settings.configured.load = LineConfigLoad::NoLines;
    }
}

void LookForService(ProgramSettings& settings, ServiceConnection (*connect)()) {
    ServiceConnection connection = connect();
    settings.service = connection.lookup == ServiceLookup::NotVerified ? ServiceLookup::NotVerified
                                                                       : ServiceLookup::NotThere;
    settings.serviceBusy = connection.busy;
    if (connection.lookup != ServiceLookup::Verified) return;
    const std::optional<LinesAnswer> answer = AskServiceLines(connection.pipe.Get());
    if (answer) UseServiceLines(settings, *answer);
}

}  // namespace linepick

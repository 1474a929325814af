// Where the window's lines and marks come from: the verified Linepick service when it runs, else Linepick.ini beside
// the exe with the marks read from the network.
#pragma once
#include <optional>
#include <vector>

#include "ProgramSettings.h"
#include "ServiceClient.h"

namespace linepick {

// What the look at start found.
struct StartFindings {
    ServiceLookup service = ServiceLookup::NotThere;
    // The service's places were all taken: it runs, but could not answer now.
    bool serviceBusy = false;
    // A verified service's lines, when it answered with them.
    std::optional<LinesAnswer> serviceLines;
    // Without the service's lines: which of the file's lines the connection is on now (one per line).
    std::vector<bool> fileMarks;
};

// The service's lines and marks in place of the file's (how its file loaded included); the connection name stays,
// unused, since the service names its own.
void UseServiceLines(ProgramSettings& settings, const LinesAnswer& answer);

// Looks for the service through connect (never waiting for a pipe that is not there) and asks a verified one for
// its lines; without them, reads the network for the marks of configured's lines. A server that is not the service,
// or a service that does not answer with its lines, leaves the file's lines. Takes as long as a silent service may
// (ServiceLinesLimitMs): the window runs it off its own thread.
StartFindings LookAtStart(
    const ConfiguredLines& configured, ServiceConnection (*connect)() = [] { return ConnectToLinepickService(); });

// The findings into settings: the service found, and its lines when it gave them. The marks to show: the service's,
// or the file's.
std::vector<bool> UseFindings(ProgramSettings& settings, StartFindings findings);

}  // namespace linepick

// Where the window's lines come from: the verified Linepick service when it runs, else Linepick.ini beside the exe.
#pragma once
#include "ProgramSettings.h"
#include "ServiceClient.h"

namespace linepick {

// The service's lines and marks in place of the file's (how its file loaded included); the connection name stays,
// unused, since the service names its own.
void UseServiceLines(ProgramSettings& settings, const LinesAnswer& answer);

// Looks for the service through connect (never waiting for a pipe that is not there) and asks a verified one for
// its lines. A server that is not the service, or a service that does not answer with its lines, leaves the file's
// lines; settings.service says which was found, settings.serviceBusy whether its places were all taken.
void LookForService(
    ProgramSettings& settings, ServiceConnection (*connect)() = [] { return ConnectToLinepickService(); });

}  // namespace linepick

// One client of the service, from its first request to its last: the lines, or a switch of the service's own lines.
#pragma once
#include <windows.h>

#include <string>

#include "LastSwitchedLine.h"

namespace linepick {

// Serves one request of the client connected on pipe (an overlapped instance), then lets it go: a client that sends
// what is no request, or nothing for RequestWaitMs, is let go unanswered. Every request reads programFolder +
// "Linepick.ini" afresh; nothing of the client but the line number counts. A switch takes the machine-wide SwitchLock
// (waiting clients hear how long they have waited) and runs to its end even when its client goes away; stop
// (manual-reset) ends the wait for a request or for the lock, and lets a running switch start no further command.
// A switch runs over all the service's lines (another line's connection may get its automatic metric back) and ends
// with the marks of the reading that decided it; lastSwitched (the server's, for its life) is the line the marks
// name among lines that share gateway and connection.
void ServeServiceClient(HANDLE pipe, const std::wstring& programFolder, HANDLE stop, LastSwitchedLine& lastSwitched);

}  // namespace linepick

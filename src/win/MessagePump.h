// Taking window messages off the queue: the program's loop, and the short pumps inside a switch.
#pragma once
#include <windows.h>

namespace linepick {

// Handles every waiting message, then returns; Tab, Enter and Space work in window.
// A quit request met on the way is put back for the main loop.
void ProcessWaitingMessages(HWND window);

// Waits up to timeoutMs for object to be signalled (object may be null: then it only waits),
// handling the window's messages meanwhile so the window repaints and answers the system.
// True when object was signalled (an abandoned mutex counts: the caller owns it); false on time-out, on a failed wait or when a quit request
// arrived (it is put back for the main loop).
bool WaitHandlingMessages(HWND window, HANDLE object, DWORD timeoutMs);

// The program's message loop; ends when the quit request arrives.
void RunMessageLoop(HWND window);

}  // namespace linepick

// Taking window messages off the queue: the program's loop, and the short pumps inside a switch.
#pragma once
#include <windows.h>

// Handles every waiting message, then returns; Tab, Enter and Space work in window.
// A quit request met on the way is put back for the main loop.
void ProcessWaitingMessages(HWND window);

// The program's message loop; ends when the quit request arrives.
void RunMessageLoop(HWND window);

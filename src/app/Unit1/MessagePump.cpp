// Taking window messages off the queue, with keyboard navigation among the line buttons.
#include "MessagePump.h"

namespace {
void Dispatch(HWND window, MSG& message) {
    if (window && ::IsWindow(window) && ::IsDialogMessageW(window, &message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}
}  // namespace

void ProcessWaitingMessages(HWND window) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(window, message);
    }
}

void RunMessageLoop(HWND window) {
    MSG message;
    // GetMessage gives -1 on failure: that ends the loop too.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(window, message);
}

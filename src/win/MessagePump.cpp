// Taking window messages off the queue, with keyboard navigation among the line buttons.
#include "MessagePump.h"

#include "WaitResult.h"

namespace linepick {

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

bool WaitHandlingMessages(HWND window, HANDLE object, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    const DWORD handleCount = object ? 1 : 0;
    for (;;) {
        const DWORD elapsed = ::GetTickCount() - start;  // unsigned difference: safe across the wrap
        if (elapsed >= timeoutMs) return false;
        const DWORD result = ::MsgWaitForMultipleObjects(handleCount, object ? &object : nullptr, FALSE,
                                                         timeoutMs - elapsed, QS_ALLINPUT);
        // An abandoned mutex is owned by the caller now, like a released one.
        if (object && SignalledOrAbandoned(result)) return true;
        if (result != WAIT_OBJECT_0 + handleCount) return false;  // time-out or failure
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The program is ending: finish the wait without the window, then hand the quit
                // request back to the main loop.
                const DWORD spent = ::GetTickCount() - start;
                const DWORD rest = spent >= timeoutMs ? 0 : timeoutMs - spent;
                bool signalled = false;
                if (object) {
                    signalled = SignalledOrAbandoned(::WaitForSingleObject(object, rest));
                } else {
                    ::Sleep(rest);
                }
                ::PostQuitMessage(static_cast<int>(message.wParam));
                return signalled;
            }
            Dispatch(window, message);
        }
    }
}

void RunMessageLoop(HWND window) {
    MSG message;
    // GetMessage gives -1 on failure: that ends the loop too.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(window, message);
}

}  // namespace linepick

// The switch's window side: a click on a line button (or "/LINE:n") runs the switch, waits for another copy's lock,
// decides whether the window closes, and keeps the process's exit code.
#pragma once
#include <windows.h>

#include <cstddef>
#include <optional>

namespace linepick {

class MainWindow;

class LineButtonClick {
public:
    // Runs the switch for the line of sender, a line button of window, then closes the window unless it is to
    // stay open. Nothing while a switch runs or the window is closing.
    void OnClick(MainWindow& window, HWND sender);

    // "/LINE:n" on the command line: once the window is shown, line n's switch runs as if its button had been
    // clicked. Posted as message, so it starts from the message loop with the window painted.
    void RequestLine(MainWindow& window, UINT message);
    // The posted request, taken from the queue.
    void RunRequestedLine(MainWindow& window);

    // A close the user asks for while a switch runs waits for its end (no further command starts): true then.
    bool DefersClose();
    // While a failed "/LINE:n" shows its outcome before the window closes: the time is up, or Esc was pressed;
    // either closes the window.
    void OnFailureShown(MainWindow& window, UINT_PTR timer);
    void OnCancelKey(const MainWindow& window);
    static constexpr UINT_PTR FailureShownTimer = 1;
    bool Switching() const { return switching_; }
    // What the process returns: 0 without "/LINE:n"; with it, the outcome of the last switch.
    int ExitCode() const { return exitCode_; }

private:
    // Closes window once the handler that asks has returned, like any close the user asks for.
    void Close(const MainWindow& window);
    // Leaves the outcome on screen for FailureShownForMs, then closes window; a click, key or close ends it sooner.
    void ShowFailureThenClose(const MainWindow& window);
    // After a switch another process ran: the exit code it gave, and the same closing decision as the window's own.
    void EndRoutedSwitch(MainWindow& window, HWND sender, std::size_t line, int code);
    // After a switch that finished: whether the internet failed to answer through line (the status bar then says so
    // and, with "/LINE:n", the exit code does).
    bool CheckInternet(MainWindow& window, std::size_t line);

    bool switching_ = false;
    bool closeRequested_ = false;  // a close that arrived while a switch ran
    bool closing_ = false;
    bool showingFailure_ = false;
    int exitCode_ = 0;
    // The line this window's own switch last finished: of lines that share gateway and connection, the PC is on it.
    std::optional<std::size_t> switchedLast_;
};

}  // namespace linepick

// The status bar's web link: owns the promotional caption and its address, or the credit line and no link while the
// companion runs, and what a click on the bar does.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace linepick {

// Window class of the companion tray program, which the maker ships and Linepick looks for: "THolvikTrayForm".
inline constexpr char CompanionWindowClass[] = "THolvikTrayForm";

class StatusBarWebLink {
public:
    // Decided once, as the window is made: while the companion runs there is no link (the credit line stays);
    // else the plain, trimmed caption, which the bar then shows, and address.
    void CheckCompanion();
    bool Attached() const { return attached_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Address() const { return address_; }

    // The hand over the bar while the link is attached; false: the bar's own cursor.
    bool SetCursorOver(HWND statusBar, HWND over, UINT hitTest) const;

    // A click on the bar of window: the address goes to openWebAddress, unless the link is not attached, an opening
    // is under way, or switching says a switch runs (the bar then shows its progress). An address not handed over
    // goes to notOpened, unless the window went or a switch began meanwhile.
    void OnClick(HWND window, const std::function<bool(HWND window, const std::string& address)>& openWebAddress,
                 const std::function<bool()>& switching,
                 const std::function<void(const std::string& address)>& notOpened);

private:
    bool opening_ = false;
    bool attached_ = true;
    std::string caption_;
    std::string address_;
};

// Hands address to the user's browser through the desktop shell, so the browser runs at the user's own level, not
// with the program's administrator rights; with no desktop shell at all (as under Wine) it is opened directly. False
// when the desktop shell fails or gives no answer within DesktopShellAnswerMs (window answers its messages meanwhile), or
// the system lacks the shell and COM functions.
bool OpenWebAddress(HWND window, const std::string& address);

// How long a desktop shell may take to take an address over before the click counts as failed.
inline constexpr DWORD DesktopShellAnswerMs = 5000;

struct WebLinkFunctions;
// OpenWebAddress with the shell and COM functions of functions (copied: the call may return before the shell).
bool OpenWebAddressThrough(HWND window, const WebLinkFunctions& functions, const std::string& address);

}  // namespace linepick

// The status bar's promotional caption, its link, and the companion check that decides on both.
#include "StatusBarLink.h"

#include <windows.h>

#include <utility>

#include "BuildSettings.h"
#include "DesktopShell.h"
#include "LinkLibraries.h"
#include "MainWindow.h"
#include "Scramble.h"
#include "TopWindowFinder.h"
#include "TrimControl.h"
#include "WideText.h"

namespace linepick {

namespace {
// Kept scrambled in the executable, so the plain texts are not found in it as they stand.
constexpr linepick::ScrambledText StoredPromoText(LINEPICK_PROMO_TEXT);
constexpr linepick::ScrambledText StoredPromoUrl(LINEPICK_PROMO_URL);

template <typename Stored>
std::string PlainText(const Stored& stored) {
    std::string text = stored.Stored();
    linepick::Unscramble(text);
    return linepick::TrimControlBytes(text);
}
}  // namespace

void CheckCompanion(MainWindow& form) {
    if (FindTopWindowByClass(CompanionWindowClass, nullptr)) {
        // The credit line set at creation stays.
        form.DetachStatusBarLink();
        return;
    }
    // Always from the stored form, so a second window never unscrambles twice.
    form.ShowPromotion(PlainText(StoredPromoText), PlainText(StoredPromoUrl));
}

void MainWindow::DetachStatusBarLink() { linkAttached_ = false; }

void MainWindow::ShowPromotion(std::string text, std::string address) {
    promoText_ = std::move(text);
    promoUrl_ = std::move(address);
    SetStatusText(AnsiToWide(promoText_));
}

bool MainWindow::OnSetCursor(HWND over, UINT hitTest) {
    if (over != statusBar_ || hitTest != HTCLIENT || !linkAttached_) return false;
    ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
    return true;
}

void MainWindow::OnStatusBarClick() {
    // The bar shows the switch's progress then; a click on it opens nothing.
    if (switching_) return;
    if (linkAttached_ && openAddress) openAddress(promoUrl_);
}

void OpenWebAddress(const std::string& address) {
    if (address.empty()) return;
    // A system without the shell or COM libraries, or without one of their functions: the click does nothing.
    const LinkFunctions* link = LinkFunctionsFromSystemFolder();
    if (link == nullptr) return;
    // This program runs elevated; a browser started from it would be too. The desktop shell
    // starts it at the user's own level. Only with no desktop shell at all (as under Wine) is
    // the address opened directly.
    if (OpenThroughDesktopShell(*link, address) != DesktopShellResult::NoDesktopShell) return;
    link->shellExecuteA(nullptr, "open", address.c_str(), "", "", SW_SHOWNORMAL);
}

}  // namespace linepick

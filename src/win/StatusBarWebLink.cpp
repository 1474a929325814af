// The status bar's promotional caption, its web link, and the companion check that decides on both.
#include "StatusBarWebLink.h"

#include <atomic>
#include <memory>

#include "BuildSettings.h"
#include "DesktopShell.h"
#include "Handles.h"
#include "MessagePump.h"
#include "Scramble.h"
#include "TopWindowFinder.h"
#include "TrimControl.h"
#include "WebLinkLibraries.h"

namespace linepick {

namespace {

// Kept scrambled in the executable, so the plain texts are not found in it as they stand.
constexpr ScrambledText StoredPromoText(LINEPICK_PROMO_TEXT);
constexpr ScrambledText StoredPromoUrl(LINEPICK_PROMO_URL);

template <typename Stored>
std::string PlainText(const Stored& stored) {
    std::string text = stored.Stored();
    Unscramble(text);
    return TrimControlBytes(text);
}

// One hand-over to the desktop shell, shared by the window and the thread that asks the shell: a shell that never
// answers keeps its thread, and the job with it, while the window goes on.
// The job keeps its own copy of the functions: its thread may outlive the caller's table.
struct DesktopShellJob {
    WebLinkFunctions functions;
    std::string address;
    std::atomic<DesktopShellResult> result{DesktopShellResult::Failed};
};

DWORD WINAPI AskDesktopShell(void* parameter) {
    const std::unique_ptr<std::shared_ptr<DesktopShellJob>> handed(
        static_cast<std::shared_ptr<DesktopShellJob>*>(parameter));
    const std::shared_ptr<DesktopShellJob> job = *handed;
    job->result = OpenThroughDesktopShell(job->functions, job->address);
    return 0;
}

// What the desktop shell made of address within the bound; Failed when it did not answer in time.
DesktopShellResult OpenThroughDesktopShellWithin(HWND window, const WebLinkFunctions& functions,
                                                 const std::string& address, DWORD boundMs) {
    auto job = std::make_shared<DesktopShellJob>();
    job->functions = functions;
    job->address = address;
    auto handed = std::make_unique<std::shared_ptr<DesktopShellJob>>(job);
    const UniqueHandle thread(::CreateThread(nullptr, 0, AskDesktopShell, handed.get(), 0, nullptr));
    if (!thread) return DesktopShellResult::Failed;
    static_cast<void>(handed.release());  // the thread owns its share now
    if (!WaitHandlingMessages(window, thread.Get(), boundMs)) return DesktopShellResult::Failed;
    return job->result.load();
}

}  // namespace

void StatusBarWebLink::CheckCompanion() {
    if (FindTopWindowByClass(CompanionWindowClass)) {
        attached_ = false;
        return;
    }
    // Always from the stored form, so a second window never unscrambles twice.
    caption_ = PlainText(StoredPromoText);
    address_ = PlainText(StoredPromoUrl);
}

bool StatusBarWebLink::SetCursorOver(HWND statusBar, HWND over, UINT hitTest) const {
    if (over != statusBar || hitTest != HTCLIENT || !attached_) return false;
    ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
    return true;
}

void StatusBarWebLink::OnClick(HWND window,
                               const std::function<bool(HWND window, const std::string& address)>& openWebAddress,
                               const std::function<bool()>& switching,
                               const std::function<void(const std::string& address)>& notOpened) {
    if (!attached_ || opening_ || !openWebAddress || switching()) return;
    // The window answers its messages while the shell is asked: a second click meanwhile opens nothing more.
    opening_ = true;
    const bool opened = openWebAddress(window, address_);
    opening_ = false;
    if (!opened && ::IsWindow(window) && !switching()) notOpened(address_);
}

bool OpenWebAddress(HWND window, const std::string& address) {
    const WebLinkFunctions* functions = WebLinkFunctionsFromSystemFolder();
    return functions != nullptr && OpenWebAddressThrough(window, *functions, address);
}

bool OpenWebAddressThrough(HWND window, const WebLinkFunctions& functions, const std::string& address) {
    if (address.empty()) return false;
    const DesktopShellResult result = OpenThroughDesktopShellWithin(window, functions, address, DesktopShellAnswerMs);
    if (result != DesktopShellResult::NoDesktopShell) return result == DesktopShellResult::Opened;
    return reinterpret_cast<INT_PTR>(functions.shellExecuteA(nullptr, "open", address.c_str(), "", "", SW_SHOWNORMAL)) >
           32;
}

}  // namespace linepick

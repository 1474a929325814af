// Starting something through the desktop's shell, so that it runs at the user's level, not ours.
#include "DesktopShell.h"

#include <windows.h>

#include <exdisp.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include "WebLinkLibraries.h"
#include "WideText.h"

namespace linepick {

namespace {

// Holds one COM interface and releases it on every path.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() { Reset(); }
    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    T** Receive() {
        Reset();
        return &pointer_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    void Reset() {
        if (pointer_) pointer_->Release();
        pointer_ = nullptr;
    }

private:
    T* pointer_ = nullptr;
};

class ComApartment {
public:
    explicit ComApartment(const WebLinkFunctions& com)
        : uninitialize_(com.coUninitialize), result_(com.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) uninitialize_();
    }

private:
    // Its own copy: the apartment is left after everything else of the call is gone.
    decltype(&::CoUninitialize) uninitialize_;
    HRESULT result_;
};

class Variant {
public:
    explicit Variant(const WebLinkFunctions& com) : com_(com) { com_.variantInit(&value_); }
    Variant(const WebLinkFunctions& com, const std::wstring& text) : Variant(com) {
        value_.vt = VT_BSTR;
        value_.bstrVal = com_.sysAllocString(text.c_str());
    }
    Variant(const WebLinkFunctions& com, long number) : Variant(com) {
        value_.vt = VT_I4;
        value_.lVal = number;
    }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { com_.variantClear(&value_); }
    VARIANT& Get() { return value_; }

private:
    const WebLinkFunctions& com_;
    VARIANT value_;
};

// The desktop window's shell dispatch object: the shell of the logged-on user, not elevated.
bool FindDesktopDispatch(const WebLinkFunctions& com, ComRef<IDispatch>& desktop) {
    ComRef<IShellWindows> shellWindows;
    if (FAILED(com.coCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                    shellWindows.ReceiveVoid()))) {
        return false;
    }
    Variant location(com);
    Variant root(com);
    long desktopWindow = 0;
    const HRESULT found = shellWindows->FindWindowSW(&location.Get(), &root.Get(), SWC_DESKTOP, &desktopWindow,
                                                     SWFO_NEEDDISPATCH, desktop.Receive());
    return found == S_OK && desktop;
}

bool FindShellDispatch(IDispatch* desktop, ComRef<IShellDispatch2>& shell) {
    ComRef<IServiceProvider> services;
    ComRef<IShellBrowser> browser;
    ComRef<IShellView> view;
    ComRef<IDispatch> viewDispatch;
    ComRef<IShellFolderViewDual> folderView;
    ComRef<IDispatch> application;
    return SUCCEEDED(desktop->QueryInterface(IID_IServiceProvider, services.ReceiveVoid())) &&
           SUCCEEDED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.ReceiveVoid())) &&
           SUCCEEDED(browser->QueryActiveShellView(view.Receive())) && view &&
           SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, viewDispatch.ReceiveVoid())) &&
           SUCCEEDED(viewDispatch->QueryInterface(IID_IShellFolderViewDual, folderView.ReceiveVoid())) &&
           SUCCEEDED(folderView->get_Application(application.Receive())) && application &&
           SUCCEEDED(application->QueryInterface(IID_IShellDispatch2, shell.ReceiveVoid()));
}

}  // namespace

DesktopShellResult OpenThroughDesktopShell(const WebLinkFunctions& com, const std::string& target) {
    ComApartment apartment(com);
    ComRef<IDispatch> desktop;
    if (!FindDesktopDispatch(com, desktop)) return DesktopShellResult::NoDesktopShell;
    ComRef<IShellDispatch2> shell;
    if (!FindShellDispatch(desktop.Get(), shell)) return DesktopShellResult::Failed;

    BSTR file = com.sysAllocString(AnsiToWide(target).c_str());
    if (!file) return DesktopShellResult::Failed;
    Variant arguments(com, std::wstring{});
    Variant folder(com, std::wstring{});
    Variant operation(com, std::wstring(L"open"));
    Variant show(com, static_cast<long>(SW_SHOWNORMAL));
    const HRESULT opened = shell->ShellExecute(file, arguments.Get(), folder.Get(), operation.Get(), show.Get());
    com.sysFreeString(file);
    return SUCCEEDED(opened) ? DesktopShellResult::Opened : DesktopShellResult::Failed;
}

}  // namespace linepick

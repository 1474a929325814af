// The Administrators' private namespace over stand-in functions (the test bed's system has none): made when new,
// opened when another copy made it, empty when it can be neither, and closed again without being destroyed.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "AdministratorsNamespace.h"

using namespace linepick;

namespace {

HANDLE const Boundary = reinterpret_cast<HANDLE>(0x1100);
HANDLE const Made = reinterpret_cast<HANDLE>(0x2200);
HANDLE const Opened = reinterpret_cast<HANDLE>(0x3300);

// What the stand-ins answer, and what they were asked.
struct StandIn {
    HANDLE boundary = Boundary;
    HANDLE made = Made;
    DWORD makeError = 0;
    std::vector<std::string> calls;
};
StandIn* standIn = nullptr;

HANDLE WINAPI CreateBoundary(LPCWSTR name, ULONG) {
    standIn->calls.push_back("create boundary " + std::string(name, name + std::wcslen(name)));
    return standIn->boundary;
}
BOOL WINAPI AddSid(HANDLE* boundary, PSID) {
    standIn->calls.push_back(*boundary == Boundary ? "add SID" : "add SID to another boundary");
    return TRUE;
}
HANDLE WINAPI CreateNamespace(LPSECURITY_ATTRIBUTES security, LPVOID boundary, LPCWSTR alias) {
    standIn->calls.push_back(std::string("create namespace ") +
                             (alias == std::wstring(L"Linepick") ? "Linepick" : "?") +
                             (boundary == Boundary && security ? "" : " without boundary or security"));
    ::SetLastError(standIn->makeError);
    return standIn->made;
}
HANDLE WINAPI OpenNamespace(LPVOID boundary, LPCWSTR alias) {
    standIn->calls.push_back(std::string("open namespace ") + (alias == std::wstring(L"Linepick") ? "Linepick" : "?") +
                             (boundary == Boundary ? "" : " without boundary"));
    return Opened;
}
BOOLEAN WINAPI CloseNamespace(HANDLE space, ULONG flags) {
    standIn->calls.push_back(std::string("close ") +
                             (space == Made     ? "made"
                              : space == Opened ? "opened"
                                                : "?") +
                             (flags == 0 ? "" : " and destroy"));
    return TRUE;
}
void WINAPI DeleteBoundary(HANDLE boundary) {
    standIn->calls.push_back(boundary == Boundary ? "delete boundary" : "delete another boundary");
}

PrivateNamespaceFunctions StandInFunctions() {
    PrivateNamespaceFunctions functions;
    functions.createBoundaryDescriptor = CreateBoundary;
    functions.addSidToBoundaryDescriptor = AddSid;
    functions.createPrivateNamespace = CreateNamespace;
    functions.openPrivateNamespace = OpenNamespace;
    functions.closePrivateNamespace = CloseNamespace;
    functions.deleteBoundaryDescriptor = DeleteBoundary;
    return functions;
}

}  // namespace

TEST(AdministratorsNamespace, IsMadeOrOpenedThroughTheSystemsFunctionsAndClosedWithoutBeingDestroyed) {
    enum class Functions { All, NoOpen };
    struct Case {
        const char* what;
        Functions functions;
        HANDLE boundary, made;
        DWORD makeError;
        bool usable;
        std::vector<std::string> calls;
    } cases[] = {
        {"the first copy makes it",
         Functions::All,
         Boundary,
         Made,
         0,
         true,
         {"create boundary Linepick", "add SID", "create namespace Linepick", "close made", "delete boundary"}},
        {"another copy made it: opened",
         Functions::All,
         Boundary,
         nullptr,
         ERROR_ALREADY_EXISTS,
         true,
         {"create boundary Linepick", "add SID", "create namespace Linepick", "open namespace Linepick", "close opened",
          "delete boundary"}},
        {"refused for another reason: empty",
         Functions::All,
         Boundary,
         nullptr,
         ERROR_ACCESS_DENIED,
         false,
         {"create boundary Linepick", "add SID", "create namespace Linepick", "delete boundary"}},
        {"no boundary: nothing further", Functions::All, nullptr, Made, 0, false, {"create boundary Linepick"}},
        {"a function missing: nothing called", Functions::NoOpen, Boundary, Made, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandIn answers{c.boundary, c.made, c.makeError, {}};
        standIn = &answers;
        PrivateNamespaceFunctions functions = StandInFunctions();
        if (c.functions == Functions::NoOpen) functions.openPrivateNamespace = nullptr;
        {
            AdministratorsNamespace space(functions);
            EXPECT_EQ(static_cast<bool>(space), c.usable);
            EXPECT_EQ(space.ObjectSecurity() != nullptr, c.usable);
        }
        EXPECT_EQ(answers.calls, c.calls);
        standIn = nullptr;
    }
}

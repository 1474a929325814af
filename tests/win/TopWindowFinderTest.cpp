// Finding a top-level window by its class name, against real windows of the test's own classes.
#include <gtest/gtest.h>

#include "TopWindowFinder.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

// The first window of the class in the system's enumeration order, read independently.
HWND FirstInEnumerationOrder(const std::string& className) {
    struct Search {
        std::string name;
        HWND found = nullptr;
    } search{className};
    ::EnumWindows(
        [](HWND wnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (ClassOf(wnd) != s->name) return TRUE;
            s->found = wnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

TEST(FindTopWindowByClass, FindsAWindowShownOrHidden) {
    TestWindowClass companion(L"THolvikTrayForm");
    ASSERT_TRUE(companion.Registered());
    EXPECT_EQ(FindTopWindowByClass("THolvikTrayForm"), nullptr);
    for (bool visible : {false, true}) {
        const HWND wnd = companion.NewWindow(visible);
        ASSERT_TRUE(wnd);
        EXPECT_EQ(FindTopWindowByClass("THolvikTrayForm"), wnd) << "visible " << visible;
        ::DestroyWindow(wnd);
    }
}

TEST(FindTopWindowByClass, IgnoresLetterCaseButNeedsTheWholeName) {
    TestWindowClass lowerCase(L"tholviktrayform");
    const HWND wnd = lowerCase.NewWindow(false);
    ASSERT_TRUE(wnd);
    EXPECT_EQ(FindTopWindowByClass("THolvikTrayForm"), wnd);
    EXPECT_EQ(FindTopWindowByClass("THOLVIKTRAYFORM"), wnd);
}

TEST(FindTopWindowByClass, APrefixSuffixOrContainingNameIsNoMatch) {
    TestWindowClass longer(L"THolvikTrayFormX");
    TestWindowClass prefixed(L"XTHolvikTrayForm");
    TestWindowClass containing(L"XTHolvikTrayFormX");
    TestWindowClass shorter(L"THolvikTray");
    for (TestWindowClass* c : {&longer, &prefixed, &containing, &shorter}) ASSERT_TRUE(c->NewWindow(false));
    EXPECT_EQ(FindTopWindowByClass("THolvikTrayForm"), nullptr);
}

TEST(FindTopWindowByClass, SeveralMatchesGiveTheFirstInEnumerationOrder) {
    TestWindowClass companion(L"THolvikTrayForm");
    const HWND first = companion.NewWindow(false);
    const HWND second = companion.NewWindow(true);
    ASSERT_TRUE(first && second);
    const HWND expected = FirstInEnumerationOrder("THolvikTrayForm");
    ASSERT_TRUE(expected == first || expected == second);
    EXPECT_EQ(FindTopWindowByClass("THolvikTrayForm"), expected);
}

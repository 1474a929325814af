// The health texts in the three languages.
#include <gtest/gtest.h>

#include "LineHealthText.h"

using namespace linepick;

TEST(LineHealthTextTest, RouterNotesSayTheStateInWords) {
    struct Case {
        RouterHealth health;
        const char* english;
        const char* simplified;
        const char* traditional;
    };
    const Case cases[] = {
        {{RouterState::Answers, 3, std::nullopt},
         "router answers, 3 ms",
         "路由器有响应，3 毫秒",
         "路由器有回應，3 毫秒"},
        {{RouterState::Silent, 0, 2000}, "router silent for 12 s", "路由器已无响应 12 秒", "路由器已無回應 12 秒"},
        {{RouterState::NotReachable, 0, std::nullopt},
         "router not reachable from this PC",
         "本机无法到达路由器",
         "本機無法連到路由器"},
        {{RouterState::Unknown, 0, std::nullopt}, "router state unknown", "路由器状态未知", "路由器狀態不明"},
        {{RouterState::NotYetAsked, 0, std::nullopt}, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouterNote(Language::English, c.health, 14999), c.english);
        EXPECT_EQ(RouterNote(Language::SimplifiedChinese, c.health, 14999), c.simplified);
        EXPECT_EQ(RouterNote(Language::TraditionalChinese, c.health, 14999), c.traditional);
    }
}

TEST(LineHealthTextTest, ButtonTextJoinsTheKnownNotes) {
    const std::string router = RouterNote(Language::English, RouterHealth{RouterState::Answers, 2, std::nullopt}, 0);
    const std::string internet = InternetNote(Language::English, InternetState::NoAnswer);
    EXPECT_EQ(LineHealthText(Language::English, "Line 1", router, internet),
              "Line 1 \xE2\x80\x94 router answers, 2 ms; internet does not answer");
    EXPECT_EQ(LineHealthText(Language::English, "Line 1", router, ""), "Line 1 \xE2\x80\x94 router answers, 2 ms");
    EXPECT_EQ(LineHealthText(Language::English, "Line 1", "", ""), "Line 1");
    EXPECT_EQ(InternetNote(Language::SimplifiedChinese, InternetState::Answers), "互联网有响应");
    EXPECT_EQ(InternetNote(Language::TraditionalChinese, InternetState::NoAnswer), "網際網路無回應");
    EXPECT_EQ(InternetNote(Language::English, InternetState::NotChecked), "");
}

TEST(LineHealthTextTest, AfterSwitchTheBarNamesLineRouterAndServer) {
    EXPECT_EQ(NoInternetAfterSwitchText(Language::English, "Fibre", RouterState::Answers, "10.0.2.53"),
              "The internet does not answer through Fibre: its router answers; DNS server 10.0.2.53 did not answer.");
    EXPECT_EQ(NoInternetAfterSwitchText(Language::English, "Fibre", RouterState::Silent, ""),
              "The internet does not answer through Fibre: its router does not answer; the system's DNS resolver "
              "did not answer.");
    EXPECT_EQ(NoInternetAfterSwitchText(Language::SimplifiedChinese, "电信", RouterState::Answers, "10.0.2.53"),
              "通过“电信”无法访问互联网：其路由器有响应；DNS 服务器 10.0.2.53 无响应。");
    EXPECT_EQ(NoInternetAfterSwitchText(Language::TraditionalChinese, "電信", RouterState::Silent, "10.0.2.53"),
              "透過「電信」無法連上網際網路：其路由器無回應；DNS 伺服器 10.0.2.53 無回應。");
    // Without an echo's word on the router (the service's lines, no echo functions), the router goes unnamed.
    EXPECT_EQ(NoInternetAfterSwitchText(Language::English, "Fibre", RouterState::NotYetAsked, ""),
              "The internet does not answer through Fibre: the system's DNS resolver did not answer.");
}

TEST(LineHealthTextTest, ShortNoteBesideTheCaption) {
    const RouterHealth answers{RouterState::Answers, 3, std::nullopt};
    const RouterHealth silent{RouterState::Silent, 0, 1000};
    EXPECT_EQ(ShortHealthNote(Language::English, answers, InternetState::Answers, 0), "3 ms");
    EXPECT_EQ(ShortHealthNote(Language::SimplifiedChinese, answers, InternetState::NoAnswer, 0),
              "3 \xE6\xAF\xAB\xE7\xA7\x92 \xE2\x9C\x95 DNS");
    EXPECT_EQ(ShortHealthNote(Language::English, silent, InternetState::NotChecked, 21500), "\xE2\x9C\x95 20 s");
    EXPECT_EQ(ShortHealthNote(Language::English, RouterHealth{RouterState::NotReachable, 0, std::nullopt},
                              InternetState::NotChecked, 0),
              "\xE2\x9C\x95");
    EXPECT_EQ(ShortHealthNote(Language::TraditionalChinese, RouterHealth{RouterState::Unknown, 0, std::nullopt},
                              InternetState::NotChecked, 0),
              "?");
    EXPECT_EQ(ShortHealthNote(Language::English, RouterHealth{}, InternetState::NotChecked, 0), "");
}

// The health texts in English, Simplified and Traditional Chinese.
#include "LineHealthText.h"

namespace linepick {

namespace {

struct HealthWords {
    const char* answers;  // + N + milliseconds
    const char* milliseconds;
    const char* silentFor;  // + N + seconds
    const char* seconds;
    const char* notReachable;
    const char* unknown;
    const char* internetAnswers;
    const char* internetSilent;
    const char* captionSeparator;
    const char* noteSeparator;
    const char* noInternetThrough;  // + caption + noInternetRest
    const char* noInternetRest;
    const char* itsRouterAnswers;
    const char* itsRouterSilent;
    const char* dnsServer;  // + server + dnsDidNotAnswer
    const char* dnsDidNotAnswer;
    const char* systemResolverDidNotAnswer;
};

constexpr HealthWords English{
    "router answers, ",
    " ms",
    "router silent for ",
    " s",
    "router not reachable from this PC",
    "router state unknown",
    "internet answers",
    "internet does not answer",
    " \xE2\x80\x94 ",
    "; ",
    "The internet does not answer through ",
    ": ",
    "its router answers",
    "its router does not answer",
    "DNS server ",
    " did not answer.",
    "the system's DNS resolver did not answer.",
};
constexpr HealthWords Simplified{
    "路由器有响应，",
    " 毫秒",
    "路由器已无响应 ",
    " 秒",
    "本机无法到达路由器",
    "路由器状态未知",
    "互联网有响应",
    "互联网无响应",
    " \xE2\x80\x94 ",
    "；",
    "通过“",
    "”无法访问互联网：",
    "其路由器有响应",
    "其路由器无响应",
    "DNS 服务器 ",
    " 无响应。",
    "系统的 DNS 解析无响应。",
};
constexpr HealthWords Traditional{
    "路由器有回應，",
    " 毫秒",
    "路由器已無回應 ",
    " 秒",
    "本機無法連到路由器",
    "路由器狀態不明",
    "網際網路有回應",
    "網際網路無回應",
    " \xE2\x80\x94 ",
    "；",
    "透過「",
    "」無法連上網際網路：",
    "其路由器有回應",
    "其路由器無回應",
    "DNS 伺服器 ",
    " 無回應。",
    "系統的 DNS 解析無回應。",
};

const HealthWords& WordsFor(Language language) {
    switch (language) {
    case Language::SimplifiedChinese:
        return Simplified;
    case Language::TraditionalChinese:
        return Traditional;
    case Language::English:
        break;
    }
    return English;
}

}  // namespace

std::string RouterNote(Language language, const RouterHealth& health, std::uint64_t nowMs) {
    const HealthWords& words = WordsFor(language);
    switch (health.state) {
    case RouterState::NotYetAsked:
        return {};
    case RouterState::Answers:
        return std::string(words.answers) + std::to_string(health.roundTripMs) + words.milliseconds;
    case RouterState::Silent: {
        const std::uint64_t since = health.silentSinceMs.value_or(nowMs);
        const std::uint64_t seconds = nowMs > since ? (nowMs - since) / 1000 : 0;
        return std::string(words.silentFor) + std::to_string(seconds) + words.seconds;
    }
    case RouterState::NotReachable:
        return words.notReachable;
    case RouterState::Unknown:
        return words.unknown;
    }
    return {};
}

std::string ShortHealthNote(Language language, const RouterHealth& health, InternetState internet,
                            std::uint64_t nowMs) {
    const HealthWords& words = WordsFor(language);
    const std::string cross = "\xE2\x9C\x95";  // the multiplication X
    std::string note;
    switch (health.state) {
    case RouterState::NotYetAsked:
        break;
    case RouterState::Answers:
        note = std::to_string(health.roundTripMs) + words.milliseconds;
        break;
    case RouterState::Silent: {
        const std::uint64_t since = health.silentSinceMs.value_or(nowMs);
        note = cross + " " + std::to_string(nowMs > since ? (nowMs - since) / 1000 : 0) + words.seconds;
        break;
    }
    case RouterState::NotReachable:
        note = cross;
        break;
    case RouterState::Unknown:
        note = "?";
        break;
    }
    if (internet == InternetState::NoAnswer) note += (note.empty() ? "" : " ") + cross + " DNS";
    return note;
}

std::string InternetNote(Language language, InternetState state) {
    const HealthWords& words = WordsFor(language);
    switch (state) {
    case InternetState::Answers:
        return words.internetAnswers;
    case InternetState::NoAnswer:
        return words.internetSilent;
    case InternetState::NotChecked:
        break;
    }
    return {};
}

std::string LineHealthText(Language language, std::string_view caption, std::string_view routerNote,
                           std::string_view internetNote) {
    const HealthWords& words = WordsFor(language);
    std::string text(caption);
    if (routerNote.empty() && internetNote.empty()) return text;
    text += words.captionSeparator;
    text += routerNote;
    if (!routerNote.empty() && !internetNote.empty()) text += words.noteSeparator;
    text += internetNote;
    return text;
}

std::string NoInternetAfterSwitchText(Language language, std::string_view caption, RouterState router,
                                      std::string_view dnsServer) {
    const HealthWords& words = WordsFor(language);
    std::string text = std::string(words.noInternetThrough) + std::string(caption) + words.noInternetRest;
    // The router is named only where its echo said something: not before one, nor without the echo functions.
    if (router == RouterState::Answers) text += std::string(words.itsRouterAnswers) + words.noteSeparator;
    if (router == RouterState::Silent || router == RouterState::NotReachable) {
        text += std::string(words.itsRouterSilent) + words.noteSeparator;
    }
    if (dnsServer.empty()) return text + words.systemResolverDidNotAnswer;
    return text + words.dnsServer + std::string(dnsServer) + words.dnsDidNotAnswer;
}

}  // namespace linepick

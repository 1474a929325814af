// The line health kept per line and put on the buttons.
#include "LineHealthView.h"

#include "WideText.h"

namespace linepick {

void LineHealthView::Forget(std::size_t lineCount) {
    routers_.assign(lineCount, RouterHealth{});
    internetLine_.reset();
    internet_ = InternetState::NotChecked;
}

void LineHealthView::Take(const ProbeFindings& findings) {
    if (routers_.size() != findings.echoes.size()) routers_.assign(findings.echoes.size(), RouterHealth{});
    for (std::size_t line = 0; line < findings.echoes.size(); ++line) {
        if (const auto& echo = findings.echoes[line]) {
            routers_[line] = AfterEcho(routers_[line], echo->outcome, echo->sentAtMs, echo->roundTripMs);
        } else if (!findings.afterSwitch) {
            routers_[line] = RouterHealth{};  // a line without a gateway has no router to ask
        }
    }
    if (findings.internetLine && findings.internetAnswers) {
        internetLine_ = findings.internetLine;
        internet_ = *findings.internetAnswers ? InternetState::Answers : InternetState::NoAnswer;
    }
}

RouterState LineHealthView::RouterOf(std::size_t line) const {
    return line < routers_.size() ? routers_[line].state : RouterState::NotYetAsked;
}

void LineHealthView::Show(LongTexts& texts, std::span<const HWND> buttons, std::span<const ConfiguredLine> lines,
                          const LanguageTexts& language, const std::vector<bool>& marked) const {
    const std::uint64_t now = ::GetTickCount64();
    for (std::size_t line = 0; line < buttons.size() && line < lines.size(); ++line) {
        const RouterHealth router = line < routers_.size() ? routers_[line] : RouterHealth{};
        // The internet's state belongs to the line it was checked through, while that line is still marked.
        const bool isMarked = line < marked.size() && marked[line];
        const InternetState internet = isMarked && internetLine_ == line ? internet_ : InternetState::NotChecked;
        const std::string routerNote = RouterNote(language.language, router, now);
        const std::string internetNote = InternetNote(language.language, internet);
        const std::string shortNote = ShortHealthNote(language.language, router, internet, now);
        const std::string full = routerNote.empty() && internetNote.empty()
                                     ? std::string()
                                     : LineHealthText(language.language, lines[line].text, routerNote, internetNote);
        texts.SetButtonNote(buttons[line], Utf8ToWide(shortNote), Utf8ToWide(full));
    }
}

}  // namespace linepick

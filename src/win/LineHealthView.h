// What the window knows of each line's health, and how its buttons show it: a short note beside the caption, the
// whole words in the tooltip.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "LineConfig.h"
#include "LineHealthProbe.h"
#include "LineHealthText.h"
#include "LongTexts.h"
#include "MessageTable.h"

namespace linepick {

class LineHealthView {
public:
    // The lines changed (the service's in place of the file's): nothing is known of them yet.
    void Forget(std::size_t lineCount);
    // A round's findings, or the check's after a switch.
    void Take(const ProbeFindings& findings);
    RouterState RouterOf(std::size_t line) const;
    // Shows what is known on buttons (one per line of lines); marked says which line's internet counts.
    void Show(LongTexts& texts, std::span<const HWND> buttons, std::span<const ConfiguredLine> lines,
              const LanguageTexts& language, const std::vector<bool>& marked) const;

private:
    std::vector<RouterHealth> routers_;
    std::optional<std::size_t> internetLine_;
    InternetState internet_ = InternetState::NotChecked;
};

}  // namespace linepick

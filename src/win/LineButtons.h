// The line buttons: one push button per configured line, kept by their handles in line order.
#pragma once
#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "ConfiguredLines.h"

namespace linepick {

// Control IDs of the line buttons: FirstLineButtonId + the line's index in its list.
inline constexpr int FirstLineButtonId = 100;

class LineButtons {
public:
    // Creates one button per line of lines in list order, edge to edge from the top of parent, with control IDs
    // FirstLineButtonId + index, and keeps their handles.
    void Create(HWND parent, std::span<const ConfiguredLine> lines, HFONT font, int width, int rowHeight);
    // Lets go of the handles: the buttons went with their parent.
    void Forget() { buttons_.clear(); }

    // The button of line index; nullptr when there is none.
    HWND Of(std::size_t index) const { return index < buttons_.size() ? buttons_[index] : nullptr; }
    // The line whose button is button; nothing for any other window.
    std::optional<std::size_t> IndexOf(HWND button) const;
    // Enables or disables every line's button, in list order.
    void EnableAll(bool enabled) const;
    // One handle per line, in list order; nullptr for a button the system could not make.
    std::span<const HWND> Handles() const { return buttons_; }

private:
    std::vector<HWND> buttons_;
};

}  // namespace linepick

// The line buttons: one push button per configured line, found again by its control ID.
#pragma once
#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>

#include "ConfiguredLines.h"

namespace linepick {

// Control IDs of the line buttons: FirstLineButtonId + the line's index in its list.
inline constexpr int FirstLineButtonId = 100;

// Creates one button per line of lines in list order, edge to edge from the top of parent,
// with control IDs FirstLineButtonId + index. extraStyle is added to each button's style (BS_NOTIFY,
// to hear of focus changes).
void CreateLineButtons(HWND parent, std::span<const ConfiguredLine> lines, HFONT font, int width, int rowHeight,
                       DWORD extraStyle = 0);

// The button of line index of lines among parent's children; nullptr when there is none.
HWND LineButtonOf(HWND parent, std::span<const ConfiguredLine> lines, std::size_t index);

// The line of lines whose button is button, a child of parent; nothing for any other window.
std::optional<std::size_t> LineIndexOfButton(HWND parent, std::span<const ConfiguredLine> lines, HWND button);

// Enables or disables the button of every line of lines among parent's children, in list order.
void EnableLineButtons(HWND parent, std::span<const ConfiguredLine> lines, bool enabled);

}  // namespace linepick

// The line buttons: one push button per entry of LineList, found again by its control ID.
#pragma once
#include <windows.h>

#include <cstddef>
#include <optional>

namespace linepick {

// Control IDs of the line buttons: FirstLineButtonId + the line's index in LineList.
inline constexpr int FirstLineButtonId = 100;

// Creates one button per record of LineList in list order, edge to edge from the top of parent,
// with control IDs FirstLineButtonId + index. extraStyle is added to each button's style (BS_NOTIFY,
// to hear of focus changes).
void CreateLineButtons(HWND parent, HFONT font, int width, int rowHeight, DWORD extraStyle = 0);

// The button of line index among parent's children; nullptr when there is none.
HWND LineButtonOf(HWND parent, std::size_t index);

// The line whose button is button, a child of parent; nothing for any other window.
std::optional<std::size_t> LineIndexOfButton(HWND parent, HWND button);

// Enables or disables the button of every line of LineList among parent's children, in list order.
void EnableLineButtons(HWND parent, bool enabled);

}  // namespace linepick

// The line buttons: one push button per entry of LineList, each tied to its record.
#pragma once
#include <windows.h>

namespace linepick {

struct LineRecord;

// Creates one button per record of LineList in list order, edge to edge from the top of parent,
// with control IDs firstId + index. Each button carries its record and the record its button.
// extraStyle is added to each button's style (BS_NOTIFY, to hear of focus changes).
void CreateLineButtons(HWND parent, HFONT font, int width, int rowHeight, int firstId, DWORD extraStyle = 0);

// The record a line button carries; nullptr for any other window.
LineRecord* LineRecordOf(HWND button);

// Enables or disables the Button of every record of LineList, in list order.
void EnableLineButtons(bool enabled);

// Clears the Button of the records whose button belongs to parent, which is going away.
void ForgetLineButtonsOf(HWND parent);

}  // namespace linepick

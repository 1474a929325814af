// The status bar's promotional caption and web link, or the credit line while the companion runs.
#pragma once
#include <string>

namespace linepick {

class MainWindow;

// Window class of the companion tray program, which the maker ships and Linepick looks for: "THolvikTrayForm".
inline constexpr char CompanionWindowClass[] = "THolvikTrayForm";

// The first step of the window's creation: the credit line and no link while the companion
// runs, else the promotional caption with the link, both in their plain, trimmed form.
void CheckCompanion(MainWindow& form);

// Hands a web address to the user's browser.
void OpenWebAddress(const std::string& address);

}  // namespace linepick

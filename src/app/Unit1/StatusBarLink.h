// The status bar's promotional caption and web link, or the credit line while the companion runs.
#pragma once
#include <string>

class TForm1;

// The caption and the address: their stored (scrambled) form until the companion check finds
// no companion, their plain, trimmed form after it.
extern std::string PromoText;
extern std::string PromoUrl;

// Class name of the companion tray program's window.
inline constexpr char CompanionWindowClass[] = "THolvikTrayForm";

// The first step of the window's creation: the credit line and no link while the companion
// runs, else the promotional caption with the link.
void CheckCompanion(TForm1& form);

// Hands a web address to the user's browser.
void OpenWebAddress(const std::string& address);

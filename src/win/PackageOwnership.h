// Whether the Windows Installer package installed Linepick on this PC (then it alone updates or removes the service).
#pragma once

namespace linepick {

// True when a product of the packages' upgrade code is installed. msi.dll is loaded from the system folder only
// for this question; where it cannot be asked, the answer is no.
bool InstalledByPackage();

}  // namespace linepick

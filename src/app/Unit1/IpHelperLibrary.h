// The IP Helper library, loaded from the system folder by its full path.
#pragma once
#include "Handles.h"

// iphlpapi.dll is not one of the system's known DLLs: imported by name, a copy planted beside the
// elevated Linepick.exe would be loaded instead. Empty when it cannot be loaded.
linepick::UniqueModule LoadIpHelperFromSystemFolder();

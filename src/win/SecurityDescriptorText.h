// A security descriptor made from its text form, owned until it goes out of scope.
#pragma once
#include <windows.h>

#include "Handles.h"

namespace linepick {

// The self-relative descriptor that text (the system's descriptor string format, as "O:SYG:SYD:P(A;;FA;;;SY)")
// describes, freed with LocalFree when the value goes; empty when the system refuses the text.
UniqueLocalMemory SecurityDescriptorFromText(const wchar_t* text);

}  // namespace linepick

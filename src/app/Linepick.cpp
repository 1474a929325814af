// Linepick's start order (the window comes with the main-window work; until then the program ends at once).
#include <windows.h>

#include "TessaroShare/TessaroShare.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return 0;
}

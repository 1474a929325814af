// Test helper: prints the gateway GetCurrentGateway reads, or "unchanged" when it left the text as it was.
#include <cstdio>
#include <string>

#include "Unit1/Unit1.h"

int main() {
    const std::string marker = "unchanged";
    std::string current = marker;
    GetCurrentGateway(current);
    std::printf("%s\n", current.c_str());
    return 0;
}

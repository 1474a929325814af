// Test helper: prints the gateway FirstAdapterGateway reads, or "unchanged" when it left the text as it was
// (to the file argv[1] when given, else to standard output).
#include <cstdio>
#include <string>

#include "GatewayQuery.h"

using namespace linepick;

int main(int argc, char** argv) {
    std::string current = "unchanged";
    FirstAdapterGateway(current);
    FILE* out = argc > 1 ? std::fopen(argv[1], "wb") : stdout;
    if (out == nullptr) return 3;
    std::fprintf(out, "%s\n", current.c_str());
    if (out != stdout) std::fclose(out);
    return 0;
}

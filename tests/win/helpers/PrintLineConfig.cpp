// Test helper: loads Linepick.ini beside itself and writes what it found, as UTF-8 lines, to the
// file named by its first argument: the outcome, the connection name, then one caption per line.
#include <windows.h>

#include <cstdio>
#include <string>

#include "TessaroShare/TessaroShare.h"
#include "Unit1/LineConfigFile.h"
#include "Unit1/Unit1.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    InitProgramFolder();
    const LineConfigLoad load = LoadLineConfig();
    std::string report = load == LineConfigLoad::Loaded ? "loaded" : load == LineConfigLoad::NoLines ? "no lines"
                                                                                                      : "unreadable";
    report += "\n" + ConnectionName + "\n";
    for (const auto& record : LineList) report += record->Text + "\n";
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 3;
    std::fwrite(report.data(), 1, report.size(), out);
    std::fclose(out);
    std::printf("code page %u\n", ::GetACP());
    return 0;
}

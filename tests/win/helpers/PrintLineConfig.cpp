// Test helper: loads Linepick.ini beside itself and writes what it found, as UTF-8 lines, to the
// file named by its first argument: the outcome, the connection name, then one caption per line.
// With a second file name, it also writes there line 1's gateway command as a started program reads
// its command line in the system's ANSI code page (the bytes the network shell sees).
#include <windows.h>

#include <cstdio>
#include <string>

#include "ExecutableFolder.h"
#include "LineConfigFile.h"
#include "LineValues.h"
#include "StepCommand.h"
#include "SystemEnvironment.h"
#include "WideText.h"

using namespace linepick;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const ConfiguredLines configured = LoadLineConfig(FindExecutableFolder());
    std::string report = configured.load == LineConfigLoad::Loaded    ? "loaded"
                         : configured.load == LineConfigLoad::NoLines ? "no lines"
                                                                      : "unreadable";
    report += "\n" + configured.connection.name + "\n";
    for (const ConfiguredLine& record : configured.lines) report += record.text + "\n";
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 3;
    std::fwrite(report.data(), 1, report.size(), out);
    std::fclose(out);
    if (argc >= 3 && !configured.lines.empty()) {
        const std::string connection = ExpandedValue(configured.connection.name, SystemEnvLookup);
        const std::wstring wide = Utf8ToWide(BuildStepCommand(GatewayTemplate, GatewayPlaceholder,
                                                              configured.lines.front().gateway, connection, AsciiUpper,
                                                              SystemEnvLookup));
        const int length = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                                 nullptr, nullptr);
        std::string ansi(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
        if (length > 0) {
            ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), length, nullptr,
                                  nullptr);
        }
        FILE* command = std::fopen(argv[2], "wb");
        if (command == nullptr) return 3;
        std::fwrite(ansi.data(), 1, ansi.size(), command);
        std::fclose(command);
    }
    std::printf("code page %u\n", ::GetACP());
    return 0;
}

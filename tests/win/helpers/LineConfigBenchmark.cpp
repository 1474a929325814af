// Benchmark (run by hand): how long loading takes for large configuration files.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "../ScratchFolder.h"
#include "LineConfigFile.h"
#include "WideText.h"

using namespace linepick;

namespace {

std::string ManySections(int sections, int remarkBytes) {
    std::string content = "[MAIN]\r\nConnectionName=LAN\r\n";
    for (int n = 1; n <= sections; ++n) {
        const std::string number = std::to_string(n);
        content.append("[").append(number).append("]\r\nText=Line ").append(number);
        content.append("\r\nGateway=192.0.2.1\r\nRemark=").append(remarkBytes, 'r').append("\r\n");
    }
    return content;
}

std::string ManyKeys(int keys) {
    std::string content = "[1]\r\n";
    for (int n = 0; n < keys; ++n) content.append("k").append(std::to_string(n)).append("=v\r\n");
    return content;
}

void Measure(const char* what, const std::string& content) {
    linepick::test::ScratchFolder folder("benchmark");
    const std::string ini = folder.Write("Linepick.ini", content);
    const auto start = std::chrono::steady_clock::now();
    const ConfiguredLines configured = LoadLineConfigFrom(AnsiToWide(ini));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                        .count();
    std::printf("%-40s %9zu bytes %6zu lines %8lld ms\n", what, content.size(), configured.lines.size(), ms);
}

}  // namespace

int main() {
    Measure("1,000 sections", ManySections(1000, 0));
    Measure("3,000 sections", ManySections(3000, 0));
    Measure("10,000 sections", ManySections(10000, 0));
    Measure("3,000 sections of 1 KB (3 MB)", ManySections(3000, 1000));
    Measure("one section, 1,600 keys", ManyKeys(1600));
    Measure("one section, 3,000 keys (list cut)", ManyKeys(3000));
    Measure("one 8 MB line", "[1]\r\nText=" + std::string(8 << 20, 'x'));
    // Unicode files go through the program's own reader instead of the profile functions.
    Measure("UTF-8 with mark, 10,000 sections", "\xEF\xBB\xBF" + ManySections(10000, 0));
    Measure("UTF-8 with mark, 3,000 sections of 1 KB", "\xEF\xBB\xBF" + ManySections(3000, 1000));
    Measure("UTF-8 with mark, one section, 3,000 keys", "\xEF\xBB\xBF" + ManyKeys(3000));
    return 0;
}

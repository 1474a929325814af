// Test helper: a network shell told what to do by its environment (which it inherits from the test). Waits
// LINEPICK_STANDIN_SLEEP_MS, prints LINEPICK_STANDIN_SAYS on its standard error, writes "ended" to the file
// LINEPICK_STANDIN_ENDED, then ends with exit code LINEPICK_STANDIN_EXIT (0 when unset).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string Variable(const char* name) {
    char value[4096];
    const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
    return length == 0 || length >= sizeof value ? std::string() : std::string(value, length);
}
}  // namespace

int main() {
    ::Sleep(static_cast<DWORD>(std::strtoul(Variable("LINEPICK_STANDIN_SLEEP_MS").c_str(), nullptr, 10)));
    const std::string says = Variable("LINEPICK_STANDIN_SAYS");
    DWORD written = 0;
    if (!says.empty())
        ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), says.data(), static_cast<DWORD>(says.size()), &written, nullptr);
    if (const std::string ended = Variable("LINEPICK_STANDIN_ENDED"); !ended.empty()) {
        if (FILE* out = std::fopen(ended.c_str(), "wb")) {
            std::fputs("ended", out);
            std::fclose(out);
        }
    }
    return std::atoi(Variable("LINEPICK_STANDIN_EXIT").c_str());
}

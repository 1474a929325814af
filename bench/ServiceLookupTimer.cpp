// What the look for the service adds to a start on a PC without it: the program's own look-up (open the pipe,
// which is not there), run many times, and the mean milliseconds one took.
//
//   ServiceLookupTimer [COUNT]     prints {"lookups": N, "mean_ms": X, "found": F} (F: how many found a pipe)
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "ServiceClient.h"

int wmain(int argc, wchar_t** argv) {
    const long count = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 1000;
    if (count <= 0) return 2;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    long found = 0;
    QueryPerformanceCounter(&start);
    for (long i = 0; i < count; ++i) {
        if (linepick::ConnectToLinepickService().lookup != linepick::ServiceLookup::NotThere) ++found;
    }
    QueryPerformanceCounter(&end);
    const double ms = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                      static_cast<double>(frequency.QuadPart);
    std::printf("{\"lookups\": %ld, \"mean_ms\": %.6f, \"found\": %ld}\n", count, ms / static_cast<double>(count),
                found);
    return 0;
}

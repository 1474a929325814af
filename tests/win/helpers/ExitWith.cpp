// Test helper: ends at once with the exit code given as argv[1].
#include <cstdlib>

int main(int argc, char** argv) { return argc > 1 ? std::atoi(argv[1]) : 0; }

// Test helper: a network shell that refuses every command it is given (exit code 1).
int main() { return 1; }

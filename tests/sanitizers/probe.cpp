// A program with one deliberate fault, for the sanitizer builds only: it reads past a heap block ("heap") or
// overflows a signed int ("overflow"), then exits 1 as a failed check would. The test command gives the
// sanitizers exit codes of their own, so this run must end with one of those and never with 1.
#include <climits>
#include <cstring>

int main(int argc, char** argv) {
    volatile int sink = 0;
    if (argc > 1 && std::strcmp(argv[1], "heap") == 0) {
        char* block = new char[4];
        sink = block[static_cast<int>(std::strlen(argv[1]))];  // one past the end
        delete[] block;
    } else {
        volatile int big = INT_MAX;
        sink = big + static_cast<int>(std::strlen(argv[0]) > 0);
    }
    return sink == 12345 ? 0 : 1;
}

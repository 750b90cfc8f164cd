// Saves a test over and over into <data folder>/KZRDAT/Smith/kill-test, each time with the test
// comment "save <n>", until it is killed. Prints "ready" once the first save is on the disk. The
// crash test kills it at random moments and checks what is left.
#include <cstdio>
#include <filesystem>
#include <string>

#include "crash/saved_test.h"
#include "model/file_util.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data(argv[1]);
    corvanta::crash::SavedTest test;
    if (!test.Load()) return 1;
    const std::filesystem::path target = corvanta::crash::KillTestPath(data);
    for (long long n = 0;; ++n) {
        const corvanta::WriteResult written = corvanta::WriteFileAtomic(target, test.Bytes(n));
        if (!written) {
            std::fprintf(stderr, "save %lld failed: %s\n", n, written.error.c_str());
            return 1;
        }
        if (n == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}

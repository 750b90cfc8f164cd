// Fuzz target: which device a port number means. The program home's comports.vxq ("n path"
// lines) and the environment's CORVANTA_COMPORTS ("n=path;n=path") are read from the same bytes,
// and the map chosen from them and a list of system ports: every entry must have a port number
// 1..255 and a path without blanks or tabs at its ends, the file's paths hold no line break and the
// environment's no ";", and the choice takes the environment's map, else the file's, else the system's ports.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/com_port_map.h"
#include "support/fuzz_support.h"

namespace {

using namespace corvanta;

void CheckMap(const ComPortMap& map, bool env) {
    for (const auto& [n, path] : map) {
        FUZZ_RULE(n >= 1 && n <= kMaxComPort);
        FUZZ_RULE(!path.empty());
        FUZZ_RULE(path.front() != ' ' && path.front() != '\t' && path.back() != ' ' && path.back() != '\t');
        if (env) {
            FUZZ_RULE(path.find(';') == std::string::npos);
        } else {
            FUZZ_RULE(path.find('\n') == std::string::npos);
            FUZZ_RULE(path.find('\r') == std::string::npos);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const ComPortMap file = ParseComPortsFile(bytes);
    CheckMap(file, false);
    const ComPortMap env = ParseComPortsEnv(bytes);
    CheckMap(env, true);

    // The environment's value is a C string: it ends at the first NUL.
    const std::string env_text(bytes.substr(0, bytes.find('\0')));
    const std::string file_text(bytes);
    std::vector<std::string> system;
    for (std::size_t start = 0; start < bytes.size() && system.size() < 300;) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        system.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const std::size_t system_count = system.size();
    for (int which = 0; which < 4; ++which) {
        const char* e = (which & 1) ? env_text.c_str() : nullptr;
        const std::string* f = (which & 2) ? &file_text : nullptr;
        const ComPortMap chosen = ChooseComPortMap(e, f, system);
        const ComPortMap from_env = e ? ParseComPortsEnv(e) : ComPortMap{};
        const ComPortMap from_file = f ? ParseComPortsFile(*f) : ComPortMap{};
        if (!from_env.empty()) {
            FUZZ_RULE(chosen == from_env);
        } else if (!from_file.empty()) {
            FUZZ_RULE(chosen == from_file);
        } else {
            // The system's ports numbered from 1 in name order, at most 255 of them.
            FUZZ_RULE(chosen.size() == std::min<std::size_t>(system_count, kMaxComPort));
            int expect = 1;
            const std::string* before = nullptr;
            for (const auto& [n, path] : chosen) {
                FUZZ_RULE(n == expect++);
                if (before) FUZZ_RULE(!(path < *before));
                before = &path;
            }
        }
    }
    return 0;
}

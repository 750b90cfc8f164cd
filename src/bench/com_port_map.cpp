/*
 * Turns text that names serial devices into a map from port number to device path, and picks one
 * such map out of three sources. Both parsers share the number check and the trimming, and they
 * skip an entry they can't read instead of failing. An empty map therefore means that a source
 * names no port, and the chooser relies on this to move on to the next one. Nothing here reads a
 * file or the environment: the caller hands in the texts and the device list.
 */
#include "bench/com_port_map.h"

#include <algorithm>

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// A port number 1..kMaxComPort made of digits only, or 0.
int PortNumber(std::string_view text) {
    const std::string t = Trim(text);
    // At most three characters reach std::stoi, so it can't overflow; "007" reads as 7, but "0007"
    // is refused.
    if (t.empty() || t.size() > 3) return 0;
    if (!std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    const int n = std::stoi(t);
    return n >= 1 && n <= kMaxComPort ? n : 0;
}

std::string TrimTabs(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace

ComPortMap ParseComPortsFile(std::string_view text) {
    ComPortMap map;
    for (std::string_view raw : SplitLines(text)) {
        const std::string line = TrimTabs(raw);
        if (line.empty() || line[0] == '\'' || line[0] == '#') continue;
        const std::size_t gap = line.find_first_of(" \t");
        if (gap == std::string::npos) continue;
        const int n = PortNumber(line.substr(0, gap));
        const std::string path = TrimTabs(std::string_view(line).substr(gap));
        if (n == 0 || path.empty()) continue;
        // A later line for the same number replaces the earlier one.
        map[n] = path;
    }
    return map;
}

ComPortMap ParseComPortsEnv(std::string_view text) {
    ComPortMap map;
    std::size_t start = 0;
    // With "<=", a text ending in ";" gives one last empty entry, which has no "=" and is skipped;
    // start then passes the size and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entry = text.substr(start, end - start);
        const std::size_t eq = entry.find('=');
        if (eq != std::string_view::npos) {
            const int n = PortNumber(entry.substr(0, eq));
            const std::string path = TrimTabs(entry.substr(eq + 1));
            if (n != 0 && !path.empty()) map[n] = path;
        }
        start = end + 1;
    }
    return map;
}

ComPortMap ChooseComPortMap(const char* env_value, const std::string* file_text,
                            std::vector<std::string> system_ports) {
    if (env_value != nullptr) {
        ComPortMap m = ParseComPortsEnv(env_value);
        if (!m.empty()) return m;
    }
    if (file_text != nullptr) {
        ComPortMap m = ParseComPortsFile(*file_text);
        if (!m.empty()) return m;
    }
    std::sort(system_ports.begin(), system_ports.end());
    ComPortMap m;
    int n = 1;
    for (const std::string& p : system_ports) {
        if (n > kMaxComPort) break;
        m[n++] = p;
    }
    return m;
}

}  // namespace corvanta

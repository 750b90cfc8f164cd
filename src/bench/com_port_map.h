// Which device a port number means: the file comports.vxq in the program home ("n path" lines),
// overridden by the environment variable CORVANTA_COMPORTS ("n=path;n=path"), else the system's
// serial ports in name order (port 1 the first).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

inline constexpr const char* kComPortsFile = "comports.vxq";
inline constexpr const char* kComPortsEnv = "CORVANTA_COMPORTS";
inline constexpr int kMaxComPort = 255;

using ComPortMap = std::map<int, std::string>;

// Lines "n path" (blank-separated; the path runs to the end of the line, trailing blanks dropped).
// Lines that are empty, start with "'" or "#", or carry no port number 1..255 are skipped.
ComPortMap ParseComPortsFile(std::string_view text);

// "n=path;n=path" entries; entries without a port number 1..255 or a path are skipped.
ComPortMap ParseComPortsEnv(std::string_view text);

// The map the program uses: the environment's when it is set and names at least one port, else
// the file's when it names one, else the system ports (sorted by name) numbered from 1.
ComPortMap ChooseComPortMap(const char* env_value, const std::string* file_text,
                            std::vector<std::string> system_ports);

}  // namespace corvanta

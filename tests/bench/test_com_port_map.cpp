/*
 * Checks how numbered com ports are matched to device paths: two parsers turn file text and an
 * environment value into maps, and a chooser takes the first source that names a port.
 */
#include <gtest/gtest.h>

#include "bench/com_port_map.h"

namespace corvanta {
namespace {

TEST(ComPortMap, FileLinesGivePortsAndPaths) {
    // Skipped are comments, the blank line, ports 0, 256 and x, and the 5 without a path. Outer
    // blanks go, inner ones stay.
    const ComPortMap m = ParseComPortsFile(
        "' serial ports of this shop\r\n1 /dev/ttyS0\r\n\r\n3   /dev/pts/7  \r\n# adapter\n4 /dev/serial/by-id/usb adapter\n"
        "0 /dev/zero\n256 /dev/x\nx /dev/y\n5\n");
    const ComPortMap want{{1, "/dev/ttyS0"}, {3, "/dev/pts/7"}, {4, "/dev/serial/by-id/usb adapter"}};
    EXPECT_EQ(m, want);
}

TEST(ComPortMap, EnvironmentEntries) {
    const ComPortMap want{{2, "/dev/pts/3"}, {10, "/tmp/a=b"}};
    // Only the first equals sign splits an entry, so /tmp/a=b stays whole.
    EXPECT_EQ(ParseComPortsEnv("2=/dev/pts/3;;x=/dev/q;10=/tmp/a=b;7="), want);
    EXPECT_TRUE(ParseComPortsEnv("").empty());
}

TEST(ComPortMap, EnvironmentBeatsFileBeatsSystemPorts) {
    const std::string file = "1 /dev/ttyUSB0\n";
    const std::vector<std::string> sys{"/dev/ttyS1", "/dev/ttyS0"};
    EXPECT_EQ(ChooseComPortMap("3=/dev/pts/9", &file, sys), (ComPortMap{{3, "/dev/pts/9"}}));
    EXPECT_EQ(ChooseComPortMap(nullptr, &file, sys), (ComPortMap{{1, "/dev/ttyUSB0"}}));
    // An environment value that names no port does not hide the file.
    EXPECT_EQ(ChooseComPortMap("junk", &file, sys), (ComPortMap{{1, "/dev/ttyUSB0"}}));
    // System ports are sorted before being numbered from 1.
    EXPECT_EQ(ChooseComPortMap(nullptr, nullptr, sys), (ComPortMap{{1, "/dev/ttyS0"}, {2, "/dev/ttyS1"}}));
}

}  // namespace
}  // namespace corvanta

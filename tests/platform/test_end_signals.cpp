// The system's requests to end (SIGTERM, SIGHUP, SIGINT) reach the event loop as a Qt signal; the
// handler itself only writes to a pipe.
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/end_signals.h"

namespace corvanta {
namespace {

TEST(EndSignals, EachSignalReachesTheEventLoop) {
    EndSignals end;
    ASSERT_TRUE(end.Installed());
    std::vector<int> got;
    QObject::connect(&end, &EndSignals::EndRequested, [&](int number) { got.push_back(number); });
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        got.clear();
        ASSERT_EQ(0, ::raise(number));
        EXPECT_TRUE(got.empty()) << "nothing runs inside the handler";
        EXPECT_TRUE(QTest::qWaitFor([&]() { return !got.empty(); }, 5000)) << number;
        EXPECT_EQ(got, std::vector<int>{number});
    }
    // Two at once are one request to end.
    got.clear();
    ::raise(SIGTERM);
    ::raise(SIGHUP);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !got.empty(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(1u, got.size());
}

}  // namespace
}  // namespace corvanta

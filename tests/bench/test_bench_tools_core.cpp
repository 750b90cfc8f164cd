// The FlowCom's units and bench-type checks, re-zero, the debug log's lines, the speed entry and
// the com-port tester.
#include <gtest/gtest.h>

#include "bench/com_port_test.h"
#include "bench/flowcom_block.h"
#include "bench/flowcom_block_build.h"
#include "bench/flowcom_ranges.h"
#include "bench/readings_run.h"
#include "flowcom_test_support.h"
#include "model/text_conv.h"
#include "support/scripted_com_port.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedComPort;
using testing::ScriptedPrompt;

// Takes the standard fields and replaces the three unit codes, so two blocks built here differ in
// nothing but units and a changed message must come from them.
std::string Block(int pres_units, const char* flow_units, const char* vel_units) {
    FlowComBlockFields f = testing::StdFlowComFields();
    f.pres_units = pres_units;
    f.flow_units = flow_units;
    f.vel_units = vel_units;
    return MakeFlowComBlock(f);
}

TEST(FlowComChecks, UnitsLines) {
    // Codes 0, 10 and 14 agree with a program set to English, and 2, 11 and 15 with one set to
    // metric. The first argument of UnitsCheckMessage is true for a metric program, and full
    // agreement gives an empty text.
    const std::string english = Block(0, "10", "14");
    const std::string metric = Block(2, "11", "15");
    EXPECT_EQ(UnitsCheckMessage(false, english, true), "");
    EXPECT_EQ(UnitsCheckMessage(true, metric, true), "");
    const std::string tail =
        "\rYou can change the units used by the program by clicking on Preferences at the top of the Main Screen and "
        "then changing Units (English or Metric) in the lower right corner.  You can also change the units displayed "
        "on the FlowCom by referring to your FlowCom instructions.\r\rData IS STILL ACCURATE if the units used by the "
        "program are the units you want to use.";
    const std::string head = "The program is currently displaying different units than what the FlowCom is using:\r\r";
    // The message names the units the program uses, not those of the FlowCom. The last argument
    // decides whether velocity is compared: with false the third line is missing although the
    // velocity codes still differ.
    EXPECT_EQ(UnitsCheckMessage(true, english, true),
              head + "  -  Program using CM Water for Test Pressure (metric)\r  -  Program using Liters/Sec (LPS) for "
                     "Flow (metric)\r  -  Program using Meters/Sec (m/Sec) for Velocity (metric)\r" + tail);
    EXPECT_EQ(UnitsCheckMessage(true, english, false),
              head + "  -  Program using CM Water for Test Pressure (metric)\r  -  Program using Liters/Sec (LPS) for "
                     "Flow (metric)\r" + tail);
    EXPECT_EQ(UnitsCheckMessage(false, metric, true),
              head + "  -  Program using Inches Water for Test Pressure\r  -  Program using Cubic Feet/Min (CFM) for "
                     "Flow\r  -  Program using Feet/Sec (Ft/Sec) for Velocity\r" + tail);
    // A third flow unit is reported under both preferences.
    EXPECT_NE(UnitsCheckMessage(false, Block(0, "12", "14"), false).find("Cubic Feet/Min"), std::string::npos);
    // Code 12 is neither 10 nor 11, so the flow line must appear even where pressure agrees with
    // the program, as it does here with code 2 and metric.
    EXPECT_NE(UnitsCheckMessage(true, Block(2, "12", "15"), false).find("Liters/Sec"), std::string::npos);
}

// The index is the program's bench type and the code is what the FlowCom reports. They are not the
// same numbering: indexes 1 and 2 share code 1, so from index 3 on the code is one lower, as in 4
// with 3. Index 9 accepts both codes tried with it, and -1, a blank spec, matches too.
TEST(FlowComChecks, BenchTypes) {
    struct Case {
        int index, code;
        bool match;
    } cases[] = {{0, 0, true}, {1, 1, true}, {2, 1, true}, {2, 2, false}, {3, 2, true}, {4, 3, true},
                 {4, 2, false}, {5, 4, true}, {6, 5, true}, {6, 6, false}, {9, 0, true}, {9, 6, true},
                 {-1, 3, true}};
    for (const Case& c : cases) EXPECT_EQ(BenchTypeMatches(c.index, c.code), c.match) << c.index << " " << c.code;
    const std::vector<std::string> list = {"SF60", "SF110", "SF110 + 100"};
    EXPECT_EQ(BenchTypeName(2, list), "SF110 + 100");
    EXPECT_EQ(BenchTypeName(-1, list), "");  // a blank spec
    EXPECT_EQ(BenchTypeName(3, list), "");   // past the list
    EXPECT_EQ(FlowComTypeName(5), "SF1020");
    EXPECT_EQ(FlowComTypeName(7), " ???");
    EXPECT_EQ(FlowComTypeName(-2), " ???");
}

TEST(FlowComChecks, RangeFlowsInTheTestsUnit) {
    // The flag asks for metric: 300 CFM times 0.472 is 141.6 litres per second. Without it the
    // flow comes back unchanged.
    EXPECT_DOUBLE_EQ(RangeFlowInTestUnits(300, false), 300);
    EXPECT_DOUBLE_EQ(RangeFlowInTestUnits(300, true), 141.6);
    // The panel builds three text columns that must keep the same number of lines to stay aligned.
    // A first argument of 0 labels the row Int and 1 labels it Exh, and a blank line parts the two
    // groups in all three columns. The FlowCom's flow is rounded to one decimal, 62.49 to 62.5,
    // while the program's text goes in as given.
    RangePanel p;
    p.Add(0, 1, 62.49, "60");
    p.EndIntake();
    p.Add(1, 1, 47.08, "45");
    EXPECT_EQ(p.range, "Range\r\n\r\n Int 1\r\n\r\n Exh 1\r\n");
    EXPECT_EQ(p.flowcom, "FlowCom\r\n\r\n62.5\r\n\r\n47.1\r\n");
    EXPECT_EQ(p.program, "Program\r\n\r\n60\r\n\r\n45\r\n");
}

TEST(ReZero, Corrections) {
    // An average of 0.5 on a sensor whose factor is 2: 0.25.
    ReZeroResult r = ComputeReZero({2.5, 5, 0}, {2, 0, 1}, {0.25, 1, 0});
    // The first argument holds sums of five readings, not averages: 2.5 / 5 is 0.5, and divided by
    // the factor 2 that gives 0.25. The third argument holds the corrections in use until now,
    // which decide whether anything changed.
    EXPECT_DOUBLE_EQ(r.corr[0], 0.25);
    EXPECT_DOUBLE_EQ(r.corr[1], 1);  // a factor of 0: the plain average
    // Dividing by the factor must be skipped when it is 0, so 5 / 5 stays 1.
    EXPECT_DOUBLE_EQ(r.corr[2], 0);
    EXPECT_FALSE(r.changed);
    // A change of exactly 1 asks nothing; 1.01 asks.
    EXPECT_FALSE(ComputeReZero({5, 0, 0}, {1, 1, 1}, {0, 0, 0}).changed);
    // 5.05 / 5 is 1.01, just over the limit of 1 from the old correction of 0.
    EXPECT_TRUE(ComputeReZero({5.05, 0, 0}, {1, 1, 1}, {0, 0, 0}).changed);
    // The size of the change counts, not its sign, and one sensor is enough: here the third goes
    // from -1.01 to 0.
    EXPECT_TRUE(ComputeReZero({0, 0, 0}, {1, 1, 1}, {0, 0, -1.01}).changed);
}

TEST(DebugLog, OpenLineAndSpeedEntry) {
    // Str puts a space in front of a positive number where a minus sign would stand, which is why
    // two spaces follow "Com". Format pads the fraction to four digits.
    EXPECT_EQ("Open Com " + Str(3) + "   " + Format(45296.125, "#######.0000"), "Open Com  3   45296.1250");
    EXPECT_EQ(LimitCompSpeed(99999), 99999);
    // Entries beyond the signed 32-bit range are held at its ends instead of wrapping round.
    // Values inside it are rounded to a whole number, so 25000.6 becomes 25001.
    EXPECT_EQ(LimitCompSpeed(1e12), 2147483647LL);
    EXPECT_EQ(LimitCompSpeed(-1e12), -2147483648LL);
    EXPECT_EQ(LimitCompSpeed(25000.6), 25001);
}

// ---- the com-port tester on a scripted port ----

class Tester : public ::testing::Test {
protected:
    // The scripted device is put on port 3 whatever n is. The expected messages must be queued on
    // the prompt before this is called, because the test runs to its end inside it.
    ComTestOutcome Run(ScriptedComPort::Answer answer, int n = 3) {
        port.AddDevice(3, std::move(answer));
        ComPortTester t(port, prompt, cancel);
        return t.Test(n, shared);
    }
    // Declared before port, which is given its address, so the clock is constructed first and
    // destroyed last.
    testing::FixedClock clock;
    ScriptedComPort port{&clock};
    ScriptedPrompt prompt;
    int cancel = 0;
    // Receives the number of the port under test. It starts at 0, so a 3 or 4 found afterwards was
    // written by the tester.
    int shared = 0;
};

TEST_F(Tester, LoopBackTalksCorrectly) {
    prompt.ExpectMessage(CR("Sent to Com 3\n\n      \"abcdefghijklmnopqrstuvwxyz\"\n\nReceived from Com 3\n\n      "
                            "\"abcdefghijklmnopqrstuvwxyz\"\n\nCom port is talking correctly.\n\nTo double check, remove "
                            "the paper clip and repeat test to check to see that the Com Port no longer 'talks "
                            "correctly'."),
                         "", Buttons::OK, Answer::OK);
    // Echoing what is written acts like the paper clip across the pins. The "AT\r" of the modem
    // stage comes back as itself too, and that must not be taken for a modem.
    EXPECT_EQ(Run([](std::string_view w) { return std::string(w); }), ComTestOutcome::Talking);
    EXPECT_EQ(shared, 3);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(Tester, ALateCarriageReturnOfTheModemStageIsNotCountedAsDropped) {
    // The CR of "AT" comes back only after the modem stage has read its two characters.
    prompt.ExpectMessage(CR("Sent to Com 3\n\n      \"abcdefghijklmnopqrstuvwxyz\"\n\nReceived from Com 3\n\n      "
                            "\"abcdefghijklmnopqrstuvwxyz\"\n\nCom port is talking correctly.\n\nTo double check, remove "
                            "the paper clip and repeat test to check to see that the Com Port no longer 'talks "
                            "correctly'."),
                         "", Buttons::OK, Answer::OK);
    bool late_cr = false;
    port.on_wait = [&] {
        if (late_cr) {
            // Cleared before the byte is delivered, so one "AT\r" yields a single late CR and
            // later waits add nothing to the alphabet's echo.
            late_cr = false;
            port.ArriveDuringWait("\r");
        }
    };
    EXPECT_EQ(Run([&](std::string_view w) {
                  if (w == "AT\r") {
                      late_cr = true;
                      return std::string("AT");
                  }
                  return std::string(w);
              }),
              ComTestOutcome::Talking);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(Tester, DroppedCharactersAndSilence) {
    prompt.ExpectMessage(CR("Sent to Com 3\n\n      \"abcdefghijklmnopqrstuvwxyz\"\n\nReceived from Com 3\n\n      "
                            "\"abcdefghijklmnopqrstuvwxy\"\n\nCom port NOT talking correctly or dropping characters."),
                         "", Buttons::OK, Answer::OK);
    // Only the 26-letter write loses its last character, so 25 letters come back. The shorter
    // modem probe is echoed whole, which keeps the fault in the alphabet stage.
    EXPECT_EQ(Run([](std::string_view w) { return std::string(w.substr(0, w.size() == 26 ? 25 : w.size())); }),
              ComTestOutcome::Dropping);
    prompt.ExpectMessage(CR("Sent to Com 4\n\n      \"abcdefghijklmnopqrstuvwxyz\"\n\nReceived from Com 4\n\n      "
                            "\" \"\n\nCom port NOT responding.  Check paper clip, cable, etc. and repeat."),
                         "", Buttons::OK, Answer::OK);
    ComPortTester t(port, prompt, cancel);
    // A port that can't be opened ends in the same report as a silent one, and shared still takes
    // the number 4.
    EXPECT_EQ(t.Test(4, shared), ComTestOutcome::NotResponding);  // no such port
    EXPECT_EQ(shared, 4);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(Tester, ModemAnsweringLowerCaseOk) {
    prompt.ExpectMessage("This port appears to be a Modem port and can not be used with this hardware.", "",
                         Buttons::OK, Answer::OK);
    // The device answers the modem probe alone and in lower case, so the tester has to recognise
    // "ok" whatever its case.
    EXPECT_EQ(Run([](std::string_view w) { return w == "AT\r" ? std::string("ok\r\n") : std::string(); }),
              ComTestOutcome::Modem);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(Tester, CancelDuringTheWaitShowsNoReport) {
    port.AddDevice(3, nullptr);
    ComPortTester t(port, prompt, cancel);
    // Cancels from inside the wait, as a click on the button would while the tester is waiting for
    // bytes. The port must still be closed on this way out.
    port.on_wait = [&] { t.Cancel(); };
    EXPECT_EQ(t.Test(3, shared), ComTestOutcome::Cancelled);
    EXPECT_TRUE(prompt.Shown().empty());
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace corvanta

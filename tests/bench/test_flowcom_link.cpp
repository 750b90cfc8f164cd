// The reading cycle and the FlowCom commands on a scripted port with a simulated FlowCom.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "bench/flowcom_frames.h"
#include "bench/flowcom_link.h"
#include "model/app_state.h"
#include "model/file_util.h"
#include "support/fixed_clock.h"
#include "support/scripted_com_port.h"
#include "support/scripted_prompt.h"
#include "tools/benchsim/flowcom_device.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::FixedClock;
using testing::InstantDelay;
using testing::ScriptedComPort;
using testing::ScriptedPrompt;

// CR turns each \n into the \r that the boxes use, so the expected texts can be written in the
// ordinary way.
const std::string kNotRespondingText = CR(
    "Electronics not responding.\n\nBe sure the serial cable is connected to both the FlowCom and your computer, and "
    "the FlowCom is turned on.\n\nTo test the com port, click on 'Close' at the top of this Flow Com menu, then click "
    "on 'Help' at the top of the Main Screen, then select 'Test Com Ports'.\n\nDo you want more details?");

// The box about answers that cannot be read, for what is wrong with them.
std::string UnreadableText(const std::string& what) {
    // The port number is fixed at 1, so tests that expect this box have to put their FlowCom on
    // port 1.
    return CR("The FlowCom on Com Port 1 answers, but its answers cannot be read (" + what +
              ").\n\nAnother device may be on this com port, or the FlowCom may be sending in another form.  To test "
              "the com port, click on 'Close' at the top of this Flow Com menu, then click on 'Help' at the top of the "
              "Main Screen, then select 'Test Com Ports'.\n\nThe program keeps asking for readings while this screen "
              "is open.\n\nDo you want more details?");
}

// The flows are listed from range 1 upwards. The device starts on range 3, so its block reports
// the third intake value, 300.02, which the fixture's compare_inputs expects too. The read-back
// test uses the fifth exhaust value, 480.
benchsim::Scenario StdScenario() {
    benchsim::Scenario s;
    s.intake_flows = {50, 100, 300.02, 450, 600, 750};
    s.exhaust_flows = {40, 80, 240, 360, 480, 600};
    return s;
}

// Runs the real FlowComLink against simulated devices. The port, the delays and the devices share
// one clock that moves only when a wait or delay is simulated, so timeouts and pauses can be
// checked to the tenth of a second without real waiting.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() : port(&clock), delay(&clock) {
        // The process id and the test's name keep the directories of tests running side by side
        // apart. This matters because the OldFlCom marker file in it changes how a later run
        // behaves.
        home = std::filesystem::temp_directory_path() /
               ("corvanta_link_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off may have left a directory of the same name, so it is emptied before
        // use.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        app.paths.home = home;
        app.test.SectionStart[1] = 0;
        app.test.Spec(1, 0) = "3";
        app.CompSpeed = 50000;  // every current computer counts as fast: 328-byte setting
        app.link.BufferSize = 328;
        // Values are shown from the third reading of an opening on; starting at 5 puts the tests
        // past that point. Tests about the first readings set the count back to 0.
        session.ReadCount = 5;
        // The link asks for these inputs through the hook. They agree with StdScenario, so a plain
        // reading finds no mismatch and sends no settings.
        hooks.compare_inputs = [this] {
            CompareInputs in;
            in.bench_type = 3;
            in.main_test_pres = 28;
            in.port_leak = "0";
            in.program_range = 3;
            in.range_flow = 300.02;
            return in;
        };
        // The string entry stands in for the screen's entry field, and both hooks work on it, so a
        // test can see what the link wrote there.
        hooks.get_entry = [this] { return entry; };
        hooks.set_entry = [this](const std::string& t) { entry = t; };
        hooks.display = [this] { ++displays; };
    }
    ~LinkTest() override { std::filesystem::remove_all(home); }

    // A FlowCom on port n.
    benchsim::FlowComDevice& AddFlowCom(int n, benchsim::Scenario s = StdScenario()) {
        // The devices are held by unique_ptr so that their addresses stay the same when the vector
        // grows. The port's callback and the returned reference both point at the device, so a
        // test that clears the list replaces the port first.
        devices.push_back(std::make_unique<benchsim::FlowComDevice>(std::move(s)));
        benchsim::FlowComDevice* d = devices.back().get();
        // The device is given the clock's present time with the bytes, which lets it check the
        // pauses between settings frames.
        port.AddDevice(n, [d, this](std::string_view bytes) {
            std::string out;
            // Replies that carry a delay are left out, so to the link they are bytes that never
            // arrive.
            for (const benchsim::Reply& r : d->Feed(bytes, clock.Timer()))
                if (r.delay_seconds <= 0) out += r.bytes;
            return out;
        });
        return *d;
    }
    // A new link object is made for each call. Whatever must last from one reading to the next,
    // such as the port found or the trouble count, therefore has to live in app.link or in the
    // session.
    FlowComLink Link() { return FlowComLink(app, session, port, prompt, delay, clock, hooks); }
    // For tests that look at the outcome or the session; the block and the value that TakeReading
    // hands back are dropped here.
    ReadingOutcome Read(int mode = 0) {
        std::string in;
        double value = 0;
        return Link().TakeReading(mode, in, value);
    }
    // Counts log lines equal to "open n", so closing the port or opening another one does not add
    // to it.
    int Opens(int n) const {
        int c = 0;
        for (const auto& l : port.log) c += l == "open " + std::to_string(n);
        return c;
    }

    std::filesystem::path home;
    AppState app;
    FlowComSession session;
    FixedClock clock;
    ScriptedComPort port;
    InstantDelay delay;
    ScriptedPrompt prompt;
    LinkHooks hooks;
    std::string entry = "0.300";
    int displays = 0;
    std::vector<std::unique_ptr<benchsim::FlowComDevice>> devices;
};

// Ports 1 and 2 cannot be opened, so the search goes on to 3 and stores it in GoodPort. With
// UseGoodPort set, the second reading opens 3 at once, without asking 1 and 2 again.
TEST_F(LinkTest, SearchFindsTheFlowComOnPort3ThenOpensItDirectly) {
    AddFlowCom(3);
    EXPECT_EQ(Read(1), ReadingOutcome::Completed);
    EXPECT_EQ(port.log, (std::vector<std::string>{"open 1", "open 2", "open 3", "close 3"}));
    EXPECT_EQ(app.link.GoodPort, 3);
    EXPECT_EQ(app.link.UseGoodPort, 1);
    EXPECT_EQ(displays, 1);
    EXPECT_NEAR(session.ReadingValue[1], 71.1 * 0.3937, 1e-9);  // inches from the third reading on
    // The log is emptied so that the next comparison shows the second reading alone.
    port.log.clear();
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
    EXPECT_EQ(port.log, (std::vector<std::string>{"open 3", "close 3"}));
    EXPECT_EQ(port.Frames().back(), DataRequestFrame());
}

// The search has to stop after one pass. If it started over after the box, a computer without a
// FlowCom would bring the same box up again and again.
TEST_F(LinkTest, NoPortAtAllEndsAfterOnePassWithOneMessage) {
    prompt.ExpectMessage("Can't find Flow Com on Com Ports 1-8.", "", Buttons::OK, Answer::OK);
    EXPECT_EQ(Read(), ReadingOutcome::NoPort);
    // Ports 1..8 once each; after the message the call ends.
    EXPECT_EQ(port.log, (std::vector<std::string>{"open 1", "open 2", "open 3", "open 4", "open 5", "open 6",
                                                  "open 7", "open 8"}));
    EXPECT_EQ(session.PortNotFound, 1);
    // While a recording waits the search ends silently, after one pass too.
    session.RecordRequest = 1;
    // Put back to 0 so that the last check can tell a silent end, which leaves the mark alone,
    // from one that shows the message and sets it.
    session.PortNotFound = 0;
    port.log.clear();
    EXPECT_EQ(Read(), ReadingOutcome::NoPort);
    EXPECT_EQ(port.log.size(), 8u);
    EXPECT_EQ(session.PortNotFound, 0);
}

TEST_F(LinkTest, ASearchFromAPortAbove1LooksAtEveryPortBeforeItSaysSo) {
    // The com-port tester last tried port 3; the FlowCom is on port 1.
    AddFlowCom(1);
    // The search starts here and goes on from 8 to 1, so ports 1 and 2 are still reached. A search
    // that ended at 8 would miss the FlowCom on port 1.
    app.link.ComPort = 3;
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
    EXPECT_EQ(port.log, (std::vector<std::string>{"open 3", "open 4", "open 5", "open 6", "open 7", "open 8",
                                                  "open 1", "close 1"}));
    EXPECT_EQ(app.link.GoodPort, 1);
    // No FlowCom anywhere: every port once, then the message.
    port = ScriptedComPort(&clock);
    // A fresh link state forgets that port 1 was good; otherwise the next reading would go
    // straight there instead of searching.
    app.link = BenchLinkState{};
    app.link.BufferSize = 328;
    app.link.ComPort = 6;
    prompt.ExpectMessage("Can't find Flow Com on Com Ports 1-8.", "", Buttons::OK, Answer::OK);
    EXPECT_EQ(Read(), ReadingOutcome::NoPort);
    EXPECT_EQ(port.log, (std::vector<std::string>{"open 6", "open 7", "open 8", "open 1", "open 2", "open 3",
                                                  "open 4", "open 5"}));
}

// With PrefValues[22] at 1 the link keeps to GoodPort and does not search. The port is missing
// altogether, so three openings are tried, then one box covers both the missing port and the
// silent electronics, and StopReadings ends further readings.
TEST_F(LinkTest, MissingBenchPortTriedThreeTimesThenOneBoxSaysBoth) {
    app.prefs.PrefValues[22] = 1;
    app.link.GoodPort = 3;
    app.link.UseGoodPort = 1;
    prompt.ExpectMessage(
        CR("Can't find Flow Com on Com Port 3.\n\nElectronics not responding.\n\nBe sure the serial cable is connected to both the FlowCom and your "
           "computer, and the FlowCom is turned on.\n\nTo test the com port, click on 'Close' at the top of this Flow "
           "Com menu, then click on 'Help' at the top of the Main Screen, then select 'Test Com Ports'.\n\nTo try "
           "different Com Ports, click on Flow Bench at top of Main Screen to choose a different Com Port #, or click "
           "on Preferences at top of Main Screen and choose to let the program try all Com Ports, 1-4."),
        "", Buttons::OK, Answer::OK);
    EXPECT_EQ(Read(), ReadingOutcome::NoPort);
    EXPECT_EQ(Opens(3), 3);
    EXPECT_EQ(app.link.StopReadings, 1);
}

TEST_F(LinkTest, SilenceRetriesOnceThenAsks) {
    app.prefs.PrefValues[22] = 1;
    app.link.GoodPort = 3;
    app.link.UseGoodPort = 1;
    benchsim::Scenario s = StdScenario();
    s.faults.push_back({benchsim::Fault::Silence, 1});
    auto& dev = AddFlowCom(3, s);
    prompt.ExpectMessage(kNotRespondingText, "Electronics Not Responding", Buttons::YesNo, Answer::No);
    EXPECT_EQ(Read(), ReadingOutcome::NoReply);
    // One reading sends its request twice: the first wait runs out, the request is repeated, and
    // the second wait runs out too. That is two waits of 5 s, while the clock's timer started at
    // 36000.
    EXPECT_EQ(dev.Requests(), 2);
    EXPECT_DOUBLE_EQ(clock.Timer() - 36000.0, 10.0);  // two waits of ReadTimeout
    EXPECT_EQ(session.Trouble, LinkTrouble::NoAnswer);
    // Readings are counted here, not requests. Three readings make the count 3 while the device
    // has seen 6 requests.
    EXPECT_EQ(session.TroubleCount, 1);
    // Said once an opening: the next readings that get no answer are only counted, for the note.
    EXPECT_EQ(Read(), ReadingOutcome::NoReply);
    EXPECT_EQ(Read(), ReadingOutcome::NoReply);
    EXPECT_EQ(dev.Requests(), 6);
    EXPECT_EQ(session.TroubleCount, 3);
    EXPECT_EQ(LinkTroubleNote(session),
              "No answer from the FlowCom on Com Port 3 (3 readings in a row asked for).  The program keeps asking; "
              "the values in grey are the last ones read.  Close this screen (Esc) to stop.");
    // Before any value was shown (from the third reading of an opening on) there is none to grey.
    FlowComSession first = session;
    first.ReadCount = 0;
    EXPECT_EQ(LinkTroubleNote(first), "No answer from the FlowCom on Com Port 3 (3 readings in a row asked for).  The "
                                      "program keeps asking.  Close this screen (Esc) to stop.");
    // Mode 3 (a read-back) ends silently.
    port.Close();
    // No box is scripted for this call: a read-back leaves it to its caller to deal with the
    // missing answer.
    EXPECT_EQ(Read(3), ReadingOutcome::NoReply);
}

// While searching, the retry moves on to the next port instead of asking the same one. Ports 2 to
// 8 do not exist here, so the search comes round to port 1 and the device sees its second request
// there. UseGoodPort stays 0, since no port has given a readable block.
TEST_F(LinkTest, SilenceWhileSearchingRetriesOnTheNextPorts) {
    benchsim::Scenario s = StdScenario();
    s.faults.push_back({benchsim::Fault::Silence, 1});
    auto& dev = AddFlowCom(1, s);
    prompt.ExpectMessage(kNotRespondingText, "Electronics Not Responding", Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessageAnyTitle(CR("Buffer Count =  0\n\nBuffer Contents: (Com  1)\n\n\nLength of buffer contents:  0"
                                    "\n\nStdCommInBufferCount =  328    ComputerSpeed =  50000\n\nFull Scale Flow (for "
                                    "present range):  0\n\nIf this is a VERY EARLY Flow Com (one of the first every "
                                    "made), be sure to tell Vestrel to assist in troubleshooting."),
                                 Buttons::OK, Answer::OK);
    EXPECT_EQ(Read(), ReadingOutcome::NoReply);
    EXPECT_EQ(dev.Requests(), 2);
    EXPECT_EQ(app.link.UseGoodPort, 0);
}

// TroublePorts is a bit mask in which bit p stands for port p, so bit 0 is unused. Asking port 3
// three times leaves one bit set, and the note speaks of one port while the count says 3.
TEST(LinkTroubleNote, ASearchOverThePortsNamesEveryPortAsked) {
    // Readings that got no answer while the program looked for the FlowCom on one port after
    // another: the note names the ports asked and the one asked now, not only the last.
    FlowComSession s;
    s.ReadCount = 0;
    s.Trouble = LinkTrouble::NoAnswer;
    struct Case {
        std::vector<int> ports;
        const char* note;
    } cases[] = {
        {{3, 3, 3}, "No answer from the FlowCom on Com Port 3 (3 readings in a row asked for)."},
        {{3, 4, 5, 6, 7, 8, 1, 2},
         "No answer from a FlowCom on Com Ports 1-8, each asked in turn (8 readings in a row asked for; now asking on "
         "Com Port 2)."},
        {{2, 3}, "No answer from a FlowCom on Com Ports 2 and 3, each asked in turn (2 readings in a row asked for; "
                 "now asking on Com Port 3)."},
        {{1, 4, 6}, "No answer from a FlowCom on Com Ports 1, 4 and 6, each asked in turn (3 readings in a row asked "
                    "for; now asking on Com Port 6)."},
    };
    // The ports are named in rising order, not in the order asked: 3 to 8 and then 1 and 2 set
    // bits 1 to 8, an unbroken run written as "1-8". Two neighbours are written "2 and 3". The
    // port asked last is kept apart in TroublePort, as the mask cannot tell it.
    for (const auto& c : cases) {
        s.TroublePorts = 0;
        for (int p : c.ports) s.TroublePorts |= 1u << static_cast<unsigned>(p);
        s.TroubleCount = static_cast<int>(c.ports.size());
        s.TroublePort = c.ports.back();
        // The rows hold the part of the note that varies; the ending is the same for them because
        // ReadCount 0 means there are no grey values to mention.
        EXPECT_EQ(LinkTroubleNote(s), std::string(c.note) + "  The program keeps asking.  Close this screen (Esc) to stop.");
    }
    // 5-8 then 1-2 skips 3 and 4: named one by one.
    s.TroublePorts = 0;
    for (int p : {5, 6, 7, 8, 1, 2}) s.TroublePorts |= 1u << static_cast<unsigned>(p);
    s.TroubleCount = 6;
    EXPECT_NE(LinkTroubleNote(s).find("Com Ports 1, 2, 5, 6, 7 and 8"), std::string::npos) << LinkTroubleNote(s);
}

// A reply that comes but breaks the block's rules is handled apart from silence. It is asked for
// again, and after the third bad one the reading ends with the box that says what is wrong, not
// the one about the cable.
TEST_F(LinkTest, RefusedRepliesRaiseBadCounts) {
    struct Case {
        benchsim::Fault fault;
        const char* what;
    } cases[] = {{benchsim::Fault::LongBlock, "too long: 329 bytes for a block of 328"},
                 {benchsim::Fault::WrongLastByte, "no end-of-block byte at the end"}};
    for (const auto& c : cases) {
        benchsim::Scenario s = StdScenario();
        // The block fills the 328-byte setting exactly, so the long-block fault with its one extra
        // byte makes 329.
        s.block_size = 328;
        s.faults.push_back({c.fault, 1});
        // The old port's callback holds a pointer to the old device, so the port is replaced
        // before the devices are cleared.
        port = ScriptedComPort(&clock);
        devices.clear();
        auto& dev = AddFlowCom(1, s);
        app.link = BenchLinkState{};
        app.link.BufferSize = 328;
        app.prefs.PrefValues[22] = 1;
        app.link.GoodPort = 1;
        app.link.UseGoodPort = 1;
        // The box is shown once an opening. Without a new session the second fault would be
        // counted silently and the scripted box would not come up.
        session = FlowComSession{};  // another opening
        session.ReadCount = 5;
        // The FlowCom answers: no word about the cable, but what is wrong with its answers.
        prompt.ExpectMessage(UnreadableText(c.what), "Electronics Answers Cannot Be Read", Buttons::YesNo, Answer::No);
        EXPECT_EQ(Read(), ReadingOutcome::NoReply);
        EXPECT_EQ(session.Trouble, LinkTrouble::Unreadable);
        EXPECT_EQ(app.link.BadCounts, 3);  // read again twice, then taken as no answer
        EXPECT_GE(dev.Requests(), 3);
        EXPECT_EQ(displays, 0);
    }
    // A block of exactly 328 bytes ending in ETX is taken.
    benchsim::Scenario s = StdScenario();
    s.block_size = 328;
    port = ScriptedComPort(&clock);
    devices.clear();
    AddFlowCom(1, s);
    // Set again because the refused readings before it may have changed the link's state; the good
    // block is to be read from port 1 directly.
    app.link.UseGoodPort = 1;
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
}

TEST_F(LinkTest, GarbledAndShortBlocksAreRefusedAndSaidToBeUnreadable) {
    app.prefs.PrefValues[22] = 1;
    app.link.GoodPort = 1;
    app.link.UseGoodPort = 1;
    benchsim::Scenario s = StdScenario();
    s.faults.push_back({benchsim::Fault::GarbledHex, 1});
    AddFlowCom(1, s);
    // A value that no reading would give, so that it can be seen further down whether a refused
    // block wrote anything.
    session.ReadingValue[1] = -7;
    prompt.ExpectMessage(UnreadableText("counts holding characters that are not hex digits"),
                         "Electronics Answers Cannot Be Read", Buttons::YesNo, Answer::No);
    EXPECT_EQ(Read(), ReadingOutcome::NoReply);
    EXPECT_EQ(session.ReadingValue[1], -7);  // nothing decoded
    EXPECT_EQ(displays, 0);
    // A block cut short: its wait runs out with half a block buffered.
    s = StdScenario();
    s.faults.push_back({benchsim::Fault::ShortBlock, 1});
    port = ScriptedComPort(&clock);
    devices.clear();
    AddFlowCom(1, s);
    session = FlowComSession{};
    // With readings already shown, the note below also has to mention the values in grey. The new
    // session would start from its own count.
    session.ReadCount = 5;
    // The 160 bytes are half of the device's 320-byte block. The 328 is the size the link was set
    // to wait for, not the size this FlowCom sends.
    prompt.ExpectMessage(UnreadableText("cut short: 160 of 328 bytes"), "Electronics Answers Cannot Be Read",
                         Buttons::YesNo, Answer::No);
    EXPECT_EQ(Read(), ReadingOutcome::NoReply);
    EXPECT_EQ(LinkTroubleNote(session),
              "The FlowCom on Com Port 1 answers, but its answer could not be read (cut short: 160 of 328 bytes).  The "
              "program keeps asking; the values in grey are the last ones read.  Close this screen (Esc) to stop.");
    // A good block ends the trouble.
    port = ScriptedComPort(&clock);
    devices.clear();
    AddFlowCom(1);
    // One good block clears the trouble and the note by itself, so the caller has nothing to
    // reset.
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
    EXPECT_EQ(session.Trouble, LinkTrouble::None);
    EXPECT_EQ(LinkTroubleNote(session), "");
}

// Answering Yes to the box shows the bytes that were received. They must be kept until then, even
// though the reading has failed and the buffer count has gone back to 0.
TEST_F(LinkTest, TheDetailsShowTheAnswerThatWasCutShort) {
    app.prefs.PrefValues[22] = 1;
    app.link.GoodPort = 1;
    app.link.UseGoodPort = 1;
    benchsim::Scenario s = StdScenario();
    s.faults.push_back({benchsim::Fault::ShortBlock, 1});
    auto& dev = AddFlowCom(1, s);
    const std::string half = dev.Block().substr(0, 160);
    std::string broken;
    std::size_t pos = 0;
    // Builds the text as the box breaks it, with a line end after every 40 characters but none
    // after the last piece. 160 bytes give pieces at 0, 40, 80 and 120 with three line ends
    // between them, which makes 160 + 3 x 2 = 166, the length the box reports.
    for (; half.size() - pos > 40; pos += 40) broken += half.substr(pos, 40) + "\r\n";
    broken += half.substr(pos);
    prompt.ExpectMessage(UnreadableText("cut short: 160 of 328 bytes"), "Electronics Answers Cannot Be Read",
                         Buttons::YesNo, Answer::Yes);
    // The \r are written out here instead of using CR, because the broken block holds \r\n pairs
    // that must stay as they are.
    prompt.ExpectMessageAnyTitle("Buffer Count =  0\r\rBuffer Contents: (Com  1)\r" + broken +
                                     "\r\rLength of buffer contents:  166\r\rStdCommInBufferCount =  328    "
                                     "ComputerSpeed =  50000\r\rFull Scale Flow (for present range):  0\r\rIf this is "
                                     "a VERY EARLY Flow Com (one of the first every made), be sure to tell Vestrel to "
                                     "assist in troubleshooting.",
                                 Buttons::OK, Answer::OK);
    EXPECT_EQ(Read(), ReadingOutcome::NoReply);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(port.IsOpen());  // the next reading starts afresh
}

TEST_F(LinkTest, LaterFlowComBlockCompleteAtEtxOnAFastComputer) {
    AddFlowCom(1);  // 320 bytes against a 328-byte setting
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
    // A single wait shows that the end byte closed the block. Had the link held out for the 8
    // bytes up to 328, the wait would have run out and a second request would have followed.
    EXPECT_EQ(port.waits, 1);
}

// The answer decides how later blocks are read. Yes lowers the size to 316 and writes the OldFlCom
// marker, so that later runs know about it; No leaves the size at 328 and is remembered in the
// session.
TEST_F(LinkTest, EarlyFlowComWithAndWithoutEtx) {
    benchsim::Scenario s = StdScenario();
    s.block_size = 308;
    const std::string question =
        CR("It appears you MAY have a very early FlowCom (one of the first ever made).  Is this possible ?\n\nOnly "
           "answer 'Yes' if you are sure this is true.  Answering 'Yes' when you have a later FlowCom (one made after "
           "1997) may cause your program to read the FlowCom inaccurately.");
    // A 308-byte block on the fast computer's 328-byte setting, with or without its ETX: the wait
    // runs out and the question comes; No keeps the setting and decodes what came. The question is
    // not asked again in the same opening of the screen (the next such block is read as it comes),
    // only at the next opening.
    for (bool etx : {true, false}) {
        s.end_with_etx = etx;
        port = ScriptedComPort(&clock);
        devices.clear();
        AddFlowCom(1, s);
        app.link.BufferSize = 328;
        // The device, the setting and the earlier answer are all put back, so that the block
        // without its end byte meets the same question as the one with it.
        session.EarlyAnsweredNo = 0;
        prompt.ExpectMessage(question, "Do You Have a Very Early FlowCom ?", Buttons::YesNo, Answer::No);
        EXPECT_EQ(Read(), ReadingOutcome::Completed) << etx;
        EXPECT_EQ(app.link.BufferSize, 328) << etx;
        EXPECT_TRUE(prompt.AllShown()) << etx;
        // Three more readings without a scripted box show that the No holds for the whole opening,
        // not just for the next reading.
        for (int again = 0; again < 3; ++again) {
            EXPECT_EQ(Read(), ReadingOutcome::Completed) << etx << again;
            EXPECT_EQ(app.link.BufferSize, 328) << etx << again;
        }
        EXPECT_TRUE(prompt.AllShown()) << etx;
        session.EarlyAnsweredNo = 0;  // the screen opened again
        prompt.ExpectMessage(question, "Do You Have a Very Early FlowCom ?", Buttons::YesNo, Answer::Yes);
        EXPECT_EQ(Read(), ReadingOutcome::Completed) << etx;
        EXPECT_EQ(app.link.BufferSize, 316) << etx;
        EXPECT_EQ(session.SlowAnswerSeconds, 0) << etx;  // waited out for the question, not late
        EXPECT_TRUE(IsFile(home / "OldFlCom")) << etx;
        // From now on a 308-byte block is complete without a question.
        const int waits = port.waits;
        EXPECT_EQ(Read(), ReadingOutcome::Completed) << etx;
        EXPECT_EQ(port.waits, waits + 1) << etx;
        // The marker has to go before the next round, which begins as a FlowCom not yet known to
        // be early.
        std::filesystem::remove(home / "OldFlCom");
    }
    // On the slower computer's 320-byte setting an early block ending in ETX is taken as it comes.
    s.end_with_etx = true;
    port = ScriptedComPort(&clock);
    devices.clear();
    AddFlowCom(1, s);
    app.link.BufferSize = 320;
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
    // The 308 bytes are taken after one wait and without the question, since 320 is not the fast
    // computer's setting that raised it above.
    EXPECT_EQ(port.waits, 1);
}

TEST_F(LinkTest, ABlockThatComesAfterItsTimeOutIsNotedAsLate) {
    app.prefs.PrefValues[22] = 1;
    app.link.GoodPort = 1;
    app.link.UseGoodPort = 1;
    session.ReadTimeout = 5;
    // A FlowCom whose block for a request comes during the wait after it: once the first wait has
    // timed out, the re-request's wait finds the first request's block.
    benchsim::FlowComDevice dev(StdScenario());
    // The device gets the request but the callback returns nothing, so the answer can reach the
    // link only through on_wait below.
    port.AddDevice(1, [&dev, this](std::string_view bytes) {
        dev.Feed(bytes, clock.Timer());
        return std::string();
    });
    std::string late;
    // On the first wait nothing is pending, so it runs out and the block is stored. On the second
    // wait the stored block arrives. std::exchange empties the store as it hands the block over,
    // so one block is not delivered twice.
    port.on_wait = [&]() {
        if (!late.empty()) port.ArriveDuringWait(std::exchange(late, {}));
        late = dev.Block();
    };
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
    // The time noted is that of the wait that ran out, 5 s, although the reading itself succeeded.
    EXPECT_DOUBLE_EQ(session.SlowAnswerSeconds, 5);
    // The range check's readings wait a second and note nothing.
    session.SlowAnswerSeconds = 0;
    session.ReadTimeout = 1;
    // Emptied so that the first wait of the next reading runs out as well; a block left over would
    // arrive at once and the case would prove nothing.
    late.clear();
    EXPECT_EQ(Read(3), ReadingOutcome::Completed);
    EXPECT_EQ(session.SlowAnswerSeconds, 0);
}

// Mode 3 hands back the full scale of the range the FlowCom is on. ReadCount stays at 0, so a
// read-back does not bring the screen nearer to showing values.
TEST_F(LinkTest, ModeThreeGivesTheRangeFullScaleOnly) {
    AddFlowCom(1);
    std::string in;
    double value = 0;
    session.ReadCount = 0;
    EXPECT_EQ(Link().TakeReading(3, in, value), ReadingOutcome::Completed);
    EXPECT_NEAR(value, 300.02, 0.005);
    EXPECT_EQ(session.ReadCount, 0);
}

// Mode 2 sends start, direction, range and end, then returns without reading. The expected bytes
// are written out instead of calling the frame functions, so a mistake in those functions would
// show here too.
TEST_F(LinkTest, ModeTwoSendsTheFourSettingsFramesEachFollowedByItsPause) {
    struct Case {
        const char* dir;
        const char* range;
        std::vector<std::string> frames;  // the bytes on the line, as the FlowCom's frame table has them
        int direction, range_taken;
    } cases[] = {
        {"1", "3", {"\x02\x04\x04\x03", "\x02\x05\x04\x31\x03", "\x02\x05\x12\x33\x03", "\x02\x04\x11\x03"}, 1, 3},
        {"0", "10", {"\x02\x04\x04\x03", "\x02\x05\x04\x30\x03", "\x02\x05\x12\x31\x30\x03", "\x02\x04\x11\x03"}, 0, 10},
    };
    for (const Case& c : cases) {
        port = ScriptedComPort(&clock);
        devices.clear();
        auto& dev = AddFlowCom(1);
        app.link = BenchLinkState{};
        app.link.BufferSize = 328;
        // The block and the value are filled beforehand to show that a sending call leaves the
        // caller's variables untouched.
        std::string in = "earlier block";
        double value = 7;
        const double start = clock.Timer();
        EXPECT_EQ(Link().TakeReading(2, in, value, c.dir, c.range), ReadingOutcome::Sent);
        // The frames replace the data request; nothing is read.
        EXPECT_EQ(port.Frames(), c.frames);
        EXPECT_EQ(port.waits, 0);
        EXPECT_EQ(in, "earlier block");
        EXPECT_EQ(value, 7);
        // 0.3 s after each frame, the last one too; then the call ends and the port is closed.
        const std::vector<double>& at = dev.FrameTimes();
        ASSERT_EQ(at.size(), 4u);
        // The frames leave at 0, 0.3, 0.6 and 0.9 s. The pause after the fourth brings the whole
        // call to 1.2 s, so a frame sent by the next call also keeps its distance.
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(at[k] - start, 0.3 * static_cast<double>(k), 1e-9) << k;
        EXPECT_NEAR(clock.Timer() - start, 1.2, 1e-9);
        EXPECT_FALSE(port.IsOpen());
        // The strict FlowCom took every frame.
        EXPECT_TRUE(dev.PacingFaults().empty()) << ::testing::PrintToString(dev.PacingFaults());
        EXPECT_EQ(dev.Direction(), c.direction);
        EXPECT_EQ(dev.Range(), c.range_taken);
    }
    // Closing the screen during the pauses ends the call after the pause under way, and ends the
    // settings change begun with its end frame: the FlowCom is not left in the middle of one.
    port = ScriptedComPort(&clock);
    devices.clear();
    auto& dev = AddFlowCom(1);
    // The hook runs inside the pause and stands for the user closing the screen then. It takes
    // effect in the first pause, so direction and range are not sent, but the end frame still is.
    delay.during = [this]() { app.link.StopReadings = 1; };
    std::string in;
    double value = 0;
    const double start = clock.Timer();
    EXPECT_EQ(Link().TakeReading(2, in, value, "1", "3"), ReadingOutcome::Stopped);
    const std::vector<std::string> start_and_end = {"\x02\x04\x04\x03", "\x02\x04\x11\x03"};
    EXPECT_EQ(port.Frames(), start_and_end);
    ASSERT_EQ(dev.FrameTimes().size(), 2u);
    EXPECT_NEAR(dev.FrameTimes()[1] - start, 0.3, 1e-9);
    EXPECT_TRUE(dev.PacingFaults().empty()) << ::testing::PrintToString(dev.PacingFaults());
    EXPECT_FALSE(dev.SettingsOpen());
    EXPECT_FALSE(port.IsOpen());
    // A close asked for during the last pause: the change is whole, and the call says it stopped.
    for (int stop_after = 2; stop_after <= 4; ++stop_after) {
        SCOPED_TRACE(stop_after);
        port = ScriptedComPort(&clock);
        devices.clear();
        auto& whole = AddFlowCom(1);
        // The stop of the round before is still set and would end this call too early.
        app.link.StopReadings = 0;
        int pauses = 0;
        // Assigned anew in each round because it refers to that round's own counter.
        delay.during = [this, &pauses, stop_after]() {
            if (++pauses == stop_after) app.link.StopReadings = 1;
        };
        EXPECT_EQ(Link().TakeReading(2, in, value, "1", "3"), ReadingOutcome::Stopped);
        EXPECT_EQ(port.Frames().back(), "\x02\x04\x11\x03");
        EXPECT_EQ(port.Frames().size(), static_cast<std::size_t>(stop_after < 4 ? stop_after + 1 : 4));
        EXPECT_FALSE(whole.SettingsOpen());
        EXPECT_TRUE(whole.PacingFaults().empty()) << ::testing::PrintToString(whole.PacingFaults());
    }
}

// Tests the simulated device itself, since the pacing checks in the link tests are worth something
// only if it really refuses frames that come too soon.
TEST(StrictFlowCom, ASettingsFrameSoonerThanItsPauseIsIgnoredAndReported) {
    benchsim::FlowComDevice dev(StdScenario());
    // Back to back, as without the pauses: only the first frame is taken.
    dev.Feed(StartSettingsFrame() + DirectionFrame("1") + RangeFrame(5) + EndSettingsFrame(), 10.0);
    // Direction and range keep their starting values, 0 and 3. Three of the four frames are
    // reported; the start frame had nothing before it to be too close to.
    EXPECT_EQ(dev.Direction(), 0);
    EXPECT_EQ(dev.Range(), 3);
    ASSERT_EQ(dev.PacingFaults().size(), 3u);
    EXPECT_EQ(dev.PacingFaults()[0],
              "settings frame 02 05 04 31 03 came 0.000 s after the previous one (0.3 s needed): ignored");
    // A data request is no settings frame; a settings frame 0.3 s after the last one taken is taken.
    dev.Feed(DataRequestFrame(), 10.1);
    // The 0.3 s count from the start frame taken at 10.0. Neither the refused frames nor the data
    // request at 10.1 start the time again.
    dev.Feed(DirectionFrame("1"), 10.3);
    EXPECT_EQ(dev.Direction(), 1);
    dev.Feed(RangeFrame(5), 10.5);  // 0.2 s later: too soon
    EXPECT_EQ(dev.Range(), 3);
    EXPECT_EQ(dev.PacingFaults().size(), 4u);
    // The test pressure's frames are settings frames too; an 'Enter' keystroke has its own delay.
    EXPECT_TRUE(benchsim::IsSettingsFrame(kCmdKey, "\x92\x01"));
    EXPECT_TRUE(benchsim::IsSettingsFrame(kCmdPressureDone, ""));
    // The Enter keystroke shares its command byte with the two pressure frames, so the argument
    // has to be looked at: 92 and 93 begin a pressure byte, 12 06 is the key.
    EXPECT_FALSE(benchsim::IsSettingsFrame(kCmdKey, "\x12\x06"));
    EXPECT_FALSE(benchsim::IsSettingsFrame(kCmdDataRequest, ""));
    EXPECT_FALSE(benchsim::IsSettingsFrame(kCmdReset, ""));
}

// Sending the settings does not prove that the FlowCom followed them, which is why the range check
// reads the full scale afterwards. In the second round the device stays on its old range, and the
// read-back shows 300.02 instead of 480.
TEST_F(LinkTest, RangeChangeReadBack) {
    // The range check sets direction and range, then reads the range's full scale back.
    for (bool never : {false, true}) {
        benchsim::Scenario s = StdScenario();
        if (never) s.faults.push_back({benchsim::Fault::RangeNeverReached, 1});
        port = ScriptedComPort(&clock);
        devices.clear();
        AddFlowCom(1, s);
        app.link = BenchLinkState{};
        app.link.BufferSize = 328;
        std::string in;
        double value = 0;
        Link().TakeReading(2, in, value, "1", "5");
        EXPECT_EQ(Link().TakeReading(3, in, value), ReadingOutcome::Completed);
        EXPECT_NEAR(value, never ? 300.02 : 480, 0.05) << never;  // exhaust range 5: 480 CFM
    }
}

// 28 inches is sent as 711 counts. No reset is needed because the first attempt reads back right,
// and the Enter keys follow as often as EnterKeyCount says.
TEST_F(LinkTest, SetTestPressureSucceedsAndSendsEnterKeys) {
    app.config.EnterKeyCount = 3;
    app.config.EnterKeyDelay = 0.5;
    session.AutoSetPressure = 1;
    session.TestPresDecimals = 1;
    session.PressureSettleTime = 10;
    benchsim::Scenario s = StdScenario();
    s.set_pressure = 0;
    auto& dev = AddFlowCom(1, s);
    Link().SetTestPressure("28");
    EXPECT_EQ(dev.SetPressure(), 711u);
    EXPECT_EQ(dev.Resets(), 0);
    EXPECT_EQ(dev.EnterKeys(), 3);
    // The entry field holds its earlier text again at the end, and the port is closed.
    EXPECT_EQ(entry, "0.300");
    EXPECT_EQ(session.SettingPressure, 0);
    // PressureSettleTime puts off recording: 10 s after 9:30:00 gives 9:30:10, so a record is not
    // taken while the pressure is still settling.
    EXPECT_EQ(session.RecordAfter, (DateTime{2026, 12, 17, 9, 30, 10}));
    EXPECT_FALSE(port.IsOpen());
}

// A reset goes between the attempts, so four attempts make three resets. The box gives the
// FlowCom's own value: 500 counts are 50.0 cm, and 50 / 2.54 = 19.6850393700787 inches.
TEST_F(LinkTest, SetTestPressureGivesUpAfterFourAttempts) {
    app.config.EnterKeyCount = 2;
    session.AutoSetPressure = 1;
    session.TestPresDecimals = 1;
    benchsim::Scenario s = StdScenario();
    s.set_pressure = 500;
    s.faults.push_back({benchsim::Fault::PressureNeverTaken, 1});
    auto& dev = AddFlowCom(1, s);
    prompt.ExpectMessage(CR("Program having problem setting test pressure to  28\n\nCurrently the Set Test Pressure "
                            "in the FlowCom is  19.6850393700787\n\nThe program will not continue trying to set test "
                            "pressure unless you close the FlowCom screen and then reopen it."),
                         "", Buttons::OK, Answer::OK);
    Link().SetTestPressure("28");
    EXPECT_EQ(dev.Resets(), 3);
    // Switched off so that the readings that follow do not start the same four attempts over
    // again.
    EXPECT_EQ(session.AutoSetPressure, 0);
    EXPECT_EQ(dev.EnterKeys(), 2);  // sent after the failure too
}

// 3000 inches would be 76200 counts, more than two bytes hold, and "28abc" must not pass as 28.
// Both are refused before anything is sent, as the empty frame list at the end shows.
TEST_F(LinkTest, PressureThatDoesNotFitIsRefused) {
    session.AutoSetPressure = 1;
    session.TestPresDecimals = 1;
    auto& dev = AddFlowCom(1);
    for (const char* bad : {"3000", "28abc"}) {
        // Each refusal switches automatic setting off, so it is switched on again for the next
        // value.
        session.AutoSetPressure = 1;
        prompt.ExpectMessage(std::string("The test pressure ") + bad +
                                 CR(" cannot be set on the FlowCom: it is not a number the FlowCom can take.\n\nThe "
                                    "program will not try to set the test pressure again until you close the FlowCom "
                                    "screen and then reopen it."),
                             "", Buttons::OK, Answer::OK);
        Link().SetTestPressure(bad);
        EXPECT_EQ(session.AutoSetPressure, 0);
    }
    EXPECT_TRUE(dev.Frames().empty());
}

TEST_F(LinkTest, ReadingCorrectsAWrongSetPressure) {
    session.AutoSetPressure = 1;
    benchsim::Scenario s = StdScenario();
    s.set_pressure = 699;  // 27.52 inches
    auto& dev = AddFlowCom(1, s);
    // The reading itself notices that 699 counts are not the 711 that 28 is sent as, and sets the
    // pressure before it returns.
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
    EXPECT_EQ(dev.SetPressure(), 711u);
    // 711 reads back as 27.992: the next reading leaves it alone.
    const auto frames = dev.Frames().size();
    EXPECT_EQ(Read(), ReadingOutcome::Completed);
    // The one extra frame is the data request. Without the comparison by counts, 27.992 against 28
    // would have the pressure set again at each reading.
    EXPECT_EQ(dev.Frames().size(), frames + 1);
}

TEST_F(LinkTest, MenuAnswers) {
    struct CountCase {
        const char* answer;
        // Answers outside the limits are pulled to the nearest one, -3 to -1 and 7 to 5, and a
        // fraction is cut off, so 2.9 gives 2.
        int want;
    } counts[] = {{"-3", -1}, {"7", 5}, {"2.9", 2}, {"0", 0}};
    for (const auto& c : counts) {
        app.config.EnterKeyCount = 3;
        prompt.ExpectInput(CR("Currently SendEnterKeystrokesAfterSetPressure% =  3\n\nHow many do you want to send (1 "
                              "- 5)?  (Enter -1 to not send any keystrokes.)"),
                           "", std::string(c.answer));
        Link().SendEnterKeystrokesMenu();
        EXPECT_EQ(app.config.EnterKeyCount, c.want) << c.answer;
    }
    struct DelayCase {
        const char* answer;
        // 0 and below become 0.1, 3 becomes 2, and 0.05 is kept as typed. The order of the rows
        // matters: the empty answer keeps the present value, which is the 0.05 of the row before
        // it.
        double want;
    } delays[] = {{"0", 0.1}, {"-1", 0.1}, {"3", 2}, {"0.05", 0.05}, {"", 0.05}};
    for (const auto& c : delays) {
        // The box quotes the delay in force, so the expected text is built from the setting that
        // the previous row left behind.
        prompt.ExpectInput(CR("Currently SendEnterKeystrokesDelayTime = ") + Str(app.config.EnterKeyDelay) +
                               CR("\n\nHow many seconds do you want to delay (.1 to 2)? "),
                           "", std::string(c.answer));
        Link().AdjustKeystrokesDelayMenu();
        EXPECT_DOUBLE_EQ(app.config.EnterKeyDelay, c.want) << c.answer;
    }
}

// Numbers outside the limits and text that is no number bring the same question again. A further
// answer is scripted for each refusal, and the last one in each list is taken.
TEST_F(LinkTest, ChangeRangesAsksUntilInRange) {
    auto& dev = AddFlowCom(1);
    for (const char* a : {"0", "11", "abc", "10"})
        prompt.ExpectInput("Enter the new flow range (from 1 to 10).", "Flow Range", std::string(a));
    for (const char* a : {"4", "61", "5"})
        prompt.ExpectInput("Enter delay time for motor (from 5 to 60).", "Delay Time", std::string(a));
    prompt.ExpectMessage("Done", "", Buttons::OK, Answer::OK);
    int range = 0;
    EXPECT_TRUE(Link().ChangeRanges(range));
    EXPECT_EQ(range, 10);
    EXPECT_EQ(dev.Range(), 10);
    // The range goes third, after the start frame and the one that switches the motor off, so the
    // range is not changed with the motor running.
    EXPECT_EQ(port.Frames()[2], RangeFrame(10));
    // Three pauses of 0.3 s, after the start, range and end frames, and two motor waits of 5 s
    // make 10.9 s.
    EXPECT_DOUBLE_EQ(delay.Total(), 0.9 + 10);

    port.writes.clear();
    // No answer stands for a cancelled box: the call returns false and the FlowCom gets nothing.
    prompt.ExpectInput("Enter the new flow range (from 1 to 10).", "Flow Range", std::nullopt);
    EXPECT_FALSE(Link().ChangeRanges(range));
    EXPECT_TRUE(port.writes.empty());
}

// While the motor waits, the status line says what the change waits for and how long is left; it
// is cleared when the change is over.
TEST_F(LinkTest, ChangeRangesSaysOnTheStatusLineWhatItWaitsFor) {
    auto& dev = AddFlowCom(1);
    std::vector<std::string> said;
    hooks.set_status = [&said](const std::string& t) { said.push_back(t); };
    prompt.ExpectInput("Enter the new flow range (from 1 to 10).", "Flow Range", "4");
    prompt.ExpectInput("Enter delay time for motor (from 5 to 60).", "Delay Time", "5");
    prompt.ExpectMessage("Done", "", Buttons::OK, Answer::OK);
    int range = 0;
    EXPECT_TRUE(Link().ChangeRanges(range));
    // Five seconds with the motor off and five with it starting give one text each second, and the
    // empty text that clears the line makes 11. So said[4] is the last of the first wait and
    // said[5] the first of the second.
    ASSERT_EQ(said.size(), 11u);
    EXPECT_EQ(said[0],
              "Changing the flow range to 4: the bench motor is off, 5 s to wait.  Close this screen (Esc) to stop "
              "the change.");
    EXPECT_EQ(said[4],
              "Changing the flow range to 4: the bench motor is off, 1 s to wait.  Close this screen (Esc) to stop "
              "the change.");
    EXPECT_EQ(said[5],
              "Changing the flow range to 4: the bench motor starts again, 5 s to wait.  Close this screen (Esc) to "
              "stop the change.");
    EXPECT_EQ(said.back(), "");
    EXPECT_EQ(dev.Range(), 4);
    EXPECT_TRUE(dev.MotorOn());
    EXPECT_FALSE(dev.SettingsOpen());
    EXPECT_EQ(session.RangeChange, 0);
}

// The screen closed during any wait of a range change: the waits end at once, the FlowCom is put
// back (motor on, out of its settings mode) and no "Done" box comes.
TEST_F(LinkTest, ChangeRangesStoppedByTheScreensClosePutsTheFlowComBack) {
    using F = std::vector<std::string>;
    struct Case {
        const char* when;
        int stop_at_wait;  // the wait (1 the start's pause, 2-6 motor off, 7 the range's pause, 8-12 motor on)
        // Which frames put the FlowCom back depends on how far the change had come. Stopped in the
        // start's pause, the motor was not yet off and the end frame is enough; later the motor is
        // switched on first and then the settings are ended.
        F frames;          // every frame sent
        // A motor wait is made of steps of 1 s, and a stop takes effect at the end of its step.
        // For the stop at wait 3 that is 0.3 for the start, 2 steps of motor off, and 0.3 each
        // after the motor-on and end frames: 2.9 s.
        double waited;     // seconds waited in all
        int range;         // the FlowCom's range afterwards
        // True just for a stop in the last pause, when the range is set, the motor runs and the
        // end frame is out, so there is nothing left to undo.
        bool returned;
    } cases[] = {
        {"start's pause", 1, F{StartSettingsFrame(), EndSettingsFrame()}, 0.3 + 0.3, 3, false},
        {"motor off", 3, F{StartSettingsFrame(), MotorFrame(0), MotorFrame(1), EndSettingsFrame()}, 0.3 + 2 + 0.6, 3,
         false},
        {"range's pause", 7, F{StartSettingsFrame(), MotorFrame(0), RangeFrame(6), MotorFrame(1), EndSettingsFrame()},
         0.3 + 5 + 0.3 + 0.6, 6, false},
        {"motor on", 9,
         F{StartSettingsFrame(), MotorFrame(0), RangeFrame(6), MotorFrame(1), EndSettingsFrame()},
         0.3 + 5 + 0.3 + 2 + 0.3, 6, false},
        {"end's pause", 13,
         F{StartSettingsFrame(), MotorFrame(0), RangeFrame(6), MotorFrame(1), EndSettingsFrame()},
         0.3 + 5 + 0.3 + 5 + 0.3, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        benchsim::FlowComDevice dev(StdScenario());
        ScriptedComPort line(&clock);
        line.AddDevice(1, [&dev, this](std::string_view bytes) {
            std::string out;
            for (const benchsim::Reply& r : dev.Feed(bytes, clock.Timer())) out += r.bytes;
            return out;
        });
        line.Open(1);
        app.link.StopReadings = 0;
        // Each case has its own delay and port, so the total and the frame list start from
        // nothing. The link is therefore built by hand below instead of through Link().
        InstantDelay waiting(&clock);
        int waits = 0;
        waiting.during = [&]() {
            if (++waits == c.stop_at_wait) app.link.StopReadings = 1;
        };
        // Starts as a text the link would not write, so the empty string at the end proves that
        // the line was cleared.
        std::string status = "unset";
        hooks.set_status = [&status](const std::string& t) { status = t; };
        prompt.ExpectInput("Enter the new flow range (from 1 to 10).", "Flow Range", "6");
        prompt.ExpectInput("Enter delay time for motor (from 5 to 60).", "Delay Time", "5");
        int range = 0;
        EXPECT_EQ(FlowComLink(app, session, line, prompt, waiting, clock, hooks).ChangeRanges(range), c.returned);
        EXPECT_EQ(line.Frames(), c.frames);
        EXPECT_NEAR(waiting.Total(), c.waited, 1e-9);
        EXPECT_EQ(dev.Range(), c.range);
        EXPECT_TRUE(dev.MotorOn());
        EXPECT_FALSE(dev.SettingsOpen());
        EXPECT_TRUE(dev.PacingFaults().empty());
        EXPECT_EQ(status, "");
        EXPECT_EQ(session.RangeChange, 0);
    }
}

// A screen already closing starts no range change on the FlowCom.
TEST_F(LinkTest, ChangeRangesOnAClosingScreenSendsNothing) {
    AddFlowCom(1);
    port.Open(1);
    app.link.StopReadings = 1;
    prompt.ExpectInput("Enter the new flow range (from 1 to 10).", "Flow Range", "2");
    prompt.ExpectInput("Enter delay time for motor (from 5 to 60).", "Delay Time", "20");
    int range = 0;
    // Both questions are still answered, but the stop is seen before the start frame, so there is
    // no settings mode to leave and no pause to wait out.
    EXPECT_FALSE(Link().ChangeRanges(range));
    EXPECT_TRUE(port.Frames().empty());
    EXPECT_DOUBLE_EQ(delay.Total(), 0);
}

// The Yes in the first box is not enough. The session's settings still stand against it, and the
// second box reports them together with the pressure asked for.
TEST_F(LinkTest, ForceSetTestPressureRefusesWhenNotAllowed) {
    entry = "28";
    prompt.ExpectMessage("Attempt to set Flow Com's Set Test Pressure to 28 ?", "", Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage("Could Not do because of some program setting:  0    0   28", "", Buttons::OK, Answer::OK);
    Link().ForceSetTestPressure();
}

// Takes every box with OK and keeps its text (the raw-data file's name holds a random number).
class RecordingPrompt : public Prompt {
public:
    // Answers OK whatever buttons the box offers. The test compares the text afterwards, because a
    // name with a random number in it cannot be scripted beforehand.
    Answer Message(const std::string& text, const std::string&, Buttons, Icon, int) override {
        texts.push_back(text);
        return Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> texts;
};

// The request holds for one reading and is cleared by it, so the second half has to set it again.
// The file is to hold the block as it was received with a line end after it.
TEST_F(LinkTest, RawDataFileAndItsFailure) {
    AddFlowCom(1);
    session.RawDataRequest = 1;
    RecordingPrompt rec;
    std::string in;
    double v = 0;
    FlowComLink(app, session, port, rec, delay, clock, hooks).TakeReading(0, in, v);
    EXPECT_EQ(session.RawDataRequest, 0);
    ASSERT_EQ(rec.texts.size(), 1u);
    const std::string suffix = " debugging file written.  Send this to Vestrel.";
    const std::string& shown = rec.texts[0];
    ASSERT_GT(shown.size(), suffix.size());
    // The box puts the file's path before a fixed ending, so cutting the ending off gives the
    // path, whatever the random part of the name is.
    const std::string path = shown.substr(0, shown.size() - suffix.size());
    EXPECT_EQ(shown.substr(path.size()), suffix);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), home);
    EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 9), "flcomdat.");
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(path, bytes, 1 << 20), ReadStatus::Ok);
    EXPECT_EQ(bytes, in + "\r\n");

    // A write that fails says so instead.
    session.RawDataRequest = 1;
    rec.texts.clear();
    {
        // The fault lasts to the end of this inner block, so just this reading's file fails, at
        // the step that renames the finished file into place.
        ScopedWriteFault fault(WriteFault::Rename);
        FlowComLink(app, session, port, rec, delay, clock, hooks).TakeReading(0, in, v);
    }
    ASSERT_EQ(rec.texts.size(), 1u);
    EXPECT_EQ(rec.texts[0].find("debugging file written"), std::string::npos);
    // The box still names the file that failed, without the words that say it was written.
    EXPECT_NE(rec.texts[0].find("flcomdat."), std::string::npos);
}

// The spec stores the port one lower than its number, so "4" means port 5. Port 3 refuses to open
// but does exist, so it is listed as possible along with port 1.
TEST_F(LinkTest, CheckComPortListsTheExistingPorts) {
    app.test.Spec(1, 7) = "4";  // port 5
    AddFlowCom(1);
    port.AddFailingDevice(3, kComDenied);
    prompt.ExpectMessage(CR("You have selected Com Port:  5\n\nThis Com Port is not available\n\nPossible Com Ports "
                            "are: 1, 3,\n\nYou will want to go into the Flow Bench specs (at the top of the main "
                            "screen) and choose one of these other Com Ports."),
                         "", Buttons::OK, Answer::OK);
    Link().CheckComPort();
    // Ports are opened to find out whether they exist; none may stay open, or the next reading
    // would find its port in use.
    EXPECT_FALSE(port.IsOpen());
}

// Two things settle the size: whether the marker file says the FlowCom is early and whether the
// computer is fast. Later FlowComs get 328 or 320, early ones 316 or 308. Deleting the marker
// takes a No to the first box and a Yes to the second.
TEST_F(LinkTest, BlockSizeOfARun) {
    struct Case {
        bool marker;
        long long speed;
        Answer first, second;
        int want;
        bool marker_kept;
    } cases[] = {
        {false, 50000, Answer::OK, Answer::OK, 328, false},
        {false, 1000, Answer::OK, Answer::OK, 320, false},
        {true, 50000, Answer::Yes, Answer::OK, 316, true},
        {true, 1000, Answer::No, Answer::No, 308, true},
        {true, 50000, Answer::No, Answer::Yes, 328, false},
    };
    for (const auto& c : cases) {
        // Forgets the size of the row before; with a size already decided, the call would ask
        // nothing and leave it as it is.
        app.link = BenchLinkState{};
        app.CompSpeed = c.speed;
        std::filesystem::remove(home / "OldFlCom");
        if (c.marker) {
            ASSERT_TRUE(static_cast<bool>(WriteFileAtomic(home / "OldFlCom", "Early FlowCom Assumed\r\n")));
        }
        if (c.marker) {
            prompt.ExpectMessage(CR("Your program has been set to assume you have a very early FlowCom (one of the "
                                    "first ever made).  The program will adjust for these readings.\n\nIs this true "
                                    "that your FlowCom was possibly produced before 1998?"),
                                 "You Have an Early FlowCom", Buttons::YesNo, c.first);
            // The second box follows only a No to the first, so scripting it for a Yes would leave
            // a box that is not shown.
            if (c.first == Answer::No)
                prompt.ExpectMessage(CR("Are you sure you want to delete the 'OldFlCom' file, which indicates you "
                                        "have an Early FlowCom ?\n\nAnswer 'Yes' and the program will now assume you "
                                        "are using a later FlowCom."),
                                     "Delete 'OldFlCom' File?", Buttons::YesNo, c.second);
        }
        Link().DecideBufferSize();
        EXPECT_EQ(app.link.BufferSize, c.want);
        EXPECT_EQ(IsFile(home / "OldFlCom"), c.marker_kept);
        // Once a run has its size, later openings ask nothing.
        Link().DecideBufferSize();
        EXPECT_EQ(app.link.BufferSize, c.want);
    }
}

// The seconds carry into minutes, days, months and the year. 86400 s after 28 February 2028 is the
// 29th, as 2028 is a leap year, and a negative number goes back, from 1 March 2026 to 28 February.
TEST(FlowComLinkDates, AddSecondsCrossesDaysAndMonths) {
    EXPECT_EQ(AddSeconds(DateTime{2026, 12, 31, 23, 59, 55}, 10), (DateTime{2027, 1, 1, 0, 0, 5}));
    EXPECT_EQ(AddSeconds(DateTime{2028, 2, 28, 12, 0, 0}, 86400), (DateTime{2028, 2, 29, 12, 0, 0}));
    EXPECT_EQ(AddSeconds(DateTime{2026, 3, 1, 0, 0, 0}, -1), (DateTime{2026, 2, 28, 23, 59, 59}));
}

TEST_F(LinkTest, StopDuringTheWaitEndsWithoutMessage) {
    benchsim::Scenario s = StdScenario();
    s.faults.push_back({benchsim::Fault::Silence, 1});
    AddFlowCom(1, s);
    // The device is silent, so the link is sure to be waiting when the stop comes. The stop must
    // be looked at before the timeout is dealt with, or the user who closed the screen would still
    // get the box about the electronics.
    port.on_wait = [this] { app.link.StopReadings = 1; };
    EXPECT_EQ(Read(), ReadingOutcome::Stopped);
}

}  // namespace
}  // namespace corvanta

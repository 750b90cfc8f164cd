// The reading cycle through QtComPort against the bench simulator on a pseudo-terminal.
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>

#include "bench/flowcom_frames.h"
#include "bench/flowcom_link.h"
#include "model/app_state.h"
#include "model/file_util.h"
#include "platform/qt_com_port.h"
#include "platform/qt_services.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

// The trailing slash matters because BenchSim appends the bare scenario name directly to this
// string.
const std::string kScenarios = std::string(CORVANTA_SOURCE_DIR) + "/tools/benchsim/scenarios/";

// One simulator process; its terminal's path is the first line it prints.
class BenchSim {
public:
    // A simulator that cannot start, or prints no line, leaves Path() empty instead of throwing.
    // That is why each test asserts on Path() before it builds a port.
    explicit BenchSim(const std::string& scenario, QStringList extra = {}) {
        proc_.setProgram(CORVANTA_BENCHSIM);
        // The extra options go in front and the scenario file stays last. The parameter is taken
        // by value, so appending to it leaves the caller's list alone.
        proc_.setArguments(extra << "--verbose" << QString::fromStdString(kScenarios + scenario));
        proc_.start();
        // Its first line, however long a loaded machine takes to start it.
        if (!proc_.waitForStarted(60000)) return;
        // waitForReadyRead may return with only part of a line, so canReadLine decides. The
        // one-second slices let the loop notice a process that has exited, while the timer caps
        // the whole wait at 60 seconds.
        QElapsedTimer t;
        t.start();
        while (!proc_.canReadLine() && proc_.state() == QProcess::Running && t.elapsed() < 60000)
            proc_.waitForReadyRead(1000);
        // trimmed() drops the line ending, which would otherwise become part of the device path.
        path_ = proc_.readLine().trimmed().toStdString();
    }
    // Asks the process to end first and kills it only after three seconds. The last wait lets
    // QProcess see the exit before proc_ is destroyed. Tests declare the simulator before the
    // port, so the port is destroyed first.
    ~BenchSim() {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.terminate();
            if (!proc_.waitForFinished(3000)) proc_.kill();
            proc_.waitForFinished(1000);
        }
    }
    const std::string& Path() const { return path_; }
    bool Running() { return proc_.state() == QProcess::Running; }
    // The frames the simulator received so far, as "02 13 03" texts.
    QStringList Frames() {
        // Reading standard error empties QProcess's buffer, so the text is gathered in log_. The
        // counts therefore cover the whole life of the simulator, not the time since the last
        // call. Nothing is waited for here.
        log_ += QString::fromLatin1(proc_.readAllStandardError());
        QStringList out;
        // The whole log is split again at each call, so a line that arrived in two pieces is whole
        // the next time. The mark "rx " is three characters, hence mid(3).
        for (const QString& line : log_.split('\n', Qt::SkipEmptyParts))
            if (line.startsWith("rx ")) out << line.mid(3);
        return out;
    }

private:
    QProcess proc_;
    std::string path_;
    QString log_;
};

// Counts the opens of each port.
class CountingPort : public ComPort {
public:
    // Holds only a reference, so the wrapped port must outlive this one.
    explicit CountingPort(ComPort& inner) : inner_(inner) {}
    int Open(int n) override {
        // Counted before the call is passed on, so failed opens count too.
        // MissingBenchPortTriedThreeTimes depends on that.
        ++opens[n];
        return inner_.Open(n);
    }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    int CommPort() const override { return inner_.CommPort(); }
    int Output(std::string_view b) override { return inner_.Output(b); }
    int InBufferCount() override { return inner_.InBufferCount(); }
    std::string Input() override { return inner_.Input(); }
    // The stop pointer is handed on as it is, so a change to the flag during a wait is visible to
    // the wrapped port.
    WaitResult WaitFor(const std::function<bool(std::string_view)>& r, double t, const int* s) override {
        return inner_.WaitFor(r, t, s);
    }
    // Keyed by port number. Tests compare the whole map, so an open of an unexpected port fails
    // them as well.
    std::map<int, int> opens;

private:
    ComPort& inner_;
};

// Expected both when nothing arrives and when the block arrives too late. Answers that arrive but
// cannot be used get UnreadableText instead.
const std::string kNotRespondingText = CR(
    "Electronics not responding.\n\nBe sure the serial cable is connected to both the FlowCom and your computer, and "
    "the FlowCom is turned on.\n\nTo test the com port, click on 'Close' at the top of this Flow Com menu, then click "
    "on 'Help' at the top of the Main Screen, then select 'Test Com Ports'.\n\nDo you want more details?");

// The one box when the bench's own port has no device.
const std::string kBenchPortGoneText = CR(
    "Can't find Flow Com on Com Port %.\n\nElectronics not responding.\n\nBe sure the serial cable is connected to "
    "both the FlowCom and your computer, and the FlowCom is turned on.\n\nTo test the com port, click on 'Close' at "
    "the top of this Flow Com menu, then click on 'Help' at the top of the Main Screen, then select 'Test Com "
    "Ports'.\n\nTo try different Com Ports, click on Flow Bench at top of Main Screen to choose a different Com Port "
    "#, or click on Preferences at top of Main Screen and choose to let the program try all Com Ports, 1-4.");
// Fills the single % of the text with the port number, so BenchPortGone(3) begins "Can't find Flow
// Com on Com Port 3."
std::string BenchPortGone(int port) {
    std::string t = kBenchPortGoneText;
    t.replace(t.find('%'), 1, std::to_string(port));
    return t;
}

// The box about answers that cannot be read (no word about the cable).
std::string UnreadableText(const std::string& what) {
    // The reason goes in the brackets. The port number is fixed at 1, so a test that expects this
    // box must put its simulator on port 1.
    return CR("The FlowCom on Com Port 1 answers, but its answers cannot be read (" + what +
              ").\n\nAnother device may be on this com port, or the FlowCom may be sending in another form.  To test "
              "the com port, click on 'Close' at the top of this Flow Com menu, then click on 'Help' at the top of the "
              "Main Screen, then select 'Test Com Ports'.\n\nThe program keeps asking for readings while this screen "
              "is open.\n\nDo you want more details?");
}

// Holds the state that outlives a single reading. Read() builds a new FlowComLink at each call, so
// what one reading leaves for the next is carried by app, session and the port.
class BenchsimLink : public ::testing::Test {
protected:
    BenchsimLink() {
        // A folder of this process: the same test may run at the same time in another build.
        home = std::filesystem::temp_directory_path() /
               ("corvanta_benchsim_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A missing folder is no error here, so the error code is ignored. Creating the folder
        // uses the throwing form, so a test does not go on without its home.
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
        std::filesystem::create_directories(home);
        app.paths.home = home;
        app.test.SectionStart[1] = 0;
        app.test.Spec(1, 0) = "3";
        app.CompSpeed = 50000;
        // The block size the link expects and quotes in its boxes. It is eight more than the 320
        // bytes that the port test collects from the plain flowcom scenario.
        app.link.BufferSize = 328;
        session.ReadCount = 5;
        // In seconds. The time limits in the tests below are set against this value.
        session.ReadTimeout = 1;
        // Supplies the link with fixed test settings. The 28 is the pressure a reading may send
        // back to the FlowCom while AutoSetPressure is on.
        hooks.compare_inputs = [] {
            CompareInputs in;
            in.bench_type = 3;
            in.main_test_pres = 28;
            in.port_leak = "0";
            in.program_range = 3;
            in.range_flow = 300.02;
            return in;
        };
    }
    // Uses the error code form so that a failed removal cannot throw out of a destructor.
    ~BenchsimLink() override {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    // The bench's port only (PrefValues(22) = 1), as the readings screen sets it up.
    void BenchPortOnly(int n) {
        app.prefs.PrefValues[22] = 1;
        // These two values are also what a successful search leaves behind, so setting them here
        // gives a test the direct opening without a search.
        app.link.GoodPort = n;
        app.link.UseGoodPort = 1;
    }
    // The text and value that TakeReading hands back are dropped. Tests look at the outcome and at
    // what was stored in session and app.
    ReadingOutcome Read(ComPort& port, int mode = 0) {
        std::string in;
        double value = 0;
        return FlowComLink(app, session, port, prompt, delay, clock, hooks).TakeReading(mode, in, value);
    }

    std::filesystem::path home;
    AppState app;
    FlowComSession session;
    ScriptedPrompt prompt;
    QtDelayTimer delay;
    QtClock clock;
    LinkHooks hooks;
};

TEST(QtComPortCodes, OpenOutputAndWaitResults) {
    BenchSim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    // Port 2 is listed but its device does not exist, and port 5 is not listed at all. Both must
    // give the same code.
    QtComPort port(ComPortMap{{1, sim.Path()}, {2, "/nonexistent/ttyB"}});
    EXPECT_EQ(port.Open(2), kComInvalidPort);
    EXPECT_EQ(port.Open(5), kComInvalidPort);
    // The number last asked for is kept even though the opening failed.
    EXPECT_EQ(port.CommPort(), 5);
    EXPECT_EQ(port.Output(DataRequestFrame()), kComUnavailable);
    int stop = 0;
    auto all = [](std::string_view b) { return b.size() >= 320; };
    // Without an open port the wait reports a lost device, not a time-out.
    EXPECT_EQ(port.WaitFor(all, 1, &stop), WaitResult::Lost);
    ASSERT_EQ(port.Open(1), kComOk);
    EXPECT_EQ(port.Open(1), kComAlreadyOpen);
    EXPECT_TRUE(port.IsOpen());
    // Must come before the request is sent: the simulator has nothing to answer yet, so the wait
    // runs out.
    EXPECT_EQ(port.WaitFor(all, 0.2, &stop), WaitResult::TimedOut);
    EXPECT_EQ(port.Output(DataRequestFrame()), kComOk);
    EXPECT_EQ(port.WaitFor(all, 5, &stop), WaitResult::Ready);
    EXPECT_EQ(port.InBufferCount(), 320);
    // Input() takes everything out of the buffer, so the count after it is zero.
    EXPECT_EQ(port.Input().size(), 320u);
    EXPECT_EQ(port.InBufferCount(), 0);
    // With the buffer empty the condition cannot be met, so the flag is what ends this wait, well
    // before its five seconds.
    stop = 1;
    EXPECT_EQ(port.WaitFor(all, 5, &stop), WaitResult::Stopped);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(BenchsimLink, SearchFindsPort3ThenOpensItDirectly) {
    BenchSim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    // Ports 1 and 2 cannot be opened, so the search has to pass over two failures before it
    // reaches the simulator.
    QtComPort qt(ComPortMap{{1, "/nonexistent/ttyA"}, {2, "/nonexistent/ttyB"}, {3, sim.Path()}});
    CountingPort port(qt);
    EXPECT_EQ(Read(port, 1), ReadingOutcome::Completed);
    EXPECT_EQ(app.link.GoodPort, 3);
    EXPECT_EQ(app.link.UseGoodPort, 1);
    // The reading is converted by the rounded factor: 71.1 * 0.3937 = 27.99207. Dividing by 2.54
    // would give 27.99213, which this tolerance rejects. The looser one on the next line admits
    // both.
    EXPECT_NEAR(session.ReadingValue[1], 71.1 * 0.3937, 1e-9);
    EXPECT_NEAR(session.LastSetTestPres, 27.992, 0.0005);
    // Drops the opens made by the search, so the map below shows the second reading alone: port 3
    // once, no other port.
    port.opens.clear();
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    EXPECT_EQ(port.opens, (std::map<int, int>{{3, 1}}));
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(BenchsimLink, EnvironmentNamesTheSimulatorsPort) {
    BenchSim sim("flowcom-metric");
    ASSERT_FALSE(sim.Path().empty());
    // The variable's form is number=path, while comports.vxq separates the two with a space.
    const std::string env = "4=" + sim.Path();
    ::setenv(kComPortsEnv, env.c_str(), 1);
    QtComPort port(home);
    BenchPortOnly(4);
    // The outcome is kept and checked only after the variable is removed, so a failed check cannot
    // leave it set for later tests.
    const ReadingOutcome got = Read(port);
    ::unsetenv(kComPortsEnv);
    EXPECT_EQ(got, ReadingOutcome::Completed);
}

TEST_F(BenchsimLink, ComPortsFileInTheProgramHome) {
    BenchSim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    // The line that starts with an apostrophe is a remark, and the lines end in CR LF. Only port 2
    // is defined. The variable is then removed, since one inherited from the shell would override
    // the file.
    ASSERT_TRUE(static_cast<bool>(WriteFileAtomic(home / "comports.vxq", "' bench simulator\r\n2 " + sim.Path() + "\r\n")));
    ::unsetenv(kComPortsEnv);
    QtComPort port(home);
    EXPECT_EQ(port.Open(1), kComInvalidPort);
    EXPECT_EQ(port.Open(2), kComOk);
    port.Close();
    // The environment overrides the file.
    ::setenv(kComPortsEnv, ("7=" + sim.Path()).c_str(), 1);
    // The same port object now refuses port 2, so the variable replaces the file's list instead of
    // adding to it, and it is looked up after construction.
    EXPECT_EQ(port.Open(2), kComInvalidPort);
    EXPECT_EQ(port.Open(7), kComOk);
    ::unsetenv(kComPortsEnv);
}

TEST_F(BenchsimLink, MissingBenchPortTriedThreeTimes) {
    QtComPort qt(ComPortMap{{3, "/nonexistent/ttyC"}});
    CountingPort port(qt);
    BenchPortOnly(3);
    prompt.ExpectMessage(BenchPortGone(3), "", Buttons::OK, Answer::OK);
    EXPECT_EQ(Read(port), ReadingOutcome::NoPort);
    // Three tries at the one port and none at another, with a single box for all of them.
    EXPECT_EQ(port.opens, (std::map<int, int>{{3, 3}}));
    EXPECT_EQ(app.link.StopReadings, 1);
}

TEST_F(BenchsimLink, SilenceRetriesOnceThenAsks) {
    BenchSim sim("flowcom-silence");
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    QtComPort port(ComPortMap{{1, sim.Path()}});
    BenchPortOnly(1);
    prompt.ExpectMessage(kNotRespondingText, "Electronics Not Responding", Buttons::YesNo, Answer::No);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Read(port), ReadingOutcome::NoReply);
    // Slightly under two full seconds, to allow for timer rounding. A single wait would end near
    // one second and fail here.
    EXPECT_GE(t.elapsed(), 1900);  // two waits of a second
    EXPECT_LT(t.elapsed(), 6000);
    // The first request and its one repeat.
    EXPECT_EQ(sim.Frames().count("02 13 03"), 2);
    // A read-back (mode 3) ends silently.
    port.Close();
    // No further box is scripted, since a read-back reports silence through its outcome alone.
    EXPECT_EQ(Read(port, 3), ReadingOutcome::NoReply);
}

TEST_F(BenchsimLink, LateBlockCountsAsNoAnswer) {
    BenchSim sim("flowcom-late");
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    QtComPort port(ComPortMap{{1, sim.Path()}});
    BenchPortOnly(1);
    // The box for silence, not the one for unreadable answers: a block that comes after the
    // time-out is not judged by its content.
    prompt.ExpectMessage(kNotRespondingText, "Electronics Not Responding", Buttons::YesNo, Answer::No);
    EXPECT_EQ(Read(port), ReadingOutcome::NoReply);
}

TEST_F(BenchsimLink, OverlongOrWrongEndingBlocksAreRefused) {
    for (const char* scenario : {"flowcom-long-block", "flowcom-wrong-last-byte"}) {
        BenchSim sim(scenario);
        ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
        QtComPort port(ComPortMap{{1, sim.Path()}});
        // Both scenarios share one fixture, so the count of bad blocks from the first must not
        // reach the second. BenchPortOnly has to follow, because it writes into this same
        // structure.
        app.link = BenchLinkState{};
        app.link.BufferSize = 328;
        BenchPortOnly(1);
        session = FlowComSession{};  // an opening of its own
        session.ReadCount = 5;
        session.ReadTimeout = 1;
        prompt.ExpectMessage(UnreadableText(std::string(scenario) == "flowcom-long-block"
                                                ? "too long: 329 bytes for a block of 328"
                                                : "no end-of-block byte at the end"),
                             "Electronics Answers Cannot Be Read", Buttons::YesNo, Answer::No);
        EXPECT_EQ(Read(port), ReadingOutcome::NoReply) << scenario;
        // The box comes after three refused blocks, whereas silence brings it after two requests.
        EXPECT_EQ(app.link.BadCounts, 3) << scenario;
    }
}

TEST_F(BenchsimLink, GarbledAndShortBlocksAreRefused) {
    for (const char* scenario : {"flowcom-garbled-hex", "flowcom-short-block"}) {
        BenchSim sim(scenario);
        ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
        QtComPort port(ComPortMap{{1, sim.Path()}});
        BenchPortOnly(1);
        session = FlowComSession{};  // an opening of its own
        session.ReadCount = 5;
        session.ReadTimeout = 1;
        // A value no reading here would give. Finding it unchanged shows that a refused block
        // leaves the earlier reading in place.
        session.ReadingValue[1] = -7;
        prompt.ExpectMessage(UnreadableText(std::string(scenario) == "flowcom-short-block"
                                                ? "cut short: 160 of 328 bytes"
                                                : "counts holding characters that are not hex digits"),
                             "Electronics Answers Cannot Be Read", Buttons::YesNo, Answer::No);
        EXPECT_EQ(Read(port), ReadingOutcome::NoReply) << scenario;
        EXPECT_EQ(session.ReadingValue[1], -7) << scenario;
    }
}

TEST_F(BenchsimLink, EarlyFlowComAtNineSixHundredBaud) {
    BenchSim sim("flowcom-early-noetx", {"--pace"});
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    QtComPort port(ComPortMap{{1, sim.Path()}});
    BenchPortOnly(1);
    prompt.ExpectMessageAnyTitle(
        CR("It appears you MAY have a very early FlowCom (one of the first ever made).  Is this possible ?\n\nOnly "
           "answer 'Yes' if you are sure this is true.  Answering 'Yes' when you have a later FlowCom (one made after "
           "1997) may cause your program to read the FlowCom inaccurately."),
        Buttons::YesNo, Answer::Yes);
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    // Answering Yes lowers the expected size from 328 to 316. The block itself is 308 bytes, again
    // eight fewer.
    EXPECT_EQ(app.link.BufferSize, 316);
    QElapsedTimer t;
    t.start();
    // No second question is scripted: the smaller size stays in app.link, so the next reading
    // recognises the block at once.
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    EXPECT_LT(t.elapsed(), 900);  // complete at 308 bytes, no time-out
}

TEST_F(BenchsimLink, SetTestPressureWithEnterFrames) {
    BenchSim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    QtComPort port(ComPortMap{{1, sim.Path()}});
    BenchPortOnly(1);
    // With a count above zero the pressure is confirmed by this many Enter frames, 02 0D 12 06 03,
    // and the plain 02 12 03 is not sent.
    app.config.EnterKeyCount = 3;
    app.config.EnterKeyDelay = 0.1;
    session.AutoSetPressure = 1;
    session.TestPresDecimals = 1;
    FlowComLink(app, session, port, prompt, delay, clock, hooks).SetTestPressure("20");
    const QStringList frames = sim.Frames();
    EXPECT_EQ(frames.count("02 0D 12 06 03"), 3);
    EXPECT_EQ(frames.count("02 12 03"), 0);
    // The value is in tenths of a millimetre: 20 * 25.4 = 508 = 256 + 252. The frame with 92
    // carries the high byte 01 and the one with 93 the low byte FC.
    EXPECT_TRUE(frames.contains("02 0D 92 01 03"));  // 20 in = 508 = 0x01FC
    EXPECT_TRUE(frames.contains("02 0D 93 FC 03"));
    // Success leaves automatic setting on. Giving up, as in the next test, turns it off.
    EXPECT_EQ(session.AutoSetPressure, 1);
    // The FlowCom keeps it (a reading that may set the pressure would put the test's 28 back).
    session.AutoSetPressure = 0;
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    EXPECT_NEAR(session.LastSetTestPres, 20.0, 0.01);
}

TEST_F(BenchsimLink, SetTestPressureGivesUpAfterFourAttempts) {
    BenchSim sim("flowcom-pressure-never-taken");
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    QtComPort port(ComPortMap{{1, sim.Path()}});
    BenchPortOnly(1);
    // Zero selects the plain 02 12 03 frame in place of the Enter frames.
    app.config.EnterKeyCount = 0;
    session.AutoSetPressure = 1;
    session.TestPresDecimals = 1;
    // The pressure quoted is the one the simulator kept: 71.1 / 2.54 = 27.992125984252.
    prompt.ExpectMessage(CR("Program having problem setting test pressure to  20\n\nCurrently the Set Test Pressure "
                            "in the FlowCom is  27.992125984252\n\nThe program will not continue trying to set test "
                            "pressure unless you close the FlowCom screen and then reopen it."),
                         "", Buttons::OK, Answer::OK);
    FlowComLink(app, session, port, prompt, delay, clock, hooks).SetTestPressure("20");
    EXPECT_EQ(sim.Frames().count("02 12 03"), 3);
    // Turned off so that later readings do not try again, as the box tells the user.
    EXPECT_EQ(session.AutoSetPressure, 0);
}

TEST_F(BenchsimLink, VanishedDeviceNeitherHangsNorCrashes) {
    BenchSim sim("flowcom-vanish");
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    QtComPort port(ComPortMap{{1, sim.Path()}});
    BenchPortOnly(1);
    // The scenario answers two readings before the device goes away, so the third one meets the
    // loss.
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    prompt.ExpectMessage(BenchPortGone(1), "", Buttons::OK, Answer::OK);
    QElapsedTimer t;
    t.start();
    EXPECT_NE(Read(port), ReadingOutcome::Completed);
    // The hang-up ends the wait: no time-out of the wait's second is waited out.
    EXPECT_LT(t.elapsed(), 900);
    EXPECT_EQ(app.link.StopReadings, 1);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(BenchsimLink, AVanishedDeviceComesBackBehindItsLink) {
    const std::string link = (home / "flowcom").string();
    BenchSim sim("flowcom-vanish-return", {"--link", QString::fromStdString(link)});
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    // The port is mapped to the link, not to sim.Path(). The terminal behind it can then change
    // while the map stays the same.
    QtComPort port(ComPortMap{{1, link}});
    BenchPortOnly(1);
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    prompt.ExpectMessage(BenchPortGone(1), "", Buttons::OK, Answer::OK);
    EXPECT_EQ(Read(port), ReadingOutcome::NoPort);
    EXPECT_TRUE(prompt.AllShown());
    // Plugged in again: the link names the new terminal.
    std::error_code ec;
    // exists() follows the link, so it turns true only when the terminal behind it is there too.
    // qWait keeps Qt's events running between the looks.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000 && !std::filesystem::exists(link, ec)) QTest::qWait(50);
    ASSERT_TRUE(std::filesystem::exists(link, ec)) << "the device did not come back";
    // The lost port set this flag, and it is cleared here before readings are taken again.
    app.link.StopReadings = 0;
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
}

TEST_F(BenchsimLink, TheFlowComsFootSwitchFollowsTheControlFile) {
    const std::string control = (home / "control").string();
    // Written before the simulator starts, so the file is there from its first look and the switch
    // begins as up.
    ASSERT_TRUE(static_cast<bool>(WriteFileAtomic(control, "foot_switch 0\n")));
    BenchSim sim("flowcom", {"--control", QString::fromStdString(control)});
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    QtComPort port(ComPortMap{{1, sim.Path()}});
    BenchPortOnly(1);
    EXPECT_EQ(Read(port), ReadingOutcome::Completed);
    EXPECT_EQ(session.FootSwitchDown, 0);
    ASSERT_TRUE(static_cast<bool>(WriteFileAtomic(control, "foot_switch 1\n")));
    // The simulator may notice the changed file only after some readings, so up to 50 are allowed.
    // Each must still complete, and the limit keeps the test from running on for ever.
    for (int k = 0; k < 50 && session.FootSwitchDown == 0; ++k) ASSERT_EQ(Read(port), ReadingOutcome::Completed);
    EXPECT_EQ(session.FootSwitchDown, 1);
    ASSERT_TRUE(static_cast<bool>(WriteFileAtomic(control, "foot_switch 0\n")));
    for (int k = 0; k < 50 && session.FootSwitchDown == 1; ++k) ASSERT_EQ(Read(port), ReadingOutcome::Completed);
    EXPECT_EQ(session.FootSwitchDown, 0);
}

TEST_F(BenchsimLink, ClosingPathEndsTheWait) {
    BenchSim sim("flowcom-silence");
    ASSERT_FALSE(sim.Path().empty()) << "the bench simulator did not start";
    QtComPort port(ComPortMap{{1, sim.Path()}});
    BenchPortOnly(1);
    // Far longer than the two seconds allowed below, so a wait that ran to its time-out could not
    // pass.
    session.ReadTimeout = 30;
    // Fires while Read() is still waiting. The flag is set before Wake(), so the wait finds it
    // already set when it looks again.
    QTimer::singleShot(200, [&] {
        app.link.StopReadings = 1;
        port.Wake();
    });
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Read(port), ReadingOutcome::Stopped);
    EXPECT_LT(t.elapsed(), 2000);
}

}  // namespace
}  // namespace corvanta

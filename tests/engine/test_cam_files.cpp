// Cam profile files: what each file is taken for, each layout's reader, the profile reader's
// rotation, nose, span cap and runout warning, the delivered cam files agreeing with each other,
// and a file that cannot be read stopping with one message that names it and its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/cam_files.h"
#include "model/file_test_support.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::TempFolder;
using testing::WriteBytes;

// Cam data passes through three stages here, and each is tested at its own depth: detection of a
// file's kind, the readers that fill lifts by cam degree, and the profile step that turns those
// lifts into a valve lift curve. The fixture writes small files into a temporary folder, and its
// Request runs detection first, so most read tests depend on the detected kind and name parts
// being right. Lobes computed in memory go straight to CamProfileFromLifts and need no file. The
// scripted prompt is shared within a test, so an expected message has to be queued before the call
// that shows it.
const fs::path kCamFiles = fs::path(CORVANTA_DATA_DIR) / "CAMFILES";

// Each line gets a CR LF, the last one included, so a list of 360 strings ends in a line end. The
// expected kinds show that this does not count as a 361st line.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// The count is cast to an unsigned size, so it must not be negative.
std::vector<std::string> Repeat(const std::string& line, int count) {
    return std::vector<std::string>(static_cast<size_t>(count), line);
}

// The breaks are bare carriage returns and the path is indented by four spaces. Detection puts its
// messages together in this layout for a missing file and for a missing partner; just the head
// differs.
std::string NotFoundText(const std::string& head, const std::string& path) {
    return head + "\r\r    " + path + "\r\rIs not found there.  Performance calculations can not continue.";
}

class CamFiles : public ::testing::Test {
protected:
    // Returns the full path, since detection and the requests take paths and not bare names.
    // DetectionByContent writes every case to the same name, so each write has to replace the one
    // before.
    std::string Put(const std::string& name, const std::string& bytes) {
        WriteBytes(folder.path() / name, bytes);
        return (folder.path() / name).string();
    }
    CamFileDetection Detect(const std::string& name, const std::string& bytes) {
        return DetectCamFileType(1, Put(name, bytes), prompt);
    }
    // Carries the result of detection over into a read request, as a caller of the reader would.
    // Detection uses the fixture's prompt, so a path that does not exist would already show a
    // message here. The centerline of 108 suits the intake lobe; tests that place an exhaust lobe
    // set their own.
    CamReadRequest Request(const std::string& path, int is_exhaust = 0) {
        const CamFileDetection d = DetectCamFileType(1, path, prompt);
        CamReadRequest r;
        r.Path = path;
        r.IsExhaust = static_cast<int16_t>(is_exhaust);
        r.RockerRatio = 1.5;
        r.Centerline = 108;
        r.Lash = 0.012;  // cam lash .008: no runout warning
        r.Kind = d.Kind;
        r.CamFolder = d.CamFolder;
        r.CamBaseName = d.CamBaseName;
        r.CamExtension = d.CamExtension;
        return r;
    }
    TempFolder folder;
    ScriptedPrompt prompt;
};

TEST_F(CamFiles, DetectionByContent) {
    std::vector<std::string> numeric = Repeat("0.0125", 360);
    std::vector<std::string> one_blank = numeric;
    // Blanking a line instead of removing it keeps the count at 360, so the kind is lost through
    // the content and not through the number of lines.
    one_blank[200] = "";
    std::vector<std::string> zero_text = numeric;
    // This spelling and the one with three decimals below have the same numeric value, so the two
    // cases show that detection judges the text of a line and not the number it stands for.
    zero_text[10] = "0.00";
    std::vector<std::string> zero_numeric = numeric;
    zero_numeric[10] = "0.000";
    std::vector<std::string> s396 = Repeat("0.0125", 396);
    std::vector<std::string> s396_blank = s396;
    // The blank is the last of the 396 lines, so a check that stopped short of the end would still
    // answer S.
    s396_blank[395] = "";
    struct Case {
        const char* what;
        std::string bytes;
        const char* kind;
    } cases[] = {
        {"1.006 even when short", Lines({"1.006, 2, 3"}), "D"},
        {"1.006 without a comma", Lines({" 1.006    x"}), "D"},
        {"C1 FIL", Lines({"\"C1\" FIL, my cam", "1,2"}), "DD"},
        {"C2Data", "C2Data AB\x01\x02", "P"},
        {"402 lines of anything", Lines(Repeat("x y z", 402)), "C"},
        {"360 numeric lines", Lines(numeric), "I"},
        {"360 lines with an empty one", Lines(one_blank), ""},
        {"0.00 is not numeric", Lines(zero_text), ""},
        {"0.000 is numeric", Lines(zero_numeric), "I"},
        {"396 numeric lines", Lines(s396), "S"},
        {"396 lines with an empty one", Lines(s396_blank), ""},
        {"361 lines", Lines(Repeat("0.0125", 361)), ""},
        {"first value .05 is not Andrews", Lines({"0.05", "0.04"}), ""},
        {"first value 1.5 is not Andrews", Lines({"1.5", "0.04"}), ""},
        {"empty file", "", ""},
    };
    // Result stays 0 even for the cases that get no kind: content that is not recognised is a
    // valid answer of detection, unlike a file that is not there, which gives -20.
    for (const Case& c : cases) {
        const CamFileDetection d = Detect("cam.txt", c.bytes);
        EXPECT_EQ(d.Kind, c.kind) << c.what;
        EXPECT_EQ(d.Result, 0) << c.what;
    }
}

// The first value of each ramp file is its nose, and the two noses must agree closely for a plain
// A: .4 against .4005 is .0005 apart and passes, .4 against .402 is .002 apart and gives +A. A
// partner starting at .01 does not look like a ramp at all and gives -A.
TEST_F(CamFiles, AndrewsPairs) {
    struct Case {
        const char* what;
        const char* pick;
        std::string opn, cls;
        const char* kind;
    } cases[] = {
        {"opening picked", "R.OPN", Lines({"0.4", "0.2", "0"}), Lines({"0.4005", "0.1", "0"}), "A"},
        {"closing picked", "R.CLS", Lines({"0.4", "0.2", "0"}), Lines({"0.4005", "0.1", "0"}), "A"},
        {"noses .4 and .402", "R.OPN", Lines({"0.4", "0.2", "0"}), Lines({"0.402", "0.1", "0"}), "+A"},
        {"partner holds other content", "R.OPN", Lines({"0.4", "0.2", "0"}), Lines({"0.01", "0"}), "-A"},
    };
    for (const Case& c : cases) {
        TempFolder f;
        WriteBytes(f.path() / "R.OPN", c.opn);
        WriteBytes(f.path() / "R.CLS", c.cls);
        const CamFileDetection d = DetectCamFileType(0, (f.path() / c.pick).string(), prompt);
        EXPECT_EQ(d.Kind, c.kind) << c.what;
        EXPECT_EQ(d.Result, 0) << c.what;
        EXPECT_EQ(d.CamBaseName, "R") << c.what;
        // Dropping the two characters of "R." leaves OPN or CLS, so the extension is kept without
        // its dot and belongs to the picked file, not to the partner.
        EXPECT_EQ(d.CamExtension, std::string(c.pick).substr(2)) << c.what;
        // The folder comes back with its closing slash, so a file name can be appended directly.
        EXPECT_EQ(d.CamFolder, f.path().string() + "/") << c.what;
    }
}

// No message is expected in these cases. A name that does not lead to a partner gives -A quietly,
// while a name that does, such as LONE.OPN in the next test, shows a message when the partner is
// absent.
TEST_F(CamFiles, WouldBeAndrewsWithoutAUsablePartner) {
    EXPECT_EQ(Detect("ramp", Lines({"0.4", "0"})).Kind, "-A");           // no dot
    EXPECT_EQ(Detect("ramp.txt", Lines({"0.4", "0"})).Kind, "-A");       // another extension
    EXPECT_EQ(Detect("ramp.opn.bak", Lines({"0.4", "0"})).Kind, "-A");   // the first dot counts
    // The partner's extension follows the letter case of the picked file's own spelling; the file
    // itself is found whatever its case on the disk.
    Put("lower.opn", Lines({"0.4", "0"}));
    Put("LOWER.CLS", Lines({"0.4", "0"}));
    EXPECT_EQ(DetectCamFileType(1, (folder.path() / "lower.opn").string(), prompt).Kind, "A");
}

// WorkFile tells which file was the missing one: first the picked path itself, then the partner's
// path although the picked file was there.
TEST_F(CamFiles, MissingFileOrPartner) {
    const std::string missing = (folder.path() / "NOCAM.TXT").string();
    prompt.ExpectMessage(NotFoundText("The Cam File you specified at:", missing), "Cam File Not Found", Buttons::OK,
                         Answer::OK);
    CamFileDetection d = DetectCamFileType(1, missing, prompt);
    EXPECT_EQ(d.Result, -20);
    EXPECT_EQ(d.Kind, "");
    EXPECT_EQ(d.WorkFile, missing);

    const std::string opn = Put("LONE.OPN", Lines({"0.4", "0"}));
    const std::string partner = (folder.path() / "LONE.CLS").string();
    prompt.ExpectMessage(NotFoundText("The Andrews Cam File required for the other ramp:", partner),
                         "Cam File Not Found", Buttons::OK, Answer::OK);
    d = DetectCamFileType(1, opn, prompt);
    EXPECT_EQ(d.Result, -20);
    EXPECT_EQ(d.WorkFile, partner);
    EXPECT_TRUE(prompt.AllShown());
}

// Both files list lifts from the nose down. The opening ramp is laid in backwards and its fourth
// value, the seat, is left out: .1, .3 and .4 go to degrees 1 to 3. The closing ramp follows
// forwards from degree 4 with .4, .2 and 0, so the nose value stands twice.
TEST_F(CamFiles, AndrewsRampsMeetAtTheNose) {
    Put("R.OPN", Lines({".4", ".3", ".1", "0"}));
    Put("R.CLS", Lines({".4", ".2", "0"}));
    // The same seven lifts are expected whichever file of the pair is picked, so the reader has to
    // tell opening from closing by extension and not by which one the user named.
    for (const char* pick : {"R.OPN", "R.CLS"}) {
        CamLifts lifts;
        // The fill of -1 would show up at a degree the reader left unwritten, which a zero fill
        // would hide behind the expected zeros of the base circle.
        lifts.fill(-1);
        ASSERT_FALSE(ReadCamLifts(Request((folder.path() / pick).string()), lifts).has_value());
        const double expected[] = {0.1, 0.3, 0.4, 0.4, 0.2, 0, 0};
        for (int d = 1; d <= 7; ++d) EXPECT_DOUBLE_EQ(lifts[static_cast<size_t>(d)], expected[d - 1]) << pick << d;
        for (int d = 8; d <= 360; ++d) EXPECT_EQ(lifts[static_cast<size_t>(d)], 0) << pick << d;
    }
}

TEST_F(CamFiles, AndrewsRampsAreReadUpToTheirLimits) {
    // An opening ramp of 200 values: its first 150 are read (the nose and 149 values down), the
    // rest is not; a closing ramp running past cam degree 360: the values past it are not read.
    // Past the limits the files hold values that would change the lobe if they were read.
    std::vector<std::string> opening, closing;
    // The ramp falls by .004 a value and reaches 0 at k = 100. It would meet .05 at k = 87.5,
    // which no whole k hits, so a lift of .05 can come just from the values past the limits.
    auto ramp = [](int k) { return std::to_string(std::max(0.0, 0.4 - k * 0.004)); };
    for (int k = 0; k < 200; ++k) opening.push_back(k < 150 ? ramp(k) : "0.05");
    // The closing ramp's first value lands on degree 150, so k = 210 lands on degree 360 and is
    // the last one that has room.
    for (int k = 0; k < 400; ++k) closing.push_back(k <= 210 ? ramp(k) : "0.05");
    Put("LONG.OPN", Lines(opening));
    Put("LONG.CLS", Lines(closing));
    const std::string long_path = (folder.path() / "LONG.OPN").string();
    CamLifts lifts;
    lifts.fill(-1);
    ASSERT_FALSE(ReadCamLifts(Request(long_path), lifts).has_value());
    // Degree d < 150 holds ramp value 150 - d (1-based): from the seat up to the nose.
    EXPECT_EQ(lifts[1], 0);
    // Degree 140 takes the tenth value of the opening file, k = 9, which is .4 - 9 x .004 = .364.
    EXPECT_NEAR(lifts[140], 0.364, 1e-12);
    EXPECT_NEAR(lifts[149], 0.4, 1e-12);
    EXPECT_NEAR(lifts[150], 0.4, 1e-12);  // the closing ramp's first value, the nose again
    EXPECT_NEAR(lifts[151], 0.396, 1e-12);
    EXPECT_EQ(lifts[360], 0);
    for (int d = 1; d <= 360; ++d) EXPECT_NE(lifts[static_cast<size_t>(d)], 0.05) << d;
    // The whole estimate reads it as the same pair cut at its limits.
    Put("CUT.OPN", Lines(std::vector<std::string>(opening.begin(), opening.begin() + 150)));
    // The closing file is cut to 211 values because k runs from 0 to 210. A cut one shorter would
    // leave degree 360 without a value of its own.
    Put("CUT.CLS", Lines(std::vector<std::string>(closing.begin(), closing.begin() + 211)));
    LiftCurve long_curve{}, cut_curve{};
    const auto long_read = ReadCamFile(Request(long_path), long_curve, prompt);
    const auto cut_read = ReadCamFile(Request((folder.path() / "CUT.OPN").string()), cut_curve, prompt);
    ASSERT_TRUE(long_read.ok());
    ASSERT_TRUE(cut_read.ok());
    EXPECT_NE(long_read.value().Profile.CamStatus, kCamUnreadable);
    EXPECT_EQ(long_read.value().Profile.CamStatus, cut_read.value().Profile.CamStatus);
    EXPECT_EQ(long_read.value().OpenEvent, cut_read.value().OpenEvent);
    EXPECT_EQ(long_read.value().CloseEvent, cut_read.value().CloseEvent);
    EXPECT_EQ(long_curve, cut_curve);
    EXPECT_TRUE(prompt.Shown().empty());
}

// The D layout has four lines ahead of its data and the DD layout one, and a row then holds both
// lobes with the intake first. Different numbers in the two columns show which column was read:
// degree 7 gives .007 for the intake and .0007 for the exhaust.
TEST_F(CamFiles, TwoLobeLayoutsPickTheSide) {
    std::vector<std::string> d_lines = {"1.006, 1, 360, 1", "1 2 3 4 5 6 7", "1,2,3,4,5,6", "9"};
    std::vector<std::string> dd_lines = {"\"C1\" FIL, metric, 1, 2, 3"};
    for (int d = 1; d <= 360; ++d) {
        d_lines.push_back(std::to_string(d * 0.001) + ", " + std::to_string(d * 0.0001));
        // The DD values are in millimeters and the lifts come back in inches: 12.7 / 25.4 = .5 for
        // the intake and 2.54 / 25.4 = .1 for the exhaust.
        dd_lines.push_back(d == 5 ? "12.7, 2.54" : "0, 0");
    }
    const std::string d_path = Put("TWO.CAM", Lines(d_lines));
    const std::string dd_path = Put("TWOMM.CAM", Lines(dd_lines));
    CamLifts lifts{};
    ASSERT_FALSE(ReadCamLifts(Request(d_path, 0), lifts).has_value());
    EXPECT_NEAR(lifts[7], 0.007, 1e-12);
    ASSERT_FALSE(ReadCamLifts(Request(d_path, 1), lifts).has_value());
    EXPECT_NEAR(lifts[7], 0.0007, 1e-12);
    ASSERT_FALSE(ReadCamLifts(Request(dd_path, 0), lifts).has_value());
    EXPECT_DOUBLE_EQ(lifts[5], 0.5);
    ASSERT_FALSE(ReadCamLifts(Request(dd_path, 1), lifts).has_value());
    EXPECT_DOUBLE_EQ(lifts[5], 0.1);
}

// A binary C2Data file: version letter, N records with their side marks, K, and lobe data
// (record j's data at (j - 1) x 2880 + R x K + H).
std::string C2Data(char version, int k, const std::vector<int16_t>& marks, const std::vector<std::vector<float>>& lobes) {
    // The letter becomes a number, A = 1 up to F = 6, and later versions have longer headers. The
    // fixed part is 8 + 960 + 890 = 1858 bytes; with the two counts that makes H = 1862 for A,
    // 1878 from C on and 1910 from E on.
    const int v = version - 64;
    std::string bytes = std::string("C2Data ") + version;
    bytes.append(960 + 890, ' ');
    if (v >= 3) bytes.append(16, '\0');
    if (v >= 5) bytes.append(32, '\0');
    // Numbers are stored low byte first. A negative mark keeps its two's complement form, so -3 is
    // written as FD FF.
    auto put16 = [&](int16_t x) {
        bytes.push_back(static_cast<char>(x & 0xff));
        bytes.push_back(static_cast<char>((x >> 8) & 0xff));
    };
    put16(static_cast<int16_t>(marks.size()));
    put16(static_cast<int16_t>(k));
    // H must be taken after both counts are written, because the lobe offsets are measured from
    // the first record.
    const size_t H = bytes.size();
    const size_t R = v >= 4 ? 30 : 26;
    for (int16_t mark : marks) {
        put16(0);
        put16(mark);
        bytes.append(R - 4, '\0');
    }
    for (size_t j = 0; j < lobes.size(); ++j) {
        // Here j starts at 0. For version A with K = 2 the first lobe starts at 0 + 26 x 2 + 1862
        // = 1914 and the second 2880 bytes later at 4794.
        const size_t start = j * 2880 + R * static_cast<size_t>(k) + H;
        // A lobe of 361 floats fills 1444 of its 2880 bytes, so the gap up to the next one is
        // padded with zeros. The append lands at the right offset as long as there are no more
        // records than K.
        if (bytes.size() < start) bytes.resize(start, '\0');
        for (float f : lobes[j]) {
            char b[4];
            // The bytes of the float are copied as this machine holds them, which relies on a
            // float of four bytes.
            std::memcpy(b, &f, 4);
            bytes.append(b, 4);
        }
    }
    return bytes;
}

// Holds 361 values, so index and degree are the same number: Ramp(0.001f) has .1 at degree 100.
// Two slopes make it plain which lobe was read.
std::vector<float> Ramp(float per_degree) {
    std::vector<float> v;
    for (int i = 0; i <= 360; ++i) v.push_back(per_degree * static_cast<float>(i));
    return v;
}

TEST_F(CamFiles, BinaryLobesAtTheirOffsets) {
    // Version A, two records, K = 2: intake data at 1914, exhaust at 4794.
    const std::string a = C2Data('A', 2, {1, -1}, {Ramp(0.001f), Ramp(0.002f)});
    float at_1914, at_4794;
    std::memcpy(&at_1914, a.data() + 1914 + 4 * 100, 4);
    std::memcpy(&at_4794, a.data() + 4794 + 4 * 100, 4);
    EXPECT_FLOAT_EQ(at_1914, 0.1f);
    EXPECT_FLOAT_EQ(at_4794, 0.2f);
    struct Case {
        char version;
        size_t header;  // H
    } cases[] = {{'A', 1862}, {'B', 1862}, {'C', 1878}, {'D', 1878}, {'E', 1910}, {'F', 1910}};
    // The same two lobes are written in each version, so the expected lifts stay equal while H and
    // the record length change beneath them.
    for (const Case& c : cases) {
        const std::string bytes = C2Data(c.version, 2, {1, -1}, {Ramp(0.001f), Ramp(0.002f)});
        EXPECT_EQ(bytes.size() >= c.header, true);
        LiftCurve raw{};
        ASSERT_EQ(ReadCamFileBinaryBytes(bytes, 0, raw), "") << c.version;
        EXPECT_FLOAT_EQ(static_cast<float>(raw[100]), 0.1f) << c.version;
        EXPECT_FLOAT_EQ(static_cast<float>(raw[360]), 0.36f) << c.version;
        ASSERT_EQ(ReadCamFileBinaryBytes(bytes, 1, raw), "") << c.version;
        EXPECT_FLOAT_EQ(static_cast<float>(raw[100]), 0.2f) << c.version;
    }
    // The exhaust lobe as the first record: the first record of the side is taken.
    LiftCurve raw{};
    // The sign of the mark decides the side, negative for exhaust and positive for intake,
    // whatever its size. The -3 record is passed over and the lift of .1 at degree 100 comes from
    // the second record.
    ASSERT_EQ(ReadCamFileBinaryBytes(C2Data('A', 2, {-3, 2}, {Ramp(0.002f), Ramp(0.001f)}), 0, raw), "");
    EXPECT_FLOAT_EQ(static_cast<float>(raw[100]), 0.1f);
}

TEST_F(CamFiles, BinaryValuesOutsideTheRangeAndBadFiles) {
    std::vector<float> lobe = Ramp(0.001f);
    lobe[10] = -0.5f;
    lobe[11] = 3.5f;
    // A NaN compares false with both limits, so a test that looks for values below 0 or above 3
    // would let it through. It has to end as 0 like the other two.
    lobe[12] = std::nanf("");
    lobe[13] = 3.0f;
    LiftCurve raw{};
    ASSERT_EQ(ReadCamFileBinaryBytes(C2Data('A', 1, {1}, {lobe}), 0, raw), "");
    EXPECT_EQ(raw[10], 0);
    EXPECT_EQ(raw[11], 0);
    EXPECT_EQ(raw[12], 0);
    EXPECT_EQ(raw[13], 3.0);

    // Each file is asked for its exhaust lobe. With K at 900 the lobe would start at 26 x 900 +
    // 1862 = 25262, far past the end; the cut at 1870 leaves 8 of the 26 bytes of the first
    // record; and byte 7 is where the version letter sits.
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"no exhaust lobe", C2Data('A', 1, {1}, {Ramp(0.001f)}), "it holds no exhaust lobe"},
        {"K past the end", C2Data('A', 900, {-1}, {}), "its lobe lies past the end of the file"},
        {"records past the end", C2Data('A', 1, {-1}, {}).substr(0, 1870), "the file ends in its lobe records"},
        {"no records", C2Data('A', 0, {}, {}), "it holds no lobe"},
        {"short header", std::string("C2DataXA"), "the file ends in its header"},
        {"unknown version", C2Data('A', 1, {-1}, {Ramp(0.001f)}).replace(7, 1, "\x10"),
         "its version letter is not known"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadCamFileBinaryBytes(c.bytes, 1, raw), c.why) << c.what;
}

// A lobe on the cam-degree scale: base circle 0, a symmetric nose at nose_degree.
CamLifts Lobe(int nose_degree, double lift, int half_width) {
    CamLifts p{};
    for (int d = 1; d <= 360; ++d) {
        int off = std::abs(d - nose_degree);
        // The distance is taken the short way round the circle. With the nose at 10, degree 350 is
        // 340 away by subtraction but 20 across degree 360.
        off = std::min(off, 360 - off);
        // The squared cosine gives the complete lift at the nose and half of it at half the width:
        // with .3 and 70, a point 35 degrees away has .15.
        if (off < half_width) p[static_cast<size_t>(d)] = lift * std::pow(std::cos(off * 3.14159265 / (2 * half_width)), 2);
    }
    return p;
}

// Names no file and no kind, which is enough for the profile step because it works on lifts handed
// to it. A test that goes through ReadCamProfileText has to add the path.
CamReadRequest ProfileRequest(int is_exhaust, double lash, int code = 0) {
    CamReadRequest r;
    r.IsExhaust = static_cast<int16_t>(is_exhaust);
    r.RockerRatio = 1.5;
    r.Lash = lash;
    r.ValveTrainCode = static_cast<int16_t>(code);
    return r;
}

TEST_F(CamFiles, ProfileRotatesToTheBaseCircle) {
    // The same lobe, once with its nose in the middle and once wrapped over degree 360 (maximum
    // before minimum): the same curve, lobe lift and nose distances.
    const CamLifts middle = Lobe(180, 0.3, 70), wrapped = Lobe(10, 0.3, 70);
    LiftCurve a{}, b{};
    const auto pa = CamProfileFromLifts(middle, ProfileRequest(0, 0.012), a, prompt);
    const auto pb = CamProfileFromLifts(wrapped, ProfileRequest(0, 0.012), b, prompt);
    ASSERT_TRUE(pa.ok() && pb.ok());
    // Exact equality is fair here: both lobes are computed from the same whole distances to the
    // nose, so once rotated they hold identical numbers.
    EXPECT_EQ(a, b);
    EXPECT_DOUBLE_EQ(pa.value().LobeLift, 0.3);
    EXPECT_EQ(pa.value().CamStatus, pb.value().CamStatus);
    EXPECT_EQ(pa.value().OpenToNose, pb.value().OpenToNose);
    EXPECT_DOUBLE_EQ(pa.value().Open050ToNose, pb.value().Open050ToNose);
    // Curve: index 0 = 0, 1 and the closing point = .001 x rocker, the valve lift over the lash
    // between them, then zeros to index 360.
    EXPECT_EQ(a[0], 0);
    EXPECT_DOUBLE_EQ(a[1], 0.0015);
    // CamStatus is the span in crank degrees and the curve has a point each 4 degrees, so dividing
    // by 4 gives the index of the closing point.
    const int last = pa.value().CamStatus / 4;
    EXPECT_DOUBLE_EQ(a[static_cast<size_t>(last)], 0.0015);
    EXPECT_EQ(a[static_cast<size_t>(last + 1)], 0);
    double peak = 0;
    // The loop leaves out both end points, which carry the fixed seat value and not a lift over
    // the lash.
    for (int i = 2; i < last; ++i) peak = std::max(peak, a[static_cast<size_t>(i)]);
    // The lash of .012 at the valve is .012 / 1.5 = .008 at the cam, so the peak is 1.5 x .292 =
    // .438.
    EXPECT_NEAR(peak, 1.5 * (0.3 - 0.008), 1e-12);
}

TEST_F(CamFiles, ExhaustNoseOneDegreeLate) {
    const CamLifts lobe = Lobe(180, 0.3, 70);
    LiftCurve curve{};
    const CamProfile in = CamProfileFromLifts(lobe, ProfileRequest(0, 0.012), curve, prompt).value();
    const CamProfile ex = CamProfileFromLifts(lobe, ProfileRequest(1, 0.012), curve, prompt).value();
    // One cam degree is two crank degrees. Moving the nose later adds 2 before it and takes 2
    // after it, so the duration at .050 stays the same.
    EXPECT_EQ(ex.OpenToNose, in.OpenToNose + 2);
    EXPECT_DOUBLE_EQ(ex.Open050ToNose, in.Open050ToNose + 2);
    EXPECT_DOUBLE_EQ(ex.NoseToClose050, in.NoseToClose050 - 2);
}

// A lobe with long low ramps: a short nose on 160 cam degrees of .01 in.
CamLifts RunoutLobe() {
    CamLifts p{};
    for (int d = 100; d <= 260; ++d) p[static_cast<size_t>(d)] = 0.01;
    // This loop has to come second, as it overwrites the middle of the low shelf. The nose falls
    // from .3 to .3 - 15 x .018 = .03 at its edges, so lift above .05 lasts about 28 cam degrees
    // against 160 on the shelf.
    for (int d = 165; d <= 195; ++d) p[static_cast<size_t>(d)] = 0.3 - 0.018 * std::abs(d - 180);
    return p;
}

TEST_F(CamFiles, RunoutWarningOnlyUnderSixThouCamLash) {
    const std::string hydraulic = CR(
        "The Intake lobe of this cam file is producing very long durations compared to the duration at .050'' lift.  "
        "This may be due to you specifying Hydraulic lifters with a measured cam profile with a high amount of "
        "runout.\n\nUnexpected results are possible!  You should graph the valve lift curves to check for problems.");
    const std::string solid = CR(
        "The Exhaust lobe of this cam file is producing very long durations compared to the duration at .050'' lift.  "
        "This may be due to you specifying  very low (tight) valve lash with a measured cam profile with a high "
        "amount of runout.\n\nUnexpected results are possible!  You should graph the valve lift curves to check for "
        "problems.");
    LiftCurve curve{};
    prompt.ExpectMessageAnyTitle(hydraulic, Buttons::OK, Answer::OK);
    ASSERT_TRUE(CamProfileFromLifts(RunoutLobe(), ProfileRequest(0, 0.006, 0), curve, prompt).ok());  // c = .004
    prompt.ExpectMessageAnyTitle(solid, Buttons::OK, Answer::OK);
    // .0089 / 1.5 = .00593, just below the limit. Valve train code 5 brings the wording about
    // tight lash where code 0 brings the one about hydraulic lifters, and the side is named in the
    // text.
    ASSERT_TRUE(CamProfileFromLifts(RunoutLobe(), ProfileRequest(1, 0.0089, 5), curve, prompt).ok());  // c < .006
    // Cam lash .006 and above: no warning.
    ASSERT_TRUE(CamProfileFromLifts(RunoutLobe(), ProfileRequest(0, 0.0093, 0), curve, prompt).ok());
    // A real cam with hydraulic lifters (the delivered SBC-350 intake lobe) gives no warning either.
    CamReadRequest sbc = ProfileRequest(0, 0.006, 0);
    sbc.Path = (kCamFiles / "SBC350-C.CAM").string();
    ASSERT_TRUE(ReadCamProfileText(sbc, curve, prompt).ok());
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(CamFiles, SpanIsCappedAt438) {
    // Lifted over 300 cam degrees: 150 points of 4 crank degrees.
    CamLifts p{};
    for (int d = 20; d <= 330; ++d) p[static_cast<size_t>(d)] = 0.2 + 0.1 * std::sin((d - 20) * 3.14159 / 310);
    LiftCurve curve{};
    const auto r = CamProfileFromLifts(p, ProfileRequest(0, 0.012), curve, prompt);
    ASSERT_TRUE(r.ok());
    // The lobe covers 310 cam degrees, 620 at the crank, so the cap decides the result. 438 is not
    // a multiple of 4, so code that divides the span by 4 must allow for a remainder.
    EXPECT_EQ(r.value().CamStatus, 438);
}

TEST_F(CamFiles, ZeroRockerRatioIsAnError) {
    LiftCurve curve{};
    // The same lobe and lash pass with a ratio of 1.5, which pins the failure below on the zero
    // ratio. It comes back as an error, not as the kCamUnreadable status that a bad file gets.
    const auto r = CamProfileFromLifts(Lobe(180, 0.3, 70), ProfileRequest(0, 0.012), curve, prompt);
    ASSERT_TRUE(r.ok());
    CamReadRequest zero = ProfileRequest(0, 0.012);
    zero.RockerRatio = 0;
    const auto e = CamProfileFromLifts(Lobe(180, 0.3, 70), zero, curve, prompt);
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.error().text, kDivisionByZero);
}

TEST_F(CamFiles, DeliveredSamplesAgree) {
    // Every layout of the delivered SBC-350 cam gives the same intake lobe, and a binary file made
    // from the plain list does too. The runout warning is not expected: lash .012 at 1.5.
    const std::string list = (kCamFiles / "SBC350-I.CAM").string();
    CamLifts lifts{};
    ASSERT_FALSE(ReadCamLifts(Request(list), lifts).has_value());
    std::vector<float> lobe(361);
    for (int d = 1; d <= 360; ++d) lobe[static_cast<size_t>(d)] = static_cast<float>(lifts[static_cast<size_t>(d)]);
    // The exhaust record comes first and is all zeros, so a reader that took the wrong record
    // would find no lift at all.
    const std::string binary = Put("SBC350.C2D", C2Data('E', 2, {-1, 1}, {std::vector<float>(361, 0.0f), lobe}));

    struct Sample {
        std::string path;
        const char* kind;
    } samples[] = {
        {(kCamFiles / "SBC350-D.CAM").string(), "D"},  {(kCamFiles / "SBC350-DD.CAM").string(), "DD"},
        {(kCamFiles / "SBC350-C.CAM").string(), "C"},  {(kCamFiles / "SBC350-S.CAM").string(), "S"},
        {(kCamFiles / "SBC350.OPN").string(), "A"},    {(kCamFiles / "SBC350.CLS").string(), "A"},
        {binary, "P"},                                  {list, "I"},
    };
    LiftCurve reference{};
    const auto ref = ReadCamFile(Request(list), reference, prompt);
    ASSERT_TRUE(ref.ok());
    const CamReadResult& r0 = ref.value();
    EXPECT_NEAR(r0.Profile.LobeLift, 0.310, 0.0002);
    EXPECT_NEAR(r0.OpenEvent, 4, 2);  // the engine's specs: 4 / 40 at .050
    EXPECT_NEAR(r0.CloseEvent, 40, 2);
    EXPECT_EQ(r0.CurveEnd - r0.CurveStart, r0.Profile.CamStatus);
    for (const Sample& s : samples) {
        const CamReadRequest req = Request(s.path);
        EXPECT_EQ(req.Kind, s.kind) << s.path;
        LiftCurve curve{};
        // Kind C goes through ReadCamProfileText, which gives distances from the nose and no
        // events, so the events are worked out here. With the nose at 108, an opening distance of
        // 112 is 112 - 108 = 4 before top center, and a closing distance of 112 is 108 + 112 - 180
        // = 40 after bottom center.
        if (req.Kind == "C") {
            const auto p = ReadCamProfileText(req, curve, prompt);
            ASSERT_TRUE(p.ok()) << s.path;
            EXPECT_NEAR(p.value().LobeLift, r0.Profile.LobeLift, 0.0001) << s.path;
            EXPECT_NEAR(std::nearbyint(p.value().Open050ToNose - 108), r0.OpenEvent, 1) << s.path;
            EXPECT_NEAR(std::nearbyint(108 + p.value().NoseToClose050 - 180), r0.CloseEvent, 1) << s.path;
            continue;
        }
        const auto r = ReadCamFile(req, curve, prompt);
        ASSERT_TRUE(r.ok()) << s.path;
        EXPECT_NEAR(r.value().Profile.LobeLift, r0.Profile.LobeLift, 0.0001) << s.path;
        EXPECT_NEAR(r.value().OpenEvent, r0.OpenEvent, 1) << s.path;
        EXPECT_NEAR(r.value().CloseEvent, r0.CloseEvent, 1) << s.path;
        EXPECT_NEAR(r.value().CurveStart, r0.CurveStart, 2) << s.path;
    }
    // The exhaust lobe of the two-lobe layouts.
    for (const char* name : {"SBC350-D.CAM", "SBC350-DD.CAM"}) {
        CamReadRequest req = Request((kCamFiles / name).string(), 1);
        // The events follow from the centerline, so the intake's 108 must be replaced. For a
        // symmetric lobe 49 + 180 + 1 = 230 degrees puts the nose 115 after opening, which is 115
        // - 49 = 66 past bottom center.
        req.Centerline = 66;
        LiftCurve curve{};
        const auto r = ReadCamFile(req, curve, prompt);
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.value().Profile.LobeLift, 0.320, 0.0002) << name;
        EXPECT_NEAR(r.value().OpenEvent, 49, 3) << name;
        EXPECT_NEAR(r.value().CloseEvent, 1, 3) << name;
        EXPECT_GT(r.value().CurveStart, 90);
        EXPECT_LT(r.value().CurveStart, 180);
    }
}

TEST_F(CamFiles, AFileThatCannotBeReadStopsWithOneMessage) {
    std::vector<std::string> short_list = Repeat("0.0100", 359);
    std::vector<std::string> word_list = Repeat("0.0100", 360);
    word_list[4] = "0.01x";
    std::vector<std::string> d_short = {"1.006,1,2,3", "1 2 3 4 5 6 7", "1 2 3 4 5 6", "1", "0.1"};
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
        const char* kind;
        const char* where;
        const char* why;
    } cases[] = {
        {"short list", "SHORT.CAM", Lines(short_list), "I", "line 360", "the file ends too soon"},
        {"a word in a list", "WORD.CAM", Lines(word_list), "I", "line 5", "a value is not a number"},
        {"two lobes cut short", "CUT.CAM", Lines(d_short), "D", "line 6", "the file ends too soon"},
        {"binary without an intake lobe", "EXH.C2D", C2Data('A', 1, {-1}, {Ramp(0.001f)}), "P", "",
         "it holds no intake lobe"},
        {"over 1 MB", "HUGE.CAM", std::string(kCamFileMaxBytes + 1, '1'), "I", "", "the file is larger than 1 MB"},
    };
    for (const Case& c : cases) {
        const std::string path = Put(c.name, c.bytes);
        CamReadRequest req;
        req.Path = path;
        req.RockerRatio = 1.5;
        req.Lash = 0.012;
        req.Kind = c.kind;
        req.CamFolder = folder.path().string() + "/";
        req.CamBaseName = std::string(c.name).substr(0, std::string(c.name).find('.'));
        req.CamExtension = std::string(c.name).substr(std::string(c.name).find('.') + 1);
        prompt.ExpectMessageAnyTitle(CamReadFailedText(path, c.where, c.why), Buttons::OK, Answer::OK);
        LiftCurve curve;
        // The value 7 marks the curve as the caller's own, so any write before the failure would
        // be seen.
        curve.fill(7);
        const auto r = ReadCamFile(req, curve, prompt);
        // The read counts as ok and the failure is in CamStatus. The user has already been told by
        // the message, so callers must look at the status as well as at ok().
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(r.value().Profile.CamStatus, kCamUnreadable) << c.what;
        EXPECT_EQ(curve[100], 7) << c.what;  // the curve is not touched
        EXPECT_TRUE(prompt.AllShown()) << c.what;
    }
    // The loop above builds its expectations with CamReadFailedText itself, so the wording is held
    // by this literal alone.
    EXPECT_EQ(CamReadFailedText("/x/A.CAM", "line 3", "a value is not a number"),
              CR("The Cam File:\n\n    /x/A.CAM\n\ncan not be read (line 3): a value is not a number.\n\n"
                 "Performance calculations can not continue."));
}

TEST_F(CamFiles, ProfileTextFileThatCannotBeRead) {
    std::vector<std::string> lines = Repeat("header", 42);
    for (int d = 1; d <= 200; ++d) lines.push_back(std::to_string(d) + ", 0.01");
    CamReadRequest req = ProfileRequest(0, 0.012);
    req.Path = Put("HALF.CAM", Lines(lines));
    prompt.ExpectMessageAnyTitle(CamReadFailedText(req.Path, "line 243", "the file ends too soon"), Buttons::OK,
                                 Answer::OK);
    LiftCurve curve{};
    const auto r = ReadCamProfileText(req, curve, prompt);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().CamStatus, kCamUnreadable);
}

TEST_F(CamFiles, NoTemporaryFileIsWritten) {
    // A user's TEMP.CAM beside the cam files (or in the current folder) is never touched.
    const std::string list = Put("LIST.CAM", ReadBytes(kCamFiles / "SBC350-I.CAM"));
    Put("TEMP.CAM", "mine");
    const fs::path cwd = fs::current_path();
    // Making the folder current means that a relative TEMP.CAM would land on the user's file too,
    // so one check covers both places.
    fs::current_path(folder.path());
    LiftCurve curve{};
    const auto r = ReadCamFile(Request(list), curve, prompt);
    // The current folder belongs to the whole process. It is put back before the assertion, which
    // returns at once on failure and would leave later tests in a folder that is about to go.
    fs::current_path(cwd);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(ReadBytes(folder.path() / "TEMP.CAM"), "mine");
}

TEST(CamFilePath, BareNamesLiveInTheHomesCamFolder) {
    TempFolder home;
    fs::create_directories(home.path() / "CAMFILES");
    WriteBytes(home.path() / "CAMFILES" / "SBC350-I.CAM", "x");
    // The blanks around the name are dropped and the result takes the spelling found on the disk.
    // A name with no match, as in the next case, keeps the spelling it was given.
    EXPECT_EQ(CamFilePath(home.path(), "  sbc350-i.cam "), (home.path() / "CAMFILES" / "SBC350-I.CAM").string());
    EXPECT_EQ(CamFilePath(home.path(), "NEW.CAM"), (home.path() / "CAMFILES" / "NEW.CAM").string());
    // A name that already has a folder is passed on unchanged, and the drive form with backslashes
    // is treated the same way.
    EXPECT_EQ(CamFilePath(home.path(), "/opt/cams/X.CAM"), "/opt/cams/X.CAM");
    EXPECT_EQ(CamFilePath(home.path(), "C:\\CAMS\\X.CAM"), "C:\\CAMS\\X.CAM");
    // A bare name cannot climb out of the folder.
    EXPECT_EQ(CamFilePath(home.path(), "../../etc/passwd"), (home.path() / "CAMFILES" / "passwd").string());
    // An empty name names the folder itself, which is then not found as a cam file.
    ScriptedPrompt prompt;
    const std::string folder = CamFilePath(home.path(), "");
    prompt.ExpectMessage(NotFoundText("The Cam File you specified at:", folder), "Cam File Not Found", Buttons::OK,
                         Answer::OK);
    DiskCamFileDetector detector;
    // The folder exists on the disk, so a plain test for existence would accept it; detection has
    // to answer -20 all the same.
    EXPECT_EQ(detector.DetectCamFileType(0, folder, prompt).Result, -20);
}

}  // namespace
}  // namespace corvanta

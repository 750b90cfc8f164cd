/*
 * Picks values from fixed byte positions of a WinFlow header file and of one test in its data
 * file, and rebuilds them as the program's test tables. ReadWinFlowHeader comes first: its
 * WinFlowHeader feeds the two preview functions and ConvertWinFlowTest, which also needs the data
 * bytes and a test number. A failed read stops nothing at once. It sets an error flag that travels
 * in the header, joins the errors of the conversion and comes out as its false result, with the
 * tables filled as far as the reading got.
 */
#include "import/winflow.h"

#include <cmath>

#include "model/bench_ranges.h"
#include "import/byte_reader.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

std::string Short(double v) { return Trim(StrSingle(v)); }

}  // namespace

WinFlowHeader ReadWinFlowHeader(std::string_view ftd) {
    ByteReader r(ftd);
    WinFlowHeader h;
    h.customer = CleanFieldText(r.Bytes(1, 30));
    // The value is dropped, but the read still counts towards r.Error(), so a bad number here
    // marks the header as faulty too. The reads at 174 and 219 work the same way.
    r.Single(102);
    for (int i = 0; i < 6; ++i) h.value[i] = r.Single(106 + 4 * i);
    h.operator_name = CleanFieldText(r.Bytes(130, 20));
    h.date = CleanFieldText(r.Bytes(150, 8));
    r.Single(174);
    for (int i = 0; i < 8; ++i) h.value[6 + i] = r.Single(178 + 4 * i);
    h.model = CleanFieldText(r.Bytes(212, 7));
    r.Single(219);
    // Thirteen 4-byte numbers take 52 bytes, so the four tables lie end to end from 223, 275, 327
    // and 379, and the last number ends at byte 430.
    for (int k = 0; k < 13; ++k) {
        h.lift[0][k] = r.Single(223 + 4 * k);
        h.lift[1][k] = r.Single(275 + 4 * k);
        h.range_flow[0][k] = r.Single(327 + 4 * k);
        h.range_flow[1][k] = r.Single(379 + 4 * k);
    }
    for (int s = 0; s < 2; ++s) {
        const double volume = h.value[8 + s];
        const double length = h.value[10 + s];
        // Despite its name this is the diameter squared, as 0.7854 is a quarter of pi. A volume of
        // 144.8 with a length of 5 gives about 2.25, so a diameter of 1.5. A length or volume of
        // zero or less gives 0 and never reaches the division or the root.
        const double area = length > 0 ? volume / 0.7854 / length / 16.39 : 0;
        h.port_diameter[s] = area > 0 ? std::sqrt(area) : 0;
    }
    h.error = r.Error();
    return h;
}

// The extra 2,208 bytes of a 1020 file are an eighth of a test and vanish in the rounding. A cut
// file can count as more tests than it fully holds: 1.6 tests give 2.
int WinFlowTestCount(std::uintmax_t data_bytes) {
    return static_cast<int>(RoundHalfEven(static_cast<double>(data_bytes) / kWinFlowTestBytes));
}

void FillWinFlowPreview(const WinFlowHeader& h, SpecTable& preview) {
    preview[54] = "1";
    preview[63] = "1";
    preview[55] = StrSingle(h.value[0]);
    preview[64] = StrSingle(h.value[2]);
    preview[74] = h.date;
    preview[75] = "";
    preview[59] = Format(h.port_diameter[0], "####.00");
    preview[68] = Format(h.port_diameter[1], "####.00");
}

std::string WinFlowPreviewText(const WinFlowHeader& h) {
    return h.customer + "\r\n" + h.operator_name + "\r\n" + h.model + "\r\n" +
           "WinFlow comments can be loaded from file if you select to open this file.";
}

std::string WinFlowExtension(int test) { return (test < 10 ? "WF" : "W") + std::to_string(test); }

// Goes by the port and point counts the tables hold on entry, so it has to run before an import
// sets its own. Otherwise a test with more than 12 points would keep its old data beyond the
// twelfth.
void ClearForImport(TestTables& t) {
    for (int p = 0; p < t.PortCnt && p < kPortCount; ++p)
        for (int r = 1; r <= t.NumPoints && r <= kPointCount; ++r)
            for (int c = 0; c <= 37; ++c) t.Cell(p, r, c).clear();
    const int end = t.SectionStart[kSecEnd];
    for (int k = 0; k < end && k < kSpecCount; ++k)
        t.SpecValue[k] = (k < static_cast<int>(t.SpecKind.size()) && t.SpecKind[k] == kKindList) ? "-1" : "";
    t.Spec(kSecTestOptions, 4).clear();
    t.Spec(kSecTestOptions, 5).clear();
}

bool ConvertWinFlowTest(TestTables& t, const Preferences& prefs, const WinFlowHeader& h, std::string_view dat,
                        int test) {
    bool error = h.error;
    const bool metric = prefs.Metric();
    const bool sf1020 = Contains(h.model, "1020");
    auto bench = [&](int n) -> std::string& { return t.Spec(kSecBench, n); };
    auto head = [&](int n) -> std::string& { return t.Spec(kSecHead, n); };
    auto option = [&](int n) -> std::string& { return t.Spec(kSecTestOptions, n); };

    ClearForImport(t);

    // Bench type from the model text, and the range of every point.
    int code[2][13] = {};
    // Indexed by range code 1 to 7. Slot 7 takes flows that match no range and is not copied to
    // the bench values below.
    double code_flow[2][8] = {};
    int setting = -1;
    if (Contains(h.model, "600")) {
        bench(0) = "4";
        setting = 1;
        bench(2) = "25";
        bench(4) = "13.5";
    } else if (Contains(h.model, "300")) {
        bench(0) = "3";
        setting = 0;
        bench(2) = "25";
        bench(4) = "13.5";
    } else if (Contains(h.model, "1200")) {
        bench(0) = "5";
    } else if (Contains(h.model, "110")) {
        bench(0) = "1";
    } else if (sf1020) {
        bench(0) = "6";
        bench(2) = "50";
        bench(4) = "13.5";
    }
    if (setting >= 0) {
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 13; ++k) {
                const double f = h.range_flow[s][k];
                if (f == 0) continue;
                // The first range whose full flow is within a ratio of 0.8 to 1.25 wins: 95 in the
                // file matches a range of 100, 130 does not. Later points on the same range
                // overwrite code_flow, so the last one supplies the bench value.
                for (int c = 1; c <= 6 && code[s][k] == 0; ++c) {
                    std::string in, ex;
                    BenchRangeFlows(10 + c, setting, in, ex, metric);
                    const double full = Val(s == 0 ? in : ex);
                    if (full != 0 && f / full > 0.8 && f / full < 1.25) {
                        code[s][k] = c;
                        code_flow[s][c] = f;
                    }
                }
                // An unmatched flow still gets a code, because the data pass skips points whose
                // code is 0. The point is imported, but the result becomes false.
                if (code[s][k] == 0) {
                    code[s][k] = 7;
                    code_flow[s][7] = f;
                    error = true;
                }
            }
    }

    // Shared bench values.
    for (int c = 1; c <= 6; ++c) {
        bench(10 + c) = Short(code_flow[0][c]);
        bench(17 + c) = Short(code_flow[1][c]);
    }
    if (bench(0) != "1") bench(17).clear();
    bench(24).clear();
    bench(1) = bench(0) == "1" ? "1" : "0";
    bench(3) = "100";
    bench(5) = "1";
    bench(6) = "0";
    bench(7) = "0";
    bench(8) = "5";
    bench(9) = "0";

    // Head specs of both sides.
    for (int s = 0; s < 2; ++s) {
        const int off = 10 * s;
        head(off) = "0";
        head(off + 1) = Short(h.value[2 * s]);
        head(off + 2) = Short(h.value[2 * s + 1]);
        head(off + 4) = Short(h.value[6 + s]);
        head(off + 5) = "0";
        head(off + 6) = Short(h.value[8 + s]);
        head(off + 7) = Format(h.port_diameter[s], "####.00");
        head(off + 9) = Short(h.value[10 + s]);
    }

    // Shared head and test-option values.
    t.HeadComments = "Head specs from WinFlow File";
    head(25) = h.customer;
    head(20) = "7";
    head(21) = "0";
    head(22) = "0";
    head(24).clear();
    for (int k = 0; k <= 63; ++k) t.Spec(kSecHeadDetails, k).clear();
    option(0) = StrSingle(h.value[4]);
    option(1) = StrSingle(h.value[5]);
    option(2) = "13";
    option(3).clear();
    option(4).clear();
    option(5).clear();
    option(23) = h.operator_name;
    option(14) = "0";
    option(17) = "0";
    for (int k = 6; k <= 13; ++k) option(k) = "0";
    // Has to follow the loop above, which sets options 6 to 13 to "0".
    option(7) = "1";
    option(10) = "0";
    option(20) = "0";
    option(21) = "0";
    option(18) = "0";
    option(19) = "1";

    // Lift options.
    int usable = 0;
    double top_in = 0, top_ex = 0;
    for (int k = 0; k < 13; ++k) {
        if (h.lift[0][k] > 0 && h.lift[1][k] > 0) {
            ++usable;
            if (h.lift[0][k] > top_in && h.lift[1][k] > top_ex) {
                top_in = h.lift[0][k];
                top_ex = h.lift[1][k];
            }
        }
    }
    double step = 0;
    const bool have_step = usable >= 2;
    // The count doubles as an index into the intake lifts. With lifts 0.1 to 0.6 and zeros after
    // them, usable is 6 and the step is 0.6 - 0.5 = 0.1.
    if (have_step) step = h.lift[0][usable - 1] - h.lift[0][usable - 2];
    else error = true;
    option(17) = h.lift[0][0] == 0 ? "1" : "0";
    // When the top lifts of the two sides differ, top lift and step are stored as fractions of the
    // intake valve size: 0.6 and 0.1 with a 2.0 valve become 0.3 and 0.05. Without a valve size
    // they stay undivided.
    if (top_in != top_ex) {
        option(14) = "2";
        const double valve = Val(head(1));
        if (valve > 0) {
            top_in /= valve;
            step /= valve;
        }
    } else {
        option(14) = "0";
    }
    option(16) = Format(top_in, "##.000");
    option(15) = have_step ? Format(step, "##.000") : std::string();

    for (int p = 0; p < 16; ++p) {
        t.PortTestTime[p].clear();
        t.PortTestDate[p] = h.date;
        t.PortLeak[p].clear();
    }
    t.PortCnt = 16;
    t.NumPoints = 12;
    t.CurPort = 0;

    // The data pass.
    ByteReader r(dat);
    // Test 2 starts 17,664 bytes in. The 1020 skip is added once for the whole file, not once a
    // test, and a test number below 1 reads the first test.
    const std::size_t base = static_cast<std::size_t>(test > 0 ? test - 1 : 0) * kWinFlowTestBytes +
                             (sf1020 ? kWinFlow1020Skip : 0);
    for (int rec = 1; rec <= 192; ++rec) {
        if (r.Error()) break;
        const std::size_t pos = base + static_cast<std::size_t>(rec - 1) * kWinFlowRecordBytes + 1;
        const float fraction = r.Single(pos);
        const int temp = r.Int16(pos + 4);
        const float flow_a = r.Single(pos + 6);
        const float flow_b = r.Single(pos + 10);
        for (int i = 0; i < 4; ++i) r.Single(pos + 14 + 4 * i);
        // Records run point by point within a port: record 30 is port 3, point 6. Odd ports take
        // the intake column of the header tables, even ports the exhaust column.
        const int port = (rec - 1) / 12 + 1;
        const int point = (rec - 1) % 12 + 1;
        const int side = port % 2 == 1 ? 0 : 1;
        const double lift = h.lift[side][point - 1];
        if (!(code[side][point - 1] > 0 || (sf1020 && lift > 0))) continue;
        const int p = port - 1;
        t.Cell(p, point, 2) =
            sf1020 ? PlainNumSingle(h.range_flow[side][point - 1]) : Short(code[side][point - 1]);
        t.Cell(p, point, 0) = Format(lift, "##.000");
        t.Cell(p, point, 3) = option(side);
        // A point without a reading keeps its lift and range but gets no cells 4 and 5. The leak
        // is held per port, so each later reading of the port replaces it. For a 1020 it is worked
        // out from the range: 200 * 0.5 - 97 gives 3.0.
        if (fraction > 0) {
            if (sf1020) {
                const double x = h.range_flow[side][point - 1] * fraction - flow_b;
                if (x > 0) t.PortLeak[p] = Format(x, "##.0");
            } else {
                t.PortLeak[p] = Format(static_cast<double>(flow_a) - flow_b, "##.0");
            }
            t.Cell(p, point, 4) = Format(fraction * 100.0, "###0.0");
            t.Cell(p, point, 5) = Short(temp);
        }
    }
    return !(error || r.Error());
}

}  // namespace corvanta

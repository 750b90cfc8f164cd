/*
 * Turns recorded test points into flows ordered by lift, for one port or summed over the ports of
 * one side. Both entry points take their flows from CalcPointFlow and drop or zero those at or
 * below kNoFlowLimit. SortPortPoints fills a fresh table for a single port. AverageCylinders
 * gathers several ports into CylAvg as sums with counts, without dividing them, and shows one
 * message about the readings it found unusual.
 */
#include "calc/cylinder_averages.h"

#include <algorithm>
#include <string>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kColLift = 0;
constexpr int kColStability = 8;
constexpr int kColSwirl = 9;
constexpr int kColSwirlPct = 10;
constexpr int kColTumble = 13;
constexpr int kColTumblePct = 14;

// Caps only the message text: later unusual points are still included or omitted by the same
// checks.
constexpr int kMaxMessageLines = 10;
constexpr char kCR = '\r';

// The clamp keeps a bad NumPoints from indexing past the point tables; a negative count gives no
// points.
int PointsInUse(const TestTables& test) { return std::clamp(test.NumPoints, 0, kPointCount); }

// A quantity of a point other than the flow, in the order the checks run.
struct Quantity {
    int column;
    // The count belonging to this sum is kept in the next column, sum_col + 1.
    int sum_col;
    bool recorded;
    const char* word;
};

}  // namespace

// Mode 1 leaves each point in the row of its own number; other modes pack the points with flow
// together, ordered by rising lift through an insertion sort.
SortedPortPoints SortPortPoints(const TestTables& test, const Preferences& prefs, FlowContext& ctx, int port,
                                int mode) {
    SortedPortPoints out;
    // -1 marks a row without a point, and is all a caller gets for a port out of range.
    out.PointOrder.fill(-1);
    if (port < 0 || port >= kPortCount) return out;

    const int points = PointsInUse(test);
    int filled = 0;
    for (int p = 1; p <= points; ++p) {
        const double flow = CalcPointFlow(test, prefs, ctx, p, kRecordedPoint, port);
        const double lift = Val(test.Cell(port, p, kColLift));
        if (mode == 1) {
            const int r = p - 1;
            out.lift[r] = lift;
            out.flow[r] = flow > kNoFlowLimit ? flow : 0;
            out.PointOrder[r] = p;
            // The row count ends at the last point with flow, so gaps before it stay in: flows at
            // points 1, 2 and 4 give 4 rows, the third with flow 0.
            if (flow > kNoFlowLimit) out.rows = r + 1;
            continue;
        }
        if (flow <= kNoFlowLimit) continue;
        int place = filled;
        // The strict comparison puts a point behind those of equal lift, so duplicates keep their
        // recorded order. Lifts 0.3, 0.1, 0.2 end with PointOrder 2, 3, 1.
        for (int r = 0; r < filled; ++r) {
            if (out.lift[r] > lift) {
                place = r;
                break;
            }
        }
        for (int r = filled; r > place; --r) {
            out.lift[r] = out.lift[r - 1];
            out.flow[r] = out.flow[r - 1];
            out.PointOrder[r] = out.PointOrder[r - 1];
        }
        out.lift[place] = lift;
        out.flow[place] = flow;
        out.PointOrder[place] = p;
        ++filled;
    }
    if (mode != 1) out.rows = filled;
    return out;
}

int AverageCylinders(TestTables& test, const Preferences& prefs, FlowContext& ctx, Prompt& prompt,
                     CylAvgTable& CylAvg, int first_port, int last_port, double intake_factor,
                     double exhaust_factor, int side, int cyl_start, int cyl_step, int CompareCnt) {
    // Must be set before the loop, because CalcPointFlow picks the side's range flows and test
    // pressure from it. It stays changed after the return.
    test.IntExh = side;
    CylAvg.rows.clear();
    std::string message;
    int lines = 0;

    const bool intake = side == 0;
    const bool swirl_on = test.SpecNum(kSecTestOptions, 10) > 0 && intake;
    const bool swirl_pct_on = test.SpecNum(kSecTestOptions, 10) > 1 && intake;
    const bool tumble_on = test.SpecNum(kSecTestOptions, 11) > 0 && intake;
    const bool tumble_pct_on = test.SpecNum(kSecTestOptions, 11) > 1 && intake;
    const bool stability_on = test.SpecNum(kSecTestOptions, 6) > 1;
    const std::string side_word = intake ? " Intake" : " Exhaust";
    const double factor = intake ? intake_factor : exhaust_factor;

    // Checks run in this order after the flow.
    const Quantity quantities[] = {
        {kColSwirl, kAvgSwirlSum, swirl_on, " swirl ("},
        {kColTumble, kAvgTumbleSum, tumble_on, " Tumble ("},
        {kColStability, kAvgStabilitySum, stability_on, " Unstbl +/-% ("},
        {kColSwirlPct, kAvgSwirlPctSum, swirl_pct_on, " Swirl +/-% ("},
        {kColTumblePct, kAvgTumblePctSum, tumble_pct_on, " Tumble +/-% ("},
    };

    const int points = PointsInUse(test);
    // Stepping by 2 keeps to ports of the same parity as the first one.
    for (int port = std::max(first_port, 0); port <= last_port && port < kPortCount; port += 2) {
        // Two neighbouring ports share a cylinder: port 5 with step 1 and start 1 gives 2 * 1 + 1
        // = 3.
        const std::string cyl = Str(IntFloor(port / 2.0) * cyl_step + cyl_start);
        for (int p = 1; p <= points; ++p) {
            const double lift = Val(test.Cell(port, p, kColLift));
            double flow = CalcPointFlow(test, prefs, ctx, p, kRecordedPoint, port);
            if (flow <= kNoFlowLimit) continue;
            // Scaled before the checks, so the 0.5 limit below applies to the converted flow.
            flow *= factor;

            // Flow at a closed valve counts (like leakage); no flow at an open valve is left out.
            bool flow_in = true;
            const bool flow_usual = (flow < 0.5 && lift < 0.002) || (flow > 0.5 && lift > 0);
            if (!flow_usual && !(flow > 0.5 && lift < 0.002)) {
                flow_in = false;
                if (lines < kMaxMessageLines) {
                    message += "   Cyl #" + cyl + side_word + " at " + Str(lift) + test.LenUnit + " Lift has ";
                    if (lift >= 0.002) message += "only ";
                    message += Str(IntFloor(10 * flow + 0.5) / 10) + " CFM Flow (" + "omitted from" + " averages)." + kCR;
                    ++lines;
                }
            }

            std::array<double, 5> value{};
            std::array<bool, 5> in{};
            for (size_t q = 0; q < 5; ++q) {
                const Quantity& qty = quantities[q];
                const double v = qty.recorded ? Val(test.Cell(port, p, qty.column)) : 0;
                value[q] = v;
                in[q] = true;
                // A quantity that is not recorded passes as 0 and is still counted. Otherwise zero
                // is expected at a closed valve and a nonzero value at an open one. Of the rest, a
                // positive value at a closed valve is kept, while a zero at an open valve or a
                // negative value at a closed one is left out.
                const bool usual = !qty.recorded || (v == 0 && lift < 0.002) || (v != 0 && lift > 0);
                if (usual) continue;
                in[q] = v > 0 && lift < 0.002;
                if (lines < kMaxMessageLines && CompareCnt == 0) {
                    message += "   Cyl #" + cyl + side_word + " at " + Str(lift) + " lift has " + Str(v) + qty.word +
                               (in[q] ? "included in" : "omitted from") + " averages)." + kCR;
                    ++lines;
                }
            }

            // Sum and count move together, so an omitted value does not pull the later average
            // down.
            auto add_to = [&](CylAvgRow& row) {
                if (flow_in) {
                    row[kAvgFlowSum] += flow;
                    row[kAvgFlowCount] += 1;
                }
                for (size_t q = 0; q < 5; ++q) {
                    if (!in[q]) continue;
                    row[quantities[q].sum_col] += value[q];
                    row[quantities[q].sum_col + 1] += 1;
                }
            };

            auto& rows = CylAvg.rows;
            // Rows stay in ascending lift, so the first one not below this lift is either the
            // match or the place to insert. Lifts match only when exactly equal. A new row is
            // added even if its flow was omitted, so a flow count can be 0.
            auto at = std::find_if(rows.begin(), rows.end(), [&](const CylAvgRow& row) { return row[kAvgLift] >= lift; });
            if (at != rows.end() && (*at)[kAvgLift] == lift) {
                add_to(*at);
            } else {
                CylAvgRow fresh{};
                fresh[kAvgLift] = lift;
                add_to(fresh);
                rows.insert(at, fresh);
            }
        }
    }

    if (lines > 0) {
        std::string text = "Unusual readings were found at";
        // Counting stops at the cap, so at ten the true number is unknown and the text says so.
        text += lines < kMaxMessageLines ? Str(lines) : std::string(" 10 or more");
        text += " data points.";
        text += kCR;
        text += kCR;
        text += message;
        if (lines >= kMaxMessageLines) text += "   more....";
        text += kCR;
        text += kCR;
        text += "Including or omitting 'Unusual' data in the averages can produce unexpected results.  Graph data for "
                "'All Cylinders' to check your data.";
        prompt.Message(text, "Unusual Data Found", Buttons::OK);
    }
    return CylAvg.size();
}

}  // namespace corvanta

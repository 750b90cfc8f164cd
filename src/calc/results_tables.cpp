/*
 * Decides how a report line is displayed and builds the cells or text for it. The fillers read the
 * rows, surveys or lines that the output builder left in OutputState and write a ResultsGrid; the
 * velocity and cylinder tables also set OutColCnt and clear the caption. The cylinder table is
 * built in stages: average rows and groups are located in the source table, the side rows are laid
 * out, the cylinder columns are filled by matching lifts, and the optional averages are computed
 * from the finished grid.
 */
#include "calc/results_tables.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kProbes = 9;
constexpr int kSurveyKinds = 5;  // 0..3 the average rows, 4 a survey at another lift
constexpr int kMaxGroups = 18;   // 8 cylinders with both sides and the two average groups

}  // namespace

std::string ResultsFlowUnit(const Preferences& prefs) { return prefs.PrefValues[18] > 0 ? "LPS" : "CFM"; }

ResultsDisplay ChooseResultsDisplay(const std::string& OutSpecLine, int CompareCnt) {
    const bool com = Left(OutSpecLine, 3) == "Com";
    // The order of these tests settles lines that fit several displays. A line beginning "Com"
    // goes to the Open dialog only while CompareCnt is 1; later it can still become a cylinder or
    // velocity table, and only then a text.
    if (com && CompareCnt == 1) return ResultsDisplay::CompareHandOff;
    if (Contains(OutSpecLine, "Cyl-Cyl")) return ResultsDisplay::CylinderTable;
    if (Contains(OutSpecLine, "Meas") && Contains(OutSpecLine, "Vel")) return ResultsDisplay::VelocityTable;
    if (ResultsSpecialCalcs(OutSpecLine) > 0) return ResultsDisplay::Text;
    return ResultsDisplay::Plain;
}

int ResultsSpecialCalcs(const std::string& OutSpecLine) {
    if (Contains(OutSpecLine, "Perf")) return 1;
    if (Left(OutSpecLine, 3) == "Com") return 2;
    return 0;
}

void FillPlainTable(const OutputState& out, ResultsGrid& grid) {
    // OutCnt and OutColCnt are the last indices, not counts, hence the + 1. At least one row and
    // column remain even when they are negative. The output table is addressed by column then row,
    // the grid by row then column.
    const int rows = std::max(out.OutCnt + 1, 1);
    const int cols = std::max(out.OutColCnt + 1, 1);
    grid.SetSize(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) grid.SetCell(r, c, out.OutTable.Cell(c, r));
}

// Rounds down rather than towards zero: 123.7 becomes " 123" and -0.5 becomes "-1".
std::string VelocityText(double value) { return Str(IntFloor(value)); }

void FillPortVelocityTable(OutputState& out, const TestTables& test, ResultsGrid& grid) {
    grid.Blank();
    out.DispGrid.Caption.clear();
    // Here OutCnt is the number of surveys. The clamp keeps the loop inside ChanNames, and a
    // negative count gives a table without survey rows.
    const int surveys = std::clamp(out.OutCnt, 0, kChanNameCount);
    grid.SetSize(surveys + 7, kProbes + 3);
    out.OutColCnt = kProbes;
    out.OutTitle = "Port Velocity";

    const double lift1 = test.SpecNum(kSecTestOptions, 20);
    const double lift2 = test.SpecNum(kSecTestOptions, 21);
    // Indexed by probe, with entry 0 unused, then by kind: 0 and 1 are intake at the first and
    // second lift, 2 and 3 exhaust at the same lifts. Kind 4 collects other lifts, which no
    // average row shows.
    std::array<std::array<double, kSurveyKinds>, kProbes + 1> sums{};
    std::array<std::array<int, kSurveyKinds>, kProbes + 1> counts{};

    for (int s = 0; s < surveys; ++s) {
        const std::string& name = out.ChanNames[static_cast<size_t>(s)];
        grid.SetCell(s + 1, 0, name);
        int kind = Contains(UCase(name), "INT") ? 0 : 2;
        // The survey's lift: the number after the first blank that follows the "#".
        double lift = 0;
        // For a name such as "Int #3 .500" the "#" is at 5 and the next blank at 7, so the lift is
        // 0.5. Without a "#" or a blank after it the lift stays 0.
        const long long hash = InStr(name, "#");
        const long long blank = hash > 0 ? InStr(name, " ", hash) : 0;
        if (blank > 0) lift = Val(Mid(name, blank + 1));
        // The first lift is tested first, so when both options hold the same lift the survey
        // counts under the first one.
        if (lift == lift1) {
        } else if (lift == lift2) {
            ++kind;
        } else {
            kind = 4;
        }
        double survey_sum = 0;
        int survey_count = 0;
        for (int p = 1; p <= kProbes; ++p) {
            const double v = out.PlotData.Get(p, s);
            grid.SetCell(s + 1, p, VelocityText(v));
            // A reading of 0 or below is still shown in its cell but enters no average, so an
            // unused probe does not pull the mean down.
            if (v > 0) {
                sums[static_cast<size_t>(p)][static_cast<size_t>(kind)] += v;
                ++counts[static_cast<size_t>(p)][static_cast<size_t>(kind)];
                survey_sum += v;
                ++survey_count;
            }
        }
        if (survey_count > 0) grid.SetCell(s + 1, kProbes + 2, VelocityText(survey_sum / survey_count));
    }

    for (int p = 1; p <= kProbes; ++p) grid.SetCell(0, p, "Vel #" + std::to_string(p));
    grid.SetCell(0, kProbes + 1, "");
    grid.SetCell(0, kProbes + 2, "Avg");

    const bool two_lifts = test.SpecNum(kSecTestOptions, 18) == 2;
    const std::vector<int> kinds = two_lifts ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 2};
    // Row 0 holds the headings and the surveys follow from row 1, so this leaves one blank row
    // before the averages. With 3 surveys they start at row 5.
    int row = surveys + 2;
    for (int kind : kinds) {
        const bool intake = kind < 2;
        const bool second = kind == 1 || kind == 3;
        grid.SetCell(row, 0,
                     std::string(intake ? "Avg Int " : "Avg Exh ") +
                         Format(test.SpecNum(kSecTestOptions, second ? 21 : 20), test.LiftFmt) + " Lift");
        double shown_sum = 0;
        int filled = 0;
        for (int p = 1; p <= kProbes; ++p) {
            const int n = counts[static_cast<size_t>(p)][static_cast<size_t>(kind)];
            if (n <= 0) continue;
            const std::string text = VelocityText(sums[static_cast<size_t>(p)][static_cast<size_t>(kind)] / n);
            grid.SetCell(row, p, text);
            // The row's average is taken from the rounded numbers on display, not the raw means.
            // Means of 100.9 and 101.9 show as 100 and 101, and their average shows as 100, where
            // the raw values would give 101.
            shown_sum += Val(text);
            ++filled;
        }
        if (filled > 0) grid.SetCell(row, kProbes + 2, VelocityText(shown_sum / filled));
        ++row;
    }
}

void FillCylinderTable(OutputState& out, const TestTables& test, const Preferences& prefs, const std::string& OutSpecLine,
                       ResultsGrid& grid) {
    const OutputTable& table = out.OutTable;
    const int last = std::min(out.OutCnt, table.RowBound());
    auto label = [&](int r) -> const std::string& { return table.Cell(0, r); };
    auto is_average = [&](int r, const char* side) { return Left(label(r), 3) == side && Contains(label(r), "point"); };

    // The average rows of each side and the groups.
    int g = 0, ni = 0, f = 0, ne = 0;
    // Leaves g and f at the first average row of the intake and exhaust side and ni and ne at
    // their row counts. The later copies take ni or ne consecutive rows from there, so the average
    // rows of a side must be adjacent.
    for (int r = 0; r <= last; ++r) {
        if (is_average(r, "Int")) {
            if (ni == 0) g = r;
            ++ni;
        } else if (is_average(r, "Exh")) {
            if (ne == 0) f = r;
            ++ne;
        }
    }
    // A boundary is row 0 or a blank label directly before a filled one, and a group is the rows
    // between two boundaries. Boundaries 0, 12 and 24 give groups 1 to 11 and 13 to 23; rows after
    // the last boundary belong to no group.
    std::vector<int> boundaries = {0};
    for (int r = 1; r <= last; ++r)
        if (Trim(label(r)).empty() && r + 1 <= last && !Trim(label(r + 1)).empty()) boundaries.push_back(r);

    // Size and headings.
    const int cylinders = std::max(CInt(test.SpecNum(kSecHead, 20) + 1), 1);
    // The first cylinder and the step are stored one lower than their value. Stored 0 and 1 give
    // first 1 and step 2, so columns 4, 5 and 6 are cylinders 1, 3 and 5.
    const int first = CInt(test.SpecNum(kSecHead, 21) + 1);
    const int step = CInt(test.SpecNum(kSecHead, 22) + 1);
    const std::string unit = ResultsFlowUnit(prefs);
    out.DispGrid.Caption.clear();
    // One heading row plus source rows g to last, so source row g lands in grid row 1.
    int rows = std::max(last - g + 2, 1);
    const int cols = cylinders + 4;
    out.OutColCnt = cols - 1;
    grid.SetSize(rows, cols);
    grid.Blank();
    grid.SetCell(0, 0, "Port");
    grid.SetCell(0, 1, "Lift");
    grid.SetCell(0, 2, "L/D");
    grid.SetCell(0, 3, "Avg " + unit);
    auto column_cylinder = [&](int d) { return first + (d - 4) * step; };
    for (int d = 4; d < cols; ++d) grid.SetCell(0, d, "Cyl" + Str(column_cylinder(d)) + " " + unit);

    // The mean flow of a group's rows at a lift: " *" and the count follow a mean of several rows.
    auto cylinder_cell = [&](int group_first, int group_last, const std::string& lift_text) -> std::string {
        const double lift = Val(lift_text);
        double sum = 0;
        int n = 0;
        for (int r = group_first; r <= group_last; ++r) {
            const std::string& l = table.Cell(1, r);
            // Lifts are compared as numbers, so ".1" matches "0.100". Blank ones are skipped
            // first, because they would otherwise read as 0 and match a lift of 0.
            if (Trim(l).empty() || Val(l) != lift) continue;
            sum += Val(table.Cell(3, r));
            ++n;
        }
        if (n == 0) return "";
        std::string text = Format(sum / n, test.FlowFmt);
        if (n > 1) text += " *" + std::to_string(n);
        return text;
    };

    // Cylinder columns of one side: the side's groups in order, each in the column of its number.
    auto fill_side = [&](const char* side, int first_row) {
        const int groups = std::min(static_cast<int>(boundaries.size()) - 1, kMaxGroups);
        // The column only moves forward, so numbered groups must come in the order of the columns.
        // With columns for 1, 3 and 5, a first group "#3" moves d from 4 to 5 and the next group
        // starts at 6. A group without "#" takes the column d stands on.
        int d = 4;
        for (int k = 0; k < groups && d < cols; ++k) {
            const int gf = boundaries[static_cast<size_t>(k)] + 1;
            const int gl = boundaries[static_cast<size_t>(k) + 1] - 1;
            const std::string& first_label = label(gf);
            if (!Contains(first_label, side) || Contains(first_label, "point")) continue;
            const long long hash = InStr(first_label, "#");
            if (hash > 0) {
                const int number = CInt(Val(Mid(first_label, hash + 1)));
                // A group whose number names no remaining column is passed over.
                while (d < cols && number != column_cylinder(d)) ++d;
                if (d >= cols) break;
            }
            // Stops at the first row not labelled with this side, so column 0 and the lifts in
            // column 1 must be filled before fill_side is called.
            for (int row = first_row; row < grid.Rows() && Contains(grid.Cell(row, 0), side); ++row)
                grid.SetCell(row, d, cylinder_cell(gf, gl, grid.Cell(row, 1)));
            ++d;
        }
    };

    // Intake rows.
    if (ni > 0) {
        for (int t = g; t < g + ni; ++t) {
            const int row = t - g + 1;
            grid.SetCell(row, 0, "Intake");
            for (int c = 1; c <= 3; ++c) grid.SetCell(row, c, table.Cell(c, t));
        }
        fill_side("Int", 1);
    }
    // Exhaust rows.
    if (ne > 0) {
        int first_exh = 0;
        for (int t = f; t < f + ne; ++t) {
            // With intake rows present, the exhaust rows keep their distance from them, so the
            // rows between the two sides stay blank: g = 30 and f = 42 put the first exhaust row
            // at 13.
            const int row = g != 0 ? (t - f) + (f - g) + 1 : (t - f) + 1;
            if (t == f) first_exh = row;
            grid.SetCell(row, 0, "Exhaust");
            for (int c = 1; c <= 3; ++c) grid.SetCell(row, c, table.Cell(c, t));
        }
        fill_side("Exh", first_exh);
    }

    // Average rows.
    if (!Contains(OutSpecLine, "+Avg")) return;
    rows += 2;
    // The scan below reads the cells already filled, so it relies on SetSize keeping them.
    grid.SetSize(rows, cols);
    int last_intake = 0;
    int separator = 0;
    bool exhaust_met = false;
    // Going upwards, a blank row counts as the separator only once an exhaust row has been met;
    // otherwise the blank rows just added at the bottom would be taken for it.
    for (int r = rows - 1; r >= 1; --r) {
        const std::string& c0 = grid.Cell(r, 0);
        if (last_intake == 0 && Contains(c0, "Int")) last_intake = r;
        if (Contains(c0, "Exh")) exhaust_met = true;
        if (separator == 0 && exhaust_met && Trim(c0).empty()) separator = r;
    }
    auto mean_row = [&](int target, int from, int to, const char* name) {
        for (int c = 1; c < cols; ++c) {
            double sum = 0;
            int n = 0;
            for (int r = from; r <= to; ++r) {
                // This also drops the blank separator row, whose lift reads as 0, so a range may
                // include it.
                if (Val(grid.Cell(r, 1)) <= 0) continue;
                // A cylinder without a point at this lift has a blank cell: no flow of 0.
                if (Trim(grid.Cell(r, c)).empty()) continue;
                sum += Val(grid.Cell(r, c));
                ++n;
            }
            if (n > 0) grid.SetCell(target, c, Format(sum / n, c <= 2 ? "##.000" : test.FlowFmt.c_str()));
        }
        grid.SetCell(target, 0, name);
    };
    if (last_intake > 0 && separator > 0) {
        // Copies from the bottom up, so that each row is read before it is overwritten. The
        // separator moves down one row: with 10 intake rows it goes from 11 to 12, and row 11 is
        // free for the intake average.
        for (int r = rows - 3; r >= separator; --r)
            for (int c = 0; c < cols; ++c) grid.SetCell(r + 1, c, grid.Cell(r, c));
        mean_row(rows - 2, separator + 1, rows - 3, "Exh Avg");
    }
    if (last_intake > 0) mean_row(last_intake + 1, 1, last_intake, "Int Avg");
}

std::string JoinResultLines(const OutputState& out, int& end_line) {
    std::string text;
    int intake_mark = 0;
    int exhaust_mark = 0;
    const int last = std::min(out.OutCnt + 1, static_cast<int>(out.OutLines.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const std::string& line = out.OutLines[static_cast<size_t>(i)];
        text += line;
        text += "\r\n";
        // Each hit replaces the earlier one, so the last match of a side remains.
        if (Left(line, 7) == "Avg Int" || Left(line, 11) == "One Cyl Int")
            intake_mark = i;
        else if (Left(line, 7) == "Avg Exh" || Left(line, 11) == "One Cyl Exh")
            exhaust_mark = i;
    }
    // An exhaust mark wins even if an intake line comes later: marks 24 for exhaust and 30 for
    // intake give 24. A mark of 0 stands for none found.
    end_line = exhaust_mark != 0 ? exhaust_mark : (intake_mark != 0 ? intake_mark : 29);
    return text;
}

}  // namespace corvanta

// What the output builder leaves for the results window, the graph screen, the printed reports
// and the comparison: the report table and its text lines, the graph curves and their names, the
// extent of the last output, the pressures it is corrected to and the title block. One instance
// lives in the program-wide state; tests build their own.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/cyl_avg_table.h"
#include "model/results_cells.h"

namespace corvanta {

// The report table: columns 0..13 by rows 0..OutRowBound; row 0 the headings, column 0 the row
// labels. Fourteen columns hold the widest raw report (every recorded quantity and "Vel #1").
class OutputTable {
public:
    static constexpr int kColumns = 14;

    // Re-creates the table empty with rows 0..row_bound.
    void Reset(int row_bound);
    int RowBound() const { return static_cast<int>(rows_.size()) - 1; }
    // Cell (col, row); an index outside the table reads as "".
    const std::string& Cell(int col, int row) const;
    // Writable cell; the caller checks the indexes with Has.
    std::string& At(int col, int row) { return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
    bool Has(int col, int row) const {
        return col >= 0 && col < kColumns && row >= 0 && row < static_cast<int>(rows_.size());
    }

private:
    std::vector<std::array<std::string, kColumns>> rows_;
};

// Graph data: points 0..125 by columns 0..63. A cell no curve filled is empty (reads as 0).
// Ordinary curve c keeps its x values in column 2c and its y values in column 2c + 1, so 32
// curves fit: both sides of an 8-cylinder head with two channels per port.
class PlotTable {
public:
    static constexpr int kPoints = 126;
    static constexpr int kColumns = 64;
    static constexpr int kCurves = kColumns / 2;

    PlotTable() { Clear(); }
    void Clear() { cells_.fill(std::numeric_limits<double>::quiet_NaN()); }
    bool InRange(int point, int col) const { return point >= 0 && point < kPoints && col >= 0 && col < kColumns; }
    bool Has(int point, int col) const { return InRange(point, col) && !std::isnan(cells_[Index(point, col)]); }
    double Get(int point, int col) const { return Has(point, col) ? cells_[Index(point, col)] : 0.0; }
    void Set(int point, int col, double v) {
        if (InRange(point, col)) cells_[Index(point, col)] = v;
    }

private:
    static size_t Index(int point, int col) { return static_cast<size_t>(point) * kColumns + static_cast<size_t>(col); }
    std::array<double, static_cast<size_t>(kPoints) * kColumns> cells_;
};

// Lines of OutLines: as many as the largest report table has rows, and at least the 481 the
// engine report and the comparison count on.
inline constexpr int kOutLineCount = 561;
// Curve names 0..41.
inline constexpr int kChanNameCount = 42;
// The one-character name that marks a curve the build did not fill.
inline constexpr const char* kUnfilledCurveName = "\x01";

struct OutputState {
    OutputTable OutTable;
    int OutColCnt = 0;  // last heading column of the last report
    // Text part of an output: separator lines and port velocity location tables of a report, the
    // engine report, the comparison. Not cleared by the builder.
    std::vector<std::string> OutLines = std::vector<std::string>(kOutLineCount);
    int OutCnt = -1;    // last report row, number of graph curves, -1 nothing to show

    PlotTable PlotData;
    std::array<std::string, kChanNameCount> ChanNames;
    double VelMapMax = 0;
    double VelMapMin = 1000;

    double CorrPresInt = 0;  // pressures the intake and exhaust flows are corrected to
    double CorrPresExh = 0;
    int CrankGraph = 0;
    int VelMapGraph = 0;
    int CompareCnt = 0;         // step of a two-test comparison
    int DetailedValveArea = 0;  // 1: valve flow areas follow the seat angle
    std::string OutTitle;       // "Report of:" / "Graph of:" text of the title block

    CylAvgTable CylAvg;

    std::array<std::string, 9> TitleBlock;  // built by BuildTitleBlock
    int SpecialCalcs = 0;                   // text panel of the report window (set by FillResultsGrid)

    // The report or graph chosen in its menu: the name as offered and its definition line.
    std::string OutSpecName;
    std::string OutSpecLine;
    ReportWindowContent DispGrid;  // what the report window shows
    int Tip7Shown = 0;             // the report window offered tip 7 in this run of the program
};

}  // namespace corvanta

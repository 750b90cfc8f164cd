/*
 * Maps a flat row number to the graph title, a test's name or a line's name, and builds the name
 * list from that. Row 0 is the title; then each test takes one row for itself and LinesPerTest
 * rows for its lines. Reading and writing both go through Locate, so a row shown and a row edited
 * are the same entry.
 */
#include "graph/graph_titles.h"

#include <algorithm>

#include "model/text_conv.h"

namespace corvanta {

int NameRowCount(const GraphState& g) { return 1 + g.NumGrTests * (1 + std::max(g.LinesPerTest, 0)); }

namespace {

// Which table entry row n stands for: -1 the title, else (test, line) with line 0 the test itself.
struct RowRef {
    int test = -1;
    int line = 0;
};

RowRef Locate(const GraphState& g, int n) {
    RowRef r;
    if (n <= 0) return r;
    const int per = 1 + std::max(g.LinesPerTest, 0);
    r.test = (n - 1) / per;
    r.line = (n - 1) % per;
    return r;
}

// That row gives 1 * 4 + 1 - 1 = slot 4. The clamp keeps a stray row inside the array.
size_t LineIndex(const GraphState& g, const RowRef& r) {
    const int i = r.test * g.LinesPerTest + r.line - 1;
    return static_cast<size_t>(std::clamp(i, 0, kGraphNameSlots - 1));
}

}  // namespace

NameRow GetNameRow(const GraphState& g, int n) {
    const RowRef r = Locate(g, n);
    if (r.test < 0) return {"Title:", g.StdGrTitle, g.NewGrTitle};
    const size_t t = static_cast<size_t>(std::clamp(r.test, 0, kGraphTestSlots - 1));
    if (r.line == 0) return {"Grp" + Str(r.test + 1) + ":", g.StdTestName[t], g.NewTestName[t]};
    const size_t li = LineIndex(g, r);
    return {" Itm" + Str(r.line) + ":", g.StdLineName[li], g.NewLineName[li]};
}

std::string& NewNameOfRow(GraphState& g, int n) {
    const RowRef r = Locate(g, n);
    if (r.test < 0) return g.NewGrTitle;
    if (r.line == 0) return g.NewTestName[static_cast<size_t>(std::clamp(r.test, 0, kGraphTestSlots - 1))];
    return g.NewLineName[LineIndex(g, r)];
}

std::string NameListLine(const NameRow& row) {
    std::string line = row.label;
    if (line.size() < 9) line.resize(9, ' ');
    line += row.std_name.size() > 18 ? row.std_name.substr(0, 16) + "..." : row.std_name;
    if (line.size() < 30) line.resize(30, ' ');
    return line + row.new_name;
}

std::vector<std::string> FillNameList(GraphState& g, int mode, std::vector<std::string>& saved) {
    const int rows = NameRowCount(g);
    std::vector<std::string> lines;
    if (mode == 1) saved.assign(static_cast<size_t>(rows), "");
    for (int n = 0; n < rows; ++n) {
        lines.push_back(NameListLine(GetNameRow(g, n)));
        if (mode == 1) saved[static_cast<size_t>(n)] = NewNameOfRow(g, n);
        // Rows beyond the saved list, after the row count has grown, keep their names.
        if (mode == 2 && static_cast<size_t>(n) < saved.size()) NewNameOfRow(g, n) = saved[static_cast<size_t>(n)];
    }
    return lines;
}

int NameMaxLength(int n) { return n == 0 ? 40 : 22; }

}  // namespace corvanta

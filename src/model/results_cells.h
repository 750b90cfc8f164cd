// What the report window shows: its grid of texts, its text box, its caption and its nine title
// labels. The window itself is a screen; these contents live in the core so that the report, the
// printed results and the export all read the same table.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace corvanta {

// The results grid: rows 0..Rows-1 by columns 0..Cols-1, row 0 the headings, column 0 the labels.
class ResultsGrid {
public:
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // Changes the size; cells inside both sizes keep their text, new cells are empty.
    void SetSize(int rows, int cols);
    // Empties every cell at the current size.
    void Blank();
    // Cell text; a cell outside the grid reads "".
    const std::string& Cell(int row, int col) const;
    // Sets a cell; false (nothing set) outside the grid.
    bool SetCell(int row, int col, const std::string& text);

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::vector<std::string>> cells_;
};

struct ReportWindowContent {
    std::string Caption;                 // the window caption
    ResultsGrid GrdOut;                  // the table of a table report
    std::string txtResults;              // the text of a text report, lines ended by CR LF
    std::array<std::string, 9> Label1;   // the title block, TitleBlock(i) in Label1(i)
};

}  // namespace corvanta

// The program's grid control over a Qt table view.
//
// Row 0 and column 0 are the fixed title row and title column: they stay in place while the data
// cells scroll. Rows and columns are counted as the program counts them (row 0 = titles, rows 1..
// = data). Sizes are in twips (1/1440 inch; 15 twips per pixel), as the screens lay themselves out;
// a column narrower than one pixel is hidden.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <vector>

namespace corvanta {

// Twips per screen pixel: the screens keep the program's own unit of layout.
inline constexpr int kTwipsPerPixel = 15;
inline int TwipsToPixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
inline double PixelsToTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    // Number of rows and columns, the fixed title row and column included (at least 1 each).
    int Rows() const { return rowCount() + 1; }
    void SetRows(int rows);
    int Cols() const { return columnCount() + 1; }
    void SetCols(int cols);

    // Text of any cell, the titles (row 0, column 0) included. Out-of-range cells read "".
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // Text of the current cell.
    QString Text() const { return TextMatrix(Row(), Col()); }
    void SetText(const QString& text) { SetTextMatrix(Row(), Col(), text); }

    // Column widths and row heights in twips; a width below one pixel hides the column. The width
    // set is the width read back, so a hidden column still reports its tiny width.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);

    // The current cell (row 1.., col 1..) and the other corner of the selection.
    int Row() const;
    int Col() const;
    void SetRow(int row);
    void SetCol(int col);
    int RowSel() const { return row_sel_; }
    int ColSel() const { return col_sel_; }
    void SetRowSel(int row);
    void SetColSel(int col);

    // First data row and first data column shown after scrolling. Setting them scrolls; a column
    // that cannot become the left one (the grid cannot scroll so far) leaves the scroll as it was.
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    // Returns false when the grid refused the scroll.
    bool SetLeftCol(int col);

    // The cell under the mouse at the last mouse event (row/col 0 for the titles).
    int MouseRow() const { return mouse_row_; }
    int MouseCol() const { return mouse_col_; }

    // The grid's size in twips.
    double WidthTwips() const { return PixelsToTwips(width()); }
    double HeightTwips() const { return PixelsToTwips(height()); }

    // The cell at a point of the grid (pixels relative to the grid's top-left); -1 outside.
    void CellAt(const QPoint& grid_pos, int& row, int& col) const;

signals:
    // x, y: twips from the grid's top-left corner; button 1 left, 2 right, 4 middle;
    // shift 1 Shift, 2 Ctrl, 4 Alt.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    // A click on a cell or a title; the clicked cell is already the current one.
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    // A title too long for its cell at the grid's font is drawn smaller, so that every word of it
    // shows (never cut at the cell's edges).
    void FitTitle(int col);
    // A cell's text that would fill its column edge to edge (or more) is drawn in smaller type, so
    // that a little room stays on either side.
    void FitCell(QTableWidgetItem* cell);
    void ApplySelection();
    void PlaceCorner();
    QPoint ToGridPos(QObject* source, const QPoint& pos) const;
    void HandleMouse(QObject* source, QEvent* event);

    QPointer<QLabel> corner_;
    int row_sel_ = 1;
    int col_sel_ = 1;
    int mouse_row_ = 0;
    int mouse_col_ = 0;
    bool pressed_on_grid_ = false;
    std::vector<int> col_twips_;  // the widths as set, column 0 first
    int title_row_twips_ = 0;
    int data_row_twips_ = 0;
};

}  // namespace corvanta

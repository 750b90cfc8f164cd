/*
 * Checks the Grid widget, whose numbering counts the titles as row 0 and column 0, while the Qt
 * table beneath counts only the data cells. Grid cell (r, c) is therefore Qt cell (r-1, c-1), and
 * many checks set a value through one numbering and read it through the other. Widths, heights and
 * mouse positions are in twips on the Grid side and in pixels on the Qt side. Each test builds its
 * own grid; those that scroll or click show it first and let events run, so that the layout is in
 * place.
 */
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/grid.h"

namespace corvanta {
namespace {

// A grid of rows x cols (titles included) with every cell named "r,c".
void Fill(Grid& g, int rows, int cols) {
    // The size comes first, because a text written outside the grid is dropped. Fill(g, 6, 4)
    // writes 24 texts, from "0,0" to "5,3".
    g.SetRows(rows);
    g.SetCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.SetTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
}

TEST(Grid, TitlesAndCellsShareOneAddressing) {
    Grid g;
    Fill(g, 6, 4);
    EXPECT_EQ(6, g.Rows());
    EXPECT_EQ(4, g.Cols());
    EXPECT_EQ(5, g.rowCount()) << "row 0 is the title row";
    EXPECT_EQ("0,0", g.TextMatrix(0, 0));
    EXPECT_EQ("0,3", g.TextMatrix(0, 3));
    EXPECT_EQ("0,3", g.horizontalHeaderItem(2)->text());
    EXPECT_EQ("5,0", g.verticalHeaderItem(4)->text());
    EXPECT_EQ("5,3", g.item(4, 2)->text());
    EXPECT_EQ("", g.TextMatrix(6, 0)) << "outside the grid";
    EXPECT_EQ("", g.TextMatrix(-1, 2));
    g.SetTextMatrix(9, 9, "ignored");

    // Fewer rows drop their cells; new rows start empty with an empty title.
    g.SetRows(3);
    // Shrinking to 3 keeps rows 0 to 2; growing to 5 makes rows 3 and 4 anew. The "4,1" that Fill
    // wrote must not come back.
    g.SetRows(5);
    EXPECT_EQ("2,1", g.TextMatrix(2, 1));
    EXPECT_EQ("", g.TextMatrix(4, 1));
    EXPECT_EQ("", g.TextMatrix(4, 0));
}

TEST(Grid, WidthsAndHeightsInTwipsHideNarrowColumns) {
    Grid g;
    Fill(g, 4, 5);
    g.SetColWidth(0, 500);
    g.SetColWidth(1, 550);
    // A width of 1 hides the column, yet the grid must remember the number itself. Grid column 2
    // is Qt column 1 in the checks below.
    g.SetColWidth(2, 1);
    g.SetColWidth(3, 2500);
    EXPECT_EQ(500, g.ColWidth(0));
    EXPECT_EQ(550, g.ColWidth(1));
    EXPECT_EQ(1, g.ColWidth(2)) << "the width set is the width read";
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_FALSE(g.isColumnHidden(0));
    EXPECT_EQ(TwipsToPixels(550), g.columnWidth(0));
    EXPECT_EQ(TwipsToPixels(2500), g.columnWidth(2));
    // Column 0 has no Qt column: its width is that of the vertical header, just as the height of
    // row 0 is that of the horizontal one.
    EXPECT_EQ(TwipsToPixels(500), g.verticalHeader()->width());
    g.SetColWidth(2, 600);
    EXPECT_FALSE(g.isColumnHidden(1));

    g.SetRowHeight(0, 450);
    g.SetRowHeight(2, 300);
    EXPECT_EQ(450, g.RowHeight(0));
    EXPECT_EQ(300, g.RowHeight(2));
    EXPECT_EQ(TwipsToPixels(450), g.horizontalHeader()->height());
}

TEST(Grid, EveryTitleShowsWholeInItsCell) {
    // The main grid's narrow optional columns, at the main page's font.
    Grid g;
    QFont page("Liberation Sans");
    page.setPointSizeF(8.25);
    g.setFont(page);
    g.SetRows(3);
    g.SetCols(4);
    const QStringList titles = {"Reltv Hum %", "Test Temp", "Dew Point"};
    for (int c = 1; c <= 3; ++c) {
        g.SetColWidth(c, 500);
        g.SetTextMatrix(0, c, titles[c - 1]);
    }
    // The height is set after the titles, so the fit has to hold for the final height and not only
    // for the one in force when a title was written.
    g.SetRowHeight(0, 450);
    for (int c = 1; c <= 3; ++c) {
        // A title may carry a font of its own; without one it is drawn in the header's font.
        const QVariant role = g.model()->headerData(c - 1, Qt::Horizontal, Qt::FontRole);
        const QFont f = role.isValid() ? role.value<QFont>() : g.horizontalHeader()->font();
        const QRect cell(0, 0, g.columnWidth(c - 1) - 2, g.horizontalHeader()->height() - 2);
        // With word wrap the rectangle returned is the room the text really needs, which can be
        // larger than the cell passed in.
        const QRect need = QFontMetrics(f).boundingRect(cell, Qt::AlignCenter | Qt::TextWordWrap, titles[c - 1]);
        EXPECT_LE(need.width(), cell.width()) << titles[c - 1].toStdString();
        EXPECT_LE(need.height(), cell.height()) << titles[c - 1].toStdString();
    }
}

TEST(Grid, ACellTextKeepsRoomOnBothSides) {
    // A metric barometer in the main grid's 500-twip column, at the main page's font.
    Grid g;
    QFont page("Liberation Sans");
    page.setPointSizeF(8.25);
    g.setFont(page);
    g.SetRows(3);
    g.SetCols(3);
    g.SetColWidth(1, 500);
    g.SetColWidth(2, 500);
    // The font a cell is drawn in: its own if it has one, else the grid's. The cell must already
    // hold an item, so a text is written first.
    auto shown_font = [&g](int row, int col) {
        const QVariant role = g.item(row - 1, col - 1)->data(Qt::FontRole);
        return role.isValid() ? role.value<QFont>() : g.font();
    };
    // The pixels left over on both sides together: a text 30 pixels wide in a column of 34 leaves
    // 4.
    auto room_left = [&](int row, int col) {
        return g.columnWidth(col - 1) - QFontMetrics(shown_font(row, col)).horizontalAdvance(g.TextMatrix(row, col));
    };
    g.SetTextMatrix(1, 1, "757.94");
    g.SetTextMatrix(1, 2, "45");
    EXPECT_GE(room_left(1, 1), 4) << "757.94 fills its cell";
    EXPECT_LT(shown_font(1, 1).pointSizeF(), 8.25);
    EXPECT_EQ(8.25, shown_font(1, 2).pointSizeF()) << "a short text keeps the grid's type";
    // A shorter text in the same cell, and a wider column, get the grid's type back.
    g.SetTextMatrix(1, 1, "758");
    EXPECT_EQ(8.25, shown_font(1, 1).pointSizeF());
    g.SetTextMatrix(2, 1, "1013.25");
    // Only the width changes here, so the text must be fitted again without being written again.
    g.SetColWidth(1, 1200);
    EXPECT_EQ(8.25, shown_font(2, 1).pointSizeF());
    EXPECT_GE(room_left(2, 1), 4);
}

TEST(Grid, CurrentCellAndSelection) {
    Grid g;
    Fill(g, 8, 6);
    g.SetRow(3);
    g.SetCol(2);
    EXPECT_EQ(3, g.Row());
    EXPECT_EQ(2, g.Col());
    EXPECT_EQ("3,2", g.Text());
    // Setting the row and the column selects just the current cell.
    EXPECT_EQ(1, g.selectionModel()->selectedIndexes().size());

    // A whole row: columns 1 to the last.
    g.SetCol(1);
    g.SetColSel(g.Cols() - 1);
    // Columns 1 to 5 of the 6 make five cells; the title column is not counted.
    EXPECT_EQ(5, g.selectionModel()->selectedIndexes().size());
    EXPECT_EQ(5, g.ColSel());
    // A whole column: rows 1 to the last.
    g.SetRow(1);
    g.SetCol(4);
    g.SetRowSel(g.Rows() - 1);
    // Rows 1 to 7 make seven cells. A higher count would mean that the row selected before was
    // still part of the selection.
    EXPECT_EQ(7, g.selectionModel()->selectedIndexes().size());
    EXPECT_EQ(7, g.RowSel());
    // Rows and columns outside the data are ignored.
    g.SetRow(0);
    // Row 0 holds the titles and column 9 lies past the 6 columns, so the current cell stays at
    // row 1, column 4.
    g.SetCol(9);
    EXPECT_EQ(1, g.Row());
    EXPECT_EQ(4, g.Col());
}

TEST(Grid, TopRowAndLeftColumnScroll) {
    Grid g;
    g.resize(200, 150);
    Fill(g, 60, 20);
    for (int c = 0; c < 20; ++c) g.SetColWidth(c, 900);
    g.show();
    // Scrolling depends on the laid-out size, so the grid is shown and its events are run first.
    QApplication::processEvents();
    EXPECT_EQ(1, g.TopRow());
    EXPECT_EQ(1, g.LeftCol());
    g.SetTopRow(10);
    EXPECT_EQ(10, g.TopRow());
    EXPECT_TRUE(g.SetLeftCol(5));
    EXPECT_EQ(5, g.LeftCol());
    // Several columns fit in the view, so scrolling ends before column 19 reaches the left edge.
    // The refusal must leave column 5 in place.
    EXPECT_FALSE(g.SetLeftCol(19)) << "the last column cannot become the left one";
    EXPECT_EQ(5, g.LeftCol());
    g.SetTopRow(1);
    g.SetLeftCol(1);
    EXPECT_EQ(1, g.TopRow());
    EXPECT_EQ(1, g.LeftCol());
}

TEST(Grid, MouseEventsGiveTwipsAndTheCellBecomesCurrent) {
    Grid g;
    g.resize(400, 300);
    Fill(g, 10, 6);
    for (int c = 0; c < 6; ++c) g.SetColWidth(c, 900);
    g.SetRowHeight(0, 450);
    for (int r = 1; r < 10; ++r) g.SetRowHeight(r, 300);
    g.show();
    QApplication::processEvents();

    QSignalSpy down(&g, &Grid::MouseDown);
    QSignalSpy click(&g, &Grid::Click);

    // A data cell: row 3, column 2.
    const QRect cell = g.visualRect(g.model()->index(2, 1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(1, down.count());
    ASSERT_EQ(1, click.count());
    EXPECT_EQ(3, g.Row());
    EXPECT_EQ(2, g.Col());
    EXPECT_EQ(3, g.MouseRow());
    EXPECT_EQ(2, g.MouseCol());
    const QList<QVariant> args = down.takeFirst();
    EXPECT_EQ(1, args[0].toInt());
    // The viewport starts inside the titles, while the signal measures from the grid's own corner,
    // so the point is mapped first. That is why x comes out beyond the width of column 0.
    const QPoint in_grid = g.viewport()->mapTo(&g, cell.center());
    EXPECT_DOUBLE_EQ(PixelsToTwips(in_grid.x()), args[2].toDouble());
    EXPECT_DOUBLE_EQ(PixelsToTwips(in_grid.y()), args[3].toDouble());
    EXPECT_GT(args[2].toDouble(), g.ColWidth(0));

    // A column title: the column becomes current, the mouse is over row 0.
    QHeaderView* top = g.horizontalHeader();
    // Header section 3 is grid column 4.
    const QPoint title(top->sectionViewportPosition(3) + 5, 5);
    QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    // The click spy is never emptied, so this is the second click in total.
    EXPECT_EQ(2, click.count());
    EXPECT_EQ(0, g.MouseRow());
    EXPECT_EQ(4, g.MouseCol());
    EXPECT_EQ(4, g.Col());
    EXPECT_LT(down.takeLast()[3].toDouble(), g.RowHeight(0));

    // A point number: its row becomes current.
    QHeaderView* side = g.verticalHeader();
    // Section 5 of the side header is grid row 6, and x lies within the title column.
    QTest::mouseClick(side->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, side->sectionViewportPosition(5) + 3));
    EXPECT_EQ(6, g.Row());
    EXPECT_EQ(0, g.MouseCol());
    EXPECT_LT(down.takeLast()[2].toDouble(), g.ColWidth(0));
}

}  // namespace
}  // namespace corvanta

/*
 * A table whose row 0 and column 0 are fixed titles, built on QTableWidget, which counts data
 * cells only: grid cell (row, col) is table item (row - 1, col - 1). The titles live in the two
 * headers and cell (0, 0) in a label laid over their corner, so PlaceCorner must follow each
 * change of the header sizes. Sizes come and go in twips. The selection spans from the current
 * cell to row_sel_ and col_sel_, and ApplySelection hands it to Qt. Mouse events of the four
 * surfaces pass through eventFilter to HandleMouse, which turns them into the grid's signals.
 */
#include "platform/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace corvanta {

namespace {

// A twip is 1/1440 inch, so a column starts two thirds of an inch wide.
constexpr int kDefaultColTwips = 960;
constexpr int kDefaultRowTwips = 300;
// Room kept free on each side of a cell's text, and the smallest type a text is drawn in to keep it.
constexpr int kCellMargin = 2;
constexpr double kSmallestCellPoints = 5.5;

// The codes add up: left and right together give 3.
int ButtonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

// Shift with Alt gives 5.
int ShiftCode(Qt::KeyboardModifiers mods) {
    int code = 0;
    if (mods & Qt::ShiftModifier) code |= 1;
    if (mods & Qt::ControlModifier) code |= 2;
    if (mods & Qt::AltModifier) code |= 4;
    return code;
}

// The flags leave out editing, so a cell changes only through code.
QTableWidgetItem* NewItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Rows scroll by item and columns by pixel. SetTopRow relies on the first, as it sets the bar
    // to a row index, and SetLeftCol on the second, as it sets a pixel position.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab moves on to the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    // A text too wide is not cut to dots; FitCell and FitTitle draw it in smaller type instead.
    setTextElideMode(Qt::ElideNone);
    // White cells, grey fixed titles, a grey area beyond the last cell.
    setStyleSheet(
        "QTableView { background-color: #a8a8a8; gridline-color: #808080; }"
        "QTableView::item { background-color: white; color: black; padding: 0px; }"
        "QTableView::item:selected { background-color: #1c4fa0; color: white; }"
        "QHeaderView::section { background-color: #d8d8d8; color: black; padding: 0px;"
        " border: none; border-right: 1px solid #808080; border-bottom: 1px solid #808080; }"
        "QLabel#GridCorner { background-color: #d8d8d8; border: none;"
        " border-right: 1px solid #808080; border-bottom: 1px solid #808080; }");

    QHeaderView* top = horizontalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setSectionsClickable(false);
    top->setHighlightSections(false);
    top->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    // Lets a column be as narrow as asked; otherwise the style's own minimum would widen it.
    top->setMinimumSectionSize(0);
    QHeaderView* side = verticalHeader();
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setSectionsClickable(false);
    side->setHighlightSections(false);
    side->setDefaultAlignment(Qt::AlignCenter);
    side->setMinimumSectionSize(1);

    corner_ = new QLabel(this);
    corner_->setObjectName("GridCorner");
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setWordWrap(true);
    corner_->setAutoFillBackground(true);
    corner_->setBackgroundRole(QPalette::Button);
    corner_->setFrameShape(QFrame::StyledPanel);

    // Qt delivers mouse events to these inner widgets and not to the grid itself, so each one
    // needs the filter.
    viewport()->installEventFilter(this);
    top->viewport()->installEventFilter(this);
    side->viewport()->installEventFilter(this);
    corner_->installEventFilter(this);
    // With tracking on, moves are also reported while no button is held.
    viewport()->setMouseTracking(true);
    top->viewport()->setMouseTracking(true);
    side->viewport()->setMouseTracking(true);
    corner_->setMouseTracking(true);

    // The stored sizes must be set before SetRows and SetCols, which read them for the rows and
    // columns they add.
    col_twips_.assign(1, kDefaultColTwips);
    title_row_twips_ = kDefaultRowTwips;
    data_row_twips_ = kDefaultRowTwips;
    SetRows(2);
    SetCols(2);
    // SetCols sizes only data columns, so the title column and title row get their sizes here.
    SetColWidth(0, kDefaultColTwips);
    SetRowHeight(0, kDefaultRowTwips);
}

// The count includes the title row: 5 rows make 4 table rows. Fewer than 1 counts as 1, since the
// title row cannot be removed.
void Grid::SetRows(int rows) {
    rows = std::max(rows, 1);
    const int old = rowCount();
    setRowCount(rows - 1);
    // Without an item of its own a row title would show Qt's row number.
    for (int r = old; r < rows - 1; ++r) {
        setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
        setRowHeight(r, TwipsToPixels(data_row_twips_));
    }
    // After rows are taken away the selection's end must still lie on an existing row.
    row_sel_ = std::clamp(row_sel_, 1, std::max(1, rows - 1));
    PlaceCorner();
}

void Grid::SetCols(int cols) {
    cols = std::max(cols, 1);
    const int old = columnCount();
    setColumnCount(cols - 1);
    // Must come before the loop, which reads the widths of the new columns. A column removed and
    // added again starts at the default width.
    col_twips_.resize(cols, kDefaultColTwips);
    for (int c = old; c < cols - 1; ++c) {
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        SetColWidth(c + 1, col_twips_[c + 1]);
    }
    col_sel_ = std::clamp(col_sel_, 1, std::max(1, cols - 1));
    PlaceCorner();
}

// A place outside the grid, or a cell never written, reads as an empty text.
QString Grid::TextMatrix(int row, int col) const {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return QString();
    if (row == 0 && col == 0) return corner_->text();
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(col - 1);
        return h ? h->text() : QString();
    }
    if (col == 0) {
        const QTableWidgetItem* h = verticalHeaderItem(row - 1);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* cell = item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

// A place outside the grid is ignored.
void Grid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return;
    if (row == 0 && col == 0) {
        corner_->setText(text);
        return;
    }
    if (row == 0) {
        if (QTableWidgetItem* h = horizontalHeaderItem(col - 1)) {
            h->setText(text);
        } else {
            setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
        }
        FitTitle(col);
        return;
    }
    if (col == 0) {
        if (QTableWidgetItem* h = verticalHeaderItem(row - 1)) {
            h->setText(text);
        } else {
            setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
        }
        return;
    }
    QTableWidgetItem* cell = item(row - 1, col - 1);
    if (cell) {
        cell->setText(text);
    } else {
        // Items are made at the first write. The item must be in the table before FitCell, which
        // asks it for its column to find the room.
        cell = NewItem(text);
        setItem(row - 1, col - 1, cell);
    }
    FitCell(cell);
}

// Tries the grid's own font first and then goes down by half a point until the text fits: from 9
// points it tries 8.5, 8 and so on to 5.5. If none fits, the last size tried stays.
void Grid::FitCell(QTableWidgetItem* cell) {
    const QString text = cell->text();
    const int room = columnWidth(cell->column()) - 2 * kCellMargin;
    QFont f = font();
    const auto fits = [&](const QFont& face) { return QFontMetrics(face).horizontalAdvance(text) <= room; };
    if (text.isEmpty() || room <= 0 || fits(f)) {
        // The text fits again, so a smaller font from an earlier text is dropped. Testing for one
        // first spares an ordinary cell a needless change.
        if (cell->data(Qt::FontRole).isValid()) cell->setData(Qt::FontRole, QVariant());
        return;
    }
    // Qt gives a point size of -1 for a font set in pixels; the steps then count in pixels.
    const bool points = f.pointSizeF() > 0;
    for (double size = (points ? f.pointSizeF() : f.pixelSize()) - 0.5; size >= kSmallestCellPoints; size -= 0.5) {
        if (points)
            f.setPointSizeF(size);
        else
            f.setPixelSize(static_cast<int>(size));
        if (fits(f)) break;
    }
    cell->setFont(f);
}

// Gives the twips as they were set, also for a hidden column, not what the rounding to pixels left
// of them.
int Grid::ColWidth(int col) const {
    if (col < 0 || col >= static_cast<int>(col_twips_.size())) return 0;
    return col_twips_[col];
}

void Grid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) return;
    col_twips_[col] = twips;
    const int px = TwipsToPixels(twips);
    if (col == 0) {
        verticalHeader()->setFixedWidth(std::max(px, 1));
        PlaceCorner();
        return;
    }
    // A width below one pixel hides the column; a later, larger width shows it again.
    if (px < 1) {
        setColumnHidden(col - 1, true);
    } else {
        setColumnHidden(col - 1, false);
        setColumnWidth(col - 1, px);
        FitTitle(col);
        // The new width changes the room for each text, so the fonts are chosen again.
        for (int r = 0; r < rowCount(); ++r)
            if (QTableWidgetItem* cell = item(r, col - 1)) FitCell(cell);
    }
}

// Titles wrap at words, so both the width and the height of the wrapped text must fit. It has to
// run again when the text, the column width or the title row's height changes.
void Grid::FitTitle(int col) {
    QTableWidgetItem* h = horizontalHeaderItem(col - 1);
    if (!h || h->text().isEmpty()) return;
    const int width = columnWidth(col - 1) - 2;
    const int height = horizontalHeader()->height() - 2;
    // A hidden column, or a header without height, has no room to measure against.
    if (width <= 0 || height <= 0) return;
    const QRect cell(0, 0, width, height);
    const auto fits = [&](const QFont& f) {
        const QRect need = QFontMetrics(f).boundingRect(cell, Qt::AlignCenter | Qt::TextWordWrap, h->text());
        return need.width() <= width && need.height() <= height;
    };
    QFont f = horizontalHeader()->font();
    if (fits(f)) {
        h->setData(Qt::FontRole, QVariant());
        return;
    }
    for (double size = f.pointSizeF() - 0.5; size >= 5.5; size -= 0.5) {
        f.setPointSizeF(size);
        if (fits(f)) break;
    }
    h->setFont(f);
}

int Grid::RowHeight(int row) const {
    if (row < 0 || row >= Rows()) return 0;
    if (row == 0) return title_row_twips_;
    // A data row's height is read back from its pixels, so it can differ a little from the twips
    // that were set.
    return static_cast<int>(PixelsToTwips(rowHeight(row - 1)));
}

void Grid::SetRowHeight(int row, int twips) {
    if (row < 0 || row >= Rows()) return;
    if (row == 0) {
        title_row_twips_ = twips;
        horizontalHeader()->setFixedHeight(std::max(TwipsToPixels(twips), 1));
        PlaceCorner();
        for (int c = 1; c < Cols(); ++c) FitTitle(c);
        return;
    }
    // A data row keeps at least one pixel; unlike a column it is not hidden by a height of 0.
    setRowHeight(row - 1, std::max(TwipsToPixels(twips), 1));
}

// Without a current cell this is the first data row, or 0 when there is only the title row.
int Grid::Row() const {
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.row() + 1 : std::min(1, Rows() - 1);
}

int Grid::Col() const {
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.column() + 1 : std::min(1, Cols() - 1);
}

// Moves the current cell within its column and shrinks the selection to that cell. To select a
// range, call this first and SetRowSel or SetColSel afterwards.
void Grid::SetRow(int row) {
    if (row < 1 || row >= Rows()) return;
    const int col = std::clamp(Col(), 1, std::max(1, Cols() - 1));
    // NoUpdate leaves the selection alone while the current cell moves; ApplySelection sets it at
    // the end.
    if (Cols() > 1) setCurrentCell(row - 1, col - 1, QItemSelectionModel::NoUpdate);
    row_sel_ = row;
    col_sel_ = Col();
    ApplySelection();
}

void Grid::SetCol(int col) {
    if (col < 1 || col >= Cols()) return;
    const int row = std::clamp(Row(), 1, std::max(1, Rows() - 1));
    if (Rows() > 1) setCurrentCell(row - 1, col - 1, QItemSelectionModel::NoUpdate);
    row_sel_ = Row();
    col_sel_ = col;
    ApplySelection();
}

// Moves only the far end of the selection; the current cell stays.
void Grid::SetRowSel(int row) {
    if (row < 1 || row >= Rows()) return;
    row_sel_ = row;
    ApplySelection();
}

void Grid::SetColSel(int col) {
    if (col < 1 || col >= Cols()) return;
    col_sel_ = col;
    ApplySelection();
}

// The far end may lie before the current cell, so the ends are sorted: current row 5 with row_sel_
// 2 selects table rows 1 to 4. The single selection mode limits the user's own picking, not a
// range set through the selection model.
void Grid::ApplySelection() {
    if (Rows() < 2 || Cols() < 2 || !selectionModel()) return;
    const int r1 = std::min(Row(), row_sel_) - 1;
    const int r2 = std::max(Row(), row_sel_) - 1;
    const int c1 = std::min(Col(), col_sel_) - 1;
    const int c2 = std::max(Col(), col_sel_) - 1;
    QItemSelection range(model()->index(r1, c1), model()->index(r2, c2));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

// The first visible data row; 1 when no row lies at the top edge, 0 when there are no data rows.
int Grid::TopRow() const {
    if (Rows() < 2) return 0;
    const int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void Grid::SetTopRow(int row) {
    if (row < 1 || row >= Rows()) return;
    verticalScrollBar()->setValue(row - 1);
}

int Grid::LeftCol() const {
    if (Cols() < 2) return 0;
    const int c = columnAt(0);
    return c < 0 ? 1 : c + 1;
}

bool Grid::SetLeftCol(int col) {
    if (col < 1 || col >= Cols()) return false;
    // The column's distance in pixels from the first data column, whatever the present scrolling.
    const int pos = horizontalHeader()->sectionPosition(col - 1);
    QScrollBar* bar = horizontalScrollBar();
    // A left column the grid cannot scroll to is refused (the caller learns it from the result).
    if (pos > bar->maximum()) return false;
    bar->setValue(pos);
    return true;
}

// Takes a point in the grid's own coordinates, frame included. Titles give 0 and the area beyond
// the last row or column gives -1: with a frame of 1 and titles 20 high, y = 15 is row 0.
void Grid::CellAt(const QPoint& grid_pos, int& row, int& col) const {
    row = -1;
    col = -1;
    const QPoint in_view = viewport()->mapFrom(this, grid_pos);
    const int title_h = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    const int title_w = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    const int frame = frameWidth();
    if (grid_pos.y() < frame + title_h) {
        row = 0;
    } else {
        const int r = rowAt(in_view.y());
        if (r >= 0) row = r + 1;
    }
    if (grid_pos.x() < frame + title_w) {
        col = 0;
    } else {
        const int c = columnAt(in_view.x());
        if (c >= 0) col = c + 1;
    }
}

// Each source counts from its own corner; this brings all positions to the grid's.
QPoint Grid::ToGridPos(QObject* source, const QPoint& pos) const {
    auto* w = qobject_cast<QWidget*>(source);
    return w ? w->mapTo(const_cast<Grid*>(this), pos) : pos;
}

// The cast holds because eventFilter passes on mouse events only. The cell under the mouse is
// stored before a signal goes out, so that a slot finds it up to date.
void Grid::HandleMouse(QObject* source, QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint pos = ToGridPos(source, me->position().toPoint());
    CellAt(pos, mouse_row_, mouse_col_);
    const double x = PixelsToTwips(pos.x());
    const double y = PixelsToTwips(pos.y());
    const int shift = ShiftCode(me->modifiers());
    const bool on_titles = source != viewport();

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed_on_grid_ = true;
        // The corner belongs to neither test below, so a click on it moves nothing.
        if (on_titles) {
            // A title click makes its row or column current, as the data cells do by themselves.
            if (mouse_row_ == 0 && mouse_col_ >= 1) SetCol(mouse_col_);
            if (mouse_col_ == 0 && mouse_row_ >= 1) SetRow(mouse_row_);
        }
        emit MouseDown(ButtonCode(me->button()), shift, x, y);
        break;
    case QEvent::MouseMove:
        // A move event names no single button, so the set of held buttons is sent.
        emit MouseMove(ButtonCode(me->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(ButtonCode(me->button()), shift, x, y);
        // A click is a left release after a press on the grid. The flag is cleared before the
        // signal, so a slot that runs its own event loop does not find it still set.
        if (pressed_on_grid_ && me->button() == Qt::LeftButton) {
            pressed_on_grid_ = false;
            if (!on_titles) {
                // The press has already made the cell current, so a range set earlier ends here at
                // that one cell.
                row_sel_ = Row();
                col_sel_ = Col();
            }
            emit Click();
        }
        pressed_on_grid_ = false;
        break;
    // Qt sends the second press of a double click as this event. It leaves the flag unset, so the
    // release after it gives no second Click.
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default: break;
    }
}

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = watched == viewport() || watched == horizontalHeader()->viewport() ||
                      watched == verticalHeader()->viewport() || watched == corner_;
    if (ours) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: HandleMouse(watched, event); break;
        default: break;
        }
    }
    // The event is not swallowed here: the table still does its own work with it, such as making a
    // clicked cell current.
    return QTableWidget::eventFilter(watched, event);
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    PlaceCorner();
}

// Qt runs this when the headers change size, which moves the corner's edges too.
void Grid::updateGeometries() {
    QTableWidget::updateGeometries();
    PlaceCorner();
}

void Grid::PlaceCorner() {
    // There is nothing to place until the constructor has made the label.
    if (!corner_) return;
    const int frame = frameWidth();
    corner_->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
    // Keeps the label above the headers it adjoins.
    corner_->raise();
}

}  // namespace corvanta

// The main window's data grid editing: the cell entry box Text3 and its keys, the grid's mouse
// handlers, the row and column popup, the leakage box, the comments editor, and the side panel
// with its graph, port layout, velocity map and port picture. The decisions are the core's
// (cell_edit, row_col_edit, comments_leak, probe_points, main_graph); this file shows them.
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "graph/map_context.h"
#include "mainwin/cell_edit.h"
#include "mainwin/comments_leak.h"
#include "mainwin/main_graph.h"
#include "mainwin/probe_points.h"
#include "mainwin/ui/frmDispCmnts.h"
#include "mainwin/ui/frmEdit.h"
#include "mainwin/ui/frmMain.h"
#include "mainwin/ui/main_widgets.h"
#include "model/file_util.h"
#include "model/range_latch.h"
#include "model/text_conv.h"
#include "platform/grid.h"
#include "platform/limited_text_edit.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QRect Twips(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void SetTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

// A focus change caused by another window (a message box, another screen) or a menu neither ends
// an entry nor starts one.
bool EndsEntry(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

}  // namespace

// ---- building -------------------------------------------------------------------------------

void frmMain::BuildSidePanel(QFont bold) {
    picture1_ = new SidePanel(frame3d3_);
    picture1_->setObjectName("Picture1");
    picture1_->setFrameShape(QFrame::Panel);
    picture1_->setFrameShadow(QFrame::Sunken);
    picture1_->setFont(bold);

    shape1_ = new RoundRectShape(picture1_);
    shape1_->setObjectName("Shape1");
    shape1_->hide();
    QFont probe = bold;
    probe.setPointSizeF(9.75);
    for (int i = 0; i < 17; ++i) {
        auto* label = new QLabel(picture1_);
        label->setObjectName(QString("Label6(%1)").arg(i));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setFont(i < 16 ? probe : bold);
        label->setAlignment(i < 16 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        if (i < 16) label->setText(QString::number(i + 1));
        label->hide();
        label6_[i] = label;
    }
    label6_[16]->show();

    graph1_ = new FlowGraph(picture1_);
    graph1_->setObjectName("Graph1");
    command3_ = new QPushButton("Graph", picture1_);
    command3_->setObjectName("Command3");
    command3_->hide();
}

void frmMain::WireEditing() {
    connect(grid1_, &Grid::MouseDown, this, [this](int, int, double x, double y) { Grid1_MouseDown(x, y); });
    connect(grid1_, &Grid::MouseMove, this, [this](int, int, double, double) { Grid1_MouseMove(); });
    connect(grid1_, &Grid::Click, this, [this]() { Grid1_Click(); });
    text3_->installEventFilter(this);
    spec_data3_->installEventFilter(this);
    text2_->viewport()->setMouseTracking(true);
    text2_->viewport()->installEventFilter(this);

    connect(graph1_, &FlowGraph::Clicked, this, [this]() { RunCommand("mnuGraph"); });
    connect(graph1_, &FlowGraph::MouseMoved, this, [this]() {
        main_.CellHelpShown = 0;
        ShowHelp(kGraphHelp);
    });
    connect(picture1_, &SidePanel::MouseMoved, this, [this]() {
        main_.CellHelpShown = 0;
        ShowHelp(SidePanelHelp(main_));
    });
    connect(picture3_, &LinePicture::MouseMoved, this, [this]() {
        main_.CellHelpShown = 0;
        ShowHelp(kTabStripHelp);
    });
    connect(command3_, &QPushButton::clicked, this, [this]() { Command3_Click(); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    connect(timer1_, &QTimer::timeout, this, [this]() { Timer1_Timer(); });
    step_timer_ = new QTimer(this);
    step_timer_->setSingleShot(true);
    connect(step_timer_, &QTimer::timeout, this, [this]() { RowStepTick(); });
    work_save_timer_ = new QTimer(this);
    work_save_timer_->setSingleShot(true);
    connect(work_save_timer_, &QTimer::timeout, this, [this]() { WriteWorkNow(); });
}

frmEdit* frmMain::EditPopup() const { return edit_ && edit_->isVisible() ? edit_.data() : nullptr; }
frmDispCmnts* frmMain::CommentsEditor() const {
    return comments_ && comments_->isVisible() ? comments_.data() : nullptr;
}

// ---- the grid's texts -------------------------------------------------------------------------

void frmMain::PullGridText() {
    const int rows = grid1_->Rows();
    const int cols = grid1_->Cols();
    main_.GridText.assign(rows, std::vector<std::string>(cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) main_.GridText[r][c] = FromQt(grid1_->TextMatrix(r, c));
}

void frmMain::PushGridText() {
    const int rows = main_.GridRows();
    if (rows > grid1_->Rows()) {
        grid1_->SetRows(rows);
        for (int r = 1; r < rows; ++r) grid1_->SetRowHeight(r, 285);
    }
    for (int r = 0; r < rows; ++r) {
        const int cols = std::min(static_cast<int>(main_.GridText[r].size()), grid1_->Cols());
        for (int c = 0; c < cols; ++c) {
            const QString text = ToQt(main_.GridText[r][c]);
            if (grid1_->TextMatrix(r, c) != text) grid1_->SetTextMatrix(r, c, text);
        }
    }
}

// ---- the grid's mouse ---------------------------------------------------------------------------

void frmMain::Grid1_MouseDown(double x, double y) {
    // Where the grid has no cell, the click that follows does nothing: it leaves the area too.
    if (!GridClickOnCell(grid1_->MouseRow(), grid1_->MouseCol())) return;
    // x and y count from the grid's outer edge; the point-number column and the titles start
    // inside its frame.
    const double frame = PixelsToTwips(grid1_->frameWidth());
    main_.GridClickArea =
        GridMouseDownArea(main_.GridClickArea, x - frame, y - frame, grid1_->ColWidth(0), grid1_->RowHeight(0));
}

void frmMain::Grid1_MouseMove() {
    if (main_.CellHelpShown == 0) ShowHelp(kGridHelp);
}

void frmMain::Grid1_Click() {
    if (!GridClickOnCell(grid1_->MouseRow(), grid1_->MouseCol())) return;
    PullGridText();
    const int col = grid1_->Col();
    switch (GridClickAction(state_.test, main_, col, prompt_)) {
        case GridClick::EditCell: BeginCellEdit(); break;
        case GridClick::RowPopup:
            grid1_->SetCol(1);
            grid1_->SetColSel(grid1_->Cols() - 1);
            ShowEditPopup();
            break;
        case GridClick::ColumnPopup:
            grid1_->SetRow(1);
            grid1_->SetRowSel(grid1_->Rows() - 1);
            ShowEditPopup();
            break;
        case GridClick::Nothing:
        case GridClick::Refused: break;
    }
}

void frmMain::ShowEditPopup() {
    // The row and column commands work on the tables: a value being typed is stored first.
    StoreTypedEntries();
    if (edit_) {
        edit_->close();
        delete edit_.data();
    }
    edit_ = new frmEdit(state_, main_, prompt_, stack_, grid1_->Row(), grid1_->Col(), this);
    // Beside the mouse, kept on the screen.
    QPoint at = QCursor::pos() + QPoint(12, 12);
    if (const QScreen* screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - edit_->width() - 20)));
        at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() - edit_->height() - 40)));
    }
    edit_->move(at);
    edit_->show();
    edit_->raise();
    edit_->activateWindow();
}

// ---- the entry box ----------------------------------------------------------------------------

void frmMain::HideEntryBox() {
    moving_box_ = true;
    text3_->hide();
    moving_box_ = false;
}

void frmMain::HideText3() {
    if (text3_->isVisible() && !in_commit_) CommitEntry('X');
    HideEntryBox();
}

void frmMain::StoreTypedEntries() {
    const bool box_had_focus = text3_->isVisible() && focusWidget() == text3_;
    HideText3();
    if (box_had_focus && !text3_->isVisible()) {
        // The grid keeps the focus, not the next box in the tab order.
        moving_box_ = true;
        leak_checking_ = true;
        grid1_->setFocus(Qt::OtherFocusReason);
        leak_checking_ = false;
        moving_box_ = false;
    }
    StoreTypedLeakage();
}

bool frmMain::LeakageTyped() const {
    if (leak_checking_ || !spec_data3_ || !spec_data3_->isVisible()) return false;
    const std::string text = FromQt(spec_data3_->text());
    if (focusWidget() == spec_data3_) return text != main_.EntryOldText;
    // Stored for the port it was typed on only: a refresh stepping the port may be under way.
    return text != leak_shown_ && leak_shown_port_ == state_.test.CurPort;
}

void frmMain::ShowLeakage(const std::string& text) {
    spec_data3_->setText(ToQt(text));
    leak_shown_ = text;
    leak_shown_port_ = state_.test.CurPort;
}

void frmMain::StoreTypedLeakage() {
    // The leakage box ends its entry when it loses the focus; a command, the refresh or the exit
    // may come while it still holds it, or after the focus left it with no lost focus of its own.
    if (!LeakageTyped()) return;
    const bool focused = focusWidget() == spec_data3_;
    // Ended by a command, the refresh or the exit, never on the focus's way back after a warning:
    // the check is not skipped, whatever handling still runs underneath (the latch is given back).
    const RangeWarnedKeeper keeper(state_.RangeWarned);
    state_.RangeWarned = 0;
    LeakageLostFocus();
    // The box keeps the focus: its next entry starts from what it holds now.
    if (focused) corvanta::LeakageGotFocus(state_, main_, FromQt(spec_data3_->text()));
}

void frmMain::PlaceEntryBox(int row, int col) {
    const QModelIndex index = grid1_->model()->index(row - 1, col - 1);
    grid1_->scrollTo(index);
    // Keep 300 twips clear of the grid's right edge: scroll a column at a time while the grid lets.
    const int clear = TwipsToPixels(300);
    for (int guard = 0; guard < 40; ++guard) {
        const QRect cell = grid1_->visualRect(index);
        const int right = grid1_->viewport()->mapTo(grid1_, cell.topRight()).x();
        if (right + 2 <= grid1_->width() - clear) break;
        const int before = grid1_->horizontalScrollBar()->value();
        if (!grid1_->SetLeftCol(grid1_->LeftCol() + 1) || grid1_->horizontalScrollBar()->value() == before) break;
    }
    const QRect cell = grid1_->visualRect(index);
    const QPoint top_left = grid1_->viewport()->mapTo(frame3d3_, cell.topLeft());
    text3_->setGeometry(QRect(top_left, cell.size()).adjusted(-1, -1, 2, 2));
}

void frmMain::BeginCellEdit() {
    const int row = grid1_->Row();
    const int col = grid1_->Col();
    if (in_refresh_) {
        // Clicked while the refresh waits: the refresh would hide the box again; it opens after.
        entry_after_refresh_ = {row, col, state_.test.CurPort};
        return;
    }
    // An entry still open on another cell ends as at a lost focus (stored, or warned and its old
    // text put back) before its box moves: a click on another cell of a window that is not active
    // yet (the press comes before the window manager activates the window) takes no focus from
    // the box, so the box's own end never came.
    if (text3_->isVisible() && !in_commit_) CommitEntry('X');
    PullGridText();
    const CellEditStart s = corvanta::BeginCellEdit(state_, main_, row, col);
    if (!s.open) return;
    HideEntryBox();
    if (s.box_shown) {
        moving_box_ = true;
        PlaceEntryBox(row, col);
        text3_->setText(ToQt(s.text));
        text3_->show();
        text3_->raise();
        text3_->setSelection(0, s.select_length);
        ShowHelp(s.help);
        text3_->setFocus(Qt::OtherFocusReason);
        moving_box_ = false;
    }
    ApplySidePanelStep(s.panel);
    main_.EditTopRow = grid1_->TopRow();
    main_.EditLeftCol = grid1_->LeftCol();
    ApplyGridArrangement(ArrangeTestScreen(state_.test, s.range, PixelsToTwips(centralWidget()->width()),
                                           static_cast<int>(PixelsToTwips(picture1_->height())), state_.prefs.Metric()));
    if (main_.RowStepMode == 1) step_timer_->start(500);
}

void frmMain::CommitEntry(char move) {
    if (in_commit_ || !text3_->isVisible()) return;
    // A refused entry latches the range check for the focus's way back into the box, no longer.
    const RangeWarnedKeeper keeper(state_.RangeWarned);
    in_commit_ = true;
    main_.CellMove = move;
    PullGridText();
    const CellCommit c = corvanta::CommitCellEdit(state_, main_, FromQt(text3_->text()), grid1_->TopRow(), prompt_);
    if (c.refused) {
        moving_box_ = true;
        text3_->setText(ToQt(c.box_text));
        text3_->setSelection(0, 30);
        if (text3_->isEnabled()) text3_->setFocus(Qt::OtherFocusReason);
        moving_box_ = false;
        in_commit_ = false;
        return;
    }
    PushGridText();
    ShowHelp(ShowCellHelp(state_, main_, main_.EditRow, main_.EditCol));
    if (c.changed) {
        RenderGraph();
        RequestWorkSave();
    }
    HideEntryBox();
    in_commit_ = false;
    if (!c.moves) return;

    grid1_->SetRow(c.move.row);
    grid1_->SetCol(c.move.col);
    if (c.move.to_first_col) grid1_->SetLeftCol(1);
    grid1_->SetTopRow(c.move.top_row);
    if (c.move.beep) QApplication::beep();
    BeginCellEdit();
}

void frmMain::Timer1_Timer() {
    // A scrolled grid leaves the box over another cell: the entry ends as at a lost focus (stored,
    // or warned and its old text put back), then the box goes and the grid keeps the focus.
    if (!text3_->isVisible() || in_commit_) return;
    if (grid1_->TopRow() == main_.EditTopRow && grid1_->LeftCol() == main_.EditLeftCol) return;
    if (CellEntryRefused(state_, main_, FromQt(text3_->text()))) {
        // The warning is about the cell the box was opened on: the grid goes back to show it under
        // the box (never over another row), and the refused cell stays in view afterwards.
        grid1_->SetTopRow(main_.EditTopRow);
        grid1_->SetLeftCol(main_.EditLeftCol);
        moving_box_ = true;
        PlaceEntryBox(main_.EditRow, main_.EditCol);
        moving_box_ = false;
        main_.EditTopRow = grid1_->TopRow();
        main_.EditLeftCol = grid1_->LeftCol();
    }
    StoreTypedEntries();
}

void frmMain::RowStepTick() {
    if (main_.RowStepMode != 1 || !isVisible()) return;
    const int row = NextStepRow(grid1_->Row(), state_.test.NumPoints);
    grid1_->SetRow(row);
    PullGridText();
    ApplySidePanelStep(SidePanelForCell(state_, main_, row, grid1_->Col()));
    main_.EditRow = row;
    main_.EditTopRow = grid1_->TopRow();
    main_.EditLeftCol = grid1_->LeftCol();
    ApplyGridArrangement(ArrangeTestScreen(state_.test, RowRange(main_, row), PixelsToTwips(centralWidget()->width()),
                                           static_cast<int>(PixelsToTwips(picture1_->height())), state_.prefs.Metric()));
    step_timer_->start(500);
}

bool frmMain::EditEventFilter(QObject* watched, QEvent* event) {
    // Events of the page arrive while it is still being built.
    if (!text3_ || !spec_data3_ || !text2_ || !timer1_) return false;
    if (watched == text3_) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Up) {
                    CommitEntry('U');
                    return true;
                }
                if (key == Qt::Key_Down) {
                    CommitEntry('D');
                    return true;
                }
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    CommitEntry('R');
                    return true;
                }
                if (key == Qt::Key_Escape && !in_commit_) {
                    // The entry is given up: the box takes the cell's text back and goes, nothing
                    // is stored, and the grid keeps the focus.
                    moving_box_ = true;
                    text3_->setText(ToQt(main_.EntryOldText));
                    text3_->hide();
                    grid1_->setFocus(Qt::OtherFocusReason);
                    moving_box_ = false;
                    return true;
                }
                break;
            }
            case QEvent::FocusIn:
                if (!moving_box_) text3_->setSelection(0, 30);
                break;
            case QEvent::FocusOut:
                if (!moving_box_ && !in_commit_ && EndsEntry(static_cast<QFocusEvent*>(event))) CommitEntry('X');
                break;
            default: break;
        }
        return false;
    }
    if (watched == spec_data3_) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Up) {
                    focusPreviousChild();
                    return true;
                }
                if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
                    focusNextChild();
                    return true;
                }
                break;
            }
            case QEvent::FocusIn:
                // The focus coming back from a menu, a box or another window continues the entry
                // that was being typed; only a focus the user moved here starts a new one.
                if (!leak_checking_ && EndsEntry(static_cast<QFocusEvent*>(event))) LeakageGotFocus();
                break;
            case QEvent::FocusOut:
                if (!leak_checking_ && EndsEntry(static_cast<QFocusEvent*>(event))) LeakageLostFocus();
                break;
            default: break;
        }
        return false;
    }
    if (watched == text2_->viewport() && event->type() == QEvent::MouseMove) {
        main_.CellHelpShown = 0;
        ShowHelp(kCommentsBoxHelp);
    }
    return false;
}

// ---- the side panel -----------------------------------------------------------------------------

// The height the port layout is drawn for: the panel's, but never so much taller than wide that
// the round outline (centred at 39 % of the width, 35 % of the height in radius) leaves the panel
// on the wide-window arrangements.
static double LayoutHeight(const QWidget* panel) {
    return std::min(PixelsToTwips(panel->height()), 1.1 * PixelsToTwips(panel->width()));
}

void frmMain::DrawProbeLayout() {
    const double H = LayoutHeight(picture1_);
    const double W = PixelsToTwips(picture1_->width());
    const ProbeLayout l = DrawProbePoints(state_.test, main_, H, W);
    if (l.picture_mode) {
        picture1_->ClearPicture();
        for (int i = 0; i < kProbeLabels; ++i) label6_[i]->hide();
        shape1_->hide();
        return;
    }
    if (l.rectangular) {
        shape1_->setGeometry(Twips(l.shape.left, l.shape.top, l.shape.width, l.shape.height));
        shape1_->show();
    } else {
        shape1_->hide();
        picture1_->DrawCircle(l.circle.cx, l.circle.cy, l.circle.radius);
    }
    for (int i = 0; i < kProbeLabels; ++i) {
        QLabel* label = label6_[i];
        SetTextColor(label, QBColor(kBlack));
        if (i >= 9) {
            label->hide();
            continue;
        }
        label->setGeometry(Twips(l.points[i].left, l.points[i].top, kProbeLabelWidth, kProbeLabelHeight));
        label->show();
        label->raise();
    }
    command3_->raise();
    graph1_->raise();
}

void frmMain::ApplySidePanelStep(const SidePanelStep& step) {
    if (step.restore_layout) {
        picture1_->ClearPicture();
        DrawProbeLayout();
        command3_->setText("Graph");
    }
    if (step.show_graph) {
        graph1_->show();
        graph1_->raise();
        command3_->hide();
    } else {
        graph1_->hide();
        command3_->show();
        command3_->raise();
        if (step.load_picture) {
            LoadPortPicture(step.picture_path);
        } else {
            if (step.highlight_label >= 0 && step.highlight_label < kProbeLabels)
                SetTextColor(label6_[step.highlight_label], QBColor(kLightBlue));
            if (step.set_title) label6_[16]->setText(ToQt(step.panel_title));
            if (step.draw_round_port) {
                const RoundPort r = DrawRoundPort(state_.test.PictureMode, LayoutHeight(picture1_),
                                                  PixelsToTwips(picture1_->width()));
                if (r.drawn) picture1_->DrawCircle(r.cx, r.cy, r.radius);
            }
        }
    }
    if (step.unhighlight_label >= 0 && step.unhighlight_label < kProbeLabels)
        SetTextColor(label6_[step.unhighlight_label], QBColor(kBlack));
}

void frmMain::LoadPortPicture(const std::string& path) {
    // Only a local picture file that can be read is shown; anything else leaves the panel empty.
    picture1_->ClearPicture();
    const std::optional<std::filesystem::path> file = UsablePictureFile(path);
    if (!file) return;
    QImageReader reader(QString::fromStdString(file->string()));
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (!image.isNull()) picture1_->SetPicture(image);
}

void frmMain::Command3_Click() {
    PullGridText();
    switch (Command3Action(state_.test, main_)) {
        case PanelCommand::BrowsePicture: {
            if (!hooks_.file.SystemFileDialog) return;
            SystemDialogRequest r;
            r.save = false;
            r.title = kPictureDialogTitle;
            r.filter = kPictureFilter;
            r.initial_dir = PictureStartFolder(state_);
            const std::optional<std::string> chosen = hooks_.file.SystemFileDialog(r);
            if (!chosen || chosen->empty()) return;
            const int row = grid1_->Row();
            StorePicturePath(state_, main_, row, *chosen);
            PushGridText();
            LoadPortPicture(*chosen);
            break;
        }
        case PanelCommand::ShowLayout:
            picture1_->ClearPicture();
            DrawProbeLayout();
            command3_->setText("Graph");
            break;
        case PanelCommand::ShowMap: {
            const double H = PixelsToTwips(picture1_->height());
            const double W = PixelsToTwips(picture1_->width());
            const VelocityMapRequest m = PortVelocityMap(state_, main_, grid1_->Row(), H, W, prompt_);
            if (!m.drawn) return;
            for (int i = 0; i < kProbeLabels; ++i) label6_[i]->hide();
            // The port outline would cross the map.
            shape1_->hide();
            picture1_->DrawVelocityMap(DrawMainWindowMap(state_, grid1_->Row(), m.values, m.largest, m.smallest,
                                                         W, H, QtClock().Now()));
            command3_->setText("Layout");
            main_.VelMapShown = 1;
            break;
        }
    }
}

// ---- the leakage box and the comments -------------------------------------------------------------

void frmMain::LeakageGotFocus() {
    HideEntryBox();
    corvanta::LeakageGotFocus(state_, main_, FromQt(spec_data3_->text()));
    spec_data3_->setSelection(0, 30);
}

void frmMain::LeakageLostFocus() {
    // A refused leakage latches the range check for the focus's way back into the box, no longer.
    const RangeWarnedKeeper keeper(state_.RangeWarned);
    leak_checking_ = true;
    PullGridText();
    // Skipped on the focus's way back after a warning, the box keeps what it holds as it was.
    const bool skipped = state_.RangeWarned == -1;
    const LeakageResult r = corvanta::LeakageLostFocus(state_, main_, FromQt(spec_data3_->text()), prompt_);
    if (skipped)
        spec_data3_->setText(ToQt(r.text));
    else
        ShowLeakage(r.text);
    if (r.stored) {
        PushGridText();
        RenderGraph();
        RequestWorkSave();
    }
    if (r.refused && spec_data3_->isEnabled()) {
        // The box takes the focus back, which starts a new entry from the old text.
        spec_data3_->setFocus(Qt::OtherFocusReason);
        corvanta::LeakageGotFocus(state_, main_, FromQt(spec_data3_->text()));
        spec_data3_->setSelection(0, 30);
    }
    leak_checking_ = false;
}

void frmMain::ShowCommentsEditor() {
    CopyCommentsToTest();
    if (comments_) {
        comments_->close();
        delete comments_.data();
    }
    comments_ = new frmDispCmnts(state_, prompt_, stack_, this);
    // The comments box shows the test comments the editor stored: the box is what the autosave and
    // a save read the test comments from.
    connect(comments_, &frmDispCmnts::Stored, this, [this]() { hooks_.file.ShowTestComments(state_.test.TestComments); });
    comments_->move(mapToGlobal(QPoint(width() / 2 - comments_->width() / 2, height() / 3 - comments_->height() / 2)));
    comments_->show();
    comments_->raise();
    comments_->activateWindow();
}

// ---- writing the current work after a change ----------------------------------------------------

namespace {

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void frmMain::CurrentTestReplaced() {
    main_.CellHelpShown = 0;
    ShowHelp(kGridHelp);
    WriteWorkOfNewCurrentTest();
}

void frmMain::WriteWorkOfNewCurrentTest() {
    // The refresh has shown the test (its comments box too, which the write takes the comments from).
    const bool written = corvanta::WriteWorkOfNewCurrentTest(state_, prompt_, hooks_.file, !work_save_failed_);
    if (state_.TestLoaded == 1) work_save_failed_ = !written;
    if (written && work_save_timer_) {
        work_save_timer_->stop();
        work_save_.Written(MonotonicSeconds());
    }
}

bool frmMain::WorkSaveWaiting() const { return work_save_timer_ && work_save_timer_->isActive(); }

void frmMain::RequestWorkSave() {
    if (!work_save_timer_) return;
    const double wait = work_save_.Request(MonotonicSeconds());
    // A write that waits already takes this change along.
    if (work_save_timer_->isActive()) return;
    work_save_timer_->start(static_cast<int>(std::ceil(wait * 1000)));
}

void frmMain::WriteWorkNow() {
    if (!work_save_timer_) return;
    work_save_timer_->stop();
    if (state_.AutoSavePending != 1 || state_.TestLoaded != 1) {
        // Nothing left to write (a refresh or a command wrote it).
        work_save_.Dropped();
        return;
    }
    // Only from the program's own event loop with this window in charge: a box, a dialog or a
    // wait running its own loop may belong to a command that holds the tables half-changed, and
    // another screen's return refreshes this window, which writes the work anyway.
    const bool idle = QThread::currentThread()->loopLevel() <= 1 && !QApplication::activeModalWidget() &&
                      stack_.Active() == this && !in_commit_;
    if (!idle) {
        work_save_timer_->start(static_cast<int>(kWorkSaveInterval * 1000));
        return;
    }
    const bool written = WriteWorkAfterEdit(state_, prompt_, hooks_.file, !work_save_failed_);
    work_save_.Written(MonotonicSeconds());
    work_save_failed_ = !written;
}

}  // namespace corvanta

// The main window as the readings screen sees it: the grid's current point, the cells of a
// recorded point, scrolling, the probe labels of the side picture and the timer.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include "mainwin/cell_edit.h"
#include "mainwin/grid_layout.h"
#include "mainwin/probe_points.h"
#include "mainwin/ui/frmMain.h"
#include "mainwin/ui/main_widgets.h"
#include "platform/colour_table.h"
#include "platform/grid.h"
#include "platform/text_codec.h"

namespace corvanta {

// The readings screen moves and reads the grid through these calls, and they also recolour the
// probe labels, swap the graph for the probe picture and pause the timer. The setters that check a
// row or column accept 1 up to one less than the grid's count, so index 0 is refused, and a
// refused call leaves the grid as it was. Text passes through ToQt and FromQt on its way to and
// from the widgets.
int frmMain::GridRow() { return grid1_->Row(); }

void frmMain::SetGridRow(int row) {
    if (row >= 1 && row < grid1_->Rows()) grid1_->SetRow(row);
}

void frmMain::SetGridCol(int col) {
    if (col >= 1 && col < grid1_->Cols()) grid1_->SetCol(col);
}

void frmMain::SetGridCell(int row, int col, const std::string& text) {
    if (row >= 1 && row < grid1_->Rows() && col >= 1 && col < grid1_->Cols())
        grid1_->SetTextMatrix(row, col, ToQt(text));
}

// The current cell goes to column 1 and the selection then stretches to the last column: with 8
// columns it covers 1 to 7.
void frmMain::SelectRow(int row) {
    if (row < 1 || row >= grid1_->Rows()) return;
    grid1_->SetRow(row);
    grid1_->SetCol(1);
    grid1_->SetRowSel(row);
    grid1_->SetColSel(grid1_->Cols() - 1);
}

void frmMain::SelectCell(int row, int col) {
    if (row < 1 || row >= grid1_->Rows() || col < 1 || col >= grid1_->Cols()) return;
    grid1_->SetRow(row);
    grid1_->SetCol(col);
    grid1_->SetRowSel(row);
    grid1_->SetColSel(col);
}

int frmMain::TopRow() { return grid1_->TopRow(); }

// The result tells the caller whether the row was in range; on false the scroll position is
// unchanged.
bool frmMain::SetTopRow(int row) {
    if (row < 1 || row >= grid1_->Rows()) return false;
    grid1_->SetTopRow(row);
    return true;
}

int frmMain::LeftCol() { return grid1_->LeftCol(); }

// Unlike SetTopRow, this has no range check of its own: the grid gets the column as given and its
// answer is passed back.
bool frmMain::SetLeftCol(int col) { return grid1_->SetLeftCol(col); }

std::string frmMain::MainTestPressure() { return label2_[4] ? FromQt(label2_[4]->text()) : ""; }

std::string frmMain::PortTabCaption(int port) {
    if (port < 0 || port >= static_cast<int>(label1_.size()) || !label1_[port]) return "";
    return FromQt(label1_[port]->text());
}

// One pass colours the chosen label blue and the other eight black, so the previous mark needs no
// separate reset. A position outside 0 to 8, such as -1, leaves all of them black.
void frmMain::MarkProbe(int position, const std::string& title) {
    for (int i = 0; i < 9; ++i) {
        if (!label6_[i]) continue;
        QPalette p = label6_[i]->palette();
        p.setColor(QPalette::WindowText, i == position ? QColor(0, 0, 255) : QColor(0, 0, 0));
        label6_[i]->setPalette(p);
    }
    // An empty title keeps the text already shown.
    if (!title.empty() && label6_[16]) label6_[16]->setText(ToQt(title));
}

void frmMain::ShowProbePicture(bool on) {
    if (on) {
        graph1_->hide();
        command3_->setText("Graph");
        command3_->show();
        command3_->raise();
        // The picture is cleared before the layout is drawn, so nothing from an earlier drawing
        // stays beneath it.
        picture1_->ClearPicture();
        DrawProbeLayout();
        if (label6_[0]) {
            QPalette p = label6_[0]->palette();
            p.setColor(QPalette::WindowText, QBColor(kLightBlue));
            label6_[0]->setPalette(p);
        }
    } else {
        graph1_->show();
        graph1_->raise();
        command3_->hide();
    }
}

// The flag lives on the timer as a property. A second stop finds the timer inactive and keeps the
// flag; a second start finds it cleared and does nothing.
void frmMain::SetTimerEnabled(bool on) {
    if (!timer1_) return;
    // The timer runs again after the readings only when it ran before them.
    if (on) {
        if (timer1_->property("stoppedForReadings").toBool()) timer1_->start();
        timer1_->setProperty("stoppedForReadings", false);
    } else if (timer1_->isActive()) {
        timer1_->setProperty("stoppedForReadings", true);
        timer1_->stop();
    }
}

bool frmMain::ProbeCellOpen(int row) { return corvanta::ProbeCellOpen(state_.test, main_, row, 22) == 1; }

// Sizes are converted from pixels to twips before the arrangement is computed; the width comes
// from the whole central widget, the height from the picture alone.
void frmMain::ArrangeTestScreenForRange(int range) {
    ApplyGridArrangement(ArrangeTestScreen(state_.test, range, PixelsToTwips(centralWidget()->width()),
                                           static_cast<int>(PixelsToTwips(picture1_->height())), state_.prefs.Metric()));
}

void frmMain::ShowHelp(int topic) {
    if (hooks_.ShowHelp) hooks_.ShowHelp(topic);
}

void frmMain::ShowTip(int tip) {
    if (hooks_.ShowTip) hooks_.ShowTip(tip);
}

}  // namespace corvanta

// The calculation dialog's Print: a comment is asked for, shown on the dialog with the test's name
// and the time, and a picture of the dialog is printed on the program printer. The dialog is held
// open through the waits (a click elsewhere closes it only when the printout is done).
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "calcmenu/ui/calc_dialog_print.h"
#include "calcmenu/ui/frmCalcData.h"
#include "platform/grid.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/qt_services.h"
#include "platform/text_codec.h"
#include "specs/screen_print.h"

namespace corvanta {

namespace {
DelayTimer* g_delay = nullptr;
}  // namespace

void SetCalcPrintDelay(DelayTimer* delay) { g_delay = delay; }

void frmCalcData::Command4_Click() {
    if (closing_ || busy_) return;
    const std::optional<std::string> comment = AskPrintComment(prompt_, "Printed Comment");
    if (!comment) return;
    busy_ = true;
    QtDelayTimer own_delay;
    DelayTimer& delay = g_delay ? *g_delay : static_cast<DelayTimer&>(own_delay);
    const int grow = TwipsToPixels(200);
    resize(width(), height() + grow);
    for (QPushButton* b : commands_) b->hide();
    if (!label2_) {
        label2_ = new QLabel(this);
        label2_->setObjectName("Label2");
        QFont f("Liberation Sans");
        f.setPointSizeF(8.25);
        label2_->setFont(f);
    }
    QPushButton* print = commands_[3];
    label2_->setGeometry(print->x() > TwipsToPixels(3735) ? print->x() - TwipsToPixels(3735) + print->width() : 8,
                         print->y() - TwipsToPixels(50), TwipsToPixels(3735), TwipsToPixels(615));
    QtClock clock;
    label2_->setText(ToQt("Test File: " + state_.files.TestTitle + std::string(10, ' ') +
                          FormatDate(clock.Now(), "m/d/yy h:mm am/pm") + "\r" + *comment)
                         .replace('\r', '\n'));
    label2_->show();
    label2_->raise();
    delay.Delay(1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QImage picture = GrabFormImage(this);
    delay.Delay(2);
    QApplication::restoreOverrideCursor();
    PrintPictureOnProgramPrinter(this, picture, prompt_);
    for (QPushButton* b : commands_) b->show();
    Sync();
    label2_->hide();
    resize(width(), height() - grow);
    busy_ = false;
    if (close_after_) Unload(true);
}

}  // namespace corvanta

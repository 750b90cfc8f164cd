// The head screen's blank worksheet. The screen is printed as a picture of itself with every
// field empty; the picture is taken of a copy of the screen made over a copy of the program state,
// so the fields on show (and the specs behind them) stay as they are whatever happens meanwhile.
// The test and the head still count as changed afterwards, as after any worksheet of the screen.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

#include "model/spec_tables.h"
#include "platform/print_capture.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "specs/head_screen.h"
#include "specs/screen_print.h"
#include "specs/ui/frmHead.h"

namespace corvanta {

void frmHead::mnuPrintWorksheet_Click() {
    StoreHeadForm();
    const QString head_number = head_number_->text();
    const std::optional<std::string> comment = AskPrintComment(prompt_, "Worksheet Comment");
    if (!comment) return;
    BeginPrintHold();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QImage picture;
    {
        AppState scratch = state_;
        TestTables& t = scratch.test;
        for (int n = 0; n < t.SectionStart[kSecHead + 1] - t.SectionStart[kSecHead]; ++n)
            t.Spec(kSecHead, n) = t.SpecKind[static_cast<size_t>(t.SectionStart[kSecHead] + n)] == kKindList ? "-1" : "";
        t.Spec(kSecHead, 25).clear();  // the customer list shows its stored text, not a list position
        t.HeadComments.clear();
        ScreenStack scratch_stack;
        frmHead copy(scratch, prompt_, scratch_stack);
        copy.resize(size());
        copy.PrepareBlankCopy(head_number, *comment);
        picture = GrabFormImage(&copy);
    }
    QApplication::restoreOverrideCursor();
    PrintPicture(picture);
    state_.test.TestChanged = 1;
    state_.test.HeadChanged = 1;
    state_.AutoSavePending = 1;
    EndPrintHold();
}

void frmHead::PrepareBlankCopy(const QString& head_number, const std::string& comment) {
    setWindowTitle(ToQt(PrepareHeadTitle(state_.files, state_.prefs.DataPath)));
    SetComments("");
    frames_[4]->show();
    StepB();
    head_filling_ = true;
    StepC();
    head_filling_ = false;
    head_number_->setText(head_number);
    SetPortShapeLabels(0);
    SetPortShapeLabels(10);
    ShowCylinderList();
    help_frame_->setTitle("Worksheet Comments");
    Label2()->setText(QString());
    QPalette white = Label2()->palette();
    white.setColor(QPalette::Window, QColor(255, 255, 255));
    Label2()->setAutoFillBackground(true);
    Label2()->setPalette(white);
    print_label_->setText(ToQt(HeadPrintLabel(comment)));
    print_label_->show();
    // Laid out for the picture without ever being shown: showing a window, even off the screen,
    // moves the activation when it goes away again.
    ensurePolished();
    for (QLayout* l : findChildren<QLayout*>()) l->activate();
    if (layout()) layout()->activate();
    QApplication::sendPostedEvents(this);
}

}  // namespace corvanta

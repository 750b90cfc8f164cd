/*
 * Builds the print options window, keeps its ticks in step with the configuration, and runs the
 * two print jobs. Ticks come in from state_.config when the window becomes active and go back when
 * it loses activation or closes, so between those moments the check boxes hold the current values.
 * A job reads the boxes directly and runs with printing_ set. That flag blocks a second job and
 * turns a close request into a delayed one, carried out when the job ends.
 */
#include "report/ui/PrntOptns.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "platform/grid.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/text_codec.h"
#include "report/print_options.h"

namespace corvanta {

namespace {

// Each measure is converted by itself, so a right or bottom edge is the sum of two converted
// values.
QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont DialogFont(bool bold) {
    QFont f("Liberation Sans");
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

}  // namespace

// Qt::Dialog makes this a window of its own even with a parent. With CustomizeWindowHint the title
// bar gets just the title and the close button that are listed.
PrntOptns::PrntOptns(AppState& state, Prompt& prompt, Clock& clock, PrintOptionsHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state), prompt_(prompt), clock_(clock), hooks_(std::move(hooks)) {
    setObjectName("PrntOptns");
    setWindowTitle("Print Reports Options");
    setFont(DialogFont(true));
    // 400 twips come off the height here, off the worksheet frame (4095 to 3695) and off Label3
    // (1215 to 815). Change the three together, or the frame and its text no longer fit the
    // window.
    setFixedSize(TwipsToPixels(6660), TwipsToPixels(4200) - TwipsToPixels(400));

    auto* report = new QGroupBox("Test Results Report Options", this);
    report->setObjectName("Frame3D1(0)");
    report->setGeometry(Twips(120, 0, 3135, 3255));
    auto* worksheet = new QGroupBox("Worksheet Options", this);
    worksheet->setObjectName("Frame3D1(1)");
    worksheet->setGeometry(Twips(3360, 0, 3135, 4095 - 400));

    static const char* kCaptions[kPrintOptionBoxes] = {
        "Include Head Specs ", "Include Test Comments", "Include Test Conditions", "Request Report Comment",
        "Include Head Details", "Include Flow Bench Specs", "Larger Fonts (print size)", "Include Engine Specs",
        "Use Standard Lifts", "Larger Space Between Lines", "Ask For Worksheet Comment", "Include Head Specs, etc.",
        "Omit Flow Data"};
    // Report boxes from top to bottom, worksheet boxes at their own places.
    static const int kReportTop[kPrintOptionBoxes] = {500, 740, 260, 980, 1220, 1460, 1940, 1700, 0, 0, 0, 0, 2400};
    // The loop index is the tick's number: caption, object name, boxes_ and Ticks() all depend on
    // it. The order on screen is separate: box 2 stands at 260, above box 0 at 500. A box can be
    // moved by its top value without changing what its tick means.
    for (int i = 0; i < kPrintOptionBoxes; ++i) {
        // Boxes 8 to 11 belong to the worksheet and take their top from kTop, so box 9 uses
        // kTop[1], 1560. Box 12 is back in the report frame at 2400, and the zeros in kReportTop
        // are never read.
        const bool in_worksheet = i >= 8 && i <= 11;
        auto* box = new QCheckBox(kCaptions[i], in_worksheet ? worksheet : report);
        box->setObjectName(QString("Check3D1(%1)").arg(i));
        if (in_worksheet) {
            static const int kTop[4] = {360, 1560, 1800, 2040};
            box->setGeometry(Twips(120, kTop[i - 8], 2775, 255));
        } else {
            box->setGeometry(Twips(120, kReportTop[i], (i == 0 || i == 1 || i == 3) ? 2535 : 2775, 255));
        }
        boxes_[static_cast<size_t>(i)] = box;
    }
    label2_ = new QLabel(worksheet);
    label2_->setObjectName("Label2");
    label2_->setFont(DialogFont(false));
    label2_->setWordWrap(true);
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label2_->setGeometry(Twips(120, 600, 2775, 975));
    worksheet_ = new QPushButton("Print Blank Worksheet", worksheet);
    worksheet_->setObjectName("Command1(0)");
    worksheet_->setGeometry(Twips(240, 2340, 2655, 330));
    label3_ = new QLabel(worksheet);
    label3_->setObjectName("Label3");
    label3_->setFont(DialogFont(false));
    label3_->setWordWrap(true);
    label3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label3_->setGeometry(Twips(120, 2760, 2895, 1215 - 400));
    report_ = new QPushButton("Print Report Using These Specs", report);
    report_->setObjectName("Command1(2)");
    report_->setGeometry(Twips(120, 2760, 2895, 375));
    close_ = new QPushButton("Close", this);
    close_->setObjectName("Command1(3)");
    close_->setGeometry(Twips(120, 3360, 975, 375));
    auto* note = new QGroupBox(this);
    note->setGeometry(Twips(1200, 3300, 2055, 480));
    auto* note_text = new QLabel("See page 141 in manual for more info.", note);
    note_text->setFont(DialogFont(false));
    note_text->setWordWrap(true);
    note_text->setGeometry(Twips(60, 60, 1935, 380));

    connect(worksheet_, &QPushButton::clicked, this, [this]() { Command1_Click(0); });
    connect(report_, &QPushButton::clicked, this, [this]() { Command1_Click(2); });
    connect(close_, &QPushButton::clicked, this, [this]() { Command1_Click(3); });
    // A plain QWidget does not close on Esc as a QDialog does. The shortcut takes the same path as
    // the Close button, so closeEvent still saves the ticks or holds the window.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this]() { Command1_Click(3); });
}

QPushButton* PrntOptns::Command1(int i) const {
    switch (i) {
        case 0: return worksheet_;
        case 2: return report_;
        case 3: return close_;
    }
    // Index 1 has no button here and gives null, as does any other unknown number.
    return nullptr;
}

PrintTicks PrntOptns::Ticks() const {
    PrintTicks t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = boxes_[i]->isChecked();
    return t;
}

void PrntOptns::Activated() {
    // Starting from the present ticks means that an entry ApplyPrintOptions leaves alone keeps its
    // state on screen.
    PrintTicks t = Ticks();
    ApplyPrintOptions(state_.config, t);
    for (size_t i = 0; i < t.size(); ++i) boxes_[i]->setChecked(t[i]);
    // The worksheet texts depend on the test and the preferences, which may have changed while
    // another window was active, so they are fetched at each activation.
    const WorksheetPatternTexts texts = ShowWorksheetPattern(state_.test, state_.prefs);
    boxes_[8]->setText(ToQt(texts.box8));
    label2_->setText(ToQt(texts.label2));
    label3_->setText(ToQt(texts.label3));
}

void PrntOptns::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends this event both on gaining and on losing activation; isActiveWindow() tells the two
    // apart.
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        Activated();
    else
        SavePrintOptions(Ticks(), state_.config);
}

void PrntOptns::closeEvent(QCloseEvent* event) {
    if (printing_) {
        // Hold the dialog until its printout is done.
        close_after_print_ = true;
        event->ignore();
        return;
    }
    // The ticks must be saved before the close is accepted, because a window set to delete on
    // close takes its check boxes with it.
    SavePrintOptions(Ticks(), state_.config);
    event->accept();
}

// Numbers other than 0, 2 and 3 do nothing. The worksheet button runs the job in mode 1, the
// report button in mode 0.
void PrntOptns::Command1_Click(int index) {
    if (index == 3) {
        close();
        return;
    }
    if (index == 0) RunJob(1);
    if (index == 2) RunJob(0);
}

void PrntOptns::RunJob(int WorksheetMode) {
    // Message boxes and printer dialogs can let further clicks through while a job runs; such a
    // click is dropped here.
    if (printing_) return;
    printing_ = true;
    // Set beforehand so that LastJob() reads Stopped, not the previous result, when the printer is
    // not made ready.
    last_job_ = ReportJobEnd::Stopped;
    if (ReadyProgramPrinter(this, prompt_)) {
        ReportJobInput in;
        in.Check3D1 = Ticks();
        in.WorksheetMode = WorksheetMode;
        // Calling an empty std::function throws, so the hook is tested first. MainComments is
        // handed on as a function and is not called here.
        if (hooks_.GridColWidth) in.GridColWidth = hooks_.GridColWidth();
        in.MainComments = hooks_.MainComments;
        QtReportPrinter printer(ProgramPrinter());
        last_job_ = PrintTestReport(state_, in, printer, prompt_, clock_);
    }
    // This must come before close(): with printing_ still set, closeEvent would refuse the close
    // again.
    printing_ = false;
    if (close_after_print_) {
        close_after_print_ = false;
        close();
    }
}

}  // namespace corvanta

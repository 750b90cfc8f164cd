/*
 * Shows a text in an editable box and prints what the box holds at that moment. Activated sets the
 * caption and, for a fixed-font kind, the font; it runs at the end of the constructor and again
 * whenever the window becomes active. The buttons and Esc meet in Command1_Click, which either
 * closes the window or prints through PrintTextReport in the font Activated left in printer_font_.
 */
#include "report/ui/AnlsRprt.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "model/entry_limits.h"
#include "platform/box_text.h"
#include "platform/grid.h"
#include "platform/limited_text_edit.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/text_codec.h"
#include "report/printer_fonts.h"
#include "report/report_job.h"
#include "report/text_viewer.h"

namespace corvanta {

AnlsRprt::AnlsRprt(AppState& state, Prompt& prompt, Clock& clock, int kind, const std::string& text, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state), prompt_(prompt), clock_(clock), kind_(kind) {
    setObjectName("AnlsRprt");
    setWindowTitle("Analysis Report");
    setFixedSize(TwipsToPixels(8175), TwipsToPixels(4695));
    // The user may edit the report before printing it (Print prints what the box holds): the
    // report itself is shown whole, whatever its length; what is typed or pasted into it is bounded.
    text1_ = new LimitedTextEdit(this);
    text1_->SetLimit(kReportTextMaxChars, false, [this]() {
        prompt_.Message(TextCutText(kReportTextMaxChars), kAppTitle, Buttons::OK, Icon::Exclamation);
    });
    text1_->setObjectName("Text1");
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->Fill(ToQt(text));
    print_ = new QPushButton("Print", this);
    print_->setObjectName("Command1(0)");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command1(1)");
    connect(print_, &QPushButton::clicked, this, [this]() { Command1_Click(0); });
    connect(cancel_, &QPushButton::clicked, this, [this]() { Command1_Click(1); });
    Activated();
}

// Qt holds back the resize event of a hidden window until it is shown, so setFixedSize in the
// constructor does not get here before the box and buttons exist.
void AnlsRprt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int button_h = TwipsToPixels(375);
    const int gap = TwipsToPixels(90);
    // The buttons need a strip of 375 + 2 * 90 = 555 twips, which leaves the box about 4140 of the
    // 4695. Print ends 100 twips left of the middle and Cancel starts 100 right of it.
    text1_->setGeometry(0, 0, width(), height() - button_h - 2 * gap);
    print_->setGeometry(width() / 2 - TwipsToPixels(1300), height() - button_h - gap, TwipsToPixels(1200), button_h);
    cancel_->setGeometry(width() / 2 + TwipsToPixels(100), height() - button_h - gap, TwipsToPixels(1200), button_h);
}

void AnlsRprt::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange also comes when the window loses activation; the second test leaves that
    // case out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated();
}

void AnlsRprt::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command1_Click(1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void AnlsRprt::Activated() {
    const ViewerKind k = ViewerKindFor(kind_);
    setWindowTitle(ToQt(k.caption));
    if (!k.fixed_font) return;
    // The filtered file list lines up its columns in the printer's fixed-pitch font.
    QtReportPrinter printer(ProgramPrinter());
    const std::string fixed = PickFixedPrinterFont(printer);
    // Without a fixed-pitch font the box and printer_font_ keep what they had, at first Arial.
    if (fixed.empty()) return;
    printer_font_ = fixed;
    QFont f(InstalledFontFor(ToQt(fixed)));
    f.setPointSize(9);
    text1_->setFont(f);
}

void AnlsRprt::Command1_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    // When the printer is not ready nothing is printed and the window stays open with the edited
    // text.
    if (!ReadyProgramPrinter(this, prompt_)) return;
    QtReportPrinter printer(ProgramPrinter());
    // The font must be set before PrintTextReport, which measures with it to wrap lines and count
    // pages.
    printer.SetFontName(printer_font_);
    printer.SetFontSize(10);
    // The box's line feeds become CR LF again, the form in which the constructor takes its text.
    PrintTextReport(printer, FromQt(BoxText(text1_).replace('\n', "\r\n")), kind_, state_.files.TestTitle,
                    state_.prefs.TitleComment[0], clock_.Now());
    // Asked only after PrintTextReport has ended the document, since finishing it can fail as
    // well.
    ReportPrinterFailure(printer, prompt_);
}

AnlsRprt* ShowTextViewer(AppState& state, Prompt& prompt, Clock& clock, int kind, const std::string& text,
                         QWidget* parent) {
    // The viewer deletes itself on closing, so the returned pointer is valid only until then and
    // the caller must not delete it.
    auto* viewer = new AnlsRprt(state, prompt, clock, kind, text, parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

}  // namespace corvanta

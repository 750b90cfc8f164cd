// The printouts off-screen: the 4-cylinder fixture's report printed through the print options
// dialog to a PDF file and read back, the report window's commands, the ticks kept across
// reopening, the ask-once printer rule, the export dialog, the read-me viewer, the head screen's
// blank worksheet and the calculation dialog's Print.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QComboBox>
#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/calc_dialog_print.h"
#include "calcmenu/ui/frmCalcData.h"
#include "mainwin/mainwin_fixture.h"
#include "model/data_columns.h"
#include "model/entry_limits.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "report/ui/AnlsRprt.h"
#include "report/ui/FileOptns.h"
#include "report/ui/PrntOptns.h"
#include "report/ui/report_screens.h"
#include "specs/ui/frmHead.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::Settle;

// Holds what ReadPdf finds in a printed file. When the file can't be read, pages stays 0 and text
// stays empty, so a check such as "one page" fails rather than passing on leftover values.
struct PdfText {
    int pages = 0;
    std::string text;
};

// Reads a PDF back through two command-line tools, pdfinfo for the page count and pdftotext for
// the words, so both must be on the PATH. It blocks for up to 20 seconds per tool, and the
// printout must be finished and its file closed before the call.
PdfText ReadPdf(const QString& path) {
    PdfText out;
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished(20000);
    // pdfinfo writes one field to a line. From "Pages:   3", mid(6) drops the label, trimmed()
    // drops the padding and toInt() gives 3.
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) out.pages = line.mid(6).trimmed().toInt();
    QProcess text;
    // With -layout, words that stand side by side on the page stay on one line of text, and "-"
    // sends the result to standard output. pdftotext ends a page with a form feed, which the
    // blank-last-page check depends on.
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(20000);
    out.text = text.readAllStandardOutput().toStdString();
    return out;
}

// Steps one character past a hit before searching again, so overlapping hits count: "aa" is found
// twice in "aaa". It matches parts of longer words too, so a caller looking for a number has to
// include what follows it.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Takes the place of the real main window: it has the object name frmMain, an MDI area for the
// report windows and an entry in the screen stack, so the screens under test get a parent and a
// window to fall back to.
class MainStandIn : public QMainWindow {
public:
    explicit MainStandIn(ScreenStack& stack) {
        setObjectName("frmMain");
        mdi = new QMdiArea(this);
        setCentralWidget(mdi);
        stack.Register(this, []() {}, []() {});
        resize(1024, 700);
    }
    // The window owns this area as its Qt child, so the pointer is good for as long as the window
    // lives.
    QMdiArea* mdi;
};

// Wires the result and report screens together over one loaded test, with the program printer
// writing to a PDF in the scratch home. A typical test calls MakeReport to get a report window,
// OpenOptions to get the print options dialog, clicks one of its buttons and reads the PDF back.
// Answers for the prompt have to be queued before the click that asks, because the click runs the
// printout through.
class Printouts : public ::testing::Test {
protected:
    // The order matters: the home exists before the fixture is loaded into it, the data columns
    // are set from the loaded test, and the main window stands before the screens that take it as
    // their parent.
    void SetUp() override {
        testing::PrepareState(state, home);
        testing::LoadFixture(state, home, "mainwin_4cyl.vxq");
        SetDataColumns(state.test, state.prefs);
        state.prefs.HistSize = 25;
        // This is just a path so far. No file is there until something prints, so finding it later
        // shows that a printout was made.
        pdf = QString::fromStdString((home.Path() / "report.pdf").string());
        SetProgramPrinterPdf(pdf);
        main = std::make_unique<MainStandIn>(stack);
        main->show();
        stack.Activate(main.get());
        PrintOptionsHooks print_hooks;
        // Columns 0 to 8 get 900, together 8100 in the widths' own unit, and each later column
        // gets 1, so the first nine take the room on the page.
        print_hooks.GridColWidth = []() {
            std::array<int, kGridColWidthCount> w{};
            for (int c = 0; c <= 8; ++c) w[static_cast<size_t>(c)] = 900;
            for (int c = 9; c < kGridColWidthCount; ++c) w[static_cast<size_t>(c)] = 1;
            return w;
        };
        // A fixed text that the four-cylinder test looks for in the PDF.
        print_hooks.MainComments = [this]() { return std::string("Ported by J. Ames"); };
        reports = std::make_unique<ReportScreens>(state, prompt, clock, main.get(), print_hooks);
        screens = std::make_unique<ResultsScreens>(state, prompt, stack, main.get(), main->mdi);
        ResultsScreenHooks hooks;
        // Links the two sides: a report window that loads is handed to ReportScreens, whose
        // PrintOptions() then gives the dialog the window's commands open. The lambda reads
        // reports when it runs, so reports must outlive the report windows.
        hooks.ReportWindowLoaded = [this](frmDispGrid* w) { reports->AttachReportWindow(w); };
        screens->SetHooks(hooks);
        Settle();
    }
    void TearDown() override {
        // The tests' dialog handlers capture local variables by reference, and those are gone by
        // now, so the handler is cleared before anything else is torn down.
        SetPrintDialogForTests({});
        // Some tests leave a dialog open. It is deleted here while the objects it works with still
        // exist.
        if (reports->PrintOptions()) delete reports->PrintOptions();
        if (screens->CalcMenu()) delete screens->CalcMenu();
        // ResultsScreens goes first because its hook calls into reports.
        screens.reset();
        reports.reset();
    }
    // Makes a report the way a user does: the report command, a choice in the type list, then the
    // button Command(3). The type is an index into Combo1(1). A failed ASSERT leaves this helper
    // but not the calling test, which then runs on.
    void MakeReport(int type) {
        screens->ReportCommand();
        Settle();
        frmCalcData* dlg = screens->CalcMenu();
        ASSERT_NE(dlg, nullptr);
        QComboBox* types = dlg->Combo1(1);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so the signal is
        // emitted by hand. Without it, code that listens for activated would not see the new type.
        types->setCurrentIndex(type);
        emit types->activated(type);
        Settle();
        QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
        Settle();
        ASSERT_NE(nullptr, screens->ReportWindow());
    }
    // Opens the dialog through the report window's own command and returns null if none came up.
    // The pointer is good until that dialog closes; after that, call this again for a new one.
    PrntOptns* OpenOptions() {
        screens->ReportWindow()->Action("mnuPrintResults")->trigger();
        Settle();
        return reports->PrintOptions();
    }

    // Members are destroyed from the bottom up, so the screens and the main window go before the
    // stack, the prompt and the state they refer to.
    testing::ScratchHome home;
    AppState state;
    testing::ScriptedPrompt prompt;
    testing::FixedClock clock;
    ScreenStack stack;
    QString pdf;
    std::unique_ptr<MainStandIn> main;
    std::unique_ptr<ReportScreens> reports;
    std::unique_ptr<ResultsScreens> screens;
};

const std::string kReportCommentPrompt =
    "Enter a comment which will be printed at the top of each page of the Report.\r\rClick on Cancel to abort "
    "printing.  Just click on OK or press <Enter> to print no comment.";

// Prints one report with boxes 0 to 11 ticked and judges it by its text: the page numbers run
// without gaps, the comment stands on each page, the listed sections come once and the last page
// has something on it.
TEST_F(Printouts, TheFourCylinderReportPrintsToAPdf) {
    MakeReport(14);  // "Cyl-Cyl +Avg, Int & Exh"
    PrntOptns* options = OpenOptions();
    ASSERT_NE(nullptr, options);
    for (int i = 0; i <= 11; ++i) options->Check3D1(i)->setChecked(true);
    // Queued before the click, since the prompt comes up while the click is being handled.
    prompt.ExpectInput(kReportCommentPrompt, "Report Comment", std::string("Flowed on bench 2"));
    QTest::mouseClick(options->Command1(2), Qt::LeftButton);
    Settle();
    EXPECT_EQ(ReportJobEnd::Printed, options->LastJob());
    ASSERT_TRUE(QFile::exists(pdf));
    // Set this variable to a path to keep the PDF for looking at. QFile::copy does not overwrite,
    // so an earlier copy has to be removed first.
    if (qEnvironmentVariableIsSet("CORVANTA_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("CORVANTA_KEEP_PDF"));
    const PdfText got = ReadPdf(pdf);
    // With a single page, the checks on repeated comments and rising page numbers would prove
    // little.
    ASSERT_GE(got.pages, 2);
    // The newline closes the number; without it "Page: 1" would also be counted inside "Page: 10".
    for (int p = 1; p <= got.pages; ++p) EXPECT_EQ(1, Count(got.text, "Page: " + std::to_string(p) + "\n")) << p;
    // Together with the loop above, this ties the printed numbers to the real page count: a
    // three-page file has pages 1, 2 and 3 and no 4.
    EXPECT_EQ(0, Count(got.text, "Page: " + std::to_string(got.pages + 1)));
    EXPECT_EQ(got.pages, Count(got.text, "Report Comment:"));
    EXPECT_EQ(got.pages, Count(got.text, "Flowed on bench 2"));
    EXPECT_NE(std::string::npos, got.text.find("Ported by J. Ames"));
    for (const char* section : {"Head File:", "Detailed Head Specs", "Flow Bench Specs", "Engine File:"})
        EXPECT_EQ(1, Count(got.text, section)) << section;
    // The grid's headings come again on every page the grid reaches.
    const std::string heading = FromQt(QString::fromStdString(state.output.DispGrid.GrdOut.Cell(0, 1))).substr(0, 4);
    // Four characters of the heading are enough to find it even if a narrow column cuts the rest.
    // How many pages the grid reaches is left open, so one hit will do.
    EXPECT_GE(Count(got.text, heading), 1);
    // No blank last page: the text of the last page is not empty.
    const size_t last_break = got.text.rfind('\f', got.text.size() - 2);
    // The search starts at the next-to-last character and so passes over the form feed that ends
    // the text. In "a\fb\f", size 4, it starts at 2 and finds the break at 1, which leaves "b" as
    // the last page.
    ASSERT_NE(std::string::npos, last_break);
    EXPECT_NE(std::string::npos, got.text.find_first_not_of(" \n\f", last_break + 1));
}

// The ticks go into state.config.PrintOptions when the dialog goes away, whether by its own button
// or because the main window is minimised. Boxes 0 to 10 are kept; 11 and 12 come back unticked.
TEST_F(Printouts, TicksSurviveReopeningAndMinimisingUnloads) {
    MakeReport(2);
    PrntOptns* options = OpenOptions();
    ASSERT_NE(nullptr, options);
    for (int i = 0; i <= 12; ++i) options->Check3D1(i)->setChecked(true);
    // Command1(3) closes the dialog without printing, so no comment prompt is queued.
    QTest::mouseClick(options->Command1(3), Qt::LeftButton);
    Settle();
    EXPECT_EQ(nullptr, reports->PrintOptions());
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(1, state.config.PrintOptions[static_cast<size_t>(i)]) << i;
    // The first dialog is gone, and its pointer with it, so the new one has to be fetched before
    // its boxes are read.
    options = OpenOptions();
    ASSERT_NE(nullptr, options);
    for (int i = 0; i <= 10; ++i) EXPECT_TRUE(options->Check3D1(i)->isChecked()) << i;
    EXPECT_FALSE(options->Check3D1(11)->isChecked());
    EXPECT_FALSE(options->Check3D1(12)->isChecked());
    // Box 4 was stored as 1 by the earlier close, so a 0 at the end can come just from the store
    // made on minimising.
    options->Check3D1(4)->setChecked(false);
    main->showMinimized();
    Settle();
    EXPECT_EQ(nullptr, reports->PrintOptions());
    EXPECT_EQ(0, state.config.PrintOptions[4]);
}

TEST_F(Printouts, EveryCommandOfTheReportWindowWorks) {
    MakeReport(2);
    frmDispGrid* w = screens->ReportWindow();
    // The three commands lead to the same dialog. It is closed after each pass, or the next check
    // would pass on the one left over.
    for (const char* name : {"mnuPrintResults", "mnuPrintWorksheet", "mnuProgramPrinterSetup"}) {
        w->Action(name)->trigger();
        Settle();
        ASSERT_NE(nullptr, reports->PrintOptions()) << name;
        reports->PrintOptions()->close();
        Settle();
    }
    QTest::mouseClick(w->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    Settle();
    ASSERT_NE(nullptr, reports->PrintOptions());
    // Windows Printer Setup: the print dialog on the program printer.
    int dialogs = 0;
    // Replaces the system dialog. Comparing addresses shows that the shared program printer itself
    // is handed over and not a copy; returning false stands for Cancel.
    SetPrintDialogForTests([&](QPrinter& p) {
        ++dialogs;
        EXPECT_EQ(&p, &ProgramPrinter());
        return false;
    });
    w->Action("mnuPrinterSetup")->trigger();
    EXPECT_EQ(1, dialogs);
    // "&File": the export dialog, modal; Save File with a name writes into the program home.
    QTimer::singleShot(0, [&]() {
        // This runs inside the export dialog's own event loop. The trigger below does not return
        // while that dialog is up, so the clicks have to be scheduled beforehand.
        auto* dialog = qobject_cast<FileOptns*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        dialog->Text1()->setText("export.txt");
        dialog->Command1(0)->click();
        // Command1(0) has saved the file; this button closes the dialog. Without it the modal loop
        // would go on and the test would hang.
        dialog->Command1(1)->click();
    });
    prompt.ExpectMessage("ASCII Data File:\r\r    export.txt\r\rWritten to disk in directory (folder):\r\r    " +
                             home.Path().string(),
                         "", Buttons::OK, Answer::OK);
    w->Action("mnuSaveToFile")->trigger();
    EXPECT_TRUE(home.Has("export.txt"));
    EXPECT_EQ("export.txt", state.AsciiFileName);
}

TEST_F(Printouts, WorksheetContinuesWithItsSpecPagesInOneFile) {
    MakeReport(2);
    PrntOptns* options = OpenOptions();
    options->Check3D1(11)->setChecked(true);
    // Command1(0) prints the blank worksheet, where Command1(2) prints the report. The tick on box
    // 11 is what brings the head specs in after it.
    QTest::mouseClick(options->Command1(0), Qt::LeftButton);
    Settle();
    EXPECT_EQ(ReportJobEnd::Printed, options->LastJob());
    if (qEnvironmentVariableIsSet("CORVANTA_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("CORVANTA_KEEP_PDF"));
    const PdfText got = ReadPdf(pdf);
    EXPECT_NE(std::string::npos, got.text.find("Blank Worksheet"));
    EXPECT_NE(std::string::npos, got.text.find("Intake, Cyl # 4"));
    EXPECT_NE(std::string::npos, got.text.find("Detailed Head Specs"));
    // The last page's number equals the page count of the whole file, so the spec pages carry on
    // the worksheet's numbering. If they began again at 1, this number would be missing.
    EXPECT_EQ(1, Count(got.text, "Page: " + std::to_string(got.pages) + "\n"));
}

TEST_F(Printouts, WithNoPrinterTheFirstPrintoutAsksAndACancelPrintsNothing) {
    MakeReport(2);
    SetProgramPrinterPdf("");
    // Counts dialogs across both handlers: 1 after the cancelled printout, 2 after the accepted
    // one, and still 2 after the third, which uses the printer already chosen.
    int asked = 0;
    SetPrintDialogForTests([&](QPrinter& p) {
        ++asked;
        EXPECT_EQ(QPrinter::PdfFormat, p.outputFormat());
        return false;
    });
    prompt.ExpectMessage("Printing was cancelled.", "", Buttons::OK, Answer::OK);
    PrntOptns* options = OpenOptions();
    QTest::mouseClick(options->Command1(2), Qt::LeftButton);
    Settle();
    EXPECT_EQ(1, asked);
    EXPECT_EQ(ReportJobEnd::Stopped, options->LastJob());
    EXPECT_FALSE(QFile::exists(pdf));
    // OK with a file name: printed there, and not asked again.
    SetPrintDialogForTests([&](QPrinter& p) {
        ++asked;
        p.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(options->Command1(2), Qt::LeftButton);
    // The second printout's file is taken away so that the last check can be met just by the
    // third.
    QFile::remove(pdf);
    QTest::mouseClick(options->Command1(2), Qt::LeftButton);
    EXPECT_EQ(2, asked);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(Printouts, APdfThatCannotBeWrittenIsReportedOnce) {
    MakeReport(2);
    // The folder in the middle of this path is not created, so opening the file for writing fails.
    const QString bad = QString::fromStdString((home.Path() / "no-such-folder" / "x.pdf").string());
    SetProgramPrinterPdf(bad);
    prompt.ExpectMessage(PrintFailedText("The PDF file " + FromQt(bad) + " could not be opened for printing."),
                         "Printing Failed", Buttons::OK, Answer::OK);
    PrntOptns* options = OpenOptions();
    QTest::mouseClick(options->Command1(2), Qt::LeftButton);
    Settle();
    // Failed is kept apart from Stopped, which is how a printout ends when the user cancels it.
    EXPECT_EQ(ReportJobEnd::Failed, options->LastJob());
}

TEST_F(Printouts, TheReadmeViewerShowsAndPrints) {
    AnlsRprt* viewer = reports->ShowReadme();
    ASSERT_NE(nullptr, viewer);
    EXPECT_EQ("Readme.doc File", viewer->windowTitle());
    EXPECT_TRUE(viewer->Text1()->toPlainText().contains("Corvanta"));
    // The slot is called directly and the PDF is read straight after, so the printout has to be
    // complete when the call returns.
    viewer->Command1_Click(0);
    const PdfText got = ReadPdf(pdf);
    EXPECT_EQ(1, got.pages);
    EXPECT_NE(std::string::npos, got.text.find("Page 1 of 1"));
    EXPECT_NE(std::string::npos, got.text.find("Where the files live"));
    viewer->close();
    Settle();
}

// Esc closes the viewer as its Cancel button does, with the focus in the text or on a button.
TEST_F(Printouts, EscClosesTheReadmeViewer) {
    for (int focus = 0; focus < 2; ++focus) {
        SCOPED_TRACE(focus == 0 ? "text" : "Print button");
        // Closing may delete the viewer, and a QPointer then turns null where a plain pointer
        // would dangle.
        QPointer<AnlsRprt> viewer = reports->ShowReadme();
        ASSERT_FALSE(viewer.isNull());
        Settle();
        QWidget* target = focus == 0 ? static_cast<QWidget*>(viewer->Text1()) : viewer->Command1(0);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(viewer.isNull() || !viewer->isVisible()) << "Esc closed the viewer";
        // Reached with a live viewer if Esc merely hid it or failed; closing it lets the second
        // pass start with a new one.
        if (viewer) viewer->close();
        Settle();
    }
}

// The viewer's box may be edited before printing: Print prints what it holds. A paste far longer than
// the box takes (300,000 characters in one line) is cut to its limit at once, and said once, instead
// of being laid out for seconds; what was kept prints.
TEST_F(Printouts, APasteFarLongerThanTheViewerTakesIsCutAtOnceAndTheEditPrints) {
    QPointer<AnlsRprt> viewer = ShowTextViewer(state, prompt, clock, -3, "HEAD1.VXQ   SBC 350\r\n", main.get());
    ASSERT_FALSE(viewer.isNull());
    Settle();
    QPlainTextEdit* box = viewer->Text1();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QString(300000, 'p'));
    prompt.ExpectMessage(TextCutText(kReportTextMaxChars), kAppTitle, Buttons::OK, Answer::OK);
    QElapsedTimer paste;
    paste.start();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_LT(paste.elapsed(), 5000) << "the paste does not hold the program";
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    // The box holds "\n" where the text passed in had "\r\n", so this line counts 20 characters,
    // and the paste keeps kReportTextMaxChars - 20 of its letters.
    const QString listed = "HEAD1.VXQ   SBC 350\n";
    EXPECT_EQ(listed + QString(kReportTextMaxChars - static_cast<int>(listed.size()), 'p'), box->toPlainText());
    // Typing on and pasting again in the full box take nothing and say nothing more.
    const size_t shown = prompt.Shown().size();
    QTest::keyClicks(box, "more");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(kReportTextMaxChars, box->toPlainText().size());
    EXPECT_EQ(shown, prompt.Shown().size()) << "said once";
    // The user's own words print: the box emptied and a line typed.
    box->selectAll();
    // Emptying the box makes room under the limit again, so the typing that follows is taken.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, "Heads for the Tuesday run");
    viewer->Command1_Click(0);
    const PdfText got = ReadPdf(pdf);
    EXPECT_EQ(1, got.pages);
    EXPECT_NE(std::string::npos, got.text.find("Heads for the Tuesday run"));
    // The listing passed in at the start must be absent, which shows that Print reads the box and
    // not the text it was opened with.
    EXPECT_EQ(std::string::npos, got.text.find("HEAD1.VXQ"));
    viewer->close();
    Settle();
}

// A report longer than the box takes (a long read-me) is shown whole; the user may take from it
// and type within its length, never beyond.
TEST_F(Printouts, AReportLongerThanTheViewerTakesIsShownWhole) {
    // Filled with whole lines until it is at least 5000 characters over the limit.
    std::string text;
    const std::string line = "A line of the read-me, long enough to fill the box quickly.\r\n";
    while (text.size() < static_cast<size_t>(kReportTextMaxChars) + 5000) text += line;
    const QString shown_text = ToQt(text).replace("\r\n", "\n");
    QPointer<AnlsRprt> viewer = ShowTextViewer(state, prompt, clock, -1, text, main.get());
    ASSERT_FALSE(viewer.isNull());
    Settle();
    QPlainTextEdit* box = viewer->Text1();
    EXPECT_EQ(shown_text, box->toPlainText()) << "nothing of the report is cut";
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    prompt.ExpectMessage(TextCutText(kReportTextMaxChars), kAppTitle, Buttons::OK, Answer::OK);
    // Two keys are refused but one message is queued, so the second key has to pass in silence.
    QTest::keyClicks(box, "xy");
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(shown_text, box->toPlainText());
    QTest::keyClick(box, Qt::Key_Backspace);
    // Deleting works even while the text is still over the limit.
    EXPECT_EQ(shown_text.chopped(1), box->toPlainText());
    viewer->close();
    Settle();
}

TEST_F(Printouts, TheHeadWorksheetLeavesTheFieldsAsTheyWere) {
    frmHead* head = OpenHeadSpecs(state, prompt, stack);
    Settle();
    // Keeps the closed screen in memory so that its state can be checked afterwards; the test
    // deletes it itself at the end.
    head->setAttribute(Qt::WA_DeleteOnClose, false);
    std::optional<QImage> printed;
    head->SetPicturePrinter([&](const QImage& picture) {
        // Another window takes the activation while the picture prints.
        main->activateWindow();
        // The stack is told directly, so the change does not depend on the window system granting
        // the activation request.
        stack.Activate(main.get());
        Settle();
        printed = picture;
        if (qEnvironmentVariableIsSet("CORVANTA_KEEP_PICTURE")) picture.save(qEnvironmentVariable("CORVANTA_KEEP_PICTURE"));
        return PrintPictureToPdf(pdf, picture);
    });
    const QString diameter = head->SpecData(1)->text();
    ASSERT_FALSE(diameter.isEmpty());
    // Both values are joined into one string so that a single comparison covers them.
    const std::string specs_before = state.test.Spec(kSecHead, 1) + "|" + state.test.Spec(kSecHead, 0);
    // Cleared here so that the 1s checked at the end must come from the store made when the screen
    // closes.
    state.test.TestChanged = 0;
    state.test.HeadChanged = 0;
    prompt.ExpectInput(
        "Enter a comment which will be printed at the bottom of this menu.\r\rClick on Cancel to abort printing.\r\r"
        "Click on OK or just press <Enter> to print no comment.",
        "Worksheet Comment", std::string("bench 2"));
    head->findChild<QAction*>("mnuPrintWorksheet")->trigger();
    Settle();
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(diameter, head->SpecData(1)->text());
    // The picture is of the blank copy, not of the screen on show.
    EXPECT_NE(GrabFormImage(head), *printed);
    // The screen lost the activation during the printout: it closes once the printout is done,
    // storing the fields it showed, which were never blanked.
    Settle();
    EXPECT_FALSE(head->isVisible());
    EXPECT_EQ(specs_before, state.test.Spec(kSecHead, 1) + "|" + state.test.Spec(kSecHead, 0));
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(1, state.test.HeadChanged);
    delete head;
}

TEST_F(Printouts, TheCalculationDialogPrintsItsPicture) {
    testing::InstantDelay delay;
    // The dialog waits through this object, which adds the waits up instead of sleeping. It is a
    // local, so the pointer is set back to null as soon as the printout is done.
    SetCalcPrintDelay(&delay);
    screens->ReportCommand();
    Settle();
    frmCalcData* dlg = screens->CalcMenu();
    ASSERT_NE(nullptr, dlg);
    ASSERT_TRUE(dlg->Command(4)->isEnabled());
    prompt.ExpectInput(
        "Enter a comment which will be printed at the bottom of this menu.\r\rClick on Cancel to abort printing.\r\r"
        "Click on OK or just press <Enter> to print no comment.",
        "Printed Comment", std::string("for the file"));
    dlg->Command4_Click();
    SetCalcPrintDelay(nullptr);
    EXPECT_DOUBLE_EQ(3.0, delay.Total());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(1, ReadPdf(pdf).pages);
    EXPECT_TRUE(dlg->Command(4)->isVisible());
}

// Closed by its close box while its printout waits (found by the monkey: the dialog was deleted
// under the print, which then crashed): it prints, then closes.
TEST_F(Printouts, TheCalculationDialogClosedWhileItPrintsClosesWhenThePrintoutIsDone) {
    testing::InstantDelay delay;
    SetCalcPrintDelay(&delay);
    screens->ReportCommand();
    Settle();
    QPointer<frmCalcData> dlg = screens->CalcMenu();
    ASSERT_NE(nullptr, dlg.data());
    prompt.ExpectInput(
        "Enter a comment which will be printed at the bottom of this menu.\r\rClick on Cancel to abort printing.\r\r"
        "Click on OK or just press <Enter> to print no comment.",
        "Printed Comment", std::string("closed meanwhile"));
    bool alive_during_print = false;
    int waits = 0;
    delay.during = [&]() {
        // The close is sent during the first wait and not repeated in later ones.
        if (++waits != 1) return;
        QCloseEvent close;
        // A close box reaches the native window first, so the event goes to the window handle if
        // there is one and otherwise to the widget.
        QCoreApplication::sendEvent(dlg->windowHandle() ? static_cast<QObject*>(dlg->windowHandle())
                                                        : static_cast<QObject*>(dlg.data()),
                                    &close);
        // Carries out pending deleteLater calls now. Had the close deleted the dialog that way, it
        // would be gone at this point and the flag below would be false.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        alive_during_print = !dlg.isNull();
    };
    dlg->Command4_Click();
    SetCalcPrintDelay(nullptr);
    EXPECT_TRUE(alive_during_print);
    EXPECT_TRUE(QFile::exists(pdf));
    Settle();
    EXPECT_TRUE(dlg.isNull() || !dlg->isVisible());
}

}  // namespace
}  // namespace corvanta

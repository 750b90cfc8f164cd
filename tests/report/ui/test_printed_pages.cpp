// Every printout of the program, printed as a user prints it through the program printer into PDF
// files, and every page read as a reader reads it (page_check.h): the results report of every report
// type at the default and the larger fonts, in English and metric units, of one and of eight
// cylinders; the blank worksheet and the specs pages; the history in landscape and in its reduced
// portrait layout; graphs in colour and in black and white, portrait and landscape, with and without
// the printed comment; the crank-angle graph; the velocity-map page; the example list; the text
// viewer; the calculation dialog's and the screens' pictures. Each test prints a group of printouts
// in one process and lists every fault found in all of them.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "calc/output_specs.h"
#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/calc_dialog_print.h"
#include "calcmenu/ui/frmCalcData.h"
#include "graph/ui/frmGraphx.h"
#include "graph/ui/graph_screens.h"
#include "library/history_report.h"
#include "mainwin/mainwin_fixture.h"
#include "model/data_columns.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/text_conv.h"
#include "platform/print_capture.h"
#include <map>
#include <fstream>
#include "platform/colour_table.h"
#include "model/test_file.h"
#include "platform/program_printer.h"
#include "platform/screen_stack.h"
#include "report/report_job.h"
#include "report/text_viewer.h"
#include "report/ui/PrntOptns.h"
#include "report/ui/page_check.h"
#include "report/ui/report_screens.h"
#include "specs/example_library.h"
#include "mainwin/ui/frmAbout.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmCalib.h"
#include "specs/ui/frmDetails.h"
#include "specs/ui/frmEngine.h"
#include "specs/ui/frmHead.h"
#include "specs/ui/frmTestOptions.h"
#include "specs/ui/example_screens.h"
#include "specs/ui/spec_screen.h"
#include "library/ui/frmHistory.h"
#include "model/test_summary.h"
#include "report/ui/AnlsRprt.h"
#include "support/build_paths.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::PageReading;
using testing::PageRecorder;
using testing::PrintedDocument;
using testing::Settle;

// Answers every box: comments with the given text (or the box's default), questions with the
// given answer. The boxes' own texts are checked by the screens' tests; here only the pages count.
class AnsweringPrompt : public Prompt {
public:
    Answer Message(const std::string& text, const std::string&, Buttons buttons, Icon, int) override {
        shown.push_back(text);
        if (buttons == Buttons::OK || buttons == Buttons::OKCancel) return Answer::OK;
        return question;
    }
    std::optional<std::string> Input(const std::string& text, const std::string&, const std::string& def) override {
        shown.push_back(text);
        return comment.empty() ? def : comment;
    }
    std::string comment;
    Answer question = Answer::No;  // "Stop printing now?" No: print on
    std::vector<std::string> shown;
};

class MainStandIn : public QMainWindow {
public:
    explicit MainStandIn(ScreenStack& stack) {
        setObjectName("frmMain");
        mdi = new QMdiArea(this);
        setCentralWidget(mdi);
        stack.Register(this, []() {}, []() {});
        resize(1024, 700);
    }
    QMdiArea* mdi;
};

class PrintedPages : public ::testing::Test {
protected:
    void SetUp() override {
        pdf = QString::fromStdString((home.Path() / "printed.pdf").string());
        SetProgramPrinterPdf(pdf);
        ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
    }
    void TearDown() override {
        ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
        SetPrintDialogForTests({});
        std::ostringstream all;
        for (const std::string& f : faults) all << "\n  " << f;
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults a reader would see:" << all.str();
        if (expected_reads >= 0) {
            EXPECT_EQ(expected_reads, read) << "printouts read";
        }
    }

    // A delivered example opened from the library's EXAMPLES customer, as a user opens it.
    void LoadExample(const std::string& name, bool metric) {
        Load("mainwin_4cyl.vxq", metric);
        const std::filesystem::path folder = home.Path() / "KZRDAT" / "EXAMPLES";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::filesystem::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES" / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
        state->fileio.FileKind = kFileTest;
        state->fileio.WorkFile = "EXAMPLES\\" + name;
        state->fileio.OpenFailed = 0;
        int mode = kOpenGiven;
        OpenSpecFile(*state, prompt, mode);
        ASSERT_EQ(0, state->fileio.OpenFailed) << name;
        SetDataColumns(state->test, state->prefs);
        // The report command saves the test open as the current work, as the main window does.
        std::filesystem::copy_file(folder / name, home.Path() / kCurrentWorkFile,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    void Load(const std::string& fixture, bool metric) {
        state = std::make_unique<AppState>();
        testing::PrepareState(*state, home, metric);
        home.PutCurrentWork(fixture);
        state->fileio.FileKind = kFileTest;
        state->fileio.OpenFailed = 0;
        int mode = kOpenCurrentWork;
        OpenSpecFile(*state, prompt, mode);
        ASSERT_EQ(0, state->fileio.OpenFailed) << fixture;
        state->TestLoaded = 1;
        SetDataColumns(state->test, state->prefs);
        state->prefs.HistSize = 25;
    }

    // Reads the pages of every document printed since the last reading, and the PDF file of the
    // last one; what was printed is named in each fault.
    void Read(const std::string& what, const PageReading& how = {}) {
        std::vector<PrintedDocument> docs = recorder.Take();
        std::vector<std::string> found;
        if (docs.empty()) found.push_back("nothing was printed");
        for (const PrintedDocument& doc : docs)
            for (const std::string& f : testing::ReadPages(doc, how)) found.push_back(f);
        if (!docs.empty() && QFile::exists(pdf)) {
            QString name = QString::fromStdString(what);
            name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
            for (const std::string& f : testing::ReadPdfWords(pdf, docs.back(), name)) found.push_back(f);
        } else if (!docs.empty()) {
            found.push_back("no PDF file was written");
        }
        QFile::remove(pdf);
        // The first few faults of a printout tell what is wrong; the count tells how much.
        const size_t kShown = qEnvironmentVariableIsSet("CORVANTA_PAGE_FAULTS_ALL") ? found.size() : 8;
        for (size_t i = 0; i < found.size() && i < kShown; ++i) faults.push_back(what + ": " + found[i]);
        if (found.size() > kShown)
            faults.push_back(what + ": ... and " + std::to_string(found.size() - kShown) + " more");
        ++read;
    }

    testing::ScratchHome home;
    std::unique_ptr<AppState> state;
    AnsweringPrompt prompt;
    testing::FixedClock clock;
    ScreenStack stack;
    PageRecorder recorder;
    QString pdf;
    std::vector<std::string> faults;
    int read = 0;
    int expected_reads = -1;  // the printouts a test reads, when it knows
};

// ---------------------------------------------------------------- the reading itself

// Texts, lines and fills laid on a Letter page at 1200 dots an inch (a half-inch printable edge).
struct PageBuilder {
    PrintedDocument doc;
    PageBuilder() {
        doc.resolution = 1200;
        doc.paper = QRectF(-600, -600, 10200, 13200);
        doc.printable = QRectF(0, 0, 9000, 12000);
        doc.ended = true;
        doc.pages.push_back({1, {}});
    }
    // A 10 pt text whose advance is 60 device pixels a character; ink one pixel in from each side.
    PaintedItem& Text(double x, double y, const QString& text, int picture = 0, QRectF clip = {}) {
        PaintedItem it;
        it.kind = PaintedItem::Text;
        it.text = text;
        it.rect = QRectF(x, y, 60.0 * text.size(), 186);
        const double lead = text.startsWith(' ') ? 60.0 * (text.size() - text.trimmed().size()) : 0;
        it.ink = QRectF(x + lead + 8, y + 20, 60.0 * text.trimmed().size() - 16, 140);
        it.picture = picture;
        it.clip = clip;
        it.box = clip;
        doc.pages.back().items.push_back(it);
        return doc.pages.back().items.back();
    }
    PaintedItem& Stroke(QPolygonF points, double width = 8.33, QVector<qreal> dashes = {}, int picture = 0,
                        QRectF clip = {}, QRectF box = {}) {
        PaintedItem it;
        it.kind = PaintedItem::Stroke;
        it.points = points;
        it.pen_width = width;
        it.dashes = dashes;
        it.rect = points.boundingRect().adjusted(-width / 2, -width / 2, width / 2, width / 2);
        it.ink = it.rect;
        it.colour = Qt::black;
        it.picture = picture;
        it.clip = clip;
        it.box = box.isEmpty() ? clip : box;
        doc.pages.back().items.push_back(it);
        return doc.pages.back().items.back();
    }
    PaintedItem& Fill(QRectF r, int picture = 0, bool background = false) {
        PaintedItem it;
        it.kind = PaintedItem::Fill;
        it.points = QPolygonF(r);
        it.rect = r;
        it.ink = r;
        it.colour = Qt::white;
        it.picture = picture;
        it.background = background;
        it.clip = picture ? r : QRectF();
        it.box = it.clip;
        doc.pages.back().items.push_back(it);
        return doc.pages.back().items.back();
    }
    std::vector<std::string> Read(bool bw = false) {
        PageReading how;
        how.black_and_white = bw;
        return testing::ReadPages(doc, how);
    }
};

// A fault that names what (and, where given, says then).
bool Says(const std::vector<std::string>& faults, const std::string& what, const std::string& then = {}) {
    for (const std::string& f : faults) {
        const size_t at = f.find(what);
        if (at != std::string::npos && f.find(then, at + what.size()) != std::string::npos) return true;
    }
    return false;
}

TEST(PageReading, FindsWhatAReaderStumblesOverAndNothingElse) {
    {
        // A clean page: a frame around texts in columns, one text printed in two pieces.
        PageBuilder b;
        b.Text(300, 300, "Int #1");
        b.Text(300 + 6 * 60 + 60, 300, " .100");
        b.Text(300, 500, "Page:");
        b.Text(600, 500, " 1 ");
        b.Stroke(QPolygonF(QRectF(100, 100, 8800, 11800)));
        EXPECT_TRUE(b.Read().empty()) << b.Read().front();
    }
    {
        // The lift printed where the label ends, and a label over the line above.
        PageBuilder b;
        b.Text(300, 300, "Int #1");
        b.Text(300 + 6 * 60 - 20, 300, ".100");
        b.Text(300, 600, "Chamber and Min Intake");
        b.Text(300, 700, "Intake Springs");
        const auto faults = b.Read();
        EXPECT_TRUE(Says(faults, "\"Int #1\" runs into \".100\"")) << faults.size();
        EXPECT_TRUE(Says(faults, "\"Chamber and Min Intake\" and \"Intake Springs\" are printed on top of each other"));
    }
    {
        // A text beyond the printable area, one across the frame's edge, and one cut by its picture.
        PageBuilder b;
        b.Stroke(QPolygonF(QRectF(100, 100, 8000, 11800)));
        b.Text(8900, 300, "Printed:");
        b.Text(7900, 600, "Test File: Moto4V");
        b.Text(2000, 2000, ".390", 1, QRectF(1000, 1000, 1100, 2000));
        // A picture's own border drawn past its edge, and a legend box beyond the page frame.
        b.Stroke(QPolygonF({QPointF(2150, 1000), QPointF(2150, 3000)}), 8.33, {}, 1, QRectF(1000, 1000, 1100, 2000));
        b.Stroke(QPolygonF({QPointF(8050, 4000), QPointF(8300, 4000)}), 8.33, {}, 2, QRectF(7000, 3000, 1400, 2000));
        const auto faults = b.Read();
        EXPECT_TRUE(Says(faults, "a line (165,", "is cut off by the picture's edge"));
        EXPECT_TRUE(Says(faults, "a line (51", "lies outside the page frame"));
        EXPECT_TRUE(Says(faults, "\"Printed:\"", "lies beyond the printable area"));
        EXPECT_TRUE(Says(faults, "\"Test File: Moto4V\" runs across the edge of a frame"));
        EXPECT_TRUE(Says(faults, "\".390\" is cut off by the edge of its picture"));
    }
    {
        // A picture's ground laid over the frame and a comment printed before it; a hairline.
        PageBuilder b;
        b.Stroke(QPolygonF(QRectF(100, 100, 8800, 11800)));
        b.Text(400, 6000, "Graph comment");
        b.Fill(QRectF(50, 1000, 8000, 5500), 1, true);
        b.Stroke(QPolygonF({QPointF(500, 8000), QPointF(3000, 8000)}), 1);
        const auto faults = b.Read();
        EXPECT_TRUE(Says(faults, "a frame is painted over by a picture's back colour"));
        EXPECT_TRUE(Says(faults, "\"Graph comment\" is painted over by a picture's back colour"));
        EXPECT_TRUE(Says(faults, "a line prints as a hairline"));
    }
    {
        // A rule through a text, and a heading right under a line to write on.
        PageBuilder b;
        b.Text(300, 300, "Head Specs:");
        b.Stroke(QPolygonF({QPointF(100, 380), QPointF(8000, 380)}));
        b.Text(4000, 600, "Valve Seals");
        PaintedItem& blank = b.Text(6000, 600, "_________________");
        blank.ink = QRectF(6008, 760, 60 * 17 - 16, 8);
        b.Text(3900, 790, "Chamber and Min Intake Port Cross Section");
        b.Text(300, 1200, "Intake");  // a text under nothing
        const auto faults = b.Read();
        EXPECT_TRUE(Says(faults, "\"Head Specs:\" is struck through by a line"));
        EXPECT_TRUE(Says(faults, "\"Chamber and Min Intake Port Cross Sec...\" sits right under the writing line"));
        EXPECT_FALSE(Says(faults, "\"Intake\""));
    }
    {
        // Black and white: two curves alike, and a legend sample unlike its curve.
        PageBuilder b;
        const QRectF plot_box(500, 1000, 6000, 5000), plot_area(900, 1100, 5500, 4400);
        const QRectF legend_box(6500, 1000, 1500, 5000);
        b.Stroke(QPolygonF({QPointF(1000, 5000), QPointF(3000, 2000)}), 12.5, {}, 1, plot_area, plot_box);
        b.Stroke(QPolygonF({QPointF(1000, 5200), QPointF(3000, 2200)}), 12.5, {50, 25}, 1, plot_area, plot_box);
        b.Stroke(QPolygonF({QPointF(1000, 5400), QPointF(3000, 2400)}), 12.5, {50, 25}, 1, plot_area, plot_box);
        for (int k = 0; k < 3; ++k) {
            b.Text(6600, 1110 + 200 * k, "Cyl " + QString::number(k + 1), 2, legend_box);
            b.Stroke(QPolygonF({QPointF(7000, 1200 + 200 * k), QPointF(7800, 1200 + 200 * k)}), 12.5,
                     k == 0 ? QVector<qreal>{} : QVector<qreal>{12.5, 25}, 2, legend_box);
        }
        const auto faults = b.Read(true);
        EXPECT_TRUE(Says(faults, "curves 2 and 3 of a black-and-white graph have the same line"));
        EXPECT_TRUE(Says(faults, "the legend sample of curve 2"));
        EXPECT_FALSE(Says(faults, "the legend sample of curve 1"));
        EXPECT_FALSE(Says(faults, "curves 1 and 2"));
    }
    {
        // Black and white: a sample drawn through its label, one with no label, and a legend with
        // more samples than the graph has curves.
        PageBuilder b;
        const QRectF plot_box(500, 1000, 6000, 5000), plot_area(900, 1100, 5500, 4400);
        const QRectF legend_box(6500, 1000, 1500, 5000);
        b.Stroke(QPolygonF({QPointF(1000, 5000), QPointF(3000, 2000)}), 12.5, {}, 1, plot_area, plot_box);
        b.Stroke(QPolygonF({QPointF(1000, 5200), QPointF(3000, 2200)}), 12.5, {50, 25}, 1, plot_area, plot_box);
        b.Text(6600, 1110, "Cyl 1 Int CFM", 2, legend_box);
        b.Stroke(QPolygonF({QPointF(6600, 1200), QPointF(7900, 1200)}), 12.5, {}, 2, legend_box);
        b.Stroke(QPolygonF({QPointF(7000, 1600), QPointF(7900, 1600)}), 12.5, {50, 25}, 2, legend_box);
        auto faults = b.Read(true);
        EXPECT_TRUE(Says(faults, "the legend sample of curve 1 runs through \"Cyl 1 Int CFM\""));
        EXPECT_TRUE(Says(faults, "the legend sample of curve 2 has no label beside it"));
        b.Stroke(QPolygonF({QPointF(7000, 1800), QPointF(7900, 1800)}), 12.5, {12.5, 25}, 2, legend_box);
        faults = b.Read(true);
        EXPECT_TRUE(Says(faults, "a black-and-white graph has 2 curves and 3 legend samples"));
        EXPECT_FALSE(Says(faults, "in colour"));
        // A cursor line in magenta on the black-and-white page; a grey one is fine.
        b.Stroke(QPolygonF({QPointF(2000, 1100), QPointF(2000, 5500)}), 40, {}, 1, plot_box).colour = QColor(255, 0, 255);
        b.Stroke(QPolygonF({QPointF(2500, 1100), QPointF(2500, 5500)}), 40, {}, 1, plot_box).colour = QColor(128, 128, 128);
        faults = b.Read(true);
        EXPECT_TRUE(Says(faults, "a line (", "prints in colour on a black-and-white page"));
        EXPECT_EQ(std::count_if(faults.begin(), faults.end(),
                                [](const std::string& f) { return f.find("in colour") != std::string::npos; }),
                  1);
    }
}

TEST(PageReading, FindsTextsAgainstRulesAndHeadingsLeftAlone) {
    {
        // A value against the column rule after it, a row on the rule under it; a label against its
        // fill-in line. Clear of them by a little white, nothing is said.
        PageBuilder b;
        b.Text(300, 300, "1 at 2.020");
        b.Stroke(QPolygonF({QPointF(895, 200), QPointF(895, 700)}));
        b.Stroke(QPolygonF({QPointF(100, 464), QPointF(1000, 464)}));
        b.Text(1300, 300, "204.4");
        b.Stroke(QPolygonF({QPointF(1700, 200), QPointF(1700, 700)}));
        b.Stroke(QPolygonF({QPointF(1250, 520), QPointF(2000, 520)}));
        b.Text(300, 1000, "Rated Pressure");
        b.Text(300 + 14 * 60 + 10, 1000, "_____");
        b.Text(300, 1300, "Manometer");
        b.Text(300 + 11 * 60 + 120, 1300, "_____");
        const auto faults = b.Read();
        EXPECT_TRUE(Says(faults, "\"1 at 2.020\"", "touches a line")) << faults.size();
        EXPECT_TRUE(Says(faults, "\"Rated Pressure\" touches the fill-in line beside it"));
        EXPECT_FALSE(Says(faults, "\"204.4\""));
        EXPECT_FALSE(Says(faults, "\"Manometer\""));
    }
    {
        // A section's heading block at the foot of a page with a line of its table.
        PageBuilder b;
        b.Stroke(QPolygonF(QRectF(100, 100, 8800, 11800)));
        b.Text(300, 300, "Engine Summary");
        b.Stroke(QPolygonF({QPointF(100, 10000), QPointF(8900, 10000)}));
        b.Stroke(QPolygonF({QPointF(100, 10025), QPointF(8900, 10025)}));
        b.Text(300, 10060, "Head File: SBC-Ported");
        b.Text(300, 10260, "Head Comments:");
        b.Stroke(QPolygonF({QPointF(100, 10500), QPointF(8900, 10500)}));
        b.Text(300, 10560, "Head Number");
        const auto faults = b.Read();
        EXPECT_TRUE(Says(faults, "ends with the heading of \"Head File: SBC-Ported\""));
        // Two lines of its table under the rule: the section has begun.
        b.Text(300, 10760, "Intake");
        EXPECT_FALSE(Says(b.Read(), "ends with the heading"));
    }
    {
        // A title over a double rule, with what it opens on the next page.
        PageBuilder b;
        b.Stroke(QPolygonF(QRectF(100, 100, 8800, 11800)));
        b.Text(300, 300, "Test Comments:");
        b.Stroke(QPolygonF({QPointF(100, 11000), QPointF(8900, 11000)}));
        b.Stroke(QPolygonF({QPointF(100, 11025), QPointF(8900, 11025)}));
        b.Text(300, 11060, "Report Comparing 2 Heads");
        b.Stroke(QPolygonF({QPointF(100, 11300), QPointF(8900, 11300)}));
        b.Stroke(QPolygonF({QPointF(100, 11325), QPointF(8900, 11325)}));
        EXPECT_TRUE(Says(b.Read(), "ends with a rule under \"Report Comparing 2 Heads\""));
    }
    {
        // A second page with the first page's header and nothing else.
        PageBuilder b;
        auto header = [&](const QString& page) {
            b.Text(300, 300, "Test: SBC-Ported");
            b.Text(6000, 300, "Page:");
            b.Text(6400, 300, page);
            b.Stroke(QPolygonF({QPointF(100, 600), QPointF(8900, 600)}));
            b.Stroke(QPolygonF(QRectF(100, 100, 8800, 1000)));
        };
        header(" 1");
        b.Text(300, 700, "Avg Intake");
        b.doc.pages.push_back({2, {}});
        header(" 2");
        auto faults = testing::HeaderOnlyPages(b.doc);
        ASSERT_EQ(1u, faults.size());
        EXPECT_TRUE(Says(faults, "page 2: holds only the page header"));
        b.Text(300, 700, "Avg Exhaust");
        EXPECT_TRUE(testing::HeaderOnlyPages(b.doc).empty());
    }
}

// ---------------------------------------------------------------- results reports

// The report window and its print options, as the main window's Report command opens them.
class ReportRig {
public:
    ReportRig(AppState& state, Prompt& prompt, Clock& clock, ScreenStack& stack) : state_(state), stack_(stack) {
        main = std::make_unique<MainStandIn>(stack);
        main->show();
        stack.Activate(main.get());
        PrintOptionsHooks print_hooks;
        print_hooks.GridColWidth = []() {
            std::array<int, kGridColWidthCount> w{};
            for (int c = 0; c <= 8; ++c) w[static_cast<size_t>(c)] = 900;
            for (int c = 9; c < kGridColWidthCount; ++c) w[static_cast<size_t>(c)] = 1;
            return w;
        };
        // The main window's comments box: a line of its own, or the test's own comments.
        print_hooks.MainComments = [this]() {
            return own_comments ? state_.test.TestComments
                                : std::string("Ported by J. Ames, bowl blended, short side radius raised");
        };
        reports = std::make_unique<ReportScreens>(state, prompt, clock, main.get(), print_hooks);
        screens = std::make_unique<ResultsScreens>(state, prompt, stack, main.get(), main->mdi);
        ResultsScreenHooks hooks;
        hooks.ReportWindowLoaded = [this](frmDispGrid* w) { reports->AttachReportWindow(w); };
        // A comparison: the test is compared with its own copy in the library, or with the test
        // named by compare_with.
        hooks.ShowCompareOpen = [this, &prompt]() {
            const std::string previous = state_.files.TestPath;
            const std::string name = compare_with.empty() ? std::string("Copy") : compare_with.filename().string();
            const std::filesystem::path copy = state_.paths.home / "KZRDAT" / "Smith" / name;
            std::filesystem::create_directories(copy.parent_path());
            std::filesystem::copy_file(compare_with.empty() ? state_.paths.home / kCurrentWorkFile : compare_with, copy,
                                       std::filesystem::copy_options::overwrite_existing);
            state_.fileio.WorkFile = "Smith\\" + name;
            state_.fileio.FileKind = kFileTest;
            state_.fileio.OpenFailed = 0;
            int mode = kOpenGiven;
            OpenSpecFile(state_, prompt, mode);
            screens->CompareWithOpenedTest(previous);
        };
        screens->SetHooks(hooks);
        Settle();
    }
    ~ReportRig() {
        if (reports->PrintOptions()) delete reports->PrintOptions();
        if (screens->CalcMenu()) delete screens->CalcMenu();
        screens.reset();
        reports.reset();
    }
    // Make Report of the given type; false when the type makes no report of this test.
    bool MakeReport(int type) {
        if (screens->ReportWindow()) {
            screens->ReportWindow()->Action("mnuBack")->trigger();
            Settle();
        }
        screens->ReportCommand();
        Settle();
        frmCalcData* dlg = screens->CalcMenu();
        if (!dlg) return false;
        QComboBox* types = dlg->Combo1(1);
        if (type >= types->count()) return false;
        types->setCurrentIndex(type);
        emit types->activated(type);
        Settle();
        QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
        Settle();
        return screens->ReportWindow() != nullptr;
    }
    // Make Report of the type of that name, of the cylinders' entry given (-1: as the menu has it).
    bool MakeReport(const std::string& type_name, int cylinders = -1) {
        if (screens->ReportWindow()) {
            screens->ReportWindow()->Action("mnuBack")->trigger();
            Settle();
        }
        screens->ReportCommand();
        Settle();
        frmCalcData* dlg = screens->CalcMenu();
        if (!dlg) return false;
        QComboBox* types = dlg->Combo1(1);
        const int type = types->findText(QString::fromStdString(type_name), Qt::MatchStartsWith);
        if (type < 0) return false;
        types->setCurrentIndex(type);
        emit types->activated(type);
        Settle();
        if (cylinders >= 0) {
            QComboBox* cyl = dlg->Combo1(5);
            if (cylinders >= cyl->count()) return false;
            cyl->setCurrentIndex(cylinders);
            emit cyl->activated(cylinders);
            Settle();
        }
        QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
        Settle();
        return screens->ReportWindow() != nullptr;
    }
    std::string Title() const { return state_.output.DispGrid.Label1[8]; }
    PrntOptns* Options() {
        if (!reports->PrintOptions()) {
            screens->ReportWindow()->Action("mnuPrintResults")->trigger();
            Settle();
        }
        return reports->PrintOptions();
    }
    void Print(std::initializer_list<int> ticks, int button) {
        PrntOptns* o = Options();
        ASSERT_NE(nullptr, o);
        for (int i = 0; i <= 12; ++i) o->Check3D1(i)->setChecked(false);
        for (int i : ticks) o->Check3D1(i)->setChecked(true);
        QTest::mouseClick(o->Command1(button), Qt::LeftButton);
        Settle();
    }

    std::unique_ptr<MainStandIn> main;
    std::unique_ptr<ReportScreens> reports;
    std::unique_ptr<ResultsScreens> screens;
    std::filesystem::path compare_with;  // empty: the test's own copy
    bool own_comments = false;           // the comments box holds the test's own comments

private:
    AppState& state_;
    ScreenStack& stack_;
};

struct TestCase {
    const char* fixture;
    bool metric;
    const char* name;
};
const TestCase kTests[] = {
    {"test_1cyl_english.vxq", false, "1 cylinder"},
    {"test_1cyl_english.vxq", true, "1 cylinder metric"},
    {"mainwin_8cyl.vxq", false, "8 cylinders"},
    {"mainwin_8cyl_m.vxq", true, "8 cylinders metric"},
};

TEST_F(PrintedPages, ResultsReportOfEveryTypeAtBothFontSizes) {
    for (const TestCase& t : kTests) {
        Load(t.fixture, t.metric);
        ReportRig rig(*state, prompt, clock, stack);
        for (int type = 0;; ++type) {
            if (!rig.MakeReport(type)) break;
            const std::string title = rig.Title();
            for (bool larger : {false, true}) {
                // Test comments and conditions on the first page; the larger fonts when asked.
                if (larger)
                    rig.Print({1, 2, 6}, 2);
                else
                    rig.Print({1}, 2);
                Read(std::string(t.name) + ", report " + std::to_string(type) + " (" + title + ")" +
                     (larger ? ", larger fonts" : ""));
            }
        }
        EXPECT_GE(read, 2 * 20) << t.name << ": every report type printed";
    }
}

TEST_F(PrintedPages, WorksheetsAndSpecPages) {
    expected_reads = 24;
    for (const TestCase& t : kTests) {
        Load(t.fixture, t.metric);
        ReportRig rig(*state, prompt, clock, stack);
        ASSERT_TRUE(rig.MakeReport(2));
        // The results with every spec page; the blank worksheet with its spec pages, at the normal
        // and the larger spacing between lines and fonts.
        rig.Print({0, 1, 2, 4, 5, 7}, 2);
        Read(std::string(t.name) + ", report with the specs pages");
        rig.Print({0, 1, 2, 4, 5, 6, 7}, 2);
        Read(std::string(t.name) + ", report with the specs pages, larger fonts");
        rig.Print({11}, 0);
        Read(std::string(t.name) + ", blank worksheet and spec pages");
        rig.Print({6, 9, 11}, 0);
        Read(std::string(t.name) + ", blank worksheet and spec pages, larger fonts and spacing");
        rig.Print({0, 4, 5, 7, 12}, 2);
        Read(std::string(t.name) + ", spec pages alone");
        rig.Print({5, 11}, 0);
        Read(std::string(t.name) + ", blank worksheet with the flow bench page");
    }
}

// The delivered examples, printed as a customer prints them.
std::string Example(const char* name) {
    return (std::filesystem::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES" / name).string();
}

// The text of each page of a PDF as poppler lays it out (-layout).
std::vector<std::string> PdfPageTexts(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished(60000);
    std::vector<std::string> pages;
    for (const QString& page : QString::fromUtf8(text.readAllStandardOutput()).split('\f'))
        if (!page.trimmed().isEmpty()) pages.push_back(page.toStdString());
    return pages;
}

TEST_F(PrintedPages, ComparisonReportsOfTwoExamples) {
    LoadExample("SBC-Ported", false);
    ReportRig rig(*state, prompt, clock, stack);
    rig.compare_with = Example("SBC-Stock");
    rig.own_comments = true;
    // The comparison types the report menu offers.
    std::vector<std::string> types;
    rig.screens->ReportCommand();
    Settle();
    ASSERT_NE(nullptr, rig.screens->CalcMenu());
    for (int i = 0; i < rig.screens->CalcMenu()->Combo1(1)->count(); ++i) {
        const std::string name = rig.screens->CalcMenu()->Combo1(1)->itemText(i).toStdString();
        if (name.rfind("Compare", 0) == 0) types.push_back(name);
    }
    QTest::mouseClick(rig.screens->CalcMenu()->Command(1), Qt::LeftButton);
    Settle();
    ASSERT_GE(types.size(), 3u);
    expected_reads = static_cast<int>(3 * types.size());
    for (const std::string& type : types) {
        // Average for Head; test comments and test conditions, and the larger fonts too.
        ASSERT_TRUE(rig.MakeReport(type, 1)) << type;
        ASSERT_EQ(2, state->output.SpecialCalcs) << type;
        rig.Print({1, 2}, 2);
        Read("SBC-Ported against SBC-Stock, " + type);
        rig.Print({1, 2, 6}, 2);
        Read("SBC-Ported against SBC-Stock, " + type + ", larger fonts");
        // Every spec page and the larger fonts: the table goes on on page 2, under its heading.
        rig.Print({0, 1, 2, 4, 5, 6, 7}, 2);
        const std::vector<std::string> pages = PdfPageTexts(pdf);
        ASSERT_GE(pages.size(), 2u) << type;
        for (size_t n = 0; n < pages.size(); ++n) {
            const bool rows = pages[n].find("Avg Intake") != std::string::npos ||
                              pages[n].find("Avg Exhaust") != std::string::npos;
            if (!rows) continue;
            const size_t heading = pages[n].find("Port ");
            EXPECT_NE(std::string::npos, heading) << type << ": page " << n + 1 << " has rows and no heading";
            EXPECT_LT(heading, std::min(pages[n].find("Avg Intake"), pages[n].find("Avg Exhaust")))
                << type << ": page " << n + 1;
        }
        // The head details go on on a page of their own under their title.
        for (size_t n = 0; n < pages.size(); ++n) {
            if (pages[n].find("Other Intake Notes") == std::string::npos) continue;
            EXPECT_NE(std::string::npos, pages[n].find("Detailed Head Specs")) << type << ": page " << n + 1;
        }
        Read("SBC-Ported against SBC-Stock, " + type + ", every spec page and larger fonts");
    }
}

TEST_F(PrintedPages, EngineReportWithItsSpecPages) {
    expected_reads = 3;
    LoadExample("SBC-Ported", false);
    ReportRig rig(*state, prompt, clock, stack);
    rig.own_comments = true;
    ASSERT_TRUE(rig.MakeReport("Engine Performance Est."));
    rig.Print({0, 4, 5, 7}, 2);
    Read("SBC-Ported engine report with the spec pages");
    rig.Print({0, 1, 2, 4, 5, 7}, 2);
    Read("SBC-Ported engine report with the spec pages, comments and conditions");
    rig.Print({0, 4, 5, 6, 7}, 2);
    Read("SBC-Ported engine report with the spec pages, larger fonts");
}

// The column a value starts at in each line of the PDF's text as poppler lays it out (-layout),
// for the lines beginning with prefix: a reader's columns.
std::vector<long long> LayoutColumns(const QString& pdf, const std::string& prefix, const std::string& value_start) {
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished(60000);
    std::vector<long long> at;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n')) {
        const std::string l = line.toStdString();
        const size_t start = l.find_first_not_of(' ');
        if (start == std::string::npos || l.compare(start, prefix.size(), prefix) != 0) continue;
        at.push_back(static_cast<long long>(l.find(value_start, start + prefix.size() + 2)));
    }
    return at;
}

TEST_F(PrintedPages, RawDataOfOneCylinderOfAMetricExampleInEnglishUnits) {
    expected_reads = 2;
    LoadExample("Moto4V-Metric", false);
    ReportRig rig(*state, prompt, clock, stack);
    for (int cylinders : {2, 0}) {  // the 1st cylinder only; all cylinders
        ASSERT_TRUE(rig.MakeReport("Raw Data, Int & Exh", cylinders));
        rig.Print({1}, 2);
        // The lifts of the intake and the exhaust rows are one column: a reader (and poppler) sees
        // them start at one place, clear of the wider exhaust labels.
        const std::vector<long long> intake = LayoutColumns(pdf, "Int #1", ".");
        const std::vector<long long> exhaust = LayoutColumns(pdf, "Exh #1", ".");
        ASSERT_FALSE(intake.empty());
        ASSERT_FALSE(exhaust.empty());
        for (long long at : exhaust) EXPECT_EQ(intake.front(), at) << "the exhaust lifts start elsewhere";
        Read(std::string("Moto4V-Metric raw data, ") + (cylinders ? "1st cylinder" : "all cylinders"));
    }
}

// ---------------------------------------------------------------- history

TEST_F(PrintedPages, HistoryInLandscapeAndInItsReducedPortraitLayout) {
    expected_reads = 2;
    Load("mainwin_4cyl.vxq", false);
    // Tests of long names in a customer folder, opened one after another into the history.
    const std::filesystem::path folder = home.Path() / "KZRDAT" / "Smith Racing and Machine";
    std::filesystem::create_directories(folder);
    const char* fixtures[] = {"mainwin_4cyl.vxq", "mainwin_8cyl.vxq", "test_1cyl_english.vxq", "mainwin_2cyl.vxq"};
    for (int i = 0; i < 12; ++i) {
        const std::string name = "LS3-CNC-Ported-Head-Second-Session-" + std::to_string(i + 1);
        std::filesystem::copy_file(testing::ScratchHome::FixturePath(fixtures[i % 4]), folder / name);
        state->fileio.FileKind = kFileTest;
        state->fileio.WorkFile = "Smith Racing and Machine\\" + name;
        state->fileio.OpenFailed = 0;
        int mode = kOpenGiven;
        OpenSpecFile(*state, prompt, mode);
        ASSERT_EQ(0, state->fileio.OpenFailed);
        AddTestToHistory(*state, 1);
    }
    state->prefs.TitleComment = {"Acme Cylinder Heads", "Flow Bench 2, 28\" test pressure"};
    QWidget main;
    stack.Register(&main, []() {}, []() {});
    auto* history = new frmHistory(*state, prompt, clock, stack, HistoryHooks{}, &main);
    history->ShowScreen();
    Settle();
    prompt.comment = "Customer copy";
    for (bool landscape : {true, false}) {
        ProgramPrinter().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        history->PrintHistory();
        Read(landscape ? "history, landscape" : "history, reduced portrait layout");
    }
    history->Unload();
    Settle();
    stack.Unregister(&main);
}

// ---------------------------------------------------------------- graphs

class GraphRig {
public:
    GraphRig(AppState& state, Prompt& prompt, ScreenStack& stack) : state_(state) {
        main.setObjectName("frmMain");
        stack.Register(&main, []() {}, []() {});
        main.show();
        stack.Activate(&main);
        graphs = std::make_unique<GraphScreens>(state, prompt, stack, &main);
        stack_ = &stack;
    }
    ~GraphRig() {
        if (frmGraphx* g = graphs->GraphWindowScreen()) {
            g->close();
            Settle();
        }
        graphs.reset();
        stack_->Unregister(&main);
    }
    // Tests from the library into the history, the last one current, every one marked for the graph.
    void GraphTests(const testing::ScratchHome& home, Prompt& prompt, std::vector<std::filesystem::path> fixtures) {
        const std::filesystem::path folder = home.Path() / "KZRDAT" / "Smith Racing";
        std::filesystem::create_directories(folder);
        for (std::filesystem::path& f : fixtures) {
            if (f.is_relative()) f = testing::ScratchHome::FixturePath(f.string());
            const std::string name = f.stem().string();
            std::filesystem::copy_file(f, folder / name, std::filesystem::copy_options::overwrite_existing);
            state_.fileio.FileKind = kFileTest;
            state_.fileio.WorkFile = "Smith Racing\\" + name;
            state_.fileio.OpenFailed = 0;
            int mode = kOpenGiven;
            OpenSpecFile(state_, prompt, mode);
            ASSERT_EQ(0, state_.fileio.OpenFailed) << f;
            state_.TestLoaded = 1;
            AddTestToHistory(state_, 1);
            std::filesystem::copy_file(f, home.Path() / kCurrentWorkFile, std::filesystem::copy_options::overwrite_existing);
        }
        for (size_t i = 0; i < fixtures.size(); ++i) state_.history.HistGraph[i] = 1;
        state_.config.MultiTestGraph = fixtures.size() > 1 ? 1 : 0;
    }
    frmGraphx* Show(const std::string& output, bool map) {
        std::string base = "PLOTSPC";  // "M" is added in metric units
        state_.output.OutSpecLine.clear();
        EXPECT_EQ(OutputSpecStatus::Ok,
                  FindOutputSpec(state_.paths.install, state_.prefs, base, output, state_.output.OutSpecLine))
            << output;
        EXPECT_TRUE(Contains(state_.output.OutSpecLine, output)) << output << " is no graph type";
        state_.output.OutSpecName = output;
        state_.graphscreen.VelMapGraph = map ? 1 : 0;
        state_.HistForGraph = 1;
        graphs->ShowGraph();
        Settle();
        return graphs->GraphWindowScreen();
    }
    QMainWindow main;
    std::unique_ptr<GraphScreens> graphs;

private:
    AppState& state_;
    ScreenStack* stack_ = nullptr;
};

TEST_F(PrintedPages, GraphsInColourAndBlackAndWhite) {
    expected_reads = 10;
    for (bool metric : {false, true}) {
    Load(metric ? "mainwin_4cyl_m.vxq" : "mainwin_4cyl.vxq", metric);
    state->config.TipShown[20] = 1;
    GraphRig rig(*state, prompt, stack);
    if (metric)
        rig.GraphTests(home, prompt, {"mainwin_2cyl_m.vxq", "mainwin_4cyl_m.vxq"});
    else
        rig.GraphTests(home, prompt, {"mainwin_2cyl.vxq", "mainwin_4cyl.vxq"});
    frmGraphx* g = rig.Show(metric ? "Corr LPS  Int & Exh" : "Corr CFM  Int & Exh", false);
    ASSERT_NE(nullptr, g);
    ASSERT_EQ(2, state->graphscreen.NumGrTests);
    ASSERT_GT(g->Core().plot.Layout().ymax, 1) << "the curves are on the graph";
    ASSERT_GE(g->Core().plot.NumSets(), 6) << "enough curves to need more than five dash patterns";
    state->config.GrComment =
        "Ported intake runners, raised short side, valve job 45/30/60.  Exhaust untouched, as cast bowls.";
    // In metric units the portrait page with everything on it.
    for (bool landscape : {false, true}) {
        if (metric && landscape) continue;
        for (bool comment : {false, true}) {
            if (metric && !comment) continue;
            auto& c = state->config;
            c.PrtGrComment = comment ? 1 : 0;
            c.PrtSummaries = c.PrtTestCmnts = c.PrtDataTable = comment ? 1 : 0;
            for (bool bw : {false, true}) {
                ProgramPrinter().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
                g->RunMenu(bw ? "mnuPrintBW" : "mnuFilePrint");
                Settle();
                PageReading how;
                how.black_and_white = bw;
                Read(std::string(metric ? "metric graph, " : "graph, ") + (landscape ? "landscape" : "portrait") +
                         (bw ? ", black and white" : ", colour") +
                         (comment ? ", with the printed comment, summaries and tables" : ""),
                     how);
            }
        }
    }
    }
}

// A test of the library tested at its test pressures times factor (and its typed flows times the
// root of its inverse), saved as name in folder: another test to graph, its curves beside those
// of the test it was made from.
std::filesystem::path ScaledTest(AppState& state, Prompt& prompt, const std::filesystem::path& from, double factor,
                                 const std::filesystem::path& folder, const std::string& name) {
    AppState scratch = state;
    scratch.fileio.FileKind = kFileTest;
    scratch.fileio.OpenFailed = 0;
    scratch.files.TestCategory = from.string();
    int mode = kOpenForGraph;
    OpenSpecFile(scratch, prompt, mode);
    TestTables& t = scratch.test;
    for (int p = 0; p < t.PortCnt; ++p)
        for (int i = 1; i <= t.NumPoints; ++i)
            for (auto [column, by] : {std::pair{3, factor}, std::pair{7, 1 / std::sqrt(factor)}})
                if (!t.Cell(p, i, column).empty())
                    t.Cell(p, i, column) = Format(Val(t.Cell(p, i, column)) * by, "####0.0#");
    t.Spec(kSecHead, 24) = name;  // its own head number, its own name on the graph
    std::filesystem::create_directories(folder);
    const std::filesystem::path out = folder / name;
    std::ofstream(out, std::ios::binary) << BuildTestFile(t, scratch.corr, scratch.files);
    return out;
}

TEST_F(PrintedPages, GraphOfEightTestsTellsEveryCurveApartInColourAndBlackAndWhite) {
    // The current test and seven more: six of one cylinder (two curves), two of two cylinders (four
    // curves), so that every test takes four lines and the one-cylinder tests have two lines empty.
    expected_reads = 6;
    Load("test_1cyl_english.vxq", false);
    state->config.TipShown[20] = 1;
    GraphRig rig(*state, prompt, stack);
    const std::filesystem::path examples = std::filesystem::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES";
    const std::filesystem::path again =
        ScaledTest(*state, prompt, examples / "SBC-Ported", 0.88, home.Path() / "made", "Ported-Again");
    const std::filesystem::path twin = ScaledTest(*state, prompt, testing::ScratchHome::FixturePath("mainwin_2cyl.vxq"),
                                                  1.1, home.Path() / "made", "Twin-Ported");
    rig.GraphTests(home, prompt,
                   {"mainwin_2cyl_m.vxq", twin, again, examples / "Moto4V-Metric", examples / "LS3-CNC",
                    examples / "SBC-Stock", "test_1cyl_english.vxq", examples / "SBC-Ported"});
    frmGraphx* g = rig.Show("Corr CFM  Int & Exh", false);
    ASSERT_NE(nullptr, g);
    ASSERT_EQ(8, state->graphscreen.NumGrTests);
    ASSERT_EQ(32, state->graphscreen.NumGrLines);
    GraphWindow& core = g->Core();
    EXPECT_LT(core.DataXMax, 1.5) << "every test in inches";
    // The colours of the curves on the screen's black ground.
    std::vector<int> screen_colours;
    for (const DrawItem& d : core.plot.List().items)
        if (d.kind == DrawKind::Polyline && d.clip) screen_colours.push_back(d.color);
    ASSERT_EQ(20u, screen_colours.size()) << "one curve a cylinder's side";

    for (bool landscape : {true, false}) {
        for (bool bw : {false, true}) {
            ProgramPrinter().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            g->RunMenu(bw ? "mnuPrintBW" : "mnuFilePrint");
            Settle();
            const std::vector<PrintedDocument> docs = recorder.documents;
            ASSERT_FALSE(docs.empty());
            const testing::PrintedPage& page = docs.back().pages.front();
            // The legend is the picture after the plot's: its names at the size of the page's texts.
            int plot_picture = 0;
            std::vector<const PaintedItem*> curves, names;
            for (const PaintedItem& it : page.items)
                if (it.kind == PaintedItem::Stroke && it.picture != 0 && it.clip != it.box && it.points.size() > 2) {
                    plot_picture = it.picture;
                    curves.push_back(&it);
                }
            ASSERT_EQ(20u, curves.size());
            for (const PaintedItem& it : page.items)
                if (it.picture == plot_picture + 1 && it.kind == PaintedItem::Text && !it.text.startsWith(' '))
                    names.push_back(&it);
            ASSERT_EQ(20u, names.size()) << "a legend row for every curve and none for the empty lines";
            for (const PaintedItem* n : names)
                EXPECT_GE(testing::Points(docs.back(), n->font.pixelSize()), 7.0) << n->text.toStdString();
            if (!bw) {
                // Each curve and its legend row print in the curve's screen colour, or where that does
                // not read on white paper in a darker shade of it.
                static const std::map<int, int> darker{{15, 0}, {14, 6}, {11, 3}, {10, 2}, {7, 8}};
                for (size_t k = 0; k < curves.size(); ++k) {
                    const auto d = darker.find(screen_colours[k]);
                    const QColor want = QBColor(d == darker.end() ? screen_colours[k] : d->second);
                    EXPECT_EQ(curves[k]->colour, want) << "curve " << k + 1;
                    EXPECT_EQ(names[k]->colour, want) << names[k]->text.toStdString();
                }
            }
            PageReading how;
            how.black_and_white = bw;
            Read(std::string("graph of eight tests, ") + (landscape ? "landscape" : "portrait") +
                     (bw ? ", black and white" : ", colour"),
                 how);
        }
    }
    // With the cursor on: its values stand clear of the names and of the axis title; the screen's
    // cursor buttons ("<", ">", "Off") are not printed, and a black-and-white page has its cursor
    // line in black.
    ProgramPrinter().setPageOrientation(QPageLayout::Landscape);
    for (bool bw : {true, false}) {
        g->RunMenu("mnuCursor");
        ASSERT_EQ(1, state->graphscreen.CursorOn);
        bool buttons_on_screen = false;
        for (const DrawItem& d : core.legend.List().items)
            if (d.kind == DrawKind::Text && d.text == "Off") buttons_on_screen = true;
        EXPECT_TRUE(buttons_on_screen);
        g->RunMenu(bw ? "mnuPrintBW" : "mnuFilePrint");
        Settle();
        const std::vector<PrintedDocument> docs = recorder.documents;
        ASSERT_FALSE(docs.empty());
        const testing::PrintedPage& page = docs.back().pages.front();
        int cursor_lines = 0;
        for (const PaintedItem& it : page.items) {
            if (it.kind == PaintedItem::Text && it.picture != 0) {
                EXPECT_TRUE(it.text.trimmed() != "<" && it.text.trimmed() != ">" && it.text.trimmed() != "Off")
                    << it.text.toStdString();
            }
            // The cursor: the one upright line across the plot drawn thicker than its curves.
            if (it.kind == PaintedItem::Stroke && it.picture != 0 && it.points.size() == 2 &&
                std::fabs(it.points[0].x() - it.points[1].x()) < 1e-3 && testing::Points(docs.back(), it.pen_width) > 1.5) {
                ++cursor_lines;
                EXPECT_EQ(it.colour, bw ? QColor(Qt::black) : QBColor(13));
            }
        }
        EXPECT_EQ(cursor_lines, 1);
        PageReading how;
        how.black_and_white = bw;
        Read(std::string("graph of eight tests with the cursor on, ") + (bw ? "black and white" : "colour"), how);
    }
    ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
}

TEST_F(PrintedPages, CrankAngleGraph) {
    expected_reads = 4;
    Load("mainwin_4cyl.vxq", false);
    state->config.TipShown[20] = 1;
    GraphRig rig(*state, prompt, stack);
    // The delivered example with its engine and cam specs, as the current test.
    rig.GraphTests(home, prompt, {std::filesystem::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES" / "SBC-Ported"});
    SetDataColumns(state->test, state->prefs);
    for (const char* output : {"Eff Area +Curtain Int & Exh", "Piston Velocity, ft/sec"}) {
        frmGraphx* g = rig.Show(output, false);
        ASSERT_NE(nullptr, g);
        ASSERT_EQ(1, state->config.CrankGraph) << output;
        for (bool bw : {false, true}) {
            g->RunMenu(bw ? "mnuPrintBW" : "mnuFilePrint");
            Settle();
            PageReading how;
            how.black_and_white = bw;
            Read(std::string("crank-angle graph ") + output + (bw ? ", black and white" : ""), how);
        }
    }
}

TEST_F(PrintedPages, VelocityMapPages) {
    expected_reads = 4;
    state = std::make_unique<AppState>();
    for (bool landscape : {true, false}) {
        Load("test_4cyl_metric.vxq", true);
        GraphRig rig(*state, prompt, stack);
        for (const char* output : {"Intake Vel (port map)", "Exhaust Vel (port map)"}) {
            frmGraphx* g = rig.Show(output, true);
            ASSERT_NE(nullptr, g);
            ASSERT_GT(state->output.OutCnt, 0) << output;
            prompt.comment = "Intake survey after porting, 28\" test pressure";
            ProgramPrinter().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            g->RunMenu("mnuFilePrint");
            Settle();
            Read(std::string("velocity map ") + output + (landscape ? ", landscape" : ", portrait"));
        }
    }
}

// ---------------------------------------------------------------- lists and texts

TEST_F(PrintedPages, ExampleListAndTextViewer) {
    expected_reads = 4;
    Load("mainwin_4cyl.vxq", false);
    ExampleLibraryState lib;
    const std::string library = (std::filesystem::path(CORVANTA_DATA_DIR) / "mvexmp").string();
    lib.ExampleFolder = library;
    lib.ExampleComboFolder = library + "/combo/";
    lib.ExampleTextFolder = library + "/text/";
    lib.ExampleListFile = "SBCVcam.NEW";
    frmExample* list = ShowExampleList(*state, lib, prompt, stack);
    Settle();
    list->Print();
    Read("example list");
    list->close();
    Settle();

    std::string long_text;
    for (int i = 1; i <= 120; ++i)
        long_text += "Line " + std::to_string(i) + " of the filtered list:  KZRDAT\\Smith Racing\\LS3-CNC-" +
                     std::to_string(i) + "   03/14/2024   Int 312.4 CFM @ .600\r\n";
    for (int kind : {kViewerReadme, kViewerFeatures, kViewerFileList}) {
        AnlsRprt* viewer = ShowTextViewer(*state, prompt, clock, kind,
                                          kind == kViewerReadme ? *ReadReadmeText(state->paths.install, prompt) : long_text,
                                          nullptr);
        Settle();
        viewer->Command1_Click(0);
        Read("text viewer " + std::to_string(kind));
        viewer->close();
        Settle();
    }
}

// ---------------------------------------------------------------- screen pictures

TEST_F(PrintedPages, CalculationDialogAndScreenPictures) {
    expected_reads = 11;
    Load("mainwin_4cyl.vxq", false);
    testing::InstantDelay delay;
    prompt.comment = "Customer copy";
    {
        ReportRig rig(*state, prompt, clock, stack);
        SetCalcPrintDelay(&delay);
        rig.screens->ReportCommand();
        Settle();
        ASSERT_NE(nullptr, rig.screens->CalcMenu());
        rig.screens->CalcMenu()->Command4_Click();
        SetCalcPrintDelay(nullptr);
        Read("calculation dialog");
    }
    auto print = [&](SpecScreen* screen, const char* name) {
        screen->SetDelayTimer(&delay);
        for (const char* command : {"mnuPrint", "mnuPrintWorksheet"}) {
            QAction* a = screen->findChild<QAction*>(command);
            if (!a) continue;
            a->trigger();
            Settle();
            Read(std::string(name) + " " + command);
        }
        screen->close();
        Settle();
    };
    print(OpenHeadSpecs(*state, prompt, stack), "head screen");
    print(OpenHeadDetails(*state, prompt, stack), "head details screen");
    ExampleLibraryState lib;
    print(OpenEngineSpecs(*state, lib, prompt, stack), "engine screen");
    print(OpenBench(*state, prompt, stack), "bench screen");
    print(OpenTestOptions(*state, prompt, stack), "test options screen");
    print(OpenCalib(*state, prompt, stack), "calibration screen");
    {
        frmAbout about(stack, prompt);
        about.show();
        Settle();
        about.cmdOK_Click(1);
        Read("about box");
    }
}

}  // namespace
}  // namespace corvanta

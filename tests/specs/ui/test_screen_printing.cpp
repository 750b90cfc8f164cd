// Printing a screen's picture into PDF files, read back with the poppler tools.
#include <QApplication>
#include <QPointer>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include "model/spec_tables.h"
#include "platform/print_capture.h"
#include "platform/screen_stack.h"
#include "specs/ui/frmTestOptions.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

struct PdfFacts {
    int pages = 0;
    double page_width = 0;  // points
    double page_height = 0;
    int images = 0;
    int image_width = 0;  // pixels of the embedded picture
    int image_height = 0;
};

PdfFacts ReadPdf(const QString& path) {
    PdfFacts f;
    const QString info = Run("pdfinfo", {path});
    for (const QString& line : info.split('\n')) {
        if (line.startsWith("Pages:")) f.pages = line.mid(6).trimmed().toInt();
        if (line.startsWith("Page size:")) {
            const QStringList parts = line.mid(10).trimmed().split(' ', Qt::SkipEmptyParts);
            if (parts.size() >= 3) {
                f.page_width = parts[0].toDouble();
                f.page_height = parts[2].toDouble();
            }
        }
    }
    // "page num type width height ..." after two heading lines.
    const QStringList rows = Run("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
    for (int i = 2; i < rows.size(); ++i) {
        const QStringList cols = rows[i].split(' ', Qt::SkipEmptyParts);
        if (cols.size() < 5 || cols[2] != "image") continue;
        ++f.images;
        f.image_width = cols[3].toInt();
        f.image_height = cols[4].toInt();
    }
    return f;
}

// The box of the printed (non-white) pixels of the first page, as fractions of the page.
struct InkBox {
    double left = 1, top = 1, right = 0, bottom = 0;
};

InkBox RenderInk(const QString& pdf, const QString& dir) {
    InkBox box;
    Run("pdftoppm", {"-r", "36", "-png", "-f", "1", "-l", "1", pdf, dir + "/page"});
    QDir d(dir);
    const QStringList pngs = d.entryList({"page*.png"});
    if (pngs.isEmpty()) return box;
    const QImage page(d.filePath(pngs.front()));
    int l = page.width(), t = page.height(), r = -1, b = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    if (r < 0) return box;
    box.left = double(l) / page.width();
    box.top = double(t) / page.height();
    box.right = double(r + 1) / page.width();
    box.bottom = double(b + 1) / page.height();
    return box;
}

// A picture with dark edges, so that its printed extent can be measured.
QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, width, 6, Qt::black);
    p.fillRect(0, height - 6, width, 6, Qt::black);
    p.fillRect(0, 0, 6, height, Qt::black);
    p.fillRect(width - 6, 0, 6, height, Qt::black);
    p.fillRect(width / 4, height / 4, width / 2, height / 2, QColor(0, 0, 128));
    return image;
}

class ScreenPrinting : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Pdf(const char* name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

struct FitCase {
    int width, height;
    bool landscape;
};

TEST_F(ScreenPrinting, OnePageTurnedByThePictureAndFittedToIt) {
    const FitCase cases[] = {{900, 500, true}, {400, 700, false}, {600, 600, false}, {601, 600, true}};
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const QString pdf = Pdf("fit.pdf");
        QFile::remove(pdf);
        ASSERT_TRUE(PrintPictureToPdf(pdf, Picture(c.width, c.height)));
        const PdfFacts f = ReadPdf(pdf);
        EXPECT_EQ(1, f.pages);
        EXPECT_EQ(c.landscape, f.page_width > f.page_height) << f.page_width << " x " << f.page_height;
        // The whole picture, not a cut or resampled copy, is on the page.
        EXPECT_EQ(1, f.images);
        EXPECT_EQ(c.width, f.image_width);
        EXPECT_EQ(c.height, f.image_height);

        // It starts at the top left of the printable area, fills its width or its height, and keeps
        // its proportions.
        QTemporaryDir render;
        const InkBox ink = RenderInk(pdf, render.path());
        ASSERT_LT(ink.left, ink.right);
        EXPECT_LT(ink.left, 0.1);
        EXPECT_LT(ink.top, 0.1);
        const double printed_w = (ink.right - ink.left) * f.page_width;
        const double printed_h = (ink.bottom - ink.top) * f.page_height;
        EXPECT_NEAR(double(c.width) / c.height, printed_w / printed_h, 0.03);
        const bool fills_width = (ink.right - ink.left) > 0.85;
        const bool fills_height = (ink.bottom - ink.top) > 0.85;
        EXPECT_TRUE(fills_width || fills_height) << ink.left << "," << ink.top << " " << ink.right << "," << ink.bottom;
    }
}

TEST_F(ScreenPrinting, NothingToPrintPrintsNothing) {
    EXPECT_FALSE(PrintPictureToPdf(Pdf("none.pdf"), QImage()));
    EXPECT_FALSE(QFile::exists(Pdf("none.pdf")));
}

TEST_F(ScreenPrinting, TheCapturedScreenHasItsCaptionBarAboveTheWindow) {
    QLabel window("contents");
    window.setWindowTitle("Test Options");
    window.resize(300, 120);
    const QImage image = GrabFormImage(&window);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    EXPECT_GT(image.height(), 120 + 10);
    // The caption bar is the classic dark blue across the top.
    EXPECT_EQ(QColor(0, 0, 128), image.pixelColor(image.width() - 10, 6));
    EXPECT_TRUE(GrabFormImage(nullptr).isNull());
}

// The Test Options screen's Print command: the comment goes into the help line for the picture,
// the picture is the whole screen, and the help line comes back.
class TestOptionsPrint : public ScreenPrinting {
protected:
    void SetUp() override {
        ScreenPrinting::SetUp();
        state.paths.install = CORVANTA_DATA_DIR;
        InitSpecMenuTables(state.test);
        state.test.NumPoints = 12;
        state.test.Spec(kSecTestOptions, 2) = "12";
        screen = new frmTestOptions(state, prompt, stack);
        screen->SetDelayTimer(&delay);
        screen->ShowScreen();
        QApplication::processEvents();
        screen->SetPicturePrinter([this](const QImage& picture) {
            help_when_printed = screen->Label2()->text();
            printed = picture;
            return PrintPictureToPdf(Pdf("screen.pdf"), picture);
        });
    }
    void TearDown() override {
        if (!screen) return;
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        delete screen;
    }
    void Print() {
        QAction* print = screen->findChild<QAction*>("mnuPrint");
        ASSERT_NE(nullptr, print);
        print->trigger();
    }
    const std::string kPrompt = CR(
        "Enter a comment which will be printed at the bottom of this menu.\n\nClick on Cancel to abort printing.\n\n"
        "Click on OK or just press <Enter> to print no comment.");

    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    testing::InstantDelay delay;
    frmTestOptions* screen = nullptr;
    QString help_when_printed;
    std::optional<QImage> printed;
};

TEST_F(TestOptionsPrint, PrintsTheWholeScreenWithTheCommentOnOnePage) {
    prompt.ExpectInput(kPrompt, "Report Comment", std::string("Ported by J. Ames"));
    const QString help_before = screen->Label2()->text();
    Print();
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ("Printed Comment: Ported by J. Ames", help_when_printed);
    EXPECT_EQ(help_before, screen->Label2()->text());
    EXPECT_DOUBLE_EQ(3.0, delay.Total());
    EXPECT_EQ(" ", prompt.Shown().front().default_text);

    // The picture holds the whole window and its caption bar.
    EXPECT_GT(printed->width(), screen->width());
    EXPECT_GT(printed->height(), screen->height());
    const PdfFacts f = ReadPdf(Pdf("screen.pdf"));
    EXPECT_EQ(1, f.pages);
    EXPECT_GT(f.page_width, f.page_height);  // the screen is wider than tall: landscape
    EXPECT_EQ(printed->width(), f.image_width);
    EXPECT_EQ(printed->height(), f.image_height);
}

// Its close box pressed while the printout waits (found by the monkey: the screen was deleted under
// the printout, which then crashed): it prints, then closes.
TEST_F(TestOptionsPrint, ClosedWhileItPrintsItClosesWhenThePrintoutIsDone) {
    prompt.ExpectInput(kPrompt, "Report Comment", std::string("closed meanwhile"));
    QPointer<frmTestOptions> guarded(screen);
    bool alive_during_print = false;
    int waits = 0;
    delay.during = [&]() {
        if (++waits != 1 || !guarded) return;
        QCloseEvent close;
        QCoreApplication::sendEvent(guarded->windowHandle(), &close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        alive_during_print = !guarded.isNull();
    };
    Print();
    delay.during = nullptr;
    EXPECT_TRUE(alive_during_print);
    EXPECT_TRUE(printed.has_value());
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(guarded.isNull() || !guarded->isVisible());
    screen = guarded.data();
}

TEST_F(TestOptionsPrint, CancellingTheCommentPrintsNothing) {
    prompt.ExpectInput(kPrompt, "Report Comment", std::nullopt);
    const QString help_before = screen->Label2()->text();
    Print();
    EXPECT_FALSE(printed.has_value());
    EXPECT_EQ(help_before, screen->Label2()->text());
    EXPECT_DOUBLE_EQ(0.0, delay.Total());
    EXPECT_FALSE(QFile::exists(Pdf("screen.pdf")));

    // OK on the emptied box prints, without a comment, as the box says.
    prompt.ExpectInput(kPrompt, "Report Comment", std::string(""));
    Print();
    EXPECT_TRUE(printed.has_value());
    EXPECT_EQ("Printed Comment: ", help_when_printed);
    EXPECT_TRUE(QFile::exists(Pdf("screen.pdf")));
}

}  // namespace
}  // namespace corvanta

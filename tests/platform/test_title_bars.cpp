// Title bars as a window manager draws them: every dialog of the program is a dialog window without
// minimise or maximise (its type and its Motif hints say so, and the window manager allows neither
// maximising nor resizing), and is wide enough for its title, which the window manager would
// otherwise cut ("Compressi... Calculator"). The widening itself is checked off-screen; the rest on
// the X11 platform under openbox (tests/desktop/run_xcb.sh), where what openbox draws is measured.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <map>
#include <set>

#include "mainwin/ui/main_rig.h"
#include "model/app_state.h"
#include "platform/grid.h"
#include "platform/screen_catalogue.h"
#include "platform/title_room.h"
#include "platform/window_place.h"
#include "prefs/help_pages.h"
#include "prefs/ui/HelpForm.h"
#include "support/build_paths.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::MainRig;
using testing::ScreenCatalogue;
using testing::Settle;

bool OnX11() { return QGuiApplication::platformName() == "xcb"; }

// ---------------------------------------------------------------- widening

TEST(TitleRoom, ADialogNarrowerThanItsTitleGrowsAroundItsControls) {
    KeepTitlesWhole();
    // A small popup of fixed places: buttons across its whole width, a label in its middle, a
    // focus holder out of sight on its left.
    QWidget popup(nullptr, Qt::Tool);
    popup.setFixedSize(160, 150);
    auto* across = new QPushButton("Insert Blank Row", &popup);
    across->setGeometry(0, 0, 161, 25);
    auto* middle = new QLabel("Note", &popup);
    middle->setGeometry(50, 40, 60, 20);
    auto* sink = new QPushButton(&popup);
    sink->setGeometry(-27, 60, 9, 17);
    popup.setWindowTitle("Edit Test Data");
    popup.show();
    Settle();
    const int need = WidthForTitle(&popup, "Edit Test Data");
    ASSERT_GT(need, 160) << "the case needs a title wider than the popup";
    EXPECT_EQ(need, popup.width());
    EXPECT_EQ(need, popup.minimumWidth()) << "still of a fixed size";
    EXPECT_EQ(need, popup.maximumWidth());
    const int grown = need - 160;
    EXPECT_EQ(QRect(0, 0, 161 + grown, 25), across->geometry()) << "grows with the popup";
    EXPECT_EQ(QPoint(50 + grown / 2, 40), middle->pos()) << "stays in the middle";
    EXPECT_EQ(QPoint(-27, 60), sink->pos()) << "stays out of sight";

    // A longer title later: wider again. A shorter one: no narrower.
    popup.setWindowTitle("Edit Test Data of the Exhaust Port");
    Settle();
    EXPECT_EQ(WidthForTitle(&popup, popup.windowTitle()), popup.width());
    const int wide = popup.width();
    popup.setWindowTitle("Edit");
    Settle();
    EXPECT_EQ(wide, popup.width());

    // A window wide enough is left alone.
    QWidget wide_dialog(nullptr, Qt::Dialog);
    wide_dialog.setFixedSize(600, 100);
    wide_dialog.setWindowTitle("Compression Ratio Calculator");
    wide_dialog.show();
    Settle();
    EXPECT_EQ(600, wide_dialog.width());
}

TEST(TitleRoom, LaidOutDialogsAndMessageBoxesGrowForTheirTitles) {
    KeepTitlesWhole();
    QDialog categories;
    auto* column = new QVBoxLayout(&categories);
    column->addWidget(new QLabel("Catagories (groups) of"));
    categories.setWindowTitle("Catagories of Cam Examples");
    categories.setFixedSize(categories.sizeHint());
    ASSERT_LT(categories.width(), WidthForTitle(&categories, categories.windowTitle()));
    categories.show();
    Settle();
    EXPECT_GE(categories.width(), WidthForTitle(&categories, categories.windowTitle()));

    QMessageBox box(QMessageBox::NoIcon, "Update Current File before Opening New Test", "Save ?", QMessageBox::Yes);
    box.show();
    Settle();
    EXPECT_GE(box.width(), WidthForTitle(&box, box.windowTitle()));
    box.close();
}

// ---------------------------------------------------------------- on the X11 platform

// An X property of a window as xprop prints it, after its "=" ("" when it cannot be read).
QString XProperty(const QWidget* w, const char* name) {
    QProcess p;
    p.start("xprop", {"-id", QString::number(w->winId()), name});
    if (!p.waitForFinished(10000)) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).section('=', 1).trimmed();
}

// Framed by the window manager, with the frame's sides known: while the frame is still being made,
// Qt measures them from it as it stands (a 1 x 1 window), and they read below zero.
bool Framed(QWidget* w) {
    return QTest::qWaitFor([w]() { return XProperty(w, "_NET_WM_ALLOWED_ACTIONS").contains("MOVE"); }, 20000) &&
           QTest::qWaitFor([w]() { return w->windowHandle() && !KnownFrameMargins(w).isNull(); }, 5000);
}

// The width of the frame the window manager drew around W: its sides as the window system gives them
// now. (QWidget::frameGeometry() keeps the sides measured while the frame was being made until the
// window next moves or changes its size: a frame 1 pixel wide, for seconds.)
int FrameWidth(QWidget* w) {
    const QMargins m = KnownFrameMargins(w);
    return w->width() + m.left() + m.right();
}

// The windows of the program that are screens rather than dialogs (resizable, with their window
// buttons); the File Seek window may be resized as well.
const std::set<QString> kScreens = {"frmMain",        "frmBench",  "frmBench set-up", "frmCalib",  "frmHead",
                                    "frmDetails",     "frmTestOptions", "frmEngine", "frmHistory", "frmNewTest"};

TEST(DesktopTitleBars, EveryDialogIsADialogWithoutMinimiseOrMaximiseAndHasRoomForItsTitle) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    KeepTitlesWhole();
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    Settle();
    ScreenCatalogue catalogue(rig);
    int dialogs = 0;
    for (const testing::CatalogueScreen& screen : catalogue.Screens()) {
        if (kScreens.count(screen.name) != 0) continue;
        QWidget* w = screen.open();
        Settle();
        if (!w) {
            ADD_FAILURE() << screen.name.toStdString() << " did not open";
            continue;
        }
        ++dialogs;
        const std::string name = screen.name.toStdString() + " [" + w->windowTitle().toStdString() + "]";
        ASSERT_TRUE(Framed(w)) << name;
        // The type: a dialog first of all.
        EXPECT_TRUE(XProperty(w, "_NET_WM_WINDOW_TYPE").startsWith("_NET_WM_WINDOW_TYPE_DIALOG")) << name;
        // Motif hints: flags, functions, decorations. Functions given (flag 1), not "all" (1), no
        // minimise (8) or maximise (16); no minimise (32) or maximise (64) decoration.
        const QStringList motif = XProperty(w, "_MOTIF_WM_HINTS").split(',', Qt::SkipEmptyParts);
        ASSERT_GE(motif.size(), 3) << name;
        bool ok = false;
        const uint flags = motif[0].trimmed().toUInt(&ok, 0);
        const uint functions = motif[1].trimmed().toUInt(&ok, 0);
        const uint decorations = motif[2].trimmed().toUInt(&ok, 0);
        EXPECT_TRUE((flags & 1) && !(functions & (1 | 8 | 16))) << name << ": functions " << functions;
        EXPECT_FALSE(decorations & (32 | 64)) << name << ": decorations " << decorations;
        // The window manager's actions: the window can be neither maximised nor resized.
        const QString actions = XProperty(w, "_NET_WM_ALLOWED_ACTIONS");
        if (screen.name != "frmSeek") {
            EXPECT_FALSE(actions.contains("MAXIMIZE")) << name << ": " << actions.toStdString();
            EXPECT_FALSE(actions.contains("_NET_WM_ACTION_RESIZE")) << name << ": " << actions.toStdString();
        }
        // Room for the title as the window manager draws it.
        QTest::qWait(100);
        EXPECT_GE(FrameWidth(w), TitleBarWidth(w->windowTitle())) << name;
        catalogue.CloseAll();
    }
    EXPECT_GT(dialogs, 30);
}

// The width of what the window manager drew in the title bar of a window, between its icon and
// its buttons: the columns that hold pixels unlike the bar's own colour in that row.
int TitleInkWidth(QWidget* w) {
    const QRect frame = w->frameGeometry();
    const int bar = w->geometry().top() - frame.top();
    const QImage image = w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), bar).toImage();
    std::vector<QRgb> background(static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        std::map<QRgb, int> counts;
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
        background[static_cast<size_t>(y)] =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
                ->first;
    }
    int first = -1, last = -1;
    for (int x = 24; x < image.width() - 58; ++x) {
        for (int y = 3; y < image.height() - 3; ++y) {
            const QRgb p = image.pixel(x, y), b = background[static_cast<size_t>(y)];
            const int d = std::abs(qRed(p) - qRed(b)) + std::abs(qGreen(p) - qGreen(b)) + std::abs(qBlue(p) - qBlue(b));
            if (d > 120) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST(DesktopTitleBars, ATitleGivenItsRoomShowsWholeAndOneWithLessIsCut) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    auto ink = [](const QString& title, int frame_width) {
        QWidget w(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        w.setWindowTitle(title);
        w.move(60, 60);
        w.show();
        if (!Framed(&w)) return -1;
        const QMargins m = w.windowHandle()->frameMargins();
        w.setFixedSize(frame_width - m.left() - m.right(), 60);
        if (!QTest::qWaitFor([&w, frame_width]() { return w.frameGeometry().width() == frame_width; }, 3000)) return -2;
        w.activateWindow();
        if (!QTest::qWaitFor([&w]() { return QApplication::activeWindow() == &w; }, 3000)) return -3;
        QTest::qWait(400);  // drawn
        return TitleInkWidth(&w);
    };
    for (const QString title : {"Compression Ratio Calculator", "Edit Test Data", "Bench Range Calibration: Intake",
                                "Catagories of Cam Examples"}) {
        const int whole = ink(title, 760);
        ASSERT_GT(whole, 40) << title.toStdString() << ": no title drawn";
        EXPECT_EQ(whole, ink(title, TitleBarWidth(title))) << title.toStdString();
        EXPECT_LT(ink(title, TitleBarWidth(title) - 30), whole) << title.toStdString() << ": the check sees a cut title";
    }
}

// A window manager takes a new window in by making a frame for it, putting the window inside and
// only then giving the frame its size and telling the window its borders. In between, Qt measures
// the borders from the frame as it stands (openbox makes it 1 x 1): the right and bottom ones come
// out as large negative numbers. The help window's title, set for its next page at such a moment,
// widened it by them (924 pixels on an 800 x 600 screen, found by the shop-day monkey).
// Here the test does the window manager's part itself, on the X server, with a frame of its own.
class HalfMadeFrame {
public:
    HalfMadeFrame() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        frame_ = xcb_generate_id(c_);
        // Left alone by the real window manager, as its own frames are.
        const uint32_t override_redirect = 1;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, frame_, screen->root, 60, 60, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                          &override_redirect);
        xcb_map_window(c_, frame_);
        Sync();
    }
    ~HalfMadeFrame() {
        if (!c_) return;
        if (frame_) xcb_destroy_window(c_, frame_);
        Sync();
        xcb_disconnect(c_);
    }
    bool Ok() const { return c_ && !xcb_connection_has_error(c_) && frame_; }
    // Puts WINDOW inside the frame below a title bar, as a window manager does.
    void TakeIn(WId window) {
        xcb_reparent_window(c_, static_cast<xcb_window_t>(window), frame_, 1, 20);
        Sync();
    }
    // Moves WINDOW within the frame (the window manager placing it), a row up or down each time so
    // that the place changes: the window hears of it and measures its borders again.
    void Place(WId window) {
        const uint32_t at[] = {1, 20 + ++moves_ % 2};
        xcb_configure_window(c_, static_cast<xcb_window_t>(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        Sync();
    }

private:
    void Sync() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
    xcb_connection_t* c_ = nullptr;
    xcb_window_t frame_ = 0;
    uint32_t moves_ = 0;
};

TEST(DesktopTitleBars, AWindowInAFrameStillBeingMadeKeepsItsWidthWhenItsTitleChanges) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    KeepTitlesWhole();
    HalfMadeFrame frame;
    ASSERT_TRUE(frame.Ok());
    AppState state;
    state.paths.install = CORVANTA_DATA_DIR;
    state.help = {510, 0, 0};  // the readings screen's help
    QPointer<HelpForm> help = new HelpForm(state, nullptr);
    const int width = TwipsToPixels(kHelpLabelWidth + 400);
    ASSERT_EQ(width, help->width());
    // A window that width needs no widening for the title of the topic's second page.
    ASSERT_LT(TitleBarWidth("Reading the Flow Bench Help (2 of 6) - Recording"), width);
    frame.TakeIn(help->winId());
    help->show();
    frame.Place(help->winId());
    ASSERT_TRUE(QTest::qWaitFor([&help]() {
        const QMargins m = help->windowHandle()->frameMargins();
        return m.right() < 0 || m.bottom() < 0;
    }, 5000)) << "the borders are measured from the frame as it stands";
    for (int page = 1; page <= 2; ++page) {
        help->Next();
        Settle();
        QTest::qWait(50);
        Settle();
        EXPECT_EQ(page, state.help.HelpPage);
        EXPECT_EQ(width, help->width()) << help->windowTitle().toStdString();
    }
    // Nor are borders like these taken for those of the windows still to come.
    const QMargins expected = ExpectedFrameMargins(help);
    EXPECT_GE(expected.left(), 0);
    EXPECT_GE(expected.top(), 0);
    EXPECT_GE(expected.right(), 0);
    EXPECT_GE(expected.bottom(), 0);
    delete help;
    Settle();
}

}  // namespace
}  // namespace corvanta

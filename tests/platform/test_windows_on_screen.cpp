// Windows as a user's screen shows them: every window of the program opens wholly on the screen
// (on the X11 platform under a window manager, at the screen size the run was started with), the
// dialogs carry no minimise or maximise button, every caption, button, list entry and label fits
// its control at the default font (English and metric), and the program has an icon of its own.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QWindow>
#include <gtest/gtest.h>

#include "calc/ui/frmDispGrid.h"
#include "mainwin/ui/main_rig.h"
#include "platform/grid.h"
#include "platform/program_icon.h"
#include "platform/screen_catalogue.h"
#include "platform/text_fit.h"
#include "platform/title_room.h"
#include "platform/window_place.h"
#include "platform/window_reach.h"
#include "prefs/help_pages.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/frmFolder.h"
#include "prefs/ui/frmIntroHelp.h"
#include "prefs/ui/frmPref.h"
#include "support/build_paths.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::MainRig;
using testing::ControlsOutOfReach;
using testing::ScreenCatalogue;
using testing::Settle;

// ---------------------------------------------------------------- the place of a frame

TEST(WindowPlace, AFrameIsMovedOnlyAsFarAsItMustToFit) {
    const QRect area(0, 0, 1024, 768);
    struct Case {
        QRect frame;
        QPoint placed;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100}},   // fits: where it was asked for
        {{0, 536, 600, 520}, {0, 248}},       // past the bottom: up just enough
        {{900, 50, 300, 200}, {724, 50}},     // past the right edge: left just enough
        {{-20, -10, 300, 200}, {0, 0}},       // above and left of the area
        {{50, 50, 1100, 900}, {0, 0}},        // larger than the area: its top left corner
        {{1000, 700, 100, 100}, {924, 668}},  // past both
    };
    for (const Case& c : cases) {
        const QRect out = FitFrameInArea(c.frame, area);
        EXPECT_EQ(c.placed, out.topLeft()) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(c.frame.size(), out.size());
    }
}

TEST(WindowPlace, AFirstSizeLargerThanTheAreaIsCutToItWithItsFrameAtTheTopLeft) {
    const QMargins margins(4, 24, 4, 4);
    struct Case {
        QSize size;
        QRect area;
        QRect first;
    } cases[] = {
        {{1024, 740}, {0, 0, 1280, 1024}, {0, 0, 1024, 740}},  // fits: left to the window manager
        {{792, 572}, {0, 0, 800, 600}, {0, 0, 792, 572}},      // fits exactly with its frame
        {{1024, 740}, {0, 0, 800, 600}, {4, 24, 792, 572}},    // a small laptop's screen
        {{1024, 740}, {0, 0, 1024, 768}, {4, 24, 1016, 740}},  // too wide by its frame only
        {{600, 740}, {0, 0, 800, 600}, {4, 24, 600, 572}},     // too tall only
        {{1024, 740}, {0, 30, 800, 570}, {4, 54, 792, 542}},   // below a panel at the top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.first, FirstGeometryInArea(c.size, c.area, margins))
            << c.size.width() << "x" << c.size.height() << " on " << c.area.width() << "x" << c.area.height();
    }
}

// ---------------------------------------------------------------- texts that fit their controls

// The width of the widest line of a text in a font.
int TextWidth(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

int TextHeight(const QFontMetrics& fm, const QString& text) {
    const int lines = static_cast<int>(text.split('\n').size());
    return fm.height() + (lines - 1) * fm.lineSpacing();
}

QString Where(const QWidget* w) {
    return w->window()->objectName() + "/" + (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
}

// What does not fit in the shown controls of a window: one line each.
QStringList TextsCutShort(QWidget* window) {
    QStringList out;
    auto cut = [&out](const QWidget* w, const QString& text, int need, int room, const char* what) {
        out << QString("%1 \"%2\": %3 needs %4 px, has %5").arg(Where(w), text, what).arg(need).arg(room);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 1 || w->height() <= 1) continue;
        if (w->window() != window) continue;
        // The volumes of the machine the test runs on are no text of the program's.
        if (w->objectName() == "Drive1") continue;
        // Focus sinks: buttons a few pixels wide that never show their caption.
        if (qobject_cast<QAbstractButton*>(w) && w->width() < 12) continue;
        const QFontMetrics fm(w->font());
        // A control partly outside the widget holding it is cut off at its edge (one wholly outside
        // is a focus sink, never seen).
        if (QWidget* holder = w->parentWidget(); holder && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w))) {
            const QRect inside = holder->rect().adjusted(-1, -1, 1, 1);
            if (inside.intersects(w->geometry()) && !inside.contains(w->geometry()) &&
                !qobject_cast<QAbstractScrollArea*>(holder->parentWidget()))
                out << QString("%1: partly outside %2 (%3,%4 %5x%6 in %7x%8)")
                           .arg(Where(w), holder->objectName())
                           .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                           .arg(inside.width()).arg(inside.height());
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label drawn over another label's text hides it.
            if (QWidget* holder = label->parentWidget(); holder && !label->text().trimmed().isEmpty()) {
                const QObjectList siblings = holder->children();
                const int own = static_cast<int>(siblings.indexOf(label));
                for (int i = own + 1; i < siblings.size(); ++i) {
                    auto* above = qobject_cast<QLabel*>(siblings[i]);
                    const QRect both = above ? above->geometry() & label->geometry() : QRect();
                    if (above && above->isVisibleTo(window) && !above->text().trimmed().isEmpty() &&
                        both.width() > 2 && both.height() > 2)
                        out << QString("%1 \"%2\": under %3").arg(Where(label), label->text().left(40), Where(above));
                }
            }
            const QString text = label->text();
            if (text.trimmed().isEmpty() || label->pixmap().isNull() == false) continue;
            if (label->wordWrap()) {
                // Wrapped in lines as wide as the label: the lines must fit its height.
                const QRect room = label->contentsRect();
                const int need = label->heightForWidth(label->width());
                if (need > room.height() + 3) cut(label, text.left(40), need, room.height(), "wrapped height");
                continue;
            }
            if (label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                continue;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            const int need_w = TextWidth(fm, text);
            if (need_w > room.width() + 1) cut(label, text, need_w, room.width(), "width");
            const int need_h = TextHeight(fm, text);
            if (need_h > room.height() + 3) cut(label, text, need_h, room.height(), "height");
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            if (check->text().isEmpty()) continue;
            const int need = check->sizeHint().width();
            if (need > check->width() + 1) cut(check, check->text(), need, check->width(), "width");
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            if (radio->text().isEmpty()) continue;
            const int need = radio->sizeHint().width();
            if (need > radio->width() + 1) cut(radio, radio->text(), need, radio->width(), "width");
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const QString text = QString(button->text()).remove('&');
            if (text.isEmpty()) continue;
            const int need_w = TextWidth(fm, text) + 6;
            if (need_w > button->width()) cut(button, text, need_w, button->width(), "width");
            const int need_h = TextHeight(fm, text) + 4;
            if (need_h > button->height()) cut(button, text, need_h, button->height(), "height");
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                const int need = fm.horizontalAdvance(text) + 2;
                if (need > room) cut(combo, text, need, room, "list entry width");
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            const int need = fm.horizontalAdvance(group->title()) + 12;
            if (!group->title().trimmed().isEmpty() && need > group->width())
                cut(group, group->title(), need, group->width(), "title width");
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const int room = list->viewport()->width();
            for (int i = 0; i < list->count(); ++i) {
                const QString text = list->item(i)->text();
                // A folder's path as the disk names it (the folder chooser's list) is as long as the
                // user's folders make it, not a text of ours: here the test's own temporary home,
                // whose name grows with the tests run before it in one process.
                if (QFileInfo(text).isAbsolute() && QFileInfo::exists(text)) continue;
                const int need = QFontMetrics(list->item(i)->font()).horizontalAdvance(text) + 4;
                if (need > room) cut(list, text, need, room, "list entry width");
            }
        }
    }
    return out;
}

class ScreenTexts : public ::testing::TestWithParam<bool> {};

TEST_P(ScreenTexts, EveryCaptionButtonListEntryAndLabelFitsItsControl) {
    const bool metric = GetParam();
    KeepTextsWhole();  // as the program does for all its windows
    MainRig rig;
    rig.StartWith(metric ? "mainwin_4cyl_m.vxq" : "mainwin_4cyl.vxq", metric);
    Settle();
    ScreenCatalogue catalogue(rig);
    QStringList all;
    for (const testing::CatalogueScreen& screen : catalogue.Screens()) {
        QWidget* w = screen.open();
        Settle();
        if (!w) {
            ADD_FAILURE() << screen.name.toStdString() << " did not open";
            continue;
        }
        for (const QString& problem : TextsCutShort(w)) all << screen.name + ": " + problem;
        catalogue.CloseAll();
    }
    EXPECT_TRUE(all.isEmpty()) << all.size() << " texts cut short:\n" << all.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Units, ScreenTexts, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Metric" : "English");
                         });

// ---------------------------------------------------------------- the program icon

TEST(ProgramIcon, TheApplicationShowsTheProgramsOwnIcon) {
    const QIcon icon = ProgramIcon(CORVANTA_DATA_DIR);
    ASSERT_FALSE(icon.isNull()) << "corvanta.svg in the data folder";
    // Drawn at the sizes a title bar and a menu bar ask for: not blank.
    for (int size : {16, 32, 64}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_FALSE(image.isNull()) << size;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        EXPECT_GT(opaque, image.width() * image.height() / 2) << size;
    }
    ASSERT_TRUE(SetProgramIcon(CORVANTA_DATA_DIR));
    // A window inside the main window (the report window, maximised in the menu bar) shows it too.
    QWidget main;
    auto* area = new QMdiArea(&main);
    QMdiSubWindow* report = area->addSubWindow(new QWidget);
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), report->windowIcon().cacheKey());
    QApplication::setWindowIcon(QIcon());
}

// ---------------------------------------------------------------- on the X11 platform

// An X property of a window as xprop prints it ("" when it cannot be read).
QString XProperty(const QWidget* w, const char* name) {
    QProcess p;
    p.start("xprop", {"-id", QString::number(w->winId()), name});
    if (!p.waitForFinished(10000)) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

bool OnX11() { return QGuiApplication::platformName() == "xcb"; }

// The frame of a shown window lies wholly on the available area of its screen (checked once the
// window manager has framed the window and the program's placing has settled).
::testing::AssertionResult WhollyOnScreen(QWidget* w) {
    if (!QTest::qWaitForWindowExposed(w)) return ::testing::AssertionFailure() << "never shown";
    const QRect area = w->screen()->availableGeometry();
    WaitFor([w]() { return w->windowHandle() && !w->windowHandle()->frameMargins().isNull(); }, 3000);
    WaitFor([w, area]() { return area.contains(w->frameGeometry()); }, 3000);
    const QRect f = w->frameGeometry();
    if (area.contains(f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << f.x() << "," << f.y() << " " << f.width() << "x" << f.height()
                                         << " (bottom " << f.bottom() << ") on " << area.width() << "x"
                                         << area.height();
}

TEST(DesktopPlacement, EveryWindowOpensWhollyOnTheScreen) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    KeepWindowsOnScreen();
    MainRig rig;
    rig.window->showMaximized();
    rig.StartWith("mainwin_4cyl.vxq");
    Settle();
    const QRect area = rig.window->screen()->availableGeometry();
    ScreenCatalogue catalogue(rig);
    for (const testing::CatalogueScreen& screen : catalogue.Screens()) {
        QWidget* w = screen.open();
        Settle();
        if (!w) {
            ADD_FAILURE() << screen.name.toStdString() << " did not open";
            continue;
        }
        EXPECT_TRUE(WhollyOnScreen(w)) << screen.name.toStdString();
        // Every control can be brought into view: on the screen, or in contents that scroll (once
        // the window has laid itself out for the size the window manager gave it).
        WaitFor([w]() { return ControlsOutOfReach(w).isEmpty(); }, 3000);
        const QStringList out_of_reach = ControlsOutOfReach(w);
        EXPECT_TRUE(out_of_reach.isEmpty()) << screen.name.toStdString() << ": " << out_of_reach.size()
                                            << " controls out of reach:\n"
                                            << out_of_reach.join('\n').toStdString();
        // Where a window's own place fits, it keeps it.
        const int left = screen.name == "HelpForm"    ? TwipsToPixels(1065)
                         : screen.name == "frmFolder" ? TwipsToPixels(5000)
                         : screen.name == "frmCmmdIntro" ? TwipsToPixels(120)
                                                         : -1;
        if (left >= 0 && left + w->frameGeometry().width() <= area.right()) {
            EXPECT_EQ(left, w->frameGeometry().left()) << screen.name.toStdString();
        }
        // A window put low on the screen (as the window manager put the bench screen at 536 of
        // 1024) comes up wholly on the screen all the same.
        if (w != rig.window.get() && !w->isMaximized()) {
            w->move(area.left() + area.width() / 3, area.top() + area.height() * 52 / 100);
            EXPECT_TRUE(WhollyOnScreen(w)) << screen.name.toStdString() << " put low";
        }
        catalogue.CloseAll();
    }
}

// Found by the shop-day monkey on an 800 x 600 screen: the main window, shown maximised as the program
// starts, stood at its first size of 1024 x 740 over the screen's edges until the window manager had
// maximised it (for seconds on a busy machine, the start-up question up meanwhile), and a restore gave
// that size back. Its first size fits the screen before it is shown.
TEST(DesktopPlacement, TheMainWindowStandsOnTheScreenFromItsFirstShowing) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    KeepWindowsOnScreen();
    testing::ScratchHome home;
    AppState state;
    testing::PrepareState(state, home);
    testing::ScriptedPrompt prompt;
    testing::TickingClock clock;
    testing::InstantDelay delay;
    ScreenStack stack;
    frmMain main(state, prompt, clock, delay, stack);
    const QRect area = main.screen()->availableGeometry();
    const QMargins margins = ExpectedFrameMargins(&main);
    EXPECT_LE(main.width() + margins.left() + margins.right(), area.width()) << "before it is shown";
    EXPECT_LE(main.height() + margins.top() + margins.bottom(), area.height()) << "before it is shown";
    // As the program starts it: disabled and maximised behind the splash.
    main.setEnabled(false);
    main.showMaximized();
    EXPECT_TRUE(area.contains(main.frameGeometry()))
        << "before the window manager maximised it: " << main.frameGeometry().width() << "x"
        << main.frameGeometry().height() << " on " << area.width() << "x" << area.height();
    EXPECT_TRUE(WhollyOnScreen(&main)) << "maximised";
    // Restored by the user (or from minimised): its first size, on the screen.
    main.showNormal();
    WaitFor([&main]() { return !main.isMaximized(); });
    QTest::qWait(300);
    EXPECT_TRUE(WhollyOnScreen(&main)) << "restored";
}

// The focused control shows whole: inside every widget holding it (contents scrolled to it) and on
// the screen's available area.
::testing::AssertionResult ShowsWhole(const QWidget* control) {
    const QRect shown = control->visibleRegion().boundingRect();
    const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
    if (shown == control->rect() && control->screen()->availableGeometry().contains(global))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << control->objectName().toStdString() << " shows " << shown.width() << "x"
                                         << shown.height() << " of " << control->width() << "x" << control->height()
                                         << " at " << global.x() << "," << global.y();
}

TEST(DesktopPlacement, TabReachesEveryFieldOfEveryWindowAndShowsItWhole) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    KeepWindowsOnScreen();
    MainRig rig;
    rig.window->showMaximized();
    rig.StartWith("mainwin_4cyl.vxq");
    Settle();
    ScreenCatalogue catalogue(rig);
    for (const testing::CatalogueScreen& screen : catalogue.Screens()) {
        if (screen.name == "frmMain") continue;  // Tab walks the grid's cells there
        QWidget* w = screen.open();
        Settle();
        if (!w) {
            ADD_FAILURE() << screen.name.toStdString() << " did not open";
            continue;
        }
        EXPECT_TRUE(WhollyOnScreen(w)) << screen.name.toStdString();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        WaitFor([w]() { return QApplication::focusWidget() && QApplication::focusWidget()->window() == w; }, 2000);
        QWidget* first = QApplication::focusWidget();
        if (!first || first->window() != w) continue;  // a window without a control to focus
        int stops = 0;
        for (QWidget* now = first; stops < 120; ++stops) {
            EXPECT_TRUE(ShowsWhole(now)) << screen.name.toStdString() << " after " << stops << " Tabs";
            QTest::keyClick(now, Qt::Key_Tab);
            now = QApplication::focusWidget();
            if (!now || now == first || now->window() != w) break;
        }
        catalogue.CloseAll();
    }
}

TEST(DesktopPlacement, AWindowThatGrowsAtItsBottomStaysOnTheScreen) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    KeepWindowsOnScreen();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    w.setWindowTitle("Growing");
    w.resize(400, 300);
    w.move(100, area.bottom() - 400);
    w.show();
    ASSERT_TRUE(WhollyOnScreen(&w));
    EXPECT_EQ(100, w.frameGeometry().left()) << "it fitted where it was put";
    w.resize(400, 600);
    EXPECT_TRUE(WhollyOnScreen(&w));
    // The user dragging it past the edge later is the user's choice: left alone.
    QTest::qWait(3200);
    QProcess drag;
    drag.start("xdotool", {"windowmove", QString::number(w.winId()), "120", QString::number(area.bottom() - 200)});
    ASSERT_TRUE(drag.waitForFinished(10000));
    ASSERT_TRUE(WaitFor([&w, area]() { return w.geometry().top() > area.bottom() - 250; }));
    QTest::qWait(500);
    EXPECT_GT(w.geometry().bottom(), area.bottom());
}

// Found by the shop-day monkey on a slow machine at 800 x 600: the readings window, put at the right
// edge by its inside (the main window it opened over, minimised, gave no side borders to count), was
// framed by the window manager after its last move and resize; the frame's border stood a pixel past
// the screen's edge with no event to say so. Windows are looked at again while they are placed.
TEST(DesktopPlacement, AWindowFramedAfterItsLastMoveStillEndsWhollyOnTheScreen) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    KeepWindowsOnScreen();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A maximised window seen last: its frame has no side borders, so they are the first guess for
    // the next window.
    QWidget big;
    big.setWindowTitle("Maximised");
    big.showMaximized();
    ASSERT_TRUE(WaitFor([&big]() { return big.isMaximized() && !big.windowHandle()->frameMargins().isNull(); }));
    QTest::qWait(300);
    const QMargins guess = ExpectedFrameMargins(&big);
    // Moves and resizes of the window reach it no more once it is shown (as when the frame comes last).
    struct Quiet : QObject {
        QWidget* window = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override {
            return o == window && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && window->isVisible();
        }
    } quiet;
    QWidget w;
    w.setWindowTitle("Framed late");
    w.resize(300, 200);
    w.move(area.right() + 1 - 300 - guess.left() - guess.right(), area.top() + 100);
    quiet.window = &w;
    qApp->installEventFilter(&quiet);
    w.show();
    EXPECT_TRUE(WhollyOnScreen(&w)) << "first guess of the side borders " << guess.left() << "+" << guess.right();
    qApp->removeEventFilter(&quiet);
}

// Every page of every help topic, stepped through in one help window as Next and Last do: the window
// keeps its own width (no page's title needs more, and the frame's sides are taken off only once
// known) and lies wholly on the screen, whatever the page's length (the 800 x 600 run included).
TEST(DesktopPlacement, EveryHelpPageKeepsTheHelpWindowWhollyOnTheScreen) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    KeepWindowsOnScreen();
    KeepTitlesWhole();
    AppState state;
    state.paths.install = CORVANTA_DATA_DIR;
    state.help = {100, 0, 0};
    QPointer<HelpForm> help = new HelpForm(state, nullptr);
    const int width = help->width();
    help->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    int pages = 0;
    for (const HelpTopicRow& row : HelpTopicTable()) {
        for (int menu = 0; menu <= 6; ++menu) {
            std::string base;
            int last = 0;
            if (!HelpTopicFile(row.topic, menu, base, last)) continue;
            // Only the spec screens' topic differs with the screen it is asked from.
            if (row.topic != 570 && menu > 0) break;
            if (row.topic == 570 && menu == 0) continue;
            for (int page = 0; page <= last; ++page) {
                state.CurrentMenu = menu;
                state.help.HelpTopic = row.topic;
                state.help.HelpPage = page;
                help->LoadPage();
                Settle();
                const std::string name = HelpPageFileName(base, page) + " \"" + help->windowTitle().toStdString() + "\"";
                ASSERT_FALSE(help->windowTitle().isEmpty()) << name << ": no such page";
                ++pages;
                EXPECT_EQ(width, help->width()) << name;
                EXPECT_TRUE(WhollyOnScreen(help)) << name;
                // Pages turned this fast, the window system may report the last page's size once more
                // before the new one: the window settles at the size the page asked for.
                WaitFor([&help]() { return WindowContentsScroll(help) || help->size() == help->minimumSize(); }, 3000);
                const QRect inside = help->rect();
                for (QPushButton* button : {help->Command1(), help->Command2(), help->Command3()})
                    EXPECT_TRUE(inside.contains(QRect(button->mapTo(help, QPoint(0, 0)), button->size())) ||
                                WindowContentsScroll(help))
                        << name << ": " << button->text().toStdString() << " at " << button->mapTo(help, QPoint(0, 0)).y()
                        << " in a window " << help->height() << " high";
            }
        }
    }
    EXPECT_EQ(static_cast<int>(AllHelpPageFiles().size()), pages);
    delete help;
    Settle();
}

// The window type and the Motif hints a window manager reads for the title bar's buttons.
struct TitleBar {
    bool dialog = false;
    bool minimise = true;
    bool maximise = true;
};

TitleBar TitleBarOf(QWidget* w) {
    TitleBar t;
    t.dialog = XProperty(w, "_NET_WM_WINDOW_TYPE").contains("= _NET_WM_WINDOW_TYPE_DIALOG");
    // _MOTIF_WM_HINTS = flags, functions, decorations, ...: functions 1 is "all", 8 minimise, 16
    // maximise; decorations 32 minimise, 64 maximise.
    const QString hints = XProperty(w, "_MOTIF_WM_HINTS");
    const QStringList v = hints.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (v.size() >= 3) {
        bool ok = false;
        const uint flags = v[0].trimmed().toUInt(&ok, 16);
        const uint functions = v[1].trimmed().toUInt(&ok, 16);
        const uint decorations = v[2].trimmed().toUInt(&ok, 16);
        const bool all = !(flags & 1) || (functions & 1);
        t.minimise = all || (functions & 8) || (decorations & 32);
        t.maximise = all || (functions & 16) || (decorations & 64);
    }
    // Under the test's window manager a window that can be maximised says so.
    if (XProperty(w, "_NET_WM_ALLOWED_ACTIONS").contains("MAXIMIZE")) t.maximise = true;
    return t;
}

TEST(DesktopDialogFlags, TipsHelpFolderChooserAndPreferencesHaveNoMinimiseOrMaximiseButton) {
    if (!OnX11()) GTEST_SKIP() << "needs a window manager (tests/desktop/run_xcb.sh)";
    MainRig rig;
    rig.StartTyped();
    ScreenCatalogue catalogue(rig);
    for (const testing::CatalogueScreen& screen : catalogue.Screens()) {
        if (screen.name != "frmIntroHelp" && screen.name != "HelpForm" && screen.name != "frmFolder" &&
            screen.name != "frmPref")
            continue;
        QWidget* w = screen.open();
        ASSERT_NE(nullptr, w) << screen.name.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Framed and managed by the window manager.
        ASSERT_TRUE(WaitFor([w]() { return XProperty(w, "_NET_WM_ALLOWED_ACTIONS").contains("MOVE"); }, 20000))
            << screen.name.toStdString();
        const TitleBar bar = TitleBarOf(w);
        const std::string seen = screen.name.toStdString() + ": " + XProperty(w, "_MOTIF_WM_HINTS").toStdString();
        EXPECT_TRUE(bar.dialog) << seen;
        EXPECT_FALSE(bar.minimise) << seen;
        EXPECT_FALSE(bar.maximise) << seen;
        catalogue.CloseAll();
    }
}

}  // namespace
}  // namespace corvanta

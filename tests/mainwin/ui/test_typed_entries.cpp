// What is being typed in the main window is never thrown away: the grid's entry box and the leakage
// box end their entry as at a lost focus (stored, or warned and the old text put back) when the
// grid scrolls under the box, when the window comes back from another screen of the program, and on
// every road out of the program.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mainwin/cell_edit.h"
#include "mainwin/ui/frmAbout.h"
#include "mainwin/ui/main_rig.h"
#include "model/open_file.h"
#include "model/test_file.h"
#include "model/text_conv.h"
#include "platform/text_codec.h"

namespace corvanta {
namespace {

using testing::MainRig;

bool WaitFor(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done()) return true;
        QTest::qWait(20);
    }
    return done();
}

// The tables of the current-work file as written now.
SpecFileContent WrittenWork(const MainRig& rig) {
    SpecFileContent content;
    const ParseResult r =
        ParseSpecFile(rig.home.Read(kCurrentWorkFile), kFileTest, rig.state.test, ReadDepth::Full, content);
    EXPECT_TRUE(r.ok) << r.problem;
    return content;
}

// The refresh runs with the typing set up to come in its autosave wait (rig.delay.during); then the
// leakage is stored (or refused with its warning) and shown as stored.
void RefreshAndExpectTheLeakage(MainRig& rig, const char* typed_text, const char* stored, bool warned,
                                const bool& typed) {
    if (warned)
        rig.prompt.ExpectMessage(std::string("Leakage CFM = ") + typed_text + ".  Value must be between  0 and  50 .",
                                 "Warning", Buttons::OK, Answer::OK);
    rig.state.test.TestChanged = 1;
    rig.state.AutoSavePending = 1;
    rig.window->DrawTabs();
    rig.delay.during = nullptr;
    ASSERT_TRUE(typed) << "the refresh waited on its autosave";
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(stored, rig.state.test.PortLeak[0]);
    EXPECT_EQ(QString(stored), rig.Find<QLineEdit>("SpecData(3)")->text());
}

enum class Scroll { Wheel, ScrollBar };

void ScrollTheGrid(MainRig& rig, Scroll how) {
    Grid* grid = rig.Grid1();
    const int top = grid->TopRow();
    if (how == Scroll::Wheel) {
        QWidget* view = grid->viewport();
        const QPointF at = view->rect().center();
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    } else {
        // A click on the scroll bar below its handle: a page down.
        QScrollBar* bar = grid->verticalScrollBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 25));
    }
    ASSERT_NE(top, grid->TopRow()) << "the grid scrolled";
}

TEST(TypedEntries, AScrolledGridStoresTheEntryItsBoxHeld) {
    for (Scroll how : {Scroll::Wheel, Scroll::ScrollBar}) {
        SCOPED_TRACE(how == Scroll::Wheel ? "wheel" : "scroll bar");
        MainRig rig(1280, 700);
        rig.StartWith("test_8cyl_30pt.vxq");
        ASSERT_NE("27.37", rig.state.test.Cell(0, 2, 3));
        rig.ClickCell(2, 4);
        ASSERT_TRUE(rig.Text3()->isVisible());
        QTest::keyClicks(rig.Text3(), "27.37");
        ScrollTheGrid(rig, how);
        // The timer sees the scrolled grid within its second.
        EXPECT_TRUE(WaitFor([&rig]() { return !rig.Text3()->isVisible(); }, 2500)) << "the box went";
        EXPECT_EQ("27.37", rig.state.test.Cell(0, 2, 3)) << "the entry was stored";
        EXPECT_EQ("27.37", rig.Cell(2, 4));
        EXPECT_EQ(1, rig.state.test.TestChanged);
        EXPECT_TRUE(WaitFor([&rig]() { return rig.home.Has(kCurrentWorkFile) && WrittenWork(rig).data.size() > 0 &&
                                              WrittenWork(rig).data[0][1][3] == "27.37"; },
                            2500))
            << "and written into the current work";
        EXPECT_TRUE(rig.prompt.AllShown());
    }
}

TEST(TypedEntries, AScrolledGridWarnsOfAnEntryOutOfRangeAndKeepsTheOldValue) {
    MainRig rig(1280, 700);
    rig.StartWith("test_8cyl_30pt.vxq");
    const TestTables& t = rig.state.test;
    const std::string old = t.Cell(0, 2, 3);
    rig.ClickCell(2, 4);
    QTest::keyClicks(rig.Text3(), "5000");
    rig.prompt.ExpectMessage(GridRangeWarningText(t.ColTitle[4], "5000", t.ColMin[4], t.ColMax[4]), "Warning",
                             Buttons::OK, Answer::OK);
    ScrollTheGrid(rig, Scroll::Wheel);
    EXPECT_TRUE(WaitFor([&rig]() { return rig.prompt.AllShown() && !rig.Text3()->isVisible(); }, 2500));
    EXPECT_TRUE(rig.prompt.AllShown()) << "the warning came";
    EXPECT_EQ(old, t.Cell(0, 2, 3));
    EXPECT_EQ(old, rig.Cell(2, 4));
}

// Runs a check at the moment a box is shown, then hands the box on.
class CheckingPrompt : public Prompt {
public:
    CheckingPrompt(Prompt& to, std::function<void()> check) : to_(to), check_(std::move(check)) {}
    Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                   int default_button) override {
        check_();
        return to_.Message(text, title, buttons, icon, default_button);
    }
    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& default_text) override {
        return to_.Input(prompt, title, default_text);
    }

private:
    Prompt& to_;
    std::function<void()> check_;
};

// The warning of an entry refused after the grid scrolled is about the cell the box was opened on:
// while it is up the box sits over that cell (not over the row the grid scrolled under it), and the
// refused cell stays in view afterwards.
TEST(TypedEntries, TheWarningOfAScrolledEntryShowsTheBoxOverItsOwnCell) {
    MainRig rig(1280, 700);
    rig.StartWith("test_8cyl_30pt.vxq");
    const TestTables& t = rig.state.test;
    Grid* grid = rig.Grid1();
    const QModelIndex cell = grid->model()->index(3 - 1, 4 - 1);
    auto cell_in_view = [grid, cell]() { return grid->viewport()->rect().contains(grid->visualRect(cell).center()); };
    auto box_over_cell = [&rig, grid, cell]() {
        const QPoint centre = grid->viewport()->mapFromGlobal(rig.Text3()->mapToGlobal(rig.Text3()->rect().center()));
        return grid->visualRect(cell).contains(centre);
    };
    bool checked = false, box_on_its_cell = false, in_view_at_warning = false;
    CheckingPrompt checking(rig.prompt, [&]() {
        checked = true;
        in_view_at_warning = cell_in_view();
        box_on_its_cell = rig.Text3()->isVisible() && box_over_cell();
    });
    rig.boxes.To(checking);
    struct PutBack {
        MainRig& rig;
        ~PutBack() { rig.boxes.To(rig.prompt); }
    } put_back{rig};

    const std::string old = t.Cell(0, 3, 3);
    rig.ClickCell(3, 4);
    ASSERT_TRUE(rig.Text3()->isVisible());
    ASSERT_TRUE(box_over_cell());
    QTest::keyClicks(rig.Text3(), "999");
    rig.prompt.ExpectMessage(GridRangeWarningText(t.ColTitle[4], "999", t.ColMin[4], t.ColMax[4]), "Warning",
                             Buttons::OK, Answer::OK);
    // Far enough that the cell leaves the view.
    QWidget* view = grid->viewport();
    const QPointF at = view->rect().center();
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    }
    ASSERT_FALSE(cell_in_view()) << "the wheel scrolled the cell away";
    EXPECT_TRUE(WaitFor([&rig]() { return rig.prompt.AllShown() && !rig.Text3()->isVisible(); }, 2500));
    ASSERT_TRUE(checked) << "the warning came";
    EXPECT_TRUE(in_view_at_warning) << "the cell is shown while its warning is up";
    EXPECT_TRUE(box_on_its_cell) << "the box sits over the refused cell, not another row";
    EXPECT_TRUE(cell_in_view()) << "the refused cell stays in view";
    EXPECT_EQ(old, t.Cell(0, 3, 3));
    EXPECT_EQ(old, rig.Cell(3, 4));
}

// The main window gives the activation to another screen of the program (the About box, opened
// before the typing) and takes it back: the refresh of its return keeps what was typed.
TEST(TypedEntries, AnotherWindowAndBackKeepsTheEntry) {
    MainRig rig;
    rig.StartTyped();
    rig.window->RunCommand("mnuAbout");
    frmAbout* about = rig.window->findChild<frmAbout*>();
    ASSERT_NE(nullptr, about);
    // A screen just opened keeps the activation for its grace; the user clicks later.
    QTest::qWait(ScreenStack::kOpeningGraceMs + 200);
    auto activate = [&rig](QWidget* w) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_TRUE(WaitFor([&rig, w]() { return rig.stack.Active() == w; }, 2000));
        QTest::qWait(50);
    };
    activate(rig.window.get());

    // The grid's entry box.
    rig.ClickCell(2, 4);
    ASSERT_TRUE(rig.Text3()->isVisible());
    QTest::keyClicks(rig.Text3(), "26.5");
    const int refreshes = rig.window->Main().RefreshCount;
    activate(about);
    activate(rig.window.get());
    EXPECT_LT(refreshes, rig.window->Main().RefreshCount) << "the return refreshed the window";
    EXPECT_EQ("26.5", rig.state.test.Cell(0, 2, 3));
    EXPECT_EQ("26.5", rig.Cell(2, 4));

    // The leakage box.
    QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
    leak->setFocus(Qt::MouseFocusReason);
    leak->selectAll();
    QTest::keyClicks(leak, "3.5");
    activate(about);
    activate(rig.window.get());
    EXPECT_EQ("3.5", rig.state.test.PortLeak[0]);
    EXPECT_EQ(QString("3.5"), leak->text());
    EXPECT_TRUE(rig.prompt.AllShown());
}

// Another cell clicked in the main window while another window is still the active one (the press
// comes before the window manager activates the main window, or it never does): the click takes no
// focus from the entry box, yet the box moves to the clicked cell. What it held is stored first, or
// warned of and its old text put back: typed, out of range, or a page pasted in one line.
TEST(TypedEntries, AnotherCellClickedWhileAnotherWindowIsActiveEndsTheEntry) {
    struct Case {
        const char* what;
        QString typed;
        bool paste;
        std::string stored;  // "" when refused: the cell keeps its old value
    };
    QString page;
    while (page.size() < 20000) page += "26.5 in. Hg, ported intake; ";
    page.truncate(20000);
    const Case cases[] = {{"typed", "26", false, "26"},
                          {"out of range", "5000", false, ""},
                          {"a page pasted", page, true, "26.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainRig rig;
        rig.StartTyped();
        const TestTables& t = rig.state.test;
        const std::string old = t.Cell(0, 2, 3);
        rig.ClickCell(2, 4);
        ASSERT_TRUE(rig.Text3()->isVisible());
        if (c.paste) {
            QApplication::clipboard()->setText(c.typed);
            QTest::keyClick(rig.Text3(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(rig.Text3(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(rig.Text3(), c.typed);
        }
        ASSERT_TRUE(rig.Text3()->text().startsWith(c.typed.left(20)));
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_TRUE(rig.Text3()->isVisible()) << "the box stays while another window is active";
        if (c.stored.empty())
            rig.prompt.ExpectMessage(GridRangeWarningText(t.ColTitle[4], FromQt(c.typed), t.ColMin[4], t.ColMax[4]),
                                     "Warning", Buttons::OK, Answer::OK);
        rig.ClickCell(4, 5);
        EXPECT_TRUE(rig.prompt.AllShown()) << "the warning came";
        const std::string expected = c.stored.empty() ? old : c.stored;
        EXPECT_EQ(expected, t.Cell(0, 2, 3));
        EXPECT_EQ(expected, rig.Cell(2, 4));
        EXPECT_TRUE(rig.Text3()->isVisible());
        EXPECT_EQ((std::pair{4, 5}), rig.BoxCell()) << "the click opened the clicked cell";
        EXPECT_EQ(QString::fromStdString(t.Cell(0, 4, 4)), rig.Text3()->text());
    }
}

// The window coming back refreshes (and writes the current work, waiting on its notice): a cell
// clicked meanwhile, or the cell whose entry the refresh ended, has its entry box open afterwards.
TEST(TypedEntries, ACellClickedWhileTheRefreshWaitsOpensAfterIt) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    bool clicked = false;
    rig.delay.during = [&rig, &clicked]() {
        if (clicked || !rig.Find<QLabel>("SavingNotice")->isVisible()) return;
        clicked = true;
        rig.ClickCell(3, 4);
    };
    rig.state.test.TestChanged = 1;
    rig.state.AutoSavePending = 1;
    rig.window->DrawTabs();
    rig.delay.during = nullptr;
    ASSERT_TRUE(clicked) << "the refresh waited on its autosave";
    EXPECT_TRUE(rig.Text3()->isVisible()) << "the clicked cell's entry box is open";
    EXPECT_EQ((std::pair{3, 4}), rig.BoxCell());
    EXPECT_EQ(QString::fromStdString(rig.state.test.Cell(0, 3, 3)), rig.Text3()->text());

    // An entry open when a refresh comes: stored, and its box open again on the same cell.
    QTest::keyClicks(rig.Text3(), "26.75");
    rig.window->DrawTabs();
    EXPECT_EQ("26.75", rig.state.test.Cell(0, 3, 3));
    EXPECT_TRUE(rig.Text3()->isVisible());
    EXPECT_EQ((std::pair{3, 4}), rig.BoxCell());
    EXPECT_EQ(QString("26.75"), rig.Text3()->text());
}

// A leakage typed while the refresh waits on its autosave: the refresh, whose view was made from the
// tables before, does not put the old leakage back over it; it is stored, or refused with the warning.
TEST(TypedEntries, ALeakageTypedWhileTheRefreshWaitsIsKept) {
    struct Case {
        const char* typed;
        const char* stored;
        bool warned;
    };
    for (const Case& c : {Case{"2.50", "2.5", false}, Case{"60", "1", true}}) {
        SCOPED_TRACE(c.typed);
        MainRig rig;
        rig.StartTyped();
        ASSERT_EQ("1", rig.state.test.PortLeak[0]);
        QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
        leak->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        bool typed = false;
        rig.delay.during = [&rig, &typed, leak, c]() {
            if (typed || !rig.Find<QLabel>("SavingNotice")->isVisible()) return;
            typed = true;
            leak->selectAll();
            QTest::keyClicks(leak, c.typed);
        };
        RefreshAndExpectTheLeakage(rig, c.typed, c.stored, c.warned, typed);
    }
}

// A leakage typed and left (Down, Tab) while the refresh lets events run after it has read the
// tables (its last wait, before the view is shown): the leakage is stored at once, and the refresh
// shows what was stored, not the leakage it read before; a refused one keeps the old text with its
// warning.
TEST(TypedEntries, ALeakageLeftWhileTheRefreshShowsItsViewIsShownAsStored) {
    struct Case {
        const char* typed;
        Qt::Key key;
        const char* stored;
        bool warned;
    };
    const Case cases[] = {
        {"2.50", Qt::Key_Down, "2.5", false},
        {"Long text 1234567890", Qt::Key_Down, "0", false},
        {"3.25", Qt::Key_Tab, "3.25", false},
        {"60", Qt::Key_Down, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MainRig rig;
        rig.StartTyped();
        ASSERT_EQ("1", rig.state.test.PortLeak[0]);
        QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
        // The grid's data are filled again from the tables late in the refresh, after the leakage
        // is read: a cell marked here tells the refresh has come that far.
        MainWinState& main = rig.window->Main();
        ASSERT_GT(main.GridText.size(), 1u);
        main.GridText[1][1] = "(not filled again yet)";
        bool typed = false;
        bool refreshing = true;
        std::function<void()> user;
        user = [&]() {
            if (!refreshing) return;
            if (main.GridText[1][1] == "(not filled again yet)") {
                QTimer::singleShot(0, leak, user);
                return;
            }
            typed = true;
            QTest::mouseClick(leak, Qt::LeftButton);
            leak->selectAll();
            QTest::keyClicks(leak, c.typed);
            QTest::keyClick(leak, c.key);
        };
        QTimer::singleShot(0, leak, user);
        if (c.warned)
            rig.prompt.ExpectMessage(std::string("Leakage CFM = ") + c.typed + ".  Value must be between  0 and  50 .",
                                     "Warning", Buttons::OK, Answer::OK);
        rig.window->DrawTabs();
        refreshing = false;
        ASSERT_TRUE(typed) << "the refresh let events run after filling the grid";
        EXPECT_TRUE(rig.prompt.AllShown());
        EXPECT_EQ(c.stored, rig.state.test.PortLeak[0]);
        EXPECT_EQ(QString(c.stored), leak->text()) << "the box shows what the tables hold";
    }
}

// A leakage typed, then the activation went to another window and the keys still coming to the main
// window moved its focus on (no lost focus is sent to a window that is not the active one): the
// typing stays in the box. The next refresh ends that entry as a lost focus would (stored, or
// refused with the warning) instead of putting the old leakage over it; so does a refresh whose
// wait the typing came in.
TEST(TypedEntries, ALeakageLeftWhileTheWindowWasNotActiveIsEndedByTheRefresh) {
    struct Case {
        const char* typed;
        const char* stored;
        bool warned;
        bool in_the_refresh_wait;
    };
    const Case cases[] = {
        {"2.50", "2.5", false, false},
        {"60", "1", true, false},
        {"Long text 1234567890", "0", false, false},
        {"3.25", "3.25", false, true},
        {"60", "1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.in_the_refresh_wait ? ", in the refresh's wait" : ""));
        MainRig rig;
        rig.StartTyped();
        ASSERT_EQ("1", rig.state.test.PortLeak[0]);
        QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
        QWidget beside;
        beside.setWindowTitle("Beside");
        beside.resize(200, 100);
        auto type_and_move_on = [&]() {
            QTest::mouseClick(leak, Qt::LeftButton);
            ASSERT_EQ(leak, QApplication::focusWidget());
            leak->selectAll();
            QTest::keyClicks(leak, c.typed);
            beside.show();
            QApplication::setActiveWindow(&beside);
            ASSERT_NE(rig.window.get(), QApplication::activeWindow());
            QTest::keyClick(leak, Qt::Key_Down);
            ASSERT_NE(leak, rig.window->focusWidget()) << "the focus moved on in the window";
            ASSERT_EQ(QString(c.typed), leak->text()) << "nothing ended the entry yet";
            EXPECT_EQ("1", rig.state.test.PortLeak[0]);
            QApplication::setActiveWindow(rig.window.get());
        };
        if (c.warned)
            rig.prompt.ExpectMessage(std::string("Leakage CFM = ") + c.typed + ".  Value must be between  0 and  50 .",
                                     "Warning", Buttons::OK, Answer::OK);
        if (c.in_the_refresh_wait) {
            bool typed = false;
            rig.delay.during = [&]() {
                if (typed || !rig.Find<QLabel>("SavingNotice")->isVisible()) return;
                typed = true;
                type_and_move_on();
            };
            rig.state.test.TestChanged = 1;
            rig.state.AutoSavePending = 1;
            rig.window->DrawTabs();
            rig.delay.during = nullptr;
            ASSERT_TRUE(typed) << "the refresh waited on its autosave";
        } else {
            type_and_move_on();
            if (::testing::Test::HasFatalFailure()) return;
            rig.window->DrawTabs();
        }
        EXPECT_TRUE(rig.prompt.AllShown());
        EXPECT_EQ(c.stored, rig.state.test.PortLeak[0]);
        EXPECT_EQ(QString(c.stored), leak->text());
        // Ended once: the refresh after it has nothing more to end.
        rig.window->DrawTabs();
        EXPECT_TRUE(rig.prompt.AllShown());
        EXPECT_EQ(c.stored, rig.state.test.PortLeak[0]);
    }
}

// The range-warning latch held by a handling still running underneath the refresh (set as on a
// warning's way back, not yet given back): the refresh ending a leakage typed during its wait is no
// focus's way back, and checks it all the same, focus in the box or not.
TEST(TypedEntries, TheRefreshChecksALeakageTypedInItsWaitWhateverTheLatchHolds) {
    struct Case {
        const char* typed;
        bool focus_moved_on;
        const char* stored;
        bool warned;
    };
    const Case cases[] = {
        {"2.50", false, "2.5", false},
        {"60", false, "1", true},
        {"4.75", true, "4.75", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.focus_moved_on ? ", the focus moved on" : ""));
        MainRig rig;
        rig.StartTyped();
        QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
        QWidget beside;
        bool typed = false;
        rig.delay.during = [&]() {
            if (typed || !rig.Find<QLabel>("SavingNotice")->isVisible()) return;
            typed = true;
            QTest::mouseClick(leak, Qt::LeftButton);
            leak->selectAll();
            QTest::keyClicks(leak, c.typed);
            if (c.focus_moved_on) {
                beside.show();
                QApplication::setActiveWindow(&beside);
                QTest::keyClick(leak, Qt::Key_Down);
                QApplication::setActiveWindow(rig.window.get());
            }
            rig.state.RangeWarned = -1;
        };
        RefreshAndExpectTheLeakage(rig, c.typed, c.stored, c.warned, typed);
    }
}

// A menu opened and closed while a leakage is typed hands the focus back to the same entry: Tab
// then stores it.
TEST(TypedEntries, AMenuInBetweenContinuesTheLeakageEntry) {
    MainRig rig;
    rig.StartTyped();
    QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
    leak->setFocus(Qt::MouseFocusReason);
    leak->selectAll();
    QTest::keyClicks(leak, "2.5");
    QMenu* help = rig.window->findChild<QMenu*>("mnuHelp");
    help->popup(rig.window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(WaitFor([help]() { return help->isVisible(); }, 2000));
    help->hide();
    rig.Focus();
    ASSERT_TRUE(WaitFor([leak]() { return QApplication::focusWidget() == leak; }, 2000));
    QTest::keyClick(leak, Qt::Key_Tab);
    EXPECT_EQ("2.5", rig.state.test.PortLeak[0]);
    EXPECT_EQ(1, rig.state.test.TestChanged);
}

// A leakage refused as the comments box is clicked: the warning puts the old leakage back and the
// box takes the focus again; what is typed then is the next entry, stored when the box is left.
TEST(TypedEntries, ALeakageTypedAfterItsWarningIsStoredWhenLeft) {
    MainRig rig;
    rig.StartTyped();
    QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
    QWidget* comments = rig.window->findChild<QWidget*>("Text2");
    ASSERT_NE(nullptr, comments);
    QTest::mouseClick(leak, Qt::LeftButton);
    leak->selectAll();
    QTest::keyClicks(leak, "-5");
    rig.prompt.ExpectMessage("Leakage CFM = -5.  Value must be between  0 and  50 .", "Warning", Buttons::OK,
                             Answer::OK);
    QTest::mouseClick(comments, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([leak]() { return QApplication::focusWidget() == leak; }, 2000)) << "back in the box";
    EXPECT_EQ("1", leak->text().toStdString());
    leak->selectAll();
    QTest::keyClicks(leak, ".3");
    QTest::keyClick(leak, Qt::Key_Tab);
    EXPECT_EQ(0.3, Val(rig.state.test.PortLeak[0]));
    EXPECT_EQ(0.3, Val(FromQt(leak->text())));
}

// Every road out of the program, a value typed in a cell or in the leakage box, Quit answered Yes
// and Save Changes No: the value is in the tables and in the current-work file.
TEST(TypedEntries, EveryRoadOutStoresWhatWasTyped) {
    struct Road {
        const char* name;
        std::function<void(MainRig&)> leave;
    };
    const Road roads[] = {
        {"the close box", [](MainRig& rig) { rig.window->close(); }},
        {"File > Exit",
         [](MainRig& rig) {
             QMenu* file = rig.window->findChild<QMenu*>("mnuFile");
             file->popup(rig.window->mapToGlobal(QPoint(10, 10)));
             ASSERT_TRUE(WaitFor([file]() { return file->isVisible(); }, 2000));
             file->hide();
             rig.window->Action("mnuFilExit")->trigger();
         }},
        {"Exit's key", [](MainRig& rig) { rig.window->RunCommand("mnuFilExit"); }},
    };
    for (const Road& road : roads) {
        for (bool leakage : {false, true}) {
            SCOPED_TRACE(std::string(road.name) + (leakage ? ", leakage" : ", cell"));
            MainRig rig;
            rig.StartWith("mainwin_4cyl.vxq");
            if (leakage) {
                QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
                leak->setFocus(Qt::MouseFocusReason);
                leak->selectAll();
                QTest::keyClicks(leak, "4.5");
            } else {
                rig.ClickCell(3, 4);
                ASSERT_TRUE(rig.Text3()->isVisible());
                QTest::keyClicks(rig.Text3(), "26.25");
            }
            rig.prompt.ExpectMessage("Quit Corvanta ?", "", Buttons::YesNoCancel, Answer::Yes);
            rig.prompt.ExpectMessage("Do you want to save your changes to Inline 4 street", "Save Changes ?",
                                     Buttons::YesNoCancel, Answer::No);
            road.leave(rig);
            EXPECT_TRUE(rig.prompt.AllShown());
            EXPECT_TRUE(rig.window->Ended());
            const SpecFileContent work = WrittenWork(rig);
            if (leakage) {
                EXPECT_EQ("4.5", rig.state.test.PortLeak[0]);
                EXPECT_EQ("4.5", work.PortLeak[0]);
            } else {
                EXPECT_EQ("26.25", rig.state.test.Cell(0, 3, 3));
                ASSERT_FALSE(work.data.empty());
                EXPECT_EQ("26.25", work.data[0][2][3]);
            }
        }
    }
}

// The end without questions (a signal of the system, the desktop session's end) stores what is
// being typed the same way.
TEST(TypedEntries, TheEndWithoutQuestionsStoresWhatWasTyped) {
    for (bool leakage : {false, true}) {
        SCOPED_TRACE(leakage ? "leakage" : "cell");
        MainRig rig;
        rig.StartWith("mainwin_4cyl.vxq");
        if (leakage) {
            QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
            leak->setFocus(Qt::MouseFocusReason);
            leak->selectAll();
            QTest::keyClicks(leak, "4.5");
        } else {
            rig.ClickCell(3, 4);
            QTest::keyClicks(rig.Text3(), "26.25");
        }
        EXPECT_TRUE(rig.window->EndWithoutQuestions());
        const SpecFileContent work = WrittenWork(rig);
        if (leakage) {
            EXPECT_EQ("4.5", work.PortLeak[0]);
        } else {
            ASSERT_FALSE(work.data.empty());
            EXPECT_EQ("26.25", work.data[0][2][3]);
        }
        EXPECT_TRUE(rig.prompt.AllShown());
    }
}

}  // namespace
}  // namespace corvanta


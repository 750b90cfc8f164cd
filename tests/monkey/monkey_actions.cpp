// What the monkey can do now, and doing it: real mouse and key events through Qt's test library,
// sent as the window system sends them (so a modal box blocks the windows under it, and a key goes
// to the focused widget of its window).
#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "app/program.h"
#include "mainwin/ui/frmMain.h"
#include "monkey/monkey.h"
#include "monkey/monkey_world.h"
#include "platform/grid.h"

namespace corvanta::monkey {

namespace {

std::string Str(const QString& s) { return s.toStdString(); }

// The menu items, windows and keys each errand of the day keeps going back to.
struct Errand {
    // Compared with the object names of menu items, so an item without an object name gets no
    // extra weight from its errand.
    std::set<std::string> items;
    // Window names as BaseOf returns them, without a "#" suffix, so one entry covers each numbered
    // copy of a window.
    std::set<std::string> windows;
};

// Looks up the names that get extra weight for the errand. A name that is not in the table gives
// the empty errand, which raises no weight and leaves the choice unbiased.
const Errand& ErrandFor(const std::string& name) {
    static const std::map<std::string, Errand> errands = {
        {"readings",
         {{"mnuFlowCom", "mnuFlowBench", "mnuTestComPorts", "mnuMoveToFlowCom", "mnuDebugFlowCom"},
          {"frmFlowCom", "frmBench", "frmCalib", "frmCkCom"}}},
        {"graph", {{"mnuGraph"}, {"frmGraphx", "frmGrCom", "grphscal", "frmEdtGraph", "frmGraphColors", "frmCalcData"}}},
        {"specs",
         {{"mnuHead", "mnuEngine", "mnuTestOptions", "mnuFlowBench"},
          {"frmHead", "frmDetails", "frmEngine", "frmTestOptions", "frmBench", "frmCalib", "frmCalcData"}}},
        {"library",
         {{"mnuFilLoad", "mnuOpenHistory", "mnuSaveAs", "mnuFilSave", "mnuNew", "mnuImport", "mnuImportFlowPro",
           "mnuFind", "mnuOpenFloppy"},
          {"Rtrvfile", "frmHistory", "frmNewTest", "frmSaveFile", "frmFilter", "frmCalcData"}}},
        {"reports",
         {{"mnuReports", "mnuPrint", "mnuPrintWorksheet", "mnuEdit"},
          {"PrntOptns", "AnlsRprt", "FileOptns", "frmCalcData", "frmDispGrid"}}},
        {"grid", {{"mnuMoveLowerPort", "mnuMoveHigherPort", "mnuMoveToComments"}, {"frmMain", "frmEdit"}}},
        {"prefs",
         {{"mnuPreferences", "mnuHelpHelp", "mnuRestartHelpTips", "mnuAbout", "mnuReadme", "mnuWindowsCommands"},
          {"frmPref", "HelpForm", "frmGraphColors", "frmIntroHelp"}}},
    };
    // Static, because the function returns a reference that has to stay valid after the call.
    static const Errand none;
    const auto found = errands.find(name);
    return found == errands.end() ? none : found->second;
}

// The commands that give the day a test to work on (the main window shows its grid only then).
const std::set<std::string>& OpeningCommands() {
    // Matched on object names, like the errand items, and used while TestLoaded is not 1, to raise
    // both these items and the menus that hold them.
    static const std::set<std::string> items = {"mnuNew", "mnuFilLoad", "mnuOpenHistory"};
    return items;
}

// Cuts a window id at its last '#': "frmBench#2" gives "frmBench". An id without '#', or with its
// last one at the very start, comes back whole.
std::string BaseOf(const QString& window_id) {
    const int hash = window_id.lastIndexOf('#');
    return Str(hash > 0 ? window_id.left(hash) : window_id);
}

// Below a widget that the monkey works as one (a list's own parts, a spin box's line, a view's
// viewport and scroll bars, a tab bar's arrows).
bool PartOfAnother(QWidget* w, QWidget* window) {
    // The walk starts at the parent and stops before the window itself. So a combo box is not a
    // part of itself, and a pop-up or box passed as the window does not rule out its own children.
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p) ||
            qobject_cast<QMessageBox*>(p))
            return true;
    return false;
}

bool HasClickSignal(const QWidget* w) {
    // The scan starts at methodOffset(), so it sees the signals that the widget's own class
    // declares and not the inherited ones. Names are compared without their parameters, and case
    // counts.
    const QMetaObject* m = w->metaObject();
    for (int i = m->methodOffset(); i < m->methodCount(); ++i) {
        const QMetaMethod method = m->method(i);
        if (method.methodType() != QMetaMethod::Signal) continue;
        const QByteArray name = method.name();
        if (name == "Clicked" || name == "clicked" || name == "MouseDown" || name == "DoubleClicked") return true;
    }
    return false;
}

std::string Num(int n) { return std::to_string(n); }

// A window's own controls together weigh at most this much: in a window of forty fields the user
// still leaves now and then (its close box, Esc, another window) rather than staying for the day.
constexpr double kWindowWeight = 20.0;

// Scales the entries from index from to the end so that they sum to most, keeping their
// proportions; earlier entries stay as they are. Forty fields of 2.5 make 100, so with most at 20
// each becomes 0.5. A sum already within the limit is left alone, which also keeps a zero total
// out of the division.
void CapWeight(std::vector<Candidate>& out, size_t from, double most) {
    double total = 0;
    for (size_t i = from; i < out.size(); ++i) total += out[i].weight;
    if (total <= most) return;
    for (size_t i = from; i < out.size(); ++i) out[i].weight *= most / total;
}

}  // namespace

// ---- what can be done now ----------------------------------------------------------------------------

std::vector<Candidate> Monkey::Candidates() {
    // Builds the weighted list for one step: the open pop-up alone, or else the modal window
    // alone, or else the active window with lighter entries for the others. Building it draws from
    // rng_, and how many draws are made depends on the widgets found, so a change here shifts the
    // later random choices too.
    std::vector<Candidate> out;
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    // The pop-up is tested before the modal window because a list or menu can be opened from
    // inside a modal dialog, and it then takes the input first.
    if (popup) {
        AddPopupCandidates(popup, out);
    } else if (modal) {
        const std::string id = Str(WindowId(modal));
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            AddBoxCandidates(box, out);
        } else {
            // The cap covers what is added from this index on. Keys and the close action are added
            // after it, so they keep their full weight however many controls the dialog has.
            const size_t from = out.size();
            AddWindowCandidates(modal, out, 1.0);
            CapWeight(out, from, kWindowWeight);
            AddKeyCandidates(modal, out, 1.0);
            out.push_back({0.4, Action{"close", id, "", {}, {}}});
        }
    } else {
        std::vector<QWidget*> windows = ShownWindows();
        QWidget* active = QApplication::activeWindow();
        // Qt may report no active window, or one that is not in the list of shown windows. The
        // main window then stands in if it is visible, or else the first shown window; with none
        // at all, active stays null and the block below is skipped.
        if (!active || std::find(windows.begin(), windows.end(), active) == windows.end())
            active = program_ && program_->MainWindow().isVisible() ? &program_->MainWindow()
                                                                    : (windows.empty() ? nullptr : windows.front());
        if (active) {
            const size_t from = out.size();
            AddWindowCandidates(active, out, 1.0);
            CapWeight(out, from, kWindowWeight);
            AddKeyCandidates(active, out, 1.0);
            // A cell's entry box that opened is mostly typed into.
            if (program_ && active == &program_->MainWindow()) {
                // AddWindowCandidates leaves this box out so that its weight escapes the cap. On a
                // grid day its 24 outweighs all the window's other controls, which share at most
                // 20.
                QLineEdit* box = program_->MainWindow().Text3();
                if (box && Usable(box)) {
                    // The "?" is a placeholder. Choose puts a mode and a text in its place if this
                    // entry is drawn, so no text is made up for entries that are not.
                    out.push_back({errand_ == "grid" ? 24.0 : 14.0,
                                   Action{"type", Str(WindowId(active)), Str(WidgetId(box)), {"?"}, {}}});
                    // A scroll of the grid while an entry is being typed.
                    std::uniform_real_distribution<double> unit(0, 1);
                    // 120 is one notch of a common mouse wheel in Qt's units; negative turns it
                    // towards the user, which scrolls down.
                    if (QWidget* grid = active->findChild<QWidget*>("Grid1"); grid && Shown(grid))
                        out.push_back({3.0, Action{"wheel", Str(WindowId(active)), Str(WidgetId(grid)),
                                                   {unit(rng_) < 0.5 ? "-120" : "120"}, {}}});
                }
            }
            // A screen is closed when the user is done with it; the main window less often.
            const bool main = program_ && active == &program_->MainWindow();
            out.push_back({main ? 0.5 : 1.2, Action{"close", Str(WindowId(active)), "", {}, {}}});
        }
        for (QWidget* w : windows) {
            if (w == active || w->windowType() == Qt::SplashScreen) continue;
            const std::string id = Str(WindowId(w));
            // Doubles the pull of a window that belongs to the errand. The main window then weighs
            // 4.0 against 0.5 for a window outside the errand.
            const double errand = ErrandFor(errand_).windows.count(BaseOf(WindowId(w))) ? 2.0 : 1.0;
            // The main window is where the user comes back to.
            const bool main = program_ && w == &program_->MainWindow();
            out.push_back({(main ? 2.0 : 0.5) * errand, Action{"switch", id, "", {}, {}}});
            out.push_back({0.08, Action{"close", id, "", {}, {}}});
            // A click straight into another window.
            const size_t from = out.size();
            // The scale is applied to the controls and to their cap alike, so another window's
            // controls add up to at most 1.6, or 3.2 for one of the errand, however many it has.
            AddWindowCandidates(w, out, 0.08 * errand);
            CapWeight(out, from, 0.08 * errand * kWindowWeight);
        }
        if (program_ && program_->MainWindow().isVisible() && !program_->MainWindow().isMinimized())
            out.push_back({0.03, Action{"minimise", "frmMain", "", {}, {}}});
    }
    // A pause: the user reads the screen (longer after a box, so that a box coming back by itself is seen).
    std::uniform_int_distribution<int> short_pause(200, 1200);
    // Both ranges are in milliseconds, and only the one that fits is drawn from below.
    std::uniform_int_distribution<int> long_pause(1200, 3000);
    // Added on every path, so the list holds at least this entry even when no window is shown.
    // After an answer the pause weighs ten times as much and lasts longer.
    out.push_back({box_answered_last_ ? 3.0 : 0.3,
                   Action{"pause", "", "", {Num(box_answered_last_ ? long_pause(rng_) : short_pause(rng_))}, {}}});
    return out;
}

// Offers the same buttons in several ways: by mouse, by access letter with and without Alt, and by
// keys sent to the box itself. The action's arguments are the button's text and then the method.
void Monkey::AddBoxCandidates(QMessageBox* box, std::vector<Candidate>& out) {
    const std::string id = Str(WindowId(box));
    const QList<QAbstractButton*> buttons = box->buttons();
    for (QAbstractButton* b : buttons) {
        if (!Usable(b)) continue;
        // The buttons share a weight of 6: two get 3 each, three get 2 each. A button that cannot
        // be used is not offered but still counts in the divisor.
        out.push_back({3.0 / buttons.size() * 2, Action{"answer", id, "", {Str(b->text()), "click"}, {}}});
        if (!AccessLetter(b->text()).isNull()) {
            out.push_back({0.6, Action{"answer", id, "", {Str(b->text()), "letter"}, {}}});
            out.push_back({0.3, Action{"answer", id, "", {Str(b->text()), "alt"}, {}}});
        }
    }
    // For these three the label stays empty, since the key goes to the box and not to a chosen
    // button. CanPerform then skips its search for the label.
    out.push_back({1.2, Action{"answer", id, "", {"", "enter"}, {}}});
    out.push_back({0.4, Action{"answer", id, "", {"", "esc"}, {}}});
    out.push_back({0.2, Action{"answer", id, "", {"", "tab"}, {}}});
}

// A menu is offered item by item. Other pop-ups are searched for widgets as a window is, without a
// cap on their weight. Both also get Esc, Down and Return.
void Monkey::AddPopupCandidates(QWidget* popup, std::vector<Candidate>& out) {
    const std::string id = Str(WindowId(popup));
    const Errand& errand = ErrandFor(errand_);
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        std::vector<QAction*> items;
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) items.push_back(a);
        const bool no_test = program_ && program_->State().TestLoaded != 1;
        for (QAction* a : items) {
            // An item without an object name is identified by its text; CanPerform and Perform
            // accept either one when they look for it again.
            const std::string name = a->objectName().isEmpty() ? Str(a->text()) : Str(a->objectName());
            // With no test open, the user mostly opens or starts one.
            const bool wanted = errand.items.count(Str(a->objectName())) ||
                                (no_test && OpeningCommands().count(Str(a->objectName())));
            // A weight of 8 is spread over the items so that a long menu does not outweigh a short
            // one. With eight items a plain one gets 1 and a wanted one 4.
            const double weight = (wanted ? 4.0 : 1.0) * 8.0 / items.size();
            out.push_back({weight, Action{"pick", id, "", {name}, {}}});
            const QChar letter = AccessLetter(a->text());
            // Sent without Alt, since an open menu takes the bare letter.
            if (!letter.isNull()) out.push_back({0.6 / items.size(), Action{"key", id, "", {Str(QString(letter))}, {}}});
        }
        out.push_back({0.8, Action{"key", id, "", {"Esc"}, {}}});
        out.push_back({0.3, Action{"key", id, "", {"Down"}, {}}});
        out.push_back({0.3, Action{"key", id, "", {"Return"}, {}}});
        return;
    }
    // A list's drop-down or another pop-up.
    AddWindowCandidates(popup, out, 1.0);
    out.push_back({0.8, Action{"key", id, "", {"Esc"}, {}}});
    out.push_back({0.3, Action{"key", id, "", {"Down"}, {}}});
    out.push_back({0.3, Action{"key", id, "", {"Return"}, {}}});
}

// Adds what can be done with each usable widget of one window. The type tests run from special to
// general and each ends in continue, so a widget is handled by the first that fits. A header is
// also an item view, so its test has to come before the view's.
void Monkey::AddWindowCandidates(QWidget* window, std::vector<Candidate>& out, double scale) {
    const std::string wid = Str(WindowId(window));
    const Errand& errand = ErrandFor(errand_);
    const double here = (errand.windows.count(BaseOf(WindowId(window))) ? 1.5 : 1.0) * scale;
    const bool grid_day = errand_ == "grid";
    // With no test open, the library's windows are where the day gets one: a file chosen, then Open.
    static const std::set<std::string> library = {"Rtrvfile", "frmHistory", "frmNewTest"};
    // True while the day has no test and this is one of the library's windows. It triples the
    // weight of the rows and raises the button that goes ahead, so that a file gets chosen and
    // opened.
    const bool opening = program_ && program_->State().TestLoaded != 1 && library.count(BaseOf(WindowId(window)));
    std::uniform_real_distribution<double> unit(0, 1);
    // Every entry of this method passes through here and is multiplied by the errand factor and
    // the caller's scale. A button of 2.5 in an errand window counts as 3.75; in a background
    // window at 0.08 it counts for far less.
    auto add = [&](double weight, Action a) {
        if (weight > 0) out.push_back({weight * here, std::move(a)});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // findChildren also goes down into child dialogs, which are windows of their own. The
        // first test drops their widgets, so that an action is not filed under the wrong window.
        if (w->window() != window || !Usable(w) || PartOfAnother(w, window)) continue;
        const std::string id = Str(WidgetId(w));
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : bar->actions()) {
                if (!a->isVisible() || !a->isEnabled()) continue;
                double weight = 1.0;
                const bool no_test = program_ && program_->State().TestLoaded != 1 && window == &program_->MainWindow();
                // Looks inside the closed menu: one wanted item is enough to raise the whole menu
                // to 3. A bar entry without a menu keeps 1.
                if (QMenu* m = a->menu())
                    for (QAction* item : m->actions())
                        if (errand.items.count(Str(item->objectName())) ||
                            (no_test && OpeningCommands().count(Str(item->objectName()))))
                            weight = 3.0;
                add(weight, Action{"menu", wid, id, {Str(a->text())}, {}});
            }
            continue;
        }
        if (auto* header = qobject_cast<QHeaderView*>(w)) {
            const int count = header->count();
            // An empty header has to leave here, because the range 0 to count - 1 below would be
            // invalid.
            if (count == 0) continue;
            std::uniform_int_distribution<int> pick(0, count - 1);
            const int section = pick(rng_);
            // A hidden section is dropped and not drawn again, so this header offers nothing in
            // this round.
            if (header->isSectionHidden(section)) continue;
            add(0.8, Action{"item", wid, id, {Num(section)}, {}});
            continue;
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QWidget* port = view->viewport();
            // The minimum size keeps the ranges below valid and the point one pixel inside the
            // edge: a width of 4 gives 1 to 2.
            if (!view->model() || !port || port->width() < 4 || port->height() < 4) continue;
            std::uniform_int_distribution<int> px(1, port->width() - 2);
            std::uniform_int_distribution<int> py(1, port->height() - 2);
            // A random point and not a random cell, so what is hit is in sight and large cells
            // come up more often.
            QModelIndex index = view->indexAt(QPoint(px(rng_), py(rng_)));
            // A view with few rows leaves most of its area empty: a cell in sight is chosen instead.
            const int rows = view->model()->rowCount(view->rootIndex());
            const int cols = view->model()->columnCount(view->rootIndex());
            if (!index.isValid() && rows > 0 && cols > 0) {
                std::uniform_int_distribution<int> pick_row(0, rows - 1);
                std::uniform_int_distribution<int> pick_col(0, cols - 1);
                const QModelIndex cell = view->model()->index(pick_row(rng_), pick_col(rng_), view->rootIndex());
                // The cell may be scrolled out of sight or hidden. It is taken only if at least 2
                // by 2 pixels of it show, the same limit DoItem applies before it clicks.
                // Otherwise the index stays invalid and the view offers just the wheel.
                const QRect r = view->visualRect(cell).intersected(port->rect());
                if (r.width() >= 2 && r.height() >= 2) index = cell;
            }
            const bool grid = qobject_cast<Grid*>(w) != nullptr;
            if (index.isValid()) {
                // For example, a grid on a grid day gets 12 and on other days 5, and another view
                // gets 3, or 9 while a test is still to be opened.
                add((grid ? (grid_day ? 12.0 : 5.0) : 3.0) * (opening ? 3.0 : 1.0),
                    Action{"item", wid, id, {Num(index.row()), Num(index.column())}, {}});
                add(0.6 * (opening ? 3.0 : 1.0), Action{"dclick-item", wid, id, {Num(index.row()), Num(index.column())}, {}});
            }
            add(grid ? 1.2 : 0.6, Action{"wheel", wid, id, {unit(rng_) < 0.5 ? "-120" : "120"}, {}});
            continue;
        }
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (line->isReadOnly()) continue;
            // The main window's entry box is offered apart (Candidates), outside the window's cap.
            if (program_ && w == program_->MainWindow().Text3()) continue;
            add(2.5, Action{"type", wid, id, {"?"}, {}});
            continue;
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The click opens the list. It is then the active pop-up, and Candidates offers its
            // rows in the next rounds.
            add(2.0, Action{"click", wid, id, {}, {}});
            // The line inside an editable combo box was filtered out as a part of it, so it is
            // offered here under its own id.
            if (combo->isEditable() && combo->lineEdit())
                add(1.0, Action{"type", wid, Str(WidgetId(combo->lineEdit())), {"?"}, {}});
            continue;
        }
        if (qobject_cast<QAbstractSpinBox*>(w)) {
            add(1.0, Action{"type", wid, id, {"?"}, {}});
            continue;
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (plain->isReadOnly()) {
                add(0.3, Action{"wheel", wid, id, {"120"}, {}});
                continue;
            }
            add(1.5, Action{"type", wid, id, {"?"}, {}});
            add(0.3, Action{"wheel", wid, id, {"-120"}, {}});
            continue;
        }
        if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (rich->isReadOnly()) {
                add(0.3, Action{"wheel", wid, id, {"120"}, {}});
                continue;
            }
            add(1.5, Action{"type", wid, id, {"?"}, {}});
            continue;
        }
        if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i) && tabs->isTabVisible(i)) {
                    // The place is stored in thousandths of the bar's size, which DoClick turns
                    // back into pixels. A tab centred at 120 in a bar 400 wide becomes 300. The
                    // division by the count gives all the tabs together the weight of a single
                    // control.
                    const QRect r = tabs->tabRect(i);
                    add(1.5 / tabs->count(),
                        Action{"click", wid, id,
                               {Num(r.center().x() * 1000 / std::max(1, tabs->width())),
                                Num(r.center().y() * 1000 / std::max(1, tabs->height()))},
                               {}});
                }
            continue;
        }
        if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            // Without a range there is nothing to scroll.
            if (bar->maximum() <= bar->minimum()) continue;
            // Clicks close to one end of the bar, at 1 or 99 percent of its length and halfway
            // across it.
            const bool end = unit(rng_) < 0.5;
            add(0.4, Action{"click", wid, id, bar->orientation() == Qt::Vertical
                                                  ? std::vector<std::string>{"500", end ? "990" : "10"}
                                                  : std::vector<std::string>{end ? "990" : "10", "500"},
                            {}});
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // The button that goes ahead is pressed more often than the others.
            const QString text = button->text().remove('&').trimmed();
            // The text is compared after the '&' is removed. Such a button weighs 3.75, or 10
            // while a test is to be opened, against 2.5 for the others.
            const bool ahead = text == "Open" || text == "OK" || text == "Ok";
            add(2.5 * (ahead ? (opening ? 4.0 : 1.5) : 1.0), Action{"click", wid, id, {}, {}});
            continue;
        }
        // Reached by widgets that none of the tests above took. Of the program's own classes,
        // those that declare a click signal or have "Chart" in their name are offered; plain
        // containers are passed over.
        if (!IsQtClass(w) && (HasClickSignal(w) || std::string(w->metaObject()->className()).find("Chart") !=
                                                       std::string::npos)) {
            // In thousandths of the widget's size, from 5 to 95 percent, which keeps the point off
            // the border.
            std::uniform_int_distribution<int> permille(50, 950);
            add(1.5, Action{"click", wid, id, {Num(permille(rng_)), Num(permille(rng_))}, {}});
            if (std::string(w->metaObject()->className()).find("Chart") != std::string::npos)
                add(0.8, Action{"drag", wid, id,
                                {Num(permille(rng_)), Num(permille(rng_)), Num(permille(rng_)), Num(permille(rng_))},
                                {}});
        }
    }
}

void Monkey::AddKeyCandidates(QWidget* window, std::vector<Candidate>& out, double scale) {
    const std::string wid = Str(WindowId(window));
    // After typing, the keys that usually end an entry (Return, Tab and Down) count three times as
    // much, so most entries get committed: Return goes from 1.5 to 4.5.
    const bool after_typing = !performed_.empty() && performed_.back().kind == "type";
    const double commit = after_typing ? 3.0 : 1.0;
    auto add = [&](double weight, const std::string& key) {
        out.push_back({weight * scale, Action{"key", wid, "", {key}, {}}});
    };
    add(1.5 * commit, "Return");
    add(1.0, "Esc");
    add(1.5 * commit, "Tab");
    add(0.4, "Backtab");
    add(0.3, "Up");
    add(0.5 * commit, "Down");
    add(0.15, "PgUp");
    add(0.15, "PgDown");
    add(0.3, "Space");
    add(0.15, "Del");
    add(0.1, "Left");
    add(0.1, "Right");
    add(0.25, "F1");
    const std::string base = BaseOf(WindowId(window));
    if (base == "frmMain") add(errand_ == "readings" ? 2.0 : 0.5, "F5");
    if (base == "frmFlowCom") {
        // F1 is already in the list above with 0.25, so the two entries together give it 1.25 in
        // this window.
        add(1.0, "F1");
        add(0.5, "F8");
        add(0.5, "F9");
        add(0.3, "F5");
    }
    // The access letters the window shows, with Alt.
    std::set<QChar> letters;
    // A set, because several controls can share a letter; each letter is offered once.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !Usable(w)) continue;
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : bar->actions())
                if (a->isVisible() && a->isEnabled()) letters.insert(AccessLetter(a->text()));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            letters.insert(AccessLetter(b->text()));
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) {
            letters.insert(AccessLetter(l->text()));
        }
    }
    // Texts without an access letter put a null character in the set. It has to go before the
    // weight is divided, or it would take a share and send a bare "Alt+".
    letters.erase(QChar());
    // The letters share a weight of 2, so a window full of labelled buttons does not turn the day
    // into Alt keys.
    for (QChar c : letters) add(2.0 / letters.size(), "Alt+" + Str(QString(c)));
    // The shortcuts of the window's menu items.
    std::vector<std::string> shortcuts;
    for (QAction* a : window->findChildren<QAction*>())
        if (a->isEnabled() && !a->shortcut().isEmpty()) shortcuts.push_back(Str(a->shortcut().toString()));
    // Sorting brings equal shortcuts together so that unique can drop the repeats. The ones left
    // share a weight of 0.8.
    std::sort(shortcuts.begin(), shortcuts.end());
    shortcuts.erase(std::unique(shortcuts.begin(), shortcuts.end()), shortcuts.end());
    for (const std::string& s : shortcuts) add(0.8 / shortcuts.size(), s);
}

std::string Monkey::RandomText(std::string* mode) {
    std::uniform_real_distribution<double> unit(0, 1);
    // Of the texts, 60 percent replace the field's content, 20 percent are added to it, 6 percent
    // clear it and 14 percent are pasted. The mode goes back through the pointer, and DoType
    // carries it out.
    const double m = unit(rng_);
    *mode = m < 0.6 ? "replace" : m < 0.8 ? "append" : m < 0.86 ? "clear" : "paste";
    if (*mode == "clear") return std::string();
    static const char* valid[] = {"1", ".3", "0.25", "27.5", "100", "4.125", "28", "2", "12.7", "350", ".450",
                                  "3", "0", "60", "Smith", "Ported", "SBC 350", "Test 2"};
    static const char* out_of_range[] = {"-5", "99999", "1e9", "-0.001", "123456789", "1000"};
    static const char* odd[] = {"abc", ".", "-", "1.2.3", "&H1F", "  ", "1,5", "12abc", "+", "0x10", "NaN", "inf"};
    // Written as UTF-8 bytes, which is how DoType reads the text back.
    static const char* foreign[] = {"\xc3\x96lk\xc3\xbchler \xc2\xb1\xc2\xbd", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
                                    "\xc3\xa9", "\xc3\x9f 25", "\xe2\x82\xac 40", "caf\xc3\xa9 \xe2\x80\x94 \xce\xa9"};
    // The list is taken by reference so that it stays an array and std::size can count it.
    auto pick = [&](const auto& list) {
        std::uniform_int_distribution<size_t> i(0, std::size(list) - 1);
        return std::string(list[i(rng_)]);
    };
    const double k = unit(rng_);
    if (*mode == "paste") {
        // A paste can be large: a page of text, or far more than any field holds.
        std::uniform_int_distribution<int> size_pick(0, 9);
        const int s = size_pick(rng_);
        // Six pastes in ten are 200 characters long, three are 20000 and one is 300000.
        const size_t length = s < 6 ? 200 : s < 9 ? 20000 : 300000;
        std::string text;
        const std::string line = "Ported intake 27.5 cfm @ .450 lift; ";
        while (text.size() < length) text += line;
        // Cuts the repeated line to the exact length, often in the middle of a word.
        text.resize(length);
        if (unit(rng_) < 0.3) text += "\n" + pick(valid);
        return text;
    }
    // One draw picks the kind: 45 percent valid, 15 out of range, 15 odd, 13 foreign, and the
    // remaining 12 fall through to the long text. A draw of 0.7, for example, gives an odd one.
    if (k < 0.45) return pick(valid);
    if (k < 0.6) return pick(out_of_range);
    if (k < 0.75) return pick(odd);
    if (k < 0.88) return pick(foreign);
    // Long: longer than a field shows.
    std::uniform_int_distribution<int> len(60, 400);
    std::string text;
    const std::string words = "Long text 1234567890 ";
    const int n = len(rng_);
    while (static_cast<int>(text.size()) < n) text += words;
    // The words are plain ASCII, so the cut cannot split a character.
    text.resize(static_cast<size_t>(n));
    return text;
}

// Draws one entry with a chance in proportion to its weight and completes it, so that the action
// returned can be performed as it stands.
Action Monkey::Choose() {
    std::vector<Candidate> candidates = Candidates();
    // Cleared after Candidates has read it, so the longer pause is favoured just for the choice
    // that follows an answer.
    box_answered_last_ = false;
    if (candidates.empty()) return Action{"pause", "", "", {"200"}, {}};
    double total = 0;
    for (const Candidate& c : candidates) total += c.weight;
    if (std::getenv("MONKEY_TRACE")) {
        // What the day could do now, summed per window, kind and widget (for seeing where a day goes).
        std::map<std::string, double> sums;
        // Targets are cut at their last '#', so numbered copies of a widget are summed together.
        // The summing draws nothing from rng_, so tracing does not change what is chosen.
        for (const Candidate& c : candidates)
            sums[c.action.window + " " + c.action.kind + " " + c.action.target.substr(0, c.action.target.rfind('#'))] +=
                c.weight;
        std::string line = "candidates:";
        for (const auto& [k, w] : sums) line += " [" + k + " " + std::to_string(w).substr(0, 5) + "]";
        Log(line);
    }
    std::uniform_real_distribution<double> u(0, total);
    // The weights are taken off one by one until the draw is used up. With weights 3, 1 and 6 a
    // draw of 3.5 leaves 0.5 after the first and falls below zero at the second, which is chosen.
    double at = u(rng_);
    for (Candidate& c : candidates) {
        at -= c.weight;
        if (at <= 0) {
            if (c.action.kind == "answer") box_answered_last_ = true;
            if (c.action.kind == "type" && c.action.args.size() == 1 && c.action.args[0] == "?") {
                std::string mode;
                const std::string text = RandomText(&mode);
                // The generated mode and text replace the placeholder, so the action itself says
                // exactly what was typed.
                c.action.args = {mode, text};
            }
            return c.action;
        }
    }
    // Reached if rounding leaves a trace of the draw after the last weight has been taken off.
    return candidates.back().action;
}

// ---- doing it -------------------------------------------------------------------------------------------

bool Monkey::CanPerform(const Action& a) const {
    // Asks whether an action fits the windows as they are now, without sending anything. It
    // repeats the look-ups of Perform, so a new kind or a changed rule has to be handled in both.
    if (a.kind == "pause") return true;
    QWidget* window = FindWindow(QString::fromStdString(a.window));
    if (!window) return false;
    // While one window takes all the input, actions for the others cannot be carried out.
    if (QWidget* scope = InputScope(); scope && scope != window) return false;
    QWidget* target = a.target.empty() ? window : FindWidget(window, QString::fromStdString(a.target));
    if (!target) return false;
    // For these kinds it is enough that the target exists: they do not need an enabled widget.
    if (a.kind == "wheel" || a.kind == "key" || a.kind == "close" || a.kind == "switch" || a.kind == "minimise")
        return true;
    if (!Usable(target)) return false;
    if (a.kind == "answer" && a.args.size() >= 2 && !a.args[0].empty()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box) return false;
        // The button is found by its text, since the action stores no pointer. A box that has
        // since been replaced by one with other buttons does not match.
        for (QAbstractButton* b : box->buttons())
            if (Str(b->text()) == a.args[0]) return Usable(b);
        return false;
    }
    if (a.kind == "pick") {
        auto* menu = qobject_cast<QMenu*>(window);
        if (!menu || a.args.empty()) return false;
        for (QAction* m : menu->actions())
            if (m->isVisible() && m->isEnabled() && (Str(m->objectName()) == a.args[0] || Str(m->text()) == a.args[0]))
                return true;
        return false;
    }
    return true;
}

// Carries out one action. False means it could not be carried out as described, for instance
// because its window, widget or item is not there. True means that input was sent or that the
// window went away on the way; it does not say what the program did with it.
bool Monkey::Perform(const Action& a) {
    if (a.kind == "pause") return true;
    QWidget* window = FindWindow(QString::fromStdString(a.window));
    if (!window) return false;
    // A modal box or an open menu takes every input: the windows under it are not reached.
    if (QWidget* scope = InputScope(); scope && scope != window) return false;
    QWidget* target = a.target.empty() ? window : FindWidget(window, QString::fromStdString(a.target));
    if (!target) return false;
    // Turns null if the window is deleted while events are processed, which a plain pointer would
    // not show.
    const QPointer<QWidget> guard(window);
    // A click into a window that is not the active one activates it first, as the window manager
    // does on a click (the events here do not pass through it).
    static const std::set<std::string> clicks = {"click", "dclick", "type", "item", "dclick-item", "drag", "menu"};
    // Menus and other pop-ups are left out: they take input without being the active window.
    if (clicks.count(a.kind) && !qobject_cast<QMenu*>(window) && window->windowType() != Qt::Popup &&
        QApplication::activeWindow() != window) {
        window->raise();
        window->activateWindow();
        QElapsedTimer waited;
        waited.start();
        // Activation arrives as an event, so the loop keeps events running, for at most 600 ms. If
        // the window is still not active by then, the action goes ahead all the same.
        while (guard && QApplication::activeWindow() != window && waited.elapsed() < 600) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            Beat();
        }
        if (!guard) return true;
        // The events just processed may have deleted or rebuilt the widget, so the old pointer
        // must not be used and the target is looked up again.
        target = a.target.empty() ? window : FindWidget(window, QString::fromStdString(a.target));
        if (!target) return true;
    }
    if (a.kind == "click") return Usable(target) && DoClick(target, a, 1, Qt::LeftButton);
    if (a.kind == "dclick") return Usable(target) && DoClick(target, a, 2, Qt::LeftButton);
    if (a.kind == "type") return Usable(target) && DoType(window, target, a);
    if (a.kind == "key") return !a.args.empty() && DoKey(window, QString::fromStdString(a.args[0]));
    if (a.kind == "item") return Usable(target) && DoItem(target, a, false);
    if (a.kind == "dclick-item") return Usable(target) && DoItem(target, a, true);
    // The wheel needs a widget that is shown but not one that is enabled, unlike the clicks.
    if (a.kind == "wheel") return Shown(target) && !a.args.empty() && DoWheel(window, target, std::stoi(a.args[0]));
    if (a.kind == "drag") return Usable(target) && DoDrag(target, a);
    if (a.kind == "menu") {
        auto* bar = qobject_cast<QMenuBar*>(target);
        if (!bar || a.args.empty() || !Usable(bar)) return false;
        for (QAction* m : bar->actions())
            if (m->isVisible() && m->isEnabled() && Str(m->text()) == a.args[0]) {
                // A menu title is no widget of its own, so the click goes to the bar at the middle
                // of the title's area.
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(m).center());
                return true;
            }
        return false;
    }
    if (a.kind == "pick") {
        auto* menu = qobject_cast<QMenu*>(window);
        if (!menu || a.args.empty()) return false;
        for (QAction* m : menu->actions()) {
            if (!m->isVisible() || !m->isEnabled() || m->isSeparator()) continue;
            if (Str(m->objectName()) != a.args[0] && Str(m->text()) != a.args[0]) continue;
            const QRect r = menu->actionGeometry(m);
            // An item without an area has no point to click.
            if (r.isEmpty()) return false;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, r.center());
            return true;
        }
        return false;
    }
    if (a.kind == "close") {
        QWindow* handle = window->windowHandle();
        if (!handle) return false;
        // As the window manager's close box does.
        QCloseEvent event;
        // The event goes to the native window and not to the widget, so the widget closes through
        // Qt's usual path and may refuse. The step counts as done either way.
        QCoreApplication::sendEvent(handle, &event);
        return true;
    }
    if (a.kind == "switch") {
        // A minimised window has to be restored first; raising it alone would not bring it into
        // view.
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
        return true;
    }
    if (a.kind == "minimise") {
        window->showMinimized();
        return true;
    }
    if (a.kind == "answer") {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || a.args.size() < 2) return false;
        const std::string& method = a.args[1];
        // These three methods need no button, so they come before the search by label, which is
        // empty for them.
        if (method == "enter") return DoKey(box, "Return");
        if (method == "esc") return DoKey(box, "Esc");
        if (method == "tab") return DoKey(box, "Tab");
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (Str(b->text()) == a.args[0]) button = b;
        if (!button || !Usable(button)) return false;
        if (method == "click") return DoClick(button, a, 1, Qt::LeftButton);
        const QChar letter = AccessLetter(button->text());
        if (letter.isNull()) return false;
        // The two letter methods differ in the modifier alone: for a button "&Yes" the key is "Y"
        // or "Alt+Y".
        return DoKey(box, (method == "alt" ? QString("Alt+") : QString()) + letter);
    }
    return false;
}

bool Monkey::DoClick(QWidget* w, const Action& a, int clicks, Qt::MouseButton button) {
    QPoint pos = w->rect().center();
    // An answer's arguments are a label and a method, not numbers, so it must not reach stoi; its
    // button is clicked in the middle. Other actions with fewer than two arguments are clicked
    // there too.
    if (a.kind != "answer" && a.args.size() >= 2) {
        // Thousandths become pixels: 250 in a widget 200 wide is 50. They keep their meaning if
        // the widget has changed size since the action was chosen.
        pos = QPoint(std::stoi(a.args[0]) * w->width() / 1000, std::stoi(a.args[1]) * w->height() / 1000);
        // Keeps the point a pixel off the edge: 990 in a width of 10 gives 9, which becomes 8. The
        // inner max keeps the upper bound from dropping below 1 in a tiny widget, where clamp
        // would have no valid range.
        pos.setX(std::clamp(pos.x(), 1, std::max(1, w->width() - 2)));
        pos.setY(std::clamp(pos.y(), 1, std::max(1, w->height() - 2)));
    }
    if (clicks == 2)
        QTest::mouseDClick(w, button, Qt::NoModifier, pos);
    else
        QTest::mouseClick(w, button, Qt::NoModifier, pos);
    return true;
}

void Monkey::SendText(QWidget* window, const QString& text) {
    // A box or another modal window that a key brought up stops the typing, as it stops the user:
    // the rest of the text is not typed blindly into whatever has the focus once it has gone.
    const int nested_before = nested_steps_;
    const size_t boxes_before = boxes_shown_count_;
    // Goes by whole code points, so a character that takes two QChar units is sent as one key
    // event and not as two halves.
    for (const char32_t code : text.toUcs4()) {
        if (nested_steps_ != nested_before || boxes_shown_count_ != boxes_before) {
            Log("the typing stopped: a window came up while it went on");
            return;
        }
        const QString ch = QString::fromUcs4(&code, 1);
        // Asked again for every character, because the one before may have moved the focus, even
        // into another window.
        QWidget* focus = QApplication::focusWidget();
        QWidget* to = focus ? focus->window() : window;
        QWindow* handle = to ? to->windowHandle() : nullptr;
        if (!handle) return;
        // Characters outside ASCII keep the unknown key; the event's text carries them into the
        // field.
        Qt::Key key = Qt::Key_unknown;
        if (code >= 'a' && code <= 'z') key = static_cast<Qt::Key>(Qt::Key_A + (code - 'a'));
        else if (code >= 'A' && code <= 'Z') key = static_cast<Qt::Key>(Qt::Key_A + (code - 'A'));
        else if (code >= '0' && code <= '9') key = static_cast<Qt::Key>(Qt::Key_0 + (code - '0'));
        else if (code == ' ') key = Qt::Key_Space;
        else if (code == '\n') key = Qt::Key_Return;
        else if (code < 0x80 && code >= 0x20) key = static_cast<Qt::Key>(code);
        // A line break is sent as Return with "\r" as its text. Capitals come without Shift, since
        // the text already holds the right case.
        QTest::sendKeyEvent(QTest::Click, handle, key, code == '\n' ? QString("\r") : ch, Qt::NoModifier);
        Beat();
    }
}

bool Monkey::DoType(QWidget* window, QWidget* field, const Action& a) {
    if (a.args.size() < 2) return false;
    const std::string& mode = a.args[0];
    // The length is passed along, so the text is not cut at a zero byte.
    const QString text = QString::fromUtf8(a.args[1].data(), static_cast<int>(a.args[1].size()));
    const QPointer<QWidget> f(field);
    // A field that already has the focus is not clicked, which leaves its cursor where it was.
    if (!field->hasFocus()) QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    // The click can run code that deletes the field or closes the window. The field is tested
    // first: if the window was deleted, the field inside it went too, and the window pointer is
    // not touched.
    if (!f || !window->isVisible()) return true;
    // Keys go where the focus is now (a click into a field that takes no focus types elsewhere).
    if (mode == "replace" || mode == "clear" || mode == "paste") DoKey(window, "Ctrl+A");
    if (!f) return true;
    if (mode == "append") DoKey(window, "End");
    if (mode == "clear") {
        DoKey(window, "Del");
    } else if (mode == "paste") {
        // A paste goes through the real clipboard and replaces what was there; the text stays on
        // it afterwards.
        QGuiApplication::clipboard()->setText(text);
        DoKey(window, "Ctrl+V");
    } else {
        SendText(window, text);
    }
    // What was typed is in the field that had the focus: the one clicked, or another one when the
    // click did not give it the focus.
    QWidget* got = QApplication::focusWidget();
    if (got && got != f.data()) {
        Log("the keys typed for " + a.window + " / " + a.target + " went to " + Str(WindowId(got->window())) + " / " +
            Str(WidgetId(got)));
    }
    // Remembered only if the focus is in a text widget of a visible window. Keys that ended on a
    // button, for example, leave nothing to remember.
    if (got && got->window()->isVisible() &&
        (qobject_cast<QLineEdit*>(got) || qobject_cast<QPlainTextEdit*>(got) || qobject_cast<QTextEdit*>(got))) {
        // The copy names the window and widget that really took the keys, so that the record
        // matches the place where the text is.
        Action as_typed = a;
        as_typed.window = Str(WindowId(got->window()));
        as_typed.target = Str(WidgetId(got));
        RememberTyped(got->window(), got, as_typed);
    }
    return true;
}

// Sends one key, written as in "Ctrl+A", "Alt+F" or "Esc". If the text holds several strokes, just
// the first is sent; one that gives no key returns false.
bool Monkey::DoKey(QWidget* window, const QString& spec) {
    const QKeySequence sequence = QKeySequence::fromString(spec, QKeySequence::PortableText);
    if (sequence.isEmpty()) return false;
    const QKeyCombination combination = sequence[0];
    const Qt::Key key = combination.key();
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QString text;
    // With Ctrl, Alt or Meta the event carries no text, so a field takes the key as a command and
    // does not insert a letter.
    if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const char ascii = QTest::keyToAscii(key);
        if (ascii) text = QString(QChar::fromLatin1(ascii));
        // Letters get lower-case text, as an unshifted key does: "Y" in the spec is sent with "y".
        if (key >= Qt::Key_A && key <= Qt::Key_Z) text = QString(QChar('a' + (key - Qt::Key_A)));
    }
    // The key goes to the window the user sees in front: the focused one when it is this window's.
    QWidget* to = window;
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window) to = focus->window();
    QWindow* handle = to->windowHandle();
    if (!handle) return false;
    QTest::sendKeyEvent(QTest::Click, handle, key, text, mods);
    return true;
}

bool Monkey::DoItem(QWidget* w, const Action& a, bool double_click) {
    if (auto* header = qobject_cast<QHeaderView*>(w)) {
        if (a.args.empty()) return false;
        const int section = std::stoi(a.args[0]);
        if (section < 0 || section >= header->count() || header->isSectionHidden(section)) return false;
        // The middle of the section in viewport coordinates, so scrolling is already counted: a
        // section that starts at 120 and is 80 wide is clicked at 160.
        const int at = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QWidget* port = header->viewport();
        const QPoint pos = header->orientation() == Qt::Horizontal ? QPoint(at, port->height() / 2)
                                                                   : QPoint(port->width() / 2, at);
        // If the middle is scrolled out of view there is nothing a user could click, so the action
        // is refused.
        if (!port->rect().contains(pos)) return false;
        QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, pos);
        return true;
    }
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view || !view->model() || a.args.size() < 2) return false;
    // The row and column were stored when the action was chosen. If the model has fewer rows by
    // now, the index is invalid and the action is refused.
    const QModelIndex index = view->model()->index(std::stoi(a.args[0]), std::stoi(a.args[1]), view->rootIndex());
    if (!index.isValid()) return false;
    // Clipped to what is in view, so a cell that shows in part is clicked in the middle of the
    // part that shows.
    const QRect r = view->visualRect(index).intersected(view->viewport()->rect());
    if (r.width() < 2 || r.height() < 2) return false;
    if (double_click)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    else
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    return true;
}

bool Monkey::DoWheel(QWidget* window, QWidget* w, int delta) {
    QWindow* handle = window->windowHandle();
    if (!handle) return false;
    // The event is given to the window, so the position has to be in the window's coordinates; Qt
    // finds the widget under it from there.
    const QPoint local = w->mapTo(window, w->rect().center());
    // The pixel delta stays empty and the turn goes into the angle delta, as for a plain wheel
    // without a touchpad.
    QWheelEvent event(QPointF(local), QPointF(window->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(handle, &event);
    return true;
}

bool Monkey::DoDrag(QWidget* w, const Action& a) {
    if (a.args.size() < 4) return false;
    auto point = [w](const std::string& x, const std::string& y) {
        // The same thousandths as in DoClick, taken here for both ends of the drag.
        return QPoint(std::stoi(x) * w->width() / 1000, std::stoi(y) * w->height() / 1000);
    };
    const QPoint from = point(a.args[0], a.args[1]);
    const QPoint to = point(a.args[2], a.args[3]);
    // Any of the mouse events below can make the program delete the widget, so the guard is tested
    // before each further one.
    const QPointer<QWidget> guard(w);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    // Four moves of a quarter each: from 100 to 300 they land on 150, 200, 250 and 300, so the
    // widget sees a drag under way and not one jump.
    for (int i = 1; i <= 4 && guard; ++i) QTest::mouseMove(w, from + (to - from) * i / 4);
    if (guard) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    return true;
}

}  // namespace corvanta::monkey

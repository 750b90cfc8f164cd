/*
 * Keeps a list of named openers, each a function that builds and shows one window when it is
 * called; the constructor only registers them. The openers share the prompt, the example library
 * and the results screens held in Parts, and work on the rig's own state and screen stack, so the
 * rig must outlive the catalogue and the catalogue must outlive its openers. The windows they open
 * are noted in one list, which CloseAll empties. Call CloseAll between two openers, so that the
 * next one starts with the main window alone.
 */
#include "platform/screen_catalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <filesystem>

#include "app/calc_menu_opener.h"
#include "bench/ui/frmCkCom.h"
#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/frmCalcData.h"
#include "graph/ui/frmEdtGraph.h"
#include "graph/ui/frmGrCom.h"
#include "graph/ui/frmGraphColors.h"
#include "graph/ui/grphscal.h"
#include "library/ui/Rtrvfile.h"
#include "library/ui/frmFilter.h"
#include "library/ui/frmHistory.h"
#include "library/ui/frmNewTest.h"
#include "library/ui/frmSaveFile.h"
#include "library/ui/frmSeek.h"
#include "library/ui/library_dialogs.h"
#include "mainwin/ui/frmAbout.h"
#include "mainwin/ui/frmDispCmnts.h"
#include "mainwin/ui/frmEdit.h"
#include "mainwin/ui/main_rig.h"
#include "prefs/help_pages.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/frmCmmdIntro.h"
#include "prefs/ui/frmFolder.h"
#include "prefs/ui/frmIntroHelp.h"
#include "prefs/ui/frmPref.h"
#include "report/ui/AnlsRprt.h"
#include "report/ui/FileOptns.h"
#include "report/ui/PrntOptns.h"
#include "specs/example_state.h"
#include "specs/ui/example_screens.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmCalib.h"
#include "specs/ui/frmDetails.h"
#include "specs/ui/frmEngine.h"
#include "specs/ui/frmHead.h"
#include "specs/ui/frmTestOptions.h"
#include "support/qt_settle.h"

namespace corvanta::testing {

// Nothing is put on the screen: the box is noted as "title: text" and answered at once, so a
// caller never waits for a user. The icon and the default button have no influence. A YesNoCancel
// box titled "Save" with the text "Overwrite?" is noted as "Save: Overwrite?" and gets No.
Answer AnswerAllPrompt::Message(const std::string& text, const std::string& title, Buttons buttons, Icon,
                                int) {
    shown.push_back(title + ": " + text);
    switch (buttons) {
        case Buttons::OK: return Answer::OK;
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::No;
        case Buttons::AbortRetryIgnore: return Answer::Ignore;
        // Any set of buttons without a case above is answered with Cancel.
        default: return Answer::Cancel;
    }
}

// Returns no value at all, which a caller can tell from an empty text; the default text offered is
// not used.
std::optional<std::string> AnswerAllPrompt::Input(const std::string& prompt, const std::string& title,
                                                  const std::string&) {
    shown.push_back(title + ": " + prompt);
    return std::nullopt;
}

// Held through a pointer so that its address stays fixed for the openers that refer to it. The
// order of the members counts: they are destroyed from the last to the first, so the opener goes
// before the results screens it was built on, and both before the prompt.
struct ScreenCatalogue::Parts {
    AnswerAllPrompt prompt;
    ExampleLibraryState lib;
    std::unique_ptr<ResultsScreens> results;
    std::unique_ptr<CalcMenuOpener> opener;
    LibraryDialogHooks library_hooks;
    std::string seek_file;
    // Guarded pointers, because a screen may be deleted before CloseAll reaches it. A window noted
    // twice does no harm either: deleting it through one entry turns the other null.
    std::vector<QPointer<QWidget>> opened;
};

namespace {

// Finds a window that other code has opened, by its type. Hidden windows of that type are passed
// over, and null means that none is up.
template <class T>
T* Top() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// The help page with the longest text of all topics.
HelpRequest LongestHelpPage(const std::filesystem::path& install) {
    HelpRequest best;
    size_t longest = 0;
    for (const HelpTopicRow& row : HelpTopicTable()) {
        for (int menu = 0; menu <= 6; ++menu) {
            std::string base;
            int last = 0;
            if (!HelpTopicFile(row.topic, menu, base, last)) continue;
            // The last page is included, so a topic whose last page is 0 still has one page to
            // read.
            for (int page = 0; page <= last; ++page) {
                HelpRequest r;
                r.HelpTopic = row.topic;
                r.HelpPage = page;
                const HelpPageView view = LoadHelpPage(install, r, menu, "");
                // Only a strictly longer page replaces the best one: with lengths 300, 500 and 500
                // the second page is kept. If no page has any text, the default request is
                // returned.
                if (view.text.size() > longest) {
                    longest = view.text.size();
                    best = r;
                    best.HelpLastPage = menu;  // the menu it was read under (put back below)
                }
            }
        }
    }
    return best;
}

}  // namespace

// The openers run long after this constructor has returned. Capturing s, stack and p by reference
// still holds then, because they name objects in the rig and in Parts rather than locals; the main
// window is captured as a copied pointer, so the rig must keep the same window.
ScreenCatalogue::ScreenCatalogue(MainRig& rig) : rig_(rig), parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    AppState& s = rig.state;
    ScreenStack& stack = rig.stack;
    QWidget* main = rig.window.get();
    p.results = std::make_unique<ResultsScreens>(s, p.prompt, stack, main, rig.window->Mdi());
    // Built after the results screens, since it is handed a reference to them.
    p.opener = std::make_unique<CalcMenuOpener>(s, *p.results);
    // No first-visit tips over the screens.
    for (int& shown : s.config.TipShown) shown = 1;
    // Like the tip flags, this is written into the rig's own state and stays so after the
    // catalogue is gone.
    s.config.BeginnerLevel = 0;

    // Notes a window for CloseAll and hands it back. Null passes through without being noted, so
    // an opener can return the outcome of a search directly and null reports that the window did
    // not open.
    auto keep = [&p](QWidget* w) {
        if (w) p.opened.emplace_back(w);
        return w;
    };
    // For screens that need no more than show(); those with a showing method of their own call it
    // and then use keep.
    auto shown = [keep](QWidget* w) {
        w->show();
        return keep(w);
    };
    auto add = [this](const char* name, std::function<QWidget*()> open) {
        screens_.push_back({name, std::move(open)});
    };

    // Not noted for closing, because the main window belongs to the rig and stays up under all the
    // others.
    add("frmMain", [main]() { return main; });
    add("frmBench", [&s, &stack, &p, &rig, main, keep]() {
        auto* w = new frmBench(s, p.prompt, stack);
        w->ShowScreen();
        return keep(w);
    });
    // The bench screen leading a new user through the first set-up of the bench.
    add("frmBench set-up", [&s, &stack, &p, keep]() {
        // Both values are changed only while this screen opens and are then put back, so that the
        // screens after it find the state as it was.
        const int starting = s.StartingNewTest;
        const int master = s.registers.MasterBenchState;
        s.StartingNewTest = 1;
        s.registers.MasterBenchState = -1;
        auto* w = new frmBench(s, p.prompt, stack);
        w->ShowScreen();
        // Settled before the values go back, so that work the screen left to the event loop still
        // finds them.
        Settle();
        s.StartingNewTest = starting;
        s.registers.MasterBenchState = master;
        return keep(w);
    });
    add("frmCalib", [&s, &stack, &p, &rig, main, keep]() {
        auto* w = new frmCalib(s, p.prompt, stack);
        w->ShowScreen();
        return keep(w);
    });
    add("frmHead", [&s, &stack, &p, &rig, main, keep]() {
        auto* w = new frmHead(s, p.prompt, stack);
        w->ShowScreen();
        return keep(w);
    });
    add("frmDetails", [&s, &stack, &p, &rig, main, keep]() { return keep(OpenHeadDetails(s, p.prompt, stack)); });
    add("frmTestOptions", [&s, &stack, &p, &rig, main, keep]() {
        auto* w = new frmTestOptions(s, p.prompt, stack);
        w->ShowScreen();
        return keep(w);
    });
    add("frmEngine", [&s, &stack, &p, &rig, main, keep]() { return keep(OpenEngineSpecs(s, p.lib, p.prompt, stack)); });
    // The example library as the engine screen's cam type list opens it: the categories (modal,
    // looked at and answered as soon as it is up), then the list.
    auto pick_examples = [&s, &stack, &p, &rig, main, keep](bool compare) -> QWidget* {
        frmEngine* engine = OpenEngineSpecs(s, p.lib, p.prompt, stack);
        // Noted at once, so that CloseAll removes the engine screen even when a later step gives
        // up.
        keep(engine);
        Settle();
        QComboBox* type = engine->cmbSpecData(11);
        // Entry 1 is chosen below, so the list needs at least two entries.
        if (!type || type->count() < 2) return nullptr;
        // Must be queued before the choice is made: the modal categories window holds up the
        // activated call until it is answered, and the timer fires inside that window's event
        // loop. If no such window is up by then, nothing happens.
        QTimer::singleShot(0, [keep]() {
            if (frmChos2* categories = Top<frmChos2>()) {
                categories->Chos2(0)->setCurrentRow(2);
                categories->UseCategory();
            }
        });
        type->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand.
        emit type->activated(1);
        Settle();
        frmExample* list = Top<frmExample>();
        // Ends here both when the list did not open, giving null, and when only the list was asked
        // for.
        if (!list || !compare) return keep(list);
        keep(list);
        list->lstExample()->setCurrentRow(4);
        list->Pick();
        Settle();
        return keep(Top<frmCmprExmpl>());
    };
    add("frmExample", [pick_examples]() { return pick_examples(false); });
    add("frmCmprExmpl", [pick_examples]() { return pick_examples(true); });
    add("frmChos2", [&s, &stack, &p, &rig, main, keep]() -> QWidget* {
        auto* w = new frmChos2(s, p.lib, p.prompt, main);
        w->show();
        return keep(w);
    });
    add("frmHistory", [&s, &stack, &p, &rig, main, keep]() {
        auto* w = new frmHistory(s, p.prompt, rig.clock, stack, HistoryHooks{}, main);
        w->ShowScreen();
        return keep(w);
    });
    add("frmNewTest", [&s, &stack, &p, &rig, main, keep]() {
        auto* w = new frmNewTest(s, p.prompt, rig.clock, stack, NewTestHooks{}, main);
        w->ShowScreen();
        return keep(w);
    });
    add("Rtrvfile", [&s, &stack, &p, &rig, main, shown]() { return shown(new Rtrvfile(s, p.prompt, stack, p.library_hooks, main)); });
    add("frmSaveFile", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmSaveFile(s, p.prompt, stack, p.library_hooks, main)); });
    add("frmFilter", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmFilter(s, p.prompt, rig.clock, main)); });
    add("frmSeek", [&s, &stack, &p, &rig, main, shown]() {
        return shown(new frmSeek(p.seek_file, p.prompt, main, std::vector<std::string>{"/"}));
    });
    add("HelpForm", [&s, &stack, &p, &rig, main, shown]() {
        const HelpRequest longest = LongestHelpPage(s.paths.install);
        const int menu = s.CurrentMenu;
        // LongestHelpPage returns the menu in HelpLastPage. If the longest page was read under
        // menu 4, CurrentMenu is 4 while the form is built and shown, and then gets its earlier
        // value back. The topic and page stay set.
        s.CurrentMenu = longest.HelpLastPage;
        s.help.HelpTopic = longest.HelpTopic;
        s.help.HelpPage = longest.HelpPage;
        QWidget* w = shown(new HelpForm(s, &stack, main));
        s.CurrentMenu = menu;
        return w;
    });
    add("frmIntroHelp", [&s, &stack, &p, &rig, main, shown]() {
        // The number goes into the state and into the inputs alike, since the form is handed both.
        s.TipNumber = 7;
        TipInputs in;
        in.TipNumber = 7;
        return shown(new frmIntroHelp(s, p.prompt, in, main));
    });
    add("frmCmmdIntro", [&p, main, shown]() { return shown(new frmCmmdIntro(p.prompt, main)); });
    add("frmFolder", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmFolder(s.paths.home.string(), s.paths.home.string(), main)); });
    add("frmPref", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmPref(s, p.prompt, stack, PrefScreenHooks{}, main)); });
    add("frmAbout", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmAbout(stack, p.prompt, main)); });
    add("frmDispCmnts", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmDispCmnts(s, p.prompt, stack, main)); });
    add("frmCkCom", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmCkCom(s, p.prompt, stack, main)); });
    add("frmGraphColors", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmGraphColors(s, stack, main)); });
    add("frmEdtGraph", [&s, &stack, &p, &rig, main, shown]() { return shown(new frmEdtGraph(s, p.prompt, stack, main)); });
    add("grphscal", [&s, &stack, &p, &rig, main, shown]() { return shown(new grphscal(s, p.prompt, stack, main)); });
    add("PrntOptns", [&s, &stack, &p, &rig, main, shown]() { return shown(new PrntOptns(s, p.prompt, rig.clock, PrintOptionsHooks{}, main)); });
    add("FileOptns", [&s, &stack, &p, &rig, main, shown]() { return shown(new FileOptns(s, p.prompt, main)); });
    add("AnlsRprt", [&s, &stack, &p, &rig, main, shown]() {
        return shown(new AnlsRprt(s, p.prompt, rig.clock, -2, "Feature list\r\nAnother line", main));
    });
    // The row popup of the main grid (a click on a point number) and the printed graph comments.
    add("frmEdit", [&s, &stack, &p, &rig, keep]() -> QWidget* {
        // No mouse event is sent; the click area is set by hand before the popup is built on the
        // main page.
        rig.window->Main().GridClickArea = 2;
        auto* w = new frmEdit(s, rig.window->Main(), p.prompt, stack, 1, 0, rig.window.get());
        w->show();
        return keep(w);
    });
    add("frmGrCom", [&s, &stack, &p, &rig, main, keep]() -> QWidget* {
        auto* w = new frmGrCom(s, p.prompt, stack, GraphCommentsHooks{}, main);
        w->LoadAndShow();
        return keep(w);
    });
    // The calculation menus of the main window, the specs screens and the engine screen.
    for (const auto& [type, name] : std::vector<std::pair<int, const char*>>{
             {1, "graph"}, {2, "report"},
             {15, "time"}, {16, "operator"}, {4, "test correction"}, {35, "edit cylinder"},
             {6, "compression ratio"}, {21, "valve lift"}, {18, "head number"}, {31, "weather station"},
             {36, "range calibration"}}) {
        // A copy for the opener to capture, because the table of this loop is gone by the time the
        // opener runs.
        const int menu_type = type;
        screens_.push_back({QString("frmCalcData %1").arg(name), [&s, &p, menu_type, keep]() -> QWidget* {
                                // Set on every call and before Open, so that a menu opened earlier
                                // leaves nothing behind for this one.
                                s.calcmenu.CalcMenuRangeBase = 1;
                                s.calcmenu.CalcMenuSide = 0;
                                s.calcmenu.CalcMenuType = menu_type;
                                if (!p.opener->Open(menu_type)) return nullptr;
                                Settle();
                                return keep(p.results->CalcMenu());
                            }});
    }
}

// The windows go first, while the prompt and the results screens they were given still exist; then
// the opener, then the results screens it refers to.
ScreenCatalogue::~ScreenCatalogue() {
    CloseAll();
    parts_->opener.reset();
    parts_->results.reset();
}

// Deletes the windows the openers noted, then hides whatever else is still visible apart from the
// main window and menus. With nothing open it does no more than settle.
void ScreenCatalogue::CloseAll() {
    QWidget* main = rig_.window.get();
    for (QPointer<QWidget>& w : parts_->opened) {
        if (!w || w == main) continue;
        // Cleared so that a close during the deletion does not ask for the same widget to be
        // deleted again.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w.data();
    }
    parts_->opened.clear();
    // These windows were opened by other code and are not the catalogue's to delete, so they are
    // only hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) w->hide();
    Settle();
}

}  // namespace corvanta::testing

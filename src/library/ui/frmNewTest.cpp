/*
 * Gathers the name, operator, head number, category and keep choices for a new test and hands them
 * over as one request. The constructor builds the widgets, registers with the screen stack and
 * fills in the loaded start values; each activation then renews the summaries. Start and Cancel
 * call into the core, then the Started hook, then Unload. Commands that can let events run hold a
 * Busy object, so an Unload in the middle hides the screen but puts off its deletion. ChildFormUp
 * tells a window opened from here apart from another screen taking over.
 */
#include "library/ui/frmNewTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "specs/new_test_summary.h"

namespace corvanta {

namespace {

int Px(double twips) { return TwipsToPixels(twips); }

// The position is the keep index, shared with the check boxes, the ShowSpecs hooks, the summary
// labels and the request's keep array, so the order can't be changed here alone.
const char* const kCaptions[kKeepBoxes] = {"Flow Bench", "Head",    "Head Details", "Test Options",
                                           "Test Pattern", "Test Comments", "Engine"};

}  // namespace

// A screen that Unload has hidden but the event loop has not yet deleted is passed over by the
// visibility test. Returns null when there is none.
frmNewTest* NewTestOnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmNewTest*>(w); s && s->isVisible()) return s;
    return nullptr;
}

frmNewTest::frmNewTest(AppState& app, Prompt& prompt, Clock& clock, ScreenStack& stack, NewTestHooks hooks,
                       QWidget* parent)
    : QMainWindow(parent, Qt::Window), app_(app), prompt_(prompt), clock_(clock), stack_(stack),
      hooks_(std::move(hooks)) {
    setObjectName("frmNewTest");
    setWindowTitle("Starting a New Test");
    QMenuBar* bar = menuBar();
    QAction* start = bar->addAction("Start New Test    ");
    start->setObjectName("mnuStartNewTest");
    connect(start, &QAction::triggered, this, [this]() { mnuStartNewTest(); });
    QAction* cancel = bar->addAction("Cancel (don't start new test)    ");
    cancel->setObjectName("mnuCancel");
    connect(cancel, &QAction::triggered, this, [this]() { mnuCancel(); });
    QAction* help = bar->addAction("Help    ");
    help->setObjectName("mnuHelp");
    if (hooks_.ShowHelp)
        connect(help, &QAction::triggered, this, [this]() {
            // Must be set before the help window opens: with 0, Deactivated would take the loss of
            // activation for another screen taking over and close this one. Activated sets it
            // back.
            app_.ChildFormUp = 1;
            hooks_.ShowHelp(572);
        });
    else
        help->setEnabled(false);

    auto* page = new QWidget(this);
    setCentralWidget(page);
    auto caption = [page](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, page);
        l->setGeometry(Px(x), Px(y), Px(w), Px(255));
        return l;
    };
    caption("File Name for New Test", 120, 120, 2400);
    spec_data0_ = new QLineEdit(page);
    spec_data0_->setObjectName("SpecData(0)");
    spec_data0_->setGeometry(Px(120), Px(400), Px(2400), Px(315));
    caption("Operator for New Test", 2760, 120, 2400);
    label4_ = new QLabel(page);
    label4_->setObjectName("Label4");
    label4_->setFrameShape(QFrame::Panel);
    label4_->setFrameShadow(QFrame::Sunken);
    label4_->setGeometry(Px(2760), Px(400), Px(1800), Px(315));
    caption("Head # for New Test", 5400, 120, 2400);
    label5_ = new QLabel(page);
    label5_->setObjectName("Label5");
    label5_->setFrameShape(QFrame::Panel);
    label5_->setFrameShadow(QFrame::Sunken);
    label5_->setGeometry(Px(5400), Px(400), Px(1800), Px(315));
    QLabel* cat = caption("", 8040, 120, 2700);
    cat->setObjectName("Label1(0)");
    categories_ = new QComboBox(page);
    categories_->setObjectName("cmbSpecData(0)");
    categories_->setGeometry(Px(8040), Px(400), Px(1900), Px(315));
    // Listed from left to right on the screen, which is not the order of the numbers in the object
    // names. The first two need the OpenCalcMenu hook and are disabled without it; Add works
    // without a hook.
    const char* small[3][2] = {{"Command2(2)", "Pick"}, {"Command2(0)", "Assign"}, {"Command2(1)", "Add"}};
    const int small_x[3] = {4600, 7240, 9980};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(small[i][1], page);
        b->setObjectName(small[i][0]);
        b->setGeometry(Px(small_x[i]), Px(400), Px(700), Px(315));
        b->setAutoDefault(false);
        if (i == 0) connect(b, &QPushButton::clicked, this, [this]() {
                if (hooks_.OpenCalcMenu) hooks_.OpenCalcMenu(17);
            });
        if (i == 1) connect(b, &QPushButton::clicked, this, [this]() {
                if (hooks_.OpenCalcMenu) hooks_.OpenCalcMenu(19);
            });
        if (i == 2) connect(b, &QPushButton::clicked, this, [this]() { Add(); });
        if (i < 2 && !hooks_.OpenCalcMenu) b->setEnabled(false);
    }

    frame_ = new QGroupBox(page);
    frame_->setObjectName("Frame3D1");
    frame_->setGeometry(Px(120), Px(900), Px(10560), Px(4200));
    for (int i = 0; i < kKeepBoxes; ++i) {
        // Rows are 490 twips apart: row 0 is at 300 and row 6 at 3240. The last summary label then
        // ends at 3240 - 60 + 480 = 3660, inside the frame's 4200.
        const int y = 300 + 540 * i - 50 * i;
        auto* c = new QCheckBox(kCaptions[i], frame_);
        c->setObjectName(QString("Check1(%1)").arg(i));
        c->setGeometry(Px(120), Px(y), Px(1700), Px(300));
        check1_[static_cast<size_t>(i)] = c;
        auto* b = new QPushButton("See Specs", frame_);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(Px(1860), Px(y - 20), Px(1000), Px(330));
        b->setAutoDefault(false);
        // Test Pattern (4) and Test Comments (5) have no specs screen, so their buttons are hidden
        // but still exist, which keeps Command1(i) valid for each row.
        b->setVisible(i != 4 && i != 5);
        b->setEnabled(static_cast<bool>(hooks_.ShowSpecs[static_cast<size_t>(i)]));
        command1_[static_cast<size_t>(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i]() {
            app_.ChildFormUp = 1;
            if (hooks_.ShowSpecs[static_cast<size_t>(i)]) hooks_.ShowSpecs[static_cast<size_t>(i)]();
        });
        auto* l = new QLabel(frame_);
        l->setObjectName(QString("Label2(%1)").arg(i));
        l->setWordWrap(true);
        l->setGeometry(Px(3000), Px(y - 60), Px(7400), Px(480));
        label2_[static_cast<size_t>(i)] = l;
        // clicked is emitted for the user's clicks and not by setChecked, so ticking the bench box
        // again does not come back here. The bench row can't be unticked, and its message appears
        // once per activation; the other rows renew the summaries.
        connect(c, &QCheckBox::clicked, this, [this, i]() {
            if (filling_) return;
            if (i == kKeepBench) {
                check1_[0]->setChecked(true);
                if (!bench_msg_shown_) {
                    bench_msg_shown_ = true;
                    prompt_.Message(
                        "You must keep the current Master Bench Specs.  If you do not believe these correctly match "
                        "your bench, click on See Specs.  Once in the Bench Specs menu, change the settings and save "
                        "them as your new Master Bench Specs.",
                        "", Buttons::OK);
                }
                return;
            }
            Summary();
        });
    }
    auto* note1 = new QLabel(
        "Once a New Test is started, you can easily erase or modify any of the specs listed above.", page);
    note1->setObjectName("Label3(2)");
    note1->setGeometry(Px(120), Px(5160), Px(10560), Px(255));
    auto* note2 = new QLabel("Any specs not selected to 'Keep' will be mostly blank when you start the New Test.", page);
    note2->setObjectName("Label3(1)");
    note2->setStyleSheet("color: red");
    note2->setGeometry(Px(120), Px(5420), Px(10560), Px(255));
    // The widgets are placed within the page, below the menu bar, so the bar's height is added to
    // the page's.
    setFixedSize(Px(10800), Px(5800) + bar->sizeHint().height());

    stack_.Register(this, [this]() { Activated(); }, [this]() { Deactivated(); });

    // Load.
    const NewTestScreenStart s = LoadNewTestScreen(app_, prompt_, Lists(), hooks_.file);
    // The heading was created empty because its text comes with the loaded start values.
    cat->setText(ToQt(s.category_caption));
    filling_ = true;
    for (int i = 0; i < kKeepBoxes; ++i) check1_[static_cast<size_t>(i)]->setChecked(s.keep[static_cast<size_t>(i)]);
    filling_ = false;
    spec_data0_->setText(ToQt(s.file_name));
    label4_->setText(ToQt(s.operator_name));
    label5_->setText(ToQt(s.head_number));
    frame_->setTitle(ToQt(s.frame_caption));
    FillCategories(s.categories);
}

// Clears StartingNewTest here as well, for a screen destroyed without Unload, for instance along
// with its parent.
frmNewTest::~frmNewTest() {
    stack_.Unregister(this);
    app_.StartingNewTest = 0;
}

// Built anew for each call, so a change of units or install path in AppState reaches the next
// summary or start.
ComboSource frmNewTest::Lists() const {
    ComboSource source;
    source.install = app_.paths.install;
    source.metric = app_.prefs.Metric();
    source.OemEdition = app_.OemEdition;
    return source;
}

// Replaces the whole list, both at load and after Add. An index of -1 leaves the box with nothing
// selected.
void frmNewTest::FillCategories(const CategoryList& list) {
    filling_ = true;
    categories_->clear();
    for (const std::string& e : list.entries) categories_->addItem(ToQt(e));
    categories_->setCurrentIndex(list.selected);
    filling_ = false;
}

void frmNewTest::ShowScreen() {
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

// Busy comes first because the message and the tip can let events run, and an Unload during them
// must not delete the screen under this method. Resetting ChildFormUp makes the next deactivation
// count as a real one again.
void frmNewTest::Activated() {
    if (closing_) return;
    const Busy busy(*this);
    bench_msg_shown_ = false;
    app_.ChildFormUp = 0;
    if (app_.registers.MasterBenchState == -1)
        prompt_.Message(
            "It appears that you are starting your First New Test since you installed the Corvanta because there are "
            "no Flow Bench Specs saved for your flow bench.  You must fill in the required Flow Bench Specs by "
            "clicking on the 'See Specs' button before you can continue starting a New Test.\r\rYou can NOT start a "
            "New Test until you enter your Flow Bench Specs.",
            "", Buttons::OK);
    // The one-time tip: on what the new test is based, or that there is no test to base it on.
    const int tip = app_.TestLoaded == 1 ? 18 : 21;
    // ChildFormUp is held at 1 while the tip is up, so the tip itself does not close the screen.
    // closing_ is tested again afterwards because an Unload may have come meanwhile; Busy keeps
    // the object alive for that test.
    if (app_.config.TipShown[tip] == 0 && hooks_.ShowTip) {
        app_.ChildFormUp = 1;
        hooks_.ShowTip(tip);
        app_.ChildFormUp = 0;
        if (closing_) return;
    }
    Summary();
}

void frmNewTest::Deactivated() {
    // Another window of the program took over (not one opened from here): the screen goes.
    if (app_.ChildFormUp == 0 && !closing_) QTimer::singleShot(0, this, [this]() { Unload(); });
}

// Renews all the row texts from the current AppState. Of the boxes, only Test Pattern is passed
// in; the others have no influence on the texts. The first row alone changes colour.
void frmNewTest::Summary() {
    const NewTestSummary s = ShowNewTestSummary(app_, prompt_, Lists(), check1_[kKeepTestPattern]->isChecked());
    for (int i = 0; i < kKeepBoxes; ++i) label2_[static_cast<size_t>(i)]->setText(ToQt(s.Label2[static_cast<size_t>(i)]));
    label2_[0]->setStyleSheet(s.Label2Color0 == kColorLightBlue ? "color: #5555ff" : "color: black");
}

// Takes the values from the widgets at the moment of the call, so the core works on a copy and not
// on the screen.
NewTestRequest frmNewTest::Request() const {
    NewTestRequest r;
    r.file_name = FromQt(spec_data0_->text());
    r.operator_name = FromQt(label4_->text());
    r.head_number = FromQt(label5_->text());
    r.category = FromQt(categories_->currentText());
    for (int i = 0; i < kKeepBoxes; ++i) r.keep[static_cast<size_t>(i)] = check1_[static_cast<size_t>(i)]->isChecked();
    return r;
}

void frmNewTest::mnuStartNewTest() {
    const Busy busy(*this);
    // On false the screen stays open with its entries, so the user can change them and start
    // again.
    if (!StartNewTest(app_, prompt_, clock_, Lists(), Request(), hooks_.file)) return;
    // Runs while Busy is held. If the refresh leads to an Unload, the screen still exists here and
    // the call below returns at once.
    if (hooks_.Started) hooks_.Started();
    Unload();
}

// Unlike the start, this closes the screen in any case. Started is called here too, so the main
// window is refreshed after CancelNewTest.
void frmNewTest::mnuCancel() {
    const Busy busy(*this);
    CancelNewTest(app_, prompt_, hooks_.file);
    if (hooks_.Started) hooks_.Started();
    Unload();
}

void frmNewTest::Add() {
    const Busy busy(*this);
    // AddNewTestCategory is given no category as an argument, so the one on show is put into
    // AppState first. On false the list stays as it was.
    app_.library.SelCategory = FromQt(categories_->currentText());
    if (!AddNewTestCategory(app_, prompt_)) return;
    FillCategories(FillCategoryList(app_));
}

// StartingNewTest is cleared here and not left to the destructor, which may run much later. With a
// command still running, only the wish to delete is noted, and Free carries it out.
void frmNewTest::Unload() {
    if (closing_) return;
    closing_ = true;
    app_.StartingNewTest = 0;
    hide();
    stack_.Closed(this);
    if (busy_ > 0) {
        delete_when_free_ = true;
        return;
    }
    deleteLater();
}

// Called as each Busy ends. In a plain start, busy_ is 1 when Unload sets delete_when_free_; the
// Busy then ends, busy_ drops to 0 and the deletion is queued. With nested commands, going from 2
// to 1 deletes nothing yet.
void frmNewTest::Free() {
    if (busy_ > 0) --busy_;
    if (busy_ == 0 && delete_when_free_) {
        delete_when_free_ = false;
        deleteLater();
    }
}

// The close box works like Escape: it does not go through CancelNewTest, and the Started hook is
// not called.
void frmNewTest::closeEvent(QCloseEvent* event) {
    event->ignore();
    Unload();
}

void frmNewTest::keyPressEvent(QKeyEvent* event) {
    // Escape: the screen closes without restoring the current test.
    if (event->key() == Qt::Key_Escape) {
        Unload();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace corvanta

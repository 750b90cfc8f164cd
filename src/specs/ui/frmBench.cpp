/*
 * Runs the flow bench specs screen by keeping a plain copy of the fields, form_, beside the
 * widgets. ReadForm copies the widgets into form_, the rule functions work on that copy, and
 * ApplyForm writes values, visibility, colours and focus back. RunLayout joins these steps and
 * follows activation, list choices, text edits, master file loads and range loads; a false result
 * tells its caller that the screen is closing and to stop there. Loading ranges from the FlowCom
 * runs another screen inside the click, so loading_ranges_ and state_.FlowComRangesLoaded
 * coordinate it with the activations and stores that happen meanwhile.
 */
#include "specs/ui/frmBench.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/range_latch.h"
#include "model/registers.h"
#include "platform/print_capture.h"
#include "platform/qt_services.h"
#include "platform/text_codec.h"
#include "specs/screen_print.h"

namespace corvanta {

namespace {

constexpr int kFieldWidth = 80;
constexpr int kListWidth = 240;
// At 96 dpi one pixel is 15 twips, so 500 / 15 = 33.3, cut to 33.
constexpr int kPrintStripGrowth = 33;  // 500 twips

// Colours of the 16-colour palette.
QColor PaletteColor(int color) {
    // Grey is the one index with a colour of its own here; other values come out black.
    switch (color) {
        case kColorGrey: return QColor(0x80, 0x80, 0x80);
        default: return QColor(0, 0, 0);
    }
}

// Leaves the palette alone when the colour already matches, since setPalette sends a change event
// and repaints. setColor without a group covers the active, inactive and disabled states alike, so
// a disabled field keeps the colour too.
void SetForeColor(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette p = w->palette();
    if (p.color(role) == color) return;
    p.setColor(role, color);
    w->setPalette(p);
}

// Accepts null, because ApplyForm passes whatever it found for a spec, which may be no widget.
void Apply(QWidget* w, const ControlState& c) {
    if (!w) return;
    // isHidden is the widget's own flag, while isVisible is also false as long as the window has
    // not been shown. The two sides being equal means the flag and the wanted state disagree, for
    // example hidden (true) and wanted visible (true).
    if (w->isHidden() == c.visible) w->setVisible(c.visible);
    w->setEnabled(c.enabled);
}

}  // namespace

// The order matters: form_ must exist before the lists are filled from its entries, and
// BuildLayout and BuildMenus must both have run before ApplyForm, which uses their labels, frames,
// menus and actions without checking them.
frmBench::frmBench(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : SpecScreen(kSecBench, state, prompt, stack, parent) {
    setWindowTitle("Flow Bench Specs");
    screen_ = LoadBenchScreen(state_);
    form_ = MakeBenchForm(state_.test, prompt_, Lists(), state_.ComboList);
    // Never shown: the nominal manometer pressure (the layout hides it), the spare list and the
    // stamp's own box (Label1 shows the stamp).
    form_.field[kBenchOption].visible = false;
    form_.caption[kBenchOption].visible = false;
    form_.field[kBenchStamp].visible = false;
    BuildLayout();
    BuildMenus();
    for (int spec = 0; spec < kBenchFields; ++spec) {
        QComboBox* list = cmbSpecData(spec);
        if (!list) continue;
        for (const std::string& entry : form_.entries[spec]) list->addItem(ToQt(entry));
        // Qt selects entry 0 when the first item goes into an empty list; -1 puts it back to no
        // choice until the form supplies one.
        list->setCurrentIndex(-1);
    }
    // -1 here is the same state in which Form_Activate skips loading the master specs into a new
    // test.
    if (state_.registers.MasterBenchState == -1) open_my_bench_->setEnabled(false);
    // With empty hooks the FlowCom button and the range calibration entries start disabled;
    // OpenBench hands in the real hooks afterwards.
    SetBenchHooks({});
    ApplyForm();
}

QLabel* frmBench::Label4(int index) const { return index == 0 || index == 1 ? label4_[index] : nullptr; }

// Frames count from 1 to 6; any other index gives null.
QGroupBox* frmBench::Frame3D(int index) const { return index >= 1 && index <= 6 ? frames_[index] : nullptr; }

// Finds an action by its object name, so the names given in BuildMenus act as keys: changing one
// breaks the lookups that use it.
QAction* frmBench::Action(const char* name) const { return findChild<QAction*>(name); }

// Built anew on each call, so a changed metric preference or edition reaches the next reader of
// the lists.
ComboSource frmBench::Lists() const {
    ComboSource source;
    source.install = state_.paths.install;
    source.metric = state_.prefs.Metric();
    source.OemEdition = state_.OemEdition;
    return source;
}

// A clock that was handed in wins; otherwise one QtClock is made at first use and kept, so the
// returned reference stays good between calls.
Clock& frmBench::Now() {
    if (clock_) return *clock_;
    if (!own_clock_) own_clock_ = std::make_unique<QtClock>();
    return *own_clock_;
}

void frmBench::BuildLayout() {
    auto* central = new QWidget;
    central->setObjectName("frmBenchClient");
    // Spec numbers in this class count from 0 within the section; start turns them into the index
    // that the test's arrays use.
    const int start = state_.test.SectionStart[kSecBench];
    // The spec's kind decides the widget: a list becomes a combo box, anything else a text field.
    // The rest of the class relies on this, asking cmbSpecData first and SpecData second.
    auto field = [this, start](int spec) -> QWidget* {
        if (state_.test.SpecKind[start + spec] == kKindList) {
            QComboBox* c = MakeList(spec, false);
            c->setMinimumWidth(kListWidth);
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            return c;
        }
        QLineEdit* e = MakeTextField(spec);
        e->setFixedWidth(kFieldWidth);
        return e;
    };
    auto row = [&](QGridLayout* g, int r, int spec, const QString& caption) {
        g->addWidget(MakeCaption(spec, caption), r, 0);
        g->addWidget(field(spec), r, 1, Qt::AlignLeft);
    };

    frames_[1] = MakeFrame("Frame3D1", "General Bench Specs");
    auto* g1 = new QGridLayout(frames_[1]);
    row(g1, 0, kBenchType, "Type");
    row(g1, 1, kBenchTempArrangement, "Temperature Measured");
    row(g1, 2, kBenchRatedPressure, "Rated Test Pressure");
    g1->setColumnStretch(0, 1);

    frames_[4] = MakeFrame("Frame3D4", "Manometer");
    auto* g4 = new QGridLayout(frames_[4]);
    row(g4, 0, kBenchManometerFS, "Manometer Full Scale");
    row(g4, 1, kBenchManometerPressure, "Manometer Pressure");
    row(g4, 2, kBenchManometerReads, "Manometer Reads In");
    g4->setColumnStretch(0, 1);

    frames_[2] = MakeFrame("Frame3D2", "Electronics");
    auto* g2 = new QGridLayout(frames_[2]);
    row(g2, 0, kBenchElectronics, "Type");
    row(g2, 1, kBenchComPort, "Com Port");
    row(g2, 2, kBenchReadingsToAverage, "Readings to Average");
    row(g2, 3, kBenchOtherData, "Other Data");
    row(g2, 4, kBenchOption, "Option");
    command3_ = new QPushButton("See Details (calibrations)");
    command3_->setObjectName("Command3");
    connect(command3_, &QPushButton::clicked, this, [this]() { Command3_Click(); });
    g2->addWidget(command3_, 5, 0, 1, 2, Qt::AlignHCenter);
    g2->setColumnStretch(0, 1);

    frames_[3] = MakeFrame("Frame3D3", "Flow Ranges");
    auto* g3 = new QGridLayout(frames_[3]);
    auto* source_row = new QHBoxLayout;
    label5_ = new QLabel("Enter Ranges for your bench below");
    label5_->setObjectName("Label5");
    command1_ = new QPushButton("Load In from FlowCom Now");
    command1_->setObjectName("Command1");
    connect(command1_, &QPushButton::clicked, this, [this]() { Command1_Click(); });
    source_row->addWidget(label5_);
    source_row->addStretch(1);
    source_row->addWidget(command1_);
    g3->addLayout(source_row, 0, 0, 1, 3);
    label4_[0] = new QLabel("Intake");
    label4_[0]->setObjectName("Label4(0)");
    label4_[1] = new QLabel("Exhaust");
    label4_[1]->setObjectName("Label4(1)");
    g3->addWidget(label4_[0], 1, 1, Qt::AlignHCenter);
    g3->addWidget(label4_[1], 1, 2, Qt::AlignHCenter);
    // One pass fills a row for both sides, as the exhaust spec is the intake spec plus 7. Spec 13,
    // for example, gets the caption "Range #3" in grid row 4, with exhaust spec 20 beside it. The
    // seven ranges take rows 2 to 8, which is why the note below starts at row 9.
    for (int i = kBenchIntakeRange1; i <= kBenchIntakeRange1 + 6; ++i) {
        const int r = i - kBenchIntakeRange1 + 2;
        g3->addWidget(MakeCaption(i, QString("Range #%1").arg(i - 10)), r, 0);
        g3->addWidget(field(i), r, 1);
        g3->addWidget(field(i + 7), r, 2);
    }
    label6_ = new QLabel("FlowCom Intake Ranges shown.  Exh ranges are slightly different.");
    label6_->setObjectName("Label6");
    label6_->setWordWrap(true);
    g3->addWidget(label6_, 9, 0, 1, 3);
    g3->addWidget(MakeCaption(kBenchRangeSource, "Range Source"), 10, 0);
    g3->addWidget(field(kBenchRangeSource), 10, 1, 1, 2);
    g3->setColumnStretch(0, 1);

    frames_[5] = MakeFrame("Frame3D5", "");
    auto* g5 = new QHBoxLayout(frames_[5]);
    g5->addWidget(MakeCaption(kBenchStamp, "Last Updated"));
    label1_ = MakeClickLabel("Label1", "");
    label1_->setFrameShape(QFrame::Panel);
    label1_->setFrameShadow(QFrame::Sunken);
    label1_->setMargin(2);
    g5->addWidget(label1_, 1);
    // The box is built although the constructor hides it: ReadForm takes the stamp's text from it,
    // and Label1 merely mirrors that text.
    g5->addWidget(field(kBenchStamp));

    frames_[6] = MakeHelpFrame();
    frames_[6]->setObjectName("Frame3D6");

    auto* left = new QVBoxLayout;
    left->addWidget(frames_[1]);
    left->addWidget(frames_[4]);
    left->addWidget(frames_[2]);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(frames_[3]);
    right->addWidget(frames_[5]);
    right->addWidget(frames_[6]);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    label3_ = new QLabel;
    label3_->setObjectName("Label3");
    label3_->setWordWrap(true);
    // Takes up no room in the layout until mnuPrint_Click fills and shows it for the picture.
    label3_->hide();
    auto* outer = new QVBoxLayout(central);
    outer->addLayout(columns);
    outer->addWidget(label3_);

    // Along the intake column, then the exhaust column.
    std::vector<int> order;
    // Plain spec order gives this path, because the seven intake specs are numbered just before
    // the seven exhaust specs.
    for (int spec = 0; spec <= kBenchRangeSource; ++spec) order.push_back(spec);
    FinishBuilding(central, order);
}

// Extends the menus supplied by SpecScreen rather than building them from nothing; the existing
// entries are fetched by object name and serve as anchors for the new ones.
void frmBench::BuildMenus() {
    QMenu* file = PrintMenu();
    file->setTitle(kFileMenuTitle);
    file->setObjectName("mnuFile");
    QAction* print = Action("mnuPrint");
    open_my_bench_ = new QAction("Open My Master Bench Specs", this);
    open_my_bench_->setObjectName("mnuOpenMyBench");
    connect(open_my_bench_, &QAction::triggered, this, [this]() { mnuOpenMyBench_Click(); });
    auto* save_as = new QAction("Save As My Master Bench Specs", this);
    save_as->setObjectName("mnuSaveAs");
    connect(save_as, &QAction::triggered, this, [this]() { mnuSaveAs_Click(); });
    // Each insert lands directly before the print entry, so the calls appear in the menu in this
    // order: open, save as, separator.
    file->insertAction(print, open_my_bench_);
    file->insertAction(print, save_as);
    file->insertSeparator(print);
    // From here on the entry answers to the new name; looking up "mnuPrintSetup" no longer finds
    // it.
    if (QAction* setup = Action("mnuPrintSetup")) setup->setObjectName("mnuWindowsPrintSetup");

    QAction* help = Action("mnuHelp");
    // At Beginner Level the bench screen's help starts with the Windows-commands tutorial.
    QObject::disconnect(help, &QAction::triggered, this, nullptr);
    // The disconnect above drops handlers of this screen already tied to the action, which would
    // otherwise run along with this one. Without a show_help hook the click does nothing and
    // ChildFormUp stays as it was.
    connect(help, &QAction::triggered, this, [this]() {
        if (!hooks_.show_help) return;
        state_.ChildFormUp = 1;
        if (state_.config.BeginnerLevel == 1 && hooks_.show_commands_intro) {
            QApplication::processEvents();
            hooks_.show_commands_intro();
            QApplication::processEvents();
        }
        hooks_.show_help();
    });
    options_menu_ = new QMenu("Options  ", this);
    options_menu_->setObjectName("mnuOptions");
    QAction* sf300 = options_menu_->addAction("Load Typical SF 300 CFM Ranges");
    sf300->setObjectName("mnuTypicalSF300");
    connect(sf300, &QAction::triggered, this, [this]() { LoadTypicalRanges(0); });
    QAction* sf600 = options_menu_->addAction("Load Typical SF 600 CFM Ranges");
    sf600->setObjectName("mnuTypicalSF600");
    connect(sf600, &QAction::triggered, this, [this]() { LoadTypicalRanges(1); });
    // Decided each time the menu opens, from the fields as they stand then, hence the ReadForm.
    // Exactly one of the two entries is enabled.
    connect(options_menu_, &QMenu::aboutToShow, this, [this, sf300, sf600]() {
        ReadForm();
        sf300->setEnabled(TypicalSF300Enabled(form_));
        sf600->setEnabled(!TypicalSF300Enabled(form_));
    });
    menuBar()->insertMenu(help, options_menu_);

    calibrate_menu_ = new QMenu("Calibrate   ", this);
    calibrate_menu_->setObjectName("mnuCalibrate");
    QAction* sensors = calibrate_menu_->addAction("Calibrate Sensors");
    sensors->setObjectName("mnuCalSensors");
    connect(sensors, &QAction::triggered, this, [this]() { Command3_Click(); });
    calibrate_menu_->addSeparator();
    for (int side = 0; side < 2; ++side) {
        // Ranges are stored from 1, matching their captions: side 1, range 3 is "Exhaust Range 3",
        // named mnuCalE3 and kept in cal_range_[1][3].
        for (int range = 1; range <= 7; ++range) {
            QAction* a = calibrate_menu_->addAction(QString("%1 Range %2").arg(side == 0 ? "Intake" : "Exhaust").arg(range));
            a->setObjectName(QString("mnuCal%1%2").arg(side == 0 ? "I" : "E").arg(range));
            // Only range 1 of each side is calibrated through the calculation dialog.
            if (range == 1) connect(a, &QAction::triggered, this, [this, side]() { CalibrateRange(side, 1); });
            cal_range_[side][range] = a;
        }
    }
    menuBar()->insertMenu(help, calibrate_menu_);
}

void frmBench::SetBenchHooks(BenchHooks hooks) {
    bench_hooks_ = std::move(hooks);
    // Whether some controls are enabled depends on which hooks are present, so a new set has to be
    // applied at once.
    ApplyForm();
}

// ---------------------------------------------------------------- form and controls

void frmBench::ReadForm() {
    // Must run before anything that judges or changes form_, or edits made in the widgets since
    // the last copy are lost at the next ApplyForm. A list without a choice is read as -1, and a
    // spec with no widget keeps its old value.
    for (int i = 0; i < kBenchFields; ++i) {
        if (QComboBox* list = cmbSpecData(i))
            form_.list[i] = list->currentIndex();
        else if (QLineEdit* edit = SpecData(i))
            form_.text[i] = FromQt(edit->text());
    }
}

void frmBench::ApplyForm() {
    // Writes a value only where it differs. Setting the same text again would move the cursor to
    // the end and clear the field's undo history, and a changed list index sends signals.
    for (int i = 0; i < kBenchFields; ++i) {
        QWidget* w = nullptr;
        if (QComboBox* list = cmbSpecData(i)) {
            if (list->currentIndex() != form_.list[i]) list->setCurrentIndex(form_.list[i]);
            w = list;
        } else if (QLineEdit* edit = SpecData(i)) {
            const QString text = ToQt(form_.text[i]);
            if (edit->text() != text) edit->setText(text);
            // A flow kept outside the normal range of the bench type is shown in red.
            SetForeColor(edit, QPalette::Text, form_.out_of_limits[i] ? QColor(Qt::red) : QColor(Qt::black));
            edit->setToolTip(form_.out_of_limits[i] ? "Outside the normal range for this type of Flow Bench"
                                                    : QString());
            w = edit;
        }
        Apply(w, form_.field[i]);
        Apply(SpecName(i), form_.caption[i]);
    }
    // An empty caption means no change, so the text set earlier stays.
    if (!form_.caption11.empty()) SpecName(kBenchIntakeRange1)->setText(ToQt(form_.caption11));
    if (!form_.caption12.empty()) SpecName(kBenchIntakeRange1 + 1)->setText(ToQt(form_.caption12));
    for (QLabel* heading : label4_) {
        Apply(heading, form_.headings);
        SetForeColor(heading, QPalette::WindowText, PaletteColor(form_.headings_color));
    }
    Apply(label5_, form_.label5);
    label5_->setText(ToQt(form_.label5_text));
    SetForeColor(label5_, QPalette::WindowText, PaletteColor(form_.label5_color));
    label6_->setVisible(form_.label6_visible);
    // Needs both the form's permission and a hook to do the work; the hook alone does not enable
    // the button.
    Apply(command1_, {form_.command1.visible,
                      form_.command1.enabled && static_cast<bool>(bench_hooks_.load_flowcom_ranges)});
    Apply(command3_, form_.command3);
    for (int k = 1; k <= 6; ++k) Apply(frames_[k], form_.frame[k]);
    // A menu in the menu bar is shown or hidden through its menuAction, not through the menu
    // widget itself.
    options_menu_->menuAction()->setVisible(form_.options_menu_visible);
    calibrate_menu_->menuAction()->setVisible(form_.calibrate_menu_visible);
    for (int side = 0; side < 2; ++side) {
        for (int range = 1; range <= 7; ++range) {
            QAction* a = cal_range_[side][range];
            a->setVisible(form_.calibrate_range_visible[side][range]);
            // Matches BuildMenus, where range 1 of each side is the only one connected.
            a->setEnabled(range == 1 && static_cast<bool>(bench_hooks_.open_calc_menu));
        }
    }
    label1_->setText(ToQt(form_.text[kBenchStamp]));
    // A focus request is used once. It is cleared before FocusField, so an ApplyForm reached from
    // the focus change cannot carry it out again, and layout_moved_focus_ tells ListChoice that
    // the focus has gone elsewhere.
    if (form_.focus >= 0) {
        const int spec = form_.focus;
        form_.focus = -1;
        layout_moved_focus_ = true;
        FocusField(spec);
    }
}

// Returns true when the screen stays open with its layout done, and false when it is closing or
// about to close. Callers must not go on working with the screen after false.
bool frmBench::RunLayout() {
    if (closing_) return false;
    layout_moved_focus_ = false;
    ReadForm();
    // Copied after ReadForm, so the comparison below finds what the layout changed and not what
    // the user has just typed.
    const BenchForm before = form_;
    // The call names the namespace because the member UpdateBenchForm would otherwise hide the
    // free function.
    const BenchLayoutOutcome outcome =
        corvanta::UpdateBenchForm(form_, limits_, MakeBenchLayoutContext(state_, screen_), screen_, prompt_);
    MarkBenchLayoutChanges(before, form_, state_, screen_);
    ApplyForm();
    if (outcome != BenchLayoutOutcome::SaveMaster) return true;
    // The layout can ask for the bench to be saved as the master. ApplyForm follows whatever the
    // result, so changes the save makes to the form reach the widgets.
    const bool saved = SaveFirstSetUp(form_, screen_, state_, prompt_, Lists(), Now().Now());
    ApplyForm();
    if (saved) {
        // Closed once the handler that ran the layout has returned.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        // The queued close has not happened yet, but the caller must already treat the screen as
        // gone.
        return false;
    }
    // Not saved: the offer is not repeated, and the rest of the layout is done.
    screen_.SaveOfferDone = 1;
    return RunLayout();
}

void frmBench::UpdateBenchForm() { RunLayout(); }

// ---------------------------------------------------------------- activation and leaving

void frmBench::Form_Activate() {
    // Activated while the readings screen closes, before the load has handed its ranges back: the
    // load is taken in, and checked, once they are in the fields (Command1_Click).
    if (loading_ranges_ && state_.FlowComRangesLoaded == 1) {
        // The flag is lowered so that the nested call passes this branch by and does a normal
        // activation. KeepLoad raises it again on every way out, including the early return when
        // RunLayout gives false; Command1_Click then still finds the load pending.
        state_.FlowComRangesLoaded = 0;
        struct KeepLoad {
            AppState& app;
            ~KeepLoad() { app.FlowComRangesLoaded = 1; }
        } keep{state_};
        Form_Activate();
        return;
    }
    StepA();
    StepB();
    // Comes before FillBenchForm, so that master values loaded for a new test can reach the form
    // in this same activation.
    if (state_.StartingNewTest == 1 && state_.registers.MasterBenchState != -1)
        MasterBenchSpecs(state_, prompt_, Lists(), kMasterLoad);
    Label2()->clear();
    setWindowTitle(state_.prefs.Metric() ? "Flow Bench Specs - Metric" : "Flow Bench Specs");
    ReadForm();
    {
        // The braces end the keeper's life right after ApplyForm, so it covers the filling and the
        // writing back but none of the steps that follow.
        const RangeWarnedKeeper keeper(state_.RangeWarned);
        if (FillBenchForm(form_, screen_, state_)) state_.RangeWarned = -1;
        ApplyForm();
    }
    StepE();
    FirstVisitTip();
    InputTip();
    CommandsIntroTip();
    IntroQuestionTip();
    // The starting point for ListChoice, which hands this index to BenchListChoice along with the
    // newly chosen one.
    last_list_index_ = cmbSpecData(kBenchType)->currentIndex();
    FocusField(kBenchType);
    if (!RunLayout()) return;
    if (screen_.MasterCompared == 0 && state_.StartingNewTest != 1) {
        // Set before the comparison runs, so that an activation caused by a message during it does
        // not start a second one. A new test is not compared.
        screen_.MasterCompared = 1;
        if (MasterBenchSpecs(state_, prompt_, Lists(), kMasterCompare).disable_open_menu)
            open_my_bench_->setEnabled(false);
    }
    StepD();
    // A FlowCom range load has been taken in by this layout: list clicks count again.
    state_.FlowComRangesLoaded = 0;
}

void frmBench::StoreForm() {
    ReadForm();
    // The store as the readings screen opens over a load-in changes nothing the user made: the
    // "Last Updated" date moves only when the FlowCom's ranges are taken.
    StoreBenchForm(form_, screen_, state_, prompt_, Now().Now(), !loading_ranges_);
    // Storing may adjust form_, so the widgets are brought into line afterwards.
    ApplyForm();
}

bool frmBench::QueryUnload() {
    ReadForm();
    // Judges the copy just read. If the screen must stay open, show_new_test_ is left untouched;
    // otherwise the answer is kept for Form_Unload, which therefore has to run after this method.
    const BenchLeaveResult r = LeaveBenchScreen(form_, screen_, state_, limits_, prompt_, Lists(), Now().Now());
    ApplyForm();
    if (r.stay_open) return false;
    show_new_test_ = r.show_new_test;
    return true;
}

void frmBench::Form_Unload() {
    if (show_new_test_ && hooks_.show_new_test) hooks_.show_new_test();
}

void frmBench::ListChoice(int spec, int index) {
    // False means that the choice needs no layout, and last_list_index_ then stays as it was.
    if (!BenchListChoice(state_, screen_, spec, index, last_list_index_)) return;
    if (!RunLayout()) return;
    // The layout may have sent the focus on to another list, which then holds LastListIndex.
    if (QComboBox* list = cmbSpecData(spec); list && !layout_moved_focus_) last_list_index_ = list->currentIndex();
}

void frmBench::AfterTextLeave(int spec, const QString& old_text) {
    (void)spec;
    (void)old_text;
    // The layout looks at the whole form, so it does not matter which field was left or what it
    // held before.
    RunLayout();
}

// Borrows the caption seven specs lower for an exhaust range, as those have no caption of their
// own: exhaust spec 20 uses the one of intake spec 13.
QString frmBench::WarningCaption(int spec) const {
    // The exhaust ranges stand in the rows of the intake ranges.
    if (spec >= kBenchExhaustRange1 && spec <= kBenchExhaustRange1 + 6) return SpecScreen::WarningCaption(spec - 7);
    return SpecScreen::WarningCaption(spec);
}

void frmBench::LabelClick(QLabel* label) {
    // Clicking the date clears Label2 first; the click then takes the same path as on other
    // labels.
    if (label == label1_) Label2()->clear();
    SpecScreen::LabelClick(label);
}

// ---------------------------------------------------------------- commands

void frmBench::Command1_Click() {
    // Asks the hook for ranges, lets the user settle those outside the limits, writes the accepted
    // ones into the widgets and finally makes sure that a layout has seen them. An empty result
    // leaves the fields as they were.
    if (!bench_hooks_.load_flowcom_ranges) return;
    FlowComRangeLoadRequest(state_);
    QComboBox* type = cmbSpecData(kBenchType);
    // While this is set, Form_Activate keeps the load pending and StoreForm does not count as a
    // change by the user. It must be cleared as soon as the hook returns.
    loading_ranges_ = true;
    // The readings screen runs inside this click. Should this screen be closed (and deleted) before
    // it returns, nothing of it is touched afterwards: the hook runs from a copy of its own.
    const QPointer<frmBench> self(this);
    const auto load = bench_hooks_.load_flowcom_ranges;
    std::optional<FlowComRangeLoad> loaded =
        load(type ? type->currentIndex() : -1, type ? FromQt(type->currentText()) : "");
    if (!self) return;
    loading_ranges_ = false;
    if (loaded) {
        // A FlowCom may report ranges outside the normal limits of the bench type: the user is told
        // which, and keeps them (they can then be saved) or the ranges the screen had.
        const std::vector<int> outside = LoadedRangesOutside(limits_, *loaded);
        if (!outside.empty()) {
            if (prompt_.Message(KeepLoadedRangesText(limits_, *loaded, outside), kKeepLoadedRangesTitle,
                                Buttons::YesNo, Icon::Question) == Answer::Yes) {
                // Remembers the accepted text for each spec, by its place on its own side: spec 13
                // takes intake[2], spec 20 takes exhaust[2].
                for (int spec : outside)
                    form_.kept_outside[static_cast<std::size_t>(spec)] =
                        spec < kBenchExhaustRange1 ? loaded->intake[static_cast<std::size_t>(spec - 11)]
                                                   : loaded->exhaust[static_cast<std::size_t>(spec - 18)];
            } else {
                // Refusing drops the whole load, including the ranges within the limits. Lowering
                // the flag also skips the layout at the end, as there is nothing to take in.
                loaded.reset();
                state_.FlowComRangesLoaded = 0;
            }
        }
    }
    if (loaded) {
        // The hidden box has to receive the date as well: the next ReadForm copies that box into
        // form_ and would bring the old date back.
        form_.text[kBenchStamp] = FormatDate(Now().Now(), kBenchStampMask);
        if (QLineEdit* e = SpecData(kBenchStamp)) e->setText(ToQt(form_.text[kBenchStamp]));
        label1_->setText(ToQt(form_.text[kBenchStamp]));
        // Six ranges a side are written, specs 11 to 16 and 18 to 23; the seventh row keeps its
        // content.
        for (int i = 0; i < 6; ++i) {
            if (QLineEdit* e = SpecData(11 + i)) e->setText(ToQt(loaded->intake[static_cast<std::size_t>(i)]));
            if (QLineEdit* e = SpecData(18 + i)) e->setText(ToQt(loaded->exhaust[static_cast<std::size_t>(i)]));
        }
        QComboBox* source = cmbSpecData(kBenchRangeSource);
        // A blank choice (a test without bench specs yet) counts as the standard ranges too.
        if (loaded->source_to_flowcom && source && source->currentIndex() <= 0) source->setCurrentIndex(1);
        MarkChanged();
    }
    // The activation that follows the readings screen takes the load in; should none have come,
    // it is taken in here so that the list clicks are not ignored from now on.
    if (state_.FlowComRangesLoaded == 1 && !closing_) {
        RunLayout();
        state_.FlowComRangesLoaded = 0;
    }
}

void frmBench::Command3_Click() {
    state_.ChildFormUp = 1;
    // A copy, so that clearing two hooks for the calibration screen leaves this screen's own set
    // intact.
    SpecScreenHooks calib_hooks = hooks_;
    calib_hooks.show_new_test = nullptr;
    calib_hooks.grid_rows_changed = nullptr;
    QPointer<frmBench> self(this);
    AppState* state = &state_;
    // The calibration screen may call back after this one is gone. The guarded pointer notices
    // that, and the choices then come from the stored test instead of the lists.
    frmCalib* calib = OpenCalib(state_, prompt_, stack_, calib_hooks, bench_hooks_.calib, [self, state]() {
        if (!self) return StoredBenchChoices(*state);
        CalibBenchChoices c;
        c.bench_type = self->cmbSpecData(kBenchType)->currentIndex();
        c.electronics = self->cmbSpecData(kBenchElectronics)->currentIndex();
        c.other_data = self->cmbSpecData(kBenchOtherData)->currentIndex();
        return c;
    });
    if (clock_) calib->SetClock(clock_);
}

void frmBench::CalibrateRange(int side, int range) {
    if (!bench_hooks_.open_calc_menu) return;
    // The side and range are put into the state before the dialog opens; with no hook the method
    // returns earlier and leaves no request behind.
    CalibrateRangeRequest(state_, side, range);
    bench_hooks_.open_calc_menu();
}

void frmBench::mnuOpenMyBench_Click() {
    // False leaves the form untouched. Otherwise the form is refilled in the same way as on
    // activation, and a layout brings the dependent fields into line.
    if (!OpenMyMasterBench(screen_, state_, prompt_, Lists())) return;
    ReadForm();
    {
        const RangeWarnedKeeper keeper(state_.RangeWarned);
        if (FillBenchForm(form_, screen_, state_)) state_.RangeWarned = -1;
        ApplyForm();
    }
    RunLayout();
}

void frmBench::mnuSaveAs_Click() {
    ReadForm();
    // Once written, the master file can be opened again.
    if (SaveAsMyMasterBench(form_, screen_, state_, limits_, prompt_, Lists(), Now().Now()))
        open_my_bench_->setEnabled(true);
    ApplyForm();
}

void frmBench::LoadTypicalRanges(int kind) {
    // kind is 0 for the SF 300 entry and 1 for the SF 600 entry. The copy taken before the load
    // lets MarkBenchLayoutChanges tell which fields the typical values altered.
    ReadForm();
    const BenchForm before = form_;
    if (!corvanta::LoadTypicalRanges(form_, kind, state_.prefs.Metric(), prompt_)) return;
    MarkBenchLayoutChanges(before, form_, state_, screen_);
    ApplyForm();
    RunLayout();
}

void frmBench::mnuPrint_Click() {
    // Giving no comment ends the print before the window is touched.
    const std::optional<std::string> comment = AskPrintComment(prompt_, "Printed Comment");
    if (!comment) return;
    BeginPrintHold();
    const int old_top = y();
    // Makes room for the strip and moves the window to the top of the screen. Both are undone
    // below by the same amount: a height of 600 goes to 633 and back to 600.
    resize(width(), height() + kPrintStripGrowth);
    move(x(), 1);
    label3_->setText(ToQt(BenchPrintStrip(state_.files.TestTitle, Now().Now(), *comment)));
    label3_->show();
    // Lets the new size and the strip be painted before the picture is taken; without it the
    // picture could show the old window.
    QApplication::processEvents();
    PrintPicture(GrabFormImage(this));
    label3_->hide();
    resize(width(), height() - kPrintStripGrowth);
    move(x(), old_top);
    QApplication::processEvents();
    // Pairs with BeginPrintHold. A new early return between the two would leave the hold on and
    // the window enlarged.
    EndPrintHold();
}

void frmBench::keyPressEvent(QKeyEvent* event) {
    // Enter while no field has the focus moves on as it does in a field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        MoveFocus(true);
        return;
    }
    SpecScreen::keyPressEvent(event);
}

// ---------------------------------------------------------------- opening

frmBench* OpenBench(AppState& state, Prompt& prompt, ScreenStack& stack, const SpecScreenHooks& hooks,
                    const BenchHooks& bench_hooks) {
    // A bench screen that is already visible is used again, so a second call does not open
    // another; hidden ones are passed over.
    frmBench* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* open = qobject_cast<frmBench*>(w); open && open->isVisible()) screen = open;
    }
    if (!screen) screen = new frmBench(state, prompt, stack);
    // Both sets of hooks go in before ShowScreen, also on a reused screen, so that the activation
    // already works with the current ones.
    screen->SetHooks(hooks);
    screen->SetBenchHooks(bench_hooks);
    screen->ShowScreen();
    return screen;
}

}  // namespace corvanta

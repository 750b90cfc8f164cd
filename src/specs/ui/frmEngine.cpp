/*
 * Builds the engine screen and moves its data between the boxes, the stored test and the engine
 * files. For a recalculation, the boxes are read into an EngineForm, the calculations change that
 * form, and the results go back to the boxes together with the states that show, hide or enable
 * them. Commands that save, calculate or pick an example first store the boxes, because those
 * steps work on the test and not on the widgets. form_filling_ and type_list_guard_ are raised
 * while code changes the lists, so that the list handler can tell such changes from the user's
 * choices. Activation fills the screen from the test and must end with the example colours, which
 * depend on the list choices and may hide boxes again.
 */
#include "specs/ui/frmEngine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "library/ui/library_dialogs.h"
#include "model/combo_lists.h"
#include "model/file_util.h"
#include "model/range_latch.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "platform/box_text.h"
#include "platform/outside_stand_ins.h"
#include "model/entry_limits.h"
#include "platform/print_capture.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "specs/engine_screen.h"
#include "specs/screen_print.h"
#include "specs/ui/example_screens.h"

namespace corvanta {

namespace {

constexpr int kFieldWidth = 62;
constexpr int kMaxCommentChars = 300;

// The row number is also the spec number of the intake box, and the exhaust box beside it is row +
// 22, so one caption serves both. A row outside 0..8 gives an empty text.
const char* CamRowCaption(int row) {
    static const char* rows[9] = {"Centerline, deg", "Duration",         "Opening",
                                  "Closing",         "Max Lobe Lift",    "Actual Lash",
                                  "Rocker Arm Ratio", "Gross Valve Lift, in", "Use Cam File"};
    return row >= 0 && row <= 8 ? rows[row] : "";
}

// A hidden widget keeps its place in the grid, so the columns do not jump when ShowStates hides
// the timing boxes of one side.
void RetainSizeWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// Takes out the carriage return of each CR LF pair: "a\r\nb" becomes "a\nb". A carriage return
// without a line feed after it is kept.
QString CommentsForBox(const std::string& stored) {
    std::string lf;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
        lf += stored[i];
    }
    return ToQt(lf);
}

// The way back from CommentsForBox: a carriage return goes before each line feed, so "a\nb" grows
// from three to four characters. It expects bare line feeds, since a carriage return already there
// would be doubled.
std::string CommentsStored(const QString& box) {
    std::string out;
    for (char c : FromQt(box)) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Opening, closing and gross valve lift of the intake side (2, 3, 7) and of the exhaust side (the
// same + 22). Leaving one of these boxes tells UpdateEngineForm that a lift or timing value was
// typed.
bool IsTimingLeave(int spec) {
    return spec == 2 || spec == 3 || spec == 7 || spec == 24 || spec == 25 || spec == 29;
}

}  // namespace

// The layout has to exist before the menus, hooks and lists, which work on its widgets. The boxes
// get their values later, in Form_Activate.
frmEngine::frmEngine(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : SpecScreen(kSecEngine, state, prompt, stack, parent), lib_(lib) {
    setWindowTitle("Engine Specs");
    keep_typed_on_fill_ = true;
    BuildLayout();
    BuildMenus();
    SetFileHooks({});
    // Both change flags are kept over the filling of the lists and put back after it, so that
    // opening the screen does not count as a change of the test or the engine.
    const int test_changed = state_.test.TestChanged;
    const int engine_changed = state_.test.EngineChanged;
    FillEngineCombos();
    state_.test.TestChanged = test_changed;
    state_.test.EngineChanged = engine_changed;
    // TimerTick runs twice a second for as long as the screen is loaded. Form_Unload stops the
    // timer, and the screen owns it as its parent.
    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, [this]() { TimerTick(); });
    timer_->start();
}

// The comments box is a child widget and is destroyed after this destructor has run. Cutting its
// connections here keeps a late textChanged from calling CommentsEdited on a half-destroyed
// screen.
frmEngine::~frmEngine() {
    if (comments_) QObject::disconnect(comments_, nullptr, this, nullptr);
}

QLabel* frmEngine::Label3(int index) const { return index >= 0 && index < 3 ? readout_[index] : nullptr; }

// Only the lobe lift and the compression ratio have a Calc button; other specs give null.
QPushButton* frmEngine::ClcBttn(int spec) const {
    if (spec == kIntakeLobeLift) return calc_[0];
    if (spec == kCompressionRatio) return calc_[1];
    return nullptr;
}

// The hooks get the address of opening_example_ and not its present value, because OpenEngine sets
// the flag anew around each opening. The blanking callback holds this screen, so the hooks must
// not be used after it is gone.
void frmEngine::SetFileHooks(const FileHooks& hooks) {
    file_hooks_ =
        OwnFileHooks(hooks, kFileEngine, [this]() { BlankControls(); }, kExampleEngineFolder, &opening_example_);
}

// Without a calculation menu to open, the Calc buttons are hidden. ClcBttn_Click makes the same
// test, so a click before the hooks are set does nothing.
void frmEngine::SetEngineHooks(EngineScreenHooks hooks) {
    engine_hooks_ = std::move(hooks);
    for (QPushButton* b : calc_) b->setVisible(static_cast<bool>(engine_hooks_.open_calc_menu));
}

// ---------------------------------------------------------------- building

void frmEngine::BuildLayout() {
    auto* central = new QWidget;
    central->setObjectName("frmEngineClient");
    auto field = [this](int spec, int width = kFieldWidth) {
        QLineEdit* e = MakeTextField(spec);
        e->setFixedWidth(width);
        RetainSizeWhenHidden(e);
        return e;
    };

    // Cam Specs: rows 0..8, intake and exhaust (spec + 22), then the cam file rows.
    QGroupBox* cam = MakeFrame("Frame3D5", "Cam Specs");
    auto* g = new QGridLayout(cam);
    g->setVerticalSpacing(3);
    auto* intake = new QLabel("Intake");
    intake->setObjectName("Label1(2)");
    auto* exhaust = new QLabel("Exhaust");
    exhaust->setObjectName("Label1(3)");
    g->addWidget(intake, 0, 2);
    g->addWidget(exhaust, 0, 3);
    // Grid row 0 holds the headings, so each spec row sits one lower: row 4, the lobe lift, is in
    // grid row 5 with the boxes of specs 4 and 26.
    for (int row = 0; row <= 8; ++row) {
        QLabel* caption = MakeCaption(row, CamRowCaption(row));
        RetainSizeWhenHidden(caption);
        // The lobe lift caption gives up its second column to the Calc button; the other captions
        // span both.
        if (row == kIntakeLobeLift) {
            g->addWidget(caption, row + 1, 0);
            calc_[0] = new QPushButton("Calc");
            calc_[0]->setObjectName("ClcBttn(4)");
            calc_[0]->setFixedWidth(40);
            connect(calc_[0], &QPushButton::clicked, this, [this]() { ClcBttn_Click(kIntakeLobeLift); });
            g->addWidget(calc_[0], row + 1, 1);
        } else {
            g->addWidget(caption, row + 1, 0, 1, 2);
        }
        // The last row is a choice of the cam source, so it has lists where the rows above have
        // text boxes.
        if (row == 8) {
            QComboBox* in = MakeList(kIntakeCamSource, false);
            QComboBox* ex = MakeList(kExhaustCamSource, false);
            in->setFixedWidth(kFieldWidth + 100);
            ex->setFixedWidth(kFieldWidth + 100);
            g->addWidget(in, row + 1, 2);
            g->addWidget(ex, row + 1, 3);
        } else {
            g->addWidget(field(row), row + 1, 2);
            g->addWidget(field(row + 22), row + 1, 3);
        }
    }
    // The two file specs must follow one another, since side 1 is reached as kIntakeCamFile + 1.
    // Command1_Click counts on the same order. Grid rows 10 and 11 come right after the nine spec
    // rows.
    for (int side = 0; side < 2; ++side) {
        const int spec = kIntakeCamFile + side;
        QLabel* caption = MakeCaption(spec, side == 0 ? "Int. File" : "Exh. File");
        g->addWidget(caption, 10 + side, 0);
        pick_[side] = new QPushButton("Pick");
        pick_[side]->setObjectName(QString("Command1(%1)").arg(side));
        pick_[side]->setFixedWidth(48);
        connect(pick_[side], &QPushButton::clicked, this, [this, side]() { Command1_Click(side); });
        g->addWidget(pick_[side], 10 + side, 1);
        g->addWidget(field(spec, 2 * kFieldWidth + 60), 10 + side, 2, 1, 2);
    }
    g->setColumnStretch(0, 1);

    // General Cam Specs.
    QGroupBox* general = MakeFrame("Frame3D2", "General Cam Specs");
    auto* g2 = new QGridLayout(general);
    g2->addWidget(MakeCaption(kEngineCamType, "Type"), 0, 0);
    QComboBox* type = MakeList(kEngineCamType, false);
    type->setMinimumWidth(220);
    g2->addWidget(type, 0, 1);
    const char* list_captions[] = {"Profile Type", "Valve Train", "Total Cam Advance"};
    // The specs run on from kTimingLiftPoint, so the captions above must stay in spec order. A new
    // entry between them would shift the later captions to the wrong lists.
    for (int k = 0; k < 3; ++k) {
        const int spec = kTimingLiftPoint + k;
        g2->addWidget(MakeCaption(spec, list_captions[k]), k + 1, 0);
        QComboBox* list = MakeList(spec, spec == kCamAdvance);
        list->setMinimumWidth(170);
        g2->addWidget(list, k + 1, 1);
    }
    g2->addWidget(MakeCaption(kExhaustLashSpec, "Designed Valve Lash, in"), 4, 0);
    g2->addWidget(field(kExhaustLashSpec), 4, 1, Qt::AlignLeft);
    g2->addWidget(MakeCaption(kLobeSeparation, "Lobe Separation, deg"), 5, 0);
    g2->addWidget(field(kLobeSeparation), 5, 1, Qt::AlignLeft);
    g2->setColumnStretch(1, 1);

    // General Engine Specs with the read-outs.
    QGroupBox* engine = MakeFrame("Frame3D3", "General Engine Specs");
    auto* g3 = new QGridLayout(engine);
    g3->addWidget(MakeCaption(kBore, "Bore,in"), 0, 0);
    g3->addWidget(field(kBore), 0, 1);
    g3->addWidget(MakeCaption(kStroke, "Stroke,in"), 0, 2, 1, 2);
    g3->addWidget(field(kStroke), 0, 4);
    g3->addWidget(MakeCaption(kCylinders, "# Cyl"), 1, 0);
    g3->addWidget(field(kCylinders), 1, 1);
    g3->addWidget(MakeCaption(kCompressionRatio, "C.R."), 1, 2);
    calc_[1] = new QPushButton("Calc");
    calc_[1]->setObjectName("ClcBttn(20)");
    calc_[1]->setFixedWidth(40);
    connect(calc_[1], &QPushButton::clicked, this, [this]() { ClcBttn_Click(kCompressionRatio); });
    g3->addWidget(calc_[1], 1, 3);
    g3->addWidget(field(kCompressionRatio), 1, 4);
    g3->addWidget(MakeCaption(kRodLength, "Connecting Rod Length, in"), 2, 0, 1, 4);
    g3->addWidget(field(kRodLength), 2, 4);
    auto* readouts = new QHBoxLayout;
    const char* headings[] = {"Cu In", "CCs", "Chamber CCs"};
    for (int k = 0; k < 3; ++k) {
        auto* heading = new QLabel(headings[k]);
        heading->setObjectName(QString("Label5(%1)").arg(k));
        readout_[k] = new QLabel;
        readout_[k]->setObjectName(QString("Label3(%1)").arg(k));
        readout_[k]->setFrameShape(QFrame::Panel);
        readout_[k]->setFrameShadow(QFrame::Sunken);
        readout_[k]->setMinimumWidth(50);
        readouts->addWidget(heading);
        readouts->addWidget(readout_[k], 1);
    }
    g3->addLayout(readouts, 3, 0, 1, 5);

    // Engine Comments.
    QGroupBox* comments_frame = MakeFrame("Frame3D4", "Engine Comments");
    auto* c = new QVBoxLayout(comments_frame);
    comments_ = new LimitedTextEdit;
    comments_->SetLimit(kMaxCommentChars, false, [this]() {
        prompt_.Message(TextCutText(kMaxCommentChars), kAppTitle, Buttons::OK, Icon::Exclamation);
    });
    comments_->setObjectName("Text1");
    // The Tab key goes on to the next field; without this it would type a tab into the comments.
    comments_->setTabChangesFocus(true);
    comments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    comments_->setMinimumHeight(comments_->fontMetrics().lineSpacing() * 4 + 12);
    connect(comments_, &QPlainTextEdit::textChanged, this, [this]() { CommentsEdited(); });
    c->addWidget(comments_);

    help_frame_ = MakeHelpFrame();

    strip_ = new QLabel;
    strip_->setObjectName("Label6(0)");
    strip_->setAlignment(Qt::AlignCenter);
    strip_->setFixedHeight(strip_->fontMetrics().lineSpacing() * 2 + 6);
    // The strip keeps its height while hidden, so that showing it for a printout does not push the
    // frames above it around.
    RetainSizeWhenHidden(strip_);
    strip_->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(cam);
    left->addWidget(help_frame_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(general);
    right->addWidget(engine);
    right->addWidget(comments_frame, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* page = new QVBoxLayout(central);
    page->addLayout(columns);
    page->addWidget(strip_);

    // Down the intake column (0..8), down the exhaust column (22..30), then the other frames. Spec
    // 16 is not in the list.
    std::vector<int> order;
    for (int row = 0; row <= 8; ++row) order.push_back(row);
    for (int row = 0; row <= 8; ++row) order.push_back(row + 22);
    for (int spec : {9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21}) order.push_back(spec);
    FinishBuilding(central, order);
    // The user cannot type a lobe separation. ShowForm can still write it, because setting the
    // text works on a disabled box.
    if (QLineEdit* separation = SpecData(kLobeSeparation)) separation->setEnabled(false);
    if (QLabel* separation = SpecName(kLobeSeparation)) separation->setEnabled(false);
    // The pattern's unused buttons keep out of the way of the Pick buttons' names.
    for (int i = 0; i < 5; ++i)
        if (QPushButton* hidden = SpecScreen::Command1(i); hidden && hidden != pick_[0] && hidden != pick_[1])
            hidden->setObjectName(QString("Command1Unused(%1)").arg(i));
}

void frmEngine::BuildMenus() {
    QMenu* file = FileMenu();
    // The base screen must have made both actions already, as they are looked up by object name.
    // Print set-up is the anchor before which the new commands go.
    QAction* print = findChild<QAction*>("mnuPrint");
    QAction* setup = findChild<QAction*>("mnuPrintSetup");
    // New, the opens and saves, a divider, printer set-up, Print and the worksheet.
    AddMenuCommand(file, "mnuNew", "New", setup, [this]() { mnuNew_Click(); });
    AddMenuCommand(file, "mnuOpenExample", "Open Example Engine", setup, [this]() { mnuOpenExample_Click(); });
    open_saved_ = AddMenuCommand(file, "mnuOpen", "Open Saved Engine", setup, [this]() { mnuOpenSaved_Click(); });
    save_ = AddMenuCommand(file, "mnuSave", "Save Engine", setup, [this]() { mnuSave_Click(); });
    save_as_ = AddMenuCommand(file, "mnuSaveAs", "Save Engine As", setup, [this]() { mnuSaveAs_Click(); });
    file->insertSeparator(setup);
    // Removing an action only detaches it from the menu, so adding it again moves Print to the
    // end, behind the printer set-up. The worksheet command then follows it.
    file->removeAction(print);
    file->addAction(print);
    AddMenuCommand(file, "mnuPrintWorksheet", "Print Blank Worksheet", nullptr,
                   [this]() { mnuPrintWorksheet_Click(); });
}

// ---------------------------------------------------------------- lists

int frmEngine::ListIndex(int spec) const {
    // A spec without a list and a list without a choice both give -1, so callers cannot tell them
    // apart.
    QComboBox* list = cmbSpecData(spec);
    return list ? list->currentIndex() : -1;
}

// Rebuilds the Type list from the stored test and not from the entry on show. Callers that change
// the stored type must do so before calling it.
void frmEngine::FillCamTypeList() {
    ComboSource source;
    source.install = state_.paths.install;
    source.metric = state_.prefs.Metric();
    source.OemEdition = state_.OemEdition;
    QComboBox* list = cmbSpecData(kEngineCamType);
    // A stored type of "2" stands for a loaded example, the same index that ColourExampleSpecs
    // tests. Its name spec is then passed along, and -1 otherwise.
    const int extra = Trim(state_.test.Spec(kSecEngine, kEngineCamType)) == "2" ? kEngineExampleName : -1;
    const SpecComboFill fill = FillSpecCombos(prompt_, source, state_.ComboList, state_.test, kSecEngine,
                                              kEngineCamType, extra);
    // Clearing, adding entries and setting the index can each signal a new choice. ListChoice
    // hands this flag to DecideEngineListChoice, so the signals are not taken for the user's
    // choice.
    form_filling_ = 1;
    list->clear();
    for (const std::string& entry : fill.entries) list->addItem(ToQt(entry));
    // Any value below -1 is turned into -1, which shows the list without a choice.
    list->setCurrentIndex(fill.selected >= -1 ? fill.selected : -1);
    form_filling_ = 0;
}

// Refills the lists of the engine section. Apart from the Type list, which gets its stored choice,
// they are left without a choice, so the caller has to set the choices afterwards. Form_Activate
// runs it again after an engine file was read, and clearing EngineFileRead at the end keeps that
// to once for each file.
void frmEngine::FillEngineCombos() {
    ComboSource source;
    source.install = state_.paths.install;
    source.metric = state_.prefs.Metric();
    source.OemEdition = state_.OemEdition;
    const int start = state_.test.SectionStart[kSecEngine];
    form_filling_ = 1;
    for (int spec = 0; spec <= kEngineLastSpec; ++spec) {
        if (state_.test.SpecKind[static_cast<size_t>(start + spec)] != kKindList || spec == kEngineCamType) continue;
        QComboBox* list = cmbSpecData(spec);
        if (!list) continue;
        // The text is taken before the clearing, which would empty an editable list's box, and is
        // put back after the entries are in.
        const QString text = list->currentText();
        list->clear();
        const SpecComboFill fill = FillSpecCombos(prompt_, source, state_.ComboList, state_.test, kSecEngine, spec, -1);
        for (const std::string& entry : fill.entries) list->addItem(ToQt(entry));
        list->setCurrentIndex(-1);
        if (list->isEditable()) list->setEditText(text);
    }
    form_filling_ = 0;
    // This call sets form_filling_ back to 0 when it ends, so it must come after the loop. Inside
    // the loop it would drop the flag while other lists are still being filled.
    FillCamTypeList();
    state_.fileio.EngineFileRead = 0;
}

// Leaves the Type list with its two fixed entries, 0 and 1, and no example. The colours follow the
// choice as it stands on entry, and BlankControls has already set that to -1, so the example
// colour goes away.
void frmEngine::ResetCamTypeList() {
    ColourExampleSpecs();
    QComboBox* list = cmbSpecData(kEngineCamType);
    form_filling_ = 1;
    list->clear();
    list->addItem("Use Specs in this Menu");
    list->addItem("Pick an Example");
    list->setCurrentIndex(-1);
    form_filling_ = 0;
    for (QLabel* r : readout_) r->clear();
}

// Index 2 of the Type list means that a loaded example is shown. With any other index the style is
// empty, which takes an earlier colour off again.
void frmEngine::ColourExampleSpecs() {
    const bool example = ListIndex(kEngineCamType) == 2;
    const QString style = example ? QString("color: %1;").arg(kExampleColour) : QString();
    for (int spec = 0; spec <= kEngineLastSpec; ++spec) {
        // The cam advance and the specs from bore to rod length keep their normal look, example or
        // not.
        if (spec == kCamAdvance || (spec >= kBore && spec <= kRodLength)) continue;
        if (spec < 20)
            if (QLabel* caption = SpecName(spec)) caption->setStyleSheet(style);
        if (spec <= 13 || spec == 15 || spec == 16 || spec >= 22) {
            if (QLineEdit* e = SpecData(spec)) e->setStyleSheet(style);
            if (QComboBox* l = cmbSpecData(spec)) l->setStyleSheet(style);
        }
    }
    // At Beginner Level an example's detail specs are not shown.
    if (state_.config.BeginnerLevel == 1) {
        for (int spec : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 16, 17}) {
            if (QLabel* caption = SpecName(spec)) caption->setVisible(!example);
            if (QLineEdit* e = SpecData(spec)) e->setVisible(!example);
            if (QComboBox* l = cmbSpecData(spec)) l->setVisible(!example);
        }
    }
}

// Only the Type list is rebuilt here. type_list_guard_ covers the setting of the choice because
// FillCamTypeList has already dropped form_filling_ by then.
void frmEngine::RefillSpecList(int spec) {
    if (spec != kEngineCamType) return;
    FillCamTypeList();
    type_list_guard_ = 1;
    SetListChoice(kEngineCamType, CInt(state_.test.SpecNum(kSecEngine, kEngineCamType)));
    type_list_guard_ = 0;
    ColourExampleSpecs();
}

// The order matters: the stored example is cleared first because the list is built from the test,
// then choice 0 is set under the guard, and the colours come last because they read the list's
// index.
void frmEngine::ClearExample() {
    ClearLoadedExample(state_.test);
    FillCamTypeList();
    type_list_guard_ = 1;
    SetListChoice(kEngineCamType, 0);
    type_list_guard_ = 0;
    ColourExampleSpecs();
}

// ---------------------------------------------------------------- derivations

EngineForm frmEngine::FormFromScreen() const {
    // A snapshot of the boxes, including hidden and disabled ones. Specs without a text box keep
    // the form's initial value.
    EngineForm form;
    for (int spec = 0; spec < kEngineFieldCount; ++spec)
        if (QLineEdit* e = SpecData(spec)) form.field[static_cast<size_t>(spec)] = FromQt(e->text());
    form.intake_source = ListIndex(kIntakeCamSource);
    form.exhaust_source = ListIndex(kExhaustCamSource);
    form.lift_point = ListIndex(kTimingLiftPoint);
    form.valve_train = ListIndex(kValveTrain);
    if (QComboBox* advance = cmbSpecData(kCamAdvance)) form.advance = FromQt(advance->currentText());
    form.metric = state_.prefs.Metric();
    // The captions of specs 1 to 3 travel with the form because ShowForm writes them back after a
    // calculation.
    for (int spec = 1; spec <= 3; ++spec)
        if (QLabel* caption = SpecName(spec)) form.caption[static_cast<size_t>(spec)] = FromQt(caption->text());
    return form;
}

// Writes back the specs named in written, and marks a change just where the text differs. A
// recalculation that gives the same values therefore does not make the engine count as changed.
void frmEngine::ShowForm(const EngineForm& form, const std::vector<int>& written) {
    for (int spec : written) {
        if (spec == kCamAdvance) {
            QComboBox* advance = cmbSpecData(kCamAdvance);
            const QString text = ToQt(form.advance);
            if (advance->currentText() != text) {
                // The index is set first because choosing an entry replaces the edit text. A value
                // that is no entry gives index -1, and the next line then puts the text in as if
                // typed.
                advance->setCurrentIndex(advance->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
                advance->setEditText(text);
                MarkChanged();
            }
            continue;
        }
        QLineEdit* e = SpecData(spec);
        if (!e) continue;
        const QString text = ToQt(form.field[static_cast<size_t>(spec)]);
        if (e->text() == text) continue;
        e->setText(text);
        MarkChanged();
    }
    // An empty caption in the form leaves the one on the screen alone.
    for (int spec = 1; spec <= 3; ++spec)
        if (QLabel* caption = SpecName(spec); caption && !form.caption[static_cast<size_t>(spec)].empty())
            caption->setText(ToQt(form.caption[static_cast<size_t>(spec)]));
}

// Shows what follows from the calculated form but is no spec value: the read-outs and which
// widgets are shown, enabled or bold. It marks no change.
void frmEngine::ShowStates(const EngineForm& form) {
    for (int k = 0; k < 3; ++k) readout_[k]->setText(ToQt(form.readout[static_cast<size_t>(k)]));
    const EngineFormStates& s = form.states;
    for (int spec : {kIntakeLash, kExhaustLash, kExhaustLashSpec})
        if (QLineEdit* e = SpecData(spec)) e->setEnabled(s.lash_enabled);
    // The exhaust lash has no caption of its own; it shares the one of the intake lash row.
    for (int spec : {kIntakeLash, kExhaustLashSpec})
        if (QLabel* caption = SpecName(spec)) caption->setEnabled(s.lash_enabled);
    // Each side hides its own boxes, for row 7 the boxes 7 and 29. The shared caption is greyed
    // only when both sides are hidden.
    for (int spec : {1, 2, 3, 4, 7}) {
        if (QLineEdit* e = SpecData(spec)) e->setVisible(s.intake_timing_shown);
        if (QLabel* caption = SpecName(spec)) caption->setEnabled(s.intake_timing_shown || s.exhaust_timing_shown);
        if (QLineEdit* e = SpecData(spec + 22)) e->setVisible(s.exhaust_timing_shown);
    }
    // The file boxes are the opposite of the timing boxes: a side has either its timing values on
    // show or its cam file and Pick button enabled.
    EnableSpec(kIntakeCamFile, !s.intake_timing_shown);
    pick_[0]->setEnabled(!s.intake_timing_shown);
    EnableSpec(kExhaustCamFile, !s.exhaust_timing_shown);
    pick_[1]->setEnabled(!s.exhaust_timing_shown);
    calc_[0]->setEnabled(s.lobe_calc_enabled);
    for (int spec = kBore; spec <= kRodLength; ++spec) {
        if (QLineEdit* e = SpecData(spec)) {
            // Starting from the box's present font changes the weight and keeps the family and
            // size.
            QFont f = e->font();
            f.setBold(s.geometry_bold);
            e->setFont(f);
        }
    }
}

// The full round of a recalculation: read the boxes, calculate, write the values, then set the
// states. The flag says that the user has just typed a lift, opening or closing.
void frmEngine::RunUpdateEngineForm(bool lift_or_timing_typed) {
    EngineForm form = FormFromScreen();
    const std::vector<int> written = UpdateEngineForm(form, lift_or_timing_typed);
    ShowForm(form, written);
    ShowStates(form);
}

// Gives false when the advance is refused. The focus is then back on the advance list, and callers
// such as AfterListLeave skip the rest of the recalculation.
bool frmEngine::RunUpdateCamAdvance(bool from_advance) {
    EngineForm form = FormFromScreen();
    const CamAdvanceResult r = UpdateCamAdvance(form, from_advance, prompt_, FromQt(focus_combo_text_));
    std::vector<int> written = r.written;
    // A refused advance is added to the written specs, so that the list shows the text the form
    // now holds even if the calculation did not name it.
    if (!r.accepted) written.push_back(kCamAdvance);
    ShowForm(form, written);
    if (!r.accepted) {
        if (QComboBox* advance = cmbSpecData(kCamAdvance)) advance->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// The advance goes first because the form update reads the boxes anew and so works with the timing
// values just written. It runs even when the advance was refused.
void frmEngine::AfterAdvanceChoice() {
    RunUpdateCamAdvance(true);
    RunUpdateEngineForm(false);
}

// ---------------------------------------------------------------- activation and storing

void frmEngine::Form_Activate() {
    // The lists are rebuilt here only after an engine file was read; otherwise those of the
    // constructor stay.
    if (state_.fileio.EngineFileRead == 1) FillEngineCombos();
    StepA();
    setWindowTitle(ToQt(PrepareEngineTitle(state_.files, state_.prefs.DataPath)));
    SetComments(state_.test.EngineComments);
    StepB();
    // The Type list shows the loaded example's entry, which the comparison may have just added.
    FillCamTypeList();
    // List choices made while the fields are filled must not start a recalculation on half-filled
    // boxes. The two updates below do it once everything is in.
    form_filling_ = 1;
    StepC();
    form_filling_ = 0;
    const bool beginner = state_.config.BeginnerLevel == 1;
    // The save and open commands for the user's own engines are hidden at Beginner Level.
    // SaveEngineFile refuses there as well, since New can lead to it too.
    for (QAction* a : {open_saved_, save_, save_as_}) a->setVisible(!beginner);
    type_list_guard_ = 0;
    FocusField(0);
    RunUpdateEngineForm(false);
    RunUpdateCamAdvance(false);
    // This has to follow the form update. ShowStates may show the timing boxes 1 to 4, which must
    // be hidden again for an example at Beginner Level.
    ColourExampleSpecs();
    StepD();
    StepE();
    // Tip 8 comes up only while its entry in TipShown is 0, and ChildFormUp is raised just for the
    // length of the call.
    if (state_.config.TipShown[8] == 0 && hooks_.show_tip) {
        state_.ChildFormUp = 1;
        state_.TipNumber = 8;
        hooks_.show_tip(8);
        state_.ChildFormUp = 0;
    }
    InputTip();
    CommandsIntroTip();
    IntroQuestionTip();
}

// Brings the stored test up to date with the boxes. Call it before a step that reads the test,
// such as a save, the calculation menu or the worksheet. The comments are stored separately
// because they are no numbered spec.
void frmEngine::StoreEngineForm() {
    StoreSpecFields(state_.test, traits_, FieldValues());
    state_.test.EngineComments = CommentsStored(BoxText(comments_));
    FieldsStored();
}

// The timer stops first, so that no tick changes the advance text while the fields are being
// stored.
void frmEngine::Form_Unload() {
    timer_->stop();
    StoreEngineForm();
    if (state_.StartingNewTest == 1 && hooks_.show_new_test) hooks_.show_new_test();
}

// The reference lets the base screen set the engine's own flag directly when a field changes.
int& frmEngine::ScreenChangeFlag() { return state_.test.EngineChanged; }

QString frmEngine::WarningCaption(int spec) const {
    // Exhaust specs 22..30 take the caption of their intake row: 24 gives row 2, "Opening".
    const int row = spec >= 22 && spec <= 30 ? spec - 22 : spec;
    QLabel* caption = SpecName(row);
    return caption ? caption->text() : QString();
}

// ---------------------------------------------------------------- fields

bool frmEngine::SkipCheckOnce(int spec) {
    (void)spec;
    // A one-time pass that OpenEngine sets: the first check after it is skipped, whatever the
    // spec, and the next ones run as usual.
    if (skip_range_check_ != 1) return false;
    skip_range_check_ = 0;
    return true;
}

void frmEngine::AfterTextLeave(int spec, const QString& old_text) {
    QLineEdit* e = SpecData(spec);
    if (!e || closing_) return;
    // An emptied box and the two cam file names never ask about a loaded example; they go straight
    // to the recalculation.
    const bool plain = e->text().isEmpty() || spec == kIntakeCamFile || spec == kExhaustCamFile;
    if (!plain && TypedChangeAsksExample(spec, FromQt(old_text), FromQt(e->text()),
                                         state_.test.Spec(kSecEngine, kEngineExampleMark), state_.RangeWarned)) {
        // Saying no puts the old text back and returns without a recalculation, since the derived
        // values still belong to that text. Saying yes drops the example and keeps the typed
        // value.
        if (!AskChangeExampleSpecs(prompt_, state_.test.Spec(kSecEngine, kEngineExampleName))) {
            const RangeWarnedKeeper keeper(state_.RangeWarned);
            state_.RangeWarned = -1;
            e->setText(old_text);
            // Its entry starts again from the old text: the screen closing before the focus event
            // comes does not take the field as changed and ask again.
            TakeFocusBack(spec);
            return;
        }
        ClearExample();
    }
    RunUpdateEngineForm(IsTimingLeave(spec));
}

void frmEngine::ListChoice(int spec, int index) {
    // The decision is made in DecideEngineListChoice from this snapshot, and the code below
    // carries it out step by step. The order counts: a refused question or a picked example
    // returns before anything is recalculated.
    EngineListContext c;
    c.LastListIndex = last_list_index_;
    c.FormFilling = form_filling_;
    c.TypeListGuard = type_list_guard_;
    c.example_loaded = Val(state_.test.Spec(kSecEngine, kEngineExampleMark)) != 0;
    c.RangeWarned = state_.RangeWarned;
    const EngineListDecision d = DecideEngineListChoice(spec, index, c);
    if (d.mark_changed) {
        state_.test.TestChanged = 1;
        state_.AutoSavePending = 1;
        state_.test.EngineChanged = 1;
        ColourExampleSpecs();
    }
    if (d.ask_example) {
        if (!AskChangeExampleSpecs(prompt_, state_.test.Spec(kSecEngine, kEngineExampleName))) {
            // RangeWarned is -1 while the former entry is put back. Should that change lead into
            // this method again, the decision sees the mark in its context.
            state_.RangeWarned = -1;
            SetListChoice(spec, last_list_index_);
            if (QComboBox* list = cmbSpecData(spec); list && list->isEnabled()) list->setFocus(Qt::OtherFocusReason);
            state_.RangeWarned = 0;
            return;
        }
        ClearExample();
    }
    // Picking an example is a command and no lasting choice, so the list first returns to the
    // entry before it: a last index of 2 goes back to 2, and -1 becomes 0.
    if (d.pick_example) {
        type_list_guard_ = 1;
        SetListChoice(kEngineCamType, last_list_index_ >= 0 ? last_list_index_ : 0);
        type_list_guard_ = 0;
        state_.ChildFormUp = 1;
        PickCamExample();
        return;
    }
    if (d.clear_example) ClearExample();
    if (!d.recalculate) return;
    // The index is kept only for choices that recalculate, so it holds the last accepted entry,
    // the one a refusal returns to.
    last_list_index_ = ListIndex(spec);
    AfterAdvanceChoice();
    // Read after the recalculation, which may have changed the text. TimerTick and AfterListLeave
    // use it to refill an emptied advance.
    if (spec == kCamAdvance) last_advance_text_ = cmbSpecData(kCamAdvance)->currentText();
}

// An advance left empty gets its last text back before the calculation reads it. A refused advance
// ends here, with the focus back on the list.
void frmEngine::AfterListLeave(int spec) {
    QComboBox* list = cmbSpecData(spec);
    if (!list) return;
    if (spec == kCamAdvance && list->currentText().isEmpty() && !last_advance_text_.isEmpty()) list->setEditText(last_advance_text_);
    if (!RunUpdateCamAdvance(true)) return;
    RunUpdateEngineForm(false);
}

// Refills an advance that has become empty. The kept text is cleared once used, so this happens
// one time until ListChoice records a text again.
void frmEngine::TimerTick() {
    QComboBox* advance = cmbSpecData(kCamAdvance);
    if (!advance || !advance->currentText().isEmpty() || last_advance_text_.isEmpty()) return;
    advance->setEditText(last_advance_text_);
    last_advance_text_.clear();
}

// ---------------------------------------------------------------- comments

void frmEngine::SetComments(const std::string& text) {
    // The flag keeps CommentsEdited from writing back during the fill. Callers may pass the stored
    // comments themselves, which would otherwise be overwritten while they are being shown.
    setting_comments_ = true;
    comments_->Fill(CommentsForBox(text));
    setting_comments_ = false;
}

// Runs at each edit of the box, so the stored comments are up to date even before the screen is
// stored.
void frmEngine::CommentsEdited() {
    if (setting_comments_ || closing_) return;
    // The engine comments follow the box; editing them is no change of the specs.
    state_.test.EngineComments = CommentsStored(BoxText(comments_));
}

// ---------------------------------------------------------------- example library

void frmEngine::PickCamExample() {
    ExampleLibraryState& lib = lib_;
    // If the user stops here, or no example folder is found below, the library state keeps its
    // former folders.
    if (!AskStopPickingExample(prompt_, lib.ExampleWarnShown, state_.test.EngineChanged)) return;
    const std::optional<ExampleFolders> folders =
        ChooseExampleFolders(prompt_, state_.paths.install, state_.prefs.PrefValues[4], state_.prefs.EngProgPath);
    if (!folders) return;
    lib.ExampleFolder = folders->folder.string();
    lib.ExampleComboFolder = folders->combo.string();
    lib.ExampleTextFolder = folders->text.string();
    // The boxes are stored before the library opens, so that what the user typed is in the test
    // while another screen is up.
    StoreEngineForm();
    lib.ExampleKind = "cam";
    lib.ExampleCategory = 1;
    state_.ChildFormUp = 1;
    lib_.ShowTip = hooks_.show_tip;
    // A hook takes the place of the built-in library screen completely.
    if (engine_hooks_.open_example_library) {
        engine_hooks_.open_example_library();
        return;
    }
    OpenExampleLibrary(state_, lib_, prompt_, stack_, this);
}

// ---------------------------------------------------------------- commands

void frmEngine::Command1_Click(int index) {
    if (index != 0 && index != 1) return;
    state_.ChildFormUp = 1;
    const std::string side = index == 0 ? "Intake" : "Exhaust";
    QLineEdit* name_box = SpecData(kIntakeCamFile + index);
    const std::filesystem::path cams = state_.paths.home / kCamFolder;
    const std::filesystem::path start = CamPickStartFolder(FromQt(name_box->text()), cams);
    const std::string title = "Pick " + side + " Cam File";
    CamFileDetector& detector = detector_ ? *detector_ : disk_detector_;
    // A file that is refused shows the reason and the user is asked again, from the same start
    // folder. The loop ends with a cancelled dialog, a detection Result of -20 or an accepted
    // file; only the last changes the name box.
    for (;;) {
        std::optional<std::string> chosen;
        if (engine_hooks_.pick_cam_file) {
            chosen = engine_hooks_.pick_cam_file(start.string(), title);
        } else {
            FileDialogAsk ask;
            ask.parent = this;
            ask.title = ToQt(title);
            ask.start = ToQt(start.string());
            ask.filter = "Typical Cam Dr (*.c*);;Typical CompCam (*.DAT);;All Files (*)";
            const QString file = RunFileDialog(ask);
            if (!file.isEmpty()) chosen = FromQt(file);
        }
        if (!chosen || chosen->empty()) return;
        const CamFileDetection found = detector.DetectCamFileType(0, *chosen, prompt_);
        if (found.Result == -20) return;
        if (const std::optional<std::string> refusal = CamPickRefusal(found.Kind, *chosen)) {
            prompt_.Message(*refusal, "", Buttons::OK);
            continue;
        }
        name_box->setText(ToQt(CamPickFieldText(*chosen, cams)));
        MarkChanged();
        return;
    }
}

void frmEngine::ClcBttn_Click(int spec) {
    if (!engine_hooks_.open_calc_menu) return;
    state_.ChildFormUp = 1;
    // The compression ratio button passes 6 without a question. For the lobe lift the user's
    // answer gives the type, and 0 leaves without opening the menu.
    int type = 6;
    if (spec == kIntakeLobeLift) {
        type = AskLobeLiftSide(prompt_);
        if (type == 0) return;
    }
    StoreEngineForm();
    engine_hooks_.open_calc_menu(type);
}

// Empties the widgets and not the stored test. Even the comments stay stored, because SetComments
// holds back the handler that would copy them.
void frmEngine::BlankControls() {
    form_filling_ = 1;
    for (int spec = 0; spec <= kEngineLastSpec; ++spec) {
        if (QComboBox* list = cmbSpecData(spec)) {
            // The cam sources go to their first entry and the other lists to no choice. A form
            // update hides the cam timing boxes of a source that is not chosen.
            list->setCurrentIndex(spec == kIntakeCamSource || spec == kExhaustCamSource ? 0 : -1);
            if (list->isEditable()) list->setEditText(QString());
        } else if (QLineEdit* e = SpecData(spec)) {
            e->clear();
        }
    }
    form_filling_ = 0;
    SetComments("");
    setWindowTitle("Engine Specs  [ Untitled ]");
    // This comes last because its colouring reads the Type list, which the loop above has set to
    // no choice.
    ResetCamTypeList();
}

void frmEngine::mnuNew_Click() {
    FileRequest& io = state_.fileio;
    switch (AskNewEngine(prompt_, state_.test.EngineChanged)) {
        case NewEngineChoice::Cancel:
            return;
        case NewEngineChoice::SaveThenBlank:
            io.FileKind = kFileEngine;
            // The mark travels with the request: SaveEngineFile reads it to leave the engine path
            // alone after such a save.
            io.BlankAfterSave = 1;
            SaveEngineFile();
            return;
        case NewEngineChoice::Blank:
            io.FileKind = kFileEngine;
            BlankSpecFile(state_, Files());
            // FileKind is the engine only for the length of the call; afterwards file requests
            // mean the test again.
            io.FileKind = kFileTest;
            return;
    }
}

// There are two ways through. With an own open form in the hooks, the method returns at once and
// leaves the request as set up for that form. With the system dialog, the file has been dealt with
// when OpenSpecFile returns, so the request is put back and the screen is filled here.
void frmEngine::OpenEngine(int example) {
    FileRequest& io = state_.fileio;
    skip_range_check_ = 1;
    io.OpenExampleFile = example;
    io.FileKind = kFileEngine;
    io.BlankAfterSave = 0;
    state_.ChildFormUp = 1;
    io.OpenFailed = 0;
    const bool own_dialog = static_cast<bool>(Files().ShowOpenForm);
    io.UseWinDialog = own_dialog ? 0 : 1;
    if (!own_dialog) StoreEngineForm();
    // The file hooks hold the address of this flag, so it must be set before OpenSpecFile and
    // dropped right after it.
    opening_example_ = example == 1;
    int mode = kOpenDialog;
    OpenSpecFile(state_, prompt_, mode, Files());
    opening_example_ = false;
    if (own_dialog) return;
    io.FileKind = kFileTest;
    // mode starts as kOpenDialog. The screen is filled anew only if OpenSpecFile has turned it
    // into kOpenGiven and reported no failure.
    if (mode == kOpenGiven && io.OpenFailed == 0) Form_Activate();
    state_.ChildFormUp = 0;
}

void frmEngine::mnuOpenSaved_Click() { OpenEngine(0); }

void frmEngine::mnuOpenExample_Click() { OpenEngine(1); }

void frmEngine::mnuSave_Click() {
    // The test ignores case and outer blanks, so " Untitled " counts as well as an empty title.
    // Such an engine has no name to save under and takes the same way as Save As.
    if (UCase(Trim(state_.files.EngineTitle)) == "UNTITLED" || Trim(state_.files.EngineTitle).empty()) {
        state_.fileio.FileKind = kFileEngine;
        SaveEngineFile();
        return;
    }
    FileRequest& io = state_.fileio;
    StoreEngineForm();
    io.BlankAfterSave = 0;
    io.FileKind = kFileEngine;
    // Mode 2 without a dialog is for an engine that already has its title; SaveEngineFile uses
    // mode 0 and lets the user name the file.
    io.SaveMode = 2;
    io.UseWinDialog = 0;
    SaveSpecFile(state_, prompt_, Files());
    io.FileKind = kFileTest;
    setWindowTitle(ToQt(PrepareEngineTitle(state_.files, state_.prefs.DataPath)));
}

void frmEngine::mnuSaveAs_Click() {
    state_.fileio.FileKind = kFileEngine;
    state_.fileio.BlankAfterSave = 0;
    SaveEngineFile();
}

void frmEngine::SaveEngineFile() {
    FileRequest& io = state_.fileio;
    if (state_.config.BeginnerLevel == 1) {
        prompt_.Message(SharedTexts().BeginnerSaveMsg, "Beginner Level Help", Buttons::OK);
        // A save refused at Beginner Level also drops the pending blanking, or a later save would
        // still carry it.
        io.BlankAfterSave = 0;
        return;
    }
    StoreEngineForm();
    io.SaveMode = 0;
    state_.ChildFormUp = 1;
    io.FileKind = kFileEngine;
    const bool own_dialog = static_cast<bool>(Files().ShowSaveForm);
    io.UseWinDialog = own_dialog ? 0 : 1;
    // Read before the save, because SaveSpecFile works on the same request and may change it.
    const bool blank_after = io.BlankAfterSave == 1;
    SaveSpecFile(state_, prompt_, Files());
    if (own_dialog) return;
    // The path moves to the new file only if something was written. After a save for New the
    // screen no longer shows that file, so the path is left alone.
    if (io.SaveWritten == 1 && !blank_after) state_.files.EnginePath = JoinPath(io.LastDlgFolder, io.CheckedName);
    io.FileKind = kFileTest;
    io.BlankAfterSave = 0;
    Form_Activate();
}

// ---------------------------------------------------------------- printing

void frmEngine::DressForPrint(const std::string& comment, bool printing) {
    // The strip text is stored with CR LF line ends, and the label gets plain line feeds.
    if (printing) {
        strip_->setText(ToQt(EnginePrintStrip(comment, state_.prefs.TitleComment[0], state_.prefs.TitleComment[1]))
                            .replace("\r\n", "\n"));
        strip_->show();
    } else {
        strip_->hide();
    }
}

void frmEngine::mnuPrint_Click() {
    PrintScreenPicture([this](const std::string&) { return Label2()->text(); },
                       [this](const std::string& comment, bool printing) { DressForPrint(comment, printing); });
}

// Does the filling part of Form_Activate by hand, without the recalculation, the focus and the
// tips, because this copy is only there to be pictured.
void frmEngine::PrepareBlankCopy(const std::string& comment) {
    setWindowTitle(ToQt(PrepareEngineTitle(state_.files, state_.prefs.DataPath)));
    StepB();
    FillCamTypeList();
    // The fields are blanked as they stand: lists left without a choice do not run the form's
    // update (which would hide the cam timing boxes of a cam source not chosen), so the worksheet
    // has a box for every timing value to be written in by hand.
    form_filling_ = 1;
    StepC();
    form_filling_ = 0;
    SetComments("");
    DressForPrint(comment, true);
    // The copy has not been shown, so its style and layouts are not settled yet. Polishing it,
    // activating the layouts and sending its waiting events gives the widgets their final places
    // before the picture is taken.
    ensurePolished();
    for (QLayout* l : findChildren<QLayout*>()) l->activate();
    if (layout()) layout()->activate();
    QApplication::sendPostedEvents(this);
}

// The new screen works on the state, library and stack inside the BlankCopy, so the whole object
// must be kept until the picture is taken. The prompt is shared with this screen.
std::unique_ptr<frmEngine::BlankCopy> frmEngine::MakeBlankCopy(const std::string& comment) {
    auto copy = std::make_unique<BlankCopy>();
    copy->state = state_;
    TestTables& t = copy->state.test;
    const int start = t.SectionStart[kSecEngine];
    // A list spec is blanked with "-1", the index of no choice. Text specs get an empty text, and
    // so does the cam advance, which is a list whose text can be edited.
    for (int i = 0; i <= kEngineLastSpec; ++i)
        t.Spec(kSecEngine, i) = t.SpecKind[static_cast<size_t>(start + i)] == kKindList && i != kCamAdvance ? "-1" : "";
    t.EngineComments.clear();
    copy->lib = lib_;
    copy->screen = std::make_unique<frmEngine>(copy->state, copy->lib, prompt_, copy->stack);
    copy->screen->resize(size());
    copy->screen->PrepareBlankCopy(comment);
    return copy;
}

void frmEngine::mnuPrintWorksheet_Click() {
    // The boxes are stored before the question, so a cancelled comment still leaves the test up to
    // date. The changed flags below are set only when a worksheet is made.
    StoreEngineForm();
    const std::optional<std::string> comment = AskPrintComment(prompt_, "Worksheet Comment");
    if (!comment) return;
    BeginPrintHold();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QImage picture;
    {
        // The picture is taken of a blank copy of this screen over a copy of the program state:
        // the fields on show and the specs behind them stay as they are whatever happens while
        // the printout waits.
        const std::unique_ptr<BlankCopy> copy = MakeBlankCopy(*comment);
        picture = GrabFormImage(copy->screen.get());
    }
    QApplication::restoreOverrideCursor();
    PrintPicture(picture);
    // As after any worksheet of the screen, the test and the engine count as changed.
    state_.test.TestChanged = 1;
    state_.test.EngineChanged = 1;
    state_.AutoSavePending = 1;
    EndPrintHold();
}

// ---------------------------------------------------------------- opening

frmEngine* OpenEngineSpecs(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack,
                           const SpecScreenHooks& hooks,
                           const FileHooks& file_hooks, const EngineScreenHooks& engine_hooks) {
    // A visible engine screen is used again with the new hooks, but it keeps the state, library,
    // prompt and stack it was made with; those arguments count only for a new screen.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* open = qobject_cast<frmEngine*>(w); open && open->isVisible()) {
            open->SetHooks(hooks);
            open->SetFileHooks(file_hooks);
            open->SetEngineHooks(engine_hooks);
            open->ShowScreen();
            return open;
        }
    }
    auto* screen = new frmEngine(state, lib, prompt, stack);
    // The hooks go in before the screen is shown, because activation already uses them, for
    // instance to show its tip.
    screen->SetHooks(hooks);
    screen->SetFileHooks(file_hooks);
    screen->SetEngineHooks(engine_hooks);
    screen->ShowScreen();
    return screen;
}

}  // namespace corvanta

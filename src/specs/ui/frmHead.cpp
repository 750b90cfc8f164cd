/*
 * Builds the Head Specs window and moves its data between the widgets and the shared program
 * state. Activation fills the fields from the stored test, and StoreHeadForm writes them back
 * before a save, before the head-number menu or the system Open dialog runs, and when the screen
 * unloads. A changed port dimension or port shape goes through UpdateHeadForm, which recomputes
 * the related port fields of that side. Filling by code fires the same signals as typing, so
 * head_filling_ and setting_comments_ must be up during a fill. File commands pass their request
 * through state_.fileio, whose fields have to be set before the open or save call.
 */
#include "specs/ui/frmHead.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "calcmenu/record_menus.h"
#include "library/ui/library_dialogs.h"
#include "model/combo_lists.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/text_conv.h"
#include "model/entry_limits.h"
#include "platform/box_text.h"
#include "platform/qt_services.h"
#include "platform/text_codec.h"
#include "specs/customer_list.h"
#include "specs/head_geometry.h"
#include "specs/head_screen.h"

namespace corvanta {

namespace {

constexpr int kFieldWidth = 80;
constexpr int kListWidth = 190;
constexpr int kMaxCommentChars = 300;  // a line break counts as two characters, as it is stored

// The comments as stored (CR LF line breaks) and as the box shows them (LF).
QString CommentsForBox(const std::string& stored) {
    // Only a CR directly followed by LF is dropped, so a lone CR stays. The stored text "a", CR,
    // LF, "b" of four characters becomes three in the box; CommentsText puts the CR back.
    std::string lf;
    lf.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
        lf += stored[i];
    }
    return KeepNumbersWhole(ToQt(lf));
}

// sizePolicy() returns a copy, so the changed policy has to be set again to take effect. Widgets
// treated this way leave a gap when hidden instead of letting their neighbours move up.
void RetainSizeWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace

frmHead::frmHead(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : SpecScreen(kSecHead, state, prompt, stack, parent) {
    setWindowTitle("Head Specs");
    BuildLayout();
    BuildMenus();
    // Even with no hooks from a caller, file_hooks_ gets this screen's own set here, so it is
    // filled before a menu command can use it.
    SetFileHooks({});

    // Loading: the cylinder count in effect for the recorded data, then the lists.
    loaded_cyl_index_ = LoadedCylIndexFromSpec(state_.test.Spec(kSecHead, kHeadCylinders));
    // Fills only the entries; no list has a choice yet. The recorded choices arrive with the first
    // Form_Activate.
    FillLists();
}

frmHead::~frmHead() {
    // The comment box is a child widget and is destroyed by the base class, after the members of
    // frmHead are gone. Without the disconnect, a textChanged sent that late would run
    // CommentsEdited on a half-destroyed screen.
    if (comments_) QObject::disconnect(comments_, nullptr, this, nullptr);
}

// The frames are numbered from 1 as in their object names, so slot 0 of the array is not handed
// out; an index outside 1..4 gives nullptr.
QGroupBox* frmHead::Frame3D(int index) const { return index >= 1 && index <= 4 ? frames_[index] : nullptr; }

void frmHead::SetFileHooks(const FileHooks& hooks) {
    given_hooks_ = hooks;
    // The wrapped hooks hold a lambda on this screen and the address of opening_example_, so they
    // must not be used after the screen is gone. OpenHead raises that flag around its open call.
    file_hooks_ = OwnFileHooks(hooks, kFileHead, [this]() { BlankControls(); }, kExampleHeadFolder, &opening_example_);
}

void frmHead::SetHeadHooks(HeadScreenHooks hooks) {
    // The argument is moved from here, so the lines below must read head_hooks_ and not hooks.
    head_hooks_ = std::move(hooks);
    if (head_details_) head_details_->setEnabled(static_cast<bool>(head_hooks_.show_head_details));
    // With the head-number menu the number is shown in Label4 and changed through the menu.
    const bool menu = static_cast<bool>(head_hooks_.open_calc_menu);
    if (QLineEdit* box = SpecData(kHeadNumber)) box->setVisible(!menu);
    // The typing box and Label4 share one grid cell, so their visibility is set to opposite
    // values; showing both would draw one over the other.
    head_number_->setVisible(menu);
}

void frmHead::Label4_Click() {
    if (!head_hooks_.open_calc_menu) return;
    if (!AskChangeHeadNumber(state_, prompt_)) return;
    // The fields are stored before the menu opens, so that it starts from what is on the screen
    // and not from the values of the last store.
    StoreHeadForm();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    head_hooks_.open_calc_menu();
}

Clock& frmHead::TheClock() {
    // A clock set from outside wins. Otherwise a QtClock is made on the first call and kept for
    // later ones.
    if (clock_) return *clock_;
    if (!own_clock_) own_clock_ = std::make_unique<QtClock>();
    return *own_clock_;
}

// ---------------------------------------------------------------- building

void frmHead::BuildLayout() {
    auto* central = new QWidget;
    central->setObjectName("frmHeadClient");

    // Keeps the place of a hidden field, which matters for the port height: it disappears when the
    // port is not rectangular, and the rows below must not jump.
    auto field = [this](int spec) {
        QLineEdit* e = MakeTextField(spec);
        e->setFixedWidth(kFieldWidth);
        RetainSizeWhenHidden(e);
        return e;
    };
    auto list = [this](int spec, bool editable = false) {
        QComboBox* c = MakeList(spec, editable);
        c->setMinimumWidth(kListWidth);
        // With this policy the width does not follow the longest entry, so refilling a list leaves
        // the layout alone.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };

    // The two port frames: the same ten rows, exhaust spec = intake spec + 10.
    const char* captions[] = {"Layout",           "Valve Diameter, in",    "Stem Diameter, in",
                              "Throat Diameter, in", "Avg Seat Angle, deg", "Port Shape",
                              "Port Volume, ccs", "Avg Port Diameter, in", "Avg Port Height, in",
                              "Port Length, in"};
    // side is the spec number of a frame's first row and k the row. Row 7, the port diameter, is
    // therefore spec 7 for the intake and spec 17 for the exhaust. The order of captions must
    // match the order of the specs.
    for (int side : {0, static_cast<int>(kHeadExhaustSide)}) {
        const int index = side == 0 ? 1 : 2;
        QGroupBox* frame = MakeFrame(QString("Frame3D%1").arg(index), side == 0 ? "Intake" : "Exhaust");
        frames_[index] = frame;
        auto* g = new QGridLayout(frame);
        for (int k = 0; k <= 9; ++k) {
            const int spec = side + k;
            QLabel* caption = MakeCaption(spec, captions[k]);
            RetainSizeWhenHidden(caption);
            g->addWidget(caption, k, 0);
            // Layout and port shape are chosen from lists; the other eight rows are typed.
            if (k == 0 || k == kPortShapePos)
                g->addWidget(list(spec), k, 1);
            else
                g->addWidget(field(spec), k, 1, Qt::AlignLeft);
        }
        g->setColumnStretch(0, 1);
    }

    // Cylinder Numbering, with the preview.
    QGroupBox* cylinders = MakeFrame("Frame3D3", "Cylinder Numbering");
    frames_[3] = cylinders;
    auto* g3 = new QGridLayout(cylinders);
    g3->addWidget(MakeCaption(kHeadCylinders, "Number of Cylinders to Test"), 0, 0);
    g3->addWidget(list(kHeadCylinders), 0, 1);
    g3->addWidget(MakeCaption(kHeadFirstCylinder, "Starting #"), 1, 0);
    g3->addWidget(list(kHeadFirstCylinder), 1, 1);
    g3->addWidget(MakeCaption(kHeadCylinderStep, "\tStep Size"), 2, 0);
    g3->addWidget(list(kHeadCylinderStep), 2, 1);
    g3->addWidget(MakeCaption(kHeadPreview, "Cyl # Preview"), 3, 0);
    // The preview is a label, not a field: ShowCylinderList works its text out from the three
    // lists above it, and nothing is stored from it.
    preview_ = MakeClickLabel("Label1", "");
    preview_->setFrameShape(QFrame::Panel);
    preview_->setFrameShadow(QFrame::Sunken);
    preview_->setMargin(2);
    g3->addWidget(preview_, 3, 1);
    g3->setColumnStretch(0, 1);

    // Head #, Customer and Comments.
    QGroupBox* head = MakeFrame("Frame3D4", "Head #, Customer and Comments");
    frames_[4] = head;
    auto* g4 = new QGridLayout(head);
    g4->addWidget(MakeCaption(kHeadNumber, "Head #"), 0, 0);
    // The head number is typed in its box until the head-number menu takes it over; Label4 is the
    // display that menu shows instead.
    QLineEdit* number = MakeTextField(kHeadNumber);
    number->setMinimumWidth(kListWidth);
    g4->addWidget(number, 0, 1);
    number->setMaxLength(30);
    head_number_ = MakeClickLabel("Label4", "");
    head_number_->setFrameShape(QFrame::Panel);
    head_number_->setFrameShadow(QFrame::Sunken);
    head_number_->setMargin(2);
    head_number_->hide();
    g4->addWidget(head_number_, 0, 1);
    // Label4 follows the hidden box, so code that sets the head number needs to write only the
    // box.
    connect(number, &QLineEdit::textChanged, head_number_, &QLabel::setText);
    g4->addWidget(MakeCaption(kHeadCustomer, "Customer"), 1, 0);
    g4->addWidget(list(kHeadCustomer, true), 1, 1);
    auto* comments_caption = new QLabel("Head Comments");
    comments_caption->setObjectName("Text1Caption");
    g4->addWidget(comments_caption, 2, 0, 1, 2);
    comments_ = new LimitedTextEdit;
    // At most 300 characters as they are stored (a line break counts two).
    comments_->SetLimit(kMaxCommentChars, true, [this]() {
        prompt_.Message(TextCutText(kMaxCommentChars), kAppTitle, Buttons::OK, Icon::Exclamation);
    });
    comments_->setObjectName("Text1");
    // Tab moves the focus on instead of putting a tab character into the comments.
    comments_->setTabChangesFocus(true);
    comments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for at least four lines of text, plus 12 pixels for the margins and frame.
    comments_->setMinimumHeight(comments_->fontMetrics().lineSpacing() * 4 + 12);
    connect(comments_, &QPlainTextEdit::textChanged, this, [this]() { CommentsEdited(); });
    g4->addWidget(comments_, 3, 0, 1, 2);
    g4->setColumnStretch(0, 1);
    g4->setRowStretch(3, 1);

    help_frame_ = MakeHelpFrame();
    // Room for the longest help text and for the printout's three lines of notes, so that the
    // screen keeps its layout whatever the help line shows.
    Label2()->setFixedHeight(Label2()->fontMetrics().lineSpacing() * 4 + 8);

    // The print label across the foot: hidden, but its room kept so the screen does not move when
    // it is shown for the printout.
    print_label_ = new QLabel;
    print_label_->setObjectName("Label3");
    print_label_->setAlignment(Qt::AlignCenter);
    print_label_->setFixedHeight(print_label_->fontMetrics().lineSpacing() + 6);
    RetainSizeWhenHidden(print_label_);
    print_label_->hide();

    auto* ports = new QHBoxLayout;
    ports->addWidget(frames_[1], 1);
    ports->addWidget(frames_[2], 1);
    auto* lower = new QHBoxLayout;
    auto* lower_left = new QVBoxLayout;
    lower_left->addWidget(cylinders);
    lower_left->addWidget(help_frame_, 1);
    lower->addLayout(lower_left, 1);
    lower->addWidget(head, 1);
    auto* rows = new QVBoxLayout(central);
    rows->addLayout(ports);
    rows->addLayout(lower, 1);
    rows->addWidget(print_label_);

    std::vector<int> order;
    // The focus runs through specs 0 to 22 first, which covers both port frames and the cylinder
    // lists, then to the head number and the customer.
    for (int spec = 0; spec <= 22; ++spec) order.push_back(spec);
    order.push_back(kHeadNumber);
    order.push_back(kHeadCustomer);
    FinishBuilding(central, order);
    // The comment box is not a spec and has no place in the order list, so it is linked in after
    // the customer by hand.
    if (QWidget* customer = cmbSpecData(kHeadCustomer)) setTabOrder(customer, comments_);
}

void frmHead::BuildMenus() {
    QMenu* file = FileMenu();
    // The print and setup actions are looked up by object name, so they have to exist before this
    // runs. They mark the places where the head commands go into the File menu.
    QAction* print = findChild<QAction*>("mnuPrint");
    QAction* setup = findChild<QAction*>("mnuPrintSetup");
    if (print) print->setText("&Print");

    AddMenuCommand(file, "mnuNew", "&New Head", print, [this]() { mnuNew_Click(); });
    AddMenuCommand(file, "mnuOpenExample", "Open Example Head", print, [this]() { mnuOpenExample_Click(); });
    AddMenuCommand(file, "mnuOpen", "&Open Head", print, [this]() { mnuOpen_Click(); });
    AddMenuCommand(file, "mnuSave", "&Save Head", print, [this]() { mnuSave_Click(); });
    AddMenuCommand(file, "mnuSaveAs", "Save Head &As", print, [this]() { mnuSaveAs_Click(); });
    file->insertSeparator(print);
    AddMenuCommand(file, "mnuPrintWorksheet", "Print Blank Worksheet", setup, [this]() { mnuPrintWorksheet_Click(); });

    QAction* help = findChild<QAction*>("mnuHelp");
    head_details_ = new QAction("Head Details  ", menuBar());
    head_details_->setObjectName("mnuHeadDetails");
    menuBar()->insertAction(help, head_details_);
    connect(head_details_, &QAction::triggered, this, [this]() { mnuHeadDetails_Click(); });
    // Stays disabled until SetHeadHooks brings a function that shows the details.
    head_details_->setEnabled(false);
}

void frmHead::FillLists() {
    ComboSource source;
    source.install = state_.paths.install;
    source.metric = state_.prefs.Metric();
    source.OemEdition = state_.OemEdition;
    const int start = state_.test.SectionStart[kSecHead];
    for (int spec = 0; spec <= kHeadCustomer; ++spec) {
        // SpecKind is one array for all sections, so the spec number needs the start of the head
        // section added. Typed specs are passed over.
        if (state_.test.SpecKind[start + spec] != kKindList) continue;
        QComboBox* list = cmbSpecData(spec);
        if (!list) continue;
        list->clear();
        if (spec == kHeadCustomer) {
            // The customer names come from a file in the home folder, and the customer of the
            // loaded test is handed to the loader as well.
            for (const std::string& name :
                 LoadCustomerList(CustomerListPath(state_.paths.home), state_.test.Spec(kSecHead, kHeadCustomer)))
                list->addItem(ToQt(name));
        } else {
            const SpecComboFill fill =
                FillSpecCombos(prompt_, source, state_.ComboList, state_.test, kSecHead, spec, -1);
            for (const std::string& entry : fill.entries) list->addItem(ToQt(entry));
        }
        // Qt selects the first entry as soon as an empty list gets one. Going back to -1 keeps a
        // list blank until a real choice is set, so the first entry cannot pass for recorded data.
        list->setCurrentIndex(-1);
    }
}

// ---------------------------------------------------------------- activation and storing

void frmHead::Form_Activate() {
    // The order matters: the comments and fields are filled first, then the port labels and the
    // cylinder preview, which read the list choices, and the tips come after the screen is
    // complete.
    StepA();
    setWindowTitle(ToQt(PrepareHeadTitle(state_.files, state_.prefs.DataPath)));
    SetComments(state_.test.HeadComments);
    frames_[4]->show();
    StepB();
    // While StepC puts values into the fields, UpdateHeadForm returns at once; otherwise the
    // filling could recompute port values from a half-filled side.
    head_filling_ = true;
    StepC();
    head_number_->setText(SpecData(kHeadNumber)->text());
    head_filling_ = false;
    // Must come after head_filling_ is down, or the recalculation would do nothing. UpdateHeadForm
    // sets the intake labels itself, so only the exhaust side is left to do. Clearing the flag
    // makes this happen once per request.
    if (state_.HeadRecalcIntake == 1) {
        UpdateHeadForm(kHeadIntakeShape);
        state_.HeadRecalcIntake = 0;
        SetPortShapeLabels(kHeadExhaustSide);
    } else {
        SetPortShapeLabels(0);
        SetPortShapeLabels(kHeadExhaustSide);
    }
    ShowCylinderList();
    FirstVisitTip();
    InputTip();
    StepD();
    StepE();
    CommandsIntroTip();
    IntroQuestionTip();
}

void frmHead::StoreHeadForm() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The namespace is needed: the member of the same name hides the free function that does the
    // storing.
    corvanta::StoreHeadForm(state_.test, FieldValues(), CommentsText(), loaded_cyl_index_,
                            CustomerListPath(state_.paths.home), prompt_);
    QApplication::restoreOverrideCursor();
}

void frmHead::Form_Unload() {
    // Stored before the new-test screen is shown, so that screen finds the head data already in
    // the program state.
    StoreHeadForm();
    if (state_.StartingNewTest == 1 && hooks_.show_new_test) hooks_.show_new_test();
}

int& frmHead::ScreenChangeFlag() { return state_.test.HeadChanged; }

bool frmHead::ApplyCaption(int spec) const { return spec != kHeadPreview; }

// ---------------------------------------------------------------- fields

int frmHead::ListIndex(int spec) const {
    QComboBox* list = cmbSpecData(spec);
    // A spec without a list gives -1, the same as a list with nothing chosen, so callers need no
    // separate check.
    return list ? list->currentIndex() : -1;
}

void frmHead::ListChoice(int spec, int index) {
    // Choosing the entry that was already set raises no change flags, though the preview and port
    // labels below are still refreshed. Going from index 3 to index 1 in the cylinder count asks
    // first, unless RangeWarned is -1; going from 1 to 3 does not ask.
    if (index != last_list_index_) {
        // Fewer cylinders: the data of the dropped ones go when the fields are stored.
        if (spec == kHeadCylinders && state_.RangeWarned != -1 && index < last_list_index_ &&
            !ConfirmCylinderReduction(prompt_, last_list_index_, index)) {
            // A refused reduction puts the old entry back and leaves before the change flags and
            // last_list_index_ are touched.
            SetListChoice(spec, last_list_index_);
            return;
        }
        state_.test.TestChanged = 1;
        state_.AutoSavePending = 1;
        state_.test.HeadChanged = 1;
    }
    // The next choice is compared with this one, so two reductions in a row are each asked about.
    last_list_index_ = index;
    if (spec == kHeadCylinders || spec == kHeadFirstCylinder || spec == kHeadCylinderStep || spec == kHeadCustomer)
        ShowCylinderList();
    if (spec == kHeadIntakeShape || spec == kHeadExhaustShape) UpdateHeadForm(spec);
}

void frmHead::AfterTextLeave(int spec, const QString& old_text) {
    // The remainder gives the row within a side: spec 17 becomes row 7. The upper limit in the
    // next test is needed because higher specs, such as 26 with remainder 6, would otherwise look
    // like port rows. Rows before the port volume do not enter the calculation.
    const int k = spec % kHeadExhaustSide;
    if (spec > kHeadExhaustShape + 4 || k < kPortVolumePos) return;
    // Compared as numbers, so retyping 2.50 as 2.5 does not recompute the other port fields.
    if (Val(FromQt(old_text)) != Val(FromQt(SpecData(spec)->text()))) UpdateHeadForm(spec);
}

void frmHead::ShowCylinderList() {
    preview_->setText(ToQt(
        CylinderPreviewText(ListIndex(kHeadCylinders), ListIndex(kHeadFirstCylinder), ListIndex(kHeadCylinderStep))));
}

void frmHead::SetPortShapeLabels(int side) {
    // side is 0 or kHeadExhaustSide, not a spec. The shape is kept in a member shared by both
    // sides and holds that of the latest call, so UpdateHeadForm calls this for its own side just
    // before using it.
    side_port_shape_ = ListIndex(side + kPortShapePos);
    const bool rectangular = IsRectangularPort(side_port_shape_);
    // The height row shows only for a rectangular port. The caption of the size row changes with
    // it, as that one field is a diameter or a width-type dimension depending on the shape, and
    // also with the units.
    if (QLineEdit* height = SpecData(side + kPortHeightPos)) height->setVisible(rectangular);
    if (QLabel* caption = SpecName(side + kPortHeightPos)) caption->setVisible(rectangular);
    if (QLabel* caption = SpecName(side + kPortSizePos))
        caption->setText(ToQt(PortSizeCaption(rectangular, state_.prefs.Metric())));
}

void frmHead::UpdateHeadForm(int spec) {
    if (head_filling_) return;
    // Splits the spec into side and row: 17 gives the exhaust side and row 7. The calculation sees
    // only the row, so the same code serves both ports.
    const int side = spec < kHeadExhaustSide ? 0 : kHeadExhaustSide;
    const int position = spec - side;
    SetPortShapeLabels(side);
    auto text = [this, side](int pos) { return FromQt(SpecData(side + pos)->text()); };
    const PortFields in{text(kPortVolumePos), text(kPortSizePos), text(kPortHeightPos), text(kPortLengthPos)};
    const PortGeometryResult r = UpdatePortGeometry(in, position, IsRectangularPort(side_port_shape_),
                                                    state_.prefs.Metric(), state_.prefs.PrefValues[1]);
    // Without a change the fields keep the text as typed, and no tip is shown. With one, all four
    // are written from the result, including the one just edited.
    if (!r.changed) return;
    SpecData(side + kPortVolumePos)->setText(ToQt(r.fields.volume));
    SpecData(side + kPortSizePos)->setText(ToQt(r.fields.size));
    SpecData(side + kPortHeightPos)->setText(ToQt(r.fields.height));
    SpecData(side + kPortLengthPos)->setText(ToQt(r.fields.length));

    // The note on the port-length preference, once.
    if (r.length_tip_words && state_.config.TipShown[9] == 0 && hooks_.show_tip) {
        // The words must be in place before the tip opens. Events are processed before and after
        // it while ChildFormUp is still 1, so focus changes caused by the tip are handled with the
        // flag set.
        state_.TipWords[0] = (*r.length_tip_words)[0];
        state_.TipWords[1] = (*r.length_tip_words)[1];
        state_.ChildFormUp = 1;
        QApplication::processEvents();
        state_.TipNumber = 9;
        hooks_.show_tip(9);
        QApplication::processEvents();
        state_.ChildFormUp = 0;
    }
}

void frmHead::FrameClick(QGroupBox* frame) {
    // Only the port and cylinder frames send the focus away; the comments frame keeps it.
    if (frame == frames_[4]) return;
    SpecScreen::FrameClick(frame);
}

void frmHead::LabelClick(QLabel* label) {
    // The base class goes first, so the preview's help text written below replaces whatever it put
    // in the help line.
    SpecScreen::LabelClick(label);
    if (label == head_number_) Label4_Click();
    if (label == preview_) Label2()->setText(ToQt(CylinderPreviewHelp()));
}

// ---------------------------------------------------------------- comments

void frmHead::SetComments(const std::string& text) {
    // The box sends textChanged while it is being filled. The flag stops CommentsEdited from
    // storing that text and marking the head and test as changed.
    setting_comments_ = true;
    comments_->Fill(CommentsForBox(text));
    setting_comments_ = false;
}

std::string frmHead::CommentsText() const {
    // The reverse of CommentsForBox: number joins are taken out and each LF becomes CR LF, so "a",
    // LF, "b" is stored as four characters. The extra 16 reserved leave room for some line breaks;
    // more only cost a reallocation.
    const std::string lf = FromQt(WithoutNumberJoins(BoxText(comments_)));
    std::string out;
    out.reserve(lf.size() + 16);
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void frmHead::CommentsEdited() {
    // Text filled in by code, or changed while the screen is closing, is no edit by the user. Real
    // edits go to the state at once, without waiting for StoreHeadForm.
    if (setting_comments_ || closing_) return;
    state_.test.HeadComments = CommentsText();
    // A change of the head comments is a change of the head and of the test.
    state_.test.HeadChanged = 1;
    state_.test.TestChanged = 1;
    state_.AutoSavePending = 1;
}

// ---------------------------------------------------------------- head files

void frmHead::BlankControls() {
    for (int spec = 0; spec <= kHeadCustomer; ++spec) {
        if (QComboBox* list = cmbSpecData(spec)) {
            list->setCurrentIndex(-1);
            // A typed customer that is not in the list already has index -1, so setting -1 again
            // would leave its text standing; it is cleared separately.
            if (list->isEditable()) list->setEditText(QString());
        } else if (QLineEdit* edit = SpecData(spec)) {
            edit->clear();
        }
    }
    head_number_->clear();
    SetComments("");
    setWindowTitle(kUntitledHeadCaption);
    // The labels and the preview read the lists, so they are refreshed after those have been
    // emptied.
    SetPortShapeLabels(0);
    SetPortShapeLabels(kHeadExhaustSide);
    ShowCylinderList();
}

void frmHead::mnuNew_Click() {
    FileRequest& io = state_.fileio;
    switch (AskNewHead(prompt_, state_.test.HeadChanged)) {
        case NewHeadChoice::Cancel:
            return;
        case NewHeadChoice::SaveThenBlank:
            // The flag asks for blanking once the save is done. SaveHeadFile clears it when the
            // save is not allowed, so a later save does not blank the head unexpectedly.
            io.BlankAfterSave = 1;
            SaveHeadFile();
            return;
        case NewHeadChoice::Blank:
            // FileKind tells the shared file code which kind it works on. It is head only for the
            // call and goes back to test afterwards.
            io.FileKind = kFileHead;
            BlankSpecFile(state_, Files());
            io.FileKind = kFileTest;
            return;
    }
}

void frmHead::OpenHead(int example) {
    FileRequest& io = state_.fileio;
    io.FileKind = kFileHead;
    io.OpenExampleFile = example;
    io.BlankAfterSave = 0;
    state_.ChildFormUp = 1;
    io.OpenFailed = 0;
    // The program's Open dialog is a screen of its own: this one stores when it loses the focus to
    // it and refills when it comes back. The system dialog runs here, so both happen here.
    const bool own_dialog = static_cast<bool>(Files().ShowOpenForm);
    io.UseWinDialog = own_dialog ? 0 : 1;
    if (!own_dialog) StoreHeadForm();
    opening_example_ = example == 1;
    // OpenSpecFile changes mode: it starts as kOpenDialog and is kOpenGiven when a file was
    // chosen. Only then, and if the open did not fail, are the fields filled again; after a cancel
    // the screen stays as it was.
    int mode = kOpenDialog;
    OpenSpecFile(state_, prompt_, mode, Files());
    opening_example_ = false;
    if (own_dialog) return;
    if (mode == kOpenGiven && io.OpenFailed == 0) Form_Activate();
    state_.ChildFormUp = 0;
}

void frmHead::mnuOpen_Click() { OpenHead(0); }

void frmHead::mnuOpenExample_Click() { OpenHead(1); }

void frmHead::mnuSave_Click() {
    // A head without a file name cannot be written directly, so Save then acts like Save As.
    if (!HeadFileHasName(state_.files.HeadTitle)) {
        SaveHeadFile();
        return;
    }
    FileRequest& io = state_.fileio;
    // Fields first, then the unit mark, then the write: the file is made from the program state,
    // so anything stored after the save would be missing from it.
    StoreHeadForm();
    MarkHeadUnits(state_.test, state_.prefs.Metric());
    io.BlankAfterSave = 0;
    io.SaveMode = 2;
    io.FileKind = kFileHead;
    io.UseWinDialog = 0;
    SaveSpecFile(state_, prompt_, Files());
    io.FileKind = kFileTest;
    // An example head is saved among the user's own heads.
    setWindowTitle(ToQt(PrepareHeadTitle(state_.files, state_.prefs.DataPath)));
}

void frmHead::mnuSaveAs_Click() {
    // Save As never blanks the head, so a request left from New Head is dropped first.
    state_.fileio.BlankAfterSave = 0;
    SaveHeadFile();
}

void frmHead::SaveHeadFile() {
    FileRequest& io = state_.fileio;
    if (!HeadSaveAllowed(prompt_, state_.config.BeginnerLevel)) {
        io.BlankAfterSave = 0;  // New Head's blanking waited for this save
        return;
    }
    StoreHeadForm();
    MarkHeadUnits(state_.test, state_.prefs.Metric());
    io.SaveMode = 0;
    state_.ChildFormUp = 1;
    io.FileKind = kFileHead;
    const bool own_dialog = static_cast<bool>(Files().ShowSaveForm);
    io.UseWinDialog = own_dialog ? 0 : 1;
    // Read before the save, so the test below still knows what was asked for even if the save
    // changes the flag. A blanked head must not take on the path of the file just written.
    const bool blank_after = io.BlankAfterSave == 1;
    SaveSpecFile(state_, prompt_, Files());
    // With the program's own save dialog the result is not handled here, so the path and the
    // request fields are left alone.
    if (own_dialog) return;
    // Saved through the system dialog: the head now has the chosen name (unless New Head blanked it).
    if (io.SaveWritten == 1 && !blank_after) state_.files.HeadPath = JoinPath(io.LastDlgFolder, io.CheckedName);
    io.FileKind = kFileTest;
    io.BlankAfterSave = 0;
    // Fills the screen again from the state, which also renews the window title with the new name.
    Form_Activate();
}

void frmHead::mnuHeadDetails_Click() {
    if (!head_hooks_.show_head_details) return;
    state_.ChildFormUp = 1;
    head_hooks_.show_head_details();
}

// ---------------------------------------------------------------- printing

void frmHead::mnuPrint_Click() {
    // Two callbacks: the first supplies the notes as box text, the second is called with printing
    // true to dress the screen for the picture and with false to undo it.
    PrintScreenPicture(
        [this](const std::string&) {
            std::string notes = HeadPrintNotes(state_.files.TestTitle, state_.files.HeadTitle, TheClock().Now());
            return CommentsForBox(notes);
        },
        [this](const std::string& comment, bool printing) {
            if (printing) {
                // Title and palette are kept before they are changed, as the other branch restores
                // exactly these.
                kept_help_title_ = help_frame_->title();
                kept_help_palette_ = Label2()->palette();
                help_frame_->setTitle("Notes");
                QPalette white = kept_help_palette_;
                white.setColor(QPalette::Window, QColor(255, 255, 255));
                // A label does not paint its Window colour by default, so the white palette would
                // not show without this.
                Label2()->setAutoFillBackground(true);
                Label2()->setPalette(white);
                print_label_->setText(ToQt(HeadPrintLabel(comment)));
                print_label_->show();
            } else {
                help_frame_->setTitle(kept_help_title_);
                Label2()->setPalette(kept_help_palette_);
                Label2()->setAutoFillBackground(false);
                print_label_->hide();
            }
        });
}

// ---------------------------------------------------------------- opening

frmHead* OpenHeadSpecs(AppState& state, Prompt& prompt, ScreenStack& stack, const SpecScreenHooks& hooks,
                       const FileHooks& file_hooks, const HeadScreenHooks& head_hooks) {
    // At most one screen is reused: the first visible one gets the new hooks and comes up again,
    // still with the state it was built on. A hidden one is passed over.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* open = qobject_cast<frmHead*>(w); open && open->isVisible()) {
            open->SetHooks(hooks);
            open->SetFileHooks(file_hooks);
            open->SetHeadHooks(head_hooks);
            open->ShowScreen();
            return open;
        }
    }
    auto* screen = new frmHead(state, prompt, stack);
    // The hooks are set before ShowScreen because activation can already use them, for tips for
    // instance.
    screen->SetHooks(hooks);
    screen->SetFileHooks(file_hooks);
    screen->SetHeadHooks(head_hooks);
    screen->ShowScreen();
    return screen;
}

}  // namespace corvanta

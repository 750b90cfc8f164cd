/*
 * Takes the user from a category of cam examples to specs copied into the current test, through a
 * category dialog, a list of examples and a comparison with the current specs. The windows hand
 * their choices on through the shared ExampleLibraryState, so each step must fill its fields there
 * before the next window is constructed, since the constructors read them at once. The category
 * dialog is modal and local to its caller; the list and comparison windows are created with new,
 * delete themselves on close and stay registered with the ScreenStack until then. Loading ends by
 * closing the comparison, while Back builds a fresh list from the same library state.
 */
#include "specs/ui/example_screens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/combo_lists.h"
#include "model/file_util.h"
#include "model/text_conv.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "report/report_job.h"
#include "specs/example_library.h"
#include "specs/example_list.h"
#include "model/spec_definitions.h"

namespace corvanta {

namespace {

// Window widths below are measured as a number of x characters, which holds only for a font whose
// characters are equally wide.
QFont FixedFont(int points) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamily(InstalledFontFor("Courier New"));
    f.setPointSize(points);
    return f;
}

ComboSource LibrarySource(const AppState& state, const ExampleLibraryState& lib) {
    ComboSource source;
    source.install = state.paths.install;
    source.metric = state.prefs.Metric();
    source.OemEdition = state.OemEdition;
    std::string folder = lib.ExampleComboFolder;
    // The slash is added only to a folder that is set. An empty name stays empty, as a lone "/"
    // would point at the root of the file system.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    source.ExampleComboFolder = folder;
    return source;
}

// Both windows read through here: the list screen passes 0 as the example number, the comparison
// passes the chosen index plus 1, so numbers of single examples start at 1.
ExampleList ReadChosenList(AppState& state, ExampleLibraryState& lib, Prompt& prompt, int example_number) {
    const ComboSource source = LibrarySource(state, lib);
    return LoadExampleList(prompt, source, state.ComboList, lib.ExampleFolder, lib.ExampleListFile, lib.ExampleKind,
                           example_number, IsCamListColumn);
}

}  // namespace

// ---------------------------------------------------------------- categories

frmChos2::frmChos2(AppState& state, ExampleLibraryState& lib, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), lib_(lib), prompt_(prompt) {
    setObjectName("frmChos2");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* title0 = new QLabel("Catagories (groups) of");
    title0->setObjectName("Label3(0)");
    left->addWidget(title0);
    for (int i = 0; i < 2; ++i) {
        lists_[i] = new QListWidget;
        lists_[i]->setObjectName(QString("Chos2(%1)").arg(i));
        connect(lists_[i], &QListWidget::itemClicked, this, [this, i]() {
            // Guards against the handler of one list running again while it is clearing the other.
            if (in_click_) return;
            in_click_ = true;
            // The two lists act as one group: a click in one removes the current row and the
            // selection of the other, so at most one category is highlighted when the button is
            // used.
            lists_[1 - i]->setCurrentRow(-1);
            lists_[1 - i]->clearSelection();
            in_click_ = false;
        });
        connect(lists_[i], &QListWidget::itemDoubleClicked, this, [this, i]() { PickFrom(i); });
    }
    left->addWidget(lists_[0], 1);
    auto* buttons = new QHBoxLayout;
    buttons_[0] = new QPushButton("Use Catagory");
    buttons_[0]->setObjectName("Command1(0)");
    buttons_[1] = new QPushButton("Cancel");
    buttons_[1]->setObjectName("Command1(1)");
    connect(buttons_[0], &QPushButton::clicked, this, [this]() { UseCategory(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() { Cancel(); });
    buttons->addWidget(buttons_[0]);
    buttons->addWidget(buttons_[1]);
    left->addLayout(buttons);
    tip_ = new QLabel;
    tip_->setObjectName("Label1");
    tip_->setWordWrap(true);
    tip_->setFixedWidth(230);
    left->addWidget(tip_);
    columns->addLayout(left);
    user_section_ = new QWidget;
    auto* right = new QVBoxLayout(user_section_);
    right->setContentsMargins(0, 0, 0, 0);
    auto* title1 = new QLabel("Catagories (groups) of");
    title1->setObjectName("Label3(1)");
    title1->hide();  // the user section's own title is never shown
    right->addWidget(title1);
    right->addWidget(lists_[1], 1);
    columns->addWidget(user_section_);
    setLayout(columns);
    // Comes last because it fills and measures the widgets created above.
    Activate();
}

void frmChos2::Activate() {
    ExampleLibraryState& lib = lib_;
    const bool user_library = state_.prefs.PrefValues[4] == 1;
    // The user's own categories need the preference and a level other than beginner; otherwise the
    // whole right-hand section is hidden.
    user_section_->setVisible(user_library && state_.config.BeginnerLevel != 1);
    lists_[0]->clear();
    setWindowTitle("Catagories of Cam Examples");
    for (const ExampleCategoryName& c : CamCategories()) lists_[0]->addItem(c.name);
    // Called for its effect on lib, ahead of the user categories, which are read with the folder
    // and kind held there.
    PrepareCamCategories(lib);
    lists_[1]->clear();
    for (const std::string& name : UserCategoryNames(ReadUserCategories(ToFsPath(lib.ExampleFolder), lib.ExampleKind)))
        lists_[1]->addItem(ToQt(name));
    const std::string where = user_library ? "in either section " : "";
    tip_->setText(ToQt("Tip:  Click on a catagory " + where +
                       "to highlight it, then click on the 'Use Catagory' button, or just Double Click on the "
                       "catagory to pick in one step.  (Catagories are groups of examples, like a group of Chevy "
                       "heads, not individual examples.)"));
    state_.ChildFormUp = 1;
    // A fixed dialog, as large as the sections shown need.
    setFixedSize(sizeHint());
}

void frmChos2::PickFrom(int list) {
    ExampleLibraryState& lib = lib_;
    QListWidgetItem* item = lists_[list]->currentItem();
    if (!item) return;
    if (list == 0) {
        // The row number itself is the category, so the list must keep the order of CamCategories
        // and must not be sorted.
        lib.ExampleCategory = lists_[0]->row(item);
    } else {
        lib.ExampleCategory = lib.UserCategorySlot;
        // The list shows only names, so the categories are read again to find the file that
        // belongs to the chosen one.
        const auto categories = ReadUserCategories(ToFsPath(lib.ExampleFolder), lib.ExampleKind);
        const std::optional<std::string> file = UserCategoryListFile(categories, lib.ExampleKind, FromQt(item->text()));
        lib.ExampleCategoryFiles[static_cast<size_t>(lib.UserCategorySlot)] = file ? *file : FromQt(item->text());
        // A name that no longer has a file leaves -1, the same value Cancel sets, although the
        // dialog still closes as accepted.
        if (!file) lib.ExampleCategory = -1;
    }
    accept();
}

void frmChos2::UseCategory() {
    // A list can have a current item that is not selected, so both are tested; the null test has
    // to come first.
    if (lists_[0]->currentItem() && lists_[0]->currentItem()->isSelected()) {
        PickFrom(0);
    } else if (lists_[1]->currentItem() && lists_[1]->currentItem()->isSelected()) {
        PickFrom(1);
    } else {
        prompt_.Message("You must first choose (click on) a Catagory.", "", Buttons::OK);
    }
}

void frmChos2::Cancel() {
    // The choice is reported through lib and not through the dialog's result, which
    // OpenExampleLibrary does not read, so cancelling has to be written here.
    lib_.ExampleCategory = -1;
    reject();
}

// ---------------------------------------------------------------- example list

frmExample::frmExample(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), lib_(lib), prompt_(prompt), stack_(stack) {
    setObjectName("frmExample");
    // Qt deletes the window once it is closed, so code that creates one must not delete it or keep
    // its pointer beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Examples");
    heading2_ = new QLabel;
    heading2_->setObjectName("Label3");
    heading_ = new QLabel;
    heading_->setObjectName("Label1");
    list_ = new QListWidget;
    list_->setObjectName("lstExample");
    for (QWidget* w : {static_cast<QWidget*>(heading2_), static_cast<QWidget*>(heading_), static_cast<QWidget*>(list_)})
        w->setFont(FixedFont(9));
    // Wide enough for 84 characters of the fixed font, so the font has to be set before this is
    // measured.
    list_->setMinimumSize(QFontMetrics(list_->font()).horizontalAdvance(QString(84, 'x')), 260);
    note_ = new QLabel;
    note_->setObjectName("Label2(0)");
    note_->setWordWrap(true);
    auto* tip = new QLabel(
        "Tip:  Click on Example to highlight it, then click on 'Pick' or 'Delete' button.  Double click to pick "
        "Example in 1 step.");
    tip->setObjectName("Label2(1)");
    tip->setWordWrap(true);
    const char* captions[4] = {"Cancel", "Pick", "Delete", "Print"};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QPushButton(captions[i]);
        buttons_[i]->setObjectName(QString("Command1(%1)").arg(i));
    }
    connect(buttons_[0], &QPushButton::clicked, this, [this]() { close(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() { Pick(); });
    connect(buttons_[3], &QPushButton::clicked, this, [this]() { Print(); });
    connect(list_, &QListWidget::itemClicked, this, [this]() { buttons_[1]->setEnabled(true); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this]() { Pick(); });
    auto* foot = new QHBoxLayout;
    foot->addWidget(note_, 3);
    foot->addWidget(tip, 2);
    auto* grid = new QVBoxLayout;
    auto* row1 = new QHBoxLayout;
    row1->addWidget(buttons_[1]);
    row1->addWidget(buttons_[0]);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(buttons_[2]);
    row2->addWidget(buttons_[3]);
    grid->addLayout(row1);
    grid->addLayout(row2);
    foot->addLayout(grid);
    auto* page = new QVBoxLayout(this);
    page->addWidget(heading2_);
    page->addWidget(heading_);
    page->addWidget(list_, 1);
    page->addLayout(foot);

    // Load: the list of the chosen category.
    state_.ChildFormUp = 1;
    // Pick becomes available with the first click on a line. A double click goes to Pick directly
    // and does not depend on the button.
    buttons_[1]->setEnabled(false);
    // The button stays hidden and has no handler connected; the Delete key is what leads to
    // Delete().
    buttons_[2]->hide();
    const ExampleList list = ReadChosenList(state_, lib_, prompt_, 0);
    // When the header could not be read, the window stays empty and lib keeps the list it held
    // before.
    if (list.header_ok) {
        heading2_->setText(ToQt(list.second_heading));
        heading_->setText(ToQt(list.heading));
        for (const std::string& line : list.lines) list_->addItem(ToQt(line));
        note_->setText(ToQt(list.note));
        // Kept for later: Print takes the parts it does not read from the window from here, and
        // the comparison takes the width of the name column.
        lib_.list = list;
    }
    // The second callback closes this window, unless it is already closing; the flag prevents a
    // second close from inside the first.
    stack_.Register(this, [this]() { state_.ChildFormUp = 1; }, [this]() {
        if (!closing_) close();
    });
    // A fixed dialog, as large as its list needs.
    setFixedSize(sizeHint());
}

// The callbacks registered above hold this pointer, so they have to be gone before the window is.
frmExample::~frmExample() { stack_.Unregister(this); }

void frmExample::Pick() {
    const int row = list_->currentRow();
    if (row < 0) return;
    ExampleLibraryState& lib = lib_;
    // Each example takes three lines, and a click on any of them counts. Row 7 gives index 2,
    // whose first line is row 6.
    lib.ExampleIndex = row / 3;
    QListWidgetItem* first = list_->item(3 * lib.ExampleIndex);
    // Index and line must both be in lib before the comparison is created, because its constructor
    // reads them.
    lib.ExampleChosenLine = first ? FromQt(first->text()) : std::string();
    auto* compare = new frmCmprExmpl(state_, lib_, prompt_, stack_);
    QApplication::processEvents();
    compare->show();
    compare->raise();
    compare->activateWindow();
    stack_.Activate(compare);
    // The list closes last, when the comparison is already shown and active, so the user is not
    // left without a window between the two.
    close();
}

void frmExample::Print() {
    if (!ReadyProgramPrinter(this, prompt_)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QtReportPrinter printer(ProgramPrinter());
    // Starts from the loaded list, then replaces headings and lines with the texts in the window,
    // so the printout shows what the user sees and keeps the other parts of the list.
    ExampleList shown = lib_.list;
    shown.second_heading = FromQt(heading2_->text());
    shown.heading = FromQt(heading_->text());
    shown.lines.clear();
    for (int i = 0; i < list_->count(); ++i) shown.lines.push_back(FromQt(list_->item(i)->text()));
    QtClock clock;
    PrintExampleList(printer, shown, clock.Now());
    // The cursor is restored before a printer failure is reported, so that message does not appear
    // under a wait cursor.
    QApplication::restoreOverrideCursor();
    ReportPrinterFailure(printer, prompt_);
}

// Both paths only explain why nothing is deleted, so neither the list nor its file changes.
void frmExample::Delete() {
    if (state_.config.BeginnerLevel == 1) {
        prompt_.Message("Deleting Examples not available in Beginner Level.", "Beginner Level Help", Buttons::OK);
        return;
    }
    prompt_.Message("Deleting Examples is not available: the example lists of the library are read only.",
                    "Delete Example", Buttons::OK, Icon::Information);
}

void frmExample::keyPressEvent(QKeyEvent* event) {
    // Esc prints the list (the Print button is the screen's cancel button).
    if (event->key() == Qt::Key_Escape) {
        Print();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        Delete();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmExample::closeEvent(QCloseEvent* event) {
    // Set before anything else so that the callback given to the stack sees the close under way
    // and does not start another.
    closing_ = true;
    QWidget::closeEvent(event);
    stack_.Closed(this);
}

// ---------------------------------------------------------------- comparison

frmCmprExmpl::frmCmprExmpl(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack,
                           QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), lib_(lib), prompt_(prompt), stack_(stack) {
    setObjectName("frmCmprExmpl");
    setAttribute(Qt::WA_DeleteOnClose);
    state_.ChildFormUp = 1;
    text_ = new QLabel;
    text_->setObjectName("Label1");
    text_->setFont(FixedFont(9));
    // Without this QLabel guesses the format, and spec text that resembles markup would be drawn
    // as rich text and lose its columns.
    text_->setTextFormat(Qt::PlainText);
    text_->setFrameShape(QFrame::Box);
    text_->setAutoFillBackground(true);
    text_->setBackgroundRole(QPalette::Base);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setMinimumWidth(
        QFontMetrics(text_->font()).horizontalAdvance(QString(static_cast<int>(kComparisonLineChars) + 1, 'x')) + 12);
    auto* load = new QPushButton("Load In These Example Specs");
    load->setObjectName("Command1");
    auto* back = new QPushButton("Back");
    back->setObjectName("Command3");
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("Command2");
    connect(load, &QPushButton::clicked, this, [this]() { Load(); });
    connect(back, &QPushButton::clicked, this, [this]() { Back(); });
    connect(cancel, &QPushButton::clicked, this, [this]() { Cancel(); });
    auto* tip = new QLabel("Tip:  Click on 'Preferences' at the Main Screen, then 'Don't Show Example Comparison' to omit this screen.");
    tip->setObjectName("Label3");
    tip->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(back);
    buttons->addWidget(cancel);
    auto* page = new QVBoxLayout(this);
    page->addWidget(text_, 1);
    page->addLayout(buttons);
    page->addWidget(tip);

    // Must be read before the list is replaced two lines below: the width belongs to the list the
    // chosen line came from. It is 22 when no columns are known.
    const int name_width = lib.list.columns.empty() ? 22 : lib.list.columns[0].width;
    setWindowTitle(ToQt("Compare Current specs with: " + ExampleNameField(lib.ExampleChosenLine, name_width)));
    // From here on lib.list is the one read for the chosen example; both the comparison text and a
    // later Load work from it.
    lib.list = ReadChosenList(state_, lib_, prompt_, lib.ExampleIndex + 1);

    const ComboSource source = LibrarySource(state_, lib_);
    ComparisonSources sources;
    sources.caption = [&lib](int section, int spec) {
        // Reads one record more than the spec number, since specs count from 0: spec 4 needs five
        // records. A shorter file gives an empty caption and no read past the end.
        const SpecDefinitionFile defs = ReadSpecDefinitions(
            FindNoCase(ToFsPath(lib.ExampleTextFolder) / ("help" + std::to_string(section) + ".txt")), spec + 1);
        return static_cast<int>(defs.records.size()) > spec ? defs.records[static_cast<size_t>(spec)].Caption
                                                             : std::string();
    };
    sources.engine_list = [this, source](int spec) {
        return ComboEntries(prompt_, source, state_.ComboList, kSecEngine, spec);
    };
    sources.library_entry = [this, source](int section, int spec, int index) -> std::optional<std::string> {
        int count = kExampleList;
        // The index comes from spec data, so it is checked against the size of the array before
        // anything is read from the file.
        if (index < 0 || index >= kComboEntries) return std::nullopt;
        if (!ReadComboList(prompt_, source, state_.ComboList, section, spec, count)) return std::nullopt;
        // After the call count is the highest usable index, not one past it: with a count of 12,
        // index 12 is returned and 13 is not.
        if (index > count) return std::nullopt;
        // Returned as a copy, because the next list read goes into the same ComboList.
        return state_.ComboList[static_cast<size_t>(index)];
    };
    text_->setText(ToQt(ExampleComparisonText(lib.list, state_.test, sources)));
    // A fixed dialog, as large as the comparison needs.
    setFixedSize(sizeHint());

    // Registered after the text and size are ready. The second callback is empty, unlike that of
    // the example list, so this window is not closed through it.
    stack_.Register(this, [this]() { Activated(); }, []() {});
}

frmCmprExmpl::~frmCmprExmpl() { stack_.Unregister(this); }

void frmCmprExmpl::Activated() {
    // Activation can happen more than once, for instance when a message above the window is
    // closed; the specs must not be loaded again then.
    if (loaded_ || closing_) return;
    if (state_.prefs.PrefValues[5] == 1 || state_.config.BeginnerLevel == 1)
        QTimer::singleShot(0, this, [this]() {
            if (!loaded_ && !closing_) Load();
        });
}

void frmCmprExmpl::ShowExampleNotes() {
    ExampleLibraryState& lib = lib_;
    // Lets waiting events such as repaints run before the message blocks the window.
    for (int i = 0; i < 101; ++i) QApplication::processEvents();
    if (const std::optional<std::string> notes = ReadExampleNotes(state_.paths.install / "mvexmp", lib.ExampleNoteKind))
        prompt_.Message(*notes, kExampleNotesTitle, Buttons::OK);
    // The kind is marked even when no notes were found, so they are not looked for again. The
    // leading space is part of the mark that Load searches for.
    lib.ShownExampleNotes += " " + lib.ExampleNoteKind;
    // Once: how examples are used, in the beginner's wording or the usual one.
    if (!lib.ShowTip) return;
    auto tip = [this, &lib](int number) {
        state_.ChildFormUp = 1;
        QApplication::processEvents();
        lib.ShowTip(number);
        state_.ChildFormUp = 0;
    };
    // Level 1 gets tip 12 and level 0 gets tip 11, each while its TipShown entry is still 0. Any
    // other level gets neither.
    if (state_.config.TipShown[12] == 0 && state_.config.BeginnerLevel == 1) tip(12);
    if (state_.config.TipShown[11] == 0 && state_.config.BeginnerLevel == 0) tip(11);
}

void frmCmprExmpl::Load() {
    if (loaded_) return;
    // Set before any work, because the notes run the event loop and a second click or the waiting
    // timer could enter Load again from there.
    loaded_ = true;
    ExampleLibraryState& lib = lib_;
    const int name_width = lib.list.columns.empty() ? 22 : lib.list.columns[0].width;
    TransferExampleSpecs(state_.test, lib.list, ExampleNameField(lib.ExampleChosenLine, name_width),
                         state_.prefs.Metric());
    const bool direct = state_.prefs.PrefValues[5] == 1 || state_.config.BeginnerLevel == 1;
    const bool notes_due = !Contains(lib.ShownExampleNotes, " " + lib.ExampleNoteKind);
    // With the comparison on view the notes appear while it is still open. In direct mode they
    // wait until it has been closed, at the end of this method.
    if (notes_due && !direct) ShowExampleNotes();
    // The Type list's last entry becomes the example's name, chosen.
    ComboSource source;
    // Built by hand and not with LibrarySource: ExampleComboFolder is left unset here, so the
    // engine list is not filled from the example library's folder.
    source.install = state_.paths.install;
    source.metric = state_.prefs.Metric();
    source.OemEdition = state_.OemEdition;
    FillSpecCombos(prompt_, source, state_.ComboList, state_.test, kSecEngine, 11, 32);
    state_.AutoSavePending = 1;
    close();
    if (direct && !Contains(lib.ShownExampleNotes, " " + lib.ExampleNoteKind)) ShowExampleNotes();
}

// Returns to the list of the same category without asking again, since lib still holds its list
// file. The new list opens with nothing picked.
void frmCmprExmpl::Back() {
    state_.ChildFormUp = 2;
    close();
    QApplication::processEvents();
    ShowExampleList(state_, lib_, prompt_, stack_);
}

void frmCmprExmpl::Cancel() { close(); }

void frmCmprExmpl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCmprExmpl::closeEvent(QCloseEvent* event) {
    // Also stops a delayed Load: its timer checks this flag, so closing the window before the
    // timer fires leaves the test unchanged.
    closing_ = true;
    QWidget::closeEvent(event);
    stack_.Closed(this);
}

// ---------------------------------------------------------------- entry

frmExample* ShowExampleList(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack) {
    // The constructor already reads the list, so the file and kind in lib must be set by now. The
    // returned window deletes itself when closed.
    auto* list = new frmExample(state, lib, prompt, stack);
    QApplication::processEvents();
    list->show();
    list->raise();
    list->activateWindow();
    stack.Activate(list);
    return list;
}

void OpenExampleLibrary(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack, QWidget* parent) {
    {
        // The inner block destroys the dialog before the list opens. The result of exec is
        // ignored; what was chosen is read from lib.
        frmChos2 categories(state, lib, prompt, parent);
        categories.exec();
    }
    const std::optional<std::string> file = ExampleListFileFor(lib);
    // Without a list file for the category, as after a cancel, the library is left without opening
    // a further window.
    if (!file) return;
    lib.ExampleListFile = *file;
    // The list screen does not use this; the comparison needs it later to choose the notes and to
    // remember which were shown.
    lib.ExampleNoteKind = lib.ExampleCategoryKind;
    state.ChildFormUp = 1;
    ShowExampleList(state, lib, prompt, stack);
}

}  // namespace corvanta

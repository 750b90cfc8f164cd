/*
 * Runs a Save As dialog as a thin screen over SaveDialogModel: the model decides, the widgets show
 * its view. Typing goes straight to the model, while a category choice, leaving the new-category
 * box and the OK, Help and Advanced buttons go through Do, which runs the model action, redraws
 * and closes if the model asked for it. Two flags guard this loop: rendering_ while the widgets
 * are being filled, closing_ from the first close event on. Closing unloads the model, may open a
 * file that was waiting for the save, tells the screen stack and then emits Finished.
 */
#include "library/ui/frmSaveFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "library/open_dialog.h"
#include "library/ui/Rtrvfile.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QRect Twips(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QLabel* Panel(QWidget* parent, const char* name, const QRect& r) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setIndent(4);
    label->setGeometry(r);
    // Build makes the form's font bold and child widgets inherit it, so the weight is taken off
    // again here.
    QFont plain = label->font();
    plain.setBold(false);
    label->setFont(plain);
    return label;
}

// The selection made when a text box gets the focus covers at most this many characters; a shorter
// text is selected whole.
constexpr int kSelectedChars = 30;
constexpr int kHeadShift = 850;     // heads and engines have no category rows
constexpr int kHeadPanelShrink = 1050;
// The sum of the two values above: the form loses the 850 twips of missing rows and the 1050 taken
// from the message panel.
constexpr int kHeadFormShrink = 1900;

Rtrvfile* OpenDialogOnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<Rtrvfile*>(w); open && open->isVisible()) return open;
    return nullptr;
}

}  // namespace

frmSaveFile::frmSaveFile(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                         QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app), prompt_(prompt), stack_(stack), hooks_(hooks) {
    setObjectName("frmSaveFile");
    // Qt deletes the dialog after it closes, so a caller must take the result from Finished and
    // not from a kept pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    SaveDialogCallbacks callbacks;
    callbacks.ShowHelp = hooks_.ShowHelp;
    callbacks.FileSaved = hooks_.FileSaved;
    // hooks_.file may be null; the empty set held as a member then stands in, here and again in
    // closeEvent.
    model_ = std::make_unique<SaveDialogModel>(app_, prompt_, hooks_.file ? *hooks_.file : no_file_hooks_, callbacks);
    // The order matters: Render writes into the widgets made by Build and shows the view that Load
    // has prepared.
    Build();
    model_->Load();
    Render();
    stack_.Register(
        this, [this]() { app_.ChildFormUp = 0; },
        [this]() {
            // The user went to another screen of the program: the dialog closes, unless its help is
            // on top. (The stack already leaves out message boxes and late focus reports.)
            if (app_.ChildFormUp != 0 || closing_) return;
            // Going through close() makes leaving the screen take the same path as Cancel and
            // Escape, with the model unloaded and Finished emitted.
            close();
        });
}

// The callbacks given to the stack capture this object, so they have to be withdrawn before it is
// gone.
frmSaveFile::~frmSaveFile() { stack_.Unregister(this); }

void frmSaveFile::Build() {
    // The layout is chosen once, here; a later change of FileKind does not move the controls of a
    // dialog already built.
    const bool test = app_.fileio.FileKind == kFileTest;
    const int shift = test ? 0 : kHeadShift;
    setFixedSize(TwipsToPixels(4680), TwipsToPixels(test ? 4305 : 4305 - kHeadFormShrink));
    QFont bold = font();
    bold.setPointSizeF(8);
    bold.setBold(true);
    setFont(bold);

    panel3d2_ = Panel(this, "Panel3D2", Twips(90, 180, 1995, 255));
    panel3d3_ = Panel(this, "Panel3D3", Twips(90, 630, 1995, 255));
    panel3d4_ = Panel(this, "Panel3D4", Twips(90, 1080, 1995, 255));
    for (int i = 0; i < 2; ++i) {
        spec_data_[i] = new QLineEdit(this);
        spec_data_[i]->setObjectName(QString("SpecData(%1)").arg(i));
        spec_data_[i]->setGeometry(Twips(2160, i == 0 ? 180 : 1080, 2415, 285));
        spec_data_[i]->installEventFilter(this);
    }
    // What the user types is the dialog's: showing the view again (after a category choice) must
    // not put the old texts back.
    connect(spec_data_[0], &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->NameEdited(FromQt(text)); });
    // textEdited reports the user's typing and not setText, so Render can fill the boxes without
    // the model taking it for an edit.
    connect(spec_data_[1], &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->NewCategoryEdited(FromQt(text)); });
    combo1_ = new QComboBox(this);
    combo1_->setObjectName("Combo1");
    combo1_->setGeometry(Twips(2160, 600, 2415, 315));
    // activated comes from a choice by the user, also of the entry already current, so the first
    // entry can be picked again to reopen the name box.
    connect(combo1_, &QComboBox::activated, this, [this](int index) {
        if (rendering_) return;
        Do([this, index]() { model_->Combo1Click(index); });
        // The name box that "Add New" has just opened comes before the list in the Tab order:
        // the focus goes into it, so the name typed next is not typed onto the buttons.
        if (!closing_ && index == 0 && spec_data_[1]->isEnabled() && spec_data_[1]->isVisible())
            spec_data_[1]->setFocus(Qt::OtherFocusReason);
    });

    // Slot 0 is a filler so that the index equals the button's number; commands_[0] stays null.
    const char* captions[] = {"", "OK", "Cancel", "Help", "Advanced"};
    const int xs[] = {0, 90, 1200, 2280, 3480};
    for (int i = 1; i <= 4; ++i) {
        commands_[i] = new QPushButton(captions[i], this);
        commands_[i]->setObjectName(QString("Command%1").arg(i));
        commands_[i]->setGeometry(Twips(xs[i], 1560 - shift, 1035, 375));
        commands_[i]->setAutoDefault(false);
    }
    connect(commands_[1], &QPushButton::clicked, this,
            [this]() { Do([this]() { model_->OK(FromQt(spec_data_[0]->text())); }); });
    // Cancel skips Do: closeEvent does the unloading, and nothing needs redrawing.
    connect(commands_[2], &QPushButton::clicked, this, [this]() { close(); });
    connect(commands_[3], &QPushButton::clicked, this, [this]() { Do([this]() { model_->Help(); }); });
    connect(commands_[4], &QPushButton::clicked, this,
            [this]() { Do([this]() { model_->Advanced(FromQt(spec_data_[0]->text())); }); });

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel3D1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // For a head or engine the panel starts at 2070 - 850 = 1220 and is 2145 - 1050 = 1095 high,
    // ending at 2315. The form is then 4305 - 1900 = 2405 high, which leaves the same 90 twips
    // below the panel as the test layout (4305 - 4215).
    panel->setGeometry(Twips(120, 2070 - shift, 4455, 2145 - (test ? 0 : kHeadPanelShrink)));
    label1_ = new QLabel(panel);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setGeometry(Twips(90, 90, 4275, 1965 - (test ? 0 : kHeadPanelShrink)));
    QFont plain = label1_->font();
    plain.setBold(false);
    plain.setPointSizeF(7.5);
    label1_->setFont(plain);
}

template <typename F>
void frmSaveFile::Do(F&& action) {
    if (closing_) return;
    action();
    // The action may itself have led to the dialog closing; redrawing or closing again would then
    // be wrong.
    if (closing_) return;
    Render();
    if (model_->CloseRequested()) close();
}

void frmSaveFile::Render() {
    const SaveDialogView& v = model_->View();
    // Disabling or hiding the new-category box while it has the focus sends it a FocusOut; without
    // this flag eventFilter would answer with another model action in the middle of the redraw.
    rendering_ = true;
    setWindowTitle(ToQt(v.Caption));
    panel3d2_->setText(ToQt(v.Panel3D2));
    // setText moves the cursor to the end and drops the selection, so a box that already shows the
    // right text is left alone.
    if (spec_data_[0]->text() != ToQt(v.SpecData0)) spec_data_[0]->setText(ToQt(v.SpecData0));
    panel3d3_->setText(ToQt(v.Panel3D3));
    panel3d4_->setText(ToQt(v.Panel3D4));
    combo1_->clear();
    for (const std::string& e : v.Combo1) combo1_->addItem(ToQt(e));
    combo1_->setCurrentIndex(v.Combo1Index);
    if (spec_data_[1]->text() != ToQt(v.SpecData1)) spec_data_[1]->setText(ToQt(v.SpecData1));
    panel3d4_->setEnabled(v.NewCategoryEnabled);
    spec_data_[1]->setEnabled(v.NewCategoryEnabled);
    for (QWidget* w : {static_cast<QWidget*>(panel3d3_), static_cast<QWidget*>(combo1_),
                       static_cast<QWidget*>(panel3d4_), static_cast<QWidget*>(spec_data_[1])})
        w->setVisible(v.TestRows);
    commands_[3]->setEnabled(static_cast<bool>(hooks_.ShowHelp));
    label1_->setText(ToQt(v.Label1));
    rendering_ = false;
}

void frmSaveFile::ShowScreen() {
    show();
    setEnabled(true);
    raise();
    activateWindow();
    stack_.Activate(this);
    // The focus change also selects the name, through eventFilter, so typing replaces it.
    spec_data_[0]->setFocus(Qt::OtherFocusReason);
}

// Watches both text boxes without consuming their events: the base class result is returned, so
// the boxes still handle focus themselves.
bool frmSaveFile::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 2; ++i) {
        if (watched != spec_data_[i]) continue;
        if (event->type() == QEvent::FocusIn) {
            app_.RangeWarned = 0;
            spec_data_[i]->setSelection(0, kSelectedChars);
        } else if (event->type() == QEvent::FocusOut && i == 1 && !rendering_ && !closing_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a popup takes the focus only for a while and
            // does not count as leaving the box.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const std::string text = FromQt(spec_data_[1]->text());
                Do([this, text]() { model_->NewCategoryLeave(text); });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keys arrive here when the focused control has not used them. Enter moves on like Down instead of
// confirming, so saving takes a press of the OK button.
void frmSaveFile::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextChild();
            return;
        case Qt::Key_Up:
            focusPreviousChild();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void frmSaveFile::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // Set before the model is unloaded, because what follows can bring up other screens and lead
    // to another close(); that one is accepted at the top without repeating the work.
    closing_ = true;
    event->accept();
    // Read before Unload and the pending open, so Finished reports the save as it stood when the
    // dialog closed.
    const bool saved = model_->Saved();
    if (model_->Unload()) {
        // The file the Open dialog (or another caller) was about to open, now that this one is saved.
        if (Rtrvfile* open = OpenDialogOnScreen()) {
            // A visible Open dialog finishes its own pending open; without one the file is opened
            // directly and the main window is told only if that succeeded.
            open->CompletePendingOpen();
        } else if (OpenPendingFile(app_, prompt_, hooks_.file ? *hooks_.file : no_file_hooks_) && hooks_.FileOpened) {
            hooks_.FileOpened();
        }
    }
    // The stack is updated first, so whoever receives Finished finds this dialog already off it.
    stack_.Closed(this);
    emit Finished(saved);
}

}  // namespace corvanta

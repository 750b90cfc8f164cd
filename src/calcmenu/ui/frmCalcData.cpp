#include "calcmenu/ui/frmCalcData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "calcmenu/calc_menu_types.h"
#include "calcmenu/import_menus.h"
#include "model/entry_limits.h"
#include "model/range_latch.h"
#include "platform/box_text.h"
#include "platform/grid.h"
#include "platform/limited_text_edit.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "platform/title_room.h"

namespace corvanta {

namespace {

// The dialog's stated sizes are its outer sizes; its controls are placed in the client area.
constexpr int kBorderTwips = 90;    // both side borders
constexpr int kCaptionTwips = 405;  // caption bar and borders above and below
constexpr int kSelectedChars = 30;

QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }

bool IsFieldFocusChange(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QFont DialogFont(bool bold) {
    QFont f("Liberation Sans");
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// The comments box shows CR LF line ends as line breaks and gives them back as CR LF.
QString CommentsForBox(const std::string& text) {
    std::string lf;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lf += text[i];
    }
    return ToQt(lf);
}

std::string CommentsFromBox(const QString& text) {
    std::string out;
    for (char c : FromQt(text)) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

}  // namespace

frmCalcData::frmCalcData(AppState& state, Prompt& prompt, ScreenStack& stack, CalcMenuHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), prompt_(prompt), stack_(stack) {
    setObjectName("frmCalcData");
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DialogFont(true));
    if (!hooks.ProcessEvents) hooks.ProcessEvents = []() { QCoreApplication::processEvents(); };
    if (!hooks.SetBusyPointer) {
        hooks.SetBusyPointer = [](bool busy) {
            if (busy)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        };
    }
    core_ = std::make_unique<CalcDialog>(state_, prompt_, std::move(hooks));
    Build();
    stack_.Register(this, []() {}, [this]() { OnDeactivate(); });
}

frmCalcData::~frmCalcData() {
    closing_ = true;
    for (QLineEdit* e : data_)
        if (e) e->removeEventFilter(this);
    for (QComboBox* c : combo_)
        if (c) c->removeEventFilter(this);
    stack_.Unregister(this);
}

void frmCalcData::Build() {
    // The frames first: the rows lie on the dialog above them.
    const char* frame_names[] = {"Frame3D1", "Frame3D2", "Frame3D3"};
    for (int i = 0; i < 3; ++i) {
        frames_[i] = new QGroupBox(this);
        frames_[i]->setObjectName(frame_names[i]);
        frames_[i]->installEventFilter(this);
    }
    label1_ = new QLabel(frames_[2]);
    label1_->setObjectName("Label1");
    label1_->setFont(DialogFont(false));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    command6_ = new QPushButton(frames_[0]);
    command6_->setObjectName("Command6");
    text1_ = new LimitedTextEdit(frames_[1]);
    text1_->setObjectName("Text1");
    // The comments of an import go into the test written from them: no more than a comments file
    // the import reads.
    text1_->SetLimit(static_cast<int>(kMaxCommentsFileBytes), false, [this]() {
        prompt_.Message(TextCutText(static_cast<int>(kMaxCommentsFileBytes)), kAppTitle, Buttons::OK,
                        Icon::Exclamation);
    });
    // The user's edits of the comments box are what the menu hands over.
    connect(text1_, &QPlainTextEdit::textChanged, this, [this]() {
        if (syncing_ || closing_) return;
        core_->Text1.text = CommentsFromBox(BoxText(text1_));
    });

    for (int i = 0; i < kCalcMaxOutputs; ++i) {
        out_name_[i] = new QLabel(this);
        out_name_[i]->setObjectName(Indexed("CalcOutName", i));
        out_name_[i]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        out_name_[i]->setMargin(1);
        out_data_[i] = new QLabel(this);
        out_data_[i]->setObjectName(Indexed("CalcOutData", i));
        out_data_[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        out_data_[i]->setAutoFillBackground(true);
        out_data_[i]->setBackgroundRole(QPalette::Base);
        out_data_[i]->setMargin(1);
    }
    for (int k = 0; k <= kCalcMaxRows; ++k) {
        spec_[k] = new QLabel(this);
        spec_[k]->setObjectName(Indexed("CalcSpec", k));
        spec_[k]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        spec_[k]->setMargin(1);
        spec_[k]->installEventFilter(this);
        data_[k] = new QLineEdit(this);
        data_[k]->setObjectName(Indexed("CalcData", k));
        data_[k]->setProperty("row", k);
        data_[k]->installEventFilter(this);
        connect(data_[k], &QLineEdit::textEdited, this, [this, k](const QString& text) {
            if (!syncing_) core_->CalcData[k].text = FromQt(text);
        });
        combo_[k] = new QComboBox(k == 0 ? static_cast<QWidget*>(frames_[2]) : this);
        combo_[k]->setObjectName(Indexed("Combo1", k));
        combo_[k]->setProperty("row", k);
        combo_[k]->setEditable(false);
        combo_[k]->installEventFilter(this);
        connect(combo_[k], qOverload<int>(&QComboBox::activated), this, [this, k](int index) {
            if (syncing_ || closing_) return;
            core_->UserPickedListEntry(k, index);
            Sync();
        });
    }
    const char* command_names[] = {"Command1", "Command2", "Command3", "Command4"};
    for (int i = 0; i < 4; ++i) {
        commands_[i] = new QPushButton(this);
        commands_[i]->setObjectName(command_names[i]);
        commands_[i]->setAutoDefault(false);
    }
    connect(commands_[0], &QPushButton::clicked, this, [this]() { Command1_Click(); });
    connect(commands_[1], &QPushButton::clicked, this, [this]() { Command2_Click(); });
    connect(commands_[2], &QPushButton::clicked, this, [this]() { Command3_Click(); });
    connect(commands_[3], &QPushButton::clicked, this, [this]() { Command4_Click(); });
    connect(command6_, &QPushButton::clicked, this, [this]() { Command6_Click(); });
    for (int i = 0; i < 2; ++i) {
        sinks_[i] = new QPushButton("Command5", this);
        sinks_[i]->setObjectName(Indexed("Command5", i));
        sinks_[i]->setAutoDefault(false);
        // They hold the focus when code puts it there; Tab does not reach them.
        sinks_[i]->setFocusPolicy(Qt::ClickFocus);
        connect(sinks_[i], &QPushButton::clicked, this, [this]() { Command1_Click(); });
        sinks_[i]->installEventFilter(this);
    }
}

// Esc presses Cancel wherever the focus is in the dialog. It comes as a key the focused control
// leaves to its window, so Esc in an open list only closes the list (the list takes it).
void frmCalcData::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command1_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCalcData::LoadAndShow() {
    core_->Load();
    Sync();
    SetTabOrder();
    const CalcControl& f = core_->form;
    // The dialog stands where the menu puts it on the screen.
    QPoint origin(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) origin = screen->availableGeometry().topLeft();
    move(origin + QPoint(TwipsToPixels(f.left), TwipsToPixels(f.top)));
    // The import menus are answered before the import goes on.
    if (Modal()) setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

void frmCalcData::SyncControl(QWidget* w, const CalcControl& c) {
    // A control inside a frame is placed relative to its frame, as its parent is the frame. The
    // dialog's own controls stand in the middle of a dialog widened for its title (the focus
    // holders out of sight stay there).
    const int shift = (w->parentWidget() == this && c.left >= 0) ? title_shift_ : 0;
    w->setGeometry(Twips(c.left, c.top, c.width, c.height).translated(shift, 0));
    w->setVisible(c.visible);
    w->setEnabled(c.enabled);
}

void frmCalcData::Sync() {
    if (closing_) return;
    syncing_ = true;
    const CalcDialog& d = *core_;
    setWindowTitle(ToQt(d.form.text));
    // As wide as the menu's layout, or wider where the window manager needs it for the caption.
    const int design_width = TwipsToPixels(d.form.width - kBorderTwips);
    const int width = std::max(design_width, WidthForTitle(this, windowTitle()));
    title_shift_ = (width - design_width) / 2;
    setFixedSize(width, TwipsToPixels(d.form.height - kCaptionTwips));

    const CalcControl* frames[] = {&d.Frame3D1, &d.Frame3D2, &d.Frame3D3};
    for (int i = 0; i < 3; ++i) {
        SyncControl(frames_[i], *frames[i]);
        frames_[i]->setTitle(ToQt(frames[i]->text));
    }
    SyncControl(label1_, d.Label1);
    label1_->setText(ToQt(d.Label1.text));
    SyncControl(command6_, d.Command6);
    command6_->setText(ToQt(d.Command6.text));
    SyncControl(text1_, d.Text1);
    {
        const QString text = CommentsForBox(d.Text1.text);
        if (BoxText(text1_) != text) text1_->Fill(text);
        QPalette palette = text1_->palette();
        palette.setColor(QPalette::Text, d.Text1.ForeColor == 8 ? QColor(128, 128, 128) : QColor(0, 0, 0));
        text1_->setPalette(palette);
    }
    for (int i = 0; i < kCalcMaxOutputs; ++i) {
        SyncControl(out_name_[i], d.CalcOutName[i]);
        out_name_[i]->setText(ToQt(d.CalcOutName[i].text));
        SyncControl(out_data_[i], d.CalcOutData[i]);
        out_data_[i]->setText(ToQt(d.CalcOutData[i].text));
    }
    for (int k = 0; k <= kCalcMaxRows; ++k) {
        SyncControl(spec_[k], d.CalcSpec[k]);
        spec_[k]->setText(ToQt(d.CalcSpec[k].text));
        SyncControl(data_[k], d.CalcData[k]);
        data_[k]->setFont(DialogFont(!d.CalcData[k].regular_font));
        const QString text = ToQt(d.CalcData[k].text);
        if (data_[k]->text() != text) data_[k]->setText(text);
        QComboBox* combo = combo_[k];
        const CalcControl& list = d.Combo1[k];
        SyncControl(combo, list);
        QStringList items;
        for (const std::string& item : list.items) items << ToQt(item);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        if (items != shown) {
            combo->clear();
            combo->addItems(items);
        }
        if (combo->currentIndex() != list.ListIndex) combo->setCurrentIndex(list.ListIndex);
        combo->setFont(DialogFont(!list.regular_font));
    }
    const CalcControl* commands[] = {&d.Command1, &d.Command2, &d.Command3, &d.Command4};
    for (int i = 0; i < 4; ++i) {
        SyncControl(commands_[i], *commands[i]);
        commands_[i]->setText(ToQt(commands[i]->text));
    }
    // Help needs the help window.
    commands_[1]->setEnabled(d.Command2.enabled && static_cast<bool>(d.Hooks().ShowHelp));
    for (int i = 0; i < 2; ++i) SyncControl(sinks_[i], d.Command5[i]);
    syncing_ = false;
}

void frmCalcData::SetTabOrder() {
    // The rows in row order, then Use Calc Value, Help, Cancel, Print.
    std::vector<std::pair<int, QWidget*>> order;
    for (int k = 1; k <= kCalcMaxRows; ++k) {
        if (core_->CalcData[k].tab_index >= 0) order.emplace_back(core_->CalcData[k].tab_index, data_[k]);
        if (core_->Combo1[k].tab_index >= 0) order.emplace_back(core_->Combo1[k].tab_index, combo_[k]);
    }
    const CalcControl* commands[] = {&core_->Command1, &core_->Command2, &core_->Command3, &core_->Command4};
    for (int i = 0; i < 4; ++i) order.emplace_back(commands[i]->tab_index, commands_[i]);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1].second, order[i].second);
    for (QLineEdit* e : data_)
        if (!e->isVisibleTo(this)) e->setFocusPolicy(Qt::NoFocus);
    for (QComboBox* c : combo_)
        if (!c->isVisibleTo(this)) c->setFocusPolicy(Qt::NoFocus);
}

void frmCalcData::MoveFocus(bool forward) { focusNextPrevChild(forward); }

int frmCalcData::RowOf(QObject* watched) const {
    const QVariant v = watched->property("row");
    return v.isValid() ? v.toInt() : -1;
}

bool frmCalcData::eventFilter(QObject* watched, QEvent* event) {
    if (closing_) return false;
    const QEvent::Type type = event->type();
    const int k = RowOf(watched);
    if (k > 0 && watched == data_[k]) {
        QLineEdit* box = data_[k];
        if (type == QEvent::FocusIn && IsFieldFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            core_->EntryGotFocus(k);
            QTimer::singleShot(0, box, [box]() {
                if (box->hasFocus()) box->setSelection(0, kSelectedChars);
            });
        } else if (type == QEvent::FocusOut && IsFieldFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            // The check runs once the focus has arrived where it was going (the pending window
            // events first), or at once when a button needs the entry committed.
            pending_row_ = k;
            QTimer::singleShot(0, this, [this, k]() {
                if (pending_row_ == k) EntryLeft(k);
            });
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up) {
                MoveFocus(false);
                return true;
            }
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                MoveFocus(true);
                return true;
            }
        }
        return false;
    }
    if (k > 0 && watched == combo_[k]) {
        if (type == QEvent::FocusIn && IsFieldFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            core_->ListGotFocus(k);
        } else if (type == QEvent::FocusOut && IsFieldFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            core_->ListLostFocus(k);
            Sync();
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                MoveFocus(true);
                return true;
            }
            int code = 0;
            if (key->key() == Qt::Key_Up) code = kKeyUp;
            if (key->key() == Qt::Key_Down) code = kKeyDown;
            if (key->key() == Qt::Key_Shift) code = kKeyShift;
            if (code == 0) code = key->key() & 0xffff;
            // Up and Down move to the neighbouring control; the list keeps its choice.
            const int move = (key->modifiers() & Qt::AltModifier) ? 0 : core_->ListKeyDown(k, code);
            if (move != 0) {
                MoveFocus(move > 0);
                return true;
            }
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        // A click on a row caption or a frame commits the entry being typed, as a click on the
        // dialog's free area does.
        const bool caption = std::find(spec_.begin(), spec_.end(), watched) != spec_.end();
        const bool frame = std::find(frames_.begin(), frames_.end(), watched) != frames_.end();
        if (caption || frame) {
            sinks_[1]->setFocus(Qt::MouseFocusReason);
            return caption;
        }
    }
    if (type == QEvent::KeyPress && (watched == sinks_[0] || watched == sinks_[1])) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            Command1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmCalcData::mousePressEvent(QMouseEvent* event) {
    sinks_[1]->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

bool frmCalcData::EntryLeft(int k) {
    pending_row_ = 0;
    if (closing_) return false;
    // A refused entry latches the range check for the focus's way back into the box, no longer.
    const RangeWarnedKeeper keeper(state_.RangeWarned);
    const bool refused = core_->EntryLeft(k);
    if (closing_) return refused;
    Sync();
    if (refused && data_[k]->isEnabled()) {
        data_[k]->setFocus(Qt::OtherFocusReason);
        data_[k]->setSelection(0, kSelectedChars);
    }
    return refused;
}

bool frmCalcData::CommitPendingEntry() {
    int k = pending_row_;
    if (k == 0) {
        // The entry being typed has not lost the focus yet (a key pressed the button).
        QWidget* focus = focusWidget();
        const int row = focus ? RowOf(focus) : -1;
        if (row <= 0 || focus != data_[row]) return true;
        k = row;
    }
    return !EntryLeft(k);
}

void frmCalcData::Command1_Click() {
    if (closing_) return;
    pending_row_ = 0;
    Unload(true);
}

void frmCalcData::Command2_Click() {
    if (closing_) return;
    core_->Help();
}

void frmCalcData::Command3_Click() {
    if (closing_ || busy_) return;
    if (!CommitPendingEntry()) return;
    busy_ = true;
    const CalcOutcome outcome = core_->UseCalcValue();
    busy_ = false;
    if (outcome == CalcOutcome::Close || close_after_) {
        Unload(false);
        return;
    }
    Sync();
}

void frmCalcData::Command6_Click() {
    if (closing_ || busy_) return;
    if (!CommitPendingEntry()) return;
    busy_ = true;
    core_->Command6Click();
    busy_ = false;
    if (close_after_) {
        Unload(true);
        return;
    }
    Sync();
}

void frmCalcData::Unload(bool store_nothing) {
    if (closing_) return;
    // A command still running (a printout waiting, a box of its own) ends first; the dialog closes
    // then. Deleting it under that command would leave the command running on a deleted dialog.
    if (busy_) {
        close_after_ = true;
        return;
    }
    if (store_nothing) core_->CloseWithoutStoring();
    closing_ = true;
    // The events let run here may close the dialog for good (its close box pressed meanwhile).
    const QPointer<frmCalcData> self(this);
    QCoreApplication::processEvents();
    if (!self) return;
    // Out of the user's reach before the window under it takes over (its activation may run an
    // event loop).
    hide();
    stack_.Closed(this);
    emit Unloaded();
    deleteLater();
}

void frmCalcData::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        event->ignore();
        Unload(true);
        return;
    }
    event->accept();
}

bool frmCalcData::Modal() const {
    const auto entry = FindCalcMenuType(core_->Type());
    return entry && entry->modal;
}

void frmCalcData::OnDeactivate() {
    if (closing_) return;
    // A modal menu is only left by its buttons; what takes the activation from it is its own.
    if (Modal()) return;
    // A window opened from the dialog (help, readings) keeps it open.
    if (state_.calcmenu.CalcMenuChildUp != 0) return;
    if (busy_) {
        close_after_ = true;
        return;
    }
    QTimer::singleShot(0, this, [this]() { Unload(true); });
}

}  // namespace corvanta

#include "prefs/ui/prefs_screens.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "platform/screen_stack.h"

#include "model/spec_tables.h"
#include "prefs/notices.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/PrintScreen.h"
#include "prefs/ui/frmCmmdIntro.h"
#include "prefs/ui/frmFolder.h"
#include "prefs/ui/frmIntroHelp.h"
#include "prefs/ui/frmPref.h"

namespace corvanta {

namespace {

// A tip shown beside a screen never keeps the activation: where the platform activates every
// window it shows, the screen that asked takes it straight back (and its field the keyboard).
class GiveActivationBack : public QObject {
public:
    GiveActivationBack(QWidget* tip, QWidget* owner) : QObject(tip), owner_(owner) { tip->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && owner_) {
            QPointer<QWidget> owner = owner_;
            QTimer::singleShot(0, owner, [owner]() {
                if (owner && owner->isVisible()) owner->activateWindow();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> owner_;
};

}  // namespace

PrefsScreens::PrefsScreens(AppState& state, Prompt& prompt, ScreenStack& stack, UrlOpener& opener,
                           QWidget* main_window, QObject* parent)
    : QObject(parent), state_(state), prompt_(prompt), stack_(stack), opener_(opener), main_window_(main_window) {}

PrefsScreens::~PrefsScreens() = default;

QWidget* PrefsScreens::Owner() const {
    // The screen that asked: the program's active screen (a dialog being opened is already it), else
    // the window with the focus, else the main window.
    if (QWidget* active = stack_.Active(); active && active->isVisible()) return active;
    if (QWidget* focus = QApplication::activeWindow()) return focus;
    return main_window_.data();
}

void PrefsScreens::GiveBack(QWidget* owner) {
    // The window manager hands the focus of a closed box to the box's parent: the screen that
    // asked gets it back.
    if (!owner || !owner->isVisible()) return;
    owner->raise();
    owner->activateWindow();
}

HelpForm* PrefsScreens::Help() const { return help_; }
frmPref* PrefsScreens::Preferences() const { return prefs_; }
PrintScreen* PrefsScreens::Notice() const { return notice_; }

void PrefsScreens::ShowHelp(int topic, bool modal) {
    state_.help.HelpTopic = topic;
    state_.help.HelpPage = 0;
    // One help window at a time: a new request replaces the page shown.
    if (help_) help_->close();
    if (modal) {
        QPointer<QWidget> owner = Owner();
        QPointer<HelpForm> help = new HelpForm(state_, nullptr, owner);
        help->setModal(true);
        help->exec();
        GiveBack(owner);
        return;
    }
    help_ = new HelpForm(state_, &stack_, main_window_);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

TipInputs PrefsScreens::InputsFor(int tip) const {
    TipInputs inputs;
    inputs.TipNumber = tip;
    inputs.CurrentMenu = state_.CurrentMenu;
    inputs.TipWords = state_.TipWords;
    inputs.TestTitle = state_.files.TestTitle;
    inputs.NewTestAdvice = SharedTexts().NewTestAdvice;
    inputs.Pref17 = state_.prefs.PrefValues[17];
    return inputs;
}

void PrefsScreens::ShowTip(int tip) {
    state_.TipNumber = tip;
    const TipInputs inputs = InputsFor(tip);
    QPointer<QWidget> owner = Owner();
    // Made on the heap: the window that asked may close (and go) while the tip is up, and takes the
    // tip with it.
    QPointer<frmIntroHelp> tip_window = new frmIntroHelp(state_, prompt_, inputs, owner);
    tip_window->exec();
    delete tip_window.data();
    GiveBack(owner);
}

void PrefsScreens::ShowTipAside(int tip) {
    state_.TipNumber = tip;
    const TipInputs inputs = InputsFor(tip);
    // Shown once per run, answered or not: it may close unanswered with the screen that asked.
    if (tip >= 0 && tip < kTipCount) {
        int& shown = state_.config.TipShown[static_cast<size_t>(tip)];
        shown = std::max(shown, 1);
    }
    // A window of the screen that asked, over it, that never takes the keyboard: the user reads
    // it and clicks its OK when he likes, while the keys go on into the screen.
    QWidget* owner = Owner();
    auto* tip_window = new frmIntroHelp(state_, prompt_, inputs, owner);
    new GiveActivationBack(tip_window, owner);
    tip_window->setModal(false);
    tip_window->setAttribute(Qt::WA_DeleteOnClose);
    tip_window->setAttribute(Qt::WA_ShowWithoutActivating);
    tip_window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    tip_window->show();
}

void PrefsScreens::ShowCommandsIntro() {
    QPointer<QWidget> owner = Owner();
    // On the heap: the window that asked may go while it is up, and takes it along.
    QPointer<frmCmmdIntro> intro = new frmCmmdIntro(prompt_, owner);
    intro->exec();
    delete intro.data();
    GiveBack(owner);
}

void PrefsScreens::ShowStartupNotice() {
    state_.NoticeNumber = kStartupNotice;
    // The check runs after the notice has gone, from the event loop: by then the program may have
    // ended and these screens with it (a program started again in the same process runs that loop).
    notice_ = new PrintScreen(
        state_, stack_,
        [self = QPointer<PrefsScreens>(this)]() {
            if (self) self->DecimalCheck();
        },
        main_window_);
    notice_->show();
    notice_->raise();
    notice_->activateWindow();
}

void PrefsScreens::DecimalCheck() {
    if (!DecimalWarningDue(state_.NoticeNumber, hooks_.decimal_probe)) return;
    frmComma warning(hooks_.print_window, hooks_.stop_program, main_window_);
    warning.exec();
}

void PrefsScreens::ShowPreferences() {
    if (prefs_) {
        prefs_->LoadAndShow();
        return;
    }
    PrefScreenHooks hooks;
    hooks.show_help = [this](int topic) { ShowHelp(topic); };
    if (hooks_.show_graph_colors) hooks.show_graph_colors = hooks_.show_graph_colors;
    hooks.choose_folder = [this](const std::string& start) {
        frmFolder chooser(start, state_.paths.home.string(), prefs_);
        chooser.exec();
        return chooser.WorkFile();
    };
    hooks.after_ok = [this](bool units_changed) {
        if (hooks_.after_prefs) hooks_.after_prefs(units_changed);
    };
    prefs_ = new frmPref(state_, prompt_, stack_, hooks, main_window_);
    prefs_->LoadAndShow();
}

void PrefsScreens::ShowUsersManual() {
    ShowManual(prompt_, opener_, state_.paths.install, "KZRManl4", ReadWebLinks(state_.paths.install));
}

void PrefsScreens::ShowSupplement() {
    ShowManual(prompt_, opener_, state_.paths.install, "KZRSupp4", ReadWebLinks(state_.paths.install));
}

void PrefsScreens::ShowMakerWebSite() {
    const WebLinks links = ReadWebLinks(state_.paths.install);
    ShowWebPage(prompt_, opener_, links.maker, links.maker);
}

void PrefsScreens::ShowProFeatures() {
    const std::optional<std::string> text = LoadProFeatures(prompt_, state_.paths.install);
    if (text && hooks_.show_text) hooks_.show_text(*text);
}

}  // namespace corvanta

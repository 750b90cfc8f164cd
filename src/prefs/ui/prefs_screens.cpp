#include "prefs/ui/prefs_screens.h"

#include <QApplication>

#include "platform/screen_stack.h"

#include "prefs/notices.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/PrintScreen.h"
#include "prefs/ui/frmCmmdIntro.h"
#include "prefs/ui/frmFolder.h"
#include "prefs/ui/frmIntroHelp.h"
#include "prefs/ui/frmPref.h"

namespace corvanta {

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

void PrefsScreens::ShowTip(int tip) {
    state_.TipNumber = tip;
    TipInputs inputs = hooks_.tip_inputs ? hooks_.tip_inputs() : TipInputs{};
    inputs.TipNumber = tip;
    inputs.CurrentMenu = state_.CurrentMenu;
    inputs.TipWords = state_.TipWords;
    inputs.TestTitle = state_.files.TestTitle;
    inputs.Pref17 = state_.prefs.PrefValues[17];
    QPointer<QWidget> owner = Owner();
    {
        frmIntroHelp tip_window(state_, prompt_, inputs, owner);
        tip_window.exec();
    }
    GiveBack(owner);
}

void PrefsScreens::ShowCommandsIntro() {
    QPointer<QWidget> owner = Owner();
    {
        frmCmmdIntro intro(owner);
        intro.exec();
    }
    GiveBack(owner);
}

void PrefsScreens::ShowStartupNotice() {
    state_.NoticeNumber = kStartupNotice;
    notice_ = new PrintScreen(state_, stack_, [this]() { DecimalCheck(); }, main_window_);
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

// The help window, the tips, the notices, the Windows-commands tutorial, the preferences and the
// Help menu's web site, manuals and feature list, for the rest of the program.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "model/app_state.h"
#include "model/services.h"
#include "prefs/tips.h"
#include "prefs/web_manuals.h"

class QWidget;

namespace corvanta {

class ScreenStack;
class HelpForm;
class frmPref;
class PrintScreen;

struct PrefsScreensHooks {
    std::function<void()> show_graph_colors;            // the graph colours screen, modeless
    std::function<void(bool units_changed)> after_prefs;  // the preferences were stored
    std::function<void(const std::string& text)> show_text;  // the text window with the feature list
    std::function<void()> print_window;                 // prints the decimal-symbol warning
    std::function<void()> stop_program;                 // ends the program at once
    std::function<bool()> decimal_probe;                // the decimal-symbol check; empty: the program's own
};

class PrefsScreens : public QObject {
    Q_OBJECT
public:
    PrefsScreens(AppState& state, Prompt& prompt, ScreenStack& stack, UrlOpener& opener, QWidget* main_window,
                 QObject* parent = nullptr);
    ~PrefsScreens() override;

    void SetHooks(PrefsScreensHooks hooks) { hooks_ = std::move(hooks); }
    PrefsScreensHooks& Hooks() { return hooks_; }

    // The help window at a topic's first page; a modal one waits until it is closed.
    void ShowHelp(int topic, bool modal = false);
    // A tip, modal: TipNumber is set to tip first.
    void ShowTip(int tip);
    // A tip that comes up while the user types: over the screen that asked, without taking the
    // keyboard; it closes with its OK or with that screen. Shown once per run.
    void ShowTipAside(int tip);
    // The Windows-commands tutorial, modal.
    void ShowCommandsIntro();
    // The start-up notice, modeless; its closing runs the decimal-symbol check.
    void ShowStartupNotice();
    // The Preferences screen (a loaded one is brought forward).
    void ShowPreferences();
    void ShowUsersManual();
    void ShowSupplement();
    void ShowMakerWebSite();
    void ShowProFeatures();

    HelpForm* Help() const;
    frmPref* Preferences() const;
    PrintScreen* Notice() const;

private:
    void DecimalCheck();
    QWidget* Owner() const;
    // What a tip reads: the test, the screen it is shown over, the shared advice texts.
    TipInputs InputsFor(int tip) const;
    static void GiveBack(QWidget* owner);

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    UrlOpener& opener_;
    QPointer<QWidget> main_window_;
    PrefsScreensHooks hooks_;
    QPointer<HelpForm> help_;
    QPointer<frmPref> prefs_;
    QPointer<PrintScreen> notice_;
};

}  // namespace corvanta

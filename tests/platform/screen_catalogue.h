// Every window of the program, opened one after another over a main window holding a test: the
// spec screens, the example library, the library and history screens, help, tips and notices,
// preferences, the graph dialogs, the print and export options and the calculation menus. The
// screen tests that look at all windows alike (captions that fit, places on the screen) walk it.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/services.h"

namespace corvanta::testing {

struct MainRig;

// A prompt that answers every box as a careful user closing it would (OK, No, Cancel) and keeps
// what it was shown.
class AnswerAllPrompt : public Prompt {
public:
    Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                   int default_button) override;
    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& default_text) override;
    std::vector<std::string> shown;
};

// One window of the catalogue: NAME, and how it is opened (shown; null when it cannot be). The
// catalogue closes it afterwards.
struct CatalogueScreen {
    QString name;
    std::function<QWidget*()> open;
};

class ScreenCatalogue {
public:
    // Over the main window of RIG (started with a test).
    explicit ScreenCatalogue(MainRig& rig);
    ~ScreenCatalogue();

    const std::vector<CatalogueScreen>& Screens() const { return screens_; }
    // Closes whatever the last opened window left open (it, the windows it opened).
    void CloseAll();

private:
    struct Parts;
    MainRig& rig_;
    std::unique_ptr<Parts> parts_;
    std::vector<CatalogueScreen> screens_;
};

}  // namespace corvanta::testing

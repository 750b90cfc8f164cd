// The program's wiring: the Help items and one-time tips of the screens reach the real help and
// tip windows.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/screen_wiring.h"
#include "library/ui/frmFilter.h"
#include "library/ui/frmHistory.h"
#include "library/ui/frmNewTest.h"
#include "library/ui/library_dialogs.h"
#include "mainwin/ui/main_rig.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/frmIntroHelp.h"
#include "support/modal_watch.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::Settle;
using testing::WhenModal;

// Runs action; returns the caption of the modal window of type T it brought up (closed then),
// or "" when none came.
template <class T>
QString ModalCaption(const std::function<void()>& action, QString* text = nullptr) {
    bool seen = false;
    QString caption;
    QPointer<QTimer> poll = WhenModal<T>(
        [&caption, text](T* w) {
            caption = w->windowTitle();
            if (text) *text = w->Label1()->text();
            w->close();
        },
        &seen);
    action();
    Settle();
    if (poll) poll->deleteLater();
    return seen ? caption : QString();
}

HelpForm* ModelessHelp() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpForm*>(w); h && h->isVisible()) return h;
    return nullptr;
}

TEST(ProgramWiring, TheNewScreensReachTheHelpAndTipWindows) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    std::unique_ptr<ScreenWiring> wiring = WireScreens(rig.state, *rig.window, rig.prompt, rig.stack);

    // The readings screen asks the main window, which opens the help modal and the tip.
    ReadingsHost& host = *rig.window;
    EXPECT_EQ(QString("Reading the Flow Bench Help (1 of 6)"), ModalCaption<HelpForm>([&host]() { host.ShowHelp(510); }));
    EXPECT_EQ(510, rig.state.help.HelpTopic);
    rig.state.config.TipShown[28] = 0;
    QString tip;
    ModalCaption<frmIntroHelp>([&host]() { host.ShowTip(28); }, &tip);
    EXPECT_FALSE(tip.isEmpty()) << "no tip window came up";
    EXPECT_NE(0, rig.state.config.TipShown[28]);

    // The filter over the Open dialog: its Help is live.
    bool filter_seen = false;
    bool help_enabled = false;
    QPointer<QTimer> poll = WhenModal<frmFilter>(
        [&help_enabled](frmFilter* f) {
            help_enabled = f->Command1(2)->isEnabled();
            f->reject();
        },
        &filter_seen);
    wiring->library->ShowFilter();
    Settle();
    if (poll) poll->deleteLater();
    EXPECT_TRUE(filter_seen);
    EXPECT_TRUE(help_enabled);

    // The Test History: the browsing topic, not modal.
    rig.state.HistForGraph = 0;
    wiring->show_history();
    Settle();
    frmHistory* history = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<frmHistory*>(w); h && h->isVisible()) history = h;
    ASSERT_NE(nullptr, history);
    history->Menu("mnuHelp")->trigger();
    Settle();
    HelpForm* shown = ModelessHelp();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(QString("History Log Help (1 of 3)"), shown->windowTitle());
    shown->close();
    history->Unload();
    Settle();
}

}  // namespace
}  // namespace corvanta

// The range-warning latch across windows: a warning, or a screen filling its fields, skips the check
// of the one box the focus leaves on its way back, never a later entry. What is typed anywhere
// afterwards is stored, or refused with the warning the user sees.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/screen_wiring.h"
#include "calcmenu/report_menu.h"
#include "calcmenu/ui/frmCalcData.h"
#include "mainwin/ui/main_rig.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "specs/ui/frmDetails.h"
#include "specs/ui/frmHead.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::Settle;

template <class T>
T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
    return nullptr;
}

void TypeOver(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The report options over the main window: an intake pressure of 120 is refused there, the dialog
// goes, and the main window takes the activation back with the focus where it was.
void WarningInTheCalculationDialog(testing::MainRig& rig) {
    rig.state.calcmenu.CalcMenuType = kReportMenuType;
    QPointer<frmCalcData> dlg = new frmCalcData(rig.state, rig.prompt, rig.stack, CalcMenuHooks{});
    dlg->LoadAndShow();
    QApplication::setActiveWindow(dlg);
    Settle();
    QLineEdit* pressure = dlg->CalcData(3);
    pressure->setFocus(Qt::MouseFocusReason);
    Settle();
    TypeOver(pressure, "120");
    rig.prompt.ExpectMessage("Intake Pressure, \"water = 120.  Value must be between  0 and  100 .", "Warning",
                             Buttons::OK, Answer::OK);
    QTest::keyClick(pressure, Qt::Key_Tab);
    Settle();
    ASSERT_TRUE(rig.prompt.AllShown());
    ASSERT_EQ(QString("28"), pressure->text());
    EXPECT_EQ(0, rig.state.RangeWarned) << "the warning is over once its box has the focus back";
    QTest::mouseClick(dlg->Command(1), Qt::LeftButton);  // Cancel
    Settle();
    ASSERT_TRUE(dlg.isNull() || !dlg->isVisible());
    rig.Focus();
    Settle();
}

struct LeakCase {
    const char* typed;
    const char* stored;   // PortLeak of the shown port afterwards
    const char* shown;    // the box afterwards
    bool warned;
};

// The leakage box refuses what is over 50, with the warning, and stores the rest in its plain form.
const LeakCase kLeakCases[] = {
    {"60", "1", "1", true},        // refused, with the warning
    {"3.50", "3.5", "3.5", false}, // stored
};

std::string LeakWarning(const std::string& typed) {
    return "Leakage CFM = " + typed + ".  Value must be between  0 and  50 .";
}

// A typed test in the main window; wired, its menus open the screens, with no tip window in the way.
struct LatchRig : testing::MainRig {
    explicit LatchRig(bool wired) {
        StartTyped();
        if (!wired) return;
        for (auto& shown : state.config.TipShown) shown = 2;
        wiring = WireScreens(state, *window, prompt, stack);
    }
    std::unique_ptr<ScreenWiring> wiring;
};

// Back in a box after a warning or a fill elsewhere: the user types the case over what it holds and
// `end_entry` ends the entry (a key, the next command). The warning comes just when the case says
// so, and the box shows what the case says.
void TypeAndEndTheEntry(testing::MainRig& rig, QLineEdit* box, const LeakCase& c, const std::string& warning,
                        const std::function<void()>& end_entry) {
    TypeOver(box, c.typed);
    if (c.warned) rig.prompt.ExpectMessage(warning, "Warning", Buttons::OK, Answer::OK);
    end_entry();
    Settle();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(QString(c.shown), box->text());
}

TEST(RangeLatch, TheLeakageBoxChecksAndStoresAfterAWarningInAnotherWindow) {
    for (const LeakCase& c : kLeakCases) {
        SCOPED_TRACE(c.typed);
        LatchRig rig(false);
        ASSERT_EQ("1", rig.state.test.PortLeak[0]);
        QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
        // The user was in the leakage box when the dialog came up: the box gets the focus back with
        // the main window's activation, which starts no new entry.
        leak->setFocus(Qt::MouseFocusReason);
        Settle();
        WarningInTheCalculationDialog(rig);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(leak, QApplication::focusWidget());

        TypeAndEndTheEntry(rig, leak, c, LeakWarning(c.typed), [&]() { QTest::keyClick(leak, Qt::Key_Return); });
        EXPECT_EQ(c.stored, rig.state.test.PortLeak[0]);
        EXPECT_EQ(0, rig.state.RangeWarned);
    }
}

// The user was in the leakage box, opened Head Specs from the menu and typed on in the main window
// while the screen came up (the menu's closing hands the activation back there): the entry ends with
// the next command, checked, though the screen has just filled its fields.
TEST(RangeLatch, ALeakageTypedWhileHeadSpecsOpensIsCheckedByTheNextCommand) {
    for (const LeakCase& c : kLeakCases) {
        SCOPED_TRACE(c.typed);
        LatchRig rig(true);
        QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
        leak->setFocus(Qt::MouseFocusReason);
        Settle();

        rig.window->RunCommand("mnuHead");
        QPointer<frmHead> head = Shown<frmHead>();
        ASSERT_FALSE(head.isNull());
        ASSERT_EQ(head.data(), rig.stack.Active());
        // On a desktop the menu's closing gives the main window the activation back for a moment,
        // with the focus in the leakage box, and the keys go there; here they are sent to the box.
        ASSERT_EQ(leak, rig.window->focusWidget());
        TypeAndEndTheEntry(rig, leak, c, LeakWarning(c.typed), [&]() { rig.window->RunCommand("mnuHead"); });
        EXPECT_EQ(c.stored, rig.state.test.PortLeak[0]);
        if (head) head->close();
        Settle();
    }
}

// Head Specs, Head Details opened from it (a warning there too), back to Head Specs: the field the
// user was in is checked when it is left, as it was before the details.
TEST(RangeLatch, AHeadFieldIsCheckedAfterTheScreenComesBackFromHeadDetails) {
    const LeakCase cases[] = {
        {"99", "2.05", "2.05", true},  // refused, with the warning
        {"2.10", "2.1", "2.1", false}, // stored, in its plain form
    };
    for (const LeakCase& c : cases) {
        SCOPED_TRACE(c.typed);
        LatchRig rig(true);
        rig.window->RunCommand("mnuHead");
        Settle();
        QPointer<frmHead> head = Shown<frmHead>();
        ASSERT_FALSE(head.isNull());
        QApplication::setActiveWindow(head);
        Settle();
        QLineEdit* diameter = head->SpecData(1);
        diameter->setFocus(Qt::MouseFocusReason);
        Settle();
        TypeOver(diameter, "2.05");

        head->findChild<QAction*>("mnuHeadDetails")->trigger();
        Settle();
        QPointer<frmDetails> details = Shown<frmDetails>();
        ASSERT_FALSE(details.isNull());
        QApplication::setActiveWindow(details);
        Settle();
        EXPECT_EQ("2.05", rig.state.test.Spec(kSecHead, 1)) << "stored as the details came up";
        QLineEdit* height = details->SpecData(2);
        height->setFocus(Qt::MouseFocusReason);
        Settle();
        TypeOver(height, "99");
        rig.prompt.ExpectMessage(details->SpecName(2)->text().toStdString() + " = 99.  Value must be between " +
                                     Str(details->Limits().SpecMin[2]) + " and " + Str(details->Limits().SpecMax[2]) +
                                     " .",
                                 "Warning", Buttons::OK, Answer::OK);
        QTest::keyClick(height, Qt::Key_Tab);
        Settle();
        ASSERT_TRUE(rig.prompt.AllShown());
        details->Command2_Click(0);
        Settle();
        ASSERT_TRUE(details.isNull() || !details->isVisible());
        ASSERT_FALSE(head.isNull());
        QApplication::setActiveWindow(head);
        Settle();
        ASSERT_EQ(diameter, QApplication::focusWidget()) << "the field has the focus back with the screen";
        EXPECT_EQ(0, rig.state.RangeWarned) << "the fill of the fields is over";

        TypeAndEndTheEntry(rig, diameter, c,
                           head->SpecName(1)->text().toStdString() + " = " + c.typed +
                               ".  Value must be between  .5 and  4 .",
                           [&]() { QTest::keyClick(diameter, Qt::Key_Return); });
        head->Command2_Click(0);
        Settle();
        EXPECT_TRUE(head.isNull() || !head->isVisible());
        EXPECT_EQ(c.stored, rig.state.test.Spec(kSecHead, 1));
    }
}

}  // namespace
}  // namespace corvanta

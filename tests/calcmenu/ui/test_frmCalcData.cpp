// The calculation dialog off-screen, as the report options menu: its controls as the core lays them
// out, typed entries with their check, keys, the buttons, and when it closes itself.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "calc/test_output_fixtures.h"
#include "calcmenu/graph_menu.h"
#include "calcmenu/report_menu.h"
#include "calcmenu/ui/frmCalcData.h"
#include "mainwin/mainwin_fixture.h"
#include "platform/grid.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::Settle;

using testing::ScratchHome;
using testing::ScriptedPrompt;

// A window of the program that can take the activation from the dialog.
class OtherScreen : public QWidget {
public:
    explicit OtherScreen(ScreenStack& stack) {
        setObjectName("OtherScreen");
        stack.Register(this, [this]() { ++activations; }, []() {});
    }
    int activations = 0;
};

class CalcDataScreen : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(state, home);
        testing::FillTwoCylinderTest(state.test);
        SetDataColumns(state.test, state.prefs);
        state.history.HistPorts[0] = "4";
        main = std::make_unique<OtherScreen>(stack);
        main->resize(600, 400);
        main->show();
        stack.Activate(main.get());
        Settle();
    }
    void TearDown() override {
        if (dlg) delete dlg.data();
    }
    frmCalcData* Open(Prompt& p, int type = kReportMenuType) {
        state.calcmenu.CalcMenuType = type;
        dlg = new frmCalcData(state, p, stack, hooks);
        dlg->LoadAndShow();
        QApplication::setActiveWindow(dlg);
        Settle();
        return dlg;
    }
    frmCalcData* Open() { return Open(prompt); }
    void TypeInto(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        Settle();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void Key(QWidget* w, Qt::Key key) {
        QTest::keyClick(w, key);
        Settle();
    }

    ScratchHome home;
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    CalcMenuHooks hooks;
    std::unique_ptr<OtherScreen> main;
    QPointer<frmCalcData> dlg;
};

TEST_F(CalcDataScreen, ShowsTheControlsAsTheCoreLaysThemOut) {
    Open();
    EXPECT_EQ(dlg->windowTitle(), "Report Options");
    EXPECT_EQ(stack.Active(), dlg.data());
    const CalcDialog& core = dlg->Core();
    // Client area: the outer size less the caption bar and borders.
    EXPECT_EQ(dlg->width(), TwipsToPixels(3975 - 90));
    EXPECT_EQ(dlg->height(), TwipsToPixels(core.form.height - 405));
    EXPECT_EQ(dlg->Combo1(1)->geometry(), QRect(TwipsToPixels(920), TwipsToPixels(340), TwipsToPixels(2815),
                                                 TwipsToPixels(315)));
    EXPECT_EQ(dlg->CalcData(3)->geometry().topLeft(), QPoint(TwipsToPixels(2900), TwipsToPixels(1060)));
    EXPECT_EQ(dlg->CalcSpec(1)->width(), TwipsToPixels(575));
    EXPECT_EQ(dlg->CalcSpec(2)->text(), "Flow Correction");
    EXPECT_EQ(dlg->CalcSpec(3)->text(), "Intake Pressure, \"water");
    EXPECT_TRUE(dlg->CalcData(3)->isVisible());
    EXPECT_FALSE(dlg->CalcData(1)->isVisible());
    EXPECT_FALSE(dlg->CalcOutName(0)->isVisible());
    EXPECT_FALSE(dlg->CalcSpec(6)->isVisible());
    EXPECT_TRUE(dlg->Frame3D(3)->isVisible());
    EXPECT_EQ(dlg->Frame3D(1)->title(), " Report Choices ");
    EXPECT_FALSE(dlg->Label1()->text().isEmpty());
    EXPECT_EQ(dlg->Command(3)->text(), "Make Report");
    EXPECT_EQ(dlg->Command(1)->text(), "Cancel");
    EXPECT_TRUE(dlg->Command(4)->isEnabled());   // Print: a picture of the dialog
    EXPECT_FALSE(dlg->Command(2)->isEnabled());  // no help window here
    EXPECT_LT(dlg->Command5(1)->x(), 0);
    EXPECT_EQ(dlg->Combo1(5)->count(), 4);
    EXPECT_EQ(dlg->Combo1(5)->itemText(3), "2nd Cylinder Only");
    EXPECT_EQ(dlg->Combo1(1)->currentIndex(), 0);
    EXPECT_EQ(dlg->CalcData(3)->text(), "28");
    EXPECT_FALSE(dlg->Combo1(1)->font().bold());
    EXPECT_TRUE(dlg->CalcSpec(1)->font().bold());
    // "Raw Data" offers no cylinder choice.
    EXPECT_FALSE(dlg->Combo1(5)->isEnabled());
    EXPECT_FALSE(dlg->CalcSpec(5)->isEnabled());
}

TEST_F(CalcDataScreen, EntryOutOfRangeIsRefusedAndKeepsTheFocus) {
    Open();
    TypeInto(dlg->CalcData(3), "120");
    prompt.ExpectMessage("Intake Pressure, \"water = 120.  Value must be between  0 and  100 .", "Warning", Buttons::OK,
                         Answer::OK);
    Key(dlg->CalcData(3), Qt::Key_Tab);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(dlg->CalcData(3)->text(), "28");
    EXPECT_EQ(QApplication::focusWidget(), dlg->CalcData(3));
    // The latch lasted for the focus's way back into the box; nothing typed later goes unchecked.
    EXPECT_EQ(state.RangeWarned, 0);
    TypeInto(dlg->CalcData(3), "0.50");
    Key(dlg->CalcData(3), Qt::Key_Return);
    EXPECT_EQ(dlg->CalcData(3)->text(), ".5");
    EXPECT_EQ(QApplication::focusWidget(), dlg->CalcData(4));
}

TEST_F(CalcDataScreen, KeysMoveAlongTheRowsAndListsKeepTheirChoice) {
    Open();
    dlg->Combo1(2)->setFocus(Qt::MouseFocusReason);
    Settle();
    Key(dlg->Combo1(2), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dlg->CalcData(3));
    EXPECT_EQ(dlg->Combo1(2)->currentIndex(), 0);
    Key(dlg->CalcData(3), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Combo1(2));
    Key(dlg->Combo1(2), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Combo1(1));
    EXPECT_EQ(dlg->Combo1(2)->currentIndex(), 0);
    EXPECT_EQ(dlg->Combo1(1)->currentIndex(), 0);
    // Row 5 is greyed for this report type: Down from row 4 skips to the buttons.
    dlg->CalcData(4)->setFocus(Qt::MouseFocusReason);
    Settle();
    Key(dlg->CalcData(4), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Command(3));
}

TEST_F(CalcDataScreen, ListChoiceRunsTheUpdateRule) {
    Open();
    QComboBox* correction = dlg->Combo1(2);
    correction->setCurrentIndex(1);
    emit correction->activated(1);
    Settle();
    EXPECT_FALSE(dlg->CalcData(3)->isEnabled());
    EXPECT_FALSE(dlg->CalcSpec(4)->isEnabled());
}

// Esc in a list's open drop-down closes only the drop-down: the menu stays with its choice; Esc in
// the closed list then cancels the menu.
TEST_F(CalcDataScreen, EscapeInAnOpenListClosesOnlyTheList) {
    Open();
    QComboBox* list = dlg->Combo1(2);
    const QString choice = list->currentText();
    list->setFocus(Qt::MouseFocusReason);
    Settle();
    list->showPopup();
    Settle();
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    Settle();
    ASSERT_FALSE(dlg.isNull()) << "Esc in the open list closed the menu";
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(choice, list->currentText());
    Key(list, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(CalcDataScreen, CancelAndEscapeStoreNothing) {
    Open();
    TypeInto(dlg->CalcData(4), "30");
    QTest::keyClick(dlg->CalcData(4), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(state.rpt.RptPresExh, "28");  // the opening default, not the typed entry
    EXPECT_EQ(stack.Active(), main.get());

    Open();
    QTest::mouseClick(dlg->Command(1), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(CalcDataScreen, ClickOnACaptionCommitsTheEntryAndEnterOnTheSinkCancels) {
    Open();
    TypeInto(dlg->CalcData(3), "0.50");
    QTest::mouseClick(dlg->CalcSpec(2), Qt::LeftButton);
    Settle();
    EXPECT_EQ(dlg->CalcData(3)->text(), ".5");
    EXPECT_EQ(QApplication::focusWidget(), dlg->Command5(1));
    Key(dlg->Command5(1), Qt::Key_Return);
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(CalcDataScreen, AnotherScreenTakingTheActivationClosesTheDialog) {
    Open();
    OtherScreen other(stack);
    other.show();
    stack.Activate(&other);
    Settle();
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(CalcDataScreen, WindowOpenedFromTheDialogKeepsItOpen) {
    int helps = 0;
    hooks.ShowHelp = [&](int topic, bool modal) {
        ++helps;
        EXPECT_EQ(topic, 584);
        EXPECT_FALSE(modal);
    };
    Open();
    ASSERT_TRUE(dlg->Command(2)->isEnabled());
    QTest::mouseClick(dlg->Command(2), Qt::LeftButton);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(state.calcmenu.CalcMenuChildUp, 1);
    OtherScreen help(stack);  // the help window
    help.show();
    stack.Activate(&help);
    Settle();
    EXPECT_FALSE(dlg.isNull());
}

TEST_F(CalcDataScreen, ItsOwnMessageBoxesDoNotCloseIt) {
    QtPrompt real(nullptr);
    Open(real);
    // The warning box opens in front of the dialog and is answered.
    QTimer::singleShot(50, []() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->accept();
    });
    TypeInto(dlg->CalcData(3), "500");
    Key(dlg->CalcData(3), Qt::Key_Tab);
    Settle();
    ASSERT_FALSE(dlg.isNull());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->CalcData(3)->text(), "28");
    EXPECT_EQ(stack.Active(), dlg.data());
}

TEST_F(CalcDataScreen, MakeReportShowsTheReportAndCloses) {
    int shown = 0;
    hooks.ShowReport = [&]() { ++shown; };
    Open();
    QComboBox* types = dlg->Combo1(1);
    types->setCurrentIndex(2);
    emit types->activated(2);
    TypeInto(dlg->CalcData(3), "25");
    // The entry is committed before the report is made.
    QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
    Settle();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(state.rpt.RptPresInt, "25");
    EXPECT_EQ(state.config.RptTypeSel, 2);
    EXPECT_EQ(state.output.OutSpecName, "Calculated Flow, Int & Exh");
}

TEST_F(CalcDataScreen, RefusedEntryStopsMakeReport) {
    int shown = 0;
    hooks.ShowReport = [&]() { ++shown; };
    Open();
    TypeInto(dlg->CalcData(4), "999");
    prompt.ExpectMessage("Exhaust Pressure, \"water = 999.  Value must be between  0 and  100 .", "Warning",
                         Buttons::OK, Answer::OK);
    dlg->Command3_Click();
    Settle();
    EXPECT_EQ(shown, 0);
    ASSERT_FALSE(dlg.isNull());
    EXPECT_EQ(dlg->CalcData(4)->text(), "28");
}

// Text holding no number in a pressure row of the report or graph options is refused as a value
// out of range is, the intake row as the exhaust row: read as 0 it would become 10 in the graph or
// "as tested" in the report without a word. A long paste is named by its first 30 characters.
TEST_F(CalcDataScreen, APressureThatIsNoNumberIsRefusedByMakeReportAndMakeGraph) {
    int reports = 0;
    hooks.ShowReport = [&]() { ++reports; };
    struct Case {
        int type;
        int row;
        QString typed;
        std::string named;
    };
    const std::string in = "Intake Pressure, \"water = ";
    const std::string ex = "Exhaust Pressure, \"water = ";
    const Case cases[] = {
        {kReportMenuType, 3, QString::fromUtf8("abcé"), in + "abc\xE9"},
        {kReportMenuType, 4, "abc", ex + "abc"},
        {kReportMenuType, 3, QString(300, 'x'), in + std::string(30, 'x') + "..."},
        {kGraphMenuType, 3, QString::fromUtf8("abcé"), in + "abc\xE9"},
        {kGraphMenuType, 3, ".", in + "."},
        {kGraphMenuType, 4, "-x", ex + "-x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        state.rpt.RptPresInt = state.rpt.RptPresExh = "28";
        state.graph.GraphPresInt = state.graph.GraphPresExh = "28";
        Open(prompt, c.type);
        ASSERT_FALSE(dlg.isNull());
        QLineEdit* box = dlg->CalcData(c.row);
        TypeInto(box, "");
        for (const QChar ch : c.typed) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        ASSERT_EQ(box->text(), c.typed);
        prompt.ExpectMessage(c.named + ".  Value must be between  0 and  100 .", "Warning", Buttons::OK, Answer::OK);
        QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(prompt.AllShown());
        ASSERT_FALSE(dlg.isNull()) << "the menu stays open";
        EXPECT_EQ(dlg->CalcData(c.row)->text(), "28");
        EXPECT_EQ(state.rpt.RptPresInt, "28");
        EXPECT_EQ(state.graph.GraphPresInt, "28");
        delete dlg.data();
        Settle();
    }
    EXPECT_EQ(reports, 0);
}

// A number, even one followed by text, is still taken as the number it begins with.
TEST_F(CalcDataScreen, APressureBeginningWithANumberIsTaken) {
    Open();
    for (const char* typed : {"25 in", ".5", "-0"}) {
        SCOPED_TRACE(typed);
        TypeInto(dlg->CalcData(3), typed);
        Key(dlg->CalcData(3), Qt::Key_Tab);
        EXPECT_TRUE(prompt.AllShown());
    }
    EXPECT_EQ(dlg->CalcData(3)->text(), "0");
}

}  // namespace
}  // namespace corvanta

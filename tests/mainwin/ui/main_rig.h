// The main window in a program home of its own, for the screen tests of the grid editing: a test
// read from a fixture by the start-up's reload, or the typed test made in memory.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "mainwin/ui/frmMain.h"
#include "mainwin/mainwin_fixture.h"
#include "mainwin/startup.h"
#include "mainwin/typed_test_fixture.h"
#include "model/config_files.h"
#include "platform/grid.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"

namespace corvanta::testing {

// The main window's boxes: the scripted prompt, or real message boxes once a test asks for them.
class SwitchPrompt : public Prompt {
public:
    explicit SwitchPrompt(Prompt& scripted) : to_(&scripted) {}
    void To(Prompt& prompt) { to_ = &prompt; }
    Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                   int default_button) override {
        return to_->Message(text, title, buttons, icon, default_button);
    }
    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& default_text) override {
        return to_->Input(prompt, title, default_text);
    }

private:
    Prompt* to_;
};

struct MainRig {
    ScratchHome home;
    AppState state;
    ScriptedPrompt prompt;
    SwitchPrompt boxes{prompt};
    QtPrompt real_boxes;
    TickingClock clock;
    InstantDelay delay;
    ScreenStack stack;
    std::unique_ptr<frmMain> window;

    explicit MainRig(int width = 1280, int height = 900) {
        PrepareState(state, home);
        window = std::make_unique<frmMain>(state, boxes, clock, delay, stack);
        real_boxes.SetParent(window.get());
        real_boxes.SetScreenStack(&stack);
        window->resize(width, height);
        window->setEnabled(false);
        window->show();
        QApplication::processEvents();
    }
    ~MainRig() { window.reset(); }

    void WriteSettings(bool metric = false) {
        AppState previous;
        previous.prefs.PrefValues[18] = metric ? 1 : 0;
        home.Write(kConfigFileName, BuildConfigFile(previous));
        home.Write(kPrefFileName, BuildPrefsFile(previous.prefs, ""));
    }
    // The crash reload of a fixture test.
    void StartWith(const std::string& fixture, bool metric = false) {
        WriteSettings(metric);
        home.PutCurrentWork(fixture);
        prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::Yes);
        window->EnableAfterSplash();
        ASSERT_EQ(1, state.TestLoaded);
        Focus();
    }
    // A clean start, then the typed test made in memory and shown by the next activation.
    void StartTyped(int cylinders = 1) {
        WriteSettings();
        home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
        window->EnableAfterSplash();
        MakeTypedTest(state, cylinders);
        state.files.TestTitle = "Typed";
        window->StartUpOnActivate();
        Focus();
    }
    void Focus() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // From here on the main window shows real message boxes (answered by the test's own events).
    void RealBoxes() { boxes.To(real_boxes); }

    Grid* Grid1() const { return window->Grid1(); }
    QLineEdit* Text3() const { return window->Text3(); }
    template <class T>
    T* Find(const char* name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    std::string Cell(int row, int col) const { return Grid1()->TextMatrix(row, col).toStdString(); }

    // A click on a data cell, a point number or a column title of the grid.
    void ClickCell(int row, int col) {
        const QRect r = Grid1()->visualRect(Grid1()->model()->index(row - 1, col - 1));
        QTest::mouseClick(Grid1()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    void ClickPointNumber(int row) {
        QHeaderView* side = Grid1()->verticalHeader();
        const int y = side->sectionViewportPosition(row - 1) + side->sectionSize(row - 1) / 2;
        QTest::mouseClick(side->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(side->width() / 2, y));
    }
    void ClickTitle(int col) {
        QHeaderView* top = Grid1()->horizontalHeader();
        const int x = top->sectionViewportPosition(col - 1) + top->sectionSize(col - 1) / 2;
        QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, top->height() / 2));
    }
    // Types into the entry box and ends the entry with the key.
    void Type(const std::string& text, Qt::Key key = Qt::Key_Return) {
        QLineEdit* box = Text3();
        ASSERT_TRUE(box->isVisible()) << "typing " << text;
        if (!text.empty()) QTest::keyClicks(box, QString::fromStdString(text));
        QTest::keyClick(box, key);
    }
    // Where the entry box stands.
    std::pair<int, int> BoxCell() const { return {window->Main().EditRow, window->Main().EditCol}; }
};

}  // namespace corvanta::testing

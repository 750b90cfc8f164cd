// A calculation dialog opened on the delivered definition files for one menu type, with a scratch
// program home, a scripted prompt and a pinned clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calcmenu/calc_dialog.h"
#include "mainwin/mainwin_fixture.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"

namespace corvanta::testing {

class CalcMenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareState(app, home);
        hooks.clock = &clock;
    }
    CalcDialog& Open(int type, bool metric = false) {
        app.prefs.PrefValues[18] = metric ? 1 : 0;
        app.calcmenu.CalcMenuType = type;
        dlg = std::make_unique<CalcDialog>(app, prompt, hooks);
        dlg->Load();
        return *dlg;
    }
    // Types text into row k as the user does: focus, text, leaving the box. True when refused.
    bool Type(int k, const std::string& text) {
        dlg->EntryGotFocus(k);
        dlg->CalcData[k].text = text;
        return dlg->EntryLeft(k);
    }
    void Pick(int k, int index) { dlg->UserPickedListEntry(k, index); }
    const std::string& Result(int i = 0) const { return dlg->CalcOutData[static_cast<size_t>(i)].text; }

    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    FixedClock clock;
    CalcMenuHooks hooks;
    std::unique_ptr<CalcDialog> dlg;
};

}  // namespace corvanta::testing

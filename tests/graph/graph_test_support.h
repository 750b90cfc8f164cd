// A graph window over a scratch program home whose current-work file is a fixture test, with the
// tests of the history loaded from memory.
#pragma once

#include <map>
#include <string>

#include "calc/test_output_fixtures.h"
#include "graph/graph_window.h"
#include "mainwin/mainwin_fixture.h"
#include "model/data_columns.h"
#include "support/scripted_prompt.h"

namespace corvanta::testing {

// Gives graph tests one shared application state, prompt and set of hooks, and builds a
// GraphWindow over them on the first call of Window. Entry 0 of the history is the current test,
// and Mark adds further entries together with the pressure their test loads with. The LoadTest
// hook looks paths up in the same map that Mark fills. Replace a hook before the first Window
// call, which hands the hooks to the window.
class GraphFixture {
public:
    GraphFixture() {
        PrepareState(app, home);
        LoadFixture(app, home, "mainwin_4cyl.vxq");
        app.prefs.HistSize = 25;
        // Ports count intake and exhaust separately: 4 ports are the 2 cylinders of the test that
        // LoadTest fills in.
        app.history.HistPorts[0] = "4";
        app.history.HistPoints[0] = "3";
        app.history.HistTitle[0] = "Current Test";
        app.output.OutSpecName = "Corr CFM  Int & Exh";
        app.output.OutSpecLine = SpecLine("Corr CFM  Int & Exh", {{0, "CFM"}});
        app.graph.GraphPresInt = "28";
        app.graph.GraphPresExh = "28";
        // Both hooks capture this, so the fixture must stay where it was constructed.
        hooks.Beep = [this]() { ++beeps; };
        hooks.LoadTest = [this](const std::string& path, TestTables& into) {
            auto it = tests.find(path);
            // The current-work path loads even without a map entry; an entry only changes its
            // pressure.
            if (path == CurrentWorkPath(app)) {
                FillTwoCylinderTest(into);
                if (it != tests.end()) into.Spec(kSecTestOptions, 0) = it->second;
                return true;
            }
            // Erasing a path from the map therefore acts as a missing file.
            if (it == tests.end()) return false;
            FillTwoCylinderTest(into);
            into.Spec(kSecTestOptions, 0) = it->second;
            into.Spec(kSecTestOptions, 1) = it->second;
            return true;
        };
    }
    // History entry i: a two-cylinder test at pressure, marked for the graph.
    void Mark(int i, const std::string& pressure = "28") {
        const std::string path = "/tests/t" + std::to_string(i);
        app.history.HistFile[i] = path;
        app.history.HistPorts[i] = "4";
        app.history.HistPoints[i] = "3";
        app.history.HistTitle[i] = "Test " + std::to_string(i);
        app.history.HistGraph[i] = 1;
        tests[path] = pressure;
    }
    GraphWindow& Window() {
        // Load runs once per window; after window.reset() the next call opens a new one over the
        // same state.
        if (!window) {
            window = std::make_unique<GraphWindow>(app, prompt, hooks);
            window->Load();
        }
        return *window;
    }

    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    GraphHooks hooks;
    std::map<std::string, std::string> tests;
    int beeps = 0;
    // Declared last so that it is destroyed first, before the state, prompt and hooks it was built
    // with.
    std::unique_ptr<GraphWindow> window;
};

}  // namespace corvanta::testing

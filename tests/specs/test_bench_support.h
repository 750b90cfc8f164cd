// Shared set-up of the bench screen tests: a form with the delivered lists, limits as the English
// or metric definition file gives them, and readable helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/spec_tables.h"
#include "specs/bench_form.h"
#include "specs/bench_layout.h"
#include "model/spec_definitions.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta::testing {

inline ComboSource DeliveredLists() {
    ComboSource lists;
    lists.install = CORVANTA_DATA_DIR;
    return lists;
}

// A bench form as the screen holds it after its load, with the lists of the delivered files.
inline BenchForm LoadedBenchForm(TestTables& test) {
    ScriptedPrompt prompt;
    ComboTable combo;
    BenchForm f = MakeBenchForm(test, prompt, DeliveredLists(), combo);
    f.field[kBenchOption].visible = false;
    f.caption[kBenchOption].visible = false;
    f.field[kBenchStamp].visible = false;
    return f;
}

// The limits the activation reads from the delivered bench definition file.
inline SpecLimits DeliveredBenchLimits(bool metric) {
    SpecLimits limits;
    limits.Load(ReadSpecDefinitions(SpecHelpFile(CORVANTA_DATA_DIR, kSecBench, metric), 27));
    return limits;
}

// The specs among from..to whose control is in the given state.
template <typename Pred>
std::vector<int> SpecsWhere(int from, int to, Pred pred) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        if (pred(i)) out.push_back(i);
    return out;
}

inline std::vector<int> Span(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

inline std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace corvanta::testing

/*
 * Holds the rules of the bench specs screen without drawing anything: filling the form, storing
 * it, checking flow ranges, tracking changes and deciding what happens on leaving. MakeBenchForm
 * prepares the lists, LoadBenchScreen takes a snapshot of the specs, and FillBenchForm copies the
 * table into the form. Edits then set change flags that LeaveBenchScreen reads to choose its
 * questions. During a new test the form works on PreviewSpecs, otherwise on SpecValue, and
 * BenchTable makes that choice for stores. The snapshot must be taken before anything is stored,
 * because answering No restores from it.
 */
#include "specs/bench_form.h"

#include <cmath>
#include <system_error>

#include "model/bench_ranges.h"
#include "model/file_util.h"
#include "model/registers.h"
#include "model/text_conv.h"
#include "specs/spec_screen_rules.h"

namespace corvanta {

namespace {

constexpr const char* kMasterQuestionTitle = "Save Changes as the Master Bench Specs ?";
constexpr int kCalibrationSpecs = 26;  // calibration specs 0..25 travel with the bench specs

bool NewTest(const AppState& app) { return app.StartingNewTest == 1; }
// True just during a new test; with an existing test the form is filled from that test's own
// specs, whatever the master state is.
bool NoMaster(const AppState& app) { return NewTest(app) && app.registers.MasterBenchState == -1; }

// Calibration changes count too, so the leave questions also appear when no bench field was
// touched.
bool Changed(const AppState& app, const BenchScreenState& s) { return s.BenchChanged == 1 || app.CalibChanged == 1; }

std::string NotSavedNote(const std::string& title) {
    return "(These changes are not permanently saved to " + title +
           " until you save them by clicking on File, then Save or Save As at the Main Screen.)";
}

// The rated test pressures an SF 1020 usually has.
bool UsualSF1020Pressure(double p, bool metric) {
    // Metric entries have a tolerance of 1 cm because 50 and 25 inches convert to 127 and 63.5:
    // 126.4 passes, 125 does not. Inch entries must match exactly.
    if (metric) return std::fabs(p - 127) <= 1 || std::fabs(p - 63.5) <= 1;
    return p == 25 || p == 50;
}

bool OutsideLimits(double value, float min, float max) {
    // The value is narrowed to float to match the limits. Otherwise an entry equal to a limit such
    // as 0.1 could differ from it in the last digits and be called outside. Writing the lower test
    // as a negation also makes a value that is not a number count as outside.
    const float w = static_cast<float>(value);
    return w > max || !(w >= min);
}

// Asks the master questions of this screen: Yes and No, No the default, warning icon.
bool AskYesNo(Prompt& prompt, const std::string& text, const std::string& title) {
    return prompt.Message(text, title, Buttons::YesNo, Icon::Exclamation, 2) == Answer::Yes;
}

// The leave questions: Yes, No and Cancel, No the default, warning icon. Cancel (also Esc) goes
// back to the screen with everything on it as it is.
Answer AskLeave(Prompt& prompt, const std::string& text, const std::string& title) {
    return prompt.Message(text, title, Buttons::YesNoCancel, Icon::Exclamation, 2);
}

// The bench and calibration specs put back as the screen found them (the calibration screen and
// the readings screen opened from here make the screen store itself as they come up).
void UndoStores(const BenchScreenState& s, AppState& app) {
    TestTables& t = app.test;
    // The loops stop at the size of the snapshot, so a state that was never loaded restores
    // nothing instead of reading past the end.
    for (int i = 0; i < kBenchFields && i < static_cast<int>(s.bench_at_load.size()); ++i)
        t.Spec(kSecBench, i) = s.bench_at_load[static_cast<std::size_t>(i)];
    for (int i = 0; i < kCalibrationSpecs && i < static_cast<int>(s.calib_at_load.size()); ++i)
        t.Spec(kSecCalibration, i) = s.calib_at_load[static_cast<std::size_t>(i)];
}

bool MasterSave(AppState& app, Prompt& prompt, const ComboSource& lists) {
    return MasterBenchSpecs(app, prompt, lists, kMasterSave).saved;
}

}  // namespace

BenchForm::BenchForm() {
    // -1 means that no entry is selected.
    list.fill(-1);
    label6_visible = false;
    for (auto& side : calibrate_range_visible) side.fill(true);
}

// Gives empty text for an unknown spec number, for no selection, and for an index beyond the
// entries.
std::string BenchForm::ListText(int spec) const {
    if (spec < 0 || spec >= kBenchFields) return {};
    const int index = list[spec];
    const auto& e = entries[spec];
    return index >= 0 && index < static_cast<int>(e.size()) ? e[index] : std::string();
}

// Whether a field is a list or text is settled here from the spec's kind, and the other functions
// rely on is_list. Run this before FillBenchForm, which needs the number of entries to turn a
// stored spec into a list index.
BenchForm MakeBenchForm(TestTables& test, Prompt& prompt, const ComboSource& lists, ComboTable& ComboList) {
    BenchForm f;
    const int start = test.SectionStart[kSecBench];
    for (int i = 0; i < kBenchFields; ++i) {
        f.is_list[i] = test.SpecKind[start + i] == kKindList;
        if (f.is_list[i]) f.entries[i] = FillSpecCombos(prompt, lists, ComboList, test, kSecBench, i, -1).entries;
    }
    return f;
}

BenchScreenState LoadBenchScreen(AppState& app) {
    BenchScreenState s;
    // Cleared on entry so that just the calibration changes made during this visit lead to a
    // question on leaving.
    app.CalibChanged = 0;
    TestTables& t = app.test;
    // Kept so that StoreBenchForm can tell an unusual pressure the test already had from one
    // entered now.
    s.RatedPressureAtLoad = t.SpecNum(kSecBench, kBenchRatedPressure);
    s.BenchTypeAtLoad = CInt(t.SpecNum(kSecBench, kBenchType));
    // A negative bench type is replaced in this edition. BenchTypeAtLoad was read above from the
    // old value, so it has to be set again here.
    if (app.OemEdition == 1 && t.SpecNum(kSecBench, kBenchType) < 0) {
        t.Spec(kSecBench, kBenchType) = "9";
        s.BenchTypeAtLoad = kBenchSingleRangeNoPressure;
    }
    // Copied after the replacement above, so undoing the changes brings back the replaced type and
    // not the negative one.
    for (int i = 0; i < kBenchFields; ++i) s.bench_at_load.push_back(t.Spec(kSecBench, i));
    for (int i = 0; i < kCalibrationSpecs; ++i) s.calib_at_load.push_back(t.Spec(kSecCalibration, i));
    return s;
}

// Stores must go through this choice: during a new test, SpecValue is not the table the form was
// filled from.
SpecTable& BenchTable(AppState& app) { return NewTest(app) ? app.test.PreviewSpecs : app.test.SpecValue; }

bool FillBenchForm(BenchForm& f, BenchScreenState& s, const AppState& app) {
    // Without this guard a repeated call would overwrite what the user has typed. The flag is
    // cleared at the end, and OpenMyMasterBench sets it again after loading other specs.
    if (s.RefillForm != 1) return false;
    const TestTables& t = app.test;
    const SpecTable& table = NewTest(app) ? t.PreviewSpecs : t.SpecValue;
    const int start = t.SectionStart[kSecBench];
    const bool blank = NoMaster(app);
    for (int i = 0; i < kBenchFields; ++i) {
        const std::string& v = table[start + i];
        if (!f.is_list[i]) {
            // With no master to copy from, the text fields start empty except the number of
            // readings to average, which starts at 10.
            f.text[i] = blank ? (i == kBenchReadingsToAverage ? std::string("10") : std::string()) : v;
            continue;
        }
        const int count = static_cast<int>(f.entries[i].size());
        if (blank) {
            // Three lists start on their first entry; the others start with nothing selected, so
            // the user has to choose.
            f.list[i] = i == kBenchComPort || i == kBenchOtherData || i == kBenchRangeSource ? 0 : -1;
        } else if (!v.empty()) {
            f.list[i] = ListIndexFromSpec(v, f.list[i], count);
        } else {
            // An empty spec leaves the list unselected, apart from kBenchOtherData, which falls
            // back to its first entry.
            f.list[i] = i == kBenchOtherData ? 0 : -1;
        }
    }
    s.RefillForm = 0;
    return true;
}

std::string BenchStampText(const AppState& app) {
    const SpecTable& table = NewTest(app) ? app.test.PreviewSpecs : app.test.SpecValue;
    return table[app.test.SectionStart[kSecBench] + kBenchStamp];
}

// Returns false in one case: the user declines an unusual SF 1020 pressure. The table is then
// untouched and StoreRefused is set. The checks change f.text itself, so a corrected pressure
// shows up in the form as well as in the table.
bool StoreBenchForm(BenchForm& f, BenchScreenState& s, AppState& app, Prompt& prompt, const DateTime& now,
                    bool stamp) {
    const bool metric = app.prefs.Metric();
    if (f.BenchType() == kBenchSF1020) {
        const std::string typical = metric ? "127" : "50";
        std::string& pressure = f.text[kBenchRatedPressure];
        // Too low an entry is replaced without a choice and the store goes on. An entry of 5 in
        // inch units becomes 50, which then passes the check for usual pressures.
        if (Val(pressure) < 10) {
            prompt.Message("Rated Test Pressure for the 1020 bench must be greater than 10.  The typical Pressure of " +
                               typical + " will be entered.",
                           "", Buttons::OK);
            pressure = typical;
        }
        const double p = Val(pressure);
        // A pressure equal to the one at load is not questioned, so a test recorded at an unusual
        // pressure can be stored again without a prompt.
        if (p != s.RatedPressureAtLoad && !UsualSF1020Pressure(p, metric)) {
            const std::string usual = metric ? "approximately 127 or 63.5 cm" : "50 or 25 inches";
            const Answer a = prompt.Message(
                "SF 1020 benches usually have a 'Rated Test Pressure' of either " + usual +
                    " of water pressure.  Are you sure you want to use your entry of " + pressure + " ?",
                "Use This Unusual Rated Pressure for the SF 1020 ?", Buttons::YesNo, Icon::Question);
            if (a != Answer::Yes) {
                prompt.Message("The typical range of " + typical +
                                   " will now be loaded.  You can change this to something different if you want.",
                               "", Buttons::OK);
                pressure = typical;
                // The flag repeats the false result for LeaveBenchScreen, which in one branch
                // ignores the return value and looks at the flag at its end. A caller that deals
                // with the refusal itself clears it.
                s.StoreRefused = 1;
                return false;
            }
        }
    }

    SpecTable& table = BenchTable(app);
    const int start = app.test.SectionStart[kSecBench];
    // A list field is stored as the number of its selected entry, not its text. Adding or
    // reordering entries would therefore change the meaning of specs already saved.
    for (int i = 0; i < kBenchStoredFields; ++i) table[start + i] = f.is_list[i] ? Str(f.list[i]) : f.text[i];
    if (stamp) {
        // The stamp is written to the form and the table together so that they stay equal. Without
        // stamp, the earlier stamp stays in both.
        f.text[kBenchStamp] = FormatDate(now, kBenchStampMask);
        table[start + kBenchStamp] = f.text[kBenchStamp];
    }

    if (f.BenchType() == kBenchSingleRangeOMII) {
        const int calib = app.test.SectionStart[kSecCalibration];
        // A first calibration spec above -70 is reset to -76: -60 gives 16, more than 6, and is
        // replaced, while -72 gives 4 and stays. Lower values also stay. The second spec is set
        // every time for this bench type.
        if (Val(table[calib]) + 76 > 6) table[calib] = "-76";
        table[calib + 1] = "0.037";
    }
    // This changes the table after the form was copied to it; the form's own selection stays as it
    // was until the next refill.
    if (app.OemEdition == 1 && f.Electronics() == kElectronicsFlowCom) table[start + kBenchElectronics] = "0";
    return true;
}

namespace {

// Expects the number of one of the six ranges on either side, since the index into the loaded
// values is not checked.
const std::string& LoadedRange(const FlowComRangeLoad& load, int spec) {
    return spec < kBenchExhaustRange1 ? load.intake[static_cast<std::size_t>(spec - kBenchIntakeRange1)]
                                      : load.exhaust[static_cast<std::size_t>(spec - kBenchExhaustRange1)];
}

}  // namespace

std::vector<int> LoadedRangesOutside(const SpecLimits& limits, const FlowComRangeLoad& load) {
    std::vector<int> specs;
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 6; ++r) {
            // Exhaust specs lie seven after their intake counterparts, although six ranges are
            // checked per side. Side 1 with r = 2 gives the first intake range plus 9, which is
            // exhaust range 3.
            const int spec = kBenchIntakeRange1 + 7 * side + r;
            // A range without limits for this bench cannot be judged and is not reported.
            if (!limits.Has(spec)) continue;
            if (OutsideLimits(Val(LoadedRange(load, spec)), limits.SpecMin[spec], limits.SpecMax[spec]))
                specs.push_back(spec);
        }
    }
    return specs;
}

std::string KeepLoadedRangesText(const SpecLimits& limits, const FlowComRangeLoad& load, const std::vector<int>& specs) {
    std::string list;
    for (int spec : specs) {
        const bool intake = spec < kBenchExhaustRange1;
        // Turns the spec number back into the range number shown to the user, counted from 1 on
        // each side: the spec two after the first exhaust range is Exhaust Range #3.
        const int range = spec - (intake ? kBenchIntakeRange1 : kBenchExhaustRange1) + 1;
        list += "     " + std::string(intake ? "Intake" : "Exhaust") + " Range #" + std::to_string(range) + ":  " +
                Trim(LoadedRange(load, spec)) + "   (normal " + Trim(StrSingle(limits.SpecMin[spec])) + " to " +
                Trim(StrSingle(limits.SpecMax[spec])) + ")\r";
    }
    return Str(static_cast<double>(specs.size())) + " of the Flow Ranges read from the FlowCom are outside normal "
           "limits for this type of Flow Bench:\r\r" + list +
           "\rThe FlowCom reports these ranges for your bench.  Do you want to keep them ?\r\rYes keeps them, and they "
           "can be saved as they are.  No keeps the ranges you had.";
}

// Returns how many ranges prevent saving and tells the user once, with the total. Callers stop on
// any count above 0, before storing, so bad ranges do not reach the table.
int CountBadRanges(const BenchForm& f, const SpecLimits& limits, Prompt& prompt) {
    const int BT = f.BenchType();
    // Bench types outside this span are not checked, and their ranges count as acceptable.
    if (BT < kBenchSF300 || BT > kBenchSF1200) return 0;
    int count = 0;
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 6; ++r) {
            const int spec = kBenchIntakeRange1 + 7 * side + r;
            if (!limits.Has(spec)) continue;
            // A range the user chose to keep is excused while its text is exactly the kept one;
            // once edited, it is checked again. The test for empty stops a blank field from
            // matching a blank kept value.
            if (!f.kept_outside[spec].empty() && f.kept_outside[spec] == f.text[spec]) continue;
            if (OutsideLimits(Val(f.text[spec]), limits.SpecMin[spec], limits.SpecMax[spec])) ++count;
        }
    }
    if (count > 0)
        prompt.Message(Str(count) +
                           " Flow Ranges are blank or have numbers outside the normal range for this type of Flow "
                           "Bench.  These specs can Not be saved as they are inaccurate.",
                       "", Buttons::OK);
    return count;
}

// Returns false when the change comes from the loading of ranges and not from the user; no flag is
// set then.
bool BenchListChoice(AppState& app, BenchScreenState& s, int spec, int index, int last_list_index) {
    // The readings screen's own change of the range-source list while it loads the FlowCom's ranges.
    if (app.FlowComRangesLoaded == 1) return false;
    // Choosing the entry that was already selected is not a change.
    if (index != last_list_index) {
        app.test.TestChanged = 1;
        app.AutoSavePending = 1;
        // In an existing test, the type and electronics lists lead to the question on leaving.
        // Other lists just mark the test as changed, and LeaveBenchScreen stores them without
        // asking. In a new test any list counts, since the answer decides what becomes the master.
        if (spec == kBenchType || spec == kBenchElectronics || NewTest(app)) s.BenchChanged = 1;
    }
    return true;
}

void BenchTextChanged(AppState& app, BenchScreenState& s) {
    app.test.TestChanged = 1;
    app.AutoSavePending = 1;
    s.BenchChanged = 1;
}

// Compares two copies of the form, for changes that did not come through the single-field
// handlers. The flags follow the same rules as BenchListChoice and BenchTextChanged, so keep the
// three in step.
void MarkBenchLayoutChanges(const BenchForm& before, const BenchForm& after, AppState& app, BenchScreenState& s) {
    for (int i = 0; i < kBenchFields; ++i) {
        if (after.is_list[i]) {
            if (before.list[i] == after.list[i]) continue;
            app.test.TestChanged = 1;
            app.AutoSavePending = 1;
            if (i == kBenchType || i == kBenchElectronics || NewTest(app)) s.BenchChanged = 1;
        } else if (before.text[i] != after.text[i]) {
            BenchTextChanged(app, s);
        }
    }
}

// A new test asks whether changes become the master, and an existing test asks whether to keep
// them and then offers the master as well. Without flagged changes, a new test stores nothing,
// while an existing test is stored silently. The result tells the caller whether to keep the
// screen open and whether the new test screen follows.
BenchLeaveResult LeaveBenchScreen(BenchForm& f, BenchScreenState& s, AppState& app, const SpecLimits& limits,
                                  Prompt& prompt, const ComboSource& lists, const DateTime& now) {
    BenchLeaveResult r;
    const std::string& title = app.files.TestTitle;
    if (NewTest(app)) {
        if (Changed(app, s)) {
            const Answer a =
                AskLeave(prompt,
                         "Do you want to save these changes as the Master Bench Specs, the ones describing the flow "
                         "bench you are using to measure CFM flow ?",
                         kMasterQuestionTitle);
            if (a == Answer::Cancel) {
                r.stay_open = true;
            } else if (a == Answer::Yes) {
                // The ranges are checked first, so the store neither stamps the form nor writes
                // the table when the user has to go back and correct them.
                if (CountBadRanges(f, limits, prompt) > 0) {
                    r.stay_open = true;
                } else if (!StoreBenchForm(f, s, app, prompt, now)) {
                    // The refusal is handled in this branch, so the flag is cleared to keep it
                    // from affecting a later visit.
                    s.StoreRefused = 0;
                    r.stay_open = true;
                } else {
                    MasterSave(app, prompt, lists);
                }
            } else {
                // A new test takes the Master Bench Specs as they are saved: what was changed here
                // (ranges loaded in from the FlowCom, say) goes with this answer.
                prompt.Message(kChangesNotSavedText, kChangesNotSavedTitle, Buttons::OK, Icon::Information);
            }
        }
        r.show_new_test = !r.stay_open;
    } else if (Changed(app, s)) {
        const std::string note = NotSavedNote(title);
        const Answer keep = AskLeave(
            prompt,
            "The change you have made to the Bench Specs could significantly change the recorded data and calculated "
            "results for " +
                title +
                ".  Unless you are sure you are correcting a mistake, it is recommended you do not keep these "
                "changes.  " +
                note + "\r\rDo you want to keep these changes for test " + title + " ?",
            "Keep Changes to Bench Specs ?");
        if (keep == Answer::Cancel) {
            r.stay_open = true;
            return r;
        }
        if (keep == Answer::Yes) {
            if (CountBadRanges(f, limits, prompt) > 0) {
                r.stay_open = true;
                return r;
            }
            // The master question comes after a successful store, because && skips it when the
            // store was refused. In that case the test of StoreRefused at the end keeps the screen
            // open.
            if (StoreBenchForm(f, s, app, prompt, now) &&
                AskYesNo(prompt,
                         "Do you want these current Bench Specs to also be saved as the Master Bench Specs, the ones "
                         "describing the flow bench you are using ?\r\r" +
                             note,
                         kMasterQuestionTitle)) {
                const int start = app.test.SectionStart[kSecBench];
                // In an existing test the store went to SpecValue. The copy brings the bench part
                // of PreviewSpecs to the same values, stamp included, before the master is saved.
                for (int i = 0; i < kBenchFields; ++i) app.test.PreviewSpecs[start + i] = app.test.SpecValue[start + i];
                MasterSave(app, prompt, lists);
            }
        } else {
            // The form is dropped, but another screen opened from here may already have stored it,
            // so the table has to be put back from the snapshot.
            UndoStores(s, app);
        }
    } else {
        // Changes to the lesser lists do not set BenchChanged, so they arrive here and would be
        // lost without this store. Its result is picked up through StoreRefused below.
        StoreBenchForm(f, s, app, prompt, now);
    }
    // Common exit for a refused store whose branch did not handle it: the screen stays open with
    // the typical pressure in the form.
    if (s.StoreRefused == 1) {
        s.StoreRefused = 0;
        r.stay_open = true;
        r.show_new_test = false;
    }
    return r;
}

bool OpenMyMasterBench(BenchScreenState& s, AppState& app, Prompt& prompt, const ComboSource& lists) {
    if (!AskYesNo(prompt,
                  "Do you want to fill in the Bench Specs for the current test with your current Master Bench Specs, "
                  "the ones describing the flow bench you are using to measure CFM flow ?",
                  kOpenMasterTitle))
        return false;
    // Without the file the load would leave whatever another preview put into PreviewSpecs.
    std::error_code ec;
    if (!std::filesystem::exists(FindNoCase(app.paths.home / kMasterBenchFileName), ec)) return false;
    MasterBenchSpecs(app, prompt, lists, kMasterLoad);
    TestTables& t = app.test;
    // The load fills PreviewSpecs, which a new test uses directly. An existing test needs the
    // values copied to its own table and is marked as changed.
    if (!NewTest(app)) {
        // The lines the master file holds: bench specs 0..26 and calibration specs 0..25.
        const int bench = t.SectionStart[kSecBench];
        const int calib = t.SectionStart[kSecCalibration];
        for (int i = 0; i < kBenchFields; ++i) t.SpecValue[bench + i] = t.PreviewSpecs[bench + i];
        for (int i = 0; i < kCalibrationSpecs; ++i) t.SpecValue[calib + i] = t.PreviewSpecs[calib + i];
        t.TestChanged = 1;
        app.AutoSavePending = 1;
    }
    // The form still shows the old specs; this makes the next FillBenchForm read the table again.
    s.RefillForm = 1;
    // In a new test the form now equals the master, so there is nothing to offer on leaving. In an
    // existing test the user is still asked, and No restores the snapshot taken before this load.
    s.BenchChanged = NewTest(app) ? 0 : 1;
    return true;
}

// The steps run from question to range check to store to save, and false is returned at the first
// that fails. BenchChanged is cleared after the save has succeeded, so after a failure the changes
// are still offered on leaving.
bool SaveAsMyMasterBench(BenchForm& f, BenchScreenState& s, AppState& app, const SpecLimits& limits, Prompt& prompt,
                         const ComboSource& lists, const DateTime& now) {
    if (!AskYesNo(prompt,
                  "Do you want to save these current specs as the Master Bench Specs, the ones describing the flow "
                  "bench you are using to measure CFM flow ?",
                  kMasterQuestionTitle))
        return false;
    if (CountBadRanges(f, limits, prompt) > 0) return false;
    // A refused store leaves the table as it was: writing it as the master would save the old specs.
    if (!StoreBenchForm(f, s, app, prompt, now)) {
        s.StoreRefused = 0;
        return false;
    }
    if (!MasterSave(app, prompt, lists)) return false;
    s.BenchChanged = 0;
    return true;
}

// Unlike SaveAsMyMasterBench, this asks for no confirmation and does not check the flow ranges.
// The pressure questions of StoreBenchForm still apply and can stop it.
bool SaveFirstSetUp(BenchForm& f, BenchScreenState& s, AppState& app, Prompt& prompt, const ComboSource& lists,
                    const DateTime& now) {
    if (!StoreBenchForm(f, s, app, prompt, now)) {
        s.StoreRefused = 0;
        return false;
    }
    if (!MasterSave(app, prompt, lists)) return false;
    // The master now holds these specs: leaving the screen has nothing more to offer.
    s.BenchChanged = 0;
    return true;
}

// Kind 0 inserts the SF300 values and any other kind the SF600 values. Just the form is changed:
// the table and the change flags stay as they are, so marking the change is left to the caller.
// Returns false, with the form untouched, unless the user answers Yes.
bool LoadTypicalRanges(BenchForm& f, int kind, bool metric, Prompt& prompt) {
    const std::string d = kind == 0 ? "3" : "6";
    const Answer a = prompt.Message(
        "This will erase your current Flow Ranges and insert Ranges for a Typical SF" + d +
            "00 bench.  Note that it is more accurate to enter Flow Range CFMs for your particular bench, usually "
            "supplied by SuperFlow on a Calibration Card.\r\rDo you want to continue ?",
        "Insert Typical SF" + d + "00 Range CFMs ?", Buttons::YesNo, Icon::Question);
    if (a != Answer::Yes) return false;
    // Runs over seven codes, one more than the six ranges checked elsewhere, and fills the intake
    // field and its exhaust partner seven places later in one step.
    for (int code = kBenchIntakeRange1; code <= kBenchIntakeRange1 + 6; ++code) {
        std::string intake = f.text[code];
        std::string exhaust = f.text[code + 7];
        BenchRangeFlows(code, kind == 0 ? 0 : 1, intake, exhaust, metric);
        f.text[code] = intake;
        f.text[code + 7] = exhaust;
    }
    return true;
}

bool TypicalSF300Enabled(const BenchForm& f) { return f.BenchType() == kBenchSF300; }

// Both sides share one formula, with the exhaust seven higher: range 3 gives 13 on side 0 and 20
// on side 1.
int RangeCalibrationSpec(int side, int range) { return range + 10 + 7 * side; }

// Leaves the request in the shared state for the calibration screen to read and opens nothing
// itself, so it must be called before that screen comes up.
void CalibrateRangeRequest(AppState& app, int side, int range) {
    app.ChildFormUp = 1;
    app.calcmenu.CalcMenuSide = side;
    app.calcmenu.CalcMenuRangeBase = range;
    app.calcmenu.CalcMenuType = kCalcMenuRangeCalibration;
}

// Works the same way for the readings screen: the mode has to be set before it opens.
void FlowComRangeLoadRequest(AppState& app) {
    app.ChildFormUp = 1;
    app.RangeLoadMode = 1;
    app.CalibSensor = 0;
}

// The carriage return puts the comment on a line of its own; an empty comment leaves that line
// blank.
std::string BenchPrintStrip(const std::string& TestTitle, const DateTime& now, const std::string& comment) {
    return "Bench Specs for Test File: " + TestTitle + "        " + FormatDate(now, "m/d/yy h:mm am/pm") + "\r" +
           comment;
}

}  // namespace corvanta

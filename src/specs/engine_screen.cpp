/*
 * Decides what the engine specs screen does about a list choice, a typed value or a button, and
 * mostly leaves the acting to the caller: answers come back as flags, enums, optionals or texts.
 * Questions are put through the Prompt passed in, so the rules need no widgets. They share the
 * engine section of TestTables, where spec 33 marks a loaded example and spec 32 names it, and
 * both are emptied together when the example is given up. The title and the once-per-run warning
 * flag are updated through references.
 */
#include "specs/engine_screen.h"

#include <system_error>

#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace fs = std::filesystem;

namespace corvanta {

// The first test that applies returns, so the order of the tests is part of the rule. mark_changed
// is set early and survives the later exits. With LastListIndex 0, position 1 of the Type list
// gives mark_changed and pick_example but no recalculate, as no example has been loaded yet at
// that point.
EngineListDecision DecideEngineListChoice(int spec, int position, const EngineListContext& c) {
    EngineListDecision d;
    if (c.RestoreCombo == 1) {
        d.restore = true;
        return d;
    }
    if (c.FormFilling == 1) return d;
    // An unchanged position normally only recalculates. Position 1 of the Type list is the
    // exception: choosing it twice running must reach pick_example again, though mark_changed then
    // stays false.
    const bool changed = position != c.LastListIndex;
    if (changed) {
        d.mark_changed = true;
    } else if (!(spec == kEngineCamType && position == 1)) {
        d.recalculate = true;
        return d;
    }
    // Position 2 is the example already loaded, and spec 14 is exempt as well: both keep the
    // example without a question.
    if ((spec == kEngineCamType && position == 2) || spec == 14) {
        d.recalculate = true;
        return d;
    }
    if (spec != kEngineCamType) {
        // The cam data sources, the timing lift point and the valve train change the example's specs.
        d.ask_example = c.example_loaded && c.RangeWarned != -1;
        d.recalculate = true;
        return d;
    }
    // A Type list moved by code or by Up and Down must neither open the library nor drop the
    // example, so only the derivations run.
    if (c.TypeListGuard == 1) {
        d.recalculate = true;
        return d;
    }
    if (position == 1) {
        d.pick_example = true;
        return d;
    }
    d.clear_example = true;
    d.recalculate = true;
    return d;
}

bool TypedChangeAsksExample(int spec, const std::string& old_text, const std::string& new_text,
                            const std::string& example_mark, int RangeWarned) {
    if (spec >= 17 && spec <= 21) return false;
    // Values are compared as numbers, so retyping 10 as 10.0 is no change and asks nothing.
    if (Val(old_text) == Val(new_text)) return false;
    return Val(example_mark) != 0 && RangeWarned != -1;
}

bool AskChangeExampleSpecs(Prompt& prompt, const std::string& example_name) {
    return prompt.Message("Changing this value means these specs no longer match:\r\r    " + example_name +
                              "\r\rChange this spec anyway?",
                          "Change these Example Specs?", Buttons::YesNo, Icon::None, 2) == Answer::Yes;
}

// Mark and name go together. TypedChangeAsksExample tests only the mark, so a mark left behind
// would keep asking about an example that is gone.
void ClearLoadedExample(TestTables& t) {
    t.Spec(kSecEngine, kEngineExampleName).clear();
    t.Spec(kSecEngine, kEngineExampleMark).clear();
    t.Spec(kSecEngine, kEngineCamType) = "0";
}

bool AskStopPickingExample(Prompt& prompt, int& ExampleWarnShown, int EngineChanged) {
    if (ExampleWarnShown != 0 || EngineChanged != 1) return true;
    // Set before the box is shown, so every answer, Cancel included, uses up the one warning. A
    // call with unchanged specs returns earlier and does not use it up.
    ExampleWarnShown = 1;
    const Answer a = prompt.Message(
        "If you choose an Example from a Standard Motorvane, nearly all the current Cam specs will be overwritten or "
        "changed by this new Example's specs.  Do you want to save these current Cam specs before you pick an "
        "Example?\r\r(This message is shown only once for each program session.)",
        "Stop from Picking an Example ?", Buttons::YesNoCancel, Icon::Question);
    // Yes stops the pick too, because the user has to leave the screen to save. Only No lets the
    // pick go on.
    if (a == Answer::Yes) {
        prompt.Message("When this screen is gone, click on 'Save to Library' to save these cam specs before picking an "
                       "Example.",
                       "", Buttons::OK);
        return false;
    }
    return a == Answer::No;
}

std::optional<ExampleFolders> ChooseExampleFolders(Prompt& prompt, const fs::path& install, int PrefValue4,
                                                   const std::string& EngProgPath) {
    if (PrefValue4 != 1) {
        // In the supplied library, combo and text lie inside mvexmp. In the engine program's
        // folder, handled below, all three lie side by side under the root.
        const fs::path lib = FindNoCase(install / "mvexmp");
        return ExampleFolders{lib, FindNoCase(lib / "combo"), FindNoCase(lib / "text")};
    }
    std::string path = Trim(EngProgPath);
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    const fs::path root = ToFsPath(path);
    const fs::path combo = FindNoCase(root / "combo");
    std::error_code ec;
    // One known file in combo stands for the whole library. An empty path fails before the disk is
    // asked, and the error code overload makes an unreadable folder count as not found instead of
    // throwing.
    const bool found = !path.empty() && fs::is_regular_file(FindNoCase(combo / "cmb1-5.s"), ec);
    if (!found) {
        prompt.Message("Your Motorvane Examples were not found at this folder (directory) that you specified:\r\r    " +
                           path +
                           "\r\rReturn to the Main Screen and click on Preferences at the top.  Then either type a "
                           "different Directory or select to use the Motorvane Example Library which is supplied "
                           "with version of Motorvane Pro.",
                       "", Buttons::OK);
        return std::nullopt;
    }
    return ExampleFolders{FindNoCase(root / "mvexmp"), combo, FindNoCase(root / "text")};
}

// The save question comes only after a Yes to erasing and only for changed specs. Cancel at either
// box ends the whole action. SaveThenBlank is just an answer: the caller has to save before it
// blanks.
NewEngineChoice AskNewEngine(Prompt& prompt, int EngineChanged) {
    if (prompt.Message("Do you want to erase all these Engine specs?", "Erase All Specs", Buttons::YesNoCancel,
                       Icon::Question, 2) != Answer::Yes)
        return NewEngineChoice::Cancel;
    if (EngineChanged != 1) return NewEngineChoice::Blank;
    const Answer save = prompt.Message(
        "Save these specs to a file before blanking out these inputs?  (If you say No, you must re-enter these specs "
        "by hand to recreate them.)",
        "Save Inputs", Buttons::YesNoCancel, Icon::Question);
    if (save == Answer::Yes) return NewEngineChoice::SaveThenBlank;
    if (save == Answer::No) return NewEngineChoice::Blank;
    return NewEngineChoice::Cancel;
}

std::optional<std::string> CamPickRefusal(const std::string& kind, const std::string& file) {
    const std::string p = "The file you chose:\r\r" + file + "\r\r";
    if (kind.empty()) return p + "Is not a recognized cam file type and can not be used.";
    if (kind == "-A")
        return p + "Could be an Andrews cam file, however " +
               "the Motorvane Pro requires the 2 files to have an OPN and CLS extension for the file describing the "
               "opening and closing ramps.  This file either:\r  -  Does not have the right extension.\r  -  Does "
               "not have a matching file for the other ramp\r     with the correct extension in this directory.";
    if (kind == "+A")
        return p + "Could be an Andrews cam file, however " +
               "the Max tappet lift of the OPN file is not within .001'' of the Max tappet lift of the CLS file.  "
               "This file combination can not be used.";
    // A kind other than the three above is accepted, including kinds this function has never heard
    // of.
    return std::nullopt;
}

std::string CamPickFieldText(const fs::path& chosen, const fs::path& cam_folder) {
    std::error_code ec;
    // Both folders are made canonical so that links and dot segments do not hide a match:
    // cam/../cam/X.CAM is stored as x.cam. If either folder cannot be resolved, the full path is
    // stored.
    const fs::path parent = fs::weakly_canonical(chosen.parent_path(), ec);
    std::error_code ec2;
    const fs::path cams = fs::weakly_canonical(cam_folder, ec2);
    if (!ec && !ec2 && parent == cams) return LCase(chosen.filename().string());
    return chosen.string();
}

fs::path CamPickStartFolder(const std::string& current, const fs::path& cam_folder) {
    std::string folder, name, parent;
    SplitPath(folder, current, name, parent);
    // The folder of the current name is returned without checking that it exists. Only the
    // fallback folder is created, and a failure to create it is ignored, so the caller gets the
    // path either way.
    if (!Trim(folder).empty()) return ToFsPath(folder);
    std::error_code ec;
    fs::create_directories(cam_folder, ec);
    return cam_folder;
}

std::string PrepareEngineTitle(CurrentFiles& files, const std::string& DataPath) {
    std::string folder, parent;
    // The title is taken from EnginePath on each call, which is why an untitled engine gets a new
    // path as well as a new title.
    SplitPath(folder, files.EnginePath, files.EngineTitle, parent);
    if (files.EngineTitle.empty()) {
        files.EngineTitle = "Untitled";
        files.EnginePath = JoinPath(JoinPath(DataPath, kEngineFolder), "Untitled");
    }
    return "Engine Specs   [ " + files.EngineTitle + " ]";
}

std::string EnginePrintStrip(const std::string& comment, const std::string& TitleComment0,
                             const std::string& TitleComment1) {
    return "Comment: " + comment + "\r\n" + TitleComment0 + "    " + TitleComment1;
}

// Yes and No name the two sides here and do not grant or refuse anything, so Cancel is the only
// way out and must be told apart from No.
int AskLobeLiftSide(Prompt& prompt) {
    const Answer a = prompt.Message("Calculate Intake Max Valve Lift?\r\rClick on No to calculate Exhaust Max Valve Lift.",
                                    "Calculate Intake Max Valve Lift?", Buttons::YesNoCancel);
    if (a == Answer::Yes) return 21;
    if (a == Answer::No) return 22;
    return 0;
}

}  // namespace corvanta

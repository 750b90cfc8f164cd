/*
 * Decides what happens around the boxes of the head details screen: which box is hidden by a long
 * text, what is recalculated after a change, and what the user is asked. The arithmetic itself is
 * done by CalcMinCrossSection and RecalcSpringSpecs; the functions here choose which one runs and
 * pass its list of written boxes back. AskNewDetails only gives the decision, and erasing is left
 * to its caller.
 */
#include "specs/details_screen.h"

#include "model/test_tables.h"

namespace corvanta {

bool IsDetailsSpec(int spec) {
    return (spec >= 0 && spec <= 24) || (spec >= 30 && spec <= 54) || (spec >= 60 && spec <= kDetailsLastSpec);
}

std::optional<int> BoxCoveredWhileEditing(int spec, int kind) {
    if (kind != kKindLongText || !IsDetailsSpec(spec)) return std::nullopt;
    // Boxes 20 and 50 must be named here, since 21 and 51 exist but belong to the next group. For
    // 24, 54 and 64 the next number has no box, so the test below would refuse them too. Box 23,
    // for example, covers 24.
    if (spec == 20 || spec == 24 || spec == 50 || spec == 54) return std::nullopt;
    if (!IsDetailsSpec(spec + 1)) return std::nullopt;
    return spec + 1;
}

// Picks the derivation by the box that was left. Result is assigned only when true is returned, so
// on false the caller still has whatever it passed in.
bool DeriveAfterDetailsChange(DetailsForm& form, int spec, bool spring_enabled, DerivationResult& result) {
    if (spec == kCrossArea) {
        result = CalcMinCrossSection(form, false);
        return true;
    }
    // The flag tells the calculation which side was typed: true when it starts from height and
    // width, false when it starts from the area.
    if (spec == kCrossHeight || spec == kCrossWidth) {
        result = CalcMinCrossSection(form, true);
        return true;
    }
    // Taking off the column's first number lets one set of tests serve both spring columns. The
    // full spec number is still passed on, so the calculation knows which column to work in.
    const int column = spec >= kExhaustSpringColumn ? kExhaustSpringColumn : 0;
    const int box = spec - column;
    if (box == kMaxValveLift || box == kLoadAtMaxLift) {
        result = RecalcSpringSpecs(form, SpringChange::Lift, spec, spring_enabled);
        return true;
    }
    if (box >= kSeatedLoad && box <= kSpringRate) {
        result = RecalcSpringSpecs(form, SpringChange::Spring, spec, spring_enabled);
        return true;
    }
    return false;
}

DerivationResult DeriveAtDetailsActivation(DetailsForm& form, bool spring_enabled) {
    DerivationResult out = RecalcSpringSpecs(form, SpringChange::Spring, 0, spring_enabled);
    const DerivationResult cross = CalcMinCrossSection(form, false);
    // The cross-section's boxes are appended to those of the springs, so the caller gets one list
    // for both derivations, and the tip is raised if either asked for it.
    out.written.insert(out.written.end(), cross.written.begin(), cross.written.end());
    out.spring_tip = out.spring_tip || cross.spring_tip;
    return out;
}

bool AskNewDetails(Prompt& prompt, int HeadChanged) {
    const Answer erase = prompt.Message(
        "Do you want to erase all these Head Detail specs?\r\rIf you answer Yes, all specs in this menu will be "
        "blanked out.  (Note that specs in the main Head Specs menu are not erased.)",
        "Erase All Specs", Buttons::YesNoCancel, Icon::Question, 2);
    if (erase != Answer::Yes) return false;
    // Without unsaved changes the first Yes is enough and the save question is skipped.
    if (HeadChanged != 1) return true;
    const Answer save = prompt.Message(
        "Do you want to save these specs and the main Head Specs to a file before blanking out these inputs?",
        "Save Inputs", Buttons::YesNoCancel, Icon::Question);
    if (save == Answer::Yes) {
        prompt.Message(
            "Return to the main Head Specs menu by clicking on 'Back' and then click on 'File' and then 'Save' or "
            "'Save As' to save all head specs together.",
            "", Buttons::OK);
        // Saving happens in another menu, so nothing may be erased yet: the user has to go back,
        // save and choose New again.
        return false;
    }
    // Only No goes on to erase; Cancel keeps the specs just as Yes does.
    return save == Answer::No;
}

void ShowDetailsSaveNote(Prompt& prompt) {
    prompt.Message(
        "The Head Details can NOT be saved separately from the other Head Specs.\r\rReturn to the main Head Specs "
        "menu by clicking on 'Back' and then click on 'File' and then 'Save' or 'Save As' to save all head specs "
        "together.",
        "", Buttons::OK);
}

void ShowDetailsOpenNote(Prompt& prompt) {
    prompt.Message(
        "There is not a separate library of Head Details.  Head Details are saved with the main Head Specs at the "
        "other Head Specs menu.\r\rReturn to the main Head Specs menu by clicking on 'Back' and then click on "
        "'File' and then 'Open' to open a file of all head specs together.",
        "", Buttons::OK);
}

std::string DetailsPrintStrip(const std::string& comment) {
    return std::string(kProductBanner) + "\r\nReport Comment: " + comment;
}

}  // namespace corvanta

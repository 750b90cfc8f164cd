/*
 * Runs the menu that swaps, copies or erases whole cylinders of the current test. Prefill
 * rearranges the dialog and fills the cylinder lists, Calculate adapts rows and note to the chosen
 * action, and Apply checks the choices, asks before data is lost and calls EditCylinderData. That
 * function turns list positions into port numbers and lets EditPort change one port at a time. The
 * action and side lists must keep the order of the EditAction and EditSides values, because their
 * list indexes are cast to them.
 */
#include "calcmenu/edit_menu.h"

#include <algorithm>
#include <utility>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kRowAction = 1, kRowFrom = 2, kRowTo = 3, kRowSides = 4;
constexpr int kMoveUp = 700;
constexpr const char* kPick = "Pick the Cylinder #s for the ports for which you want to ";
constexpr const char* kThenDoEdit = ", then click on the 'Do Edit' button.  ";

// Applies the action to one port: its leakage entry and columns 0 to 37 of each recorded point.
// Erase works on pa only. Points are counted from 1, so point 0 is left alone, and NumPoints
// itself does not change.
void EditPort(TestTables& t, EditAction action, int pa, int pb) {
    auto& leak = t.PortLeak;
    const size_t a = static_cast<size_t>(pa), b = static_cast<size_t>(pb);
    // Keeps the loop within the table's points; a negative count leaves only the leakage to be
    // edited.
    const int points = std::clamp(t.NumPoints, 0, kPointCount);
    switch (action) {
        case EditAction::Erase:
            leak[a].clear();
            break;
        case EditAction::Copy:
            leak[b] = leak[a];
            break;
        case EditAction::Swap:
            std::swap(leak[a], leak[b]);
            break;
    }
    for (int point = 1; point <= points; ++point) {
        for (int column = 0; column <= 37; ++column) {
            switch (action) {
                case EditAction::Erase:
                    t.Cell(pa, point, column).clear();
                    break;
                case EditAction::Copy:
                    t.Cell(pb, point, column) = t.Cell(pa, point, column);
                    break;
                case EditAction::Swap:
                    std::swap(t.Cell(pa, point, column), t.Cell(pb, point, column));
                    break;
            }
        }
    }
}

}  // namespace

std::string EditSelectionText(int rows) {
    return "You must make a selection from each of the " + std::to_string(rows) + " specs to perform this edit.";
}

std::string EditConfirmText(const std::string& item, EditAction action) {
    return "Data currently in Cylinder " + item + " will be " +
           (action == EditAction::Erase ? "Erased" : "Overwritten") + " and lost.  Do you want to continue ?";
}

std::string EditConfirmTitle(const std::string& item, EditAction action) {
    return std::string(action == EditAction::Erase ? "Erase" : "Copy") + " Data in Cyl " + item + " ?";
}

std::vector<std::string> EditCylinderItems(const std::string& count, const std::string& start, const std::string& step) {
    // The specs hold list indexes, so each is one less than its meaning. Count "3", start "0" and
    // step "1" give four cylinders numbered 1, 3, 5 and 7; empty texts read as 0 and give the
    // single cylinder 1.
    const int n = std::clamp(CInt(Val(count)) + 1, 1, kEditMaxCylinders);
    const double first = Val(start) + 1;
    const double every = Val(step) + 1;
    std::vector<std::string> items;
    for (int j = 0; j < n; ++j) items.push_back("#" + Str(first + j * every));
    return items;
}

void EditCylinderData(TestTables& t, EditAction action, int a, int b, EditSides sides) {
    // A position out of range makes the whole edit do nothing, and b is tested even for Erase, so
    // a caller must pass a valid b there too.
    if (a < 0 || a >= kEditMaxCylinders || b < 0 || b >= kEditMaxCylinders) return;
    const int side = sides == EditSides::ExhaustOnly ? 1 : 0;
    // Each cylinder has its intake on the even port and its exhaust on the next odd one: position
    // 2 is ports 4 and 5, and ExhaustOnly gives 5.
    const int pa = 2 * a + side, pb = 2 * b + side;
    EditPort(t, action, pa, pb);
    if (sides == EditSides::Both) EditPort(t, action, pa + 1, pb + 1);
}

// The shifts are added to the controls' present places and sizes, so this must run once on a
// freshly laid out dialog; a second run would move everything again.
void EditMenu::Prefill(CalcDialog& dlg) {
    for (int k = kRowAction; k <= kRowTo; ++k) {
        // The list loses 900 on its left while its right edge stays, and the caption gains the
        // same 900. The sides row below goes the other way by 300.
        dlg.Combo1[k].width -= 900;
        dlg.Combo1[k].left += 900;
        dlg.CalcSpec[k].width += 900;
    }
    dlg.Combo1[kRowSides].width += 300;
    dlg.Combo1[kRowSides].left -= 300;
    dlg.CalcSpec[kRowSides].width -= 300;
    for (int k = kRowAction; k <= kRowSides; ++k) {
        dlg.Combo1[k].top -= kMoveUp;
        dlg.CalcSpec[k].top -= kMoveUp;
    }
    dlg.CalcOutName[0].visible = false;
    dlg.CalcOutData[0].visible = false;
    for (CalcControl* c : {&dlg.Frame3D1, &dlg.Frame3D3, &dlg.Command1, &dlg.Command2, &dlg.Command3, &dlg.Command4})
        c->top -= kMoveUp;
    dlg.Command3.text = "Do Edit";
    dlg.form.height -= kMoveUp;
    const TestTables& t = dlg.App().test;
    const auto items = EditCylinderItems(t.Spec(kSecHead, 20), t.Spec(kSecHead, 21), t.Spec(kSecHead, 22));
    for (int k : {kRowFrom, kRowTo}) {
        dlg.Combo1[k].items = items;
        dlg.Combo1[k].ListIndex = -1;
    }
    // -1 means nothing chosen. No action is preselected, so Calculate keeps the other rows
    // disabled until the user picks one.
    for (int k = kRowAction; k <= kRowSides; ++k) dlg.Combo1[k].ListIndex = -1;
}

void EditMenu::Calculate(CalcDialog& dlg) {
    const int a = dlg.Combo1[kRowAction].ListIndex;
    if (a < 0) {
        for (int k : {kRowFrom, kRowTo, kRowSides}) dlg.EnableRow(k, false);
        dlg.Label1.text = kEditChooseActionNote;
        return;
    }
    // All rows are enabled before Erase takes the To row away again, so changing from Erase to
    // another action brings it back.
    for (int k : {kRowFrom, kRowTo, kRowSides}) dlg.EnableRow(k, true);
    if (a == 2) dlg.EnableRow(kRowTo, false);
    switch (a) {
        case 0:
            dlg.CalcSpec[kRowFrom].text = "Swap Data from This Cyl";
            dlg.CalcSpec[kRowTo].text = "With Data from This Cyl";
            dlg.Label1.text = std::string(kPick) + "swap data" + kThenDoEdit +
                              "Note that data is moved, but no data is lost.  Edit can be restored by Swapping again.";
            break;
        case 1:
            dlg.CalcSpec[kRowFrom].text = "Copy Data from This Cyl";
            dlg.CalcSpec[kRowTo].text = "To This Cyl";
            dlg.Label1.text = std::string(kPick) + " copy data 'from' and 'to'" + kThenDoEdit;
            // The overwrite warning needs a cylinder to name, so it is added only once one is
            // chosen.
            if (dlg.Combo1[kRowTo].ListIndex >= 0)
                dlg.Label1.text += "  IMPORTANT:  Data in Cylinder " + dlg.ListText(kRowTo) + " will be overwritten.";
            break;
        default:
            dlg.CalcSpec[kRowFrom].text = "Erase Data in This Cyl";
            dlg.CalcSpec[kRowTo].text = "";
            dlg.Label1.text = std::string(kPick) + "erase data" + kThenDoEdit;
            if (dlg.Combo1[kRowFrom].ListIndex >= 0)
                dlg.Label1.text += "  IMPORTANT:  Data in Cylinder " + dlg.ListText(kRowFrom) + " will be Erased.";
            break;
    }
}

CalcOutcome EditMenu::Apply(CalcDialog& dlg) {
    Prompt& prompt = dlg.Prompter();
    const int a = dlg.Combo1[kRowAction].ListIndex;
    const int from = dlg.Combo1[kRowFrom].ListIndex;
    const int to = dlg.Combo1[kRowTo].ListIndex;
    if (a < 0) {
        prompt.Message(kEditNoActionText, kAppTitle, Buttons::OK);
        return CalcOutcome::StayOpen;
    }
    const auto action = static_cast<EditAction>(std::min(a, 2));
    // Without the from >= 0 test two empty choices (-1 and -1) would be reported as the same
    // cylinder instead of as missing selections.
    if (action != EditAction::Erase && from >= 0 && from == to) {
        prompt.Message(kEditSameCylText, kAppTitle, Buttons::OK);
        return CalcOutcome::StayOpen;
    }
    // The number named in the message includes the action row: Erase needs action, From and sides,
    // the others also To.
    const int rows = action == EditAction::Erase ? 3 : 4;
    for (int k : {kRowFrom, kRowTo, kRowSides}) {
        if (k == kRowTo && action == EditAction::Erase) continue;
        if (dlg.Combo1[k].ListIndex < 0) {
            prompt.Message(EditSelectionText(rows), kAppTitle, Buttons::OK);
            return CalcOutcome::StayOpen;
        }
    }
    // Swap loses nothing and is not asked about. The question names the cylinder whose data goes:
    // the target of a copy, the source of an erase.
    if (action != EditAction::Swap) {
        const std::string item = dlg.ListText(action == EditAction::Copy ? kRowTo : kRowFrom);
        if (prompt.Message(EditConfirmText(item, action), EditConfirmTitle(item, action), Buttons::YesNo, Icon::None,
                           2) != Answer::Yes)
            return CalcOutcome::StayOpen;
    }
    AppState& app = dlg.App();
    // Erase passes From twice because To may still be -1, which EditCylinderData would reject
    // without erasing anything.
    EditCylinderData(app.test, action, from, action == EditAction::Erase ? from : to,
                     static_cast<EditSides>(std::clamp(dlg.Combo1[kRowSides].ListIndex, 0, 2)));
    // The edit is a change of the test: it is saved with it and asked about on Exit and New.
    app.test.TestChanged = 1;
    app.AutoSavePending = 1;
    if (dlg.Hooks().ProcessEvents) dlg.Hooks().ProcessEvents();
    return CalcOutcome::Close;
}

}  // namespace corvanta

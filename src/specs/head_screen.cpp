/*
 * Turns the Head Specs screen's field values into texts, questions and stored specs, without
 * touching any controls itself. Storing is the central path: the fields go into the test tables
 * first, then the customer list and the erasing of dropped ports read their values back from those
 * tables. LoadedCylIndex links one store to the next, as it holds the cylinder choice the recorded
 * data was last matched to. The question functions only return the user's answer, so the caller
 * has to act on it.
 */
#include "specs/head_screen.h"

#include <algorithm>

#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "specs/customer_list.h"

namespace corvanta {

namespace {

constexpr int kPreviewNumbers = 8;  // numbers shown before " ...."

// Gives no "s" for 1, and none for 0 or a negative number either.
std::string Plural(int n) { return n > 1 ? "s" : ""; }

// A cylinder list (how many, the first, the step) left without a choice: New Head blanks them, a
// blank stored value shows none. Everywhere else a value below 0 in these three is taken as 0 (one
// cylinder, the first, every one); the main window puts "0" into the test in memory, so a "-1"
// stored here would be saved while the program works with "0".
bool CylinderListUnchosen(const SpecFieldValue& field, int spec) {
    const bool cylinder_list = spec == kHeadCylinders || spec == kHeadFirstCylinder || spec == kHeadCylinderStep;
    return cylinder_list && field.kind == kKindList && !field.editable && field.list_index < 0;
}

}  // namespace

std::string CylinderPreviewText(int cylinders_index, int first_index, int step_index) {
    // Widened before the 1 is added, so that large indexes can't overflow an int here or in the
    // products below.
    const long long n = static_cast<long long>(cylinders_index) + 1;
    const long long start = static_cast<long long>(first_index) + 1;
    const long long step = static_cast<long long>(step_index) + 1;
    std::string out;
    // The test k + 1 < n leaves the last number to the line after the loop. Four cylinders from 1
    // in steps of 2 put 1, 3 and 5 here and 7 at the end; ten in steps of 1 put 1 to 8 here, then
    // the dots and 10.
    for (long long k = 0; k < kPreviewNumbers && k + 1 < n; ++k) out += Str(static_cast<double>(start + step * k)) + ",";
    if (n > kPreviewNumbers) out += " ....";
    out += Str(static_cast<double>(start + step * (n - 1)));
    return out;
}

std::string CylinderPreviewHelp() {
    return "The Cylinder # Preview lists the numbers of the cylinders that will be tested, worked out from the "
           "Number of Cylinders to Test, the Starting # and the Step Size.  This value is calculated from other "
           "specs and can not be entered directly.";
}

CylinderQuestion CylinderReductionQuestion(int old_index, int new_index) {
    const int old_count = old_index + 1;
    const int new_count = new_index + 1;
    const int drop = old_count - new_count;
    CylinderQuestion q;
    // Str puts a blank before a number that isn't negative, so the words in front of it end
    // without one. Indexes 3 and 1 are 4 and 2 cylinders, a drop of 2.
    q.title = "Erase last" + Str(drop) + " Cylinder" + Plural(drop) + "?";
    q.text = "If you reduce the 'Number of Cylinders to Test' from" + Str(old_count) + " to" + Str(new_count) +
             ", any data which has been recorded for the last" + Str(drop) + " Cylinder" + Plural(drop) +
             " will be erased when you exit out of the Head Specs menu.  (Data in the first" + Str(new_count) +
             " cylinder" + Plural(new_count) + " will not be changed.)\r\rAre you sure you want to erase this data?";
    return q;
}

bool ConfirmCylinderReduction(Prompt& prompt, int old_index, int new_index) {
    const CylinderQuestion q = CylinderReductionQuestion(old_index, new_index);
    return prompt.Message(q.text, q.title, Buttons::YesNo, Icon::Question, 2) == Answer::Yes;
}

int LoadedCylIndexFromSpec(const std::string& value) { return CInt(Val(value)); }

void EraseDroppedPorts(TestTables& t, double cylinders_value, int LoadedCylIndex) {
    // Port counts far outside the table (a damaged file) are clamped before any index is formed.
    const double wanted = std::clamp((cylinders_value + 1) * 2, -1.0, static_cast<double>(kPortCount) + 1);
    // Each cylinder has two ports, so this is the number of ports kept and also the index of the
    // first one to erase. A stored 3 means 4 cylinders and 8 ports, and erasing starts at port 8.
    long long ports = RoundHalfEven(wanted);
    const long long loaded_ports = (static_cast<long long>(LoadedCylIndex) + 1) * 2;
    // The smaller count wins: going from 2 cylinders to 4 erases from port 4 on, which clears the
    // ports of the added cylinders. A LoadedCylIndex of -1 makes loaded_ports 0 and sets no limit.
    if (ports > loaded_ports && loaded_ports > 0) ports = loaded_ports;
    // A cylinders_value of -1 ends here, as (-1 + 1) * 2 is 0.
    if (ports <= 0) return;
    for (long long port = ports; port < kPortCount; ++port) {
        t.PortLeak[port].clear();
        t.PortTestTime[port].clear();
        t.PortTestDate[port].clear();
        for (PointRow& row : t.TestData[port])
            for (std::string& cell : row) cell.clear();
    }
    if (t.CurPort > ports - 1) t.CurPort = static_cast<int>(ports - 1);
}

void StoreHeadForm(TestTables& t, const std::vector<SpecFieldValue>& fields, const std::string& comments,
                   int& LoadedCylIndex, const std::filesystem::path& customer_file, Prompt& prompt) {
    // A shorter field vector is accepted: only the specs it covers are stored, and the customer
    // and cylinder steps below are skipped when their field is absent.
    const int n = std::min<int>(static_cast<int>(fields.size()), kHeadFields);
    for (int i = 0; i < n; ++i) {
        if (i == kHeadPreview) continue;
        t.Spec(kSecHead, i) = CylinderListUnchosen(fields[i], i) ? "0" : StoredSpecText(fields[i], false);
    }

    if (n > kHeadCustomer) {
        // Needs the loop above to have run, because the customer name is taken from the stored
        // spec. A failure here is only reported; the comments and the port data are still dealt
        // with afterwards.
        const CustomerListUpdate update = UpdateCustomerList(customer_file, t.Spec(kSecHead, kHeadCustomer));
        if (update.unreadable) {
            prompt.Message(WriteFailedText(customer_file.string(), "the list could not be read, so it was not rewritten"),
                           kAppTitle, Buttons::OK, Icon::Exclamation);
        } else if (!update.written) {
            prompt.Message(WriteFailedText(customer_file.string(), update.write.error), kAppTitle, Buttons::OK,
                           Icon::Exclamation);
        }
    }

    t.HeadComments = comments;

    if (n > kHeadCylinders) {
        // No number of cylinders chosen erases nothing, though the test takes it as one cylinder.
        const bool none_chosen = CylinderListUnchosen(fields[kHeadCylinders], kHeadCylinders);
        // Passing -1 is what makes EraseDroppedPorts do nothing. The stored spec can't tell it,
        // since an unchosen list was stored as "0" above and would read as one cylinder, erasing
        // from port 2 on.
        EraseDroppedPorts(t, none_chosen ? -1.0 : t.SpecNum(kSecHead, kHeadCylinders), LoadedCylIndex);
        // Updated only after the erasing, which has to compare with the previous choice. It takes
        // the field's own index, so it becomes -1 when nothing is chosen.
        LoadedCylIndex = fields[kHeadCylinders].list_index;
    }
}

std::string PrepareHeadTitle(CurrentFiles& files, const std::string& DataPath) {
    std::string folder, parent;
    // HeadTitle is overwritten from HeadPath on each call, so a title set without its path doesn't
    // last.
    SplitPath(folder, files.HeadPath, files.HeadTitle, parent);
    if (files.HeadTitle.empty()) {
        files.HeadTitle = "Untitled";
        files.HeadPath = JoinPath(JoinPath(DataPath, kHeadFolder), "Untitled");
    }
    return "Head Specs   [ " + files.HeadTitle + " ]";
}

bool HeadFileHasName(const std::string& HeadTitle) {
    return !Trim(HeadTitle).empty() && UCase(HeadTitle) != "UNTITLED";
}

bool HeadSaveAllowed(Prompt& prompt, int BeginnerLevel) {
    if (BeginnerLevel != 1) return true;
    prompt.Message(SharedTexts().BeginnerSaveMsg, "Beginner Level Help", Buttons::OK);
    return false;
}

NewHeadChoice AskNewHead(Prompt& prompt, int HeadChanged) {
    // The last argument makes the second button, No, the default here, while the save question
    // below defaults to Yes; a hasty Enter therefore keeps the specs or saves them.
    const Answer erase = prompt.Message(
        "Do you want to erase all these Head specs?\r\rIf you answer Yes, all specs on this menu and the Head "
        "Details menu will be blanked out.",
        "Erase All Specs", Buttons::YesNoCancel, Icon::Question, 2);
    if (erase != Answer::Yes) return NewHeadChoice::Cancel;
    if (HeadChanged != 1) return NewHeadChoice::Blank;
    const Answer save = prompt.Message(
        "Save these specs to a file before blanking out these inputs?  (If you say No, you must re-enter these "
        "specs by hand to recreate them.)",
        "Save Inputs", Buttons::YesNoCancel, Icon::Question, 1);
    if (save == Answer::Yes) return NewHeadChoice::SaveThenBlank;
    if (save == Answer::No) return NewHeadChoice::Blank;
    return NewHeadChoice::Cancel;
}

// This spec number lies beyond the kHeadFields specs that StoreHeadForm writes, so storing the
// screen leaves the marker alone.
void MarkHeadUnits(TestTables& t, bool metric) { t.Spec(kSecHead, kHeadUnitsMarker) = metric ? "5000" : "0"; }

std::string HeadPrintNotes(const std::string& TestTitle, const std::string& HeadTitle, const DateTime& now) {
    return "Test: " + LCase(TestTitle) + "\r\nHead: " + LCase(HeadTitle) + "\r\n      " +
           FormatDate(now, "m/d/yy h:mm am/pm");
}

std::string HeadPrintLabel(const std::string& comment) { return "Report Comment:   " + comment; }

}  // namespace corvanta

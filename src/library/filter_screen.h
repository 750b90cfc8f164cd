// The "Filter Files" screen's decisions: the list of fields a condition can name, the three
// condition rows with their relationship and value inputs (kept in the shared FilterCrit as they
// change), and the listing of every test of the library that passes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "model/combo_lists.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kFilterRows = 3;
inline constexpr int kFilterDateField = 6;   // "Test Date"
inline constexpr int kHeadFieldRecords = 23; // head specs read from the head definition file

struct FilterField {
    std::string caption;
    int section = 0;  // FilterFldSection
    int index = 0;    // FilterFldIndex
    int type = 0;     // FilterFldType: -1 list choice, 1 text, 0 number or date
};

// The field list: the eleven fixed entries, then the head specs (from the text of the head
// definition file, at most 23 records) and the head details (from the head-detail file), one entry
// for every record whose caption is not blank. The files' text is the delivered English one.
std::vector<FilterField> BuildFilterFields(std::string_view head_text, std::string_view details_text,
                                           const TestTables& t, int HistCorrPres, const std::string& PresUnit);

// The same with the two files read from the install folder (a missing file adds nothing).
std::vector<FilterField> LoadFilterFields(const AppState& app);

// The relationship list of a field kind (date: the "Test Date" field).
std::vector<std::string> FilterRelations(int type, bool date);

// How one condition row looks.
struct FilterRowView {
    bool enabled = true;          // rows 2 and 3: their box is ticked
    bool check = false;           // "Include this condition also" (rows 2 and 3)
    bool check_enabled = true;
    int join = 0;                 // 0 And, 1 Or (rows 2 and 3)
    int field = -1;               // chosen entry of the field list
    std::vector<std::string> relations;
    int relation = -1;
    bool relation_enabled = false;
    std::string value_caption;
    bool value_caption_visible = false;
    std::vector<std::string> values;  // the value list of a list field
    int value_pick = -1;
    bool value_list_visible = false;
    std::string text1, text2;         // the value boxes
    bool text1_visible = true;
    bool text1_enabled = false;
    int text1_width = 3375;           // twips
    bool and_visible = false;         // the "And" label and the second box
};

class FilterModel {
public:
    FilterModel(AppState& app, Prompt& prompt, ComboSource lists);

    // Builds the field list and shows the criteria stored in app.filter.
    void Load();
    const std::vector<FilterField>& Fields() const { return fields_; }
    const FilterRowView& Row(int r) const { return rows_[static_cast<size_t>(r)]; }

    // A click on "Include this condition also" of row k + 2 (k = 0, 1).
    void CheckClick(int k, bool ticked);
    // "And" (0) or "Or" (1) of row k + 2.
    void JoinClick(int k, int join);
    void PickField(int r, int field);
    void PickRelation(int r, int relation);
    void PickValue(int r, int index);
    // A value box left with this text (box 0 the first, 1 the second).
    void ValueText(int r, int box, const std::string& text);

    // "Show only files fitting these conditions" / "Turn Off Filtering (show all files)".
    void ShowOnlyPassing();
    void TurnOffFiltering();

    // "Print list of all files fitting these conditions": the viewer's text.
    std::string ListFilteredFiles();

private:
    void EnableConditionRows();
    void SetRelationList();
    void UpdateRow(int r);
    std::string ReadDate(const std::string& text);

    AppState& app_;
    Prompt& prompt_;
    ComboSource lists_;
    std::vector<FilterField> fields_;
    std::array<FilterRowView, kFilterRows> rows_;
};

// One line of the listing: the name padded to 16, the category, padded so the head number starts
// in column 31; a longer name or category keeps one blank before the next field.
std::string FilteredFileLine(const std::string& name, const std::string& category, const std::string& head);

// The listing over the library at DataPath: every test of the program's own format in a category
// folder that passes the criteria, under its heading.
std::string ListFilteredFiles(AppState& app, Prompt& prompt);

}  // namespace corvanta

// The "Filter Files" screen without a display: the field list, the condition rows kept in the
// shared criteria, reopening with the stored rows, and the listing of the library's passing tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/filter_screen.h"
#include "library/library_filter.h"
#include "library/library_test_support.h"
#include "model/spec_tables.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// Works FilterModel as a user would, ticking boxes, picking fields and relations and typing
// values, and checks both the rows and what lands in app.filter. The rows belong to the model, but
// the criteria live in app and outlast it, so a new model over the same app has to show the same
// rows again. The order of calls matters: Load comes first, then field, relation and value,
// because the field decides the relations and the relation decides the value boxes.
// FilePassesFilter and ListFilteredFiles are then checked against those criteria.
class FilterScreen : public testing::LibraryTestBase {
protected:
    void SetUp() override {
        // The override replaces the base setup, so it has to be called here, before anything that
        // relies on app.
        LibraryTestBase::SetUp();
        lists.install = CORVANTA_DATA_DIR;
    }
    // Builds a new model on each call and destroys the one before, so a reference from an earlier
    // call must not be used afterwards. What the new model knows of earlier picks can only come
    // from app.filter.
    FilterModel& Model() {
        model = std::make_unique<FilterModel>(app, prompt, lists);
        model->Load();
        return *model;
    }
    // Reads the current model, so Model() must have been called first. A missing caption gives -1,
    // which callers have to rule out before using it as an index.
    int FieldIndex(const std::string& caption) {
        const auto& f = model->Fields();
        for (size_t k = 0; k < f.size(); ++k)
            if (f[k].caption == caption) return static_cast<int>(k);
        return -1;
    }
    ComboSource lists;
    // Declared after lists, which it is constructed with, so it is destroyed first.
    std::unique_ptr<FilterModel> model;
};

TEST_F(FilterScreen, FieldListFromTheDefinitionFiles) {
    FilterModel& m = Model();
    const auto& f = m.Fields();
    // Positions 0 to 10 are fixed entries; those read from the definition files follow from 11 on.
    // ASSERT stops the test before the lookups below could run past the end.
    ASSERT_GT(f.size(), 11u);
    EXPECT_EQ(f[7].caption, "Max Int CFM @ 28\"");
    EXPECT_EQ(f[6].section, kFilterTestDate);
    const int layout = FieldIndex("Intake Layout");
    ASSERT_GE(layout, 0);
    EXPECT_EQ(f[static_cast<size_t>(layout)].type, kFilterListChoice);
    const int cyls = FieldIndex("Number of Cylinders to Test");
    ASSERT_GE(cyls, 0);
    // The index is the record's number in its definition file, not the position in this list.
    EXPECT_EQ(f[static_cast<size_t>(cyls)].index, 20);
    EXPECT_EQ(FieldIndex("Cyl Numbering Starting #"), cyls + 1);
    EXPECT_EQ(FieldIndex("Head #"), -1);  // the head file is read up to record 23
    EXPECT_GE(FieldIndex("Min Int Cross Section Material"), 0);
    EXPECT_GE(FieldIndex("Exh Detail Valve Seals"), 0);
}

TEST_F(FilterScreen, BlankCaptionsAddNoEntryAndKeepTheNumbers) {
    // Each record takes four lines, with the caption first. The second caption is a blank, and the
    // last record ends after its caption.
    const std::string head = "Layout\r\nhelp\r\n1\r\n0\r\n \r\nhelp\r\n1\r\n0\r\nStem Diameter, in\r\nhelp\r\n1\r\n0\r\nCut";
    const std::vector<FilterField> f = BuildFilterFields(head, "", app.test, 28, "\"");
    ASSERT_EQ(f.size(), 13u);  // the eleven fixed entries, "Layout" and the stem; the last record is cut short
    EXPECT_EQ(f[11].caption, "Intake Layout");
    EXPECT_EQ(f[12].caption, "Intake Stem Diameter, in");
    // The stem is the second entry made from this text but its third record, so it keeps index 2.
    // Renumbering after the blank would point the filter at another spec.
    EXPECT_EQ(f[12].index, 2);
    EXPECT_EQ(f[12].type, kFilterNumber);
}

TEST_F(FilterScreen, FreshRowsAndTheIncludeBoxes) {
    FilterModel& m = Model();
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(m.Row(r).field, -1);
        EXPECT_FALSE(m.Row(r).relation_enabled);
    }
    EXPECT_FALSE(m.Row(1).enabled);
    EXPECT_FALSE(m.Row(2).enabled);
    EXPECT_FALSE(m.Row(2).check_enabled);
    // The box numbers run one behind the rows: box 0 belongs to row 1 and box 1 to row 2, as do
    // the places in FilterUsed. A row's box can be used only once the row before it is included.
    m.CheckClick(0, true);
    m.CheckClick(1, true);
    EXPECT_TRUE(m.Row(2).enabled);
    EXPECT_EQ(app.filter.FilterUsed[1], 1);
    m.CheckClick(0, false);  // unticking row 2 also unticks and disables row 3
    EXPECT_FALSE(m.Row(2).check);
    EXPECT_FALSE(m.Row(2).check_enabled);
    EXPECT_EQ(app.filter.FilterUsed[0], 0);
    EXPECT_EQ(app.filter.FilterUsed[1], 0);
}

TEST_F(FilterScreen, RelationsByFieldKind) {
    FilterModel& m = Model();
    m.PickField(0, 4);  // Customer
    EXPECT_EQ(m.Row(0).relations, (std::vector<std::string>{"Starts With", "Contains", "Is Blank", "Is Not Blank"}));
    m.PickField(0, kFilterDateField);
    EXPECT_EQ(m.Row(0).relations,
              (std::vector<std::string>{"Equals", "Does Not Equal", "Is After", "Is Before", "Is Between"}));
    m.PickField(0, 3);  // Head Number #
    EXPECT_EQ(m.Row(0).relations[2], "Is Greater Than");
    // Relation 4 is the range, so a second value box appears beside the first.
    m.PickRelation(0, 4);
    EXPECT_TRUE(m.Row(0).and_visible);
    EXPECT_EQ(m.Row(0).text1_width, 1335);
    m.ValueText(0, 0, "1000");
    m.ValueText(0, 1, "abc");  // a box of text reads as 0
    EXPECT_EQ(app.filter.FilterValue1[0], 1000);
    EXPECT_EQ(app.filter.FilterValue2[0], 0);
    // Is Blank hides the value box.
    m.PickField(1, 4);
    // For a text field relation 2 is "Is Blank", which compares with nothing.
    m.PickRelation(1, 2);
    EXPECT_FALSE(m.Row(1).text1_visible);
    EXPECT_FALSE(m.Row(1).value_caption_visible);
}

TEST_F(FilterScreen, ListFieldOffersItsListAndStoresThePick) {
    FilterModel& m = Model();
    const int layout = FieldIndex("Intake Layout");
    m.PickField(0, layout);
    m.PickRelation(0, 0);
    EXPECT_EQ(m.Row(0).value_caption, "To what I picked here");
    ASSERT_GE(m.Row(0).values.size(), 2u);
    // What is stored is the position of the pick in the list, not its text. Type, section and
    // index are kept with it to identify the field, here record 0 of the head section.
    m.PickValue(0, 1);
    EXPECT_EQ(app.filter.FilterValue1[0], 1);
    EXPECT_EQ(app.filter.FilterType[0], kFilterListChoice);
    EXPECT_EQ(app.filter.FilterSection[0], kSecHead);
    EXPECT_EQ(app.filter.FilterIndex[0], 0);
}

TEST_F(FilterScreen, DateRangeInEitherOrderAndReopening) {
    FilterModel& m = Model();
    m.PickField(0, kFilterDateField);
    m.PickRelation(0, 4);
    m.ValueText(0, 0, "01/31/99");
    m.ValueText(0, 1, "12/31/98");
    // Both dates share one text, joined by " + " in the order typed; it is split again when the
    // screen reopens.
    EXPECT_EQ(app.filter.FilterText[0], "01/31/99 + 12/31/98");
    m.CheckClick(0, true);
    m.PickField(1, 4);
    m.PickRelation(1, 1);
    m.ValueText(1, 0, "racing");
    // Join 0 links the first two rows and is shown on the second, as Row(1).join below.
    m.JoinClick(0, 1);

    // A file of 01/15/1999 passes either order of the range; one of 02/01/1999 does not.
    TestTables preview = app.test;
    const std::array<std::string, 3> comments{};
    for (const char* range : {"01/31/99 + 12/31/98", "12/31/98 + 01/31/99"}) {
        FilterCrit one = app.filter;
        one.FilterText[0] = range;
        // Switches off the second condition, so that the date alone decides.
        one.FilterUsed = {0, 0, 0, 0, 0};
        // The file's date has a four-digit year and the range two-digit ones: 99 has to be read as
        // 1999 and 98 as 1998 for 01/15/1999 to fall inside.
        preview.PreviewSpecs[92] = "01/15/1999";
        EXPECT_EQ(FilePassesFilter(one, preview, comments, 28, prompt), 1) << range;
        preview.PreviewSpecs[92] = "02/01/1999";
        EXPECT_EQ(FilePassesFilter(one, preview, comments, 28, prompt), 0) << range;
    }

    // Reopening shows the same rows.
    const FilterCrit stored = app.filter;
    // This destroys the model behind m. The criteria were copied beforehand to show that loading
    // the rows again does not alter them.
    FilterModel& again = Model();
    EXPECT_EQ(again.Row(0).field, kFilterDateField);
    EXPECT_EQ(again.Row(0).relation, 4);
    EXPECT_EQ(again.Row(0).text1, "01/31/99");
    EXPECT_EQ(again.Row(0).text2, "12/31/98");
    EXPECT_TRUE(again.Row(1).check);
    EXPECT_EQ(again.Row(1).field, 4);
    EXPECT_EQ(again.Row(1).relation, 1);
    EXPECT_EQ(again.Row(1).text1, "racing");
    EXPECT_EQ(again.Row(1).join, 1);
    EXPECT_EQ(app.filter.FilterText, stored.FilterText);
    EXPECT_EQ(app.filter.FilterJoin, stored.FilterJoin);
    EXPECT_EQ(app.filter.FilterUsed, stored.FilterUsed);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(FilterScreen, ListingShowsExactlyThePassingTests) {
    // J-1 lies in the folder Jones yet passes the condition on "smith": the condition looks at the
    // customer stored in the file, while the column shows the folder.
    fs::copy_file(testing::Fixture("test_1cyl_english.vxq"), Home("KZRDAT/Jones/J-1"));
    fs::copy_file(testing::Fixture("test_1cyl_english.vxq"), Home("KZRDAT/TopLevel"));  // not in a category
    // This one lies in Smith but has an older header, and it must not appear in the list.
    testing::WriteBytes(Home("KZRDAT/Smith/OLD21"), "KZR2100TEST-VXQ\r\n1\r\n2\r\n");
    fs::copy_file(testing::Fixture("test_1cyl_english.vxq"),
                  Home("KZRDAT/Smith/a-name-longer-than-16"));
    FilterModel& m = Model();
    m.PickField(0, 4);  // Customer starts with "smith"
    m.PickRelation(0, 0);
    m.ValueText(0, 0, "smith");
    const std::string current = app.files.TestPath;
    const std::string head = app.test.Spec(kSecHead, 24);
    // Names are sorted without regard to letter case within a category; byte order would put
    // H-1021 before a-name-longer-than-16.
    EXPECT_EQ(m.ListFilteredFiles(),
              "Test            Customer      Head #\r\n\r\n"
              "\r\nJ-1             Jones         H-1021"
              "\r\na-name-longer-than-16 Smith   H-1021"
              "\r\nH-1021          Smith         H-1021");
    EXPECT_EQ(app.files.TestPath, current);  // the current test is not touched
    EXPECT_EQ(app.test.Spec(kSecHead, 24), head);
    EXPECT_TRUE(prompt.AllShown());
}

// The columns start at offsets 0, 16 and 30. A full first field pushes the second on by one blank,
// but the third returns to its place: 16 + 1 + 5 + 8 = 30. A category too long for that moves the
// third field as well.
TEST(FilteredFileLine, KeepsOneBlankBeforeTheNextField) {
    EXPECT_EQ(FilteredFileLine("abc", "Smith", "7"), "abc             Smith         7");
    EXPECT_EQ(FilteredFileLine("exactly16chars..", "Smith", "7"), "exactly16chars.. Smith        7");
    EXPECT_EQ(FilteredFileLine("n", "a-category-of-many-letters", "7"), "n               a-category-of-many-letters 7");
}

}  // namespace
}  // namespace corvanta

// Every delivered definition file of the specs, calibration, record and edit menus parses whole in
// both unit systems and has the rows, lists and outputs its menu reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "calcmenu/calc_menu_def.h"
#include "calcmenu/calc_menu_types.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

// Expected shape of one row. Rows are matched by position after the rows of the frames have been
// put end to end, so their order in a menu's list is the row order of the file.
struct RowSpec {
    bool list;
    // Zero is a real expectation and not the same as leaving the count out: {true, 0} demands an
    // empty list, while {true} accepts a list of any length.
    int items = -1;  // list entries the menu relies on (-1: any; filled by the menu)
};

struct MenuSpec {
    int type;
    int outputs;
    std::vector<RowSpec> rows;
    bool note;
    // The file's range must enclose this one, not equal it. Type 6 asks for 6 to 20, so limits of
    // 5 and 25 pass, while a ResultMin of 7 fails.
    double must_admit_low, must_admit_high;  // results the limits must pass
};

TEST(DeliveredCalcMenus, EveryMenuParsesWholeWithItsRowsInBothUnits) {
    const std::filesystem::path install = CORVANTA_DATA_DIR;
    const std::vector<MenuSpec> menus = {
        {4, 4, {{true, 2}, {false}, {false}, {false}}, true, .5, 1.5},
        {6, 2, {{false}, {false}, {false}, {false}, {false}}, true, 6, 20},
        {15, 2, {{true, 12}, {true, 60}, {true, 2}, {true, 12}, {true, 31}, {true, 120}}, false, 0, 12},
        {16, 2, {{true}, {true, 2}, {false}}, true, -1e200, 1e200},
        {17, 2, {{true}, {true, 2}, {false}}, true, -1e200, 1e200},
        {18, 2, {{true}, {true, 2}, {true, 2}, {false}}, true, -1e200, 1e200},
        {19, 2, {{true}, {true, 2}, {true, 2}, {false}}, true, -1e200, 1e200},
        {21, 1, {{false}, {false}}, true, .01, 1},
        {22, 1, {{false}, {false}}, true, .01, 1},
        {23, 1, {{true, 0}, {true, 0}, {false}, {false}, {false}, {false}, {false}, {false}}, false, 1, 1e6},
        {24, 1, {{true, 2}, {true, 2}, {true, 2}, {false}, {true, 0}, {true, 0}, {true, 8}}, false, 0, 0},
        {31, 1, {{false}, {false}, {false}}, false, 0, 12},
        {35, 1, {{true, 3}, {true}, {true}, {true, 3}}, true, 0, 0},
        {36, 4, {{false}, {false}, {false}}, true, .01, 9999},
    };
    for (bool metric : {false, true}) {
        for (const MenuSpec& m : menus) {
            const auto file = CalcMenuDefPath(install, CalcMenuFileName(m.type, metric));
            CalcMenuDef def;
            ASSERT_TRUE(ReadCalcMenuDef(file, def)) << file;
            EXPECT_TRUE(def.complete) << file;
            EXPECT_EQ(def.OutputCount, m.outputs) << file;
            // Checked one way only: a menu marked false may still have a note in its file without
            // failing here.
            if (m.note) {
                EXPECT_TRUE(def.has_note) << file;
            }
            EXPECT_LE(def.ResultMin, m.must_admit_low) << file;
            EXPECT_GE(def.ResultMax, m.must_admit_high) << file;
            // BottomRow counts through the frames, so the rows are joined before it and the row
            // list are compared.
            std::vector<CalcMenuRowDef> rows;
            for (const auto& f : def.frames) rows.insert(rows.end(), f.rows.begin(), f.rows.end());
            // Must stop the test on a mismatch, since the loop below indexes both lists with the
            // same k.
            ASSERT_EQ(rows.size(), m.rows.size()) << file;
            EXPECT_GE(def.BottomRow, 1) << file;
            EXPECT_LE(def.BottomRow, static_cast<int>(rows.size())) << file;
            for (size_t k = 0; k < rows.size(); ++k) {
                EXPECT_EQ(rows[k].is_list, m.rows[k].list) << file << " row " << k + 1;
                if (m.rows[k].items >= 0) {
                    EXPECT_EQ(static_cast<int>(rows[k].items.size()), m.rows[k].items) << file << " row " << k + 1;
                }
            }
        }
    }
}

TEST(DeliveredCalcMenus, RowsAdmitWhatTheMenusNeed) {
    const std::filesystem::path install = CORVANTA_DATA_DIR;
    // Returns the definition with its rows joined across frames. The check inside is an EXPECT
    // because an ASSERT returns without a value, which a lambda returning a pair does not allow.
    auto read = [&](int type, bool metric) {
        CalcMenuDef def;
        EXPECT_TRUE(ReadCalcMenuDef(CalcMenuDefPath(install, CalcMenuFileName(type, metric)), def));
        std::vector<CalcMenuRowDef> rows;
        for (const auto& f : def.frames) rows.insert(rows.end(), f.rows.begin(), f.rows.end());
        return std::make_pair(def, rows);
    };
    for (bool metric : {false, true}) {
        auto [cr, cr_rows] = read(6, metric);
        EXPECT_LT(cr_rows[1].RowMin, 0);  // a dish
        EXPECT_LT(cr_rows[4].RowMin, 0);  // piston above the deck
        EXPECT_GE(cr_rows[3].RowMax, 1e6);  // any gasket bore
        // The bore and stroke text reads on after the note.
        EXPECT_EQ(cr.NoteContent.back(), '=');
        // The length is asserted first because the next check looks at index 79, the 80th
        // character, which has to be a blank.
        auto [vl, vl_rows] = read(21, metric);
        ASSERT_GT(vl.NoteContent.size(), 80u);
        EXPECT_EQ(vl.NoteContent[79], ' ');
        EXPECT_GE(vl.NoteLines, 13);
    }
    auto [tc, tc_rows] = read(4, false);
    EXPECT_GE(tc_rows[3].RowMax, 153.2);
    auto [ws, ws_rows] = read(31, false);
    EXPECT_GE(ws_rows[0].RowMax, 18);
    auto [time, time_rows] = read(15, false);
    // The table above fixes only the list lengths; the end entries fix what an index means. The
    // years 1980 to 2099 make exactly the 120 entries asked for there.
    EXPECT_EQ(time_rows[0].items.front(), "1");
    EXPECT_EQ(time_rows[1].items.front(), "00");
    EXPECT_EQ(time_rows[2].items, (std::vector<std::string>{"am", "pm"}));
    EXPECT_EQ(time_rows[3].items.back().substr(0, 2), "12");
    EXPECT_EQ(time_rows[5].items.front(), "1980");
    EXPECT_EQ(time_rows[5].items.back(), "2099");
    auto [cal, cal_rows] = read(36, false);
    // Together with the .01 in the table above, this puts the lower limit above 0 and at most .01,
    // so a result of 0 falls outside the range.
    EXPECT_GT(cal.ResultMin, 0);
}

}  // namespace
}  // namespace corvanta

/*
 * Checks the main menu's fixed table and the functions that work out the state of its items while
 * the program runs. The table is walked in order or searched by name. Each state function returns
 * a map from item name to optional enabled, visible and caption values, and a value stays unset
 * where that function does not decide it. FloppyMenuStates also writes to the preferences, so its
 * test looks at both the returned map and the AppState afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mainwin/menu_table.h"
#include "model/spec_tables.h"

namespace corvanta {
namespace {

TEST(MainMenuTable, MenusInOrderWithTheirItemsAndKeys) {
    std::vector<std::string> top;
    std::set<std::string> names;
    for (const MenuItemDef& item : MainMenuTable()) {
        // An empty menu field marks a top-level entry. A separator without a parent menu would add
        // an empty string here and break the order check below.
        if (item.menu.empty()) top.push_back(item.name);
        if (item.name.empty()) {
            EXPECT_EQ("-", item.caption);
        } else {
            // Separators share the empty name, so only named items must be unique. insert().second
            // turns false on a repeat, which matters because FindMenuItem can return just one item
            // per name.
            EXPECT_TRUE(names.insert(item.name).second) << "twice: " << item.name;
        }
    }
    EXPECT_EQ((std::vector<std::string>{"mnuFile", "mnuGraph", "mnuReports", "mnuTestOptions", "mnuHead",
                                        "mnuFlowBench", "mnuEngine", "mnuPreferences", "mnuHelp", "mnuFlowCom",
                                        "mnuShortCutKeys"}),
              top);

    struct Key {
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* menu;
    };
    const Key keys[] = {
        {"mnuNew", "&New (start new test)", "Ctrl+N", "mnuFile"},
        {"mnuFilLoad", "&Open (from all saved tests)", "Ctrl+O", "mnuFile"},
        {"mnuFilSave", "&Save", "Ctrl+S", "mnuFile"},
        {"mnuSaveAs", "Save &As", "Ctrl+A", "mnuFile"},
        {"mnuFilExit", "E&xit Program", "Ctrl+X", "mnuFile"},
        {"mnuImportFlowPro", "Import Flow Pro File", "", "mnuFile"},
        {"mnuHelpHelp", "Help on Main Screen", "F1", "mnuHelp"},
        {"mnuDebugFlowCom", "Enable FlowCom/Electronics Debug Log File", "", "mnuHelp"},
        {"mnuUsersManual", "Display User's Manual (with v3.0 E supplement)", "", "mnuHelp"},
        {"mnuMoveToComments", "Move To Comments", "F6", "mnuShortCutKeys"},
        {"mnuMoveLowerPort", "Move Lower Port", "F8", "mnuShortCutKeys"},
        {"mnuMoveHigherPort", "Move Higher Port", "F9", "mnuShortCutKeys"},
        {"mnuMoveToFlowCom", "Move To FlowCom", "F5", "mnuShortCutKeys"},
        {"mnuShortCutKeys", "", "", ""},
        {"mnuFlowCom", "FlowCom(F5)", "", ""},
    };
    for (const Key& k : keys) {
        const MenuItemDef* item = FindMenuItem(k.name);
        // ASSERT rather than EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(nullptr, item) << k.name;
        EXPECT_EQ(k.caption, item->caption);
        EXPECT_EQ(k.shortcut, item->shortcut) << k.name;
        EXPECT_EQ(k.menu, item->menu) << k.name;
    }
    EXPECT_EQ(nullptr, FindMenuItem("mnuNoSuchThing"));
    // The table may hold separators with an empty name, yet a search for the empty name must not
    // return one of them.
    EXPECT_EQ(nullptr, FindMenuItem(""));

    // The File menu's commands from New to Exit.
    int file_items = 0;
    for (const MenuItemDef& item : MainMenuTable())
        if (item.menu == "mnuFile" && !item.name.empty()) ++file_items;
    EXPECT_EQ(15, file_items);
}

TEST(FileMenuStates, SavingAndEditingNeedALoadedTest) {
    const MenuStates none = FileMenuStates(0);
    // at() throws for a name that is not in the map, so these loops also require FileMenuStates to
    // give an entry for each listed item.
    for (const char* name : {"mnuFilSave", "mnuSaveAs", "mnuSaveFloppy", "mnuEdit"}) EXPECT_FALSE(*none.at(name).enabled) << name;
    for (const char* name : {"mnuNew", "mnuFilLoad", "mnuOpenHistory", "mnuOpenFloppy", "mnuImport", "mnuFind",
                             "mnuPrint", "mnuPrintWorksheet", "mnuPrintSetup", "mnuFilExit"})
        EXPECT_TRUE(*none.at(name).enabled) << name;
    const MenuStates loaded = FileMenuStates(1);
    for (const auto& [name, st] : loaded) EXPECT_TRUE(*st.enabled) << name;
    // The map covers only the items this function decides; a top-level menu such as mnuGraph must
    // not appear in it.
    EXPECT_EQ(0u, loaded.count("mnuGraph"));
}

TEST(ActivationMenuStates, ReportFollowsTheTestAndElectronicsTheBench) {
    AppState app;
    InitSpecMenuTables(app.test);
    // Bench field 6 holds "-1" for the first call and "2" for the second, while field 0 stays "3"
    // throughout. The caption is unset in the first result, so field 0 alone does not bring the
    // new caption.
    app.test.Spec(kSecBench, 6) = "-1";
    app.test.Spec(kSecBench, 0) = "3";
    MenuStates s = ActivationMenuStates(app);
    EXPECT_FALSE(*s.at("mnuReports").enabled);
    EXPECT_FALSE(*s.at("mnuFlowCom").visible);
    EXPECT_FALSE(*s.at("mnuDebugFlowCom").visible);
    EXPECT_FALSE(s.at("mnuFlowCom").caption.has_value());

    app.TestLoaded = 1;
    app.test.Spec(kSecBench, 6) = "2";
    s = ActivationMenuStates(app);
    EXPECT_TRUE(*s.at("mnuReports").enabled);
    EXPECT_TRUE(*s.at("mnuFlowCom").visible);
    EXPECT_TRUE(*s.at("mnuDebugFlowCom").visible);
    EXPECT_EQ("Elctrncs(F5)", *s.at("mnuFlowCom").caption);
}

TEST(FloppyMenuStates, CaptionsNameTheVolumeTheDrivePicks) {
    // Three removable volumes mounted; the drive letter picks among them in their order.
    const std::vector<RemovableVolume> volumes = VolumesFromList("/media/u/STICK:/media/u/CARD:/media/u/DVD");
    struct Case {
        int pref;
        const char* open;
        const char* save;
        const char* drive;
        int pref_after;
    };
    // The preference is a zero-based index into the volumes: 2 picks the third, DVD. With three
    // volumes, 3 has no match and falls back to STICK, but the stored 3 is kept. The values 26 and
    // -1 also fall back to STICK and are rewritten to 0.
    const Case cases[] = {
        {0, "Open from Floppy/CD  (STICK Drive)", "Save to Floppy/CD  (STICK Drive)", "/media/u/STICK/", 0},
        {2, "Open from Floppy/CD  (DVD Drive)", "Save to Floppy/CD  (DVD Drive)", "/media/u/DVD/", 2},
        {3, "Open from Floppy/CD  (STICK Drive)", "Save to Floppy/CD  (STICK Drive)", "/media/u/STICK/", 3},
        {26, "Open from Floppy/CD  (STICK Drive)", "Save to Floppy/CD  (STICK Drive)", "/media/u/STICK/", 0},
        {-1, "Open from Floppy/CD  (STICK Drive)", "Save to Floppy/CD  (STICK Drive)", "/media/u/STICK/", 0},
    };
    for (const Case& c : cases) {
        AppState app;
        app.prefs.PrefValues[12] = c.pref;
        const MenuStates s = FloppyMenuStates(app, volumes);
        EXPECT_EQ(c.open, *s.at("mnuOpenFloppy").caption) << c.pref;
        EXPECT_EQ(c.save, *s.at("mnuSaveFloppy").caption) << c.pref;
        EXPECT_EQ(c.drive, app.prefs.FloppyDrive) << c.pref;
        EXPECT_EQ(c.pref_after, app.prefs.PrefValues[12]) << c.pref;
        // FileMenuStates sets the enabled value of this same item, so the caption update must
        // leave it unset.
        EXPECT_FALSE(s.at("mnuOpenFloppy").enabled.has_value());
    }
    // None mounted: the captions say so and there is no drive.
    AppState app;
    // Starts from an old drive so that the empty string at the end proves the call cleared it.
    app.prefs.FloppyDrive = "A:\\";
    const MenuStates none = FloppyMenuStates(app, {});
    EXPECT_EQ("Open from Floppy/CD  (no disk)", *none.at("mnuOpenFloppy").caption);
    EXPECT_EQ("Save to Floppy/CD  (no disk)", *none.at("mnuSaveFloppy").caption);
    EXPECT_EQ("", app.prefs.FloppyDrive);
}

}  // namespace
}  // namespace corvanta

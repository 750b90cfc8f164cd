/*
 * Keeps the menu bar as one constant table and works out, from the program's state, which
 * properties of its items have to change. The table itself is never altered: each rule function
 * returns a map from item name to the properties it sets, and the caller applies them to the
 * window. The lookup and the File menu rule walk the table, while the other rules name their items
 * directly, so an item renamed in the table has to be renamed in those rules too. Only the
 * removable-drive rule also writes to the application state.
 */
#include "mainwin/menu_table.h"

#include "mainwin/startup.h"

namespace corvanta {

const std::vector<MenuItemDef>& MainMenuTable() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid.
    static const std::vector<MenuItemDef> table = {
        {"mnuFile", "&File", "", ""},
        {"mnuNew", "&New (start new test)", "Ctrl+N", "mnuFile"},
        {"", "-", "", "mnuFile"},
        {"mnuFilLoad", "&Open (from all saved tests)", "Ctrl+O", "mnuFile"},
        {"mnuOpenHistory", "Open from History Log", "", "mnuFile"},
        {"mnuFilSave", "&Save", "Ctrl+S", "mnuFile"},
        {"mnuSaveAs", "Save &As", "Ctrl+A", "mnuFile"},
        {"", "-", "", "mnuFile"},
        {"mnuOpenFloppy", "Open From Floppy/CD", "", "mnuFile"},
        {"mnuSaveFloppy", "Save to Floppy/CD", "", "mnuFile"},
        {"", "-", "", "mnuFile"},
        {"mnuImport", "Import WinFlow File", "", "mnuFile"},
        {"mnuImportFlowPro", "Import Flow Pro File", "", "mnuFile"},
        {"", "-", "", "mnuFile"},
        {"mnuFind", "Find Files", "", "mnuFile"},
        {"", "-", "", "mnuFile"},
        {"mnuEdit", "Edit (copy/swap/erase ports)", "", "mnuFile"},
        {"", "-", "", "mnuFile"},
        {"mnuPrint", "Print Main Screen", "", "mnuFile"},
        {"mnuPrintWorksheet", "Print Blank Worksheet", "", "mnuFile"},
        {"mnuPrintSetup", "Windows Printer Setup", "", "mnuFile"},
        {"", "-", "", "mnuFile"},
        {"mnuFilExit", "E&xit Program", "Ctrl+X", "mnuFile"},
        {"mnuGraph", "&Graph", "", ""},
        {"mnuReports", "&Report", "", ""},
        {"mnuTestOptions", "&Test Options", "", ""},
        {"mnuHead", "&Head", "", ""},
        {"mnuFlowBench", "Flow &Bench", "", ""},
        {"mnuEngine", "&Engine", "", ""},
        {"mnuPreferences", "Preferences", "", ""},
        {"mnuHelp", "Help", "", ""},
        {"mnuHelpHelp", "Help on Main Screen", "F1", "mnuHelp"},
        {"mnuWindowsCommands", "Introduction to Basic Windows Commands", "", "mnuHelp"},
        {"mnuAbout", "About Corvanta", "", "mnuHelp"},
        {"mnuRestartHelpTips", "Restart Showing Help Tips", "", "mnuHelp"},
        {"", "-", "", "mnuHelp"},
        {"mnuReadme", "Display Readme.doc File", "", "mnuHelp"},
        {"mnuUsersManual", "Display User's Manual (with v3.0 E supplement)", "", "mnuHelp"},
        {"mnuSupplement", "Display v3.0 E's Supplement (recent changes)", "", "mnuHelp"},
        {"mnuProFeatures", "Display Pro Version's Features", "", "mnuHelp"},
        {"", "-", "", "mnuHelp"},
        {"mnuWeb", "Vestrel on the Web", "", "mnuHelp"},
        {"mnuOtherProducts", "Other Vestrel Products", "", "mnuHelp"},
        {"", "-", "", "mnuHelp"},
        {"mnuTestComPorts", "Test Com Ports", "", "mnuHelp"},
        {"mnuDebugFlowCom", "Enable FlowCom/Electronics Debug Log File", "", "mnuHelp"},
        {"mnuFlowCom", "FlowCom(F5)", "", ""},
        {"mnuShortCutKeys", "", "", ""},
        {"mnuMoveToComments", "Move To Comments", "F6", "mnuShortCutKeys"},
        {"mnuMoveLowerPort", "Move Lower Port", "F8", "mnuShortCutKeys"},
        {"mnuMoveHigherPort", "Move Higher Port", "F9", "mnuShortCutKeys"},
        {"mnuMoveToFlowCom", "Move To FlowCom", "F5", "mnuShortCutKeys"},
    };
    return table;
}

// Searches the table from the top and returns a pointer into it, which the caller must not delete.
const MenuItemDef* FindMenuItem(const std::string& name) {
    // Separators have empty names, so without this test an empty name would match the first
    // separator instead of giving nullptr.
    if (name.empty()) return nullptr;
    for (const MenuItemDef& item : MainMenuTable())
        if (item.name == name) return &item;
    return nullptr;
}

MenuStates ActivationMenuStates(const AppState& app) {
    MenuStates s;
    const ElectronicsMenu electronics = ElectronicsMenuFor(app.test);
    s["mnuFlowCom"].visible = electronics.visible;
    // A hidden menu gets no caption here, so the entry leaves that property unset and the old
    // caption stands.
    if (electronics.visible) s["mnuFlowCom"].caption = electronics.caption;
    s["mnuDebugFlowCom"].visible = electronics.visible;
    s["mnuReports"].enabled = app.TestLoaded == 1;
    return s;
}

MenuStates FloppyMenuStates(AppState& app, const std::vector<RemovableVolume>& volumes) {
    MenuStates s;
    // Called for its effect on the preference, so it has to come before the lookup below, which
    // reads the same value.
    FloppyDriveFor(app.prefs.PrefValues[12]);  // keeps the preference to a drive letter
    const std::optional<RemovableVolume> volume = DriveVolume(volumes, app.prefs.PrefValues[12]);
    // An empty optional becomes an empty path here and "(no disk)" in the captions. A volume named
    // X would give "Open from Floppy/CD  (X Drive)".
    app.prefs.FloppyDrive = volume ? volume->root : std::string();
    const std::string drive = volume ? "(" + volume->name + " Drive)" : std::string("(no disk)");
    s["mnuOpenFloppy"].caption = "Open from Floppy/CD  " + drive;
    s["mnuSaveFloppy"].caption = "Save to Floppy/CD  " + drive;
    return s;
}

MenuStates FileMenuStates(int TestLoaded) {
    MenuStates s;
    const bool loaded = TestLoaded != 0;
    for (const MenuItemDef& item : MainMenuTable()) {
        // Skipping separators keeps an entry with an empty name out of the map. The File menu
        // itself is passed over too, as its own menu field is empty.
        if (item.menu != "mnuFile" || item.name.empty()) continue;
        s[item.name].enabled = true;
    }
    // Has to follow the loop, which has just enabled these four as well; with TestLoaded 0 they
    // end up disabled and the rest of the menu stays enabled.
    for (const char* name : {"mnuFilSave", "mnuSaveAs", "mnuSaveFloppy", "mnuEdit"}) s[name].enabled = loaded;
    return s;
}

}  // namespace corvanta

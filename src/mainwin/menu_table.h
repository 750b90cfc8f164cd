// The main window's menu bar as data: every item with its caption, shortcut and menu, and the
// rules that show, hide, enable and caption items from the state.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mainwin/removable_volumes.h"
#include "model/app_state.h"

namespace corvanta {

struct MenuItemDef {
    std::string name;      // "mnuNew"; empty for a separator
    std::string caption;   // as stored: "&" marks the access letter, "-" is a separator
    std::string shortcut;  // "Ctrl+N", "F1", ...; empty for none
    std::string menu;      // the top-level menu the item belongs to; empty for a top-level menu
};

// The menu bar in order: the top-level menus and, after each, its items.
const std::vector<MenuItemDef>& MainMenuTable();

// The definition of one item; nullptr for a name the menu bar does not have.
const MenuItemDef* FindMenuItem(const std::string& name);

// What a rule sets of an item; what it leaves unset stays as it is.
struct MenuItemState {
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<std::string> caption;
};
using MenuStates = std::map<std::string, MenuItemState>;

// What every activation of the main window sets first: the electronics menu and its debug-log
// command (visibility and caption) and the Report menu (enabled while a test is loaded).
MenuStates ActivationMenuStates(const AppState& app);

// The captions of the removable-drive commands with the volume that the drive of preference 12
// picks among the mounted removable volumes (the preference is set to 0 when it names no drive);
// FloppyDrive becomes that volume's folder, or "" when none is mounted. Set by every activation
// after the refresh and when the File menu opens.
MenuStates FloppyMenuStates(AppState& app, const std::vector<RemovableVolume>& volumes);

// What opening the File menu sets: with a test loaded every item is enabled; without, Save, Save
// As, Save to Floppy/CD and Edit are disabled.
MenuStates FileMenuStates(int TestLoaded);

}  // namespace corvanta

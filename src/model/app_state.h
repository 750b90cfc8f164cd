// The program-wide state: one instance is owned by the application and handed to the screens;
// tests build their own.
#pragma once

#include <filesystem>
#include <string>

#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

// Where the program's files live.
struct AppPaths {
    std::filesystem::path install;  // delivered data tree (TEXT, CALC, COMBO, ...): read only
    std::filesystem::path home;     // everything the program writes
};

// The current test file and the head and engine files linked to it.
struct CurrentFiles {
    std::string TestPath;
    std::string TestTitle;
    std::string TestCategory;
    std::string HeadPath;
    std::string EnginePath;
};

struct AppState {
    AppPaths paths;
    TestTables test;
    Preferences prefs;
    CurrentFiles files;

    int TestLoaded = 0;       // 1 while a test is open on the main screen
    int AutoSavePending = 0;  // the current test changed since the last refresh saved it
};

}  // namespace corvanta

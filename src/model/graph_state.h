// The graph screen's state for the whole run of the program (titles, view, modes, the content of
// the last build). The settings kept between runs (line and grid style, back colour, TDC/BDC
// labels, single or multiple tests, scale limits, printed comments) live in the configuration
// settings; the line colours in the preferences.
#pragma once

#include <array>
#include <string>

#include "model/config_state.h"
#include "model/file_state.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr int kMaxGraphTests = 8;
inline constexpr int kMaxGraphLines = 32;
inline constexpr int kGraphLineSlots = 37;  // per-line tables 0..36
inline constexpr int kGraphNameSlots = 38;  // line names 0..37
inline constexpr int kGraphTestSlots = 31;  // test names 0..30

struct GraphState {
    // Content of the last build.
    int NumGrTests = 0;
    int NumGrLines = 0;
    int LinesPerTest = 0;
    int FirstSetIsCurrent = 0;  // 1: data set 1 of the last build is the current test (history entry 0)
    std::string StdGrTitle;
    std::array<std::string, kGraphTestSlots> StdTestName;
    std::array<std::string, kGraphNameSlots> StdLineName;
    std::array<std::string, 21> GrTestCmnt;
    std::array<std::array<std::string, 10>, 9> TestTitleBlocks;
    std::string XAxisTitle;
    std::string GraphTestFile;
    std::string GraphTestTitle;  // the current test's title, as the Graph menu copied it

    // The user's titles.
    std::string NewGrTitle;
    std::array<std::string, kGraphTestSlots> NewTestName;
    std::array<std::string, kGraphNameSlots> NewLineName;
    int UseNewTitles = 0;

    // View.
    double ZoomX1 = 0, ZoomY1 = 0, ZoomX2 = 0, ZoomY2 = 0;
    // The kind of graph the zoom window was set on: 0 against lift, 1 against crank degrees, -1
    // not known. A graph of the other kind takes the user's limits of its own kind instead.
    int ZoomCrank = -1;
    // 1: the zoom window holds limits typed in Graph Scales (drawn however small a part of the
    // data they show), 0: a zoom box.
    int ZoomTyped = 0;
    int FullView = 0;
    int XStep = 0;
    int YStep = 0;
    int ZoomStep = 0;
    int VelScaleChecked = 0;
    int VelMapShown = 0;

    int GraphTextColor = 0;

    // Modes and one-time flags.
    int VelMapGraph = 0;
    int HideLinesMode = 0;
    int CursorOn = 0;
    int SkipGraphRebuild = 0;
    int GraphPrinting = 0;
    int EdtGraphMsgShown = 0;
    int ZoomMsgShown = 0;  // the zoom instructions were shown in this run
    // 1: an Add Test turned the multiple-test mode on for this opening of the graph screen only;
    // closing the screen goes back to the current test alone.
    int MultiForAddedTest = 0;

    std::string VelComment;
    std::array<double, 17> VelMapValues{};

    // The files of the marked tests left out of the graph by the last build, one a line: each was
    // named once (a test that comes back on the graph and is left out again is named again).
    std::string LeftOutTold;
    // 1: the History Log's "Graph Tests Marked 'Yes'" asked for the next build (which names every
    // marked test it leaves out).
    int HistoryPicked = 0;

    // The current test's comments as the Printed Graph Comments dialog found them, and the text it
    // gave them (its changes last until the graph screen closes).
    int CommentsEditedForGraph = 0;
    std::string CommentsBeforeGraph;
    std::string CommentsFromGraph;
};

}  // namespace corvanta

// The bench electronics link's state that outlives one opening of the readings screen.
#pragma once

#include <string>

namespace corvanta {

struct BenchLinkState {
    int ComPort = 0;        // port used for the FlowCom; 0: a search starts at port 1
    int GoodPort = 0;       // port of the last completed reading (or the bench's port)
    int UseGoodPort = 0;    // 1: the next port step opens GoodPort
    int BufferSize = 0;     // expected data block size (320/308, +8 on a fast computer); 0 until decided
    int BadCounts = 0;      // replies refused by the size and end check, up to 32000
    int OldFlComAsked = 0;  // the early-FlowCom question was asked in this run
    int StopReadings = 0;   // 1: the readings screen is closing (openers set 0)
    int DebugLogState = 0;  // 2: open the debug log at the next opening, 1: it is open
    // 1 from an opening of the readings screen until its window has closed: a port step of F8 or
    // F9 waits for the main window's refresh after that, so that openings never nest.
    int ReadingsOpen = 0;
    // Openings of the readings screen whose run has not returned yet. A screen already closed may
    // still be ending its run (a range change putting the FlowCom back); no other opening starts
    // meanwhile, from any opener.
    int RunsUnderWay = 0;

    // The readings screen's values that outlive one opening.
    int BaroVelWarned = 0;      // the port-velocity barometer warning was shown in this run
    int FlowComHeight0 = 0;     // the screen's height at its first activation (twips)
    std::string MaxedOutText;   // maxed-out warnings of the recording in progress
};

}  // namespace corvanta

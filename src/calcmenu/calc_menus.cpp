// The menu types whose code is built.
#include <memory>

#include "calcmenu/bench_cal_menus.h"
#include "calcmenu/calc_dialog.h"
#include "calcmenu/graph_menu.h"
#include "calcmenu/import_menus.h"
#include "calcmenu/edit_menu.h"
#include "calcmenu/record_menus.h"
#include "calcmenu/report_menu.h"
#include "calcmenu/spec_calc_menus.h"
#include "calcmenu/test_corr_menu.h"

namespace corvanta {

// Gives the caller a new handler that it alone owns, or null for a type without a case. The lobe
// lift, operator and head number classes each serve two types, and their constructors are given no
// type here, so a handler cannot learn from its creation which of the two was asked for.
std::unique_ptr<CalcMenuHandler> MakeCalcMenuHandler(int type) {
    switch (type) {
        case kGraphMenuType:
            return std::make_unique<GraphMenu>();
        case kReportMenuType:
            return std::make_unique<ReportMenu>();
        case kTestCorrMenuType:
            return std::make_unique<TestCorrMenu>();
        case kCompressionRatioMenuType:
            return std::make_unique<CompressionRatioMenu>();
        case kIntakeLobeLiftMenuType:
        case kExhaustLobeLiftMenuType:
            return std::make_unique<LobeLiftMenu>();
        case kTestTimeMenuType:
            return std::make_unique<TestTimeMenu>();
        case kOperatorMenuType:
        case kNewTestOperatorMenuType:
            return std::make_unique<OperatorMenu>();
        case kHeadNumberMenuType:
        case kNewTestHeadNumberMenuType:
            return std::make_unique<HeadNumberMenu>();
        case kWeatherCalMenuType:
            return std::make_unique<WeatherCalMenu>();
        case kEditMenuType:
            return std::make_unique<EditMenu>();
        case kWinFlowMenuType:
            return std::make_unique<WinFlowImportMenu>();
        case kFlowProMenuType:
            return std::make_unique<FlowProImportMenu>();
        case kRangeCalMenuType:
            return std::make_unique<RangeCalMenu>();
        default:
            return nullptr;
    }
}

// Makes a handler and destroys it at once just to see whether there is one. The answer therefore
// follows the switch above without a second list to maintain, but it runs the handler's
// constructor, which should stay free of lasting effects.
bool CalcMenuBuilt(int type) { return MakeCalcMenuHandler(type) != nullptr; }

}  // namespace corvanta

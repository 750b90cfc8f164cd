// The menu types whose code is built.
#include <memory>

#include "calcmenu/calc_dialog.h"
#include "calcmenu/graph_menu.h"
#include "calcmenu/report_menu.h"

namespace corvanta {

std::unique_ptr<CalcMenuHandler> MakeCalcMenuHandler(int type) {
    switch (type) {
        case kGraphMenuType:
            return std::make_unique<GraphMenu>();
        case kReportMenuType:
            return std::make_unique<ReportMenu>();
        default:
            return nullptr;
    }
}

bool CalcMenuBuilt(int type) { return MakeCalcMenuHandler(type) != nullptr; }

}  // namespace corvanta

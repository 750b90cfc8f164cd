#include "app/calc_menu_opener.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/frmCalcData.h"
#include "library/ui/frmNewTest.h"
#include "platform/qt_services.h"
#include "platform/text_codec.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmEngine.h"
#include "specs/ui/frmHead.h"

namespace corvanta {

namespace {

// The visible spec screen of a section, if one is open.
SpecScreen* OpenSpecScreen(int section) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (section == kSecBench) {
            if (auto* s = qobject_cast<frmBench*>(w)) return s;
        } else if (section == kSecHead) {
            if (auto* s = qobject_cast<frmHead*>(w)) return s;
        } else if (section == kSecEngine) {
            if (auto* s = qobject_cast<frmEngine*>(w)) return s;
        }
    }
    return nullptr;
}

}  // namespace

CalcMenuOpener::CalcMenuOpener(AppState& state, ResultsScreens& results)
    : state_(state), results_(results), clock_(std::make_unique<QtClock>()) {}

CalcMenuOpener::~CalcMenuOpener() = default;

void CalcMenuOpener::AddHooks(CalcMenuHooks& hooks) {
    hooks.clock = clock_.get();
    hooks.SetSpecField = [](int section, int spec, const std::string& text) {
        if (SpecScreen* screen = OpenSpecScreen(section)) screen->SetFieldAsTyped(spec, ToQt(text));
    };
    // The engine screen's lists are the only ones the menus refill.
    hooks.RefillSpecList = [](int section, int spec) {
        if (section != kSecEngine) return;
        if (auto* engine = qobject_cast<frmEngine*>(OpenSpecScreen(section))) engine->RefillSpecList(spec);
    };
    hooks.ReadBenchReadings = read_;
    // The operator and head-number menus of a new test write into the New Test screen.
    hooks.NewTestLabel4 = []() {
        frmNewTest* screen = NewTestOnScreen();
        return screen ? FromQt(screen->Label4()->text()) : std::string();
    };
    hooks.SetNewTestLabel4 = [](const std::string& name) {
        if (frmNewTest* screen = NewTestOnScreen()) screen->Label4()->setText(ToQt(name));
    };
    hooks.SetNewTestLabel5 = [](const std::string& number) {
        if (frmNewTest* screen = NewTestOnScreen()) screen->Label5()->setText(ToQt(number));
    };
}

bool CalcMenuOpener::Open(int type, std::function<void()> AfterClose) {
    if (!CalcMenuBuilt(type)) return false;
    CalcMenuState& req = state_.calcmenu;
    switch (type) {
        case 4:
            // The test-correction label opens its menu without keeping the main window's children.
            req.CalcMenuSide = 0;
            break;
        case 15:
        case 16:
        case 18:
            state_.ChildFormUp = 1;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            break;
        case 31:
        case 36:
            break;  // set by the calibration and bench screens
        default:
            state_.ChildFormUp = 1;
            break;
    }
    if (!results_.OpenCalcMenu(type)) return false;
    if (frmCalcData* dialog = results_.CalcMenu(); dialog && AfterClose)
        QObject::connect(dialog, &frmCalcData::Unloaded, dialog, [after = std::move(AfterClose)]() { after(); });
    return true;
}

}  // namespace corvanta

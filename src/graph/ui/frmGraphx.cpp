/*
 * Wraps the graph core in a main window with menus, a toolbar, two chart views and a map picture.
 * User actions go to core_, and Sync then copies the core's menu state, captions and visibility
 * back to the widgets; the core reaches the window through hooks set in the constructor.
 * LoadAndShow must load the core before the window is shown, since OnActivate and resizeEvent pass
 * nothing on to be redrawn until loaded_ is set. While the core is flashing, menu commands,
 * toolbar clicks and chart clicks are ignored. Closing sets unloading_, which stops later
 * activations and resizes from reaching an unloaded core.
 */
#include "graph/ui/frmGraphx.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "graph/ui/chart_view.h"
#include "platform/chart_painter.h"
#include "platform/colour_table.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/qt_services.h"
#include "report/report_job.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

constexpr int kTwipsPerPixel = 15;
// 375 twips are 25 pixels.
constexpr int kToolbarHeight = 375 / kTwipsPerPixel;

int Px(int twips) { return twips / kTwipsPerPixel; }

struct MenuItem {
    const char* name;
    const char* caption;
    const char* parent;  // "" top level
};

// Order matters: BuildMenus looks parents up as it goes, so a parent must stand above its
// children. A "-" caption is a separator and needs a parent, and "&&" shows as one ampersand.
const MenuItem kMenus[] = {
    {"mnuBack", "Back", ""},
    {"mnuFile", "File", ""},
    {"mnuAddTest", "Add Test to Graph", "mnuFile"},
    {"", "-", "mnuFile"},
    {"mnuFilePrint", "Print Color (solid lines)", "mnuFile"},
    {"mnuPrintBW", "Print Black && White (dashed lines)", "mnuFile"},
    {"mnuPrintOptions", "Windows Print Options", "mnuFile"},
    {"", "-", "mnuFile"},
    {"mnuPlotFileExit", "Exit", "mnuFile"},
    {"mnuFormat", "Format", ""},
    {"mnuFormatDataToGraph", "Data To Graph (graph type)", "mnuFormat"},
    {"mnuFormatWhichCylinders", "Which Cylinders to Graph (graph type)", "mnuFormat"},
    {"mnuFormatTestPres", "Test Pressure to Use (graph type)", "mnuFormat"},
    {"mnuFormatHistory", "Which Tests to Graph (history log)", "mnuFormat"},
    {"", "-", "mnuFormat"},
    {"mnuFormatPlotStyle", "Line Style", "mnuFormat"},
    {"mnuThinLines", "Thin Lines", "mnuFormatPlotStyle"},
    {"mnuThickLines", "Thick Lines", "mnuFormatPlotStyle"},
    {"mnuThick", "Thick", "mnuThickLines"},
    {"mnuThicker", "Thicker", "mnuThickLines"},
    {"mnuThickest", "Thickest", "mnuThickLines"},
    {"mnuFormatEditTitles", "Edit Titles/Legend", "mnuFormat"},
    {"mnuPrintComments", "Edit Printed Comments and Data Output", "mnuFormat"},
    {"mnuGrid", "Grid Style", "mnuFormat"},
    {"mnuStdGrid", "Standard Grid", "mnuGrid"},
    {"mnuFineGrid", "Fine Grid", "mnuGrid"},
    {"mnuNoGrid", "No Grid", "mnuGrid"},
    {"mnuColor", "Back Color", "mnuFormat"},
    {"mnuColorBlack", "Black", "mnuColor"},
    {"mnuColorGrey", "Grey", "mnuColor"},
    {"mnuColorWhite", "White", "mnuColor"},
    {"mnuAxes", "Axes", "mnuFormat"},
    {"mnuAddTDC", "Add TDC, BDC to X Axis Degrees", "mnuAxes"},
    {"mnuRemoveTDC", "Remove TDC,BDC from X Axis", "mnuAxes"},
    {"mnuView", "View", ""},
    {"mnuViewZoom", "Zoom", "mnuView"},
    {"mnuViewFull", "Full View", "mnuView"},
    {"mnuSpecifyAxes", "Specify Scales (axes)", "mnuView"},
    {"", "-", "mnuView"},
    {"mnuShowAll", "Show All Graph Lines", "mnuView"},
    {"mnuHideGraphLines", "Hide Some Graph Lines", "mnuView"},
    {"", "-", "mnuView"},
    {"mnuCursor", "Cursor", "mnuView"},
    {"mnuDataToGraph", "Graph Type", ""},
    {"mnuAddTestPro", "Add Test", ""},
    {"mnuQuickCommonList", "History Log", ""},
    {"mnuSingle", "Single Test", ""},
    {"mnuMulti", "Mulitple Tests", ""},
    {"mnuHelp", "Help", ""},
};

// Toolbar buttons: left and width in twips.
struct ButtonPlace {
    int left, width;
};
// The position in this table is the button number used by the tips, the icons and the core, not
// the order on screen: button 16 stands at the far left, at 120 twips.
const ButtonPlace kButtons[20] = {
    {1200, 340}, {1560, 340}, {3000, 400}, {3420, 400}, {3840, 340}, {4200, 340}, {4760, 340},
    {5120, 340}, {5480, 340}, {5840, 340}, {6360, 340}, {6720, 340}, {7080, 340}, {7440, 340},
    {7800, 780}, {8600, 855}, {120, 340},  {660, 340},  {2120, 340}, {2480, 340},
};

const char* kButtonTips[20] = {
    "", "", "Cursor On", "Cursor Off", "Cursor one point left", "Cursor one point right",
    "Shift the graph left", "Shift the graph right", "Shift the graph up", "Shift the graph down",
    "Zoom out in X", "Zoom in in X", "Zoom out in Y", "Zoom in in Y", "Full View", "Specify Scales",
    "Print in colour", "History Log", "", "",
};

// The pictures of the toolbar, drawn in 16 colours.
QIcon ToolIcon(int b) {
    // Buttons 2 and 3 have a picture 19 pixels wide, which BuildToolbar matches with its icon
    // size.
    QPixmap pm(b == 2 || b == 3 ? 19 : 15, 15);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    auto arrow = [&](QPointF tip, double dx, double dy) {
        // A filled triangle pointing along (dx, dy) with its tip at tip.
        const QPointF base = tip - QPointF(dx * 5, dy * 5);
        // The side is the direction turned by a right angle. With the tip at (1, 7) pointing left
        // (-1, 0), the base is (6, 7) and the corners are (6, 3) and (6, 11).
        const QPointF side(-dy * 4, dx * 4);
        QPolygonF tri;
        tri << tip << base + side << base - side;
        p.setBrush(Qt::black);
        p.drawPolygon(tri);
    };
    switch (b) {
        case 2:
        case 3:
            p.drawLine(2, 1, 2, 13);
            p.drawLine(2, 13, 18, 13);
            p.setPen(QBColor(9));
            p.drawPolyline(QPolygonF() << QPointF(3, 11) << QPointF(8, 6) << QPointF(17, 3));
            p.setPen(QBColor(12));
            p.drawPolyline(QPolygonF() << QPointF(3, 12) << QPointF(9, 9) << QPointF(17, 8));
            // The vertical cursor line is all that tells "Cursor On" from "Cursor Off".
            if (b == 2) {
                p.setPen(QBColor(13));
                p.drawLine(11, 0, 11, 14);
            }
            break;
        case 4:
            arrow(QPointF(1, 7), -1, 0);
            p.drawLine(6, 7, 10, 7);
            p.drawLine(12, 2, 12, 12);
            break;
        case 5:
            arrow(QPointF(13, 7), 1, 0);
            p.drawLine(4, 7, 8, 7);
            p.drawLine(2, 2, 2, 12);
            break;
        case 6: arrow(QPointF(1, 7), -1, 0), p.drawLine(6, 7, 13, 7); break;
        case 7: arrow(QPointF(13, 7), 1, 0), p.drawLine(1, 7, 8, 7); break;
        case 8: arrow(QPointF(7, 1), 0, -1), p.drawLine(7, 6, 7, 13); break;
        case 9: arrow(QPointF(7, 13), 0, 1), p.drawLine(7, 1, 7, 8); break;
        // Zooming out points the two arrows at each other, zooming in points them apart; 10 and 11
        // do so across, 12 and 13 up and down.
        case 10: arrow(QPointF(6, 7), 1, 0), arrow(QPointF(8, 7), -1, 0); break;
        case 11: arrow(QPointF(1, 7), -1, 0), arrow(QPointF(13, 7), 1, 0), p.drawLine(4, 7, 10, 7); break;
        case 12: arrow(QPointF(7, 6), 0, 1), arrow(QPointF(7, 8), 0, -1); break;
        case 13: arrow(QPointF(7, 1), 0, -1), arrow(QPointF(7, 13), 0, 1), p.drawLine(7, 4, 7, 10); break;
        case 14: arrow(QPointF(7, 12), 0, 1), p.drawLine(7, 2, 7, 7); break;
        case 15: arrow(QPointF(7, 1), 0, -1), arrow(QPointF(7, 13), 0, 1); break;
        case 16:
            p.setBrush(QBColor(7));
            p.drawRect(2, 6, 10, 5);
            p.setBrush(Qt::white);
            p.drawRect(4, 2, 6, 4);
            break;
        case 17:
            for (int y = 3; y <= 11; y += 4) p.drawLine(2, y, 12, y);
            break;
        // Buttons 0, 1, 18 and 19 have no picture and get a transparent one.
        default:
            break;
    }
    return QIcon(pm);
}

// Picture2: the port velocity map picture, 1000 x 700 units, as wide as it can be in the window.
class MapPictureView : public QWidget {
public:
    // Keeps a reference and not a copy, so after the core changes its map an update() is enough to
    // show it, and the picture must outlive the painting.
    MapPictureView(const MapPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The greatest height that keeps the proportions and fits both ways: for a 1000 x 700
        // picture in a view of 800 x 700, the width allows 800 * 700 / 1000 = 560, so it is drawn
        // 800 x 560 from the top left corner.
        const double h = std::min<double>(height(), width() * picture_.height / picture_.width);
        // Too small to draw, as when the view has hardly any height yet.
        if (h < 10) return;
        const double w = h * picture_.width / picture_.height;
        PaintDisplayList(p, ToDisplayList(picture_, h), QRectF(0, 0, w, h));
    }

private:
    const MapPicture& picture_;
};

}  // namespace

// Sizes the window first to 641 x 482 pixels and then fits it to the screen. A maximised or
// minimised window is not moved, and without a screen the first size stands.
void CenterGraphForm(QWidget* form) {
    form->resize(Px(9615), Px(7230));
    if (form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->availableGeometry();
    // One large dimension is enough: above 520 pixels high or about 666 wide, the window nearly
    // fills the free area. With 1920 x 1040 available it becomes 1914 x 1007, set in by 3 pixels
    // at the left and top.
    if (s.height() * kTwipsPerPixel > 7800 || s.width() * kTwipsPerPixel > 10000) {
        form->resize(s.width() - Px(100), s.height() - Px(500));
        form->move(s.left() + Px(50), s.top() + Px(50));
    } else {
        // On a small screen the first size is kept and centred.
        form->move(s.left() + (s.width() - form->width()) / 2, s.top() + (s.height() - form->height()) / 2);
    }
}

// core_ is built before the body runs, so the views can hold on to its charts and map. The
// references to state, prompt and stack must outlive the window.
frmGraphx::frmGraphx(AppState& state, Prompt& prompt, ScreenStack& stack, GraphHooks hooks, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      prompt_(prompt),
      stack_(stack),
      core_(state, prompt, std::move(hooks)) {
    setObjectName("frmGraphx");
    setWindowTitle(kGraphCaptionBase);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* central = new QWidget(this);
    central->setObjectName("GraphCentral");
    setCentralWidget(central);
    picture1_ = new QWidget(central);
    picture1_->setObjectName("Picture1");
    picture1_->setAutoFillBackground(true);
    QPalette pal = picture1_->palette();
    pal.setColor(QPalette::Window, QBColor(7));
    picture1_->setPalette(pal);
    graph1_ = new ChartView(core_.plot, central);
    graph1_->setObjectName("Graph1");
    graph2_ = new ChartView(core_.legend, central);
    graph2_->setObjectName("Graph2");
    picture2_ = new MapPictureView(core_.VelMap, central);
    picture2_->setObjectName("Picture2");
    picture2_->hide();
    core_.plot.SetMeasure(ChartTextMeasure());
    core_.legend.SetMeasure(ChartTextMeasure());

    BuildMenus();
    BuildToolbar();

    // A reference to the hooks held by the core, so what is set here reaches it although the core
    // is already built. A Beep given by the caller is kept; the hooks assigned below replace what
    // the caller gave.
    GraphHooks& h = core_.Hooks();
    if (!h.Beep) h.Beep = []() { QApplication::beep(); };
    h.SetBusyPointer = [](bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        }
    };
    h.MapDrawn = [this]() { picture2_->update(); };
    h.ShowNow = [this]() { Sync(); };
    h.Now = []() { return QtClock().Now(); };
    // If no printer is ready, print is not called. The printer object lives only for this call, so
    // print must not keep a pointer to it; failures are reported once printing has ended.
    h.WithPrinter = [this](const std::function<void(ReportPrinter&)>& print) {
        if (!ReadyProgramPrinter(this, prompt_)) return;
        QtReportPrinter printer(ProgramPrinter());
        print(printer);
        ReportPrinterFailure(printer, prompt_);
    };
    h.ShowPrintOptions = [this]() { ShowWindowsPrinterSetup(this); };
    flash_timer_ = new QTimer(this);
    flash_timer_->setInterval(200);
    // Each tick, 200 ms apart, lets the core take a step; when it returns false the timer stops,
    // and the Sync that follows shows the final state.
    connect(flash_timer_, &QTimer::timeout, this, [this]() {
        if (!core_.FlashTick()) flash_timer_->stop();
        Sync();
    });
    // Syncs at once, so the first change does not wait for the first tick.
    h.StartFlash = [this]() {
        flash_timer_->start();
        Sync();
    };

    connect(graph1_, &ChartView::MouseButton, this, [this](int b, bool pressed, double x, double y) {
        if (b != 1 || core_.Flashing()) return;
        // Four pixels turned into chart units, so the distance handed over covers the same stretch
        // of screen at every scale.
        core_.PlotMouseButton(pressed ? 1 : 0, x, y, 4 * graph1_->UnitsPerPixel());
        Sync();
    });
    connect(graph1_, &ChartView::MouseMoved, this, [this](double x, double y) {
        if (!core_.BoxDragging) return;
        core_.PlotMouseMove(x, y);
        // Redraws just this chart: a full Sync for every mouse move would go through the menus and
        // toolbar too.
        graph1_->update();
    });
    connect(graph2_, &ChartView::MouseButton, this, [this](int b, bool pressed, double x, double y) {
        if (!pressed || core_.Flashing()) return;
        // The legend reacts to presses only; button 1 is passed as 1 and the others as 4.
        core_.LegendMouseButton(b == 1 ? 1 : 4, x, y);
        Sync();
    });

    // The stack's first callback refreshes the graph; the second does nothing, so this window
    // stays open where the colours dialog closes itself.
    stack_.Register(this, [this]() { OnActivate(); }, []() {});
}

frmGraphx::~frmGraphx() { stack_.Unregister(this); }

void frmGraphx::BuildMenus() {
    menuBar()->setObjectName("GraphMenuBar");
    for (const MenuItem& m : kMenus) {
        const std::string parent = m.parent;
        const std::string name = m.name;
        // An entry is a submenu if some row names it as parent. A separator's empty name matches
        // the top level rows as well, so separators must be dealt with before this result is used.
        const bool has_children = [&]() {
            for (const MenuItem& c : kMenus)
                if (name == c.parent) return true;
            return false;
        }();
        if (std::string(m.caption) == "-") {
            // at() throws if the parent has not been built yet, which exposes a wrong order in the
            // table.
            menus_.at(parent)->addSeparator();
            continue;
        }
        const QString caption = QString::fromLatin1(m.caption).replace("&&", "&&");
        if (has_children) {
            QMenu* menu = parent.empty() ? menuBar()->addMenu(caption) : menus_.at(parent)->addMenu(caption);
            menu->setObjectName(QString::fromStdString(name));
            menus_[name] = menu;
            // The submenu's own action is stored too, so Sync can hide or grey a whole submenu by
            // name.
            actions_[name] = menu->menuAction();
            continue;
        }
        // A top level entry without children, such as "mnuBack", becomes a command directly on the
        // menu bar.
        QAction* a = parent.empty() ? menuBar()->addAction(caption) : menus_.at(parent)->addAction(caption);
        a->setObjectName(QString::fromStdString(name));
        actions_[name] = a;
        // The name is copied into the handler, as the loop's string is gone by the time the user
        // clicks.
        connect(a, &QAction::triggered, this, [this, name]() { RunMenu(name); });
    }
    for (const char* c : {"mnuThick", "mnuThicker", "mnuThickest", "mnuViewZoom", "mnuViewFull", "mnuShowAll",
                          "mnuHideGraphLines"})
        actions_.at(c)->setCheckable(true);
    // Qt flips the mark of a checkable entry when it is clicked, so the marks are set afresh from
    // the core whenever the menu opens. The thickness entries sit two levels down, but Format has
    // to open before they can be seen.
    connect(menus_.at("mnuFormat"), &QMenu::aboutToShow, this, [this]() {
        const GraphWindow::Checks c = core_.FormatMenuOpening();
        actions_.at("mnuThick")->setChecked(c.thick);
        actions_.at("mnuThicker")->setChecked(c.thicker);
        actions_.at("mnuThickest")->setChecked(c.thickest);
    });
    // The same for View, where zoom, full view and hidden lines can also change by other ways than
    // this menu, such as the toolbar.
    connect(menus_.at("mnuView"), &QMenu::aboutToShow, this, [this]() {
        const GraphWindow::Checks c = core_.ViewMenuOpening();
        actions_.at("mnuViewFull")->setChecked(c.full_view);
        actions_.at("mnuViewZoom")->setChecked(c.zoom);
        actions_.at("mnuShowAll")->setChecked(c.show_all);
        actions_.at("mnuHideGraphLines")->setChecked(c.hide_some);
    });
}

void frmGraphx::BuildToolbar() {
    for (int i = 0; i < 20; ++i) {
        auto* b = new QToolButton(picture1_);
        b->setObjectName(QString("Command3D1(%1)").arg(i));
        b->setToolTip(kButtonTips[i]);
        b->setIcon(ToolIcon(i));
        b->setIconSize(i == 2 || i == 3 ? QSize(19, 15) : QSize(15, 15));
        if (i == 14) b->setText("Full View");
        if (i == 15) b->setText("Set Scales");
        if (i == 14 || i == 15) b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Takes the focus by click as well as by Tab, so that keys pressed after a click arrive in
        // eventFilter.
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
        buttons_[static_cast<size_t>(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i]() {
            if (core_.Flashing()) return;
            core_.ToolbarClick(i);
            Sync();
        });
    }
    // The history log comes with its own screen.
    buttons_[17]->setEnabled(false);
    auto* esc = new QToolButton(picture1_);
    esc->setObjectName("Esc");
    esc->setText("Esc");
    // Nine pixels wide from x = -20, so it lies outside the toolbar; LayOut does not move it, as
    // it is not in buttons_.
    esc->setGeometry(-20, 0, 9, 13);
    connect(esc, &QToolButton::clicked, this, [this]() { Back(); });
}

QAction* frmGraphx::Action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void frmGraphx::RunMenu(const std::string& name) {
    // Comes first, so Back and Exit from the menu wait for the flashing to end as well.
    if (core_.Flashing()) return;
    if (name == "mnuBack" || name == "mnuPlotFileExit") {
        Back();
        return;
    }
    QAction* a = Action(name);
    // Stops a command that the last Sync hid or greyed. A name without an action still goes on to
    // the core.
    if (a && (!a->isEnabled() || !a->isVisible())) return;
    core_.MenuCommand(name);
    // The command may have closed the window, and then there is nothing left to refresh.
    if (!unloading_) Sync();
}

void frmGraphx::Sync() {
    const GraphMenuView& m = core_.menu;
    for (const auto& [name, action] : actions_) {
        action->setVisible(m.Shown(name));
        // Names missing from the map count as enabled, so the core need list only the entries it
        // wants to control.
        auto e = m.enabled.find(name);
        action->setEnabled(e == m.enabled.end() || e->second);
    }
    actions_.at("mnuFilePrint")->setText(ToQt(m.print_caption));
    actions_.at("mnuCursor")->setText(ToQt(m.cursor_caption));
    for (int i = 0; i < 20; ++i) buttons_[static_cast<size_t>(i)]->setVisible(m.button_visible[static_cast<size_t>(i)]);
    setWindowTitle(ToQt(core_.Caption));
    // The map and the two charts share the same space, so just one of the two displays is shown.
    const bool map = state_.graphscreen.VelMapGraph == 1;
    graph1_->setVisible(!map);
    graph2_->setVisible(!map);
    picture2_->setVisible(map);
    graph1_->update();
    graph2_->update();
    picture2_->update();
}

void frmGraphx::LoadAndShow() {
    core_.Load();
    // Must be set before the window is shown and activated: OnActivate and resizeEvent return
    // early without it, and the core would not learn its size.
    loaded_ = true;
    CenterGraphForm(this);
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

// Lays the window out, gives the core the resulting sizes and only then activates it, so that the
// core works with the present geometry.
void frmGraphx::OnActivate() {
    if (unloading_ || !loaded_) return;
    if (state_.graphscreen.VelMapGraph == 1) {
        // The map is shown maximised. Going back to a chart undoes that, while a window the user
        // merely resized is left as it is.
        showMaximized();
    } else if (windowState() & Qt::WindowMaximized) {
        showNormal();
    }
    LayOut();
    // Read after LayOut, which is what sets the views' heights.
    core_.plot.SetPixelHeight(graph1_->height());
    core_.legend.SetPixelHeight(graph2_->height());
    core_.plot.SetViewWidth(graph1_->ViewWidth());
    core_.legend.SetViewWidth(graph2_->ViewWidth());
    // Pixels back to twips: a height of 482 becomes 7230.
    core_.WindowHeight = height() * 15;
    core_.WindowWidth = width() * 15;
    core_.Activate();
    Sync();
}

void frmGraphx::LayOut() {
    const int w = centralWidget()->width();
    const int h = centralWidget()->height();
    picture1_->setGeometry(0, 0, w, kToolbarHeight);
    int right = 0;
    for (int i = 0; i < 20; ++i) {
        QToolButton* b = buttons_[static_cast<size_t>(i)];
        // The captioned buttons keep their place but grow to show their caption.
        const int left = std::max(Px(kButtons[i].left), i == 15 ? right + 4 : 0);
        const int planned = Px(kButtons[i].width);
        const int width = i == 14 || i == 15 ? std::max(planned, b->sizeHint().width()) : planned;
        b->setGeometry(left, 0, width, Px(i == 14 || i == 15 ? 345 : 340));
        if (i == 14) right = left + width;
    }
    const int top = kToolbarHeight;
    // The legend is about 0.3 of its height wide (its drawing is laid out on 290 view units).
    const int legend_w = std::min(w / 2, std::max(Px(2035), (h - top) * 30 / 100));
    // The lower limit of 10 keeps sizes positive when the window is smaller than toolbar and
    // legend together.
    graph1_->setGeometry(0, top, std::max(10, w - legend_w), std::max(10, h - top));
    graph2_->setGeometry(w - legend_w, top, legend_w, std::max(10, h - top));
    // The map has no legend, so it takes the full width.
    picture2_->setGeometry(0, top, w, std::max(10, h - top));
}

void frmGraphx::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first, then the views are placed and the charts get their
    // heights. That much happens even before loading; the core's Resized must wait until it has
    // been loaded.
    QMainWindow::resizeEvent(event);
    LayOut();
    core_.plot.SetPixelHeight(graph1_->height());
    core_.legend.SetPixelHeight(graph2_->height());
    if (!loaded_ || unloading_) return;
    core_.Resized(graph1_->ViewWidth(), graph2_->ViewWidth(), height() * kTwipsPerPixel, width() * kTwipsPerPixel);
    Sync();
}

void frmGraphx::Back() {
    // Keeps a second Back from calling close() while the window is already closing.
    if (unloading_) return;
    close();
}

void frmGraphx::closeEvent(QCloseEvent* event) {
    if (!unloading_) {
        // Set before the core is unloaded, so that a resize, activation or Back set off by the
        // steps below returns at once. The timer stops first, so no tick reaches the core
        // afterwards, and Unloaded is emitted last, when the stack has let go of the window. A
        // repeated close event skips all of this.
        unloading_ = true;
        flash_timer_->stop();
        core_.Unload();
        stack_.Closed(this);
        emit Unloaded();
    }
    event->accept();
}

void frmGraphx::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Back();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        // Goes straight to the core and not through RunMenu, so F1 also works while the graph is
        // flashing.
        core_.MenuCommand("mnuHelp");
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmGraphx::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        qobject_cast<QToolButton*>(watched)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // With the focus on a toolbar button, keys arrive here before keyPressEvent, so Esc is
        // handled here too. The event ends here because the window is closing.
        if (k->key() == Qt::Key_Escape && event->type() == QEvent::KeyPress) {
            Back();
            return true;
        }
        const bool press = event->type() == QEvent::KeyPress;
        // The release of Shift itself may still carry the Shift modifier, so that case is forced
        // to false: letting go of Shift reports press false and shift false.
        const bool shift = (k->modifiers() & Qt::ShiftModifier) != 0 && !(k->key() == Qt::Key_Shift && !press);
        core_.ToolbarKey(press, shift);
    }
    // Other keys are reported to the core but not used up, so Space still presses the focused
    // button.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace corvanta

#include "bench/ui/frmFlowCom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "platform/title_room.h"
#include "platform/grid.h"
#include "platform/qt_com_port.h"
#include "platform/screen_stack.h"
#include "platform/text_fit.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QString Q(const std::string& s) { return ToQt(s); }

QColor Palette(int n) {
    static const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                   {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                   {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                   {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    if (n < 0 || n > 15) n = 0;
    return QColor(rgb[n][0], rgb[n][1], rgb[n][2]);
}

void SetColour(QWidget* w, int n) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Palette(n));
    p.setColor(QPalette::Text, Palette(n));
    w->setPalette(p);
}

}  // namespace

frmFlowCom::frmFlowCom(AppState& app, Prompt& prompt, DelayTimer& delay, Clock& clock, ScreenStack& stack,
                       ReadingsHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      app_(app), stack_(stack) {
    setObjectName("frmFlowCom");
    setWindowTitle("Flow Com Readings");
    port_ = std::make_unique<QtComPort>(app.paths.home);
    ReadingsView view;
    view.refresh = [this]() { Show(); };
    view.process_events = [this]() {
        QCoreApplication::processEvents();
        if (event_hook_) event_hook_();
    };
    view.show = [this]() {
        RestorePosition();
        show();
        shown_ = true;
        stack_.Activate(this);
    };
    view.hide = [this]() {
        Wake();
        hide();
    };
    view.typed_entry = [this]() -> std::optional<std::string> {
        if (!text3_ || !text3_->isModified()) return std::nullopt;
        text3_->setModified(false);
        return FromQt(text3_->text());
    };
    run_ = std::make_unique<ReadingsRun>(app, *port_, prompt, delay, clock, host, view);
    Build();
    BuildMenus();
    stack_.Register(
        this, []() {}, [this]() { run_->Deactivated(); });
}

frmFlowCom::~frmFlowCom() {
    stack_.Unregister(this);
    for (QComboBox* c : combo_) QObject::disconnect(c, nullptr, this, nullptr);
    if (text3_) text3_->removeEventFilter(this);
}

void frmFlowCom::Wake() {
    if (port_) port_->Wake();
}

void frmFlowCom::Build() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    static const char* captions[13] = {"Set Test Pres.", "Act.Test Pres.", "Flow Range",   "Flow Reading",
                                       "Flow Temp (T2).", "Test Temp (T1)", "Corr. CFM Flow", "Swirl",
                                       "Valve Lift",      "Port Velocity",  "Barometer",     "Data Point",
                                       "Velocity Point"};
    QFont big("MS Sans Serif", 13, QFont::Bold);
    for (int i = 0; i < 13; ++i) {
        frame_[i] = new QGroupBox(captions[i], central);
        frame_[i]->setObjectName(QString("Frame3D1(%1)").arg(i));
    }
    const int label_frame[11] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 9, 2};
    for (int i = 0; i <= 10; ++i) {
        label1_[i] = new QLabel(frame_[label_frame[i]]);
        label1_[i]->setObjectName(QString("Label1(%1)").arg(i));
        label1_[i]->setFont(big);
    }
    label1_[2]->hide();
    SetColour(label1_[6], 1);
    const int combo_frame[4] = {11, 2, 12, 11};
    for (int i = 0; i < 4; ++i) {
        combo_[i] = new QComboBox(frame_[combo_frame[i]]);
        combo_[i]->setObjectName(QString("Combo1(%1)").arg(i));
        connect(combo_[i], QOverload<int>::of(&QComboBox::activated), this, [this, i](int index) {
            if (filling_) return;
            switch (i) {
            case 0: run_->PointListClick(index); break;
            case 1: run_->RangeListClick(index); break;
            case 2: run_->ProbeListClick(index); break;
            default: run_->VelocityLiftListClick(index); break;
            }
        });
    }
    text3_ = new QLineEdit(frame_[8]);
    text3_->setObjectName("Text3");
    text3_->installEventFilter(this);
    // The out-of-sight cancel button: the last stop of the tab order; Enter or a click closes the
    // screen as Close does.
    command2_ = new QPushButton("Command2", central);
    command2_->setObjectName("Command2");
    command2_->setAutoDefault(true);
    // Out of sight from the start, left of the window's edge (it stays the target of Esc).
    command2_->setGeometry(-static_cast<int>(600 * logicalDpiX() / 1440.0 + 0.5), 0,
                           static_cast<int>(255 * logicalDpiX() / 1440.0 + 0.5),
                           static_cast<int>(255 * logicalDpiY() / 1440.0 + 0.5));
    connect(command2_, &QPushButton::clicked, this, [this]() {
        run_->CloseCommand();
        Wake();
    });
    setTabOrder(combo_[0], text3_);
    setTabOrder(text3_, combo_[1]);
    setTabOrder(combo_[1], combo_[2]);
    setTabOrder(combo_[2], combo_[3]);
    setTabOrder(combo_[3], command2_);
    label4_ = new QLabel(central);
    label4_->setObjectName("Label4");
    label4_->setWordWrap(true);
    // The range check's results panel.
    picture1_ = new QFrame(central);
    picture1_->setObjectName("Picture1");
    picture1_->setAutoFillBackground(true);
    label2_ = new QLabel(picture1_);
    label2_->setObjectName("Label2");
    label2_->setWordWrap(true);
    for (int i = 0; i < 3; ++i) {
        label3_[i] = new QLabel(picture1_);
        label3_[i]->setObjectName(QString("Label3(%1)").arg(i));
        label3_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    picture1_->hide();
    // Key preview: F1, F8, F9 and Esc reach the screen from any control.
    qApp->installEventFilter(this);
}

void frmFlowCom::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto add = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> f) {
        QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
        a->setObjectName(name);
        if (f)
            connect(a, &QAction::triggered, this, [f]() { f(); });
        else
            a->setEnabled(false);
        return a;
    };
    add(nullptr, "mnuClose", "Close", [this]() { run_->CloseCommand(); Wake(); });
    add(nullptr, "mnuRecord", "Record (F1)", [this]() { run_->RecordCommand(); });
    QMenu* pv = bar->addMenu("Port Velocity");
    pv->setObjectName("mnuPortVelocity");
    add(pv, "mnuStartPortVel", "Start Recording Port Velocity", [this]() { run_->StartPortVelocityRecording(0); });
    QAction* stop =
        add(pv, "mnuStopPortVel", "Stop Recording Port Velocities", [this]() { run_->StopPortVelocityRecording(); });
    QAction* start = pv->actions().front();
    connect(pv, &QMenu::aboutToShow, this, [this, start, stop]() {
        start->setEnabled(run_->PortVelMode != 1);
        stop->setEnabled(run_->PortVelMode == 1);
    });
    QMenu* opt = bar->addMenu("Options");
    opt->setObjectName("mnuOptions");
    auto option = [this](const char* name) { return [this, name]() { run_->OptionsCommand(name); }; };
    for (const char* c : {"Freeze", "Continuous Update"}) opt->addAction(c);
    auto foot = [this](int mode, bool marks) { return [this, mode, marks]() { run_->FootSwitchCommand(mode, marks); }; };
    add(opt, "mnuEnableFootSwitch", "Foot Switch Enabled", foot(1, false))->setCheckable(true);
    QMenu* om2 = opt->addMenu("OM2 Foot Switch");
    om2->setObjectName("mnuOM2FootSwitch");
    om2->menuAction()->setObjectName("mnuOM2FootSwitch");
    add(om2, "mnuOM2Temp1FootSwitch", "Use Test Temp (T1) Channel", foot(1, true))->setCheckable(true);
    add(om2, "mnuOM2Temp2FootSwitch", "Use Flow Temp (T2) Channel", foot(2, true))->setCheckable(true);
    QAction* swirl_foot = add(om2, "mnuOM2SwirlFootSwitch", "Use Swirl Meter Channel", nullptr);
    swirl_foot->setVisible(false);
    add(opt, "mnuDisableFootSwitch", "Foot Switch Disabled", foot(0, false))->setCheckable(true);
    add(opt, "mnuZeroSwirl", "ReZero Swirl/Tumble", [this]() { run_->ZeroSwirlCommand(); });
    add(opt, "mnuZero", "Re-Zero Pressure Readings", [this]() { run_->ZeroCommand(); })->setVisible(false);
    add(opt, "mnuElimReZero", "Eliminate Re-Zero Correction", [this]() { run_->ElimReZeroCommand(); })
        ->setVisible(false);
    add(opt, "mnuRawFlow", "Display Raw Flow Pressure Readings", option("mnuRawFlow"));
    add(opt, "mnuRawTest", "Display Raw Test Pressure Readings", option("mnuRawTest"));
    add(opt, "mnuInclinedFS", "Display Inclined Manometer Full Scale", option("mnuInclinedFS"));
    add(opt, "mnuComputerSpeed", "Display Relative Computer Speed", option("mnuComputerSpeed"));
    add(opt, "mnuFastComputerDelay", "Display/Edit Fast Computer Recording Delay", option("mnuFastComputerDelay"));
    add(opt, "mnuKeepDebugSettings", "Save Rel. Comp. Speed and Recording Delay", option("mnuKeepDebugSettings"));
    add(opt, "mnuUnsave", "'Un-Save' Rel. Comp. Speed and Recording Delay", option("mnuUnsave"));
    add(opt, "mnuSaveRawFlowCom", "Save Raw FlowCom Data to Floppy", option("mnuSaveRawFlowCom"));
    add(opt, "mnuEnableLogFile", "Enable Debugging Log File", [this]() { run_->EnableLogCommand(); });
    add(opt, "mnuForceSetPres", "Force to Set Test Pressure", option("mnuForceSetPres"));
    add(opt, "mnuSendEnter", "Send 'Enter' Keystrokes After Setting Pressure", option("mnuSendEnter"));
    add(opt, "mnuEnterDelay", "Adjust 'Enter' Keystrokes Delay Time", option("mnuEnterDelay"));
    add(opt, "mnuChangeRange", "Force Bench to Change Range", option("mnuChangeRange"));
    add(nullptr, "mnuHelp", "Help", [this]() { run_->HelpCommand(); });
}

void frmFlowCom::Show() {
    const ReadingsRun& r = *run_;
    const ReadingsLayout& L = r.layout;
    setWindowTitle(Q(r.Caption));
    const double px = logicalDpiX() / 1440.0;
    auto tw = [px](int twips) { return static_cast<int>(twips * px + 0.5); };
    for (int i = 0; i < 13; ++i) {
        const FramePlace& f = L.Frame[i];
        frame_[i]->setTitle(Q(f.caption));
        frame_[i]->setGeometry(tw(f.left), tw(f.top), tw(kFrameWidth), tw(kFrameHeight));
        frame_[i]->setVisible(f.visible);
    }
    frame_[0]->setTitle(Q(r.FrameCaption0));
    frame_[12]->setVisible(r.PortVelMode == 1);
    frame_[0]->setVisible(r.PortVelMode != 1);
    for (int i = 0; i <= 10; ++i) {
        if (i == 2) continue;
        label1_[i]->setText(Q(r.display.Label1[i]));
        label1_[i]->setGeometry(tw(120), tw(240), tw(1095), tw(340));
    }
    label1_[10]->setVisible(L.Label10Visible);
    SetColour(label1_[6], r.Label6Colour == 8 ? 8 : 1);
    SetColour(label1_[9], r.Label9Colour);
    SetColour(label1_[0], r.FirstValueStale() ? 8 : r.Label0Colour);
    // Values the electronics no longer deliver are shown in grey: the last ones read, not live.
    for (int i = 1; i <= 10; ++i) {
        if (i == 2) continue;
        if (r.Stale) SetColour(label1_[i], 8);
        else if (i != 6 && i != 9) SetColour(label1_[i], 0);
    }
    // The message line grows to hold its whole text (the range note runs to several lines).
    label4_->setText(Q(!r.Status.empty() ? r.Status : r.Note.empty() ? r.Label4 : r.Note));
    const int label4_width = tw(4215);
    int label4_height = tw(580);
    if (!label4_->text().isEmpty()) label4_height = std::max(label4_height, label4_->heightForWidth(label4_width));
    label4_->setGeometry(tw(120), tw(L.Label4Top), label4_width, label4_height);
    command2_->setGeometry(-tw(600), tw(L.Label4Top), tw(255), tw(255));
    SetColour(label4_, r.Status.empty() ? r.NoteColour : 0);
    filling_ = true;
    auto fill = [](QComboBox* c, const QStringList& items, int index) {
        QStringList now;
        for (int k = 0; k < c->count(); ++k) now << c->itemText(k);
        if (now != items) {
            c->clear();
            c->addItems(items);
        }
        c->setCurrentIndex(index);
    };
    QStringList points, ranges, probes, lifts;
    for (const auto& s : L.PointList) points << Q(s);
    for (const auto& e : L.RangeList) ranges << Q(e.text);
    for (const auto& s : L.ProbeList) probes << Q(s);
    for (const auto& e : L.VelocityLiftList) lifts << Q(e.text);
    fill(combo_[0], points, r.PointIndex);
    fill(combo_[1], ranges, r.RangeIndex);
    fill(combo_[2], probes, r.ProbeIndex);
    fill(combo_[3], lifts, r.VelocityLiftIndex);
    filling_ = false;
    for (QComboBox* c : combo_) c->setGeometry(tw(60), tw(240), tw(1215), tw(315));
    combo_[1]->setVisible(L.RangeListVisible);
    SetColour(combo_[1], L.RangeColor);
    combo_[0]->setVisible(r.PortVelMode != 1);
    combo_[3]->setVisible(r.PortVelMode == 1 && !L.VelocityLiftList.empty());
    // The entry shows the point's own lift; only a lift the user is typing stays as typed.
    if (!(text3_->hasFocus() && text3_->isModified()) && text3_->text() != Q(r.Text3)) {
        text3_->setText(Q(r.Text3));
        if (text3_->hasFocus()) text3_->selectAll();
    }
    text3_->setGeometry(tw(60), tw(240), tw(1215), tw(315));
    if (QMenu* pv = findChild<QMenu*>("mnuPortVelocity")) pv->menuAction()->setVisible(L.PortVelocityMenuVisible);
    const FootSwitchMenus& fm = r.FootMenus;
    auto act = [this](const char* name) { return findChild<QAction*>(name); };
    if (QAction* a = act("mnuEnableFootSwitch")) {
        a->setVisible(fm.enable_visible);
        a->setChecked(fm.enable_checked);
    }
    if (QMenu* m = findChild<QMenu*>("mnuOM2FootSwitch")) m->menuAction()->setVisible(fm.om2_visible);
    if (QAction* a = act("mnuOM2Temp1FootSwitch")) a->setChecked(fm.temp1_checked);
    if (QAction* a = act("mnuOM2Temp2FootSwitch")) a->setChecked(fm.temp2_checked);
    if (QAction* a = act("mnuDisableFootSwitch")) a->setChecked(fm.disable_checked);
    if (QAction* a = act("mnuRecord")) {
        a->setText(Q(r.RecordCaption));
        a->setVisible(app_.CalibSensor < 1);
    }
    const bool box = r.session.DeviceType == 1 || r.session.DeviceType == 2;
    if (QAction* a = act("mnuZero")) a->setVisible(box);
    if (QAction* a = act("mnuElimReZero")) a->setVisible(box);
    picture1_->setVisible(r.PanelVisible);
    const int height = r.PanelVisible ? 4200 : (L.Height > 0 ? L.Height : 3975);
    int content = tw(height) - tw(600);
    if (!label4_->text().isEmpty()) content = std::max(content, label4_->geometry().bottom() + 1 + tw(60));
    if (r.PanelVisible) {
        // The panel's title and its three columns are as tall as their texts: every range read is
        // shown, the last one too.
        label2_->setText(Q(r.Label2Text));
        const int label2_height = std::max(tw(500), label2_->heightForWidth(tw(4200)));
        label2_->setGeometry(tw(120), tw(60), tw(4200), label2_height);
        const int columns_top = std::max(tw(600), label2_->geometry().bottom() + 1 + tw(40));
        const std::string* cols[3] = {&r.Panel.range, &r.Panel.flowcom, &r.Panel.program};
        int columns_height = tw(3000);
        for (int i = 0; i < 3; ++i) {
            label3_[i]->setText(Q(*cols[i]).replace("\r\n", "\n"));
            columns_height = std::max(columns_height, label3_[i]->sizeHint().height());
        }
        for (int i = 0; i < 3; ++i)
            label3_[i]->setGeometry(tw(240 + 1400 * i), columns_top, tw(1300), columns_height);
        const int panel_height = std::max(tw(3700), columns_top + columns_height + tw(120));
        picture1_->setGeometry(0, 0, tw(4440), panel_height);
        picture1_->raise();
        content = std::max(content, panel_height);
    }
    // As wide as the menu bar, so that Help is not folded away behind an extension button, and as
    // its title needs in the title bar ("FlowCom Readings: Int #1   F9>" whole).
    const int width = std::max({tw(4440), menuBar() ? menuBar()->sizeHint().width() : 0,
                                WidthForTitle(this, windowTitle())});
    // Placed at the lower right of its opener, it keeps its right edge there when a longer title
    // widens it.
    if (placed_at_corner_ && width > placed_width_) {
        const int grown = width - placed_width_;
        placed_width_ = width;
        move(x() - grown, y());
        if (wanted_place_) wanted_place_->rx() -= grown;
    }
    setFixedSize(width, content + (menuBar() ? menuBar()->sizeHint().height() : 0));
    KeepOnScreen();
    // The values change with every reading: one that its label would cut ("63.50 cm") is drawn
    // smaller.
    ShrinkTextsToFit(this);
}

bool frmFlowCom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && isVisible()) {
        auto* box = qobject_cast<QDialog*>(watched);
        if (box && box->isWindow() && box->parentWidget() && box->parentWidget()->window() == this) {
            // A message box takes its size in its own show event, which comes after this: it is asked
            // for it now (it is visible already), so that it is placed at its size before it is mapped.
            if (auto* message = qobject_cast<QMessageBox*>(box)) message->setText(message->text());
            PlaceBox(box);
        }
    }
    if (event->type() == QEvent::KeyPress && isVisible()) {
        QWidget* w = qobject_cast<QWidget*>(watched);
        QWidget* modal = QApplication::activeModalWidget();
        if (w && w->window() == this && (!modal || modal == this)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F1) {
                run_->RecordCommand();
                return true;
            }
            if (key == Qt::Key_F8 || key == Qt::Key_F9) {
                run_->StepPort(key == Qt::Key_F8 ? -1 : 1);
                return true;
            }
            if (key == Qt::Key_Escape) {
                run_->CloseCommand();
                Wake();
                return true;
            }
            // Focus keys of the lists and the lift entry: Up and Down move between the fields
            // without changing a list's value, Enter moves on like Tab.
            const bool list = std::find(combo_.begin(), combo_.end(), w) != combo_.end();
            if (list || w == text3_) {
                const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
                if (key == Qt::Key_Up || key == Qt::Key_Down || enter) {
                    focusNextPrevChild(key != Qt::Key_Up);
                    return true;
                }
            }
        }
    }
    if (watched == text3_) {
        if (event->type() == QEvent::FocusIn) {
            run_->LiftEntryFocused(FromQt(text3_->text()));
            QTimer::singleShot(0, text3_, [e = QPointer<QLineEdit>(text3_)]() {
                if (e && e->hasFocus()) e->selectAll();
            });
        }
        if (event->type() == QEvent::FocusOut) {
            run_->LiftEntryLeft(FromQt(text3_->text()));
            text3_->setText(Q(run_->Text3));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The window's close box closes the screen as Close does: the reading loop ends and hides it.
void frmFlowCom::closeEvent(QCloseEvent* event) {
    if (isVisible() && app_.link.StopReadings != 1) {
        run_->CloseCommand();
        Wake();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void frmFlowCom::Unload() {
    app_.link.StopReadings = 1;
    run_->unloaded = true;
    Wake();
    hide();
}

void frmFlowCom::EndNow() {
    class Sleep : public DelayTimer {
    public:
        void Delay(double seconds) override {
            if (seconds > 0) QThread::msleep(static_cast<unsigned long>(seconds * 1000.0 + 0.5));
        }
    } sleep;
    run_->EndNow(sleep);
    Wake();
}

void frmFlowCom::RestorePosition() {
    const int top = app_.config.FlowComTop;
    const int left = app_.config.FlowComLeft;
    QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
    QPoint at;
    placed_at_corner_ = top == 0 || left == 0;
    if (top == 0 || left == 0) {
        // No place kept yet: the lower right corner of the window it opens over (else of the
        // screen), clear of the main window's top left, where the orifice picture this screen
        // arranges and the point being read stand. Where the user moves it is kept from then on.
        QScreen* on = opener ? opener->screen() : screen();
        if (!on) return;
        QRect area = on->availableGeometry();
        if (opener && opener->isVisible()) area &= opener->frameGeometry();
        // The frame is not known before the window is mapped: the opener's borders stand in.
        const QPoint deco = opener && opener->isVisible()
                                ? opener->geometry().topLeft() - opener->frameGeometry().topLeft()
                                : QPoint(0, 0);
        // Its size is the form's (it is laid out as it is shown).
        const QSize form(std::max(width(), static_cast<int>(4440 * logicalDpiX() / 1440.0)),
                         std::max(height(), static_cast<int>(3975 * logicalDpiY() / 1440.0)));
        const QSize frame(form.width() + 2 * deco.x(), form.height() + deco.y() + deco.x());
        placed_width_ = form.width();
        at = QPoint(std::max(area.left(), area.right() + 1 - frame.width()),
                    std::max(area.top(), area.bottom() + 1 - frame.height()));
    } else {
        at = QPoint(static_cast<int>(std::lround(left * logicalDpiX() / 1440.0)),
                    static_cast<int>(std::lround(top * logicalDpiY() / 1440.0)));
    }
    // A place saved on another (larger) screen still opens the whole window on this one.
    QScreen* on = QGuiApplication::screenAt(at);
    if (!on) on = screen();
    if (on) {
        const QRect avail = on->availableGeometry();
        const QSize size(static_cast<int>(4440 * logicalDpiX() / 1440.0), static_cast<int>(3975 * logicalDpiY() / 1440.0));
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - size.height())));
    }
    // Before the window is mapped its frame is not known, and the window system may take the point
    // for the inside of the window: ask for the inside by the main window's decorations, and put the
    // frame right once it is known (KeepOnScreen).
    wanted_place_ = at;
    if (opener && opener->isVisible()) at += opener->geometry().topLeft() - opener->frameGeometry().topLeft();
    move(at);
}

void frmFlowCom::KeepOnScreen() {
    QScreen* on = screen();
    if (!isVisible() || !on) return;
    if (wanted_place_ && frameGeometry() != geometry()) {
        if (pos() != *wanted_place_) move(*wanted_place_);
        wanted_place_.reset();
    }
    const QRect avail = on->availableGeometry();
    const QRect frame = frameGeometry();
    const int x = std::clamp(frame.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y()) move(x, y);
}

void frmFlowCom::SavePosition() {
    const QPoint at = pos();
    app_.config.FlowComLeft = static_cast<int>(std::lround(at.x() * 1440.0 / logicalDpiX()));
    app_.config.FlowComTop = static_cast<int>(std::lround(at.y() * 1440.0 / logicalDpiY()));
}

void frmFlowCom::PlaceBox(QWidget* box) {
    QMenuBar* bar = menuBar();
    if (!bar || !isVisible()) return;
    const QRect bar_rect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    QScreen* on = screen();
    const QRect avail = on ? on->availableGeometry() : QRect(QPoint(0, 0), QSize(1 << 20, 1 << 20));
    // The box's decorations are not known before it is mapped: take this window's own. Whether the
    // window system places the box's frame or its inside at the point asked for, the frame ends up
    // at the place chosen or lower by its title bar, so the room below is counted with both.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins deco(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    const int w = box->width() + deco.left() + deco.right();
    const int h = box->height() + deco.top() + deco.bottom() + deco.top();
    const int gap = 4;
    auto clamp_x = [&](int x) { return std::clamp(x, avail.left(), std::max(avail.left(), avail.right() + 1 - w)); };
    auto clamp_y = [&](int y) { return std::clamp(y, avail.top(), std::max(avail.top(), avail.bottom() + 1 - h)); };
    const int centred_x = clamp_x(frame.center().x() - w / 2);
    // Best where it hides nothing of the screen (the readings, the load-in list a question is about),
    // else under the menu bar over the values.
    QPoint at;  // where the box's frame goes
    if (frame.bottom() + 1 + gap + h <= avail.bottom() + 1) {
        at = QPoint(centred_x, frame.bottom() + 1 + gap);  // below the window
    } else if (frame.right() + 1 + gap + w <= avail.right() + 1) {
        at = QPoint(frame.right() + 1 + gap, clamp_y(frame.top()));  // beside it
    } else if (frame.top() - gap - h >= avail.top()) {
        at = QPoint(centred_x, frame.top() - gap - h);  // above it
    } else if (frame.left() - gap - w >= avail.left()) {
        at = QPoint(frame.left() - gap - w, clamp_y(frame.top()));
    } else {
        at = QPoint(centred_x, clamp_y(bar_rect.bottom() + 1 + gap));
    }
    box->move(at + QPoint(deco.left(), deco.top()));
}

void frmFlowCom::Run() {
    setWindowModality(Qt::ApplicationModal);
    // Shown by the run once loaded (the view's show).
    run_->Run();
    // A load that ended the opening (a refused request) never showed the window: its place stays.
    if (shown_) SavePosition();
    qApp->removeEventFilter(this);
    Wake();
    hide();
    stack_.Closed(this);
}

namespace {

// Counts an opening's run while it is under way (RunsUnderWay).
struct RunUnderWay {
    explicit RunUnderWay(AppState& a) : app(a) { ++app.link.RunsUnderWay; }
    ~RunUnderWay() { --app.link.RunsUnderWay; }
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;
    AppState& app;
};

}  // namespace

ReadingsResult RunReadingsScreen(AppState& app, Prompt& prompt, DelayTimer& delay, Clock& clock, ScreenStack& stack,
                                 ReadingsHost& host, QWidget* parent, ReadingsRunState* run_state, int bench_index,
                                 const std::string& bench_text) {
    if (app.link.RunsUnderWay > 0) return {};
    const RunUnderWay under_way(app);
    app.link.StopReadings = 0;
    frmFlowCom screen(app, prompt, delay, clock, stack, host, parent);
    screen.Readings().SetRunState(run_state);
    screen.Readings().BenchListIndex = bench_index;
    screen.Readings().BenchListText = bench_text;
    screen.Run();
    ReadingsResult r;
    r.calib = screen.Readings().CalibKept;
    r.ranges = screen.Readings().RangesLoaded;
    return r;
}

void OpenReadingsScreen(AppState& app, Prompt& prompt, DelayTimer& delay, Clock& clock, ScreenStack& stack,
                        ReadingsHost& host, QWidget* main, ReadingsRunState* run_state) {
    if (app.link.RunsUnderWay > 0) return;
    const RunUnderWay under_way(app);
    if (app.test.SpecNum(kSecTestOptions, 6) == 1)
        prompt.Message(
            "Note:  You have selected to 'Enter CFM Directly (no calcs)' in the Test Options menu.  The FlowCom "
            "screen will SHOW you readings, but will NOT calculate CFM or record CFM.\r\rYou must select one of the "
            "'Calc from Data Entries' options for recording CFM in the Test Options menu to actually record CFM "
            "with the FlowCom.",
            "", Buttons::OK);
    app.RangeLoadMode = 0;
    app.link.StopReadings = 0;
    app.CalibSensor = 0;
    app.link.ReadingsOpen = 1;
    {
        frmFlowCom screen(app, prompt, delay, clock, stack, host, main);
        screen.Readings().SetRunState(run_state);
        screen.Run();
    }
    app.link.ReadingsOpen = 0;
}

}  // namespace corvanta

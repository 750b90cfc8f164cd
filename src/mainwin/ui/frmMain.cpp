#include "mainwin/ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "import/old_foreign.h"
#include "mainwin/comments_leak.h"
#include "mainwin/main_caption.h"
#include "mainwin/main_graph.h"
#include "mainwin/startup.h"
#include "mainwin/ui/frmAbout.h"
#include "mainwin/ui/main_widgets.h"
#include "model/data_columns.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/spec_tables.h"
#include "model/test_summary.h"
#include "model/text_conv.h"
#include "model/entry_limits.h"
#include "platform/box_text.h"
#include "platform/grid.h"
#include "platform/outside_stand_ins.h"
#include "platform/limited_text_edit.h"
#include "platform/program_printer.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "platform/text_fit.h"
#include "platform/window_place.h"

namespace corvanta {

namespace {

// Places of the frames and controls of the main page, in twips (15 to a pixel).
constexpr int kPicture3Height = 495;
constexpr int kPicture2StandardHeight = 6100;
constexpr int kFrameLeft = 150;
constexpr int kSummaryTop = 60;
constexpr int kSummaryHeight = 1830;
constexpr int kDataTop = 1950;
constexpr int kGridLeft = 120;
constexpr int kDataRowHeight = 285;

QRect Twips(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QRect Twips(const TwipsRect& r) { return Twips(r.left, r.top, r.width, r.height); }

void SetTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

ClickLabel* SummaryLabel(QWidget* parent, const QString& name) {
    auto* label = new ClickLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setIndent(4);
    label->setCursor(Qt::PointingHandCursor);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

std::string CommentsFromBox(const QPlainTextEdit* box) { return CommentsFromQt(BoxText(box)); }

// "JPG Files (*.jpg)|*.jpg" as the Qt dialogs write a filter: "JPG Files (*.jpg)".
QString QtFilter(const std::string& filter) {
    const QStringList parts = ToQt(filter).split('|');
    QStringList out;
    for (int i = 0; i < parts.size(); i += 2) out << parts[i];
    return out.join(";;");
}

}  // namespace

frmMain::frmMain(AppState& state, Prompt& prompt, Clock& clock, DelayTimer& delay, ScreenStack& stack,
                 QWidget* parent)
    : QMainWindow(parent), state_(state), prompt_(prompt), clock_(clock), delay_(delay), stack_(stack) {
    setObjectName("frmMain");
    BuildMenus();
    BuildMainPage();

    hooks_.file.SystemFileDialog = [this](const SystemDialogRequest& r) -> std::optional<std::string> {
        QString start = QString::fromStdString(ToFsPath(r.initial_dir).string());
        if (!r.file_name.empty()) start = QDir(start).filePath(ToQt(r.file_name));
        const QString filter = r.filter.empty() ? QString() : QtFilter(r.filter);
        FileDialogAsk ask;
        ask.parent = this;
        ask.title = ToQt(r.title);
        ask.start = start;
        ask.filter = filter;
        ask.save = r.save;
        const QString chosen = RunFileDialog(ask);
        if (chosen.isEmpty()) return std::nullopt;
        return FromQt(chosen);
    };
    hooks_.file.MainCommentText = [this]() -> std::optional<std::string> { return CommentsFromBox(text2_); };
    hooks_.file.ShowTestComments = [this](const std::string& text) {
        // Showing the comments of a file read is no typing.
        QSignalBlocker block(text2_);
        text2_->setPlainText(CommentsToQt(text));
    };
    hooks_.file.SetMainCaption = [this]() { RefreshCaption(); };
    WireCommands();
    WireEditing();

    // The window's load: no test title yet, and the section tables every reader of the specs uses.
    state_.files.TestTitle.clear();
    InitSpecMenuTables(state_.test);
    RefreshCaption();
    // The first size fits the screen: the window may stand there a moment before the window manager
    // maximises it, and comes back to it when the user restores it.
    SetFirstSize(this, QSize(1024, 740));

    stack_.Register(this, [this]() { StartUpOnActivate(); }, [this]() { OnDeactivate(); });
}

frmMain::~frmMain() { stack_.Unregister(this); }

void frmMain::RefreshCaption() { setWindowTitle(ToQt(SetMainCaption(state_.files.TestTitle))); }

// ---- menus ------------------------------------------------------------------------------------

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MenuBar");
    const auto& table = MainMenuTable();
    for (const MenuItemDef& item : table) {
        if (item.menu.empty()) {
            const bool has_items = std::any_of(table.begin(), table.end(),
                                               [&](const MenuItemDef& other) { return other.menu == item.name; });
            if (item.name == "mnuShortCutKeys") {
                // A menu without a title: it exists only for its keys.
                auto* keys = new QMenu(this);
                keys->setObjectName(ToQt(item.name));
                menus_[item.name] = keys;
                continue;
            }
            if (has_items) {
                QMenu* menu = bar->addMenu(ToQt(item.caption));
                menu->setObjectName(ToQt(item.name));
                menus_[item.name] = menu;
            } else {
                QAction* action = bar->addAction(ToQt(item.caption));
                action->setObjectName(ToQt(item.name));
                actions_[item.name] = action;
                const std::string name = item.name;
                connect(action, &QAction::triggered, this, [this, name]() { RunCommand(name); });
            }
            continue;
        }
        QMenu* menu = menus_.at(item.menu);
        if (item.caption == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(ToQt(item.caption));
        action->setObjectName(ToQt(item.name));
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(ToQt(item.shortcut)));
        if (item.menu == "mnuShortCutKeys") addAction(action);
        actions_[item.name] = action;
        const std::string name = item.name;
        connect(action, &QAction::triggered, this, [this, name]() { RunCommand(name); });
    }
    connect(menus_.at("mnuFile"), &QMenu::aboutToShow, this, [this]() { OnFileMenuOpening(); });
    connect(menus_.at("mnuHelp"), &QMenu::aboutToShow, this, [this]() { HideText3(); });
}

QAction* frmMain::Action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void frmMain::SetCommand(const std::string& name, std::function<void()> handler) {
    // F5 belongs to the key menu, so it reaches the readings screen even while the electronics
    // menu is hidden.
    if (name == "mnuFlowCom") SetCommand("mnuMoveToFlowCom", handler);
    if (handler) {
        commands_[name] = std::move(handler);
    } else {
        commands_.erase(name);
    }
    UpdateAction(name);
}

void frmMain::SetNewTestScreen(std::function<void()> show) {
    hooks_.ShowNewTest = std::move(show);
    if (!hooks_.ShowNewTest) {
        SetCommand("mnuNew", nullptr);
        return;
    }
    SetCommand("mnuNew", [this]() {
        CopyCommentsToTest();
        NewCommand(state_, prompt_, hooks_);
    });
}

void frmMain::UpdateAction(const std::string& name) {
    QAction* action = Action(name);
    if (!action) return;
    auto visible = rule_visible_.find(name);
    auto enabled = rule_enabled_.find(name);
    auto handler = commands_.find(name);
    const bool works = handler != commands_.end() && handler->second;
    action->setVisible(visible == rule_visible_.end() || visible->second);
    action->setEnabled(works && (enabled == rule_enabled_.end() || enabled->second));
}

void frmMain::ApplyMenuStates(const MenuStates& states) {
    for (const auto& [name, st] : states) {
        if (st.visible) rule_visible_[name] = *st.visible;
        if (st.enabled) rule_enabled_[name] = *st.enabled;
        if (st.caption) {
            if (QAction* action = Action(name)) action->setText(ToQt(*st.caption));
        }
        UpdateAction(name);
    }
}

void frmMain::RunCommand(const std::string& name) {
    QAction* action = Action(name);
    if (!action || !action->isEnabled() || !action->isVisible()) return;
    auto it = commands_.find(name);
    if (it == commands_.end() || !it->second) return;
    // The autosave waits with the window answering: a command given meanwhile (F5 opening the
    // readings, say) would run inside the save and be closed by it. It runs when the refresh that
    // saved is over.
    if (DeferWhileSaving([this, name]() { RunCommand(name); })) return;
    // Copy: the command may replace its own handler.
    std::function<void()> handler = it->second;
    // What is being typed is stored first, whether the command came by its menu or by its key.
    StoreTypedEntries();
    // What was changed here is on the disk before the command runs.
    if (WorkSaveWaiting()) WriteWorkNow();
    handler();
}

void frmMain::OnFileMenuOpening() {
    CopyCommentsToTest();
    HideText3();
    state_.fileio.FloppyMode = 0;
    ApplyMenuStates(FileMenuStates(state_.TestLoaded));
    // A disk inserted since shows in the floppy/CD items at once.
    ApplyMenuStates(FloppyMenuStates(state_, SystemRemovableVolumes()));
}

void frmMain::WireCommands() {
    commands_["mnuFilExit"] = [this]() { mnuFilExit_Click(); };
    commands_["mnuFilSave"] = [this]() { mnuFilSave_Click(); };
    commands_["mnuSaveAs"] = [this]() { mnuSaveAs_Click(); };
    commands_["mnuFilLoad"] = [this]() { mnuFilLoad_Click(); };
    commands_["mnuOpenFloppy"] = [this]() { mnuOpenFloppy_Click(); };
    commands_["mnuSaveFloppy"] = [this]() { mnuSaveFloppy_Click(); };
    // Both import items tell which files the Open dialog recognises, then open as usual.
    for (const char* import_item : {"mnuImport", "mnuImportFlowPro"}) {
        commands_[import_item] = [this]() {
            prompt_.Message(ImportNoticeText(), "", Buttons::OK);
            mnuFilLoad_Click();
        };
    }
    commands_["mnuPrint"] = [this]() { mnuPrint_Click(); };
    commands_["mnuPrintWorksheet"] = [this]() { mnuPrintWorksheet_Click(); };
    commands_["mnuPrintSetup"] = [this]() { mnuPrintSetup_Click(); };
    commands_["mnuAbout"] = [this]() { mnuAbout_Click(); };
    commands_["mnuOtherProducts"] = [this]() { mnuAbout_Click(); };
    commands_["mnuRestartHelpTips"] = [this]() { mnuRestartHelpTips_Click(); };
    commands_["mnuDebugFlowCom"] = [this]() { mnuDebugFlowCom_Click(); };
    commands_["mnuMoveToComments"] = [this]() {
        HideText3();
        text2_->setFocus();
    };
    commands_["mnuMoveLowerPort"] = [this]() { mnuMovePort(-2); };
    commands_["mnuMoveHigherPort"] = [this]() { mnuMovePort(2); };
    for (const auto& [name, action] : actions_) UpdateAction(name);
}

// ---- the main page ------------------------------------------------------------------------------

void frmMain::BuildMainPage() {
    // The picture boxes are aligned to the top of the window one below the other, and the
    // multiple-document area takes what is left below; they are placed by hand so that their
    // heights never push the window's own size.
    auto* central = new QWidget(this);
    central->setObjectName("MainPage");
    central->installEventFilter(this);
    // The screens were laid out for an 8 point sans-serif font.
    QFont page_font("Liberation Sans");
    page_font.setPointSizeF(8.25);
    central->setFont(page_font);

    picture3_ = new LinePicture(central);
    picture3_->setObjectName("Picture3");
    for (int i = 0; i < kMaxTabs; ++i) {
        auto* tab = new ClickLabel(picture3_);
        tab->setObjectName(QString("Label1(%1)").arg(i));
        tab->setAlignment(Qt::AlignCenter);
        QFont f = tab->font();
        f.setBold(true);
        tab->setFont(f);
        tab->setCursor(Qt::PointingHandCursor);
        tab->hide();
        connect(tab, &ClickLabel::Clicked, this, [this, i]() { Label1_Click(i); });
        label1_[i] = tab;
    }

    picture2_ = new LinePicture(central);
    picture2_->setObjectName("Picture2");
    picture2_twips_ = kPicture2StandardHeight;

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("MDIClient");
    mdi_->setBackground(QBrush(QColor(128, 128, 128)));
    setCentralWidget(central);
    PlaceMainPage();

    // The advice shown without a test.
    label8_ = new QLabel(picture2_);
    label8_->setObjectName("Label8");
    label9_ = new QLabel(picture2_);
    label9_->setObjectName("Label9");
    for (QLabel* l : {label8_, label9_}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->hide();
    }
    QFont advice = label8_->font();
    advice.setPointSizeF(advice.pointSizeF() + 3);
    advice.setBold(true);
    label8_->setFont(advice);
    SetTextColor(label8_, QBColor(kBlue));
    advice.setBold(false);
    advice.setPointSizeF(advice.pointSizeF() - 1);
    label9_->setFont(advice);
    label8_->setGeometry(Twips(600, 600, 9600, 900));
    label9_->setGeometry(Twips(600, 1650, 9600, 2400));

    // The summary frame.
    frame3d2_ = new QFrame(picture2_);
    frame3d2_->setObjectName("Frame3D2");
    frame3d2_->setFrameShape(QFrame::Panel);
    frame3d2_->setFrameShadow(QFrame::Raised);
    frame3d2_->setLineWidth(2);
    const int places[6][4] = {
        {120, 150, 1620, 285},   // valves
        {1800, 150, 1740, 285},  // test time
        {1800, 480, 1740, 285},  // bore adapter
        {120, 1080, 1440, 285},  // test correction
        {120, 480, 1620, 285},   // test pressure
        {1140, 810, 2400, 285},  // operator
    };
    for (int i = 0; i < 6; ++i) {
        label2_[i] = SummaryLabel(frame3d2_, QString("Label2(%1)").arg(i));
        label2_[i]->setGeometry(Twips(places[i][0], places[i][1], places[i][2], places[i][3]));
        connect(label2_[i], &ClickLabel::Clicked, this, [this, i]() { SummaryClick(i); });
    }
    SetTextColor(label2_[4], QBColor(kBlue));
    label5_[0] = new ClickLabel(frame3d2_);
    label5_[0]->setObjectName("Label5(0)");
    label5_[0]->setText("Leakage");
    label5_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label5_[0]->setGeometry(Twips(1620, 1080, 800, 285));
    label5_[1] = new ClickLabel(frame3d2_);
    label5_[1]->setObjectName("Label5(1)");
    label5_[1]->setText("Test Operator");
    label5_[1]->setGeometry(Twips(120, 810, 1000, 285));
    for (ClickLabel* l : label5_) l->setCursor(Qt::PointingHandCursor);

    spec_data3_ = new QLineEdit(frame3d2_);
    spec_data3_->setObjectName("SpecData(3)");
    spec_data3_->setGeometry(Twips(2480, 1080, 900, 285));

    label4_ = new QLabel("Test Comments", frame3d2_);
    label4_->setObjectName("Label4");
    label4_->setGeometry(Twips(3600, 100, 2400, 255));
    QFont bold = label4_->font();
    bold.setBold(true);
    label4_->setFont(bold);
    text2_ = new LimitedTextEdit(frame3d2_);
    text2_->setObjectName("Text2");
    text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text2_->setTabChangesFocus(true);
    text2_->SetLimit(kTestCommentsMaxChars, false, [this]() {
        prompt_.Message(TextCutText(kTestCommentsMaxChars), kAppTitle, Buttons::OK, Icon::Exclamation);
    });
    connect(text2_, &QPlainTextEdit::textChanged, this, [this]() {
        const std::string before = state_.test.TestComments;
        CommentsBoxChanged(state_, CommentsFromBox(text2_));
        if (state_.test.TestComments != before) RequestWorkSave();
    });
    label3_ = new QLabel("Help:", frame3d2_);
    label3_->setObjectName("Label3");
    label3_->setWordWrap(true);
    label3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label3_->setFrameShape(QFrame::Panel);
    label3_->setFrameShadow(QFrame::Sunken);
    label3_->setAutoFillBackground(true);
    QPalette help = label3_->palette();
    help.setColor(QPalette::Window, QColor(255, 255, 225));
    label3_->setPalette(help);
    label3_->setMargin(3);
    help_font_ = label3_->font();

    // Mouse-over help of the summary captions.
    auto hover = [this](ClickLabel* label, std::function<std::string()> text) {
        connect(label, &ClickLabel::MouseMoved, this, [this, text]() {
            main_.CellHelpShown = 0;
            ShowHelp(text());
        });
    };
    hover(label2_[0], []() {
        return std::string(
            "Help:  The number and size of the valves for this cylinder.  Click here to display the Head Specs to "
            "change it.");
    });
    hover(label2_[1], []() { return std::string("Help:  The Test Time for this port on this head. Click here to change it."); });
    hover(label2_[2], []() {
        return std::string(
            "Help:  The size of the bore adapter mounting this head to the flow bench, which can have a significant "
            "effect on flow.  Click here to display the Test Specs to change it.");
    });
    hover(label2_[3], []() {
        return std::string(
            "Help:  The Test Correction Factor for SuperFlow 60 / 110 / 120 style benches.  Click here to display the "
            "Test Correction Factor menu to calculate it by flowing a standard size orifice plate to change it.");
    });
    hover(label2_[4], [this]() {
        return "Help:  Pressure on vertical manometer you are trying to set, " + state_.test.PresUnit +
               " water.  Record actual pressure, which may be slightly different.  Program corrects CFM to this "
               "pressure.  Click here to display the Test Specs to change it.";
    });
    hover(label2_[5], []() {
        return std::string(
            "Help:  Operator who ran or is running the test.  Click here to display a list of current operators or "
            "enter a new one to change it.");
    });
    hover(label5_[0], []() {
        return std::string(
            "Help:  Click here to change the Leakage CFM entered.  Leakage is the CFM you measure when the valve is "
            "completely closed, and is usually less than 5 CFM.");
    });
    hover(label5_[1], []() { return std::string("Help:  Click here to change the Operator."); });
    connect(label5_[0], &ClickLabel::Clicked, this, [this]() { spec_data3_->setFocus(); });
    connect(label5_[0], &ClickLabel::DoubleClicked, this, [this]() {
        main_.RowStepMode = 1 - main_.RowStepMode;
        DrawTabs();
    });
    connect(label5_[1], &ClickLabel::Clicked, this, [this]() {
        if (DeferWhileSaving([this]() { emit label5_[1]->Clicked(); })) return;
        StoreTypedEntries();
        if (calc_menu_opener_) calc_menu_opener_(16);
    });

    // The data frame.
    frame3d3_ = new QFrame(picture2_);
    frame3d3_->setObjectName("Frame3D3");
    frame3d3_->setFrameShape(QFrame::Panel);
    frame3d3_->setFrameShadow(QFrame::Raised);
    frame3d3_->setLineWidth(2);
    grid1_ = new Grid(frame3d3_);
    grid1_->setObjectName("Grid1");
    text3_ = new QLineEdit(frame3d3_);
    text3_->setObjectName("Text3");
    text3_->setFrame(false);
    text3_->setAlignment(Qt::AlignCenter);
    text3_->setStyleSheet("QLineEdit { border: 2px solid #1c4fa0; background: #fffbe6; }");
    text3_->hide();
    BuildSidePanel(bold);
    for (int i = 0; i < 6; ++i) {
        label10_[i] = new QLabel(frame3d3_);
        label10_[i]->setObjectName(QString("Label10(%1)").arg(i));
        label10_[i]->hide();
    }
    label10_[5]->setFont(bold);
    label10_[5]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < 5; ++i) {
        shape2_[i] = new OrificeCircle(frame3d3_);
        shape2_[i]->setObjectName(QString("Shape2(%1)").arg(i));
        shape2_[i]->hide();
    }
    frame3d2_->hide();
    frame3d3_->hide();

    // The notice shown while the current-work file is written.
    saving_notice_ = new QLabel("Saving to Temporary File.", central);
    saving_notice_->setObjectName("SavingNotice");
    saving_notice_->setToolTip("Saving to Temporary File");
    saving_notice_->setAlignment(Qt::AlignCenter);
    saving_notice_->setAutoFillBackground(true);
    QPalette notice = saving_notice_->palette();
    notice.setColor(QPalette::Window, QColor(255, 236, 140));
    notice.setColor(QPalette::WindowText, QColor(0, 0, 0));
    saving_notice_->setPalette(notice);
    saving_notice_->setFont(bold);
    saving_notice_->setFrameShape(QFrame::Box);
    saving_notice_->hide();
}

void frmMain::ShowHelp(const std::string& text) {
    label3_->setText(ToQt(text));
    FitHelpLine();
}

void frmMain::FitHelpLine() {
    // A help text longer than the box of the window's arrangement is drawn smaller: its last
    // line must show.
    QFont f = help_font_;
    label3_->setFont(f);
    for (double size = f.pointSizeF() - 0.5;
         size >= 6 && label3_->width() > 0 && label3_->heightForWidth(label3_->width()) > label3_->height(); size -= 0.5) {
        f.setPointSizeF(size);
        label3_->setFont(f);
    }
}

void frmMain::SummaryClick(int index) {
    // As the menu commands: a screen is not opened inside the refresh that saves (a screen shown
    // there was never filled from the test, and was filled over what the user had typed later).
    if (DeferWhileSaving([this, index]() { SummaryClick(index); })) return;
    // What is being typed (in a cell or the leakage box, which a label click leaves the focus in) is
    // stored first, as before a menu command.
    StoreTypedEntries();
    auto open = [this](const char* name) {
        auto it = commands_.find(name);
        if (it != commands_.end() && it->second) it->second();
    };
    switch (index) {
        case 0: open("mnuHead"); break;
        case 2:
        case 4: open("mnuTestOptions"); break;
        case 1:
            if (calc_menu_opener_) calc_menu_opener_(15);
            break;
        case 5:
            if (calc_menu_opener_) calc_menu_opener_(16);
            break;
        case 3:
            if (calc_menu_opener_) calc_menu_opener_(4);
            break;
        default: break;
    }
}

void frmMain::SetSavingNotice(bool shown) {
    if (!shown) {
        saving_notice_->hide();
        return;
    }
    const QWidget* central = centralWidget();
    const int w = std::min(TwipsToPixels(5000), central->width());
    saving_notice_->setGeometry((central->width() - w) / 2, picture3_->height() + 4, w, TwipsToPixels(420));
    saving_notice_->show();
    saving_notice_->raise();
    saving_notice_->repaint();
}

void frmMain::CopyCommentsToTest() { state_.test.TestComments = CommentsFromBox(text2_); }

// ---- activation and the refresh ------------------------------------------------------------------

void frmMain::EnableAfterSplash() {
    setEnabled(true);
    if (stack_.Active() == this) {
        StartUpOnActivate();
    } else {
        stack_.Activate(this);
    }
}

void frmMain::StartUpOnActivate() {
    if (!isEnabled() || ended_) return;
    ApplyMenuStates(ActivationMenuStates(state_));

    if (main_.StartupDone == 0) {
        StartupHooks startup;
        startup.file = hooks_.file;
        startup.main_page_visible = picture2_->isVisible();
        if (hooks_.ShowTip) {
            startup.ShowTip = [this](int tip) {
                state_.ChildFormUp = 1;
                QCoreApplication::processEvents();
                hooks_.ShowTip(tip);
                QCoreApplication::processEvents();
                state_.ChildFormUp = 0;
            };
        }
        RunStartupBlock(state_, main_, prompt_, clock_, startup);
        // The start-up may have reloaded the last test: the menus follow what is loaded now.
        ApplyMenuStates(ActivationMenuStates(state_));
    }

    timer1_->setInterval(1000);
    if (!timer1_->isActive()) timer1_->start();
    SetDataColumns(state_.test, state_.prefs);
    if (state_.test.SpecNum(kSecBench, 0) != 6) {
        state_.test.ColMax[3] = state_.RangeCount[state_.test.IntExh == 1 ? 1 : 0] + 0.001;
        state_.test.ColMin[3] = 1;
    }
    DrawTabs();

    ApplyMenuStates(FloppyMenuStates(state_, SystemRemovableVolumes()));
    // The File items' keys follow the test as the File menu itself does when it opens.
    ApplyMenuStates(FileMenuStates(state_.TestLoaded));
    main_.StartupDone = 1;
    RefreshCaption();
    ShowBeginnerMessage(state_, main_, prompt_);
    // The start-up notice, once a run, after the start-up tips.
    if (main_.NoticeShown == 0 && hooks_.ShowStartupNotice) {
        main_.NoticeShown = 1;
        hooks_.ShowStartupNotice();
    }
    if (!grid_focused_once_ && state_.TestLoaded == 1) {
        // The grid has the focus at first, not the leakage box that comes first in the tab order
        // (taking the focus from it is no leakage entry).
        grid_focused_once_ = true;
        leak_checking_ = true;
        grid1_->setFocus(Qt::OtherFocusReason);
        leak_checking_ = false;
    }
}

void frmMain::OnDeactivate() {
    // Another screen of the program takes the focus: an entry being typed here ends as at a lost
    // focus, before that screen can change or replace the test.
    StoreTypedEntries();
    CopyCommentsToTest();
}

RefreshGeometry frmMain::CurrentGeometry() const {
    RefreshGeometry g;
    g.picture3_width = PixelsToTwips(centralWidget()->width());
    g.picture3_height = PixelsToTwips(picture3_->height());
    g.window_height = PixelsToTwips(frameGeometry().height());
    g.picture2_height = picture2_twips_;
    g.picture3_visible = picture3_->isVisible() || !isVisible();
    return g;
}

void frmMain::DrawTabs() {
    if (in_refresh_) {
        refresh_again_ = true;
        return;
    }
    in_refresh_ = true;
    // The refresh shows the tables again: what is being typed goes into them first, and the entry
    // box opens again on its cell afterwards (the window coming back from another screen keeps the
    // cell the user was in, or has just clicked).
    if (text3_->isVisible() && !in_commit_) entry_after_refresh_ = {main_.EditRow, main_.EditCol, state_.test.CurPort};
    StoreTypedEntries();
    do {
        refresh_again_ = false;
        RefreshHooks hooks;
        hooks.CloseReadings = close_readings_;
        hooks.ProcessEvents = []() { QCoreApplication::processEvents(); };
        hooks.ShowSavingNotice = [this]() { SetSavingNotice(true); };
        hooks.HideSavingNotice = [this]() { SetSavingNotice(false); };
        hooks.SaveCurrentWork = [this]() { SaveSpecFile(state_, prompt_, hooks_.file); };
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const MainScreenView view = corvanta::DrawTabs(state_, main_, CurrentGeometry(), FromQt(label2_[4]->text()),
                                                       prompt_, delay_, hooks);
        QApplication::restoreOverrideCursor();
        // The refresh's waits (its autosave) let the user type on: a leakage typed meanwhile ends
        // as at a lost focus before the view, made from the tables as they were, replaces the box,
        // and the refresh goes again to show what was stored.
        if (LeakageTyped()) {
            StoreTypedLeakage();
            refresh_again_ = true;
        }
        // A leakage whose entry ended (Tab, Down, a click elsewhere) while the refresh let events run
        // after it had read the tables is stored already: the view would show the old one over it.
        if (LeakageStoredSinceView(state_.test, view)) refresh_again_ = true;
        ApplyView(view);
        if (view.show_tip23 && (hooks_.ShowTip || hooks_.ShowTipAside) && !tip23_due_) {
            tip23_due_ = true;
            // The grid hint comes once the refresh is over, beside the window: the keys the user
            // types on (a Ctrl+S after a box) stay with the main window.
            QTimer::singleShot(0, this, [this]() {
                tip23_due_ = false;
                if (state_.config.TipShown[23] != 0 || ended_) return;
                if (hooks_.ShowTipAside) {
                    hooks_.ShowTipAside(23);
                    return;
                }
                if (!hooks_.ShowTip) return;
                state_.ChildFormUp = 1;
                hooks_.ShowTip(23);
                state_.ChildFormUp = 0;
            });
        }
        if (view.reopen_readings) {
            auto readings = commands_.find("mnuFlowCom");
            if (readings != commands_.end() && readings->second) readings->second();
        }
    } while (refresh_again_ && !ended_);
    in_refresh_ = false;
    // A resize that came while the refresh ran (its waits let events through) was laid out for the
    // size the refresh started with: lay the page out again for the window's size now.
    if (relayout_due_ && !ended_) {
        relayout_due_ = false;
        Relayout();
    }
    // The cell whose entry the refresh ended, or that was clicked while the refresh waited (on its
    // autosave): its entry box opens now, on the port it was for.
    const CellAt entry = std::exchange(entry_after_refresh_, CellAt{});
    if (entry.row >= 1 && !ended_ && !text3_->isVisible() && state_.test.CurPort == entry.port &&
        state_.TestLoaded == 1 && entry.row < grid1_->Rows() && entry.col >= 1 && entry.col < grid1_->Cols()) {
        grid1_->SetRow(entry.row);
        grid1_->SetCol(entry.col);
        BeginCellEdit();
    }
    if (after_save_ && !ended_) QTimer::singleShot(0, this, [run = std::exchange(after_save_, nullptr)]() { run(); });
}

bool frmMain::DeferWhileSaving(std::function<void()> run) {
    if (!saving_notice_->isVisible()) return false;
    after_save_ = std::move(run);
    return true;
}

void frmMain::PlaceMainPage() {
    QWidget* central = centralWidget();
    if (!central) return;
    const int w = central->width();
    const int h = central->height();
    if (panels_hidden_) {
        picture3_->hide();
        picture2_->hide();
        mdi_->setGeometry(0, 0, w, h);
        return;
    }
    const int p3 = TwipsToPixels(kPicture3Height);
    const int p2 = std::clamp(TwipsToPixels(picture2_twips_), 0, std::max(0, h - p3));
    picture3_->setGeometry(0, 0, w, p3);
    picture2_->setGeometry(0, p3, w, p2);
    mdi_->setGeometry(0, p3 + p2, w, std::max(0, h - p3 - p2));
}

void frmMain::HideMainPanels() {
    panels_hidden_ = true;
    PlaceMainPage();
}

void frmMain::ShowMainPanels() {
    if (!panels_hidden_) return;
    panels_hidden_ = false;
    picture3_->show();
    picture2_->show();
    PlaceMainPage();
}

bool frmMain::event(QEvent* event) {
    // The close box's press reaches the window before this widget: watched there (see eventFilter).
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
        if (QWindow* handle = windowHandle(); handle && handle != close_watched_) {
            handle->installEventFilter(this);
            close_watched_ = handle;
        }
    return QMainWindow::event(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // A close of the window while its exit runs (the quit question up, or the screens being closed
    // after Yes) is not taken: the window stays where it is. Its own closing is already under way,
    // so the close would otherwise take the window away without asking it (and with it the program,
    // as though the desktop session had ended).
    if (watched == close_watched_.data() && event->type() == QEvent::Close && in_exit_ && !ended_) {
        event->ignore();
        return true;
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        PlaceMainPage();
        Relayout();
    }
    if (EditEventFilter(watched, event)) return true;
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::ApplyLayout(const MainScreenView& v) {
    picture2_twips_ = v.arrangement.picture2_height;
    PlaceMainPage();

    picture3_->SetLines(v.tab_lines);
    for (int i = 0; i < kMaxTabs; ++i) {
        const TabCaption& tab = v.tabs[i];
        ClickLabel* label = label1_[i];
        if (!tab.visible) {
            label->hide();
            continue;
        }
        label->setText(ToQt(tab.caption));
        label->setGeometry(Twips(tab.left, tab.top, tab.width, 240));
        SetTextColor(label, QBColor(tab.color));
        label->show();
    }
    picture2_->SetLines(v.page_edges_visible ? std::vector<StripLine>(v.page_edges.begin(), v.page_edges.end())
                                             : std::vector<StripLine>{});

    const ScreenArrangement& a = v.arrangement;
    frame3d2_->setGeometry(Twips(kFrameLeft, kSummaryTop, a.frame_width, kSummaryHeight));
    frame3d3_->setGeometry(Twips(kFrameLeft, kDataTop, a.frame_width, a.frame3d3_height));
    text2_->setGeometry(Twips(a.text2));
    label3_->setGeometry(Twips(a.label3));
    FitHelpLine();
    grid_width_twips_ = a.grid_width;
    picture1_->setGeometry(Twips(a.picture1));
    graph1_->setGeometry(Twips(-200, -150, 400 + a.picture1.width, 300 + a.picture1.height));
    // The panel's button in its upper right corner, its title along the top.
    command3_->setGeometry(Twips(a.picture1.width - 1000, 40, 920, 330));
    label6_[16]->setGeometry(Twips(70, 40, std::max(600.0, a.picture1.width - 1150), 300));
    ApplyGridArrangement(v.grid_arrangement);
}

void frmMain::ApplyGridArrangement(const GridArrangement& g) {
    grid1_->setGeometry(Twips(kGridLeft, g.grid_top, grid_width_twips_, g.grid_height));
    label10_[5]->setVisible(g.indicator_shown);
    for (int i = 0; i < 5; ++i) {
        shape2_[i]->setVisible(g.indicator_shown);
        label10_[i]->setVisible(g.indicator_shown);
    }
    if (g.indicator_shown) {
        label10_[5]->setText(ToQt(g.indicator_caption));
        label10_[5]->setGeometry(Twips(g.indicator_left, 60, 2080, 540));
        for (int i = 0; i < 5; ++i) {
            const OrificeShape& s = g.shapes[i];
            shape2_[i]->setGeometry(Twips(s.left, s.top, s.height, s.height));
            shape2_[i]->SetOpen(s.open);
            shape2_[i]->raise();
            label10_[i]->setText(ToQt(s.label));
            label10_[i]->setGeometry(Twips(s.label_left, s.label_top - 150, 300, 255));
        }
    }
}

void frmMain::ApplyView(const MainScreenView& v) {
    frame3d2_->setVisible(v.frames_visible);
    frame3d3_->setVisible(v.frames_visible);
    if (!v.test_shown) {
        last_view_.test_shown = false;
        Relayout();
        if (v.no_test_texts_visible) {
            label8_->setText(ToQt(v.label8));
            label9_->setText(ToQt(v.label9));
            label8_->show();
            label9_->show();
        }
        picture2_->SetLines({});
        return;
    }
    label8_->hide();
    label9_->hide();
    HideEntryBox();
    last_view_ = v;
    last_view_.cells.clear();
    ApplyLayout(v);

    // The grid.
    grid1_->setUpdatesEnabled(false);
    grid1_->SetRows(v.grid_rows);
    grid1_->SetCols(v.grid_cols);
    for (int c = 0; c < v.grid_cols; ++c) {
        grid1_->SetColWidth(c, v.widths[c]);
        grid1_->SetTextMatrix(0, c, ToQt(v.titles[c]));
    }
    grid1_->SetRowHeight(0, v.title_row_height);
    for (int r = 1; r < v.grid_rows; ++r) {
        grid1_->SetRowHeight(r, kDataRowHeight);
        for (int c = 0; c < v.grid_cols; ++c) grid1_->SetTextMatrix(r, c, ToQt(v.cells[r][c]));
    }
    grid1_->SetRow(v.current_row);
    grid1_->SetCol(v.current_col);
    grid1_->SetTopRow(1);
    grid1_->SetLeftCol(1);
    grid1_->setUpdatesEnabled(true);

    // The side panel: the probe layout (when probes are read) under the graph.
    if (v.probe_columns > 0) DrawProbeLayout();
    picture1_->ClearPicture();
    command3_->setText(ToQt(v.command3_caption));
    command3_->setVisible(v.command3_visible);
    if (!v.label6_16.empty()) label6_[16]->setText(ToQt(v.label6_16));
    graph1_->show();
    graph1_->raise();
    RenderGraph();

    // The summary.
    for (int i = 0; i < 6; ++i) {
        label2_[i]->setText(ToQt(v.summary[i]));
        // A longer caption than the window was shown with (a bore adapter in mm after a unit
        // switch) is drawn smaller rather than cut.
        ShrinkTextToFit(label2_[i]);
    }
    label2_[3]->setVisible(v.corr_label_visible);
    label5_[0]->setVisible(v.leakage_visible);
    spec_data3_->setVisible(v.leakage_visible);
    ShowLeakage(v.leakage);
    // A leakage box holding the focus starts its entry again from what it shows now.
    if (focusWidget() == spec_data3_ && !leak_checking_) corvanta::LeakageGotFocus(state_, main_, v.leakage);
    ShowTestCommentsHeld();
}

void frmMain::ShowTestCommentsHeld() {
    QSignalBlocker block(text2_);
    // The comments the test holds now, not those it held when the refresh began: what was typed
    // into the box while the refresh let events run is in the test already (the box's change
    // handler put it there), and the box keeps it.
    const std::string& held = state_.test.TestComments;
    const QString comments = CommentsToQt(held);
    const QString shown = BoxText(text2_);
    // Only a different text replaces the box; the joiners that keep numbers whole do not count.
    if (WithoutNumberJoins(shown) == WithoutNumberJoins(comments)) return;
    if (CommentsFromQt(shown) != held) {
        text2_->setPlainText(comments);
        return;
    }
    // The box's own text as the test keeps it (a character the code page lacks shown as "?"): the
    // cursor, the selection and the scrolling stay where the user left them.
    const int anchor = CommentsPlaceAsKept(shown, text2_->textCursor().anchor());
    const int position = CommentsPlaceAsKept(shown, text2_->textCursor().position());
    const int scrolled = text2_->verticalScrollBar()->value();
    text2_->setPlainText(comments);
    QTextCursor cursor = text2_->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    text2_->setTextCursor(cursor);
    text2_->verticalScrollBar()->setValue(scrolled);
}

void frmMain::RenderGraph() {
    graph1_->SetGraph(main_.MainGraph, ToQt(state_.test.ColTitle[1]), ToQt(state_.test.ColTitle[8]));
}

void frmMain::DrawMainGraph(int all) {
    PullGridText();
    corvanta::DrawMainGraph(state_, main_, all);
    RenderGraph();
}

void frmMain::Relayout() {
    if (in_refresh_) {
        relayout_due_ = true;
        return;
    }
    if (!last_view_.test_shown) {
        // Without a test the page still takes the window's height.
        const RefreshGeometry geo = CurrentGeometry();
        picture2_twips_ =
            ArrangeFrames(geo.picture3_width, geo.window_height, geo.picture3_height, geo.picture2_height).picture2_height;
        PlaceMainPage();
        return;
    }
    MainScreenView v = last_view_;
    const RefreshGeometry geo = CurrentGeometry();
    v.arrangement = ArrangeFrames(geo.picture3_width, geo.window_height, geo.picture3_height, geo.picture2_height);
    BuildTabStrip(state_.test, geo.picture3_width, geo.picture3_height, v);
    BuildPageEdges(geo.picture3_width, v.arrangement.picture2_height, v);
    v.grid_arrangement = ArrangeTestScreen(state_.test, 0, static_cast<int>(geo.picture3_width),
                                           static_cast<int>(v.arrangement.picture1.height), state_.prefs.Metric());
    main_.GridRowsShown = v.grid_arrangement.GridRowsShown;
    ApplyLayout(v);
    last_view_ = v;
}

void frmMain::Label1_Click(int index) {
    // Stored for the port it was typed for, before another port is shown.
    StoreTypedEntries();
    state_.test.CurPort = index;
    DrawTabs();
}

// ---- commands ---------------------------------------------------------------------------------

void frmMain::mnuMovePort(int step) {
    StoreTypedEntries();
    main_.PortStep = step;
    DrawTabs();
}

bool frmMain::mnuFilExit_Click() {
    if (ended_ || in_exit_) return ended_;
    in_exit_ = true;
    // Every road out (File > Exit, its key, the close box, Alt+F4) stores what is being typed the
    // same way before the questions.
    StoreTypedEntries();
    CopyCommentsToTest();
    // The questions are asked with the other screens as they were: the press on this window's close
    // box that activated it closes none of them meanwhile (a box standing over one of them would go
    // with it), and after No they are where they were. After Yes they leave as when this window
    // takes the activation, each storing what it holds, before anything is saved.
    const QPointer<QWidget> was_active = stack_.Active();
    bool held = true;
    stack_.Hold();
    CommandHooks hooks = hooks_;
    hooks.QuitConfirmed = [this, was_active, &held]() {
        held = false;
        stack_.Release();
        if (was_active && was_active != this && was_active->isVisible()) {
            stack_.Activate(this);
            // Still there without a window opened from it: it refused what was typed in it (its
            // warning was shown), and the program stays so that nothing is lost.
            if (was_active && was_active->isVisible() && state_.ChildFormUp == 0) return false;
        }
        return CloseSpecScreensForExit();
    };
    const bool end = ExitCommand(state_, main_, prompt_, hooks);
    if (held) stack_.Release();
    in_exit_ = false;
    if (!end) {
        // The screen that was active gets the activation back (the window manager gave it to this
        // window), and keeps it against that activation when it is seen late.
        if (was_active && was_active != this && was_active->isVisible() && !QApplication::activeModalWidget()) {
            stack_.Activate(was_active);
            was_active->activateWindow();
        }
        return false;
    }
    ended_ = true;
    emit ProgramEnded();
    close();
    return true;
}

bool frmMain::CloseSpecScreensForExit() {
    // A spec screen kept open under this window (it was left while a window opened from it was up)
    // closes now as well, storing what it holds before anything is saved. One that refuses (a typed
    // value out of range, its own leave question answered Cancel) keeps the program running: closed
    // only once the program has ended, its question would come with this window gone, and its Cancel
    // would leave the program running without it.
    for (int round = 0; round < 4; ++round) {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && w->inherits("corvanta::SpecScreen") && stack_.IsRegistered(w))
                open.emplace_back(w);
        if (open.empty()) return true;
        for (const QPointer<QWidget>& screen : open)
            if (screen && screen->isVisible() && !screen->close()) return false;
    }
    return false;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    if (in_exit_ || !mnuFilExit_Click()) {
        event->ignore();
        return;
    }
    event->accept();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) UnloadScreensOnMinimize();
}

void frmMain::UnloadScreensOnMinimize() {
    state_.ChildFormUp = 0;
    state_.UnloadOnMinimize = 1;
    std::vector<QPointer<QWidget>> screens;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        for (const char* name : kUnloadedOnMinimize)
            if (w->objectName() == QLatin1String(name)) screens.emplace_back(w);
    }
    // Each closes through its own unload handling (a closing screen may close another).
    for (const QPointer<QWidget>& screen : screens)
        if (screen) screen->close();
    state_.UnloadOnMinimize = 0;
}

void frmMain::mnuFilSave_Click() {
    CopyCommentsToTest();
    if (SaveCommand(state_, prompt_, hooks_)) WriteWorkOfNewCurrentTest();
    RefreshCaption();
}

void frmMain::mnuSaveAs_Click() {
    CopyCommentsToTest();
    if (SaveAsCommand(state_, prompt_, hooks_)) WriteWorkOfNewCurrentTest();
    RefreshCaption();
}

void frmMain::FinishOpen() {
    state_.LiftMsgShown = 0;
    state_.TestLoaded = 1;
    AddTestToHistory(state_, 1);
    RefreshCaption();
    DrawTabs();
    CurrentTestReplaced();
}

void frmMain::mnuFilLoad_Click() {
    CopyCommentsToTest();
    FileRequest& io = state_.fileio;
    io.OpenForGraph = 0;
    io.UseWinDialog = 0;
    io.FileKind = kFileTest;
    io.OpenExampleFile = 0;
    io.OpenFailed = 0;
    // Until the program's own Open dialog is there, the system's dialog picks the file.
    if (!hooks_.file.ShowOpenForm) io.UseWinDialog = 1;
    io.OpenResult = kOpenRefused;
    int mode = kOpenDialog;
    OpenSpecFile(state_, prompt_, mode, hooks_.file);
    if (io.OpenFailed != 1) RefreshCaption();
    // The system dialog hands the file over (mode 3); a file read is a file opened.
    if (mode == kOpenGiven && io.OpenResult >= 0 && io.OpenResult != kOpenImportCancelled) FinishOpen();
}

void frmMain::mnuAbout_Click() {
    if (!about_) about_ = new frmAbout(stack_, prompt_, this);
    about_->show();
    about_->raise();
}

void frmMain::mnuRestartHelpTips_Click() {
    state_.config.TipShown.fill(0);
    prompt_.Message("Info Tips will start being displayed again.", "", Buttons::OK);
}

void frmMain::mnuDebugFlowCom_Click() {
    state_.link.DebugLogState = 2;
    prompt_.Message(
        "The next time you enter the FlowCom/Electronics screen, a log file will be written called "
        "'FlowComDebug.log'.",
        "", Buttons::OK);
}

void frmMain::mnuPrint_Click() {
    prompt_.Message(
        "Unfortunately, this Main Screen can NOT be printed directly.  (Several other screens in this program can.)"
        "\r\rHowever, if you press the <Print Screen> button on your keyboard, you can 'capture' this image.  Then "
        "you can go to some Windows graphics program like Paint, MS Publisher, MS Word, etc. and paste this image "
        "into a 'Picture' or 'Graphics' box.  Then from that program you can print this image.",
        "", Buttons::OK);
}

void frmMain::mnuPrintWorksheet_Click() {
    prompt_.Message(
        "To print a blank worksheet, click on 'Report' at the top of the Main Screen.  Then select to make most any "
        "type of Report from the Report Options menu.  Note:  You must be currently working with a test (the name "
        "will be in brackets [] at the top of the Main Screen) to be able to click on Reports.\r\rAt the Report "
        "screen, click on 'Print' at the top of the screen to bring up the Print Options menu, which will include "
        "the 'Print Blank Worksheet' options.",
        "", Buttons::OK);
}

void frmMain::mnuPrintSetup_Click() {
    ShowWindowsPrinterSetup(this);
}

}  // namespace corvanta

#include "calc/ui/frmDispGrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "calc/results_grid.h"
#include "calc/results_layout.h"
#include "platform/grid.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont WindowFont(bool bold) {
    QFont f("Liberation Sans");
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// The places of the title labels Label1(0) to Label1(8): left and width in twips (Label1(8), the
// "Report of:" block, stands leftmost).
constexpr int kLabelPlaces[9][2] = {
    {1080, 1095}, {2280, 375}, {2640, 855}, {3480, 615}, {4200, 495}, {4800, 615}, {5520, 735}, {6360, 855}, {15, 960},
};

}  // namespace

frmDispGrid::frmDispGrid(AppState& state, Prompt& prompt, ReportWindowHooks hooks, QWidget* parent)
    : QMainWindow(parent), state_(state), prompt_(prompt), hooks_(std::move(hooks)) {
    setObjectName("frmDispGrid");
    setFont(WindowFont(true));
    resize(TwipsToPixels(7380), TwipsToPixels(4800));

    auto* central = new QWidget(this);
    central->setObjectName("ReportPage");
    setCentralWidget(central);

    print_button_ = new QPushButton(central);
    print_button_->setObjectName("cmdPrint");
    print_button_->setGeometry(Twips(120, 46, 605, 540));
    print_button_->setToolTip("Print Results");
    print_button_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Enabled when the printouts are attached to the window (AttachReportPrinting).
    print_button_->setEnabled(false);

    comments_button_ = new QPushButton("Comments", central);
    comments_button_->setObjectName("Command1");
    comments_button_->setGeometry(Twips(840, 45, 1215, 540));
    comments_button_->setEnabled(static_cast<bool>(hooks_.ShowComments));
    connect(comments_button_, &QPushButton::clicked, this, [this]() { Command1_Click(); });

    // The engine curve hand-off: created hidden and never shown, as the menu command below.
    send_button_ = new QPushButton("Send", central);
    send_button_->setObjectName("cmdSend");
    send_button_->setVisible(false);
    connect(send_button_, &QPushButton::clicked, this, [this]() {
        if (hooks_.ShowSend) hooks_.ShowSend();
    });

    panel_ = new QFrame(central);
    panel_->setObjectName("Panel3D1(1)");
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setGeometry(Twips(2160, 45, 7335, 645));
    for (int i = 0; i < 9; ++i) {
        auto* label = new QLabel(panel_);
        label->setObjectName(QString("Label1(%1)").arg(i));
        label->setFont(WindowFont(false));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A label may use the gap up to the next one: the screen font runs a little wider than the
        // one the panel was drawn for.
        const int left = kLabelPlaces[i][0];
        int next = left + kLabelPlaces[i][1] + 120;
        for (const auto& other : kLabelPlaces)
            if (other[0] > left) next = std::min(next, other[0]);
        const int width = std::max(kLabelPlaces[i][1], next - left);
        label->setGeometry(Twips(kLabelPlaces[i][0], 20, width, 600));
        // The "Report of:" block names the report in words ("Compare Heads", "Engine Performance")
        // that may need a second line in its narrow place.
        if (i == 8) label->setWordWrap(true);
        labels_[i] = label;
    }

    grid_ = new Grid(central);
    grid_->setObjectName("GrdOut");
    grid_->setGeometry(Twips(0, 720, 6975, 1575));
    connect(grid_, &Grid::Click, this, [this]() { prompt_.Message(kManualPagesText, "", Buttons::OK); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this]() { Touched(); });

    text_ = new QPlainTextEdit(central);
    text_->setObjectName("txtResults");
    text_->setGeometry(Twips(0, 2520, 7380, 2250));
    // The panel shows the report as made: the printout and the export take it from the report, so
    // nothing typed here would be kept. It takes no typing (nor a paste, which a long line would make
    // slow to lay out); its text can be selected by mouse and keyboard and copied.
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed("Liberation Mono");
    fixed.setPointSize(9);
    text_->setFont(fixed);
    text_->hide();

    BuildMenus();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [this]() { mnuHelp_Click(); });
}

void frmDispGrid::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MenuBar");
    auto add = [&](QWidget* where, const char* name, const QString& caption) {
        QAction* a = new QAction(caption, this);
        a->setObjectName(name);
        where->addAction(a);
        actions_[name] = a;
        return a;
    };
    QAction* back = add(bar, "mnuBack", "Back");
    connect(back, &QAction::triggered, this, [this]() { mnuBack_Click(); });

    QMenu* print = bar->addMenu("&Print");
    print->setObjectName("mnuPrint");
    QAction* results = add(print, "mnuPrintResults", "Print Results");
    results->setShortcut(QKeySequence("Ctrl+P"));
    add(print, "mnuPrintWorksheet", "Print Blank Worksheet");
    print->addSeparator();
    add(print, "mnuPrinterSetup", "Windows Printer Setup");
    add(print, "mnuProgramPrinterSetup", "Program Printer Setup");
    // Printing and the printer set-up: enabled when the printouts are attached (AttachReportPrinting).
    for (const char* name : {"mnuPrintResults", "mnuPrintWorksheet", "mnuPrinterSetup", "mnuProgramPrinterSetup"})
        actions_[name]->setEnabled(false);

    QAction* types = add(bar, "mnuReportTypes", "Report Types");
    types->setEnabled(static_cast<bool>(hooks_.ReportTypes));
    connect(types, &QAction::triggered, this, [this]() { mnuReportTypes_Click(); });

    QAction* send = add(bar, "mnuSend", "&SendToVehProgram");
    send->setVisible(false);
    connect(send, &QAction::triggered, this, [this]() {
        if (hooks_.ShowSend) hooks_.ShowSend();
    });

    // "&File" is a command of the menu bar itself: the ASCII export (enabled when attached).
    add(bar, "mnuSaveToFile", "&File")->setEnabled(false);

    QAction* help = add(bar, "mnuHelp", "Help(F1)");
    help->setEnabled(static_cast<bool>(hooks_.ShowHelp));
    connect(help, &QAction::triggered, this, [this]() { mnuHelp_Click(); });
}

QAction* frmDispGrid::Action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void frmDispGrid::ShowContent() {
    const ReportWindowContent& c = state_.output.DispGrid;
    setWindowTitle(ToQt(c.Caption));
    if (QWidget* frame = parentWidget(); frame && qobject_cast<QMdiSubWindow*>(frame)) frame->setWindowTitle(ToQt(c.Caption));
    const ResultsGrid& g = c.GrdOut;
    if (g.Rows() > 0 && g.Cols() > 0) {
        grid_->SetRows(g.Rows());
        grid_->SetCols(g.Cols());
        for (int r = 0; r < g.Rows(); ++r)
            for (int col = 0; col < g.Cols(); ++col) grid_->SetTextMatrix(r, col, ToQt(g.Cell(r, col)));
    } else {
        // A fresh window that shows a text report: an empty grid.
        grid_->SetRows(1);
        grid_->SetCols(1);
        grid_->SetTextMatrix(0, 0, QString());
    }
    const QString text = ToQt(c.txtResults);
    if (text_->toPlainText() != text) text_->setPlainText(text);
    for (int i = 0; i < 9; ++i) labels_[i]->setText(ToQt(c.Label1[i]));
}

double frmDispGrid::OuterWidthTwips() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return PixelsToTwips(sub->width());
    return PixelsToTwips(frameGeometry().width());
}

void frmDispGrid::LayoutResultsGrid() {
    QWidget* page = centralWidget();
    const ResultsLayout r = corvanta::LayoutResultsGrid(state_.output.SpecialCalcs, state_.output.OutSpecLine,
                                                        state_.output.OutColCnt, OuterWidthTwips(),
                                                        page->height());
    if (!r.changed) return;
    const double w = page->width();
    const double h = page->height();
    auto place = [&](QWidget* widget, const FractionPlace& p) {
        widget->setGeometry(static_cast<int>(p.left * w), static_cast<int>(p.top * h), static_cast<int>(p.width * w),
                            static_cast<int>(p.height * h));
        widget->setVisible(p.visible);
    };
    if (r.txtResults.visible) {
        grid_->hide();
        place(text_, r.txtResults);
        return;
    }
    text_->hide();
    place(grid_, r.GrdOut);
    if (!r.grid_sized) return;
    grid_->SetRowHeight(0, r.row0_height);
    for (const auto& [col, twips] : r.column_widths)
        if (col < grid_->Cols()) grid_->SetColWidth(col, twips);
}

void frmDispGrid::Touched() { ReportWindowTouched(state_); }

void frmDispGrid::mnuBack_Click() {
    if (backing_) return;
    backing_ = true;
    if (hooks_.Back) hooks_.Back();
}

void frmDispGrid::mnuReportTypes_Click() {
    if (hooks_.ReportTypes) hooks_.ReportTypes();
}

void frmDispGrid::Command1_Click() {
    if (!hooks_.ShowComments) return;
    if (hooks_.MainComments) state_.test.TestComments = hooks_.MainComments();
    hooks_.ShowComments();
}

void frmDispGrid::mnuHelp_Click() {
    if (hooks_.ShowHelp) hooks_.ShowHelp(kReportHelpTopic);
}

void frmDispGrid::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutResultsGrid();
}

void frmDispGrid::closeEvent(QCloseEvent* event) {
    if (backing_ || !hooks_.Back) {
        event->accept();
        return;
    }
    event->ignore();
    mnuBack_Click();
}

void frmDispGrid::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !parentWidget()) {
        Touched();
        LayoutResultsGrid();
    }
}

}  // namespace corvanta

/*
 * Lets the user check a serial port with a paper clip joining sockets 2 and 3 of the cable end.
 * The constructor builds the connector drawing, the socket numbers, the port buttons and a
 * ComPortTester on either the port passed in or one of the dialog's own. A click on a port button
 * runs the tester and keeps its outcome in last_, with testing_ set until the test returns.
 * Cancelling and closing go through the tester and ComTestCancel, and the screen stack is told
 * when the dialog is activated, closed and destroyed.
 */
#include "bench/ui/frmCkCom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/grid.h"
#include "platform/qt_com_port.h"
#include "platform/screen_stack.h"

namespace corvanta {

namespace {

// The cable end's connector with the paper clip between sockets 2 and 3.
class ConnectorPicture : public QWidget {
public:
    explicit ConnectorPicture(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(palette().color(QPalette::WindowText));
        const double a = 0.725 * width(), b = 0.5 * height();
        // Maps drawing units to pixels: u runs along the connector and v down from the middle of
        // the widget, so a negative v lies in the upper half. PlaceSocketLabels uses the same a
        // and b, so a change of scale here must be made there too.
        auto at = [a, b](double u, double v) { return QPointF(a * (0.2 + u), b * (1 + v)); };
        const double shell[][2] = {{0.1, 0.1},  {0.9, 0.1},   {0.91, 0.13}, {0.87, 0.57}, {0.85, 0.6},
                                   {0.15, 0.6}, {0.13, 0.57}, {0.09, 0.13}, {0.1, 0.1}};
        // The last point repeats the first, which closes the outline.
        for (std::size_t i = 1; i < std::size(shell); ++i)
            p.drawLine(at(shell[i - 1][0], shell[i - 1][1]), at(shell[i][0], shell[i][1]));
        p.drawRect(QRectF(at(-0.1, 0), at(1.1, 0.7)));
        for (double u : {0.0, 1.0}) p.drawEllipse(at(u, 0.35), 0.05 * b, 0.05 * b);
        // The ends of the clip lie at a * 0.70 and a * 0.83, at height b * 1.2. PlaceSocketLabels
        // starts the labels "3" and "2" at a * 0.66 and a * 0.79 in that row, so the clip ends on
        // those two numbers.
        const double clip[][2] = {{0.5, 0.2}, {0.5, -0.2}, {0.63, -0.2}, {0.63, 0.2}};
        for (std::size_t i = 1; i < std::size(clip); ++i)
            p.drawLine(at(clip[i - 1][0], clip[i - 1][1]), at(clip[i][0], clip[i][1]));
    }
};

QLabel* SmallLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f("MS Sans Serif");
    f.setPointSizeF(8.25);
    l->setFont(f);
    return l;
}

}  // namespace

frmCkCom::frmCkCom(AppState& app, Prompt& prompt, ScreenStack& stack, QWidget* parent, ComPort* port)
    : QDialog(parent), app_(app), prompt_(prompt), stack_(stack) {
    setObjectName("frmCkCom");
    setWindowTitle("Checking Com Port");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(3600), TwipsToPixels(6330));
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    if (port) {
        port_ = port;
    } else {
        // own_port_ is declared before tester_, so the tester, which works on this port, is
        // destroyed first.
        own_port_ = std::make_unique<QtComPort>(app.paths.home);
        port_ = own_port_.get();
    }
    // Qt stacks override cursors, so each call with true needs a matching call with false or the
    // wait cursor stays.
    tester_ = std::make_unique<ComPortTester>(*port_, prompt_, ComTestCancel, [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });

    picture1_ = new ConnectorPicture(this);
    picture1_->setObjectName("Picture1");
    picture1_->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(3375), TwipsToPixels(2295));
    label2_ = SmallLabel("", picture1_);
    label2_->setObjectName("Label2");
    label2_->setWordWrap(true);
    label2_->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(3135), TwipsToPixels(735));
    label3_ = SmallLabel("Sentrel End of Cable", picture1_);
    label3_->setObjectName("Label3");
    label3_->setAlignment(Qt::AlignCenter);
    label3_->setGeometry(0, TwipsToPixels(2040), TwipsToPixels(3375), TwipsToPixels(255));
    for (int i = 0; i < 9; ++i) {
        // Numbers run from right to left: labels 0 to 4 read 5 down to 1, labels 5 to 8 read 9
        // down to 6.
        label1_[i] = SmallLabel(QString::number(i < 5 ? 5 - i : 14 - i), picture1_);
        label1_[i]->setObjectName(QString("Label1(%1)").arg(i));
    }
    for (int i = 0; i < 9; ++i) {
        const QString caption = i < 8 ? QString("Test Com Port %1").arg(i + 1) : QString("Cancel");
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        // Port buttons fill two columns row by row: i = 5, port 6, goes to x = 1920 and y = 2520 +
        // 480 * 2 = 3480. Cancel takes a fifth row at 4440.
        const int x = i < 8 ? (i % 2 == 0 ? 120 : 1920) : 120;
        const int y = i < 8 ? 2520 + 480 * (i / 2) : 4440;
        b->setGeometry(TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(1575), TwipsToPixels(375));
        connect(b, &QPushButton::clicked, this, [this, i]() { Command1_Click(i); });
        command1_[i] = b;
    }
    label4_ = SmallLabel("Disconnect cable from Sentrel  Install paper clip in end of cable as shown.  Then click on the "
                         "button for the Com Port you are using to \"talk\" to the Sentrel (usually 1 or 2).  A message "
                         "will appear saying if the port is working correctly or not.",
                         this);
    label4_->setObjectName("Label4");
    label4_->setWordWrap(true);
    label4_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label4_->setGeometry(TwipsToPixels(120), TwipsToPixels(4920), TwipsToPixels(3375), TwipsToPixels(1215));
    stack_.Register(this, nullptr, nullptr);
}

frmCkCom::~frmCkCom() {
    ComTestCancel = 1;
    stack_.Unregister(this);
}

void frmCkCom::PlaceSocketLabels() {
    const double a = 0.725 * picture1_->width(), b = 0.5 * picture1_->height();
    for (int i = 0; i < 9; ++i) {
        // The first five labels form the upper row and the other four the lower one, shifted right
        // by a * 0.05.
        const double top = i < 5 ? b * 1.2 : b * 1.4;
        const double left = i < 5 ? a * (0.4 + 0.13 * i) : a * (0.45 + 0.13 * (i - 5));
        label1_[i]->setGeometry(static_cast<int>(left), static_cast<int>(top), TwipsToPixels(150), TwipsToPixels(200));
    }
}

void frmCkCom::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    label2_->setText("Bend a paper clip into a 'U' and insert the ends into socket 2 and 3 as shown below.");
    PlaceSocketLabels();
    picture1_->update();
    stack_.Activate(this);
}

void frmCkCom::Command1_Click(int index) {
    // Cancel is handled before testing_ is looked at, so it also works while a test is under way.
    if (index == 8) {
        tester_->Cancel();
        // Only the dialog's own port is woken; for a port passed in, own_port_ is null.
        if (own_port_) own_port_->Wake();
        close();
        return;
    }
    // A port button clicked during a test is dropped, so two tests never overlap on the one port.
    if (index < 0 || index > 7 || testing_) return;
    testing_ = true;
    last_ = tester_->Test(index + 1, app_.link.ComPort);
    testing_ = false;
}

void frmCkCom::closeEvent(QCloseEvent* event) {
    // The flag is set before the port is closed, and nothing in this class sets it back to 0.
    ComTestCancel = 1;
    if (port_->IsOpen()) port_->Close();
    QDialog::closeEvent(event);
    stack_.Closed(this);
}

void ShowComPortTester(AppState& app, Prompt& prompt, ScreenStack& stack, QWidget* parent) {
    // A new dialog for each call starts with ComTestCancel at 0 and, with no port given, opens on
    // a port object of its own.
    frmCkCom screen(app, prompt, stack, parent);
    screen.exec();
}

}  // namespace corvanta

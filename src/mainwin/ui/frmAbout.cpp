/*
 * Paints the product picture from shapes scaled to the widget, and runs the About dialog that
 * shows it beside the version and maker texts. The dialog registers with the screen stack when
 * built, activates there when shown and reports its closing from closeEvent. Both buttons and a
 * left click on the background go through cmdOK_Click, where OK closes the box and Print leaves it
 * open.
 */
#include "mainwin/ui/frmAbout.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "mainwin/ui/main_widgets.h"
#include "platform/grid.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/screen_stack.h"

namespace corvanta {

// Positions are fractions of the width and height, so one drawing fits both the wide splash area
// and the tall strip of the About box; only the pen widths are fixed.
void ProductPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(18, 42, 92));
    sky.setColorAt(1, QColor(64, 118, 178));
    p.fillRect(r, sky);

    // A cylinder head's port in section, with the valve open and air streaming in.
    const double w = r.width();
    const double h = r.height();
    QPainterPath port;
    port.moveTo(0, h * 0.30);
    port.cubicTo(w * 0.45, h * 0.28, w * 0.62, h * 0.40, w * 0.66, h * 0.72);
    port.lineTo(w * 0.84, h * 0.72);
    port.cubicTo(w * 0.80, h * 0.30, w * 0.55, h * 0.12, 0, h * 0.12);
    port.closeSubpath();
    p.fillPath(port, QColor(205, 210, 218));
    p.setPen(QPen(QColor(120, 128, 140), 2));
    p.drawPath(port);

    p.setPen(QPen(QColor(230, 232, 236), 3));
    p.drawLine(QPointF(w * 0.75, h * 0.20), QPointF(w * 0.75, h * 0.80));
    p.setBrush(QColor(230, 232, 236));
    // The valve head spans 0.64 to 0.86 of the width, centred on the stem at 0.75 and slightly
    // wider than the port mouth (0.66 to 0.84). Its top at 0.80 of the height leaves a gap below
    // the mouth at 0.72.
    p.drawRect(QRectF(w * 0.64, h * 0.80, w * 0.22, h * 0.04));

    p.setPen(QPen(QColor(255, 196, 64), 2, Qt::SolidLine, Qt::RoundCap));
    // The four streams start at 0.17, 0.20, 0.23 and 0.26 of the height, within the inlet's 0.12
    // to 0.30, and fan out to end between 0.64 and 0.745 of the width.
    for (int i = 0; i < 4; ++i) {
        const double y = h * (0.17 + 0.03 * i);
        QPainterPath stream;
        stream.moveTo(w * 0.02, y);
        stream.cubicTo(w * 0.40, y, w * (0.55 + 0.02 * i), h * 0.30, w * (0.64 + 0.035 * i), h * 0.86);
        // Without this the valve head's brush would fill the area under each open curve.
        p.setBrush(Qt::NoBrush);
        p.drawPath(stream);
    }
}

frmAbout::frmAbout(ScreenStack& stack, Prompt& prompt, QWidget* parent)
    : QDialog(parent), stack_(stack), prompt_(prompt) {
    setObjectName("frmAbout");
    setWindowTitle("About Corvanta");
    // A fixed window without border buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(7095), TwipsToPixels(4785));
    // Closing deletes the dialog, so it must be created with new and its pointer not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picture = new ProductPicture(this);
    picture->setObjectName("Picture1");
    picture->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(2700), TwipsToPixels(4545));

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel3D1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(TwipsToPixels(3000), TwipsToPixels(240), TwipsToPixels(3960), TwipsToPixels(1200));
    auto* version = new QLabel("Corvanta v3.0   E.085", panel);
    version->setObjectName("Label1");
    QFont big = version->font();
    big.setPointSizeF(12);
    big.setBold(true);
    version->setFont(big);
    QPalette blue = version->palette();
    blue.setColor(QPalette::WindowText, QBColor(kBlue));
    version->setPalette(blue);
    version->setAlignment(Qt::AlignCenter);
    version->setGeometry(4, 4, panel->width() - 8, panel->height() - 8);

    auto* maker = new QLabel("Vestrel Inc.\nFlow bench test software for cylinder heads", this);
    maker->setObjectName("Label2");
    maker->setAlignment(Qt::AlignCenter);
    maker->setWordWrap(true);
    maker->setGeometry(TwipsToPixels(3000), TwipsToPixels(1600), TwipsToPixels(3960), TwipsToPixels(1200));

    const char* captions[2] = {"OK", "Print"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("cmdOK(%1)").arg(i));
        // Button 0 starts at 3000 and button 1 at 5040, leaving a gap of 120; the second ends at
        // 6960, in line with the panel's right edge.
        b->setGeometry(TwipsToPixels(3000 + 2040 * i), TwipsToPixels(4020), TwipsToPixels(1920), TwipsToPixels(450));
        connect(b, &QPushButton::clicked, this, [this, i]() { cmdOK_Click(i); });
        cmd_ok_[i] = b;
    }
    cmd_ok_[0]->setDefault(true);

    stack_.Register(this, nullptr, nullptr);
}

frmAbout::~frmAbout() { stack_.Unregister(this); }

void frmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    stack_.Activate(this);
}

void frmAbout::cmdOK_Click(int index) {
    if (index == 0) {
        close();
        return;
    }
    PrintPictureOnProgramPrinter(this, GrabFormImage(this), prompt_);
}

void frmAbout::mouseReleaseEvent(QMouseEvent* event) {
    // A click on the background does what OK does.
    if (event->button() == Qt::LeftButton) cmdOK_Click(0);
}

void frmAbout::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // Off the screen before the stack is told, so that the box no longer shows when Closed runs.
    hide();
    stack_.Closed(this);
}

}  // namespace corvanta

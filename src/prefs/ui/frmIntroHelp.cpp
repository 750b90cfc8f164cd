/*
 * Shows one help tip, with texts, positions and arrows taken from the view that BuildTipView makes
 * for the current tip number. The answer is recorded once through TipAnswer, either by a button
 * through Answer or by closeEvent when the window is closed some other way. answered_ keeps the
 * two paths from recording it twice.
 */
#include "prefs/ui/frmIntroHelp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/grid.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {
QRect Px(const TipRect& r) {
    return QRect(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height));
}
}  // namespace

frmIntroHelp::frmIntroHelp(AppState& state, Prompt& prompt, const TipInputs& inputs, QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt) {
    setObjectName("frmIntroHelp");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    QFont bold("Liberation Sans");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);

    TipInputs in = inputs;
    // The tip number always comes from the shared state, replacing whatever the caller put in
    // inputs, so the layout matches the tip that Answer later records.
    in.TipNumber = state_.TipNumber;
    view_ = BuildTipView(in);

    setWindowTitle(ToQt(view_.caption));
    label1_ = new QLabel(ToQt(view_.text), this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setTextFormat(Qt::PlainText);
    QFont label_font = bold;
    label_font.setPointSizeF(view_.label_font_size);
    label1_->setFont(label_font);
    label1_->setGeometry(Px(view_.label));

    const char* captions[3] = {"OK", "No", "Help"};
    // The order must match captions and the button indexes used below: 0 is OK, 1 is No, 2 is
    // Help.
    const TipRect places[3] = {view_.ok, view_.no, view_.help};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(Px(places[i]));
        buttons_[static_cast<size_t>(i)] = b;
    }
    buttons_[0]->setText(ToQt(view_.ok_caption));
    buttons_[1]->setVisible(view_.no_visible);
    buttons_[0]->setDefault(true);
    connect(buttons_[0], &QPushButton::clicked, this, [this]() { Answer(false); });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() { Answer(true); });
    connect(buttons_[2], &QPushButton::clicked, this, [this]() { HelpClicked(); });
    check1_ = new QCheckBox("Don't show this again", this);
    check1_->setObjectName("Check1");
    check1_->setGeometry(Px(view_.check));

    setFixedSize(TwipsToPixels(view_.window.width), TwipsToPixels(view_.window.height));
    move(TwipsToPixels(view_.window.left), TwipsToPixels(view_.window.top));
}

void frmIntroHelp::Answer(bool no) {
    if (answered_) return;
    // Set before close(), because closeEvent runs inside that call and would otherwise record a
    // second answer.
    answered_ = true;
    TipAnswer(state_.config.TipShown, state_.TipNumber, no, check1_->isChecked());
    close();
}

// Help leaves answered_ alone and the window open, so the tip still waits for its answer.
void frmIntroHelp::HelpClicked() { prompt_.Message(TipHelpText(state_.TipNumber), "", Buttons::OK); }

void frmIntroHelp::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    for (const TipArrow& a : view_.arrows) {
        if (!a.visible) continue;
        painter.setPen(QPen(QColor(0, 0, 128), a.width));
        painter.drawLine(TwipsToPixels(a.x1), TwipsToPixels(a.y1), TwipsToPixels(a.x2), TwipsToPixels(a.y2));
    }
}

void frmIntroHelp::closeEvent(QCloseEvent* event) {
    // A close by the window manager counts as OK (as No on the intro question).
    if (!answered_) {
        answered_ = true;
        // The comparison is true only for tip 3, so that tip is recorded as No and the rest as OK.
        // The check box still counts on this path.
        TipAnswer(state_.config.TipShown, state_.TipNumber, state_.TipNumber == 3, check1_->isChecked());
    }
    // The base class version is left out because it closes through reject(), which is empty here,
    // and would then refuse the close.
    event->accept();
}

}  // namespace corvanta

#include "mainwin/ui/frmEdit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "mainwin/cell_edit.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QRect Twips(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace

frmEdit::frmEdit(AppState& state, MainWinState& mw, Prompt& prompt, ScreenStack& stack, int row, int col,
                 QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      mw_(mw),
      prompt_(prompt),
      stack_(stack),
      row_(row),
      col_(col),
      mode_(EditModeFor(mw.GridClickArea)) {
    setObjectName("frmEdit");
    setWindowTitle("Edit Test Data");
    // Not deleted on close: it closes while the window system is still busy with its activation;
    // the main window deletes it when it opens the next one.
    QFont f("Liberation Sans");
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // As large as its buttons and text (2415 twips across and down); wider where its title needs it.
    setFixedSize(TwipsToPixels(2415), TwipsToPixels(2415));

    const EditFormText text = EditFormLoad(state_, mode_);
    const int tops[4] = {0, 370, 750, 1120};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(ToQt(text.captions[i]), this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(Twips(0, tops[i], 2415, 375));
        b->setVisible(text.visible[i]);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i]() { Command1_Click(i); });
        command1_[i] = b;
    }
    label1_ = new QLabel(ToQt(text.label), this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setMargin(3);
    QFont regular = f;
    regular.setBold(false);
    label1_->setFont(regular);
    label1_->setGeometry(Twips(0, 1560, 2415, 855));
    if (text.lift_layout) {
        // Cancel takes button 1's place, the explanation button 2's, and the text grows.
        command1_[3]->move(command1_[3]->x(), command1_[1]->y());
        label1_->setGeometry(Twips(0, 750, 2415, 855 * 1.9));
    }

    stack_.Register(this, nullptr, [this]() { close(); });
}

frmEdit::~frmEdit() { stack_.Unregister(this); }

void frmEdit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    stack_.Activate(this);
}

void frmEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Command1_Click(3);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmEdit::Command1_Click(int index) {
    if (closing_) return;
    EditCommand(state_, mode_, index, row_, col_, prompt_);
    close();
    QCoreApplication::processEvents();
}

void frmEdit::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    mw_.GridClickArea = kClickPopupClosed;
    QWidget::closeEvent(event);
    hide();
    // The main window takes the activation back; its refresh shows what the command changed.
    stack_.Closed(this);
}

}  // namespace corvanta

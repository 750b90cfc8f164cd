#include "mainwin/ui/frmDispCmnts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "mainwin/comments_leak.h"
#include "mainwin/ui/main_widgets.h"
#include "model/entry_limits.h"
#include "platform/box_text.h"
#include "platform/grid.h"
#include "platform/limited_text_edit.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QRect Twips(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace

frmDispCmnts::frmDispCmnts(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state), prompt_(prompt), stack_(stack) {
    setObjectName("frmDispCmnts");
    setWindowTitle("All Comments");
    // Not deleted on close: it closes while the window system is still busy with its activation;
    // the main window deletes it when it opens the next one.
    QFont f("Liberation Sans");
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setFixedSize(TwipsToPixels(6600), TwipsToPixels(4170));

    const char* captions[3] = {"Test Comments for:", "Head Comments for:", "Engine Comments for:"};
    for (int i = 0; i < 3; ++i) {
        const double top = 120 + 1200 * i;
        auto* caption = new QLabel(captions[i], this);
        caption->setObjectName(QString("Label1(%1)").arg(i));
        caption->setGeometry(Twips(120, top, 1500, 285));
        auto* name = new QLabel(this);
        name->setObjectName(QString("Label2(%1)").arg(i));
        name->setFrameShape(QFrame::Panel);
        name->setFrameShadow(QFrame::Sunken);
        name->setAutoFillBackground(true);
        name->setBackgroundRole(QPalette::Base);
        name->setIndent(3);
        name->setGeometry(Twips(120, top + 600, 1500, 285));
        label2_[i] = name;
        auto* box = new LimitedTextEdit(this);
        const int max = kCommentsMaxLength[i];
        box->SetLimit(max, false, [this, max]() {
            prompt_.Message(TextCutText(max), kAppTitle, Buttons::OK, Icon::Exclamation);
        });
        box->setObjectName(QString("Text1(%1)").arg(i));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QFont regular = f;
        regular.setBold(false);
        box->setFont(regular);
        box->setGeometry(Twips(1680, top, 4815, 1095));
        connect(box, &QPlainTextEdit::textChanged, this, [this, i]() { Text1_Change(i); });
        text1_[i] = box;
    }
    ok_ = new QPushButton("OK (keep changes)", this);
    ok_->setObjectName("Command1(0)");
    ok_->setGeometry(Twips(120, 3720, 3135, 300));
    connect(ok_, &QPushButton::clicked, this, [this]() { Command1_Click(0); });
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command1(2)");
    cancel_->setGeometry(Twips(3480, 3720, 2895, 300));
    connect(cancel_, &QPushButton::clicked, this, [this]() { Command1_Click(2); });

    // Another screen taking the activation (a click on the report, its Back, a box over it) closes
    // the editor; what was typed in it is kept as OK keeps it, never dropped without a word. Only
    // Cancel, Esc and the close box leave the comments as they were.
    stack_.Register(this, [this]() { Form_Activate(); }, [this]() {
        if (!closing_ && typed_) Keep();
        close();
    });
}

frmDispCmnts::~frmDispCmnts() { stack_.Unregister(this); }

void frmDispCmnts::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    stack_.Activate(this);
}

void frmDispCmnts::Form_Activate() {
    // Filling the boxes is no typing: the change flags stay as they were.
    filling_ = true;
    const CommentsEditorView v = CommentsEditorActivate(state_);
    for (int i = 0; i < 3; ++i) {
        QSignalBlocker block(text1_[i]);
        text1_[i]->setPlainText(CommentsToQt(v.texts[i]));
        label2_[i]->setText(ToQt(v.names[i]));
    }
    filling_ = false;
    setWindowTitle("All Comments");
}

void frmDispCmnts::Text1_Change(int index) {
    if (filling_) return;
    typed_ = true;
    CommentsEditorTyped(state_, index);
}

void frmDispCmnts::Keep() {
    typed_ = false;
    CommentsEditorOK(state_, {CommentsFromQt(BoxText(text1_[0])), CommentsFromQt(BoxText(text1_[1])),
                              CommentsFromQt(BoxText(text1_[2]))});
    emit Stored();
}

void frmDispCmnts::Command1_Click(int index) {
    if (closing_) return;
    if (index == 0) Keep();
    else typed_ = false;
    close();
}

void frmDispCmnts::keyPressEvent(QKeyEvent* event) {
    // Esc is Cancel, as in the program's other dialogs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Command1_Click(2);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmDispCmnts::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    QWidget::closeEvent(event);
    hide();
    stack_.Closed(this);
}

}  // namespace corvanta

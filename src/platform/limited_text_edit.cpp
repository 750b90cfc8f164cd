#include "platform/limited_text_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "platform/box_text.h"
#include "platform/text_codec.h"

namespace corvanta {

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Connected before any handler of the screen: the screen sees the text as kept.
    connect(this, &QPlainTextEdit::textChanged, this, [this]() { Changed(); });
    // A text set while the box's signals are blocked is the program's: it only moves the mark.
    connect(document(), &QTextDocument::contentsChanged, this, [this]() {
        if (signalsBlocked() && !cutting_) shown_ = Counted(toPlainText());
    });
}

void LimitedTextEdit::Fill(const QString& text) {
    // The text the box holds already (a screen showing its values again when it comes back): the
    // cursor, the selection and the scrolling stay where the user left them.
    if (WithoutNumberJoins(BoxText(this)) == WithoutNumberJoins(text)) return;
    filling_ = true;
    setPlainText(text);
    filling_ = false;
    shown_ = Counted(toPlainText());
}

void LimitedTextEdit::SetLimit(int max, bool line_break_two, std::function<void()> say) {
    max_ = max;
    line_break_two_ = line_break_two;
    say_ = std::move(say);
}

namespace {

constexpr char16_t kWordJoiner = 0x2060;  // shown between a point and its digits, never stored

}  // namespace

int LimitedTextEdit::Weight(QChar c) const {
    if (c.unicode() == kWordJoiner) return 0;
    return line_break_two_ && c == QLatin1Char('\n') ? 2 : 1;
}

int LimitedTextEdit::Counted(const QString& text) const {
    int n = 0;
    for (QChar c : text) n += Weight(c);
    return n;
}

void LimitedTextEdit::NotTaken() {
    if (!say_) return;
    if (said_) {
        // Said already in this visit: every further key not taken still gets a sign.
        QApplication::beep();
        return;
    }
    said_ = true;
    QTimer::singleShot(0, this, [this]() {
        if (say_) say_();
    });
}

void LimitedTextEdit::focusInEvent(QFocusEvent* event) {
    // The user coming back into the box (a click, Tab, a shortcut) starts a new visit: text not
    // taken in it is said again. The focus coming back after the box's own message does not.
    const Qt::FocusReason r = event->reason();
    if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
        r == Qt::ShortcutFocusReason)
        said_ = false;
    QPlainTextEdit::focusInEvent(event);
}

bool LimitedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return max_ < 0 ? QPlainTextEdit::canInsertFromMimeData(source) : source->hasText();
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (max_ < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString selected = textCursor().selectedText();
    const int kept = Counted(toPlainText()) - Counted(QString(selected).replace(QChar::ParagraphSeparator, '\n'));
    // A longer text the program showed may be edited within its own length.
    int room = std::max(0, std::max(max_, shown_) - kept);
    qsizetype take = 0;
    while (take < text.size()) {
        const int weight = Weight(text[take]);
        if (weight > room) break;
        room -= weight;
        ++take;
    }
    if (take < text.size()) {
        text.truncate(take);
        NotTaken();
    }
    QMimeData cut;
    cut.setText(text);
    QPlainTextEdit::insertFromMimeData(&cut);
}

void LimitedTextEdit::Changed() {
    if (cutting_) return;
    QString text = toPlainText();
    const int count = Counted(text);
    if (max_ < 0 || filling_) {
        shown_ = count;
        return;
    }
    // A text longer than the limit that the program showed stays; it only takes no more.
    const int allowed = std::max(max_, shown_);
    if (count <= allowed) {
        shown_ = count;
        if (count < max_) said_ = false;
        return;
    }
    // Typed beyond the limit: what was typed last (just before the cursor) goes. The text is set
    // whole: taking a piece out of a long line in place lays the line out again at every step.
    int excess = count - allowed;
    qsizetype at = textCursor().position();
    qsizetype from = at;
    while (excess > 0 && from > 0) {
        --from;
        excess -= Weight(text[from]);
    }
    text.remove(from, at - from);
    at = from;
    while (excess > 0 && !text.isEmpty()) {  // the cursor at the start: the end goes
        excess -= Weight(text.back());
        text.chop(1);
    }
    cutting_ = true;
    {
        QSignalBlocker block(this);
        setPlainText(text);
        QTextCursor cursor = textCursor();
        cursor.setPosition(static_cast<int>(std::min(at, text.size())));
        setTextCursor(cursor);
    }
    cutting_ = false;
    shown_ = Counted(text);
    NotTaken();
}

}  // namespace corvanta

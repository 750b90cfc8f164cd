#include "platform/box_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace corvanta {

QString BoxText(const QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    for (QChar& ch : text) {
        switch (ch.unicode()) {
            case QChar::ParagraphSeparator:  // between two lines of the box
            case QChar::LineSeparator:       // a line break inside a line (Shift+Enter)
            case 0xFDD0:                     // the edges of a frame (a box holds none; as the toolkit reads them)
            case 0xFDD1:
                ch = QLatin1Char('\n');
                break;
            default: break;
        }
    }
    return text;
}

}  // namespace corvanta

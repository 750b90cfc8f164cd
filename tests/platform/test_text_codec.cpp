// Text at the screen boundary: numbers with a leading point stay whole in wrapping boxes, and the
// joiners that keep them whole never reach the test's bytes.
#include <QFont>
#include <QTextLayout>
#include <QTextOption>
// The screen boundary keeps every byte: what ToQt shows comes back from FromQt (and from the
// comment boxes' conversion) unchanged, the bytes Windows-1252 leaves undefined included.
#include <gtest/gtest.h>

#include <string>

#include <QPlainTextEdit>
#include <QTest>

#include "mainwin/ui/main_widgets.h"
#include "platform/box_text.h"
#include "platform/text_codec.h"

namespace corvanta {
namespace {

// The lines a wrapping box of the given width makes of text.
QStringList WrappedLines(const QString& text, int width) {
    QTextLayout layout(text, QFont("Liberation Sans", 9));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

TEST(NumbersInWrappingBoxes, APointStartingANumberNeverEndsALine) {
    const QString shown = CommentsToQt("Lift at .300 and .700 in, 2.02 valves");
    for (int width = 24; width <= 160; width += 2) {
        const QStringList lines = WrappedLines(shown, width);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString end = WithoutNumberJoins(lines[i]);
            EXPECT_FALSE(end.endsWith('.') && lines[i + 1].front().isDigit())
                << width << ": " << lines.join('|').toStdString();
        }
    }
}

TEST(NumbersInWrappingBoxes, TheTestKeepsItsOwnBytes) {
    for (const std::string text : {"Lift at .300 and .700\r\nseat .040 x 45", "1.5 in. and a.b", ".5", "ends with ."}) {
        EXPECT_EQ(text, CommentsFromQt(CommentsToQt(text)));
    }
    EXPECT_EQ(QString(".\u2060300 and 1.25"), KeepNumbersWhole(".300 and 1.25"));
}

TEST(TextCodec, EveryByteButTheLineBreaksComesBackUnchanged) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all.push_back(static_cast<char>(b));
    EXPECT_EQ(all, FromQt(ToQt(all)));
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const std::string one(1, static_cast<char>(undefined));
        EXPECT_EQ(QString(QChar(char16_t(undefined))), ToQt(one));
        EXPECT_EQ(one, FromQt(ToQt(one))) << int(undefined);
    }
    EXPECT_EQ("\x80\x9f", FromQt(QString::fromUtf16(u"\u20AC\u0178")));
    EXPECT_EQ("?", FromQt(QString::fromUtf16(u"\u4E2D"))) << "a character the code page lacks";
}

TEST(TextCodec, CommentsKeepTheirCrLfAndUndefinedBytes) {
    const std::string comments = "Ported by J. Smith\r\nBytes \x81\x8D\x8F\x90\x9D kept\r\n\r\nlast";
    EXPECT_EQ(comments, CommentsFromQt(CommentsToQt(comments)));
    EXPECT_EQ(QString("a\nb"), CommentsToQt("a\r\nb"));
}

// A box's text as typed: a no-break space stays one (the toolkit's plain text gives a blank), a line
// break made with Shift+Enter is a line break like Enter's.
TEST(TextCodec, ABoxsTextKeepsItsNoBreakSpacesAndEveryLineBreak) {
    QPlainTextEdit box;
    box.setPlainText(QString::fromUtf8("30\u00A0deg\ntop"));
    box.moveCursor(QTextCursor::End);
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&box, "cut");
    EXPECT_EQ(QString::fromUtf8("30\u00A0deg\ntop\ncut"), BoxText(&box));
    EXPECT_EQ("30\xA0" "deg\r\ntop\r\ncut", CommentsFromQt(BoxText(&box)));
}

}  // namespace
}  // namespace corvanta

// The screen boundary keeps every byte: what ToQt shows comes back from FromQt (and from the
// comment boxes' conversion) unchanged, the bytes Windows-1252 leaves undefined included.
#include <gtest/gtest.h>

#include <string>

#include "mainwin/ui/main_widgets.h"
#include "platform/text_codec.h"

namespace corvanta {
namespace {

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

}  // namespace
}  // namespace corvanta

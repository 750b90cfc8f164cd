// Text crosses into Qt only at the screen boundary: the core keeps the program's bytes
// (Windows-1252), the screens show Unicode.
#pragma once

#include <QString>
#include <string>

namespace corvanta {

// Windows-1252 bytes to Unicode; the program's CR line breaks become "\n". The bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
QString ToQt(const std::string& text);
// Unicode to Windows-1252 bytes; characters the code page lacks become "?". Every byte other than
// a line break comes back from ToQt unchanged.
std::string FromQt(const QString& text);

// Text for a wrapping box: a number written with a leading point (".300") is kept on one line by
// an invisible word joiner after the point (the toolkit's line breaking would part "." from
// "300"). WithoutNumberJoins takes the joiners out again before the text goes back to the core.
QString KeepNumbersWhole(const QString& text);
QString WithoutNumberJoins(const QString& text);

}  // namespace corvanta

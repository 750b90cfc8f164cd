// The text of a multi-line box as the user typed it. The toolkit's own plain text of a box gives a
// no-break space back as a blank, which would change a comment's bytes (0xA0) whenever a box is
// read; here every character stands as it is and only the line breaks become "\n".
#pragma once

#include <QString>

class QPlainTextEdit;

namespace corvanta {

QString BoxText(const QPlainTextEdit* box);

}  // namespace corvanta

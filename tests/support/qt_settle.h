// Helpers shared by the screen tests.
#pragma once

#include <QApplication>
#include <QString>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace corvanta::testing {

// Lets queued events, focus changes and deferred deletions run, as they would between two user actions.
inline void Settle() {
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace corvanta::testing

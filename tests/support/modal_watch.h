// Screen tests of modal windows: something to run on the next modal window of a type, from inside
// the nested loop that waits for it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace corvanta::testing {

// Runs check on the first shown modal window of type T while a nested loop waits for it; sets
// *seen when it ran. Returns the watch, which stops itself once it ran.
template <class T>
QTimer* WhenModal(std::function<void(T*)> check, bool* seen) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, check, seen]() {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            *seen = true;
            check(w);
        }
    });
    poll->start();
    return poll;
}

}  // namespace corvanta::testing

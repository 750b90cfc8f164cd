/*
 * Ties one window to another by planting a watch object in the tied window, which filters the
 * opener's events and closes the tied window once the opener is hidden. The watch is the only
 * record of a tie: queries look for it among a window's children, and it goes when that window is
 * destroyed.
 */
#include "platform/tied_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace corvanta {

namespace {

// Lives as a child of the tied window and watches its opener.
class OpenerWatch : public QObject {
public:
    OpenerWatch(QWidget* child, QWidget* opener) : QObject(child), child_(child), opener_(opener) {
        setObjectName("OpenerWatch");
        opener->installEventFilter(this);
    }
    ~OpenerWatch() override {
        if (opener_) opener_->removeEventFilter(this);
    }
    const QWidget* Opener() const { return opener_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A close request arrives while the opener is still visible and may yet be refused, so it
        // is the hide after it that counts. Minimising leaves the opener visible too.
        if (watched == opener_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close) &&
            !opener_->isVisible() && child_ && child_->isVisible())
            child_->close();
        return false;
    }

private:
    QPointer<QWidget> child_;
    QPointer<QWidget> opener_;
};

OpenerWatch* WatchOf(const QWidget* child) {
    // The class has no Q_OBJECT macro, so qobject_cast cannot find it.
    for (QObject* o : child->children())
        if (auto* w = dynamic_cast<OpenerWatch*>(o)) return w;
    return nullptr;
}

}  // namespace

void TieToOpener(QWidget* child, QWidget* opener) {
    if (!child || !opener || child == opener) return;
    if (OpenerWatch* old = WatchOf(child)) {
        if (old->Opener() == opener) return;
        // Its destructor takes the filter off the old opener, leaving one watch per window.
        delete old;
    }
    new OpenerWatch(child, opener);
    // Transient for its opener: the window system may keep it above the opener.
    child->winId();
    // Asking for the id creates the native window; until then windowHandle gives null.
    opener->winId();
    if (QWindow* w = child->windowHandle()) w->setTransientParent(opener->windowHandle());
}

bool HasTiedWindowUp(const QWidget* opener) {
    if (!opener) return false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (const OpenerWatch* w = WatchOf(top); w && w->Opener() == opener) return true;
    }
    return false;
}

}  // namespace corvanta

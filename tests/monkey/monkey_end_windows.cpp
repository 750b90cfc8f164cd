/*
 * Builds two small windows that refuse to close by themselves. A close request is ignored until
 * leaving_ is set, and only the questions behind the window's one button can set it, in the
 * stubborn variant alone. Each question runs its own event loop, so Leave waits in place for the
 * answer before it goes on.
 */
#include "monkey/monkey_end_windows.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvanta::monkey {

namespace {

class EndWindow : public QWidget {
public:
    explicit EndWindow(bool closable) : closable_(closable) {
        setObjectName(closable ? "MonkeyStubborn" : "MonkeyUnclosable");
        setWindowTitle(closable ? "Stubborn" : "Unclosable");
        // The window deletes itself once a close is accepted, so a pointer from OpenEndWindow must
        // not be used after that.
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("A window of the monkey's own checks."));
        auto* row = new QHBoxLayout;
        auto* leave = new QPushButton(closable ? "&Back" : "&Cancel");
        row->addWidget(leave);
        layout->addLayout(row);
        connect(leave, &QPushButton::clicked, this, [this]() { Leave(); });
        resize(320, 120);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (leaving_)
            event->accept();
        else
            event->ignore();
    }

private:
    QMessageBox::StandardButton Ask(const QString& title, const QString& text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(QMessageBox::Question, title, text, buttons, this);
        // A fixed name by which the question box can be told from other message boxes.
        box.setObjectName("MonkeyEndQuestion");
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    void Leave() {
        if (!closable_) {
            // The answer is dropped and leaving_ stays false, so closeEvent goes on refusing.
            Ask("Close This Window Anyway ?", "This window stays whatever the answer.", QMessageBox::Yes | QMessageBox::No);
            return;
        }
        const auto keep = Ask("Keep Changes ?", "Do you want to keep the changes?",
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (keep == QMessageBox::Yes) {
            QMessageBox box(QMessageBox::Information, "Out of Range", "A value is out of range: the window stays.",
                            QMessageBox::Ok, this);
            box.exec();
            return;
        }
        // Cancel leaves the window open; only No goes on to the second question.
        if (keep != QMessageBox::No) return;
        if (Ask("Close This Window Anyway ?", "The changes are undone.", QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return;
        // Must be set before close(), which calls closeEvent at once and would be refused
        // otherwise.
        leaving_ = true;
        close();
    }

    bool closable_;
    bool leaving_ = false;
};

}  // namespace

// Names must match exactly, including case. The window has no parent.
QWidget* OpenEndWindow(const QString& name) {
    if (name != "stubborn" && name != "unclosable") return nullptr;
    auto* w = new EndWindow(name == "stubborn");
    w->show();
    return w;
}

}  // namespace corvanta::monkey

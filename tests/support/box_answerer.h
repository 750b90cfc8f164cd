// Screen tests of real message boxes: every box that comes up while a BoxAnswerer lives is
// answered the way a user would, by a click on a button, by Enter, by the button's letter or by
// Alt and the letter, and what each box said is kept.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <vector>

namespace corvanta::testing {

class BoxAnswerer {
public:
    enum class Way { Click, Enter, Letter, AltLetter };

    // button: the button to press (Enter presses the box's default button, whatever it is).
    BoxAnswerer(QMessageBox::StandardButton button, Way way) : button_(button), way_(way) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this]() { Poll(); });
        poll_.start();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // The texts of the boxes answered so far, in order.
    const std::vector<QString>& Texts() const { return texts_; }
    const std::vector<QString>& Titles() const { return titles_; }
    // Boxes that did not go when answered (closed by the answerer after a second).
    int Stuck() const { return stuck_; }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        for (const QPointer<QMessageBox>& done : answered_) {
            if (done != box) continue;
            // A box that stays up after its answer did not take it: it goes by Esc, and is counted.
            if (++waited_ == 100) {
                ++stuck_;
                box->reject();
            }
            return;
        }
        waited_ = 0;
        answered_.emplace_back(box);
        texts_.push_back(box->text());
        titles_.push_back(box->windowTitle());
        QAbstractButton* b = box->button(button_);
        switch (way_) {
            case Way::Click:
                if (b) QTest::mouseClick(b, Qt::LeftButton);
                break;
            case Way::Enter: QTest::keyClick(box, Qt::Key_Return); break;
            case Way::Letter:
            case Way::AltLetter: {
                if (!b) break;
                const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
                if (mnemonic.isEmpty()) break;
                const Qt::Key key = mnemonic[0].key();
                if (way_ == Way::AltLetter) {
                    // Alt and the letter is a shortcut: it goes through the window, as the window system sends it.
                    box->activateWindow();
                    QTest::keyClick(box->windowHandle(), key, Qt::AltModifier);
                } else {
                    QTest::keyClick(box, key);
                }
                break;
            }
        }
    }

    QMessageBox::StandardButton button_;
    Way way_;
    QTimer poll_;
    std::vector<QPointer<QMessageBox>> answered_;
    std::vector<QString> texts_;
    std::vector<QString> titles_;
    int waited_ = 0;
    int stuck_ = 0;
};

}  // namespace corvanta::testing

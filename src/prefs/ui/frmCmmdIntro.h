// "Summary of Windows Commands": a one-screen lesson on entering specs, a mock-up of a spec screen
// with explanation labels and lines pointing at what they explain. Nothing typed here is kept; the
// practice text box takes as much as a comment box does.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "model/services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvanta {

class frmCmmdIntro : public QDialog {
    Q_OBJECT
public:
    // prompt: how the practice box says that a text beyond its limit was not taken.
    explicit frmCmmdIntro(Prompt& prompt, QWidget* parent = nullptr);

    QComboBox* cmbSpecData(int i) const { return i == 0 ? type_ : advance_; }
    QPlainTextEdit* Text1() const { return text1_; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    QPushButton* Command2() const { return cancel_; }
    QLabel* Label2(int i) const { return labels_[static_cast<size_t>(i)]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override {}  // Esc presses OK, which does nothing here
    void closeEvent(QCloseEvent* event) override;

private:
    struct Pointer {
        QWidget* from;
        QWidget* to;
    };
    QComboBox* type_ = nullptr;
    QComboBox* advance_ = nullptr;
    Prompt& prompt_;
    QPlainTextEdit* text1_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
    QPushButton* cancel_ = nullptr;
    std::array<QLabel*, 10> labels_{};
    std::vector<Pointer> pointers_;
};

}  // namespace corvanta

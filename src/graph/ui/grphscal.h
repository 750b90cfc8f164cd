// The Graph Scales dialog: the user's axis limits, AutoScaling on or off, the velocity preview.
#pragma once

#include <QWidget>
#include <array>

#include "graph/graph_scales.h"
#include "model/app_state.h"
#include "model/services.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class ScreenStack;

class grphscal : public QWidget {
    Q_OBJECT
public:
    grphscal(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);
    ~grphscal() override;

    void LoadAndShow();
    QLineEdit* Text1(int i) const { return text_[static_cast<size_t>(i)]; }
    QLabel* Label1() const { return preview_; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    void Ok();
    void AutoScaling(bool on);
    // The dialog closes: the typed limits are kept in ScaleLimits.
    void CloseDialog();

signals:
    void Repaint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Sync();
    void ReadBoxes();
    bool LeaveBox(int i);

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    ScalesView view_;
    std::array<QLabel*, kScaleBoxes> panel_{};
    std::array<QLineEdit*, kScaleBoxes> text_{};
    std::array<QPushButton*, 3> buttons_{};
    QLabel* preview_ = nullptr;
    QString old_text_;
    bool checking_ = false;
    bool closed_ = false;
};

}  // namespace corvanta

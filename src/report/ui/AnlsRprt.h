// The text report viewer: a long text in a scrolling box, printed with a page header.
#pragma once

#include <QWidget>
#include <string>

#include "model/app_state.h"
#include "model/services.h"
#include "platform/limited_text_edit.h"

class QPushButton;

namespace corvanta {

class AnlsRprt : public QWidget {
    Q_OBJECT
public:
    // kind: TextWindowKind (-1 read-me, -2 feature list, -3 filtered file list); text: lines joined
    // by CR LF, as Windows-1252 bytes.
    AnlsRprt(AppState& state, Prompt& prompt, Clock& clock, int kind, const std::string& text,
             QWidget* parent = nullptr);

    QPlainTextEdit* Text1() const { return text1_; }
    QPushButton* Command1(int i) const { return i == 0 ? print_ : cancel_; }
    // 0 Print, 1 Cancel.
    void Command1_Click(int index);
    int Kind() const { return kind_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Esc is the Cancel button, wherever the focus is in the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Activated();

    AppState& state_;
    Prompt& prompt_;
    Clock& clock_;
    int kind_;
    LimitedTextEdit* text1_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::string printer_font_ = "Arial";
};

// Shows the viewer modeless with text (the read-me and the feature list).
AnlsRprt* ShowTextViewer(AppState& state, Prompt& prompt, Clock& clock, int kind, const std::string& text,
                         QWidget* parent);

}  // namespace corvanta

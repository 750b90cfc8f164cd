// The About box: the product picture, name and version, with OK and Print.
#pragma once

#include <QDialog>
#include <array>

class QPushButton;
class QLabel;

namespace corvanta {

class Prompt;
class ScreenStack;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(ScreenStack& stack, Prompt& prompt, QWidget* parent = nullptr);
    ~frmAbout() override;

    // cmdOK(0) "OK" closes the box, cmdOK(1) "Print" prints it as shown on the program printer.
    void cmdOK_Click(int index);
    QPushButton* cmdOK(int index) const { return cmd_ok_[index]; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ScreenStack& stack_;
    Prompt& prompt_;
    std::array<QPushButton*, 2> cmd_ok_{};
};

// The picture of the splash window and the About box: air drawn through a port, painted.
class ProductPicture : public QWidget {
    Q_OBJECT
public:
    explicit ProductPicture(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvanta

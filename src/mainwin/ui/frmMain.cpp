#include "mainwin/ui/frmMain.h"

#include <QMdiArea>

#include "mainwin/main_caption.h"
#include "platform/text_codec.h"

namespace corvanta {

frmMain::frmMain(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setObjectName("frmMain");
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("MDIClient");
    mdi_->setBackground(QBrush(QColor(128, 128, 128)));
    setCentralWidget(mdi_);
    resize(1024, 740);
    RefreshCaption();
}

void frmMain::RefreshCaption() { setWindowTitle(ToQt(SetMainCaption(state_.files.TestTitle))); }

}  // namespace corvanta

// The main window: one multiple-document window that holds every child screen.
#pragma once

#include <QMainWindow>

#include "model/app_state.h"

class QMdiArea;

namespace corvanta {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(AppState& state, QWidget* parent = nullptr);

    // Renews the caption from the current test title.
    void RefreshCaption();
    QMdiArea* Mdi() const { return mdi_; }

private:
    AppState& state_;
    QMdiArea* mdi_;
};

}  // namespace corvanta

// What leaves the program: the system's file dialog, the system's opener of web addresses and
// documents, and the start of another program. Each goes to the real thing unless a test has set
// a stand-in for it (a test that drives the whole program answers them itself, so that it never
// waits on a dialog of the system or starts a browser, viewer or other program).
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace corvanta {

struct FileDialogAsk {
    QWidget* parent = nullptr;
    QString title;
    QString start;   // the folder, or the file, the dialog starts at
    QString filter;  // Qt's form: "Tests (*.vxq);;All Files (*)"
    bool save = false;
    bool confirm_overwrite = true;  // a save dialog asks before replacing a file
};

// The system's file dialog; an empty text when it was cancelled.
QString RunFileDialog(const FileDialogAsk& ask);
// The system's opener (browser, PDF viewer); false when it could not be started.
bool OpenOutside(const QUrl& url);
// Starts another program, detached from this one; false when it could not be started.
bool StartOutside(const QString& program, const QStringList& arguments);

// Tests: the stand-ins (an empty function puts the real thing back).
void SetFileDialogStandIn(std::function<QString(const FileDialogAsk&)> answer);
void SetOpenOutsideStandIn(std::function<bool(const QUrl&)> open);
void SetStartOutsideStandIn(std::function<bool(const QString&, const QStringList&)> start);

}  // namespace corvanta

/*
 * Passes file dialogs, opening and program starts to Qt unless a replacement function is held in
 * this file. Each call checks its own global first and, when it is set, returns that function's
 * answer unchanged without touching Qt. The three are independent, and each stays set until its
 * setter is called again.
 */
#include "platform/outside_stand_ins.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>

namespace corvanta {

namespace {

std::function<QString(const FileDialogAsk&)> g_file_dialog;
std::function<bool(const QUrl&)> g_open;
std::function<bool(const QString&, const QStringList&)> g_start;

}  // namespace

QString RunFileDialog(const FileDialogAsk& ask) {
    if (g_file_dialog) return g_file_dialog(ask);
    QFileDialog::Options options;
    // Qt asks before overwriting by default, so only the refusal needs a flag.
    if (!ask.confirm_overwrite) options |= QFileDialog::DontConfirmOverwrite;
    return ask.save ? QFileDialog::getSaveFileName(ask.parent, ask.title, ask.start, ask.filter, nullptr, options)
                    : QFileDialog::getOpenFileName(ask.parent, ask.title, ask.start, ask.filter, nullptr, options);
}

bool OpenOutside(const QUrl& url) {
    if (g_open) return g_open(url);
    return QDesktopServices::openUrl(url);
}

bool StartOutside(const QString& program, const QStringList& arguments) {
    if (g_start) return g_start(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void SetFileDialogStandIn(std::function<QString(const FileDialogAsk&)> answer) { g_file_dialog = std::move(answer); }
void SetOpenOutsideStandIn(std::function<bool(const QUrl&)> open) { g_open = std::move(open); }
void SetStartOutsideStandIn(std::function<bool(const QString&, const QStringList&)> start) {
    g_start = std::move(start);
}

}  // namespace corvanta

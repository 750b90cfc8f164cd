#include "library/ui/library_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QPointer>

#include "library/system_dialog.h"
#include "library/ui/Rtrvfile.h"
#include "library/ui/frmSaveFile.h"
#include "model/file_util.h"
#include "platform/outside_stand_ins.h"
#include "platform/screen_stack.h"
#include "platform/tied_window.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

template <typename Screen>
Screen* OnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<Screen*>(w); open && open->isVisible()) return open;
    return nullptr;
}

}  // namespace

void ShowOpenForm(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                  QWidget* parent) {
    if (Rtrvfile* open = OnScreen<Rtrvfile>()) {
        // One Open dialog at a time; it is laid out for the kind of file it was made for.
        if (open->property("FileKind").toInt() == app.fileio.FileKind) {
            open->ShowScreen();
            return;
        }
        open->close();
    }
    // A head or an engine is opened for the spec screen it was asked from: the dialog belongs to
    // that screen (above it, closing with it).
    QWidget* opener = nullptr;
    if (app.fileio.FileKind == kFileHead || app.fileio.FileKind == kFileEngine) {
        QWidget* active = stack.Active();
        if (active && active != parent && active->isVisible()) opener = active;
    }
    auto* dialog = new Rtrvfile(app, prompt, stack, hooks, parent);
    dialog->setProperty("FileKind", app.fileio.FileKind);
    dialog->ShowScreen();
    if (opener) TieToOpener(dialog, opener);
}

void ShowSaveForm(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                  QWidget* parent) {
    if (frmSaveFile* open = OnScreen<frmSaveFile>()) open->close();
    auto* dialog = new frmSaveFile(app, prompt, stack, hooks, parent);
    dialog->ShowScreen();
}

bool RunSaveAsDialog(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                     QWidget* parent) {
    app.fileio.FileKind = kFileTest;
    app.fileio.SaveMode = 0;
    app.fileio.UseWinDialog = 0;
    if (frmSaveFile* open = OnScreen<frmSaveFile>()) open->close();
    auto* dialog = new frmSaveFile(app, prompt, stack, hooks, parent);
    bool saved = false;
    QEventLoop loop;
    QObject::connect(dialog, &frmSaveFile::Finished, &loop, [&](bool s) {
        saved = s;
        loop.quit();
    });
    dialog->ShowScreen();
    loop.exec();
    return saved;
}

std::optional<std::string> RunSystemFileDialog(QWidget* parent, const SystemDialogRequest& request) {
    // Paths are the file system's own bytes; only names shown to the user are the program's text.
    QString start = QFile::decodeName(QByteArray::fromStdString(ToFsPath(request.initial_dir).string()));
    if (!request.file_name.empty())
        start = QDir(start).filePath(QFile::decodeName(QByteArray::fromStdString(request.file_name)));
    FileDialogAsk ask;
    ask.parent = parent;
    ask.title = ToQt(request.title);
    ask.start = start;
    ask.filter = ToQt(NameFiltersFromDialogFilter(request.filter));
    ask.save = request.save;
    // The program asks itself before it replaces a file.
    ask.confirm_overwrite = false;
    const QString chosen = RunFileDialog(ask);
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}

}  // namespace corvanta

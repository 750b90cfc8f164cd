#include "platform/program_icon.h"

#include <QApplication>
#include <QFileInfo>

namespace corvanta {

QIcon ProgramIcon(const std::filesystem::path& install) {
    const QString file = QString::fromStdString((install / "corvanta.svg").string());
    if (!QFileInfo(file).isReadable()) return {};
    QIcon icon(file);
    // The SVG is drawn at any size; a missing image plug-in gives an icon that draws nothing.
    if (icon.pixmap(32, 32).isNull()) return {};
    return icon;
}

bool SetProgramIcon(const std::filesystem::path& install) {
    const QIcon icon = ProgramIcon(install);
    if (icon.isNull()) return false;
    QApplication::setWindowIcon(icon);
    return true;
}

}  // namespace corvanta

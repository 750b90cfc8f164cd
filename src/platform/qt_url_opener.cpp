#include "platform/qt_url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace corvanta {

bool QtUrlOpener::OpenUrl(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) return false;
    return QDesktopServices::openUrl(url);
}

bool QtUrlOpener::OpenDocument(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace corvanta

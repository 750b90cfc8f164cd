#include "platform/qt_url_opener.h"

#include <QByteArray>
#include <QFile>
#include <QUrl>

#include "platform/outside_stand_ins.h"

namespace corvanta {

bool QtUrlOpener::OpenUrl(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) return false;
    return OpenOutside(url);
}

bool QtUrlOpener::OpenDocument(const std::filesystem::path& file) {
    // The system's opener starts for any path and reports success: only a file is handed to it.
    if (KindOfDocument(file) != DocumentKind::File) return false;
    return OpenOutside(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file.string()))));
}

}  // namespace corvanta

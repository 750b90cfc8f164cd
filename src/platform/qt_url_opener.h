// The system's opener of web addresses and documents (the user's browser and PDF viewer).
#pragma once

#include "prefs/web_manuals.h"

namespace corvanta {

class QtUrlOpener : public UrlOpener {
public:
    bool OpenUrl(const std::string& address) override;
    bool OpenDocument(const std::filesystem::path& file) override;
};

}  // namespace corvanta

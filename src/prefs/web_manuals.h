// The Help menu's ways out of the program: the maker's web site, the PDF manuals and the feature
// list. Addresses and documents are handed to the system's opener only; nothing is searched for
// or started by path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/services.h"

namespace corvanta {

// Opens a web address or a document with the system's own handler. False when the system has no
// handler for it or the handler could not be started; OpenDocument is false too for a path that is
// not a file (missing, a folder).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool OpenUrl(const std::string& address) = 0;
    virtual bool OpenDocument(const std::filesystem::path& file) = 0;
};

// What a path is as a document to open: a file (links followed), nothing at all, or something
// else (a folder, a device).
enum class DocumentKind { File, Missing, NotAFile };
DocumentKind KindOfDocument(const std::filesystem::path& file);

// The addresses of the installation (TEXT\WEBLINKS.TXT): line 1 the maker's web site, line 2 the
// PDF reader's download page. Only http and https addresses are taken; anything else is "".
struct WebLinks {
    std::string maker;
    std::string reader_download;
};
WebLinks ReadWebLinksBytes(std::string_view bytes);
WebLinks ReadWebLinks(const std::filesystem::path& install);
bool IsWebAddress(const std::string& address);

// ShowWebPage: the viewing note, then the page in the system's browser. An address that is not set
// (or not http/https) is never opened: the user is told no address is set.
void ShowWebPage(Prompt& prompt, UrlOpener& opener, const std::string& address, const std::string& site_name);
std::string WebNoteText(const std::string& site_name);
std::string WebFailedText(const std::string& address);
inline constexpr const char* kNoWebAddressText =
    "No web address is set for this in the installation (TEXT\\WEBLINKS.TXT), so no page is opened.";

// ShowManual: the manual TEXT\<name>.pdf of the install folder in the system's PDF viewer; the
// viewing note follows once the viewer has taken it. A manual that is missing or is no file (a
// folder) is said to be so, and nothing is opened. When no viewer opens it, one box says so, where
// the manual is, and where a reader can be had (links.reader_download, when set).
void ShowManual(Prompt& prompt, UrlOpener& opener, const std::filesystem::path& install, const std::string& name,
                const WebLinks& links);
inline constexpr const char* kManualNoteText =
    "When finished viewing the manual in Acrobat, click in the [x] box in the upper right corner of Acrobat to "
    "return to the Corvanta.";
std::string ManualMissingText(const std::string& name);
std::string ManualNotAFileText(const std::string& name);
std::string NoPdfViewerText(const std::string& file, const std::string& reader_download);

// LoadProFeatures: the text of text\pro-feat.txt (each line after a line break), or nothing after
// the message "Pro-Feat.txt file not found.".
std::optional<std::string> LoadProFeatures(Prompt& prompt, const std::filesystem::path& install);
inline constexpr const char* kNoFeaturesText = "Pro-Feat.txt file not found.";

}  // namespace corvanta

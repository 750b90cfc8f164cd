/*
 * Turns the files in the installation's TEXT folder into web pages, manuals and a feature list for
 * the user. Links are read and filtered first, then handed to ShowWebPage or ShowManual, which
 * leave the launching to the opener and report the outcome through the prompt. Nothing is kept
 * between calls, so each request reads the folder afresh.
 */
#include "prefs/web_manuals.h"

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

bool IsWebAddress(const std::string& address) {
    const std::string low = LCase(Trim(address));
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (low.size() > s.size() && low.compare(0, s.size(), s) == 0) {
            // No blanks or control characters inside an address.
            for (char c : Trim(address))
                if (static_cast<unsigned char>(c) <= ' ') return false;
            return true;
        }
    }
    return false;
}

WebLinks ReadWebLinksBytes(std::string_view bytes) {
    WebLinks links;
    LineReader in(bytes);
    std::string line;
    // Next runs before the address test, so a blank or unusable first line is still used up and
    // the second line keeps its meaning.
    if (in.Next(line) && IsWebAddress(line)) links.maker = Trim(line);
    if (in.Next(line) && IsWebAddress(line)) links.reader_download = Trim(line);
    return links;
}

WebLinks ReadWebLinks(const fs::path& install) {
    std::string bytes;
    // An unreadable file gives two empty links, which ShowWebPage and NoPdfViewerText both treat
    // as not set.
    if (ReadWholeFile(FindNoCase(install / "TEXT" / "WEBLINKS.TXT"), bytes, 16 * 1024) != ReadStatus::Ok) return {};
    return ReadWebLinksBytes(bytes);
}

std::string WebNoteText(const std::string& site_name) {
    return "When you are finished viewing the '" + site_name +
           "' web site, click on the [X] box in the upper right corner to return to the Corvanta.";
}

std::string WebFailedText(const std::string& address) {
    return "We could not locate Internet Explorer on your computer.  Use your normal web browser and visit:\r\r    " +
           address + "\r\rTo see any info on recent updates on this and other Vestrel products.";
}

void ShowWebPage(Prompt& prompt, UrlOpener& opener, const std::string& address, const std::string& site_name) {
    if (!IsWebAddress(address)) {
        prompt.Message(kNoWebAddressText, "", Buttons::OK);
        return;
    }
    prompt.Message(WebNoteText(site_name), "", Buttons::OK);
    // The note is already up by now, so a failed start adds a second box with the address to type
    // by hand.
    if (!opener.OpenUrl(Trim(address))) prompt.Message(WebFailedText(Trim(address)), "", Buttons::OK);
}

DocumentKind KindOfDocument(const fs::path& file) {
    // The error_code form keeps a failed lookup from throwing; a status that could not be had at
    // all counts as Missing.
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return DocumentKind::Missing;
    return fs::is_regular_file(st) ? DocumentKind::File : DocumentKind::NotAFile;
}

std::string ManualMissingText(const std::string& name) {
    return "The manual TEXT\\" + name + ".pdf is not in this installation.";
}

std::string ManualNotAFileText(const std::string& name) {
    return "The manual TEXT\\" + name +
           ".pdf of this installation is not a document (it is a folder or another item that is not a file), so "
           "it can not be shown.";
}

std::string NoPdfViewerText(const std::string& file, const std::string& reader_download) {
    std::string text = "No program on this computer could show the manual, a PDF document:\r\r    " + file +
                       "\r\rOpen that file with the PDF viewer you use, or install one";
    if (IsWebAddress(reader_download)) return text + "; a free reader is offered at:\r\r    " + Trim(reader_download);
    return text + ".";
}

void ShowManual(Prompt& prompt, UrlOpener& opener, const fs::path& install, const std::string& name,
                const WebLinks& links) {
    const fs::path file = FindNoCase(install / "TEXT" / (name + ".pdf"));
    // True means the user has been told and the caller must stop. The disk is looked at anew on
    // each call, which is why it can be asked again after a failed opening.
    auto said_not_there = [&]() {
        switch (KindOfDocument(file)) {
            case DocumentKind::File: return false;
            case DocumentKind::Missing: prompt.Message(ManualMissingText(name), "", Buttons::OK); return true;
            case DocumentKind::NotAFile: prompt.Message(ManualNotAFileText(name), "", Buttons::OK); return true;
        }
        return false;
    };
    if (said_not_there()) return;
    if (opener.OpenDocument(file)) {
        prompt.Message(kManualNoteText, "", Buttons::OK);
        return;
    }
    // Gone (or replaced) meanwhile: that is the reason, not a missing viewer.
    if (said_not_there()) return;
    prompt.Message(NoPdfViewerText(file.string(), links.reader_download), kAppTitle, Buttons::OK, Icon::Exclamation);
}

std::optional<std::string> LoadProFeatures(Prompt& prompt, const fs::path& install) {
    std::string bytes;
    if (ReadWholeFile(FindNoCase(install / "TEXT" / "pro-feat.txt"), bytes, 256 * 1024) != ReadStatus::Ok) {
        prompt.Message(kNoFeaturesText, "", Buttons::OK);
        return std::nullopt;
    }
    // Every line brings its own break, so "a" and "b" give "\r\na\r\nb". An empty file gives an
    // empty text, which still differs from nullopt.
    std::string text;
    LineReader in(bytes);
    std::string line;
    while (in.Next(line)) text += "\r\n" + line;
    return text;
}

}  // namespace corvanta

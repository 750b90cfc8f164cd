// The program's own text readers of the preferences, help and notices, on any bytes: a help page
// (title and joined body), the start-up notice, the web links, and the preferences file as the
// Preferences screen loads it. Rules: a page's body holds no line feed and no more text than the
// page; the notice always has its sixteen lines; a web link is empty or an http(s) address without
// blanks; every list of the screen shows an item of its own or none.
#include <cstdint>
#include <string>

#include "prefs/help_pages.h"
#include "prefs/notices.h"
#include "prefs/prefs_form.h"
#include "prefs/web_manuals.h"
#include "support/fuzz_support.h"

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    {
        std::string title = "kept", text;
        ReadTextFileBytes(input, title, text);
        FUZZ_RULE(text.find('\n') == std::string::npos);
        FUZZ_RULE(text.size() <= 2 * input.size());
        FUZZ_RULE(title.size() <= input.size() || title == "kept");
    }
    {
        const NoticeView v = StartupNoticeFromBytes(input);
        size_t breaks = 0;
        for (size_t at = 0; (at = v.text.find("\r\n", at)) != std::string::npos; at += 2) ++breaks;
        FUZZ_RULE(breaks >= 16);
        FUZZ_RULE(v.text.size() <= input.size() + 32);
    }
    {
        const WebLinks links = ReadWebLinksBytes(input);
        for (const std::string* a : {&links.maker, &links.reader_download}) {
            FUZZ_RULE(a->empty() || IsWebAddress(*a));
            FUZZ_RULE(a->find(' ') == std::string::npos);
        }
    }
    {
        const std::string bytes(input);
        Preferences prefs;
        PrefsForm form;
        LoadPrefsFormText(&bytes, prefs, form);
        const auto& table = PrefSettingTable();
        for (int i = 0; i < kPrefListCount; ++i) {
            const int v = form.list[static_cast<size_t>(i)];
            FUZZ_RULE(v == -1 || (v >= 0 && v < static_cast<int>(table[static_cast<size_t>(i)].items.size())));
        }
        FUZZ_RULE(form.SpecData[4] == prefs.AltDataPath);
        FUZZ_RULE(form.LoadedUnits == prefs.PrefValues[18]);
    }
    return 0;
}

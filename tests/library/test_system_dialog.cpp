// The program's filter text of the system file dialog in the toolkit's form.
#include <gtest/gtest.h>

#include "library/system_dialog.h"

namespace corvanta {
namespace {

TEST(SystemDialogFilter, ProgramFiltersBecomeNameFilters) {
    struct Case {
        const char* filter;
        const char* expected;
    } table[] = {
        {"All Files (*.*)|*.*", "All Files (*)"},  // every file, also those without an extension
        {"Text Files (*.txt)|*.txt|All Files (*.*)|*.*", "Text Files (*.txt);;All Files (*)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"Tests|", "Tests (*)"},
        {"|*.vxq", "*.vxq (*.vxq)"},
        {"Odd", "Odd (*)"},
        {"", ""},
    };
    for (const auto& c : table) EXPECT_EQ(NameFiltersFromDialogFilter(c.filter), c.expected) << c.filter;
    EXPECT_EQ(NameFiltersFromDialogFilter(kAllFilesFilter), "All Files (*)");
}

}  // namespace
}  // namespace corvanta

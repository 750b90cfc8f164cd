/*
 * Geometry and prompt helpers for printing a screen as a picture; they keep no state, and the
 * comment prompt takes its wording from the shared texts.
 */
#include "specs/screen_print.h"

#include "model/spec_tables.h"

namespace corvanta {

PageOrientation PictureOrientation(double width, double height) {
    return height >= width ? PageOrientation::Portrait : PageOrientation::Landscape;
}

FittedSize FitPictureToPage(double picture_width, double picture_height, double page_width, double page_height) {
    FittedSize out;
    // The negated tests also catch NaN; such a size returns 0 by 0 before any division.
    if (!(picture_width > 0) || !(picture_height > 0) || !(page_width > 0) || !(page_height > 0)) return out;
    const double picture_ratio = picture_width / picture_height;
    const double page_ratio = page_width / page_height;
    // A 4 by 3 picture on an 8 by 10 page has ratio 1.33 against 0.8, so it gets width 8 and
    // height 6.
    if (picture_ratio >= page_ratio) {
        out.width = page_width;
        out.height = page_width / picture_ratio;
    } else {
        out.height = page_height;
        out.width = page_height * picture_ratio;
    }
    return out;
}

std::optional<std::string> AskPrintComment(Prompt& prompt, const std::string& title) {
    // Only Cancel stops: OK on an emptied box prints without a comment, as the box says.
    return prompt.Input(SharedTexts().PrintCommentPrompt, title, " ");
}

std::string PrintedCommentLine(const std::string& comment) { return "Printed Comment: " + comment; }

}  // namespace corvanta

// Printing a spec screen as a picture of itself: the comment asked for first, and how the
// picture is turned and scaled to fill the printable page.
#pragma once

#include <optional>
#include <string>

#include "model/services.h"

namespace corvanta {

enum class PageOrientation { Portrait, Landscape };

// Portrait when the picture is at least as tall as it is wide, else landscape.
PageOrientation PictureOrientation(double width, double height);

struct FittedSize {
    double width = 0;
    double height = 0;
};

// The largest size with the picture's proportions that fits the printable area: the full width
// when the picture is at least as wide (for its height) as the area, else the full height.
FittedSize FitPictureToPage(double picture_width, double picture_height, double page_width, double page_height);

// Asks for the comment printed with a screen (prompt PrintCommentPrompt, default one blank).
// nullopt when the printing is to be abandoned (Cancel); OK on an emptied box gives "" (no comment).
std::optional<std::string> AskPrintComment(Prompt& prompt, const std::string& title);

// The help line of the test options screen while it is printed.
std::string PrintedCommentLine(const std::string& comment);

}  // namespace corvanta

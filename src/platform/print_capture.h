// A screen prints a picture of itself: the window is captured into an image and the image is
// printed as large as the page allows, the page turned to landscape for a wide picture.
#pragma once

#include <QImage>
#include <QString>

class QPrinter;
class QWidget;

namespace corvanta {

// A picture of the whole window of form: its caption bar (drawn from the window title), its menu
// bar and contents, and a border.
QImage GrabFormImage(QWidget* form);

// Prints picture on the printer: portrait when it is at least as tall as wide, else landscape,
// scaled with its proportions kept to fill the printable width or height, at the top left of the
// page. Ends the printer document. False when nothing could be printed.
bool PrintPictureFitted(QPrinter& printer, const QImage& picture);

// The printer the program's print commands use; the printer set-up command chooses it.
QPrinter& ProgramPrinter();

// Prints picture fitted into a PDF file of its own, without a dialog (A4 pages); for checking the
// fitting, never a print command's path.
bool PrintPictureToPdf(const QString& path, const QImage& picture);

}  // namespace corvanta

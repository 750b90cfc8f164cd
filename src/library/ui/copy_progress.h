// The progress box of a long category copy: the copy runs on a worker thread, the box shows how
// much of it is done and its Stop button ends it.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "library/category_folders.h"

namespace corvanta {

// Runs work on a worker thread and returns once it has ended. Meanwhile the screens stay drawn and
// a modal box (objectName "CopyProgress") titled caption shows progress.bytes_done of
// progress.bytes_total; its Stop button (or Esc) sets progress.stop and the box says so until the
// work has cleaned up and ended. A copy that ends within a moment shows no box.
void RunCopyWithProgress(QWidget* parent, const std::string& caption, CopyProgress& progress,
                         const std::function<void()>& work);

}  // namespace corvanta

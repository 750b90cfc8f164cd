/*
 * Runs the copy on a worker thread while a local event loop keeps the screens alive. A timer polls
 * the shared progress every 50 ms, moves the bar, and ends the loop once the worker has set done.
 */
#include "library/ui/copy_progress.h"

#include <QEventLoop>
#include <algorithm>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/text_codec.h"

namespace corvanta {

void RunCopyWithProgress(QWidget* parent, const std::string& caption, CopyProgress& progress,
                         const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&]() {
        work();
        done = true;
    });

    QProgressDialog box(parent);
    box.setObjectName("CopyProgress");
    box.setWindowTitle(ToQt(caption));
    box.setLabelText(ToQt(caption + " ..."));
    box.setCancelButtonText("Stop");
    box.setWindowModality(Qt::ApplicationModal);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setRange(0, 1000);
    box.setMinimumDuration(300);
    box.setMinimumWidth(box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160);  // the caption whole
    box.setValue(0);
    QObject::connect(&box, &QProgressDialog::canceled, &box, [&]() {
        progress.stop = true;
        box.setLabelText("Stopping, and removing what was copied ...");
        // Cancelling makes the box hide itself; it is shown again because the worker still has to
        // finish.
        box.show();
    });

    QEventLoop loop;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&]() {
        if (done) {
            loop.quit();
            return;
        }
        const std::uint64_t total = progress.bytes_total;
        const std::uint64_t copied = progress.bytes_done;
        // Parts per thousand: 3000 of 8000 bytes give 375. A zero total is skipped, and min holds
        // the bar at 1000.
        if (total > 0 && !progress.stop) box.setValue(static_cast<int>(std::min<std::uint64_t>(copied, total) * 1000 / total));
    });
    timer.start();
    if (!done) loop.exec();
    timer.stop();
    // The worker uses this function's locals by reference, so it must end before they go.
    worker.join();
    box.hide();
}

}  // namespace corvanta

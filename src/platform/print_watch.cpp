/*
 * Holds the current watch unowned, so it must outlive its use.
 */
#include "platform/print_watch.h"

namespace corvanta {

namespace {
PrintWatch* g_watch = nullptr;
}

void SetPrintWatchForTests(PrintWatch* watch) { g_watch = watch; }

PrintWatch* ActivePrintWatch() { return g_watch; }

}  // namespace corvanta

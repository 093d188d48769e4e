// `casino` under Node.js (the browser build's command line): no display to open a window on,
// so the bare command plays the tour, as natively on a machine without a display.

#include "app/window.h"

namespace casino::app {

bool displayAvailable() { return false; }

int runWindow(const CommonOptions&) { return 1; }

}  // namespace casino::app

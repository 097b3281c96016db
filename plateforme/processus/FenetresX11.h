#pragma once

// The few X11 window queries of the process utilities, through XCB. Without XCB at build time, or
// without a reachable display, they answer "unknown" (0, false).

namespace quillane_x11 {

// _NET_WM_PID of the window named by the root's _NET_ACTIVE_WINDOW; 0 when unknown.
int DonnePidFenetreActive();
// Asks the window manager (_NET_ACTIVE_WINDOW client message) to activate the first window of
// _NET_CLIENT_LIST whose _NET_WM_PID is `pid`; false when there is none or no display.
bool ActiveFenetreDuProcessus(int pid);

} // namespace quillane_x11

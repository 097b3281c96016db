#pragma once

// The close button of a window as a window manager reports it: the WM_DELETE_WINDOW message of the
// ICCCM's WM_PROTOCOLS, sent to the window on the X display `affichage`. Apart from the rest of the
// tests' support: Xlib's headers define names (Bool, Status, None …) that clash with Qt's.

// False when the display cannot be opened or the message not sent.
bool EnvoieDemandeFermetureX11(const char* affichage, unsigned long fenetre);

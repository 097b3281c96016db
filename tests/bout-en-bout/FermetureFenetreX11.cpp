/*
 * Opens its own brief connection to the display, sends one window the request to close, and waits
 * for the server to have handled it before disconnecting.
 */
#include "FermetureFenetreX11.h"

#include <X11/Xlib.h>

bool EnvoieDemandeFermetureX11(const char* affichage, unsigned long fenetre) {
    Display* serveur = XOpenDisplay(affichage);
    if (!serveur)
        return false;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = fenetre;
    message.xclient.message_type = XInternAtom(serveur, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(serveur, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // Success means only that the event could be sent, not that the window closed.
    const bool envoye = XSendEvent(serveur, fenetre, False, NoEventMask, &message) != 0;
    XSync(serveur, False);
    XCloseDisplay(serveur);
    return envoye;
}

/*
 * Finds which process owns the active X11 window, or activates a window of a given process, by
 * reading properties of the root and client windows through XCB. Each call opens its own
 * connection, closed when its ConnexionX11 goes out of scope, so nothing is kept between calls.
 * Properties arrive as lists of 32-bit values, and an empty list stands for a failed or refused
 * read. Built without QUILLANE_AVEC_XCB, both functions return constants.
 */
#include "processus/FenetresX11.h"

#ifdef QUILLANE_AVEC_XCB

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A client list longer than this is not worth walking.
constexpr std::uint32_t kMaxFenetres = 4096;

// Owns one connection. The root window is set only along with the connection, so callers must
// check EstOuverte() before they read an atom or a property.
class ConnexionX11 {
public:
    ConnexionX11() {
        // No display: do not even try (xcb_connect would look for the default one).
        const char* affichage = std::getenv("DISPLAY");
        if (!affichage || !*affichage)
            return;
        int ecran = 0;
        xcb_connection_t* connexion = xcb_connect(nullptr, &ecran);
        // xcb_connect reports failure through the connection's error state, not through null, and
        // even a failed connection has to be released with xcb_disconnect.
        if (xcb_connection_has_error(connexion)) {
            xcb_disconnect(connexion);
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connexion));
        // With DISPLAY=":0.1", ecran is 1 and the loop advances once; `rem` stops it when the
        // number exceeds the screens present.
        for (int i = 0; i < ecran && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem) {
            xcb_disconnect(connexion);
            return;
        }
        maConnexion = connexion;
        maRacine = it.data->root;
    }
    ~ConnexionX11() {
        if (maConnexion)
            xcb_disconnect(maConnexion);
    }
    ConnexionX11(const ConnexionX11&) = delete;
    ConnexionX11& operator=(const ConnexionX11&) = delete;

    bool EstOuverte() const { return maConnexion != nullptr; }
    xcb_connection_t* DonneConnexion() const { return maConnexion; }
    xcb_window_t DonneRacine() const { return maRacine; }

    // The argument 1 is only_if_exists: a name that no client has interned gives XCB_ATOM_NONE
    // instead of creating an atom, and LisPropriete then answers with an empty list.
    xcb_atom_t DonneAtome(const char* nom) const {
        xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(maConnexion, 1, static_cast<std::uint16_t>(std::strlen(nom)), nom);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reponse(
            xcb_intern_atom_reply(maConnexion, cookie, nullptr), &std::free);
        return reponse ? reponse->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    // The 32-bit values of a property of the given type; empty when absent or of another form.
    std::vector<std::uint32_t> LisPropriete(xcb_window_t fenetre, xcb_atom_t propriete, xcb_atom_t type,
                                            std::uint32_t maxValeurs) const {
        std::vector<std::uint32_t> valeurs;
        if (propriete == XCB_ATOM_NONE)
            return valeurs;
        // Offset and length count 32-bit units, so maxValeurs is directly the largest number of
        // values returned.
        xcb_get_property_cookie_t cookie =
            xcb_get_property(maConnexion, 0, fenetre, propriete, type, 0, maxValeurs);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reponse(
            xcb_get_property_reply(maConnexion, cookie, nullptr), &std::free);
        if (!reponse || reponse->type != type || reponse->format != 32)
            return valeurs;
        const int octets = xcb_get_property_value_length(reponse.get());
        if (octets <= 0)
            return valeurs;
        // The data belong to the reply, which is freed on return, hence the copy. The length is in
        // bytes: 12 bytes make 3 values.
        const auto* donnees = static_cast<const std::uint32_t*>(xcb_get_property_value(reponse.get()));
        valeurs.assign(donnees, donnees + octets / 4);
        return valeurs;
    }

    int DonnePidFenetre(xcb_window_t fenetre, xcb_atom_t atomePid) const {
        const std::vector<std::uint32_t> pid = LisPropriete(fenetre, atomePid, XCB_ATOM_CARDINAL, 1);
        // A value above 0x7fffffff would not fit in an int, so it counts as unknown, like a
        // missing property.
        return pid.empty() || pid[0] > 0x7fffffffu ? 0 : static_cast<int>(pid[0]);
    }

private:
    xcb_connection_t* maConnexion = nullptr;
    xcb_window_t maRacine = 0;
};

} // namespace

namespace quillane_x11 {

int DonnePidFenetreActive() {
    ConnexionX11 x11;
    if (!x11.EstOuverte())
        return 0;
    const std::vector<std::uint32_t> active =
        x11.LisPropriete(x11.DonneRacine(), x11.DonneAtome("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
    if (active.empty() || active[0] == 0)
        return 0;
    return x11.DonnePidFenetre(active[0], x11.DonneAtome("_NET_WM_PID"));
}

bool ActiveFenetreDuProcessus(int pid) {
    if (pid <= 0)
        return false;
    ConnexionX11 x11;
    if (!x11.EstOuverte())
        return false;
    const xcb_atom_t atomeActive = x11.DonneAtome("_NET_ACTIVE_WINDOW");
    const xcb_atom_t atomePid = x11.DonneAtome("_NET_WM_PID");
    // Without these atoms no window could be matched to a pid and the message would have no type.
    if (atomeActive == XCB_ATOM_NONE || atomePid == XCB_ATOM_NONE)
        return false;
    const std::vector<std::uint32_t> fenetres = x11.LisPropriete(
        x11.DonneRacine(), x11.DonneAtome("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, kMaxFenetres);
    for (const std::uint32_t fenetre : fenetres) {
        if (x11.DonnePidFenetre(fenetre, atomePid) != pid)
            continue;
        xcb_client_message_event_t evenement;
        std::memset(&evenement, 0, sizeof evenement);
        evenement.response_type = XCB_CLIENT_MESSAGE;
        evenement.format = 32;
        evenement.window = fenetre;
        evenement.type = atomeActive;
        evenement.data.data32[0] = 2; // source: a pager, so that the window manager obeys
        evenement.data.data32[1] = XCB_CURRENT_TIME;
        // The event goes to the root with the substructure masks, which is where a window manager
        // listens. The checked form waits for the server's answer: true means that the server
        // accepted the event, not that the window was activated.
        xcb_void_cookie_t cookie =
            xcb_send_event_checked(x11.DonneConnexion(), 0, x11.DonneRacine(),
                                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                   reinterpret_cast<const char*>(&evenement));
        xcb_generic_error_t* erreur = xcb_request_check(x11.DonneConnexion(), cookie);
        const bool envoye = erreur == nullptr;
        std::free(erreur);
        return envoye;
    }
    return false;
}

} // namespace quillane_x11

#else

namespace quillane_x11 {

int DonnePidFenetreActive() {
    return 0;
}

bool ActiveFenetreDuProcessus(int) {
    return false;
}

} // namespace quillane_x11

#endif

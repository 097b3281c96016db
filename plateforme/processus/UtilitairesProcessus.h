#pragma once

// Other processes and the document identifier.
//
// Processes are read from /proc (comm, exe, cmdline); the active window and the activation of
// another program's window use the X11 properties _NET_ACTIVE_WINDOW, _NET_WM_PID and
// _NET_CLIENT_LIST when the program was built with XCB and a display is reachable. Where nothing can
// be known (Wayland without X11, a process of another user, no such process) the answers are
// "unknown": 0, an empty string, false. No function throws.
//
// The document identifier names a text in a host application: three fields, in this order,
//     ApplicationID="…";TitreTexte="…";TexteID="…";
// A backslash stands before every '"', '\' and ';' inside a value, so that no value can end its
// field early or forge another key. The reader takes the first field of each key and gives nothing
// for a malformed identifier.
//
// This module is built into the program and into its connector plug-in (each has its own copy, hence
// its own activation hook).

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/ImageCommune.h"

#include <functional>

// The identifier of the program, as its own documents' identifiers carry it.
inline constexpr const char* kIdentifiantApplicationQuillane = "com.tolvane.Quillane";

// ---- Processes

// The process of the active window; 0 when unknown.
int DonneApplicationActive();
// Whether a process with this identifier runs (whoever owns it).
bool ProcessusExiste(int pid);
// The identifier of a running application: kIdentifiantApplicationQuillane for this process, the
// file name of the executable for the others (the command name when the executable cannot be read).
// Empty when no such process runs.
UniChaine DonneIdentifiantApplicationPourPid(int pid);
// The name of a running application: the file name of its executable, else of the first word of its
// command line, else its command name. Empty when no such process runs.
UniChaine DonneNomApplicationPourPid(int pid);
// The executable of a process; empty when it cannot be read (another user's process).
UniChemin DonneCheminExecutablePourPid(int pid);
// The version of the application: the build's version for this program, else the version of the
// Debian package that owns the executable. Empty when unknown.
UniChaine DonneVersionApplicationPourPid(int pid);
// The same, for callers that want the short form.
UniChaine DonneVersionCourteApplicationPourPid(int pid);

// Activates this program: runs the hook installed by the application shell (nothing without one).
void ActiveApplication();
void MetsActivationApplication(std::function<void()> activation);
// Brings the first window of the process to the front; this process through ActiveApplication.
// False when it could not be done.
bool ActiveApplicationPourPid(int pid);
// The same for the first running process with that identifier.
bool ActiveApplicationPourIdentifiant(const UniChaine& identifiant);

// ---- Paths

// The path of a file URL ("file:///…", or "file://localhost/…"), percent escapes decoded; empty for
// any other URL or when the path would hold a NUL. Bytes that are not UTF-8 are kept as UniChemin
// keeps them (UniChemin(chemin).Natif() gives the name back).
UniChaine DonneCheminDepuisURL(const UniChaine& url);
// The user's home folder ($HOME when absolute, else the password database); empty when unknown.
UniChaine DonneDossierUtilisateur();

// ---- Document identifier

// The identifier with the identifier of the process's application (empty when none runs).
UniChaine ComposeIdentificateurDocument(int pid, const UniChaine& titre, const UniChaine& texteID);
UniChaine ComposeIdentificateurDocumentPourApplication(const UniChaine& applicationID, const UniChaine& titre,
                                                       const UniChaine& texteID);
// The value of one field; empty when the field is absent or the identifier malformed.
UniChaine DonneApplicationIDDansIdentificateur(const UniChaine& identificateur);
UniChaine DonneTitreTexteDansIdentificateur(const UniChaine& identificateur);
UniChaine DonneTexteIDDansIdentificateur(const UniChaine& identificateur);
// The value of any key; false when the identifier is malformed or has no such key.
bool DonneChampIdentificateur(const UniChaine& identificateur, const UniChaine& cle, UniChaine& valeur);

// ---- The names the connector agents use

// The same operations under the names the agents and entry points call them by; one implementation.
inline UniChaine ConstruisIdentificateurDocument(int pid, const UniChaine& titre, const UniChaine& texteID) {
    return ComposeIdentificateurDocument(pid, titre, texteID);
}
inline UniChaine DonneTitreTexteIdentificateur(const UniChaine& identificateur) {
    return DonneTitreTexteDansIdentificateur(identificateur);
}
inline UniChaine DonneTexteIDIdentificateur(const UniChaine& identificateur) {
    return DonneTexteIDDansIdentificateur(identificateur);
}
inline UniChaine DonneIdentifiantApplicationDuProcessus(int pid) {
    return DonneIdentifiantApplicationPourPid(pid);
}
inline UniChaine DonneNomApplicationDuProcessus(int pid) {
    return DonneNomApplicationPourPid(pid);
}
inline void ActiveApplicationDuProcessus(int pid) {
    ActiveApplicationPourPid(pid);
}
// The icon of the process's application: the Icon of its desktop entry, which is the one named by
// GIO_LAUNCHED_DESKTOP_FILE in its environment when the launcher set it for this very process
// (GIO_LAUNCHED_DESKTOP_FILE_PID equal to its id, or absent) and it gives an icon, else the first
// application entry whose program is its executable. An absolute Icon is an image file, a plain name
// a theme icon; any other value gives nothing. `icone` is left as it was when no process has the id
// (or its environment and executable cannot be read: another user's), when no entry is found or the
// entry has no usable Icon.
void DonneIconeApplicationDuProcessus(int pid, ImageCommune& icone);

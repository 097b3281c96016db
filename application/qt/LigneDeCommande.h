#pragma once

// The program's command line. Argument 0 is the program.
//
// The performance run is recognised only in its one form: -TestDePerformance <entrée> -FichierSortie
// <sortie>, from argument 1 on (DonneTestPerformance). AnalyseArguments reads the whole line as a
// Linux user writes it: --help and --version, the program's own options, the service options (handed
// to the running copy), Qt's standard options, and file names to open as documents; anything else
// starting with "-" is an error.

#include <optional>
#include <string>
#include <vector>

struct DemandeTestPerformance {
    std::string entree;
    std::string sortie;
    friend bool operator==(const DemandeTestPerformance&, const DemandeTestPerformance&) = default;
};

inline constexpr const char* kArgTestPerformance = "-TestDePerformance";
inline constexpr const char* kArgFichierSortie = "-FichierSortie";
inline constexpr const char* kArgQuitteApresAction = "-QuitteApresAction";

// The performance run asked for, or nothing when the arguments are too few or out of place.
std::optional<DemandeTestPerformance> DonneTestPerformance(const std::vector<std::string>& arguments);
// Some argument after the program is -QuitteApresAction.
bool DoitQuitterApresAction(const std::vector<std::string>& arguments);

struct ArgumentsProgramme {
    bool aide = false;
    bool version = false;
    // A service option (-correcteur, -dictionnaires, -guides) is present: the services road reads it.
    bool service = false;
    bool testPerformance = false;
    // Files to open as documents, in order.
    std::vector<std::string> fichiers;
    // Set when the line is malformed: the reason, in the interface language.
    std::string erreur;
};

// What keeps a performance run from starting: the reason (interface language), or "" when the input
// is a readable, non-empty text file and the output can be written. Binary input (NUL bytes without a
// UTF-16 or UTF-32 byte-order mark) is refused, and so is anything but a regular file on either side
// (a pipe, a socket, a device, a folder, a link to one): the input is never waited for, the output
// never put in the place of something else.
std::string VerifieFichiersTestPerformance(const DemandeTestPerformance& demande);

// Reads the line; never throws. A malformed line gives `erreur` (exit code 2 for the caller).
ArgumentsProgramme AnalyseArguments(const std::vector<std::string>& arguments);

// File names travel as the system's bytes, UTF-8 or not: nothing here converts them to text.
// The absolute path of a file named on the command line or handed over: a "file:" URL is decoded
// (DonneCheminDepuisURL), anything else is a path, made absolute against the current folder. Nothing
// for an empty name or a URL that names no local file.
std::optional<std::string> DonneCheminFichier(const std::string& argument);
// The "file://" URL of an absolute path, each byte outside the unreserved characters and "/" written
// as %XX.
std::string DonneURLFichier(const std::string& cheminAbsolu);
// The text of --help, in the interface language.
std::string DonneTexteAide(const std::string& programme);

// Whether the program can show windows: a display of X11 or Wayland is reachable, or a platform other
// than a headless one is chosen explicitly. False with Qt's "offscreen" or "minimal".
bool EcranDisponible();
// Whether this start may wait on the first-use personalisation window: only one with a screen, no
// request waiting to be served, no service option, no performance run and no file to open (those
// belong to a script or to another program, which nobody answers).
bool PeutProposerPersonnalisation(const std::vector<std::string>& arguments, bool ecran, bool requeteEnAttente);
// Whether Qt's platform is headless (offscreen or minimal), as chosen by QT_QPA_PLATFORM.
bool PlateformeSansEcran();

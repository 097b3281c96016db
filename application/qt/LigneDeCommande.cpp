/*
 * Sorts the command line into files, services, options and errors, checks the files of a
 * performance run, converts between paths and file URLs, and judges whether a screen can be
 * expected. AnalyseArguments makes one pass and relies on the option tables to know how many
 * values to skip; PeutProposerPersonnalisation builds on its result. Argument lists hold the
 * program's name at index 0, so reading starts at 1. Problems are returned as translated
 * sentences, an empty string meaning that there is none.
 */
#include "application/qt/LigneDeCommande.h"

#include "application/dbus/DemarrageAgent.h"
#include "fondrel/Traduction.h"
#include "processus/UtilitairesProcessus.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An entry missing from the tables makes AnalyseArguments refuse the option, and a wrong count
// makes it take a value for a file or a file for a value.
struct Option {
    std::string_view nom;
    int valeurs; // number of values that follow
};

// The program's own options, the services' and their properties. A service's text is optional and is
// taken by the services road, which knows its rules; here it is only not mistaken for a file.
constexpr Option kOptionsProgramme[] = {
    {kArgTestPerformance, 1}, {kArgFichierSortie, 1}, {kArgQuitteApresAction, 0}, {kArgAttendsFinProcessus, 1},
    {"-processusId", 1},      {"-selection", 1},      {"-titre", 1},              {"-texteID", 1},
    {"-ouvrage", 1},          {"-version", 1},
};
constexpr std::string_view kOptionsServices[] = {"-correcteur", "-dictionnaires", "-guides"};
// Qt's standard options, which QApplication reads from the same line.
constexpr Option kOptionsQt[] = {
    {"-platform", 1}, {"-platformpluginpath", 1}, {"-platformtheme", 1}, {"-plugin", 1},
    {"-qwindowgeometry", 1}, {"-qwindowicon", 1}, {"-qwindowtitle", 1}, {"-reverse", 0},
    {"-session", 1}, {"-style", 1}, {"-stylesheet", 1}, {"-widgetcount", 0}, {"-display", 1},
    {"-geometry", 1}, {"-name", 1}, {"-title", 1}, {"-visual", 1}, {"-nograb", 0}, {"-dograb", 0},
    {"-sync", 0},
};

// Qt's options are also accepted with two dashes: "--style" loses its first dash and matches
// "-style". The program's own must match exactly. The pointer returned is into the constant
// tables, null when the option is unknown.
const Option* Cherche(std::string_view argument) {
    for (const Option& option : kOptionsProgramme)
        if (option.nom == argument)
            return &option;
    for (const Option& option : kOptionsQt)
        if (option.nom == argument || (option.nom.size() > 1 && argument.size() > 2 && argument[0] == '-' &&
                                       argument[1] == '-' && argument.substr(1) == option.nom))
            return &option;
    return nullptr;
}

bool EstService(std::string_view argument) {
    for (std::string_view service : kOptionsServices)
        if (service == argument)
            return true;
    return false;
}

std::string Texte(const char* francais) {
    return _Tr(francais).EnUTF8();
}

std::string Remplace(const char* francais, const std::string& valeur) {
    return sdd::Remplis(_Tr(francais), {UniChaine::DepuisUTF8(valeur)}).EnUTF8();
}

// A variable set to an empty string counts as not set.
bool Defini(const char* variable) {
    const char* valeur = std::getenv(variable);
    return valeur && *valeur;
}

} // namespace

// The positions are fixed: program, test option, input, output option, output, so at least five
// entries. Entries after the fifth are not judged here; AnalyseArguments does that.
std::optional<DemandeTestPerformance> DonneTestPerformance(const std::vector<std::string>& arguments) {
    if (arguments.size() <= 4 || arguments[1] != kArgTestPerformance || arguments[3] != kArgFichierSortie)
        return std::nullopt;
    return DemandeTestPerformance{arguments[2], arguments[4]};
}

// Accepted at any position, unlike the performance test.
bool DoitQuitterApresAction(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == kArgQuitteApresAction)
            return true;
    }
    return false;
}

// Returns the first problem met, the input before the output, or an empty string when the run may
// start.
std::string VerifieFichiersTestPerformance(const DemandeTestPerformance& demande) {
    namespace fs = std::filesystem;
    // The error number is taken by value, so the translation and the string conversions made here
    // cannot change it before strerror reads it.
    const auto systeme = [](const char* francais, const std::string& chemin, int erreur) {
        return sdd::Remplis(_Tr(francais), {UniChaine::DepuisUTF8(chemin),
                                            UniChaine::DepuisUTF8(std::strerror(erreur))})
            .EnUTF8();
    };
    struct stat etat {};
    if (::stat(demande.entree.c_str(), &etat) != 0)
        return systeme("le fichier d’entrée {1} ne peut pas être lu : {2}", demande.entree, errno);
    if (S_ISDIR(etat.st_mode))
        return Remplace("le fichier d’entrée {1} est un dossier", demande.entree);
    // A pipe would hold the run until someone writes into it, a device may never end: only a file is
    // read. It is opened without waiting and looked at again, in case the name changed hands.
    if (!S_ISREG(etat.st_mode))
        return Remplace("le fichier d’entrée {1} n’est pas un fichier ordinaire", demande.entree);
    // Should the name now lead to a pipe, O_NONBLOCK makes the open return at once; O_NOCTTY keeps
    // a terminal from becoming the controlling one.
    const int descripteur = ::open(demande.entree.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descripteur < 0)
        return systeme("le fichier d’entrée {1} ne peut pas être lu : {2}", demande.entree, errno);
    // Only the first 64 KiB (65,536 bytes) are examined, so the size of the file does not matter,
    // but a zero byte further on goes unnoticed.
    std::string debut(64 * 1024, '\0');
    std::size_t lus = 0;
    int erreurLecture = 0;
    // fstat looks at the file actually opened, whatever the name leads to by now.
    if (::fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(descripteur);
        return Remplace("le fichier d’entrée {1} n’est pas un fichier ordinaire", demande.entree);
    }
    // read may give less than was asked, so the loop goes on until the buffer is full, the file
    // ends (0) or an error occurs; a call interrupted by a signal is simply repeated.
    while (lus < debut.size()) {
        const ssize_t n = ::read(descripteur, debut.data() + lus, debut.size() - lus);
        if (n < 0 && errno == EINTR)
            continue;
        // Kept aside because the close that follows may change errno.
        if (n < 0)
            erreurLecture = errno;
        if (n <= 0)
            break;
        lus += static_cast<std::size_t>(n);
    }
    ::close(descripteur);
    if (erreurLecture != 0)
        return systeme("le fichier d’entrée {1} ne peut pas être lu : {2}", demande.entree, erreurLecture);
    // Cuts off the unfilled part of the buffer: its zero bytes would make a short text look like a
    // binary file, and an empty file would not be seen as empty.
    debut.resize(lus);
    if (debut.empty())
        return Remplace("le fichier d’entrée {1} est vide", demande.entree);
    // Zero bytes are normal in UTF-16 and UTF-32 ("A" is 41 00 in little-endian UTF-16), so a byte
    // order mark lifts the test below. The little-endian UTF-32 mark begins with FF FE and is
    // covered by the first case. The last mark needs its explicit length: read as a C string it
    // would be empty, and every file starts with an empty string.
    const bool marqueUnicode = debut.starts_with("\xFF\xFE") || debut.starts_with("\xFE\xFF") ||
                               debut.starts_with(std::string("\0\0\xFE\xFF", 4));
    if (!marqueUnicode && debut.find('\0') != std::string::npos)
        return Remplace("le fichier d’entrée {1} n’est pas un texte", demande.entree);

    // The statistics take the place of a file only (the atomic writer refuses anything else as well,
    // should the name change hands during the run): a pipe, a socket or a device stays as it is.
    if (::stat(demande.sortie.c_str(), &etat) == 0) {
        if (S_ISDIR(etat.st_mode))
            return Remplace("le fichier de sortie {1} est un dossier", demande.sortie);
        if (!S_ISREG(etat.st_mode))
            return Remplace("le fichier de sortie {1} n’est pas un fichier ordinaire", demande.sortie);
    }
    // An output that does not exist yet gets here too, as it is about to be created. A bare name
    // such as "stats.txt" has an empty parent, which stands for the current folder. Creating an
    // entry takes both write and search permission on the folder, hence the two flags below.
    fs::path dossier = fs::path(demande.sortie).parent_path();
    if (dossier.empty())
        dossier = ".";
    // The statistics are written beside the file and renamed over it: the folder must take files.
    if (::access(dossier.c_str(), W_OK | X_OK) != 0)
        return systeme("le fichier de sortie {1} ne peut pas être écrit : {2}", demande.sortie, errno);
    return std::string();
}

// Gives nothing for an empty argument or for a URL that yields no path. The file itself is not
// looked for, so a path returned may lead to nothing.
std::optional<std::string> DonneCheminFichier(const std::string& argument) {
    if (argument.empty())
        return std::nullopt;
    if (!argument.starts_with("file:")) {
        // The error_code form reports a failure, such as an unreadable current folder, without
        // throwing; the argument is then returned as it was typed.
        std::error_code erreur;
        const std::filesystem::path absolu = std::filesystem::absolute(argument, erreur);
        return erreur ? argument : absolu.string();
    }
    // "file:/chemin", without the empty host, names a local file as well.
    std::string url = argument;
    if (!url.starts_with("file://"))
        url.insert(5, "//");
    const UniChaine chemin = DonneCheminDepuisURL(UniChaine::DepuisUTF8(url));
    if (chemin.EstVide())
        return std::nullopt;
    return UniChemin(chemin).Natif();
}

std::string DonneURLFichier(const std::string& cheminAbsolu) {
    static constexpr char kChiffres[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : cheminAbsolu) {
        // char may be signed, and a byte such as C3 would then be negative and index outside the
        // digits.
        const auto octet = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            url += c;
        } else {
            url += '%';
            url += kChiffres[octet >> 4];
            url += kChiffres[octet & 0xF];
        }
    }
    return url;
}

// Stops at the first unknown option or missing value, leaving the rest of the line unread, so the
// other fields mean little once erreur is set.
ArgumentsProgramme AnalyseArguments(const std::vector<std::string>& arguments) {
    ArgumentsProgramme lus;
    bool finOptions = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After "--" even "-x" is a file. Before it, a "-" alone is refused as an unknown option
        // unless it follows a service.
        if (finOptions || argument.empty() || argument[0] != '-') {
            lus.fichiers.push_back(argument);
            continue;
        }
        if (argument == "--") {
            finOptions = true;
        } else if (argument == "--help" || argument == "-h" || argument == "-?") {
            lus.aide = true;
        } else if (argument == "--version") {
            lus.version = true;
        } else if (EstService(argument)) {
            lus.service = true;
            // Its text, when one follows: anything but another option ("-" alone is standard input).
            if (i + 1 < arguments.size() && (arguments[i + 1].empty() || arguments[i + 1][0] != '-' ||
                                             arguments[i + 1] == "-"))
                ++i;
        } else if (const Option* option = Cherche(argument)) {
            // The last value would be at i + valeurs: "-titre" at index 2 of 3 arguments gives 3
            // >= 3, an error. An option without values never fails this test.
            if (i + option->valeurs >= arguments.size()) {
                lus.erreur = Remplace("l’option {1} attend une valeur", argument);
                return lus;
            }
            if (argument == kArgTestPerformance)
                lus.testPerformance = true;
            // Jumps over the values without looking at them, so one that begins with a dash is not
            // taken for an option; the loop's own step passes the option itself.
            i += static_cast<std::size_t>(option->valeurs);
        } else {
            lus.erreur = Remplace("option inconnue : {1}", argument);
            return lus;
        }
    }
    // The pass accepts the test option anywhere, so its fixed place is checked here. Both checks
    // wait for the end of the pass because a file or a service may come after the test's
    // arguments.
    if (lus.testPerformance && !DonneTestPerformance(arguments))
        lus.erreur = Texte("le test de performance s’écrit : -TestDePerformance <entrée> -FichierSortie "
                           "<sortie>, en tête de la ligne");
    else if (lus.testPerformance && (lus.service || !lus.fichiers.empty()))
        lus.erreur = Texte("le test de performance ne se combine avec aucun fichier ni service");
    return lus;
}

std::string DonneTexteAide(const std::string& programme) {
    std::string texte = Remplace("Usage : {1} [options] [fichier…]", programme) + "\n\n";
    texte += Texte("Correcteur, dictionnaires et guides pour vos textes français et anglais. Les fichiers "
                   "nommés s’ouvrent comme documents, dans la copie qui tourne déjà s’il y en a une.") +
             "\n\n";
    struct Ligne {
        const char* option;
        const char* explication;
    };
    // The table keeps the French source strings and each explanation is translated when the help
    // is composed; the option column is printed as it is.
    static const Ligne kLignes[] = {
        {"  -correcteur [texte]", "corrige le texte (« - » : l’entrée standard)"},
        {"  -dictionnaires [texte]", "ouvre les dictionnaires sur le texte"},
        {"  -guides [texte]", "ouvre les guides sur le texte"},
        {"  -TestDePerformance <entrée> -FichierSortie <sortie>",
         "corrige le fichier sans fenêtre et écrit les statistiques de l’analyse"},
        {"  -QuitteApresAction", "quitte à la fermeture des réglages"},
        {"  --version", "affiche la version et quitte"},
        {"  --help", "affiche cette aide et quitte"},
    };
    for (const Ligne& ligne : kLignes)
        texte += std::string(ligne.option) + "\n      " + Texte(ligne.explication) + "\n";
    return texte;
}

// Compares prefixes because Qt allows parameters after the platform's name, as in "offscreen:...".
bool PlateformeSansEcran() {
    const char* plateforme = std::getenv("QT_QPA_PLATFORM");
    if (!plateforme)
        return false;
    const std::string_view nom(plateforme);
    return nom.starts_with("offscreen") || nom.starts_with("minimal");
}

// True only for a plain start: a screen, no waiting request, and a valid line without service,
// test or file. Qt options do not prevent it, so "-style fusion" alone still gives true.
bool PeutProposerPersonnalisation(const std::vector<std::string>& arguments, bool ecran, bool requeteEnAttente) {
    if (!ecran || requeteEnAttente)
        return false;
    const ArgumentsProgramme lus = AnalyseArguments(arguments);
    return lus.erreur.empty() && !lus.service && !lus.testPerformance && lus.fichiers.empty();
}

// The platforms without a screen are ruled out first, otherwise "offscreen" would pass the test
// for a platform chosen by the user.
bool EcranDisponible() {
    if (PlateformeSansEcran())
        return false;
    // A platform chosen by the user (eglfs, vnc …) is trusted to know its screen.
    if (Defini("QT_QPA_PLATFORM") && !std::string_view(std::getenv("QT_QPA_PLATFORM")).starts_with("xcb") &&
        !std::string_view(std::getenv("QT_QPA_PLATFORM")).starts_with("wayland"))
        return true;
    // For xcb, wayland or no chosen platform, a display server must be announced by one of these
    // variables.
    return Defini("DISPLAY") || Defini("WAYLAND_DISPLAY");
}

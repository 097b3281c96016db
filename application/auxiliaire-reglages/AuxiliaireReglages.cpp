// quillane-reglages-verrouilles: writes one user's administrator-locked settings of Quillane.
//
//   quillane-reglages-verrouilles [--fichier CHEMIN] UTILISATEUR   < dictionnaire JSON
//
// Run as root through pkexec by the preferences window. Everything it is given is checked before
// anything is written: the user must be an existing account (under pkexec, the account that asked);
// the standard input must be one JSON object of at most kTailleMaxEntree bytes holding only the known
// locked keys with values of their type and within their bounds. The user's entry of the locked-settings
// file (/etc/tolvane/Quillane.secure.json: one object per user name) is then replaced, the other users'
// entries kept, and the file is written atomically (temporary file in the same folder, synced, renamed),
// owned by root (when run as root) with mode 0644. An existing file that is not a JSON object (or is
// nested deeper than the input may be) is kept aside as "<nom>.endommage-AAAAMMJJ-HHMMSS".
//
// Runs for several users may overlap: the reading, the change and the renaming happen under an
// exclusive lock (flock) on "<nom>.verrou" beside the file, created for its owner alone; a link or
// anything but a plain file of ours in its place is refused, never followed.
//
// --fichier writes another file instead, for tests; it is refused under pkexec (PKEXEC_UID set) and in a
// set-user-ID run, so that the privileged program can only ever write the system's file.
//
// Exit status: 0 written; 2 wrong arguments; 3 unknown user, or not the user who asked; 4 input refused
// (too large, not JSON, nested too deep, unknown key, wrong type, value out of bounds); 5 the file could
// not be read or written; 6 refused (--fichier not allowed here, unsafe folder, file or lock file). A
// message on standard error says why.

#include "fondrel/MiseDeCote.h"

#include <json/json.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kCheminSysteme = "/etc/tolvane/Quillane.secure.json";
constexpr std::size_t kTailleMaxEntree = 64 * 1024;
constexpr std::size_t kTailleMaxFichier = 1024 * 1024;
constexpr std::size_t kNombreMaxComplements = 64;
constexpr std::size_t kLongueurMaxComplement = 1024;
constexpr Json::Int64 kEntierMax = 65535;
// Deeper than anything the locked dictionary holds, far below what would strain the reader.
constexpr int kProfondeurMax = 20;

enum eSortie : int {
    kSucces = 0,
    kArguments = 2,
    kUtilisateur = 3,
    kEntreeRefusee = 4,
    kEcriture = 5,
    kRefus = 6,
};

struct Echec {
    int code;
    std::string message;
};

[[noreturn]] void Echoue(int code, std::string message) {
    throw Echec{code, std::move(message)};
}

// A text safe to print: control characters escaped, cut at 80 bytes.
std::string Montre(std::string_view texte) {
    std::string resultat;
    for (unsigned char c : texte.substr(0, 80)) {
        if (c < 0x20 || c == 0x7F) {
            char echappe[8];
            std::snprintf(echappe, sizeof echappe, "\\x%02X", c);
            resultat += echappe;
        } else {
            resultat += static_cast<char>(c);
        }
    }
    if (texte.size() > 80)
        resultat += "…";
    return resultat;
}

bool EstUTF8Valide(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        char32_t point;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false; // the sequence is cut
        for (std::size_t k = 1; k <= n; ++k) {
            const unsigned char suite = static_cast<unsigned char>(s[i + k]);
            if ((suite & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (suite & 0x3F);
        }
        const char32_t minimum = n == 1 ? 0x80 : n == 2 ? 0x800 : 0x10000;
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

bool EstNomUtilisateurValide(std::string_view nom) {
    if (nom.empty() || nom.size() > 32 || nom[0] == '-')
        return false;
    for (char c : nom)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.'))
            return false;
    return true;
}

// ---- Validation of the locked dictionary

Json::Value Booleen(const Json::Value& v, const std::string& cle) {
    if (!v.isBool())
        Echoue(kEntreeRefusee, "« " + cle + " » doit être un booléen (true ou false).");
    return Json::Value(v.asBool());
}

Json::Value Entier(const Json::Value& v, const std::string& cle) {
    if ((v.type() != Json::intValue && v.type() != Json::uintValue) || !v.isInt64() || v.asInt64() < 0 ||
        v.asInt64() > kEntierMax)
        Echoue(kEntreeRefusee,
               "« " + cle + " » doit être un entier de 0 à " + std::to_string(kEntierMax) + ".");
    return Json::Value(static_cast<Json::Int64>(v.asInt64()));
}

Json::Value ListeDeChaines(const Json::Value& v, const std::string& cle) {
    if (!v.isArray())
        Echoue(kEntreeRefusee, "« " + cle + " » doit être une liste de textes.");
    if (v.size() > kNombreMaxComplements)
        Echoue(kEntreeRefusee,
               "« " + cle + " » compte plus de " + std::to_string(kNombreMaxComplements) + " éléments.");
    Json::Value liste(Json::arrayValue);
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        const Json::Value& element = v[i];
        const std::string ou = cle + "[" + std::to_string(i) + "]";
        if (!element.isString())
            Echoue(kEntreeRefusee, "« " + ou + " » doit être un texte.");
        const std::string texte = element.asString();
        if (texte.size() > kLongueurMaxComplement)
            Echoue(kEntreeRefusee,
                   "« " + ou + " » dépasse " + std::to_string(kLongueurMaxComplement) + " octets.");
        if (!EstUTF8Valide(texte))
            Echoue(kEntreeRefusee, "« " + ou + " » n’est pas un texte UTF-8 valide.");
        for (unsigned char c : texte)
            if (c < 0x20 || c == 0x7F)
                Echoue(kEntreeRefusee, "« " + ou + " » contient un caractère de contrôle.");
        liste.append(Json::Value(texte));
    }
    return liste;
}

Json::Value ValideComplements(const Json::Value& v) {
    if (!v.isObject())
        Echoue(kEntreeRefusee, "« complementsRecherche » doit être un dictionnaire.");
    Json::Value resultat(Json::objectValue);
    for (const std::string& nom : v.getMemberNames()) {
        const std::string cle = "complementsRecherche." + nom;
        const Json::Value& valeur = v[nom];
        if (nom == "accesRechercheWeb" || nom == "wikipediaAccesPermis" || nom == "moteurGDT" ||
            nom == "moteurTermium")
            resultat[nom] = Booleen(valeur, cle);
        else if (nom == "moteurRecherche" || nom == "moteurCartes")
            resultat[nom] = Entier(valeur, cle);
        else if (nom == "complementsUtilisateur")
            resultat[nom] = ListeDeChaines(valeur, cle);
        else
            Echoue(kEntreeRefusee, "clé inconnue : « " + Montre(cle) + " ».");
    }
    return resultat;
}

Json::Value ValideReglages(const Json::Value& v) {
    if (!v.isObject())
        Echoue(kEntreeRefusee, "l’entrée doit être un dictionnaire JSON.");
    Json::Value resultat(Json::objectValue);
    for (const std::string& nom : v.getMemberNames()) {
        const Json::Value& valeur = v[nom];
        if (nom == "wikipediaFiltrerContenuAdulte" || nom == "wikipediaAccesPermis")
            resultat[nom] = Booleen(valeur, nom);
        else if (nom == "dictionnairesFiltrerContenuAdulte")
            resultat[nom] = Entier(valeur, nom);
        else if (nom == "complementsRecherche")
            resultat[nom] = ValideComplements(valeur);
        else
            Echoue(kEntreeRefusee, "clé inconnue : « " + Montre(nom) + " ».");
    }
    return resultat;
}

Json::Value LisJSON(std::string_view texte, const char* quoi) {
    Json::CharReaderBuilder fabrique;
    Json::CharReaderBuilder::strictMode(&fabrique.settings_);
    fabrique.settings_["stackLimit"] = kProfondeurMax;
    std::unique_ptr<Json::CharReader> lecteur(fabrique.newCharReader());
    Json::Value valeur;
    std::string erreurs;
    bool lu = false;
    try {
        lu = lecteur->parse(texte.data(), texte.data() + texte.size(), &valeur, &erreurs);
    } catch (const Json::Exception&) {
        // The reader gives up by an exception, not an answer, when the nesting passes its limit.
        Echoue(kEntreeRefusee, std::string(quoi) + " n’est pas un JSON accepté : imbrication de plus de " +
                                   std::to_string(kProfondeurMax) + " niveaux.");
    }
    if (!lu) {
        while (!erreurs.empty() && (erreurs.back() == '\n' || erreurs.back() == ' '))
            erreurs.pop_back();
        Echoue(kEntreeRefusee, std::string(quoi) + " n’est pas un JSON valide : " + Montre(erreurs));
    }
    return valeur;
}

std::string LisEntree() {
    std::string texte;
    char tampon[8192];
    for (;;) {
        const ssize_t lus = ::read(STDIN_FILENO, tampon, sizeof tampon);
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus < 0)
            Echoue(kEntreeRefusee, std::string("lecture de l’entrée impossible : ") + std::strerror(errno));
        if (lus == 0)
            return texte;
        texte.append(tampon, static_cast<std::size_t>(lus));
        if (texte.size() > kTailleMaxEntree)
            Echoue(kEntreeRefusee,
                   "entrée trop volumineuse (plus de " + std::to_string(kTailleMaxEntree) + " octets).");
    }
}

// ---- The file

std::string Dossier(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

// The system's folder: created when missing; refused when someone else than root could change it.
void VerifieDossierSysteme(const std::string& dossier) {
    if (::mkdir(dossier.c_str(), 0755) != 0 && errno != EEXIST)
        Echoue(kEcriture, "création du dossier " + dossier + " impossible : " + std::strerror(errno));
    struct stat etat {};
    if (::lstat(dossier.c_str(), &etat) != 0)
        Echoue(kEcriture, "dossier " + dossier + " inaccessible : " + std::strerror(errno));
    if (!S_ISDIR(etat.st_mode))
        Echoue(kRefus, dossier + " n’est pas un dossier.");
    if (::geteuid() == 0 && etat.st_uid != 0)
        Echoue(kRefus, "le dossier " + dossier + " n’appartient pas à root.");
    if (etat.st_mode & (S_IWGRP | S_IWOTH))
        Echoue(kRefus, "le dossier " + dossier + " est modifiable par d’autres que son propriétaire.");
}

// The current file's object; {} when there is none. A file that is not a JSON object is set aside.
Json::Value LisFichierActuel(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Json::Value(Json::objectValue);
        if (errno == ELOOP)
            Echoue(kRefus, chemin + " est un lien symbolique : refusé.");
        Echoue(kEcriture, "lecture de " + chemin + " impossible : " + std::strerror(errno));
    }
    std::string contenu;
    struct stat etat {};
    bool lisible = ::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode);
    if (!lisible) {
        ::close(fd);
        Echoue(kRefus, chemin + " n’est pas un fichier ordinaire.");
    }
    bool tropGros = static_cast<std::size_t>(etat.st_size) > kTailleMaxFichier;
    char tampon[8192];
    while (!tropGros) {
        const ssize_t lus = ::read(fd, tampon, sizeof tampon);
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus < 0) {
            const int erreur = errno;
            ::close(fd);
            Echoue(kEcriture, "lecture de " + chemin + " impossible : " + std::strerror(erreur));
        }
        if (lus == 0)
            break;
        contenu.append(tampon, static_cast<std::size_t>(lus));
        tropGros = contenu.size() > kTailleMaxFichier;
    }
    ::close(fd);

    std::string raison;
    if (tropGros) {
        raison = "fichier trop volumineux";
    } else {
        try {
            Json::Value actuel = LisJSON(contenu, "le fichier");
            if (actuel.isObject())
                return actuel;
            raison = "le contenu n’est pas un dictionnaire";
        } catch (const Echec& e) {
            raison = e.message;
        }
    }
    int erreur = 0;
    const std::string cible = sdd::MetsFichierDeCote(chemin, &erreur);
    if (cible.empty())
        Echoue(kEcriture, chemin + " est endommagé (" + raison +
                              ") et ne peut pas être mis de côté : " + std::strerror(erreur));
    std::cerr << "quillane-reglages-verrouilles : " << chemin << " était endommagé (" << raison
              << ") ; conservé sous " << cible << "." << std::endl;
    return Json::Value(Json::objectValue);
}

void EcritAtomiquement(const std::string& chemin, const std::string& contenu) {
    const std::string dossier = Dossier(chemin);
    std::string modele = dossier + "/.Quillane.secure.json.XXXXXX";
    const int fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd < 0)
        Echoue(kEcriture,
               "création d’un fichier temporaire dans " + dossier + " impossible : " + std::strerror(errno));
    auto abandonne = [&](const std::string& quoi) {
        const int erreur = errno;
        ::close(fd);
        ::unlink(modele.c_str());
        Echoue(kEcriture, quoi + " : " + std::strerror(erreur));
    };
    // Readable by every user (each reads their own entry), writable by root alone.
    if (::fchmod(fd, 0644) != 0)
        abandonne("droits du fichier temporaire");
    if (::geteuid() == 0 && ::fchown(fd, 0, 0) != 0)
        abandonne("propriétaire du fichier temporaire");
    for (std::size_t ecrits = 0; ecrits < contenu.size();) {
        const ssize_t n = ::write(fd, contenu.data() + ecrits, contenu.size() - ecrits);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            abandonne("écriture du fichier temporaire");
        ecrits += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        abandonne("synchronisation du fichier temporaire");
    if (::close(fd) != 0) {
        const int erreur = errno;
        ::unlink(modele.c_str());
        Echoue(kEcriture, std::string("fermeture du fichier temporaire : ") + std::strerror(erreur));
    }
    if (::rename(modele.c_str(), chemin.c_str()) != 0) {
        const int erreur = errno;
        ::unlink(modele.c_str());
        Echoue(kEcriture, "remplacement de " + chemin + " impossible : " + std::strerror(erreur));
    }
    const int fdDossier = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdDossier >= 0) {
        ::fsync(fdDossier);
        ::close(fdDossier);
    }
}

// Holds the exclusive lock of the file's writers for as long as it lives (the lock also ends with the
// process, however it ends).
class Verrou {
public:
    explicit Verrou(const std::string& chemin) {
        // Never through a link, never blocked by a special file: only a plain file of ours will do.
        monFd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (monFd < 0) {
            if (errno == ELOOP)
                Echoue(kRefus, chemin + " est un lien symbolique : refusé.");
            if (errno == EISDIR)
                Echoue(kRefus, chemin + " n’est pas un fichier ordinaire.");
            Echoue(kEcriture, "ouverture du verrou " + chemin + " impossible : " + std::strerror(errno));
        }
        struct stat etat {};
        if (::fstat(monFd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
            ::close(monFd);
            Echoue(kRefus, chemin + " n’est pas un fichier ordinaire.");
        }
        if (etat.st_uid != ::geteuid()) {
            ::close(monFd);
            Echoue(kRefus, "le verrou " + chemin + " appartient à un autre utilisateur.");
        }
        if ((etat.st_mode & 07777) != 0600)
            ::fchmod(monFd, 0600);
        while (::flock(monFd, LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            const int erreur = errno;
            ::close(monFd);
            Echoue(kEcriture, "verrouillage de " + chemin + " impossible : " + std::strerror(erreur));
        }
    }
    ~Verrou() { ::close(monFd); }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;

private:
    int monFd = -1;
};

int Principal(int argc, char** argv) {
    std::string fichier;
    std::string utilisateur;
    bool aFichier = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--fichier") {
            if (aFichier || i + 1 >= argc || argv[i + 1][0] == '\0')
                Echoue(kArguments, "--fichier attend un chemin, une seule fois.");
            fichier = argv[++i];
            aFichier = true;
        } else if (!argument.empty() && argument[0] == '-') {
            Echoue(kArguments, "option inconnue : " + Montre(argument));
        } else if (utilisateur.empty()) {
            utilisateur = argument;
            if (utilisateur.empty())
                Echoue(kArguments, "nom d’utilisateur vide.");
        } else {
            Echoue(kArguments, "un seul nom d’utilisateur est attendu.");
        }
    }
    if (utilisateur.empty())
        Echoue(kArguments, "usage : quillane-reglages-verrouilles [--fichier CHEMIN] UTILISATEUR "
                           "< dictionnaire JSON");

    const char* pkexecUid = std::getenv("PKEXEC_UID");
    if (aFichier && (pkexecUid || ::getuid() != ::geteuid()))
        Echoue(kRefus, "l’option --fichier n’est pas permise dans une exécution privilégiée.");

    if (!EstNomUtilisateurValide(utilisateur))
        Echoue(kUtilisateur, "nom d’utilisateur invalide : « " + Montre(utilisateur) + " ».");
    const passwd* compte = ::getpwnam(utilisateur.c_str());
    if (!compte)
        Echoue(kUtilisateur, "utilisateur inconnu : « " + utilisateur + " ».");
    if (pkexecUid) {
        char* fin = nullptr;
        errno = 0;
        const unsigned long uid = std::strtoul(pkexecUid, &fin, 10);
        if (errno != 0 || fin == pkexecUid || *fin != '\0' || uid != compte->pw_uid)
            Echoue(kUtilisateur, "« " + utilisateur + " » n’est pas l’utilisateur qui a fait la demande.");
    }

    const Json::Value reglages = ValideReglages(LisJSON(LisEntree(), "l’entrée"));

    const std::string chemin = aFichier ? fichier : kCheminSysteme;
    if (!aFichier)
        VerifieDossierSysteme(Dossier(chemin));
    // Another run may be between its reading and its renaming: wait for it, or its entry is lost.
    const Verrou verrou(chemin + ".verrou");
    Json::Value tous = LisFichierActuel(chemin);
    tous[utilisateur] = reglages;

    Json::StreamWriterBuilder ecrivain;
    ecrivain["indentation"] = "  ";
    ecrivain["emitUTF8"] = true;
    EcritAtomiquement(chemin, Json::writeString(ecrivain, tous) + "\n");
    std::cout << "Réglages verrouillés de « " << utilisateur << " » enregistrés dans " << chemin << "."
              << std::endl;
    return kSucces;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Principal(argc, argv);
    } catch (const Echec& e) {
        std::cerr << "quillane-reglages-verrouilles : " << e.message << std::endl;
        return e.code;
    } catch (const std::exception& e) {
        std::cerr << "quillane-reglages-verrouilles : erreur inattendue : " << e.what() << std::endl;
        return kEcriture;
    }
}

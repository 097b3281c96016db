/*
 * Builds the addresses of the product's web pages in the interface language, and opens those that
 * carry facts about the system once the user has agreed. LisFaitsSysteme collects the facts from
 * os-release, uname and the locale variables; ServiceALaClienteleLinux turns them into short
 * values, and DonneRequete joins these into an escaped query. The opening functions settle consent
 * first, then build the address and hand it to the launcher they were given. No answer is kept in
 * this code: a remembered one lives in the user defaults passed by the caller.
 */
#include "application/fenetres/AdressesWeb.h"

#include "application/IdentiteProduit.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Documentation folder of this version of the product.
constexpr const char* kDossierDocumentationVersion = "quillane9";

UniChaine Echappe(const UniChaine& valeur) {
    return valeur.DonneChaineEchappayPourcent();
}

// Replaces only kLangueIndefinie; a language given by the caller is kept, even if it differs from
// the interface's.
eLangue LangueEffective(eLangue langue) {
    return langue == kLangueIndefinie ? Traductions::DonneLanguePourApplicationCourante() : langue;
}

// The base ends in "/" and the result ends in the language code, as in "…/fr", so the callers'
// suffixes start with "/".
UniChaine Base(const char* base, eLangue langue) {
    return UniChaine(base) + DonneCodeLangueInterfaceEchappe(langue);
}

// Reads at most 64 KiB and silently drops the rest. An empty file gives an empty string, which
// differs from nullopt for a file that can't be opened.
std::optional<std::string> LisPetitFichier(const char* chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux)
        return std::nullopt;
    std::string contenu(64 * 1024, '\0');
    flux.read(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    // Reaching the end before the buffer is full sets the fail bit, which is normal for a small
    // file; only the bad bit means a read error.
    if (flux.bad())
        return std::nullopt;
    // Without this cut the string would keep the NULs that filled the buffer.
    contenu.resize(static_cast<std::size_t>(flux.gcount()));
    return contenu;
}

} // namespace

UniChaine DonneCodeLangueInterfaceEchappe(eLangue langue) {
    return Echappe(DonneLangueEnFormatISO(LangueEffective(langue)));
}

UniChaine DonneAdresseSiteProduit(eLangue langue) {
    return Base(kBaseSiteProduit, langue) + UniChaine("/");
}
UniChaine DonneAdresseSiteEditeur(eLangue langue) {
    return Base(kBaseSiteEditeur, langue) + UniChaine("/");
}
UniChaine DonneAdressePageModuleFrancais(eLangue langue) {
    return Base(kBaseSiteProduit, langue) + UniChaine("/quillane-fr");
}
UniChaine DonneAdressePageModuleAnglais(eLangue langue) {
    return Base(kBaseSiteProduit, langue) + UniChaine("/quillane-en");
}
UniChaine DonneAdressePageIllustrations(eLangue langue) {
    return Base(kBaseSiteProduit, langue) + UniChaine("/quillane-illustrations");
}
UniChaine DonneAdresseDocumentation(eLangue langue) {
    return Base(kBaseSiteDocumentation, langue) + UniChaine("/") + UniChaine(kDossierDocumentationVersion) +
           UniChaine("/");
}

UniChaine DonneAdresseTelechargementModule(int typeModule, eLangue langue) {
    static constexpr const char* kPages[] = {"quillane-fr", "quillane-en", "quillane-illustrations"};
    // The bounds must follow the size of kPages: -1 or 3 gives an empty address instead of an
    // access outside the table.
    if (typeModule < 0 || typeModule > 2)
        return {};
    return Base(kBaseSiteProduit, langue) + UniChaine("/telechargement/") + UniChaine(kPages[typeModule]);
}

// ---- ServiceALaClientele ------------------------------------------------------------------------

UniChaine ServiceALaClientele::DonneLangueProduit() const {
    return DonneLangueEnFormatISO(kLangueIndefinie);
}

UniChaine ServiceALaClientele::DonneAdresseAssistance() const {
    return Base(kBaseSiteProduit, kLangueIndefinie) + UniChaine("/assistance/quillane?") + DonneRequete();
}

UniChaine ServiceALaClientele::DonneAdresseContact() const {
    return Base(kBaseSiteProduit, kLangueIndefinie) + UniChaine("/contact?") + DonneRequete();
}

UniChaine ServiceALaClientele::DonneRequete() const {
    // Each value comes from a virtual call, so a subclass decides the facts. With the Linux class
    // five of these calls run the fact source, and each one reads the system again.
    const std::pair<const char*, UniChaine> paires[] = {
        {"sousVersion", DonneSousVersion()},   {"quilArch", DonneArchitectureProduit()},
        {"plateforme", DonnePlateforme()},     {"versionPlateforme", DonneVersionPlateforme()},
        {"arch", DonneArchitecture()},         {"lang", DonneLangueSysteme()},
        {"langProduit", DonneLangueProduit()}, {"nomProduit", DonneNomProduitPourRequete()},
        {"autres", DonneAutresDonnees()},
    };
    UniChaine requete;
    for (const auto& [clef, valeur] : paires) {
        // Puts the separator before every pair but the first, giving "sousVersion=…&quilArch=…".
        // An unknown fact still leaves its key, as in "plateforme=".
        if (!requete.EstVide())
            requete += u'&';
        requete += UniChaine(clef);
        requete += u'=';
        // Escapes the value alone. An "&" inside a system name becomes %26 and can't start a new
        // pair, while the real separators stay readable.
        requete += Echappe(valeur);
    }
    return requete;
}

// ---- ServiceALaClienteleLinux -------------------------------------------------------------------

std::string DonneChampOsRelease(const std::string& contenu, const std::string& clef) {
    // Goes line by line and returns the first match, so a later line with the same key is ignored.
    // "KEY=" and a missing key both give an empty string.
    std::istringstream lignes(contenu);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        // The key must be followed at once by "=": a search for VERSION passes over
        // "VERSION_ID=12", where "_" comes next. The size test comes first so that the index after
        // the key is valid.
        if (ligne.size() <= clef.size() || ligne.compare(0, clef.size(), clef) != 0 ||
            ligne[clef.size()] != '=')
            continue;
        std::string valeur = ligne.substr(clef.size() + 1);
        // Quotes are removed only as a matching pair. The size test keeps a lone quote, which is
        // both first and last character, as it is.
        if (valeur.size() >= 2 && (valeur.front() == '"' || valeur.front() == '\'') &&
            valeur.back() == valeur.front()) {
            const char guillemet = valeur.front();
            std::string brute = valeur.substr(1, valeur.size() - 2);
            valeur.clear();
            for (std::size_t i = 0; i < brute.size(); ++i) {
                // Inside double quotes a backslash protects the next character, as in a shell, so
                // \" gives a plain quote. Inside single quotes it is ordinary text, and one at the
                // very end is kept.
                if (guillemet == '"' && brute[i] == '\\' && i + 1 < brute.size())
                    ++i;
                valeur.push_back(brute[i]);
            }
        }
        return valeur;
    }
    return {};
}

FaitsSysteme LisFaitsSysteme() {
    FaitsSysteme faits;
    faits.osRelease = LisPetitFichier("/etc/os-release");
    // The second path is the standard fallback, tried only when the first can't be read; an empty
    // first file still counts as read.
    if (!faits.osRelease)
        faits.osRelease = LisPetitFichier("/usr/lib/os-release");
    utsname u{};
    // When uname fails, unameLu stays false and the three strings stay empty, which lets later
    // code tell "not known" from an unfamiliar machine.
    if (uname(&u) == 0) {
        faits.unameLu = true;
        faits.systeme = u.sysname;
        faits.noyau = u.release;
        faits.machine = u.machine;
    }
    // This is the POSIX order of precedence for messages. A variable set to nothing counts as
    // unset: with LC_ALL empty and LANG at "fr_FR.UTF-8", LANG is taken.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* valeur = std::getenv(variable);
        if (valeur && *valeur) {
            faits.locale = valeur;
            break;
        }
    }
    return faits;
}

UniChaine ServiceALaClienteleLinux::DonneAutresDonnees() const {
    const FaitsSysteme faits = maSource();
    std::string texte;
    // Each part ends in ";" and is left out when unknown, for example "noyau:Linux
    // 6.1.0;machine:x86_64;" on a system without BUILD_ID. With no facts at all the text is empty.
    if (faits.osRelease) {
        const std::string construction = DonneChampOsRelease(*faits.osRelease, "BUILD_ID");
        if (!construction.empty())
            texte += "BUILD_ID:" + construction + ";";
    }
    if (faits.unameLu)
        texte += "noyau:" + faits.systeme + " " + faits.noyau + ";machine:" + faits.machine + ";";
    return UniChaine::DepuisUTF8(texte);
}

UniChaine ServiceALaClienteleLinux::DonnePlateforme() const {
    const FaitsSysteme faits = maSource();
    return faits.osRelease ? UniChaine::DepuisUTF8(DonneChampOsRelease(*faits.osRelease, "NAME"))
                           : UniChaine();
}

UniChaine ServiceALaClienteleLinux::DonneVersionPlateforme() const {
    const FaitsSysteme faits = maSource();
    return faits.osRelease ? UniChaine::DepuisUTF8(DonneChampOsRelease(*faits.osRelease, "VERSION_ID"))
                           : UniChaine();
}

UniChaine ServiceALaClienteleLinux::DonneArchitecture() const {
    const FaitsSysteme faits = maSource();
    if (!faits.unameLu)
        return {};
    const std::string& m = faits.machine;
    // Starting rfind at position 0 allows a match only there, so this tests a prefix without
    // searching the whole string.
    auto commencePar = [&](const char* p) { return m.rfind(p, 0) == 0; };
    // The last test accepts i386 to i686: four characters, "i" first and "86" from index 2.
    // Checking the length first keeps compare from throwing on a shorter name.
    if (m == "x86_64" || m == "amd64" || (m.size() == 4 && m[0] == 'i' && m.compare(2, 2, "86") == 0))
        return UniChaine("Intel");
    if (commencePar("ppc") || commencePar("powerpc"))
        return UniChaine("PowerPC");
    if (commencePar("arm") || commencePar("aarch64"))
        return UniChaine("ARM");
    // A machine that was read but fits no family, such as riscv64, ends here; a failed uname gave
    // an empty value above.
    return UniChaine("Inconnu");
}

UniChaine ServiceALaClienteleLinux::DonneArchitectureProduit() const {
#if defined(__x86_64__)
    // Fixed when the program is built, unlike DonneArchitecture: a 32-bit build on a 64-bit Intel
    // kernel gives "i386" here and "Intel" there.
    return UniChaine("x86_64");
#elif defined(__aarch64__)
    return UniChaine("aarch64");
#elif defined(__i386__)
    return UniChaine("i386");
#else
    return UniChaine("inconnue");
#endif
}

UniChaine ServiceALaClienteleLinux::DonneLangueSysteme() const {
    std::string locale = maSource().locale;
    // Cuts at the first "." or "@", whichever comes first. A locale with neither, such as "C", is
    // kept whole because substr accepts npos as its length.
    locale = locale.substr(0, locale.find_first_of(".@"));
    return UniChaine::DepuisUTF8(locale);
}

UniChaine ServiceALaClienteleLinux::DonneAdresseBaseDeConnaissance() const {
    // DonneAdresseSiteProduit already ends in "/", so this suffix has none in front, unlike those
    // added to Base.
    return DonneAdresseSiteProduit() + UniChaine("base-de-connaissance/quillane/linux?") + DonneRequete();
}

UniChaine ServiceALaClienteleLinux::DonneAdresseUtilisationAvecVosLogiciels() const {
    // The page name is itself translated, so each language needs its own case. The empty default
    // makes OuvrePageUtilisationAvecVosLogiciels return false without calling the launcher.
    switch (Traductions::DonneLanguePourApplicationCourante()) {
    case kFrancais:
        return DonneAdresseDocumentation() + UniChaine("utilisation-avec-vos-logiciels/linux");
    case kAnglais:
        return DonneAdresseDocumentation() + UniChaine("using-with-your-other-software/linux");
    default:
        return {};
    }
}

std::unique_ptr<ServiceALaClientele> CreeServiceALaClientele() {
    return std::make_unique<ServiceALaClienteleLinux>(DonneVersionCourteProduit(), UniChaine("quillane9"));
}

// ---- Consent ------------------------------------------------------------------------------------

DAlerteInfo DonneAlerteConfidentialite() {
    return DAlerteInfo(DAlerteInfo::kTypeDialogueQuestion, _Tr("Confidentialité"),
                       _Tr("Des données sur votre système d’exploitation (nom, version, processeur, langue) "
                           "seront envoyées automatiquement à Tolvane avec votre demande. Voulez-vous "
                           "continuer ?"));
}

int DemandeConsentementConfidentialite(const UniChaine& clef, IDefautsUtilisateur* memoire,
                                       const QuestionAlerte& question) {
    if (memoire && !clef.EstVide()) {
        const sdd::Valeur retenue = memoire->DonneObjet(clef);
        // Only an integer counts as an answer; anything else stored under the key leads to the
        // question again. A remembered cancel is returned too, so the page then stays closed
        // without a question.
        if (retenue.EstEntier())
            return static_cast<int>(retenue.DonneEntier());
    }
    // Tested after the memory, so a remembered agreement still works when there is no way to ask.
    if (!question)
        return kReponseAnnuler;
    const ReponseAlerte reponse = question(DonneAlerteConfidentialite());
    // Stored as an integer because the lookup above accepts nothing else. With an empty key or no
    // memory the answer serves this call only.
    if (reponse.memoriser && memoire && !clef.EstVide())
        memoire->MetsObjet(clef, sdd::Valeur(static_cast<long long>(reponse.bouton)));
    return reponse.bouton;
}

bool OuvrePageContact(const ServiceALaClientele& service, const UniChaine& clef, IDefautsUtilisateur* memoire,
                      const QuestionAlerte& question, const LanceurURL& lanceur) {
    // The address is built only once the user agreed: the facts are not even gathered before.
    if (DemandeConsentementConfidentialite(clef, memoire, question) != kReponseContinuer)
        return false;
    const UniChaine adresse = service.DonneAdresseContact();
    // Calling an empty std::function would throw, so a missing launcher gives false instead.
    return lanceur && lanceur(adresse);
}

bool OuvrePageBaseDeConnaissance(const ServiceALaClientele& service, const UniChaine& clef,
                                 IDefautsUtilisateur* memoire, const QuestionAlerte& question,
                                 const LanceurURL& lanceur) {
    if (DemandeConsentementConfidentialite(clef, memoire, question) != kReponseContinuer)
        return false;
    const UniChaine adresse = service.DonneAdresseBaseDeConnaissance();
    return lanceur && lanceur(adresse);
}

bool OuvrePageUtilisationAvecVosLogiciels(const ServiceALaClientele& service, const LanceurURL& lanceur) {
    const UniChaine adresse = service.DonneAdresseUtilisationAvecVosLogiciels();
    // Needs no consent because the address has no query. The empty address is ruled out before the
    // launcher is called.
    return !adresse.EstVide() && lanceur && lanceur(adresse);
}

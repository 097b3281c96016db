/*
 * Finds LibreOffice installations by testing for their files, then describes each one for the
 * caller. The Debian folder is tested first, and its version comes from the dpkg status text; the
 * upstream roots are then scanned for matching folders. Both kinds pass through the same
 * description step, which fills in the name and version from successive fallbacks. Files and
 * folders that cannot be read count as empty, so they cost a detail or a candidate and do not end
 * the search.
 */
#include "brindel/InstallationsLibreOffice.h"

#include "fondrel/EntreeDesktop.h"
#include "fondrel/Fichier.h"
#include "fondrel/VersionsProgrammes.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const kNomWriter = "LibreOffice Writer";

// The bytes of a file; empty when it cannot be read. In blocks: dpkg's status is a megabyte.
std::string LisFichier(const std::string& chemin) {
    // A failed read becomes an empty text, in which the version readers find nothing; the version
    // is then taken from the next source or left empty.
    try {
        sdd::FichierAvecTampon fichier(UniChemin::DepuisNatif(chemin));
        return fichier.LisTout();
    } catch (const std::exception&) {
        return {};
    }
}

bool EstFichier(const fs::path& chemin) {
    // The error_code overload makes a missing or unreachable path answer false instead of
    // throwing.
    std::error_code erreur;
    return fs::is_regular_file(chemin, erreur);
}

// An installation holds the office program, its extension manager and the Writer module.
bool EstInstallationAvecWriter(const fs::path& dossier) {
    const fs::path programme = dossier / "program";
    return EstFichier(programme / "soffice") && EstFichier(programme / "unopkg") &&
           EstFichier(programme / "libswlo.so");
}

std::vector<std::string> DossiersApplications(const IARacinesRecherche& racines) {
    // Folders given by the caller replace the XDG ones entirely; the two lists are never merged.
    if (!racines.dossiersApplications.empty())
        return racines.dossiersApplications;
    std::vector<std::string> dossiers;
    for (const UniChemin& dossier : DonneDossiersApplications())
        dossiers.push_back(dossier.Natif());
    return dossiers;
}

// The name of the first desktop entry `fichier` in the application folders; empty when none reads.
UniChaine NomEntree(const std::vector<std::string>& dossiers, const std::string& fichier) {
    for (const std::string& dossier : dossiers) {
        const fs::path chemin = fs::path(dossier) / fichier;
        if (!EstFichier(chemin))
            continue;
        // A file that exists but does not parse lets the search go on to the next folder. One that
        // parses ends it, even if its name is empty.
        if (const std::optional<EntreeDesktop> entree = LisEntreeDesktop(UniChemin::DepuisNatif(chemin.string())))
            return entree->DonneNom();
    }
    return UniChaine();
}

// The value after `clef`, which must open the line: "Version:" does not match "Config-Version:" or
// an indented continuation line. Spaces around the value and a trailing carriage return go, so
// "Version: 7.4 \r" gives "7.4". An absent key and a blank value both give an empty string.
std::string Valeur(const std::string& ligne, const std::string& clef) {
    if (ligne.rfind(clef, 0) != 0)
        return {};
    std::string valeur = ligne.substr(clef.size());
    while (!valeur.empty() && (valeur.back() == '\r' || valeur.back() == ' '))
        valeur.pop_back();
    while (!valeur.empty() && valeur.front() == ' ')
        valeur.erase(0, 1);
    return valeur;
}

// The name comes from the desktop entry in the application folders, then, for upstream only, from
// the entry inside the installation, and last from a fixed name, so it is never empty. An empty
// `version` falls back to the installation's versionrc, and may stay empty.
InstallationLibreOffice Decris(const fs::path& dossier, bool debian, const std::string& idDesktop,
                               const std::vector<std::string>& dossiersApplications, std::string version) {
    InstallationLibreOffice installation;
    installation.dossier = dossier.string();
    installation.debian = debian;
    installation.identificateur = UniChaine::DepuisUTF8(idDesktop);
    installation.nom = NomEntree(dossiersApplications, idDesktop + ".desktop");
    if (installation.nom.EstVide() && !debian)
        installation.nom = NomEntree({(dossier / "share" / "xdg").string()}, "writer.desktop");
    if (installation.nom.EstVide())
        installation.nom = UniChaine(kNomWriter);
    if (version.empty())
        version = DonneVersionVersionrc(LisFichier((dossier / "program" / "versionrc").string()));
    installation.version = UniChaine::DepuisUTF8(version);
    installation.unopkg = (dossier / "program" / "unopkg").string();
    return installation;
}

} // namespace

std::string DonneVersionPaquetInstalle(const std::string& statut, const std::vector<std::string>& paquets) {
    // The order of `paquets` decides, not the order in the text: a later name is tried only when
    // no paragraph of the earlier ones qualifies.
    for (const std::string& paquet : paquets) {
        // The closing newline makes the name match whole; without it "libreoffice-writer" would
        // also find "libreoffice-writer-nogui".
        const std::string marque = "Package: " + paquet + "\n";
        for (std::size_t ou = statut.find(marque); ou != std::string::npos; ou = statut.find(marque, ou + 1)) {
            // The marker counts only at the start of a line, not at the end of another field such
            // as "X-Package: ".
            if (ou != 0 && statut[ou - 1] != '\n')
                continue;
            // A blank line ends a paragraph; the last one may lack it and then runs to the end of
            // the text. Staying inside it keeps the next package's status and version out.
            std::size_t fin = statut.find("\n\n", ou);
            std::istringstream paragraphe(statut.substr(ou, fin == std::string::npos ? std::string::npos : fin - ou));
            std::string ligne, etat, version;
            while (std::getline(paragraphe, ligne)) {
                if (std::string v = Valeur(ligne, "Status:"); !v.empty())
                    etat = v;
                if (std::string v = Valeur(ligne, "Version:"); !v.empty())
                    version = v;
            }
            // dpkg keeps paragraphs of removed packages whose configuration remains ("deinstall ok
            // config-files"), so another status sends the search on to the next match.
            if (etat == "install ok installed" && !version.empty())
                return sdd::DonneVersionAmont(version);
        }
    }
    return {};
}

std::string DonneVersionVersionrc(const std::string& texte) {
    std::istringstream lignes(texte);
    std::string ligne, construction, produit;
    while (std::getline(lignes, ligne)) {
        if (std::string v = Valeur(ligne, "BuildVersion="); !v.empty())
            construction = v;
        if (std::string v = Valeur(ligne, "ProductVersion="); !v.empty())
            produit = v;
    }
    // Chosen after reading all the lines, so BuildVersion wins wherever it stands in the text.
    return !construction.empty() ? construction : produit;
}

std::vector<InstallationLibreOffice> TrouveInstallationsLibreOffice(const IARacinesRecherche& racines) {
    std::vector<InstallationLibreOffice> installations;
    const std::vector<std::string> applications = DossiersApplications(racines);

    if (!racines.dossierDebian.empty() && EstInstallationAvecWriter(racines.dossierDebian)) {
        const std::string version = DonneVersionPaquetInstalle(
            LisFichier(racines.statutDpkg), {"libreoffice-writer", "libreoffice-writer-nogui"});
        installations.push_back(Decris(racines.dossierDebian, true, "libreoffice-writer", applications, version));
    }

    std::vector<fs::path> amont;
    for (const std::string& racine : racines.dossiersAmont) {
        std::error_code erreur;
        // With a missing or unreadable root the iterator starts at its end. An error while
        // advancing stops this root only: folders already kept stay, and the next root is still
        // scanned.
        for (fs::directory_iterator it(racine, erreur), fin; !erreur && it != fin; it.increment(erreur)) {
            const std::string nom = it->path().filename().string();
            // The name only selects candidates; the installed files decide, so an emptied
            // "libreoffice7.5" left behind is passed over.
            if (nom.rfind("libreoffice", 0) == 0 && EstInstallationAvecWriter(it->path()))
                amont.push_back(it->path());
        }
    }
    // Directory iteration has no set order, so sorting makes the result repeatable. The order is
    // textual, not by version: "libreoffice24.2" comes before "libreoffice7.6".
    std::sort(amont.begin(), amont.end());
    // Upstream packages name their desktop entries after the folder: "libreoffice7.6-writer".
    for (const fs::path& dossier : amont)
        installations.push_back(Decris(dossier, false, dossier.filename().string() + "-writer", applications, {}));
    return installations;
}

// Prefixes each default path: "/tmp/s" gives "/tmp/s/usr/lib/libreoffice". The application folders
// must be filled here, since an empty list would mean the running machine's XDG folders.
IARacinesRecherche DonneRacinesSous(const std::string& r) {
    IARacinesRecherche racines;
    if (r.empty())
        return racines;
    racines.dossierDebian = r + racines.dossierDebian;
    racines.dossiersAmont = {r + "/opt"};
    racines.dossiersApplications = {r + "/usr/share/applications"};
    racines.statutDpkg = r + racines.statutDpkg;
    return racines;
}

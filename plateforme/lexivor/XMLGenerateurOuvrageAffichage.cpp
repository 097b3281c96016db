// Where the works' pages find their sheets and files: the display folder beside the engine's data.
// Names come from the pages (outside input): nothing outside the folder is ever given back.

#include "lexivor/Lexivor.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

UniChemin DossierAffichage(const UniChemin& dossierDonnees) {
    UniChemin chemin = dossierDonnees;
    chemin.AjouteComposantChemin("affichage");
    return chemin;
}

// `fichier` is a regular file whose real path (links followed) lies under the real `dossier`.
bool EstFichierDans(const fs::path& dossier, const fs::path& fichier) {
    std::error_code erreur;
    const fs::path racine = fs::canonical(dossier, erreur);
    if (erreur)
        return false;
    const fs::path reel = fs::canonical(fichier, erreur);
    if (erreur || !fs::is_regular_file(reel, erreur))
        return false;
    auto r = racine.begin();
    auto f = reel.begin();
    for (; r != racine.end(); ++r, ++f)
        if (f == reel.end() || *r != *f)
            return false;
    return f != reel.end();
}

} // namespace

UniChemin XMLGenerateurOuvrage::DonneDossierDeBase() {
    const std::vector<UniChemin> dossiers = lexivor::DonneDossiersDonnees();
    for (const UniChemin& dossier : dossiers) {
        const UniChemin affichage = DossierAffichage(dossier);
        std::error_code erreur;
        if (fs::is_directory(affichage.Natif(), erreur))
            return affichage;
    }
    // The expected place, so that a failure names it.
    return DossierAffichage(dossiers.empty() ? UniChemin() : dossiers.front());
}

UniChemin XMLGenerateurOuvrage::DonneCheminCompletAffichageDictionnaires() {
    UniChemin chemin = DonneDossierDeBase();
    chemin.AjouteComposantChemin("dictionnaires");
    return chemin;
}

std::optional<UniChemin> XMLGenerateurOuvrage::DonneFeuilleAffichage(const UniChaine& href) {
    const std::string texte = href.EnUTF8();
    if (texte.empty() || texte.find(':') != std::string::npos || texte.find('\\') != std::string::npos)
        return std::nullopt;
    const fs::path relatif(texte);
    if (relatif.is_absolute())
        return std::nullopt;
    for (const fs::path& composant : relatif)
        if (composant == ".." || composant == ".")
            return std::nullopt;
    const UniChemin dossier = DonneCheminCompletAffichageDictionnaires();
    const fs::path feuille = fs::path(dossier.Natif()) / relatif;
    if (!EstFichierDans(dossier.Natif(), feuille))
        return std::nullopt;
    return UniChemin::DepuisNatif(feuille.string());
}

bool XMLGenerateurOuvrage::EstLienRessource(const UniChaine& lien, UniChemin* chemin) {
    if (DonneTypeLien(lien) != kLienRessource)
        return false;
    // The reader gives plain names only (no separator, no leading dot).
    const UniChaine nom = DonneNomRessource(lien);
    if (nom.EstVide())
        return false;
    UniChemin fichier = DonneDossierDeBase();
    fichier.AjouteComposantChemin(nom);
    if (!EstFichierDans(DonneDossierDeBase().Natif(), fichier.Natif()))
        return false;
    if (chemin)
        *chemin = fichier;
    return true;
}

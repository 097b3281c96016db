// Where the correction bubble's style sheet and page files are: beside the engine's data.

#include "lexivor/Lexivor.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <filesystem>
#include <system_error>

namespace {

// Walks the data folders in the order DonneDossiersDonnees gives them and takes the first that
// holds the sheet as a regular file. The base folder is then derived from that same path, so sheet
// and page files come from one folder.
UniChemin DossierInfobulle(const UniChemin& dossierDonnees) {
    UniChemin chemin = dossierDonnees;
    chemin.AjouteComposantChemin("lexivor").AjouteComposantChemin("infobulle");
    return chemin;
}

} // namespace

UniChemin XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle() {
    const std::vector<UniChemin> dossiers = lexivor::DonneDossiersDonnees();
    for (const UniChemin& dossier : dossiers) {
        UniChemin feuille = DossierInfobulle(dossier);
        feuille.AjouteComposantChemin("Infobulle.xsl");
        std::error_code erreur;
        // The error_code form makes a missing or unreadable folder count as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(feuille.Natif(), erreur))
            return feuille;
    }
    UniChemin attendu = DossierInfobulle(dossiers.empty() ? UniChemin() : dossiers.front());
    attendu.AjouteComposantChemin("Infobulle.xsl");
    return attendu;
}

UniChemin XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle() {
    return DonneCheminCompletFichierXSLInfobulle().DonneParent();
}

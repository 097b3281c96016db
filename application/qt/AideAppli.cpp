#include "application/qt/AideAppli.h"

#include "fondrel/Langue.h"

namespace {

UniChemin Sous(const UniChemin& dossier, const char* composant) {
    UniChemin chemin = dossier;
    chemin.AjouteComposantChemin(UniChaine::DepuisUTF8(composant));
    return chemin;
}

} // namespace

CheminsAppli DonneCheminsAppli(const UniChemin& dossierProduit, int langueInterface) {
    const bool francais = langueInterface == kFrancais;
    CheminsAppli chemins;
    chemins.dossierProduit = dossierProduit;
    chemins.dossierDocuments = Sous(dossierProduit, "Documents");
    chemins.installateurConnecteurs = Sous(Sous(dossierProduit, "Connect"), " Raccordel");
    chemins.mentionsLegales = Sous(chemins.dossierDocuments, "Legal.html");
    chemins.dossierDocumentation =
        Sous(chemins.dossierDocuments, francais ? "Documentation-fr" : "Documentation-en");
    chemins.lisezMoi = Sous(chemins.dossierDocuments, francais ? " Lisez-moi.html" : " Read Me.html");
    chemins.guideUtilisateur =
        Sous(chemins.dossierDocumentation, francais ? "Posologie.pdf" : "User guide.pdf");
    chemins.raccourcis = Sous(chemins.dossierDocumentation, francais ? "Raccourcis.html" : "Shortcuts.html");
    return chemins;
}

ActionAide DonneActionAide(int tag, const CheminsAppli& chemins) {
    switch (tag) {
    case kAideGuideUtilisateur:
        return {GenreAide::kOuvreFichier, chemins.guideUtilisateur};
    case kAideLisezMoi:
        return {GenreAide::kDocumentation, chemins.lisezMoi};
    case kAideUtilisationLogiciels:
        return {GenreAide::kPageService, UniChemin()};
    case kAideRaccourcis:
        return {GenreAide::kDocumentation, chemins.raccourcis};
    case kAideContact:
        return {GenreAide::kPageService, UniChemin()};
    case kAideSoutien:
        return {GenreAide::kPageService, UniChemin()};
    case kAideRaccordel:
        return {GenreAide::kOuvreFichier, chemins.installateurConnecteurs};
    case kAideDossierDocuments:
        return {GenreAide::kOuvreFichier, chemins.dossierDocuments};
    default:
        return {};
    }
}

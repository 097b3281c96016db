/*
 * Works out where the installed documents and the connectors' assistant lie, and what each Help
 * entry opens. The product folder found from the program's own folder is the base from which
 * DonneCheminsAppli derives the document paths, and DonneActionAide picks among these by tag.
 * Paths are only composed here: no check is made that the documents exist. DonneCheminsAppli
 * leaves installateurConnecteurs empty, so the caller must fill it before the kAideRaccordel entry
 * can start anything.
 */
#include "application/qt/AideAppli.h"

#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/Langue.h"

#include <filesystem>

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
        // The three service entries return the same action with an empty path, so the caller needs
        // the tag to know which page is meant.
        return {GenreAide::kPageService, UniChemin()};
    case kAideRaccourcis:
        return {GenreAide::kRaccourcis, chemins.raccourcis};
    case kAideContact:
        return {GenreAide::kPageService, UniChemin()};
    case kAideSoutien:
        return {GenreAide::kPageService, UniChemin()};
    case kAideRaccordel:
        return {chemins.installateurConnecteurs.EstVide() ? GenreAide::kRien : GenreAide::kLanceProgramme,
                chemins.installateurConnecteurs};
    case kAideDossierDocuments:
        return {GenreAide::kOuvreFichier, chemins.dossierDocuments};
    default:
        return {};
    }
}

UniChemin DonneDossierProduitProgramme(const std::string& dossierModule) {
    namespace fs = std::filesystem;
    if (const std::string prefixe = sdd::DonnePrefixeInstallation(dossierModule); !prefixe.empty()) {
        // The product folder is the parent of the data folder: a prefix "/usr" with data in
        // "share/quillane/data" would give "/usr/share/quillane".
        const fs::path donnees(sdd::DonneDispositionInstallation().donnees);
        return UniChemin::DepuisNatif(
            (fs::path(prefixe) / donnees.parent_path()).lexically_normal().string());
    }
    if (const auto arbre = sdd::DonneArbreConstruction(dossierModule))
        return UniChemin::DepuisNatif((fs::path(arbre->racine) / kDossierProduitArbre).string());
    // Without this test an empty folder would give "../share/quillane", resolved against whatever
    // the working folder is.
    if (dossierModule.empty())
        return UniChemin();
    // "/opt/q/bin" gives "/opt/q/share/quillane". The ".." is removed from the text alone, so
    // symbolic links are not followed.
    return UniChemin::DepuisNatif(
        (fs::path(dossierModule) / ".." / kDossierProduitArbre).lexically_normal().string());
}

UniChemin DonneAssistantConnecteursProgramme(const std::string& dossierModule) {
    namespace fs = std::filesystem;
    if (const std::string prefixe = sdd::DonnePrefixeInstallation(dossierModule); !prefixe.empty())
        return UniChemin::DepuisNatif(
            (fs::path(prefixe) / sdd::DonneDispositionInstallation().auxiliaires / kNomAssistantConnecteurs).string());
    // An empty folder would otherwise leave the bare program name, relative to the working folder.
    if (dossierModule.empty())
        return UniChemin();
    return UniChemin::DepuisNatif((fs::path(dossierModule) / kNomAssistantConnecteurs).string());
}

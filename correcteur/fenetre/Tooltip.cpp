/*
 * Turns the engine's XML into the bubble's HTML page through an XSL file and hands the result to
 * the concrete bubble's loader.
 */
#include "correcteur/fenetre/Tooltip.h"

#include "fondrel/RoutinesGenerales.h"
#include "fondrel/Traduction.h"
#include "lexivor/XMLGenerateurOuvrage.h"

namespace {

constexpr const char* kContexte = "Page de l'infobulle du correcteur";

} // namespace

void Tooltip::AfficheXML(const UniChaine& xml) {
    // The page's labels, in the interface's language.
    const std::vector<RoutinesGenerales::ParametreXSL> etiquettes = {
        {"titreCorrections", _Tr("Corrections proposées :", kContexte)},
        {"titreLemme", _Tr("Forme de base :", kContexte)},
        {"titreNature", _Tr("Nature :", kContexte)},
        {"titreSigne", _Tr("Signe de ponctuation", kContexte)},
    };
    // The labels travel as style sheet parameters, so one XSL file serves all interface languages.
    const UniChaine html = RoutinesGenerales::AppliqueTransformationXSL_Fichier(
        xml, XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle(), etiquettes);
    ChargeHTML(html, XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle().DonneChaine());
    // Both hooks run after the load and do nothing unless a subclass overrides them.
    ApresAfficheXML(0, -1);
    TermineAfficheXML(0, -1);
}

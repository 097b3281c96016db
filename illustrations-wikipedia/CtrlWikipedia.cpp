#include "illustrations-wikipedia/CtrlWikipedia.h"

#include "dictionnaires/controle/EtatWikipedia.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"

CtrlWikipedia::CtrlWikipedia(IFenOuvrages* fenetre, CtrlDictionnaires* definitions)
    : CtrlDictionnaires(fenetre, definitions) {}

CtrlWikipedia::~CtrlWikipedia() = default;

UniChaine CtrlWikipedia::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(InterfaceAnalex::kOuvrageEncyclopedie, nombre, false, maLangue);
}

UniChaine CtrlWikipedia::DonneTitre(const UniChaine& mot, int forme) {
    return DonneTitreOuvrageAnalyseur(InterfaceAnalex::kOuvrageEncyclopedie, mot, forme);
}

bool CtrlWikipedia::EstDisponible() {
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    return prefs && prefs->DonneWikipediaAccesPermis();
}

void CtrlWikipedia::MetsMotResultat(const R* motResultat, const UniChaine&) {
    PrendsMotResultat(motResultat);
    // Nothing is fetched yet: the page counts no result.
    MetsNbResultats(0);
    const R* mot = DonneMotResultat();
    // The article on the headword: « maisons » opens « maison ».
    const UniChaine article = !mot ? UniChaine() : mot->DonneVedette().EstVide() ? mot->DonneMot() : mot->DonneVedette();
    monAdresse = article.EstVide() ? UniChaine() : DonneURLArticleWikipedia(article, maLangue);
}

bool CtrlWikipedia::Rafraichis() {
    if (!EstARafraichir())
        return false;
    TermineRafraichissement();
    return true;
}

EtatAbstrait* CtrlWikipedia::CreeEtat() {
    return TermineEtat(new EtatWikipedia(monAdresse));
}

void CtrlWikipedia::RetablisEtat(const EtatAbstrait* etat) {
    if (const auto* wikipedia = dynamic_cast<const EtatWikipedia*>(etat))
        monAdresse = wikipedia->DonneAdresse();
    CtrlDictionnaires::RetablisEtat(etat);
}

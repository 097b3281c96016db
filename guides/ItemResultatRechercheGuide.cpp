/*
 * Makes a proposal row from a search hit: the texts come from the caller, while the article number
 * and the file are looked up through the controller.
 */
#include "guides/ItemResultatRechercheGuide.h"

#include "guides/CtrlGuidesImpl.h"
#include "vitrane/noyau/QuilCharacterSet.h"

ItemResultatRechercheGuide::ItemResultatRechercheGuide(const UniChaine& regle, const UniChaine& guide,
                                                       TexteAttribue contexte, const UniChaine& vedette,
                                                       int langue, PtrResultat resultat,
                                                       const CtrlGuidesImpl* ctrlGuides)
    : monCtrlGuides(ctrlGuides), maLangue(langue), maRegle(regle), monGuide(guide),
      monResultat(std::move(resultat)), monContexte(std::move(contexte)), maVedette(vedette) {
    // Changed in the member itself, so DonneRegle() and DonneRegleTrimmay() both start from the
    // text on one line.
    maRegle.Remplace(UniChaine(u"\n"), UniChaine(u" "));
    // Its own language's table: the current language's may be another one.
    if (monResultat && monCtrlGuides)
        if (const auto* fiche = monCtrlGuides->ChercheRegle(monResultat->DonneRegle(), langue)) {
            // A rule may have several articles; the first stands for it in DonneNoRegle().
            monNoArticle = fiche->articles.empty() ? 0 : fiche->articles.front();
            monFichier = fiche->fichier;
        }
    AttributsTexte tronque;
    StyleParagraphe paragraphe;
    paragraphe.coupure = StyleParagraphe::kTronqueFin;
    tronque.paragraphe = paragraphe;
    // The range runs over the whole name, so the truncation holds for all of its text.
    monGuide.AjouteAttributs(0, monGuide.Longueur(), tronque);
}

UniChaine ItemResultatRechercheGuide::DonneRegleTrimmay() const {
    return QuilCharacterSet::motCharacterSet().ElagueExtremites(maRegle);
}

// The guides' navigation history: the state of what is shown, showing a state again, and keeping the
// history in the settings between runs.

#include "guides/CtrlGuidesImpl.h"

#include "application/Prefs.h"
#include "fondation/SerialisationEtat.h"
#include "fondation/VerrouMutex.h"
#include "guides/EtatGuides.h"
#include "guides/ICtrlGuidesObserver.h"
#include "lexivor/ArborescenceGuide.h"

// Describes what is shown as a newly allocated state. With a hit, the article is the first one of
// the hit's rule and its language is that of the search, which RetablisEtat relies on. The titles
// stay unset when that language has no tree or the tree lacks the article.
EtatAbstrait* CtrlGuidesImpl::DonneEtatCourant() {
    auto* etat = new EtatGuides();
    const IdArticle article = DonneIdArticleCourant();
    etat->MetsIdArticle(article);
    if (const ArborescenceGuide* arbre = DonneArborescence(static_cast<int>(article.DonneLangue()))) {
        const auto numero = static_cast<int>(article.DonneNumero());
        if (const NoeudGuide* noeud = arbre->DonneNoeudPourArticle(numero)) {
            etat->MetsMot(noeud->DonneTitre());
            if (const NoeudGuide* guide = arbre->DonneGuidePourArticle(numero))
                etat->MetsOuvrage(guide->DonneTitre());
        }
    }
    if (monResultat) {
        etat->MetsResultat(monResultat);
        etat->MetsChaineRecherchee(maChaineRecherchee);
    }
    etat->MetsDefilementVertical(monDefilement);
    return etat;
}

// Puts a state back without adding anything to the history. A null pointer or another kind of
// state fails the cast and changes nothing.
void CtrlGuidesImpl::RetablisEtat(EtatAbstrait* etatAbstrait) {
    const auto* etat = dynamic_cast<const EtatGuides*>(etatAbstrait);
    if (!etat)
        return;
    const IdArticle article = etat->DonneIdArticle();
    monDefilement = etat->DonneDefilementVertical();
    // Before the hit is restored, because a change of language drops the current hit.
    MetsLangue(static_cast<int>(article.DonneLangue()));
    monNoArticle = static_cast<int>(article.DonneNumero());
    MemoriseDernierArticle(article);
    MetsSurRecherche(etat->DonneResultat() != nullptr);
    monResultat.reset();
    maLangueResultat = 0;
    maChaineRecherchee = UniChaine();
    if (etat->DonneResultat()) {
        monResultat = etat->DonneResultat();
        // The state has no separate language for the hit: DonneEtatCourant stored it in the
        // article.
        maLangueResultat = static_cast<int>(article.DonneLangue());
        maChaineRecherchee = etat->DonneChaineRecherchee();
    }
    // Told last, so that an observer reading the controller back finds the whole state in place.
    if (monObservateur)
        monObservateur->RegleCouranteAChangay();
}

EtatAbstrait* CtrlGuidesImpl::NavigueDe(int pas) {
    return monHistorique.Navigue(pas, true);
}

std::vector<UniChaine> CtrlGuidesImpl::DonneTitresHistorique(int& index) {
    return monHistorique.DonneListeTitres(index);
}

// Brings the current entry up to date before writing; EcritHistorique alone writes the list as it
// stands.
void CtrlGuidesImpl::SauvegardeHistorique() {
    monHistorique.MemoriseEtatCourant();
    EcritHistorique();
}

void CtrlGuidesImpl::EcritHistorique() {
    // The storage exists only when settings were given, so monPrefs needs no test of its own
    // below.
    if (!monStockage)
        return;
    std::vector<UniChaine> textes;
    {
        // Held just while the visited states are turned into text; the settings are written after
        // it is released.
        VerrouMutex verrou(&monHistorique.DonneMutex());
        textes.reserve(monHistorique.DonneEtatsVisites().size());
        for (const EtatAbstrait* etat : monHistorique.DonneEtatsVisites())
            textes.push_back(SerialiseEtat(*etat));
    }
    monStockage->MetsEtatsHistorique(textes);
    monStockage->MetsFleches(monHistorique.DonneIndexFleches());
    monPrefs->Sauvegarde(UniChaine("guides"));
}

// Every saved state is a guides state; what does not read is skipped, the arrows renumbered.
void CtrlGuidesImpl::ChargeHistorique() {
    // Without storage the history stays as it is.
    if (monStockage)
        monHistorique.Charge(*monStockage, [](int) -> EtatAbstrait* { return new EtatGuides(); });
}

// The library controller's memory: the current and recent requests, the last state shown and the
// navigation history, with their settings.

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"

#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/ReglagesBibliotheque.h"
#include "fondation/EtatAbstrait.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"

namespace {

using D = CtrlDictionnaires;

namespace RB = reglages_bibliotheque;

// The text stays empty when the reading puts nothing in it, and the loaders below take an empty
// text as nothing saved.
UniChaine LisTexte(Prefs* prefs, const char16_t* cle) {
    UniChaine texte;
    RB::Lis(prefs, cle, &texte);
    return texte;
}

// The request to fall back on, when the saved one is not valid and after the history is erased.
RequeteDictionnaireImpl RequeteProduit() {
    return RequeteDictionnaireImpl(_Tr("Quillane"), RequeteDictionnaireImpl::kTypeRecherche);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The history

EtatAbstrait* CtrlBibliothequeImpl::Navigue(int position) {
    return mesOuvrages.DonneHistorique().Navigue(position, true);
}

// Takes the state of the current dictionary and completes it with what the controller knows. The
// caller receives a reference and must release it; null means there is nothing to record.
EtatAbstrait* CtrlBibliothequeImpl::DonneEtatCourant() {
    EtatAbstrait* etat = mesOuvrages.DonneEtatCourant();
    if (!etat)
        return nullptr;
    // Neither a word result nor a headword: the reference just obtained is given back before
    // leaving, or it would leak.
    if (!monMotResultat && maVedette.EstVide()) {
        etat->Relache();
        return nullptr;
    }
    etat->MetsChaineCourante(maVedette);
    // The state gets a clone, so it stays valid when the controller moves on to another word.
    if (monMotResultat)
        etat->MetsMotResultat(monMotResultat->Clone());
    const int type = static_cast<int>(etat->DonneTypeDictionnaire());
    if (etat->DonneOuvrage().EstVide())
        etat->MetsOuvrage(mesOuvrages.DonneNomOuvrage(type));
    // Must come before the comparison below: a state without a word of its own takes the headword,
    // and so counts as showing the word looked up.
    if (etat->DonneMot().EstVide())
        etat->MetsMot(maVedette);
    // The encyclopaedia may show an article of another word than the one looked up.
    if (type == D::kTypeWikipedia && etat->DonneMot() != maVedette)
        etat->MetsNoMot(0);
    else
        etat->MetsNoMot(monMotResultat ? monMotResultat->DonneNumeroEntree() : 0);
    if (type != D::kTypeRecherche)
        etat->DonneOptionRecherche().drapeaux[3] = true;
    etat->DonneOptionRecherche().langue = static_cast<eLangue>(maLangue);
    return etat;
}

void CtrlBibliothequeImpl::EtatVisiteRetire(EtatAbstrait* etat) {
    mesOuvrages.EtatVisiteRetire(etat);
}

// The states are loaded before the arrows, since the arrows are positions in that list; the move
// by 0 then fetches the state to restore.
void CtrlBibliothequeImpl::ChargeNavigation() {
    Prefs* prefs = mesLiens->DonnePrefs();
    if (!prefs)
        return;
    mesOuvrages.ChargeEtatsVisites(prefs->DonneEtatsHistoriqueBibliotheque());
    CtrlEtats& historique = mesOuvrages.DonneHistorique();
    historique.RetablisFleches(prefs->DonneBibliotheque().histFleches);
    RetablisEtat(historique.Navigue(0, true));
}

// Works on copies of the states and arrows, so the entry added for the advanced search reaches the
// settings but not the history in memory.
void CtrlBibliothequeImpl::SauvegardeNavigation() {
    Prefs* prefs = mesLiens->DonnePrefs();
    if (!prefs)
        return;
    std::vector<UniChaine> textes = mesOuvrages.DonneEtatsVisites();
    std::vector<std::int32_t> fleches = mesOuvrages.DonneHistorique().DonneIndexFleches();
    // The advanced search is never a visited state: the last state stands for it.
    if (mesOuvrages.DonneTypeDictionnaireCourant() == D::kTypeRecherche && monDernierEtat) {
        // The size is read before the text is added, which makes it the index of that text: with 4
        // texts the arrow is 4 and the new text becomes the fifth.
        fleches.push_back(static_cast<std::int32_t>(textes.size()));
        textes.push_back(CtrlOuvrages::SerialiseEtat(monDernierEtat));
    }
    prefs->MetsEtatsHistoriqueBibliotheque(textes);
    prefs->DonneBibliotheque().histFleches = fleches;
    prefs->Sauvegarde(UniChaine(RB::kSection));
}

// Empties the memory first, then starts the fall-back request, and saves last, so that the
// settings receive the state after the erasure and not the one before. A save moved up would store
// a history without its new starting point.
void CtrlBibliothequeImpl::EffaceNavigation() {
    mesOuvrages.MetsOuvrageCourant(D::kTypeDefinitions);
    mesOuvrages.DonneHistorique().Vide();
    if (monDernierEtat)
        monDernierEtat->Relache();
    monDernierEtat = nullptr;
    // The cast only checks that a lexical-field controller exists; the erasure itself is static
    // and covers the histories of the whole process.
    if (dynamic_cast<CtrlChampLexical*>(mesOuvrages.DonneCtrlDictionnaires(D::kTypeChampLexical)))
        CtrlChampLexical::EffaceHistoriquesNuage(mesLiens->DonnePrefs());
    VideResultats();
    maVedette.Vide();
    maVedetteSaisie.Vide();
    monMotResultat.reset();
    mesRequetesRecentes.clear();
    VideResultatsParLangue();
    UniChaine produit = RequeteProduit().DonneChaine();
    DAlerteInfo alerte;
    LanceNouvelleRecherche(produit, nullptr, 0, alerte, OptionRecherche());
    SauvegardeNavigation();
    SauvegardeDernierEtat();
    SauvegardeRequetesRecentes();
    SauvegardeRequeteCourante();
}

// ---------------------------------------------------------------------------------------------------
// The last state

void CtrlBibliothequeImpl::MemoriseDernierEtat(EtatAbstrait* etat) {
    // Null and ephemeral states are ignored, and the state remembered before stays.
    if (!etat || etat->EstEphemere())
        return;
    // The new state is retained before the old one is released: they may be the same object, which
    // a release first could destroy.
    etat->Retiens();
    if (monDernierEtat)
        monDernierEtat->Relache();
    monDernierEtat = etat;
    SauvegardeDernierEtat();
}

// Hands out a reference of its own, which the caller must release; the result may be null.
EtatAbstrait* CtrlBibliothequeImpl::DonneDernierEtat() const {
    if (monDernierEtat)
        monDernierEtat->Retiens();
    return monDernierEtat;
}

// Whatever was held is released even if the settings contain nothing, in which case no last state
// remains.
void CtrlBibliothequeImpl::ChargeDernierEtat() {
    if (monDernierEtat)
        monDernierEtat->Relache();
    monDernierEtat = nullptr;
    const UniChaine texte = LisTexte(mesLiens->DonnePrefs(), RB::kCleDernierEtat);
    if (!texte.EstVide())
        monDernierEtat = mesOuvrages.DeserialiseEtat(texte);
}

void CtrlBibliothequeImpl::SauvegardeDernierEtat() {
    RB::Ecris(mesLiens->DonnePrefs(), RB::kCleDernierEtat, CtrlOuvrages::SerialiseEtat(monDernierEtat));
}

// ---------------------------------------------------------------------------------------------------
// Requests

void CtrlBibliothequeImpl::MetsRequete(const RequeteDictionnaireImpl& requete) {
    // The request is stored before the language changes and is saved before the signal, so whoever
    // reacts to the signal finds everything in place. A request with a criterion also marks a new
    // search.
    maRequeteCourante = requete;
    if (requete.DonneCritere())
        maNouvelleRecherche = true;
    MetsLangue(requete.DonneLangue());
    SauvegardeRequeteCourante();
    SignaleRequeteAChange();
}

// A saved text that does not give a valid request is replaced by the fall-back one, so a request
// is present after loading.
void CtrlBibliothequeImpl::ChargeRequeteCourante() {
    maRequeteCourante = RequeteDictionnaireImpl::Deserialise(LisTexte(mesLiens->DonnePrefs(), RB::kCleRequeteActuelle));
    if (!maRequeteCourante.EstValide())
        maRequeteCourante = RequeteProduit();
}

void CtrlBibliothequeImpl::SauvegardeRequeteCourante() {
    RB::Ecris(mesLiens->DonnePrefs(), RB::kCleRequeteActuelle, maRequeteCourante.Serialise());
}

// Adds to the list without emptying it first, so it expects to run on an empty one.
void CtrlBibliothequeImpl::ChargeRequetesRecentes() {
    const UniChaine texte = LisTexte(mesLiens->DonnePrefs(), RB::kCleRequetesRecentes);
    if (texte.EstVide())
        return;
    // A part that does not read is dropped; an older program may have kept more than the newest ten.
    for (const UniChaine& partie : texte.Jetonise(u'|', false, true)) {
        RequeteDictionnaireImpl requete = RequeteDictionnaireImpl::Deserialise(partie);
        if (requete.EstValide())
            mesRequetesRecentes.push_back(requete);
    }
    // The front holds the oldest: of 12 requests read, the first two go.
    while (mesRequetesRecentes.size() > kNbRequetesRecentes)
        mesRequetesRecentes.pop_front();
}

// Written front to back, oldest first, with the bar that ChargeRequetesRecentes splits at.
void CtrlBibliothequeImpl::SauvegardeRequetesRecentes() {
    std::vector<UniChaine> textes;
    for (const RequeteDictionnaireImpl& requete : mesRequetesRecentes)
        textes.push_back(requete.Serialise());
    RB::Ecris(mesLiens->DonnePrefs(), RB::kCleRequetesRecentes, UniChaine::Joindre(textes, u'|', true));
}

// The search of the guides window: the headword field's rows for the proposal popup (the hits of the
// window's language, and of the other one when both show), the popup's questions, and the opening of
// the chosen or first hit.

#include "guides/qt/FenGuidesCocoa.h"

#include "fondrel/qt/ConversionsQt.h"
#include "guides/ContexteResultatGuide.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/ItemResultatRechercheGuide.h"
#include "lexivor/InterfaceAnalex.h"
#include "recherche/AffichagePropositionGuides.h"
#include "recherche/DropTargetSearchField.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"


namespace {

// The other language of the guides: English for French, French for anything else.
int AutreLangueRecherche(int langue) {
    return langue == 1 ? 2 : 1;
}

} // namespace

// Writes the field, then starts the search itself through vedetteChangee. An empty `mot` just
// blanks the field: vedetteChangee stops on empty text, so the article shown and the rows already
// found stay as they are.
void FenGuidesCocoa::metsVedette(const QString& mot) {
    if (!maVedette)
        return;
    maVedette->setStringValue(mot);
    vedetteChangee();
}

// Passing false for `afficheResultats` makes the search open its first usable hit instead of
// filling the popup.
void FenGuidesCocoa::vedetteChangee() {
    if (maVedette && !maVedette->text().isEmpty())
        lanceNouvelleRecherche(maVedette->text(), DonneLangue(), false);
}

// Fills the rows for `langue`, and for the other language when both show, then either hands the
// rows to the popup or opens a hit. With `langue` 2 and both languages showing, lists 2 and 1 are
// filled, and list 1 is the fallback. An empty text leaves the previous rows untouched.
void FenGuidesCocoa::lanceNouvelleRecherche(const QString& texte, int langue, bool afficheResultats) {
    if (!monCtrlGuides || texte.isEmpty())
        return;
    if (monAffichageProposition)
        monAffichageProposition->setLangueResultats(langue);
    // Without this, rows of an earlier search in the other language would still be found by
    // listePropositions after the display goes back to one language.
    mesListesPropositions.clear();
    mesListesPropositions[langue] = donnePropositionsPourChaine(texte, langue);
    const int autre = AutreLangueRecherche(langue);
    if (monAffichageMultilingue)
        mesListesPropositions[autre] = donnePropositionsPourChaine(texte, autre);
    if (afficheResultats) {
        if (!monFenProposition || !maVedette)
            return;
        // The popup gets the field's own text, passed through NettoieVedette, whereas the search
        // above ran on `texte` as received.
        UniChaine nettoyee = DepuisQString(maVedette->text());
        InterfaceAnalex::NettoieVedette(nettoyee);
        monFenProposition->metsPropositions(mesListesPropositions[langue], nettoyee);
        return;
    }
    // The requested language wins; the other one is tried when its list was filled just above. The
    // shared pointer keeps the hit alive while ouvreResultat works on it.
    std::shared_ptr<const ItemResultatRechercheGuide> item = donnePremierePropositionPourLangue(langue);
    if (!item && monAffichageMultilingue)
        item = donnePremierePropositionPourLangue(autre);
    if (item)
        ouvreResultat(*item);
}

// Runs one search and records it twice: the hits go into mesResultatsRecherche for this language,
// and the rows built from them, in the same order, are returned for the caller to store. The old
// hits are dropped before the controller is tested, so without a controller both come out empty.
std::vector<RangeeProposition> FenGuidesCocoa::donnePropositionsPourChaine(const QString& texte, int langue) {
    std::vector<RangeeProposition> rangees;
    auto& items = mesResultatsRecherche[langue];
    items.clear();
    if (!monCtrlGuides)
        return rangees;
    const UniChaine chaine = DepuisQString(texte);
    monCtrlGuides->ChercheArticles(chaine, langue);
    const auto resultats = monCtrlGuides->DonneResultats();
    const CouleurRVBA surlignage = contexte_resultat_guide::DonneCouleurSurlignage();
    // A starting capacity, not a limit: a sixteenth row simply makes the vector grow.
    rangees.reserve(15);
    for (const CtrlGuidesImpl::PtrResultat& resultat : resultats) {
        if (!resultat)
            continue;
        auto item = std::make_shared<const ItemResultatRechercheGuide>(
            resultat->DonneTexteRegle(), resultat->DonneTitreGuide(),
            contexte_resultat_guide::ConstruisTexteResultat(*resultat, surlignage), chaine, langue, resultat,
            monCtrlGuides);
        // The row must be built before the next line moves `item` away, which leaves the pointer
        // null.
        rangees.push_back(PropositionObjC::infosAvecPropositionPourAffichageGuides(*item));
        items.push_back(std::move(item));
    }
    return rangees;
}

// Looks at the first row alone: if its hit is missing or invalid the answer is null, even when
// later rows could be opened.
std::shared_ptr<const ItemResultatRechercheGuide> FenGuidesCocoa::donnePremierePropositionPourLangue(int langue) const {
    const auto rangees = mesListesPropositions.find(langue);
    if (rangees == mesListesPropositions.end() || rangees->second.empty())
        return nullptr;
    const auto& item = rangees->second.front().guide;
    return item && !item->EstInvalide() ? item : nullptr;
}

// Null means the language was not part of the last search; an empty list means it was searched
// without a hit. The pointer leads into the map, so the next lanceNouvelleRecherche, which clears
// it, makes it dangle.
const std::vector<RangeeProposition>* FenGuidesCocoa::listePropositions(int langue) const {
    const auto rangees = mesListesPropositions.find(langue);
    return rangees == mesListesPropositions.end() ? nullptr : &rangees->second;
}

const std::vector<std::shared_ptr<const ItemResultatRechercheGuide>>* FenGuidesCocoa::resultatsRecherche(int langue) const {
    const auto items = mesResultatsRecherche.find(langue);
    return items == mesResultatsRecherche.end() ? nullptr : &items->second;
}

// Shows a hit in its own language. The language is switched first, then the state is recorded for
// the history, and AfficheResultat comes after that because it changes what is shown.
void FenGuidesCocoa::ouvreResultat(const ItemResultatRechercheGuide& item) {
    if (!monCtrlGuides || item.EstInvalide())
        return;
    if (item.DonneLangue() != monCtrlGuides->DonneLangue())
        toggleLangue(nullptr);
    enregistreEtatPourHistorique();
    monCtrlGuides->AfficheResultat(item.DonneResultat(), item.DonneLangue());
    if (maVedette)
        monCtrlGuides->MetsChaineRecherchee(DepuisQString(maVedette->text()));
}

// ---- The popup's questions

bool FenGuidesCocoa::fenPropositionDemandeDesPropositionsPour(FenProposition& fen, const UniChaine& texte) {
    if (&fen != monFenProposition)
        return false;
    // With true, the rows reach the popup through metsPropositions during this very call, before
    // the answer is returned.
    lanceNouvelleRecherche(VersQString(texte), DonneLangue(), true);
    return true;
}

void FenGuidesCocoa::fenPropositionDemandeDesPropositionsPourAvecLangue(FenProposition& fen, const UniChaine& texte,
                                                                         int langue) {
    if (&fen != monFenProposition)
        return;
    // No new search here: the rows come from the last one, and a language it did not cover gives
    // an empty list.
    const auto* rangees = listePropositions(langue);
    fen.metsPropositions(rangees ? *rangees : std::vector<RangeeProposition>(), texte);
}

unsigned FenGuidesCocoa::fenPropositionDemandeNbPropositionsPourLangue(FenProposition& fen, int langue) {
    if (&fen != monFenProposition)
        return 0;
    const auto* rangees = listePropositions(langue);
    if (!rangees)
        return 0;
    // A lone hit that cannot be opened is no proposal.
    if (rangees->size() == 1 && (!rangees->front().guide || rangees->front().guide->EstInvalide()))
        return 0;
    return static_cast<unsigned>(rangees->size());
}

// `onFerme` is set once the hit has been opened; on an early return the caller's value stays as it
// was.
void FenGuidesCocoa::fenPropositionAChoisitProposition(FenProposition& fen, const RangeeProposition& rangee,
                                                       bool& onFerme) {
    if (&fen != monFenProposition || !rangee.guide || rangee.guide->EstInvalide())
        return;
    // Kept: the row goes with the popup's rows.
    const std::shared_ptr<const ItemResultatRechercheGuide> item = rangee.guide;
    ouvreResultat(*item);
    onFerme = true;
    if (monContentView && monContentView->DonneVue())
        monContentView->DonneVue()->setFocus(Qt::OtherFocusReason);
}

void FenGuidesCocoa::fenPropositionGereSauvegardesRecentes(FenProposition& fen) {
    if (&fen == monFenProposition)
        sauvegarderRechercheRecente();
}

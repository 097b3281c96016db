// The controller's quotation spans: found from the engine's paired signs as the sentences are shown,
// kept in view positions, walked by the navigation and moved by the corrections.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace {

// Keeps one list of quotation spans, mesGuillemets, sorted by start then end and without
// duplicates. The search takes the engine's paired signs, which are in document positions, keeps
// those whose two tokens are quotation marks, and stores the view positions of their tokens. The
// binary searches that insert a span or step to a neighbour rely on that order, so a change to the
// list must preserve it. When a token changes length, both the paired signs and the stored spans
// are shifted, and the list is sorted again if the shift broke the order.
bool BorneAvant(const CtrlCorrecteurImpl::Borne& a, const CtrlCorrecteurImpl::Borne& b) {
    return std::tie(a.debut, a.fin) < std::tie(b.debut, b.fin);
}

// The token of a sentence at a zone position, when it is a quotation mark; -1 otherwise.
int JetonGuillemet(const Affichage& phrase, int position) {
    // The position may fall on no token, and a token may have no flags; both give -1, so the
    // caller has a single failure to test.
    const int jeton = phrase.DonnePhrase()->DonneJetonAPosition(position);
    if (jeton < 0 || jeton >= phrase.DonneNombreJetons())
        return -1;
    const auto drapeaux = phrase.DonneDrapeauxInfoMot(jeton);
    return drapeaux && (*drapeaux & InfoMot::kGuillemet) ? jeton : -1;
}

} // namespace

// The search runs whatever the display shows, since it also fills the list and the statistics.
// Only highlighting and result rows depend on surligne and on the quotation prism being the one
// displayed.
void CtrlCorrecteurImpl::AjouteGuillemets(Affichage* phrase, bool surligne, bool option) {
    std::vector<Borne> nouvelles;
    ChercheGuillemetsPhrase(nouvelles, phrase, option);
    const Prisme* prisme = Prisme::FiltreEntreGuillemets();
    if (!surligne || DonnePrismeAffiche() != prisme)
        return;
    for (const Borne& b : nouvelles) {
        SurligneGuillemets(b);
        AjouteResultatPrisme(b.debut, b.fin, prisme, nullptr, 0, kLangueIndefinie);
    }
}

// The first test keeps a null prism from matching if the filter itself were null.
bool CtrlCorrecteurImpl::EstPrismeGuillemets(const Prisme* prisme) {
    return prisme && prisme == Prisme::FiltreEntreGuillemets();
}

void CtrlCorrecteurImpl::SurligneGuillemets(const Borne& plage) {
    Surligne(plage.debut, plage.fin, false, Prisme::FiltreEntreGuillemets(), kCouleurSurlignage, false);
}

void CtrlCorrecteurImpl::ChercheGuillemetsPhrase(std::vector<Borne>& nouvelles, const Affichage* phrase,
                                                 bool option) {
    if (!phrase || phrase->EstNonAffichable())
        return;
    const int zone = phrase->DonnePhrase()->DonneIndexZone();
    if (zone < 0 || zone >= static_cast<int>(mesSignesJumeles.size()))
        return;
    const int c = phrase->DonneDebutDocument();
    const int d = phrase->DonneFinDocument();
    const std::vector<SigneJumele>& paires = mesSignesJumeles[static_cast<std::size_t>(zone)];
    if (paires.empty())
        return;
    // Running maximum of the closings, rebuilt for all zones at once. Nested pairs close out of
    // order, so the closings alone could not be searched by halving: 50, 20, 60 become 50, 50, 60,
    // and a sentence starting at 55 begins its walk at the third pair.
    if (!mesFermeturesMaxAJour) {
        mesFermeturesMax.assign(mesSignesJumeles.size(), {});
        for (std::size_t z = 0; z < mesSignesJumeles.size(); ++z) {
            std::int32_t max = INT32_MIN;
            for (const SigneJumele& p : mesSignesJumeles[z])
                mesFermeturesMax[z].push_back(max = std::max(max, p.fermeture));
        }
        mesFermeturesMaxAJour = true;
    }
    // The pairs before the first one whose closing (or an earlier one's) reaches the sentence all close
    // before it: a book's sentence does not walk every pair before it.
    const std::vector<std::int32_t>& max = mesFermeturesMax[static_cast<std::size_t>(zone)];
    const auto premiere = std::lower_bound(max.begin(), max.end(), c) - max.begin();
    for (auto it = paires.begin() + premiere; it != paires.end(); ++it) {
        const SigneJumele& paire = *it;
        const int x = paire.ouverture;
        const int y = paire.fermeture;
        // Stopping here relies on the pairs of a zone being ordered by opening.
        if (x >= d)
            break;
        const bool ouvreAvant = x < c;
        const bool fermeDedans = c <= y && y < d;
        // Without option, only the sentence holding the closing sign takes the pair; with it, the
        // sentence holding the opening does too. For a sentence covering 100 to 150, the pair
        // 80/120 is taken either way, 120/180 only with option, and 80/180 in neither case.
        if (!fermeDedans && !(option && !ouvreAvant))
            continue;
        int inutileIndice = 0;
        const Affichage* ouvrante = ouvreAvant ? DonnePhraseDocument(zone, x, inutileIndice) : phrase;
        const Affichage* fermante = fermeDedans ? phrase : DonnePhraseDocument(zone, y, inutileIndice);
        if (!ouvrante || !fermante || ouvrante->EstNonAffichable() || fermante->EstNonAffichable())
            continue;
        const int t1 = JetonGuillemet(*ouvrante, x);
        const int t2 = JetonGuillemet(*fermante, y);
        Borne b;
        int inutile = 0;
        // The span runs from the start of the opening token to the end of the closing one, so it
        // includes both marks.
        if (t1 < 0 || t2 < 0 || !ouvrante->DonneEtendueJeton(t1, false, b.debut, inutile) ||
            !fermante->DonneEtendueJeton(t2, false, inutile, b.fin))
            continue;
        // A sentence shown again finds its spans again: the list and the statistics keep each once.
        const auto place = std::lower_bound(mesGuillemets.begin(), mesGuillemets.end(), b, BorneAvant);
        if (place != mesGuillemets.end() && *place == b)
            continue;
        mesGuillemets.insert(place, b);
        nouvelles.push_back(b);
        CompteCasPrisme(Prisme::FiltreEntreGuillemets());
    }
}

// On entry debut and fin give the place to leave; they change only on success. With spans 10-20
// and 30-40, leaving 30-40 gives 10-20, while an empty selection at 35 gives 30-40, the span
// around it.
bool CtrlCorrecteurImpl::GuillemetsPrecedents(int& decalage, int& debut, int& fin) const {
    const auto place = std::lower_bound(mesGuillemets.begin(), mesGuillemets.end(), Borne{debut, fin}, BorneAvant);
    if (place == mesGuillemets.begin())
        return false;
    const Borne& b = *(place - 1);
    int indice = 0;
    DonnePhraseA(b.debut, &indice);
    // Counted in shown sentences from the current one, so negative when the span starts in an
    // earlier sentence.
    decalage = indice - monIndiceCourante;
    debut = b.debut;
    fin = b.fin;
    return true;
}

bool CtrlCorrecteurImpl::GuillemetsSuivants(int& decalage, int& debut, int& fin) const {
    // The upper bound steps over a span equal to the one being left; a lower bound would return
    // that same span again.
    const auto place = std::upper_bound(mesGuillemets.begin(), mesGuillemets.end(), Borne{debut, fin}, BorneAvant);
    if (place == mesGuillemets.end())
        return false;
    int indice = 0;
    DonnePhraseA(place->debut, &indice);
    decalage = indice - monIndiceCourante;
    debut = place->debut;
    fin = place->fin;
    return true;
}

bool CtrlCorrecteurImpl::GuillemetsDansPlage(int a, int b, int& debut, int& fin) const {
    // Bounds that merely touch do not overlap. Among nested spans the one starting first wins:
    // 22-25 inside both 10-50 and 20-30 gives 10-50.
    const auto it = std::find_if(mesGuillemets.begin(), mesGuillemets.end(),
                                 [&](const Borne& g) { return g.debut < b && a < g.fin; });
    if (it == mesGuillemets.end())
        return false;
    debut = it->debut;
    fin = it->fin;
    return true;
}

Affichage* CtrlCorrecteurImpl::DonnePhraseA(int position, int* indice) const {
    const int n = monFlux->DonneNombreAffichees();
    // The shown sentences follow each other without gaps: the last one starting at or before the
    // position holds it (or ends the text).
    const int i = std::max(monFlux->DonneIndiceAfficheeA(position, false), 0);
    // The index is written even when no sentence is shown: it is then 0 and the result is null.
    if (indice)
        *indice = n > 0 ? i : 0;
    return n > 0 ? monFlux->DonneAffichee(i) : nullptr;
}

void CtrlCorrecteurImpl::DecaleSignes(const Affichage* phrase, int jeton, int decalage) {
    int c = 0, inutile = 0;
    if (!phrase || decalage == 0 || jeton < 0 || jeton >= phrase->DonneNombreJetons() ||
        !phrase->DonneEtendueJeton(jeton, false, c, inutile))
        return;
    const Phrase* moteur = phrase->DonnePhrase();
    const int zone = moteur->DonneIndexZone();
    if (zone >= 0 && zone < static_cast<int>(mesSignesJumeles.size())) {
        // The closings are about to move, so the running maxima built from them no longer hold.
        mesFermeturesMaxAJour = false;
        const int e = moteur->DonneDebutDocumentJeton(jeton);
        for (SigneJumele& paire : mesSignesJumeles[static_cast<std::size_t>(zone)]) {
            if (paire.ouverture > e)
                paire.ouverture += decalage;
            if (paire.fermeture > e)
                paire.fermeture += decalage;
        }
    }
    for (Borne& b : mesGuillemets) {
        // Strict comparison: what starts or ends exactly at the token's start stays put. With the
        // token at 40 and a shift of 3, 40-60 becomes 40-63 and 10-40 is unchanged. Here c is a
        // view position, whereas e above is a document position.
        if (b.debut > c)
            b.debut += decalage;
        if (b.fin > c)
            b.fin += decalage;
    }
    // A shortened text may bring the end of a span that holds the token before that of another one
    // of the same start.
    if (!std::is_sorted(mesGuillemets.begin(), mesGuillemets.end(), BorneAvant))
        std::sort(mesGuillemets.begin(), mesGuillemets.end(), BorneAvant);
}

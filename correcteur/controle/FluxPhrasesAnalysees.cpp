#include "correcteur/controle/FluxPhrasesAnalysees.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/Horloge.h"
#include "fondrel/EcritureAtomique.h"
#include "fondrel/MemoireProcessus.h"
#include "lexivor/PhraseMoteur.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace {

std::uint32_t Ticks() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(DonneTempsAbsolu(60)));
}

} // namespace

FluxPhrasesAnalysees::FluxPhrasesAnalysees(eLangue langue)
    : monMessagerSuggestions([this] { PrendsSuggestionsArrivees(); }),
      monMoteur(CtrlCorr::CreeInstance(this, langue)) {
    if (!monMoteur)
        throw std::runtime_error("moteur de correction indisponible");
}

FluxPhrasesAnalysees::~FluxPhrasesAnalysees() {
    // No engine thread may be inside PhraseAnalysee while the records go.
    monMoteur.reset();
    monDestruction = true;
    mesAffichees.clear();
    while (!mesPhrases.empty())
        mesPhrases.pop_back();
}

bool FluxPhrasesAnalysees::AccepteAnalyse(Phrase*) {
    return true;
}

void FluxPhrasesAnalysees::AvisMoteur(int avis, Phrase*) {
    // One pass on the main thread for all the proposals that come before it runs.
    if (avis == ClientCorr::kAvisSuggestionsArrivees && !mesSuggestionsSignalees.exchange(true))
        monMessagerSuggestions.LanceExecution();
}

void FluxPhrasesAnalysees::PrendsSuggestionsArrivees() {
    mesSuggestionsSignalees.store(false);
    if (monTraitementMultiple.load() || monEditionEnAttente) {
        mesSuggestionsEnRetard = true;
        return;
    }
    mesSuggestionsEnRetard = false;
    if (mesSansSuggestions.empty())
        return;
    const ElementLDD* rangeeAvant = monProprietaire ? monProprietaire->DonneRangeeSelection() : nullptr;
    std::vector<Affichage*> changees;
    for (auto it = mesSansSuggestions.begin(); it != mesSansSuggestions.end();) {
        Affichage* r = *it;
        if (r->PrendsSuggestionsArrivees())
            changees.push_back(r);
        it = r->AttendSuggestions() ? std::next(it) : mesSansSuggestions.erase(it);
    }
    if (changees.empty())
        return;
    if (monProprietaire)
        monProprietaire->SuggestionsArrivees(changees, rangeeAvant);
    else if (maFenetre)
        maFenetre->RafraichisListeDetections();
}

void FluxPhrasesAnalysees::PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) {
    Affichage* r = Affichage::DonneAffichage(phrase);
    if (!r)
        return; // not ours (left to the engine, which deletes the analysis)
    r->RecoisAnalyse(analyse);
    acceptee = true;
    if (!monTraitementMultiple.load()) {
        TravailleurAfficheur::Lance();
        if (monReveil)
            monReveil();
    }
}

void FluxPhrasesAnalysees::ChargeTexte(const std::vector<TexteDeZone>& zones) {
    monMoteur->InterromptAnalyse();
    std::vector<Phrase*> phrases;
    monMoteur->ChargeZones(zones, phrases);
    ContexteChargement contexte(phrases.size(), 0, &mesTampons);
    RattacheEtCompare(phrases, contexte, 0);
    if (contexte.change) {
        contexte.longueurTexteFenetre = maFenetre ? static_cast<int>(maFenetre->DonneLongueur()) : maLongueurVue;
        ReetalePhrases(contexte);
    }
    RelanceAffichage();
}

void FluxPhrasesAnalysees::RelanceAffichage(bool reprise) {
    RembobineAffichage();
    if (!reprise)
        maQueueSure = kSansQueueSure;
    if (reprise && !mesPhrases.empty()) {
        // Walking the passed records again would show nothing and take nothing; the last one is
        // walked again all the same, for the display to reach the end and finish.
        maPositionAffichage = std::min(mesPasseesSures, mesPhrases.size() - 1);
        monCompteAffichage = static_cast<int>(maPositionAffichage);
    }
    monMoteur->AnalyseEnCours(); // the records are attached: the reports may come
    TravailleurAfficheur::Lance();
}

void FluxPhrasesAnalysees::RattacheEtCompare(const std::vector<Phrase*>& phrases, ContexteChargement& c,
                                             int courante) {
    const int n = static_cast<int>(phrases.size());
    const int anciennes = static_cast<int>(mesPhrases.size());
    const int affichees = static_cast<int>(mesAffichees.size());
    c.anciennes.clear();
    c.anciennes.reserve(mesPhrases.size());
    for (const auto& a : mesPhrases)
        c.anciennes.push_back(a.get());
    c.gardees.assign(phrases.size(), 0);
    c.nouvelles.clear();
    c.nouvelles.reserve(phrases.size());
    std::vector<int>& ancienIndice = mesAnciensIndices;
    ancienIndice.assign(phrases.size(), -1);

    // The engine kept the sentences at both ends as they were (an edit in a book): their records are
    // taken as they stand, without visiting them, when nothing else could have changed them — the
    // records are those of the engine's load before, none was typed over in the view, the paragraph
    // spacing is the one their separators were made with. The last record of either list is always
    // checked (whether it ends the list changes its separator).
    const BoutsGardes bouts = monMoteur->DonneBoutsGardes();
    int espacement = Affichage::DonneEspacementParagraphes();
    int tete = 0, queue = 0;
    if (bouts.precedent != 0 && bouts.precedent == monChargementRattache && !c.toutChange &&
        mesEditeesDansVue == 0 && espacement == monEspacementRattache) {
        const int bornes = std::min(n, anciennes);
        tete = std::clamp(bouts.tete, 0, std::max(0, bornes - 1));
        queue = std::clamp(bouts.queue, 0, bornes - tete);
    }
    c.queueGardee = queue;
    {
        // The kept tail was passed by the display when each of its old records was in the passed head or
        // in the passed tail.
        const auto debut = static_cast<std::size_t>(anciennes - queue);
        const std::size_t bord = std::min(maQueueSure, static_cast<std::size_t>(anciennes));
        c.queuePassee = queue > 0 && (bord <= mesPasseesSures || debut >= bord) ? queue : 0;
    }
    monChargementRattache = bouts.chargement;
    monEspacementRattache = espacement;
    mesEditeesDansVue = 0;

    int d = -1; // old index of the last re-used record
    int g = -1; // old index of the last kept record
    int ecart = 0; // new index minus old index of the last re-used record
    // Record `r`, old index `b`, re-used at `i`; `verifie`: its separator and edit flag are checked.
    const auto reutilise = [&](int i, Affichage* r, int b, bool verifie) {
        const bool derniere = i == n - 1;
        bool garde = !c.toutChange;
        if (verifie) {
            if (!r->EstSeparateurAJour(derniere, espacement)) {
                garde = false;
                r->AjusteSeparateur(derniere);
            }
            if (r->DonneDrapeaux() & Affichage::kEditeeDansVue) {
                r->MetsDrapeaux(Affichage::kEditeeDansVue, false);
                garde = false;
            }
        }
        if (garde && g + 1 < b) {
            c.plagesRetirees.emplace_back(g + 1, b);
            c.change = true;
        }
        if (garde)
            g = b;
        const int decalee = d < 0 ? courante : courante + ecart;
        if (c.calculePositions && c.nouvelleCourante < 0 && courante < anciennes) {
            if (b == courante) {
                c.nouvelleCourante = i;
                c.debutAncienneCourante = r->DonneDebut();
            } else if (b > courante) {
                // The old current sentence was passed without a match: the nearest sentence that
                // the engine sees as its edited form, within five places.
                const Phrase& ancienne = *c.anciennes[static_cast<std::size_t>(courante)]->DonnePhrase();
                const int m = std::max(0, std::min(decalee, i));
                int trouvee = -1;
                for (int pas = 0; pas <= 5 && trouvee < 0; ++pas) {
                    for (const int j : {m + pas, m - pas}) {
                        if (j >= 0 && j < i && phrases[static_cast<std::size_t>(j)]->EstContinuationDe(ancienne)) {
                            trouvee = j;
                            break;
                        }
                    }
                }
                if (trouvee < 0) {
                    trouvee = m;
                    c.positionApprochee = true;
                }
                c.nouvelleCourante = std::clamp(trouvee, 0, i);
            }
        }
        if (c.calculePositions && c.nombreAGarder < 0) {
            if (b == affichees - 1)
                c.nombreAGarder = i + 1;
            else if (b >= affichees)
                c.nombreAGarder = std::max(0, std::min(d < 0 ? affichees : affichees + ecart, i + 1));
        }
        // The shown records are the first ones of the list.
        if (verifie ? r->EstAffichee() : b < affichees && mesAffichees[static_cast<std::size_t>(b)] == r)
            c.derniereAffichee = i;
        c.gardees[static_cast<std::size_t>(i)] = garde;
        ancienIndice[static_cast<std::size_t>(i)] = b;
        d = b;
        ecart = i - b;
    };
    // A run of `k` records kept as they stand, old indexes from `b0`, new ones from `i0`: its first one as
    // any other, then, when the whole run is shown, the rest at once (their indexes follow one another);
    // else one by one.
    const auto reutiliseSuite = [&](int i0, int b0, int k) {
        if (k <= 0)
            return;
        const int b1 = b0 + k - 1; // old index of the last
        if (b1 >= affichees) {
            for (int j = 0; j < k; ++j) {
                reutilise(i0 + j, c.anciennes[static_cast<std::size_t>(b0 + j)], b0 + j, false);
                c.nouvelles.push_back(c.anciennes[static_cast<std::size_t>(b0 + j)]);
            }
            return;
        }
        reutilise(i0, c.anciennes[static_cast<std::size_t>(b0)], b0, false);
        if (k > 1) {
            if (c.calculePositions && c.nouvelleCourante < 0 && courante > b0 && courante <= b1) {
                c.nouvelleCourante = i0 + (courante - b0);
                c.debutAncienneCourante = c.anciennes[static_cast<std::size_t>(courante)]->DonneDebut();
            }
            if (c.calculePositions && c.nombreAGarder < 0 && b1 == affichees - 1)
                c.nombreAGarder = i0 + k;
            c.derniereAffichee = i0 + k - 1;
            std::fill(c.gardees.begin() + i0 + 1, c.gardees.begin() + i0 + k, static_cast<char>(1));
            std::iota(ancienIndice.begin() + i0 + 1, ancienIndice.begin() + i0 + k, b0 + 1);
            g = d = b1;
        }
        c.nouvelles.insert(c.nouvelles.end(), c.anciennes.begin() + b0, c.anciennes.begin() + b1 + 1);
    };
    reutiliseSuite(0, 0, tete);
    for (int i = tete; i < n - queue; ++i) {
        Affichage* r = Affichage::DonneAffichage(phrases[static_cast<std::size_t>(i)]);
        const int b = r ? r->DonneIndice() : -1;
        // Only a record of the old list, met in order, is re-used (the kept tail's come after).
        if (r && (b <= d || b >= anciennes - queue || c.anciennes[static_cast<std::size_t>(b)] != r))
            r = nullptr;
        if (!r) {
            auto nouveau = std::make_unique<Affichage>(phrases[static_cast<std::size_t>(i)],
                                                       static_cast<HoteAffichage*>(this), monProprietaire);
            r = nouveau.get();
            r->AjusteSeparateur(i == n - 1);
            c.creees.push_back(std::move(nouveau));
        } else {
            reutilise(i, r, b, true);
        }
        if (!c.gardees[static_cast<std::size_t>(i)])
            c.change = true;
        c.nouvelles.push_back(r);
    }
    reutiliseSuite(n - queue, anciennes - queue, queue);
    c.anciennesConsommees = d + 1;
    if (g + 1 < anciennes) {
        c.plagesRetirees.emplace_back(g + 1, anciennes);
        c.change = true;
    }
    if (c.calculePositions) {
        if (c.nouvelleCourante < 0 && n > 0)
            c.nouvelleCourante = std::clamp(d < 0 ? courante : courante + ecart, 0, n - 1);
        if (c.nombreAGarder < 0)
            c.nombreAGarder = std::clamp(d < 0 ? affichees : affichees + ecart, 0, n);
        c.nombreAGarder = std::max(c.nombreAGarder, c.derniereAffichee + 1);
    }
    if (!c.change)
        return;
    // The passed records stand as far as the first one that changed place or display.
    std::size_t inchangees = 0;
    while (inchangees < mesPasseesSures && inchangees < c.gardees.size() && c.gardees[inchangees] &&
           ancienIndice[inchangees] == static_cast<int>(inchangees))
        ++inchangees;
    mesPasseesSures = inchangees;

    // The new list takes over; the records left out wait in the context, in old order. Mostly a record
    // keeps its place and only the changed sentences' ones are swapped: a book's list is not rebuilt.
    bool enPlace = n == anciennes;
    for (int i = 0; i < n && enPlace; ++i)
        enPlace = ancienIndice[static_cast<std::size_t>(i)] < 0 || ancienIndice[static_cast<std::size_t>(i)] == i;
    if (enPlace) {
        std::size_t creee = 0;
        for (int i = 0; i < n; ++i) {
            if (ancienIndice[static_cast<std::size_t>(i)] >= 0)
                continue;
            auto& place = mesPhrases[static_cast<std::size_t>(i)];
            c.ecartees.push_back(std::move(place));
            place = std::move(c.creees[creee++]);
            place->MetsIndice(i);
        }
        c.creees.clear();
        return;
    }
    std::vector<std::unique_ptr<Affichage>> liste;
    liste.reserve(phrases.size());
    std::size_t creee = 0;
    for (int i = 0; i < n; ++i) {
        const int b = ancienIndice[static_cast<std::size_t>(i)];
        if (b >= 0)
            liste.push_back(std::move(mesPhrases[static_cast<std::size_t>(b)]));
        else
            liste.push_back(std::move(c.creees[creee++]));
        liste.back()->MetsIndice(i);
    }
    c.creees.clear();
    for (auto& a : mesPhrases)
        if (a)
            c.ecartees.push_back(std::move(a));
    mesPhrases = std::move(liste);
}

void FluxPhrasesAnalysees::ReetalePhrases(ContexteChargement& c) {
    // What left the view goes, last run first so that the positions before it hold.
    const int affichees = static_cast<int>(mesAffichees.size());
    int longueur = maLongueurVue;
    for (auto it = c.plagesRetirees.rbegin(); it != c.plagesRetirees.rend(); ++it) {
        const auto [de, a] = *it;
        if (de >= affichees)
            continue;
        const int debut = c.anciennes[static_cast<std::size_t>(de)]->DonneDebut();
        const int fin = a < affichees ? c.anciennes[static_cast<std::size_t>(a)]->DonneDebut() : maLongueurVue;
        if (fin > debut) {
            if (maFenetre)
                maFenetre->EffaceTexte(debut, fin);
            longueur -= fin - debut;
        }
    }
    if (maFenetre && static_cast<int>(maFenetre->DonneLongueur()) > longueur)
        maFenetre->EffaceTexte(longueur, static_cast<int>(maFenetre->DonneLongueur()));

    CtrlCorrecteurImpl* controleur = monProprietaire;
    if (!c.ecartees.empty()) {
        if (maFenetre)
            maFenetre->InvalideVieuxSoulignes();
        while (!c.ecartees.empty()) {
            if (controleur)
                controleur->RetireStatistiquesPhrase(c.ecartees.back().get());
            c.ecartees.pop_back();
        }
    }

    // The head of the view that did not change stays as it is; the laying starts after it.
    std::size_t i = DonneTeteInchangee(c);
    mesPasseesSures = std::min(mesPasseesSures, i);
    mesAffichees.resize(i);
    maLongueurVue = FinDesAffichees();
    c.positionCourante = maLongueurVue;
    // The kept records follow one another: each starts where the one before ends, its length read once
    // (a re-read lays a book's records after the change).
    bool finConnue = false; // maLongueurVue is where the last shown record ends
    for (; i < mesPhrases.size(); ++i) {
        Prelis(i + kAvanceLecture);
        Affichage* r = mesPhrases[i].get();
        if (!Participe(c, static_cast<int>(i), c.positionCourante))
            break;
        int longueur = 0;
        if (c.gardees[i] && r->EstAffichee()) {
            // A kept sentence whose paragraph was joined to the one before, or split from it, starts a
            // paragraph or no longer does: the paragraph count and the repetitions' barriers follow.
            const bool debut = mesAffichees.empty() || mesAffichees.back()->EstFinDeParagraphe();
            if (((r->DonneDrapeaux() & Affichage::kDebutParagraphe) != 0) != debut) {
                if (controleur)
                    controleur->RetireStatistiquesPhrase(r);
                r->MetsDrapeaux(Affichage::kDebutParagraphe, debut);
                if (controleur)
                    controleur->AjouteStatistiquesPhrase(r, true);
            }
            const int position = finConnue ? maLongueurVue : FinDesAffichees();
            r->MetsDebut(position);
            mesAffichees.push_back(r);
            longueur = r->DonneLongueur(true);
            maLongueurVue = position + longueur;
            finConnue = true;
        } else {
            if (controleur)
                controleur->RetireStatistiquesPhrase(r);
            r->MetsAffichee(false);
            r->MetsAnalyse(nullptr, false);
            const bool attente = r->PrendsAttente();
            AffichePhrase(r, attente, true, c.rechargement);
            longueur = r->DonneLongueur(true);
            finConnue = false;
        }
        c.positionCourante += longueur;
    }
    // A passed tail laid whole again stays passed.
    maQueueSure = i == mesPhrases.size() && c.queuePassee > 0
                      ? mesPhrases.size() - static_cast<std::size_t>(c.queuePassee)
                      : kSansQueueSure;
    // The records left out are shown again by the display, in order; their text goes meanwhile.
    for (; i < mesPhrases.size(); ++i) {
        if (controleur)
            controleur->RetireStatistiquesPhrase(mesPhrases[i].get());
        mesPhrases[i]->MetsAffichee(false);
    }
    if (maFenetre && static_cast<int>(maFenetre->DonneLongueur()) > maLongueurVue)
        maFenetre->EffaceTexte(maLongueurVue, static_cast<int>(maFenetre->DonneLongueur()));
}

void FluxPhrasesAnalysees::Prelis(std::size_t i) const {
    if (i < mesPhrases.size())
        __builtin_prefetch(mesPhrases[i].get());
}

bool FluxPhrasesAnalysees::Participe(const ContexteChargement& c, int indice, int position) {
    return c.nombreAGarder >= 0 ? indice < c.nombreAGarder
                                : indice <= c.derniereAffichee || position < c.longueurTexteFenetre;
}

std::size_t FluxPhrasesAnalysees::DonneTeteInchangee(const ContexteChargement& c) const {
    if (c.teteInchangee >= 0)
        return static_cast<std::size_t>(c.teteInchangee);
    // A shown record kept at its place takes part whatever the position (it is at most the last shown).
    const auto participe = [&c](std::size_t i) {
        const int indice = static_cast<int>(i);
        return c.nombreAGarder >= 0 ? indice < c.nombreAGarder : indice <= c.derniereAffichee;
    };
    // The same record at the same place in the old list, the new one and the view: the records before it
    // are the same ones, so its position holds. (A record of the view is shown: the lists alone answer,
    // a book's records are not visited.)
    std::size_t tete = 0;
    while (tete < mesAffichees.size() && tete < mesPhrases.size() && tete < c.anciennes.size() &&
           tete < c.gardees.size() && c.gardees[tete] && mesAffichees[tete] == mesPhrases[tete].get() &&
           c.anciennes[tete] == mesAffichees[tete] && participe(tete))
        ++tete;
    // Until the laying, only records past the head may leave the view: the head stays the same.
    c.teteInchangee = static_cast<int>(tete);
    return tete;
}

int FluxPhrasesAnalysees::FinDesAffichees() const {
    return mesAffichees.empty() ? 0 : mesAffichees.back()->DonneDebut() + mesAffichees.back()->DonneLongueur(true);
}

int FluxPhrasesAnalysees::DonneLongueurVueApresReetalement(const ContexteChargement& c) const {
    // Every record that takes part in the laying is shown, kept or shown again, one after the other,
    // after the head of the view that stays.
    const std::size_t tete = DonneTeteInchangee(c);
    int longueur = tete == 0 ? 0 : mesAffichees[tete - 1]->DonneDebut() + mesAffichees[tete - 1]->DonneLongueur(true);
    // The kept tail's length is read off the view, not summed over a book's records.
    const std::size_t debutQueue = mesPhrases.size() - static_cast<std::size_t>(c.queueGardee);
    const bool queueLue = EstQueueLue(c, tete);
    const std::size_t fin = queueLue ? debutQueue : mesPhrases.size();
    std::size_t i = tete;
    for (; i < fin && Participe(c, static_cast<int>(i), longueur); ++i) {
        Prelis(i + kAvanceLecture);
        longueur += mesPhrases[i]->DonneLongueur(true);
    }
    if (queueLue && i == fin)
        longueur += maLongueurVue - c.anciennes[c.anciennes.size() - static_cast<std::size_t>(c.queueGardee)]->DonneDebut();
    return longueur;
}

bool FluxPhrasesAnalysees::EstQueueLue(const ContexteChargement& c, std::size_t tete) const {
    // The kept tail, when the whole old list was shown and every record takes part, ends the view as it
    // ended it.
    const auto n = static_cast<int>(mesPhrases.size());
    const std::size_t debutQueue = mesPhrases.size() - static_cast<std::size_t>(c.queueGardee);
    return c.queueGardee > 0 && tete <= debutQueue && mesAffichees.size() == c.anciennes.size() &&
           (c.nombreAGarder >= 0 ? c.nombreAGarder >= n : c.derniereAffichee >= n - 1);
}

FluxPhrasesAnalysees::PlageReetalee FluxPhrasesAnalysees::DonnePlageReetalee(const ContexteChargement& c) const {
    const std::size_t tete = DonneTeteInchangee(c);
    PlageReetalee plage;
    plage.debut = tete == 0 ? 0 : mesAffichees[tete - 1]->DonneDebut() + mesAffichees[tete - 1]->DonneLongueur(true);
    plage.fin = std::max(plage.debut, c.longueurTexteFenetre);
    // The tail is known to end the view only when the records' view is the window's whole text.
    if (EstQueueLue(c, tete) && maLongueurVue == c.longueurTexteFenetre) {
        const Affichage* queue = c.anciennes[c.anciennes.size() - static_cast<std::size_t>(c.queueGardee)];
        if (queue->DonneDebut() >= plage.debut) {
            plage.fin = queue->DonneDebut();
            plage.queue = queue;
        }
    }
    return plage;
}

void FluxPhrasesAnalysees::PlacePhrase(Affichage* r) const {
    r->MetsDebut(FinDesAffichees());
}

int FluxPhrasesAnalysees::DonneIndiceAfficheeA(int position, bool avantEdition) const {
    const auto it = std::upper_bound(mesAffichees.begin(), mesAffichees.end(), position,
                                     [avantEdition](int p, const Affichage* a) {
                                         return p < (avantEdition ? a->DonneDebutAvantEdition() : a->DonneDebut());
                                     });
    return static_cast<int>(it - mesAffichees.begin()) - 1;
}

Affichage* FluxPhrasesAnalysees::DonneAfficheeA(int position) const {
    const int i = DonneIndiceAfficheeA(position, false);
    if (i < 0)
        return nullptr;
    Affichage* r = mesAffichees[static_cast<std::size_t>(i)];
    return position < r->DonneDebut() + r->DonneLongueur(true) ? r : nullptr;
}

int FluxPhrasesAnalysees::DonneIndiceAffichee(const Affichage* affichage) const {
    const int indice = affichage ? affichage->DonneIndice() : -1;
    return indice >= 0 && indice < DonneNombreAffichees() && mesAffichees[static_cast<std::size_t>(indice)] == affichage
               ? indice
               : -1;
}

void FluxPhrasesAnalysees::TraitePhrasesAnalysees() {
    if (monTraitementMultiple.load() || monEditionEnAttente)
        return;
    if (mesSuggestionsEnRetard)
        PrendsSuggestionsArrivees();
    const std::uint32_t t0 = Ticks();
    if (maPositionAffichage >= mesPhrases.size())
        return;
    const bool suiteDesPassees = maPositionAffichage <= mesPasseesSures;
    Affichage* r = mesPhrases[maPositionAffichage].get();
    bool nouvelleTranche = false;
    bool finAtteinte = false;
    CtrlCorrecteurImpl* controleur = monProprietaire;
    // The engine's counts of words by language change with its reports (and its loads): the languages
    // are adjusted on the first record of the slice and on each record that takes a new analysis, not
    // on every record a re-read walks again (two calls into the engine, under its lock, each).
    bool languesAjustees = false;
    // The clock is read after each record shown, and every so many records only passed (already shown
    // as they are): a re-read walks a book's records again, each costing less than a clock reading.
    int passees = 0;
    for (;;) {
        // "Analysed" first: the engine thread sets it together with "pending", so a record found analysed
        // has its "pending" final. Asked the other way round, an analysis landing between the two
        // questions would be shown as text only, its "pending" left for a pass that never comes.
        if (!r->EstAnalysee())
            break; // its hand-over wakes the display again
        const bool attente = r->PrendsAttente();
        if (controleur && (attente || !languesAjustees)) {
            controleur->AjusteLangues();
            languesAjustees = true;
        }
        const bool montree = attente || !r->EstAffichee();
        if (attente) {
            AffichePhrase(r, true, false, false);
            // The margin's passages take a sentence once, when it is first shown.
            if (r->NoteMontree() && controleur) {
                controleur->AjoutePhraseMarge(r);
                controleur->AjoutePhraseRepetitions(r);
            }
        } else if (montree) {
            AffichePhrase(r, false, false, false); // left out of the view when it was laid again
        }
        ++monCompteAffichage;
        if (++maPositionAffichage >= mesPhrases.size()) {
            nouvelleTranche = finAtteinte = true;
            break;
        }
        // A passed tail is passed again at once, but for its last record (the display ends on it).
        if (maPositionAffichage == maQueueSure && maQueueSure + 1 < mesPhrases.size()) {
            monCompteAffichage += static_cast<int>(mesPhrases.size() - 1 - maPositionAffichage);
            maPositionAffichage = mesPhrases.size() - 1;
        }
        r = mesPhrases[maPositionAffichage].get();
        if ((montree || ++passees % 64 == 0) && static_cast<std::uint32_t>(Ticks() - t0) >= 6) {
            nouvelleTranche = true;
            break;
        }
    }
    if (suiteDesPassees)
        mesPasseesSures = std::max(mesPasseesSures, std::min(maPositionAffichage, mesPhrases.size()));
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
    // The status bar counts the sentences analysed so far.
    if (controleur)
        controleur->AfficheStatsLocales();
    monMoteur->MetsPositionAffichage(monCompteAffichage);
    if (!nouvelleTranche)
        return;
    if (!finAtteinte) {
        TravailleurAfficheur::Lance();
        return;
    }
    maPositionAffichage = mesPhrases.size();
    monCompteAffichage = static_cast<int>(mesPhrases.size());
    FinAnalyse(false);
}

void FluxPhrasesAnalysees::AffichePhrase(Affichage* r, bool nouvelleAnalyse, bool rechargement,
                                         bool drapeauRechargement) {
    if (nouvelleAnalyse) {
        monMoteur->PhraseAffichee(r->DonnePhrase(), true, rechargement, drapeauRechargement);
        ++mesAnalysesDepuisRendu;
    }
    mesEnRafraichissement.insert(r);
    // A record about to join the view takes its place first: its rows find the ranges remembered as
    // ignored by their place in the text.
    if (!r->EstAffichee())
        PlacePhrase(r);
    r->RafraichisDetections();
    CtrlCorrecteurImpl* controleur = monProprietaire;
    // A sentence appended to the view, or laid again by a reload, brings its whole share of the
    // statistics; one shown again in place, the share its analysis adds.
    if (r->EstAffichee()) {
        RafraichisPhrase(r);
        if (controleur && !rechargement)
            controleur->AjouteStatistiquesPhrase(r, false);
        if (controleur)
            controleur->PhraseMontree(r, false);
    } else {
        AjoutePhrase(r);
        if (controleur && rechargement)
            controleur->AjouteStatistiquesPhrase(r, true);
        // A reload shows again what was decided already; a new sentence takes the decisions
        // remembered for its identical cases, and may become the selection.
        if (!rechargement) {
            r->AppliqueActionsAutomatiques(true);
            if (controleur) {
                controleur->AjouteStatistiquesPhrase(r, true);
                controleur->PhraseMontree(r, true);
            }
        }
    }
    if (!r->EstNonAffichable() && !r->DonneConteneurs().empty())
        mesAvecDetections.insert(r);
    // What the refresh could not take yet comes with the engine's notice of its arrival.
    if (r->AttendSuggestions())
        mesSansSuggestions.insert(r);
    else
        mesSansSuggestions.erase(r);
    mesEnRafraichissement.erase(r);
}

std::vector<int> FluxPhrasesAnalysees::DonneAfficheesAvecDetections(int debut) const {
    std::vector<int> indices;
    for (const Affichage* r : mesAvecDetections) {
        const int i = DonneIndiceAffichee(r);
        if (i >= debut)
            indices.push_back(i);
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

void FluxPhrasesAnalysees::AjoutePhrase(Affichage* r) {
    // The display goes in order: a record joins the end of the shown ones.
    const bool debut = mesAffichees.empty() || mesAffichees.back()->EstFinDeParagraphe();
    r->MetsDrapeaux(Affichage::kDebutParagraphe, debut);
    PlacePhrase(r);
    const int position = r->DonneDebut();
    mesAffichees.push_back(r);
    maLongueurVue = position + r->DonneLongueur(true);
    r->MetsAffichee(true);
    if (maFenetre) {
        r->AjouteTexteVue(false);
        if (!monFocusMis && r->DonneNombreDetections() > 0) {
            maFenetre->MetsFocusSurTexte();
            monFocusMis = true;
        }
    }
}

void FluxPhrasesAnalysees::RafraichisPhrase(Affichage* r) {
    if (!maFenetre)
        return;
    r->RecoloreTexte();
    r->AfficheSoulignes();
    r->AppliqueActionsAutomatiques(false);
}

void FluxPhrasesAnalysees::DecalePhrasesApres(const Affichage* affichage, int decalage) {
    DecalePhrases(affichage, decalage, false);
}

void FluxPhrasesAnalysees::DecaleDocumentApres(const Affichage* affichage, int decalage) {
    const int indice = affichage->DonneIndice();
    if (indice < 0 || indice >= DonneNombrePhrases() || DonnePhrase(indice) != affichage)
        return;
    const int zone = affichage->DonnePhrase()->DonneIndexZone();
    // The engine's order is the text's: the zone's later sentences follow this one.
    for (int i = indice + 1; i < DonneNombrePhrases(); ++i) {
        Phrase* phrase = DonnePhrase(i)->DonnePhrase();
        if (phrase->DonneIndexZone() != zone)
            break;
        phrase->DecaleDocument(decalage);
    }
}

void FluxPhrasesAnalysees::DecalePhrases(const Affichage* affichage, int decalage, bool edition) {
    const auto it = std::find(mesAffichees.begin(), mesAffichees.end(), affichage);
    if (it == mesAffichees.end())
        return;
    for (auto suivante = it + 1; suivante != mesAffichees.end(); ++suivante) {
        const int debut = (*suivante)->DonneDebut() + decalage;
        if (edition)
            (*suivante)->MetsDebutVue(debut);
        else
            (*suivante)->MetsDebut(debut);
    }
    maLongueurVue += decalage;
    // The marks go where the records now start.
    if (edition)
        (*it)->AjusteSeparateurVue(it + 1 != mesAffichees.end() ? *(it + 1) : nullptr);
    for (auto suivante = it + 1; suivante != mesAffichees.end(); ++suivante)
        (*suivante)->AjusteSeparateurVue(nullptr);
}

Affichage* FluxPhrasesAnalysees::DonneAfficheeVoisine(const Affichage* affichage, int sens) const {
    const int indice = DonneIndiceAffichee(affichage);
    if (indice < 0)
        return nullptr;
    const int voisine = indice + (sens < 0 ? -1 : 1);
    return voisine >= 0 && voisine < DonneNombreAffichees() ? mesAffichees[static_cast<std::size_t>(voisine)] : nullptr;
}

int FluxPhrasesAnalysees::DonnePositionVue(const Affichage* affichage) {
    return affichage->EstAffichee() ? affichage->DonneDebut() : -1;
}

bool FluxPhrasesAnalysees::AnalyseEnCours() const {
    return monMoteur->AnalyseEnCours() || maPositionAffichage < mesPhrases.size();
}

void FluxPhrasesAnalysees::RelanceAnalyse() {
    monMoteur->InterromptAnalyse();
    // A finished analysis stays finished (the application rewinds every corrector it does not make
    // current); one under way goes back to the first sentence.
    if (monMoteur->AnalyseEnCours() || maPositionAffichage < mesPhrases.size())
        RembobineAffichage();
}

std::vector<std::unique_ptr<Affichage>> FluxPhrasesAnalysees::RetirePhrasesApres(const Affichage* derniere) {
    auto debut = mesPhrases.begin();
    if (derniere) {
        debut = std::find_if(mesPhrases.begin(), mesPhrases.end(),
                             [&](const std::unique_ptr<Affichage>& r) { return r.get() == derniere; });
        if (debut != mesPhrases.end())
            ++debut;
    }
    std::vector<std::unique_ptr<Affichage>> retirees(std::make_move_iterator(debut),
                                                     std::make_move_iterator(mesPhrases.end()));
    mesPhrases.erase(debut, mesPhrases.end());
    mesPasseesSures = std::min(mesPasseesSures, mesPhrases.size());
    maQueueSure = kSansQueueSure;
    monChargementRattache = 0;
    return retirees;
}

void FluxPhrasesAnalysees::TronqueApres(const Affichage* derniere) {
    monMoteur->TronqueApres(derniere ? derniere->DonnePhrase() : nullptr);
    maPositionAffichage = mesPhrases.size();
    monCompteAffichage = static_cast<int>(mesPhrases.size());
}

void FluxPhrasesAnalysees::RembobineAffichage() {
    maPositionAffichage = 0;
    monCompteAffichage = 0;
}

void FluxPhrasesAnalysees::Reinitialise() {
    // Every record goes: the repetition groups are forgotten at once rather than undone one by one.
    if (monProprietaire)
        monProprietaire->VideRepetitions();
    RelanceAnalyse();
    RembobineAffichage();
    mesAffichees.clear();
    maLongueurVue = 0;
    mesPasseesSures = 0;
    maQueueSure = kSansQueueSure;
    monChargementRattache = 0;
    while (!mesPhrases.empty())
        mesPhrases.pop_back();
    mesAvecDetections.clear();
    mesSansSuggestions.clear();
    monMoteur->Vide();
    if (maFenetre)
        maFenetre->VideEditeur();
}

void FluxPhrasesAnalysees::FinAnalyse(bool drapeau) {
    monMoteur->TermineAffichage(drapeau);
    // After a whole text (a document opened, a language changed) the loads' buffers and the threads'
    // scratch are free, scattered over the heaps: their pages go back to the system. A few edited
    // sentences are not worth the walk over the heaps.
    if (mesAnalysesDepuisRendu >= kAnalysesAvantRendu) {
        sdd::RendsMemoireLibre();
        mesAnalysesDepuisRendu = 0;
    }
    if (maFenetre) {
        maFenetre->RafraichisListeDetections();
        maFenetre->ActiveImpression();
    }
    if (monActionFin)
        monActionFin();
    if (monTestPerformance) {
        EcrisStatistiques();
        if (monQuitte)
            monQuitte();
    }
}

void FluxPhrasesAnalysees::MetsTestPerformance(const UniChemin& sortie, double departMs,
                                               std::function<void()> quitte) {
    monTestPerformance = true;
    maSortiePerformance = sortie;
    monDepartMs = departMs;
    monQuitte = std::move(quitte);
}

std::string FluxPhrasesAnalysees::TexteStatistiques(int phrases, double secondes, double megaoctets) {
    std::ostringstream flux;
    flux << "<stats>\n"
         << "\t<phrases>" << phrases << "</phrases>\n"
         << "\t<temps>" << secondes << "</temps>\n"
         << "\t<memoire>" << megaoctets << "</memoire>\n"
         << "</stats>\n";
    return flux.str();
}

void FluxPhrasesAnalysees::EcrisStatistiques() {
    const double secondes = (DonneTempsAbsolu(1000) - monDepartMs) / 1000;
    const double megaoctets = static_cast<double>(sdd::DonneMemoireResidente()) / 1048576.0;
    sdd::EcritFichierAtomique(maSortiePerformance,
                              TexteStatistiques(DonneNombrePhrases(), secondes, megaoctets));
}

void FluxPhrasesAnalysees::OubliePhrase(Affichage* affichage) {
    if (monDestruction)
        return;
    if (CtrlCorrecteurImpl* controleur = monProprietaire) {
        controleur->RetirePhraseMarge(affichage);
        controleur->RetirePhraseRepetitions(affichage);
        controleur->OubliePhraseUndo(affichage);
    }
    mesEnRafraichissement.erase(affichage);
    mesAvecDetections.erase(affichage);
    mesSansSuggestions.erase(affichage);
    // Only the last shown records go outside a new laying of the view (which rebuilds the list).
    const auto it = std::find(mesAffichees.begin(), mesAffichees.end(), affichage);
    if (it != mesAffichees.end()) {
        mesAffichees.erase(it);
        maLongueurVue = FinDesAffichees();
    }
}

#include "lexivor/PhrasesMoteur.h"

#include "lexivor/MoteurCorrection.h"
#include "lexivor/Segmenteur.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lexivor {

std::vector<SegmentDeZone> DecoupeEnSegments(const std::vector<TexteDeZone>& zones,
                                             std::vector<std::vector<SigneJumele>>* signes) {
    // A cutter that knows no earlier text cuts every zone whole.
    return DecoupeurZones().Decoupe(zones, signes);
}

namespace {

// Characters around the change whose cut may depend on it: a sentence's end looks at the signs and
// the word after its terminator, and at the word before it.
constexpr std::int32_t kMargeDecoupe = 32;

// The cut of `texte` (its whole range) from the cut of `ancien`, or nothing when it must be cut whole.
bool Recoupe(const std::u16string& ancien, const std::vector<SegmentPhrase>& anciens, std::u16string_view texte,
             std::vector<SegmentPhrase>& resultat) {
    const auto n0 = static_cast<std::int32_t>(ancien.size());
    const auto n1 = static_cast<std::int32_t>(texte.size());
    std::int32_t p = 0;
    while (p < n0 && p < n1 && ancien[static_cast<std::size_t>(p)] == texte[static_cast<std::size_t>(p)])
        ++p;
    if (p == n0 && p == n1) {
        resultat = anciens;
        return true;
    }
    std::int32_t s = 0;
    while (s < n0 - p && s < n1 - p &&
           ancien[static_cast<std::size_t>(n0 - 1 - s)] == texte[static_cast<std::size_t>(n1 - 1 - s)])
        ++s;
    const std::int32_t delta = n1 - n0;
    // A sentence cut at its maximum length depends on where it starts: such texts are cut whole.
    for (const SegmentPhrase& a : anciens)
        if (a.fin - a.debut > kLongueurMaxPhrase / 2)
            return false;
    // Before the change: the sentences whose breaks end well before it.
    std::size_t avant = 0;
    while (avant < anciens.size() && anciens[avant].finSauts + kMargeDecoupe <= p)
        ++avant;
    // After it: the sentences that, with the one before them, start well after it.
    const std::int32_t debutSuffixe = n0 - s + kMargeDecoupe;
    std::size_t apres = anciens.size();
    while (apres > avant + 1 && anciens[apres - 2].debut >= debutSuffixe)
        --apres;
    if (apres < anciens.size() && anciens[apres - 1].finSauts != anciens[apres].debut)
        return false;
    const std::int32_t c0 = avant == 0 ? 0 : anciens[avant - 1].finSauts;
    const std::int32_t c1 = apres == anciens.size() ? n1 : anciens[apres].debut + delta;
    if (c0 > c1)
        return false;
    resultat.assign(anciens.begin(), anciens.begin() + static_cast<std::ptrdiff_t>(avant));
    std::vector<SegmentPhrase> milieu;
    DecoupePhrases(texte, c0, c1, milieu);
    resultat.insert(resultat.end(), milieu.begin(), milieu.end());
    for (std::size_t k = apres; k < anciens.size(); ++k) {
        SegmentPhrase a = anciens[k];
        a.debut += delta;
        a.fin += delta;
        a.finSauts += delta;
        resultat.push_back(a);
    }
    return true;
}

} // namespace

std::vector<SegmentDeZone> DecoupeurZones::Decoupe(const std::vector<TexteDeZone>& zones,
                                                   std::vector<std::vector<SigneJumele>>* signes) {
    std::vector<SegmentDeZone> resultat;
    if (signes)
        signes->assign(zones.size(), {});
    std::vector<Zone> nouvelles(zones.size());
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const TexteDeZone& zone = zones[z];
        const std::u16string_view texte = zone.texte.Vue();
        const auto longueur = static_cast<std::int32_t>(texte.size());
        const std::int32_t debut = std::clamp(zone.debut, 0, longueur);
        const std::int32_t fin = std::clamp(zone.fin, debut, longueur);
        Zone& nouvelle = nouvelles[z];
        nouvelle.texte.assign(texte);
        nouvelle.entiere = debut == 0 && fin == longueur;
        const bool recoupee = nouvelle.entiere && z < mesZones.size() && mesZones[z].entiere &&
                              Recoupe(mesZones[z].texte, mesZones[z].segments, texte, nouvelle.segments);
        if (!recoupee) {
            nouvelle.segments.clear();
            DecoupePhrases(texte, debut, fin, nouvelle.segments);
        }
        for (std::size_t k = 0; k < nouvelle.segments.size(); ++k)
            resultat.push_back({static_cast<int>(z), nouvelle.segments[k], k + 1 == nouvelle.segments.size()});
        if (signes)
            (*signes)[z] = MoteurCorrection::TrouveSignesJumeles(texte, debut, fin);
    }
    mesZones = std::move(nouvelles);
    return resultat;
}

void CreePhrasesDesZones(const std::vector<TexteDeZone>& zones, const OptionsJetons& options,
                         std::vector<Phrase*>& phrases) {
    for (const SegmentDeZone& s : DecoupeEnSegments(zones)) {
        const TexteDeZone& zone = zones[static_cast<std::size_t>(s.zone)];
        PhraseZone* p = PhraseZone::Cree(zone.texte, s.zone, s.segment, s.derniere, options);
        p->MetsSujet(zone.sujet);
        phrases.push_back(p);
    }
}

void PhrasesMoteur::MarqueLivree(PhraseZone* p) {
    auto& suivi = p->monSuivi;
    if (suivi.etat == PhraseZone::SuiviMoteur::kLivree)
        return;
    suivi.etat = PhraseZone::SuiviMoteur::kLivree;
    if (suivi.actuelle)
        ++nombreLivrees;
}

void PhrasesMoteur::Retire(PhraseZone* p) {
    auto& suivi = p->monSuivi;
    if (suivi.etat == PhraseZone::SuiviMoteur::kLivree) {
        for (int i = 0; i < 3; ++i)
            mots[i] -= suivi.mots[i];
        if (suivi.actuelle && nombreLivrees > 0)
            --nombreLivrees;
    }
    suivi.actuelle = false;
    suivi.enAttente.reset();
    p->Libere();
}

void PhrasesMoteur::Recharge(const std::vector<TexteDeZone>& zones,
                             const std::vector<SegmentDeZone>& segments, const OptionsJetons& options,
                             const std::function<void(PhraseZone*)>& avantRetrait) {
    // Unchanged sentences keep their objects, matched in order: the first one with the same text after
    // the last one kept. Mostly it is the very next one, or the one after it (a sentence deleted); a
    // sentence whose successor matches the next old ones was replaced or inserted, and is new. Only
    // otherwise are the old texts indexed, as views of the sentences' own texts, not copies.
    using Vue = std::u16string_view;
    std::unordered_map<Vue, std::vector<std::size_t>> anciennes;
    bool indexees = false;
    std::unordered_map<Vue, std::size_t> curseurs;
    std::vector<bool> gardee(phrases.size(), false);
    std::vector<PhraseZone*> nouvelles;
    nouvelles.reserve(segments.size());
    const auto texteDe = [&zones](const SegmentDeZone& s) {
        return zones[static_cast<std::size_t>(s.zone)].texte.Vue().substr(
            static_cast<std::size_t>(s.segment.debut), static_cast<std::size_t>(s.segment.fin - s.segment.debut));
    };
    const auto memeTexte = [this](std::size_t i, Vue texte) {
        return i < phrases.size() && !phrases[i]->EstInvalidee() &&
               Vue(phrases[i]->DonneTexteDocumentUni().u16()) == texte;
    };
    std::size_t plancher = 0;
    bool nouvelle = false;
    for (std::size_t n = 0; n < segments.size(); ++n) {
        const SegmentDeZone& s = segments[n];
        const TexteDeZone& zone = zones[static_cast<std::size_t>(s.zone)];
        const Vue texte = texteDe(s);
        PhraseZone* p = nullptr;
        std::size_t index = phrases.size();
        if (memeTexte(plancher, texte)) {
            index = plancher;
        } else if (memeTexte(plancher + 1, texte)) {
            index = plancher + 1;
        } else if (n + 1 < segments.size() && (memeTexte(plancher, texteDe(segments[n + 1])) ||
                                                memeTexte(plancher + 1, texteDe(segments[n + 1])))) {
            // Inserted or replaced: a new sentence.
        } else if (!phrases.empty()) {
            if (!indexees) {
                indexees = true;
                for (std::size_t i = 0; i < phrases.size(); ++i)
                    if (!phrases[i]->EstInvalidee())
                        anciennes[Vue(phrases[i]->DonneTexteDocumentUni().u16())].push_back(i);
            }
            if (const auto it = anciennes.find(texte); it != anciennes.end()) {
                std::size_t& k = curseurs[it->first];
                while (k < it->second.size() && it->second[k] < plancher)
                    ++k;
                if (k < it->second.size())
                    index = it->second[k++];
            }
        }
        if (index < phrases.size()) {
            p = phrases[index];
            gardee[index] = true;
            plancher = index + 1;
            p->MetsPlace(s.zone, s.segment, s.derniere);
        }
        if (!p) {
            if (!nouvelle)
                ++generationChargee;
            nouvelle = true;
            p = PhraseZone::Cree(zone.texte, s.zone, s.segment, s.derniere, options);
            p->monSuivi.actuelle = true;
            p->monSuivi.generation = generationChargee;
        }
        p->MetsSujet(zone.sujet);
        nouvelles.push_back(p);
    }
    for (std::size_t i = 0; i < phrases.size(); ++i)
        if (!gardee[i]) {
            if (avantRetrait)
                avantRetrait(phrases[i]);
            Retire(phrases[i]);
        }
    phrases = std::move(nouvelles);
}

void PhrasesMoteur::Renouvelle() {
    bool nouvelle = false;
    for (PhraseZone*& p : phrases) {
        if (!p->EstInvalidee())
            continue;
        if (!nouvelle)
            ++generationChargee;
        nouvelle = true;
        PhraseZone* fraiche = PhraseZone::Copie(*p);
        fraiche->monSuivi.actuelle = true;
        fraiche->monSuivi.generation = generationChargee;
        Retire(p);
        p = fraiche;
    }
}

void PhrasesMoteur::RetireApres(const Phrase* phrase) {
    auto it = phrase ? std::find(phrases.begin(), phrases.end(), phrase) : phrases.begin();
    if (phrase && it != phrases.end())
        ++it;
    for (auto k = it; k != phrases.end(); ++k)
        Retire(*k);
    phrases.erase(it, phrases.end());
}

void PhrasesMoteur::RetireToutes() {
    for (PhraseZone* p : phrases)
        Retire(p);
    phrases.clear();
    signes.clear();
    chargementActif = false;
}

void PhrasesMoteur::InvalideToutes() {
    for (PhraseZone* p : phrases)
        p->Invalide();
}


eLangue PhrasesMoteur::DonneLanguePrincipale(eLangue sansMots) const {
    if (mots[kFrancais] + mots[kAnglais] <= 0)
        return sansMots;
    return mots[kAnglais] > mots[kFrancais] ? kAnglais : kFrancais;
}

std::uint32_t PhrasesMoteur::DonneMasqueLangues() const {
    std::uint32_t masque = 0;
    for (int i = 0; i < 3; ++i)
        if (mots[i] > 0.5)
            masque |= 1u << i;
    return masque;
}

void PhrasesMoteur::DonneProportionsLangues(std::vector<double>& proportions) const {
    proportions.assign(3, 0.0);
    const double total = mots[0] + mots[1] + mots[2];
    if (total > 0)
        for (int i = 0; i < 3; ++i)
            proportions[static_cast<std::size_t>(i)] = 100.0 * std::max(mots[i], 0.0) / total;
}

} // namespace lexivor

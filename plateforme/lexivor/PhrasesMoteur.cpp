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
    std::vector<SegmentDeZone> resultat;
    if (signes)
        signes->assign(zones.size(), {});
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const TexteDeZone& zone = zones[z];
        const auto longueur = static_cast<std::int32_t>(zone.texte.Longueur());
        const std::int32_t debut = std::clamp(zone.debut, 0, longueur);
        const std::int32_t fin = std::clamp(zone.fin, debut, longueur);
        std::vector<SegmentPhrase> segments;
        DecoupePhrases(zone.texte.Vue(), debut, fin, segments);
        for (std::size_t s = 0; s < segments.size(); ++s)
            resultat.push_back({static_cast<int>(z), segments[s], s + 1 == segments.size()});
        if (signes)
            (*signes)[z] = MoteurCorrection::TrouveSignesJumeles(zone.texte.Vue(), debut, fin);
    }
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
    // Unchanged sentences keep their objects, matched in order: the first one with the same text
    // after the last one kept. Mostly it is the very next one: the texts are indexed only when it is
    // not, and the index holds views of the sentences' own texts, not copies.
    using Vue = std::u16string_view;
    std::unordered_map<Vue, std::vector<std::size_t>> anciennes;
    bool indexees = false;
    std::unordered_map<Vue, std::size_t> curseurs;
    std::vector<bool> gardee(phrases.size(), false);
    std::vector<PhraseZone*> nouvelles;
    nouvelles.reserve(segments.size());
    std::size_t plancher = 0;
    bool nouvelle = false;
    for (const SegmentDeZone& s : segments) {
        const TexteDeZone& zone = zones[static_cast<std::size_t>(s.zone)];
        const Vue texte = zone.texte.Vue().substr(static_cast<std::size_t>(s.segment.debut),
                                                  static_cast<std::size_t>(s.segment.fin - s.segment.debut));
        PhraseZone* p = nullptr;
        std::size_t index = phrases.size();
        if (plancher < phrases.size() && !phrases[plancher]->EstInvalidee() &&
            Vue(phrases[plancher]->DonneTexteDocumentUni().u16()) == texte) {
            index = plancher;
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

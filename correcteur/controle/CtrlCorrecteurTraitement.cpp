// Multi-case treatments: the cases of a verb, their undo operations, the refresh that follows.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/OperationUndoCorrecteur.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"

#include <algorithm>
#include <memory>

void CtrlCorrecteurImpl::TraiteDetections(const std::vector<CorrectionLDD>& cas, bool avance, std::uint64_t verbe,
                                          int genre) {
    if (cas.empty())
        return;
    if ((genre == CorrDetectionsMultiples::kPlusieursCas || genre == CorrDetectionsMultiples::kFamilleTypographie) &&
        maBulle && maBulle->DonneContenu() != 0) {
        maBulle->MetsContenu(0);
        MasqueTooltip(false);
    }
    // One group per text position, in text order; the rows that refuse the verb stay out.
    std::vector<std::pair<int, CorrectionLDD>> tries;
    tries.reserve(cas.size());
    for (const CorrectionLDD& c : cas)
        if (c.rangee && c.rangee->PeutAppliquer(verbe))
            tries.emplace_back(c.rangee->DonneOrdreTri(), c);
    std::stable_sort(tries.begin(), tries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<CorrectionLDD>> groupes;
    for (std::size_t i = 0; i < tries.size(); ++i) {
        if (i == 0 || tries[i].first != tries[i - 1].first)
            groupes.emplace_back();
        groupes.back().push_back(tries[i].second);
    }
    if (groupes.empty())
        return;
    auto traitement = std::make_unique<CorrDetectionsMultiples>(this, std::move(groupes), avance, verbe, genre);
    if (traitement->TraiteTranche() && maFenetre)
        maFenetre->CommenceDetectionsMultiples(traitement.release());
}

bool CtrlCorrecteurImpl::ExecuteOperation(const std::vector<CorrectionLDD>& groupe, std::uint64_t verbe, int genre,
                                          bool& recharge, int& code, std::vector<DAlerteInfo>& echecs,
                                          std::set<Affichage*>& touchees) {
    if (verbe == CmdUniformiser) {
        // One occurrence at a time takes the variant chosen for its set; the text is read again at the end.
        if (groupe.size() != 1)
            return true;
        auto* occurrence = dynamic_cast<OccVariante*>(groupe.front().rangee);
        Affichage* phrase = occurrence ? occurrence->DonnePhrase() : nullptr;
        if (!phrase)
            return false;
        recharge = true;
        // Kept here rather than read from the rows at the end: a sentence whose text changed collects
        // its occurrences again and deletes those that are gone.
        touchees.insert(phrase);
        return phrase->AppliqueVariante(*occurrence, occurrence->DonneVarianteChoisie());
    }
    auto operation = std::make_unique<OperationUndoCorrecteur>(this, groupe, verbe, genre);
    if (!operation->AppliqueEtInverse(&code, &echecs, &touchees))
        return false;
    if (Affichage* phrase = operation->DonnePhrase())
        AjoutePhraseUndo(phrase);
    if (maFenetre)
        maFenetre->AjouteOperationUndo(operation.release());
    return true;
}

void CtrlCorrecteurImpl::VideUndo() {
    mesPhrasesUndo.clear();
    if (maFenetre)
        maFenetre->VideUndo();
}

void CtrlCorrecteurImpl::OubliePhraseUndo(const Affichage* phrase) {
    if (mesPhrasesUndo.count(const_cast<Affichage*>(phrase)) != 0)
        VideUndo();
}

void CtrlCorrecteurImpl::RafraichisApresProfil() {
    VideStatistiques(false);
    for (int i = 0; i < monFlux->DonneNombreAffichees(); ++i) {
        Affichage* phrase = monFlux->DonneAffichee(i);
        if (!phrase || phrase->EstNonAffichable())
            continue;
        const PhraseEnRafraichissement rafraichie(*this, phrase);
        phrase->RemplisDetections();
        phrase->AjusteStylesSoulignes();
        phrase->AfficheSoulignes();
        AjouteStatistiquesPhrase(phrase);
    }
}

void CtrlCorrecteurImpl::ApresTraitement(bool avanceVoulue, bool reselectionne, bool avance) {
    if (avanceVoulue && avance) {
        if (maFenetre && maFenetre->FocusEstDansListe()) {
            maFenetre->NavigueDansListe(1);
        } else if (DetectionSuivante(false)) {
            RepeintPlagesEnAttente();
            AfficheStatsLocales();
            return;
        }
    }
    if (reselectionne && monJetonSelectionne)
        SelectionneJeton(monJetonCourant, false, false, false, false, monSelectionGroupe, false);
    // The bubble that showed something shows its target again, with its corrections.
    if (maBulle && maBulle->DonneContenu() != 0)
        PrepareTooltip(static_cast<unsigned short>(maBulle->DonneContenu() | Tooltip::kCorrections), true, nullptr,
                       true, nullptr, 0);
    AjusteEtDefile();
    RepeintPlagesEnAttente();
    AfficheStatsLocales();
}

void CtrlCorrecteurImpl::ApresUndoRedo() {
    ApresTraitement(true, false, false);
}

void CtrlCorrecteurImpl::MetsTraitementEnCours(bool enCours) {
    monTraitementEnCours = enCours;
    // The analysed sentences wait while a treatment runs: the view is changed by one hand at a time.
    monFlux->MetsTraitementMultiple(enCours);
}

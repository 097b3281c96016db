#pragma once

// RegroupementPhrasesIncremental: passages of one kind that span sentences (dialogues, a language's
// passages), built as the sentences are shown one by one. Each sentence brings its candidate ranges of
// tokens (the splitter); those the predicate accepts join the passages next to them, the others cut
// the passage they fall in. Every passage made or undone is told to two callbacks, which the margin
// installs; they only watch, the passages are the grouping's. Main thread only.

#include "correcteur/controle/ReferenceJeton.h"

#include <functional>
#include <memory>
#include <vector>

class CtrlCorrecteur;

class RegroupementPhrasesIncremental {
public:
    using Rappel = std::function<void(const PlageJetons&)>;
    using Predicat = std::function<bool(const PlageJetons&)>;
    using Decoupeur = std::function<std::vector<PlageJetons>(Affichage*)>;

    RegroupementPhrasesIncremental(CtrlCorrecteur* proprietaire, Predicat predicat, Decoupeur decoupeur);
    ~RegroupementPhrasesIncremental();
    RegroupementPhrasesIncremental(const RegroupementPhrasesIncremental&) = delete;
    RegroupementPhrasesIncremental& operator=(const RegroupementPhrasesIncremental&) = delete;

    // The callbacks of the passages made and undone (empty: none).
    void MetsRappels(Rappel nouveauGroupe, Rappel groupeDetruit);
    CtrlCorrecteur* DonneProprietaire() const { return monProprietaire; }

    // A sentence shown for the first time; a sentence going away (still shown).
    void AjoutePhrase(Affichage* phrase);
    void RetirePhrase(Affichage* phrase);
    // Every passage undone, in order.
    void Vide();
    // The passages, in order.
    std::vector<PlageJetons> DonneGroupes() const;

private:
    struct Ensemble;

    void Cree(const PlageJetons& plage) const;
    void Detruis(const PlageJetons& plage) const;

    Rappel monNouveauGroupe;
    Rappel monGroupeDetruit;
    CtrlCorrecteur* monProprietaire;
    std::unique_ptr<Ensemble> mesGroupes;
    Predicat monPredicat;
    Decoupeur monDecoupeur;
};

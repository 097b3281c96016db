#pragma once

// Rows of the sets of variant written forms ("clé" and "clef"): when a text uses more than one
// variant of a set, the list shows the set (DetectionJeuDeVariantes), each variant used
// (DetectionVariante) and each occurrence in the text (OccVariante). The occurrences of the variants
// that are not the most used one are marked in the text; the user may ignore the set, reactivate it
// or make every occurrence take one variant.
//
// The sentence records make and own the occurrences; a set row owns its variant rows.

#include "correcteur/controle/ElementLDD.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class Affichage;
class JeuDeVariantes;
class Variante;

// One occurrence of a variant in a sentence: its tokens and the index of its word in the analysis of
// its first token.
class OccVariante final : public ElementLDD {
public:
    OccVariante(const Variante* variante, Affichage* phrase, int premierJeton, int dernierJeton, int mot);

    // The order of a sentence's occurrences: by tokens, word and variant. Equal occurrences are the
    // same occurrence collected again.
    struct Ordre {
        bool operator()(const OccVariante* a, const OccVariante* b) const;
    };

    const Variante* DonneVariante() const { return maVariante; }
    int DonnePremierJeton() const { return monPremierJeton; }
    int DonneDernierJeton() const { return monDernierJeton; }
    int DonneMot() const { return monMot; }
    // The variant every occurrence of the set is to take; null when none is chosen.
    const Variante* DonneVarianteChoisie() const;

    UniChaineFormatee DonneTexte(int forme) override;
    int DonneSorteCellule() const override { return 1; }
    bool DonneEtendueStyle(int& debut, int& fin) override;
    int DonneOrdreTri() const override;
    int DonneJeton() override { return monPremierJeton; }
    Affichage* DonnePhrase() override { return maPhrase; }
    IdArticle DonneArticleGuide() const override;
    bool EstTraite() override;
    bool PeutAppliquer(std::uint64_t action) const override;
    void MetsEtat(int etat, bool propage, bool depuisGroupe) override;

private:
    const Variante* maVariante;
    Affichage* maPhrase;
    int monPremierJeton;
    int monDernierJeton;
    int monMot;
};

// A variant used in the text; its children are its occurrences.
class DetectionVariante final : public ElementLDDParent {
public:
    // Making every occurrence take this variant.
    static constexpr std::uint64_t kActionUniformiser = 0x4000000;

    explicit DetectionVariante(const Variante* variante) : maVariante(variante) {}

    const Variante* DonneVariante() const { return maVariante; }
    bool EstMinoritaire() const { return monMinoritaire; }
    // Marks or unmarks the occurrences in the text, their marks in `etat`.
    void MetsMinoritaire(bool minoritaire, int etat);
    // The marks of the occurrences take `etat`.
    void MetsEtatOccurrences(int etat);

    bool EstAvant(const ElementLDD& autre) const override;
    UniChaineFormatee DonneTexte(int forme) override;
    int DonneSorteCellule() const override { return 1; }
    IdArticle DonneArticleGuide() const override;
    DetectionJeuDeVariantes* DonneJeuDeVariantes() const override;
    int DonneNombreCas() const override { return DonneNombreEnfants(); }
    bool EstTraite() override;
    bool PeutAppliquer(std::uint64_t action) const override;
    void MetsEtat(int etat, bool propage, bool depuisGroupe) override;
    int DonneEtat() override { return 0; }
    bool EstAffichable() override;
    const std::set<ElementLDD*>* DonneEnfantsTransmis() const override { return nullptr; }
    int CompteRangeesDepliees() override { return 1; }
    void AjouteEnfant(ElementLDD* enfant) override;
    void RetireEnfant(ElementLDD* enfant) override;

private:
    const Variante* maVariante;
    bool monMinoritaire = false;
};

// A set of variants of which the text uses some; its children are the variant rows.
class DetectionJeuDeVariantes final : public ElementLDDParent {
public:
    // States: 0 active, 1 resolved (one variant left in the text), 2 ignored.
    explicit DetectionJeuDeVariantes(const JeuDeVariantes* jeu) : monJeu(jeu) {}
    ~DetectionJeuDeVariantes() override;

    const JeuDeVariantes* DonneJeu() const { return monJeu; }
    // The row of a variant of the set, made (and added as a child) when missing.
    DetectionVariante* DonneOuCreeVariante(const Variante* variante);
    DetectionVariante* DonneRangeeVariante(const Variante* variante) const;
    int DonneNombreVariantes() const { return static_cast<int>(mesVariantes.size()); }
    const Variante* DonneVarianteChoisie() const { return maVarianteChoisie; }
    bool EstUniformise() const { return monUniformise; }
    // The user makes every occurrence take `variante`.
    void Uniformise(const Variante* variante) {
        maVarianteChoisie = variante;
        monUniformise = true;
    }
    // Another variant than `rangee` is used in the text.
    bool AutreVarianteAOccurrences(const DetectionVariante* rangee) const;
    // The occurrences of the other variants, sorted.
    void CollecteAutresOccurrences(const DetectionVariante* rangee, std::vector<ElementLDD*>& occurrences) const;
    // State 1 while one variant only is used, else 0 (an ignored set stays ignored).
    void AjusteEtat();
    // The variants other than the most used one are marked in the text; `occurrence`: the one just
    // added, marked alone when its variant's standing did not change.
    void AjusteMinoritaires(OccVariante* occurrence);

    UniChaineFormatee DonneTexte(int forme) override;
    int DonneSorteCellule() const override { return 1; }
    bool EstOuvertParDefaut() const override { return true; }
    int DonneOrdreTri() const override;
    ElementLDD* DonnePremiereDetection() override;
    IdArticle DonneArticleGuide() const override;
    DetectionJeuDeVariantes* DonneJeuDeVariantes() const override {
        return const_cast<DetectionJeuDeVariantes*>(this);
    }
    bool PeutAppliquer(std::uint64_t action) const override;
    void MetsEtat(int etat, bool propage, bool depuisGroupe) override;
    int DonneEtat() override { return monEtat; }
    bool EstAffichable() override;
    const std::set<ElementLDD*>* DonneEnfantsTransmis() const override { return nullptr; }
    int CompteRangeesDepliees() override { return 1; }

private:
    const JeuDeVariantes* monJeu;
    // Every variant row of the set, by variant (owned; they are also the children).
    std::map<const Variante*, std::unique_ptr<DetectionVariante>> mesVariantes;
    const Variante* maVarianteChoisie = nullptr;
    bool monUniformise = false;
    int monEtat = 0;
};

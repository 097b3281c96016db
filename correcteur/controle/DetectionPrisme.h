#pragma once

// The rows of the results of a prism other than a correction prism: the list then shows the passages
// the prism finds instead of the detections. A passage of the corrector text (DetectionPrisme), a span
// of tokens of a sentence shown by its extracts (DetectionPrismeAvecExtraits), or a match of the word
// prisms with its contexts (DetectionPrismeAvecContexte). The rows the controller files under one key
// gather under a DetectionPrismeMultiple, which shows as its only row when it holds one.
//
// The controller makes these rows and owns them (with the root of the results) until the prism's list
// is made again or the list of detections is emptied; they own no underline.
//
// Main thread only.

#include "correcteur/controle/ElementLDD.h"
#include "fondrel/UniChaine.h"
#include "fondrel/UniChaineFormatee.h"
#include "lexivor/DetectionMoteur.h"

#include <cstdint>
#include <vector>

class CtrlCorrecteurImpl;
class ExpressionMoteur;

// A passage of the corrector text, [debut, fin), found by a prism filter.
class DetectionPrisme : public ElementLDD {
public:
    DetectionPrisme(const UniChaineFormatee& texte, int debut, int fin, const Prisme* filtre,
                    CtrlCorrecteurImpl* controleur);

    // Its text, whatever the form.
    UniChaineFormatee DonneTexte(int forme) override;
    std::uint32_t DonneCouleur() const override;
    int DonneSorteCellule() const override { return 1; }
    ICorrecteurListeDetections* DonneCorrecteur() const override;
    // A row alone under its group is treated through the group, which shows in its place.
    ElementLDD* DonneElementATraiter() override;
    int DonneOrdreTri() const override { return static_cast<int>(monDebut); }
    bool DonneEtendueStyle(int& debut, int& fin) override;

    const Prisme* DonneFiltrePrisme() const { return monFiltre; }

private:
    UniChaineFormatee monTexte;
    std::int32_t monDebut;
    std::int32_t maFin;
    const Prisme* monFiltre;          // not owned
    CtrlCorrecteurImpl* monControleur; // not owned
};

// A span of tokens `premier` to `dernier` of a sentence, shown by the extracts the engine gives.
class DetectionPrismeAvecExtraits : public ElementLDD {
public:
    // `source`: the engine's object that says whether the text ends with "…" and gives the extracts
    // (none when it has no list).
    DetectionPrismeAvecExtraits(Affichage* phrase, std::uint32_t premier, std::uint32_t dernier,
                                const Prisme* filtre, CtrlCorrecteurImpl* controleur,
                                const ExpressionMoteur& source);

    // The extracts joined by ellipses, whatever the form.
    UniChaineFormatee DonneTexte(int forme) override;
    std::uint32_t DonneCouleur() const override;
    int DonneSorteCellule() const override { return 1; }
    ICorrecteurListeDetections* DonneCorrecteur() const override;
    ElementLDD* DonneElementATraiter() override;
    // The start of its first token in the corrector text.
    int DonneOrdreTri() const override;
    // The range of its tokens in the corrector text.
    bool DonneEtendueStyle(int& debut, int& fin) override;

    const Prisme* DonneFiltrePrisme() const { return monFiltre; }
    const std::vector<ExtraitPhrase>& DonneExtraits() const { return mesExtraits; }

private:
    Affichage* maPhrase; // not owned
    std::uint32_t monPremier;
    std::uint32_t monDernier;
    const Prisme* monFiltre;          // not owned
    CtrlCorrecteurImpl* monControleur; // not owned
    std::vector<ExtraitPhrase> mesExtraits;
    bool monAvecPoints;
};

// A match of the word prisms at [debut, fin) of the corrector text, with the text on each side.
class DetectionPrismeAvecContexte : public ElementLDD {
public:
    DetectionPrismeAvecContexte(const UniChaine& occurrence, const UniChaine& avant, const UniChaine& apres,
                                int debut, int fin, CtrlCorrecteurImpl* controleur);

    // Form 0: the text before; 1: the match; 2: the text after; any other form: empty.
    UniChaineFormatee DonneTexte(int forme) override;
    int DonneSorteCellule() const override { return 3; }
    ICorrecteurListeDetections* DonneCorrecteur() const override;
    int DonneOrdreTri() const override { return static_cast<int>(monDebut); }
    bool DonneEtendueStyle(int& debut, int& fin) override;

private:
    UniChaine monOccurrence;
    UniChaine monAvant;
    UniChaine monApres;
    std::int32_t monDebut;
    std::int32_t maFin;
    CtrlCorrecteurImpl* monControleur; // not owned
};

// The results filed under one key. One visible result shows as a plain row, without a case badge.
class DetectionPrismeMultiple : public ElementLDDParent {
public:
    DetectionPrismeMultiple() = default;

    // That of its first row; empty without one.
    UniChaineFormatee DonneTexte(int forme) override;
    std::uint32_t DonneCouleur() const override;
    int DonneSorteCellule() const override { return 1; }
    // The visible rows, but none for a single one.
    int DonneNombreEnfantsVisibles() override;
    int DonneNombreCas() const override;
};

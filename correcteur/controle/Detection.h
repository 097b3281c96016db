#pragma once

// Detection rows of the list of detections. A Detection stands for what the engine reports in one
// section on one token (for the style sections, under one prism filter); its token's container
// (InfoDetect) makes and owns it. Detections with the same identity in the same section and filter
// gather under one DetectionMultiple, the row of the identical cases, which the controller owns and
// keeps for as long as it lives, with the remembered state of each group.
//
// States (the same codes for sections, groups and variant sets): 0 active, 1 corrected, 2 ignored,
// 3 rule no longer reported (sections 5 and 10 only).
//
// Main thread only.

#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/IdentiteDetection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CtrlCorrecteurImpl;
class DetectionMoteur;
class DetectionMultiple;
class ExpressionMoteur;
class ExtraitPhrase;
class InfoDetect;

// Remembered state of a group of identical cases: 0 none, 1 every case corrected, 2 every case ignored.
using tEtatSouligne = std::int32_t;

// The key of a group of identical cases.
struct CleNoeudDM {
    std::int32_t categorie = 0;
    const Prisme* filtre = nullptr;
    IdentiteDetection identite;

    // Section, then filter address, then identity.
    bool operator<(const CleNoeudDM& autre) const;
};

class Detection : public ElementLDD {
public:
    // Command bits a row is asked about (PeutAppliquer).
    static constexpr std::uint64_t kActionCorriger = 8;
    static constexpr std::uint64_t kActionRestaurer = 32;
    static constexpr std::uint64_t kActionIgnorer = 64;
    static constexpr std::uint64_t kActionNePlusSignaler = 128;
    static constexpr std::uint64_t kActionReactiver = 256;
    static constexpr std::uint64_t kActionSignalerDeNouveau = 0x40000000;

    // `filtre`: the prism filter of a style detection; null for sections 0 to 9.
    Detection(int categorie, InfoDetect* conteneur, const Prisme* filtre);
    // Leaves its parent; the engine's detections it lists are not its own.
    ~Detection() override;

    // ---- Added operations
    // Absolute range in the corrector text: that of its group's underline, else that of its token.
    virtual void DonneEtendueTexte(int& debut, int& fin);
    // Whether the underline of its group offers options rather than a correction.
    virtual bool DonneOptionGroupe();
    // Wanted in the list (the container ticks every row it keeps).
    virtual void MetsCoche(bool coche);

    // ---- ElementLDD
    const Prisme* DonneFiltre() const override { return monFiltre; }
    // The uncorrected text with what the current proposal removes, one text per proposal with what
    // it inserts, and the index of the current proposal.
    void AjouteTexteDetail(UniChaineFormatee& texte, std::vector<UniChaineFormatee>& corrections,
                           int& choix) override;
    int DonneSorteCellule() const override { return (mesDrapeaux & kUneColonne) ? 1 : 2; }
    bool EstAffichable() override;
    int DonneEtat() override { return mesDrapeaux & kMasqueEtat; }
    // `propage`: the decision reaches the group's remembered state; `depuisGroupe`: the identical
    // cases are treated together.
    void MetsEtat(int etat, bool propage, bool depuisGroupe) override;
    bool PeutAppliquer(std::uint64_t action) const override;
    bool PeutCorriger() const override;
    ElementLDD* DonneElementATraiter() override;
    eLangue DonneLangue() const override;
    int DonneOrdreTri() const override;
    bool DonneEtendueStyle(int& debut, int& fin) override;
    Souligne* DonneSouligneGroupe() const override;
    void MarqueChange() override;
    int CompteActifs() override;
    int CompteCoches() override;
    int CompteCas() override { return CompteCoches(); }
    int DonneJeton() override;
    Affichage* DonnePhrase() override;

    // ---- Identity and group
    void MetsIdentite(const IdentiteDetection& identite);
    void QuitteGroupe();
    void RejoinsGroupe();
    // Its parent when that is its group; null otherwise.
    DetectionMultiple* DonneGroupe() const;

    int DonneCategorie() const { return maCategorie; }
    InfoDetect* DonneConteneur() const { return monConteneur; }
    const IdentiteDetection& DonneIdentite() const { return monIdentite; }
    bool EstCoche() const { return (mesDrapeaux & kCoche) != 0; }
    // Sections 10 to 12: the engine's detections this row stands for (filled by the container).
    std::vector<const DetectionMoteur*>& DonneDetectionsMoteur();
    const std::vector<const DetectionMoteur*>& DonneDetectionsMoteur() const;
    // Empties that list.
    void VideDetectionsMoteur() { mesDetectionsMoteur.reset(); }
    CleNoeudDM DonneCle() const { return CleNoeudDM{maCategorie, monFiltre, monIdentite}; }
    // The controller of its sentence; null for a sentence without one.
    CtrlCorrecteurImpl* DonneControleur() const;

protected:
    static constexpr std::uint8_t kMasqueEtat = 0x03;
    static constexpr std::uint8_t kDansGroupe = 0x04;
    static constexpr std::uint8_t kCoche = 0x08;
    static constexpr std::uint8_t kUneColonne = 0x10;

    // Laid out without holes (the two bytes first fill the end of ElementLDD): a book holds tens of
    // thousands of rows.
    std::uint8_t mesDrapeaux = 0;
    std::int8_t maCategorie; // 0 to 12
    InfoDetect* monConteneur; // not owned
    const Prisme* monFiltre;
    IdentiteDetection monIdentite;
    // Made when the first is added: most rows have none. The detections are not owned.
    std::unique_ptr<std::vector<const DetectionMoteur*>> mesDetectionsMoteur;
};

// A detection over a span of tokens of one sentence.
class DetectionIntervale : public Detection {
public:
    // `source`: the engine's expression that gives the extracts and the trailing ellipsis; null:
    // neither.
    DetectionIntervale(Affichage* phrase, InfoDetect* conteneur, int categorie, std::uint32_t premier,
                       std::uint32_t dernier, const Prisme* filtre, const ExpressionMoteur* source);
    ~DetectionIntervale() override;

    virtual std::optional<std::vector<ExtraitPhrase>> DonneExtraits() const;
    virtual std::uint32_t DonneDebutIntervalle() const { return monPremier; }
    virtual std::uint32_t DonneFinIntervalle() const { return monDernier; }
    bool AvecPointsSuspension() const { return monAvecPoints; }

    // The extracts of the span, or its whole text; the corrections are left alone.
    void AjouteTexteDetail(UniChaineFormatee& texte, std::vector<UniChaineFormatee>& corrections,
                           int& choix) override;
    void DonneEtendueTexte(int& debut, int& fin) override;
    int DonneSorteCellule() const override { return 1; }
    int DonneOrdreTri() const override;
    Affichage* DonnePhrase() override { return maPhrase; }

private:
    Affichage* maPhrase; // not owned
    std::uint32_t monPremier;
    std::uint32_t monDernier;
    std::unique_ptr<std::vector<ExtraitPhrase>> mesExtraits; // null: none (most spans)
    bool monAvecPoints = false;
};

// A span detection that also shows the word count of its sentence.
class DetectionIntervaleAvecCardinalitay : public DetectionIntervale {
public:
    DetectionIntervaleAvecCardinalitay(Affichage* phrase, InfoDetect* conteneur, int categorie,
                                       std::uint32_t premier, std::uint32_t dernier, const Prisme* filtre,
                                       const ExpressionMoteur* source);

    bool AfficheCardinalite() const override { return true; }
    // Form 1: the word count; form 2: the same in words ("3 mots"); form 0 as every span.
    UniChaineFormatee DonneTexte(int forme) override;
    std::int32_t DonneNombreMots() const { return monNombreMots; }

private:
    std::int32_t monNombreMots;
};

// The row of identical cases.
class DetectionMultiple : public ElementLDDParent {
public:
    // Its state is the one the controller remembers for the key (0 when none).
    DetectionMultiple(CtrlCorrecteurImpl* controleur, const CleNoeudDM& cle);
    // A group without key (the repetition groups make them).
    explicit DetectionMultiple(tEtatSouligne etat);
    // Its cases forget it before it goes.
    ~DetectionMultiple() override;

    virtual bool EstIgnoreIndividuellement() const { return false; }

    tEtatSouligne DonneEtatGroupe() const { return monEtatGroupe; }
    void MetsEtatGroupe(tEtatSouligne etat) { monEtatGroupe = etat; }
    // The first case, as a detection; null without one.
    Detection* DonnePremiereDetectionGroupe();
    // The group shows as its first case: no case shown under it, or a first case without common text.
    bool MontreCommePremiere();

    UniChaineFormatee DonneTexte(int forme) override;
    void AjouteTexteDetail(UniChaineFormatee& texte, std::vector<UniChaineFormatee>& corrections,
                           int& choix) override;
    int DonneSorteCellule() const override;
    eLangue DonneLangue() const override;
    Souligne* DonneSouligneGroupe() const override;
    ElementLDD* DonneRepresentant() override;
    int DonneNombreEnfantsVisibles() override;
    int DonneNombreCas() const override;
    int DonneRangTri() const override;
    int CompteActifs() override;
    int CompteCoches() override;
    int CompteRangeesDepliees() override { return 1; }
    void AjouteEnfant(ElementLDD* enfant) override;

private:
    tEtatSouligne monEtatGroupe = 0;
};

// The repetition groups, whose cases are ignored one by one.
class DetectionMultipleIgnoreIndividuellement : public DetectionMultiple {
public:
    DetectionMultipleIgnoreIndividuellement() : DetectionMultiple(0) {}
    bool EstIgnoreIndividuellement() const override { return true; }
};

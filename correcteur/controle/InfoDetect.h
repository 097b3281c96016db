#pragma once

// InfoDetect: what the corrector knows of the detections of one token of one sentence: the engine's
// detections (per alternative reading, typography, style), the token's underlines and the detection
// rows that stand for them. The sentence record makes one per token that has something to show and
// owns it; the container owns its underlines and its rows.
//
// Made with the sentence's analysis (on the engine's thread, before the record says it is analysed);
// every other operation is for the main thread.

#include "fondrel/Langue.h"
#include "fondrel/PetitVecteur.h"

#include <cstdint>
#include <memory>
#include <vector>

class Affichage;
class Detection;
class DetectionMoteur;
class IdentiteDetection;
class Prisme;
class Souligne;

class InfoDetect {
public:
    using ListeMoteur = std::vector<const DetectionMoteur*>;
    // The lists kept: most hold none or one detection.
    using ListeMoteurCompacte = PetitVecteur<const DetectionMoteur*>;
    using ListeRangees = PetitVecteur<Detection*>;
    static constexpr int kNombreCategories = 13;

    // `alternatives`: the number of readings of the token (at least 1).
    InfoDetect(Affichage* phrase, int jeton, int alternatives);
    // Deletes its underlines and its rows (each leaves its parent).
    ~InfoDetect();
    InfoDetect(const InfoDetect&) = delete;
    InfoDetect& operator=(const InfoDetect&) = delete;

    Affichage* DonnePhrase() const { return maPhrase; }
    int DonneJeton() const { return monJeton; }
    int DonneNombreAlternatives() const { return monNombreAlternatives; }
    // The analysis read again: as many readings as it now gives (at least 1); the lists are kept for
    // the readings that remain.
    void MetsNombreAlternatives(int alternatives);
    // Primary detections of an alternative (-1: the current one).
    int DonneNombrePrimaires(int alternative) const;
    // The variant rows asked for the token's extra detection.
    bool ADetectionSupplementaire() const { return (mesDrapeaux & kDetectionSupplementaire) != 0; }
    void MetsDetectionSupplementaire(bool mise) {
        mesDrapeaux = static_cast<std::uint8_t>(mise ? mesDrapeaux | kDetectionSupplementaire
                                                     : mesDrapeaux & ~kDetectionSupplementaire);
    }
    int DonneAlternativeCourante() const { return monAlternativeCourante; }
    void MetsAlternativeCourante(int alternative) { monAlternativeCourante = alternative; }
    // The reading a correction of the user fixed; -1 when none.
    int DonneAlternativeChoisie() const { return monAlternativeChoisie; }
    void MetsAlternativeChoisie(int alternative) { monAlternativeChoisie = alternative; }
    const ListeRangees& DonneDetections() const { return mesDetections; }

    // ---- Filling
    void MetsAlternative(int index, const ListeMoteur& liste, int primaires);
    void MetsListeTypographie(const ListeMoteur& liste) { maListeTypographie = liste; }
    void MetsListeStyle(const ListeMoteur& liste) { maListeStyle = liste; }
    const ListeMoteurCompacte& DonneListeStyle() const { return maListeStyle; }
    const ListeMoteurCompacte& DonneListeTypographie() const { return maListeTypographie; }
    // Replaces (and deletes) the span underline when `span`, else that of `genre` (1 language,
    // 2 typography). Owned from now on.
    void MetsSouligne(int genre, bool span, Souligne* souligne);
    void MetsMarque(Souligne* marque);
    // A span row, placed before the first row of a section not below its own. Owned from now on.
    void InsereDetection(int categorie, Detection* detection);

    // ---- Underlines. `groupe`: 1 language, 2 typography, any other value the dominant one.
    Souligne* DonneSouligne(int groupe) const;
    Souligne* DonneSouligneSpan() const { return maSouligneSpan; }
    Souligne* DonneMarque() const { return maMarque; }
    int DonneStyle(int groupe) const;
    bool EstStyleOption(int groupe) const;
    bool EstStyleEleve(int groupe) const { return DonneStyle(groupe) > 4; }
    bool EstCorrigeable(int groupe) const { return DonneStyle(groupe) >= 7; }
    bool EstStyleCorrection(int groupe) const { return DonneStyle(groupe) >= 6; }
    bool ASouligneFort(int groupe) const { return (DonneStyle(groupe) & 0xC) != 0; }
    bool ASouligneVisible(int groupe) const { return DonneStyle(groupe) != 0; }
    bool ASpanVisible(int groupe) const;
    bool EstNavigable(int groupe, bool strict) const;
    bool SpanEstNavigable(int groupe, bool strict) const;
    int DonneEtatSouligne(int groupe) const;
    void MetsVuePrisme(bool liste);
    // 1 hides the typography underline, 2 the language one, 3 the one that is not dominant, any other
    // value both.
    void CacheSoulignes(int mode);
    void MetsStyleSpan(int style);
    void MetsStyleMarque(int b);
    void MetsEtatsSoulignes();
    void CocheTout();

    // ---- Detections
    // 1 for sections 0 to 5, 2 for 6 to 9, 4 for 10 to 12.
    static int DonneGroupe(int categorie);
    int DonneCategorie(int groupe, const DetectionMoteur* detection) const;
    eLangue DonneLangue() const;
    int DonnePosition(const Detection* detection) const;
    Souligne* DonneSouligneDetection(const Detection* detection) const;
    bool DonneEtendueJeton(int& debut, int& fin) const;
    Detection* TrouveDetectionFiltre(const Prisme* filtre) const;
    Detection* TrouveDetectionSouligne(const Souligne* souligne) const;
    // `alternative` -1: the current one.
    void CollecteDetectionsMoteur(int masque, ListeMoteur& sortie, int alternative = -1) const;
    void CollecteDetectionsMoteurDeRangee(int masque, ListeMoteur& sortie, const Detection* rangee,
                                          int alternative = -1) const;
    void CollecteDetections(int masque, std::vector<Detection*>& sortie) const;
    void CollecteDetectionsAttachees(std::vector<Detection*>& sortie) const;
    void CollecteCasIdentiques(int masque, std::vector<class ElementLDD*>& sortie) const;
    int CompteCasIdentiques(int masque) const;
    bool AGroupeMultiple(int masque) const;
    Detection* TrouveDetectionGroupee(int masque) const;
    bool AUneVariante() const;
    bool TousNePlusSignaler(int groupe) const;
    void MarqueChangeDetections();
    void MetsEtatsAlternatives();
    // Decisions taken for every identical case reach the cases of this token again.
    void RetraiteGroupes(bool corrigeAussi);
    // `presents`: the sections 0 to 9 reported on the token; `identites`: the identity of each
    // section. The style rows come from the style list.
    void ReconstruisDetections(const bool presents[kNombreCategories],
                               const IdentiteDetection identites[kNombreCategories]);
    bool EstErreur() const;

    // The engine detections of a reading (-1: the current one); empty for a reading out of range.
    const ListeMoteurCompacte& DonneListeAlternative(int alternative) const;

private:
    Detection* TrouveOuCree(int categorie, const Prisme* filtre);
    // The rows of the container that stand for its underline `souligne` (MetsEtatsSoulignes).
    void MetsEtatSouligne(Souligne* souligne);

    struct Alternative {
        ListeMoteurCompacte detections;
        int primaires = 0;
    };
    // Of the reading `a` (in range): the first's are kept inline, the others' (an ambiguous token's)
    // apart.
    ListeMoteurCompacte& ListeAlternative(int a) {
        return a == 0 ? maPremiereListe : mesAutresAlternatives[a - 1].detections;
    }
    int& PrimairesAlternative(int a) { return a == 0 ? mesPrimairesPremiere : mesAutresAlternatives[a - 1].primaires; }
    const ListeMoteurCompacte& ListeAlternative(int a) const {
        return a == 0 ? maPremiereListe : mesAutresAlternatives[a - 1].detections;
    }
    int PrimairesAlternative(int a) const {
        return a == 0 ? mesPrimairesPremiere : mesAutresAlternatives[a - 1].primaires;
    }

    Affichage* maPhrase; // not owned
    Souligne* maSouligneLangue = nullptr;
    Souligne* maSouligneTypographie = nullptr;
    Souligne* maSouligneSpan = nullptr;
    Souligne* maMarque = nullptr;
    ListeRangees mesDetections; // owned
    ListeMoteurCompacte maPremiereListe;
    std::unique_ptr<Alternative[]> mesAutresAlternatives; // monNombreAlternatives - 1 of them
    ListeMoteurCompacte maListeTypographie;
    ListeMoteurCompacte maListeStyle;
    int mesPrimairesPremiere = 0;
    int monJeton;
    int monNombreAlternatives;
    int monAlternativeCourante = 0;
    int monAlternativeChoisie = -1;
    static constexpr std::uint8_t kDetectionSupplementaire = 0x01;
    std::uint8_t mesDrapeaux = 0;
};

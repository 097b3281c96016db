#pragma once

// Tooltip: the correction bubble of a corrector window. The window makes it (IFenCorrecteur::
// CreeTooltip) and the corrector's controller owns it: the controller sets its target, writes what
// it is to show, hands it its lines, then asks the window to show or hide it. Main thread only.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

class PhraseCorrecteur;
class Prisme;
class Souligne;

// One line of the bubble: on the left the corrected form of a reading, on the right what the
// detections say of it.
struct ItemBulle {
    // Left: the corrected form; empty when the reading changes nothing.
    UniChaine texte;
    // Right: the detections' descriptions joined by " + ", "(correct)" on an ambiguity, or a span's text.
    UniChaine note;
    // 1 the form is the token's text, 2 the chosen or corrected form, 3 another form (read only when
    // the text is not empty).
    int genreTexte = 0;
    // 4 when the analysis of a span is partial, else 0.
    int genreNote = 0;
    // The token's current reading (set only with two lines or more): the check mark.
    bool courant = false;
    // The analysis behind the line is partial (a single line then shows it).
    bool partiel = false;
    // Identical cases of the detections shown.
    int nombreCas = 0;
    // The detailed lines of the reading say more than the bubble.
    bool drapeauMoteur = false;

    friend bool operator==(const ItemBulle&, const ItemBulle&) = default;
};

// What the controller hands to MetsItems: the lines as the sentence record built them.
using DescriptionItemTT = ItemBulle;

class Tooltip {
public:
    // What the bubble shows (its content flags); 0: nothing.
    static constexpr std::uint16_t kCorrections = 0x1;
    static constexpr std::uint16_t kExplication = 0x2;
    static constexpr std::uint16_t kNatureFonction = 0x4;

    Tooltip() = default;
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;
    virtual ~Tooltip() = default;

    // The number of identical cases of what the bubble shows.
    virtual void AjusteNbDetectionsMultiples(unsigned nombre) = 0;
    // Moves the check mark to a line.
    virtual void SelectionneItem(int index) = 0;
    // The text selected in the bubble's page; false (and `texte` untouched) when none.
    virtual bool DonneSelection(UniChaine& texte) const = 0;
    virtual bool EstVisible() const = 0;
    // Draws the content again: nothing while the content flags are 0, the lines with kCorrections.
    virtual void RafraichisAffichage() = 0;
    // The lines to show (copied; the vector is not kept).
    virtual void MetsItems(const std::vector<DescriptionItemTT>& items) = 0;
    virtual void ChargeHTML(const UniChaine& html, const UniChaine& dossierBase) = 0;
    virtual void ApresAfficheXML(int, int) {}
    virtual void TermineAfficheXML(int, int) {}
    // The engine's XML of an explanation or of a word's analysis, shown as the bubble's page: turned
    // into HTML by the bubble's style sheet and loaded with the bubble's base folder. XML the style
    // sheet cannot read loads an empty page (the bubble then shows its lines alone).
    virtual void AfficheXML(const UniChaine& xml);

    // The target; the mark "opened by the mouse" is cleared and the content flags stay as they are.
    void MetsCible(int debut, int fin, PhraseCorrecteur* phrase, Souligne* souligne, const Prisme* filtre,
                   int jeton, bool ancreeSouris) {
        monDebut = debut;
        maFin = fin;
        maPhrase = phrase;
        monSouligne = souligne;
        monFiltre = filtre;
        monJeton = jeton;
        monAncreeSouris = ancreeSouris;
        monOuverteParSouris = false;
    }

    PhraseCorrecteur* DonnePhrase() const { return maPhrase; }
    Souligne* DonneSouligne() const { return monSouligne; }
    const Prisme* DonneFiltre() const { return monFiltre; }
    int DonneDebut() const { return monDebut; }
    int DonneFin() const { return maFin; }
    int DonneJeton() const { return monJeton; }
    std::uint16_t DonneContenu() const { return monContenu; }
    void MetsContenu(std::uint16_t contenu) { monContenu = contenu; }
    bool EstOuverteParSouris() const { return monOuverteParSouris; }
    void MetsOuverteParSouris(bool ouverte) { monOuverteParSouris = ouverte; }
    bool EstAncreeSouris() const { return monAncreeSouris; }
    void MetsAncreeSouris(bool ancree) { monAncreeSouris = ancree; }

private:
    PhraseCorrecteur* maPhrase = nullptr;
    Souligne* monSouligne = nullptr;
    const Prisme* monFiltre = nullptr;
    int monDebut = 0;
    int maFin = 0;
    int monJeton = -1;
    std::uint16_t monContenu = 0;
    bool monOuverteParSouris = false;
    bool monAncreeSouris = false;
};

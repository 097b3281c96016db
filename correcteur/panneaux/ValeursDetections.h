#pragma once

// What the rows of the list of detections show, computed from the controller's elements without the
// toolkit: the value and the cell of each column of a row, the colours of its prism, the open state a
// row starts with, and the open state of the sections that the user default "listeDetections" keeps
// from one session to the next.
//
// A row's values are built again only when its element reports a change (the element's changed flag,
// cleared by the question), and then whole: a value that the new pass does not produce goes, so that a
// correction that no longer exists is neither shown nor copied.
//
// Main thread only.

#include "correcteur/panneaux/ObjetDetection.h"
#include "fondation/InterpreteurChaineSemantique.h"
#include "fondrel/UniChaineFormatee.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <cstdint>
#include <functional>

class ElementLDD;
class IDefautsUtilisateur;
class Prisme;

// The open state of the sections, kept under "listeDetections": "ouverture", an array of booleans
// indexed by section code (0 to 9), and "ouverturesStyle", a dictionary from the style section's prism
// identifier (its fixed number, in decimal) to a boolean. What is missing reads as open.
class DefautsListeDetections {
public:
    static constexpr char kCle[] = "listeDetections";
    static constexpr char kCleOuverture[] = "ouverture";
    static constexpr char kCleOuverturesStyle[] = "ouverturesStyle";
    // The sections whose state the array keeps; the registered default holds 13 entries, all open.
    static constexpr int kNombreEntreesParDefaut = 13;

    // Without defaults (null) every section reads open and nothing is kept.
    explicit DefautsListeDetections(IDefautsUtilisateur* defauts = nullptr) : mesDefauts(defauts) {}
    void MetsDefauts(IDefautsUtilisateur* defauts) { mesDefauts = defauts; }
    IDefautsUtilisateur* DonneDefauts() const { return mesDefauts; }

    bool EstSectionOuverte(int code) const;
    bool EstSectionStyleOuverte(const Prisme& filtre) const;
    void EnregistreSection(int code, bool ouvert);
    void EnregistreSectionStyle(const Prisme& filtre, bool ouvert);

private:
    IDefautsUtilisateur* mesDefauts;
};

class ValeursDetections {
public:
    // The hint of a section code (the controller's), for the tooltips of titles and word counts.
    using Conseil = std::function<UniChaine(int section)>;

    ValeursDetections();

    void MetsConseil(Conseil conseil) { monConseil = std::move(conseil); }
    void MetsTextSizeMultiplier(double facteur) { monMultiplicateur = facteur; }
    double DonneTextSizeMultiplier() const { return monMultiplicateur; }
    // The left margin of single-cell correction rows: 15 in the repetitions of the style mode, else 5.
    void MetsMargeGauche(double marge) { maMargeGauche = marge; }
    double DonneMargeGauche() const { return maMargeGauche; }

    // The row's values, built again when its element reports a change; true when they were.
    bool PrendsDonneesSiChange(ObjetDetection& objet);
    // Builds the row's values again, whole.
    void PrendsDonnees(ObjetDetection& objet);
    // How many rows' values were built since this object was made: what the list recomputed.
    std::uint64_t DonneNombreCalculs() const { return monNombreCalculs; }

    // The open state a new row object starts with.
    static bool EtatOuvertureInitial(ElementLDD& element, const DefautsListeDetections& defauts);

    // ---- Texts
    // The default attributes of the list: the small system font, truncated at the tail.
    static AttributsTexte DonneAttributsDefaut();
    // A formatted text as an attributed text over `base`: each run keeps its colour (the palette's),
    // its bold, italic and underline, and a small or large size one step off the base size.
    static TexteAttribue DepuisFormatee(const UniChaineFormatee& texte, const AttributsTexte& base);
    // Each "<rectif>…</rectif>" becomes its text in upper case in the system font at 8 points; an
    // opening mark with no closing one after it stays, and ends the scan.
    static void AppliqueMarquesRectification(TexteAttribue& texte);
    // The interpreter of the hints of the section titles: the whole text in the small system font,
    // wrapping at words; "<i>" in italic.
    static const InterpreteurChaineSemantique& TableBalisesDetections();
    // Greyed at half strength, as treated rows are.
    static void Attenue(TexteAttribue& texte);

    // ---- Colours
    // A packed colour: low byte red, then green, then blue; opaque.
    static CouleurRVBA DepuisCouleurPackee(std::uint32_t couleur);
    // The colour of a prism's triangle, darker and more saturated than the prism's own.
    static CouleurRVBA CouleurAvecCouleurFiltre(std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu);

private:
    void PrendsDonneesUneCellule(ObjetDetection& objet, ElementLDD& element);
    void PrendsDonneesDeuxCellules(ObjetDetection& objet, ElementLDD& element);
    UniChaine DonneConseil(int section) const;
    void Multiplie(TexteAttribue& texte) const;

    Conseil monConseil;
    double monMultiplicateur = 1.0;
    double maMargeGauche = 5;
    std::uint64_t monNombreCalculs = 0;
};

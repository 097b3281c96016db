#pragma once

// TexteAttribue: the attributed text of the whole program (labels, tooltips, list rows, pages of
// help), a UTF-16 text with runs of character attributes. The views turn it into a QTextDocument
// through one adapter (fondation/qt/TexteAttribueQt.h); the logic never sees Qt.
//
// Every attribute is optional: a run without a font is drawn with the view's own font, a run
// without a colour with the view's text colour. Runs cover the whole text with no gap, and
// neighbouring runs always differ (equal neighbours are merged), so two texts that look the same
// compare equal.
//
// Paragraph attributes ride on the characters like the others; a view applies those of the first
// character of each paragraph (paragraphs end at '\n', '\r' or U+2029, the terminator belonging to
// the paragraph it ends).
//
// Positions and lengths are UTF-16 units. Every range given to an edit is clipped to the text,
// never raised: a range that falls outside changes nothing.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <utility>
#include <vector>

struct CouleurRVBA {
    std::uint8_t rouge = 0;
    std::uint8_t vert = 0;
    std::uint8_t bleu = 0;
    std::uint8_t alpha = 255;

    // 0xRRGGBB, opaque.
    static constexpr CouleurRVBA DepuisRVB(std::uint32_t rvb) {
        return CouleurRVBA{static_cast<std::uint8_t>(rvb >> 16), static_cast<std::uint8_t>(rvb >> 8),
                           static_cast<std::uint8_t>(rvb), 255};
    }
    static constexpr CouleurRVBA Noir() { return CouleurRVBA{0, 0, 0, 255}; }
    static constexpr CouleurRVBA Blanc() { return CouleurRVBA{255, 255, 255, 255}; }

    friend bool operator==(const CouleurRVBA&, const CouleurRVBA&) = default;
};

// A font as the logic sees it: a family, a size and the two variants the interface uses. The views
// resolve it to a real face; italic on a family without an italic face is drawn as a slanted
// (synthetic oblique) upright face.
struct PoliceTexte {
    // Weights on the usual 100–900 scale.
    static constexpr int kGraisseNormale = 400;
    static constexpr int kGraisseMoyenne = 500;
    static constexpr int kGraisseGrasse = 700;

    UniChaine famille; // empty: the family of the interface
    double taille = 0; // points; 0 or less: the size of the interface
    int graisse = kGraisseNormale;
    bool italique = false;

    bool EstGrasse() const { return graisse >= 600; }

    friend bool operator==(const PoliceTexte&, const PoliceTexte&) = default;
};

struct StyleParagraphe {
    enum eAlignement : int {
        kAlignementNaturel = 0, // by the writing direction
        kAlignementGauche,
        kAlignementDroite,
        kAlignementCentre,
        kAlignementJustifie,
    };
    // How a line too long for its box ends. The numbers are those stored in settings and tables.
    enum eCoupure : int {
        kCoupureMots = 0,
        kCoupureCaracteres = 1,
        kCoupureNette = 2, // cut at the edge, no wrapping
        kTronqueDebut = 3, // "…end"
        kTronqueFin = 4,   // "start…"
        kTronqueMilieu = 5,
    };

    eAlignement alignement = kAlignementNaturel;
    eCoupure coupure = kCoupureMots;
    // Points. The first line starts retraitPremiereLigne from the left edge, the other lines
    // retraitGauche; every line ends retraitDroit before the right edge.
    double retraitPremiereLigne = 0;
    double retraitGauche = 0;
    double retraitDroit = 0;
    double interligne = 0; // added between the lines of a paragraph
    double espaceAvant = 0;
    double espaceApres = 0;
    double multipleHauteurLigne = 0; // 0: the font's own line height
    // Points; 0: no limit. A taller line is laid this high, as a text field lays its lines.
    double hauteurLigneMax = 0;

    friend bool operator==(const StyleParagraphe&, const StyleParagraphe&) = default;
};

struct AttributsTexte {
    // Masks naming attributes, for Retire.
    enum eAttribut : unsigned {
        kPolice = 1u << 0,
        kCouleur = 1u << 1,
        kCouleurFond = 1u << 2,
        kCouleurSelection = 1u << 3,
        kSouligne = 1u << 4,
        kBarre = 1u << 5,
        kLien = 1u << 6,
        kDecalageLigneBase = 1u << 7,
        kParagraphe = 1u << 8,
        kTous = (1u << 9) - 1,
    };

    std::optional<PoliceTexte> police;
    std::optional<CouleurRVBA> couleur;     // text
    std::optional<CouleurRVBA> couleurFond; // behind the text
    // Text colour that replaces `couleur` when the text is drawn on a selected row.
    std::optional<CouleurRVBA> couleurSelection;
    std::optional<bool> souligne;
    std::optional<bool> barre;
    std::optional<UniChaine> lien; // address the text links to
    // Points above the baseline (negative: below), for exponents and indices.
    std::optional<double> decalageLigneBase;
    std::optional<StyleParagraphe> paragraphe;

    bool EstVide() const { return *this == AttributsTexte(); }
    // Sets every attribute that `ajout` has; the others stay.
    void Fusionne(const AttributsTexte& ajout);
    // Clears the attributes named by `masque` (eAttribut bits).
    void Retire(unsigned masque);

    friend bool operator==(const AttributsTexte&, const AttributsTexte&) = default;
};

class TexteAttribue {
public:
    struct Run {
        long debut = 0;
        long longueur = 0;
        AttributsTexte attributs;

        friend bool operator==(const Run&, const Run&) = default;
    };

    TexteAttribue() = default;
    explicit TexteAttribue(UniChaine texte, const AttributsTexte& attributs = AttributsTexte());

    const UniChaine& DonneTexte() const { return monTexte; }
    long Longueur() const { return monTexte.Longueur(); }
    bool EstVide() const { return monTexte.EstVide(); }
    // In order; empty for an empty text.
    const std::vector<Run>& DonneRuns() const { return mesRuns; }

    // The attributes at a position and, when asked, the run that holds them. A position outside the
    // text gives empty attributes and an empty run at that position.
    const AttributsTexte& DonneAttributsA(long position, long* debutRun = nullptr,
                                          long* longueurRun = nullptr) const;

    // ---- Edits of the text
    // New characters take the attributes of the first character replaced; when nothing is replaced,
    // those of the character before, or of the one after at the start of the text.
    void Remplace(long debut, long longueur, const UniChaine& texte);
    // The new characters keep their own attributes.
    void Remplace(long debut, long longueur, const TexteAttribue& texte);
    void Supprime(long debut, long longueur) { Remplace(debut, longueur, UniChaine()); }
    void AjouteFin(const TexteAttribue& autre);
    void AjouteFin(const UniChaine& texte, const AttributsTexte& attributs = AttributsTexte());
    TexteAttribue& operator+=(const TexteAttribue& autre) {
        AjouteFin(autre);
        return *this;
    }
    friend TexteAttribue operator+(TexteAttribue a, const TexteAttribue& b) { return a += b; }
    TexteAttribue SousTexte(long debut, long longueur) const;

    // ---- Edits of the attributes over a range
    // Adds (overrides) the attributes that `ajout` has, keeps the others.
    void AjouteAttributs(long debut, long longueur, const AttributsTexte& ajout);
    // Replaces every attribute of the range.
    void MetsAttributs(long debut, long longueur, const AttributsTexte& attributs);
    void RetireAttributs(long debut, long longueur, unsigned masque);

    // ---- Edits of the whole text
    // Multiplies the size of every run that has a font; runs without one keep the view's font. A
    // font at the interface size (0) becomes `facteur` × `tailleInterface` when that is given.
    void MultiplieTailles(double facteur, double tailleInterface = 0);
    // Gives the whole text one colour. With `multiplieCouleur`, each run's colour (black when it has
    // none) is multiplied component by component by `couleur` instead, which tints it.
    void ChangeCouleur(const CouleurRVBA& couleur, bool multiplieCouleur = false);
    // Every run takes the family and size, keeping its weight and italic; a run without a font gets
    // the plain font of that family and size. A size of 0 keeps each run's size.
    void ChangePolice(const UniChaine& famille, double taille);
    // Every run that has a font takes the size; runs without one are left alone.
    void ChangeTaille(double taille);

    // The copy drawn on a selected row: the text colour becomes the run's selection colour, or
    // white where it has none, and no background is kept.
    TexteAttribue DonneTexteSurligne() const;

    friend bool operator==(const TexteAttribue&, const TexteAttribue&) = default;

private:
    // Makes a run boundary at `position` (0 < position < length); returns the index of the run that
    // starts there, or the number of runs at the end of the text.
    std::size_t Coupe(long position);
    // Index range of the runs covering the clipped [debut, debut + longueur), after cutting.
    std::pair<std::size_t, std::size_t> CoupePlage(long debut, long longueur);
    // Merges equal neighbours and drops empty runs, renumbering the starts.
    void Normalise();
    // Clips [debut, debut + longueur) to the text; false when nothing is left and `videAccepte` is false.
    bool Borne(long& debut, long& longueur, bool videAccepte) const;

    UniChaine monTexte;
    std::vector<Run> mesRuns;
};

// For test messages: the text, then each run with its attributes.
std::ostream& operator<<(std::ostream& flux, const TexteAttribue& texte);

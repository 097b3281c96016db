#pragma once

// ObjetDetection: the row object of one element of the list of detections. The element keeps it in
// its holder (ObjetMonoplateformeObjC<ObjetDetection>), so that it lives exactly as long as the
// element and is found again from the element at every reload of the list. It carries the element,
// the row's open state and what each cell of the row shows (its value and the identifier of the cell
// that shows it, by column), which the list builds when the element reports a change.
//
// DetectionsViewBindings: the model of the list's search field; every new filter text goes to the
// controller, which filters and rebuilds the list when the text differs from its own.
//
// Plain objects; main thread only.

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CtrlCorrecteurImpl;
class ElementLDD;

// Column identifiers of the outline: the row's text, and the correction of a two-cell row.
inline constexpr char kColonne1[] = "Col1";
inline constexpr char kColonne2[] = "Col2";

// What one cell shows. A text cell ("CelluleTexte", "CelluleLangue", "CelluleTroncage") shows `texte`
// itself (estTexteSeul); the other cells read the fields that are set, under the names the cells know.
struct ValeurCellule {
    bool estTexteSeul = false;
    // The text itself, or "attributedStringValue".
    TexteAttribue texte;
    // "toolTip": plain, or attributed for a title.
    std::optional<UniChaine> toolTip;
    std::optional<TexteAttribue> toolTipAttribue;
    std::optional<double> margeGauche;
    std::optional<int> nbCas;
    std::optional<double> textSizeMultiplier;
    // A pop-up of corrections: its items, the current one and the element it chooses for.
    std::vector<TexteAttribue> menu;
    std::optional<int> choixCourant;
    ElementLDD* element = nullptr;
    // A word count at the row's right.
    std::optional<TexteAttribue> cardinalitay;
    std::optional<UniChaine> toolTipCardinalitay;

    friend bool operator==(const ValeurCellule&, const ValeurCellule&) = default;
};

class ObjetDetection {
public:
    // initAvecElement: closed, no values yet.
    explicit ObjetDetection(ElementLDD* element) : monElement(element) {}
    ObjetDetection(const ObjetDetection&) = delete;
    ObjetDetection& operator=(const ObjetDetection&) = delete;

    ElementLDD* monElementLDD() const { return monElement; }
    void setMonElement(ElementLDD* element) { monElement = element; }
    bool estOuvert() const { return monEstOuvert; }
    void setEstOuvert(bool ouvert) { monEstOuvert = ouvert; }
    // Value and cell identifier of each column ("Col1", "Col2").
    std::map<std::string, ValeurCellule>& objectValues() { return mesValeurs; }
    const std::map<std::string, ValeurCellule>& objectValues() const { return mesValeurs; }
    std::map<std::string, std::string>& tableCellIds() { return mesIdsCellules; }
    const std::map<std::string, std::string>& tableCellIds() const { return mesIdsCellules; }

    // The row object an element holds; null when its holder holds none (or another kind of object).
    static ObjetDetection* DonneObjetDe(const ElementLDD* element);
    // The element's row object, made and handed to the element in a new holder when it holds none;
    // `cree` tells which.
    static ObjetDetection& ObjetPour(ElementLDD& element, bool* cree = nullptr);

    // Where the list last placed the row: the row object of its parent row (null at the top), its row
    // there and the list's pass that placed it. The list's own bookkeeping.
    ObjetDetection* parentListe = nullptr;
    int rangeeListe = -1;
    std::uint64_t passeListe = 0;

private:
    ElementLDD* monElement;
    bool monEstOuvert = false;
    std::map<std::string, ValeurCellule> mesValeurs;
    std::map<std::string, std::string> mesIdsCellules;
};

class DetectionsViewBindings {
public:
    CtrlCorrecteurImpl* ctrlCorrecteur() const { return monCtrl; }
    void setCtrlCorrecteur(CtrlCorrecteurImpl* controleur) { monCtrl = controleur; }
    const UniChaine& chaineFiltreListe() const { return maChaine; }
    // Keeps the text and hands it to the controller (without one, only keeps it).
    void setChaineFiltreListe(const UniChaine& texte);

private:
    CtrlCorrecteurImpl* monCtrl = nullptr;
    UniChaine maChaine;
};

#pragma once

// The layout of a prism's settings pane: where each control of its descriptors goes, computed from the
// sizes the view measured (label widths, wrapped text heights, the title's height). The rows are
// stacked from the last descriptor upwards, each with its gaps, a separator above a row that starts a
// new group, then the title line and the title on top; the result is given with y growing downwards
// (the first descriptor nearest the title), in the coordinates of the box's content.
//
// Plain C++: the view measures with its fonts, this places.

#include "vitrane/noyau/GraduationsCurseur.h"

#include <string>
#include <vector>

// The kind of a descriptor's main control, by its "Interface" value.
enum class eInterfaceReglage {
    kAucune,        // "" or an unknown value: no control
    kCase,          // "NSSwitchButton"
    kCurseur,       // "NSSlider"
    kChampNombre,   // "NSTextField"
    kRecherche,     // "NSSearchField"
    kTexteStatique, // "NSStaticText"
    kLien,          // "NSLink"
};
eInterfaceReglage DonneInterfaceReglage(const std::string& nom);

struct CadreReglage {
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;
    double Droite() const { return x + largeur; }
    double Bas() const { return y + hauteur; }
    bool operator==(const CadreReglage&) const = default;
};

// One descriptor as the layout needs it.
struct RangeeReglageAMesurer {
    eInterfaceReglage interface = eInterfaceReglage::kAucune;
    bool stepper = false;       // a number field with its stepper
    int graduations = 0;        // a slider's tick marks
    bool nouveauGroupe = false; // a separator line above it
    // Sizes measured by the view: the label sized to fit (slider, number field), the number field
    // fitted to the text of the maximum, the wrapped height of a static text for the full width, the
    // link's fitted width.
    double largeurEtiquette = 0;
    double hauteurEtiquette = 0;
    double largeurChamp = 0;
    double hauteurTexte = 0;
    double largeurLien = 0;
    // The least height the control's own text needs with this system's fonts (0: the design's).
    double hauteurControle = 0;
};

enum class eElementReglage { kControle, kEtiquette, kStepper, kSeparateur, kTitre };

struct ElementReglage {
    eElementReglage genre;
    int rangee; // the descriptor's index; −1 for the title and its line
    CadreReglage cadre;
    bool largeurFlexible; // follows the pane's width
};

struct DispositionReglages {
    std::vector<ElementReglage> elements;
    double hauteur = 0; // of the content
    // The elements of one descriptor (or of the title, rangee −1).
    std::vector<const ElementReglage*> DonneElements(int rangee) const;
    const ElementReglage* Trouve(int rangee, eElementReglage genre) const;
};

// Heights of the rows by kind.
double DonneHauteurRangeeReglage(const RangeeReglageAMesurer& rangee);

// `largeur`: the content's width W; `hauteurTitre`: the title's measured height, or a negative value
// for an empty title (then a 3-point line ends the pane and no title is shown).
DispositionReglages DisposeReglages(const std::vector<RangeeReglageAMesurer>& rangees, double largeur,
                                    double hauteurTitre);

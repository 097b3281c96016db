#pragma once

// The arithmetic that places the controls of an advanced-search criterion row, left to right in the
// order they were added, each vertically centred. Plain numbers, so that it is checked without
// widgets and the row only applies what it returns.
//
//  - the first control (the "ET"/"OU" label) is centred in the space left of the criterion label:
//    half of (the label's x minus its own width), plus 2;
//  - the second (the criterion label) stands at kXEtiquetteCritere;
//  - every later one follows the previous one's right edge by kEcart points, kEcartStepper for a
//    stepper (it belongs to its number field);
//  - the delete button, when there is one, sits kMargeSupprimer points from the row's right edge.

#include <optional>
#include <vector>

namespace disposition_critere {

inline constexpr double kXEtiquetteCritere = 31;
inline constexpr double kEcart = 8;
inline constexpr double kEcartStepper = 4;
inline constexpr double kMargeSupprimer = 8;

struct Taille {
    double largeur = 0;
    double hauteur = 0;
};

struct Cadre {
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;
    double Droite() const { return x + largeur; }
    friend bool operator==(const Cadre&, const Cadre&) = default;
};

struct Element {
    Taille taille;
    bool estStepper = false;
};

struct Disposition {
    std::vector<Cadre> cadres;         // one per element, in order
    std::optional<Cadre> boutonSupprimer;
};

// The frames of a row `largeurRangee` × `hauteurRangee`; y rounded to the nearest integer.
Disposition DisposeRangee(const std::vector<Element>& elements, std::optional<Taille> boutonSupprimer,
                          double largeurRangee, double hauteurRangee);

// The narrowest row that shows every element and the delete button without overlap.
double LargeurMinimale(const Disposition& disposition);

} // namespace disposition_critere

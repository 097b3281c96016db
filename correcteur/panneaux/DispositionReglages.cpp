/*
 * Places the controls, labels, separators and title of a settings pane as rectangles.
 * DisposeReglages walks the rows from last to first with a running height y, takes each row's
 * height from DonneHauteurRangeeReglage, and appends elements to one flat vector. A final pass
 * then flips the vertical axis. DonneElements and Trouve search the finished vector by row index,
 * with no state beyond the layout itself.
 */
#include "correcteur/panneaux/DispositionReglages.h"

#include <algorithm>

eInterfaceReglage DonneInterfaceReglage(const std::string& nom) {
    if (nom == "NSSwitchButton")
        return eInterfaceReglage::kCase;
    if (nom == "NSSlider")
        return eInterfaceReglage::kCurseur;
    if (nom == "NSTextField")
        return eInterfaceReglage::kChampNombre;
    if (nom == "NSSearchField")
        return eInterfaceReglage::kRecherche;
    if (nom == "NSStaticText")
        return eInterfaceReglage::kTexteStatique;
    if (nom == "NSLink")
        return eInterfaceReglage::kLien;
    return eInterfaceReglage::kAucune;
}

// The pointers lead into `elements`, so they hold only while this layout lives and its vector is
// not changed. They come in placement order: a slider's label precedes its control, a number
// field's label follows it.
std::vector<const ElementReglage*> DispositionReglages::DonneElements(int rangee) const {
    std::vector<const ElementReglage*> sortie;
    for (const ElementReglage& e : elements)
        if (e.rangee == rangee)
            sortie.push_back(&e);
    return sortie;
}

// Gives the first match, or nullptr when the row has no such element, as for the control of a
// kAucune row.
const ElementReglage* DispositionReglages::Trouve(int rangee, eElementReglage genre) const {
    for (const ElementReglage& e : elements)
        if (e.rangee == rangee && e.genre == genre)
            return &e;
    return nullptr;
}

// The fixed heights are minimums: a kCase with hauteurControle 21 gets 21, and with 0 it gets 16.
double DonneHauteurRangeeReglage(const RangeeReglageAMesurer& r) {
    // A control is never lower than its own text needs.
    const auto auMoins = [&r](double hauteur) { return std::max(hauteur, r.hauteurControle); };
    switch (r.interface) {
    case eInterfaceReglage::kCase:
        return auMoins(16);
    case eInterfaceReglage::kCurseur:
        return auMoins(r.graduations > 0 ? 18 : 15);
    case eInterfaceReglage::kChampNombre:
    case eInterfaceReglage::kRecherche:
        return auMoins(19);
    case eInterfaceReglage::kTexteStatique:
        // Already measured from the wrapped text, so no minimum applies.
        return r.hauteurTexte;
    case eInterfaceReglage::kLien:
        return auMoins(14);
    case eInterfaceReglage::kAucune:
        break;
    }
    return 0;
}

DispositionReglages DisposeReglages(const std::vector<RangeeReglageAMesurer>& rangees, double W,
                                    double hauteurTitre) {
    // Built with y growing upwards from the bottom of the content, as the rows stack; turned over at
    // the end.
    DispositionReglages d;
    auto ajoute = [&d](eElementReglage genre, int rangee, CadreReglage cadre, bool flexible) {
        d.elements.push_back({genre, rangee, cadre, flexible});
    };
    double y = 0;
    // The index is signed so that the loop can end at −1; an empty list starts there and places no
    // row.
    for (int i = static_cast<int>(rangees.size()) - 1; i >= 0; --i) {
        const RangeeReglageAMesurer& r = rangees[static_cast<std::size_t>(i)];
        // With the 2 added after the row, neighbours stand 4 points apart, and a kAucune row still
        // takes 4.
        y += 2;
        const double h = DonneHauteurRangeeReglage(r);
        switch (r.interface) {
        case eInterfaceReglage::kCase:
        case eInterfaceReglage::kRecherche:
        case eInterfaceReglage::kTexteStatique:
            ajoute(eElementReglage::kControle, i, {0, y, W, h}, true);
            break;
        case eInterfaceReglage::kCurseur: {
            // Centres the label as if it were 12 points high: a row of 18 lifts it by 3, a row of
            // 15 by 1.5.
            const CadreReglage etiquette{0, y + (h - 12) / 2, r.largeurEtiquette, r.hauteurEtiquette};
            ajoute(eElementReglage::kEtiquette, i, etiquette, false);
            const double x = etiquette.Droite() + 4;
            // The slider takes what the label leaves: W 200 and a label of 60 give x 64 and width
            // 136. The floor of 0 avoids a negative width when the label fills the pane.
            ajoute(eElementReglage::kControle, i, {x, y, std::max(W - x, 0.0), h}, true);
            break;
        }
        case eInterfaceReglage::kChampNombre: {
            const CadreReglage champ{0, y, r.largeurChamp, 19};
            ajoute(eElementReglage::kControle, i, champ, false);
            double droite = champ.Droite();
            if (r.stepper) {
                // Reaches 2 points below the field and 1 above its 19. In the last row the field
                // sits at y 2, so the stepper starts exactly at 0.
                const CadreReglage stepper{champ.Droite(), y - 2, 11, 22};
                ajoute(eElementReglage::kStepper, i, stepper, false);
                droite = stepper.Droite();
            }
            const double x = droite + 4;
            ajoute(eElementReglage::kEtiquette, i, {x, y + 3.5, r.largeurEtiquette, r.hauteurEtiquette},
                   false);
            break;
        }
        case eInterfaceReglage::kLien:
            ajoute(eElementReglage::kControle, i, {0, y, std::min(r.largeurLien, W), h}, false);
            break;
        case eInterfaceReglage::kAucune:
            // No control: only the gaps.
            break;
        }
        y += h + 2;
        if (r.nouveauGroupe) {
            // As y still grows upwards, this puts the line above the row: 6 points, the 1-point
            // line, then 6 more, 13 in all.
            y += 6;
            ajoute(eElementReglage::kSeparateur, i, {0, y, W, 1}, true);
            y += 7;
        }
    }
    y += 6;
    // A height of 0 still counts as a title; only a negative one selects the 3-point line.
    if (hauteurTitre >= 0) {
        ajoute(eElementReglage::kSeparateur, -1, {0, y, W, 1}, true);
        y += 7;
        ajoute(eElementReglage::kTitre, -1, {0, y, W, hauteurTitre}, true);
        y += hauteurTitre;
    } else {
        ajoute(eElementReglage::kSeparateur, -1, {0, y, W, 3}, true);
        y += 3;
    }
    // The content holds everything placed, its top the highest edge.
    double haut = y;
    for (const ElementReglage& e : d.elements)
        haut = std::max(haut, e.cadre.Bas());
    d.hauteur = haut;
    // Bas() is the upper edge while y grows upwards, so its distance from `haut` becomes the new
    // y. One kCase row of 16 under a title of 14 gives haut 47: the row moves from y 2 to 29, the
    // title from 33 to 0.
    for (ElementReglage& e : d.elements)
        e.cadre.y = haut - e.cadre.Bas();
    return d;
}

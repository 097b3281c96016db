#pragma once

// Where the page of the dictionaries window sits in its container. Frames are in the container's own
// coordinates with y upwards from its bottom, where the note strip lies: the page starts above the
// note and a one-point separator, and ends under the homographs bar when it is shown (above the
// container's top edge when it is not). The window converts them to its widgets' coordinates.

#include <optional>

struct CadrePage {
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;

    double haut() const { return y + hauteur; }
    bool operator==(const CadrePage&) const = default;
};

struct PlacementBarreEtPage {
    CadrePage barre;
    CadrePage page;
};

// The works-list layout in a container `largeur` × `hauteur`: the bar keeps its x, width and height
// and sits at the top when shown, just above the top when hidden; the page keeps its x and y, takes
// the container's width and reaches the bar.
PlacementBarreEtPage PlaceBarreEtPage(double largeur, double hauteur, const CadrePage& barre, const CadrePage& page,
                                      bool barreAffichee);

struct PlacementPourNote {
    CadrePage page;
    // The strip between the old bottom of the page and the note, to be drawn again (none when the page
    // did not lie above the note).
    std::optional<CadrePage> aRedessiner;
    // The one-point line painted with the window's background above a note (none without a note).
    std::optional<CadrePage> separateur;
};

// Room for a note `hauteurNote` high (0 or less: no note): the page's top stays where it is and its
// bottom comes to the note plus the separator, or to the container's bottom without a note.
PlacementPourNote PlacePagePourNote(const CadrePage& page, double hauteurNote);

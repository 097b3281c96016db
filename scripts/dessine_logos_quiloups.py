#!/usr/bin/env python3
"""Draws the two logos of the mail-check bar of the corrector into donnees/images/: "Logo_quiloups"
(French interface) and "Logo_quiloops" (English interface), 124 x 28 RGBA PNG files. Our own artwork:
an envelope with a warning dot, then the word in a 5 x 7 block lettering. Run it again after changing
a shape. Standard library only."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from dessine_marqueurs import dans_rectangle_arrondi, dans_triangle, png, rend  # noqa: E402

LARGEUR, HAUTEUR = 124, 28
PAS = 2  # pixels per dot of the lettering

LETTRES = {
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
}
GRIS = (70, 74, 82, 255)
ORANGE = (232, 118, 26, 255)
BLANC = (255, 255, 255, 255)


def dans_segment(x, y, a, b, epaisseur):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= (epaisseur / 2) ** 2


def enveloppe(x, y):
    # The warning dot over the envelope's corner, with its "!".
    cx, cy, r = 22.5, 7.5, 5.5
    if (x - cx) ** 2 + (y - cy) ** 2 <= r ** 2:
        if 21.7 <= x <= 23.3 and (4.5 <= y <= 8.6 or 9.6 <= y <= 11.0):
            return BLANC
        return ORANGE
    exterieur = dans_rectangle_arrondi(x, y, 2, 8, 24, 24, 2.5)
    interieur = dans_rectangle_arrondi(x, y, 3.6, 9.6, 22.4, 22.4, 1.5)
    if exterieur and not interieur:
        return GRIS
    if interieur and (dans_segment(x, y, (3.6, 9.6), (13, 17), 1.6) or dans_segment(x, y, (22.4, 9.6), (13, 17), 1.6)):
        return GRIS
    return None


def mot(texte, x0):
    haut = (HAUTEUR - 7 * PAS) / 2

    def forme(x, y):
        ligne = int((y - haut) // PAS)
        if not 0 <= ligne < 7:
            return None
        for i, lettre in enumerate(texte):
            gauche = x0 + i * 6 * PAS
            colonne = int((x - gauche) // PAS)
            if 0 <= colonne < 5 and x >= gauche and LETTRES[lettre][ligne][colonne] == "#":
                # "QUIL" in grey, the exclamation in orange.
                return GRIS if i < 4 else ORANGE
        return None
    return forme


def logo(texte):
    lettres = mot(texte, 30)

    def forme(x, y):
        return enveloppe(x, y) or lettres(x, y)
    return forme


def main():
    dossier = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "donnees" / "images"
    for nom, texte in (("Logo_quiloups", "QUILOUPS"), ("Logo_quiloops", "QUILOOPS")):
        (dossier / (nom + ".png")).write_bytes(png(rend(logo(texte), LARGEUR, HAUTEUR), LARGEUR, HAUTEUR))


if __name__ == "__main__":
    main()

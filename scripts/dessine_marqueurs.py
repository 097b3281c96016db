#!/usr/bin/env python3
"""Draws the four margin marker images of the corrector (dialogue, French, English, other language)
into donnees/images/, as 28 x 28 RGBA PNG files. Our own artwork, made from simple shapes; run it again
after changing a shape. Standard library only."""

import math
import struct
import sys
import zlib
from pathlib import Path

TAILLE = 28
SUR = 4  # samples per pixel side, for smooth edges

# 3 x 5 letters of the language tags.
LETTRES = {
    "F": ["###", "#..", "##.", "#..", "#.."],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "E": ["###", "#..", "##.", "#..", "###"],
    "N": ["#.#", "###", "###", "###", "#.#"],
}


def dans_rectangle_arrondi(x, y, x0, y0, x1, y1, rayon):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + rayon), x1 - rayon)
    cy = min(max(y, y0 + rayon), y1 - rayon)
    return (x - cx) ** 2 + (y - cy) ** 2 <= rayon ** 2


def dans_triangle(x, y, a, b, c):
    def signe(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = signe((x, y), a, b), signe((x, y), b, c), signe((x, y), c, a)
    negatif = d1 < 0 or d2 < 0 or d3 < 0
    positif = d1 > 0 or d2 > 0 or d3 > 0
    return not (negatif and positif)


def dans_texte(x, y, texte, x0, y0, pas):
    for i, lettre in enumerate(texte):
        gauche = x0 + i * 4 * pas
        colonne = int((x - gauche) // pas)
        ligne = int((y - y0) // pas)
        if 0 <= colonne < 3 and 0 <= ligne < 5 and LETTRES[lettre][ligne][colonne] == "#":
            return True
    return False


def etiquette(texte, fond):
    def forme(x, y):
        if not dans_rectangle_arrondi(x, y, 1, 5, 27, 23, 4):
            return None
        largeur = (len(texte) * 4 - 1) * 2
        if dans_texte(x, y, texte, (TAILLE - largeur) / 2, 9, 2):
            return (255, 255, 255, 255)
        return fond
    return forme


def dialogue(x, y):
    fond = (96, 112, 130, 255)
    corps = dans_rectangle_arrondi(x, y, 2, 3, 26, 19, 5)
    queue = dans_triangle(x, y, (7, 17), (14, 17), (5, 25))
    if not (corps or queue):
        return None
    # Three dots of speech.
    for cx in (9, 14, 19):
        if (x - cx) ** 2 + (y - 11) ** 2 <= 2.2 ** 2:
            return (255, 255, 255, 255)
    return fond


def autre_langue(x, y):
    fond = (58, 138, 79, 255)
    if not dans_rectangle_arrondi(x, y, 1, 1, 27, 27, 5):
        return None
    cx, cy, r = 14, 14, 8.5
    d = math.hypot(x - cx, y - cy)
    trait = 1.2
    if abs(d - r) <= trait / 2:
        return (255, 255, 255, 255)
    if d < r:
        # Equator, meridian, and the ellipse of a second meridian.
        if abs(y - cy) <= trait / 2 or abs(x - cx) <= trait / 2:
            return (255, 255, 255, 255)
        e = ((x - cx) / (r * 0.5)) ** 2 + ((y - cy) / r) ** 2
        if abs(math.sqrt(e) - 1) * r * 0.5 <= trait / 2:
            return (255, 255, 255, 255)
    return fond


def rend(forme, largeur=TAILLE, hauteur=TAILLE, echelle=1.0):
    """RGBA rows of a PNG image of `largeur` x `hauteur` pixels; `forme(x, y)` gives the colour of a
    point of the drawing's units (pixels times `echelle`), or None outside the shapes."""
    pixels = bytearray()
    for py in range(hauteur):
        pixels.append(0)  # no filter
        for px in range(largeur):
            somme = [0, 0, 0, 0]
            for sy in range(SUR):
                for sx in range(SUR):
                    c = forme((px + (sx + 0.5) / SUR) * echelle, (py + (sy + 0.5) / SUR) * echelle)
                    if c:
                        for k in range(3):
                            somme[k] += c[k] * c[3]
                        somme[3] += c[3]
            a = somme[3]
            pixels += bytes(round(somme[k] / a) for k in range(3)) if a else bytes(3)
            pixels.append(round(a / (SUR * SUR)))
    return bytes(pixels)


def png(donnees, largeur=TAILLE, hauteur=TAILLE):
    def morceau(nom, contenu):
        return (struct.pack(">I", len(contenu)) + nom + contenu
                + struct.pack(">I", zlib.crc32(nom + contenu) & 0xFFFFFFFF))
    entete = struct.pack(">IIBBBBB", largeur, hauteur, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + morceau(b"IHDR", entete)
            + morceau(b"IDAT", zlib.compress(donnees, 9)) + morceau(b"IEND", b""))


def main():
    dossier = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "donnees" / "images"
    images = {
        "MarqueurDialogue": dialogue,
        "MarqueurFR": etiquette("FR", (43, 92, 184, 255)),
        "MarqueurEN": etiquette("EN", (184, 50, 43, 255)),
        "MarqueurAutreLangue": autre_langue,
    }
    for nom, forme in images.items():
        (dossier / (nom + ".png")).write_bytes(png(rend(forme)))


if __name__ == "__main__":
    main()

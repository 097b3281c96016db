#!/usr/bin/env python3
"""Draws the program's icon into paquet/icones/: "com.tolvane.Quillane.svg" (scalable) and the PNG
sizes of the hicolor theme ("com.tolvane.Quillane-<size>.png"). Our own artwork: a white Q on a blue
rounded square, with the orange wavy underline of a detection. Both forms come from the same shapes,
in a 64-unit square. Run it again after changing a shape. Standard library only."""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from dessine_marqueurs import dans_rectangle_arrondi, png, rend  # noqa: E402

COTE = 64
TAILLES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
BLEU = (38, 84, 160, 255)
BLANC = (255, 255, 255, 255)
ORANGE = (232, 118, 26, 255)
CENTRE, RAYON, TRAIT = (30.0, 29.0), 14.25, 5.5
QUEUE = ((37.0, 37.0), (47.0, 47.0), 6.0)
VAGUE = (14.0, 50.0, 52.5, 2.2, 3.2)  # from x, to x, middle y, amplitude, thickness


def vague_y(x):
    debut, fin, milieu, amplitude, _ = VAGUE
    return milieu + amplitude * math.sin((x - debut) / (fin - debut) * 4 * math.pi)


def pres_du_segment(x, y, a, b, demi):
    ax, ay = a
    bx, by = b
    t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) <= demi


def icone(x, y):
    if not dans_rectangle_arrondi(x, y, 4, 4, 60, 60, 12):
        return None
    if abs(math.hypot(x - CENTRE[0], y - CENTRE[1]) - RAYON) <= TRAIT / 2:
        return BLANC
    if pres_du_segment(x, y, QUEUE[0], QUEUE[1], QUEUE[2] / 2):
        return BLANC
    debut, fin, _, _, epaisseur = VAGUE
    if debut - epaisseur / 2 <= x <= fin + epaisseur / 2:
        # Near the curve: the distance to a few of its points around x.
        for k in range(-8, 9):
            px = min(max(x + k * 0.25, debut), fin)
            if math.hypot(x - px, y - vague_y(px)) <= epaisseur / 2:
                return ORANGE
    return BLEU


def couleur(c):
    return "#%02x%02x%02x" % c[:3]


def svg():
    points = " ".join("%.2f,%.2f" % (x, vague_y(x))
                      for x in (VAGUE[0] + i * (VAGUE[1] - VAGUE[0]) / 48 for i in range(49)))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{COTE}" height="{COTE}" viewBox="0 0 {COTE} {COTE}">
  <rect x="4" y="4" width="56" height="56" rx="12" fill="{couleur(BLEU)}"/>
  <circle cx="{CENTRE[0]}" cy="{CENTRE[1]}" r="{RAYON}" fill="none" stroke="{couleur(BLANC)}" stroke-width="{TRAIT}"/>
  <line x1="{QUEUE[0][0]}" y1="{QUEUE[0][1]}" x2="{QUEUE[1][0]}" y2="{QUEUE[1][1]}" stroke="{couleur(BLANC)}" stroke-width="{QUEUE[2]}" stroke-linecap="round"/>
  <polyline points="{points}" fill="none" stroke="{couleur(ORANGE)}" stroke-width="{VAGUE[4]}" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""


def main():
    dossier = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "paquet" / "icones"
    dossier.mkdir(parents=True, exist_ok=True)
    (dossier / "com.tolvane.Quillane.svg").write_text(svg())
    for taille in TAILLES:
        image = rend(icone, taille, taille, COTE / taille)
        (dossier / f"com.tolvane.Quillane-{taille}.png").write_bytes(png(image, taille, taille))


if __name__ == "__main__":
    main()

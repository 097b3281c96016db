#!/usr/bin/env python3
"""Draws the logo of the illustrated dictionary's page into donnees/images/: "LogoVisuel.svg" for the
screen (white lettering on the page's dark background, a green eye-shaped mark) and "LogoVisuelImpr.svg"
for printing (the same in black on white paper). Our own artwork, 132 x 34 units. Run it again after
changing a shape, and commit what it writes. Standard library only.

    scripts/dessine_logo_visuel.py [output folder]
"""

import sys
from pathlib import Path

LARGEUR, HAUTEUR = 132, 34


def logo(encre: str, marque: str, fond_marque: str) -> str:
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{LARGEUR}" height="{HAUTEUR}" viewBox="0 0 {LARGEUR} {HAUTEUR}">
<g fill="none" stroke="{marque}" stroke-width="2.4" stroke-linejoin="round">
  <path d="M3 17 Q17 3 31 17 Q17 31 3 17 Z" fill="{fond_marque}"/>
</g>
<circle cx="17" cy="17" r="5.2" fill="{marque}"/>
<circle cx="18.6" cy="15.4" r="1.6" fill="{fond_marque}"/>
<g fill="{encre}" font-family="DejaVu Sans, Liberation Sans, sans-serif">
  <text x="38" y="15" font-size="10" letter-spacing="0.6">DICTIONNAIRE</text>
  <text x="38" y="29" font-size="13" font-weight="bold" letter-spacing="0.4">visuel</text>
</g>
<rect x="84" y="21" width="44" height="3" rx="1.5" fill="{marque}"/>
</svg>
"""


def main() -> None:
    sortie = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "donnees" / "images"
    sortie.mkdir(parents=True, exist_ok=True)
    (sortie / "LogoVisuel.svg").write_text(logo("#ffffff", "#7cc487", "#2d3a30"), encoding="utf-8")
    (sortie / "LogoVisuelImpr.svg").write_text(logo("#000000", "#000000", "#ffffff"), encoding="utf-8")


if __name__ == "__main__":
    main()

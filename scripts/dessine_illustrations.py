#!/usr/bin/env python3
"""Draws the illustrated dictionary shipped with Quillane into donnees/illustrations/ (format: its
LISEZMOI): five plates of our own as SVG (screens of 800 x 550 units and thumbnails of 164 x 113),
the index index.json, the spoken name of every entry as mono Ogg Vorbis (espeak-ng, then oggenc from
vorbis-tools) and the page icon IconeVisuel.png. Standard library only; run it again after changing
a plate, and commit what it writes: the build and the tests use only those files.

    scripts/dessine_illustrations.py [output folder]
"""

import importlib.util
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

LARGEUR, HAUTEUR = 800, 550
VIGNETTE = (164, 113)
UNITES_CADRE = 10000  # frames in ten-thousandths of the picture's width and height

ICI = Path(__file__).resolve().parent


# ---------------------------------------------------------------- plates
# A label: number, name, one-sentence definition, the word it is indexed under (or None), its kind
# ("point", "lien", "crochet1", "crochet2", "illustration"), its anchor in picture units (a bracket: the
# four points A, B, C, D), the place of its text in picture units and the direction (1 text right of
# the place, 2 centred, 3 left of it); a point may carry a curved bracket ("courbe": polylines).

def point(n, nom, definition, ancre, place, direction, mot=None, courbe=None):
    return dict(numero=n, nom=nom, definition=definition, genre="point", ancre=ancre, place=place,
                direction=direction, mot=mot, courbe=courbe)


def lien(n, nom, definition, ancre, place, direction, mot=None):
    return dict(numero=n, nom=nom, definition=definition, genre="lien", ancre=ancre, place=place,
                direction=direction, mot=mot)


def crochet(n, nom, definition, genre, a, b, c, d, place, direction, mot=None):
    return dict(numero=n, nom=nom, definition=definition, genre="crochet%d" % genre, ancre=[a, b, c, d],
                place=place, direction=direction, mot=mot)


def titre(n, nom, definition, place, direction=2, mot=None):
    return dict(numero=n, nom=nom, definition=definition, genre="illustration", ancre=None, place=place,
                direction=direction, mot=mot)


BICYCLETTE_SVG = """
<rect x="0" y="0" width="800" height="550" fill="#f4f8fb"/>
<line x1="0" y1="470" x2="800" y2="470" stroke="#b9c7a0" stroke-width="6"/>
<g fill="none" stroke="#30343a" stroke-width="6">
  <circle cx="250" cy="360" r="105"/><circle cx="560" cy="360" r="105"/>
</g>
<g stroke="#9aa3ad" stroke-width="2">
  <line x1="250" y1="255" x2="250" y2="465"/><line x1="145" y1="360" x2="355" y2="360"/>
  <line x1="176" y1="286" x2="324" y2="434"/><line x1="176" y1="434" x2="324" y2="286"/>
  <line x1="560" y1="255" x2="560" y2="465"/><line x1="455" y1="360" x2="665" y2="360"/>
  <line x1="486" y1="286" x2="634" y2="434"/><line x1="486" y1="434" x2="634" y2="286"/>
</g>
<g fill="none" stroke="#c0392b" stroke-width="9" stroke-linecap="round">
  <line x1="250" y1="360" x2="390" y2="365"/><line x1="390" y1="365" x2="330" y2="215"/>
  <line x1="330" y1="215" x2="250" y2="360"/><line x1="330" y1="215" x2="515" y2="215"/>
  <line x1="515" y1="215" x2="390" y2="365"/><line x1="515" y1="215" x2="560" y2="360"/>
</g>
<line x1="320" y1="190" x2="330" y2="215" stroke="#30343a" stroke-width="7"/>
<path d="M285 180 L355 180 L345 195 L295 195 Z" fill="#30343a"/>
<line x1="515" y1="215" x2="505" y2="160" stroke="#30343a" stroke-width="7"/>
<path d="M470 160 L540 150" stroke="#30343a" stroke-width="7" stroke-linecap="round"/>
<circle cx="545" cy="170" r="9" fill="#f1c40f" stroke="#30343a" stroke-width="2"/>
<circle cx="505" cy="148" r="6" fill="#bdc3c7" stroke="#30343a" stroke-width="2"/>
<line x1="528" y1="158" x2="522" y2="178" stroke="#30343a" stroke-width="3"/>
<circle cx="390" cy="365" r="24" fill="none" stroke="#30343a" stroke-width="5"/>
<circle cx="250" cy="360" r="9" fill="#30343a"/><circle cx="560" cy="360" r="9" fill="#30343a"/>
<path d="M390 341 L250 351 M390 389 L250 369" stroke="#555" stroke-width="3"/>
<rect x="410" y="398" width="36" height="10" fill="#30343a"/>
<line x1="390" y1="365" x2="428" y2="403" stroke="#30343a" stroke-width="5"/>
<path d="M150 300 A110 110 0 0 1 320 262" fill="none" stroke="#7f8c8d" stroke-width="5"/>
<path d="M470 280 A110 110 0 0 1 640 300" fill="none" stroke="#7f8c8d" stroke-width="5"/>
<line x1="375" y1="372" x2="360" y2="450" stroke="#30343a" stroke-width="4"/>
"""

BICYCLETTE = dict(
    nom_fichier="bicyclette", ecran=(1, 0), entree=1001, nom="La bicyclette",
    definition="Véhicule à deux roues mû par la force des jambes qui actionnent des pédales.",
    chemin="Transports > Transport routier",
    svg=BICYCLETTE_SVG,
    illustrations=[dict(numero=11, cadre=(100, 120, 700, 480), etiquettes=[
        point(1002, "roue avant", "Roue placée à l'avant, que le guidon oriente pour diriger la bicyclette.", (640, 420), (690, 440), 1, "roue"),
        point(1003, "roue arrière", "Roue placée à l'arrière, entraînée par la chaîne.", (160, 420), (120, 440), 3, "roue"),
        point(1004, "pneu", "Enveloppe de caoutchouc gonflée d'air qui garnit la jante.", (145, 360), (120, 345), 3, "pneu"),
        point(1005, "rayon", "Tige de métal fine qui relie le moyeu à la jante.", (290, 400), (120, 500), 3, "rayon"),
        point(1006, "moyeu", "Pièce centrale de la roue, qui tourne autour de l'axe.", (560, 360), (690, 370), 1, "moyeu"),
        lien(1007, "jante", "Cercle de métal qui forme le pourtour de la roue et porte le pneu.", (665, 360), (690, 320), 1, "jante"),
        point(1008, "selle", "Siège de cuir ou de plastique sur lequel s'assoit le cycliste.", (320, 185), (250, 150), 3, "selle"),
        point(1009, "guidon", "Barre tenue à deux mains qui sert à diriger la bicyclette.", (470, 160), (420, 110), 3, "guidon"),
        point(1010, "pédale", "Pièce sur laquelle on appuie du pied pour faire tourner le pédalier.", (428, 403), (470, 500), 1, "pédale"),
        point(1011, "chaîne", "Suite de maillons qui transmet le mouvement du plateau au pignon.", (320, 347), (300, 240), 3, "chaîne"),
        point(1012, "plateau", "Roue dentée du pédalier, entraînée par les pédales.", (390, 341), (420, 270), 1, "plateau"),
        point(1013, "pignon", "Petite roue dentée fixée au moyeu de la roue arrière.", (250, 351), (190, 230), 3, "pignon"),
        point(1014, "fourche", "Pièce à deux branches qui tient la roue avant.", (538, 290), (690, 260), 1, "fourche"),
        point(1015, "garde-boue", "Bande courbe qui protège le cycliste des projections de la roue.", (600, 278), (690, 220), 1, "garde-boue"),
        point(1016, "phare", "Lampe qui éclaire la route devant la bicyclette.", (545, 170), (600, 150), 1, "phare"),
        point(1017, "sonnette", "Petit timbre que l'on fait tinter pour avertir les passants.", (505, 148), (560, 100), 1, "sonnette"),
        point(1018, "levier de frein", "Manette du guidon que l'on serre pour ralentir.", (522, 178), (600, 190), 1, "frein"),
        point(1019, "béquille", "Tige repliable qui maintient la bicyclette debout à l'arrêt.", (360, 450), (300, 520), 3, "béquille"),
        crochet(1020, "cadre", "Assemblage de tubes qui forme le squelette de la bicyclette.", 1,
                (245, 205), (255, 215), (255, 365), (245, 365), (230, 280), 3, "cadre"),
        crochet(1021, "transmission", "Ensemble des pièces qui portent l'effort des jambes jusqu'à la roue.", 2,
                (250, 470), (250, 480), (430, 480), (430, 470), (350, 500), 2, "transmission"),
        titre(1022, "bicyclette de ville", "Bicyclette robuste conçue pour les trajets de tous les jours.", (0.5, 0.02), 2, "bicyclette"),
    ])],
    sous_images=[
        dict(numero=101, etiquette=1030, etiquettes=[1002, 1003, 1004, 1005, 1006, 1007], rect=(0.15, 0.40, 0.86, 0.88)),
        dict(numero=102, etiquette=1031, etiquettes=[1010, 1011, 1012, 1013, 1021], rect=(0.29, 0.58, 0.58, 0.80)),
        dict(numero=103, etiquette=1032, etiquettes=[1008, 1009, 1016, 1017, 1018], rect=(0.34, 0.25, 0.70, 0.40)),
    ],
    entrees_sous_images=[
        (1030, "les roues", "Les deux roues de la bicyclette et leurs pièces.", "roue"),
        (1031, "la transmission", "Les pièces qui font avancer la bicyclette.", None),
        (1032, "le poste de conduite", "Les pièces que le cycliste tient ou sur lesquelles il s'assoit.", None),
    ],
)

MAISON_SVG = """
<rect x="0" y="0" width="800" height="550" fill="#eef6fb"/>
<rect x="0" y="470" width="800" height="80" fill="#9ccc65"/>
<rect x="220" y="230" width="360" height="240" fill="#f5deb3" stroke="#8d6e63" stroke-width="4"/>
<line x1="220" y1="350" x2="580" y2="350" stroke="#8d6e63" stroke-width="3"/>
<polygon points="200,232 400,110 600,232" fill="#c0392b" stroke="#7b241c" stroke-width="4"/>
<g stroke="#7b241c" stroke-width="2"><line x1="300" y1="190" x2="500" y2="190"/><line x1="260" y1="212" x2="540" y2="212"/></g>
<rect x="480" y="120" width="40" height="70" fill="#8d6e63"/>
<rect x="360" y="380" width="80" height="90" fill="#6d4c41"/><circle cx="425" cy="428" r="5" fill="#f1c40f"/>
<rect x="350" y="470" width="100" height="8" fill="#95a5a6"/>
<g fill="#aed6f1" stroke="#5d6d7e" stroke-width="3">
  <rect x="260" y="260" width="60" height="60"/><rect x="480" y="260" width="60" height="60"/>
  <rect x="260" y="385" width="60" height="55"/><rect x="480" y="385" width="60" height="55"/>
</g>
<g fill="#27ae60"><rect x="236" y="260" width="22" height="60"/><rect x="322" y="260" width="22" height="60"/></g>
<rect x="460" y="330" width="100" height="10" fill="#8d6e63"/>
<g stroke="#8d6e63" stroke-width="3"><line x1="465" y1="330" x2="465" y2="310"/><line x1="555" y1="330" x2="555" y2="310"/><line x1="465" y1="310" x2="555" y2="310"/></g>
<line x1="585" y1="232" x2="585" y2="470" stroke="#7f8c8d" stroke-width="5"/>
<ellipse cx="690" cy="455" rx="70" ry="25" fill="#7cb342"/>
<circle cx="670" cy="440" r="8" fill="#e91e63"/><circle cx="705" cy="445" r="8" fill="#ffeb3b"/>
"""

MAISON = dict(
    nom_fichier="maison", ecran=(2, 0), entree=1101, nom="La maison",
    definition="Bâtiment construit pour servir d'habitation à une famille.",
    chemin="Habitation > Extérieur",
    svg=MAISON_SVG,
    illustrations=[dict(numero=21, cadre=(150, 90, 780, 500), etiquettes=[
        point(1102, "toit", "Couverture qui protège la maison de la pluie.", (330, 180), (200, 130), 3, "toit"),
        point(1103, "cheminée", "Conduit qui évacue la fumée au-dessus du toit.", (500, 130), (600, 110), 1, "cheminée"),
        point(1104, "tuile", "Plaque de terre cuite qui couvre le toit.", (400, 200), (400, 60), 2, "tuile"),
        point(1105, "fenêtre", "Ouverture vitrée qui laisse entrer la lumière.", (290, 290), (200, 280), 3, "fenêtre"),
        point(1106, "volet", "Panneau qui se ferme devant la fenêtre.", (247, 300), (200, 330), 3, "volet"),
        point(1107, "porte d'entrée", "Porte par laquelle on entre dans la maison.", (400, 420), (200, 420), 3, "porte"),
        point(1108, "poignée", "Bouton que l'on tourne pour ouvrir la porte.", (425, 428), (620, 420), 1, "poignée"),
        lien(1109, "seuil", "Dalle posée au pied de la porte d'entrée.", (400, 474), (400, 520), 2, "seuil"),
        point(1110, "balcon", "Plate-forme entourée d'une rambarde devant une fenêtre d'étage.", (510, 335), (620, 330), 1, "balcon"),
        point(1111, "gouttière", "Conduit qui recueille l'eau de pluie au bord du toit.", (585, 300), (620, 280), 1, "gouttière"),
        point(1112, "mur", "Paroi de pierre ou de brique qui porte la maison.", (350, 250), (620, 240), 1, "mur"),
        point(1113, "massif de fleurs", "Plantation de fleurs groupées dans le jardin.", (690, 440), (700, 390), 2, "fleur",
              courbe=[[(0.79, 0.79), (0.80, 0.74), (0.88, 0.74), (0.95, 0.76), (0.97, 0.80)]]),
        crochet(1114, "étage", "Niveau de la maison situé au-dessus du rez-de-chaussée.", 1,
                (210, 240), (215, 235), (215, 345), (210, 345), (180, 180), 3, "étage"),
    ])],
    sous_images=[
        dict(numero=201, etiquette=1120, etiquettes=[1105, 1106, 1107, 1108, 1109, 1110, 1112], rect=(0.27, 0.42, 0.73, 0.87)),
        dict(numero=202, etiquette=1121, etiquettes=[1102, 1103, 1104, 1111], rect=(0.25, 0.20, 0.75, 0.43)),
    ],
    entrees_sous_images=[
        (1120, "la façade", "Le mur de devant de la maison avec ses ouvertures.", "façade"),
        (1121, "la toiture", "Le toit et tout ce qui le compose.", "toiture"),
    ],
)

ARBRE_SVG = """
<rect x="0" y="0" width="800" height="550" fill="#f1f8e9"/>
<rect x="0" y="430" width="800" height="120" fill="#a1887f"/>
<path d="M370 430 L380 250 L420 250 L430 430 Z" fill="#795548"/>
<g stroke="#5d4037" stroke-width="2" fill="none"><path d="M390 420 L392 300"/><path d="M410 410 L408 280"/></g>
<g stroke="#6d4c41" stroke-width="12" stroke-linecap="round" fill="none">
  <path d="M395 270 L300 190"/><path d="M405 260 L510 180"/><path d="M400 255 L400 150"/>
</g>
<g fill="#43a047">
  <circle cx="400" cy="150" r="95"/><circle cx="300" cy="190" r="80"/><circle cx="510" cy="185" r="85"/>
  <circle cx="350" cy="110" r="70"/><circle cx="460" cy="110" r="70"/>
</g>
<g fill="#e53935"><circle cx="330" cy="210" r="10"/><circle cx="480" cy="150" r="10"/><circle cx="540" cy="225" r="10"/></g>
<g stroke="#6d4c41" stroke-width="8" stroke-linecap="round" fill="none">
  <path d="M385 430 L330 500"/><path d="M400 430 L400 520"/><path d="M415 430 L480 505"/>
</g>
<ellipse cx="600" cy="120" rx="14" ry="8" fill="#66bb6a" stroke="#2e7d32" stroke-width="2"/>
<circle cx="575" cy="260" r="6" fill="#aed581"/>
"""

ARBRE = dict(
    nom_fichier="arbre", ecran=(3, 0), entree=1201, nom="L'arbre",
    definition="Grande plante dont la tige de bois, le tronc, porte des branches à partir d'une certaine hauteur.",
    chemin="Nature > Végétaux",
    svg=ARBRE_SVG,
    illustrations=[dict(numero=31, cadre=(150, 20, 700, 530), etiquettes=[
        point(1202, "tronc", "Partie de l'arbre entre les racines et les premières branches.", (400, 350), (250, 360), 3, "tronc"),
        point(1203, "écorce", "Enveloppe qui recouvre le tronc et les branches.", (425, 400), (550, 400), 1, "écorce"),
        point(1204, "branche", "Ramification de bois qui part du tronc.", (320, 206), (220, 250), 3, "branche"),
        point(1205, "feuille", "Organe vert et plat qui pousse sur les rameaux.", (600, 120), (620, 90), 1, "feuille"),
        point(1206, "bourgeon", "Petite pousse d'où naîtront les feuilles ou les fleurs.", (575, 260), (610, 270), 1, "bourgeon"),
        point(1207, "fruit", "Partie de la plante qui contient les graines.", (540, 225), (620, 215), 1, "fruit"),
        point(1208, "cime", "Sommet de l'arbre.", (400, 58), (250, 40), 3, "cime"),
        point(1209, "houppier", "Ensemble des branches et du feuillage au-dessus du tronc.", (300, 150), (220, 150), 3, "houppier",
              courbe=[[(0.33, 0.06), (0.30, 0.15), (0.31, 0.30), (0.36, 0.43)]]),
        point(1210, "collet", "Endroit où le tronc rejoint les racines, au ras du sol.", (400, 430), (550, 440), 1, "collet"),
        crochet(1211, "racines", "Parties souterraines qui fixent l'arbre au sol et y puisent l'eau.", 2,
                (320, 505), (320, 515), (490, 515), (490, 505), (300, 530), 3, "racine"),
    ])],
    sous_images=[
        dict(numero=301, etiquette=1201, etiquettes=[1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211], rect=None),
    ],
    entrees_sous_images=[],
)

VISAGE_SVG = """
<rect x="0" y="0" width="800" height="550" fill="#fdf2e9"/>
<ellipse cx="260" cy="290" rx="140" ry="180" fill="#f5cba7" stroke="#a04000" stroke-width="3"/>
<path d="M125 230 Q130 90 260 100 Q390 90 395 230 Q360 150 260 150 Q160 150 125 230 Z" fill="#6e2c00"/>
<ellipse cx="118" cy="300" rx="18" ry="35" fill="#f5cba7" stroke="#a04000" stroke-width="3"/>
<ellipse cx="402" cy="300" rx="18" ry="35" fill="#f5cba7" stroke="#a04000" stroke-width="3"/>
<g stroke="#6e2c00" stroke-width="6" stroke-linecap="round"><line x1="180" y1="235" x2="235" y2="228"/><line x1="285" y1="228" x2="340" y2="235"/></g>
<g fill="#fff" stroke="#333" stroke-width="2"><ellipse cx="208" cy="262" rx="24" ry="12"/><ellipse cx="312" cy="262" rx="24" ry="12"/></g>
<g fill="#2e86c1"><circle cx="208" cy="262" r="8"/><circle cx="312" cy="262" r="8"/></g>
<path d="M260 265 L245 330 L275 330" fill="none" stroke="#a04000" stroke-width="3"/>
<path d="M215 380 Q260 410 305 380" fill="none" stroke="#c0392b" stroke-width="6" stroke-linecap="round"/>
<g fill="#f1948a" opacity="0.6"><circle cx="180" cy="330" r="20"/><circle cx="340" cy="330" r="20"/></g>
<rect x="470" y="130" width="300" height="300" rx="20" fill="#fff" stroke="#aab7b8" stroke-width="3"/>
<path d="M500 280 Q620 170 740 280 Q620 390 500 280 Z" fill="#fdfefe" stroke="#333" stroke-width="4"/>
<circle cx="620" cy="280" r="62" fill="#2e86c1"/><circle cx="620" cy="280" r="25" fill="#111"/>
<circle cx="605" cy="265" r="8" fill="#fff"/>
<path d="M500 280 Q620 150 740 280" fill="none" stroke="#a04000" stroke-width="8"/>
<g stroke="#333" stroke-width="3"><line x1="540" y1="232" x2="530" y2="212"/><line x1="580" y1="210" x2="575" y2="188"/><line x1="620" y1="203" x2="620" y2="180"/><line x1="660" y1="210" x2="665" y2="188"/><line x1="700" y1="232" x2="710" y2="212"/></g>
"""

VISAGE = dict(
    nom_fichier="visage", ecran=(4, 0), entree=1301, nom="Le visage",
    definition="Partie antérieure de la tête humaine, du front au menton.",
    chemin="Corps humain > Tête",
    svg=VISAGE_SVG,
    illustrations=[
        dict(numero=41, cadre=(40, 60, 450, 500), etiquettes=[
            point(1302, "front", "Partie du visage entre les sourcils et les cheveux.", (260, 180), (80, 130), 3, "front"),
            point(1303, "sourcil", "Ligne de poils au-dessus de l'œil.", (207, 231), (80, 200), 3, "sourcil"),
            point(1304, "nez", "Organe de l'odorat, au milieu du visage.", (260, 320), (80, 260), 3, "nez"),
            point(1305, "bouche", "Ouverture par laquelle on mange et on parle.", (260, 395), (80, 400), 3, "bouche"),
            point(1306, "menton", "Partie du visage sous la bouche.", (260, 465), (80, 470), 3, "menton"),
            point(1307, "joue", "Partie du visage de chaque côté du nez.", (340, 330), (440, 470), 1, "joue"),
            point(1308, "oreille", "Organe de l'ouïe, de chaque côté de la tête.", (118, 300), (80, 330), 3, "oreille"),
            point(1309, "cheveux", "Poils qui couvrent le dessus de la tête.", (260, 120), (420, 80), 1, "cheveu"),
            titre(1310, "le visage de face", "Le visage tel qu'on le voit de devant.", (0.5, 0.0), 2),
        ]),
        dict(numero=42, cadre=(470, 130, 770, 430), etiquettes=[
            point(1311, "pupille", "Orifice noir au centre de l'iris par où entre la lumière.", (620, 280), (620, 450), 2, "pupille"),
            point(1312, "iris", "Disque coloré de l'œil qui entoure la pupille.", (660, 310), (760, 350), 3, "iris"),
            point(1313, "paupière", "Repli de peau qui couvre et protège l'œil.", (560, 225), (480, 160), 1, "paupière"),
            point(1314, "cil", "Poil qui borde la paupière.", (665, 190), (700, 150), 1, "cil"),
            titre(1315, "l'œil", "Organe de la vue, logé dans l'orbite.", (0.5, 0.95), 2, "œil"),
        ]),
    ],
    sous_images=[
        dict(numero=401, etiquette=1310, etiquettes=[1302, 1303, 1304, 1305, 1306, 1307, 1308, 1309], rect=(0.05, 0.11, 0.56, 0.91)),
        dict(numero=402, etiquette=1315, etiquettes=[1311, 1312, 1313, 1314], rect=(0.58, 0.23, 0.97, 0.79)),
    ],
    entrees_sous_images=[],
)

CUISINE_SVG = """
<rect x="0" y="0" width="800" height="550" fill="#fef9e7"/>
<rect x="0" y="440" width="800" height="110" fill="#d5dbdb"/>
<rect x="60" y="130" width="120" height="310" rx="8" fill="#ecf0f1" stroke="#7f8c8d" stroke-width="4"/>
<line x1="60" y1="250" x2="180" y2="250" stroke="#7f8c8d" stroke-width="3"/>
<line x1="165" y1="160" x2="165" y2="230" stroke="#7f8c8d" stroke-width="5"/>
<rect x="200" y="300" width="420" height="140" fill="#a9cce3" stroke="#5d6d7e" stroke-width="3"/>
<rect x="200" y="290" width="420" height="14" fill="#7f8c8d"/>
<rect x="230" y="318" width="80" height="30" fill="#d6eaf8" stroke="#5d6d7e" stroke-width="2"/>
<rect x="350" y="318" width="120" height="110" fill="#2c3e50" stroke="#17202a" stroke-width="3"/>
<rect x="365" y="340" width="90" height="60" fill="#566573"/>
<rect x="260" y="272" width="70" height="18" rx="4" fill="#85929e"/>
<path d="M290 272 L290 245 L315 245" fill="none" stroke="#85929e" stroke-width="6"/>
<g fill="#17202a"><ellipse cx="380" cy="286" rx="22" ry="5"/><ellipse cx="440" cy="286" rx="22" ry="5"/></g>
<path d="M360 150 L460 150 L490 200 L330 200 Z" fill="#aab7b8" stroke="#707b7c" stroke-width="3"/>
<rect x="500" y="80" width="120" height="120" fill="#dc7633" stroke="#935116" stroke-width="3"/>
<circle cx="600" cy="140" r="5" fill="#935116"/>
<rect x="500" y="365" width="120" height="30" fill="#dc7633" stroke="#935116" stroke-width="3"/>
<path d="M415 270 L445 270 L450 250 L410 250 Z" fill="#922b21"/><line x1="405" y1="258" x2="395" y2="255" stroke="#922b21" stroke-width="4"/>
<path d="M530 290 Q530 255 555 255 Q580 255 580 290 Z" fill="#d0d3d4" stroke="#707b7c" stroke-width="2"/>
<rect x="660" y="360" width="120" height="12" fill="#a04000"/>
<g stroke="#a04000" stroke-width="6"><line x1="670" y1="372" x2="670" y2="440"/><line x1="770" y1="372" x2="770" y2="440"/></g>
<path d="M690 300 L690 440 M740 300 L740 440 M690 390 L740 390" fill="none" stroke="#6e2c00" stroke-width="6"/>
"""

CUISINE = dict(
    nom_fichier="cuisine", ecran=(5, 0), entree=1401, nom="La cuisine",
    definition="Pièce de la maison où l'on prépare les repas.",
    chemin="Habitation > Intérieur",
    svg=CUISINE_SVG,
    illustrations=[dict(numero=51, cadre=(40, 60, 790, 460), etiquettes=[
        point(1402, "réfrigérateur", "Appareil qui garde les aliments au froid.", (120, 300), (40, 470), 1, "réfrigérateur"),
        point(1403, "évier", "Bac muni d'un robinet où l'on lave la vaisselle.", (270, 333), (230, 480), 2, "évier"),
        point(1404, "robinet", "Appareil qui ouvre ou ferme l'arrivée d'eau.", (310, 245), (250, 220), 3, "robinet"),
        point(1405, "four", "Appareil fermé où l'on fait cuire les aliments par la chaleur.", (410, 370), (410, 480), 2, "four"),
        point(1406, "plaque de cuisson", "Surface chauffante sur laquelle on pose les casseroles.", (380, 286), (330, 110), 3, "plaque"),
        point(1407, "hotte", "Appareil qui aspire les fumées au-dessus des plaques.", (410, 175), (410, 130), 2, "hotte"),
        point(1408, "placard", "Meuble de rangement fermé par une porte.", (560, 140), (650, 110), 1, "placard"),
        point(1409, "tiroir", "Casier qui coulisse dans un meuble.", (560, 380), (660, 330), 1, "tiroir"),
        point(1410, "casserole", "Ustensile de cuisson à manche, plus haut que large.", (430, 260), (480, 240), 1, "casserole"),
        point(1411, "bouilloire", "Récipient qui sert à faire bouillir l'eau.", (555, 270), (650, 260), 1, "bouilloire"),
        point(1412, "table", "Meuble fait d'un plateau posé sur des pieds.", (720, 366), (700, 470), 2, "table"),
        point(1413, "chaise", "Siège à dossier et sans bras, pour une personne.", (715, 300), (650, 290), 3, "chaise"),
    ])],
    sous_images=[
        dict(numero=501, etiquette=3926, etiquettes=[1402, 1405, 1406, 1407, 1411], rect=(0.07, 0.14, 0.73, 0.80)),
        dict(numero=502, etiquette=4086, etiquettes=[1408, 1409], rect=(0.62, 0.14, 0.78, 0.73)),
        dict(numero=503, etiquette=1420, etiquettes=[1412, 1413, 1403, 1404, 1410], rect=(0.32, 0.44, 0.98, 0.81)),
    ],
    entrees_sous_images=[
        (3926, "électroménager", "Appareils électriques de la maison.", None),
        (4086, "rangements", "Meubles où l'on range la vaisselle et les provisions.", None),
        (1420, "le coin repas", "Le coin de la cuisine où l'on prend les repas.", None),
    ],
)

PLANCHES = [BICYCLETTE, MAISON, ARBRE, VISAGE, CUISINE]

# The default title of the page, shown when no screen is.
ENTREE_TITRE = (635, "Dictionnaire illustré", "Les objets du quotidien montrés et nommés.")

# Thumbnails: one per plate, in this order (illustration types 1 to 5).
# Words: headword -> illustration types (beside those each label's word gives).
MOTS_EN_PLUS = {
    "bicyclette": [1], "vélo": [1], "maison": [2, 5], "arbre": [3], "visage": [4], "tête": [4],
    "cuisine": [5], "fenêtre": [2, 5], "porte": [2, 5], "roue": [1],
}


# ---------------------------------------------------------------- index

def fraction(valeur, debut, fin):
    return round((valeur - debut) / (fin - debut), 4)


def construis_index():
    entrees, sons, ecrans, vignettes = [], [], [], []
    mots = {}
    for nom, liste in MOTS_EN_PLUS.items():
        mots[nom] = list(liste)

    def ajoute_entree(numero, nom, definition, chemin, mot, types):
        entrees.append(dict(numero=numero, nom=nom, definition=definition, chemin=chemin, son=numero))
        sons.append(dict(numero=numero, fichier="sons/%d.ogg" % numero))
        if mot:
            for t in types:
                if t not in mots.setdefault(mot, []):
                    mots[mot].append(t)

    entrees.append(dict(numero=ENTREE_TITRE[0], nom=ENTREE_TITRE[1], definition=ENTREE_TITRE[2]))
    for type_illustration, planche in enumerate(PLANCHES, start=1):
        chemin = planche["chemin"]
        ajoute_entree(planche["entree"], planche["nom"], planche["definition"], chemin, None, [])
        illustrations = []
        for illus in planche["illustrations"]:
            g, h, d, b = illus["cadre"]
            points, liens, crochets, titres = [], [], [], []
            for e in illus["etiquettes"]:
                ajoute_entree(e["numero"], e["nom"], e["definition"], chemin + " > " + planche["nom"],
                              e["mot"], [type_illustration])
                if e["genre"] == "illustration":
                    place = [e["place"][0], e["place"][1], e["direction"]]
                else:
                    place = [fraction(e["place"][0], g, d), fraction(e["place"][1], h, b), e["direction"]]
                if e["genre"] in ("point", "lien"):
                    ancre = [fraction(e["ancre"][0], g, d), fraction(e["ancre"][1], h, b)]
                    enregistrement = dict(etiquette=e["numero"], ancre=ancre, place=place)
                    if e["genre"] == "point":
                        if e.get("courbe"):
                            enregistrement["courbe"] = [[list(p) for p in trait] for trait in e["courbe"]]
                        points.append(enregistrement)
                    else:
                        liens.append(enregistrement)
                elif e["genre"].startswith("crochet"):
                    ancre = [[fraction(x, g, d), fraction(y, h, b)] for (x, y) in e["ancre"]]
                    crochets.append(dict(etiquette=e["numero"], genre=int(e["genre"][-1]), ancre=ancre, place=place))
                else:
                    titres.append(dict(etiquette=e["numero"], place=place))
            cadre = [round(g * UNITES_CADRE / LARGEUR), round(h * UNITES_CADRE / HAUTEUR),
                     round(d * UNITES_CADRE / LARGEUR), round(b * UNITES_CADRE / HAUTEUR)]
            illustrations.append(dict(numero=illus["numero"], cadre=cadre, points=points, liens=liens,
                                      crochets=crochets, etiquettes=titres))
        for numero, nom, definition, mot in planche["entrees_sous_images"]:
            ajoute_entree(numero, nom, definition, chemin + " > " + planche["nom"], mot, [type_illustration])
        sous_images = []
        for s in planche["sous_images"]:
            enregistrement = dict(numero=s["numero"], etiquette=s["etiquette"], etiquettes=s["etiquettes"])
            if s["rect"]:
                enregistrement["rect"] = list(s["rect"])
            sous_images.append(enregistrement)
        ecrans.append(dict(ecran=list(planche["ecran"]), etiquette=planche["entree"],
                           image="ecrans/%s.svg" % planche["nom_fichier"], illustrations=illustrations,
                           sousImages=sous_images))
        vignettes.append(dict(type=type_illustration, ecran=planche["entree"],
                              vignette="vignettes/%s.svg" % planche["nom_fichier"]))
    index_mots = [dict(vedette=v, identifiant=i, illustrations=t)
                  for i, (v, t) in enumerate(sorted(mots.items()), start=1)]
    return dict(format="quillane-illustrations", version=1, entrees=entrees, sons=sons, ecrans=ecrans,
                illustrations=vignettes, mots=index_mots)


# ---------------------------------------------------------------- files

def svg(contenu, largeur, hauteur):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (largeur, hauteur, LARGEUR, HAUTEUR, contenu))


def parle(texte, destination, numero, temporaire):
    wav = Path(temporaire) / "parole.wav"
    subprocess.run(["espeak-ng", "-v", "fr", "-s", "150", "-w", str(wav), texte], check=True)
    # A fixed stream serial keeps a regeneration byte for byte the same.
    subprocess.run(["oggenc", "-Q", "-q", "-1", "--resample", "11025", "--serial", str(numero),
                    "-o", str(destination), str(wav)], check=True)


def icone(dossier):
    chargeur = importlib.util.spec_from_file_location("dessine_marqueurs", ICI / "dessine_marqueurs.py")
    marqueurs = importlib.util.module_from_spec(chargeur)
    chargeur.loader.exec_module(marqueurs)

    def forme(x, y):
        # A picture frame with a hill and a sun.
        if not marqueurs.dans_rectangle_arrondi(x, y, 2, 5, 30, 27, 3):
            return None
        if (x - 22) ** 2 + (y - 11) ** 2 <= 3.2 ** 2:
            return (241, 196, 15, 255)
        if marqueurs.dans_triangle(x, y, (4, 25), (14, 12), (24, 25)):
            return (39, 174, 96, 255)
        if not marqueurs.dans_rectangle_arrondi(x, y, 4, 7, 28, 25, 1):
            return (120, 80, 50, 255)
        return (214, 234, 248, 255)
    (dossier / "IconeVisuel.png").write_bytes(marqueurs.png(marqueurs.rend(forme, 32, 32), 32, 32))


def main():
    for programme in ("espeak-ng", "oggenc"):
        if shutil.which(programme) is None:
            sys.exit("%s est introuvable : installez espeak-ng et vorbis-tools (scripts/installe-dependances.sh)."
                     % programme)
    dossier = Path(sys.argv[1]) if len(sys.argv) > 1 else ICI.parent / "donnees" / "illustrations"
    for sous in ("ecrans", "vignettes", "sons"):
        (dossier / sous).mkdir(parents=True, exist_ok=True)
        for ancien in (dossier / sous).iterdir():
            ancien.unlink()
    index = construis_index()
    for planche in PLANCHES:
        (dossier / "ecrans" / (planche["nom_fichier"] + ".svg")).write_text(svg(planche["svg"], LARGEUR, HAUTEUR), "utf-8")
        (dossier / "vignettes" / (planche["nom_fichier"] + ".svg")).write_text(svg(planche["svg"], *VIGNETTE), "utf-8")
    with tempfile.TemporaryDirectory() as temporaire:
        for entree in index["entrees"]:
            if "son" in entree:
                parle(entree["nom"], dossier / "sons" / ("%d.ogg" % entree["numero"]), entree["numero"], temporaire)
    (dossier / "index.json").write_text(json.dumps(index, ensure_ascii=False, indent=1) + "\n", "utf-8")
    icone(dossier)


if __name__ == "__main__":
    main()

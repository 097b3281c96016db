/*
 * Builds the number text of a badge, measures it, and gives the badge its default and darkened
 * colours, all as free functions without state.
 */
#include "correcteur/panneaux/DessinNbCas.h"

#include "fondation/qt/CouleursQuillane.h"
#include "fondation/qt/PolicesQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QFontMetricsF>

QColor DonneCouleurNbCasDefaut() {
    return donneCouleurListe(3);
}

QColor AssombrisCouleurNbCas(const QColor& couleur, double niveau) {
    const QColor c = couleur.toRgb();
    // A channel at 0.5 darkened by 0.2 becomes 0.4; alpha is passed on unscaled, so a translucent
    // badge stays as translucent.
    const double f = 1.0 - niveau;
    return QColor::fromRgbF(static_cast<float>(c.redF() * f), static_cast<float>(c.greenF() * f),
                            static_cast<float>(c.blueF() * f), c.alphaF());
}

AttributsTexte DonneAttributsNbCas(double taillePolice) {
    AttributsTexte attributs;
    PoliceTexte police;
    police.taille = taillePolice;
    police.graisse = PoliceTexte::kGraisseGrasse;
    attributs.police = police;
    attributs.couleur = CouleurRVBA::Blanc();
    return attributs;
}

TexteAttribue DonneTexteNbCas(std::int64_t nombre, double taillePolice, double multiplicateur) {
    TexteAttribue texte(UniChaine::DonneNombreFormatay(static_cast<long long>(nombre)),
                        DonneAttributsNbCas(taillePolice));
    texte.MultiplieTailles(multiplicateur);
    return texte;
}

QSizeF DonneTailleTexteNbCas(const TexteAttribue& texte) {
    if (texte.EstVide())
        return QSizeF(0, 0);
    // Only the font at position 0 is measured, so the text must have a font set and use it
    // throughout, as the texts from DonneTexteNbCas do.
    const QFontMetricsF mesures(VersQFont(*texte.DonneAttributsA(0).police));
    return QSizeF(mesures.horizontalAdvance(VersQString(texte.DonneTexte())), mesures.height());
}

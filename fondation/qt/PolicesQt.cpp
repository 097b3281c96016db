/*
 * Builds QFont values from a family name or a PoliceTexte, and reads a QFont back into a
 * PoliceTexte. VersQFont starts from the interface font and replaces family and size only when
 * they are given, while weight and italic are replaced in every case. The italic tests query the
 * installed faces through the font database.
 */
#include "fondation/qt/PolicesQt.h"

#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/FontesNommees.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

UniChaine DonneNomFontAvecEchelle(double echelle) {
    return UniChaine(echelle > 1 ? "HelveticaNeue" : "Helvetica");
}

UniChaine DonneNomFamilleFontAvecEchelle(double echelle) {
    return UniChaine(echelle > 1 ? "Helvetica Neue" : "Helvetica");
}

QFont FontAvecFamille(const UniChaine& famille, double taille, bool gras, bool italique) {
    QFont font(VersQString(famille));
    font.setPointSizeF(taille > 0 ? taille : 12);
    font.setWeight(gras ? QFont::Bold : QFont::Normal);
    font.setItalic(italique);
    return font;
}

bool FamilleAUneFaceItalique(const QString& famille) {
    // QFontDatabase::italic answers false for oblique faces: ask the face's own style.
    const QStringList styles = QFontDatabase::styles(famille);
    return std::any_of(styles.begin(), styles.end(), [&](const QString& style) {
        return QFontDatabase::font(famille, style, 12).style() != QFont::StyleNormal;
    });
}

bool EstItaliqueSynthetique(const QFont& font) {
    // QFontInfo gives the family Qt really resolved, so when the requested one is missing the
    // question is put to its substitute.
    return font.italic() && !FamilleAUneFaceItalique(QFontInfo(font).family());
}

QFont VersQFont(const PoliceTexte& police) {
    QFont font = DonneFontInterface();
    if (!police.famille.EstVide())
        font.setFamilies({VersQString(police.famille)});
    if (police.taille > 0)
        font.setPointSizeF(police.taille);
    // Qt weights run from 1 to 1000: a graisse of 0 becomes 1 and 1200 becomes 1000.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(police.graisse, 1, 1000)));
    font.setItalic(police.italique);
    return font;
}

PoliceTexte DepuisQFont(const QFont& font) {
    PoliceTexte police;
    police.famille = DepuisQString(font.family());
    // A font sized in pixels reports -1 points; it is stored as 0, which VersQFont reads as the
    // interface size.
    police.taille = font.pointSizeF() > 0 ? font.pointSizeF() : 0;
    police.graisse = font.weight();
    police.italique = font.italic();
    return police;
}

QFont DonnePetitePoliceSysteme() {
    QFont police = DonneFontInterface();
    police.setPointSizeF(kTaillePoliceSystemePetite);
    return police;
}

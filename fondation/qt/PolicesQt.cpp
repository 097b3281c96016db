#include "fondation/qt/PolicesQt.h"

#include "fondrel/qt/ConversionsQt.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>

QFont DonneFontInterface() {
    return QGuiApplication::instance() ? QGuiApplication::font() : QFont();
}

double DonneTailleInterface() {
    const QFont font = DonneFontInterface();
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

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

namespace {

struct Style {
    const char* nom;
    int graisse;
};

// Face suffixes, longest first where one ends another ("ExtraBold" before "Bold").
constexpr Style kStyles[] = {
    {"UltraLight", 200}, {"ExtraLight", 200}, {"Thin", 100},   {"Light", 300},    {"Regular", 400},
    {"Roman", 400},      {"Book", 400},       {"Medium", 500}, {"SemiBold", 600}, {"DemiBold", 600},
    {"ExtraBold", 800},  {"UltraBold", 800},  {"Heavy", 800},  {"Bold", 700},     {"Black", 900},
};

// "HelveticaNeue-BoldItalic" → family "HelveticaNeue", weight 700, italic. A name whose suffix is
// not a style is a family name as a whole.
QFont FontDepuisNom(const QString& nom) {
    QFont font = DonneFontInterface();
    const qsizetype tiret = nom.lastIndexOf(u'-');
    if (tiret > 0) {
        QString suffixe = nom.mid(tiret + 1);
        bool italique = false;
        for (const char* marque : {"Italic", "Oblique"}) {
            if (suffixe.endsWith(QLatin1String(marque), Qt::CaseInsensitive)) {
                italique = true;
                suffixe.chop(static_cast<qsizetype>(std::char_traits<char>::length(marque)));
            }
        }
        int graisse = suffixe.isEmpty() && italique ? 400 : -1;
        for (const Style& s : kStyles)
            if (suffixe.compare(QLatin1String(s.nom), Qt::CaseInsensitive) == 0)
                graisse = s.graisse;
        if (graisse > 0) {
            font.setFamilies({nom.left(tiret)});
            font.setWeight(static_cast<QFont::Weight>(graisse));
            font.setItalic(italique);
            return font;
        }
    }
    font.setFamilies({nom});
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace

QFont FonteAvecNom(const UniChaine& nom, double taille) {
    QFont font = FontDepuisNom(VersQString(nom));
    if (taille > 0)
        font.setPointSizeF(taille);
    return font;
}

QFont FonteAvecNom(const UniChaine& nom, int variante, double taille) {
    QFont font = FonteAvecNom(nom, taille);
    switch (variante) {
    case 1:
        font.setWeight(QFont::Medium);
        break;
    case 2:
        font.setWeight(QFont::Bold);
        break;
    default:
        break;
    }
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
    return font.italic() && !FamilleAUneFaceItalique(QFontInfo(font).family());
}

QFont VersQFont(const PoliceTexte& police) {
    QFont font = DonneFontInterface();
    if (!police.famille.EstVide())
        font.setFamilies({VersQString(police.famille)});
    if (police.taille > 0)
        font.setPointSizeF(police.taille);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(police.graisse, 1, 1000)));
    font.setItalic(police.italique);
    return font;
}

PoliceTexte DepuisQFont(const QFont& font) {
    PoliceTexte police;
    police.famille = DepuisQString(font.family());
    police.taille = font.pointSizeF() > 0 ? font.pointSizeF() : 0;
    police.graisse = font.weight();
    police.italique = font.italic();
    return police;
}

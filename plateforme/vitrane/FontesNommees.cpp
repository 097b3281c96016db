/*
 * Builds fonts from a family or face name, starting from the interface font so that a size left
 * out is inherited. FontDepuisNom splits the name, and the FonteAvecNom overloads add the size,
 * then the variant's weight. FonteEtroiteAvecNom starts from their result and swaps in a condensed
 * family found by fontconfig, or has Qt stretch the font when there is none.
 */
#include "vitrane/FontesNommees.h"

#include "fondrel/qt/ConversionsQt.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

#include <string>

#include <fontconfig/fontconfig.h>

QFont DonneFontInterface() {
    return QGuiApplication::instance() ? QGuiApplication::font() : QFont();
}

double DonneTailleInterface() {
    const QFont font = DonneFontInterface();
    // The point size is -1 for a font set in pixels; QFontInfo then gives that of the font really
    // used.
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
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
    // A dash in first place leaves no family before it, so such a name is taken whole.
    if (tiret > 0) {
        QString suffixe = nom.mid(tiret + 1);
        bool italique = false;
        for (const char* marque : {"Italic", "Oblique"}) {
            if (suffixe.endsWith(QLatin1String(marque), Qt::CaseInsensitive)) {
                italique = true;
                suffixe.chop(static_cast<qsizetype>(std::char_traits<char>::length(marque)));
            }
        }
        // "Italic" alone leaves an empty suffix, which means the regular weight. -1 marks an
        // unknown style: "Foo-Bar" falls through and stays a family name.
        int graisse = suffixe.isEmpty() && italique ? 400 : -1;
        // The whole suffix must match, case aside: "Bold" is not found inside "ExtraBold".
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
    // Weight and slant are reset, or those of the interface font would show through.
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
    // A variant replaces the weight the name asked for, while 0 keeps it: "HelveticaNeue-Light"
    // stays at 300 with 0 and goes to 500 with 1. The italic is kept in both cases.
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

namespace {

// The family fontconfig gives for a condensed face of `famille` (or of the sans-serif alias); empty
// when its best match is not condensed.
QString FamilleEtroiteFontconfig(const QString& famille) {
    QString trouvee;
    if (!FcInit())
        return trouvee;
    // The generic family is tried only when the first match is not condensed.
    for (const QString& essai : {famille, QStringLiteral("sans-serif")}) {
        FcPattern* motif = FcPatternCreate();
        const QByteArray nom = essai.toUtf8();
        FcPatternAddString(motif, FC_FAMILY, reinterpret_cast<const FcChar8*>(nom.constData()));
        FcPatternAddInteger(motif, FC_WIDTH, FC_WIDTH_CONDENSED);
        // Both substitutions must come before FcFontMatch: they apply the configured aliases and
        // fill in the properties left unset.
        FcConfigSubstitute(nullptr, motif, FcMatchPattern);
        FcDefaultSubstitute(motif);
        FcResult resultat = FcResultNoMatch;
        // The nearest font comes back even when the family is not installed, so the name read
        // below may be another family's.
        FcPattern* correspondance = FcFontMatch(nullptr, motif, &resultat);
        FcPatternDestroy(motif);
        if (!correspondance)
            continue;
        // Stays normal if the match states no width, which then counts as not condensed.
        int largeur = FC_WIDTH_NORMAL;
        FcPatternGetInteger(correspondance, FC_WIDTH, 0, &largeur);
        // A face's families run from the widest name to the most precise ("DejaVu Sans", "DejaVu Sans
        // Condensed"): the last names the condensed face itself.
        FcChar8* nomFamille = nullptr;
        // The width test skips the loop for a face that is not condensed; otherwise it runs until
        // the index passes the last family.
        for (int i = 0; largeur < FC_WIDTH_NORMAL && FcPatternGetString(correspondance, FC_FAMILY, i, &nomFamille) ==
                                                      FcResultMatch;
             ++i)
            trouvee = QString::fromUtf8(reinterpret_cast<const char*>(nomFamille));
        FcPatternDestroy(correspondance);
        if (!trouvee.isEmpty())
            break;
    }
    return trouvee;
}

} // namespace

QFont FonteEtroiteAvecNom(const UniChaine& nom, int variante, double taille) {
    QFont font = FonteAvecNom(nom, variante, taille);
    const QString famille = font.families().value(0);
    // Empty answers are kept too, so fontconfig is asked once per family for the life of the
    // process. The table has no lock: calls must not run at the same time on several threads.
    static QHash<QString, QString> etroites;
    auto trouvee = etroites.constFind(famille);
    if (trouvee == etroites.constEnd())
        trouvee = etroites.insert(famille, FamilleEtroiteFontconfig(famille));
    if (!trouvee->isEmpty())
        font.setFamilies({*trouvee});
    else
        font.setStretch(QFont::Condensed);
    return font;
}

/*
 * Converts attributed texts to Qt documents and back, measures their line heights and paints them
 * into images. Each direction works at two levels: the document functions walk runs or blocks, and
 * call the format functions for the characters and the paragraphs. What Qt rounds, merges or lacks
 * is written twice, once as the nearest Qt setting for display and once as a user property, which
 * the way back reads first. The image functions fill a temporary document through the same
 * conversion, while line heights come straight from font metrics kept in a cache.
 */
#include "fondation/qt/TexteAttribueQt.h"

#include "fondation/qt/PolicesQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/FontesNommees.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

QColor VersQColor(const CouleurRVBA& couleur) {
    return QColor(couleur.rouge, couleur.vert, couleur.bleu, couleur.alpha);
}

CouleurRVBA DepuisQColor(const QColor& couleur) {
    // Converted first, since a QColor may hold its components in another model such as HSV.
    const QColor rvb = couleur.toRgb();
    return CouleurRVBA{static_cast<std::uint8_t>(rvb.red()), static_cast<std::uint8_t>(rvb.green()),
                       static_cast<std::uint8_t>(rvb.blue()), static_cast<std::uint8_t>(rvb.alpha())};
}

namespace {

// Both directions take the size from here, so that a baseline shift turned into a percentage is
// turned back with the same divisor.
double TaillePour(const AttributsTexte& attributs) {
    return attributs.police && attributs.police->taille > 0 ? attributs.police->taille
                                                            : DonneTailleInterface();
}

bool EstSeparateurParagraphe(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2029';
}

} // namespace

QTextCharFormat VersQTextCharFormat(const AttributsTexte& attributs) {
    QTextCharFormat format;
    if (attributs.police) {
        const PoliceTexte& police = *attributs.police;
        if (!police.famille.EstVide())
            format.setFontFamilies({VersQString(police.famille)});
        if (police.taille > 0)
            format.setFontPointSize(police.taille);
        // Weight and slant are set as soon as there is a font, whereas an empty family or a size
        // of zero is left to the document's default font.
        format.setFontWeight(police.graisse);
        // A family without an italic face is slanted by the font engine.
        format.setFontItalic(police.italique);
    }
    if (attributs.couleur)
        format.setForeground(VersQColor(*attributs.couleur));
    if (attributs.couleurFond)
        format.setBackground(VersQColor(*attributs.couleurFond));
    if (attributs.couleurSelection)
        format.setProperty(kProprieteCouleurSelection, VersQColor(*attributs.couleurSelection));
    if (attributs.souligne)
        format.setFontUnderline(*attributs.souligne);
    if (attributs.barre)
        format.setFontStrikeOut(*attributs.barre);
    if (attributs.lien) {
        format.setAnchor(true);
        format.setAnchorHref(VersQString(*attributs.lien));
    }
    if (attributs.decalageLigneBase) {
        // The shift in points is kept beside Qt's percentage, so that reading it back needs
        // neither a division nor the font size.
        format.setProperty(kProprieteDecalageLigneBase, *attributs.decalageLigneBase);
        // Qt shifts by a percentage of the font size.
        const double taille = TaillePour(attributs);
        // A shift of 3 points on a 12 point font becomes 25; without a usable size only the
        // property is written.
        if (taille > 0)
            format.setBaselineOffset(*attributs.decalageLigneBase / taille * 100);
    }
    return format;
}

AttributsTexte DepuisQTextCharFormat(const QTextCharFormat& format) {
    AttributsTexte attributs;
    // One of the four properties is enough to make a font; the family, size or weight that is
    // absent keeps the default of PoliceTexte.
    if (format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontPointSize) ||
        format.hasProperty(QTextFormat::FontWeight) || format.hasProperty(QTextFormat::FontItalic)) {
        PoliceTexte police;
        // Only the first family is kept; an empty list gives an empty name.
        if (format.hasProperty(QTextFormat::FontFamilies))
            police.famille = DepuisQString(format.fontFamilies().toStringList().value(0));
        if (format.hasProperty(QTextFormat::FontPointSize))
            police.taille = format.fontPointSize();
        if (format.hasProperty(QTextFormat::FontWeight))
            police.graisse = format.fontWeight();
        police.italique = format.fontItalic();
        attributs.police = police;
    }
    // A brush can be present and yet paint nothing; its colour would then be read as a real one.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        attributs.couleur = DepuisQColor(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        attributs.couleurFond = DepuisQColor(format.background().color());
    if (format.hasProperty(kProprieteCouleurSelection))
        attributs.couleurSelection = DepuisQColor(format.colorProperty(kProprieteCouleurSelection));
    // Qt's setFontUnderline stores an underline style, hence the two properties tested. An
    // explicit "not underlined" comes back as false, not as an absent attribute.
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
        attributs.souligne = format.fontUnderline();
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        attributs.barre = format.fontStrikeOut();
    if (format.isAnchor() && format.hasProperty(QTextFormat::AnchorHref))
        attributs.lien = DepuisQString(format.anchorHref());
    // The exact value wins. Otherwise the percentage is turned into points, 25 on a 12 point font
    // giving 3, which is why the font has to be read before this step.
    if (format.hasProperty(kProprieteDecalageLigneBase))
        attributs.decalageLigneBase = format.doubleProperty(kProprieteDecalageLigneBase);
    else if (format.hasProperty(QTextFormat::TextBaselineOffset))
        attributs.decalageLigneBase = format.baselineOffset() * TaillePour(attributs) / 100;
    return attributs;
}

QTextBlockFormat VersQTextBlockFormat(const StyleParagraphe& style) {
    QTextBlockFormat format;
    // Marks the block as having a style, so that one made only of default values still comes back
    // as a style and not as nothing.
    format.setProperty(kProprieteParagraphe, true);
    switch (style.alignement) {
    case StyleParagraphe::kAlignementGauche:
        // AlignAbsolute keeps the text on the left in right-to-left paragraphs too. It is also
        // what tells this case from the default one on the way back, AlignLeading having the same
        // value as AlignLeft.
        format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    case StyleParagraphe::kAlignementDroite:
        format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    case StyleParagraphe::kAlignementCentre:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case StyleParagraphe::kAlignementJustifie:
        format.setAlignment(Qt::AlignJustify);
        break;
    default:
        format.setAlignment(Qt::AlignLeading);
        break;
    }
    // Qt indents the first line from the left margin of the others.
    format.setLeftMargin(style.retraitGauche);
    format.setRightMargin(style.retraitDroit);
    // A left indent of 20 with a first line at 0 gives −20, a hanging indent.
    format.setTextIndent(style.retraitPremiereLigne - style.retraitGauche);
    format.setProperty(kProprieteRetraitPremiereLigne, style.retraitPremiereLigne);
    format.setTopMargin(style.espaceAvant);
    format.setBottomMargin(style.espaceApres);
    // Qt has one line height: a multiple wins over added spacing.
    if (style.multipleHauteurLigne > 0)
        format.setLineHeight(style.multipleHauteurLigne * 100, QTextBlockFormat::ProportionalHeight);
    else if (style.interligne != 0)
        format.setLineHeight(style.interligne, QTextBlockFormat::LineDistanceHeight);
    // Both values are stored even when zero: the reader takes the presence of the first as a sign
    // that the second is there too.
    format.setProperty(kProprieteInterligne, style.interligne);
    format.setProperty(kProprieteMultipleHauteurLigne, style.multipleHauteurLigne);
    if (style.hauteurLigneMax > 0)
        format.setProperty(kProprieteHauteurLigneMax, style.hauteurLigneMax);
    format.setProperty(kProprieteCoupure, static_cast<int>(style.coupure));
    // Truncated lines do not wrap either; the eliding itself is the view's.
    format.setNonBreakableLines(style.coupure >= StyleParagraphe::kCoupureNette);
    return format;
}

std::optional<StyleParagraphe> DepuisQTextBlockFormat(const QTextBlockFormat& format) {
    const int proprietes[] = {QTextFormat::BlockAlignment,   QTextFormat::BlockLeftMargin,
                              QTextFormat::BlockRightMargin, QTextFormat::TextIndent,
                              QTextFormat::BlockTopMargin,   QTextFormat::BlockBottomMargin,
                              QTextFormat::LineHeight,       QTextFormat::BlockNonBreakableLines};
    // Nothing is returned only when both our mark and the Qt properties listed above are absent; a
    // block formatted by other code is thus still read.
    if (!format.hasProperty(kProprieteParagraphe) &&
        std::none_of(std::begin(proprietes), std::end(proprietes),
                     [&](int p) { return format.hasProperty(p); }))
        return std::nullopt;

    StyleParagraphe style;
    const Qt::Alignment alignement = format.alignment();
    // Left alignment without AlignAbsolute matches no branch and leaves the default alignment of
    // the style.
    if (alignement & Qt::AlignJustify)
        style.alignement = StyleParagraphe::kAlignementJustifie;
    else if (alignement & Qt::AlignHCenter)
        style.alignement = StyleParagraphe::kAlignementCentre;
    else if (alignement & Qt::AlignRight)
        style.alignement = StyleParagraphe::kAlignementDroite;
    else if ((alignement & Qt::AlignLeft) && (alignement & Qt::AlignAbsolute))
        style.alignement = StyleParagraphe::kAlignementGauche;
    style.retraitGauche = format.leftMargin();
    style.retraitDroit = format.rightMargin();
    // Without our property the first line is rebuilt from Qt's relative indent: a margin of 20 and
    // an indent of −20 give 0.
    style.retraitPremiereLigne = format.hasProperty(kProprieteRetraitPremiereLigne)
                                     ? format.doubleProperty(kProprieteRetraitPremiereLigne)
                                     : format.leftMargin() + format.textIndent();
    style.espaceAvant = format.topMargin();
    style.espaceApres = format.bottomMargin();
    // Our properties come first because Qt's single line height loses the spacing whenever a
    // multiple is set. For foreign blocks the Qt value is converted, a proportional height of 150
    // giving a multiple of 1.5.
    if (format.hasProperty(kProprieteInterligne)) {
        style.interligne = format.doubleProperty(kProprieteInterligne);
        style.multipleHauteurLigne = format.doubleProperty(kProprieteMultipleHauteurLigne);
    } else if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight) {
        style.multipleHauteurLigne = format.lineHeight() / 100;
    } else if (format.lineHeightType() == QTextBlockFormat::LineDistanceHeight) {
        style.interligne = format.lineHeight();
    }
    if (format.hasProperty(kProprieteHauteurLigneMax))
        style.hauteurLigneMax = format.doubleProperty(kProprieteHauteurLigneMax);
    // The stored integer is brought into range before the cast, so that a value from elsewhere
    // cannot make an unknown mode.
    if (format.hasProperty(kProprieteCoupure))
        style.coupure = static_cast<StyleParagraphe::eCoupure>(
            std::clamp(format.intProperty(kProprieteCoupure), 0, int(StyleParagraphe::kTronqueMilieu)));
    else if (format.nonBreakableLines())
        style.coupure = StyleParagraphe::kCoupureNette;
    return style;
}

// Each run is cut at its paragraph separators: the pieces between them are inserted as text and
// each separator becomes a new block. A separator counts for one position in the text and in the
// document alike, so "\r\n" makes two blocks and positions stay equal.
void RemplisQTextDocument(QTextDocument& document, const TexteAttribue& texte) {
    document.clear();
    QTextCursor curseur(&document);
    const UniChaine& s = texte.DonneTexte();
    const long n = s.Longueur();
    // A paragraph takes the paragraph attributes of its first character; an empty last paragraph
    // those of the terminator before it.
    auto formatBloc = [&](long debut, long repli) {
        // In "ab\n" the block opened by the separator at 2 starts at 3, past the end, and so takes
        // the paragraph attributes found at 2.
        const AttributsTexte& a = texte.DonneAttributsA(debut < n ? debut : repli);
        return a.paragraphe ? VersQTextBlockFormat(*a.paragraphe) : QTextBlockFormat();
    };
    // A cleared document already has one block: it is formatted here, not inserted.
    curseur.setBlockFormat(formatBloc(0, 0));
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        const QTextCharFormat format = VersQTextCharFormat(run.attributs);
        const long fin = run.debut + run.longueur;
        long i = run.debut;
        while (i < fin) {
            long j = i;
            while (j < fin && !EstSeparateurParagraphe(s[j]))
                ++j;
            // Two separators in a row, or one at the start of a run, leave no text to insert
            // between them.
            if (j > i)
                curseur.insertText(
                    QString(reinterpret_cast<const QChar*>(s.Donnees() + i), static_cast<qsizetype>(j - i)),
                    format);
            if (j == fin)
                break;
            // The separator carries the run's attributes as the new block's character format.
            curseur.insertBlock(formatBloc(j + 1, j), format);
            // For a run "ab\ncd", the first turn inserts "ab" and a block, then i is 3; the second
            // inserts "cd" and stops as j reaches the end.
            i = j + 1;
        }
    }
}

// Rebuilds the text block by block: its fragments first, then a newline if another block follows,
// and last the paragraph style over the whole stretch.
TexteAttribue DepuisQTextDocument(const QTextDocument& document) {
    TexteAttribue texte;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        const long debut = texte.Longueur();
        for (QTextBlock::iterator it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                texte.AjouteFin(DepuisQString(fragment.text()), DepuisQTextCharFormat(fragment.charFormat()));
        }
        const QTextBlock suivant = bloc.next();
        // The newline takes its attributes from the following block's character format, where
        // RemplisQTextDocument put those of the separator.
        if (suivant.isValid())
            texte.AjouteFin(UniChaine(u"\n"), DepuisQTextCharFormat(suivant.charFormat()));
        if (const auto style = DepuisQTextBlockFormat(bloc.blockFormat())) {
            AttributsTexte paragraphe;
            paragraphe.paragraphe = *style;
            // The range begins at this block's first character and includes its newline: for
            // "ab\ncd" the first style covers 3 characters.
            texte.AjouteAttributs(debut, texte.Longueur() - debut, paragraphe);
        }
    }
    return texte;
}

// ---- Line heights -----------------------------------------------------------------------------

namespace {

struct MesuresPolice {
    double ascendante = 0;
    double descendante = 0;
    double interligne = 0;
};

// The metrics of the few fonts the strings name, kept while the interface font (which the runs without
// a family or size fall back to) stays the same: a list measures every row it paints with the same
// fonts, and resolving a font anew each time costs more than the rest of the measure. Main thread.
class CacheMesuresPolices {
public:
    // The reference returned points into the vector: the next call may empty or enlarge it, so the
    // values must be used before then.
    const MesuresPolice& Donne(const PoliceTexte& police) {
        const QFont interface = DonneFontInterface();
        // A font without a family or size resolves through the interface font, so its stored
        // metrics are stale once that font changes.
        if (interface != monInterface) {
            mesMesures.clear();
            monInterface = interface;
        }
        for (const auto& [p, m] : mesMesures)
            if (p == police)
                return m;
        // At 32 fonts the cache is emptied whole and refills with those in use, which keeps the
        // linear search above short.
        if (mesMesures.size() >= 32)
            mesMesures.clear();
        QFont font = VersQFont(police);
        // Lines are measured with Helvetica's metrics, Neue's being taller.
        if (font.family() == QLatin1String("Helvetica Neue"))
            font.setFamilies({QStringLiteral("Helvetica")});
        const QFontMetricsF mesures(font);
        // Stored under the font as it was asked for, not the Helvetica put in its place, so that
        // the next search finds it.
        mesMesures.emplace_back(police, MesuresPolice{mesures.ascent(), mesures.descent(), mesures.leading()});
        return mesMesures.back().second;
    }

    // Drops the kept font along with the metrics; run as the application object is destroyed.
    void Vide() {
        mesMesures.clear();
        monInterface = QFont();
    }

private:
    std::vector<std::pair<PoliceTexte, MesuresPolice>> mesMesures;
    QFont monInterface;
};

const MesuresPolice& DonneMesuresPolice(const PoliceTexte& police) {
    // Never destroyed, emptied with the application: the font it keeps must not outlive the font
    // machinery, whatever the order the program's statics go in.
    static CacheMesuresPolices* const cache = [] {
        auto* nouveau = new CacheMesuresPolices;
        qAddPostRoutine([] { cache->Vide(); });
        return nouveau;
    }();
    return cache->Donne(police);
}

} // namespace

double DonneHauteurLigne(const TexteAttribue& texte, double* ascendante, double* descendante,
                         double* interligne) {
    // The maxima below build up in the caller's variables, which must therefore start from zero;
    // an empty text leaves them so.
    for (double* p : {ascendante, descendante, interligne})
        if (p)
            *p = 0;
    double hauteur = 0;
    static const PoliceTexte kPoliceInterface;
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        const MesuresPolice& mesures = DonneMesuresPolice(run.attributs.police ? *run.attributs.police : kPoliceInterface);
        if (ascendante)
            *ascendante = std::max(*ascendante, mesures.ascendante);
        if (descendante)
            *descendante = std::max(*descendante, mesures.descendante);
        if (interligne)
            *interligne = std::max(*interligne, mesures.interligne);
        // The largest sum of one font, not the sum of the two maxima: with runs of 10 + 4 and 12 +
        // 1 the height is 14, while the out-pointers receive 12 and 4.
        hauteur = std::max(hauteur, mesures.ascendante + mesures.descendante);
    }
    return hauteur;
}

double DonneHauteurLigneAvecInterligne(const TexteAttribue& texte) {
    double interligne = 0;
    const double hauteur = DonneHauteurLigne(texte, nullptr, nullptr, &interligne);
    // A height of 16 without leading gives 16 + round(3.2) = 19.
    return AjouteInterligne(hauteur, interligne);
}

// ---- Images -----------------------------------------------------------------------------------

namespace {

std::unique_ptr<QTextDocument> DocumentPour(const TexteAttribue& texte) {
    auto document = std::make_unique<QTextDocument>();
    // Qt's default margin would add an empty border to the image and narrow the width left for the
    // text.
    document->setDocumentMargin(0);
    document->setDefaultFont(DonneFontInterface());
    RemplisQTextDocument(*document, texte);
    return document;
}

QImage Dessine(QTextDocument& document, const QSizeF& taille) {
    // Rounded up so that a fraction of a pixel does not cut the last column or row: 40.2 gives 41.
    const QSize pixels(qCeil(taille.width()), qCeil(taille.height()));
    if (pixels.isEmpty())
        return QImage();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; they are cleared before the text is painted over them.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    // The rectangle clips the drawing: lines laid out beyond the size asked for are not painted.
    document.drawContents(&peintre, QRectF(QPointF(0, 0), taille));
    return image;
}

} // namespace

QImage ImageDepuisTexte(const TexteAttribue& texte) {
    if (texte.EstVide())
        return QImage();
    auto document = DocumentPour(texte);
    // No text width is set, so lines break only at paragraphs and idealWidth is that of the
    // longest one.
    return Dessine(*document, QSizeF(document->idealWidth(), document->size().height()));
}

QImage ImageDepuisTexte(const TexteAttribue& texte, double largeurMax) {
    if (texte.EstVide())
        return QImage();
    auto document = DocumentPour(texte);
    document->setTextWidth(largeurMax);
    // A short text gets an image narrower than the limit; a word too long to wrap is cut at the
    // limit.
    return Dessine(*document,
                   QSizeF(std::min(document->idealWidth(), largeurMax), document->size().height()));
}

QImage ImageDepuisTexte(const TexteAttribue& texte, const QRectF& cadre) {
    // No test for an empty text here: the result is then a transparent image of the rectangle's
    // size, and a null image only if that size is empty.
    auto document = DocumentPour(texte);
    document->setTextWidth(cadre.width());
    return Dessine(*document, cadre.size());
}

#include "recherche/DessinChaines.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QGuiApplication>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace dessin_chaines {

namespace {

// The text of one line with the formats of its runs; the backgrounds and baseline offsets are drawn by
// hand, so they stay out of the formats.
std::unique_ptr<QTextLayout> FaisLayout(const TexteAttribue& texte) {
    auto layout = std::make_unique<QTextLayout>(VersQString(texte.DonneTexte()));
    QList<QTextLayout::FormatRange> formats;
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        AttributsTexte attributs = run.attributs;
        attributs.Retire(AttributsTexte::kCouleurFond | AttributsTexte::kDecalageLigneBase |
                         AttributsTexte::kParagraphe);
        formats.append({static_cast<int>(run.debut), static_cast<int>(run.longueur), VersQTextCharFormat(attributs)});
    }
    layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine ligne = layout->createLine();
    if (ligne.isValid())
        ligne.setLineWidth(1e7);
    layout->endLayout();
    return layout;
}

double LargeurLayout(const QTextLayout& layout) {
    return layout.lineCount() ? layout.lineAt(0).naturalTextWidth() : 0;
}

// The layout of the shortest start of `morceau` that overflows `largeur` (the whole of it when it fits),
// which becomes `morceau`: a long summary cut after a few words is not shaped to its end.
std::unique_ptr<QTextLayout> FaisLayoutDebordant(TexteAttribue& morceau, double largeur) {
    const std::optional<PoliceTexte>& police = morceau.DonneAttributsA(0).police;
    const double taille = police && police->taille > 0 ? police->taille : QGuiApplication::font().pointSizeF();
    // Glyphs are seldom narrower than 0.4 em on average over a line; a point is 4/3 of a pixel on the
    // 96-dpi surfaces the lists paint on (a wrong guess only costs one more try).
    const double em = std::max(1.0, taille) * 4 / 3;
    long longueur = static_cast<long>(std::ceil(std::max(0.0, largeur) / (0.4 * em))) + 2;
    while (longueur < morceau.Longueur()) {
        if (QChar::isHighSurrogate(morceau.DonneTexte().Donnees()[longueur - 1]))
            ++longueur;
        TexteAttribue debut = morceau.SousTexte(0, longueur);
        std::unique_ptr<QTextLayout> layout = FaisLayout(debut);
        if (LargeurLayout(*layout) > largeur) {
            morceau = std::move(debut);
            return layout;
        }
        longueur *= 2;
    }
    return FaisLayout(morceau);
}

// How many characters of the line stay before the token when it is cut to `largeur`: -1 when the
// line fits whole, -2 when even the token does not fit.
long DonneNombreGarde(const QTextLayout& layout, long longueur, double largeurJeton, double largeur) {
    if (LargeurLayout(layout) <= largeur)
        return -1;
    if (largeurJeton > largeur)
        return -2;
    const QTextLine ligne = layout.lineAt(0);
    const double place = largeur - largeurJeton;
    long garde = std::clamp<long>(ligne.xToCursor(place, QTextLine::CursorBetweenCharacters), 0, longueur);
    while (garde > 0 && ligne.cursorToX(static_cast<int>(garde)) > place)
        --garde;
    while (garde + 1 < longueur && ligne.cursorToX(static_cast<int>(garde + 1)) <= place)
        ++garde;
    return garde;
}

} // namespace

std::optional<TexteAttribue> TronqueChaine(const TexteAttribue& morceau, const TexteAttribue& jeton, double largeur) {
    const long garde = DonneNombreGarde(*FaisLayout(morceau), morceau.Longueur(), DonneLargeur(jeton), largeur);
    if (garde == -1)
        return morceau;
    if (garde == -2)
        return std::nullopt;
    TexteAttribue tronque = morceau.SousTexte(0, garde);
    tronque += jeton;
    return tronque;
}

MesuresLigne MesureLigne(const TexteAttribue& texte) {
    MesuresLigne m;
    if (texte.EstVide())
        return m;
    m.hauteur = DonneHauteurLigne(texte, &m.ascendante);
    return m;
}

double DonneLargeur(const TexteAttribue& texte) {
    return texte.EstVide() ? 0 : LargeurLayout(*FaisLayout(texte));
}

long SuggereCoupure(const TexteAttribue& texte, long debut, double largeur) {
    const TexteAttribue reste = texte.SousTexte(debut, texte.Longueur() - debut);
    std::unique_ptr<QTextLayout> layout = FaisLayout(reste);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->clearLayout();
    layout->beginLayout();
    QTextLine ligne = layout->createLine();
    long n = reste.Longueur();
    if (ligne.isValid()) {
        ligne.setLineWidth(std::max(1.0, largeur));
        n = ligne.textLength();
    }
    layout->endLayout();
    return std::max(1L, n);
}

bool DessineChaine(QPainter& peintre, const TexteAttribue& texte, const QRectF& rect, bool tronque,
                   const QColor& couleurTexte) {
    if (texte.EstVide())
        return false;
    double ascendante = 0, descendante = 0;
    DonneHauteurLigne(texte, &ascendante, &descendante);
    const double ligneBase = rect.y() + ascendante;
    // The token is laid out once, only when a line is cut.
    std::unique_ptr<QTextLayout> jeton;
    auto donneJeton = [&]() -> const QTextLayout& {
        if (!jeton) {
            TexteAttribue t(u"\u2026", texte.DonneAttributsA(texte.Longueur() - 1));
            t.RetireAttributs(0, 1, AttributsTexte::kDecalageLigneBase);
            jeton = FaisLayout(t);
        }
        return *jeton;
    };
    double x = rect.x();
    bool resultat = false;
    peintre.save();
    peintre.setPen(couleurTexte);
    long debut = 0;
    while (debut < texte.Longueur()) {
        // The piece runs while the baseline offset stays the same.
        long debutRun = 0, longueurRun = 0;
        const std::optional<double> decalage = texte.DonneAttributsA(debut, &debutRun, &longueurRun).decalageLigneBase;
        long fin = debutRun + longueurRun;
        while (fin < texte.Longueur() && texte.DonneAttributsA(fin, &debutRun, &longueurRun).decalageLigneBase == decalage)
            fin = debutRun + longueurRun;
        TexteAttribue morceau = texte.SousTexte(debut, fin - debut);
        const double place = rect.width() - (x - rect.x());
        std::unique_ptr<QTextLayout> layout = tronque ? FaisLayoutDebordant(morceau, place) : FaisLayout(morceau);
        const QTextLine ligne = layout->lineAt(0);
        long garde = -1;
        if (tronque && LargeurLayout(*layout) > place)
            garde = DonneNombreGarde(*layout, morceau.Longueur(), LargeurLayout(donneJeton()), place);
        resultat = garde != -2;
        if (!resultat)
            break;
        const bool coupe = garde >= 0;
        const long visibles = coupe ? garde : morceau.Longueur();
        const double y = ligneBase - decalage.value_or(0);
        for (const TexteAttribue::Run& run : morceau.DonneRuns()) {
            if (!run.attributs.couleurFond || run.debut >= visibles)
                continue;
            const long finRun = std::min(run.debut + run.longueur, visibles);
            const double x1 = ligne.cursorToX(static_cast<int>(run.debut));
            const double x2 = ligne.cursorToX(static_cast<int>(finRun));
            peintre.save();
            peintre.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            peintre.fillRect(QRectF(x + x1, y - ascendante, x2 - x1, ascendante + descendante),
                             VersQColor(*run.attributs.couleurFond));
            peintre.restore();
        }
        if (!coupe) {
            layout->draw(&peintre, QPointF(x, y - ligne.ascent()));
            x += ligne.naturalTextWidth();
            debut = fin;
            continue;
        }
        // The kept characters, then the token after them: the line is shaped once.
        const double finGarde = ligne.cursorToX(static_cast<int>(garde));
        peintre.save();
        peintre.setClipRect(QRectF(x, rect.y() - rect.height(), finGarde, rect.height() * 3), Qt::IntersectClip);
        layout->draw(&peintre, QPointF(x, y - ligne.ascent()));
        peintre.restore();
        const QTextLine ligneJeton = donneJeton().lineAt(0);
        donneJeton().draw(&peintre, QPointF(x + finGarde, y - ligneJeton.ascent()));
        x += finGarde + ligneJeton.naturalTextWidth();
        break;
    }
    peintre.restore();
    return resultat;
}

double BorneHauteurLigne(const TexteAttribue& texte, double hauteur) {
    const std::optional<StyleParagraphe>& style = texte.DonneAttributsA(0).paragraphe;
    return style && style->hauteurLigneMax > 0 ? std::min(hauteur, style->hauteurLigneMax) : hauteur;
}

void DessineResumay(QPainter& peintre, const TexteAttribue& resumay, const TexteAttribue& source,
                    const QRectF& cadre, int lignes, double ajoutHauteur, const QColor& couleurTexte,
                    bool commeChamp) {
    if (resumay.EstVide() || lignes <= 0)
        return;
    const std::vector<disposition_cellules::MorceauResume> morceaux = disposition_cellules::DecoupeResume(
        resumay.Longueur(), lignes, [&](long debut) { return SuggereCoupure(resumay, debut, cadre.width()); });
    std::vector<double> hauteurs;
    for (const auto& m : morceaux) {
        const TexteAttribue morceau = resumay.SousTexte(m.debut, m.longueur);
        const double hauteur = DonneHauteurLigneAvecInterligne(morceau) + ajoutHauteur;
        hauteurs.push_back(commeChamp ? BorneHauteurLigne(morceau, hauteur) : hauteur);
    }
    disposition_cellules::DisposeLignesResume(
        morceaux, hauteurs, lignes, cadre, DonneLargeur(source), !source.EstVide(),
        [&](long debut, long longueur, const QRectF& rect, bool tronque) {
            return DessineChaine(peintre, resumay.SousTexte(debut, longueur), rect, tronque, couleurTexte);
        },
        [&](const QRectF& rect) { DessineChaine(peintre, source, rect, true, couleurTexte); });
}

bool AppliqueFormeSelectionnee(bool selectionnee, bool ssiFocus, bool aLeFocus, bool fenetreActive,
                               bool parentActive) {
    if (!selectionnee)
        return false;
    return ((!ssiFocus || aLeFocus) && fenetreActive) || parentActive;
}

bool AppliqueFormeSelectionnee(const QStyleOptionViewItem& option, bool ssiFocus) {
    const QWidget* vue = option.widget;
    const QWidget* fenetre = vue ? vue->window() : nullptr;
    const QWidget* parent = fenetre && fenetre->parentWidget() ? fenetre->parentWidget()->window() : nullptr;
    const bool active = (option.state & QStyle::State_Active) != 0;
    return AppliqueFormeSelectionnee((option.state & QStyle::State_Selected) != 0, ssiFocus,
                                     vue ? vue->hasFocus() : true, active, parent && parent->isActiveWindow());
}

} // namespace dessin_chaines

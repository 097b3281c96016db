#include "recherche/DessinChaines.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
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

// The piece cut to `largeur` with the token, or nothing when even the token does not fit.
std::optional<TexteAttribue> Tronque(const TexteAttribue& morceau, const QTextLayout& layout,
                                     const TexteAttribue& jeton, double largeur) {
    if (LargeurLayout(layout) <= largeur)
        return morceau;
    const double largeurJeton = DonneLargeur(jeton);
    if (largeurJeton > largeur)
        return std::nullopt;
    const QTextLine ligne = layout.lineAt(0);
    long garde = 0;
    for (long k = 1; k < morceau.Longueur(); ++k) {
        if (ligne.cursorToX(static_cast<int>(k)) + largeurJeton > largeur)
            break;
        garde = k;
    }
    TexteAttribue tronque = morceau.SousTexte(0, garde);
    tronque += jeton;
    return tronque;
}

} // namespace

std::optional<TexteAttribue> TronqueChaine(const TexteAttribue& morceau, const TexteAttribue& jeton, double largeur) {
    return Tronque(morceau, *FaisLayout(morceau), jeton, largeur);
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
    TexteAttribue jeton(u"\u2026", texte.DonneAttributsA(texte.Longueur() - 1));
    jeton.RetireAttributs(0, 1, AttributsTexte::kDecalageLigneBase);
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
        const TexteAttribue morceau = texte.SousTexte(debut, fin - debut);
        std::unique_ptr<QTextLayout> layout = FaisLayout(morceau);
        std::optional<TexteAttribue> montre = morceau;
        if (tronque) {
            montre = Tronque(morceau, *layout, jeton, rect.width() - (x - rect.x()));
            if (montre && !(*montre == morceau))
                layout = FaisLayout(*montre);
        }
        resultat = montre.has_value();
        if (!montre)
            break;
        const double y = ligneBase - decalage.value_or(0);
        const QTextLine ligne = layout->lineAt(0);
        const bool coupe = !(*montre == morceau);
        const long visibles = coupe ? montre->Longueur() - 1 : morceau.Longueur();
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
        layout->draw(&peintre, QPointF(x, y - ligne.ascent()));
        x += ligne.naturalTextWidth();
        if (coupe)
            break;
        debut = fin;
    }
    peintre.restore();
    return resultat;
}

void DessineResumay(QPainter& peintre, const TexteAttribue& resumay, const TexteAttribue& source,
                    const QRectF& cadre, int lignes, double ajoutHauteur, const QColor& couleurTexte) {
    if (resumay.EstVide() || lignes <= 0)
        return;
    const std::vector<disposition_cellules::MorceauResume> morceaux = disposition_cellules::DecoupeResume(
        resumay.Longueur(), lignes, [&](long debut) { return SuggereCoupure(resumay, debut, cadre.width()); });
    std::vector<double> hauteurs;
    for (const auto& m : morceaux)
        hauteurs.push_back(DonneHauteurLigneAvecInterligne(resumay.SousTexte(m.debut, m.longueur)) + ajoutHauteur);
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

/*
 * Builds the markup interpreters of the two windows and turns attributed text into HTML for Qt
 * labels. InterpreteEnHtml is the whole path: the interpreter makes runs with attributes from the
 * tags, and VersHtmlLibelle writes each run as escaped text wrapped in elements. The interpreters
 * are built once, on first use, and shared by reference.
 */
#include "application/fenetres/BalisageFenetres.h"

#include "fondation/TaillesControle.h"
#include "fondrel/qt/ConversionsQt.h"

namespace {

using Balisage = InterpreteurChaineSemantique;

Balisage::FonctionBalise FonctionExposant() {
    AttributsTexte exposant;
    // The raise is proportional to the small font size: a size of 10 would give 4.
    exposant.decalageLigneBase = 0.4 * kTaillePoliceSystemeMini;
    PoliceTexte police;
    police.taille = kTaillePoliceSystemeMini;
    exposant.police = police;
    return Balisage::CreeFonctionAjouterAttributs(exposant);
}

Balisage::FonctionBalise FonctionCouleur(CouleurRVBA couleur) {
    AttributsTexte attributs;
    attributs.couleur = couleur;
    return Balisage::CreeFonctionAjouterAttributs(attributs);
}

QString Couleur(const CouleurRVBA& c) {
    // CSS wants alpha between 0 and 1, so 255 becomes 1 and 128 about 0.502.
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.rouge).arg(c.vert).arg(c.bleu).arg(c.alpha / 255.0);
}

} // namespace

const InterpreteurChaineSemantique& DonneBalisageModules() {
    static const Balisage balisage = [] {
        Balisage b;
        b.MetsFonction(UniChaine("b"), Balisage::CreeFonctionConvertirFonte([](const PoliceTexte* police) {
                           PoliceTexte grasse;
                           // Starting from the run's own font keeps its other properties and
                           // changes only the weight.
                           if (police)
                               grasse = *police;
                           else
                               grasse.taille = 18;
                           grasse.graisse = PoliceTexte::kGraisseGrasse;
                           return grasse;
                       }));
        b.MetsFonction(UniChaine("sup"), FonctionExposant());
        return b;
    }();
    return balisage;
}

const InterpreteurChaineSemantique& DonneBalisageAPropos() {
    static const Balisage balisage = [] {
        Balisage b;
        b.MetsFonction(UniChaine("sup"), FonctionExposant());
        b.MetsFonction(UniChaine("gris"), FonctionCouleur(CouleurRVBA{128, 128, 128, 255}));
        b.MetsFonction(UniChaine("r"), FonctionCouleur(CouleurRVBA{255, 0, 0, 255}));
        return b;
    }();
    return balisage;
}

// Each run is wrapped from the inside out: styled span, then sup or sub, then link.
QString VersHtmlLibelle(const TexteAttribue& texte) {
    QString html;
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        // Escaping comes before the line breaks are replaced, otherwise the inserted tags would be
        // escaped too: "a<b", newline, "c" becomes "a&lt;b<br/>c".
        QString morceau = VersQString(texte.DonneTexte().SousChaine(run.debut, run.longueur)).toHtmlEscaped();
        morceau.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        const AttributsTexte& a = run.attributs;
        QString style;
        if (a.police) {
            if (a.police->EstGrasse())
                style += QStringLiteral("font-weight:bold;");
            if (a.police->italique)
                style += QStringLiteral("font-style:italic;");
            // A size of zero or less writes no font-size, which leaves the label's own size in
            // force.
            if (a.police->taille > 0)
                style += QStringLiteral("font-size:%1pt;").arg(a.police->taille);
            if (!a.police->famille.EstVide())
                style +=
                    QStringLiteral("font-family:'%1';").arg(VersQString(a.police->famille).toHtmlEscaped());
        }
        if (a.couleur)
            style += QStringLiteral("color:%1;").arg(Couleur(*a.couleur));
        if (a.souligne.value_or(false))
            style += QStringLiteral("text-decoration:underline;");
        if (!style.isEmpty())
            morceau = QStringLiteral("<span style=\"%1\">%2</span>").arg(style, morceau);
        // Only the sign of the offset counts here: above zero gives sup, below zero gives sub, and
        // zero or no offset gives neither. The exact height is left to Qt.
        if (a.decalageLigneBase && *a.decalageLigneBase > 0)
            morceau = QStringLiteral("<sup>%1</sup>").arg(morceau);
        else if (a.decalageLigneBase && *a.decalageLigneBase < 0)
            morceau = QStringLiteral("<sub>%1</sub>").arg(morceau);
        if (a.lien)
            morceau =
                QStringLiteral("<a href=\"%1\">%2</a>").arg(VersQString(*a.lien).toHtmlEscaped(), morceau);
        html += morceau;
    }
    return html;
}

QString InterpreteEnHtml(const InterpreteurChaineSemantique& balisage, const UniChaine& texte) {
    return VersHtmlLibelle(balisage.InterpreteSansErreur(texte));
}

/*
 * Turns small pieces of HTML into attributed text by letting a QTextDocument parse them. The three
 * public functions share LisHTML, which drops embedded objects and passes each run's attributes
 * through an optional adjustment. The two "Rapide" functions use it to reduce fonts to weight and
 * slant, then lay one paragraph style over the whole text if asked; AttrStringPourHTML keeps the
 * attributes as read.
 */
#include "fondation/qt/AttrStringPourHTMLRapide.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QApplication>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <functional>

namespace {

// A document that loads nothing: a note names no resource the program would fetch.
class DocumentSansRessources : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// The HTML read, without embedded objects; `ajuste` changes each run's attributes on the way.
TexteAttribue LisHTML(const UniChaine& html, const std::function<void(AttributsTexte&)>& ajuste) {
    if (html.EstVide())
        return {};
    DocumentSansRessources document;
    document.setHtml(VersQString(html));
    const TexteAttribue lu = DepuisQTextDocument(document);
    // Embedded objects (images) stand as U+FFFC: the text goes without them.
    TexteAttribue texte;
    // A run's debut and longueur index these UTF-16 units.
    const std::u16string& unites = lu.DonneTexte().u16();
    for (const TexteAttribue::Run& run : lu.DonneRuns()) {
        std::u16string morceau;
        for (long i = run.debut; i < run.debut + run.longueur; ++i)
            if (unites[static_cast<std::size_t>(i)] != u'\uFFFC')
                morceau.push_back(unites[static_cast<std::size_t>(i)]);
        // A run made of objects alone disappears; one such as "a", U+FFFC, "b" becomes "ab".
        if (morceau.empty())
            continue;
        AttributsTexte attributs = run.attributs;
        if (ajuste)
            ajuste(attributs);
        texte.AjouteFin(UniChaine(morceau), attributs);
    }
    return texte;
}

// Only the markup's weight and slant, at `taille` (0: the view's size), in the view's family.
void GardeGraisseEtPente(AttributsTexte& attributs, double taille) {
    // Starts from a blank font, so the family and size from the HTML are lost; colours and other
    // attributes of the run are not touched.
    PoliceTexte police;
    police.taille = taille;
    if (attributs.police) {
        police.graisse = attributs.police->graisse;
        police.italique = attributs.police->italique;
    }
    // Nothing left to say: without a font in the run, the view's own applies.
    if (police == PoliceTexte())
        attributs.police.reset();
    else
        attributs.police = police;
    attributs.paragraphe.reset();
}

} // namespace

TexteAttribue AttrStringPourHTMLRapide(const UniChaine& html, double espaceParagraphe, double retrait) {
    TexteAttribue texte = LisHTML(html, [](AttributsTexte& a) { GardeGraisseEtPente(a, 0); });
    // Two zeros mean no paragraph style at all, rather than a style full of zeros.
    if (!texte.EstVide() && (espaceParagraphe != 0 || retrait != 0)) {
        AttributsTexte paragraphe;
        StyleParagraphe style;
        style.espaceApres = espaceParagraphe;
        style.retraitPremiereLigne = retrait;
        style.retraitGauche = retrait;
        paragraphe.paragraphe = style;
        texte.AjouteAttributs(0, texte.Longueur(), paragraphe);
    }
    return texte;
}

TexteAttribue AttrStringPourHTML(const UniChaine& html) {
    // No adjustment: fonts and paragraph styles stay as the document gave them.
    return LisHTML(html, nullptr);
}

TexteAttribue AttrStringPourHTMLMenuItemRapide(const UniChaine& html, double taille, int coupure) {
    if (taille <= 0) {
        const QFont menus = QApplication::font("QMenu");
        // A menu font set in pixels has no positive point size; taille is then 0 and the runs get
        // no size of their own.
        taille = menus.pointSizeF() > 0 ? menus.pointSizeF() : 0;
    }
    TexteAttribue texte = LisHTML(html, [taille](AttributsTexte& a) {
        GardeGraisseEtPente(a, taille);
        // Every run, bold or not, at the menu's size.
        if (!a.police && taille > 0) {
            PoliceTexte police;
            police.taille = taille;
            a.police = police;
        }
    });
    // The range is checked before the cast to the enumeration; a value outside it leaves the text
    // without a paragraph style.
    if (!texte.EstVide() && coupure >= StyleParagraphe::kCoupureMots && coupure <= StyleParagraphe::kTronqueMilieu) {
        AttributsTexte paragraphe;
        StyleParagraphe style;
        style.coupure = static_cast<StyleParagraphe::eCoupure>(coupure);
        paragraphe.paragraphe = style;
        texte.AjouteAttributs(0, texte.Longueur(), paragraphe);
    }
    return texte;
}

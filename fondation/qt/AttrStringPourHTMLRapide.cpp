#include "fondation/qt/AttrStringPourHTMLRapide.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace {

// A document that loads nothing: a note names no resource the program would fetch.
class DocumentSansRessources : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

TexteAttribue AttrStringPourHTMLRapide(const UniChaine& html, double espaceParagraphe, double retrait) {
    if (html.EstVide())
        return {};
    DocumentSansRessources document;
    document.setHtml(VersQString(html));
    TexteAttribue lu = DepuisQTextDocument(document);
    // Embedded objects (images) stand as U+FFFC: the note goes without them.
    TexteAttribue texte;
    const std::u16string& unites = lu.DonneTexte().u16();
    for (const TexteAttribue::Run& run : lu.DonneRuns()) {
        std::u16string morceau;
        for (long i = run.debut; i < run.debut + run.longueur; ++i)
            if (unites[static_cast<std::size_t>(i)] != u'\uFFFC')
                morceau.push_back(unites[static_cast<std::size_t>(i)]);
        if (morceau.empty())
            continue;
        AttributsTexte attributs = run.attributs;
        // The view's font, with the markup's weight and slant only.
        if (attributs.police) {
            PoliceTexte police;
            police.graisse = attributs.police->graisse;
            police.italique = attributs.police->italique;
            if (police == PoliceTexte())
                attributs.police.reset();
            else
                attributs.police = police;
        }
        attributs.paragraphe.reset();
        texte.AjouteFin(UniChaine(morceau), attributs);
    }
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

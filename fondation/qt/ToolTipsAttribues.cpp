/*
 * Stores texts with attributes on a widget and shows them as one rich-text tool tip. The first
 * text added to a view creates a child object that keeps the list and filters the view's events;
 * later calls find it again by name. When the mouse rests, the filter joins the texts that hold at
 * that point and hands their HTML to QToolTip. Slider texts bypass that list and go straight to
 * the slider.
 */
#include "fondation/qt/ToolTipsAttribues.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "vitrane/DCSliderAvecToolTips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include <optional>

namespace {

// GardienToolTips declares no Q_OBJECT, so a search by type does not tell it from other child
// objects. This name does: no other direct child of the view may carry it.
constexpr char kNomGardien[] = "tolvane.toolTipsAttribues";

// Holds the tool tips of one view and shows them; a child of the view, so it goes with it.
class GardienToolTips : public QObject {
public:
    explicit GardienToolTips(QWidget& vue) : QObject(&vue) {
        setObjectName(QString::fromLatin1(kNomGardien));
        vue.installEventFilter(this);
    }

    struct ToolTip {
        TexteAttribue texte;
        std::optional<QRect> cellule; // none: the whole view
    };
    std::vector<ToolTip> mesTextes;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // Returning false passes the event on, so a view whose list was cleared shows its plain
        // tool tip again.
        if (evenement->type() != QEvent::ToolTip || mesTextes.empty() || objet != parent())
            return false;
        auto* aide = static_cast<QHelpEvent*>(evenement);
        auto* vue = static_cast<QWidget*>(objet);
        const QString html = DonneHtmlToolTipsAttribues(*vue, aide->pos());
        if (html.isEmpty()) {
            // Returning true keeps the view's plain tool tip from showing; the ignored event can
            // still go on to the parent widget.
            QToolTip::hideText();
            evenement->ignore();
            return true;
        }
        // Within the cell under the mouse, so that the next cell shows its own.
        QRect zone = vue->rect();
        // Where cells overlap, the texts of each are shown but the last one added sets the zone.
        for (const ToolTip& t : mesTextes)
            if (t.cellule && t.cellule->contains(aide->pos()))
                zone = *t.cellule;
        QToolTip::showText(aide->globalPos(), html, vue, zone);
        return true;
    }
};

GardienToolTips* DonneGardien(const QWidget& vue) {
    return vue.findChild<GardienToolTips*>(QString::fromLatin1(kNomGardien), Qt::FindDirectChildrenOnly);
}

} // namespace

QString DonneHtmlToolTip(const TexteAttribue& texte) {
    // An empty QTextDocument still yields HTML markup, while the event filter takes an empty
    // string to mean that there is nothing to show.
    if (texte.EstVide())
        return QString();
    QTextDocument document;
    RemplisQTextDocument(document, texte);
    return document.toHtml();
}

void ajouteToolTipAttribuay(QWidget& vue, const TexteAttribue& texte) {
    GardienToolTips* gardien = DonneGardien(vue);
    if (!gardien)
        gardien = new GardienToolTips(vue);
    gardien->mesTextes.push_back({texte, std::nullopt});
}

void ajouteToolTipAttribuayPourCellule(QWidget& vue, const TexteAttribue& texte, const QRect& cellule) {
    GardienToolTips* gardien = DonneGardien(vue);
    if (!gardien)
        gardien = new GardienToolTips(vue);
    gardien->mesTextes.push_back({texte, cellule});
}

void enleveTousLesToolTipsAttribues(QWidget& vue) {
    if (GardienToolTips* gardien = DonneGardien(vue))
        gardien->mesTextes.clear();
}

std::vector<TexteAttribue> DonneToolTipsAttribues(const QWidget& vue) {
    std::vector<TexteAttribue> textes;
    if (const GardienToolTips* gardien = DonneGardien(vue))
        for (const auto& t : gardien->mesTextes)
            textes.push_back(t.texte);
    return textes;
}

namespace {

QString DonneHtmlDe(const std::vector<TexteAttribue>& textes) {
    // One document, one paragraph per tool tip.
    TexteAttribue tout;
    for (const TexteAttribue& texte : textes) {
        if (texte.EstVide())
            continue;
        // Separates only texts that are not empty, so an empty one leaves no blank paragraph.
        if (!tout.EstVide())
            tout.AjouteFin(UniChaine(u"\n"));
        tout.AjouteFin(texte);
    }
    return DonneHtmlToolTip(tout);
}

} // namespace

QString DonneHtmlToolTipsAttribues(const QWidget& vue) {
    return DonneHtmlDe(DonneToolTipsAttribues(vue));
}

QString DonneHtmlToolTipsAttribues(const QWidget& vue, const QPoint& point) {
    std::vector<TexteAttribue> textes;
    if (const GardienToolTips* gardien = DonneGardien(vue))
        for (const auto& t : gardien->mesTextes)
            if (!t.cellule || t.cellule->contains(point))
                textes.push_back(t.texte);
    return DonneHtmlDe(textes);
}

void setAttributedToolTip(DCSliderAvecToolTips& curseur, const TexteAttribue& texte) {
    // The slider's own tool tip, so that its tick marks' may take its place.
    curseur.setToolTip(DonneHtmlToolTip(texte));
}

void setAttributedToolTipPourTickIndex(DCSliderAvecToolTips& curseur, const TexteAttribue& texte,
                                       int graduation) {
    curseur.MetsToolTipGraduation(graduation, DonneHtmlToolTip(texte));
}

void appliquerStyle(TexteAttribue& texte, const AttributsTexte& style, const UniChaine& balise) {
    const std::u16string ouvrante = u"<" + std::u16string(balise.Vue()) + u">";
    const std::u16string fermante = u"</" + std::u16string(balise.Vue()) + u">";
    std::size_t depart = 0;
    while (true) {
        // Taken anew on each turn, since the removals below change the text.
        const std::u16string_view vue = texte.DonneTexte().Vue();
        const std::size_t o = vue.find(ouvrante, depart);
        if (o == std::u16string_view::npos)
            return;
        const std::size_t f = vue.find(fermante, o + ouvrante.size());
        if (f == std::u16string_view::npos)
            return;
        const long debut = static_cast<long>(o + ouvrante.size());
        texte.AjouteAttributs(debut, static_cast<long>(f) - debut, style);
        // The closing tag goes first, so that o still points at the opening one. With a one-letter
        // tag opening at 1 and closing at 6, the attributes cover 2 characters from 4, and the
        // search resumes at 6 - 3 = 3, just after the styled text.
        texte.Supprime(static_cast<long>(f), static_cast<long>(fermante.size()));
        texte.Supprime(static_cast<long>(o), static_cast<long>(ouvrante.size()));
        depart = f - ouvrante.size();
    }
}

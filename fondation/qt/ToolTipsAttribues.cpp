#include "fondation/qt/ToolTipsAttribues.h"

#include "fondation/qt/TexteAttribueQt.h"

#include <QEvent>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr char kNomGardien[] = "tolvane.toolTipsAttribues";

// Holds the tool tips of one view and shows them; a child of the view, so it goes with it.
class GardienToolTips : public QObject {
public:
    explicit GardienToolTips(QWidget& vue) : QObject(&vue) {
        setObjectName(QString::fromLatin1(kNomGardien));
        vue.installEventFilter(this);
    }

    std::vector<TexteAttribue> mesTextes;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::ToolTip || mesTextes.empty() || objet != parent())
            return false;
        auto* aide = static_cast<QHelpEvent*>(evenement);
        auto* vue = static_cast<QWidget*>(objet);
        QToolTip::showText(aide->globalPos(), DonneHtmlToolTipsAttribues(*vue), vue, vue->rect());
        return true;
    }
};

GardienToolTips* DonneGardien(const QWidget& vue) {
    return vue.findChild<GardienToolTips*>(QString::fromLatin1(kNomGardien), Qt::FindDirectChildrenOnly);
}

} // namespace

QString DonneHtmlToolTip(const TexteAttribue& texte) {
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
    gardien->mesTextes.push_back(texte);
}

void enleveTousLesToolTipsAttribues(QWidget& vue) {
    if (GardienToolTips* gardien = DonneGardien(vue))
        gardien->mesTextes.clear();
}

std::vector<TexteAttribue> DonneToolTipsAttribues(const QWidget& vue) {
    const GardienToolTips* gardien = DonneGardien(vue);
    return gardien ? gardien->mesTextes : std::vector<TexteAttribue>();
}

QString DonneHtmlToolTipsAttribues(const QWidget& vue) {
    // One document, one paragraph per tool tip.
    TexteAttribue tout;
    for (const TexteAttribue& texte : DonneToolTipsAttribues(vue)) {
        if (texte.EstVide())
            continue;
        if (!tout.EstVide())
            tout.AjouteFin(UniChaine(u"\n"));
        tout.AjouteFin(texte);
    }
    return DonneHtmlToolTip(tout);
}

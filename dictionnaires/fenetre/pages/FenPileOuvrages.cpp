/*
 * Makes page views on demand, keeps them, and swaps the one on display in the page area. A
 * dictionary type goes through a switch to a kind of page; the kind indexes both the class table
 * and the slots of pages already made, and the factory is asked only while a slot is empty. Making
 * and selecting are separate steps: a page is made hidden, and selecting it hides the area's other
 * widgets, shows its view and hands it the stored zoom.
 */
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"

#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/IOuvrageView.h"
#include "fondation/qt/FabriqueVuesPages.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {

struct ClassePage {
    const char* classe;
    bool repli;
};

// In the order of FenPileOuvrages::ePage.
constexpr ClassePage kClasses[FenPileOuvrages::kNbPages] = {
    // The quotations and history: the definitions page's class in its layout without details panel.
    {"ChampLexicalViewController", true},         {"DefinitionsLocutionsViewController.CitationsHistorique", true},
    {"ConjugaisonViewController", true},          {"CooccurrencesViewController", true},
    {"DefinitionsLocutionsViewController", true}, {"FamillesViewController", true},
    {"IllustrationsViewController", false},       {"RechercheAvanceeViewController", false},
    {"SynonymesViewController", true},            {"WikipediaViewController", false},
};

constexpr const char* kClassePageDeBase = "OuvrageViewController";

} // namespace

const char* FenPileOuvrages::DonneClasse(ePage page) { return page < kNbPages ? kClasses[page].classe : nullptr; }

bool FenPileOuvrages::ARepliSurPageDeBase(ePage page) { return page < kNbPages && kClasses[page].repli; }

// Several types can share a page: 2 and 3 both give kSynonymes. The kNbPages given for the rest is
// one past the last table index, which DonnePage turns into null.
FenPileOuvrages::ePage FenPileOuvrages::DonnePagePourType(int type) {
    switch (type) {
    case 2:
    case 3:
        return kSynonymes;
    case 5:
        return kCooccurrences;
    case 6:
        return kFamilles;
    case 8:
    case 9:
        return kCitationsHistorique;
    case 10:
        return kWikipedia;
    case 12:
        return kIllustrations;
    case 13:
        return kConjugaisons;
    case 14:
        return kChampsLexicaux;
    case 15:
    case 16:
        return kRecherche;
    case 17:
        return kDefinitionsLocutions;
    default:
        return kNbPages;
    }
}

FenPileOuvrages::FenPileOuvrages(FenDictionnairesCocoa* fenetre, QWidget* parent)
    : ctrlFen(fenetre), pileOuvragesView(new QWidget(parent)), maDisposition(new QVBoxLayout(pileOuvragesView)) {
    pileOuvragesView->setObjectName(QStringLiteral("pileOuvragesView"));
    maDisposition->setContentsMargins(0, 0, 0, 0);
    maDisposition->setSpacing(0);
}

// The page views own their widgets: deleting one takes it out of the page area.
FenPileOuvrages::~FenPileOuvrages() = default;

IOuvrageView* FenPileOuvrages::DonnePage(ePage quelle) {
    if (quelle >= kNbPages)
        return nullptr;
    Page& page = mesPages[quelle];
    if (page.ouvrage)
        return page.ouvrage;
    IFabriqueVuesPages* fabrique = DonneFabriqueVuesPages();
    if (!fabrique)
        return nullptr;
    std::unique_ptr<IVuePage> vue = fabrique->CreeVuePage(kClasses[quelle].classe, pileOuvragesView);
    // Only a null view leads to the base page. A view that was made but is no IOuvrageView gives
    // null below, without a second try.
    if (!vue && kClasses[quelle].repli)
        vue = fabrique->CreeVuePage(kClassePageDeBase, pileOuvragesView);
    auto* ouvrage = dynamic_cast<IOuvrageView*>(vue.get());
    if (!ouvrage)
        return nullptr;
    // A child of the page area would appear together with it unless hidden explicitly;
    // selectViewController shows it later.
    if (QWidget* widget = vue->DonneVue())
        widget->hide();
    ouvrage->setCtrlFen(ctrlFen);
    // Both fields name the same object: `vue` owns it, `ouvrage` is its other interface. They are
    // filled only after every check has passed, so a failed attempt leaves the slot empty and the
    // next call tries again.
    page.vue = std::move(vue);
    page.ouvrage = ouvrage;
    return ouvrage;
}

IOuvrageView* FenPileOuvrages::afficheurPourTypeDico(int type) { return DonnePage(DonnePagePourType(type)); }

void FenPileOuvrages::selectViewController(IOuvrageView* page) {
    // The area's pointer turns null if the window's widgets are destroyed first; the selection
    // then stays as it was.
    if (page != mySelectedViewController && pileOuvragesView) {
        // Over a copy: taking a widget out changes the list.
        const QList<QWidget*> anciennes = pileOuvragesView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* ancienne : anciennes) {
            maDisposition->removeWidget(ancienne);
            ancienne->hide();
        }
        mySelectedViewController = page;
        if (QWidget* vue = page ? page->DonneVue() : nullptr) {
            if (vue->parentWidget() != pileOuvragesView)
                vue->setParent(pileOuvragesView);
            maDisposition->addWidget(vue);
            vue->show();
            if (listeOuvrages)
                QWidget::setTabOrder(listeOuvrages, vue);
        }
        // 0 keeps the stored zoom and sends it to the page just selected, which missed any change
        // made while another was visible. It has to follow the assignment of
        // mySelectedViewController, the page it is sent to.
        setTextSizeMultiplier(0);
    }
    if (ctrlFen)
        ctrlFen->metsFocusSurOuvrage();
}

void FenPileOuvrages::setTextSizeMultiplier(double facteur) {
    if (facteur > 0)
        myTextSizeMultiplier = facteur;
    if (mySelectedViewController)
        mySelectedViewController->MetsFacteurTexte(myTextSizeMultiplier);
}

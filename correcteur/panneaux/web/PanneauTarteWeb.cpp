/*
 * Keeps a pie and a legend page in step with rows that a subclass reads from the controller. The
 * first setFiltre builds the widgets and starts the page load; drawing waits until pageChargee has
 * raised monWebViewPret. Each refresh then reads the rows afresh, turns them into a plan, and
 * fills both the slices and the page from that one plan. A pick in the pie or in the page ends in
 * tarteSelectionWillChange, which stores the index, tells the controller if the panel is visible,
 * and redraws.
 */
#include "correcteur/panneaux/web/PanneauTarteWeb.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/web/PagePanneauDetails.h"
#include "fondation/qt/Boutons.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCTarte.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

DCPointeDeTarte::eEtiquette EtiquetteTarte(plan_tarte::eEtiquette e) {
    switch (e) {
    case plan_tarte::eEtiquette::kPourcentage:
        return DCPointeDeTarte::DCPointeDeTarteEtiquettePourcentage;
    case plan_tarte::eEtiquette::kChaineEtPourcentage:
        return DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtPourcentage;
    case plan_tarte::eEtiquette::kCardinalite:
        return DCPointeDeTarte::DCPointeDeTarteEtiquetteCardinalite;
    case plan_tarte::eEtiquette::kChaineEtCardinalite:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtCardinalite;
}

// Reads red, green and blue from the low 24 bits, high byte first: 0xFF8000 gives 255, 128, 0.
// Bits above these are masked away.
QColor Couleur(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The "%" toggle stands this far inside the pie's right edge.
constexpr int kMargeBouton = 6;

} // namespace

PanneauTarteWeb::PanneauTarteWeb(const QString& nomPage, unsigned bulle, QWidget* parent)
    : PanneauDetails(parent), monNomPage(nomPage), maBulle(bulle) {}

PanneauTarteWeb::~PanneauTarteWeb() = default;

void PanneauTarteWeb::setFiltre(const Prisme* filtre) {
    PanneauDetails::setFiltre(filtre);
    // Construction waits for the first filter because construis calls proxy(), which is pure
    // virtual in this class and cannot be reached from its constructor. Later filters keep the
    // same widgets and page.
    if (!maTarte)
        construis();
}

void PanneauTarteWeb::construis() {
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(6, 6, 6, 6);
    disposition->setSpacing(4);
    maTarte = new DCTarte(this);
    maTarte->setMinimumHeight(200);
    maTarte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Stretch factors 3 and 2 share the height between the pie and the page, within the pie's
    // 200-pixel minimum.
    disposition->addWidget(maTarte, 3);
    monWebView = PagePanneauDetails::CreeVue(this, this);
    maPage = static_cast<PagePanneauDetails*>(monWebView->page());
    // Nothing may be dropped on the page.
    monWebView->setAcceptDrops(false);
    disposition->addWidget(monWebView, 2);

    monBoutonPourcentage =
        BoutonPourcentage::creerBoutonPourcentage(maBulle, this, SLOT(afficherPourcentageCardinalite()));
    // Changing a widget's parent hides it, hence the show() that follows. As a child of the pie,
    // the button is placed in the pie's own coordinates.
    monBoutonPourcentage->setParent(maTarte);
    monBoutonPourcentage->show();
    placeBouton();
    maTarte->installEventFilter(this);

    connect(maTarte, &DCTarte::selectionWillChange, this, &PanneauTarteWeb::tarteSelectionWillChange);
    connect(maPage, &PagePanneauDetails::pageChargee, this, &PanneauTarteWeb::pageChargee);
    // The signals are connected and the object exposed before the load starts, so the page finds
    // "correcteur" when its scripts run and its end of loading is not missed.
    maPage->exposeObjet(QStringLiteral("correcteur"), proxy());
    maPage->chargeRessource(monNomPage);
}

// Only x is computed; y stays as it is. With a pie 300 wide and a button 40 wide, x is 300 - 40 -
// 6 = 254.
void PanneauTarteWeb::placeBouton() {
    if (monBoutonPourcentage && maTarte)
        monBoutonPourcentage->move(maTarte->width() - monBoutonPourcentage->width() - kMargeBouton,
                                   monBoutonPourcentage->y());
}

bool PanneauTarteWeb::eventFilter(QObject* objet, QEvent* evenement) {
    // The toggle keeps to the pie's right edge.
    if (objet == maTarte && evenement->type() == QEvent::Resize)
        placeBouton();
    // The resize is only observed: the base class decides whether the event goes on to the pie.
    return PanneauDetails::eventFilter(objet, evenement);
}

void PanneauTarteWeb::pageChargee() {
    if (monWebViewPret)
        return;
    // The flag goes up before the selection below, whose notice calls rafraichirAffichage, which
    // draws only when it is set. The direct refresh comes first so that slice 0 exists when it is
    // selected. A later load of the page changes nothing.
    monWebViewPret = true;
    rafraichirAffichageInterne();
    // The first row (through the pie's notice, as a click would).
    maTarte->setSelectedIndex(0);
}

void PanneauTarteWeb::rafraichirAffichage() {
    PanneauDetails::rafraichirAffichage();
    // A refresh skipped here loses nothing, since pageChargee reads the current rows when it
    // draws.
    if (monWebViewPret)
        rafraichirAffichageInterne();
}

int PanneauTarteWeb::nombreLignes() const {
    // donneStats may use the controller without checking it, so its absence is handled here and
    // counts as no rows.
    if (!ctrlCorrecteur())
        return 0;
    StatsCategories stats;
    donneStats(stats);
    return static_cast<int>(stats.rangees.size());
}

void PanneauTarteWeb::rafraichirAffichageInterne() {
    if (!ctrlCorrecteur() || !maTarte)
        return;
    StatsCategories stats;
    donneStats(stats);
    plan_tarte::Options o = options();
    // The subclass sets its own options; the toggle and the selected index belong to this class
    // and are written over whatever it returned.
    o.pourcentages = monAfficherPourcentages;
    o.indexSelectionne = monIndexSelectionnay;
    const plan_tarte::Plan plan = plan_tarte::Planifie(stats, o);

    maPage->appelle(QStringLiteral("initTarte"), {});
    const int nbPointes = static_cast<int>(plan.pointes.size());
    for (int i = 0; i < nbPointes; ++i) {
        const plan_tarte::Pointe& p = plan.pointes[static_cast<std::size_t>(i)];
        DCPointeDeTarte* pointe = maTarte->pretePointe(i);
        // Slices already in the pie are refilled in place, and new ones are added only past
        // monNbPointes. With 3 slices and a plan of 5, indexes 0 to 2 are reused, 3 and 4 are
        // added, and the count becomes 5.
        if (!pointe || i >= monNbPointes) {
            pointe = maTarte->ajoutePointe(std::make_unique<DCPointeDeTarte>(Couleur(p.couleur)));
            ++monNbPointes;
        }
        pointe->setCouleur(Couleur(p.couleur));
        pointe->setChaine(VersQString(p.nom));
        maTarte->setValeurDeLaPointe(p.valeur, i);
        pointe->setEtiquette(EtiquetteTarte(p.etiquette));
        pointeRemplie(i, p);
    }
    // The page is filled from plan.lignes, the pie from plan.pointes: the two lists are walked
    // separately, and each row carries its own index instead of its place in the loop.
    for (const plan_tarte::LignePage& l : plan.lignes) {
        std::vector<sdd::Valeur> arguments{sdd::Valeur(l.index), sdd::Valeur(l.couleur.c_str()),
                                           sdd::Valeur(l.nom), sdd::Valeur(l.texte),
                                           sdd::Valeur(l.selectionnee)};
        // Arguments go by position, so the optional flag must stay after the five fixed ones.
        if (pageAvecDansTarte())
            arguments.emplace_back(l.dansTarte);
        maPage->appelle(QStringLiteral("setPointe"), arguments);
    }
    maPage->appelle(QStringLiteral("setChaineTotal"),
                    {sdd::Valeur(CtrlCorrecteurImpl::DonneChaineTotal(plan.sommeValeurs))});
    appelsSupplementaires();
    // The slices past those just filled go, from the end.
    while (monNbPointes > nbPointes) {
        // The count drops first because the last slice sits at count - 1: going from 5 slices to 3
        // removes index 4, then index 3.
        --monNbPointes;
        maTarte->enlevePointe(maTarte->pretePointe(monNbPointes));
    }
    placeBouton();
    monBoutonPourcentage->raise();
    maTarte->update();
}

void PanneauTarteWeb::activerPointeDeTarte(int index) {
    if (!maTarte || !plan_tarte::IndexValide(index, nombreLignes()))
        return;
    // Nothing is stored here: monIndexSelectionnay changes only in tarteSelectionWillChange, when
    // the pie announces the selection. With 12 rows, -1 to 11 get this far and 12 does not.
    maTarte->setSelectedIndex(index);
}

void PanneauTarteWeb::tarteSelectionWillChange(int index) {
    // The rows may have changed since the pie was drawn: an index that is no row goes nowhere.
    if (!plan_tarte::IndexValide(index, nombreLignes()))
        return;
    monIndexSelectionnay = index;
    // A panel no longer shown (its page loaded late, after another prism was chosen) keeps the row
    // for when it shows again, but does not take the corrector back to its prism.
    if (isVisible())
        selectionneDansControleur(index);
    // The index must be stored by now, since the redraw passes it to the plan to mark the selected
    // row.
    rafraichirAffichage();
}

void PanneauTarteWeb::afficherPourcentageCardinalite() {
    monAfficherPourcentages = !monAfficherPourcentages;
    rafraichirAffichage();
}

void PanneauTarteWeb::mousePressEvent(QMouseEvent* evenement) {
    // Only a click on the panel itself: the pie's background and the page are theirs.
    if (maTarte && !childAt(evenement->position().toPoint()))
        maTarte->setSelectedIndex(-1);
    PanneauDetails::mousePressEvent(evenement);
}

// The stored index is checked against the current rows, and one that no longer fits is kept but
// not sent. A panel taken out of its parent also gets a ParentChange; the parentWidget() test
// keeps it silent then.
void PanneauTarteWeb::renvoieSelection() {
    if (ctrlCorrecteur() && parentWidget() && plan_tarte::IndexValide(monIndexSelectionnay, nombreLignes()))
        selectionneDansControleur(monIndexSelectionnay);
}

bool PanneauTarteWeb::event(QEvent* evenement) {
    // The base class handles the event first, and its result is returned whatever the selection
    // does.
    const bool resultat = PanneauDetails::event(evenement);
    if (evenement->type() == QEvent::ParentChange)
        renvoieSelection();
    return resultat;
}

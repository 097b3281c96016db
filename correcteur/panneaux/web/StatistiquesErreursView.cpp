/*
 * Shows error or alert classes as two histograms, each paired with a legend page and a proxy.
 * monPrismeCourant drives everything: a click on a bar, a legend entry or the switch changes it,
 * transmetsClicPrisme passes it to the controller, and rafraichirAffichage then reads both
 * distributions again. These are kept as members, so that the pages can be drawn from them once
 * both have loaded and a clicked index can be turned back into a class. The order of a
 * distribution is therefore shared by the bars, the legend entries and the click handling.
 */
#include "correcteur/panneaux/web/StatistiquesErreursView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/panneaux/web/RepartitionErreurs.h"
#include "correcteur/panneaux/web/CorrecteurProxy.h"
#include "correcteur/panneaux/web/PagePanneauDetails.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCHistogramme.h"
#include "vitrane/FontesNommees.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

constexpr const char* kContexteBouton = "Statistiques : classes d'erreurs ou d'alertes";

// The legends' least height: a few classes without scrolling.
constexpr int kHauteurLegende = 110;

// Only prepares the view. The constructor starts the load later, once the page's signal is
// connected, and the proxy is already exposed by then.
QWebEngineView* CreeLegende(StatistiquesErreursView* panneau, CorrecteurProxy* proxy) {
    QWebEngineView* vue = PagePanneauDetails::CreeVue(panneau, panneau);
    vue->setMinimumSize(120, kHauteurLegende);
    vue->setAcceptDrops(false); // nothing may be dropped on the pages
    auto* page = static_cast<PagePanneauDetails*>(vue->page());
    page->exposeObjet(QStringLiteral("correcteur"), proxy);
    return vue;
}

} // namespace

StatistiquesErreursView::StatistiquesErreursView(QWidget* parent)
    : PanneauDetails(parent), monPrismeCourant(Prisme::FiltreRegroupementsErreurs()) {
    monHistogrammePrincipal = new DCHistogramme(this);
    monHistogrammeSecondaire = new DCHistogramme(this);
    initHistogramme(monHistogrammePrincipal);
    initHistogramme(monHistogrammeSecondaire);
    // Both histograms share one handler. Capturing h by value gives each connection its own
    // histogram, and the true argument makes the handler read the modifier keys.
    for (DCHistogramme* h : {monHistogrammePrincipal, monHistogrammeSecondaire})
        connect(h, &DCHistogramme::clicked, this, [this, h] { clicSurBoutonSurligneErrStats(h, true); });

    // Each proxy is tied to one histogram, which tells the click handler which distribution an
    // index belongs to.
    monProxyPrincipal = new CorrecteurProxy(this);
    monProxyPrincipal->setStatistiquesErreursView(this);
    monProxyPrincipal->setHistogramme(monHistogrammePrincipal);
    monProxySecondaire = new CorrecteurProxy(this);
    monProxySecondaire->setStatistiquesErreursView(this);
    monProxySecondaire->setHistogramme(monHistogrammeSecondaire);
    monWVPrincipal = CreeLegende(this, monProxyPrincipal);
    monWVSecondaire = CreeLegende(this, monProxySecondaire);

    monLabelPrincipal = new QLabel(this);
    monLabelPrincipal->setFont(FonteAvecNom(UniChaine::DepuisUTF8("HelveticaNeue"), 0, 14.0));
    monLabelDetail = new QLabel(this);
    monLabelDetail->setFont(FonteAvecNom(UniChaine::DepuisUTF8("HelveticaNeue"), 0, 13.0));
    monBoutonTypeDetect = new QButtonGroup(this);
    monBoutonTypeDetect->setExclusive(true);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    for (int segment = 0; segment < 2; ++segment) {
        auto* bouton = new QToolButton(this);
        bouton->setCheckable(true);
        bouton->setAutoRaise(false);
        // The segment number becomes the button's id: 0 for errors, 1 for alerts. The texts, the
        // refresh and the click handler all rely on these ids.
        monBoutonTypeDetect->addButton(bouton, segment);
        segments->addWidget(bouton);
    }
    monBoutonTypeDetect->button(0)->setChecked(true);
    // idClicked reports clicks and not setChecked, so rafraichirAffichage can move the switch
    // without sending another prism to the controller.
    connect(monBoutonTypeDetect, &QButtonGroup::idClicked, this,
            &StatistiquesErreursView::clicSurBoutonTypeDetect);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 12, 12, 12);
    colonne->setSpacing(8);
    auto* entete = new QHBoxLayout;
    entete->addWidget(monLabelPrincipal, 1);
    entete->addLayout(segments);
    colonne->addLayout(entete);
    auto* principal = new QHBoxLayout;
    principal->addWidget(monHistogrammePrincipal, 0, Qt::AlignBottom);
    principal->addWidget(monWVPrincipal, 1);
    colonne->addLayout(principal);
    colonne->addWidget(monLabelDetail);
    auto* secondaire = new QHBoxLayout;
    secondaire->addWidget(monHistogrammeSecondaire, 0, Qt::AlignBottom);
    secondaire->addWidget(monWVSecondaire, 1);
    colonne->addLayout(secondaire);
    colonne->addStretch(1);
    construisTextes();

    // Loading starts last, when the widgets exist and the signal is connected, because
    // pageAFiniDeCharger draws into both histograms and the detail label.
    for (QWebEngineView* vue : {monWVPrincipal, monWVSecondaire}) {
        auto* page = static_cast<PagePanneauDetails*>(vue->page());
        connect(page, &PagePanneauDetails::pageChargee, this, &StatistiquesErreursView::pageAFiniDeCharger);
        page->chargeRessource(NomPage());
    }
    monLabelDetail->clear();
}

StatistiquesErreursView::~StatistiquesErreursView() = default;

void StatistiquesErreursView::initHistogramme(DCHistogramme* histogramme) {
    // The colours follow the order of the values returned by Comptes. Positions 2 and 5, the
    // ignored alerts and the ignored errors, share the same grey.
    histogramme->setCouleurs({QColor::fromRgbF(1.0f, 0.686f, 0.33f), QColor::fromRgbF(0.6f, 0.6f, 0.6f),
                              QColor::fromRgbF(1.0f, 0.137f, 0.0f), QColor::fromRgbF(0.4f, 0.663f, 0.302f),
                              QColor::fromRgbF(0.6f, 0.6f, 0.6f)});
    histogramme->setAttributsEtiquettes(FonteAvecNom(UniChaine::DepuisUTF8("HelveticaNeue"), 10.0),
                                        Qt::black);
    histogramme->setCouleurBordureDesBandes(QColor());
}

PagePanneauDetails* StatistiquesErreursView::pagePrincipale() const {
    // The cast relies on CreeVue giving its view a PagePanneauDetails, as the constructor also
    // assumes.
    return static_cast<PagePanneauDetails*>(monWVPrincipal->page());
}

PagePanneauDetails* StatistiquesErreursView::pageSecondaire() const {
    return static_cast<PagePanneauDetails*>(monWVSecondaire->page());
}

int StatistiquesErreursView::segmentTypeDetect() const {
    // The group is exclusive and its first button is checked at construction, so this is 0 or 1.
    return monBoutonTypeDetect->checkedId();
}

void StatistiquesErreursView::construisTextes() {
    monBoutonTypeDetect->button(0)->setText(VersQString(_Tr("Erreurs", kContexteBouton)));
    monBoutonTypeDetect->button(1)->setText(VersQString(_Tr("Alertes", kContexteBouton)));
}

bool StatistiquesErreursView::legendesChargees() const {
    return pagePrincipale()->estChargee() && pageSecondaire()->estChargee();
}

void StatistiquesErreursView::appelleLegende(PagePanneauDetails* page, const QString& fonction,
                                             const std::vector<sdd::Valeur>& arguments) {
    if (page)
        page->appelle(fonction, arguments);
}

void StatistiquesErreursView::pageAFiniDeCharger() {
    // The first page to finish finds the other still loading and stops here; the second one draws.
    // The flag is never lowered, so a later load signal does not draw again.
    if (mesWebViewsPrets || !legendesChargees())
        return;
    mesWebViewsPrets = true;
    _rafraichirWebViews();
}

void StatistiquesErreursView::rafraichirAffichage() {
    // The switch and the title follow the prism and not the last click, so they stay right when
    // the prism comes from elsewhere through affichePrismeRepartition. A null prism counts as
    // alerts.
    const bool erreurs = monPrismeCourant && monPrismeCourant->MontreClassesErreurs();
    monBoutonTypeDetect->button(erreurs ? 0 : 1)->setChecked(true);
    monLabelPrincipal->setText(VersQString(erreurs ? _Tr("Classes d’erreurs") : _Tr("Classes d’alertes")));
    // Cleared first, so that without a controller both distributions are empty and the histograms
    // get hidden.
    maRepartitionPrincipale.clear();
    maRepartitionSecondaire.clear();
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur()) {
        controleur->DonneRepartitionPrincipale(maRepartitionPrincipale, monPrismeCourant);
        controleur->DonneRepartitionSecondaire(maRepartitionSecondaire, monPrismeCourant);
    }
    // The distributions were read even if the pages are not ready; pageAFiniDeCharger draws from
    // them later.
    if (mesWebViewsPrets)
        _rafraichirWebViews();
    PanneauDetails::rafraichirAffichage();
}

void StatistiquesErreursView::_rafraichirWebViews() {
    MAJGraphique(monHistogrammePrincipal, pagePrincipale(), maRepartitionPrincipale);
    MAJGraphique(monHistogrammeSecondaire, pageSecondaire(), maRepartitionSecondaire);
}

// Sends one distribution to a histogram and its legend in a single pass, so bar i and entry i are
// the same class. An empty distribution hides the histogram and sends no entry, but still updates
// the detail label for the main one and still makes the final call to the page.
void StatistiquesErreursView::MAJGraphique(DCHistogramme* histogramme, PagePanneauDetails* page,
                                           const std::vector<sStatsInfoErreur>& repartition) {
    const bool principal = histogramme == monHistogrammePrincipal;
    UniChaine detail;
    if (repartition.empty()) {
        histogramme->hide();
    } else {
        histogramme->show();
        std::vector<double> donnees;
        donnees.reserve(repartition.size() * repartition_erreurs::kNombreSeries);
        for (std::size_t i = 0; i < repartition.size(); ++i) {
            const sStatsInfoErreur& classe = repartition[i];
            // The values form one flat list, five per class in series order: with 3 classes there
            // are 15 values, and those of class 2 start at index 10.
            for (double n : repartition_erreurs::Comptes(classe))
                donnees.push_back(n);
            const bool choisie = repartition_erreurs::EstSelectionne(monPrismeCourant, classe.classe);
            // The entry gets the name twice, first with no-break spaces for display, then
            // unchanged, along with its position in the distribution and whether it is selected.
            appelleLegende(page, QStringLiteral("setTypeErreur"),
                           {sdd::Valeur(repartition_erreurs::LibelleLegende(classe.nom)),
                            sdd::Valeur(static_cast<int>(i)), sdd::Valeur(classe.nom), sdd::Valeur(choisie)});
            if (principal && choisie && repartition_erreurs::NommeeDansDetail(classe.classe))
                detail = classe.nom;
        }
        histogramme->setDonnees(donnees);
        // The number of bars may have changed, so the layout is told to ask for the histogram's
        // size again.
        histogramme->updateGeometry();
    }
    // The label belongs to the main histogram alone; without this test the secondary one, drawn
    // next, would empty it.
    if (principal)
        monLabelDetail->setText(VersQString(detail));
    // Comes after the entries and carries how many were sent, 0 for an empty distribution.
    appelleLegende(page, QStringLiteral("clear"), {sdd::Valeur(static_cast<int>(repartition.size()))});
}

void StatistiquesErreursView::clicSurBoutonSurligneErrStats(DCHistogramme* histogramme, bool depuisSouris) {
    if (!histogramme)
        return;
    const std::vector<sStatsInfoErreur>& repartition =
        histogramme == monHistogrammePrincipal ? maRepartitionPrincipale : maRepartitionSecondaire;
    const int index = histogramme->clickedBar();
    // The bar index may be negative or lie past the classes: with 4 classes, only 0 to 3 go on.
    if (index < 0 || static_cast<std::size_t>(index) >= repartition.size())
        return;
    // The class is taken out before transmetsClicPrisme, whose refresh clears and refills the
    // vector that repartition refers to. The reference must not be used after that call.
    monPrismeCourant = repartition_erreurs::PrismeApresClic(
        monPrismeCourant, repartition[static_cast<std::size_t>(index)].classe);
    transmetsClicPrisme(depuisSouris);
}

void StatistiquesErreursView::clicSurBoutonTypeDetect(int segment) {
    // Switching leaves any chosen class and starts again from the whole family of errors or
    // alerts.
    monPrismeCourant =
        segment == 0 ? Prisme::FiltreRegroupementsErreurs() : Prisme::FiltreRegroupementsAlertes();
    transmetsClicPrisme();
}

void StatistiquesErreursView::transmetsClicPrisme(bool depuisSouris) {
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur()) {
        // The keys are those held at the time of this call, so it has to run while the mouse click
        // is being handled. Legend picks, the switch and a language change send none.
        const Qt::KeyboardModifiers touches =
            depuisSouris ? QGuiApplication::keyboardModifiers() : Qt::NoModifier;
        controleur->CliqueSurPrisme(monPrismeCourant, false, touches.testFlag(Qt::AltModifier),
                                    touches.testFlag(Qt::ShiftModifier));
    }
    // Runs after the controller has taken the click, so the distributions are read in its new
    // state; it also runs without a controller.
    rafraichirAffichage();
}

void StatistiquesErreursView::affichePrismeRepartition(const Prisme* filtre) {
    // A null filter keeps the current prism, and the panel is still refreshed.
    if (filtre)
        monPrismeCourant = filtre;
    rafraichirAffichage();
}

void StatistiquesErreursView::panneauEstAffichay() {
    // Uses AffichePrisme and not CliqueSurPrisme: showing the panel is not reported as a click,
    // and no refresh is asked for here.
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur())
        controleur->AffichePrisme(monPrismeCourant);
    PanneauDetails::panneauEstAffichay();
}

void StatistiquesErreursView::langueAChange() {
    // The switch's captions are set only by construisTextes, so they need this call; the title is
    // translated again by the refresh inside transmetsClicPrisme, which also sends the current
    // prism to the controller again.
    construisTextes();
    transmetsClicPrisme();
    PanneauDetails::langueAChange();
}

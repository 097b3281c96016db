#include "dictionnaires/fenetre/pages/ChampLexicalViewController.h"

#include "application/Appli.h"
#include "application/StockagesPrefs.h"
#include "application/impression/UtilitairesImpression.h"
#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/controle/EtatChampLexical.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/ChLexDataSource.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/BullesDAide.h"
#include "fondation/StJetonCompteur.h"
#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/DLevelIndicatorCell.h"
#include "fondation/qt/DOutlineView.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ResultatsChLex.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/DCToolbarTronqueeAvecMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const bool gEnregistreChampLexical = [] {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse(ChampLexicalViewController::kClasse, ChampLexicalViewController::Cree);
    return true;
}();

IDefautsUtilisateur*& DefautsImposesChLex() {
    static IDefautsUtilisateur* defauts = nullptr;
    return defauts;
}

// The user defaults of the divider: the ones set, else the application's (made in `stock`).
IDefautsUtilisateur* DefautsChLex(std::unique_ptr<IDefautsUtilisateur>& stock) {
    if (DefautsImposesChLex())
        return DefautsImposesChLex();
    Appli* appli = Appli::DonneAppli();
    if (!appli || !appli->DonnePrefs())
        return nullptr;
    stock = std::make_unique<DefautsUtilisateurPrefs>(*appli->DonnePrefs());
    return stock.get();
}

QString BulleChLex(unsigned id) {
    UniChaine texte;
    DonneBulleDAide(texte, id);
    return VersQString(texte);
}

// A filter menu whose items carry their tags.
QComboBox* MenuFiltreChLex(QWidget* parent, const char* nom, std::initializer_list<std::pair<const char*, int>> items) {
    auto* menu = new QComboBox(parent);
    menu->setObjectName(QString::fromLatin1(nom));
    for (const auto& [titre, tag] : items)
        menu->addItem(VersQString(_Tr(titre)), tag);
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return menu;
}

int IndexDuTag(const QComboBox* menu, qlonglong tag) {
    const int i = menu->findData(static_cast<int>(tag));
    return i < 0 ? 0 : i;
}

const DescripteurTri kTriForceDescendant{UniChaine("Force"), false};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

ChampLexicalViewController::ChampLexicalViewController(QWidget* parent) {
    (void)gEnregistreChampLexical;
    ConstruisVues(parent);
    enregistreWebView(maVueNuage, true);
    enregistreWebView(maVueDef, false);
    MetsVuePrincipale(maVue);
}

ChampLexicalViewController::~ChampLexicalViewController() {
    // The views go first: their signals must not reach a page being destroyed.
    if (maListe) {
        maListe->setDelegate(nullptr);
        maListe->setDataSource(nullptr);
    }
    delete maVue;
}

std::unique_ptr<IVuePage> ChampLexicalViewController::Cree(QWidget* parent) {
    return std::make_unique<ChampLexicalViewController>(parent);
}

void ChampLexicalViewController::MetsDefautsUtilisateur(IDefautsUtilisateur* defauts) { DefautsImposesChLex() = defauts; }

void ChampLexicalViewController::ConstruisVues(QWidget* parent) {
    maVue = new QWidget(parent);
    maVue->setObjectName(QStringLiteral("ChampLexicalView"));
    auto* page = new QVBoxLayout(maVue);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The search bar of the outline.
    maBarreRecherche = new CouleurFondView(maVue, 7);
    maBarreRecherche->setObjectName(QStringLiteral("monFondRecherche"));
    auto* recherche = new QHBoxLayout(maBarreRecherche);
    recherche->setContentsMargins(6, 3, 6, 3);
    monChampRecherche = new QLineEdit(maBarreRecherche);
    monChampRecherche->setObjectName(QStringLiteral("champRecherche"));
    monChampRecherche->setClearButtonEnabled(true);
    monChampRecherche->setPlaceholderText(VersQString(_Tr("Filtrer")));
    monChampRecherche->setMaximumWidth(260);
    monBoutonOptions = new QToolButton(maBarreRecherche);
    monBoutonOptions->setObjectName(QStringLiteral("boutonOptions"));
    monBoutonOptions->setCheckable(true);
    monBoutonOptions->setText(VersQString(_Tr("Options")));
    monTexteNb = new QLabel(maBarreRecherche);
    monTexteNb->setObjectName(QStringLiteral("monTexteNbCombis"));
    recherche->addWidget(monChampRecherche);
    recherche->addWidget(monBoutonOptions);
    recherche->addWidget(monTexteNb, 1);
    page->addWidget(maBarreRecherche);

    // The body: the split view and, over it, the place of the maximised cloud (same cell).
    monCorps = new QWidget(maVue);
    auto* corps = new QGridLayout(monCorps);
    corps->setContentsMargins(0, 0, 0, 0);
    monSplitPrincipal = new QSplitter(Qt::Horizontal, monCorps);
    monSplitPrincipal->setObjectName(QStringLiteral("splitPrincipal"));
    monPremierPanneau = new QWidget(monSplitPrincipal);
    monPremierPanneau->setObjectName(QStringLiteral("vue1"));
    monPremierPanneau->setMinimumWidth(kLargeurMinPremierPanneau);
    monDernierPanneau = new QWidget(monSplitPrincipal);
    monDernierPanneau->setObjectName(QStringLiteral("vue2"));
    monDernierPanneau->setMinimumWidth(kLargeurMinDernierPanneau);
    monSplitPrincipal->addWidget(monPremierPanneau);
    monSplitPrincipal->addWidget(monDernierPanneau);
    monSplitPrincipal->setCollapsible(0, true);
    monSplitPrincipal->setCollapsible(1, false);
    monSplitPrincipal->setStretchFactor(0, 1);
    monSplitPrincipal->setStretchFactor(1, 1);
    maPlaceMaximisee = new QWidget(monCorps);
    maPlaceMaximisee->setObjectName(QStringLiteral("conteneurNuageMaximisay"));
    maPlaceMaximisee->hide();
    maPlaceMaximisee->installEventFilter(this);
    corps->addWidget(monSplitPrincipal, 0, 0);
    corps->addWidget(maPlaceMaximisee, 0, 0);
    page->addWidget(monCorps, 1);

    ConstruisVolet(monPremierPanneau);

    // The last pane: the definition, the small cloud under it.
    auto* droite = new QVBoxLayout(monDernierPanneau);
    droite->setContentsMargins(0, 0, 0, 0);
    droite->setSpacing(0);
    maVueDef = new QuilWebView(monDernierPanneau);
    maVueDef->setObjectName(QStringLiteral("monWVDef"));
    maPlaceMinimisee = new QWidget(monDernierPanneau);
    maPlaceMinimisee->setObjectName(QStringLiteral("conteneurNuageMinimisay"));
    maPlaceMinimisee->installEventFilter(this);
    droite->addWidget(maVueDef, 1);
    droite->addWidget(maPlaceMinimisee);
    monDernierPanneau->installEventFilter(this);

    ConstruisNuage();
    RetablisPositionDivider();
    // The first pane collapsed at load means the cloud fills the page.
    monNuageMaximisay = false;
    afficheBarreOptions(false);
}

void ChampLexicalViewController::ConstruisVolet(QWidget* volet) {
    auto* disposition = new QVBoxLayout(volet);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);

    // The options bar: the value and degree filters, and its close button.
    maBarreOptions = new FondOptionsCocoa(volet);
    maBarreOptions->setObjectName(QStringLiteral("monFondOptions"));
    auto* options = new QHBoxLayout(maBarreOptions);
    options->setContentsMargins(6, 2, 6, 2);
    monBoutonValeur = MenuFiltreChLex(maBarreOptions, "boutonValeur",
                                      {{"Tous les sens", 0}, {"Sens négatif", 1}, {"Sens positif", 2}});
    monBoutonDegre = MenuFiltreChLex(maBarreOptions, "boutonDegre",
                                     {{"Tous les degrés", 0}, {"Sens faible", 4}, {"Sens fort", 8}});
    const struct {
        QComboBox* menu;
        int tag;
        unsigned bulle;
    } bulles[] = {{monBoutonValeur, 0, 25}, {monBoutonValeur, 1, 27}, {monBoutonValeur, 2, 26},
                  {monBoutonDegre, 0, 28},  {monBoutonDegre, 4, 30},  {monBoutonDegre, 8, 29}};
    for (const auto& b : bulles)
        b.menu->setItemData(b.menu->findData(b.tag), BulleChLex(b.bulle), Qt::ToolTipRole);
    monBoutonValeur->setToolTip(BulleChLex(25));
    monBoutonDegre->setToolTip(BulleChLex(28));
    monBoutonX = new BoutonXCocoa(maBarreOptions);
    monBoutonX->setObjectName(QStringLiteral("boutonX"));
    maBarreOptions->setBoutonX(monBoutonX);
    monBoutonX->initialiser();
    options->addWidget(monBoutonValeur);
    options->addWidget(monBoutonDegre);
    options->addStretch(1);
    options->addWidget(monBoutonX);
    disposition->addWidget(maBarreOptions);

    // The outline.
    maListe = new DOutlineView(volet);
    maListe->setObjectName(QStringLiteral("maListeView"));
    maSource = std::make_unique<ChLexDataSource>(this);
    monDelegue = std::make_unique<ChLexDelegate>(this);
    maSource->MetsColonnes({{kClefPremiereDOV, QString(), DescripteurTri(UniChaine("Premiere"), true)},
                            {kClefForceDOV, QString(), kTriForceDescendant}});
    maListe->setDataSource(maSource.get());
    maListe->setDelegate(monDelegue.get());
    auto* force = new DLevelIndicatorCell(maListe);
    force->setMinValue(0);
    force->setMaxValue(1);
    maListe->setItemDelegateForColumn(1, force);
    maListe->header()->setStretchLastSection(false);
    maListe->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    maListe->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    maListe->header()->resizeSection(1, 70);
    monDelegue->prendsFonteDefaut(PoliceTexte{UniChaine(), 0});
    monDelegue->MetsHauteurLigne(std::round(QFontMetricsF(maListe->font()).lineSpacing()));
    maListe->viewport()->installEventFilter(this);
    disposition->addWidget(maListe, 1);

    // The revealer, in the header, 2 points from its left edge.
    monDevoileur = new QToolButton(maListe->header());
    monDevoileur->setObjectName(QStringLiteral("devoileur"));
    monDevoileur->setCheckable(true);
    monDevoileur->setAutoRaise(true);
    monDevoileur->setArrowType(Qt::DownArrow);
    monDevoileur->setFixedSize(14, 14);
    maListe->header()->installEventFilter(this);
    MetsBulleDevoileur(false);

    if (FenDictionnairesCocoa* fenetre = ctrlFen())
        maListe->setMenu(fenetre->menuCtxlTableView());

    ObserveFiltres();
}

void ChampLexicalViewController::ObserveFiltres() {
    connect(monChampRecherche, &QLineEdit::textChanged, this,
            [this](const QString& texte) { maSource->MetsChaineRecherche(texte); });
    connect(monBoutonValeur, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            maSource->MetsValeurRecherche(monBoutonValeur->itemData(i).toLongLong());
    });
    connect(monBoutonDegre, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            maSource->MetsDegreRecherche(monBoutonDegre->itemData(i).toLongLong());
    });
    // The data source's values, however they change, show in the controls and their tooltips.
    connect(maSource.get(), &DOutlineViewDataSource::valeurRechercheChangee, this, [this](const QString& nom) {
        if (nom == QLatin1String("maValeurRecherche")) {
            const qlonglong v = maSource->valeurRecherche();
            monBoutonValeur->setCurrentIndex(IndexDuTag(monBoutonValeur, v));
            monBoutonValeur->setToolTip(BulleChLex(v == 1 ? 27 : v == 2 ? 26 : 25));
        } else if (nom == QLatin1String("monDegreRecherche")) {
            const qlonglong d = maSource->degreRecherche();
            monBoutonDegre->setCurrentIndex(IndexDuTag(monBoutonDegre, d));
            monBoutonDegre->setToolTip(BulleChLex(d == 4 ? 30 : d == 8 ? 29 : 28));
        } else if (nom == QLatin1String("maChaineRecherche")) {
            const QString texte = maSource->DonneChaineRechercheQt();
            if (monChampRecherche->text() != texte)
                monChampRecherche->setText(texte);
        }
    });
    connect(maListe, &DOutlineView::notificationRechercheDOutlineView, this, [this] { ajusteTexteNbCombis(); });
    connect(maListe->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionAChange(); });
    connect(monBoutonOptions, &QToolButton::clicked, this, [this] { toggleBarreOptions(); });
    connect(monBoutonX, &QAbstractButton::clicked, this, [this] { toggleBarreOptionsX(); });
    connect(monDevoileur, &QToolButton::clicked, this, [this] { basculeDevoileur(true); });
}

bool ChampLexicalViewController::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (objet == maListe->viewport() && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick))
        monAltAuDernierClic = static_cast<QMouseEvent*>(evenement)->modifiers() & Qt::AltModifier;
    if (type == QEvent::Resize || type == QEvent::Show) {
        if (objet == monDernierPanneau)
            AjusteHauteurNuageMinimise();
        else if (objet == maPlaceMinimisee || objet == maPlaceMaximisee)
            PlaceConteneurNuage();
        else if (objet == maVueNuage && type == QEvent::Resize)
            afficheNuage_();
        else if (objet == maListe->header() && monDevoileur)
            monDevoileur->move(2, (maListe->header()->height() - monDevoileur->height()) / 2);
    }
    return OuvrageViewController::eventFilter(objet, evenement);
}

void ChampLexicalViewController::AjusteHauteurNuageMinimise() {
    // 0.71 × the pane's width + 24, but never more than half its height.
    const double voulue = kRapportHauteurNuage * monDernierPanneau->width() + kHauteurSupNuage;
    const double plafond = monDernierPanneau->height() / 2.0;
    maPlaceMinimisee->setFixedHeight(static_cast<int>(std::floor(std::min(voulue, plafond))));
}

// ---------------------------------------------------------------------------------------------------
// The page's controller

std::optional<CtrlDictionnaires*> ChampLexicalViewController::monOuvrage() { return monCtrl; }

bool ChampLexicalViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    if (!ctrl)
        return true;
    auto* champ = dynamic_cast<CtrlChampLexical*>(ctrl);
    if (champ == monCtrl)
        return false;
    monCtrl = champ;
    return true;
}

void ChampLexicalViewController::afficheToi(CtrlDictionnaires* ctrl) {
    if (!maVue)
        return;
    if (ctrl && ctrl->EstSecondaire()) {
        afficheDocumentDef(ctrl->DonneXML());
        return;
    }
    monCtrl = dynamic_cast<CtrlChampLexical*>(ctrl);
    if (!monCtrl)
        return;
    if (FenDictionnairesCocoa* fenetre = ctrlFen(); fenetre && !maListe->menu())
        maListe->setMenu(fenetre->menuCtxlTableView());
    afficheTitre(monCtrl->DonneTitre(UniChaine(), 1));
    maSource->MetsTitreColonne(1, VersQString(InterfaceAnalex::DonneChaineForce(monCtrl->DonneLangue())));
    afficherNuageMaximisay(monCtrl->monNuageMaximisay, false);
    afficheNuage_();
    if (!jeRetablisUnEtat)
        afficheListe(true);
    ajusteHistoriqueNavigationNuage();
}

void ChampLexicalViewController::afficheTitre(const UniChaine& titre) {
    const TexteAttribue attribue = AttrStringPourHTMLRapide(titre, 2, 5);
    maSource->MetsTitreColonne(0, QStringLiteral("   ") + VersQString(attribue.DonneTexte()));
    maListe->header()->viewport()->update();
}

void ChampLexicalViewController::afficheDocumentDef(const UniChaine& xml) {
    afficheXMLDansWebView(maVueDef, xml);
    maVueDef->update();
}

void ChampLexicalViewController::MetsFacteurTexte(double facteur) {
    maVueDef->setTextSizeMultiplier(facteur * kRapportZoomDefinition);
    monDelegue->outlineViewSetTextSizeMultiplier(*maListe, static_cast<float>(facteur));
}

IClientBarreRecherche* ChampLexicalViewController::clientRecherche() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == maVueDef || maVueDef->isAncestorOf(focus)))
        return maVueDef;
    return nullptr;
}

void ChampLexicalViewController::focusSurFiltre() { monChampRecherche->setFocus(Qt::ShortcutFocusReason); }

// ---------------------------------------------------------------------------------------------------
// The outline

void ChampLexicalViewController::afficheListe(bool selectionParDefaut) {
    maSource->setDonneesDesuetes(true);
    const ResultatsChLex* resultats = monCtrl ? monCtrl->DonneResultats() : nullptr;
    // The rows point into the controller's results: without results they go too (an empty root),
    // since the results they pointed into are gone.
    std::shared_ptr<LigneDOV> racine = resultats ? ConstruisRacineChLex(*resultats, *monCtrl)
                                                 : std::shared_ptr<LigneDOV>(LigneDOV::ligneDOVAvecDic(DictionnaireDOV(), {}));
    std::vector<DescripteurTri> descripteurs = maListe->sortDescriptors();
    if (selectionParDefaut || descripteurs.empty())
        descripteurs = {kTriForceDescendant};
    jeReconstruisLaListe = true;
    {
        const std::unique_ptr<StJetonCompteur> jeton = maListe->creeJetonReloadData();
        maListe->setSortDescriptors({});
        maSource->prendsRacine(std::move(racine));
        maSource->MetsChaineRecherche(UniChaine());
        if (maBarreOptions->isHidden()) {
            maSource->MetsValeurRecherche(0);
            maSource->MetsDegreRecherche(0);
        }
        maListe->setSortDescriptors(descripteurs);
    }
    jeReconstruisLaListe = false;
    remplisFiltresNuage();
    remplisFiltresSens();
    metsBoutonsBarreFiltres();
    if (selectionParDefaut && resultats)
        selectionDeDefaut();
}

void ChampLexicalViewController::selectionDeDefaut() {
    jeReconstruisLaListe = true;
    monDevoileur->setChecked(true);
    MetsBulleDevoileur(true);
    jeReconstruisLaListe = false;
    maListe->ouvreToutesLesLignes(true);
    if (maListe->numberOfRows() > 0)
        maListe->selectionnePremiereFeuille();
    else
        selectionAChange();
    maListe->scrollToTop();
}

void ChampLexicalViewController::MetsBulleDevoileur(bool ouvert) {
    monDevoileur->setToolTip(BulleChLex(ouvert ? kBulleMasquer : kBulleAfficher));
    monDevoileur->setArrowType(ouvert ? Qt::DownArrow : Qt::RightArrow);
}

bool ChampLexicalViewController::devoileurActif() const { return monDevoileur->isEnabled(); }

bool ChampLexicalViewController::devoileurOuvert() const { return monDevoileur->isChecked(); }

void ChampLexicalViewController::basculeDevoileur(bool depuisLeBouton) {
    if (!depuisLeBouton)
        monDevoileur->setChecked(!monDevoileur->isChecked());
    if (monDevoileur->isChecked()) {
        maListe->ouvreToutesLesLignes(false);
        if (maListe->selectedRow() < 0)
            maListe->selectionnePremiereFeuille();
    } else if (LigneDOV* racine = maSource->donneRacine()) {
        maListe->fermeToutesLesLignes(racine);
    }
    MetsBulleDevoileur(monDevoileur->isChecked());
}

void ChampLexicalViewController::afficheBarreOptions(bool affiche) {
    // While shown, the first pane keeps room for the whole bar.
    monPremierPanneau->setMinimumWidth(affiche ? std::max(kLargeurMinPremierPanneau, maBarreOptions->sizeHint().width())
                                               : kLargeurMinPremierPanneau);
    monBoutonOptions->setChecked(affiche);
    maBarreOptions->setVisible(affiche);
    if (!affiche) {
        maSource->MetsDegreRecherche(0);
        maSource->MetsValeurRecherche(0);
    }
}

void ChampLexicalViewController::toggleBarreOptions() {
    afficheBarreOptions(monBoutonOptions->isChecked());
    monBoutonX->initialiser();
}

void ChampLexicalViewController::toggleBarreOptionsX() {
    afficheBarreOptions(!monBoutonOptions->isChecked());
    monBoutonX->initialiser();
}

void ChampLexicalViewController::ajusteTexteNbCombis() {
    if (maSource->chaineRecherche().EstVide() && maSource->valeurRecherche() == 0 && maSource->degreRecherche() == 0) {
        monTexteNb->clear();
        return;
    }
    const long nombre = static_cast<long>(maSource->donneToutesLesDonnees().size());
    UniChaine texte = _TrP("{1} résultat", "{1} résultats", nombre);
    texte.Remplace(UniChaine(u"{1}"), UniChaine::DepuisNombre(nombre));
    monTexteNb->setText(VersQString(texte));
}

void ChampLexicalViewController::selectionAChange() {
    if (jeReconstruisLaListe || !monCtrl)
        return;
    LigneDOV* item = maListe->donneItemSelectionne();
    if (!item)
        return;
    prendsSelectionListe();
    if (CtrlDictionnaires* definitions = monCtrl->DonneCtrlDefinitions())
        definitions->Rafraichis();
    selectionneLeSens(DonneSensChLex(item), false);
}

void ChampLexicalViewController::prendsSelectionListe() {
    synchroniseSelectionAvecOuvrage();
    afficheMotRemplacement();
}

void ChampLexicalViewController::synchroniseSelectionAvecOuvrage() {
    if (!monCtrl)
        return;
    const EntreeChLex* entree = DonneEntreeChLex(maListe->donneItemSelectionne());
    UniChaine texte;
    monCtrl->DonneTexteSelection(entree, texte);
    monCtrl->MetsSelection(entree ? entree->DonneMotResultat() : nullptr, texte);
}

void ChampLexicalViewController::doubleCliqueLigne(bool alt) {
    const EntreeChLex* entree = DonneEntreeChLex(maListe->DonneItemClique());
    if (!monCtrl || !entree || !entree->DonneMotResultat())
        return;
    std::unique_ptr<InterfaceAnalex_MotResultat> courant;
    if (const InterfaceAnalex_MotResultat* mot = monCtrl->DonneMotResultat())
        courant = mot->Clone();
    ElementRecherche element;
    element.tag = alt ? 17 : 0;
    element.objet = std::shared_ptr<const InterfaceAnalex_MotResultat>(entree->DonneMotResultat()->Clone());
    if (FenDictionnairesCocoa* fenetre = ctrlFen())
        fenetre->motCliquePourDef(element);
    if (courant)
        SelectionneSensDuMot(courant.get(), true);
}

void ChampLexicalViewController::SelectionneSensDuMot(const InterfaceAnalex_MotResultat* mot, bool aussiListe) {
    const ResultatsChLex* resultats = monCtrl ? monCtrl->DonneResultats() : nullptr;
    if (resultats && mot)
        selectionneLeSens(resultats->DonneSensDe(*mot), aussiListe);
}

QMenu* ChampLexicalViewController::menuPourItem(LigneDOV* item) {
    prendsSelectionListe();
    // One menu at a time: the previous one goes once it no longer shows.
    if (monMenuLigne && !monMenuLigne->isVisible())
        delete monMenuLigne;
    auto* menu = new QMenu(maListe);
    monMenuLigne = menu;
    const EntreeChLex* entree = DonneEntreeChLex(item);
    FenDictionnairesCocoa* fenetre = ctrlFen();
    if (entree && entree->DonneMotResultat() && fenetre) {
        std::shared_ptr<const InterfaceAnalex_MotResultat> mot(entree->DonneMotResultat()->Clone());
        QString premierTitre;
        for (const int type : {14, 17}) {
            const QString titre = VersQString(
                AttrStringPourHTMLRapide(fenetre->titrePourTypeDictionnaire(type, entree->DonneMot()), 0, 0).DonneTexte());
            if (type == 17 && titre == premierTitre)
                break;
            premierTitre = titre;
            QAction* action = menu->addAction(titre);
            action->setData(type);
            QPointer<ChampLexicalViewController> moi(this);
            connect(action, &QAction::triggered, this, [moi, type, mot] {
                if (moi && moi->ctrlFen())
                    moi->ctrlFen()->motCliquePourDef(ElementRecherche{type, mot});
            });
        }
        if (std::optional<ElementMenuPage> remplacement = elementMenuRemplacementPourContexte(ContexteSelection{}))
            ajouteElementsAuMenu(menu, {*remplacement}, std::nullopt);
    }
    if (QMenu* propre = maListe->menu()) {
        if (!menu->isEmpty())
            menu->addSeparator();
        for (QAction* action : propre->actions())
            menu->addAction(action);
    }
    return menu;
}

// ---------------------------------------------------------------------------------------------------
// States

void ChampLexicalViewController::remplisEtat(EtatAbstrait* etat, CtrlDictionnaires*) {
    auto* champ = dynamic_cast<EtatChampLexical*>(etat);
    if (!champ)
        return;
    champ->monEtatOutline = maListe->donneEtat();
    champ->monEtatDevoileur = monDevoileur->isChecked() ? 1 : 0;
    champ->maChaineRecherche = maSource->chaineRecherche();
    champ->maValeurRecherche = static_cast<std::int32_t>(maSource->valeurRecherche());
    champ->monDegreRecherche = static_cast<std::int32_t>(maSource->degreRecherche());
}

void ChampLexicalViewController::retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    if (!maVue)
        return;
    const auto* champ = dynamic_cast<const EtatChampLexical*>(etat);
    auto* ctrlChamp = dynamic_cast<CtrlChampLexical*>(ctrl);
    if (champ && ctrlChamp) {
        const std::unique_ptr<StJetonCompteur> jeton = maListe->creeJetonReloadData();
        monCtrl = ctrlChamp;
        jeRetablisUnEtat = true;
        // Shown without a default selection: the state's own comes after.
        if (!ctrlChamp->Rafraichis())
            afficheListe(false);
        jeRetablisUnEtat = false;
        maSource->MetsChaineRecherche(champ->maChaineRecherche);
        maSource->MetsValeurRecherche(champ->maValeurRecherche);
        maSource->MetsDegreRecherche(champ->monDegreRecherche);
    }
    if (!champ)
        return;
    maListe->retablisEtat(champ->monEtatOutline);
    // The bar hidden would reset the value and degree: shown first when they filter.
    afficheBarreOptions(champ->maValeurRecherche != 0 || champ->monDegreRecherche != 0);
    if (champ->maValeurRecherche != 0 || champ->monDegreRecherche != 0) {
        maSource->MetsValeurRecherche(champ->maValeurRecherche);
        maSource->MetsDegreRecherche(champ->monDegreRecherche);
    }
    if (champ->DonneMotOrigine())
        SelectionneSensDuMot(champ->DonneMotOrigine(), true);
    monDevoileur->setChecked(champ->monEtatDevoileur != 0);
    MetsBulleDevoileur(champ->monEtatDevoileur != 0);
    prendsSelectionListe();
    if (monCtrl)
        if (CtrlDictionnaires* definitions = monCtrl->DonneCtrlDefinitions())
            definitions->Rafraichis();
}

// ---------------------------------------------------------------------------------------------------
// Printing

bool ChampLexicalViewController::PrepareImpression() {
    const bool replie = monSplitPrincipal->sizes().value(0) == 0;
    if (replie) {
        // Opened for the print, without showing the move.
        maVue->setUpdatesEnabled(false);
        const int total = std::max(monSplitPrincipal->width(), 250 + kLargeurMinDernierPanneau);
        monSplitPrincipal->setSizes({250, total - 250});
    }
    if (monNuageMaximisay) {
        monSplitPrincipal->show();
        maBarreRecherche->hide();
    }
    maLargeurPanneauImprime = monSplitPrincipal->sizes().value(0);
    return replie;
}

void ChampLexicalViewController::print() {
    QWidget* fenetre = maVue->window();
    if (!monCtrl || monCtrl->DonneNbResultats() == 0) {
        const FenDictionnairesCocoa* ctrlFenetre = ctrlFen();
        UtilitairesImpression::imprimeFenetreSansContenu(
            fenetre, TexteAttribue(DepuisQString(maSource->headerData(0, Qt::Horizontal).toString())),
            ctrlFenetre && const_cast<FenDictionnairesCocoa*>(ctrlFenetre)->uneNoteEstAffichee());
        return;
    }
    const bool replie = PrepareImpression();
    QPointer<ChampLexicalViewController> moi(this);
    UtilitairesImpression::imprimeLeTableView(*maListe, fenetre, [moi, replie](bool succes) {
        if (moi)
            moi->printOperationDidRun(succes, replie);
    });
}

void ChampLexicalViewController::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre,
                                         std::function<void(bool)> fin) {
    bool succes = false;
    if (monCtrl && monCtrl->DonneNbResultats() > 0 && imprimante) {
        const bool replie = PrepareImpression();
        succes = UtilitairesImpression::ImprimeOutline(*imprimante, *maListe, titre);
        printOperationDidRun(succes, replie);
    }
    // Always after the call, as the other pages' prints.
    QTimer::singleShot(0, this, [fin = std::move(fin), succes] {
        if (fin)
            fin(succes);
    });
}

void ChampLexicalViewController::printOperationDidRun(bool, bool panneauReplie) {
    if (panneauReplie) {
        maVue->setUpdatesEnabled(true);
        // The divider back to the far left: the pane collapsed again.
        monSplitPrincipal->setSizes({0, std::max(monSplitPrincipal->width(), 1)});
    }
    if (monNuageMaximisay) {
        monSplitPrincipal->hide();
        maBarreRecherche->show();
    }
}

// ---------------------------------------------------------------------------------------------------
// The divider's share in the user defaults

void ChampLexicalViewController::EnregistrePositionDivider() {
    std::unique_ptr<IDefautsUtilisateur> stock;
    IDefautsUtilisateur* defauts = DefautsChLex(stock);
    const int largeur = monSplitPrincipal->width();
    if (!defauts || largeur <= 0)
        return;
    const double part = static_cast<double>(monSplitPrincipal->sizes().value(0)) / largeur;
    defauts->MetsObjet(UniChaine(kClePositionDivider), sdd::Valeur(part));
}

void ChampLexicalViewController::RetablisPositionDivider() {
    std::unique_ptr<IDefautsUtilisateur> stock;
    IDefautsUtilisateur* defauts = DefautsChLex(stock);
    if (!defauts)
        return;
    const sdd::Valeur valeur = defauts->DonneObjet(UniChaine(kClePositionDivider));
    const double part = valeur.EstReel() ? valeur.DonneReel() : -1;
    if (part > 0 && part < 1)
        monSplitPrincipal->setSizes({static_cast<int>(part * 1000), static_cast<int>((1 - part) * 1000)});
}

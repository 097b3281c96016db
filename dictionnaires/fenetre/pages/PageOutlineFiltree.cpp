/*
 * Shows an outline under a filter field, with two pop-ups of masks in an options bar and an arrow
 * in the header that opens or closes the rows. The data source holds the three filter values: the
 * controls write to it, and its valeurRechercheChangee signal sets controls and tooltips from it,
 * with the controls' own signals blocked so that the change stops there. The count text follows
 * the outline's notification. Hiding the options bar and replacing the root hold a reload token
 * from the outline while they change several values.
 */
#include "dictionnaires/fenetre/pages/PageOutlineFiltree.h"

#include "fondation/BullesDAide.h"
#include "fondation/StJetonCompteur.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/CopieMenu.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "vitrane/CouleurFondView.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <functional>

namespace {

QString Bulle(std::uint32_t id) {
    UniChaine texte;
    DonneBulleDAide(texte, id);
    return VersQString(texte);
}

// Help texts of the revealer and of the pop-ups.
constexpr std::uint32_t kBulleMasquer = 17;
constexpr std::uint32_t kBulleAfficher = 18;

// `titre` is the untranslated text, translated when the menu is filled; a `masque` of 0 is the
// item that filters nothing.
struct ArticleMenuFiltre {
    const char* titre;
    int masque;
};

// A pop-up of masks: each item's data is its mask (its tag), its tooltip the help text of that mask.
void RemplisMenuFiltre(QComboBox* menu, std::initializer_list<ArticleMenuFiltre> articles,
                       const std::function<std::uint32_t(std::int64_t)>& bulle) {
    for (const ArticleMenuFiltre& article : articles) {
        menu->addItem(VersQString(_Tr(article.titre)), article.masque);
        // addItem appends, so count() - 1 is the index of the item just added.
        menu->setItemData(menu->count() - 1, Bulle(bulle(article.masque)), Qt::ToolTipRole);
    }
}

// Shows a mask in a pop-up without writing it back. With 12 (4 + 8) in the degree pop-up, findData
// gives -1 and item 0 is shown while the source keeps 12; without the blocker, the index change
// would run the pop-up's slot and put 0 in the source.
void SelectionneMasque(QComboBox* menu, qlonglong masque) {
    const int index = menu->findData(static_cast<int>(masque));
    const QSignalBlocker bloqueur(menu);
    // A mask no item has (a state from elsewhere) shows as no filter while it filters.
    menu->setCurrentIndex(index >= 0 ? index : 0);
}

// Space between the header's left edge and the revealer.
constexpr int kMargeDevoileur = 2;

} // namespace

// Members are initialised in the order the class declares them, not the order of this list: the
// outline must stay declared before the revealer, which needs its header, and each bar before the
// widgets made as its children.
PageOutlineFiltree::PageOutlineFiltree(DOutlineViewDataSource* source, DOutlineViewDelegate* delegate, QWidget* parent,
                                       const BullesFiltres& bulles)
    : PageOuvrageWeb(parent), mesBulles(bulles), maSource(source), monDelegate(delegate), monOutline(new DOutlineView(parent)),
      monDevoileur(new QToolButton(monOutline->header())), maBarreRecherche(new CouleurFondView(parent)),
      monChampRecherche(new QLineEdit(maBarreRecherche)), monTexteNb(new QLabel(maBarreRecherche)),
      monBoutonOptions(new QPushButton(maBarreRecherche)), maBarreOptions(new FondOptionsCocoa(parent)),
      monBoutonX(new BoutonXCocoa(maBarreOptions)), monBoutonDegre(new QComboBox(maBarreOptions)),
      monBoutonValeur(new QComboBox(maBarreOptions)) {
    monOutline->setObjectName(QStringLiteral("maListeView"));
    monOutline->setDataSource(maSource);
    monOutline->setDelegate(monDelegate);
    // Letters go to the filter field, not to a search among the rows.
    monOutline->setAllowsTypeSelect(false);

    // The revealer sits in the header, left of the first column's title (which leaves it room).
    monDevoileur->setObjectName(QStringLiteral("devoileur"));
    monDevoileur->setCheckable(true);
    monDevoileur->setAutoRaise(true);
    monDevoileur->setArrowType(Qt::RightArrow);
    monDevoileur->setFixedSize(14, 14);
    // The header has no layout for the revealer, so its resize and show events are watched to
    // place it by hand.
    monOutline->header()->installEventFilter(this);
    // clicked comes from the user's action and not from setChecked, so metsDevoileur can change
    // the button without opening or closing rows. The options button below relies on the same
    // difference.
    QObject::connect(monDevoileur, &QToolButton::clicked, this, [this] { basculeDevoileur(monDevoileur); });
    metsDevoileur(false);

    maBarreRecherche->setObjectName(QStringLiteral("monFondRecherche"));
    maBarreRecherche->MetsStyle(CouleurFondView::kStyleBarrePlate);
    monChampRecherche->setObjectName(QStringLiteral("champRecherche"));
    monChampRecherche->setClearButtonEnabled(true);
    monChampRecherche->setPlaceholderText(VersQString(_Tr("Filtrer")));
    monTexteNb->setObjectName(QStringLiteral("monTexteNbCombis"));
    monBoutonOptions->setObjectName(QStringLiteral("boutonOptions"));
    monBoutonOptions->setCheckable(true);
    monBoutonOptions->setText(VersQString(_Tr("Options")));
    auto* rangeeRecherche = new QHBoxLayout(maBarreRecherche);
    rangeeRecherche->setContentsMargins(6, 4, 6, 4);
    rangeeRecherche->addWidget(monChampRecherche, 1);
    rangeeRecherche->addWidget(monTexteNb);
    rangeeRecherche->addWidget(monBoutonOptions);

    maBarreOptions->setObjectName(QStringLiteral("monFondOptions"));
    // darker(108) divides the brightness by 1.08: a window grey of 240 becomes about 222. The
    // palette is read once, here.
    maBarreOptions->MetsCouleurFond(maBarreOptions->palette().color(QPalette::Window).darker(108));
    maBarreOptions->setBoutonX(monBoutonX);
    monBoutonX->setObjectName(QStringLiteral("boutonX"));
    // The close button keeps its place in the layout while hidden, so the pop-ups beside it do not
    // shift. sizePolicy() returns a copy, which has to be set back.
    QSizePolicy garde = monBoutonX->sizePolicy();
    garde.setRetainSizeWhenHidden(true);
    monBoutonX->setSizePolicy(garde);
    monBoutonX->initialiser();
    monBoutonDegre->setObjectName(QStringLiteral("boutonDegre"));
    monBoutonValeur->setObjectName(QStringLiteral("boutonValeur"));
    // The pop-ups are filled before their signals are connected: the first item added moves the
    // current index from -1 to 0, which would otherwise write a 0 mask to the source.
    RemplisMenuFiltre(monBoutonDegre,
                      {{"Tous les sens", 0}, {"Sens faible", kDegreFaible}, {"Sens fort", kDegreFort}},
                      [this](std::int64_t masque) { return BulleDegre(masque); });
    RemplisMenuFiltre(monBoutonValeur,
                      {{"Toutes les connotations", 0}, {"Connotation négative", kValeurNegative},
                       {"Connotation positive", kValeurPositive}},
                      [this](std::int64_t masque) { return BulleValeur(masque); });
    auto* rangeeOptions = new QHBoxLayout(maBarreOptions);
    rangeeOptions->setContentsMargins(6, 3, 6, 3);
    rangeeOptions->addWidget(monBoutonX);
    rangeeOptions->addWidget(monBoutonDegre);
    rangeeOptions->addWidget(monBoutonValeur);
    rangeeOptions->addStretch(1);

    // The controls set the data source's values; the values show in the controls, whoever sets them.
    QObject::connect(monChampRecherche, &QLineEdit::textChanged, this, [this](const QString& texte) {
        // Text the source already holds is not sent to it again.
        if (texte != maSource->DonneChaineRechercheQt())
            maSource->MetsChaineRecherche(texte);
    });
    // With no current item, currentData() is invalid and toLongLong() gives 0, that is, no filter.
    QObject::connect(monBoutonDegre, &QComboBox::currentIndexChanged, this,
                     [this] { maSource->MetsDegreRecherche(monBoutonDegre->currentData().toLongLong()); });
    QObject::connect(monBoutonValeur, &QComboBox::currentIndexChanged, this,
                     [this] { maSource->MetsValeurRecherche(monBoutonValeur->currentData().toLongLong()); });
    // The slot takes nothing from the signal and reads the source afresh, so it serves whichever
    // of the values has changed.
    QObject::connect(maSource, &DOutlineViewDataSource::valeurRechercheChangee, this, [this] {
        MetsAJourControles();
        MetsAJourBulles();
    });
    // Infos without the count's key give an invalid value, hence a count of 0.
    QObject::connect(monOutline, &DOutlineView::notificationRechercheDOutlineView, this, [this](const QVariantMap& infos) {
        ajusteTexteNbCombis(infos.value(QString::fromLatin1(kCleCardinalitayDOutlineView)).toULongLong());
    });
    QObject::connect(monBoutonOptions, &QPushButton::clicked, this, [this] { toggleBarreOptions(); });
    QObject::connect(monBoutonX, &QAbstractButton::clicked, this, [this] { toggleBarreOptionsX(); });

    // No signal has come yet, so the first tooltips are set directly.
    MetsAJourBulles();
    // Starting hidden is more than a matter of looks: degree or value masks the source already
    // carries are set to 0.
    afficheBarreOptions(false);
}

PageOutlineFiltree::~PageOutlineFiltree() = default;

// ---- The revealer --------------------------------------------------------------------------------

bool PageOutlineFiltree::devoileurActif() const { return monDevoileur->isEnabled(); }

// The button's checked state is the record of open or closed; the rows themselves are not asked.
bool PageOutlineFiltree::devoileurOuvert() const { return monDevoileur->isChecked(); }

// Changes the button's look and leaves the rows alone; basculeDevoileur is what acts on them.
// After a click the checked state is already right, and setting it again has no effect.
void PageOutlineFiltree::metsDevoileur(bool ouvert) {
    monDevoileur->setChecked(ouvert);
    monDevoileur->setArrowType(ouvert ? Qt::DownArrow : Qt::RightArrow);
    monDevoileur->setToolTip(Bulle(ouvert ? kBulleMasquer : kBulleAfficher));
}

// Both ways in give the same result. From closed, a click finds the button already checked, so
// `ouvert` is true; the command, with a null sender, finds it unchecked and inverts that, so
// `ouvert` is true again and metsDevoileur checks the button.
void PageOutlineFiltree::basculeDevoileur(QObject* sender) {
    // The button has switched itself; the window's command has not.
    const bool ouvert = sender == monDevoileur ? monDevoileur->isChecked() : !monDevoileur->isChecked();
    metsDevoileur(ouvert);
    if (ouvert) {
        monOutline->ouvreToutesLesLignes(false);
        if (monOutline->selectedRow() < 0)
            monOutline->selectionnePremiereFeuille();
    } else {
        monOutline->fermeToutesLesLignes(maSource->donneRacine());
    }
}

// Centres the button in the header's height: 24 high with a button of 14 gives (24 - 14) / 2 = 5
// from the top. raise() keeps it above the header's viewport, a sibling widget that could cover
// it.
void PageOutlineFiltree::PlaceDevoileur() {
    const QHeaderView* entete = monOutline->header();
    monDevoileur->move(kMargeDevoileur, (entete->height() - monDevoileur->height()) / 2);
    monDevoileur->raise();
}

bool PageOutlineFiltree::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == monOutline->header() && (evenement->type() == QEvent::Resize || evenement->type() == QEvent::Show))
        PlaceDevoileur();
    // The event goes on to the base instead of being swallowed here: returning true would keep the
    // header from handling its own resize. The header already has its new height when the resize
    // event arrives.
    return PageOuvrageWeb::eventFilter(objet, evenement);
}

// ---- The filter and the options bar --------------------------------------------------------------

void PageOutlineFiltree::focusSurFiltre() { monChampRecherche->setFocus(Qt::ShortcutFocusReason); }

// True tells the caller that the command was handled; commands this page does not know are left to
// the base.
bool PageOutlineFiltree::ExecuteCommandePage(eCommandePage commande) {
    switch (commande) {
    case eCommandePage::kFocusSurFiltre:
        focusSurFiltre();
        return true;
    case eCommandePage::kBasculeDevoileur:
        // The null sender makes basculeDevoileur invert the button itself.
        basculeDevoileur(nullptr);
        return true;
    default:
        return PageOuvrageWeb::ExecuteCommandePage(commande);
    }
}

std::optional<IOuvrageView::EtatDevoileur> PageOutlineFiltree::DonneEtatDevoileur() {
    return EtatDevoileur{devoileurOuvert(), devoileurActif()};
}

// Sets the button along with the bar, so the two agree whether the call comes from a click or from
// code. The text filter is left as it is. Showing the bar, or hiding it with both masks already 0,
// returns before a reload is started.
void PageOutlineFiltree::afficheBarreOptions(bool montre) {
    monBoutonOptions->setChecked(montre);
    maBarreOptions->setVisible(montre);
    if (montre || (maSource->degreRecherche() == 0 && maSource->valeurRecherche() == 0))
        return;
    // Both filters go in one reload.
    const std::unique_ptr<StJetonCompteur> jeton = monOutline->creeJetonReloadData();
    maSource->MetsDegreRecherche(0);
    maSource->MetsValeurRecherche(0);
}

// The click has already switched the options button, so its state is the one wanted.
void PageOutlineFiltree::toggleBarreOptions() {
    afficheBarreOptions(monBoutonOptions->isChecked());
    monBoutonX->initialiser();
}

// The close button does not switch the options button, so the state is inverted here: with the bar
// shown the button is checked, and false is passed to hide it.
void PageOutlineFiltree::toggleBarreOptionsX() {
    afficheBarreOptions(!monBoutonOptions->isChecked());
    monBoutonX->initialiser();
}

// The count is used twice: _TrP picks the singular or plural form with it, then it replaces the
// {1} left in the text. A count of 1 gives "1 résultat", 12 gives "12 résultats".
UniChaine PageOutlineFiltree::TexteNbCombis(bool filtreVide, std::uint64_t cardinalitay) {
    if (filtreVide)
        return UniChaine();
    UniChaine texte = _TrP("{1} résultat", "{1} résultats", static_cast<long>(cardinalitay));
    texte.Remplace(UniChaine(u"{1}"), UniChaine::DepuisNombre(static_cast<long long>(cardinalitay)));
    return texte;
}

// The source is asked rather than the controls, since a pop-up shows its first item for a mask it
// does not know, although rows are being filtered.
void PageOutlineFiltree::ajusteTexteNbCombis(std::uint64_t cardinalitay) {
    const bool vide = maSource->chaineRecherche().EstVide() && maSource->degreRecherche() == 0 &&
                      maSource->valeurRecherche() == 0;
    monTexteNb->setText(VersQString(TexteNbCombis(vide, cardinalitay)));
}

// Serves the items and the pop-up itself. Masks other than 1 and 2, such as 0 or 3, get the text
// for all values; BulleDegre does the same around 4 and 8.
std::uint32_t PageOutlineFiltree::BulleValeur(std::int64_t masque) const {
    return masque == kValeurNegative ? mesBulles.valeurNegative
                                     : (masque == kValeurPositive ? mesBulles.valeurPositive : mesBulles.valeurToutes);
}

std::uint32_t PageOutlineFiltree::BulleDegre(std::int64_t masque) const {
    return masque == kDegreFaible ? mesBulles.degreFaible : (masque == kDegreFort ? mesBulles.degreFort : mesBulles.degreTous);
}

// These are the tooltips of the pop-ups themselves; the items keep the ones they were given when
// the menus were filled.
void PageOutlineFiltree::MetsAJourBulles() {
    monBoutonValeur->setToolTip(Bulle(BulleValeur(maSource->valeurRecherche())));
    monBoutonDegre->setToolTip(Bulle(BulleDegre(maSource->degreRecherche())));
}

// Runs as the user types too, since the field's text goes to the source and comes back by its
// signal. The comparison then leaves the field alone: setText would move the cursor to the end,
// even in the middle of a correction.
void PageOutlineFiltree::MetsAJourControles() {
    const QString chaine = maSource->DonneChaineRechercheQt();
    if (monChampRecherche->text() != chaine) {
        const QSignalBlocker bloqueur(monChampRecherche);
        monChampRecherche->setText(chaine);
    }
    SelectionneMasque(monBoutonDegre, maSource->degreRecherche());
    SelectionneMasque(monBoutonValeur, maSource->valeurRecherche());
}

// ---- Context menus -------------------------------------------------------------------------------

void PageOutlineFiltree::ajouteElementsMenuOutline(QMenu* menu) {
    // Without a target menu, or while the outline has no menu of its own, nothing is added.
    if (!menu || !monOutline->menu())
        return;
    // The copied items may be triggered after the outline is gone; the copy then does nothing.
    AjouteCopiesElementsMenu(*monOutline->menu(), *menu, [outline = QPointer<DOutlineView>(monOutline)] {
        if (outline)
            outline->copy();
    });
}

QMenu* PageOutlineFiltree::menuRechercheLigne(const InterfaceAnalex_MotResultat* mot, const UniChaine& texte, int type) {
    // The menu is a child of the outline and is reused from one opening to the next. The QPointer
    // turns null if the menu is deleted, and a new one is then made.
    if (!monMenuLigne)
        monMenuLigne = new QMenu(monOutline);
    // clear() deletes the former actions the menu owns, and with them their connections and the
    // word they held.
    monMenuLigne->clear();
    if (FenDictionnairesCocoa* fenetre = ctrlFen(); mot && fenetre) {
        // The actions run after this call has returned, when `mot` may no longer exist, so they
        // share a copy of it.
        const std::shared_ptr<const InterfaceAnalex_MotResultat> objet(mot->Clone());
        QPointer<PageOutlineFiltree> moi(this);
        // The window's titles carry the word in bold markup.
        const auto ajouteRecherche = [&](const UniChaine& titre, int tag) {
            QAction* action = CreeElementMenuBalise(titre, monMenuLigne);
            monMenuLigne->addAction(action);
            action->setObjectName(QStringLiteral("motCliquePourDef:"));
            action->setData(tag);
            // The page and its window are checked again at the moment of the click, and the lookup
            // is dropped if either is gone.
            QObject::connect(action, &QAction::triggered, monMenuLigne, [moi, objet, tag] {
                if (moi && moi->ctrlFen())
                    moi->ctrlFen()->motCliquePourDef(ElementRecherche{tag, objet});
            });
        };
        const UniChaine titreOuvrage = fenetre->titrePourTypeDictionnaire(type, texte);
        ajouteRecherche(titreOuvrage, type);
        const UniChaine titreDefinitions = fenetre->titrePourTypeDictionnaire(CtrlDictionnaires::kTypeDefinitions, texte);
        // Titles are compared without their markup. When `type` is already kTypeDefinitions, both
        // come from the same call and one lookup is enough.
        if (!(TexteSansBalises(titreDefinitions) == TexteSansBalises(titreOuvrage)))
            ajouteRecherche(titreDefinitions, CtrlDictionnaires::kTypeDefinitions);
        if (std::optional<ElementMenuPage> remplacement = elementMenuRemplacementPourContexte(ContexteSelection{}))
            ajouteElementsAuMenu(monMenuLigne, {*remplacement}, std::nullopt);
    }
    // Tested before the outline's items come in, so that a menu without lookups does not start
    // with a separator.
    if (!monMenuLigne->actions().isEmpty())
        monMenuLigne->addSeparator();
    ajouteElementsMenuOutline(monMenuLigne);
    return monMenuLigne->actions().isEmpty() ? nullptr : monMenuLigne.data();
}

// ---- Rebuilding ----------------------------------------------------------------------------------

void PageOutlineFiltree::remplaceRacine(std::shared_ptr<LigneDOV> racine, bool selectionDeDefaut) {
    // Intermediate states of the outline must not reach the page as selections.
    monOutline->setDelegate(nullptr);
    // The descriptors are kept before the outline's are emptied below; they are needed again once
    // the new root is in place.
    std::vector<DescripteurTri> descripteurs = monOutline->sortDescriptors();
    if (selectionDeDefaut || descripteurs.empty())
        descripteurs = {DescripteurTri(kClefForceDOV.DonneNom(), false)};
    {
        const std::unique_ptr<StJetonCompteur> jeton = monOutline->creeJetonReloadData();
        monOutline->setSortDescriptors({});
        maSource->prendsRacine(std::move(racine));
        maSource->MetsChaineRecherche(UniChaine());
        // With the options bar shown, the user's degree and value masks carry over to the new
        // root.
        if (!monBoutonOptions->isChecked()) {
            maSource->MetsDegreRecherche(0);
            maSource->MetsValeurRecherche(0);
        }
        monOutline->setSortDescriptors(std::move(descripteurs));
    }
    // The token was released at the end of the block above, while the delegate was still detached.
    // Attaching it inside the block would let the page hear the selections of the pending reload.
    monOutline->setDelegate(monDelegate);
}

// ---- States --------------------------------------------------------------------------------------

PageOutlineFiltree::EtatFiltre PageOutlineFiltree::donneEtatFiltre() const {
    // The values follow the order of EtatFiltre's fields. The pop-ups' masks, 8 at most, fit in 32
    // bits.
    return {maSource->chaineRecherche(), static_cast<std::int32_t>(maSource->degreRecherche()),
            static_cast<std::int32_t>(maSource->valeurRecherche())};
}

// The controls follow by the source's signal, but the options bar is neither shown nor hidden
// here. Calling afficheBarreOptions(false) afterwards would set the restored masks back to 0.
void PageOutlineFiltree::metsEtatFiltre(const EtatFiltre& filtre) {
    maSource->MetsChaineRecherche(filtre.chaine);
    maSource->MetsDegreRecherche(filtre.degre);
    maSource->MetsValeurRecherche(filtre.valeur);
}

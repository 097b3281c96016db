// The dictionaries window's menus and tooltips: the favourites, replacement and history menus
// rebuilt as they open, the other-language entry recoloured while highlighted, the replace button's
// tooltip, the contextual menus of the web views, copying a link, the double-click lookup, and the
// enabling of the window's commands.

#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "fondation/CtrlEtats.h"
#include "fondation/qt/ChainesAbregees.h"
#include "fondation/qt/CopieLien.h"
#include "fondation/qt/CopieMenu.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondation/qt/MenusFavoris.h"
#include "fondation/qt/MenusHistorique.h"
#include "fondation/qt/QuilToolbarItem.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kTypeDefinitions = 17;


// Answers a widget's tooltip when it is about to show.
class FiltreBulle : public QObject {
public:
    FiltreBulle(QObject* parent, std::function<QString()> bulle) : QObject(parent), maBulle(std::move(bulle)) {}

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::ToolTip)
            return QObject::eventFilter(objet, evenement);
        auto* aide = static_cast<QHelpEvent*>(evenement);
        QToolTip::showText(aide->globalPos(), maBulle(), qobject_cast<QWidget*>(objet));
        return true;
    }

private:
    std::function<QString()> maBulle;
};

QAction* AjouteElement(QMenu* menu, const UniChaine& titre, const char* nom) {
    QAction* element = menu->addAction(VersQString(titre));
    element->setObjectName(QString::fromLatin1(nom));
    return element;
}

} // namespace

void FenDictionnairesCocoaQt::creeMenus() {
    monMenuFavoris = new QMenu(QStringLiteral("Favoris"), maFenetre);
    monMenuFavoris->setObjectName(QStringLiteral("menuFavoris"));
    connect(monMenuFavoris, &QMenu::aboutToShow, this, [this] { menuWillOpen(monMenuFavoris); });
    connect(monMenuFavoris, &QMenu::hovered, this, [this](QAction* element) { menuWillHighlightItem(monMenuFavoris, element); });
    // Ctrl+Shift+L, the other-language line's key, while the menu is up.
    ActiveTouchesElementsMenu(*monMenuFavoris);

    monMenuRemplacement = new QMenu(VersQString(_Tr("Remplacer dans le texte")), maFenetre);
    monMenuRemplacement->setObjectName(QStringLiteral("menuRemplacement"));
    connect(monMenuRemplacement, &QMenu::aboutToShow, this, [this] { menuWillOpen(monMenuRemplacement); });

    monMenuArriere = new QMenu(QStringLiteral("Arriere"), maFenetre);
    monMenuArriere->setObjectName(QStringLiteral("menuArriere"));
    monMenuAvant = new QMenu(QStringLiteral("Avant"), maFenetre);
    monMenuAvant->setObjectName(QStringLiteral("menuAvant"));
    for (QMenu* menu : {monMenuArriere, monMenuAvant})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuNeedsUpdate(menu); });

    // The entries every contextual menu of the pages ends with, and those the tables start from.
    monMenuCtxlWebView = new QMenu(maFenetre);
    monMenuCtxlWebView->setObjectName(QStringLiteral("menuCtxlWebView"));
    AjouteElement(monMenuCtxlWebView, _Tr("Copier"), "copy:")->setShortcut(QKeySequence::Copy);
    monMenuCtxlTableView = new QMenu(maFenetre);
    monMenuCtxlTableView->setObjectName(QStringLiteral("menuCtxlTableView"));
    AjouteElement(monMenuCtxlTableView, _Tr("Copier"), "copy:")->setShortcut(QKeySequence::Copy);

    // The arrows: a click moves one step, a press held opens the menu of the steps.
    mesBoutonsNavigation->setMenu(monMenuArriere, 0);
    mesBoutonsNavigation->setMenu(monMenuAvant, 1);
    // The menu parts of the favourites and replace buttons send their command, which opens the menu.
    monBoutonFavoris->setLabel(QStringLiteral("▾"), 1);
    monBoutonRemplacement->setLabel(QStringLiteral("▾"), 1);
    monBoutonFavoris->bouton(0)->setCheckable(true);
    // The tooltip names the word as it is when the tooltip shows.
    auto* bulle = new FiltreBulle(this, [this] { return bulleBoutonRemplacement(); });
    monBoutonRemplacement->installEventFilter(bulle);
    for (int segment = 0; segment < monBoutonRemplacement->segmentCount(); ++segment)
        monBoutonRemplacement->bouton(segment)->installEventFilter(bulle);
}

ElementMenuRiche* FenDictionnairesCocoaQt::menuFavorisChgmtLangue() const {
    return monMenuFavorisChgmtLangue.data();
}

QMenu* FenDictionnairesCocoaQt::menuHistorique(int segment) const {
    return segment == 0 ? monMenuArriere : segment == 1 ? monMenuAvant : nullptr;
}

// ---- Menus rebuilt as they open

void FenDictionnairesCocoaQt::menuWillOpen(QMenu* menu) {
    if (menu == monMenuRemplacement) {
        monMenuRemplacement->clear();
        for (const UniChaine& mot : mesMotsRemplacement.mots) {
            QAction* element = AjouteElement(monMenuRemplacement, AbregeMotRemplacement(mot), "remplaceDansTexteur:");
            // The whole word, whatever the title shows of it.
            element->setProperty(kProprieteObjet, VersQString(mot));
            connect(element, &QAction::triggered, this, [this, element] { remplaceDansTexteur(element); });
        }
        return;
    }
    if (menu != monMenuFavoris)
        return;
    monMenuFavoris->clear();
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    using G = EntreeMenuFavoris::eGenre;
    const std::vector<EntreeMenuFavoris> entrees =
        ConstruisMenuFavoris(ctrl->DonneFavoris(), maLangueMenuFavoris, monAffichageMultilingue, motActuelEstFavori(),
                             mesMotsFavoris, mesResultatsFavoris);
    const CommandesFavoris commandes{[this] { ajouteAuxFavoris(); }, [this] { retireDesFavoris(); },
                                     [this] { modifierLesFavoris(); }, [this] { afficherFavorisAutreLangue(); }};
    for (const EntreeMenuFavoris& entree : entrees) {
        // The commands on the page shown, each by its action's name; the headers; the other language.
        if (QAction* commune = AjouteEntreeCommuneFavoris(*monMenuFavoris, entree.genre, entree.titre, this, commandes)) {
            if (entree.genre == G::kAutreLangue)
                monMenuFavorisChgmtLangue = qobject_cast<ElementMenuRiche*>(commune);
            continue;
        }
        switch (entree.genre) {
        case G::kMot:
        case G::kResultat: {
            const bool mot = entree.genre == G::kMot;
            // Indented under its header.
            QAction* element = AjouteElement(monMenuFavoris, UniChaine(u"    ") + entree.titre,
                                             mot ? "consulterMotFavori:" : "consulterResultatFavori:");
            element->setData(entree.tag);
            connect(element, &QAction::triggered, this, [this, mot, tag = entree.tag] {
                if (mot)
                    consulterMotFavori(tag);
                else
                    consulterResultatFavori(tag);
            });
            break;
        }
        default:
            // The entries every window has, appended above.
            break;
        }
    }
    for (QAction* element : monMenuFavoris->actions())
        if (!element->isSeparator() && element->objectName() != QLatin1String("enteteFavoris"))
            element->setEnabled(validateMenuItem(element));
}

void FenDictionnairesCocoaQt::menuNeedsUpdate(QMenu* menu) {
    if (menu != monMenuArriere && menu != monMenuAvant)
        return;
    int courant = -1;
    const std::vector<UniChaine> titres = monCtrlBibliotheque()->DonneOuvrages().DonneHistorique().DonneListeTitres(courant);
    remplisMenuHistorique(menu, TitresMenuHistorique(titres, courant, menu == monMenuArriere));
}

void FenDictionnairesCocoaQt::remplisMenuHistorique(QMenu* menu, const std::vector<UniChaine>& titres) {
    // The entries kept are renamed: only the difference is made or removed, at the top.
    AjusteMenuHistorique(*menu, titres.size(), [this, menu] {
        auto* element = new QAction(menu);
        element->setObjectName(QStringLiteral("cmdNaviguer:"));
        connect(element, &QAction::triggered, this, [this, element] { cmdNaviguer(element); });
        return element;
    });
    const QList<QAction*> elements = menu->actions();
    for (std::size_t j = 0; j < titres.size(); ++j)
        elements[static_cast<qsizetype>(j)]->setText(VersQString(titres[j]));
}

void FenDictionnairesCocoaQt::menuWillHighlightItem(QMenu*, QAction* element) {
    if (!monMenuFavorisChgmtLangue)
        return;
    RecoloreElementAutreLangue(*monMenuFavorisChgmtLangue, element);
}

// ---- Tooltip of the replace button

QString FenDictionnairesCocoaQt::bulleBoutonRemplacement() {
    const bool permis = permetRemplacementDansTexteur();
    return VersQString(BulleRemplacement(permis, permis ? DonneMotRemplacement(mesMotsRemplacement) : UniChaine()));
}

// ---- Titles and contextual menus

UniChaine FenDictionnairesCocoaQt::titrePourTypeDictionnaire(int type, const UniChaine& mot) {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    return ctrl ? ctrl->DonneOuvrages().DonneTitreOuvrage(type, mot) : UniChaine();
}

QMenu* FenDictionnairesCocoaQt::menuContextuelWebView(QWidget* webView, const UniChaine& selection) {
    auto* menu = new QMenu(webView);
    menu->setObjectName(QStringLiteral("MenuContextuel"));
    const UniChaine texte = stringEnTronquantApresXEspaces(selection, 5);
    if (!texte.EstVide()) {
        ElementMenuRiche* element = CreeElementMenuBalise(titrePourTypeDictionnaire(kTypeDefinitions, texte), menu);
        element->setObjectName(QStringLiteral("motCliquePourDef:"));
        element->setData(kTypeDefinitions);
        element->setProperty(kProprieteObjet, VersQString(texte));
        connect(element, &QAction::triggered, this, [this, texte] { motCliquePourDef(texte, kTypeDefinitions); });
        menu->addAction(element);
        menu->addSeparator();
    }
    ajouteItemsMenuCtxlWebView(menu, webView);
    return menu;
}

void FenDictionnairesCocoaQt::ajouteItemsMenuCtxlWebView(QMenu* menu, QWidget* webView) {
    if (!menu || !monMenuCtxlWebView)
        return;
    AjouteCopiesElementsMenu(*monMenuCtxlWebView, *menu, [vue = QPointer<QWidget>(webView)] {
        // The view's own selection (any web view reports it as this property).
        const QString texte = vue ? vue->property("selectedText").toString() : QString();
        if (!texte.isEmpty())
            QApplication::clipboard()->setText(texte);
    });
}

void FenDictionnairesCocoaQt::copyLink(QObject* emetteur) {
    auto* element = qobject_cast<QAction*>(emetteur);
    if (!element || element->data().typeId() != QMetaType::QUrl)
        return;
    CopieLien(element->data().toUrl());
}

void FenDictionnairesCocoaQt::webViewMouseDidMove(quint64 numeroEvenement, int nombreClics, bool relachementGauche,
                                                  const UniChaine& selection) {
    // One per process, as the events are: a second report of the same double click looks nothing up.
    static quint64 sDernierDoubleClic = 0;
    if (!relachementGauche || nombreClics != 2 || numeroEvenement == sDernierDoubleClic)
        return;
    sDernierDoubleClic = numeroEvenement;
    if (!selection.EstVide())
        monModule.RechercheMot(selection, nullptr, kTypeDefinitions, OptionRecherche());
}

// ---- Enabling

bool FenDictionnairesCocoaQt::validateMenuItem(QAction* element) {
    if (!element)
        return false;
    // The commands of the page shown (print, search, random word, reveal, zoom …).
    if (const std::optional<bool> commande = valideElementCommande(element)) {
        element->setEnabled(*commande);
        return *commande;
    }
    const QString nom = element->objectName();
    const int tag = element->data().toInt();
    if (nom == QLatin1String("cmdFlecheGauche:"))
        return tag == 101 && peutReculer();
    if (nom == QLatin1String("cmdFlecheDroite:"))
        return tag == 102 && peutAvancer();
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    if (nom == QLatin1String("modifierLesFavoris:"))
        return monAffichageMultilingue ? !ctrl->DonneFavoris().empty()
                                       : !donneFavorisPourLangue(maLangueMenuFavoris).empty();
    if (nom == QLatin1String("toggleElementActuelFavori:")) {
        const bool favori = motActuelEstFavori();
        element->setText(VersQString(_Tr(favori ? "Retirer des favoris" : "Ajouter aux favoris")));
        return favori || ctrl->PeutAjouterAuxFavoris();
    }
    if (nom == QLatin1String("ajouteAuxFavoris:"))
        return !motActuelEstFavori() && ctrl->PeutAjouterAuxFavoris();
    if (nom == QLatin1String("retireDesFavoris:"))
        return motActuelEstFavori();
    if (nom == QLatin1String("collerDansVedette:") || tag == 103) {
        const QMimeData* donnees = QApplication::clipboard()->mimeData();
        return donnees && donnees->hasText();
    }
    return QuilZoomWindowController::validateMenuItem(element);
}

bool FenDictionnairesCocoaQt::validateToolbarItem(const QuilToolbarItem& element) {
    const QString identifiant = element.DonneIdentifiant();
    if (identifiant == QLatin1String(kIdRemplacement)) {
        // On the advanced search, nothing to replace with until something is selected.
        CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
        if (ctrl->DonneOuvrages().DonneTypeDictionnaireCourant() == 16 && donneSelectionReelle().EstVide())
            return false;
        return !mesMotsRemplacement.mots.empty() && monModule.DonneAgentTexteur() != nullptr;
    }
    // No text size on the illustrations' page.
    if (identifiant == QLatin1String(kIdTaille) && typeDictionnaireCourant() == CtrlDictionnaires::kTypeIllustrations)
        return false;
    if (identifiant == QLatin1String(kIdFavoris) && monBoutonFavoris)
        monBoutonFavoris->setEnabled(monCtrlBibliotheque()->PeutAjouterAuxFavoris(), 0);
    return QuilZoomWindowController::validateToolbarItem(element);
}

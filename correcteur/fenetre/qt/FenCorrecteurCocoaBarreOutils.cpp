// The corrector window's toolbar items and the validation of its controls and menu items from the
// command mask: segments of the multi-command and navigation controls, the Corrector and diagnostic
// menus of the menu bar (retitled, retagged, rebuilt as they open), the prism tree's menu.

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "application/modules/CtrlGuides.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/MenusCorrecteur.h"
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "correcteur/fenetre/qt/PanneauDetailsView.h"
#include "correcteur/fenetre/qt/QuilFenCorr.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/ImagesNommees.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The image of a segment by its name; the desktop's icon when the program has none; nothing else.
QIcon IconeSegment(const char* nom) {
    static const struct {
        const char* nom;
        const char* theme;
    } themes[] = {{"corrigerTemplate", "tools-check-spelling"},
                  {"retablirTemplate", "edit-undo"},
                  {"ignorerTemplate", "edit-clear"},
                  {"ajouterTemplate", "list-add"}};
    // The program's own image comes first. A name with neither an image nor a row in the table
    // gives a null icon, and the segment then relies on its label.
    const QPixmap image = DonneImageNommee(QString::fromLatin1(nom));
    if (!image.isNull())
        return QIcon(image);
    for (const auto& t : themes)
        if (qstrcmp(t.nom, nom) == 0)
            return QIcon::fromTheme(QString::fromLatin1(t.theme));
    return {};
}

// The label a segment shows without its image.
QString LibelleSegment(std::uint64_t tag) {
    // The default also takes tag 0 and any tag not listed, so a segment always gets a
    // non-command-specific label rather than none.
    switch (tag) {
    case CmdCorriger:
        return _TrQ("Corriger");
    case CmdRetablir:
        return _TrQ("Rétablir");
    case CmdIgnorer:
        return _TrQ("Ignorer");
    case CmdReactiver:
        return _TrQ("Réactiver");
    default:
        return _TrQ("Ajouter");
    }
}

// Qt records the widgets an action was added to, so one QMenuBar among them settles it. For a
// menu, pass its menuAction(), not one of its entries.
bool DansBarreMenus(const QAction* action) {
    for (QObject* objet : action->associatedObjects())
        if (qobject_cast<QMenuBar*>(objet))
            return true;
    return false;
}

// The item's menu hangs in the menu bar, or in a menu that does.
bool EstElementBarreMenus(const QAction* element) {
    // The search stops two menus deep: bar > menu > item and bar > menu > submenu > item are
    // found, while an item one submenu lower gives false and is treated as outside the menu bar.
    for (QObject* objet : element->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(objet);
        if (!menu)
            continue;
        if (DansBarreMenus(menu->menuAction()))
            return true;
        for (QObject* parent : menu->menuAction()->associatedObjects())
            if (auto* dessus = qobject_cast<QMenu*>(parent); dessus && DansBarreMenus(dessus->menuAction()))
                return true;
    }
    return false;
}

// The item belongs to the shared contextual menu of the text (no key equivalents there).
bool EstDansMenuContextuel(const QAction* element) {
    // The menu is recognised by its objectName, so renaming it where it is built would silently
    // make this return false.
    for (QObject* objet : element->associatedObjects())
        if (objet->objectName() == QLatin1String("menuContextuelCorrecteur"))
            return true;
    return false;
}

// A contextual click anywhere in the window reaches the window first: over the shown details panel
// it opens the panel's menu.
class InterceptionMenuPanneau : public QObject {
public:
    // The window is also the QObject parent, so the filter is destroyed with it and the raw
    // pointer maFenetre does not outlive its target.
    explicit InterceptionMenuPanneau(FenCorrecteurCocoa* fenetre) : QObject(fenetre), maFenetre(fenetre) {
        if (QuilFenCorr* fenetreCorr = fenetre->fenetreCorrecteur())
            fenetreCorr->FiltreSesObjets(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // Returning false lets the event continue to its receiver. The isWidgetType() test is what
        // makes the static_cast below valid, since a filter can be installed on any QObject.
        if (evenement->type() != QEvent::ContextMenu || !objet->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(objet);
        // Widgets of other top-level windows, such as an open popup menu, are left to handle their
        // own click.
        if (widget->window() != maFenetre->fenetre())
            return false;
        // The position is passed in screen coordinates because the receiver may be any widget of
        // the window. A true result consumes the event, so the widget under the pointer does not
        // open a second menu.
        return maFenetre->intercepteMenuContextuel(static_cast<QContextMenuEvent*>(evenement)->globalPos());
    }

private:
    FenCorrecteurCocoa* maFenetre;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Toolbar

QStringList FenCorrecteurCocoa::toolbarDefaultItemIdentifiers() {
    return {QString::fromLatin1(kIdMultiCommande),  QString::fromLatin1(kIdNavigation),
            QString::fromLatin1(kIdEspaceFlexible), QString::fromLatin1(kIdReglages),
            QString::fromLatin1(kIdAnalyse),        QString::fromLatin1(kIdTaille),
            QString::fromLatin1(kIdOuvrages)};
}

QStringList FenCorrecteurCocoa::toolbarAllowedItemIdentifiers() {
    return {QString::fromLatin1(kIdMultiCommande), QString::fromLatin1(kIdNavigation),
            QString::fromLatin1(kIdAnalyse),       QString::fromLatin1(kIdReglages),
            QString::fromLatin1(kIdTaille),        QString::fromLatin1(kIdOuvrages),
            QString::fromLatin1(kIdSeparateur),    QString::fromLatin1(kIdEspace),
            QString::fromLatin1(kIdEspaceFlexible)};
}

// Wraps an existing control in a new toolbar item. An identifier without a branch here, such as a
// space or a separator, leaves vue null and gives a null result, as does a control that has not
// been created. The text indices follow the lists, not the order of the branches, and value()
// gives an empty string past the end of a list.
QuilToolbarItem* FenCorrecteurCocoa::toolbarItemForItemIdentifier(const QString& identifiant) {
    const QStringList& libelles = DonneLibelles();
    const QStringList& bulles = DonneBullesDAide();
    QWidget* vue = nullptr;
    QString libelle, bulle;
    QAction* formeMenu = nullptr;
    if (identifiant == QLatin1String(kIdMultiCommande)) {
        vue = monBoutonSegmenteMulti;
        libelle = libelles.value(0);
        // The menu form is made once and reused by later calls. Its menu starts empty, and
        // validateToolbarItem replaces it with a filled one.
        if (!maFormeMenuMulti) {
            maFormeMenuMulti = new QAction(libelle, this);
            maFormeMenuMulti->setMenu(new QMenu(libelle, monBoutonSegmenteMulti));
        }
        formeMenu = maFormeMenuMulti;
    } else if (identifiant == QLatin1String(kIdNavigation)) {
        vue = monBoutonSegmenteFleches;
        libelle = libelles.value(1);
        // The navigation control has no menu of its own here: it borrows the action of the shared
        // sMenuNaviguer, or none when that menu does not exist.
        formeMenu = sMenuNaviguer ? sMenuNaviguer->menuAction() : nullptr;
    } else if (identifiant == QLatin1String(kIdAnalyse)) {
        vue = monBoutonAnaDet;
        libelle = libelles.value(3);
        bulle = bulles.value(8);
    } else if (identifiant == QLatin1String(kIdReglages)) {
        vue = monBoutonReglages;
        libelle = libelles.value(2);
        bulle = bulles.value(7);
    }
    if (!vue)
        return nullptr;
    auto* element = new QuilToolbarItem(identifiant, DonneBarreOutils());
    element->setText(libelle);
    element->setIconText(libelle);
    element->setToolTip(bulle);
    element->MetsCible(this);
    element->MetsVue(vue);
    element->MetsFormeMenu(formeMenu);
    return element;
}

// The menu is emptied first because remplisMenuContextuel appends; validateToolbarItem counts on
// that to put two sets of entries in one menu. The menu must not be null.
void FenCorrecteurCocoa::RemplisMenuSegment(QMenu* menu, int type) {
    menu->clear();
    remplisMenuContextuel(menu, donneContexteMenu(type));
}

// Recomputes the control from mesActifs, so that mask must be up to date before the call. The
// first two segments can change command, and their image, label, tag, tooltip and menu are set
// together; the third only changes its enabled state.
void FenCorrecteurCocoa::ValideSegmentsMulti() {
    if (!monBoutonSegmenteMulti)
        return;
    const QStringList& bulles = DonneBullesDAide();
    const std::array<menus_correcteur::EtatSegment, 3> etats =
        menus_correcteur::DonneEtatSegmentsMulti(mesActifs);
    for (int i = 0; i < 2; ++i) {
        const menus_correcteur::EtatSegment& e = etats[static_cast<std::size_t>(i)];
        monBoutonSegmenteMulti->setImage(IconeSegment(e.image), i);
        monBoutonSegmenteMulti->setLabel(LibelleSegment(e.tag), i);
        monBoutonSegmenteMulti->setTag(e.tag, i);
        // Tooltip numbers in the state start at 31 and the list starts at 0: 31 reads entry 0 and
        // 33 reads entry 2. A number outside the list gives an empty tooltip.
        monBoutonSegmenteMulti->setToolTip(bulles.value(e.bulle - 31), i);
        monBoutonSegmenteMulti->setEnabled(e.actif, i);
        // Stays null for a state without a pull-down, and is still passed to setMenu below so that
        // the menu of the previous state is not kept.
        QMenu* menu = nullptr;
        if (e.menu == menus_correcteur::eMenuSegment::kCorriger) {
            menu = sMenuCorriger;
            RemplisMenuSegment(menu, menus_correcteur::kMenuBoutonCorriger);
        } else if (e.menu == menus_correcteur::eMenuSegment::kIgnorer) {
            menu = sMenuIgnorer;
            RemplisMenuSegment(menu, menus_correcteur::kMenuBoutonIgnorer);
        }
        monBoutonSegmenteMulti->setMenu(menu, i);
        // The matching actions get the same tag and tooltip, so that both routes stand for the
        // same command. The size test allows for the list being shorter than the control.
        if (i < static_cast<int>(mesSegmentsMulti.size())) {
            mesSegmentsMulti[static_cast<std::size_t>(i)]->setData(QVariant::fromValue<quint64>(e.tag));
            mesSegmentsMulti[static_cast<std::size_t>(i)]->setToolTip(bulles.value(e.bulle - 31));
        }
    }
    monBoutonSegmenteMulti->setEnabled(etats[2].actif, 2);
}

// Refreshes the control as a side effect, and its result says whether the whole item is usable.
// The multi-command item always answers true because its segments carry their own enabled states.
bool FenCorrecteurCocoa::validateToolbarItem(const QuilToolbarItem& element) {
    const QString identifiant = element.DonneIdentifiant();
    if (identifiant == QLatin1String(kIdMultiCommande)) {
        ValideSegmentsMulti();
        // The item's form in a menu: the entries of both pull-downs, made anew.
        if (maFormeMenuMulti) {
            QMenu* ancien = maFormeMenuMulti->menu();
            auto* menu = new QMenu(maFormeMenuMulti->text(), monBoutonSegmenteMulti);
            // Two successive fills without a clear between them: the correction entries come
            // first, then the ignore entries.
            remplisMenuContextuel(menu, donneContexteMenu(menus_correcteur::kMenuBoutonCorriger));
            remplisMenuContextuel(menu, donneContexteMenu(menus_correcteur::kMenuBoutonIgnorer));
            maFormeMenuMulti->setMenu(menu);
            // The old menu goes only after the new one is attached, and through deleteLater, so it
            // is not destroyed under code that is still using it in the current event.
            if (ancien)
                ancien->deleteLater();
        }
        return true;
    }
    if (identifiant == QLatin1String(kIdNavigation)) {
        const bool precedente = mesActifs & CmdDetectionPrecedente;
        const bool suivante = mesActifs & CmdDetectionSuivante;
        if (monBoutonSegmenteFleches) {
            monBoutonSegmenteFleches->setEnabled(precedente, 0);
            monBoutonSegmenteFleches->setEnabled(suivante, 1);
            monBoutonSegmenteFleches->setToolTip(_TrQ("Détection précédente"), 0);
            monBoutonSegmenteFleches->setToolTip(_TrQ("Détection suivante"), 1);
        }
        // The item stays usable while at least one direction is possible; the segment for the
        // other direction is disabled on its own.
        return precedente || suivante;
    }
    if (identifiant == QLatin1String("Impr"))
        return impressionActive();
    return QuilZoomWindowController::validateToolbarItem(element);
}

// ---------------------------------------------------------------------------------------------------
// Menu validation

bool FenCorrecteurCocoa::validateMenuItem(QAction* element) {
    if (!element)
        return false;
    const QByteArray action = DonneActionElement(element);
    // An item without an action key belongs to the base class, and nothing below touches its text
    // or state.
    if (action.isEmpty())
        return QuilZoomWindowController::validateMenuItem(element);
    // Two masks are in play: a is the one kept by the window, c is asked of the controller now.
    // Without a controller c is 0, so the commands tested against it are disabled.
    const std::uint64_t a = mesActifs;
    const std::uint64_t c = monControleur ? monControleur->DonneMasqueCommandes() : 0;
    const std::uint64_t tag = DonneTag(element);
    // An item whose key has no branch below, such as kActionDictionnaire, is therefore enabled.
    bool permise = true;

    if (action == kActionToggleFavori || action == kActionAjouteAuxFavoris ||
        action == kActionRetireDesFavoris) {
        ItemPrisme* item = nullptr;
        if (monArbrePrisme) {
            // Only the toggle looks at the clicked row first, then falls back on the selected one;
            // the add and remove actions use the selected row alone.
            if (action == kActionToggleFavori)
                item = monArbrePrisme->itemClique();
            if (!item)
                item = monArbrePrisme->itemSelectionne();
        }
        const bool peutEtre = item && item->peutEtreFavori();
        // A negative index means the filter is not among the favourites. Without a controller
        // nothing counts as a favourite.
        const bool favori = item && monControleur && monControleur->DonneIndexFavori(item->filtre()) >= 0;
        if (action == kActionToggleFavori) {
            element->setText(_TrQ(favori ? "Retirer des favoris" : "Ajouter aux favoris"));
            // The toggle stays available for a row that is already a favourite even if it could
            // not be added now, so it can still be removed. The separate remove action below is
            // stricter and needs both conditions.
            permise = peutEtre || favori;
        } else if (action == kActionAjouteAuxFavoris) {
            permise = peutEtre && !favori;
        } else {
            permise = peutEtre && favori;
        }
    } else if (action == kActionErreur || action == kActionNatureFonction) {
        const bool nature = action == kActionNatureFonction;
        const menus_correcteur::EtatBascule etat =
            nature ? menus_correcteur::DonneEtatNatureFonction(a) : menus_correcteur::DonneEtatExplication(a);
        permise = etat.actif;
        // The item is rewritten only when its command has really changed. A disabled item keeps
        // its last title and tag.
        if (etat.actif && tag != etat.tag) {
            element->setData(QVariant::fromValue<quint64>(etat.tag));
            element->setText(VersQString(etat.titre));
            if (!EstDansMenuContextuel(element)) {
                // Any character other than '+' maps to the minus key. With '+', the nature item
                // gets Alt and plus, and the explanation item gets Ctrl and plus.
                const int touche = etat.touche == '+' ? Qt::Key_Plus : Qt::Key_Minus;
                element->setShortcut(QKeySequence((nature ? Qt::ALT : Qt::CTRL) | touche));
            }
        }
    } else if (action == kActionGramDiag) {
        permise = a & CmdArticlesGuides;
    } else if (action == kActionPrisme) {
        permise = monControleur && monControleur->EstPrismeActif(DonnePrismeRepresente(element));
    } else if (action == kActionMasquerIgnorees) {
        // The title names what a click will do, so it is the opposite of the current setting. The
        // item itself stays enabled.
        element->setText(_TrQ(Appli::DonneReglageBooleenAppli(ReglagesQuillane::kCleMasquerDetectionsIgnorees)
                                ? "Afficher les détections ignorées"
                                : "Masquer les détections ignorées"));
    } else if (action == kActionFlecheGauche || action == kActionFlecheDroite) {
        const bool gauche = action == kActionFlecheGauche;
        const bool focusPrisme = focusEstDansPanneauPrisme();
        // The left and right actions each serve two kinds of item, told apart by tag. With 0 for
        // left or 1 for right the item concerns the details panel and needs the focus in the prism
        // panel; with a detection tag it needs the focus elsewhere. The two kinds are thus never
        // enabled together, and any other tag is disabled.
        if (tag == (gauche ? 0u : 1u)) {
            const PanneauDetailsView* vue = panneauDetailsView();
            // Left needs the panel shown. Right needs it hidden, with a view that already has a
            // panel to show.
            permise = gauche ? monPanneauDetailsAffichay && focusPrisme
                             : !monPanneauDetailsAffichay && vue && vue->panneau() && focusPrisme;
        } else if (tag == (gauche ? CmdDetectionPrecedente : CmdDetectionSuivante)) {
            permise = (a & tag) && !focusPrisme;
        } else {
            permise = false;
        }
    } else if (action == kActionImprimer || action == kActionMiseEnPage) {
        permise = impressionActive();
    } else if (action == kActionMenuContextuel || action == kActionMenuCorrecteur) {
        // A group entry carries the group flag with its rank in the tag. It must be adjusted
        // before its prism is read, because the adjustment can replace the prism stored on the
        // item.
        if (tag & CmdGroupesDetections) {
            ajusteMenuCorrecteurGroupes(element);
            permise = monControleur && monControleur->PeutChoisirPrisme(DonnePrismeRepresente(element));
        } else {
            std::uint64_t actives = 0;
            if (monControleur)
                monControleur->DonneCommandesMenu(7, actives);
            ajusteMenuCorrecteur(element, actives);
            // The tag is read again because the adjustment may have changed the verb. Every bit
            // must be active: tag 6 against active commands 2 leaves 2, not 6, and is refused.
            // Zero is excluded first, since it would pass the mask test against anything.
            const std::uint64_t nouveau = DonneTag(element);
            permise = nouveau != 0 && (nouveau & actives) == nouveau;
        }
    } else if (action == kActionAjouter) {
        permise = c & CmdDicoPerso;
    } else if (action == kActionToutCorrigerTypo) {
        permise = c & CmdToutCorrigerTypo;
    } else if (action == kActionToutDecorrigerTypo) {
        permise = c & CmdToutRetablirTypo;
    }
    element->setEnabled(permise);
    return permise;
}

// Walks the menu recursively. An entry that opens a submenu is not validated itself, only what the
// submenu holds, so its own enabled state is left as it was.
void FenCorrecteurCocoa::valideMenu(QMenu* menu) {
    if (!menu)
        return;
    for (QAction* element : menu->actions()) {
        if (element->isSeparator())
            continue;
        if (QMenu* sousMenu = element->menu())
            valideMenu(sousMenu);
        else
            validateMenuItem(element);
    }
}

// Only items of the menu bar change verb; those of a contextual menu keep the one they were built
// with. Title and tag are replaced together because the tag decides what is validated and run.
void FenCorrecteurCocoa::ajusteMenuCorrecteur(QAction* element, std::uint64_t actives) {
    if (!element || !EstElementBarreMenus(element))
        return;
    if (const auto verbe = menus_correcteur::AjusteVerbeMenuCorrecteur(DonneTag(element), actives)) {
        element->setText(VersQString(verbe->titre));
        element->setData(QVariant::fromValue<quint64>(verbe->tag));
    }
}

void FenCorrecteurCocoa::ajusteMenuCorrecteurGroupes(QAction* element) {
    if (!element || !EstElementBarreMenus(element))
        return;
    // Removing the group flag leaves the rank of the entry: the flag combined with 2 gives 2,
    // which selects groupes[2].
    const std::uint64_t indice = DonneTag(element) & ~CmdGroupesDetections;
    std::vector<CtrlCorrecteurImpl::EntreeMenuGroupe> groupes;
    if (monControleur)
        monControleur->AjusteMenuGroupes(groupes);
    if (indice < groupes.size()) {
        // The prism is kept as a bare address in a property, without ownership. It is refreshed
        // each time the item is validated, so it should not be relied on long after the menu was
        // opened.
        element->setProperty(kProprietePrisme, QVariant::fromValue<quintptr>(
                                                   reinterpret_cast<quintptr>(groupes[indice].prisme)));
        element->setText(VersQString(groupes[indice].titre));
    } else {
        // A rank beyond the current groups clears both the prism and the title, so the entry does
        // not keep pointing at a group that has gone.
        element->setProperty(kProprietePrisme, QVariant::fromValue<quintptr>(0));
        element->setText(QString());
    }
}

// ---------------------------------------------------------------------------------------------------
// Menus rebuilt as they open

void FenCorrecteurCocoa::menuNeedsUpdate(QMenu* menu) {
    if (!menu)
        return;
    if (menu == monMenuArborescence) {
        // Clearing comes before the test of the clicked row, so without a row the menu is left
        // empty instead of showing the entries of an earlier click.
        menu->clear();
        ItemPrisme* item = monArbrePrisme ? monArbrePrisme->itemClique() : nullptr;
        if (!item)
            return;
        // The title is provisional: validateMenuItem changes it to the removal wording when the
        // row is already a favourite.
        if (item->peutEtreFavori())
            insereElement(_TrQ("Ajouter aux favoris"), menu, kActionToggleFavori, 0);
        // The null test keeps a row without a filter from matching if the typographic filter is
        // null too.
        if (item->filtre() && item->filtre() == Prisme::FiltreCorrTypo()) {
            // Restoring is offered only when it is possible and correcting is not. If both or
            // neither are possible the entry is the correction, which validation then enables or
            // disables.
            if ((mesActifs & CmdToutRetablirTypo) && !(mesActifs & CmdToutCorrigerTypo))
                insereElement(_TrQ("Tout rétablir"), menu, kActionToutDecorrigerTypo, 0);
            else
                insereElement(_TrQ("Tout corriger"), menu, kActionToutCorrigerTypo, 0);
        }
        return;
    }
    if (menu->objectName() != QLatin1String(kNomMenuDiagnostic))
        return;
    // actions() returns a copy of the list, so entries can be removed during the loop. deleteLater
    // lets a run already queued for an entry be delivered before the entry goes.
    for (QAction* element : menu->actions())
        if (DonneActionElement(element) == kActionGramDiag) {
            menu->removeAction(element);
            element->deleteLater();
        }
    std::vector<CtrlCorrecteurImpl::EntreeMenuArticle> articles;
    if (monControleur)
        monControleur->RemplisMenuArticles(articles, true);
    const auto insere = [this, menu](int indice, const QString& titre, quint32 tag) {
        auto* element = new QAction(titre, menu);
        MetsActionElement(element, kActionGramDiag);
        element->setData(QVariant::fromValue<quint64>(tag));
        // Made as the menu opens, after the menu's own items: each runs its article itself, once the
        // menu has closed (the article may open a window).
        QPointer<FenCorrecteurCocoa> fenetre(this);
        // The action is the receiver, so the connection ends with it. The window is held by a
        // QPointer because it may be destroyed between the click and the queued call.
        connect(
            element, &QAction::triggered, element,
            [fenetre, element] {
                if (fenetre)
                    fenetre->executeElementMenu(element);
            },
            Qt::QueuedConnection);
        // Inserts before the entry now at that rank: in a menu A, B, rank 1 gives A, new, B. Past
        // the end value() gives null, and insertAction then appends.
        menu->insertAction(menu->actions().value(indice), element);
    };
    // An empty list still leaves one generic entry with tag 0, so the menu keeps a guide item.
    // Whether it is enabled depends on the mask, as for the others.
    if (articles.empty()) {
        insere(1, _TrQ("Article de guide"), 0);
        return;
    }
    // Rank 0 is left to the menu's own first item. The rank rises with each insertion, which keeps
    // the articles in the order the controller gave them.
    int indice = 1;
    for (const auto& entree : articles) {
        // The current entry shows "+", which the text's own key takes (the key is not the menu's).
        QString titre = VersQString(entree.titre);
        // Qt shows the text after a tab in the shortcut column, so the sign is displayed without
        // registering a key.
        if (entree.coche)
            titre += QStringLiteral("\t+");
        insere(indice++, titre, DonneTagGuide(entree.article));
    }
}

// ---------------------------------------------------------------------------------------------------
// The application's menus and the window's menus

void FenCorrecteurCocoa::ConstruisMenus() {
    // Created before the test below, so the panel's contextual menu is served even when there is
    // no prism tree. The window owns the filter through its parent link.
    new InterceptionMenuPanneau(this);
    if (!monArbrePrisme || monMenuArborescence)
        return;
    monMenuArborescence = new QMenu(monArbrePrisme);
    monMenuArborescence->setObjectName(QStringLiteral("menuArborescence"));
    // Filling must come before validation, which corrects the titles and states of the entries
    // just created.
    connect(monMenuArborescence, &QMenu::aboutToShow, this, [this] {
        menuNeedsUpdate(monMenuArborescence);
        valideMenu(monMenuArborescence);
    });
    // Without this policy Qt does not emit customContextMenuRequested.
    monArbrePrisme->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(monArbrePrisme, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // Only a click on a row has a menu (the press made it the clicked row).
        if (!monArbrePrisme->indexAt(position).isValid())
            return;
        // For a scrolling view the position is relative to the viewport, so the viewport does the
        // conversion, as indexAt also expects. Mapping from the tree itself would shift the menu
        // by the frame or a header.
        monMenuArborescence->popup(monArbrePrisme->viewport()->mapToGlobal(position));
    });
}

void FenCorrecteurCocoa::menuCorrecteurVaSAfficher(QMenu* menu) {
    valideMenu(menu);
}

// The article entries are replaced first; in the reverse order the new ones would appear without
// having been validated.
void FenCorrecteurCocoa::menuDiagnosticVaSAfficher(QMenu* menu) {
    menuNeedsUpdate(menu);
    valideMenu(menu);
}

// Refreshes the two menus ahead of their opening, so that their shortcuts and titles match the
// current state. A window that is not the main one does nothing, so it does not impose its state
// on the menus.
void FenCorrecteurCocoa::valideMenusApplication() {
    QMainWindow* fenetre = DonneFenetre();
    QMenuBar* barre = fenetre ? fenetre->findChild<QMenuBar*>() : nullptr;
    if (!barre || !estFenetrePrincipale())
        return;
    for (QAction* entree : barre->actions()) {
        QMenu* menu = entree->menu();
        if (!menu)
            continue;
        // Menus are recognised by objectName, because their titles may be translated.
        if (menu->objectName() == QLatin1String(kNomMenuCorrecteur))
            menuCorrecteurVaSAfficher(menu);
        else if (menu->objectName() == QLatin1String(kNomMenuDiagnostic))
            menuDiagnosticVaSAfficher(menu);
    }
}

// Runs the command attached to an item. False means that the item has no action key or an unknown
// one. True means only that the key was recognised, not that the command had an effect. Nothing is
// validated here, so a caller must not count on a check of the enabled state.
bool FenCorrecteurCocoa::executeElementMenu(QAction* element) {
    const QByteArray action = DonneActionElement(element);
    if (action.isEmpty())
        return false;
    const std::uint64_t tag = DonneTag(element);
    // The tag refines some commands. A prism item uses the identifier of its prism and falls back
    // on the tag when it has none. For dictionaries and guides only the last two decimal digits
    // count: 203 gives 3.
    if (action == kActionMenuContextuel)
        cmdMenuContextuel(element);
    else if (action == kActionMenuCorrecteur)
        cmdMenuCorrecteur(element);
    else if (action == kActionMenuBouton)
        cmdMenuBouton(element);
    else if (action == kActionErreur)
        cmdErreur();
    else if (action == kActionNatureFonction)
        cmdNatureFonction();
    else if (action == kActionGramDiag)
        cmdGramDiag(static_cast<quint32>(tag));
    else if (action == kActionPrisme)
        cmdPrisme(DonnePrismeRepresente(element) ? DonnePrismeRepresente(element)->DonneIdentifiant()
                                                 : static_cast<quint32>(tag));
    else if (action == kActionMasquerIgnorees)
        cmdMasquerDetectionsIgnorees();
    else if (action == kActionFlecheGauche)
        cmdFlecheGauche(tag);
    else if (action == kActionFlecheDroite)
        cmdFlecheDroite(tag);
    else if (action == kActionToggleFavori)
        toggleElementActuelFavori();
    else if (action == kActionAjouteAuxFavoris)
        ajouteAuxFavoris();
    else if (action == kActionRetireDesFavoris)
        retireDesFavoris();
    else if (action == kActionAjouter)
        cmdAjouter(tag, true);
    else if (action == kActionToutCorrigerTypo)
        toutCorrigerTypo();
    else if (action == kActionToutDecorrigerTypo)
        toutDecorrigerTypo();
    else if (action == kActionImprimer)
        printFenetre();
    else if (action == kActionMiseEnPage)
        runPageLayout();
    else if (action == kActionAnalyseDetaillee)
        cmdAnalyseDetaillee();
    else if (action == kActionDictionnaire)
        doCmdDictionnaire(static_cast<int>(tag % 100));
    else if (action == kActionGuides)
        doCmdGuides(static_cast<int>(tag % 100));
    else if (action == kActionRechercherCas)
        cmdRechercherCas();
    else if (action == kActionAfficherCas)
        afficherLesCasIdentiques();
    else if (action == kActionMasquerCas)
        masquerLesCasIdentiques();
    else if (action == kActionCacherPanneau)
        cacherPanneauDetails();
    else if (action == kActionPanneauPrecedent || action == kActionPanneauSuivant) {
        // Without a details view the command does nothing, yet it still counts as handled.
        if (PanneauDetailsView* vue = panneauDetailsView()) {
            if (action == kActionPanneauPrecedent)
                vue->afficherPanneauDetailsPrecedent();
            else
                vue->afficherPanneauDetailsSuivant();
        }
    } else
        return false;
    return true;
}

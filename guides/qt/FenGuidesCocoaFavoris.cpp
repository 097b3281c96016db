// The guides window's favourites: the two-segment toolbar button (the current article, the menu), the
// favourites menu rebuilt as it opens with its other-language line, the favourites sheet, the tree's
// contextual menu state, and the recent searches of the headword field.

#include "guides/qt/FenGuidesCocoa.h"

#include "dictionnaires/controle/vues/FenFavorisGuides.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondation/qt/MenusFavoris.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/ItemGrammaire.h"
#include "guides/MenuFavorisGuides.h"
#include "guides/qt/ArticleOutlineView.h"
#include "guides/RecherchesRecentes.h"
#include "guides/qt/ArticleOutlineView.h"
#include "recherche/DropTargetSearchField.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

// The favourite an entry of the menu designates.
constexpr const char* kProprieteFavori = "favoriGuide";

} // namespace

// ---- The current article

bool FenGuidesCocoa::articleActuelEstFavori() const {
    // Without a controller the answer is false, so ajusteEtatFavoris then shows the button as not
    // chosen.
    return monCtrlGuides && monCtrlGuides->EstFavori(monCtrlGuides->DonneIdArticleCourant());
}

// Brings the star segment in line with the article shown. Segment 0 is selected for a favourite
// and -1, no segment, otherwise; segment 1 is never left selected here, since
// toggleElementActuelFavori reads it as a request for the menu.
void FenGuidesCocoa::ajusteEtatFavoris() {
    if (!monBoutonFavoris)
        return;
    const bool favori = articleActuelEstFavori();
    monBoutonFavoris->setSelectedSegment(favori ? 0 : -1);
    // The segment's button shows the state (the control itself only keeps a click's segment).
    if (QToolButton* bouton = monBoutonFavoris->bouton(0)) {
        // A QToolButton ignores setChecked unless it is checkable, so this has to come first.
        bouton->setCheckable(true);
        bouton->setChecked(favori);
    }
}

// Only the button needs refreshing: the favourites menu is rebuilt from the controller's list each
// time it opens.
void FenGuidesCocoa::listeDidChange() {
    ajusteEtatFavoris();
}

void FenGuidesCocoa::ajouteAuxFavoris() {
    if (monCtrlGuides)
        monCtrlGuides->AjouteAuxFavoris(monCtrlGuides->DonneIdArticleCourant());
}

void FenGuidesCocoa::retireDesFavoris() {
    if (monCtrlGuides)
        monCtrlGuides->RetireDesFavoris(monCtrlGuides->DonneIdArticleCourant());
}

// Serves both halves of the button and the menu commands. Only the button itself with segment 1
// selected opens the menu; any other sender, a null one included, toggles the current article.
void FenGuidesCocoa::toggleElementActuelFavori(QObject* emetteur) {
    if (!monCtrlGuides)
        return;
    // The test for a null sender comes first, so that a null sender cannot match a null button
    // that would then be dereferenced.
    if (emetteur && emetteur == monBoutonFavoris && monBoutonFavoris->selectedSegment() == 1) {
        // The arrow segment: the menu of the window's language, under the button.
        monBoutonFavoris->setSelectedSegment(-1);
        // Set before popup, because menuWillOpen reads this language while the menu is being
        // shown. A language left over from afficherFavorisAutreLangue is thus dropped at each
        // opening from the button.
        maLangueMenuFavoris = DonneLangue();
        monMenuFavoris->popup(monBoutonFavoris->mapToGlobal(QPoint(0, monBoutonFavoris->height() + 2)));
        return;
    }
    monCtrlGuides->BasculeFavori(monCtrlGuides->DonneIdArticleCourant());
}

// The row is the one clicked, which may differ from the one selected. The item carries only an
// article number, so the window's language completes the identifier.
void FenGuidesCocoa::toggleClickedElementFavori() {
    const ItemGrammaire* item = monArbreArticles ? monArbreArticles->itemAtRow(monArbreArticles->clickedRow()) : nullptr;
    if (item && monCtrlGuides)
        monCtrlGuides->BasculeFavori(
            IdArticle(static_cast<std::uint32_t>(DonneLangue()), static_cast<std::uint32_t>(item->noArticle())));
}

void FenGuidesCocoa::consulterFavoris(QAction* element) {
    if (!monCtrlGuides || !element)
        return;
    // The property holds the whole article identifier, language included, so a favourite of the
    // other language opens without switching first. An action without the property is ignored.
    const QVariant favori = element->property(kProprieteFavori);
    if (!favori.isValid())
        return;
    // The page being left is recorded before the new article replaces it, so that going back
    // returns to it.
    enregistreEtatPourHistorique();
    monCtrlGuides->AfficheArticle(IdArticle(favori.toULongLong()), UniChaine());
}

void FenGuidesCocoa::afficherFavorisAutreLangue() {
    if (!monBoutonFavoris || !monMenuFavoris)
        return;
    // Languages are 1 and 2: 1 becomes 2, and anything else becomes 1.
    maLangueMenuFavoris = maLangueMenuFavoris == 1 ? 2 : 1;
    // Its key may fire while the menu is up: the menu is built again for the other language.
    if (monMenuFavoris->isVisible())
        monMenuFavoris->hide();
    // Showing the menu emits aboutToShow, which installeCommandes connects to menuWillOpen; that
    // is where the entries are rebuilt for the language just set.
    monMenuFavoris->popup(monBoutonFavoris->mapToGlobal(QPoint(0, monBoutonFavoris->height() + 2)));
}

// validateMenuItem uses this to decide whether there is anything to edit in a single-language
// menu; without a controller the list is empty and the command is disabled.
std::vector<int> FenGuidesCocoa::donneIndexsFavorisPourLangue(int langue) const {
    return monCtrlGuides ? DonneIndexsFavorisPourLangue(monCtrlGuides->DonneFavoris(), langue) : std::vector<int>();
}

// ---- The favourites sheet

void FenGuidesCocoa::modifierLesFavoris() {
    // A non-null monFenFavoris also means that the sheet is open, which prevents a second one.
    if (!monCtrlGuides || monFenFavoris)
        return;
    // Window-modal on the guides window; it deletes itself once closed.
    monFenFavoris = FenFavorisGuides::Ouvre(maFenetre, monCtrlGuides, DonneLangue());
    connect(monFenFavoris, &QDialog::finished, this, [this](int code) { favorisSheetDidEnd(code); });
}

// The result code is ignored: the same steps follow whether the sheet was accepted or cancelled.
// Clearing the pointer is what lets modifierLesFavoris open the sheet again.
void FenGuidesCocoa::favorisSheetDidEnd(int) {
    monFenFavoris = nullptr;
    // The sheet may have switched the guides to list the other language.
    if (monCtrlGuides)
        monCtrlGuides->MetsLangue(DonneLangue());
}

// ---- Menus

ElementMenuRiche* FenGuidesCocoa::menuFavorisChgmtLangue() const {
    return monElementAutreLangue.data();
}

// Handles two menus differently: the tree's contextual menu keeps its actions and only has them
// validated, while the favourites menu is emptied and built again. Other menus are left alone.
void FenGuidesCocoa::menuWillOpen(QMenu* menu) {
    if (!menu)
        return;
    // The open flag must be set before the validation below: validateMenuItem looks at it to
    // refuse a clicked row that is a section, and outlineViewObjectValue to choose the text
    // colour.
    if (menu == monMenuCtxlArborescence) {
        // The tree draws its clicked row as the menu's.
        monMenuCtxlArboEstOuvert = true;
        if (monArbreArticles)
            monArbreArticles->viewport()->update();
        for (QAction* element : menu->actions())
            if (!element->isSeparator())
                element->setEnabled(validateMenuItem(element));
        return;
    }
    if (menu != monMenuFavoris || !monCtrlGuides)
        return;
    // Forgotten before clear(), which deletes the actions the menu owns; menuWillHighlightItem
    // must not recolour an entry of the previous build.
    monElementAutreLangue = nullptr;
    monMenuFavoris->clear();
    using G = EntreeMenuFavorisGuides::eGenre;
    // The article entries built below refer to this list by position, through their tag, so it
    // must not change before the loop ends.
    const std::vector<IdArticle>& favoris = monCtrlGuides->DonneFavoris();
    const auto entrees =
        ConstruisMenuFavorisGuides(favoris, maLangueMenuFavoris, monAffichageMultilingue, articleActuelEstFavori(),
                                   [this](IdArticle article) { return monCtrlGuides->DonneTitreArticle(article); });
    const CommandesFavoris commandes{[this] { ajouteAuxFavoris(); }, [this] { retireDesFavoris(); },
                                     [this] { modifierLesFavoris(); }, [this] { afficherFavorisAutreLangue(); }};
    for (const EntreeMenuFavorisGuides& entree : entrees) {
        // Entries common to the favourites menus are appended by this call. A null result means
        // the kind is not one of them, and the switch below deals with it.
        if (QAction* commune =
                AjouteEntreeCommuneFavoris(*monMenuFavoris, entree.genre, entree.titre, this, commandes)) {
            // The other-language line is remembered for recolouring and skips validation. For the
            // others, validation can only disable: an entry that was added disabled stays so.
            if (entree.genre == G::kAutreLangue)
                monElementAutreLangue = qobject_cast<ElementMenuRiche*>(commune);
            // The commands as they may be used now.
            else if (!commune->isSeparator() && commune->isEnabled())
                commune->setEnabled(validateMenuItem(commune));
            continue;
        }
        switch (entree.genre) {
        case G::kArticle: {
            // Indented under the language's header.
            const QString retrait = entree.indentation > 0 ? QStringLiteral("    ") : QString();
            QAction* element = monMenuFavoris->addAction(retrait + VersQString(entree.titre));
            element->setObjectName(QStringLiteral("consulterFavoris:"));
            // The tag is an index into favoris: tag 3 stores the identifier favoris[3]. Keeping
            // the identifier rather than the index means that a later change of the list cannot
            // redirect the entry.
            element->setProperty(kProprieteFavori,
                                 QVariant::fromValue<qulonglong>(favoris[static_cast<std::size_t>(entree.tag)]));
            connect(element, &QAction::triggered, this, [this, element] { consulterFavoris(element); });
            break;
        }
        default:
            // The entries every window has, appended above.
            break;
        }
    }
}

void FenGuidesCocoa::menuWillHighlightItem(QMenu*, QAction* element) {
    if (monElementAutreLangue)
        RecoloreElementAutreLangue(*monElementAutreLangue, element);
}

// The flag is lowered before the repaint, so that the selected article is drawn in white again.
void FenGuidesCocoa::menuDidClose(QMenu* menu) {
    if (menu != monMenuCtxlArborescence)
        return;
    monMenuCtxlArboEstOuvert = false;
    if (monArbreArticles)
        monArbreArticles->viewport()->update();
}

// ---- Recent searches

void FenGuidesCocoa::setRecherchesRecentes(std::vector<UniChaine> recentes) {
    mesRecherchesRecentes = std::move(recentes);
    // Writes the member, not the parameter, which the move above has emptied.
    recherches_recentes::Ecris(QuilZoomWindowController::DonneServices().defauts, mesRecherchesRecentes);
}

// An empty field records nothing. The work is done on a copy, and setRecherchesRecentes then
// replaces the list and saves it in one go.
void FenGuidesCocoa::sauvegarderRechercheRecente() {
    if (!maVedette || maVedette->text().isEmpty())
        return;
    std::vector<UniChaine> recentes = mesRecherchesRecentes;
    recherches_recentes::Ajoute(recentes, DepuisQString(maVedette->text()), monMaximumRecents);
    setRecherchesRecentes(std::move(recentes));
}

void FenGuidesCocoa::videRecherchesRecentes() {
    setRecherchesRecentes({});
}

// The menu is created once, owned by the window, and refilled at each call; callers get the same
// pointer each time and only have to show it.
QMenu* FenGuidesCocoa::menuRecherchesRecentes() {
    if (!monMenuRecentes) {
        monMenuRecentes = new QMenu(maFenetre);
        monMenuRecentes->setObjectName(QStringLiteral("menuRecherchesRecentes"));
    }
    monMenuRecentes->clear();
    if (mesRecherchesRecentes.empty()) {
        monMenuRecentes->addAction(_TrQ("Aucune recherche récente"))->setEnabled(false);
        return monMenuRecentes;
    }
    monMenuRecentes->addAction(_TrQ("Recherches récentes"))->setEnabled(false);
    // The list is walked from its end: a, b, c is shown as c, b, a.
    for (auto recente = mesRecherchesRecentes.rbegin(); recente != mesRecherchesRecentes.rend(); ++recente) {
        const QString texte = VersQString(*recente);
        QAction* element = monMenuRecentes->addAction(texte);
        element->setObjectName(QStringLiteral("rechercheRecente"));
        // The text is captured by value, so the entry does not depend on mesRecherchesRecentes,
        // which may be replaced while the menu exists.
        connect(element, &QAction::triggered, this, [this, texte] {
            if (!maVedette)
                return;
            maVedette->setStringValue(texte);
            vedetteChangee();
        });
    }
    monMenuRecentes->addSeparator();
    QAction* effacer = monMenuRecentes->addAction(_TrQ("Effacer les recherches récentes"));
    effacer->setObjectName(QStringLiteral("effacerRecherchesRecentes"));
    connect(effacer, &QAction::triggered, this, [this] { videRecherchesRecentes(); });
    return monMenuRecentes;
}

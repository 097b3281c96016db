// The command side of the guides window: the back and forward history (arrows, their menus, the menu
// bar's items, swipes), the key equivalents, the validation of the menu items, the language switch,
// handing the selection to the dictionaries or the personal dictionaries, and the settings. The close
// button, full screen and becoming active are with the window's frame (FenGuidesCocoa.cpp).

#include "guides/qt/FenGuidesCocoa.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "fondation/CtrlEtats.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/TitresMenus.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondation/qt/MenusHistorique.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/EtatGuides.h"
#include "guides/RecherchesRecentes.h"
#include "guides/ItemGrammaire.h"
#include "guides/qt/ArticleOutlineView.h"
#include "guides/qt/FenGuidesImpl.h"
#include "recherche/AffichagePropositionGuides.h"
#include "recherche/DropTargetSearchField.h"
#include "recherche/FenProposition.h"
#include "vitrane/DBarreRecherche.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

namespace {

int LangueOpposee(int langue) {
    return langue == 1 ? 2 : 1;
}

// The work a menu item names: its tag modulo 100; 0 for any other sender.
int DonneCodeOuvragePourElementMenu(const QObject* emetteur) {
    const auto* element = qobject_cast<const QAction*>(emetteur);
    return element ? element->data().toInt() % 100 : 0;
}

bool EstNomme(const QAction& element, const char* nom) {
    return element.objectName() == QLatin1String(nom);
}

} // namespace

void FenGuidesCocoa::installeCommandes() {
    connect(monMenuFavoris, &QMenu::aboutToShow, this, [this] { menuWillOpen(monMenuFavoris); });
    connect(monMenuFavoris, &QMenu::hovered, this, [this](QAction* element) { menuWillHighlightItem(monMenuFavoris, element); });
    connect(monMenuFavoris, &QMenu::aboutToHide, this, [this] { menuDidClose(monMenuFavoris); });
    // Ctrl+Shift+L, the other-language line's key, while the menu is up.
    ActiveTouchesElementsMenu(*monMenuFavoris);
    if (monMenuCtxlArborescence && monArbreArticles) {
        // The tree's contextual menu: the favourite of the row it pops up over.
        QAction* bascule = monMenuCtxlArborescence->addAction(_TrQ("Ajouter aux favoris"));
        bascule->setObjectName(QStringLiteral("toggleClickedElementFavori:"));
        connect(bascule, &QAction::triggered, this, [this] { toggleClickedElementFavori(); });
        connect(monMenuCtxlArborescence, &QMenu::aboutToShow, this, [this] { menuWillOpen(monMenuCtxlArborescence); });
        connect(monMenuCtxlArborescence, &QMenu::aboutToHide, this, [this] { menuDidClose(monMenuCtxlArborescence); });
        monArbreArticles->setMenu(monMenuCtxlArborescence);
    }
    // The favourites button: segment 0 the current article, segment 1 (no menu of its own) the menu,
    // opened by the command on the window's language.
    monBoutonFavoris->setMenu(nullptr, 1);
    ajusteEtatFavoris();

    // The arrows: a click moves one step, a press held opens the menu of the steps.
    monMenuArriere = new QMenu(QStringLiteral("Arriere"), maFenetre);
    monMenuArriere->setObjectName(QStringLiteral("menuArriere"));
    monMenuAvant = new QMenu(QStringLiteral("Avant"), maFenetre);
    monMenuAvant->setObjectName(QStringLiteral("menuAvant"));
    for (QMenu* menu : {monMenuArriere, monMenuAvant}) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuNeedsUpdate(menu); });
        mesBoutonsNavigation->setMenu(menu, menu == monMenuArriere ? 0 : 1);
    }
    ajusteFleches();

    mesRecherchesRecentes = recherches_recentes::Lis(DonneServices().defauts);
    if (maVedette)
        connect(maVedette->actionRecherche(), &QAction::triggered, this, [this] {
            menuRecherchesRecentes()->popup(maVedette->mapToGlobal(QPoint(0, maVedette->height())));
        });

    // The toolbar's dictionaries button and its menu of works: the dictionaries on the selection.
    connect(this, &QuilZoomWindowController::dictionnairesDemandes, this,
            [this](int panneau) { ouvreDictionnairesSurSelection(panneau); });
}

// ---- History

void FenGuidesCocoa::cmdFlecheGauche(QAction* element) {
    cmdNaviguer(element);
}

void FenGuidesCocoa::cmdFlecheDroite(QAction* element) {
    cmdNaviguer(element);
}

void FenGuidesCocoa::cmdNaviguer(QObject* emetteur) {
    if (!monCtrlGuides)
        return;
    bool arriere = false, avant = false;
    auto* element = qobject_cast<QAction*>(emetteur);
    if (emetteur && emetteur == mesBoutonsNavigation) {
        arriere = mesBoutonsNavigation->selectedSegment() == 0;
        avant = mesBoutonsNavigation->selectedSegment() == 1;
    } else if (element) {
        arriere = element->data().toInt() == kTagArticlePrecedent;
        avant = element->data().toInt() == kTagArticleSuivant;
    }
    EtatAbstrait* etat = nullptr;
    if (arriere && retourPossible()) {
        enregistreEtatPourHistorique();
        etat = monCtrlGuides->NavigueArriere();
    } else if (avant && avancePossible()) {
        enregistreEtatPourHistorique();
        etat = monCtrlGuides->NavigueAvant();
    } else if (const int pas = element ? DonnePasElementHistorique(*element, monMenuArriere, monMenuAvant) : 0) {
        // An entry of a history menu: as many steps as its place, nearest first.
        enregistreEtatPourHistorique();
        etat = monCtrlGuides->NavigueDe(pas);
    }
    if (etat)
        retablisEtat(etat);
    ajusteFleches();
}

// Read from the list as it stands: asking for its titles would first record the page shown, and with
// it the offset of a page still loading.
bool FenGuidesCocoa::retourPossible() const {
    return monCtrlGuides && monCtrlGuides->DonneHistorique().PeutReculer();
}

bool FenGuidesCocoa::avancePossible() const {
    return monCtrlGuides && monCtrlGuides->DonneHistorique().PeutAvancer();
}

void FenGuidesCocoa::ajusteFleches() {
    if (!mesBoutonsNavigation)
        return;
    mesBoutonsNavigation->setEnabled(retourPossible(), 0);
    mesBoutonsNavigation->setEnabled(avancePossible(), 1);
}

void FenGuidesCocoa::retablisEtat(const EtatAbstrait* etat) {
    if (!monCtrlGuides)
        return;
    if (const auto* guides = dynamic_cast<const EtatGuides*>(etat)) {
        const QString chaine = VersQString(guides->DonneChaineRecherchee());
        if (maVedette)
            maVedette->setStringValue(chaine);
    }
    monCtrlGuides->RetablisEtat(const_cast<EtatAbstrait*>(etat));
}

QMenu* FenGuidesCocoa::menuHistorique(int segment) const {
    return segment == 0 ? monMenuArriere : segment == 1 ? monMenuAvant : nullptr;
}

void FenGuidesCocoa::menuNeedsUpdate(QMenu* menu) {
    // The dictionaries button's menu is the shared controller's, which fills it.
    if (!monCtrlGuides || !menu || (menu != monMenuArriere && menu != monMenuAvant))
        return;
    int courant = -1;
    const std::vector<UniChaine> liste = monCtrlGuides->DonneTitresHistorique(courant);
    const std::vector<UniChaine> titres = TitresMenuHistorique(liste, courant, menu == monMenuArriere);
    remplisMenuHistorique(menu, titres);
}

void FenGuidesCocoa::remplisMenuHistorique(QMenu* menu, const std::vector<UniChaine>& titres) {
    AjusteMenuHistorique(*menu, titres.size(), [this, menu] {
        auto* element = new ElementMenuRiche(TexteAttribue(), menu);
        element->setObjectName(QStringLiteral("cmdNaviguer:"));
        connect(element, &QAction::triggered, this, [this, element] { cmdNaviguer(element); });
        return element;
    });
    // The titles' markup (the italics of the articles' titles) through the history menus' interpreter.
    const InterpreteurChaineSemantique& interpreteur = initialize().menusHistorique;
    const QList<QAction*> elements = menu->actions();
    for (std::size_t j = 0; j < titres.size(); ++j)
        if (auto* element = qobject_cast<ElementMenuRiche*>(elements[static_cast<qsizetype>(j)]))
            element->MetsTitre(interpreteur.InterpreteSansErreur(titres[j]));
}

bool FenGuidesCocoa::swipeWithEvent(eDirectionBalayage direction) {
    if (direction == eDirectionBalayage::kAucune)
        return false;
    // As the menu bar's item of that key would, with its enabling.
    const Qt::Key fleche = direction == eDirectionBalayage::kArriere ? Qt::Key_Left : Qt::Key_Right;
    return DeclencheElementMenuPourTouches(*maFenetre, QKeySequence(Qt::ALT | fleche));
}

// ---- Keys and validation

bool FenGuidesCocoa::performKeyEquivalent(const QKeyEvent& evenement) {
    const Qt::KeyboardModifiers modificateurs = evenement.modifiers() & ~Qt::KeypadModifier;
    const bool commandeMaj = modificateurs == (Qt::ControlModifier | Qt::ShiftModifier);
    if (commandeMaj && evenement.key() == Qt::Key_L) {
        // The proposals shown take the key first.
        if (monFenProposition && monFenProposition->EstAffichee()) {
            QKeyEvent copie(evenement.type(), evenement.key(), evenement.modifiers(), evenement.text());
            if (monFenProposition->performKeyEquivalent(copie))
                return true;
        }
        toggleLangue(this);
        return true;
    }
    if (commandeMaj && (evenement.key() == Qt::Key_Down || evenement.key() == Qt::Key_Up)) {
        // The next or previous article of the tree, into the next or previous guide.
        if (evenement.key() == Qt::Key_Down)
            selectionneArticleSuivant(monArbreArticles, true);
        else
            selectionneArticlePrecedent(monArbreArticles, true);
        return true;
    }
    if ((evenement.key() == Qt::Key_Return || evenement.key() == Qt::Key_Enter) &&
        !(modificateurs & Qt::ControlModifier)) {
        // The find bar of the article, when it shows: its next match.
        if (maBarreRechercheContenu && maBarreRechercheContenu->isVisible()) {
            maBarreRechercheContenu->executeAction(2);
            return true;
        }
        return false;
    }
    return QuilZoomWindowController::performKeyEquivalent(evenement);
}

bool FenGuidesCocoa::validateMenuItem(QAction* element) {
    if (!element || !monCtrlGuides)
        return QuilZoomWindowController::validateMenuItem(element);
    const int tag = element->data().toInt();
    if (EstNomme(*element, "cmdFlecheGauche:"))
        return tag == kTagArticlePrecedent && retourPossible();
    if (EstNomme(*element, "cmdFlecheDroite:"))
        return tag == kTagArticleSuivant && avancePossible();
    if (tag == kTagCollerDansVedette || EstNomme(*element, "collerDansVedette:")) {
        const QMimeData* donnees = QApplication::clipboard()->mimeData();
        return donnees && donnees->hasText();
    }
    if (EstNomme(*element, "modifierLesFavoris:"))
        return monAffichageMultilingue ? !monCtrlGuides->DonneFavoris().empty()
                                       : !donneIndexsFavorisPourLangue(maLangueMenuFavoris).empty();
    // The tree's clicked row, when there is one, must be an article (not a section).
    const ItemGrammaire* cliquee = monArbreArticles ? monArbreArticles->itemAtRow(monArbreArticles->clickedRow()) : nullptr;
    const bool ligneArticle = !monMenuCtxlArboEstOuvert || !cliquee || cliquee->nbEnfants() == 0;
    const bool toggleActuel = EstNomme(*element, "toggleElementActuelFavori:");
    if (toggleActuel || EstNomme(*element, "toggleClickedElementFavori:")) {
        element->setText(_TrQ("Ajouter aux favoris"));
        const bool favori = toggleActuel ? articleActuelEstFavori()
                                         : cliquee && monCtrlGuides->EstFavori(IdArticle(
                                                          static_cast<std::uint32_t>(DonneLangue()),
                                                          static_cast<std::uint32_t>(cliquee->noArticle())));
        if (ligneArticle && favori)
            element->setText(_TrQ("Retirer des favoris"));
        return ligneArticle;
    }
    if (EstNomme(*element, "ajouteAuxFavoris:"))
        return ligneArticle && !articleActuelEstFavori();
    if (EstNomme(*element, "retireDesFavoris:"))
        return ligneArticle && articleActuelEstFavori();
    if (EstNomme(*element, "printFenetre:"))
        return true;
    // The main menu's find item: the article's find bar answers it.
    if (EstNomme(*element, "actionPanneauRecherche:"))
        return monContentView != nullptr;
    return QuilZoomWindowController::validateMenuItem(element);
}

// ---- Headword field

void FenGuidesCocoa::actionPanneauRecherche(QAction* element) {
    actionPanneauRecherche(static_cast<QObject*>(element));
}

void FenGuidesCocoa::collerDansVedette(QAction*) {
    const QString texte = QApplication::clipboard()->text();
    if (texte.isEmpty() || !maVedette)
        return;
    maVedette->setStringValue(texte);
    vedetteChangee();
}

// ---- Language

void FenGuidesCocoa::toggleLangue(QObject* emetteur) {
    if (!monCtrlGuides)
        return;
    const int actuelle = monCtrlGuides->DonneLangue();
    int langue = LangueOpposee(actuelle);
    if (auto* bouton = qobject_cast<QToolButton*>(emetteur); bouton && maBasculeLangue)
        for (int l : {1, 2})
            if (maBasculeLangue->bouton(l) == bouton)
                langue = l;
    if (langue == actuelle)
        return;
    metsLangueInterface(langue);
    if (!emetteur)
        return;
    // The article last chosen in the tree in that language, in the guide used last.
    if (const auto derniers = mesDerniersArticles.find(langue); derniers != mesDerniersArticles.end()) {
        const auto& articles = derniers->second.articleParGuide;
        if (const auto dernier = articles.find(derniers->second.dernierIndexGuide); dernier != articles.end()) {
            enregistreEtatPourHistorique();
            monCtrlGuides->AfficheArticle(
                IdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(dernier->second)), UniChaine());
            return;
        }
    }
    // The first guide of the language: its first article.
    setIndexGuideActif(0);
}

void FenGuidesCocoa::metsLangueInterface(int langue) {
    MetsLangue(langue);
    maLangueMenuFavoris = langue;
    if (monAffichageProposition)
        monAffichageProposition->setLangueResultats(langue);
    if (maBasculeLangue)
        maBasculeLangue->ajusteEtatBoutonsPourLangue(langue);
    if (Prefs* prefs = maFenGuides.DonnePrefs())
        prefs->DonneGuides().langueDernierArticle = static_cast<std::uint32_t>(langue);
    if (monCtrlGuides)
        setArborescence(monCtrlGuides->DonneArborescence(langue));
    monDossierGuides = VersQString(CtrlGuidesImpl::DonneCheminGuides(langue));
}

// ---- Handing the selection on

QString FenGuidesCocoa::texteSelectionne() const {
    // Any web view reports its selection as this property.
    QString texte = monContentView ? monContentView->DonneVue()->property("selectedText").toString() : QString();
    if (texte.isEmpty() && maVedette)
        texte = maVedette->text();
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texte;
}

void FenGuidesCocoa::doCmdDictionnaire(QObject* emetteur) {
    ouvreDictionnairesSurSelection(DonneCodeOuvragePourElementMenu(emetteur));
}

void FenGuidesCocoa::ouvreDictionnairesSurSelection(int ouvrage) {
    Appli* appli = Appli::DonneAppli();
    if (!appli || !monCtrlGuides)
        return;
    const UniChaine texte = DepuisQString(texteSelectionne());
    OptionRecherche options{};
    options.langue = static_cast<eLangue>(monCtrlGuides->DonneLangue());
    // No text: the dictionaries come back on their last state, in the guides' language.
    appli->OuvreDictionnaires(ouvrage, texte, nullptr, nullptr, &options,
                              texte.EstVide(), monCtrlGuides->DonneLangue());
}

void FenGuidesCocoa::doCmdDicoPersonnel(QObject*) {
    if (Appli* appli = Appli::DonneAppli())
        appli->OuvreDicoPerso(DepuisQString(texteSelectionne()));
}

void FenGuidesCocoa::cmdReglages() {
    // The interface settings.
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheReglages(6, 0);
}

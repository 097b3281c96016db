// The dictionaries window's own keys (those none of its views took), the search bar of the page
// shown, the criteria menus of the advanced search (the toolbar's button and the application's menu)
// and the fonts of the pages and the note.

#include "dictionnaires/fenetre/CommandesDictionnaires.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"

#include "application/Prefs.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/IOuvrageView.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/qt/JeuxReglagesWeb.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/DescriptionCritere.h"
#include "recherche/FenProposition.h"
#include "vitrane/DBarreRecherche.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>

namespace cd = commandes_dictionnaires;

namespace {

// The main menu's entry whose submenu holds the criteria entry, and that entry: both tag 1.
constexpr int kTagMenuCriteres = 1;
// The flag of a state's search options that lets the unknown-word page change its language in place.
constexpr int kDrapeauLangueEnPlace = 4;

// The key's characters as the window reads them: a letter in lower case, in upper case with Shift,
// Return as 13, the arrows as their private-use characters.
std::u16string CaracteresSansModificateurs(const QKeyEvent& evenement) {
    const int touche = evenement.key();
    if (touche >= Qt::Key_A && touche <= Qt::Key_Z) {
        const char16_t lettre = static_cast<char16_t>(u'a' + (touche - Qt::Key_A));
        return std::u16string(1, evenement.modifiers() & Qt::ShiftModifier ? static_cast<char16_t>(lettre - 32) : lettre);
    }
    switch (touche) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u"\r";
    case Qt::Key_Period:
        return u".";
    case Qt::Key_Left:
        return std::u16string(1, cd::kFlecheGauche);
    case Qt::Key_Right:
        return std::u16string(1, cd::kFlecheDroite);
    default:
        return evenement.text().toStdU16String();
    }
}

// The criteria's entry of the application's main menu, or null when the menus have none.
QAction* EntreeCriteresAppli() {
    const QuilZoomWindowController::Services& services = QuilZoomWindowController::DonneServices();
    QMenuBar* barre = services.barreMenus ? services.barreMenus() : nullptr;
    if (!barre)
        return nullptr;
    for (QAction* principale : barre->actions()) {
        if (!principale->menu() || principale->data().toInt() != kTagMenuCriteres)
            continue;
        for (QAction* entree : principale->menu()->actions())
            if (entree->data().toInt() == kTagMenuCriteres)
                return entree;
    }
    return nullptr;
}

} // namespace

// ---- Keys

bool FenDictionnairesCocoaQt::performKeyEquivalent(const QKeyEvent& evenement) {
    const Qt::KeyboardModifiers modificateurs = evenement.modifiers();
    const cd::eToucheFenetre touche =
        cd::DecideToucheFenetre(CaracteresSansModificateurs(evenement), modificateurs & Qt::ControlModifier,
                            modificateurs & Qt::AltModifier, modificateurs & Qt::ShiftModifier);
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    switch (touche) {
    case cd::eToucheFenetre::kRetour: {
        DBarreRecherche* barre = barreRecherchePourType(typeDictionnaireCourant());
        if (!barre || barre->estCachee())
            return false;
        barre->executeAction(DBarreRecherche::kSuivant);
        return true;
    }
    case cd::eToucheFenetre::kColler: {
        // A field being edited pastes by the ordinary way.
        if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) || qobject_cast<QTextEdit*>(QApplication::focusWidget()))
            return false;
        if (QuilZoomWindowController::performKeyEquivalent(evenement))
            return true;
        collerDansVedetteParLeChamp();
        return true;
    }
    case cd::eToucheFenetre::kSelectionneVedette:
        maVedette->setFocus(Qt::ShortcutFocusReason);
        maVedette->selectAll();
        return true;
    case cd::eToucheFenetre::kBasculeLangue:
        if (!monAffichageMultilingue)
            return false;
        basculeLangueClavier();
        return true;
    case cd::eToucheFenetre::kInterromptRecherche:
        if (auto* recherche = dynamic_cast<CtrlRecherche*>(ctrl->DonneOuvrages().DonneCtrlCourant()))
            recherche->InterromptRechercheParUtilisateur();
        // The key goes on to the other handlers all the same.
        return false;
    case cd::eToucheFenetre::kHomographePrecedent:
        ctrl->SelectionneHomographePrecedent();
        return true;
    case cd::eToucheFenetre::kHomographeSuivant:
        ctrl->SelectionneHomographeSuivant();
        return true;
    case cd::eToucheFenetre::kAucune:
        break;
    }
    // The controller's own commands (the text size …).
    return QuilZoomWindowController::performKeyEquivalent(evenement);
}

void FenDictionnairesCocoaQt::collerDansVedetteParLeChamp() {
    // The whole field takes what is pasted, as a field that takes the focus selects its text.
    maVedette->setFocus(Qt::ShortcutFocusReason);
    maVedette->selectAll();
    maVedette->paste();
}

void FenDictionnairesCocoaQt::basculeLangueClavier() {
    // An open proposal list switches its own language.
    if (monFenProposition && monFenProposition->window() && monFenProposition->window()->isVisible()) {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("L"));
        if (monFenProposition->performKeyEquivalent(touche))
            return;
    }
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    const int langue = cd::NouvelleLangue(cd::eEmetteurLangue::kAutre, 0, ctrl->DonneLangue());
    CtrlDictionnaires* page = ctrl->DonneOuvrages().DonneCtrlCourant();
    switch (typeDictionnaireCourant()) {
    case CtrlDictionnaires::kTypeRecherche:
        // The same criteria, searched in the other language.
        if (auto* recherche = dynamic_cast<CtrlRecherche*>(page)) {
            recherche->RelanceAvecLangue(static_cast<eLangue>(langue));
            return;
        }
        break;
    case CtrlDictionnaires::kTypeMotInconnu:
        if (EtatAbstrait* etat = page ? page->CreeEtat() : nullptr) {
            OptionRecherche& options = etat->DonneOptionRecherche();
            if (options.drapeaux[kDrapeauLangueEnPlace]) {
                options.langue = static_cast<eLangue>(langue);
                ctrl->RetablisEtat(etat);
                etat->Relache();
                return;
            }
            etat->Relache();
        }
        break;
    default:
        break;
    }
    toggleLangue(static_cast<QObject*>(nullptr));
}

// ---- Search bar of the page shown

void FenDictionnairesCocoaQt::ajusteBarresDeRecherche() {
    // Only the current page's bar keeps its place above the pages; the others' holders step aside
    // and give their height back. Each bar keeps whether it was open for its page's return.
    // The stack takes every view but the page's out of its column when it changes page: the bar's
    // holder goes back above the page here.
    const int type = typeDictionnaireCourant();
    QWidget* pile = maPileOuvragesVC ? maPileOuvragesVC->view() : nullptr;
    auto* colonne = pile ? qobject_cast<QBoxLayout*>(pile->layout()) : nullptr;
    for (const auto& [typeBarre, barre] : mesBarresRecherche) {
        QWidget* porte = barre ? barre->parentWidget() : nullptr;
        if (!porte)
            continue;
        const bool montre = typeBarre == static_cast<unsigned>(type) && !barre->estCachee();
        if (colonne && montre && colonne->indexOf(porte) < 0)
            colonne->insertWidget(0, porte);
        else if (colonne && !montre)
            colonne->removeWidget(porte);
        porte->setVisible(montre);
    }
}

// ---- Criteria menus

void FenDictionnairesCocoaQt::rafraichisMenuCriteres() {
    if (!monMenuCriteresBase) {
        monMenuCriteresBase = new QMenu(maFenetre);
        monMenuCriteresBase->setObjectName(QStringLiteral("menuCriteresBase"));
    }
    monMenuCriteresBase->clear();
    // The face of the button, then the heading of the list.
    monMenuCriteresBase->addAction(_TrQ("Critères"))->setObjectName(QStringLiteral("faceCriteres"));
    monMenuCriteresBase->addAction(_TrQ("Recherche par critères"))->setEnabled(false);

    // The application's copy: made anew, handed to the main menu's entry.
    if (monMenuCriteresAppli)
        monMenuCriteresAppli->deleteLater();
    monMenuCriteresAppli = new QMenu(maFenetre);
    monMenuCriteresAppli->setObjectName(QStringLiteral("menuCriteresAppli"));
    monMenuCriteresAppli->addAction(_TrQ("Recherche par critères"))->setEnabled(false);

    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    if (ctrl && ctrl->DonneCtrlRecherche()) {
        for (const cd::EntreeCritere& entree : cd::EntreesCriteres(PreteDescriptionsCritere(), DonneLangue())) {
            // Indented under the heading.
            const QString titre = QStringLiteral("    ") + VersQString(entree.titre);
            const UniChaine ident = entree.ident;
            QAction* bouton = monMenuCriteresBase->addAction(titre);
            bouton->setObjectName(QStringLiteral("rechercheAvecCritere:"));
            bouton->setData(VersQString(ident));
            bouton->setVisible(entree.visibleBouton);
            connect(bouton, &QAction::triggered, this, [this, ident] { rechercheAvecCritere(ident); });
            QAction* appli = monMenuCriteresAppli->addAction(titre);
            appli->setObjectName(QStringLiteral("rechercheAvecCritere:"));
            appli->setData(VersQString(ident));
            appli->setEnabled(entree.actifAppli);
            connect(appli, &QAction::triggered, this, [this, ident] { rechercheAvecCritere(ident); });
        }
    }

    // The button shows the face and opens the rest.
    if (auto* bouton = qobject_cast<QPushButton*>(monBoutonCriteres)) {
        QMenu* ancien = bouton->menu();
        auto* menu = new QMenu(bouton);
        menu->setObjectName(QStringLiteral("menuBoutonCriteres"));
        const QList<QAction*> elements = monMenuCriteresBase->actions();
        bouton->setText(elements.value(0) ? elements.value(0)->text() : QString());
        menu->addActions(elements.mid(1));
        bouton->setMenu(menu);
        if (ancien)
            ancien->deleteLater();
    }
    if (QAction* entree = EntreeCriteresAppli())
        entree->setMenu(monMenuCriteresAppli);
}

// ---- Fonts of the pages and the note

void FenDictionnairesCocoaQt::ajustePolicesPages() {
    Prefs* prefs = monCtrlBibliotheque() ? monCtrlBibliotheque()->DonneLiens().DonnePrefs() : nullptr;
    JeuReglagesWeb& pages = DonneJeuReglagesWeb(QStringLiteral("Quillane.definitions"));
    if (prefs) {
        pages.policeStandard = VersQString(prefs->DonneNomPolice(kPoliceDictionnaires));
        pages.taillePolice = cd::TaillePolicePixels(prefs->DonneTaillePolice(kPoliceDictionnaires));
    }
    pages.policeSansSerif = QString::fromLatin1(cd::kFamilleSansSerif);
    JeuReglagesWeb& note = DonneJeuReglagesWeb(QStringLiteral("Quillane.note"));
    note.policeSansSerif = QString::fromLatin1(cd::kFamilleSansSerif);
    AppliqueJeuReglagesWeb(QStringLiteral("Quillane.definitions"));
    AppliqueJeuReglagesWeb(QStringLiteral("Quillane.note"));
}

/*
 * Builds the application's menu bar, decides which of its items are usable at any moment, and
 * carries out the commands behind them. CreeMenus makes the menus once and gives items object
 * names; DonneAction and ValideActions later recognise items by those names. A triggered item
 * either calls a service held in mesServices or monAppli, or looks for a receiver from the focused
 * widget or the active window. Dictionary, guide and prism submenus start empty and are filled
 * separately. ValideActions runs as the main menus open, and SuisFenetresModales runs it after
 * refreshing the document and corrector actions, so that a modal window has the last word.
 */
#include "application/qt/CtrlApp.h"

#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/FabriqueModules.h"
#include "application/FenModule.h"
#include "application/IdentiteProduit.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/qt/FenetresAppli.h"
#include "application/qt/LectureSelection.h"
#include "application/qt/MenuDock.h"
#include "application/qt/MenuEdition.h"
#include "application/qt/MenusCorrecteurApp.h"
#include "application/qt/MenusNavigationApp.h"
#include "application/qt/MenusOuvrages.h"
#include "application/qt/MenusPrismes.h"
#include "application/qt/MenusRechercheApp.h"
#include "application/qt/MiseAJour.h"
#include "application/qt/PageRaccourcis.h"
#include "application/qt/SuiviFenetresModales.h"
#include "application/modules/CtrlCorrecteur.h"
#include "fondation/OptionRecherche.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/Processus.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Every item of the menu and of its submenus (not the submenus' own titles, which stay open to show
// their state).
void DesactiveElements(const QList<QAction*>& actions) {
    // Recursion reaches nested items: lireSelection, for instance, sits in menuParole, itself
    // inside menuEdition. It follows each menu's list of actions, so items owned by another object
    // but shown in a menu are disabled too.
    for (QAction* action : actions) {
        if (action->menu())
            DesactiveElements(action->menu()->actions());
        else if (!action->isSeparator())
            action->setEnabled(false);
    }
}

// The document whose window is the active one; null when the active window is no document's.
QuilDocument* DonneDocumentActif(const QuilDocumentController* documents) {
    QWidget* active = QApplication::activeWindow();
    // With no document controller, or with no window of the application active, there is nothing
    // to compare and the answer is null.
    if (!documents || !active)
        return nullptr;
    // Windows are matched by pointer, so a dialog or panel opened from a document does not count
    // as that document's window.
    for (QuilDocument* document : documents->DonneDocuments())
        if (document->DonneFenetre() == active)
            return document;
    return nullptr;
}

// The roots of the four prism menus, in the order of kMenusPrismes.
std::array<const Prisme*, 4> DonneRacinesMenusPrismes() {
    // The index is the contract: CreeMenusPrismes and MetsAJourMenuPrisme both pair entry i with
    // menu i, so a reordering here must be matched in kMenusPrismes. An entry may be null, and
    // both callers test for it.
    return {Prisme::FiltreCorrection(), Prisme::FiltreRevision(), Prisme::FiltreStatistiques(),
            Prisme::FiltreInspection()};
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Menus

QAction* CtrlApp::AjouteAction(QMenu* menu, const char* nom, const QString& titre) {
    // The action created by addAction belongs to the menu, and the menu to the bar, which is what
    // lets findChild and findChildren on the bar reach it.
    QAction* action = menu->addAction(titre);
    // The name is an internal key, not a label: it stays the same in every language. Renaming one
    // means changing the comparisons in ValideActions as well.
    action->setObjectName(QString::fromLatin1(nom));
    return action;
}

// Searches the whole tree under the bar and gives null for an unknown name. The bar must already
// exist, so CreeMenus comes first.
QAction* CtrlApp::DonneAction(const QString& nom) const {
    return maBarreMenus->findChild<QAction*>(nom);
}

// The order of the calls is the order of the menus on screen, and it also fixes the order in which
// the handlers of a menu's opening run. The submenus of dictionaries and guides are only created
// here; RemplisMenusOuvrages gives them their items.
void CtrlApp::CreeMenus() {
    maBarreMenus = std::make_unique<QMenuBar>();
    maBarreMenus->setObjectName(QStringLiteral("barreMenus"));

    QMenu* menuApp = maBarreMenus->addMenu(AvecNomProduit(QStringLiteral("Quillane")));
    menuApp->setObjectName(QStringLiteral("menuApp"));
    connect(AjouteAction(menuApp, "aPropos", AvecNomProduit(VersQString(_Tr("À propos de Quillane")))),
            &QAction::triggered, this, [this] {
                if (mesServices.fenetres)
                    mesServices.fenetres->AfficheAPropos();
            });
    connect(AjouteAction(menuApp, "modules", AvecNomProduit(VersQString(_Tr("Modules Quillane…")))),
            &QAction::triggered, this, [this] { AfficheFenetreModules(); });
    QAction* reglages = AjouteAction(menuApp, "reglages", VersQString(_Tr("Réglages…")));
    // The action is captured along with this because EnvoieALaFenetreActive needs it as well as
    // the name of the slot to call. The general settings open only when that call reports that no
    // window took the command.
    connect(reglages, &QAction::triggered, this, [this, reglages] {
        // A module window in front opens the settings of its own family.
        if (EnvoieALaFenetreActive(reglages, "cmdReglages"))
            return;
        if (monAppli)
            monAppli->AfficheReglages(1, 0);
    });
    connect(AjouteAction(menuApp, "reglagesCorrecteur", VersQString(_Tr("Réglages du correcteur…"))),
            &QAction::triggered, this, [this] {
                if (!monAppli)
                    return;
                // The last corrector, when there is one, opens its own settings through its
                // command; otherwise the application's settings open on the general family.
                if (CtrlCorrecteur* correcteur = monAppli->DonneDernierCorrecteur())
                    correcteur->ExecuteCommande(CtrlCorrecteur::kCommandeReglages, false, 0, false);
                else
                    monAppli->AfficheReglages(Appli::kFamilleGeneral, 0);
            });
    menuApp->addSeparator();
    QAction* quitter = AjouteAction(menuApp, "quitter", AvecNomProduit(VersQString(_Tr("Quitter Quillane"))));
    // Some platform themes (the Windows-like default one among them) give Quit no key: Ctrl+Q then.
    const QList<QKeySequence> touchesQuitter = QKeySequence::keyBindings(QKeySequence::Quit);
    quitter->setShortcuts(touchesQuitter.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)}
                                                   : touchesQuitter);
    // On macOS, Qt places an item according to its role, so the explicit role keeps Quit
    // recognisable whatever its translated title.
    quitter->setMenuRole(QAction::QuitRole);
    connect(quitter, &QAction::triggered, this, &CtrlApp::Quitte);

    QMenu* menuFichier = maBarreMenus->addMenu(VersQString(_Tr("Fichier")));
    menuFichier->setObjectName(QStringLiteral("menuFichier"));
    // Without a document controller the File menu holds only the item that closes everything.
    if (QuilDocumentController* documents = mesServices.documents) {
        using C = QuilDocumentController::Commande;
        // The controller's own actions are shown here, not copies: adding an existing QAction to a
        // menu leaves its owner unchanged, and a state set by the controller shows at once in the
        // menu.
        for (C commande : {C::Nouveau, C::Ouvrir})
            menuFichier->addAction(documents->DonneAction(commande));
        menuFichier->addSeparator();
        for (C commande : {C::Fermer, C::Enregistrer, C::EnregistrerSous, C::Dupliquer, C::Revenir})
            menuFichier->addAction(documents->DonneAction(commande));
        menuFichier->addSeparator();
        QAction* imprimer = menuFichier->addAction(VersQString(_Tr("Imprimer…")));
        imprimer->setObjectName(QStringLiteral("imprimerDocument"));
        imprimer->setShortcut(QKeySequence::Print);
        // The controller is captured as a plain pointer, so it must outlive this menu item's use.
        connect(imprimer, &QAction::triggered, this, [documents] {
            // The window in front prints itself; without one, the current document.
            if (auto* controleur = QuilZoomWindowController::DonnePourFenetre(QApplication::activeWindow())) {
                // A window that has a controller but refuses printing ends the command there: the
                // current document is not printed in its place, since the user is looking at
                // something else.
                if (controleur->validateMenuItem(
                        controleur->DonneCommande(QuilZoomWindowController::Commande::Imprimer)))
                    controleur->printFenetre();
            } else if (QuilDocument* document = documents->DonneDocumentCourant()) {
                document->printShowingPrintPanel();
            }
        });
        // Connected before ValideActions is connected to the same menu further down. Qt calls
        // slots in connection order, so the document actions are refreshed first and a modal
        // window can still disable them afterwards.
        connect(menuFichier, &QMenu::aboutToShow, documents, &QuilDocumentController::MetsAJourActions);
        menuFichier->addSeparator();
    }
    connect(AjouteAction(menuFichier, "toutFermer", VersQString(_Tr("Tout fermer"))), &QAction::triggered,
            this, &CtrlApp::FermeTout);

    QMenu* menuOuvrages = maBarreMenus->addMenu(VersQString(_Tr("Ouvrages")));
    menuOuvrages->setObjectName(QStringLiteral("menuOuvrages"));
    connect(AjouteAction(menuOuvrages, "correcteur", VersQString(_Tr("Correcteur"))), &QAction::triggered,
            this, [this] {
                // A document in front is corrected, as its toolbar's button does.
                if (QuilDocument* document = DonneDocumentActif(mesServices.documents)) {
                    // An empty document in front ends the command without falling through to the
                    // corrector window. ValideActions applies the same test, so the item is
                    // normally greyed in that case.
                    if (!document->EstVide())
                        document->doCmdCorrecteur();
                } else if (CtrlCorrecteur* correcteur = monAppli ? monAppli->DonneDernierCorrecteur() : nullptr) {
                    correcteur->AfficheFenetre();
                }
            });
    // Kept in a member because RemplisMenusOuvrages fills it later; the same holds for the guides
    // submenu below.
    monMenuDictionnaires = menuOuvrages->addMenu(VersQString(_Tr("Dictionnaires")));
    monMenuDictionnaires->setObjectName(QStringLiteral("menuDictionnaires"));
    monMenuGuides = menuOuvrages->addMenu(VersQString(_Tr("Guides")));
    monMenuGuides->setObjectName(QStringLiteral("menuGuides"));
    QAction* dicoPerso = AjouteAction(menuOuvrages, "dicoPerso", VersQString(_Tr("Dictionnaire personnel")));
    connect(dicoPerso, &QAction::triggered, this, [this, dicoPerso] {
                // The module window in front, or the corrector window, answers with the word at hand.
                if (EnvoieALaFenetreActive(dicoPerso, "doCmdDicoPersonnel"))
                    return;
                // Three receivers are tried in order: the window in front, then the main
                // corrector, then the application, which opens the personal dictionary with an
                // empty word.
                if (QObject* correcteur = DonneCorrecteurPrincipalPourMenus())
                    QMetaObject::invokeMethod(correcteur, "doCmdDicoPersonnel", Qt::DirectConnection);
                else if (monAppli)
                    monAppli->OuvreDicoPerso(UniChaine());
            });

    QMenu* menuEdition = maBarreMenus->addMenu(VersQString(_Tr("Édition")));
    menuEdition->setObjectName(QStringLiteral("menuEdition"));
    QAction* copier = AjouteAction(menuEdition, "copier", VersQString(_Tr("Copier")));
    copier->setShortcut(QKeySequence::Copy);
    connect(copier, &QAction::triggered, this, [this] { CopieSelection(); });
    // The reader may not exist yet when the stop item is chosen, since LisSelection creates it at
    // the first reading; hence the test on monLecteur below.
    QMenu* menuParole = menuEdition->addMenu(VersQString(_Tr("Parole")));
    menuParole->setObjectName(QStringLiteral("menuParole"));
    connect(AjouteAction(menuParole, "lireSelection", VersQString(_Tr("Lire la sélection"))),
            &QAction::triggered, this, &CtrlApp::LisSelection);
    connect(AjouteAction(menuParole, "arreterLecture", VersQString(_Tr("Arrêter la lecture"))),
            &QAction::triggered, this, [this] {
                if (monLecteur)
                    monLecteur->Arrete();
            });
    // Undo, Redo, Cut, Paste, Select All and Find around Copy, for the window that has the focus.
    monMenuEdition = std::make_unique<MenuEdition>(menuEdition, copier);
    // The module windows' own search: the page's find item, and the criteria of the advanced search.
    AjouteMenusRecherche(menuEdition->findChild<QMenu*>(QStringLiteral("menuRechercher")), menuOuvrages);

    // The main corrector window's menus: it validates them itself.
    mesMenusCorrecteur = AjouteMenusCorrecteur(maBarreMenus.get());
    CreeMenusPrismes();
    // The history of the dictionaries and guides windows (the window in front validates it), after
    // the menus that were there before it, so that they keep their places.
    AjouteMenuNavigation(maBarreMenus.get());
    // What a command may do depends on the windows of the moment: checked as each menu opens.
    for (QMenu* menu : {menuApp, menuFichier, menuOuvrages, menuEdition})
        connect(menu, &QMenu::aboutToShow, this, &CtrlApp::ValideActions);

    // Created after the loop that connects ValideActions, so opening Help does not itself
    // revalidate anything. Its items take the state left by the last validation.
    monMenuAide = maBarreMenus->addMenu(VersQString(_Tr("Aide")));
    monMenuAide->setObjectName(QStringLiteral("menuAide"));
    // The first field becomes the object name, the second is the source text handed to the
    // translation, and the third selects the action in ExecuteAide.
    struct EntreeAide {
        const char* nom;
        const char* titre;
        int tag;
    };
    static const EntreeAide kEntrees[] = {
        {"aideGuide", "Guide de l’utilisateur", kAideGuideUtilisateur},
        {"aideLisezMoi", "Lisez-moi", kAideLisezMoi},
        {"aideRaccourcis", "Raccourcis clavier", kAideRaccourcis},
        {"aideLogiciels", "Utilisation avec vos logiciels", kAideUtilisationLogiciels},
        {"aideContact", "Commentaires et suggestions", kAideContact},
        {"aideSoutien", "Soutien technique", kAideSoutien},
        {"aideRaccordel", "Installer les connecteurs", kAideRaccordel},
        {"aideDocuments", "Dossier des documents", kAideDossierDocuments},
    };
    // Titles are translated here and not in the table, because the table is static and initialised
    // only once while the translation depends on the language in force when the menus are built.
    for (const EntreeAide& entree : kEntrees) {
        QAction* action =
            AjouteAction(monMenuAide, entree.nom, AvecNomProduit(VersQString(_Tr(entree.titre))));
        action->setData(entree.tag);
        // The tag is copied into the handler, which therefore depends on neither the table entry
        // nor the action's data.
        connect(action, &QAction::triggered, this, [this, tag = entree.tag] { ExecuteAide(tag); });
    }
    // The update command exists only with an updater that offers a manual check.
    if (mesServices.miseAJour->OffreVerification()) {
        monMenuAide->addSeparator();
        connect(AjouteAction(monMenuAide, "miseAJour", VersQString(_Tr("Rechercher les mises à jour…"))),
                &QAction::triggered, this, [this] { VerifieMisesAJour(); });
    }
}

// Makes four submenus with no items; each one is filled by MetsAJourMenuPrisme whenever it is
// about to open.
void CtrlApp::CreeMenusPrismes() {
    QMenu* menuPrismes = maBarreMenus->addMenu(VersQString(_Tr("Prismes")));
    menuPrismes->setObjectName(QStringLiteral("menuPrismes"));
    const std::array<const Prisme*, 4> racines = DonneRacinesMenusPrismes();
    for (int i = 0; i < 4; ++i) {
        // If a root is not available yet, the menu's internal name serves as its title. Opening
        // the menu later refreshes its content through MetsAJourMenuPrisme, which sets no title
        // itself.
        QMenu* menu = menuPrismes->addMenu(racines[i] ? DonneTitreMenuPrisme(racines[i]->DonneNom())
                                                      : QString::fromLatin1(kMenusPrismes[i]));
        menu->setObjectName(QString::fromLatin1(kMenusPrismes[i]));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { MetsAJourMenuPrisme(menu); });
        mesMenusPrismes[i] = menu;
    }
}

// Finds the root from the menu's place in mesMenusPrismes and asks for the roots again at each
// opening, so prisms that became available after the start are picked up. Until then it returns
// without touching the menu.
void CtrlApp::MetsAJourMenuPrisme(QMenu* menu) {
    const std::array<const Prisme*, 4> racines = DonneRacinesMenusPrismes();
    const auto position = std::find(std::begin(mesMenusPrismes), std::end(mesMenusPrismes), menu);
    if (position == std::end(mesMenusPrismes) || !Prisme::DonneRacinePrismes())
        return;
    // The distance from the start is the shared index: the third menu gives 2, hence the root
    // returned by FiltreStatistiques.
    const Prisme* racine = racines[position - std::begin(mesMenusPrismes)];
    // The prisms serve the corrector's windows, which exist only once the start is over.
    if (!racine || !maRestauration.EstComplete())
        return;
    RemplisMenuPrisme(menu, racine, [this](std::uint32_t identifiant) { ChoisisPrisme(identifiant); });
}

// Climbs from the starting object, or from the focused widget when none is given, to the nearest
// object declaring an invokable copy(). Nothing focused, or no such ancestor, gives null, which
// ValideActions uses to grey the Copy item.
QObject* CtrlApp::DonneCibleCopie(QObject* depart) {
    // indexOfMethod compares signatures as text, so the one looked for must be in Qt's normalised
    // form.
    static const QByteArray kSignature = QMetaObject::normalizedSignature("copy()");
    QObject* objet = depart ? depart : QApplication::focusWidget();
    for (; objet; objet = objet->parent()) {
        if (objet->metaObject()->indexOfMethod(kSignature.constData()) >= 0)
            return objet;
    }
    return nullptr;
}

// False means that no object could receive the call; true says that copy was invoked, not that
// something was selected.
bool CtrlApp::CopieSelection(QObject* depart) {
    QObject* cible = DonneCibleCopie(depart);
    return cible && QMetaObject::invokeMethod(cible, "copy");
}

// Delivers the prism to the nearest ancestor that declares cmdPrisme, then to the controller of
// the window. The start is the given object, else the focused widget, else the active window, so a
// choice still lands when no widget has the focus.
bool CtrlApp::ChoisisPrisme(std::uint32_t identifiant, QObject* depart) {
    static const QByteArray kSignature = QMetaObject::normalizedSignature("cmdPrisme(quint32)");
    QObject* objet = depart;
    if (!objet)
        objet = QApplication::focusWidget();
    if (!objet)
        objet = QApplication::activeWindow();
    // Kept before the climb, because the loop leaves objet null when it finds nothing. It is null
    // if the start is not a widget.
    QWidget* vue = qobject_cast<QWidget*>(objet);
    for (; objet; objet = objet->parent()) {
        if (objet->metaObject()->indexOfMethod(kSignature.constData()) >= 0)
            return QMetaObject::invokeMethod(objet, "cmdPrisme", Q_ARG(quint32, identifiant));
    }
    // The corrector window's controller is its window's child, not a parent of its views.
    QObject* controleur = QuilZoomWindowController::DonnePourFenetre(vue);
    if (controleur && controleur->metaObject()->indexOfMethod(kSignature.constData()) >= 0)
        return QMetaObject::invokeMethod(controleur, "cmdPrisme", Q_ARG(quint32, identifiant));
    return false;
}

CheminsAppli CtrlApp::DonneChemins() const {
    // Computed at each call, so Help follows the application's current language. The connector
    // installer comes from the services and is set last, over whatever the common computation put
    // there.
    CheminsAppli chemins =
        DonneCheminsAppli(mesServices.dossierProduit, Traductions::DonneLanguePourApplicationCourante());
    chemins.installateurConnecteurs = mesServices.assistantConnecteurs;
    return chemins;
}

// Single way out for addresses: a function supplied in the services replaces the system launcher,
// for the help files and the service pages alike. An empty address is refused before either is
// called.
bool CtrlApp::LanceURL(const UniChaine& url) const {
    if (url.EstVide())
        return false;
    return mesServices.lanceURL ? mesServices.lanceURL(url) : LanceUnURL(url);
}

// Translates the tag into a kind of action and a path, then acts on the kind. A service that was
// not supplied makes its case do nothing, except for launching a program, which has a default.
void CtrlApp::ExecuteAide(int tag) {
    const ActionAide action = DonneActionAide(tag, DonneChemins());
    switch (action.genre) {
    case GenreAide::kOuvreFichier:
        // A document that cannot be opened is ignored.
        LanceURL(DepuisQString(QUrl::fromLocalFile(VersQString(action.chemin)).toString(QUrl::FullyEncoded)));
        break;
    case GenreAide::kDocumentation:
        if (mesServices.fenetres)
            mesServices.fenetres->MontreDocumentation(action.chemin);
        break;
    case GenreAide::kRaccourcis:
        if (mesServices.fenetres) {
            // The list comes from the menus of this run; without its installed frame the window says the
            // file is missing.
            QFile modele(VersQString(action.chemin));
            // The file is only the frame: its UTF-8 text is combined with the shortcuts read from
            // the live menu bar, so the page shows the keys actually assigned. The original path
            // is passed along with the composed page.
            if (modele.open(QIODevice::ReadOnly))
                mesServices.fenetres->MontreDocumentationAvecHtml(
                    DepuisQString(ComposePageRaccourcis(QString::fromUtf8(modele.readAll()),
                                                        DonneRaccourcisMenus(*maBarreMenus))),
                    action.chemin);
            else
                mesServices.fenetres->MontreDocumentation(action.chemin);
        }
        break;
    case GenreAide::kLanceProgramme: {
        // An argument vector, never a shell; a program that cannot start is ignored, as a document.
        const std::vector<std::string> argv{action.chemin.Natif()};
        if (mesServices.lanceProgramme)
            mesServices.lanceProgramme(argv);
        else
            sdd::LanceProcessus(argv, false);
        break;
    }
    case GenreAide::kPageService:
        // The service receives LanceURL as its means of opening a page, so the empty-address check
        // and the replaceable launcher apply there too.
        if (mesServices.ouvrePageService)
            mesServices.ouvrePageService(tag, [this](const UniChaine& url) { return LanceURL(url); });
        break;
    case GenreAide::kRien:
        break;
    }
}

bool CtrlApp::SyntheseEstDisponible() const {
    return mesServices.syntheseDisponible ? mesServices.syntheseDisponible()
                                          : LecteurSelection::EstDisponible();
}

void CtrlApp::LisSelection() {
    // Checked before the reader is built, so that no speech object is made on a system without
    // synthesis.
    if (!SyntheseEstDisponible())
        return;
    // One reader is kept for later readings, and it is the one the stop item acts on.
    if (!monLecteur)
        monLecteur = std::make_unique<LecteurSelection>();
    // The selection is taken at the moment of the command, from whatever has the focus then.
    monLecteur->Lis(LecteurSelection::DonneSelectionDuFocus());
}

QMenu* CtrlApp::DonneMenuDock() const {
    // The Dock object owns the behaviour of this menu and of the three commands below, which only
    // forward to it; it must have been created before any of them is called.
    return monDock->DonneMenu();
}

void CtrlApp::DockCorrecteur() {
    monDock->Correcteur();
}

void CtrlApp::DockDictionnaires() {
    monDock->Dictionnaires();
}

void CtrlApp::DockGuides() {
    monDock->Guides();
}

// Fills the two submenus for the current application language. CreeMenus must have run first, as
// it creates them. The handlers test monAppli when an item is chosen, not when the menus are
// filled.
void CtrlApp::RemplisMenusOuvrages() {
    RemplisMenuDictionnaires(maLangueApplication, monMenuDictionnaires, [this](int panneau) {
        if (!monAppli)
            return;
        // The options start from their zero values and live on the stack; the pointer given to
        // OuvreDictionnaires is valid only during that call.
        OptionRecherche options{};
        monAppli->OuvreDictionnaires(panneau, UniChaine(), nullptr, nullptr, &options, false, 0);
    });
    RemplisMenuGuides(maLangueApplication, monMenuGuides, [this](int panneau) {
        // A guide is opened by article, so the factory first turns the panel number into an
        // article identifier, with 0 as the language argument.
        if (monAppli)
            monAppli->OuvreGuides(mesServices.fabrique->DonneIdArticlePourGuide(panneau, 0), UniChaine());
    });
}

// Settles the state of the items in one of three situations: no language, a modal window open, or
// normal use. Each item is recomputed from present conditions, so no earlier state has to be
// remembered or restored.
void CtrlApp::ValideActions() {
    const bool sansLangue = maLangueApplication <= 0;
    // The modal rule applies only once there is a language. With maLangueApplication at 0, for
    // example, this branch is skipped even under a modal window, and the short list below keeps
    // Quit and the modules reachable.
    if (!sansLangue && SuiviFenetresModales::UneFenetreModaleEstOuverte()) {
        // The Edit menu is told first, then the whole bar is walked, so items validated elsewhere,
        // such as the corrector's and the navigation ones, are disabled as well.
        if (monMenuEdition)
            monMenuEdition->Valide(false);
        DesactiveElements(maBarreMenus->actions());
        return;
    }
    for (QAction* action : maBarreMenus->findChildren<QAction*>()) {
        // Submenu titles stay enabled so that their contents can still be opened and seen.
        if (action->menu() || action->isSeparator())
            continue;
        // The corrector window's items follow its validation, the Edit menu's the focus.
        if (action->property("actionCorrecteur").isValid() || action->property(MenuEdition::kPropriete).isValid() ||
            action->property(kProprieteElementNavigation).isValid())
            continue;
        const QString nom = action->objectName();
        // An item with no rule below is allowed once there is a language; toutFermer is one such.
        // A new command that depends on a condition therefore needs its own branch here.
        bool permise = true;
        if (sansLangue) {
            // Without a language only the modules, About, Help (and quitting) stay usable.
            permise = nom == QLatin1String("modules") || nom == QLatin1String("aPropos") ||
                      nom == QLatin1String("quitter") || action->associatedObjects().contains(monMenuAide);
        } else if (nom == QLatin1String("correcteur")) {
            const QuilDocument* document = DonneDocumentActif(mesServices.documents);
            // With a document in front only its content counts: an empty one disables the item
            // even if a corrector window is visible. Without a document, a visible corrector is
            // required.
            permise = document ? !document->EstVide() : monAppli && monAppli->UnCorrecteurEstVisible();
        } else if (nom == QLatin1String("dicoPerso")) {
            // Among the factories, FabriqueModulesQt can refuse only the dictionaries and guides
            // types, so with it this item stays allowed.
            permise = mesServices.fabrique && mesServices.fabrique->ContientModule(kTypeModuleDicoPerso);
        } else if (nom == QLatin1String("copier")) {
            permise = DonneCibleCopie(nullptr) != nullptr;
        } else if (nom == QLatin1String("lireSelection") || nom == QLatin1String("arreterLecture")) {
            permise = SyntheseEstDisponible();
        }
        action->setEnabled(permise);
    }
    // Outside the loop because the Edit items were skipped there; without a language they are all
    // asked to switch off.
    if (monMenuEdition)
        monMenuEdition->Valide(!sansLangue);
}

// Serves both when a modal window appears and when it goes: the first two calls recompute the
// document and corrector actions, and ValideActions then either disables everything or leaves
// those results in place.
void CtrlApp::SuisFenetresModales() {
    if (mesServices.documents)
        mesServices.documents->MetsAJourActions();
    MetsAJourMenusCorrecteur(mesMenusCorrecteur);
    // Last: under a modal window it disables what the two above may have enabled.
    ValideActions();
}

#include "application/qt/CtrlApp.h"

#include "application/AfficheurAlertes.h"
#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/DemarrageAgent.h"
#include "application/FabriqueModules.h"
#include "application/IdentiteProduit.h"
#include "application/MoteurLinguistique.h"
#include "application/InterfaceAgentQuillane.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "application/StockPreferences.h"
#include "application/qt/CApp.h"
#include "application/qt/FenetresAppli.h"
#include "application/qt/LectureSelection.h"
#include "application/qt/MenusOuvrages.h"
#include "application/qt/MenusPrismes.h"
#include "application/qt/MiseAJour.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/impression/UtilitairesImpression.h"
#include "correcteur/controle/CorrectionSansFenetre.h"
#include "correcteur/controle/CtrlCorrecteur.h"
#include "fondation/OptionRecherche.h"
#include "fondrel/Divers.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

// The first occurrence of the product word replaced by the product's name.
QString AvecNomProduit(QString titre) {
    const QString mot = QStringLiteral("Quillane");
    const qsizetype position = titre.indexOf(mot);
    if (position >= 0)
        titre.replace(position, mot.size(), VersQString(DonneNomProduit()));
    return titre;
}

// The roots of the four prism menus, in the order of kMenusPrismes.
std::array<const Prisme*, 4> DonneRacinesMenusPrismes() {
    return {Prisme::FiltreCorrection(), Prisme::FiltreRevision(), Prisme::FiltreStatistiques(),
            Prisme::FiltreInspection()};
}

} // namespace

CtrlApp::CtrlApp(ServicesCtrlApp services, std::vector<std::string> arguments, QObject* parent)
    : QObject(parent), mesServices(std::move(services)), mesArguments(std::move(arguments)) {
    if (!mesServices.miseAJour) {
        maMiseAJourAbsente = std::make_unique<MiseAJourAbsente>();
        mesServices.miseAJour = maMiseAJourAbsente.get();
    }
    CreeMenus();
    // However the loop ends (quit command, relaunch, session end), the settings reach the disk.
    if (QCoreApplication::instance()) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr)
                prefs->EcritTout();
        });
    }
}

CtrlApp::~CtrlApp() {
    CApp::DonneInstance()->MetsDelegue(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Menus

QAction* CtrlApp::AjouteAction(QMenu* menu, const char* nom, const QString& titre) {
    QAction* action = menu->addAction(titre);
    action->setObjectName(QString::fromLatin1(nom));
    return action;
}

QAction* CtrlApp::DonneAction(const QString& nom) const {
    return maBarreMenus->findChild<QAction*>(nom);
}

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
    connect(AjouteAction(menuApp, "reglages", VersQString(_Tr("Réglages…"))), &QAction::triggered, this,
            [this] {
                if (monAppli)
                    monAppli->AfficheReglages(1, 0);
            });
    connect(AjouteAction(menuApp, "reglagesCorrecteur", VersQString(_Tr("Réglages du correcteur…"))),
            &QAction::triggered, this, [this] {
                if (!monAppli)
                    return;
                if (CtrlCorrecteur* correcteur = monAppli->DonneDernierCorrecteur())
                    correcteur->ExecuteCommande(CtrlCorrecteur::kCommandeReglages, 0, 0, 0);
                else
                    monAppli->AfficheReglages(Appli::kFamilleGeneral, 0);
            });
    menuApp->addSeparator();
    QAction* quitter = AjouteAction(menuApp, "quitter", AvecNomProduit(VersQString(_Tr("Quitter Quillane"))));
    quitter->setShortcut(QKeySequence::Quit);
    quitter->setMenuRole(QAction::QuitRole);
    connect(quitter, &QAction::triggered, this, &CtrlApp::Quitte);

    QMenu* menuFichier = maBarreMenus->addMenu(VersQString(_Tr("Fichier")));
    menuFichier->setObjectName(QStringLiteral("menuFichier"));
    if (QuilDocumentController* documents = mesServices.documents) {
        using C = QuilDocumentController::Commande;
        for (C commande : {C::Nouveau, C::Ouvrir})
            menuFichier->addAction(documents->DonneAction(commande));
        menuFichier->addSeparator();
        for (C commande : {C::Fermer, C::Enregistrer, C::EnregistrerSous, C::Dupliquer, C::Revenir})
            menuFichier->addAction(documents->DonneAction(commande));
        menuFichier->addSeparator();
        QAction* imprimer = menuFichier->addAction(VersQString(_Tr("Imprimer…")));
        imprimer->setObjectName(QStringLiteral("imprimerDocument"));
        imprimer->setShortcut(QKeySequence::Print);
        connect(imprimer, &QAction::triggered, this, [documents] {
            if (QuilDocument* document = documents->DonneDocumentCourant())
                UtilitairesImpression::imprimeLeTextView(*document->DonneDocumentTexte(),
                                                         document->DonneFenetre(), {},
                                                         document->DonneFenetre()->windowTitle());
        });
        connect(menuFichier, &QMenu::aboutToShow, documents, &QuilDocumentController::MetsAJourActions);
        menuFichier->addSeparator();
    }
    connect(AjouteAction(menuFichier, "toutFermer", VersQString(_Tr("Tout fermer"))), &QAction::triggered,
            this, [this] {
                if (monAppli)
                    monAppli->FermeTout(nullptr);
            });

    QMenu* menuOuvrages = maBarreMenus->addMenu(VersQString(_Tr("Ouvrages")));
    menuOuvrages->setObjectName(QStringLiteral("menuOuvrages"));
    connect(AjouteAction(menuOuvrages, "correcteur", VersQString(_Tr("Correcteur"))), &QAction::triggered,
            this, [this] {
                if (CtrlCorrecteur* correcteur = monAppli ? monAppli->DonneDernierCorrecteur() : nullptr)
                    correcteur->AfficheFenetre();
            });
    monMenuDictionnaires = menuOuvrages->addMenu(VersQString(_Tr("Dictionnaires")));
    monMenuDictionnaires->setObjectName(QStringLiteral("menuDictionnaires"));
    monMenuGuides = menuOuvrages->addMenu(VersQString(_Tr("Guides")));
    monMenuGuides->setObjectName(QStringLiteral("menuGuides"));
    connect(AjouteAction(menuOuvrages, "dicoPerso", VersQString(_Tr("Dictionnaire personnel"))),
            &QAction::triggered, this, [this] {
                if (monAppli)
                    monAppli->OuvreDicoPerso(UniChaine());
            });

    QMenu* menuEdition = maBarreMenus->addMenu(VersQString(_Tr("Édition")));
    menuEdition->setObjectName(QStringLiteral("menuEdition"));
    QAction* copier = AjouteAction(menuEdition, "copier", VersQString(_Tr("Copier")));
    copier->setShortcut(QKeySequence::Copy);
    connect(copier, &QAction::triggered, this, [this] { CopieSelection(); });
    QMenu* menuParole = menuEdition->addMenu(VersQString(_Tr("Parole")));
    menuParole->setObjectName(QStringLiteral("menuParole"));
    connect(AjouteAction(menuParole, "lireSelection", VersQString(_Tr("Lire la sélection"))),
            &QAction::triggered, this, &CtrlApp::LisSelection);
    connect(AjouteAction(menuParole, "arreterLecture", VersQString(_Tr("Arrêter la lecture"))),
            &QAction::triggered, this, [this] {
                if (monLecteur)
                    monLecteur->Arrete();
            });

    CreeMenusPrismes();
    // What a command may do depends on the windows of the moment: checked as each menu opens.
    for (QMenu* menu : {menuApp, menuFichier, menuOuvrages, menuEdition})
        connect(menu, &QMenu::aboutToShow, this, &CtrlApp::ValideActions);

    monMenuAide = maBarreMenus->addMenu(VersQString(_Tr("Aide")));
    monMenuAide->setObjectName(QStringLiteral("menuAide"));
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
    for (const EntreeAide& entree : kEntrees) {
        QAction* action =
            AjouteAction(monMenuAide, entree.nom, AvecNomProduit(VersQString(_Tr(entree.titre))));
        action->setData(entree.tag);
        connect(action, &QAction::triggered, this, [this, tag = entree.tag] { ExecuteAide(tag); });
    }
    // The update command exists only with an updater that offers a manual check.
    if (mesServices.miseAJour->OffreVerification()) {
        monMenuAide->addSeparator();
        connect(AjouteAction(monMenuAide, "miseAJour", VersQString(_Tr("Rechercher les mises à jour…"))),
                &QAction::triggered, this, [this] { VerifieMisesAJour(); });
    }
}

void CtrlApp::CreeMenusPrismes() {
    QMenu* menuPrismes = maBarreMenus->addMenu(VersQString(_Tr("Prismes")));
    menuPrismes->setObjectName(QStringLiteral("menuPrismes"));
    const std::array<const Prisme*, 4> racines = DonneRacinesMenusPrismes();
    for (int i = 0; i < 4; ++i) {
        QMenu* menu = menuPrismes->addMenu(racines[i] ? DonneTitreMenuPrisme(racines[i]->DonneNom())
                                                      : QString::fromLatin1(kMenusPrismes[i]));
        menu->setObjectName(QString::fromLatin1(kMenusPrismes[i]));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { MetsAJourMenuPrisme(menu); });
        mesMenusPrismes[i] = menu;
    }
}

void CtrlApp::MetsAJourMenuPrisme(QMenu* menu) {
    const std::array<const Prisme*, 4> racines = DonneRacinesMenusPrismes();
    const auto position = std::find(std::begin(mesMenusPrismes), std::end(mesMenusPrismes), menu);
    if (position == std::end(mesMenusPrismes) || !Prisme::DonneRacinePrismes())
        return;
    const Prisme* racine = racines[position - std::begin(mesMenusPrismes)];
    // The prisms serve the corrector's windows, which exist only once the start is over.
    if (!racine || !maRestaurationComplete)
        return;
    RemplisMenuPrisme(menu, racine, [this](std::uint32_t identifiant) { ChoisisPrisme(identifiant); });
}

QObject* CtrlApp::DonneCibleCopie(QObject* depart) {
    static const QByteArray kSignature = QMetaObject::normalizedSignature("copy()");
    QObject* objet = depart ? depart : QApplication::focusWidget();
    for (; objet; objet = objet->parent()) {
        if (objet->metaObject()->indexOfMethod(kSignature.constData()) >= 0)
            return objet;
    }
    return nullptr;
}

bool CtrlApp::CopieSelection(QObject* depart) {
    QObject* cible = DonneCibleCopie(depart);
    return cible && QMetaObject::invokeMethod(cible, "copy");
}

bool CtrlApp::ChoisisPrisme(std::uint32_t identifiant, QObject* depart) {
    static const QByteArray kSignature = QMetaObject::normalizedSignature("cmdPrisme(quint32)");
    QObject* objet = depart;
    if (!objet)
        objet = QApplication::focusWidget();
    if (!objet)
        objet = QApplication::activeWindow();
    for (; objet; objet = objet->parent()) {
        if (objet->metaObject()->indexOfMethod(kSignature.constData()) >= 0)
            return QMetaObject::invokeMethod(objet, "cmdPrisme", Q_ARG(quint32, identifiant));
    }
    return false;
}

CheminsAppli CtrlApp::DonneChemins() const {
    return DonneCheminsAppli(mesServices.dossierProduit, Traductions::DonneLanguePourApplicationCourante());
}

bool CtrlApp::LanceURL(const UniChaine& url) const {
    if (url.EstVide())
        return false;
    return mesServices.lanceURL ? mesServices.lanceURL(url) : LanceUnURL(url);
}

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
    case GenreAide::kPageService:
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
    if (!SyntheseEstDisponible())
        return;
    if (!monLecteur)
        monLecteur = std::make_unique<LecteurSelection>();
    monLecteur->Lis(LecteurSelection::DonneSelectionDuFocus());
}

void CtrlApp::InstalleMenuDock() {
    if (monIconeDock || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    monMenuDock = std::make_unique<QMenu>();
    monMenuDock->addAction(VersQString(_Tr("Correcteur")), this, [this] {
        if (CtrlCorrecteur* correcteur = monAppli ? monAppli->DonneDernierCorrecteur() : nullptr)
            correcteur->AfficheFenetre();
    });
    monMenuDock->addAction(VersQString(_Tr("Dictionnaires")), this, [this] {
        if (!monAppli)
            return;
        OptionRecherche options{};
        monAppli->OuvreDictionnaires(0, UniChaine(), nullptr, nullptr, &options, false, 0);
    });
    monMenuDock->addAction(VersQString(_Tr("Guides")), this, [this] {
        if (monAppli)
            monAppli->OuvreGuides(0, UniChaine());
    });
    monIconeDock = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
    monIconeDock->setToolTip(VersQString(DonneNomProduit()));
    monIconeDock->setContextMenu(monMenuDock.get());
    monIconeDock->show();
}

void CtrlApp::RemplisMenusOuvrages() {
    RemplisMenuDictionnaires(maLangueApplication, monMenuDictionnaires, [this](int panneau) {
        if (!monAppli)
            return;
        OptionRecherche options{};
        monAppli->OuvreDictionnaires(panneau, UniChaine(), nullptr, nullptr, &options, false, 0);
    });
    RemplisMenuGuides(maLangueApplication, monMenuGuides, [this](int panneau) {
        if (monAppli)
            monAppli->OuvreGuides(mesServices.fabrique->DonneIdArticlePourGuide(panneau, 0), UniChaine());
    });
}

void CtrlApp::ValideActions() {
    const bool sansLangue = maLangueApplication <= 0;
    for (QAction* action : maBarreMenus->findChildren<QAction*>()) {
        if (action->menu() || action->isSeparator())
            continue;
        const QString nom = action->objectName();
        bool permise = true;
        if (sansLangue) {
            // Without a language only the modules, About, Help (and quitting) stay usable.
            permise = nom == QLatin1String("modules") || nom == QLatin1String("aPropos") ||
                      nom == QLatin1String("quitter") || action->associatedObjects().contains(monMenuAide);
        } else if (nom == QLatin1String("correcteur")) {
            permise = monAppli && monAppli->UnCorrecteurEstVisible();
        } else if (nom == QLatin1String("copier")) {
            permise = DonneCibleCopie(nullptr) != nullptr;
        } else if (nom == QLatin1String("lireSelection") || nom == QLatin1String("arreterLecture")) {
            permise = SyntheseEstDisponible();
        }
        action->setEnabled(permise);
    }
}

// ---------------------------------------------------------------------------------------------------
// Start-up

void CtrlApp::AvantDemarrage() {
    // A copy started by a relaunch waits for the old process, which still holds the bus name.
    if (const int pid = DonnePidAAttendre(mesArguments); pid > 0) {
        if (mesServices.attendsFinProcessus)
            mesServices.attendsFinProcessus(pid);
        else
            AttendsFinProcessus(pid);
        Note("attente ancienne copie");
    }

    AjouterAuxDomainesDeTraduction(kDomaineTraductionQuillane);
    InitialiseLesDomainesDeTraduction();
    _InitLocale(kLangueIndefinie);
    Note("traductions");

    Appli::Services services;
    services.fabrique = mesServices.fabrique;
    services.moteur = mesServices.moteur;
    services.afficheur = mesServices.afficheur;
    services.hote = this;
    monAppli = std::make_unique<Appli>(services);
    Note("appli");
    if (monAppli->EstEnFin())
        return;

    if (mesServices.demarreServeurRequetes)
        mesServices.demarreServeurRequetes();
    Note("serveur requetes");

    if (Prefs* prefs = monAppli->DonnePrefs())
        prefs->EnregistreValeurParDefaut(UniChaine("smartQuotes"), sdd::Valeur("yes"));
    Note("defauts");

    ChargeFenetresOuvertes();
    Note("restaurations en attente");
}

void CtrlApp::ApresDemarrage() {
    if (!monAppli || monAppli->EstEnFin())
        return;
    CApp* app = CApp::DonneInstance();
    app->MetsDelegue(this);
    const int resultat = app->Demarre();
    Note("moteur");
    app->AfficheModulesOuMiseAJour(resultat);
    if (monAppli->EstEnFin())
        return;

    const bool francais = mesServices.moteur->LangueDisponible(kFrancais);
    const bool anglais = mesServices.moteur->LangueDisponible(kAnglais);
    maLangueApplication = francais && anglais ? 3 : francais ? 1 : anglais ? 2 : 0;
    Note("langues");
    ValideActions();
    if (maLangueApplication == 0) {
        // Nothing to measure without a language: a performance run ends rather than wait headless.
        if (DonneTestPerformance(mesArguments))
            monAppli->QuitteAvecMessage(0);
        return;
    }

    RemplisMenusOuvrages();
    InstalleMenuDock();
    Note("menus ouvrages");

    monAppli->TermineDemarrage();
    Note("appli demarree");

    if (mesServices.installeEtLanceAgent)
        mesServices.installeEtLanceAgent();
    Note("agent");

    if (auto demande = DonneTestPerformance(mesArguments)) {
        Note("test performance");
        LanceTestPerformance(*demande);
        return;
    }

    RestaureFenetres();
    Note("restauration");
    ValideActions();
}

bool CtrlApp::DoitForcerVerificationMiseAJour() const {
    return DoitForcerVerificationAuDemarrage(maLangueApplication);
}

// ---------------------------------------------------------------------------------------------------
// Window restoration

void CtrlApp::AjouteRestauration(const std::string& identifiant, FinRestauration fin) {
    mesRestaurations.push_back({identifiant, std::move(fin)});
    if (maRestaurationComplete)
        RestaureFenetres();
}

void CtrlApp::RestaureFenetres() {
    const std::size_t enAttente = mesRestaurations.size();
    std::vector<RequeteRestauration> requetes;
    requetes.swap(mesRestaurations);
    for (const RequeteRestauration& requete : requetes) {
        if (monAppli) {
            if (requete.identifiant == "Dictionnaires") {
                OptionRecherche options{};
                monAppli->OuvreDictionnaires(0, UniChaine(), nullptr, nullptr, &options, false, 0);
            } else if (requete.identifiant == "Guides") {
                monAppli->OuvreGuides(0, UniChaine());
            } else if (requete.identifiant == "DicoPerso") {
                monAppli->OuvreDicoPerso(UniChaine());
            }
        }
        QWidget* trouvee = nullptr;
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (fenetre->objectName() == QString::fromStdString(requete.identifiant)) {
                trouvee = fenetre;
                break;
            }
        }
        UniChaine erreur;
        if (!trouvee) {
            erreur = sdd::Remplis(_Tr("La fenêtre « {1} » n’a pas pu être restaurée"),
                                  {UniChaine::DepuisUTF8(requete.identifiant)});
        }
        if (requete.fin)
            requete.fin(trouvee, erreur);
    }
    // Documents open at the last quit (and recovery copies left by a crash) come back too.
    const bool documentsRestaures = mesServices.documents && mesServices.documents->restaurerDocuments() &&
                                    !mesServices.documents->DonneDocuments().empty();
    if (enAttente == 0 && !documentsRestaures && monAppli && monAppli->DonneDocuments().EstVide())
        monAppli->OuvreFenetreDemarrage();
    maRestaurationComplete = true;
}

std::vector<std::string> CtrlApp::DonneRestaurationsEnAttente() const {
    std::vector<std::string> identifiants;
    for (const RequeteRestauration& requete : mesRestaurations)
        identifiants.push_back(requete.identifiant);
    return identifiants;
}

std::vector<std::string> CtrlApp::DonneFenetresOuvertes() const {
    std::vector<std::string> identifiants;
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre->isVisible() && fenetre->property(kProprieteRestaurable).toBool() &&
            !fenetre->objectName().isEmpty())
            identifiants.push_back(fenetre->objectName().toStdString());
    }
    return identifiants;
}

void CtrlApp::SauveFenetresOuvertes() {
    Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr;
    if (!prefs)
        return;
    sdd::Valeur liste = sdd::Valeur::NouveauTableau();
    for (const std::string& identifiant : DonneFenetresOuvertes())
        liste.DonneTableau().emplace_back(UniChaine::DepuisUTF8(identifiant));
    prefs->MetsValeurUtilisateur(UniChaine(kCleFenetresOuvertes), liste);
}

void CtrlApp::ChargeFenetresOuvertes() {
    Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr;
    if (!prefs)
        return;
    const sdd::Valeur liste = prefs->DonneValeurUtilisateur(UniChaine(kCleFenetresOuvertes));
    if (!liste.EstTableau())
        return;
    for (const sdd::Valeur& element : liste.DonneTableau()) {
        if (!element.EstChaine())
            continue;
        AjouteRestauration(element.DonneChaine().EnUTF8(), [](QWidget*, const UniChaine& erreur) {
            if (!erreur.EstVide())
                std::fprintf(stderr, "%s\n", erreur.EnUTF8().c_str());
        });
    }
}

// ---------------------------------------------------------------------------------------------------
// Quit

void CtrlApp::AjouteFenetreQuittable(IFenetreQuittable* fenetre) {
    if (std::find(mesFenetresQuittables.begin(), mesFenetresQuittables.end(), fenetre) ==
        mesFenetresQuittables.end())
        mesFenetresQuittables.push_back(fenetre);
}

void CtrlApp::RetireFenetreQuittable(IFenetreQuittable* fenetre) {
    std::erase(mesFenetresQuittables, fenetre);
    if (maFenetreEnAttente == fenetre)
        maFenetreEnAttente = nullptr;
}

void CtrlApp::Quitte() {
    // The own documents are reviewed first: cancelling one of their questions stops the quit.
    if (mesServices.documents && !maFenetreEnAttente && !mesServices.documents->ReviseDocumentsNonEnregistres(true))
        return;
    if (DemandeTerminaison() == kTerminaisonMaintenant)
        TermineMaintenant();
}

int CtrlApp::DemandeTerminaison() {
    if (maFenetreEnAttente)
        return kTerminaisonPlusTard;
    for (IFenetreQuittable* fenetre : mesFenetresQuittables) {
        if (!fenetre->AccepteDeFermerPourQuitter()) {
            maFenetreEnAttente = fenetre;
            return kTerminaisonPlusTard;
        }
    }
    if (!mesServices.miseAJour->EstMiseAJourEnCours())
        return kTerminaisonMaintenant;
    constexpr unsigned kQuitter = 128;
    constexpr unsigned kAnnuler = 512;
    BoutonsAlerte boutons;
    boutons.jeu = kQuitter | kAnnuler;
    boutons.parDefaut = kQuitter;
    boutons.annulation = kAnnuler;
    boutons.titres = {{kQuitter, _Tr("Quitter")}, {kAnnuler, _Tr("Annuler")}};
    const UniChaine message =
        DepuisQString(AvecNomProduit(VersQString(_Tr("La fermeture d’Quillane arrêtera le processus de mise "
                                                     "à jour.\nSouhaitez-vous tout de même quitter?"))));
    const DAlerteInfo info(DAlerteInfo::kTypeDialogueQuestion, message);
    return mesServices.afficheur->Affiche(nullptr, info, boutons) == kQuitter ? kTerminaisonMaintenant
                                                                              : kTerminaisonAnnulee;
}

void CtrlApp::RepondsTerminaison(bool accepte) {
    IFenetreQuittable* fenetre = maFenetreEnAttente;
    if (!fenetre)
        return;
    maFenetreEnAttente = nullptr;
    if (!accepte)
        return;
    // That window agreed; the others are asked again only if they come after it.
    auto position = std::find(mesFenetresQuittables.begin(), mesFenetresQuittables.end(), fenetre);
    for (auto it = position == mesFenetresQuittables.end() ? position : position + 1;
         it != mesFenetresQuittables.end(); ++it) {
        if (!(*it)->AccepteDeFermerPourQuitter()) {
            maFenetreEnAttente = *it;
            return;
        }
    }
    TermineMaintenant();
}

void CtrlApp::TermineMaintenant() {
    SauveFenetresOuvertes();
    const std::vector<IFenetreQuittable*> fenetres = mesFenetresQuittables;
    for (IFenetreQuittable* fenetre : fenetres)
        fenetre->FermePourQuitter();
    if (Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr)
        prefs->EcritTout();
    TermineApplication();
}

// ---------------------------------------------------------------------------------------------------
// Performance run

bool CtrlApp::LanceTestPerformance(const DemandeTestPerformance& demande) {
    monTestPerformanceEnCours = true;
    const auto termine = [this] {
        if (monAppli)
            monAppli->QuitteAvecMessage(0);
        else
            TermineApplication();
    };
    // The text is read as a document is opened (encoding detection, rich text), without showing it.
    std::optional<UniChaine> texte;
    std::error_code erreurFichier;
    if (!std::filesystem::is_directory(demande.entree, erreurFichier)) {
        if (mesServices.documents) {
            QString erreur;
            if (QuilDocument* document = mesServices.documents->OuvreDocument(
                    QString::fromStdString(demande.entree), false, &erreur)) {
                texte = DepuisQString(document->DonneDocumentTexte()->toPlainText());
                document->FermeSansDemander();
            }
        } else if (std::ifstream flux{demande.entree, std::ios::binary}) {
            std::ostringstream contenu;
            contenu << flux.rdbuf();
            texte = UniChaine::DepuisUTF8(contenu.str());
        }
    }
    if (!texte) {
        termine();
        return false;
    }
    if (monAppli)
        monAppli->MetsTestPerformance(UniChaine::DepuisUTF8(demande.sortie), DonneTempsAbsolu(1000));
    std::string erreur;
    const bool corrige = mesServices.corrigeSansFenetre
                             ? mesServices.corrigeSansFenetre(*texte, demande.sortie, &erreur)
                             : CorrigeTexteSansFenetre(*texte, demande.sortie, &erreur);
    if (corrige) {
        std::ifstream statistiques(demande.sortie, std::ios::binary);
        std::ostringstream contenu;
        contenu << statistiques.rdbuf();
        const std::string rapport = contenu.str();
        std::fwrite(rapport.data(), 1, rapport.size(), stdout);
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "Quillane: %s\n", erreur.c_str());
    }
    termine();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// IHoteAppli

void CtrlApp::SignaleFenModule(FenModule* fenetre) {
    CApp::DonneInstance()->SignaleFenModule(fenetre);
}

void CtrlApp::LibereRequetesTexteurs() {
    if (mesServices.libereServeurRequetes)
        mesServices.libereServeurRequetes();
}

void CtrlApp::TermineApplication() {
    monEnFin = true;
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

void CtrlApp::AligneFioleSurAgent() {
    Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr;
    ReglagesQuillane* arbre = prefs ? prefs->DonneReglages() : nullptr;
    Reglage* fiole = arbre ? arbre->ChercheReglage(ReglagesQuillane::kCleAfficherFiole) : nullptr;
    if (!fiole)
        return;
    // The menu-bar icon is hidden only when the agent says so.
    const StockPreferences agent(kDomaineAgentQuillane);
    fiole->MetsValeurBooleen(!LisDrapeauReglages(agent.DonneDictionnaire(), {"SansMenu"}));
}

bool CtrlApp::AfficheReglages(Reglage* noeud, int langue) {
    AligneFioleSurAgent();
    const bool change = mesServices.fenetres && mesServices.fenetres->AffichePreferences(noeud, langue);
    if (DoitQuitterApresAction(mesArguments))
        TermineApplication();
    return change;
}

void CtrlApp::RelanceAvecLangueAgent(bool relancer) {
    if (relancer)
        TermineApplication();
}

void CtrlApp::CreeDocumentSansTitre() {
    if (mesServices.documents)
        mesServices.documents->NouveauDocument();
}

UniChaine CtrlApp::DonneMotRequeteEnAttente() const {
    return UniChaine();
}

void CtrlApp::AfficheFenetreModules() {
    if (mesServices.fenetres)
        mesServices.fenetres->AfficheModules();
}

void CtrlApp::VerifieMisesAJour() {
    mesServices.miseAJour->Verifie();
}

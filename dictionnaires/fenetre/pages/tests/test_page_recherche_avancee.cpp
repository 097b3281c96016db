// The advanced-search page view through the page-view factory, over a real library controller of the
// system's engine whose works' calls reach the page as the list of works relays them: the delayed
// launch of a typed criterion, the operator of a second row and its change, the header's texts, equal
// criteria launching nothing, the archive of a restored state, the recent searches' menu, the
// criteria scrolling beyond 200 points, the unknown-word variant, the results page's own functions,
// and pictures of the page with three rows and of the unknown word.

#include "MoteurSysteme.h"
#include "OutilsPagesOuvrages.h"
#include "PagesEssai.h"
#include "PrefsEssai.h"
#include "RelaisPageEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/controle/vues/CompagnonsCritere.h"
#include "dictionnaires/controle/vues/RechercheAvanceeCritereView.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/RechercheAvanceeViewController.h"
#include "fondation/CentreNotifications.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Alertes.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/BoucleQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/DescriptionCritere.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/DCRows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>

namespace {

using essai_ouvrages::LiensNotes;
using essai_ouvrages::MoteurSystemeCharge;
using P = CritereSimpleRechercheAvancee;
using V = ValeurRechercheAvancee;
using Groupe = CritereGroupeRechercheAvancee;
using R = InterfaceAnalex_MotResultat;

// The window of the page: its library controller.
class FenetreRecherche : public FenDictionnairesCocoa {
public:
    // Not owned; set in the fixture's SetUp once the library exists, and null until then.
    CtrlBibliothequeImpl* bibliotheque = nullptr;
    CtrlBibliothequeImpl* monCtrlBibliotheque() override { return bibliotheque; }
};

// User defaults in memory.
class DefautsEssai : public IDefautsUtilisateur {
public:
    // A key never written gives an empty value and not an error, as for a user who has no settings
    // yet.
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        const auto i = valeurs.find(cle.EnUTF8());
        return i == valeurs.end() ? sdd::Valeur() : i->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override { valeurs[cle.EnUTF8()] = valeur; }
    std::map<std::string, sdd::Valeur> valeurs;
};

// Builds one simple criterion from an identifier and its parameters. If a key is given twice, the
// last value wins.
std::shared_ptr<P> Critere(const char* ident, std::initializer_list<std::pair<UniChaine, V>> parametres) {
    P::TableParametres table;
    for (const auto& [cle, valeur] : parametres)
        table[cle] = valeur;
    return std::make_shared<P>(UniChaine(ident), std::move(table));
}

// Builds a library controller and a page for each test, over an engine loaded once for the whole
// suite. The relay carries the works' calls to the page, and the noted links and defaults let a
// test see what the page asked for or stored.
class PageRechercheAvancee : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(QCoreApplication::instance());
        // The searches' results come back through the main queue: the Qt loop runs it.
        sdd::InstalleBoucleQt();
        // Loading the engine is costly, so it is done once for the suite. It may fail when the
        // system has no dictionaries; SetUp then skips each test.
        MoteurSystemeCharge::Charge();
        EnregistreEtatsDictionnaires();
    }
    static void TearDownTestSuite() {
        // The engine goes before the loop, in the reverse order of the set-up.
        MoteurSystemeCharge::Decharge();
        sdd::DesinstalleBoucleQt();
    }

    void SetUp() override {
        // After a skip the test body does not run but TearDown still does, so TearDown has to cope
        // with a page and a library that were never made.
        if (!MoteurSystemeCharge::EstCharge())
            GTEST_SKIP() << "dictionnaires du système absents";
        essai_pages_ouvrages::UtiliseAffichageDuProgramme();
        // The tests compare labels with French texts, some written out and some translated by
        // `_Tr`, so the language must be fixed before the page builds its controls.
        _InitLocale(kFrancais);
        // The page class keeps a pointer to this member, shared by its instances. TearDown sets it
        // back to null because the defaults disappear with the fixture.
        DefinitionsLocutionsViewController::MetsDefautsUtilisateur(&mesDefauts);
        // The calls the library makes to its links are written as text into `mesAppels`, which
        // tests empty and then read in order.
        maBibliotheque = std::make_unique<CtrlBibliothequeImpl>(&monRelais, nullptr,
                                                                 std::make_unique<LiensNotes>(mesAppels, mesPrefs.get()));
        maBibliotheque->MetsLangue(kFrancais);
        maFenetre.bibliotheque = maBibliotheque.get();
        std::unique_ptr<IVuePage> vue = FabriqueVuesPagesWeb::Instance().CreeVuePage(RechercheAvanceeViewController::kClasse, nullptr);
        // For a moment two pointers hold the same object. The release below must come after the
        // assertion: if the cast fails, `vue` still owns the view and destroys it.
        maPage.reset(dynamic_cast<RechercheAvanceeViewController*>(vue.get()));
        ASSERT_TRUE(maPage) << "the factory makes the advanced-search page view";
        vue.release();
        // From here on the works' calls reach the page, so this has to be done before the page is
        // given its window and begins to work with the controllers.
        monRelais.page = maPage.get();
        maPage->setCtrlFen(&maFenetre);
        maPage->DonneVue()->resize(900, 600);
        maPage->DonneVue()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(maPage->DonneVue()));
    }
    void TearDown() override {
        // The page first: its rows know the library.
        monRelais.page = nullptr;
        // The relay was cleared just before, so a call made by a work during destruction cannot
        // reach a page that is gone.
        maPage.reset();
        maBibliotheque.reset();
        DefinitionsLocutionsViewController::MetsDefautsUtilisateur(nullptr);
        lexivor::MetsDossiersDonnees({});
    }

    // Valid only once the page is bound to its window, which SetUp does; the pointer is not
    // checked here.
    CtrlRecherche& Recherche() { return *maPage->ctrlRecherche(); }
    std::vector<RechercheAvanceeCritereView*> Rangees() { return maPage->rangees(); }
    // The group of the controller's current criteria.
    std::shared_ptr<Groupe> CriteresPage() { return std::dynamic_pointer_cast<Groupe>(Recherche().DonneCriteres()); }
    // Adds to what the field already holds, without clearing it: typing "c", "h" then "e" in three
    // calls leaves "che". The keys go through real events, so the launch timer starts as for a
    // user.
    void TapeDansPremiere(const QString& texte) {
        ASSERT_FALSE(Rangees().empty());
        ChampSaisie* champ = Rangees().front()->champSaisie();
        ASSERT_NE(champ, nullptr);
        QTest::keyClicks(champ, texte);
    }
    // The search of the page's results done and shown.
    void AttendsResultats() {
        // Both conditions are needed, since the search may be over while the web page is still
        // loading its results. The limit is long because the search runs over the real
        // dictionaries.
        ASSERT_TRUE(QTest::qWaitFor([&] { return maPage->indicator()->isHidden() && !maPage->ChargementPrincipalEnCours(); },
                                    60000));
    }
    QVariant Evalue(const QString& script) { return essai_pages_ouvrages::Evalue(*maPage->monWebView(), script); }
    // Pending events are handled first so that the layout is up to date in the picture. Returns
    // false if the file could not be written.
    bool SauveImage(const char* nom) {
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES));
        return maPage->DonneVue()->grab().save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/%1.png").arg(QLatin1String(nom)));
    }

    // Declared before the library, which receives these preferences and so must be destroyed
    // before them.
    essai_ouvrages::PrefsEssai<> mesPrefs;
    std::vector<std::string> mesAppels;
    DefautsEssai mesDefauts;
    RelaisPageEssai monRelais;
    FenetreRecherche maFenetre;
    std::unique_ptr<CtrlBibliothequeImpl> maBibliotheque;
    std::unique_ptr<RechercheAvanceeViewController> maPage;
};

// ---- The controllers

TEST_F(PageRechercheAvancee, LaPageSeLieAuxControleursDeSaFenetre) {
    EXPECT_EQ(maPage->ctrlBibliotheque(), maBibliotheque.get());
    ASSERT_NE(maPage->ctrlRecherche(), nullptr);
    // Number 16 is the library's advanced-search work; the page must use that very controller and
    // not one of its own.
    EXPECT_EQ(maPage->ctrlRecherche(), maBibliotheque->DonneOuvrages().DonneCtrlDictionnaires(16));
    // The controller's default criteria (one word criterion) became the page's one row.
    ASSERT_EQ(Rangees().size(), 1u);
    EXPECT_EQ(Rangees().front()->donneCritere()->Ident(), UniChaine(u"Mot"));
    EXPECT_TRUE(Rangees().front()->etiquetteOperateurLogique()->isHidden()) << "the first row shows no operator";
    // The add-criterion menu offers the catalogue.
    EXPECT_EQ(maPage->boutonAjout()->menu()->actions().size(), static_cast<int>(PreteDescriptionsCritere().size()));
}

// ---- Launching

TEST_F(PageRechercheAvancee, LaFrappeLanceUneSeuleRechercheUneSecondeApresLaDerniereTouche) {
    QSignalSpy lancees(maPage.get(), &RechercheAvanceeViewController::rechercheLancee);
    // Keys are sent one at a time to check the timer after each. Each one starts the delay of 1000
    // ms again, so no search can leave while the typing goes on.
    for (const QString& touche : {QStringLiteral("c"), QStringLiteral("h"), QStringLiteral("e")}) {
        TapeDansPremiere(touche);
        EXPECT_TRUE(maPage->minuteurLancement()->isActive()) << "each keystroke restarts the launch";
        EXPECT_EQ(maPage->minuteurLancement()->interval(), 1000);
        EXPECT_EQ(lancees.count(), 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return lancees.count() > 0; }, 5000));
    // Nothing more comes after it.
    QTest::qWait(1300);
    EXPECT_EQ(lancees.count(), 1);
    const auto groupe = CriteresPage();
    ASSERT_TRUE(groupe);
    ASSERT_EQ(groupe->Taille(), 1u);
    const auto critere = std::dynamic_pointer_cast<P>(groupe->DonneCriteres().front());
    // The criterion holds the whole text typed, not only the first or the last key.
    EXPECT_EQ(critere->DonneParametre(P::kParametreResultatAttendu).ValeurChaine(), UniChaine(u"che"));
    // The library's current request is the page's.
    EXPECT_TRUE(maBibliotheque->DonneRequeteCourante().EstRechercheAvancee());
}

TEST_F(PageRechercheAvancee, UneDeuxiemeRangeeMetLOperateurAEtEtLanceAussitot) {
    QComboBox* operateur = maPage->boutonOperateurLogique();
    // Starts from "or", value 0, so that the change to "and", value 1, made by the second row can
    // be seen.
    operateur->setCurrentIndex(operateur->findData(0));
    QSignalSpy lancees(maPage.get(), &RechercheAvanceeViewController::rechercheLancee);
    maPage->addRow(UniChaine(u"NombreLettres"));
    ASSERT_EQ(Rangees().size(), 2u);
    EXPECT_EQ(operateur->currentData().toInt(), 1);
    EXPECT_EQ(maPage->operateurLogique(), 1);
    EXPECT_EQ(Rangees().back()->etiquetteOperateurLogique()->text(), VersQString(_Tr("ET")));
    EXPECT_FALSE(Rangees().back()->etiquetteOperateurLogique()->isHidden());
    // Checked without running the event loop, which proves that the launch happens inside addRow
    // and not through the timer.
    EXPECT_EQ(lancees.count(), 1) << "a change in the number of rows searches at once";
    ASSERT_TRUE(CriteresPage());
    EXPECT_EQ(CriteresPage()->Taille(), 2u);
    // With two rows the operator shows.
    EXPECT_FALSE(operateur->isHidden());
}

TEST_F(PageRechercheAvancee, ChangerLOperateurRelanceAuTourSuivantDeLaBoucle) {
    // Adding the row launches a search at once, so the spy is created after it and counts only
    // what the operator causes.
    maPage->addRow(UniChaine(u"NombreLettres"));
    QSignalSpy lancees(maPage.get(), &RechercheAvanceeViewController::rechercheLancee);
    QComboBox* operateur = maPage->boutonOperateurLogique();
    const int ou = operateur->findData(0);
    operateur->setCurrentIndex(ou);
    // Setting the index from code does not emit `activated`, which Qt keeps for a choice made by
    // the user, so the test emits it itself.
    emit operateur->activated(ou);
    EXPECT_EQ(lancees.count(), 0) << "not within the edit";
    EXPECT_TRUE(maPage->minuteurLancement()->isActive());
    // An interval of 0 fires as soon as the loop is free again: the search leaves soon, but never
    // in the middle of the combo box's own signal.
    EXPECT_EQ(maPage->minuteurLancement()->interval(), 0);
    for (RechercheAvanceeCritereView* rangee : Rangees())
        EXPECT_EQ(rangee->operateurLogique(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lancees.count() > 0; }, 1000));
    EXPECT_EQ(lancees.count(), 1);
    ASSERT_TRUE(CriteresPage());
    EXPECT_EQ(CriteresPage()->TypeOperateurLogique(), Groupe::kOu);
}

TEST_F(PageRechercheAvancee, DesCriteresEgauxNeLancentRien) {
    TapeDansPremiere(QStringLiteral("maison"));
    QSignalSpy lancees(maPage.get(), &RechercheAvanceeViewController::rechercheLancee);
    // Called directly to avoid waiting for the typing delay.
    maPage->lancerRecherche();
    ASSERT_EQ(lancees.count(), 1);
    // Typed again to the same text: the criteria equal the page's.
    TapeDansPremiere(QStringLiteral("x"));
    // The added letter is erased, so the field was edited twice but reads "maison" again. The
    // comparison is made on the criteria, so edits that cancel out cost no search.
    QTest::keyClick(Rangees().front()->champSaisie(), Qt::Key_Backspace);
    maPage->lancerRecherche();
    EXPECT_EQ(lancees.count(), 1);
}

TEST_F(PageRechercheAvancee, LaPremiereModificationApresUnEtatRetabliLArchiveUneFois) {
    int archivages = 0;
    CentreNotifications& centre = CentreNotifications::DonneCentreParDefaut();
    // The fixture is the observer's key. The lambda refers to a local counter, so the observer has
    // to be removed before the test ends.
    centre.AjouteObservateur(this, kQuilDicoArchiveEtatCourantNotification, nullptr,
                             [&](const Notification&) { ++archivages; });
    EtatAbstrait* etat = Recherche().CreeEtat();
    // Restoring a state arms a flag: the next change of the criteria asks for that state to be
    // archived before it is replaced.
    maPage->retablisEtat(etat, &Recherche());
    etat->Relache();
    EXPECT_TRUE(maPage->sauvegarderEtatSurModification());
    TapeDansPremiere(QStringLiteral("a"));
    maPage->lancerRecherche();
    TapeDansPremiere(QStringLiteral("b"));
    // Second change since the restore: the flag was lowered by the first, so the count stays at 1.
    maPage->lancerRecherche();
    centre.RetireObservateur(this);
    EXPECT_EQ(archivages, 1);
    EXPECT_FALSE(maPage->sauvegarderEtatSurModification());
}

// ---- Rows and header

TEST_F(PageRechercheAvancee, RetirerLaDerniereRangeeCacheLeDisclosure) {
    ASSERT_EQ(Rangees().size(), 1u);
    EXPECT_FALSE(maPage->disclosure()->isHidden());
    QSignalSpy lancees(maPage.get(), &RechercheAvanceeViewController::rechercheLancee);
    // The click removes the row that owns the button, so the pointer to that row must not be used
    // afterwards.
    Rangees().front()->boutonSupprimer()->click();
    EXPECT_TRUE(Rangees().empty());
    EXPECT_TRUE(maPage->disclosure()->isHidden());
    EXPECT_EQ(lancees.count(), 1) << "the criteria changed";
    ASSERT_TRUE(CriteresPage());
    // With no row left the controller still has a group, only an empty one, and not a null
    // pointer.
    EXPECT_EQ(CriteresPage()->Taille(), 0u);
}

TEST_F(PageRechercheAvancee, LEtiquetteDesCriteresSuitLeurAffichage) {
    TapeDansPremiere(QStringLiteral("re*ion"));
    maPage->lancerRecherche();
    // One row shown: the operator hidden, the label names the one criterion.
    EXPECT_TRUE(maPage->boutonOperateurLogique()->isHidden());
    // The text depends on the number of rows: singular with one criterion, plural once a second
    // row is added, as checked at the end.
    EXPECT_EQ(maPage->labelCriteresSuivants()->text(), VersQString(_Tr("le critère suivant :")));
    // Hidden: the abridged criteria between guillemets.
    maPage->disclosure()->setChecked(false);
    EXPECT_TRUE(maPage->defilementCriteres()->isHidden());
    // Once the rows are hidden this label is the only place where the user can still read the
    // criteria, so it must contain the typed text.
    const QString abrege = maPage->labelCriteresSuivants()->text();
    EXPECT_TRUE(abrege.startsWith(QStringLiteral("«"))) << abrege.toStdString();
    EXPECT_TRUE(abrege.endsWith(QStringLiteral("»"))) << abrege.toStdString();
    EXPECT_TRUE(abrege.contains(QStringLiteral("re*ion"))) << abrege.toStdString();
    // A new row shows them again.
    maPage->addRow(UniChaine(u"Categorie"));
    EXPECT_FALSE(maPage->defilementCriteres()->isHidden());
    EXPECT_EQ(maPage->labelCriteresSuivants()->text(), VersQString(_Tr("critères suivants :")));
}

TEST_F(PageRechercheAvancee, AuDelaDeDeuxCentsPointsLesCriteresDefilent) {
    // Nine rows added to the default one make ten, enough to exceed the height limit.
    for (int i = 0; i < 9; ++i)
        maPage->addRow(UniChaine(u"Mot"));
    ASSERT_EQ(Rangees().size(), 10u);
    // The heights are settled while events are handled, so they cannot be compared before this.
    QCoreApplication::processEvents();
    EXPECT_GT(maPage->conteneurRangees()->hauteurRangees(), RechercheAvanceeViewController::kHauteurMaxCriteres);
    // The area stops at the limit while its contents are taller; the difference becomes the scroll
    // bar's range, checked next.
    EXPECT_EQ(maPage->defilementCriteres()->height(), RechercheAvanceeViewController::kHauteurMaxCriteres);
    EXPECT_GT(maPage->defilementCriteres()->verticalScrollBar()->maximum(), 0) << "the criteria scroll";
    // The results take the rest of the view.
    const QWidget* vue = maPage->DonneVue();
    // In Qt the bottom of a rectangle is y + height - 1, hence the - 1 here. The results therefore
    // reach the last line of the view with no gap.
    EXPECT_EQ(maPage->conteneurResultats()->geometry().bottom(), vue->height() - 1);
    EXPECT_EQ(maPage->conteneurResultats()->y(),
              maPage->barreRecherche()->height() + RechercheAvanceeViewController::kHauteurMaxCriteres);
    // The last row added has the focus, scrolled into view.
    EXPECT_EQ(maPage->DonneVue()->window()->focusWidget(), Rangees().back()->champSaisie());
}

TEST_F(PageRechercheAvancee, TerminerRevientAuDernierEtat) {
    // A word looked up before the advanced search: the library's last state.
    UniChaine saisie(u"maison");
    DAlerteInfo alerte;
    // Looks the word up in the definitions, work 17. This gives the library a state to go back to,
    // which the asserted line below confirms.
    ASSERT_TRUE(maBibliotheque->LanceNouvelleRecherche(saisie, nullptr, 17, alerte, OptionRecherche()));
    ASSERT_NE(maBibliotheque->DonneDernierEtat(), nullptr);
    maBibliotheque->DonneDernierEtat()->Relache();
    TapeDansPremiere(QStringLiteral("chev*"));
    maPage->lancerRecherche();
    // The calls noted so far are dropped, so the first one left is caused by the button.
    mesAppels.clear();
    maPage->boutonTermine()->click();
    ASSERT_FALSE(mesAppels.empty());
    // A search from the end limited to position 0 is a test of the beginning: the first call must
    // show a state of work 17, whatever follows the second colon.
    EXPECT_EQ(mesAppels.front().rfind("AfficheEtatDictionnaires:17:", 0), 0u) << mesAppels.front();
    EXPECT_EQ(maBibliotheque->DonneVedetteSaisie(), maBibliotheque->DonneRequeteCourante().DonneTitre());
}

// ---- Recent searches

struct CasRecentes {
    const char* nom;
    std::vector<const char16_t*> textes;
};

// Runs the menu test once with no recent search and once with three.
class MenuRecentes : public PageRechercheAvancee, public ::testing::WithParamInterface<CasRecentes> {};

TEST_P(MenuRecentes, LeMenuListeLesRecherchesRecentes) {
    std::vector<QString> titres;
    for (const char16_t* texte : GetParam().textes) {
        const RequeteDictionnaireImpl requete(CtrlRechercheAvancee::RequeteDeDefaut(UniChaine(texte)), kFrancais);
        // Added directly to the library, without launching a search, so the menu's contents depend
        // only on this list.
        maBibliotheque->AjouteRequeteRecente(requete);
        titres.push_back(VersQString(requete.DonneTitre()));
    }
    QMenu menu;
    // The menu is filled when it opens, so it must list the searches as they are at that moment.
    maPage->menuWillOpen(&menu);
    const QList<QAction*> actions = menu.actions();
    // The texts are copied before an entry is triggered, so the comparison at the end does not
    // depend on what the trigger does to the menu.
    std::vector<QString> textes;
    for (QAction* action : actions)
        textes.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    std::vector<QString> attendus{VersQString(_Tr("Recherches récentes"))};
    if (titres.empty()) {
        attendus.push_back(VersQString(_Tr("Aucune recherche récente")));
    } else {
        attendus.insert(attendus.end(), titres.begin(), titres.end());
        attendus.push_back(QStringLiteral("-"));
        attendus.push_back(VersQString(_Tr("Effacer les recherches récentes")));
        // Each entry carries its rank in the recent list as data. The heading takes place 0 in the
        // menu, so the search of rank i is at i + 1.
        for (int i = 0; i < static_cast<int>(titres.size()); ++i)
            EXPECT_EQ(actions[i + 1]->data().toInt(), i);
        // The second one chosen: its criteria become the rows.
        actions[2]->trigger();
        // Place 2 is the second search, "re*ion". Its single criterion must replace the rows
        // already there and not add to them.
        ASSERT_EQ(Rangees().size(), 1u);
        EXPECT_EQ(Rangees().front()->champSaisie()->text(), VersQString(UniChaine(GetParam().textes[1])));
    }
    EXPECT_EQ(textes, attendus);
    // The heading is an entry like the others for Qt, so it has to be disabled to keep it from
    // being chosen.
    EXPECT_FALSE(actions[0]->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cas, MenuRecentes,
                         ::testing::Values(CasRecentes{"Aucune", {}}, CasRecentes{"Trois", {u"chev*", u"re*ion", u"?ache"}}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- The unknown word

struct CasMotInconnu {
    const char* nom;
    const char* texte;
    unsigned drapeaux;
    bool disponible;
};

// Uses the same page as the search tests but gives it the unknown-word controller, which turns the
// view into its other form.
class PageMotInconnuVue : public PageRechercheAvancee, public ::testing::WithParamInterface<CasMotInconnu> {};

TEST_P(PageMotInconnuVue, LesCriteresSeCachentQuandLeMotEstDisponible) {
    const CasMotInconnu& cas = GetParam();
    auto* inconnu = dynamic_cast<CtrlMotInconnu*>(maBibliotheque->DonneOuvrages().DonneCtrlDictionnaires(15));
    ASSERT_NE(inconnu, nullptr);
    // Only the text and the flags are filled in: a word that was not recognised has neither a
    // category nor a base form here.
    const R mot(kFrancais, UniChaine::DepuisUTF8(cas.texte), UniChaine(), UniChaine(), 0, cas.drapeaux);
    inconnu->MetsMotResultat(&mot, UniChaine::DepuisUTF8(cas.texte));
    // The page takes the work before the refresh, so that it is the one shown when the results
    // arrive.
    maPage->prendsOuvrage(inconnu);
    ASSERT_TRUE(inconnu->Rafraichis());
    // Checked before the view: if the engine judged the word otherwise, the checks below would
    // fail for a misleading reason.
    ASSERT_EQ(inconnu->EstDisponible(), cas.disponible);
    // Bar and criteria are hidden together when suggestions exist; otherwise they stay, so that
    // the user can search another way.
    EXPECT_EQ(maPage->barreRecherche()->isHidden(), cas.disponible);
    EXPECT_EQ(maPage->defilementCriteres()->isHidden(), cas.disponible);
    if (cas.disponible) {
        // The details beside the suggestions, their divider kept in the user defaults.
        EXPECT_FALSE(maPage->panneauSecondaire()->isHidden());
        EXPECT_EQ(maPage->nomAutosave(), QLatin1String(RechercheAvanceeViewController::kNomAutosave));
        QSplitter* resultats = maPage->conteneurResultats();
        resultats->setSizes({600, 300});
        // Setting sizes from code does not emit the signal that Qt sends when a user drags the
        // handle, so it is emitted here to have the position saved.
        emit resultats->splitterMoved(600, 1);
        const sdd::Valeur garde = mesDefauts.DonneObjet(UniChaine(u"Dict Definitions9"));
        ASSERT_TRUE(garde.EstChaine());
        // Compared with the sizes read back, because the splitter fits the 600 and 300 asked for
        // to the width it really has. They are stored as two numbers with a comma between.
        EXPECT_EQ(VersQString(garde.DonneChaine()),
                  QStringLiteral("%1,%2").arg(resultats->sizes()[0]).arg(resultats->sizes()[1]));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !maPage->ChargementPrincipalEnCours(); }, 30000));
        // The end of loading does not mean that the page's script has drawn its links, so the
        // document is asked again until at least one appears.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return Evalue(QStringLiteral("document.querySelectorAll('#section-orthographe a.suggestion').length")).toInt() > 0;
        }, 20000)) << "the suggestions are drawn as links";
        EXPECT_TRUE(SauveImage("page-mot-inconnu"));
    } else {
        // Nothing to offer: an empty advanced search.
        EXPECT_TRUE(Rangees().empty());
        EXPECT_TRUE(maPage->panneauSecondaire()->isHidden());
        EXPECT_TRUE(maPage->nomAutosave().isEmpty());
        EXPECT_FALSE(maPage->boutonAjout()->isHidden());
    }
}

// A single misspelt word has suggestions to offer, while a text of several words has none. The
// flag given to the word tells the two cases apart.
INSTANTIATE_TEST_SUITE_P(Cas, PageMotInconnuVue,
                         ::testing::Values(CasMotInconnu{"Disponible", "chevaus", R::kMotInconnu, true},
                                           CasMotInconnu{"PlusieursMots", "chevaus lapinos", R::kMotPlusieursMots, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- The results page

TEST_F(PageRechercheAvancee, TroisRangeesEtLeursResultats) {
    // Three criteria of different kinds joined by "and", so that each kind of row editor is built
    // once.
    auto groupe = std::make_shared<Groupe>(Groupe::kEt);
    groupe->AjouteCritere(Critere("Mot", {{P::kParametreOperateur, V(UniChaine(u"correspond"))},
                                          {P::kParametreResultatAttendu, V(UniChaine(u"re*ion"))}}));
    groupe->AjouteCritere(Critere("Frequence", {{P::kParametreOperateur, V(UniChaine(u"auMoins"))},
                                                {P::kParametreResultatAttendu, V(1)}}));
    groupe->AjouteCritere(Critere("Categorie", {{P::kParametreOperateur, V(UniChaine(u"est"))},
                                                {P::kParametreResultatAttendu, V(UniChaine(u"nom"))}}));
    QSignalSpy lancees(maPage.get(), &RechercheAvanceeViewController::rechercheLancee);
    // Rebuilds the rows from the group without launching anything, which is why the search is
    // started by hand further down.
    maPage->restaureRecherche(groupe);
    const std::vector<RechercheAvanceeCritereView*> rangees = Rangees();
    ASSERT_EQ(rangees.size(), 3u);
    // The editor follows the kind of criterion: a text field for the word, a slider for the
    // frequency, a button with a list of values for the category. A change in their order would
    // break these checks.
    EXPECT_NE(rangees[0]->champSaisie(), nullptr);
    EXPECT_NE(rangees[1]->curseur(), nullptr);
    EXPECT_NE(rangees[2]->boutonValeurs(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(lancees.count(), 0) << "a rebuild of the rows searches nothing";
    maPage->lancerRecherche();
    ASSERT_EQ(lancees.count(), 1);
    // Checked before the event loop runs again, while the results cannot have come back yet.
    EXPECT_FALSE(maPage->indicator()->isHidden()) << "busy while it searches";
    AttendsResultats();
    ASSERT_GT(Recherche().DonneNbResultats(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Evalue(QStringLiteral("document.querySelectorAll('a.mot').length")).toInt() > 0; },
                                20000));
    // Position 0 means that the link begins with the prefix the page uses to recognise a word of
    // the results.
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelector('a.mot').getAttribute('href').indexOf('quildico:ra-mot_')")).toInt(), 0);
    EXPECT_EQ(maPage->labelResultats()->text(), VersQString(CtrlRecherche::DonneEtiquetteResultats(&Recherche(), false)));
    EXPECT_EQ(maPage->labelCriteresSuivants()->text(), VersQString(_Tr("critères suivants :")));
    EXPECT_TRUE(SauveImage("page-recherche-avancee-trois-rangees"));
}

// A click in the results, or a link followed there, keeps the search among the recent ones; the click
// also has the next change of the criteria archive the state shown first.
struct CasGardeRecherche {
    const char* nom;
    bool clic;
};

class GardeRecherche : public PageRechercheAvancee, public ::testing::WithParamInterface<CasGardeRecherche> {};

TEST_P(GardeRecherche, LaRechercheRejointLesRecentes) {
    TapeDansPremiere(QStringLiteral("chev*"));
    maPage->lancerRecherche();
    AttendsResultats();
    // Launching a search is not enough to keep it among the recent ones; only the action that
    // follows may add it.
    ASSERT_TRUE(maBibliotheque->DonneRequetesRecentes().empty());
    QuilWebView& vue = *maPage->monWebView();
    if (GetParam().clic) {
        // The web view does not take the mouse itself: a child widget of the engine does, and it
        // is reached through the focus proxy.
        QWidget* surface = vue.focusProxy();
        ASSERT_NE(surface, nullptr) << "the engine's surface that takes the mouse";
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_TRUE(maPage->sauvegarderEtatSurModification());
    } else {
        // The link is given straight to the decision function. Its %3F and %3D are an encoded
        // question mark and equals sign, so it asks for page 2 of the results. Unlike a click, it
        // leaves the archive flag down.
        maPage->DecideNavigation(vue, QUrl(QStringLiteral("quildico:ra-page%3Fpage%3D2")), 0, true);
        EXPECT_FALSE(maPage->sauvegarderEtatSurModification());
    }
    ASSERT_EQ(maBibliotheque->DonneRequetesRecentes().size(), 1u);
    const CritereRechercheAvancee::Pointeur gardee = maBibliotheque->DonneRequetesRecentes().front().DonneCritere();
    ASSERT_TRUE(gardee);
    // Compares the criteria by value, since the recent list may hold a copy and not the
    // controller's own object.
    EXPECT_TRUE(*gardee == *Recherche().DonneCriteres());
}

INSTANTIATE_TEST_SUITE_P(Cas, GardeRecherche,
                         ::testing::Values(CasGardeRecherche{"Clic", true}, CasGardeRecherche{"Lien", false}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(PageRechercheAvancee, LesFonctionsDeLaPageDeResultats) {
    TapeDansPremiere(QStringLiteral("chev*"));
    maPage->lancerRecherche();
    AttendsResultats();
    // The functions called below exist only once the page's script has run, so nothing may be
    // evaluated before this.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Evalue(QStringLiteral("typeof afficherPage")).toString() == "function"; }, 20000));
    // The loading veil, then back to the search.
    Evalue(QStringLiteral("ajouterOverlay(0, 0)"));
    // The veil may become visible a little after the call, so it is polled; its removal by
    // `mode_recherche` is checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Evalue(QStringLiteral("document.getElementById('voile').classList.contains('visible')")).toBool();
    }, 5000));
    Evalue(QStringLiteral("mode_recherche()"));
    EXPECT_FALSE(Evalue(QStringLiteral("document.getElementById('voile').classList.contains('visible')")).toBool());
    // A further page: its words as text (never markup), its paging, its sort shown.
    Evalue(QStringLiteral("afficherPage('<grille page=\"2\" pages=\"3\" tri=\"longueur\" ordre=\"desc\">"
                          "<mot lien=\"quildico:ra-mot_x\">z&lt;b&gt;bre</mot></grille>', 5)"));
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelectorAll('#grille a.mot').length")).toInt(), 1);
    // The answer's escaped signs are decoded into "z<b>bre". Put in as text they stay readable;
    // inserted as markup they would create an element and the text would read "zbre".
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelector('#grille a.mot').textContent")).toString(), QStringLiteral("z<b>bre"));
    // Page and total come from the attributes of the answer, not from the search launched earlier.
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelector('.numero-page').textContent")).toString(),
              QStringLiteral("Page 2 sur 3"));
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelector('a.tri.choisi').getAttribute('data-tri')")).toString(),
              QStringLiteral("longueur"));
    // Chosen again, the sort turns its order.
    EXPECT_TRUE(Evalue(QStringLiteral("document.querySelector('a.tri.choisi').getAttribute('href')"))
                    .toString()
                    .endsWith(QStringLiteral("ordre%3Dasc")));
    EXPECT_FALSE(Evalue(QStringLiteral("document.getElementById('voile').classList.contains('visible')")).toBool());
}

} // namespace

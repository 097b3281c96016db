// The list of works over a real library controller on the system's engine, with the module's pages:
// no rows before the library, the cells' values (no count for −1 and 0, the work's name in italics
// without summary), the next and previous work wrapping and starting from no selection, and the drops
// (a plain text looked up in the row's work; a request only under the private type, malformed ones
// refused).

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/FenListeOuvrages.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "fondation/qt/QuilWebView.h"
#include "fondation/CentreNotifications.h"
#include "fondation/IFenOuvrages.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/QuilTableView.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "recherche/CellulesListeDicosEtGuides.h"
#include "recherche/TypeGlisseMot.h"
#include "recherche/ValeursCellules.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QAbstractItemView>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using essai_ouvrages::LiensNotes;
using essai_ouvrages::MoteurSysteme;
using essai_ouvrages::PrefsEssai;

namespace {

// The window module's relay of the page controllers' callbacks.
class RelaisOuvrages : public IFenOuvrages {
public:
    // Null until the fixture has built the list, and again before it is destroyed. The library
    // controller holds this relay from its construction, so a callback that comes while there is
    // no list must be dropped.
    FenListeOuvrages* liste = nullptr;
    void OuvrageInitialiseOptions(CtrlDictionnaires* c) override {
        if (liste)
            liste->ouvrageInitialiseOptions(c);
    }
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires*) override {}
    void OuvrageDebuteReaffichage(CtrlDictionnaires*) override {}
    void OuvrageDemandeReaffichage(CtrlDictionnaires* c) override {
        if (liste)
            liste->ouvrageDemandeReaffichage(c);
    }
    void OuvrageRetablitEtat(CtrlDictionnaires* c, const EtatAbstrait* e) override {
        if (liste)
            liste->ouvrageRetablitEtat(c, e);
    }
    void OuvrageProduitEtat(CtrlDictionnaires* c, EtatAbstrait* e) override {
        if (liste)
            liste->ouvrageProduitEtat(c, e);
    }
    void OuvrageExecuteJavaScript(CtrlDictionnaires* c, const UniChaine& s) override {
        if (liste)
            liste->ouvrageExecuteJavaScript(c, s);
    }
};

// The base page, noting what the list and the relay ask of it.
class PageNotee : public OuvrageViewController {
public:
    // Static because the factory makes the pages through Cree, out of the test's reach. It points
    // to a vector local to the test, so it must be null again once that test ends.
    static inline std::vector<std::string>* theNotes = nullptr;
    static std::unique_ptr<IVuePage> Cree(QWidget* parent) {
        auto page = std::make_unique<PageNotee>();
        auto* vue = new QuilWebView(parent);
        page->enregistreWebView(vue, true);
        page->MetsVuePrincipale(vue);
        return page;
    }
    // The comma operator writes the note and then returns true, so the page accepts whatever work
    // it is given. None of these overrides calls the base class: the calls are recorded, and
    // nothing is loaded into the view.
    bool prendsOuvrage(CtrlDictionnaires* c) override { return Note("prendsOuvrage", c), true; }
    void prendsCtrlDefSecondaire(CtrlDictionnaires* c) override { Note("prendsCtrlDefSecondaire", c); }
    void ajusteOptionsDansControleur(CtrlDictionnaires* c) override { Note("ajusteOptions", c); }
    void afficheToi(CtrlDictionnaires* c) override { Note("afficheToi", c); }
    void executeJavaScript(const UniChaine& script) override {
        if (theNotes)
            theNotes->push_back("executeJavaScript:" + script.EnUTF8());
    }

private:
    // Writes the call and the work's type, such as "afficheToi:2", or "-" when there is no
    // controller. With no vector set, the call leaves no trace.
    void Note(const char* quoi, CtrlDictionnaires* c) {
        if (theNotes)
            theNotes->push_back(std::string(quoi) + ":" + (c ? std::to_string(c->DonneTypeDictionnaire()) : "-"));
    }
};

// Builds a new library, page stack and list for each test. The list is not given the library here:
// a test does it with prendsCtrlBibliotheque, which lets the first test look at the list before
// that.
class ListeOuvrages : public MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        // A skip in the base SetUp only returns from that function, so it must be checked here
        // before anything is built on an engine that is not there.
        if (IsSkipped())
            return;
        EnregistreEtatsDictionnaires();
        // Installed before the stack and the list are built, so that any page they ask for can be
        // made.
        MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
        // The links write their calls into mesAppels, where the tests read whether opening a
        // dictionary was asked for and with which work and word.
        maBibliotheque = std::make_unique<CtrlBibliothequeImpl>(&monRelais, nullptr,
                                                                std::make_unique<LiensNotes>(mesAppels, mesPrefs.get()));
        maPile = std::make_unique<FenPileOuvrages>(&monCtrlFen, &maFenetre);
        maListe = std::make_unique<FenListeOuvrages>(&maFenetre);
        monRelais.liste = maListe.get();
        maListe->prendsPileOuvrages(maPile.get());
    }
    void TearDown() override {
        PageNotee::theNotes = nullptr;
        // The relay is cut first, so that no callback reaches a list being destroyed. The list
        // then goes before the library and the stack, since it was given plain pointers to both.
        // After a skipped SetUp the pointers are null and the resets do nothing.
        monRelais.liste = nullptr;
        maListe.reset();
        maBibliotheque.reset();
        maPile.reset();
        MetsChargeurFabriqueVuesPages({});
    }
    // A word looked up as the window does, then the list wired and refreshed.
    void Consulte(const char16_t* mot) {
        UniChaine texte(mot);
        DAlerteInfo alerte;
        // A failed ASSERT leaves only this helper: the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(maBibliotheque->LanceNouvelleRecherche(texte, nullptr, 0, alerte, OptionRecherche()));
    }
    // "maison" looked up, the list wired; the row of that type (a failure when there is none).
    int ConsulteEtRangee(int type) {
        Consulte(u"maison");
        maListe->prendsCtrlBibliotheque(maBibliotheque.get());
        const int rangee = Rangee(type);
        // ASSERT cannot be used in a function that returns a value, so a missing row is reported
        // here and returned as -1. The callers must stop on it themselves before using the row.
        EXPECT_GE(rangee, 0) << "type " << type;
        return rangee;
    }
    int NbRangees() const { return maListe->view()->model()->rowCount(); }
    // Gives -1 when no row is selected, and also when several are.
    int RangeeChoisie() const {
        const QModelIndexList choisies = maListe->view()->selectionModel()->selectedRows();
        return choisies.size() == 1 ? choisies.front().row() : -1;
    }
    // A negative row clears the selection. Otherwise the row goes through the selection model,
    // replacing the previous one, so the list reacts as it does to a user's choice and changes the
    // current work.
    void Choisis(int rangee) {
        if (rangee < 0)
            maListe->view()->clearSelection();
        else
            maListe->view()->selectionModel()->select(maListe->view()->model()->index(rangee, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The row is the position of the type among the visible works, or -1 when the list does not
    // show it.
    int Rangee(int type) const {
        const auto& types = maListe->DonneOuvragesVisibles();
        const auto trouve = std::find(types.begin(), types.end(), type);
        return trouve == types.end() ? -1 : static_cast<int>(trouve - types.begin());
    }
    // A cell's texts travel together as one map under a single role; the tests then pick a text by
    // its key.
    QVariantMap Valeur(int rangee) const {
        return maListe->view()->model()->index(rangee, 0).data(DelegueCellulesVues::kRoleValeurObjet).toMap();
    }
    int TypeCourant() const { return maBibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(); }

    // Members are destroyed in reverse order, so the preferences, the notes, the relay and the
    // parent window, declared first, outlive the library, the stack and the list that refer to
    // them.
    PrefsEssai<> mesPrefs;
    std::vector<std::string> mesAppels;
    RelaisOuvrages monRelais;
    FenDictionnairesCocoa monCtrlFen;
    QWidget maFenetre;
    std::unique_ptr<CtrlBibliothequeImpl> maBibliotheque;
    std::unique_ptr<FenPileOuvrages> maPile;
    std::unique_ptr<FenListeOuvrages> maListe;
};

TEST_F(ListeOuvrages, AucuneRangeeAvantLaBibliothequeEtRienAChangerDansUneListeVide) {
    EXPECT_EQ(NbRangees(), 0);
    maListe->rafraichisToi();
    EXPECT_EQ(NbRangees(), 0);
    QSignalSpy rafraichis(maListe.get(), &FenListeOuvrages::rafraichirFenetre);
    // Tag 0 asks for the next work and 1 for the previous one. With no rows, neither may select
    // anything or signal a refresh.
    for (int tag : {0, 1}) {
        maListe->cmdChangeOuvrage(tag);
        EXPECT_EQ(RangeeChoisie(), -1);
        EXPECT_TRUE(maListe->view()->selectionModel()->selectedIndexes().isEmpty());
    }
    EXPECT_EQ(rafraichis.count(), 0);
    auto donnees = std::make_unique<QMimeData>();
    donnees->setText(QStringLiteral("maison"));
    // A text that would be accepted on a real row is refused here, because row 0 does not exist
    // yet.
    EXPECT_FALSE(maListe->accepteDepot(0, *donnees));
    EXPECT_TRUE(mesAppels.empty());
}

TEST_F(ListeOuvrages, LesRangeesSontLesOuvragesDuControleurDansSonOrdre) {
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    // No word has been looked up: the rows come from the controller's list of works, not from
    // results.
    const std::vector<int> attendus = maBibliotheque->DonneOuvrages().DonneTypesListe();
    ASSERT_FALSE(attendus.empty());
    EXPECT_EQ(maListe->DonneOuvragesVisibles(), attendus);
    EXPECT_EQ(NbRangees(), static_cast<int>(attendus.size()));
}

TEST_F(ListeOuvrages, SansResumeNiResultatLeNomDeLOuvrageEnItaliqueEtAucunNombre) {
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    ASSERT_GT(NbRangees(), 0);
    for (int rangee = 0; rangee < NbRangees(); ++rangee) {
        const int type = maListe->DonneOuvragesVisibles()[rangee];
        CtrlDictionnaires* page = maBibliotheque->DonneOuvrages().DonneCtrlDictionnaires(type);
        ASSERT_NE(page, nullptr);
        const QVariantMap valeur = Valeur(rangee);
        const TexteAttribue resume = DonneTexte(valeur, kCleResumay);
        EXPECT_EQ(resume.DonneTexte(), page->DonneNomOuvrage(0)) << "type " << type;
        // Stops here on an empty text, which has no first character whose attributes could be read
        // on the next line.
        ASSERT_FALSE(resume.EstVide());
        const AttributsTexte& attributs = resume.DonneAttributsA(0);
        // The font is optional, and reading its italic flag without this check would be undefined
        // when it is not set.
        ASSERT_TRUE(attributs.police.has_value());
        EXPECT_TRUE(attributs.police->italique) << "type " << type;
        EXPECT_TRUE(DonneTexte(valeur, kCleCardinalitay).EstVide()) << "type " << type;
        EXPECT_FALSE(DonneTexte(valeur, kCleTitre).EstVide()) << "type " << type;
        // The source key belongs to type 8 alone, the quotations' row; the other rows must not
        // carry it.
        EXPECT_EQ(valeur.contains(QString::fromLatin1(kCleSource)), type == 8) << "type " << type;
    }
}

TEST_F(ListeOuvrages, UnNombreSeulementQuandIlYEnAUnOuPlus) {
    Consulte(u"maison");
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    // These two flags prove that both branches below were taken. Without them the test would pass
    // even if no work had a count, or if all had one.
    bool unCompte = false;
    bool unVide = false;
    for (int rangee = 0; rangee < NbRangees(); ++rangee) {
        const int type = maListe->DonneOuvragesVisibles()[rangee];
        const int nombre = maBibliotheque->DonneOuvrages().DonneNbResultats(type);
        const UniChaine affiche = DonneTexte(Valeur(rangee), kCleCardinalitay).DonneTexte();
        if (nombre >= 1) {
            unCompte = true;
            EXPECT_EQ(affiche, UniChaine::DepuisNombre(nombre)) << "type " << type;
        } else {
            unVide = true;
            EXPECT_TRUE(affiche.EstVide()) << "type " << type << " compte " << nombre;
        }
    }
    // Some works are counted, others not yet (−1) or empty (0).
    EXPECT_TRUE(unCompte);
    EXPECT_TRUE(unVide);
}

TEST_F(ListeOuvrages, LOuvrageCourantEstChoisiSansChangerDOuvrage) {
    Consulte(u"maison");
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    const int courant = TypeCourant();
    // Wiring the list is enough to select the current work's row; nothing has been chosen by hand.
    EXPECT_EQ(RangeeChoisie(), Rangee(courant));
    // The stack shows the current work's page.
    EXPECT_EQ(maPile->selectedViewController(), maPile->afficheurPourTypeDico(courant));
}

TEST_F(ListeOuvrages, OuvrageSuivantEtPrecedentFontLeTourEtPartentDeRien) {
    Consulte(u"maison");
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    const int n = NbRangees();
    // With a single row, going round would look the same as staying in place.
    ASSERT_GE(n, 2);
    const auto& types = maListe->DonneOuvragesVisibles();
    QSignalSpy rafraichis(maListe.get(), &FenListeOuvrages::rafraichirFenetre);
    struct Cas {
        const char* nom;
        int depart;
        int tag;
        int arrivee;
    };
    // With 5 rows, next from row 4 gives 0 and previous from row 0 gives 4. With no selection,
    // next starts at the first row and previous at the last, the same places as going round.
    const Cas cas[] = {
        {"suivant sur la dernière", n - 1, 0, 0},
        {"précédent sur la première", 0, 1, n - 1},
        {"suivant au milieu", 0, 0, 1},
        {"précédent sans choix", -1, 1, n - 1},
        {"suivant sans choix", -1, 0, 0},
    };
    for (const Cas& c : cas) {
        // Sets the starting row again for each case, since the command before it has moved the
        // selection.
        Choisis(c.depart);
        maListe->cmdChangeOuvrage(c.tag);
        EXPECT_EQ(RangeeChoisie(), c.arrivee) << c.nom;
        EXPECT_EQ(TypeCourant(), types[static_cast<std::size_t>(c.arrivee)]) << c.nom;
    }
    // At least one signal per case and not exactly one, because setting the starting row can
    // signal as well.
    EXPECT_GE(rafraichis.count(), static_cast<int>(std::size(cas)));
}

TEST_F(ListeOuvrages, LOuvrageChoisiEstToujoursEnVue) {
    // A list shorter than its rows: the work chosen by the previous-work command (the last one) and the
    // one the library makes current are scrolled into sight.
    Consulte(u"maison");
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    QWidget* vue = maListe->view();
    vue->resize(220, 120);
    maFenetre.resize(240, 140);
    maFenetre.show();
    // The row positions read below depend on the table's layout, so the window must really be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&maFenetre));
    auto* table = qobject_cast<QAbstractItemView*>(vue);
    ASSERT_NE(table, nullptr);
    // A row counts as in view only when its whole rectangle fits in the viewport; a row cut by the
    // edge does not.
    const auto enVue = [&](int rangee) {
        return table->viewport()->rect().contains(table->visualRect(table->model()->index(rangee, 0)));
    };
    const int n = NbRangees();
    // If all the rows fitted, the checks below would pass without any scrolling.
    ASSERT_FALSE(enVue(n - 1)) << "the list is shorter than its rows";
    // With no selection, the previous-work command goes to the last row, the one just shown to be
    // out of sight.
    Choisis(-1);
    maListe->cmdChangeOuvrage(1);
    ASSERT_EQ(RangeeChoisie(), n - 1);
    EXPECT_TRUE(enVue(n - 1));
    // Back to the first work by the library, then refreshed as the window does.
    maBibliotheque->DonneOuvrages().ChangeOuvrage(maListe->DonneOuvragesVisibles().front());
    maListe->rafraichisToi();
    EXPECT_EQ(RangeeChoisie(), 0);
    EXPECT_TRUE(enVue(0));
}

TEST_F(ListeOuvrages, UnChoixParLeProgrammeNeChangePasDOuvrage) {
    Consulte(u"maison");
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    const int courant = TypeCourant();
    // Watched only from here on, so that signals sent while the list was being wired are not
    // counted.
    QSignalSpy rafraichis(maListe.get(), &FenListeOuvrages::rafraichirFenetre);
    int postees = 0;
    CentreNotifications::DonneCentreParDefaut().AjouteObservateur(this, kQuilDicoRafraichirFenetreNotification, nullptr,
                                                                  [&](const Notification&) { ++postees; });
    maListe->rafraichisToi();
    CentreNotifications::DonneCentreParDefaut().PosteNotification(kNotificationOpDicosRecherche);
    // The observer captures a counter local to this test, so it must be removed before the test
    // returns.
    CentreNotifications::DonneCentreParDefaut().RetireObservateur(this);
    EXPECT_EQ(TypeCourant(), courant);
    EXPECT_EQ(RangeeChoisie(), Rangee(courant));
    EXPECT_EQ(rafraichis.count(), 0);
    EXPECT_EQ(postees, 0);
}

TEST_F(ListeOuvrages, UnTexteDeposeSurLesSynonymesOuvreSesSynonymes) {
    const int synonymes = ConsulteEtRangee(2);
    ASSERT_GE(synonymes, 0);
    QMimeData donnees;
    donnees.setText(QStringLiteral("demeure"));
    QAbstractItemModel* modele = maListe->view()->model();
    // Between two rows: refused.
    EXPECT_FALSE(modele->canDropMimeData(&donnees, Qt::CopyAction, synonymes, 0, QModelIndex()));
    EXPECT_TRUE(mesAppels.empty());
    // For Qt, row and column -1 with a valid parent index mean a drop on that item itself, while a
    // row number with no parent means a place between rows.
    ASSERT_TRUE(modele->dropMimeData(&donnees, Qt::CopyAction, -1, -1, modele->index(synonymes, 0)));
    ASSERT_EQ(mesAppels.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the rest of the recorded call is left free.
    EXPECT_EQ(mesAppels[0].rfind("OuvreDictionnaires:2:demeure:-:", 0), 0u) << mesAppels[0];
}

TEST_F(ListeOuvrages, UneRequeteGlisseeSeLanceDansLaBibliotheque) {
    const int rangee = ConsulteEtRangee(13);
    ASSERT_GE(rangee, 0);
    QMimeData donnees;
    // The request is written in its serialised form under the private type, the only one from
    // which the list reads a request.
    type_glisse_mot::EcrisMotGlisse(donnees, VersQString(RequeteDictionnaireImpl(UniChaine(u"chanter"), 0).Serialise()));
    ASSERT_TRUE(maListe->accepteDepot(rangee, donnees));
    EXPECT_EQ(maBibliotheque->DonneVedette(), UniChaine(u"chanter"));
    // Looked up in the work of the row it was dropped on, not in the work shown before.
    EXPECT_EQ(maBibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), 13);
    // A request runs in this library, unlike a plain text, which goes out through the links and
    // would be noted here.
    EXPECT_TRUE(mesAppels.empty());
}

// Whatever sits under the private type, only a request that reads is run; the rest is refused and
// changes nothing, even with a plain text beside it.
TEST_F(ListeOuvrages, UneRequeteMalFormeeEstRefusee) {
    const int rangee = ConsulteEtRangee(2);
    ASSERT_GE(rangee, 0);
    // The headword of the first lookup: each refused drop must leave it as it is.
    const UniChaine vedette = maBibliotheque->DonneVedette();
    std::vector<QByteArray> malFormees = {
        QByteArray(),
        QByteArray("chat"),
        QByteArray("chat|||"),
        QByteArray("|||0|0"),
        QByteArray("a|b|c|0|0|x|1|1|de trop|encore"),
        QByteArray("||critères ( illisibles|0|0|||1"),
        QByteArray("ch|at|||0|0|||"),
        QByteArray("\xff\xfe\x00\x01|chat|||0|0", 14),
        QByteArray("\x04\x0bstreamtyped\x81\xe8\x03\x84\x01@\x84\x84\x84\x08NSString"),
    };
    // Fuzz: random bytes and random cuts of a valid form.
    std::mt19937 alea(104);
    // QByteArray copies the characters, so the temporary string may disappear at the end of this
    // statement.
    const QByteArray valide = RequeteDictionnaireImpl(UniChaine(u"chat"), 0).Serialise().EnUTF8().c_str();
    for (int i = 0; i < 200; ++i) {
        // Between 0 and 39 bytes, so the empty content is also tried now and then.
        QByteArray b(static_cast<int>(alea() % 40), '\0');
        for (char& c : b)
            c = static_cast<char>(alea() % 256);
        // On odd turns the content becomes the first 0 to 3 bytes of the valid form followed by at
        // most 3 random ones. Separators are removed from the random part, so such a content never
        // has more than 6 bytes.
        if (i % 2)
            b = valide.left(static_cast<int>(alea() % 4)) + b.replace('|', ' ').left(3);
        malFormees.push_back(b);
    }
    int refusees = 0;
    for (const QByteArray& octets : malFormees) {
        QMimeData donnees;
        donnees.setData(QString::fromLatin1(type_glisse_mot::kTypeMotGlisse), octets);
        // The plain text would be accepted on its own; it is there to show that a refused request
        // does not fall back on it.
        donnees.setText(QStringLiteral("demeure"));
        const std::optional<QString> forme = type_glisse_mot::LisMotGlisse(donnees);
        const RequeteDictionnaireImpl lue =
            forme ? RequeteDictionnaireImpl::Deserialise(DepuisQString(*forme)) : RequeteDictionnaireImpl();
        // The expected answer comes from the reader itself: the form must be found, read without
        // error and be valid. Noise that happens to read as a request is thus not counted as a
        // failure.
        const bool lisible = forme && lue.DonneErreurLecture().EstVide() && lue.EstValide();
        const bool accepte = maListe->accepteDepot(rangee, donnees);
        EXPECT_EQ(accepte, lisible) << octets.toHex().toStdString();
        if (!accepte) {
            ++refusees;
            EXPECT_EQ(maBibliotheque->DonneVedette(), vedette) << octets.toHex().toStdString();
        }
        // Holds in both cases: an accepted request runs in the library, and a refused one must not
        // send "demeure" through the links.
        EXPECT_TRUE(mesAppels.empty()) << octets.toHex().toStdString();
    }
    // The hand-made cases are all refused, and so is most of the noise.
    EXPECT_GE(refusees, 9 + 100);
}

// A request under any other type is only text: it is looked up as such, never run.
TEST_F(ListeOuvrages, SeulLeTypePriveDonneUneRequete) {
    const int rangee = ConsulteEtRangee(2);
    ASSERT_GE(rangee, 0);
    // The content is a well-formed request, so only the name of the type it is stored under can
    // keep it from being run.
    const QByteArray requete = RequeteDictionnaireImpl(UniChaine(u"chanter"), 0).Serialise().EnUTF8().c_str();
    QMimeData donnees;
    donnees.setData(QStringLiteral("DMotPBoardType"), requete);
    donnees.setText(QStringLiteral("demeure"));
    ASSERT_TRUE(maListe->accepteDepot(rangee, donnees));
    EXPECT_NE(maBibliotheque->DonneVedette(), UniChaine(u"chanter"));
    ASSERT_EQ(mesAppels.size(), 1u);
    // The text beside it takes the usual path of a plain drop: its word is opened in work 2, that
    // of the row.
    EXPECT_EQ(mesAppels[0].rfind("OuvreDictionnaires:2:demeure:", 0), 0u) << mesAppels[0];
}

// The synonyms' page gets its secondary definitions at the wiring, the synonyms controller when its row
// is chosen, and then its content through the controller's callback; scripts go to the visible page.
TEST_F(ListeOuvrages, LaPageDeLOuvrageChoisiPrendSonControleurEtSAffiche) {
    std::vector<std::string> notes;
    PageNotee::theNotes = &notes;
    // Registered before the list is wired, so that the synonyms page made for it is the one that
    // takes notes.
    FabriqueVuesPagesWeb::Instance().EnregistreClasse("SynonymesViewController", PageNotee::Cree);
    Consulte(u"maison");
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    EXPECT_NE(std::find(notes.begin(), notes.end(), "prendsCtrlDefSecondaire:17"), notes.end());
    const int synonymes = Rangee(2);
    ASSERT_GE(synonymes, 0);
    // Emptied so that the notes found below can only come from choosing the row, not from the
    // wiring.
    notes.clear();
    // As the window does: a work chosen refreshes it.
    QObject::connect(maListe.get(), &FenListeOuvrages::rafraichirFenetre, maListe.get(), [this] { maListe->rafraichisToi(); });
    Choisis(synonymes);
    EXPECT_EQ(TypeCourant(), 2);
    EXPECT_EQ(maPile->selectedViewController(), maPile->afficheurPourTypeDico(2));
    const auto prend = std::find(notes.begin(), notes.end(), "prendsOuvrage:2");
    const auto affiche = std::find(notes.begin(), notes.end(), "afficheToi:2");
    EXPECT_NE(prend, notes.end());
    EXPECT_NE(affiche, notes.end());
    // Both iterators point into the same vector, so this compares the order of the calls: the page
    // must have its controller before it is asked to show itself.
    EXPECT_LT(prend, affiche);
    notes.clear();
    // No controller is given, so the script can only be sent by what is visible: the synonyms page
    // just chosen.
    maListe->ouvrageExecuteJavaScript(nullptr, UniChaine(u"f()"));
    EXPECT_EQ(notes, std::vector<std::string>{"executeJavaScript:f()"});
}

// The user's drop, through the table: on the synonyms row the text is looked up in the synonyms; below
// the rows nothing happens.
TEST_F(ListeOuvrages, UnTexteLacheSurLaRangeeDesSynonymes) {
    const int synonymes = ConsulteEtRangee(2);
    ASSERT_GE(synonymes, 0);
    QuilTableView* table = maListe->view();
    // The height counts two rows more than there are, which leaves an empty strip under the last
    // one for the first drop.
    table->resize(300, 56 * (NbRangees() + 2));
    maFenetre.resize(300, table->height());
    maFenetre.show();
    QMimeData donnees;
    donnees.setText(QStringLiteral("demeure"));
    // Sends the three events of a drag straight to the viewport, in the order Qt delivers them.
    // The view accepts the drag and finds its target during the enter and move events, so a drop
    // sent alone would not be a fair trial.
    const auto Lache = [&](QPoint point) {
        QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &entree);
        QDragMoveEvent mouvement(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &mouvement);
        QDropEvent lache(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &lache);
    };
    // Done first, while no call has been noted; the single call expected at the end must then come
    // from the second drop.
    Lache(QPoint(150, table->viewport()->height() - 5));
    EXPECT_TRUE(mesAppels.empty());
    // The middle of the row, because near its edges the view may take the drop as falling between
    // two rows.
    Lache(table->visualRect(table->model()->index(synonymes, 0)).center());
    ASSERT_EQ(mesAppels.size(), 1u);
    EXPECT_EQ(mesAppels[0].rfind("OuvreDictionnaires:2:demeure:-:", 0), 0u) << mesAppels[0];
}

// Only the quotations' row is drawn by the quotations' cell.
TEST_F(ListeOuvrages, SeuleLaRangeeDesCitationsALaCelluleDesCitations) {
    Consulte(u"maison");
    maListe->prendsCtrlBibliotheque(maBibliotheque.get());
    // The second pass comes after a refresh, which must leave each row with its right cell.
    for (int passage = 0; passage < 2; ++passage) {
        for (int rangee = 0; rangee < NbRangees(); ++rangee) {
            QAbstractItemDelegate* cellule = maListe->view()->itemDelegateForIndex(maListe->view()->model()->index(rangee, 0));
            // Row by row, the cell is the quotations' one exactly when the type is 8. It passes
            // the check below like the others, since it is also a cell of the common kind.
            EXPECT_EQ(dynamic_cast<CelluleCitationsListeDicos*>(cellule) != nullptr, maListe->DonneOuvragesVisibles()[rangee] == 8)
                << "rangée " << rangee;
            EXPECT_NE(dynamic_cast<CelluleListeDicosEtGuides*>(cellule), nullptr);
        }
        maListe->rafraichisToi();
    }
}

} // namespace

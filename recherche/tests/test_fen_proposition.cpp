// The proposals popup under a real field, driven with key and mouse events offscreen, with the simple
// presenter: heights, Enter, Shift+Enter, stale rows, Backspace after a completion, the arrows, clicks,
// forced choices, the release of the proposal records, and a picture of the popup in the build folder.

#include "recherche/AffichagePropositionSimple.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "recherche/PropositionTableView.h"
#include "recherche/QuilSearchField.h"
#include "fondrel/qt/ConversionsQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts how many times each record is deleted.
std::map<std::u16string, int> gSuppressions;

// The base record is built without a source and filled by hand. Words that start with "chat" get a
// category, and "chaton" alone gets a flag; other words have neither, so a test can supply its own
// complement.
class MotCompte : public CtrlBibliotheque::MotResultat {
public:
    explicit MotCompte(const std::u16string& mot) : MotResultat(nullptr) {
        monMot = UniChaine(mot);
        if (mot.starts_with(u"chat")) {
            maCategorie = UniChaine(mot == u"chatte" ? u"nom féminin" : u"nom masculin");
            mesDrapeaux = mot == u"chaton" ? unsigned{kVert} : 0u;
        }
    }
    // The word is a member of the base class, which is destroyed after this body, so its text can
    // still be read here.
    ~MotCompte() override { ++gSuppressions[std::u16string(monMot.Vue())]; }
};

// The window's part: the words of a small list that start with the typed text, as simple rows; a word
// "-" stands for a row that is not a proposal (a blank space).
class DelegueListe : public FenPropositionDelegate {
public:
    std::vector<std::u16string> mots{u"chat", u"chaton", u"chatte", u"abandon", u"abandonner"};
    std::vector<std::u16string> choix;
    int demandes = 0;
    int sauvegardes = 0;

    // Each call makes new records and hands their ownership to the rows, so two requests for the
    // same text share no record and the deletions can be counted.
    static std::vector<RangeeProposition> Rangees(const std::vector<std::u16string>& mots) {
        std::vector<RangeeProposition> rangees;
        for (const std::u16string& mot : mots) {
            if (mot == u"-")
                rangees.push_back(AffichagePropositionSimple::dictionaryAvecEspaceBlancDeHauteur(5));
            else
                rangees.push_back(PropositionObjC::infosAvecPropositionPourAffichageSimple(
                    std::make_unique<MotCompte>(mot)));
        }
        return rangees;
    }

    bool fenPropositionADesPropositionsPour(FenProposition&, const UniChaine& texte,
                                            std::vector<RangeeProposition>& propositions) override {
        // Requests are counted before any filtering, so a test can tell a popup that did not ask
        // from one that got no rows.
        ++demandes;
        std::vector<std::u16string> retenus;
        // Blank rows are kept whatever was typed; words are kept when the typed text is their
        // beginning, in the order of the list.
        for (const std::u16string& mot : mots)
            if (mot == u"-" || mot.starts_with(texte.Vue()))
                retenus.push_back(mot);
        propositions = Rangees(retenus);
        // True even with an empty list: the delegate has answered, and the popup then shows its
        // message instead of hiding.
        return true;
    }
    std::optional<bool> fermeture;

    // The choice is stored as a copy of the text, since the record belongs to the row. The row
    // must hold a proposal. onFerme keeps the value it came with, the presenter's, unless a test
    // sets fermeture.
    void fenPropositionAChoisitProposition(FenProposition&, const RangeeProposition& rangee, bool& onFerme) override {
        choix.emplace_back(rangee.proposition->monMot.Vue());
        if (fermeture)
            onFerme = *fermeture;
    }
    void fenPropositionGereSauvegardesRecentes(FenProposition&) override { ++sauvegardes; }
};

// The simple presenter, observed where it lets the typed text go.
class AfficheurObserve : public AffichagePropositionSimple {
public:
    std::vector<std::u16string> envois;
    std::optional<double> hauteurRangees;
    std::optional<double> hauteurMax;
    bool ferme = true;

    bool fermeFenetreApresAction() override { return ferme; }
    void actionEnvoyerChaine(const UniChaine& texte) override { envois.emplace_back(texte.Vue()); }
    // A test that sets hauteurRangees gives that height to every row, blank ones included;
    // otherwise the simple presenter's heights apply.
    std::optional<double> tableViewHeightOfRow(PropositionTableView& table, int rangee) override {
        return hauteurRangees ? hauteurRangees : AffichagePropositionSimple::tableViewHeightOfRow(table, rangee);
    }
    AttributsTable attributsTable() override {
        AttributsTable table = AffichagePropositionSimple::attributsTable();
        // The limit is replaced even when the test sets none, in which case the popup's height has
        // no maximum.
        table.hauteurMax = hauteurMax;
        return table;
    }
};

class FenPropositionTest : public testing::Test {
protected:
    void SetUp() override { Cree(std::make_unique<AfficheurObserve>()); }

    // Kept apart from SetUp so that a derived fixture can prepare the presenter first: its heights
    // are then in place when the popup is built.
    void Cree(std::unique_ptr<AfficheurObserve> afficheur) {
        gSuppressions.clear();
        maFen.reset();
        maFenetre = std::make_unique<QWidget>();
        maFenetre->resize(420, 300);
        monChamp = new QLineEdit(maFenetre.get());
        monChamp->setGeometry(20, 20, 300, 24);
        monAutreChamp = new QLineEdit(maFenetre.get());
        monAutreChamp->setGeometry(20, 200, 300, 24);
        maFenetre->show();
        maFenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(maFenetre.get()));
        monChamp->setFocus();
        // The raw pointer is taken before the presenter moves into the popup, which owns it from
        // then on. It is good for as long as that popup exists.
        monAfficheur = afficheur.get();
        maFen = std::make_unique<FenProposition>(monChamp, std::move(afficheur));
        maFen->setMonDeleguay(&monDelegue);
    }

    void TearDown() override {
        // The popup goes first: it was built on a field that the window owns, and its own window
        // is a child of that one.
        maFen.reset();
        maFenetre.reset();
    }

    // The pointer moving over a widget, buttons up (QTest would move the platform's cursor).
    static void Survole(QWidget* vue, const QPoint& point) {
        QMouseEvent evenement(QEvent::MouseMove, point, vue->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
        QApplication::sendEvent(vue, &evenement);
    }
    void Tape(const char* texte) { QTest::keyClicks(monChamp, QString::fromUtf8(texte)); }
    int Selection() const { return maFen->DonneTable()->DonnePremiereRangeeSelectionnee(); }
    int Hauteur() const { return maFen->window()->height(); }

    DelegueListe monDelegue;
    AfficheurObserve* monAfficheur = nullptr;
    std::unique_ptr<QWidget> maFenetre;
    QLineEdit* monChamp = nullptr;
    QLineEdit* monAutreChamp = nullptr;
    std::unique_ptr<FenProposition> maFen;
};

TEST_F(FenPropositionTest, SAfficheSousLeChampSansPrendreLeFocus) {
    Tape("cha");
    ASSERT_TRUE(maFen->EstAffichee());
    EXPECT_TRUE(monChamp->hasFocus());
    EXPECT_EQ(QApplication::activeWindow(), maFenetre.get());
    const QPoint sousLeChamp = monChamp->mapToGlobal(QPoint(0, monChamp->height()));
    EXPECT_EQ(maFen->window()->geometry().topLeft(), sousLeChamp);
    EXPECT_EQ(maFen->window()->width(), monChamp->width());
    // Qt stores the opacity in 8 bits, so 0.95 comes back as 242 / 255, about 0.949; hence the
    // tolerance.
    EXPECT_NEAR(maFen->window()->windowOpacity(), 0.95, 0.005);
    EXPECT_EQ(maFen->window()->parentWidget(), maFenetre.get());
    EXPECT_EQ(maFen->chaineRecherche(), UniChaine(u"cha"));
    EXPECT_EQ(maFen->vedetteTapee(), UniChaine(u"cha"));
    ASSERT_TRUE(maFen->window()->grab().save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/fen-proposition.png"));
}

TEST_F(FenPropositionTest, SimpleSansPropositionMontreLeMessageSur23Points) {
    Tape("zzz");
    ASSERT_TRUE(maFen->EstAffichee());
    PropositionTableView& table = *maFen->DonneTable();
    // The message stands between the two blank spaces that frame any simple list: 3 + 17 + 3 = 23
    // points.
    ASSERT_EQ(table.model()->rowCount(), 3);
    EXPECT_EQ(Hauteur(), 23);
    EXPECT_EQ(monAfficheur->typeCelluleAvecRangee(1), AffichagePropositionSimple::kTypeAucunResultat);
    EXPECT_EQ(table.model()->index(1, 0).data(Qt::DisplayRole).toMap().value("TRChaineTitre").value<TexteAttribue>().DonneTexte(),
              UniChaine(u"Aucun résultat trouvé"));
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(table.devraitSelectionnerRangee(r)) << r;
    EXPECT_EQ(Selection(), kAucuneRangee);
    // Enter chooses nothing; even the message, selected by code, gives no row.
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_TRUE(monDelegue.choix.empty());
    // Selecting by code gets past the test that keeps the keys and the pointer off this row, so
    // the presenter has to refuse it as well.
    table.SelectionneSeule(1);
    EXPECT_FALSE(monAfficheur->propositionAvecSelectionTableView(table, UniChaine()));
    ASSERT_TRUE(maFen->window()->grab().save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/fen-proposition-vide.png"));
}

TEST_F(FenPropositionTest, SimpleAvecTroisPropositionsSelectionneLaPremiere) {
    Tape("cha");
    PropositionTableView& table = *maFen->DonneTable();
    ASSERT_EQ(table.model()->rowCount(), 5);
    // Three proposals of 17 points between two spaces of 3 make 57. Row 0 is the upper space,
    // which is why the selection starts at row 1 here and in the other tests.
    EXPECT_EQ(Hauteur(), 3 + 17 * 3 + 3);
    EXPECT_EQ(table.rowHeight(0), 3);
    EXPECT_EQ(table.rowHeight(2), 17);
    EXPECT_EQ(Selection(), 1);
    // Enter chooses it, closes, and lets the search be stored among the recent ones.
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_EQ(monDelegue.choix, std::vector<std::u16string>{u"chat"});
    EXPECT_FALSE(maFen->EstAffichee());
    EXPECT_EQ(monDelegue.sauvegardes, 1);
}

TEST_F(FenPropositionTest, LeComplementSuitLeTitreApresUneVirgule) {
    monDelegue.mots = {u"chat"};
    Tape("ch");
    // "vert" has no category of its own in the test record, so the complement in the title can
    // come from nowhere but the value set here. The rows are given for "ch", the text in the
    // field, so they count as current.
    std::vector<RangeeProposition> rangees = DelegueListe::Rangees({u"vert"});
    rangees[0].detaillee->cardinalitay = TexteAttribue(UniChaine(u"adjectif"));
    maFen->metsPropositions(std::move(rangees), UniChaine(u"ch"));
    const TexteAttribue titre = maFen->DonneTable()->model()->index(1, 0).data().toMap().value("TRChaineTitre").value<TexteAttribue>();
    EXPECT_EQ(titre.DonneTexte(), UniChaine(u"vert, adjectif"));
}

TEST_F(FenPropositionTest, UnPresentateurQuiGardeLePopupOuvertSaufSiLeDelegueLeFerme) {
    monAfficheur->ferme = false;
    Tape("cha");
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_EQ(monDelegue.choix.size(), 1u);
    EXPECT_TRUE(maFen->EstAffichee());
    // The same row is still selected, so a second Enter chooses it again. This time the delegate's
    // answer overrides the presenter, which still asks to stay open.
    monDelegue.fermeture = true;
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_EQ(monDelegue.choix.size(), 2u);
    EXPECT_FALSE(maFen->EstAffichee());
}

TEST_F(FenPropositionTest, UnDelegueQuiNeRepondPasCacheLePopup) {
    Tape("cha");
    ASSERT_TRUE(maFen->EstAffichee());
    // The base delegate answers no request, so the next letter hides the popup, even though the
    // words of the list would still match.
    FenPropositionDelegate muet;
    maFen->setMonDeleguay(&muet);
    Tape("t");
    EXPECT_FALSE(maFen->EstAffichee());
    // The delegate is local to this test and the popup outlives it until TearDown, so the link is
    // cut before it goes out of scope.
    maFen->setMonDeleguay(nullptr);
}

struct CasHauteur {
    std::optional<double> hauteurMax;
    int propositions; // with the two blank spaces, each row 100 points
    int attendu;
};

class HauteurPopup : public FenPropositionTest, public testing::WithParamInterface<CasHauteur> {
protected:
    // Replaces the base SetUp entirely. The row height and the limit come from the parameter and
    // are set while the presenter is still owned here.
    void SetUp() override {
        auto afficheur = std::make_unique<AfficheurObserve>();
        afficheur->hauteurRangees = 100;
        afficheur->hauteurMax = GetParam().hauteurMax;
        Cree(std::move(afficheur));
    }
};

TEST_P(HauteurPopup, LesRangeesJusquALaHauteurMax) {
    std::vector<std::u16string> mots;
    // The words differ in their last letter, mota, motb and so on, so all of them match "mot".
    for (int i = 0; i < GetParam().propositions; ++i)
        mots.push_back(u"mot" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    monDelegue.mots = mots;
    Tape("mot");
    ASSERT_TRUE(maFen->EstAffichee());
    EXPECT_EQ(Hauteur(), GetParam().attendu);
}

// Five proposals and two spaces make 7 rows of 100, or 700, cut to 600. One proposal makes 3 rows,
// 300, under the limit. With no limit the 700 stand.
INSTANTIATE_TEST_SUITE_P(FPHauteurMax, HauteurPopup,
                         testing::Values(CasHauteur{600, 5, 600}, CasHauteur{600, 1, 300},
                                         CasHauteur{std::nullopt, 5, 700}));

TEST_F(FenPropositionTest, EntreeEstConsommeeDansUnChampQuiMontreUnJeton) {
    Tape("cha");
    ASSERT_TRUE(maFen->EstAffichee());
    // A plain QLineEdit declares no such property, so this sets a dynamic one: the popup learns of
    // the token by the property's name and needs no particular field class.
    monChamp->setProperty("affichageJeton", true);
    // A count of zero shows that Enter did not reach the line edit either: the key is used up, not
    // passed on.
    QSignalSpy entree(monChamp, &QLineEdit::returnPressed);
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_EQ(entree.count(), 0);
    EXPECT_TRUE(monDelegue.choix.empty());
    EXPECT_TRUE(monAfficheur->envois.empty());
    EXPECT_EQ(monDelegue.sauvegardes, 0);
    EXPECT_TRUE(maFen->EstAffichee());
}

TEST_F(FenPropositionTest, MajEntreeEnvoieLeTexteTape) {
    Tape("chat");
    ASSERT_EQ(Selection(), 1);
    // A row is selected and would be chosen by Enter alone; Shift sends the typed text past it.
    QTest::keyClick(monChamp, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(monAfficheur->envois, std::vector<std::u16string>{u"chat"});
    EXPECT_TRUE(monDelegue.choix.empty());
}

TEST_F(FenPropositionTest, RangeesCalculeesPourUnAutreTexteEnvoientLeTexteDuChamp) {
    Tape("chat");
    ASSERT_EQ(Selection(), 1);
    // The field now reads "chats" while the rows are still those of "chat".
    monChamp->setText("chats");
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_EQ(monAfficheur->envois, std::vector<std::u16string>{u"chats"});
    EXPECT_TRUE(monDelegue.choix.empty());
}

TEST_F(FenPropositionTest, RetourArriereApresUneCompletionEnleveAussiLaDerniereLettreTapee) {
    Tape("aban");
    ASSERT_TRUE(maFen->EstAffichee());
    // The window completes the typed text with its first proposal.
    monChamp->setText("abandon");
    // Four letters typed, three proposed and selected. Removing the selection alone would give
    // back "aban", and completing it again would undo the key, so the last typed letter goes too,
    // leaving "aba".
    monChamp->setSelection(4, 3);
    QTest::keyClick(monChamp, Qt::Key_Backspace);
    EXPECT_EQ(monChamp->text(), QString("aba"));
    // Without a completion Backspace removes one letter.
    QTest::keyClick(monChamp, Qt::Key_Backspace);
    EXPECT_EQ(monChamp->text(), QString("ab"));
}

TEST_F(FenPropositionTest, LesFlechesSautentLesRangeesQuiNeSeSelectionnentPas) {
    monDelegue.mots = {u"chat", u"-", u"chaton"};
    Tape("cha");
    // Rows: space, chat, space, chaton, space.
    ASSERT_EQ(maFen->DonneTable()->model()->rowCount(), 5);
    ASSERT_EQ(Selection(), 1);
    QTest::keyClick(monChamp, Qt::Key_Down);
    EXPECT_EQ(Selection(), 3);
    // Below row 3 there is only the closing space, which cannot be selected, so the selection
    // stays instead of leaving the list or wrapping round.
    QTest::keyClick(monChamp, Qt::Key_Down);
    EXPECT_EQ(Selection(), 3);
    QTest::keyClick(monChamp, Qt::Key_Up);
    EXPECT_EQ(Selection(), 1);
    QTest::keyClick(monChamp, Qt::Key_Up);
    EXPECT_EQ(Selection(), 1);
    // The arrows stay in the list: the field's cursor did not move.
    EXPECT_EQ(monChamp->cursorPosition(), 3);
    // Down with nothing selected selects the first row that can be.
    maFen->DonneTable()->DeselectionneTout();
    // With no selection to start from, the search begins at the top and passes over the space in
    // row 0.
    QTest::keyClick(monChamp, Qt::Key_Down);
    EXPECT_EQ(Selection(), 1);
}

TEST_F(FenPropositionTest, LePointeurSelectionneEtLeClicChoisit) {
    Tape("cha");
    PropositionTableView& table = *maFen->DonneTable();
    QWidget* vue = table.viewport();
    // Row 3 is the third proposal, "chatte", after the upper space, "chat" and "chaton".
    const QPoint troisieme = table.visualRect(table.model()->index(3, 0)).center();
    Survole(vue, troisieme);
    EXPECT_EQ(Selection(), 3);
    // Over a blank space the selection stays.
    Survole(vue, table.visualRect(table.model()->index(0, 0)).center());
    EXPECT_EQ(Selection(), 3);
    // The click goes back to the third proposal after the pointer has been over the space. The
    // focus is still in the field afterwards, so the user can go on typing.
    QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier, troisieme);
    EXPECT_EQ(monDelegue.choix, std::vector<std::u16string>{u"chatte"});
    EXPECT_FALSE(maFen->EstAffichee());
    EXPECT_TRUE(monChamp->hasFocus());
}

TEST_F(FenPropositionTest, ViderLeChampCacheSansDemander) {
    Tape("c");
    ASSERT_TRUE(maFen->EstAffichee());
    // Typing "c" has already made a request, so the count is noted here and has to be the same
    // after the field is emptied.
    const int demandes = monDelegue.demandes;
    QTest::keyClick(monChamp, Qt::Key_Backspace);
    EXPECT_FALSE(maFen->EstAffichee());
    EXPECT_EQ(monDelegue.demandes, demandes);
}

TEST_F(FenPropositionTest, DeuxRemplissagesLibèrentChaqueEntreeUneFois) {
    Tape("chat");
    // Typing "chat" one letter at a time has already replaced several sets of records; those
    // deletions are dropped so that the next count covers one replacement.
    gSuppressions.clear();
    // The three records of "chat" go when the rows of "chatt" replace them, the presenter's copies too.
    Tape("t");
    EXPECT_EQ(gSuppressions, (std::map<std::u16string, int>{{u"chat", 1}, {u"chaton", 1}, {u"chatte", 1}}));
    // The popup's last record goes with it.
    maFen.reset();
    // One deletion of "chatte" came from the rows of "chat", the second from the rows of "chatt",
    // freed with the popup. "chat" stays at 1: its record was in the first set alone.
    EXPECT_EQ(gSuppressions[u"chatte"], 2);
    EXPECT_EQ(gSuppressions[u"chat"], 1);
}

// A forced choice takes the row the user selected, whether or not a row was ever clicked.
TEST_F(FenPropositionTest, LeChoixForceALaFinDeLEditionPrendLaRangeeSelectionnee) {
    maFen->setOnForceSelection(true);
    Tape("cha");
    // Moves from "chat" in row 1 to "chaton" in row 2, so the choice below cannot be mistaken for
    // the row selected by default.
    QTest::keyClick(monChamp, Qt::Key_Down);
    ASSERT_EQ(Selection(), 2);
    monAutreChamp->setFocus();
    EXPECT_EQ(monDelegue.choix, std::vector<std::u16string>{u"chaton"});
    EXPECT_FALSE(maFen->EstAffichee());
}

TEST_F(FenPropositionTest, LeChoixForceALaFermetureSuitLaSelectionPasLeDernierClic) {
    maFen->setOnForceSelection(true);
    Tape("cha");
    PropositionTableView& table = *maFen->DonneTable();
    // A click on the blank space at the top chooses nothing but is the last row clicked.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      table.visualRect(table.model()->index(0, 0)).center());
    ASSERT_EQ(table.clickedRow(), 0);
    ASSERT_TRUE(monDelegue.choix.empty());
    QTest::keyClick(monChamp, Qt::Key_Down);
    // Closing with the forced choice on goes by the selection, row 2. The last clicked row is
    // still 0, a blank space with no proposal to choose.
    maFen->transientPanelClose();
    EXPECT_EQ(monDelegue.choix, std::vector<std::u16string>{u"chaton"});
    EXPECT_FALSE(maFen->EstAffichee());
}

TEST_F(FenPropositionTest, RangeesArriveesApresLeFocusChoisiesSansSAfficher) {
    maFen->setOnForceSelection(true);
    // The text is set without typing and the focus leaves before any rows exist, so the forced
    // choice has nothing to take yet. It is made when the rows arrive, with the first one that can
    // be selected.
    monChamp->setText("chat");
    monAutreChamp->setFocus();
    maFen->metsPropositions(DelegueListe::Rangees({u"chat", u"chaton"}), UniChaine(u"chat"));
    EXPECT_FALSE(maFen->EstAffichee());
    EXPECT_EQ(monDelegue.choix, std::vector<std::u16string>{u"chat"});
    // Without the forced choice they are only stored.
    monDelegue.choix.clear();
    maFen->setOnForceSelection(false);
    maFen->metsPropositions(DelegueListe::Rangees({u"chaton"}), UniChaine(u"chaton"));
    EXPECT_FALSE(maFen->EstAffichee());
    EXPECT_TRUE(monDelegue.choix.empty());
    // One row was given and one is stored: the blank spaces around the list are added for display
    // and are not part of these data.
    EXPECT_EQ(maFen->mesDonnees().size(), 1u);
}

TEST_F(FenPropositionTest, LaFenetreDuChampDesactiveeFermeLePopup) {
    Tape("cha");
    ASSERT_TRUE(maFen->EstAffichee());
    QWidget autre;
    autre.resize(100, 100);
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    EXPECT_FALSE(maFen->EstAffichee());
    // No forced choice is set here, so losing the active window closes the popup and drops the
    // selection without choosing it.
    EXPECT_TRUE(monDelegue.choix.empty());
}

// The dictionaries' own field under the popup: a press on text already typed opens the popup for it,
// and Enter stays the token's while one shows.
TEST(FenPropositionChampJeton, UnePressionOuvreLePopupEtEntreeResteAuJeton) {
    QWidget fenetre;
    fenetre.resize(420, 300);
    auto* champ = new QuilSearchField(&fenetre);
    champ->setGeometry(20, 20, 300, 24);
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    champ->setFocus();
    DelegueListe delegue;
    auto afficheur = std::make_unique<AfficheurObserve>();
    AfficheurObserve* observe = afficheur.get();
    // Declared after the window and the delegate, so it is destroyed before both, in the order the
    // other tests get from TearDown.
    FenProposition fen(champ, std::move(afficheur));
    fen.setMonDeleguay(&delegue);

    champ->setText("chat");
    ASSERT_FALSE(fen.EstAffichee());
    // The text was set by code, which opened nothing; the press is what makes the field tell the
    // popup, and one request follows.
    QTest::mouseClick(champ, Qt::LeftButton, Qt::NoModifier, QPoint(200, 12));
    EXPECT_EQ(delegue.demandes, 1);
    ASSERT_TRUE(fen.EstAffichee());
    // Shown already: another press asks nothing more.
    QTest::mouseClick(champ, Qt::LeftButton, Qt::NoModifier, QPoint(210, 12));
    EXPECT_EQ(delegue.demandes, 1);

    // The popup was shown with a row for "chat" before the token appeared, so without the token
    // Enter would have had a row to choose.
    champ->setAffichageJeton(true);
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_TRUE(delegue.choix.empty());
    EXPECT_TRUE(observe->envois.empty());
}

} // namespace

// The guides' presenter in the proposals popup under a real field, over the real guides controller:
// the rows a search gives in each case (header, hits, footer of the other language, message), their
// heights, the switch to the other language by the footer, by Ctrl+Shift+L and by itself when the
// language has no hit, Enter on a hit, and a picture of the popup in the build folder.

#include "recherche/AffichagePropositionGuides.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "recherche/PropositionTableView.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/ItemResultatRechercheGuide.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using A = AffichagePropositionGuides;

// A hit as the guides window makes it: the rule's title, a line break, then the context.
RangeeProposition Resultat(int langue, const std::string& titre, bool valide = true) {
    // `valide` false differs from a hit in one thing, the null result given to the item; the rest
    // of the row is the same. That is how the tests make a row that carries a message instead of
    // an article.
    auto resultat = valide ? std::make_shared<RechercheGuidesPropositions::Resultat>() : nullptr;
    // The attributed text holds the title and the context on two lines, and the tests rely on the
    // split: "Article 1" is expected alone as the cell's title, and a message row shows just the
    // part after the line break.
    const ItemResultatRechercheGuide item(
        UniChaine(titre.c_str()), UniChaine(langue == 1 ? u"Grammaire" : u"Grammar"),
        TexteAttribue(UniChaine((titre + "\n… un accord du participe …").c_str())), UniChaine(u"acc"), langue,
        std::move(resultat), nullptr);
    return PropositionObjC::infosAvecPropositionPourAffichageGuides(item);
}

// Numbers start at 1, so four French rows are "Article 1" to "Article 4" and two English ones
// "Article en 1" and "Article en 2". Zero gives an empty list, which is a language without a hit.
std::vector<RangeeProposition> Resultats(int langue, int nombre) {
    std::vector<RangeeProposition> rangees;
    for (int i = 0; i < nombre; ++i)
        rangees.push_back(Resultat(langue, (langue == 1 ? "Article " : "Article en ") + std::to_string(i + 1)));
    return rangees;
}

// The guides window's part: one list of rows per language, the popup refilled at once with a
// language's rows, which then answer the next texts; a lone row without an article counts for nothing.
class DelegueGuides : public FenPropositionDelegate {
public:
    // Read with operator[], so a language that a test leaves out gets an empty list and counts as
    // zero hits instead of failing.
    std::map<int, std::vector<RangeeProposition>> rangees;
    int langueFenetre = 1;
    std::vector<UniChaine> choix;
    std::vector<int> languesDemandees;

    bool fenPropositionADesPropositionsPour(FenProposition&, const UniChaine&,
                                            std::vector<RangeeProposition>& propositions) override {
        // The typed text is ignored: the answer depends on the window's language alone, which
        // starts as French and follows the last request made with a language.
        propositions = rangees[langueFenetre];
        return true;
    }
    void fenPropositionDemandeDesPropositionsPourAvecLangue(FenProposition& fen, const UniChaine& texte,
                                                            int langue) override {
        languesDemandees.push_back(langue);
        // Set before the refill, so that text typed after a switch is answered in the new language
        // too.
        langueFenetre = langue;
        fen.metsPropositions(rangees[langue], texte);
    }
    unsigned fenPropositionDemandeNbPropositionsPourLangue(FenProposition&, int langue) override {
        const std::vector<RangeeProposition>& r = rangees[langue];
        // The count must tell a message from a hit. One row whose guide is absent or invalid gives
        // 0, while one real article gives 1; without this the footer would announce a message as
        // an article.
        if (r.size() == 1 && (!r.front().guide || r.front().guide->EstInvalide()))
            return 0;
        return static_cast<unsigned>(r.size());
    }
    void fenPropositionAChoisitProposition(FenProposition&, const RangeeProposition& rangee, bool& onFerme) override {
        // The rule's title is recorded, so a test can name the chosen hit; a row without a guide
        // would leave an empty string, still visible as a call.
        choix.push_back(rangee.guide ? rangee.guide->DonneRegle() : UniChaine());
        onFerme = true;
    }
};

// Runs the popup with real widgets and keys. `monAfficheur` and `monChamp` are borrowed pointers:
// the popup owns the presenter and the window owns the field, so neither may be used once its
// owner is reset.
class AffichageGuidesTest : public testing::Test {
protected:
    void SetUp() override { Cree(true); }

    // French is the guides language; `deuxLangues`: both languages are active.
    void Cree(bool deuxLangues) {
        // The popup goes first because it was built on a field that belongs to the window replaced
        // below.
        maFen.reset();
        // The first function gives a mask of languages with bit 1 for French and bit 2 for
        // English: 2 is French alone, 2 + 4 = 6 is both. The second gives the current guides
        // language.
        monCtrl = std::make_unique<CtrlGuidesImpl>(
            nullptr, nullptr,
            CtrlGuidesImpl::Langues{[deuxLangues] { return deuxLangues ? 6u : 2u; }, [] { return 1; }});
        maFenetre = std::make_unique<QWidget>();
        maFenetre->resize(500, 300);
        monChamp = new QLineEdit(maFenetre.get());
        monChamp->setGeometry(20, 20, 240, 23);
        maFenetre->show();
        maFenetre->activateWindow();
        // Keys and focus need an active window. Cree runs from SetUp, so a fatal failure here also
        // keeps the test body from running with a null popup.
        ASSERT_TRUE(QTest::qWaitForWindowActive(maFenetre.get()));
        monChamp->setFocus();
        auto afficheur = std::make_unique<A>(monCtrl.get(), [deuxLangues] { return deuxLangues; });
        // Taken before the move below, which leaves `afficheur` empty.
        monAfficheur = afficheur.get();
        maFen = std::make_unique<FenProposition>(monChamp, std::move(afficheur));
        maFen->setMonDeleguay(&monDelegue);
    }
    void TearDown() override {
        // Same order as in Cree: the popup before the window that owns its field.
        maFen.reset();
        maFenetre.reset();
    }

    // Sends real key events letter by letter, so the popup refreshes by its own route from the
    // field and asks the delegate itself.
    void Tape(const char* texte) { QTest::keyClicks(monChamp, QString::fromUtf8(texte)); }
    // Kinds in display order, separators included, so that a position in this list is also the
    // table's row number.
    std::vector<unsigned> Types() const {
        std::vector<unsigned> types;
        for (const RangeeGuides& r : monAfficheur->mesDonnees())
            types.push_back(r.typeCellule);
        return types;
    }
    // The text of the presenter's own row.
    std::u16string Texte(int rangee) const {
        const RangeeGuides& r = monAfficheur->mesDonnees().at(static_cast<std::size_t>(rangee));
        // A row without text of its own, such as a separator, reads as an empty string; at() above
        // throws if the row does not exist.
        return r.chaineAttribuay ? std::u16string(r.chaineAttribuay->DonneTexte().Vue()) : std::u16string();
    }
    int Selection() const { return maFen->DonneTable()->DonnePremiereRangeeSelectionnee(); }
    PropositionTableView& Table() const { return *maFen->DonneTable(); }

    DelegueGuides monDelegue;
    std::unique_ptr<CtrlGuidesImpl> monCtrl;
    A* monAfficheur = nullptr;
    std::unique_ptr<QWidget> maFenetre;
    QLineEdit* monChamp = nullptr;
    std::unique_ptr<FenProposition> maFen;
};

// The full layout with both languages. Row 0 is the header, 1 a line, 2 to 5 the hits, 6 a line, 7
// a blank, 8 the footer and 9 a blank; the row numbers used below come from this list.
TEST_F(AffichageGuidesTest, QuatreFrancaisDeuxAnglaisSur208Points) {
    monDelegue.rangees[1] = Resultats(1, 4);
    monDelegue.rangees[2] = Resultats(2, 2);
    Tape("acc");
    ASSERT_TRUE(maFen->EstAffichee());
    EXPECT_EQ(monAfficheur->langueResultats(), 1);
    EXPECT_EQ(Types(), (std::vector<unsigned>{1, 2, 0, 0, 0, 0, 2, 2, 4, 2}));
    EXPECT_EQ(Texte(0), u"Résultats\u00a0français\u00a0(4)");
    EXPECT_EQ(Texte(8), u"Aussi 2 articles anglais…");
    // The sum of the rows: 24 + 1 + 4 × 38 + 1 + 6 + 18 + 6 = 208.
    EXPECT_EQ(maFen->window()->height(), 208);
    EXPECT_EQ(maFen->window()->width(), 350);
    EXPECT_EQ(Table().rowHeight(2), 38);
    EXPECT_EQ(Table().rowHeight(0), 24);
    EXPECT_EQ(Table().rowHeight(8), 18);
    // The first hit is selected; the footer can be, the header and lines cannot.
    EXPECT_EQ(Selection(), 2);
    EXPECT_TRUE(Table().devraitSelectionnerRangee(8));
    EXPECT_FALSE(Table().devraitSelectionnerRangee(0));
    EXPECT_FALSE(Table().devraitSelectionnerRangee(7));
    // The hit's cell reads its title, context line and guide.
    const QVariantMap valeur = Table().model()->index(2, 0).data().toMap();
    EXPECT_EQ(valeur.value("TRChaineTitre").value<TexteAttribue>().DonneTexte(), UniChaine(u"Article 1"));
    EXPECT_EQ(valeur.value("TRChaineGuide").value<TexteAttribue>().DonneTexte(), UniChaine(u"Grammaire"));
    // The test fails if the picture cannot be written, so the folder named by the macro must
    // exist.
    ASSERT_TRUE(maFen->window()->grab().save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/fen-proposition-guides.png"));
}

TEST_F(AffichageGuidesTest, LaBulleDUnResultatEstSonTitre) {
    monDelegue.rangees[1] = Resultats(1, 2);
    Tape("acc");
    QWidget* vue = Table().viewport();
    // With two hits, rows 2 and 3 follow the header and its line, so row 3 is "Article 2". The
    // point is in viewport coordinates, which is why the event goes to the viewport and not to the
    // table.
    const QPoint point = Table().visualRect(Table().model()->index(3, 0)).center();
    // Sending the help event directly avoids waiting for the hover delay and does not depend on
    // where the mouse is.
    QHelpEvent bulle(QEvent::ToolTip, point, vue->mapToGlobal(point));
    QApplication::sendEvent(vue, &bulle);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Article 2"));
    // The tooltip belongs to the whole application, so it is hidden here to keep it out of the
    // tests that follow.
    QToolTip::hideText();
}

struct CasGuides {
    const char* nom;
    bool deuxLangues;
    int francais;   // hits; -1: a single row without an article
    int anglais;
    std::vector<unsigned> types;
    std::u16string entete; // empty: none
    std::u16string pied;   // the footer's text, empty: none
    // Read only when `pied` is not empty.
    bool piedSelectionnable;
    int langue; // of the results listed
    int hauteur;
};

class RangeesGuides : public AffichageGuidesTest, public testing::WithParamInterface<CasGuides> {
protected:
    // Replaces the base SetUp instead of calling it, so the window is built once, with the
    // languages of the case.
    void SetUp() override { Cree(GetParam().deuxLangues); }
};

TEST_P(RangeesGuides, LesRangeesDUneRecherche) {
    const CasGuides& cas = GetParam();
    // -1 gives one row without an article, which is not the same as 0: the list is not empty and
    // its row must appear as a message.
    monDelegue.rangees[1] = cas.francais < 0 ? std::vector<RangeeProposition>{Resultat(1, "Aucun article", false)}
                                             : Resultats(1, cas.francais);
    monDelegue.rangees[2] = Resultats(2, cas.anglais);
    Tape("acc");
    ASSERT_TRUE(maFen->EstAffichee());
    EXPECT_EQ(Types(), cas.types);
    EXPECT_EQ(monAfficheur->langueResultats(), cas.langue);
    // Row 0 is the header when there is one. In the message case it is a blank separator, whose
    // text reads as empty and so matches an empty `entete`.
    EXPECT_EQ(Texte(0), cas.entete);
    // The footer has two kinds, 3 when the other language has no article and 4 when it has some,
    // and either may come; searching by kind avoids tying the check to the number of hits.
    const auto pied = std::find_if(monAfficheur->mesDonnees().begin(), monAfficheur->mesDonnees().end(),
                                   [](const RangeeGuides& r) { return r.typeCellule == A::kTypeAction || r.typeCellule == A::kTypeChangementDeLangue; });
    if (cas.pied.empty()) {
        EXPECT_EQ(pied, monAfficheur->mesDonnees().end());
    } else {
        ASSERT_NE(pied, monAfficheur->mesDonnees().end());
        EXPECT_EQ(std::u16string(pied->chaineAttribuay->DonneTexte().Vue()), cas.pied);
        // The iterator's distance from the start is the row number, since the presenter's rows and
        // the table's rows match one to one.
        EXPECT_EQ(Table().devraitSelectionnerRangee(static_cast<int>(pied - monAfficheur->mesDonnees().begin())),
                  cas.piedSelectionnable);
    }
    EXPECT_EQ(maFen->window()->height(), cas.hauteur);
}

// The heights add up by row: three hits give 24 + 1 + 114 + 1 + 6 + 18 + 6 = 170, one hit without
// a footer 24 + 1 + 38 + 6 = 69. Twenty hits would need 24 + 1 + 760 + 1 + 6 + 18 + 6 = 816 and
// are held to the maximum of 600. With one language active the header drops the language's name
// and the footer disappears. Case names become part of the test names, so they must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cas, RangeesGuides,
    testing::Values(
        CasGuides{"AucunAnglais", true, 4, 0, {1, 2, 0, 0, 0, 0, 2, 2, 3, 2}, u"Résultats\u00a0français\u00a0(4)",
                  u"Aucun article anglais", false, 1, 208},
        CasGuides{"AucunFrancaisPasseALAnglais", true, 0, 3, {1, 2, 0, 0, 0, 2, 2, 3, 2},
                  u"Résultats\u00a0anglais\u00a0(3)", u"Aucun article français", false, 2, 24 + 1 + 3 * 38 + 1 + 6 + 18 + 6},
        CasGuides{"FrancaisSeulUnResultat", false, 1, 0, {1, 2, 0, 2}, u"Résultat\u00a0(1)", u"", false, 1,
                  24 + 1 + 38 + 6},
        CasGuides{"RienQuUnMessage", true, -1, 0, {2, 5, 2}, u"", u"", false, 1, 6 + 18 + 6},
        CasGuides{"VingtResultatsSur600Points", true, 20, 1,
                  {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 4, 2},
                  u"Résultats\u00a0français\u00a0(20)", u"Aussi 1 article anglais…", true, 1, 600}),
    [](const testing::TestParamInfo<CasGuides>& info) { return std::string(info.param.nom); });

TEST_F(AffichageGuidesTest, LeMessageEstLeContexteGrisEtRienNeSeChoisit) {
    monDelegue.rangees[1] = {Resultat(1, "Aucun article", false)};
    Tape("zzz");
    ASSERT_TRUE(maFen->EstAffichee());
    // Row 0 is the blank above the message. The title "Aucun article" is left out and the text
    // after the line break is shown.
    EXPECT_EQ(Texte(1), u"… un accord du participe …");
    EXPECT_EQ(monAfficheur->mesDonnees()[1].chaineAttribuay->DonneAttributsA(0).couleur, (CouleurRVBA{102, 102, 102, 255}));
    // No row can be selected, so Enter has nothing to give and the delegate records no choice.
    EXPECT_EQ(Selection(), kAucuneRangee);
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_TRUE(monDelegue.choix.empty());
}

TEST_F(AffichageGuidesTest, EntreeSurLAutreLanguePasseALAnglaisSansFermerNiChoisir) {
    monDelegue.rangees[1] = Resultats(1, 4);
    monDelegue.rangees[2] = Resultats(2, 2);
    Tape("acc");
    // Row 8 is the footer of the list of four French and two English hits; selecting it by code
    // stands for reaching it with the arrows.
    Table().SelectionneSeule(8);
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_TRUE(maFen->EstAffichee());
    EXPECT_TRUE(monDelegue.choix.empty());
    // Exactly one request, for English: typing went through the other delegate call, which records
    // no language.
    EXPECT_EQ(monDelegue.languesDemandees, std::vector<int>{2});
    EXPECT_EQ(monAfficheur->langueResultats(), 2);
    EXPECT_EQ(Texte(0), u"Résultats\u00a0anglais\u00a0(2)");
    EXPECT_EQ(Texte(6), u"Aussi 4 articles français…");
    // Two hits instead of four move the footer from row 8 to row 6 and give 24 + 1 + 76 + 1 + 6 +
    // 18 + 6 = 132.
    EXPECT_EQ(maFen->window()->height(), 24 + 1 + 2 * 38 + 1 + 6 + 18 + 6);
}

TEST_F(AffichageGuidesTest, CtrlMajLChangeDeLangueCtrlLSeulNon) {
    monDelegue.rangees[1] = Resultats(1, 4);
    monDelegue.rangees[2] = Resultats(2, 2);
    Tape("acc");
    // The events go straight to performKeyEquivalent because its return value, whether the popup
    // took the key, is part of what is checked. Without Shift it must decline and leave the
    // language alone.
    QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier, QStringLiteral("l"));
    EXPECT_FALSE(maFen->performKeyEquivalent(ctrlL));
    EXPECT_EQ(monAfficheur->langueResultats(), 1);
    QKeyEvent ctrlMajL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("L"));
    EXPECT_TRUE(maFen->performKeyEquivalent(ctrlMajL));
    EXPECT_EQ(monAfficheur->langueResultats(), 2);
    EXPECT_TRUE(maFen->EstAffichee());
    EXPECT_EQ(Texte(0), u"Résultats\u00a0anglais\u00a0(2)");
}

TEST_F(AffichageGuidesTest, EntreeSurUnResultatLeDonneAuDelegueQuiFerme) {
    monDelegue.rangees[1] = Resultats(1, 2);
    Tape("acc");
    // The first hit is already selected, so one Down reaches the second.
    QTest::keyClick(monChamp, Qt::Key_Down);
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_EQ(monDelegue.choix, std::vector<UniChaine>{UniChaine(u"Article 2")});
    // It closes because the delegate sets `onFerme` to true.
    EXPECT_FALSE(maFen->EstAffichee());
    // Enter with the popup hidden asks again and reopens it.
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_TRUE(maFen->EstAffichee());
}

TEST_F(AffichageGuidesTest, UneRangeeSansCibleNeFaitRien) {
    monDelegue.rangees[1] = Resultats(1, 1);
    monDelegue.rangees[2] = Resultats(2, 1);
    Tape("acc");
    // The row is built like a footer but with an empty target. Both languages have a hit, so a
    // switch made by mistake would show in the language and in the recorded requests.
    monAfficheur->setMesDonnees({A::dictionaryAvecTitre(TexteAttribue(UniChaine(u"Rien")), {})});
    Table().SelectionneSeule(0);
    EXPECT_FALSE(monAfficheur->propositionAvecSelectionTableView(Table(), UniChaine(u"acc")));
    EXPECT_EQ(monAfficheur->langueResultats(), 1);
    EXPECT_TRUE(monDelegue.languesDemandees.empty());
}

TEST(AffichagePropositionGuides, LaLangueDuControleurEtLesRangeesPropres) {
    CtrlGuidesImpl ctrl(nullptr, nullptr, CtrlGuidesImpl::Langues{[] { return 6u; }, [] { return 2; }});
    const auto afficheur = A::presentationPropositionAvecCtrlGuides(&ctrl);
    EXPECT_EQ(afficheur->langueResultats(), 2);
    EXPECT_EQ(afficheur->autreLangue(), 1);
    // 0 is neither language; the other one is then still French.
    afficheur->setLangueResultats(0);
    EXPECT_EQ(afficheur->autreLangue(), 1);

    // Lines and blanks are the same kind of row: a line has a visible grey, a blank a colour with
    // alpha 0. Code that tells them apart has to look at the colour.
    const RangeeGuides ligne = A::dictionaryAvecSeparateurDeHauteur(1);
    EXPECT_EQ(ligne.typeCellule, A::kTypeSeparateur);
    EXPECT_EQ(ligne.couleur, (CouleurRVBA{229, 229, 229, 255}));
    const RangeeGuides espace = A::dictionaryAvecEspaceBlancDeHauteur(6);
    EXPECT_EQ(espace.couleur->alpha, 0);
    EXPECT_EQ(espace.hauteur, 6);
    const AttributsTable table = afficheur->attributsTable();
    EXPECT_EQ(table.largeur, 350);
    EXPECT_EQ(table.hauteurMax, 600);
    // The table's general row height; the rows measured in the popup have heights of their own, 38
    // for a hit and 24 for the header.
    EXPECT_EQ(table.hauteurLigne, 54);
}

} // namespace

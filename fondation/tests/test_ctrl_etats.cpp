/*
 * Exercises CtrlEtats, which keeps two lists of page states: the navigation list behind the arrows
 * and the visited list. Many tests call Visite, which puts a page in SourceEssai and makes the
 * history ask that source for a state; others hand states in directly. One state can sit in both
 * lists, each with its own reference, and gEtatsVivants lets the fixture check that all were
 * freed. Navigating first records what the source shows, so a test calls Montre after Navigue to
 * make the window follow.
 */
#include "StockageHistoriqueEssai.h"

#include "fondation/CtrlEtats.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/IStockageHistorique.h"
#include "fondation/SerialisationEtat.h"
#include "fondation/SourceEtats.h"
#include "fondation/VerrouMutex.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

int gEtatsVivants = 0;

// Counts the live states, so that every test can end by checking that none leaked.
class EtatEssai : public EtatAbstrait {
public:
    EtatEssai() { ++gEtatsVivants; }
    // Copies count as well; otherwise destroying one would lower the count without its ever having
    // been raised.
    EtatEssai(const EtatEssai& autre) : EtatAbstrait(autre) { ++gEtatsVivants; }
    ~EtatEssai() override { --gEtatsVivants; }
};

// The caller receives the one reference a new state starts with. Word and current string are both
// page, so two states with the same page and type are equivalent unless their word results differ.
// A non-zero entree adds a word result with that entry number; zero leaves the state without one.
EtatAbstrait* NouvelEtat(const std::string& page, int type = 17, int defilement = 0, int entree = 0) {
    auto* etat = new EtatEssai();
    etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(type));
    etat->MetsChaineCourante(UniChaine::DepuisUTF8(page));
    etat->MetsMot(UniChaine::DepuisUTF8(page));
    etat->MetsDefilement(defilement);
    if (entree)
        etat->MetsMotResultat(std::make_unique<InterfaceAnalex_MotResultat>(
            kFrancais, UniChaine::DepuisUTF8(page), UniChaine::DepuisUTF8(page), UniChaine("nom"), entree,
            3));
    return etat;
}

// The page a window shows.
class SourceEssai : public SourceEtats {
public:
    std::string page;
    int type = 17;
    int defilement = 0;
    int entree = 0;
    bool rien = false;
    // Addresses of the states reported as removed, kept for comparison only: no reference is held
    // on them.
    std::vector<const EtatAbstrait*> retires;

    void Montre(const std::string& p, int t = 17, int d = 0) {
        page = p;
        type = t;
        defilement = d;
    }
    // Every call makes a new state and passes its reference to the history, which has to release
    // it. With rien set the window shows nothing and the answer is null.
    EtatAbstrait* DonneEtatCourant() override {
        return rien ? nullptr : NouvelEtat(page, type, defilement, entree);
    }
    void EtatVisiteRetire(EtatAbstrait* etat) override { retires.push_back(etat); }
};

using StockageEssai = StockageHistoriqueEssai;

// Writes a list as text for easy comparison: pages in list order with a star after those flagged
// current, as in "a b* c". The star comes from the state's own flag, so it checks something other
// than DonneIndexCourant.
std::string Pages(const std::deque<EtatAbstrait*>& liste) {
    std::string s;
    for (const EtatAbstrait* etat : liste) {
        if (!s.empty())
            s += ' ';
        s += etat->DonneChaineCourante().EnUTF8();
        if (etat->EstCourant())
            s += '*';
    }
    return s;
}

class CtrlEtatsTest : public ::testing::Test {
protected:
    SourceEssai source;
    StockageEssai stockage;
    // Declared last because it is built with the addresses of the source and the storage.
    std::unique_ptr<CtrlEtats> historique = std::make_unique<CtrlEtats>(&source, &stockage);

    void SetUp() override { gEtatsVivants = 0; }
    void TearDown() override {
        // The history still owns the states in its lists, so it must be destroyed before counting.
        // Histories local to a test are already gone by then.
        historique.reset();
        EXPECT_EQ(gEtatsVivants, 0) << "états perdus ou libérés deux fois";
    }

    // The window shows a page and the history records it, as after a lookup.
    void Visite(const std::string& page, int type = 17) {
        source.Montre(page, type);
        historique->AjouteEtatCourant();
    }
    std::string Navigation() const { return Pages(historique->DonneListeNavigation()); }
    std::string Visites() const { return Pages(historique->DonneEtatsVisites()); }
    std::string PageDe(const EtatAbstrait* etat) const {
        return etat ? etat->DonneChaineCourante().EnUTF8() : "(nul)";
    }
};

// ---- Limits ---------------------------------------------------------------------------------------

TEST_F(CtrlEtatsTest, TrenteEtUnEtatsGardentLesTrenteDerniers) {
    // The visited list takes its limit from this setting, while the arrows stop at 30 on their
    // own. Of p0 to p30 the arrows lose p0 and the visited list p0 to p10, so p1 is left with the
    // arrows' reference alone.
    stockage.taille = 20;
    for (int i = 0; i < 31; ++i)
        historique->AjouteEtat(NouvelEtat("p" + std::to_string(i)));
    const auto& navigation = historique->DonneListeNavigation();
    ASSERT_EQ(navigation.size(), 30u);
    EXPECT_EQ(PageDe(navigation.front()), "p1");
    EXPECT_EQ(PageDe(navigation.back()), "p30");
    EXPECT_EQ(historique->DonneIndexCourant(), 29u);
    const auto& visites = historique->DonneEtatsVisites();
    ASSERT_EQ(visites.size(), 20u);
    EXPECT_EQ(PageDe(visites.front()), "p11");
    EXPECT_EQ(PageDe(visites.back()), "p30");
    // The oldest states still in the arrows survive leaving the visited list, and the reverse.
    EXPECT_EQ(navigation.front()->DonneCompteReferences(), 1u);
    EXPECT_TRUE(source.retires.empty()); // trimming tells the owner nothing
}

TEST_F(CtrlEtatsTest, LaTailleSuitLeReglage) {
    for (int i = 0; i < 5; ++i)
        Visite("p" + std::to_string(i));
    // The limit is read again at the next addition: p5 arrives and the list drops from five pages
    // to p4 and p5.
    stockage.taille = 2;
    Visite("p5");
    EXPECT_EQ(Visites(), "p4 p5");
    // Without a storage there is no setting to read, and the limit is 50.
    CtrlEtats sansReglage(nullptr);
    EXPECT_EQ(sansReglage.DonneTailleListeHistorique(), 50u);
}

// ---- Adding ---------------------------------------------------------------------------------------

TEST_F(CtrlEtatsTest, UnEtatEquivalentDeplaceLaVisite) {
    Visite("a");
    Visite("b");
    // The arrows keep every step, so a appears twice there. The visited list drops the older
    // equivalent a and puts the new one at the end.
    Visite("a");
    EXPECT_EQ(Navigation(), "a b a");
    EXPECT_EQ(Visites(), "b a");
}

TEST_F(CtrlEtatsTest, AjouterApresUnRetourCoupeLaSuite) {
    historique = std::make_unique<CtrlEtats>(nullptr, &stockage); // nothing shown: arrows only
    historique->AjouteEtat(NouvelEtat("a"));
    historique->AjouteEtat(NouvelEtat("b"));
    EXPECT_EQ(PageDe(historique->Navigue(-1, true)), "a");
    EXPECT_EQ(Navigation(), "a* b");
    // A still stands for the page shown: it is replaced too.
    historique->AjouteEtat(NouvelEtat("c"));
    EXPECT_EQ(Navigation(), "c");
    // The replaced a leaves the visited list too, while b, cut from the arrows only, stays in it.
    EXPECT_EQ(Visites(), "b c");

    historique->AjouteEtat(NouvelEtat("d"));
    historique->Navigue(-1, true);
    // Without its flag c no longer stands for the page shown, so adding e cuts d but keeps c,
    // unlike the case above.
    historique->DonneListeNavigation().front()->MetsCourant(false);
    historique->AjouteEtat(NouvelEtat("e"));
    EXPECT_EQ(Navigation(), "c e");
}

TEST_F(CtrlEtatsTest, EtatNulIgnore) {
    historique->AjouteEtat(nullptr);
    // The source now answers null, so the two calls that ask it for a state must ignore that as
    // AjouteEtat ignores a null argument.
    source.rien = true;
    historique->AjouteEtatCourant();
    historique->MemoriseEtatCourant();
    EXPECT_EQ(Navigation(), "");
    EXPECT_EQ(historique->Navigue(0, false), nullptr);
}

TEST_F(CtrlEtatsTest, EnregistrementCoupeNAjouteRien) {
    ASSERT_TRUE(historique->EstEnregistrementActif());
    historique->MetsEnregistrementActif(false);
    Visite("a");
    EXPECT_EQ(Navigation(), "");
}

// ---- Navigating -----------------------------------------------------------------------------------

TEST_F(CtrlEtatsTest, RetourEtAvance) {
    Visite("a");
    Visite("b");
    Visite("c");
    EXPECT_EQ(PageDe(historique->Navigue(-1, true)), "b");
    EXPECT_EQ(Navigation(), "a b* c");
    // The page was scrolled before going back again: the entry remembers it.
    source.Montre("b", 17, 40);
    EXPECT_EQ(PageDe(historique->Navigue(-1, true)), "a");
    source.Montre("a");
    EXPECT_EQ(Navigation(), "a* b c");

    EtatAbstrait* b = historique->Navigue(1, true);
    EXPECT_EQ(PageDe(b), "b");
    EXPECT_EQ(b->DonneDefilement(), 40);
    source.Montre("b", 17, 40);
    EXPECT_EQ(PageDe(historique->Navigue(1, true)), "c");
    source.Montre("c");
    // Already at the last entry: the answer is null, and the list and its star stay as they were.
    EXPECT_EQ(historique->Navigue(1, true), nullptr);
    EXPECT_EQ(Navigation(), "a b c*");
    // With false the first argument is a position in the list and not a step, so 0 goes from c
    // straight to a.
    EXPECT_EQ(PageDe(historique->Navigue(0, false)), "a");
    source.Montre("a");

    // Starts at a value that is neither a position nor -1, so the 0 below shows that the call
    // wrote it.
    int index = -2;
    const std::vector<UniChaine> titres = historique->DonneListeTitres(index);
    ASSERT_EQ(titres.size(), 3u);
    EXPECT_EQ(titres[1], UniChaine("b"));
    EXPECT_EQ(index, 0);
}

TEST_F(CtrlEtatsTest, RetourAuPremierRendNul) {
    Visite("a");
    EXPECT_EQ(historique->Navigue(-1, true), nullptr);
    // The page shown is the entry itself: recording it changed nothing either.
    EXPECT_EQ(Navigation(), "a");
    EXPECT_EQ(historique->DonneIndexCourant(), 0u);
}

TEST_F(CtrlEtatsTest, ListeDesTitresSansEntreeCourante) {
    source.rien = true;
    int index = 7;
    EXPECT_TRUE(historique->DonneListeTitres(index).empty());
    // -1 means no current entry; the 7 put in beforehand must not survive.
    EXPECT_EQ(index, -1);
}

// ---- Recording switched off and on --------------------------------------------------------------

TEST_F(CtrlEtatsTest, PageRetablieEquivalenteNAjouteRien) {
    Visite("a");
    // Switching off keeps the page shown aside, and switching on compares it with the page shown
    // then. Here both are a, so nothing is added and the answer is false; true is returned when an
    // entry was added.
    EXPECT_FALSE(historique->MetsEnregistrementActif(false));
    EXPECT_FALSE(historique->MetsEnregistrementActif(false)); // already off
    EXPECT_FALSE(historique->MetsEnregistrementActif(true));
    EXPECT_EQ(Navigation(), "a");
}

TEST_F(CtrlEtatsTest, PageChangeePendantLaCoupureAjouteLAncienne) {
    source.Montre("a");
    historique->MetsEnregistrementActif(false);
    source.Montre("b");
    // The window moved from a to b meanwhile, so the page kept at the switch-off, a, enters the
    // history. The new page b does not: it is still on show and will be recorded when it is left.
    EXPECT_TRUE(historique->MetsEnregistrementActif(true));
    EXPECT_EQ(Navigation(), "a");
}

TEST_F(CtrlEtatsTest, ApresUneNavigationLaCoupureNeGardeRien) {
    Visite("a");
    Visite("b");
    historique->Navigue(-1, true);
    historique->MetsEnregistrementActif(false);
    source.Montre("z");
    // The arrows had led to an entry that is already in the list, so there is no earlier page to
    // add, even though the window now shows z.
    EXPECT_FALSE(historique->MetsEnregistrementActif(true));
    EXPECT_EQ(Navigation(), "a* b");
}

TEST_F(CtrlEtatsTest, MemoriserEnregistrementCoupeCopieLEtatGarde) {
    Visite("a");
    source.Montre("b");
    historique->MetsEnregistrementActif(false);
    // Unlike AjouteEtatCourant, this adds an entry even while recording is off: it takes the state
    // kept at the switch-off, b, and marks it current. The entry is a copy, so it and the kept
    // state are released separately, which the live count checks.
    historique->MemoriseEtatCourant();
    EXPECT_EQ(Navigation(), "a b*");
    historique->MetsEnregistrementActif(true);
}

// ---- Looking for a work of the same word --------------------------------------------------------

TEST_F(CtrlEtatsTest, ChercheEtatOuvrage) {
    Visite("chat", 2);
    Visite("chat", 5);
    Visite("chat", 17);
    // The search walks back through the entries of the same word until the type matches. It
    // returns the entry itself and not a copy, hence the comparison of addresses.
    EXPECT_EQ(historique->ChercheEtatOuvrage(2), historique->DonneListeNavigation()[0]);
    EXPECT_EQ(historique->ChercheEtatOuvrage(5), historique->DonneListeNavigation()[1]);
    EXPECT_EQ(historique->ChercheEtatOuvrage(9), nullptr);

    // Another word in between ends the search.
    Visite("chien", 17);
    Visite("chat", 5);
    source.Montre("chat", 5);
    EXPECT_EQ(historique->ChercheEtatOuvrage(2), nullptr);
}

TEST_F(CtrlEtatsTest, ChercheEtatOuvrageCompareLEntree) {
    source.entree = 4;
    Visite("avocat", 2);
    source.entree = 5;
    Visite("avocat", 17);
    EXPECT_EQ(historique->ChercheEtatOuvrage(2), nullptr); // another entry of the same spelling
    // The word and entry looked for come from the page the source shows, not from the newest
    // entry: changing entree alters the question while the list stays the same.
    source.entree = 4;
    EXPECT_EQ(historique->ChercheEtatOuvrage(2), nullptr); // stops at the entry 5
    CtrlEtats vide(&source);
    EXPECT_EQ(vide.ChercheEtatOuvrage(2), nullptr);
}

// ---- Visited states -------------------------------------------------------------------------------

TEST_F(CtrlEtatsTest, RetirerUnEtatVisite) {
    Visite("a");
    Visite("b");
    EtatAbstrait* a = historique->DonneEtatsVisites()[0];
    EtatAbstrait* b = historique->DonneEtatsVisites()[1];
    // The source is told only when the newest visited state goes. Removing a, with b after it,
    // reports nothing; b is then the newest and is reported. Removing a again gives false because
    // it has left the list, though the pointer still holds thanks to the arrows' reference.
    EXPECT_TRUE(historique->RetireDesEtatsVisites(a, false));
    EXPECT_TRUE(source.retires.empty()); // not the newest
    EXPECT_FALSE(historique->RetireDesEtatsVisites(a, false));
    EXPECT_TRUE(historique->RetireDesEtatsVisites(b, false));
    ASSERT_EQ(source.retires.size(), 1u);
    EXPECT_EQ(source.retires[0], b);
    EXPECT_EQ(Visites(), "");
    EXPECT_EQ(Navigation(), "a b"); // the arrows keep their own references
}

TEST_F(CtrlEtatsTest, VideGardeLesDrapeaux) {
    Visite("a");
    historique->MetsEnregistrementActif(false);
    // Emptying resets the lists and the index but must leave the recording switch alone, or a
    // caller who had turned it off would see pages recorded again.
    historique->Vide();
    EXPECT_EQ(Navigation(), "");
    EXPECT_EQ(Visites(), "");
    EXPECT_EQ(historique->DonneIndexCourant(), 0u);
    EXPECT_FALSE(historique->EstEnregistrementActif());
}

// ---- Codes of the arrows --------------------------------------------------------------------------

TEST_F(CtrlEtatsTest, CodesDesFleches) {
    historique = std::make_unique<CtrlEtats>(nullptr, &stockage);
    historique->AjouteAuxEtatsVisites(NouvelEtat("b"));
    historique->AjouteAuxEtatsVisites(NouvelEtat("a"));
    // Codes are indexes into the visited list, here b at 0 and a at 1; a negative one is an entry
    // ahead of the current one. Zero has no negative, so INT32_MIN takes its place. The codes thus
    // read a, then b ahead, which leaves a current at position 0.
    historique->RetablisFleches({1, CtrlEtats::kCodeZeroNegatif});
    EXPECT_EQ(Navigation(), "a* b");
    EXPECT_EQ(historique->DonneIndexCourant(), 0u);
    EXPECT_EQ(historique->DonneIndexFleches(), (std::vector<std::int32_t>{1, INT32_MIN}));
}

TEST_F(CtrlEtatsTest, RetablirLesFleches) {
    historique = std::make_unique<CtrlEtats>(nullptr, &stockage);
    for (const char* page : {"a", "b", "c"})
        historique->AjouteAuxEtatsVisites(NouvelEtat(page));
    // 0 and 1 give a and b, and -2 gives c as an entry ahead, so b at position 1 is current.
    historique->RetablisFleches({0, 1, -2});
    EXPECT_EQ(Navigation(), "a b* c");
    EXPECT_EQ(historique->DonneIndexCourant(), 1u);

    historique->Vide();
    historique->RetablisFleches({});
    EXPECT_EQ(historique->DonneIndexCourant(), 0u);
    historique->AjouteAuxEtatsVisites(NouvelEtat("x"));
    // Only index 0 exists. With the sign taken off, -1 and -7 are indexes 1 and 7, as much out of
    // range as 5.
    historique->RetablisFleches({-1, 5, 0, -7, INT32_MAX}); // out of range: skipped
    EXPECT_EQ(Navigation(), "x*");
}

// ---- Between runs -------------------------------------------------------------------------------

TEST_F(CtrlEtatsTest, SauvegardeEtRechargement) {
    Visite("a", 2);
    Visite("b", 5);
    Visite("c", 17);
    Visite("d", 17);
    historique->Navigue(-2, true); // back to b
    // The offset 12 is set after going back and is recorded nowhere yet. Sauvegarde has to take in
    // the page shown before writing; otherwise the offset read back below would be 0.
    source.Montre("b", 5, 12);
    historique->Sauvegarde(stockage);
    EXPECT_EQ(stockage.textes.size(), 4u);
    const std::string navigation = Navigation(), visites = Visites();

    CtrlEtats relu(&source, &stockage);
    // Creating EtatEssai objects brings the states read back into the live count as well.
    relu.Charge(stockage, [](int) { return new EtatEssai(); });
    EXPECT_EQ(Pages(relu.DonneListeNavigation()), navigation);
    EXPECT_EQ(Pages(relu.DonneEtatsVisites()), visites);
    EXPECT_EQ(relu.DonneIndexCourant(), 1u);
    EXPECT_EQ(relu.DonneListeNavigation()[1]->DonneDefilement(), 12);
    EXPECT_EQ(relu.DonneListeNavigation()[0]->DonneTypeDictionnaire(), 2u);

    // The arrows work on the history read back.
    EXPECT_EQ(PageDe(relu.Navigue(1, true)), "c");
    source.Montre("c");
    EXPECT_EQ(PageDe(relu.Navigue(1, true)), "d");
    source.Montre("d");
    EXPECT_EQ(relu.Navigue(1, true), nullptr);
    EXPECT_EQ(PageDe(relu.Navigue(-3, true)), "a");
}

TEST_F(CtrlEtatsTest, TexteAbimeSauteEtCodesRenumerotes) {
    // The temporary unique_ptr deletes the state at the end of the statement; nothing else holds a
    // reference to it.
    stockage.textes.push_back(SerialiseEtat(*std::unique_ptr<EtatAbstrait>(NouvelEtat("a"))));
    stockage.textes.push_back(UniChaine("<Version>1</Version><EtatAbstrait>tronqu"));
    stockage.textes.push_back(SerialiseEtat(*std::unique_ptr<EtatAbstrait>(NouvelEtat("c"))));
    stockage.textes.push_back(UniChaine());
    stockage.textes.push_back(SerialiseEtat(*std::unique_ptr<EtatAbstrait>(NouvelEtat("e"))));
    // The codes refer to all five texts. Texts 1 and 3 cannot be read, so a, c and e move from 0,
    // 2 and 4 to 0, 1 and 2. Codes 1 and 3 drop out, 2 becomes 1 and -4 becomes -2 with its sign
    // kept, which leaves c current.
    stockage.fleches = {0, 1, 2, 3, -4};
    historique->Charge(stockage);
    EXPECT_EQ(Visites(), "a c* e");
    EXPECT_EQ(Navigation(), "a c* e");
    EXPECT_EQ(historique->DonneIndexFleches(), (std::vector<std::int32_t>{0, 1, -2}));
}

TEST_F(CtrlEtatsTest, LeFragmentRendLeResultat) {
    source.entree = 8;
    Visite("chat");
    historique->Sauvegarde(stockage);
    CtrlEtats relu(&source, &stockage);
    relu.Charge(stockage);
    ASSERT_EQ(relu.DonneEtatsVisites().size(), 1u);
    // A state read from its text has no word result of its own; the history's Charge rebuilds one
    // from the encoded fragment, and entry number 8 must survive the trip.
    const InterfaceAnalex_MotResultat* resultat = relu.DonneEtatsVisites()[0]->DonneMotResultat();
    ASSERT_NE(resultat, nullptr);
    EXPECT_EQ(resultat->DonneNumeroEntree(), 8);
}

// ---- Lock -------------------------------------------------------------------------------------------

TEST_F(CtrlEtatsTest, LecteurSousLeVerrou) {
    // The guides walk the visited states from another thread while holding the lock.
    std::atomic<bool> fini = false;
    std::size_t vus = 0;
    std::thread lecteur([&] {
        while (!fini) {
            // Taken anew for each pass so that additions can get in between, and held for the
            // whole walk so that no state is freed while it is being read.
            VerrouMutex verrou(&historique->DonneMutex());
            for (const EtatAbstrait* etat : historique->DonneEtatsVisites())
                vus += etat->DonneChaineCourante().EstVide() ? 0 : 1;
        }
    });
    for (int i = 0; i < 500; ++i)
        historique->AjouteEtat(NouvelEtat("p" + std::to_string(i % 70)));
    fini = true;
    // The thread uses the history and local variables, so it must end before the last check and
    // before TearDown destroys the history.
    lecteur.join();
    EXPECT_EQ(historique->DonneEtatsVisites().size(), 50u);
}

} // namespace

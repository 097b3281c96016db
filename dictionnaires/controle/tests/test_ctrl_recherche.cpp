// The advanced-search page: its options, its searches on their queues, its result pages, its links,
// states and header, and what it leaves behind when it is destroyed in the middle of its work.

#include "PagesEssai.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/IndexFormes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using RRA = ResultatsRechercheAvancee;

namespace {

// A word list of a few forms, in the index's own format.
class ListeEssai {
public:
    // The index is read from monTampon, a member declared before monIndex and so destroyed after
    // it. Keep the object alive as long as a search may use the index it gives out.
    explicit ListeEssai(const std::vector<std::string>& formes, eLangue langue = kFrancais) {
        const std::string octets = lexivor::IndexFormes::Construis(formes, langue, 1);
        // A buffer of 32-bit words gives the bytes a four-byte alignment. The extra word covers
        // the remainder of the division: 10 bytes need 10 / 4 + 1 = 3 words, that is 12 bytes; an
        // exact 12 gives 4 words, one of them spare.
        monTampon.assign(octets.size() / 4 + 1, 0);
        std::memcpy(monTampon.data(), octets.data(), octets.size());
        monIndex = lexivor::IndexFormes::Lis({reinterpret_cast<const char*>(monTampon.data()), octets.size()}, 0);
    }
    std::shared_ptr<const lexivor::IndexFormes> Index() const { return monIndex; }

private:
    std::vector<std::uint32_t> monTampon;
    std::shared_ptr<const lexivor::IndexFormes> monIndex;
};

// Chosen for the counts the tests expect. "re" with eight letters matches recevoir, regarder,
// remettre and rejouera only: rebond and refaire are shorter, réfléchir and rédacteur have nine
// letters. "ch" starts chat, chien and chine, but not niche.
const std::vector<std::string> kFormes = {"rebond", "recevoir", "refaire", "regarder", "remettre", "réfléchir",
                                          "rédacteur", "rejouera", "maison", "maçon", "porte-clé", "chat", "chien",
                                          "niche", "chine", "re"};

// Holds the searches at their start until opened.
class Barriere {
public:
    // The arrival is counted before the wait, so AttendsArrivees can tell that a block has really
    // started and is now held. Once the barrier is open, later callers pass straight through.
    void Attends() {
        std::unique_lock verrou(monMutex);
        ++mesArrivees;
        monArrivee.notify_all();
        monOuverture.wait(verrou, [&] { return monOuverte; });
    }
    // The condition is on the count, so an arrival that came before this call is not missed.
    void AttendsArrivees(int n) {
        std::unique_lock verrou(monMutex);
        monArrivee.wait(verrou, [&] { return mesArrivees >= n; });
    }
    // There is no way to close it again; a test that needs to hold another search makes a new
    // barrier.
    void Ouvre() {
        const std::lock_guard verrou(monMutex);
        monOuverte = true;
        monOuverture.notify_all();
    }

private:
    std::mutex monMutex;
    std::condition_variable monOuverture, monArrivee;
    bool monOuverte = false;
    int mesArrivees = 0;
};

// Writes into a list owned by the fixture, so the calls can still be read whatever becomes of the
// observer.
class ObservateurNote : public CtrlRechercheObserver {
public:
    explicit ObservateurNote(std::vector<std::string>& appels) : mesAppels(appels) {}
    void CardinalitayAChange(CtrlRecherche*) override { mesAppels.push_back("Cardinalitay"); }
    void NouvelleRechercheEnCours(CtrlRecherche*) override { mesAppels.push_back("NouvelleRecherche"); }
    void CriteresAChange(CtrlRecherche*) override { mesAppels.push_back("Criteres"); }

private:
    std::vector<std::string>& mesAppels;
};

// Builds a group with only the criteria asked for: an empty beginning or a number of letters of 0
// leaves that criterion out, so Criteres(u"", 0) is an empty group and Criteres(u"re", 0) looks at
// the beginning alone.
CritereRechercheAvancee::Pointeur Criteres(const std::u16string& commencePar, int lettres) {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    if (!commencePar.empty())
        groupe->Remplis(UniChaine(commencePar), 1);
    if (lettres > 0) {
        auto nombre = groupe->AjouteCritere(lexivor::kCritereNombreLettres);
        // p is a copy of the parameters, so the change counts only once it is handed back with
        // MetsParametres.
        auto p = nombre->Parametres();
        p[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = ValeurRechercheAvancee(lettres);
        nombre->MetsParametres(p);
    }
    return groupe;
}

std::size_t Compte(const std::vector<std::string>& appels, const std::string& quoi) {
    return static_cast<std::size_t>(std::count(appels.begin(), appels.end(), quoi));
}

// Compares the beginning only, for script calls whose arguments vary or are too long to write in
// the test.
std::size_t CommencePar(const std::vector<std::string>& appels, const std::string& debut) {
    return static_cast<std::size_t>(
        std::count_if(appels.begin(), appels.end(), [&](const std::string& a) { return a.starts_with(debut); }));
}

// Searches run on queues of their own and report to the main queue, so a test must call Termine
// before it reads results or window calls. The members are declared in the order of their
// dependence: the page, declared last, goes first, then the executor, then the lists and the
// window they use.
class PageRecherche : public ::testing::Test {
protected:
    // The executor's function reads maListe through this fixture each time it is asked for an
    // index, and gives the same list for both languages.
    PageRecherche()
        : maListe(kFormes), monExecuteur(std::make_shared<CtrlRechercheAvancee>(
                                [this](eLangue) { return maListe.Index(); })),
          maPage(std::make_unique<CtrlRecherche>(&maFenetre, monExecuteur)) {
        maPage->MetsLiensAppli(std::make_unique<LiensNotes>(mesAppelsAppli));
        maPage->MetsLangue(kFrancais);
    }

    // Every block of the page run, then what they posted to the main queue.
    void Termine() {
        // The order matters: the blocks post their completion to the main queue as they run.
        // Waiting on the main queue first could find it empty and miss a completion posted just
        // after.
        maPage->AttendsCalculs();
        sdd::FileOperations::Principale().AttendsFin();
    }
    // A failed ASSERT leaves this helper only, not the calling test, whose later checks then run
    // on a page without new results.
    void Cherche(const CritereRechercheAvancee::Pointeur& criteres) {
        maPage->MetsRequete(criteres);
        ASSERT_TRUE(maPage->Rafraichis());
        Termine();
    }
    ObservateurNote* Observe() {
        auto* o = new ObservateurNote(mesAppelsObservateur);
        maPage->MetsObservateur(o);
        // Setting an observer calls it at once with the count and the criteria; these first calls
        // are removed so that a test sees only what it causes.
        mesAppelsObservateur.clear();
        return o;
    }

    ListeEssai maListe;
    FenetreNotee maFenetre;
    std::vector<std::string> mesAppelsAppli;
    std::vector<std::string> mesAppelsObservateur;
    std::shared_ptr<CtrlRechercheAvancee> monExecuteur;
    std::unique_ptr<CtrlRecherche> maPage;
};

} // namespace

TEST_F(PageRecherche, UnePageNeuveALesOptionsParDefautEtSonObservateurLApprendAussitot) {
    const auto& requete = maPage->DonneOptionsRequete();
    // The size, together with the five keys found below, shows that there is no other option.
    EXPECT_EQ(requete.Taille(), 5u);
    for (const auto& [cle, valeur] : std::vector<std::pair<UniChaine, std::uint64_t>>{
             {rdico::MalgrayAccent, 1}, {rdico::SlmtFormeCanonique, 0}, {rdico::NbDeCaracteresAAjouterOptionnel, 1},
             {rdico::NbDeCaracteresAEnleverOptionnel, 1}, {rdico::AccepteNonAlpha, 1}}) {
        ASSERT_TRUE(requete.Possede(cle)) << cle.EnUTF8();
        EXPECT_EQ(*requete.Trouve(cle), valeur) << cle.EnUTF8();
    }
    ASSERT_TRUE(maPage->DonneOptionsAffichage().Possede(kOptionAffichageRAMasquerApercu));
    // Display options are stored as text, so the value is the string "0", whereas request options
    // are numbers.
    EXPECT_EQ(*maPage->DonneOptionsAffichage().Trouve(kOptionAffichageRAMasquerApercu), UniChaine(u"0"));
    EXPECT_EQ(maPage->DonneTypeDictionnaire(), 16);
    EXPECT_FALSE(maPage->EstDisponible());

    // Installed without Observe, which would erase the very calls checked here.
    maPage->MetsObservateur(new ObservateurNote(mesAppelsObservateur));
    EXPECT_EQ(mesAppelsObservateur, (std::vector<std::string>{"Cardinalitay", "Criteres"}));
}

TEST_F(PageRecherche, LesAccentsRedeviennentIndifferentsEnAnglais) {
    maPage->MetsLangue(kAnglais);
    // The link gives the state the option had, so "vrai" turns it off and the value becomes 0.
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienOptionRequete, {{rdico::MalgrayAccent, UniChaine(u"vrai")}})));
    EXPECT_EQ(*maPage->DonneOptionsRequete().Trouve(rdico::MalgrayAccent), 0u);
    // Without the mark, Rafraichis would not start a search. The check on the option follows at
    // once, before Termine, so the value is restored by the refresh itself and not by the
    // completion.
    maPage->MarqueARafraichir();
    maPage->Rafraichis();
    EXPECT_EQ(*maPage->DonneOptionsRequete().Trouve(rdico::MalgrayAccent), 1u);
    Termine();
}

TEST_F(PageRecherche, UneRechercheADeuxCriteresTrouveSesMotsEtLesMontre) {
    Observe();
    Cherche(Criteres(u"re", 8));
    const ResultatsRechercheAvancee resultats = maPage->DonneResultats();
    std::vector<std::string> mots;
    for (const UniChaine& m : resultats.DonneMots())
        mots.push_back(m.EnUTF8());
    // Sorted here because the test is about which words are found, not about the order in which
    // they are kept.
    std::sort(mots.begin(), mots.end());
    EXPECT_EQ(mots, (std::vector<std::string>{"recevoir", "regarder", "rejouera", "remettre"}));
    EXPECT_EQ(maPage->DonneNbResultats(), 4);
    EXPECT_FALSE(maPage->EstARafraichir());
    EXPECT_NE(maPage->DonneXML().EnUTF8().find("nombre=\"4\""), std::string::npos);
    EXPECT_NE(maPage->DonneXML().EnUTF8().find(">regarder</mot>"), std::string::npos);
    // The empty page first, the veil, then the results.
    EXPECT_EQ(Compte(maFenetre.appels, "DemandeReaffichage:16"), 2u);
    // The veil is asked for once, by a script with its arguments written in full: a change to
    // either number must be made here too.
    EXPECT_EQ(CommencePar(maFenetre.appels, "ExecuteJavaScript:16:ajouterOverlay(0,2000)"), 1u);
    // Setting the request tells of the new criteria first; the new search is announced between two
    // changes of the count.
    EXPECT_EQ(mesAppelsObservateur,
              (std::vector<std::string>{"Criteres", "Cardinalitay", "NouvelleRecherche", "Cardinalitay"}));
}

TEST_F(PageRecherche, SansMarqueLaPageRepasseEnModeRechercheEtUnArretDemandeGardeLaMarque) {
    Cherche(Criteres(u"re", 0));
    maFenetre.appels.clear();
    // False means that nothing was searched; the page is merely sent back to its search mode by
    // one script, with no redisplay.
    EXPECT_FALSE(maPage->Rafraichis());
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"ExecuteJavaScript:16:mode_recherche()"}));

    Barriere barriere;
    // The hook holds each search at its start, which keeps it running for as long as the test
    // needs to refresh over it.
    monExecuteur->MetsAuDepartEssai([&] { barriere.Attends(); });
    maPage->MarqueARafraichir();
    EXPECT_TRUE(maPage->Rafraichis());
    // Without this wait the search might still be in its queue, and the next refresh would not
    // meet a running one.
    barriere.AttendsArrivees(1);
    // Running: a second refresh stops it and searches anew; a third finds the stop asked.
    maPage->MarqueARafraichir();
    EXPECT_TRUE(maPage->Rafraichis());
    EXPECT_TRUE(monExecuteur->DoitInterrompreBrusquement());
    maFenetre.appels.clear();
    // True is returned although nothing is sent to the window. The stop already asked has not
    // taken effect, so the request is remembered by leaving the mark in place.
    EXPECT_TRUE(maPage->Rafraichis());
    EXPECT_TRUE(maFenetre.appels.empty());
    EXPECT_TRUE(maPage->EstARafraichir());
    barriere.Ouvre();
    Termine();
    // The replaced search shows nothing; the newer one its results.
    EXPECT_EQ(Compte(maFenetre.appels, "DemandeReaffichage:16"), 1u);
    // The mark left by the third refresh is gone once everything has run, with a single redisplay
    // for all the refreshes.
    EXPECT_FALSE(maPage->EstARafraichir());
}

TEST_F(PageRecherche, UneRechercheArreteeParLUtilisateurMontreCeQuElleATrouve) {
    Cherche(Criteres(u"", 0)); // the default page: nothing
    Barriere barriere;
    // The hook is set only after the first search has finished, otherwise Cherche would wait on a
    // barrier that nobody opens.
    monExecuteur->MetsAuDepartEssai([&] {
        barriere.Attends();
    });
    maPage->MetsRequete(Criteres(u"re", 0));
    ASSERT_TRUE(maPage->Rafraichis());
    barriere.AttendsArrivees(1);
    maPage->InterromptRechercheParUtilisateur();
    // The interruption is noted in the display options at once, while the search is still held at
    // the barrier.
    EXPECT_TRUE(maPage->DonneOptionsAffichage().Possede(kOptionAffichageRechercheInterrompue));
    maFenetre.appels.clear();
    barriere.Ouvre();
    Termine();
    // This is where a user's stop differs from a replacement by a newer search: the stopped search
    // still has its results displayed, marked as interrupted.
    EXPECT_EQ(Compte(maFenetre.appels, "DemandeReaffichage:16"), 1u);
    EXPECT_TRUE(maPage->DonneResultats().EstInterrompue());
    EXPECT_NE(maPage->DonneXML().EnUTF8().find("interrompue=\"vrai\""), std::string::npos);
}

// A burst of paging links: those a newer one overtook are dropped, only the last is laid out.
TEST_F(PageRecherche, UneRafaleDeLiensDePageNeCalculeQueLaDerniere) {
    Cherche(Criteres(u"re", 0));
    maFenetre.appels.clear();
    // The page queue busy: every request waits behind it.
    Barriere barriere;
    // Occupies the page queue with a block of the test's own, so that both links are received
    // before either page can be computed.
    maPage->DonneFilePage().LanceBlocOperation([&] { barriere.Attends(); });
    barriere.AttendsArrivees(1);
    for (const char16_t* page : {u"1", u"2"})
        EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienPage, {{UniChaine(u"page"), UniChaine(page)}})));
    // Both requests must be waiting before the barrier opens. Opened with only one there, page 1
    // could be laid out before page 2 overtook it, and the count of scripts below would depend on
    // timing.
    while (maPage->DonneNbJetonsEnAttente() < 2)
        std::this_thread::yield();
    barriere.Ouvre();
    Termine();
    EXPECT_EQ(CommencePar(maFenetre.appels, "ExecuteJavaScript:16:afficherPage("), 1u);
    // Dropped requests must give their token back as well as the one that was laid out.
    EXPECT_EQ(maPage->DonneNbJetonsEnAttente(), 0u);
    // The option holds the last page asked for, not the last one that happened to be computed.
    EXPECT_EQ(*maPage->DonneOptionsAffichage().Trouve(kOptionAffichageRAPageCourante), UniChaine(u"2"));
}

TEST_F(PageRecherche, LesOptionsDeRequeteRelancentLaRechercheOuSeulementLaPage) {
    Cherche(Criteres(u"re", 0));
    Observe();
    maFenetre.appels.clear();
    // The accents' link carries the state the option had.
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienOptionRequete, {{rdico::MalgrayAccent, UniChaine(u"vrai")}})));
    EXPECT_EQ(*maPage->DonneOptionsRequete().Trouve(rdico::MalgrayAccent), 0u);
    // A new search may give fewer pages, so the current page goes back to the first, and does so
    // before the search has finished.
    EXPECT_EQ(*maPage->DonneOptionsAffichage().Trouve(kOptionAffichageRAPageCourante), UniChaine(u"1"));
    Termine();
    // Ignoring accents changes which words match, so this option needs a real search.
    EXPECT_EQ(Compte(mesAppelsObservateur, "NouvelleRecherche"), 1u);

    mesAppelsObservateur.clear();
    maFenetre.appels.clear();
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienOptionRequete, {{rdico::AccepteNonAlpha, UniChaine(u"vrai")}})));
    // The same "vrai" gives 1 here and gave 0 for the accents: this link carries the state wanted,
    // not the former one.
    EXPECT_EQ(*maPage->DonneOptionsRequete().Trouve(rdico::AccepteNonAlpha), 1u);
    Termine();
    // No new search is announced: the results already held are laid out again, by a single page
    // script.
    EXPECT_EQ(Compte(mesAppelsObservateur, "NouvelleRecherche"), 0u);
    EXPECT_EQ(CommencePar(maFenetre.appels, "ExecuteJavaScript:16:afficherPage("), 1u);
}

TEST_F(PageRecherche, LesLiensMalFormesNeChangentRien) {
    Cherche(Criteres(u"re", 0));
    maFenetre.appels.clear();
    // Two pairs: no word to add; the answer stays false.
    EXPECT_FALSE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienAjoutDicoPerso,
                                                   {{UniChaine(u"mot"), UniChaine(u"a")}, {UniChaine(u"mot"), UniChaine(u"b")}})));
    // Languages other than 1 and 2, options that do not exist, pages that do not read.
    for (const char16_t* langue : {u"0", u"3", u"-1", u"abc", u"99999999999", u""})
        EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienLangue, {{UniChaine(u"langue"), UniChaine(langue)}})));
    // True means that the link was recognised as the page's own, not that it had an effect: the
    // unknown option is refused and must not be added to the map.
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienOptionRequete, {{UniChaine(u"Inconnue"), UniChaine(u"vrai")}})));
    EXPECT_FALSE(maPage->DonneOptionsRequete().Possede(UniChaine(u"Inconnue")));
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienPage, {{UniChaine(u"page"), UniChaine(u"-5")}})));
    // The link's kind is known but what follows is no readable fragment, so no word can come from
    // it.
    EXPECT_TRUE(maPage->TraiteLien(UniChaine(u"ra-mot_pas-un-fragment")));
    // A sort without an "ordre" pair, unlike the complete link used in the state test.
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienTri, {{UniChaine(u"tri"), UniChaine(u"alpha")}})));
    Termine();
    EXPECT_TRUE(mesAppelsAppli.empty());
    // The whole series of links ends in exactly one page script, and the application has been
    // asked for nothing.
    EXPECT_EQ(CommencePar(maFenetre.appels, "ExecuteJavaScript:16:afficherPage("), 1u);

    // A valid language, to show that the silence above came from the values and not from the kind
    // of link.
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienLangue, {{UniChaine(u"langue"), UniChaine(u"2")}})));
    EXPECT_EQ(mesAppelsAppli, (std::vector<std::string>{"AfficheEtatDictionnaires:16:-:montre"}));
}

TEST_F(PageRecherche, UnEtatSimilaireGardeOptionsEtTriEtCherche_UnEtatIdentiqueGardeLaPage) {
    Cherche(Criteres(u"re", 0));
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienTri, {{UniChaine(u"tri"), UniChaine(u"longueur")},
                                                                {UniChaine(u"ordre"), UniChaine(u"desc")}})));
    Termine();
    // States are given up with Relache and not with delete, hence the deleter; it also covers the
    // early exit of the ASSERT below.
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait*)> etat(maPage->CreeEtat(), [](EtatAbstrait* e) { e->Relache(); });
    auto* recherche = dynamic_cast<EtatRecherche*>(etat.get());
    ASSERT_NE(recherche, nullptr);

    // Identical: the page shown stays, no new search.
    const UniChaine xml = maPage->DonneXML();
    maFenetre.appels.clear();
    maPage->RetablisEtat(etat.get());
    EXPECT_FALSE(maPage->EstARafraichir());
    EXPECT_EQ(maPage->DonneXML(), xml);
    // Lets whatever the restoration may have queued finish before the page is changed for the
    // second half.
    Termine();

    // Similar (another value): the sort, the kept option and the request options stay; it searches anew.
    const_cast<CtrlRecherche::OptionsAffichage&>(maPage->DonneOptionsAffichage())[UniChaine(u"9991")] = UniChaine(u"x");
    // Changed on the page after the state was made, so that the 0 found after the restoration can
    // be recognised as the page's own value.
    EXPECT_TRUE(maPage->TraiteLien(RRA::DonneLien(RRA::kLienOptionRequete, {{rdico::AccepteNonAlpha, UniChaine(u"faux")}})));
    // Changing the value from "re" to "ch" while keeping the same kind of criterion is what makes
    // the state similar instead of identical.
    recherche->MetsRequete(Criteres(u"ch", 0));
    // With the sort removed from the state, the "longueur" checked below can only come from the
    // page.
    recherche->DonneOptionsAffichage().Supprime(kOptionAffichageRATriAppliquay);
    maPage->RetablisEtat(etat.get());
    EXPECT_TRUE(maPage->EstARafraichir());
    EXPECT_EQ(*maPage->DonneOptionsAffichage().Trouve(kOptionAffichageRATriAppliquay), UniChaine(u"longueur"));
    EXPECT_EQ(*maPage->DonneOptionsAffichage().Trouve(kOptionAffichageRAOrdreTri), UniChaine(u"desc"));
    EXPECT_EQ(*maPage->DonneOptionsAffichage().Trouve(UniChaine(u"9991")), UniChaine(u"x"));
    EXPECT_EQ(*maPage->DonneOptionsRequete().Trouve(rdico::AccepteNonAlpha), 0u);
    // The criteria are the part that does come from the state; the comparison is by content, since
    // the two groups are different objects.
    EXPECT_TRUE(CriteresEgaux(maPage->DonneCriteres(), Criteres(u"ch", 0)));
    Termine();
}

TEST(EtiquettesRecherche, EnteteDesResultats) {
    FenetreNotee fenetre;
    ListeEssai liste(kFormes);
    // Derived only to reach the setter of the count, so that the labels can be checked for any
    // number without running a search. The list is declared before the page because the executor's
    // function refers to it.
    struct Page : CtrlRecherche {
        using CtrlRecherche::CtrlRecherche;
        void Compte(int n) { MetsNbResultats(n); }
    } page(&fenetre, std::make_shared<CtrlRechercheAvancee>([&](eLangue) { return liste.Index(); }));
    // With true the label leaves the number out and no count has been set yet; with false the
    // wording below follows the count: none for 0, singular for 1, plural for 3.
    EXPECT_EQ(CtrlRecherche::DonneEtiquetteResultats(&page, true).EnUTF8(), "résultats");
    page.Compte(0);
    EXPECT_EQ(CtrlRecherche::DonneEtiquetteResultats(&page, false).EnUTF8(), "Aucun résultat");
    page.Compte(1);
    EXPECT_EQ(CtrlRecherche::DonneEtiquetteResultats(&page, false).EnUTF8(), "1 résultat");
    page.Compte(3);
    EXPECT_EQ(CtrlRecherche::DonneEtiquetteResultats(&page, false).EnUTF8(), "3 résultats");
    // Here the number is passed directly: 0 gives an empty text, 1 a phrase with its article, 2
    // the plural without one.
    EXPECT_EQ(CtrlRecherche::DonneEtiquetteCriteres(0).EnUTF8(), "");
    EXPECT_EQ(CtrlRecherche::DonneEtiquetteCriteres(1).EnUTF8(), "le critère suivant :");
    EXPECT_EQ(CtrlRecherche::DonneEtiquetteCriteres(2).EnUTF8(), "critères suivants :");
    // The count is still 3 from above, hence the plural; setting it to 1 afterwards changes the
    // agreement of the participle. Only the end of the text is compared.
    EXPECT_TRUE(CtrlRecherche::DonneEtiquetteObtenus(&page, false, kFrancais).EnUTF8().ends_with("obtenus avec"));
    page.Compte(1);
    EXPECT_TRUE(CtrlRecherche::DonneEtiquetteObtenus(&page, false, kFrancais).EnUTF8().ends_with("obtenu avec"));
}

// ---------------------------------------------------------------------------------------------------
// Mends

// The search works on the criteria as they were when it was asked for, whatever the page does meanwhile.
TEST_F(PageRecherche, LaRechercheTravailleSurUneCopieDesCriteresEtDesOptions) {
    Barriere barriere;
    monExecuteur->MetsAuDepartEssai([&] { barriere.Attends(); });
    maPage->MetsRequete(Criteres(u"re", 8));
    ASSERT_TRUE(maPage->Rafraichis());
    // The search has been launched but is held before its work, the moment at which reading the
    // page's live objects would show in the result.
    barriere.AttendsArrivees(1);
    // The page view edits the criteria's own objects and the options while it runs.
    auto groupe = std::dynamic_pointer_cast<CritereGroupeRechercheAvancee>(maPage->DonneCriteres());
    ASSERT_NE(groupe, nullptr);
    // The cast gives the page's own group, not a copy, so this edit reaches every holder of that
    // object.
    groupe->Remplis(UniChaine(u"ch"), 1);
    const_cast<CtrlRecherche::OptionsRequete&>(maPage->DonneOptionsRequete())[rdico::MalgrayAccent] = 0;
    barriere.Ouvre();
    Termine();
    // Only the criteria as asked give 4. The beginning "ch" matches three forms, chat, chien and
    // chine, and none of them has eight letters.
    EXPECT_EQ(maPage->DonneResultats().NbTotalResultat(), 4);
}

// Destroyed while its search runs, and after it posted its completion: nothing reaches the window.
TEST_F(PageRecherche, DetruiteEnPleineRechercheElleNeLaisseRienDerriere) {
    // Round 0 destroys the page with its search just released from the barrier; round 1 destroys
    // it when the computing is over and only the completion is waiting.
    for (int tour = 0; tour < 2; ++tour) {
        Barriere barriere;
        maPage->MetsRequete(Criteres(u"re", 0));
        if (tour == 0) {
            monExecuteur->MetsAuDepartEssai([&] { barriere.Attends(); });
            ASSERT_TRUE(maPage->Rafraichis());
            barriere.AttendsArrivees(1);
            // Opened before the page is destroyed: a destruction that waited for the running
            // search would never end with the barrier closed.
            barriere.Ouvre();
        } else {
            ASSERT_TRUE(maPage->Rafraichis());
            maPage->AttendsCalculs(); // its completion waits on the main queue
            // A user's stop lets a completion through: only the handle tells it the page is gone.
            maPage->InterromptRechercheParUtilisateur();
        }
        // Cleared just before the destruction, so that any call found afterwards comes from work
        // the page left behind.
        maFenetre.appels.clear();
        maPage.reset();
        // Runs what is still posted to the main queue; without it a late completion would go
        // unnoticed in this test and turn up in a later one.
        sdd::FileOperations::Principale().AttendsFin();
        EXPECT_TRUE(maFenetre.appels.empty()) << tour;
        // The hook refers to this round's barrier, which disappears at the end of the loop body,
        // while the executor is kept for the next page.
        monExecuteur->MetsAuDepartEssai({});
        maPage = std::make_unique<CtrlRecherche>(&maFenetre, monExecuteur);
    }
}

// Destroyed while page requests wait on the shared queue and a page is posted.
TEST_F(PageRecherche, DetruiteEnPleinePageElleNeLaisseRienDerriere) {
    Cherche(Criteres(u"re", 0));
    // Repeated because the outcome depends on how the threads interleave. Even rounds destroy the
    // page with requests possibly still queued, odd rounds once they are computed and what they
    // posted is waiting.
    for (int tour = 0; tour < 20; ++tour) {
        Barriere barriere;
        // Holds the queue so that the five requests, for pages 1 to 5, pile up behind the block
        // before the page goes.
        maPage->DonneFilePage().LanceBlocOperation([&] { barriere.Attends(); });
        barriere.AttendsArrivees(1);
        for (int i = 0; i < 5; ++i)
            maPage->TraiteLien(RRA::DonneLien(RRA::kLienPage, {{UniChaine(u"page"), UniChaine::DepuisNombre(i + 1)}}));
        barriere.Ouvre();
        // In odd rounds the requests are done with, and what remains is on the main queue, which
        // AttendsFin empties after the destruction.
        if (tour % 2)
            maPage->AttendsCalculs();
        maFenetre.appels.clear();
        maPage.reset();
        sdd::FileOperations::Principale().AttendsFin();
        EXPECT_TRUE(maFenetre.appels.empty()) << tour;
        maPage = std::make_unique<CtrlRecherche>(&maFenetre, monExecuteur);
        // The new page has no results of its own, and the paging links of the next round need some
        // to lay out.
        Cherche(Criteres(u"re", 0));
    }
}

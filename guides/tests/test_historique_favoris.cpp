// The guides' history kept between runs, its states, and the favourite articles in the settings.

#include "GuidesEssai.h"

#include "fondation/IListeObserver.h"
#include "fondation/SerialisationEtat.h"
#include "fondrel/Adaptateur.h"
#include "guides/EtatGuides.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using guides_essai::GuidesEssai;
using guides_essai::Id;

// Counts notices in the test's own variable, so the total can be read without going through the
// observer.
class ObservateurListe : public IListeObserver {
public:
    explicit ObservateurListe(int& compte) : monCompte(compte) {}
    void ListeAChange() override { ++monCompte; }

private:
    int& monCompte;
};

// ---- History

TEST_F(GuidesEssai, UnHistoriqueAvecResultatsRelitLesArticlesSansResultat) {
    std::vector<std::uint64_t> articles;
    {
        // The block ends this controller before the next one is built. The history passes from one
        // to the other through the settings object they share.
        const auto ctrl = Controleur(6);
        ctrl->ChercheArticles(UniChaine(u"zébu"));
        const auto premier = *ctrl->DonneResultats().begin();
        ctrl->AfficheResultat(premier, 1);
        ctrl->MetsChaineRecherchee(UniChaine(u"zébu"));
        // Leaving the hit's page is what puts it in the history; the search text is set just
        // before, so that the entry carries it.
        ctrl->AfficheArticle(Id(1, 1001), UniChaine());
        ctrl->SauvegardeHistorique();
        for (const EtatAbstrait* etat : ctrl->DonneHistorique().DonneEtatsVisites())
            articles.push_back(static_cast<const EtatGuides*>(etat)->DonneIdArticle());
        ASSERT_NE(std::find(articles.begin(), articles.end(), Id(1, 40)), articles.end()) << "le résultat";
    }
    const auto relu = Controleur(6);
    std::vector<std::uint64_t> relus;
    for (const EtatAbstrait* etat : relu->DonneHistorique().DonneEtatsVisites()) {
        const auto* guides = dynamic_cast<const EtatGuides*>(etat);
        ASSERT_TRUE(guides);
        // The hit itself is not saved, so a state read back holds the article alone.
        EXPECT_FALSE(guides->DonneResultat());
        relus.push_back(guides->DonneIdArticle());
    }
    EXPECT_EQ(relus, articles);
    // The state of the hit is "zébu"'s, and shows its rule's first article.
    auto* etatResultat = static_cast<EtatGuides*>(relu->DonneHistorique().DonneEtatsVisites()[1]);
    EXPECT_EQ(etatResultat->DonneChaineRecherchee().EnUTF8(), "zébu");
    EXPECT_EQ(etatResultat->DonneMot().EnUTF8(), "Pluriel des noms");
    EXPECT_EQ(etatResultat->DonneOuvrage().EnUTF8(), "Grammaire");
    // Without a hit to restore, the controller shows the entry as an ordinary article, which is
    // why estSurRecherche ends up false.
    relu->RetablisEtat(etatResultat);
    EXPECT_FALSE(relu->DonneResultatCourant());
    EXPECT_EQ(relu->DonneIdArticleCourant(), Id(1, 40));
    EXPECT_FALSE(prefs->DonneGuides().estSurRecherche);
}

TEST_F(GuidesEssai, DeuxVisitesDUnArticleSontDeuxEntreesDeuxEtatsDUneRegleSontEquivalents) {
    EtatGuides a, b;
    a.MetsIdArticle(Id(1, 12));
    b.MetsIdArticle(Id(1, 12));
    // The same article on both sides is not enough: equivalence needs a hit in the state that is
    // asked. Repeated visits to an article therefore stay separate entries.
    EXPECT_FALSE(a.EstEquivalent(b)) << "sans résultat, aucun état n’est équivalent";

    const auto ctrl = Controleur(6);
    ctrl->ChercheArticles(UniChaine(u"zébu"));
    const auto premier = *ctrl->DonneResultats().begin();
    ctrl->AfficheResultat(premier, 1);
    // Each call hands over a reference that the caller must give back, hence the two Relache
    // below.
    EtatAbstrait* un = ctrl->DonneEtatCourant();
    EtatAbstrait* deux = ctrl->DonneEtatCourant();
    EXPECT_TRUE(un->EstEquivalent(*deux));
    // A hit state and an article state of its article.
    EtatGuides article;
    // The assignment brings over the article and the hit; removing the hit afterwards leaves the
    // article in place.
    article = *static_cast<EtatGuides*>(un);
    article.MetsResultat(nullptr);
    // The comparison is not symmetric: the state with a hit accepts the plain article state, and
    // the reverse is false. Swapping the operands in a caller changes the answer.
    EXPECT_TRUE(un->EstEquivalent(article));
    EXPECT_FALSE(article.EstEquivalent(*un));
    un->Relache();
    deux->Relache();

    // The same article visited twice, another in between.
    const auto visites = Controleur(2);
    // An entry is made when a page is left: starting from 1101, the history receives 1101, 12, 40,
    // 12, while the last 40 stays on screen. That gives the two entries for 12.
    for (int numero : {12, 40, 12, 40})
        visites->AfficheArticle(Id(1, numero), UniChaine());
    int douze = 0;
    for (const EtatAbstrait* etat : visites->DonneHistorique().DonneEtatsVisites())
        douze += static_cast<const EtatGuides*>(etat)->DonneIdArticle() == Id(1, 12);
    EXPECT_GE(douze, 2);
}

TEST_F(GuidesEssai, UnEtatCopieGardeSesChampsEtPartageLeResultat) {
    const auto ctrl = Controleur(2);
    ctrl->ChercheArticles(UniChaine(u"zébu"));
    ctrl->AfficheResultat(*ctrl->DonneResultats().begin(), 1);
    // Set before the state is taken, since the state records the scroll position of that moment.
    // 42.5 is exact in binary, so plain equality is enough.
    ctrl->MetsDefilement(42.5);
    auto* etat = static_cast<EtatGuides*>(ctrl->DonneEtatCourant());
    EtatGuides copie;
    copie = *etat;
    EXPECT_EQ(copie.DonneResultat(), etat->DonneResultat());
    EXPECT_EQ(copie.DonneDefilementVertical(), 42.5);
    EXPECT_EQ(copie.DonneIdArticle(), etat->DonneIdArticle());
    EXPECT_EQ(copie.DonneMot(), etat->DonneMot());
    // The reference count is not copied: the copy keeps its own count of 1, whatever the
    // original's is.
    EXPECT_EQ(copie.DonneCompteReferences(), 1u);
    // Its saved form: the two keys, then the base's.
    const std::string texte = SerialiseEtatUTF8(copie);
    EXPECT_NE(texte.find("<EtatGuides><chaineRecherchee"), std::string::npos) << texte;
    EXPECT_LT(texte.find("<EtatGuides>"), texte.find("<EtatAbstrait>")) << texte;
    // Language, underscore, number: French article 40, which the search for "zébu" ranks first.
    EXPECT_NE(texte.find("<IdArticle>1_40</IdArticle>"), std::string::npos) << texte;
    etat->Relache();
}

// Saved texts are untrusted: damaged ones are skipped, the others load.
TEST_F(GuidesEssai, DesTextesAleatoiresOuTronquesSontIgnores) {
    EtatGuides bon;
    bon.MetsIdArticle(Id(1, 12));
    const std::string texte = SerialiseEtatUTF8(bon);
    std::vector<UniChaine> textes{UniChaine::DepuisUTF8(texte)};
    // The fixed seed gives the same damaged texts on each run, so a failure can be reproduced.
    std::mt19937 alea(7);
    for (int i = 0; i < 40; ++i) {
        // Up to 79 characters, drawn from the space (32) to 125, which is printable ASCII without
        // the tilde.
        std::string bruit(alea() % 80, ' ');
        for (char& c : bruit)
            c = static_cast<char>(' ' + alea() % 94);
        textes.push_back(UniChaine::DepuisUTF8(bruit));
        // The length is taken modulo the size, so the cut lies between 0 and size - 1 and at least
        // the last character is lost.
        textes.push_back(UniChaine::DepuisUTF8(texte.substr(0, alea() % texte.size())));
    }
    textes.push_back(UniChaine::DepuisUTF8(texte));
    prefs->DonneGuides().histEtats = textes;
    // Negative values, 3000 and the smallest 32-bit integer must not stop the construction either.
    prefs->DonneGuides().histFleches = {0, 5, -81, 3000, INT32_MIN};
    const auto ctrl = Controleur(2);
    // Of the 82 texts, 80 are noise or cut short. The whole ones stand first and last, which shows
    // that loading goes on past the damaged ones.
    ASSERT_EQ(ctrl->DonneHistorique().DonneEtatsVisites().size(), 2u);
    for (const EtatAbstrait* etat : ctrl->DonneHistorique().DonneEtatsVisites())
        EXPECT_EQ(static_cast<const EtatGuides*>(etat)->DonneIdArticle(), Id(1, 12));
}

// ---- Favourites

TEST_F(GuidesEssai, AjouterDeuxFoisGardeUneEntreeEtNeSauveQuUneFois) {
    const auto ctrl = Controleur(6);
    int avis = 0;
    ctrl->MetsObservateurListe(new ObservateurListe(avis));
    // The count starts after the construction, so writes made while loading are left out.
    const int ecritures = prefs->ecritures;
    ctrl->AjouteAuxFavoris(Id(1, 12));
    // The article is already there: nothing is written and the observer is not told.
    ctrl->AjouteAuxFavoris(Id(1, 12));
    EXPECT_EQ(ctrl->DonneFavoris(), std::vector<IdArticle>{Id(1, 12)});
    EXPECT_EQ(prefs->ecritures, ecritures + 1);
    EXPECT_EQ(avis, 1);
    // Removing an absent one: nothing; toggling: always.
    ctrl->RetireDesFavoris(Id(2, 1001));
    EXPECT_EQ(prefs->ecritures, ecritures + 1);
    EXPECT_EQ(avis, 1);
    ctrl->BasculeFavori(Id(1, 12));
    ctrl->BasculeFavori(Id(2, 3001));
    EXPECT_EQ(ctrl->DonneFavoris(), std::vector<IdArticle>{Id(2, 3001)});
    // One write for the addition and one for each of the two toggles, the first removing 12 and
    // the second adding 3001. The notices keep the same pace.
    EXPECT_EQ(prefs->ecritures, ecritures + 3);
    EXPECT_EQ(avis, 3);
    EXPECT_TRUE(ctrl->EstFavori(Id(2, 3001)));
}

TEST_F(GuidesEssai, LesAnciensFavorisDouzeEtQuaranteSontMigres) {
    // 999 is in no guide, so the migration must drop it; 12 and 40 exist in French alone and take
    // language 1.
    std::vector<std::uint32_t> anciens{12, 40, 999};
    Adaptateur1 racine{UniChaine()};
    // AjouteEnfant returns the child it was given, so the calls chain downwards. The leaf holds
    // the address of the vector, which must outlive the call that reads it.
    racine.AjouteEnfant(new Adaptateur1(UniChaine("favoris")))
        ->AjouteEnfant(new Adaptateur1(UniChaine("reglesFavorites"), &anciens));
    prefs->MetsValeur(&racine);

    const auto ctrl = Controleur(6);
    EXPECT_EQ(ctrl->DonneFavoris(), (std::vector<IdArticle>{Id(1, 12), Id(1, 40)}));
    std::vector<UniChaine> textes;
    Adaptateur1 lecture{UniChaine()};
    lecture.AjouteEnfant(new Adaptateur1(UniChaine("favoris")))
        ->AjouteEnfant(new Adaptateur1(UniChaine("reglesFavorites2"), &textes));
    // Reads the new key back from the settings: the migration must have been written there, not
    // just held by the controller.
    prefs->DonneValeur(&lecture);
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_EQ(IdArticle::Deserialise(textes[0]), Id(1, 12));
    EXPECT_EQ(IdArticle::Deserialise(textes[1]), Id(1, 40));
}

TEST_F(GuidesEssai, LOrdreDAjoutSurvitAuRechargement) {
    // Languages and numbers are deliberately out of order, so a sorted list would fail; the
    // section, 1100, shows that a favourite need not be an article.
    const std::vector<IdArticle> ordre{Id(2, 3004), Id(1, 40), Id(1, 1100), Id(1, 12)};
    {
        const auto ctrl = Controleur(6);
        for (IdArticle article : ordre)
            ctrl->AjouteAuxFavoris(article);
        ctrl->AjouteAuxFavoris(Id(1, 424242)); // kept until the next load, which drops it
    }
    // Reset before reopening: in a plain assignment the new object would load while the old one
    // still existed. The controller above is already gone, as its settings pointer requires.
    prefs.reset();
    prefs = OuvrePrefs();
    EXPECT_EQ(Controleur(6)->DonneFavoris(), ordre);
    // A language no longer served loses its favourites at loading.
    EXPECT_EQ(Controleur(2)->DonneFavoris(), (std::vector<IdArticle>{Id(1, 40), Id(1, 1100), Id(1, 12)}));
}

} // namespace

namespace {

using guides_essai::GuidesEssai;
using guides_essai::Id;

// A state of a language no longer served: the language stays, the article and its record follow.
TEST_F(GuidesEssai, RetablirUnEtatDUneLangueInactiveGardeLaLangue) {
    const auto ctrl = Controleur(2);
    EtatGuides etat;
    etat.MetsIdArticle(Id(2, 3002));
    ctrl->RetablisEtat(&etat);
    EXPECT_EQ(ctrl->DonneLangue(), 1);
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), 3002);
    // The record goes to the slot of the state's own language, 2, although the current language
    // stays 1.
    EXPECT_EQ(prefs->DonneGuides().articles[2].numero, 3002);
    EXPECT_TRUE(ctrl->DonneHistorique().DonneEtatsVisites().empty()) << "aucune entrée ajoutée";
    // Anything but a guides state is ignored.
    EtatAbstrait autre;
    // A state of the base class and a null pointer both leave the current article as it was.
    ctrl->RetablisEtat(&autre);
    ctrl->RetablisEtat(nullptr);
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), 3002);
}

} // namespace

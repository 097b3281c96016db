// The detection records: their packed fields, their filters and the proposals that share a word's data.

#include "lexivor/DetectionRegle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using lexivor::DetectionRegle;
using lexivor::DonneesDetection;
using lexivor::ListeFiltres;

namespace {

// Stand-ins for filters: only their addresses are kept.
const Prisme* FauxPrisme(int k) {
    // The array is static, so FauxPrisme(1) gives the same address at each call and the tests can
    // compare it with a later one. k has to stay between 0 and 3, the elements of the array.
    // Different values give different pointers, none of them null, and no test may read a Prisme
    // through them.
    alignas(8) static const std::uint64_t zone[4] = {};
    return reinterpret_cast<const Prisme*>(&zone[k]);
}

} // namespace

TEST(DonneesDetection, ChaqueChampCourtGardeSaValeurSansToucherLesAutres) {
    // Pairs one write with the read that must turn true because of it. On a fresh record every
    // read has to answer false, so the fields that start out true (erreur, peutNePlusSignaler) are
    // written to false and read through a negation.
    struct Cas {
        const char* nom;
        std::function<void(DonneesDetection&)> ecris;
        std::function<bool(const DetectionRegle&)> lis;
    };
    const std::vector<Cas> cas = {
        {"categorie", [](DonneesDetection& d) { d.categorie = kCategorieLangue; },
         [](const DetectionRegle& r) { return r.DonneCategorieMoteur() == kCategorieLangue; }},
        {"langue", [](DonneesDetection& d) { d.langue = kAnglais; },
         [](const DetectionRegle& r) { return r.DonneLangue() == kAnglais; }},
        {"genre", [](DonneesDetection& d) { d.genre = 4; },
         [](const DetectionRegle& r) { return r.DonneGenre() == 4; }},
        {"bitsIdentite", [](DonneesDetection& d) { d.bitsIdentite = 0xFF; },
         [](const DetectionRegle& r) { return r.DonneBitsIdentite() == 0xFFu; }},
        {"etendGauche", [](DonneesDetection& d) { d.etendGauche = true; },
         [](const DetectionRegle& r) { return r.EtendAGauche(); }},
        {"etendDroite", [](DonneesDetection& d) { d.etendDroite = true; },
         [](const DetectionRegle& r) { return r.EtendADroite(); }},
        {"horsDictionnaire", [](DonneesDetection& d) { d.horsDictionnaire = true; },
         [](const DetectionRegle& r) { return r.EstHorsDictionnaire(); }},
        {"erreur", [](DonneesDetection& d) { d.erreur = false; },
         [](const DetectionRegle& r) { return !r.EstErreur(); }},
        {"espacement", [](DonneesDetection& d) { d.espacement = true; },
         [](const DetectionRegle& r) { return r.EstEspacement(); }},
        {"convention", [](DonneesDetection& d) { d.convention = true; },
         [](const DetectionRegle& r) { return r.EstConvention(); }},
        {"vocabulaire", [](DonneesDetection& d) { d.vocabulaire = true; },
         [](const DetectionRegle& r) { return r.EstVocabulaire(); }},
        {"variante", [](DonneesDetection& d) { d.variante = true; },
         [](const DetectionRegle& r) { return r.EstVariante(); }},
        {"peutNePlusSignaler", [](DonneesDetection& d) { d.peutNePlusSignaler = false; },
         [](const DetectionRegle& r) { return !r.PeutNePlusSignaler(); }},
        {"proposeDicoPerso", [](DonneesDetection& d) { d.proposeDicoPerso = true; },
         [](const DetectionRegle& r) { return r.ProposeDicoPerso(); }},
        {"proposeDicoPersoBis", [](DonneesDetection& d) { d.proposeDicoPersoBis = true; },
         [](const DetectionRegle& r) { return r.ProposeDicoPersoBis(); }},
        {"analysePartielle", [](DonneesDetection& d) { d.analysePartielle = true; },
         [](const DetectionRegle& r) { return r.EstAnalysePartielle(); }},
        {"secondaire", [](DonneesDetection& d) { d.secondaire = true; },
         [](const DetectionRegle& r) { return r.Donnees().secondaire; }},
        {"aCorrection", [](DonneesDetection& d) { d.aCorrection = true; },
         [](const DetectionRegle& r) { return r.DonneCorrection() != nullptr; }},
        {"jointure",
         [](DonneesDetection& d) {
             // EstJointure is reached through DonneCorrection, which stays null until aCorrection
             // is set. This case therefore needs both fields, and it makes the read of the case
             // before it true as well.
             d.jointure = true;
             d.aCorrection = true;
         },
         [](const DetectionRegle& r) { return r.DonneCorrection() && r.DonneCorrection()->EstJointure(); }},
    };
    // Tries each write against each read: a fresh record takes one write, then all the reads run
    // on it. A field that overlapped another would show up as a second read answering true.
    for (std::size_t k = 0; k < cas.size(); ++k) {
        DonneesDetection d = lexivor::NouvelleDetection(1, kCategorieOrthographe, 7);
        // These wider fields are filled before the write under test, so that a write spilling over
        // into them is caught by the four checks at the end of the loop.
        d.jetonFin = 9;
        d.idRangee = 123456;
        d.drapeaux = DetectionMoteur::kDrapeauIncertain;
        cas[k].ecris(d);
        const DetectionRegle r(std::move(d));
        // Only the read paired with the write may answer true, except in the last row: with 19
        // cases, k = 18 (jointure) also turns on read 17 (aCorrection). The condition counts on
        // those two cases staying last and in that order, so new cases go before them.
        for (std::size_t autre = 0; autre < cas.size(); ++autre)
            EXPECT_EQ(cas[autre].lis(r), autre == k || (k == cas.size() - 1 && autre == k - 1))
                << cas[k].nom << " written, " << cas[autre].nom << " read";
        EXPECT_EQ(r.DonneJeton(), 7) << cas[k].nom;
        EXPECT_EQ(r.DonneJetonFin(), 9) << cas[k].nom;
        EXPECT_EQ(r.DonneIdRangee(), 123456) << cas[k].nom;
        EXPECT_EQ(r.DonneDrapeaux(), std::uint32_t{DetectionMoteur::kDrapeauIncertain}) << cas[k].nom;
    }
}

TEST(DonneesDetection, LesChampsRaresSuiventLesCopies) {
    DonneesDetection d = lexivor::NouvelleDetection(4, kCategorieStyle, 0);
    d.filtre = FauxPrisme(0);
    EXPECT_EQ(d.ArticleGuide(), 0u);
    EXPECT_EQ(d.FiltreSecondaire(), nullptr);
    const DetectionRegle sans(d);
    EXPECT_EQ(sans.DonneArticleGuide(), 0u);
    // The data hold no secondary filter, yet the detection answers with the main one: the fallback
    // belongs to DetectionRegle and not to DonneesDetection, whose own accessor returned null
    // above.
    EXPECT_EQ(sans.DonneFiltreSecondaire(), FauxPrisme(0));

    // The value needs all 64 bits, so keeping only 32 of them would be noticed.
    d.MetsArticleGuide(0xFEDCBA9876543210u);
    d.MetsFiltreSecondaire(FauxPrisme(1));
    // The copy is taken once the rare fields are filled, then changed alone. The original must
    // keep its long number, which shows that the two do not share these fields, while the copy
    // must still carry the filter it took over.
    DonneesDetection copie = d;
    copie.MetsArticleGuide(7);
    const DetectionRegle avec(std::move(d));
    EXPECT_EQ(avec.DonneArticleGuide(), 0xFEDCBA9876543210u);
    EXPECT_EQ(avec.DonneFiltreSecondaire(), FauxPrisme(1));
    EXPECT_EQ(copie.ArticleGuide(), 7u);
    EXPECT_EQ(copie.FiltreSecondaire(), FauxPrisme(1));
}

TEST(ListeFiltres, GardeUnFiltrePlusieursOuAucun) {
    struct Cas {
        std::vector<const Prisme*> filtres;
    };
    // A list of one null filter is not an empty list: it has size 1 and must compare equal to
    // {nullptr}. The last case adds a duplicate, which must be kept, giving size 3.
    for (const Cas& c : {Cas{{}}, Cas{{FauxPrisme(1)}}, Cas{{nullptr}}, Cas{{FauxPrisme(0), FauxPrisme(2)}},
                         Cas{{nullptr, FauxPrisme(3), FauxPrisme(3)}}}) {
        ListeFiltres liste;
        for (const Prisme* f : c.filtres)
            liste.push_back(f);
        EXPECT_EQ(liste.size(), c.filtres.size());
        EXPECT_EQ(liste.empty(), c.filtres.empty());
        EXPECT_TRUE(liste == c.filtres);
        // The copy is made before the clear and checked after it, so it must hold its own elements
        // whatever happens to the source.
        const ListeFiltres copie = liste;
        liste.clear();
        EXPECT_TRUE(liste.empty());
        EXPECT_TRUE(copie == c.filtres);
        std::vector<const Prisme*> ajoutes = {FauxPrisme(2)};
        ajoutes.insert(ajoutes.end(), copie.begin(), copie.end());
        EXPECT_EQ(ajoutes.size(), c.filtres.size() + 1);
    }
}

// One record is changed step by step, and a detection is built from it at each step. The first two
// are built from copies, so the later changes to d do not reach them; only the last one takes d
// over.
TEST(DetectionRegle, LesFiltresDUneDetectionVontAvantSonFiltreSeul) {
    DonneesDetection d = lexivor::NouvelleDetection(4, kCategorieStyle, 0);
    d.filtre = FauxPrisme(1);
    const DetectionRegle seul(d);
    // A list holding just a null still wins over the single filter: the answer is {nullptr} and
    // not FauxPrisme(1). What decides is whether the list has elements, not whether they are null.
    d.Filtres() = {nullptr};
    const DetectionRegle filtreNul(d);
    d.Filtres() = {FauxPrisme(2), FauxPrisme(3)};
    const DetectionRegle deux(std::move(d));
    std::vector<const Prisme*> filtres;
    seul.DonneFiltres(filtres);
    EXPECT_EQ(filtres, std::vector<const Prisme*>{FauxPrisme(1)});
    filtres.clear();
    filtreNul.DonneFiltres(filtres);
    EXPECT_EQ(filtres, std::vector<const Prisme*>{nullptr});
    filtres.clear();
    deux.DonneFiltres(filtres);
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments. The one-element lists above do without them.
    EXPECT_EQ(filtres, (std::vector<const Prisme*>{FauxPrisme(2), FauxPrisme(3)}));
}

TEST(DetectionRegle, UnePropositionPartageLesDonneesDuMotEtSurvitALui) {
    DonneesDetection d = lexivor::NouvelleDetection(1, kCategorieOrthographe, 2);
    d.horsDictionnaire = true;
    d.texteOriginal = UniChaine(u"chatt");
    d.description = UniChaine(u"Le mot « chatt » ne figure pas dans les dictionnaires.");
    // The word lives on the heap so that it can be destroyed in the middle of the test, while its
    // proposals are still in use.
    auto mot = std::make_unique<DetectionRegle>(std::move(d));
    EXPECT_EQ(mot->DonneCorrection(), nullptr);
    EXPECT_TRUE(mot->EstHorsDictionnaire());

    const DetectionRegle proposition(*mot, UniChaine(u"chat"));
    // An empty replacement is still a correction: DonneCorrection must be non-null here, whereas
    // the word itself, which has none, returns null.
    const DetectionRegle vide(*mot, UniChaine());
    // The title is set after the proposals were built. Reading it through one of them proves that
    // they share the word's data instead of holding a copy made at construction.
    mot->Donnees().titre = UniChaine(u"Mot inconnu");
    EXPECT_EQ(proposition.DonneTitre(), UniChaine(u"Mot inconnu"));
    mot.reset();

    // The word was marked as out of the dictionary, but the proposal is not: this flag is not
    // taken from the word, unlike the description and the title.
    EXPECT_FALSE(proposition.EstHorsDictionnaire());
    ASSERT_NE(proposition.DonneCorrection(), nullptr);
    EXPECT_EQ(proposition.DonneCorrection()->DonneTexte(), UniChaine(u"chat"));
    EXPECT_FALSE(proposition.DonneCorrection()->EstRestauration());
    EXPECT_EQ(proposition.DonneDescription(),
              UniChaine(u"Le mot « chatt » ne figure pas dans les dictionnaires."));
    ASSERT_NE(vide.DonneCorrection(), nullptr);
    EXPECT_TRUE(vide.TexteCorrige().EstVide());
}

TEST(DetectionRegle, LaCorrectionAppliqueeRendLeTexteOriginal) {
    DonneesDetection d = lexivor::NouvelleDetection(2, kCategorieTypographie, 0);
    d.texteOriginal = UniChaine(u" :");
    d.texteCorrige = UniChaine(u"\u00A0:");
    d.aCorrection = true;
    DetectionRegle r(std::move(d));
    // The pointer is taken before the detection is marked as applied and read again afterwards.
    // The same correction object must then give the original text, a plain space before the colon,
    // in place of the no-break space.
    const CorrectionMoteur* correction = r.DonneCorrection();
    ASSERT_NE(correction, nullptr);
    EXPECT_EQ(correction->DonneTexte(), UniChaine(u"\u00A0:"));
    r.MetsAppliquee(true);
    EXPECT_TRUE(correction->EstRestauration());
    EXPECT_EQ(correction->DonneTexte(), UniChaine(u" :"));
}

TEST(TextePartage, LesCopiesPartagentLeTexteEtLeVideResteVide) {
    const lexivor::TexteDetection vide(UniChaine{});
    EXPECT_TRUE(vide.EstVide());
    EXPECT_TRUE(vide.Texte().EstVide());
    lexivor::TexteDetection a(UniChaine(u"Espaces doubles"));
    const lexivor::TexteDetection b = a;
    // Compares addresses and not contents: two equal strings stored apart would fail here.
    EXPECT_EQ(&a.Texte(), &b.Texte());
    lexivor::TexteDetection c;
    // The source of the move must end up empty, while b, which shared the text with it, keeps its
    // own hold on it.
    c = std::move(a);
    EXPECT_TRUE(a.EstVide());
    EXPECT_TRUE(c == b);
    c = c;
    EXPECT_EQ(c.Texte(), UniChaine(u"Espaces doubles"));
    const lexivor::IdentifiantPartage regle("fr.typo.espaces-doubles");
    EXPECT_EQ(regle.Texte(), "fr.typo.espaces-doubles");
}

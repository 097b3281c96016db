// The word cache of a language and the personal words.

#include "EnvironnementMoteur.h"

#include "lexivor/CacheMots.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/MotsPersonnels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using lexivor::CacheMots;
using namespace std::chrono_literals;

namespace {

class Cache : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(monModules.EstCharge());
        monCache = CacheMots::Pour(kFrancais);
        ASSERT_NE(monCache, nullptr);
    }

    essai::ModulesMoteur monModules;
    std::shared_ptr<CacheMots> monCache;
};

} // namespace

TEST_F(Cache, UnMotNEstVerifieQuUneFois) {
    const auto avant = monCache->DonneNombreVerifications();
    const auto a = monCache->Cherche(u"chats");
    const auto b = monCache->Cherche(u"chats");
    EXPECT_EQ(monCache->DonneNombreVerifications(), avant + 1);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->correct);
    EXPECT_EQ(a->lemme, UniChaine("chat"));
    EXPECT_EQ(a->classe, kClasseNom);
    // Typographic and straight apostrophes are one key.
    monCache->Cherche(u"aujourd'hui");
    const auto c = monCache->Cherche(u"aujourd\u2019hui");
    EXPECT_EQ(monCache->DonneNombreVerifications(), avant + 2);
    EXPECT_TRUE(c->correct);
    const auto inconnu = monCache->Cherche(u"chatt");
    EXPECT_FALSE(inconnu->correct);
    EXPECT_TRUE(inconnu->drapeauxAnalex & InterfaceAnalex_MotResultat::kMotInconnu);
    EXPECT_EQ(monCache->DonneTaille(), 3u);
    // A word too long for a thread's own copies is found in the shared cache each time, still checked
    // once.
    const auto long1 = monCache->Cherche(u"anticonstitutionnellement");
    const auto long2 = monCache->Cherche(u"anticonstitutionnellement");
    EXPECT_EQ(monCache->DonneNombreVerifications(), avant + 4);
    EXPECT_EQ(long1, long2);
    // The same cache while the module stays loaded.
    EXPECT_EQ(CacheMots::Pour(kFrancais), monCache);
    EXPECT_EQ(CacheMots::Pour(kLangueIndefinie), nullptr);
}

TEST_F(Cache, UnFilQuiOublieSesCopiesRetrouveLesMemesEntrees) {
    // A worker out of work drops its own copies: the words come back from the shared cache, the
    // same entries, never checked again.
    const auto chats = monCache->Cherche(u"chats");
    const auto inconnu = monCache->Cherche(u"chatt");
    const auto verifications = monCache->DonneNombreVerifications();
    CacheMots::OublieMemoFil();
    CacheMots::OublieMemoFil(); // nothing left to drop
    EXPECT_EQ(monCache->Cherche(u"chats"), chats);
    EXPECT_EQ(monCache->Cherche(u"chatt"), inconnu);
    EXPECT_EQ(monCache->Cherche(u"chats"), chats); // from the thread's copy again
    EXPECT_EQ(monCache->DonneNombreVerifications(), verifications);
}

TEST_F(Cache, PlusieursFilsVerifientChaqueMotUneFois) {
    std::vector<std::u16string> mots;
    for (int i = 0; i < 200; ++i)
        mots.push_back(u"mot" + UniChaine::DepuisNombre(i).u16());
    const auto avant = monCache->DonneNombreVerifications();
    std::vector<std::thread> fils;
    for (int f = 0; f < 8; ++f)
        fils.emplace_back([&] {
            for (const auto& mot : mots)
                monCache->Cherche(mot);
        });
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(monCache->DonneNombreVerifications(), avant + mots.size());
}

// Enough words that every drawer moves to a larger table while other threads read it: no word is
// lost or checked twice, and each thread gets the one entry of each word.
TEST_F(Cache, LesTiroirsGrandissentPendantLesLectures) {
    std::vector<std::u16string> mots;
    for (int i = 0; i < 4000; ++i)
        mots.push_back(u"tiroir" + UniChaine::DepuisNombre(i).u16());
    const auto avant = monCache->DonneNombreVerifications();
    const auto tailleAvant = monCache->DonneTaille();
    std::vector<std::vector<const lexivor::EntreeMot*>> vues(4, std::vector<const lexivor::EntreeMot*>(mots.size()));
    std::vector<std::thread> fils;
    for (std::size_t f = 0; f < vues.size(); ++f)
        fils.emplace_back([&, f] {
            // Each thread its own order: the ones ahead add, the others read meanwhile.
            for (std::size_t k = 0; k < mots.size(); ++k) {
                const std::size_t i = f % 2 ? mots.size() - 1 - k : k;
                vues[f][i] = monCache->Cherche(mots[i]).get();
            }
        });
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(monCache->DonneNombreVerifications(), avant + mots.size());
    EXPECT_EQ(monCache->DonneTaille(), tailleAvant + mots.size());
    for (std::size_t i = 0; i < mots.size(); ++i) {
        ASSERT_NE(vues[0][i], nullptr);
        for (std::size_t f = 1; f < vues.size(); ++f)
            ASSERT_EQ(vues[f][i], vues[0][i]) << i;
    }
}

TEST_F(Cache, LeMoteurNeVerifiePasDeuxFoisUnMotRepete) {
    // The English cache looked at is the American one's: the analysis must judge by it.
    essai::ReglageTemporaire variete(clesLing::kVarianteAnglais, ReglagesLinguistiques::kAnglaisAmericain);
    lexivor::essai::ClientCorrEssai client;
    auto moteur = CtrlCorr::CreeInstance(&client);
    const auto anglais = CacheMots::Pour(kAnglais);
    const auto avantFR = monCache->DonneNombreVerifications();
    const auto avantEN = anglais->DonneNombreVerifications();
    // Five different keys ("Le" and "le" differ), each checked once however often it comes; English
    // is asked only about the word French does not know ("voit").
    essai::Analyse(
        *moteur, client,
        UniChaine::DepuisUTF8("Le chat voit le chat et le chat. Le chat voit le chat et le chat."));
    EXPECT_EQ(monCache->DonneNombreVerifications() - avantFR, 5u);
    EXPECT_EQ(anglais->DonneNombreVerifications() - avantEN, 1u);
    essai::Analyse(*moteur, client, UniChaine::DepuisUTF8("Le chat voit le chat, et le chat voit."));
    EXPECT_EQ(monCache->DonneNombreVerifications() - avantFR, 5u);
    EXPECT_EQ(anglais->DonneNombreVerifications() - avantEN, 1u);
}

TEST_F(Cache, PropositionsFaitesEnArrierePlan) {
    std::vector<UniChaine> propositions;
    EXPECT_FALSE(monCache->DonneSuggestions(u"maisn", propositions)); // never asked
    ASSERT_TRUE(monCache->AttendsSuggestions(u"maisn", 10s, propositions));
    ASSERT_FALSE(propositions.empty());
    EXPECT_EQ(propositions.front(), UniChaine("maison"));
    EXPECT_LE(propositions.size(), lexivor::kNombreMaxSuggestions);
    std::vector<UniChaine> encore;
    EXPECT_TRUE(monCache->DonneSuggestions(u"maisn", encore));
    EXPECT_EQ(encore, propositions);
}

// A word shown to the user is made before the words asked earlier. Held back, twenty words are asked, the
// last one then as shown; once released, each background thread is stopped at its first notice (the
// other waits for it to end): the two words made first are the shown one and the first asked.
TEST_F(Cache, UnMotMontreEstProposeAvantCeuxDemandesAvantLui) {
    struct Relache {
        ~Relache() { CacheMots::RetiensSuggestions(false); }
    } relache;
    std::vector<std::u16string> mots;
    for (char16_t c = u'a'; c < u'a' + 20; ++c)
        mots.push_back(std::u16string(u"maisonq") + c);
    CacheMots::RetiensSuggestions(true);
    for (const std::u16string& mot : mots)
        monCache->DemandeSuggestions(mot);
    monCache->DemandeSuggestionsUrgentes(mots.back());

    const auto faits = [&] {
        std::vector<std::u16string> sortie;
        std::vector<UniChaine> propositions;
        for (const std::u16string& mot : mots)
            if (monCache->DonneSuggestions(mot, propositions))
                sortie.push_back(mot);
        return sortie;
    };
    std::mutex mutex;
    std::condition_variable signal;
    bool premier = true;
    bool vu = false;
    std::vector<std::u16string> premiers;
    {
        CacheMots::Abonnement abonnement([&] {
            std::unique_lock verrou(mutex);
            if (!std::exchange(premier, false))
                return;
            // The other thread makes the word it took meanwhile, then waits on this notice.
            const auto limite = std::chrono::steady_clock::now() + 10s;
            while (faits().size() < 2 && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(1ms);
            premiers = faits();
            vu = true;
            signal.notify_all();
        });
        CacheMots::RetiensSuggestions(false);
        std::unique_lock verrou(mutex);
        ASSERT_TRUE(signal.wait_for(verrou, 30s, [&] { return vu; }));
    }
    ASSERT_EQ(premiers.size(), 2u);
    EXPECT_NE(std::find(premiers.begin(), premiers.end(), mots.back()), premiers.end()) << "le mot montré attend";
    EXPECT_NE(std::find(premiers.begin(), premiers.end(), mots.front()), premiers.end());
}

TEST(MotsPersonnels, FormesAccepteesEtVersion) {
    lexivor::MotsPersonnels mots;
    const auto v0 = mots.DonneVersion();
    EXPECT_TRUE(mots.Ajoute(kFrancais, UniChaine("quillane")));
    EXPECT_FALSE(mots.Ajoute(kFrancais, UniChaine("quillane")));
    EXPECT_TRUE(mots.Ajoute(kLangueIndefinie, UniChaine("Tolvane")));
    EXPECT_GT(mots.DonneVersion(), v0);
    EXPECT_TRUE(mots.Contient(kFrancais, u"quillane"));
    EXPECT_TRUE(mots.Contient(kFrancais, u"Quillane")); // a capital at a sentence start
    EXPECT_FALSE(mots.Contient(kAnglais, u"quillane"));
    EXPECT_TRUE(mots.Contient(kAnglais, u"Tolvane"));
    EXPECT_FALSE(mots.Contient(kAnglais, u"tolvane")); // an entry with a capital wants it
    mots.Ajoute(kFrancais, UniChaine::DepuisUTF8("aujourd’hui-là"));
    EXPECT_TRUE(mots.Contient(kFrancais, u"aujourd'hui-là"));
    EXPECT_TRUE(mots.Retire(kFrancais, UniChaine("quillane")));
    EXPECT_FALSE(mots.Contient(kFrancais, u"quillane"));
    mots.Remplace(kFrancais, {UniChaine("un"), UniChaine("deux")});
    EXPECT_TRUE(mots.Contient(kFrancais, u"deux"));
    mots.Vide();
    EXPECT_FALSE(mots.Contient(kAnglais, u"Tolvane"));
}

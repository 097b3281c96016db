// The analyser's proposals for a search as you type, on the test modules: the word lists by mode
// (wide and exclusive), anagrams, spelling suggestions after an unknown word, the limit, the language
// mask and a request cancelled before it starts.

#include "DonneesEssai.h"

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ListesMots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using R = InterfaceAnalex_MotResultat;

namespace essai_propositions_analex {

class PropositionsAnalex : public lexivor::essai::MoteurModulesEssai {
protected:
    std::vector<R> Propose(const char16_t* texte, int mode, unsigned long masque, unsigned long maximum = 15,
                           const std::atomic<bool>* annule = nullptr) {
        InterfaceAnalex::OptionProposition options;
        options.monModeRecherche = mode;
        options.MetsValeur(rdico::BitsLanguesActives, masque);
        options.MetsValeur(rdico::MaxMotsATrouver, maximum);
        std::vector<R> liste;
        monAnalyseur->DonnePropositions(UniChaine(texte), options, liste, annule);
        return liste;
    }
    static std::vector<std::string> Mots(const std::vector<R>& liste) {
        std::vector<std::string> mots;
        for (const R& r : liste)
            mots.push_back(r.DonneMot().EnUTF8());
        return mots;
    }

    std::unique_ptr<InterfaceAnalex> monAnalyseur = InterfaceAnalex::CreeInstance();
};

TEST_F(PropositionsAnalex, ChaqueModeDonneSesFormes) {
    struct Cas {
        const char16_t* texte;
        int mode;
        unsigned long masque;
        std::vector<std::string> attendus;
    };
    const Cas cas[] = {
        {u"mai", 1, 2, {"maison", "maisons"}},
        {u"maison", 1, 2, {"maison", "maisons"}},
        {u"maison", 3, 2, {"maisons"}},
        {u"vio", 4, 2, {"avion", "avions"}},
        {u"avion", 6, 2, {"avions"}},
        {u"isons", 7, 2, {"maisons"}},
        // Complete first, then the near ones (a letter added, letters changed).
        {u"noiva", 10, 2, {"avion", "avions", "maison"}},
        {u"hou", 1, 4, {"house", "houses"}},
        {u"hou", 1, 2, {}},
        {u"", 1, 2, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(UniChaine(c.texte).EnUTF8() + " mode " + std::to_string(c.mode));
        EXPECT_EQ(Mots(Propose(c.texte, c.mode, c.masque)), c.attendus);
    }
}

// An unknown word comes first, flagged so; the spelling suggestions follow, flagged as corrections.
TEST_F(PropositionsAnalex, UnMotInconnuPuisSesSuggestions) {
    const std::vector<R> liste = Propose(u"maisom", 0, 2);
    ASSERT_GE(liste.size(), 2u);
    EXPECT_TRUE(liste[0].PossedeDrapeaux(R::kMotInconnu));
    EXPECT_EQ(liste[1].DonneMot(), UniChaine(u"maison"));
    EXPECT_TRUE(liste[1].PossedeDrapeaux(R::kMotCorrige));

    // A known word, then the words it begins.
    const std::vector<R> connu = Propose(u"avion", 0, 2);
    ASSERT_GE(connu.size(), 2u);
    EXPECT_EQ(connu[0].DonneMot(), UniChaine(u"avion"));
    EXPECT_FALSE(connu[0].PossedeDrapeaux(R::kMotInconnu));
    EXPECT_TRUE(connu[1].PossedeDrapeaux(R::kMotsProches));
}

TEST_F(PropositionsAnalex, LaLimiteEtLAnnulationArretent) {
    EXPECT_EQ(Propose(u"mai", 1, 2, 1).size(), 1u);
    const std::atomic<bool> annule{true};
    EXPECT_TRUE(Propose(u"mai", 1, 2, 15, &annule).empty());

    // The word list itself stops on the flag, as it does on its time limit.
    lexivor::IndexFormes::LimitesListe limites;
    limites.arret = &annule;
    const lexivor::ListeMots arretee = lexivor::ChercheListeMots(kFrancais, lexivor::IndexFormes::eListe::kContient,
                                                                 u"a", limites);
    EXPECT_FALSE(arretee.complete);
    EXPECT_LT(arretee.mots.size(), lexivor::ChercheListeMots(kFrancais, lexivor::IndexFormes::eListe::kContient, u"a")
                                       .mots.size());
}

} // namespace essai_propositions_analex

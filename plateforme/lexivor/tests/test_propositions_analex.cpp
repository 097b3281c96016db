// The analyser's proposals for a search as you type, on the test modules: the word lists by mode
// (wide and exclusive), anagrams, spelling suggestions after an unknown word, grouping by entry, the
// values of an advanced-search criterion, the limit, the language mask and a request cancelled before
// it starts; and the value a text gives each kind of criterion.

#include "DonneesEssai.h"

#include "lexivor/CacheMots.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ListesMots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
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
        return Propose(texte, options, annule);
    }
    std::vector<R> Propose(const char16_t* texte, const InterfaceAnalex::OptionProposition& options,
                           const std::atomic<bool>* annule = nullptr) {
        std::vector<R> liste;
        monAnalyseur->DonnePropositions(UniChaine(texte), options, liste, annule);
        return liste;
    }
    // The options a criterion row asks with: the kind's own, the criterion, its operator as the mode.
    static InterfaceAnalex::OptionProposition OptionsCritere(const char16_t* ident, int operateur,
                                                             unsigned long masque) {
        const DescriptionCritere* description = PreteDescriptionsCritere(UniChaine(ident));
        InterfaceAnalex::OptionProposition options(description ? description->OptionsRechercheDefaut()
                                                               : InterfaceAnalex::OptionProposition::Table{});
        options.monIdentifiantCritere = UniChaine(ident);
        options.monModeRecherche = operateur;
        options.MetsValeur(rdico::BitsLanguesActives, masque);
        return options;
    }
    // The word cache's suggestions of a French word made before the request: the background threads
    // may be slow on a loaded machine, and the request waits only a bounded time.
    static void FaisSuggestions(const char16_t* mot) {
        std::vector<UniChaine> suggestions;
        ASSERT_TRUE(lexivor::CacheMots::Pour(kFrancais)->AttendsSuggestions(mot, std::chrono::seconds(60), suggestions));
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
    FaisSuggestions(u"maisom");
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

// The spelling suggestions come from the word cache, made in the background and waited for a bounded
// time: while they are held back a request gives none and still returns; once made they follow the
// unknown word.
TEST_F(PropositionsAnalex, LesSuggestionsViennentDuCacheDansLeTempsDonne) {
    InterfaceAnalex::OptionProposition options;
    options.MetsValeur(rdico::BitsLanguesActives, 2);
    options.MetsValeur(rdico::LimiteTemps, 1);
    const auto Corrigees = [](const std::vector<R>& liste) {
        std::vector<std::string> mots;
        for (const R& r : liste)
            if (r.PossedeDrapeaux(R::kMotCorrige))
                mots.push_back(r.DonneMot().EnUTF8());
        return mots;
    };
    struct Retenues {
        Retenues() { lexivor::CacheMots::RetiensSuggestions(true); }
        ~Retenues() { lexivor::CacheMots::RetiensSuggestions(false); }
    };
    {
        const Retenues retenues;
        const std::vector<R> liste = Propose(u"avionz", options);
        ASSERT_FALSE(liste.empty());
        EXPECT_TRUE(liste[0].PossedeDrapeaux(R::kMotInconnu));
        EXPECT_TRUE(Corrigees(liste).empty()) << ::testing::PrintToString(Mots(liste));
    }
    FaisSuggestions(u"avionz");
    const std::vector<R> liste = Propose(u"avionz", options);
    ASSERT_GE(liste.size(), 2u);
    EXPECT_TRUE(liste[0].PossedeDrapeaux(R::kMotInconnu));
    const std::vector<std::string> corrigees = Corrigees(liste);
    EXPECT_NE(std::find(corrigees.begin(), corrigees.end(), "avion"), corrigees.end())
        << ::testing::PrintToString(Mots(liste));
}

// Grouped, the forms of one entry give one proposal: the close words under their headword, the
// spelling suggestions under the first of their entry; the typed word's own entry is not repeated.
TEST_F(PropositionsAnalex, RegroupeesParEntreeSousLeurVedette) {
    struct Cas {
        const char16_t* texte;
        bool regroupe;
        std::vector<std::string> attendus;
    };
    const Cas cas[] = {
        {u"avion", false, {"avion", "avions"}},
        {u"avion", true, {"avion"}},
        {u"avions", true, {"avions"}},
        {u"maison", true, {"maison"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(UniChaine(c.texte).EnUTF8() + (c.regroupe ? " regroupé" : ""));
        InterfaceAnalex::OptionProposition options;
        options.MetsValeur(rdico::BitsLanguesActives, 2);
        options.MetsValeur(rdico::MaxMotsATrouver, 10);
        options.MetsValeur(rdico::RegrouperMotsParRepresentant, c.regroupe ? 1 : 0);
        const std::vector<R> liste = Propose(c.texte, options);
        EXPECT_EQ(Mots(liste), c.attendus);
        for (std::size_t i = 1; i < liste.size(); ++i)
            EXPECT_TRUE(liste[i].PossedeDrapeaux(R::kMotsProches)) << liste[i].DonneMot().EnUTF8();
    }

    // Suggestions of an unknown word: "maison" and "maisons" are one entry.
    InterfaceAnalex::OptionProposition options;
    options.MetsValeur(rdico::BitsLanguesActives, 2);
    options.MetsValeur(rdico::RegrouperMotsParRepresentant, 1);
    FaisSuggestions(u"maisonz");
    const std::vector<R> corrigees = Propose(u"maisonz", options);
    ASSERT_GE(corrigees.size(), 2u);
    EXPECT_TRUE(corrigees[0].PossedeDrapeaux(R::kMotInconnu));
    EXPECT_TRUE(corrigees[1].PossedeDrapeaux(R::kMotCorrige));
    std::size_t maisons = 0;
    for (std::size_t i = 1; i < corrigees.size(); ++i)
        maisons += corrigees[i].DonneMot().CommencePar(UniChaine(u"maison")) ? 1 : 0;
    EXPECT_EQ(maisons, 1u) << ::testing::PrintToString(Mots(corrigees));
}

// A criterion's value field gets that criterion's values, by its operator, whatever the mode means
// for the headword field; a word value gets entries, each as its headword.
TEST_F(PropositionsAnalex, UnCritereProposeSesValeurs) {
    using C = CritereRechercheAvancee;
    struct Cas {
        const char16_t* ident;
        int operateur;
        const char16_t* texte;
        unsigned long masque;
        std::vector<std::string> attendus;
    };
    const Cas cas[] = {
        {u"Mot", C::kCommencePar, u"mai", 2, {"maison", "maisons"}},
        // The exclusive begins-with of the headword field is no such thing here.
        {u"Mot", 3, u"maison", 2, {"maison", "maisons"}},
        {u"Mot", C::kCorrespond, u"avi", 2, {"avion", "avions"}},
        {u"Mot", C::kContient, u"vio", 2, {"avion", "avions"}},
        {u"Mot", C::kTerminePar, u"ons", 2, {"avions", "maisons"}},
        {u"Mot", C::kCommencePar, u"hou", 4, {"house", "houses"}},
        {u"Mot", C::kAnagrammes, u"noiva", 2, {}},
        {u"Mot", C::kNeContientPas, u"mai", 2, {}},
        {u"Mot", C::kExpressionReguliere, u"mai", 2, {}},
        {u"Mot", C::kCommencePar, u"mai*", 2, {}},
        {u"Synonyme", C::kOperateurInconnu, u"mai", 2, {"maison"}},
        // The verb's forms that begin with "aim" come before it: one proposal, the infinitive.
        {u"Synonyme", C::kOperateurInconnu, u"aim", 2, {"aimer"}},
        // A headword that does not begin with the text leaves the form in its place.
        {u"Synonyme", C::kOperateurInconnu, u"maisons", 2, {"maisons"}},
        {u"Synonyme", C::kOperateurInconnu, u"hou", 6, {"house"}},
        // Kinds whose value is not typed as a word propose nothing.
        {u"NombreLettres", C::kEgal, u"1", 2, {}},
        {u"Categorie", C::kEst, u"nom", 2, {}},
        {u"Inconnu", 0, u"mai", 2, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(UniChaine(c.ident).EnUTF8() + " " + std::to_string(c.operateur) + " " + UniChaine(c.texte).EnUTF8());
        EXPECT_EQ(Mots(Propose(c.texte, OptionsCritere(c.ident, c.operateur, c.masque))), c.attendus);
    }
    // Bounded like the others.
    InterfaceAnalex::OptionProposition une = OptionsCritere(u"Mot", C::kCommencePar, 2);
    une.MetsValeur(rdico::MaxMotsATrouver, 1);
    EXPECT_EQ(Mots(Propose(u"mai", une)), std::vector<std::string>{"maison"});
    const std::atomic<bool> annule{true};
    EXPECT_TRUE(Propose(u"mai", OptionsCritere(u"Mot", C::kCommencePar, 2), &annule).empty());
}

// The value a text gives each kind of criterion: a known word, a cleaned text, a number within the
// kind's bounds, an enumeration value by identifier or label.
TEST_F(PropositionsAnalex, UnTexteDonneLaValeurDUnCritere) {
    struct Cas {
        const char16_t* ident;
        const char16_t* texte;
        unsigned masque;
        std::string attendu; // "" for no value
    };
    const Cas cas[] = {
        {u"Synonyme", u"maison", 2, "mot:maison"},
        {u"Synonyme", u" avions ", 6, "mot:avions"},
        {u"Synonyme", u"maisom", 2, ""},
        {u"Synonyme", u"house", 2, ""},
        {u"Synonyme", u"house", 4, "mot:house"},
        {u"Mot", u"  mai*  ", 2, "texte:mai*"},
        {u"Mot", u"   ", 2, ""},
        {u"NombreLettres", u"12", 2, "nombre:12"},
        {u"NombreLettres", u"0", 2, ""},
        {u"NombreLettres", u"41", 2, ""},
        {u"NombreLettres", u"12a", 2, ""},
        {u"NombreLettres", u"99999999999", 2, ""},
        {u"Frequence", u"4", 2, "nombre:4"},
        {u"Frequence", u"5", 2, ""},
        {u"Categorie", u"verbe", 2, "texte:verbe"},
        {u"Categorie", u"nomFeminin", 2, "texte:nomFeminin"},
        {u"Categorie", u"Nom feminin", 2, "texte:nomFeminin"},
        {u"Categorie", u"chose", 2, ""},
        {u"Inconnu", u"maison", 2, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(UniChaine(c.ident).EnUTF8() + " \"" + UniChaine(c.texte).EnUTF8() + "\"");
        const std::optional<ValeurRechercheAvancee> valeur =
            monAnalyseur->DonneValeurCritere(UniChaine(c.ident), UniChaine(c.texte), c.masque);
        std::string lu;
        if (valeur) {
            switch (valeur->DonneType()) {
            case ValeurRechercheAvancee::kMot:
                lu = "mot:" + valeur->ValeurForme().EnUTF8();
                // The word's identifier reads back as the same word.
                EXPECT_EQ(monAnalyseur->DecodeFragment(valeur->ValeurChaine())->DonneMot(), valeur->ValeurForme());
                break;
            case ValeurRechercheAvancee::kChaine:
                lu = "texte:" + valeur->ValeurChaine().EnUTF8();
                break;
            case ValeurRechercheAvancee::kNombre:
                lu = "nombre:" + std::to_string(valeur->ValeurNombre());
                break;
            case ValeurRechercheAvancee::kVide:
                lu = "vide";
                break;
            }
            EXPECT_TRUE(PreteDescriptionsCritere(UniChaine(c.ident))->AccepteValeur(*valeur));
        }
        EXPECT_EQ(lu, c.attendu);
    }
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

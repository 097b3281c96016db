// The engine with the system's dictionaries (hunspell-fr, hunspell-en-us) on the sample texts of
// donnees/exemples; skipped when those dictionaries are not installed.

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "ArbreConstructionEssai.h"
#include "VersionQuillane.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

class DictionnairesSysteme : public essai::AvecDictionnairesSysteme {
protected:
    std::vector<essai::DetectionVue> AnalyseExemple(const char* nom, std::vector<Phrase*>& phrases) {
        const sdd::TamponMemoire contenu(UniChemin(
            UniChaine::DepuisUTF8(std::string(QUILLANE_DOSSIER_DONNEES_SOURCE) + "/exemples/" + nom)));
        phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(contenu.Vue()));
        return essai::Detections(monClient, phrases);
    }

    static bool Contient(const std::vector<essai::DetectionVue>& detections, const std::string& regle,
                         const std::string& jeton) {
        return std::any_of(detections.begin(), detections.end(), [&](const essai::DetectionVue& d) {
            return d.regle == regle && d.texteJeton == jeton;
        });
    }

    lexivor::essai::ClientCorrEssai monClient;
    std::unique_ptr<CtrlCorr> monMoteur = CtrlCorr::CreeInstance(&monClient);
};

} // namespace

TEST_F(DictionnairesSysteme, ExempleFrancais) {
    // The sample's plain spaces before ":" and inside « » are faults of the strict convention.
    essai::ReglageTemporaire strict(clesLing::kEspacesInsecablesStricts, 1);
    std::vector<Phrase*> phrases;
    const auto d = AnalyseExemple("exemple-fr.txt", phrases);
    EXPECT_GT(phrases.size(), 30u);
    EXPECT_TRUE(Contient(d, "fr.ortho.mot-inconnu", "recherhe"));
    EXPECT_TRUE(Contient(d, "fr.ortho.mot-inconnu", "langaue"));
    EXPECT_TRUE(Contient(d, "fr.gram.mot-repete", "le"));
    EXPECT_TRUE(Contient(d, "fr.typo.majuscule-debut-phrase", "elle"));
    EXPECT_TRUE(Contient(d, "fr.typo.espaces-doubles", "observaient"));
    EXPECT_TRUE(Contient(d, "fr.typo.espace-guillemets", "«"));
    EXPECT_TRUE(Contient(d, "fr.typo.espace-avant-deux-points", ":"));
    // Correct French words, names, the URL, the address and the path are not spelling faults.
    for (const char* correct : {"forêt", "Élise", "grand-père", "répétait-il", "Qu’est-ce", "champignons",
                                "https://www.exemple.fr/foret/clairiere", "foret@exemple.fr"})
        EXPECT_FALSE(Contient(d, "fr.ortho.mot-inconnu", correct)) << correct;
    EXPECT_EQ(monMoteur->DonneLanguePrincipale(), kFrancais);
    std::vector<double> parts;
    monMoteur->DonneProportionsLangues(parts);
    EXPECT_GT(parts[kFrancais], 90.0);
}

TEST_F(DictionnairesSysteme, ExempleAnglais) {
    std::vector<Phrase*> phrases;
    const auto d = AnalyseExemple("exemple-en.txt", phrases);
    EXPECT_TRUE(Contient(d, "en.ortho.mot-inconnu", "teh"));
    EXPECT_TRUE(Contient(d, "en.gram.a-an", "a"));
    EXPECT_TRUE(Contient(d, "en.gram.mot-repete", "the"));
    EXPECT_TRUE(Contient(d, "en.gram.pronom-i", "i"));
    EXPECT_TRUE(Contient(d, "en.typo.espace-avant-ponctuation", "?"));
    EXPECT_TRUE(Contient(d, "en.typo.espaces-doubles", "climbed"));
    for (const char* correct : {"lighthouse", "Thomas", "harbor", "fishermen"})
        EXPECT_FALSE(Contient(d, "en.ortho.mot-inconnu", correct)) << correct;
    EXPECT_EQ(monMoteur->DonneLanguePrincipale(), kAnglais);
    // French morphology gives the class and lemma; English words get a class from their form.
    AnalysePhrase* a = monClient.DonneAnalyse(phrases.front());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->DonneLangue(), kAnglais);
}

TEST_F(DictionnairesSysteme, UnIQuiNEstPasLePronom) {
    // A variable, an index or a conversion in technical prose is not the pronoun; the pronoun is.
    const struct {
        const char* texte;
        bool pronom;
    } cas[] = {
        {"The substring starts at index i, of length n.", false},
        {"If i is given, the size is set to i.", false},
        {"The conversions %i and %d are recognized.", false},
        {"It is the interval [i, i+n) of the string.", false},
        {"Yesterday i went home early.", true},
    };
    for (const auto& c : cas) {
        const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(c.texte));
        EXPECT_EQ(Contient(essai::Detections(monClient, phrases), "en.gram.pronom-i", "i"), c.pronom) << c.texte;
    }
}

// English spelling by variety: American, British (with or without the Oxford "-ize"), Canadian, or
// American and British alike, on the system's dictionaries (hunspell-en-us, -en-gb, -en-ca); skipped
// when they are not installed. A word of another variety is reported as such, with the form of the
// chosen variety; the setting's change calls for a new analysis, which follows it.

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Reglage.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DescripteurModule.h"
#include "lexivor/Graphie.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/PhraseMoteur.h"
#include "DonneesEssai.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using RL = ReglagesLinguistiques;

namespace {

// What each setting makes of a word: "" accepted, else the correction of the variety detection.
struct CasVariete {
    // Also the key of the map that Verdicts returns, so a word may appear once in the table. Case
    // counts: "colour" and "Colour" are two rows.
    const char* mot;
    const char* americain;
    const char* britannique;
    // Differs from the British column for "-ize" words and not for "-yze" ones: "organize" becomes
    // right with Oxford, while "analyze" is still corrected to "analyse".
    const char* oxford; // British, "-ize" accepted
    const char* canadien;
};

// A row reads across the settings: "organise" is corrected to "organize" in American and Canadian
// and accepted in both British columns. The varieties are not mirror images: "grey" is corrected
// in American, but "gray" is accepted in British and corrected in Canadian.
const CasVariete kCasVarietes[] = {
    {"favour", "favor", "", "", ""},
    {"favor", "", "favour", "favour", "favour"},
    {"centre", "center", "", "", ""},
    {"center", "", "centre", "centre", "centre"},
    {"colour", "color", "", "", ""},
    {"color", "", "colour", "colour", "colour"},
    {"colours", "colors", "", "", ""},
    {"organise", "organize", "", "", "organize"},
    {"organize", "", "organise", "", ""},
    {"organisation", "organization", "", "", "organization"},
    {"travelled", "traveled", "", "", ""},
    {"traveled", "", "travelled", "travelled", "travelled"},
    {"grey", "gray", "", "", ""},
    {"gray", "", "", "", "grey"},
    {"theatre", "theater", "", "", ""},
    {"theater", "", "theatre", "theatre", "theatre"},
    {"defence", "defense", "", "", ""},
    {"defense", "", "defence", "defence", "defence"},
    {"catalogue", "catalog", "", "", ""},
    {"catalog", "", "catalogue", "catalogue", "catalogue"},
    {"Colour", "Color", "", "", ""},
    {"analyze", "", "analyse", "analyse", ""},
    // Words alike in every variety, and "prize" (no "-ise" form of it).
    {"house", "", "", "", ""},
    {"prize", "", "", "", ""},
};

bool VarietesInstallees() {
    // Adds the British and Canadian files to the shared check, as two columns of the table cannot
    // be verified without them.
    return essai::DictionnairesSystemeInstalles() && std::filesystem::exists("/usr/share/hunspell/en_GB.aff") &&
           std::filesystem::exists("/usr/share/hunspell/en_CA.aff");
}

class VarietesAnglais : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests below can
    // count on loaded dictionaries.
    void SetUp() override {
        if (!VarietesInstallees())
            GTEST_SKIP() << "dictionnaires hunspell-en-us, -en-gb et -en-ca absents";
        ASSERT_EQ(essai::ChargeDictionnairesSysteme(), 0);
    }
    // GoogleTest calls this after a skipped SetUp too, so FinaliseLib also runs when no dictionary
    // was loaded.
    void TearDown() override { lexivor::FinaliseLib(); }

    // The word, in an English sentence, under the settings given: "" when nothing is reported on it,
    // else "<rule> <correction>".
    std::map<std::string, std::string> Verdicts(int variete, bool oxford) {
        // Both objects live until the function returns, so the engine created below works under
        // these settings and the next call starts from the former ones.
        essai::ReglageTemporaire reglageVariete(clesLing::kVarianteAnglais, variete);
        essai::ReglageTemporaire reglageOxford(clesLing::kOrthographeOxford, oxford);
        std::string texte;
        // One sentence for each word, all in one text, so a single analysis covers the table. For
        // "grey" this adds "They said the grey was there. ".
        for (const CasVariete& c : kCasVarietes)
            texte += std::string("They said the ") + c.mot + " was there. ";
        // Declared before the engine, which receives its address: locals are destroyed in reverse
        // order, so the client outlives the engine.
        lexivor::essai::ClientCorrEssai client;
        auto moteur = CtrlCorr::CreeInstance(&client);
        const auto phrases = essai::Analyse(*moteur, client, UniChaine::DepuisUTF8(texte));
        std::map<std::string, std::string> verdicts;
        // Gives each word an entry even when nothing is reported on it; the at() calls of the test
        // would throw on a missing key.
        for (const CasVariete& c : kCasVarietes)
            verdicts[c.mot] = "";
        // Detections on the words of the frame sentence are left out, since they are not in the
        // map. If one word had two detections, the later one would replace the earlier.
        for (const essai::DetectionVue& d : essai::Detections(client, phrases))
            if (verdicts.count(d.texteJeton))
                verdicts[d.texteJeton] = d.regle + " " + d.correction;
        return verdicts;
    }
};

std::string Attendu(const char* correction) {
    // Builds the same "<rule> <correction>" string as Verdicts, so one comparison checks both:
    // "color" gives "en.ortho.graphie-variete color". An empty correction gives an empty string,
    // meaning that no detection is expected.
    return *correction ? std::string("en.ortho.graphie-variete ") + correction : std::string();
}

} // namespace

TEST_F(VarietesAnglais, ChaqueVarieteAccepteSesGraphiesEtProposeLesSiennes) {
    // Each call makes its own client and engine, so no analysis made under one variety can serve
    // for the next.
    const auto americain = Verdicts(RL::kAnglaisAmericain, false);
    const auto britannique = Verdicts(RL::kAnglaisBritannique, false);
    const auto oxford = Verdicts(RL::kAnglaisBritannique, true);
    const auto canadien = Verdicts(RL::kAnglaisCanadien, false);
    const auto indifferent = Verdicts(RL::kAnglaisIndifferent, false);
    for (const CasVariete& c : kCasVarietes) {
        EXPECT_EQ(americain.at(c.mot), Attendu(c.americain)) << c.mot << " (américain)";
        EXPECT_EQ(britannique.at(c.mot), Attendu(c.britannique)) << c.mot << " (britannique)";
        EXPECT_EQ(oxford.at(c.mot), Attendu(c.oxford)) << c.mot << " (britannique, Oxford)";
        EXPECT_EQ(canadien.at(c.mot), Attendu(c.canadien)) << c.mot << " (canadien)";
        // No column is needed for this setting: each word of the table is right in American or in
        // British, so nothing may be reported.
        EXPECT_EQ(indifferent.at(c.mot), "") << c.mot << " (américain ou britannique)";
    }
}

TEST_F(VarietesAnglais, AmericainOuBritanniqueNePrendPasLeFrancaisPourDeLAnglais) {
    // The British list knows "dans" and "Elle": under "American or British" they stay French words,
    // and a French sentence after an English one is checked as French.
    essai::ReglageTemporaire reglage(clesLing::kVarianteAnglais, RL::kAnglaisIndifferent);
    lexivor::essai::ClientCorrEssai client;
    auto moteur = CtrlCorr::CreeInstance(&client);
    // Both sentences go in one text, so the French one is judged with the English one just before
    // it; taken alone, it would not test the change of language.
    const auto detections = essai::Detections(
        client, essai::Analyse(*moteur, client,
                               UniChaine::DepuisUTF8("The function getValue reads max_len from std::string. "
                                                     "La fonction getValue lit max_len dans std::string.")));
    // Looks at the prefix of the rule and not for an empty list: French rules may report
    // something, but no English rule may, in either sentence.
    for (const essai::DetectionVue& d : detections)
        EXPECT_FALSE(d.regle.starts_with("en.")) << d.regle << " " << d.texteJeton;
}

TEST_F(VarietesAnglais, UneFauteDeFrappeResteUnMotInconnu) {
    // "colur" and "centr" are nobody's spelling: unknown words, with proposals of the chosen variety.
    essai::ReglageTemporaire reglage(clesLing::kVarianteAnglais, RL::kAnglaisBritannique);
    lexivor::essai::ClientCorrEssai client;
    auto moteur = CtrlCorr::CreeInstance(&client);
    const auto phrases =
        essai::Analyse(*moteur, client, UniChaine::DepuisUTF8("They said the colur was there in the centr."));
    const auto detections = essai::Detections(client, phrases);
    // The exact list matters: two detections, both of the unknown-word rule, so neither typing
    // error was taken for a spelling of another variety. The assertion also protects the index
    // below.
    ASSERT_EQ(essai::Regles(detections),
              (std::vector<std::string>{"en.ortho.mot-inconnu", "en.ortho.mot-inconnu"}));
    EXPECT_EQ(detections[0].texteJeton, "colur");
}

TEST_F(VarietesAnglais, UnNomQuUneAutreVarieteConnaitNEstPasUneGraphie) {
    // "Neill" and "Novell" are names of the British dictionary, not British spellings of "Neil" and
    // "novel"; "Colour" is one, capital or not.
    essai::ReglageTemporaire reglage(clesLing::kVarianteAnglais, RL::kAnglaisAmericain);
    lexivor::essai::ClientCorrEssai client;
    auto moteur = CtrlCorr::CreeInstance(&client);
    const auto phrases = essai::Analyse(*moteur, client,
                                        UniChaine::DepuisUTF8("They said that Neill and Novell saw the Colour."));
    std::map<std::string, std::string> regles;
    // One rule is kept for each word, the last one reported.
    for (const essai::DetectionVue& d : essai::Detections(client, phrases))
        regles[d.texteJeton] = d.regle;
    // Checks what the rule is not: a name may be reported as unknown or not at all. In the second
    // case operator[] inserts an empty string, which passes as well.
    EXPECT_NE(regles["Neill"], "en.ortho.graphie-variete");
    EXPECT_NE(regles["Novell"], "en.ortho.graphie-variete");
    // The counterpart of the two checks above, in the same sentence: the capital alone must not
    // exempt a word from the variety rule.
    EXPECT_EQ(regles["Colour"], "en.ortho.graphie-variete");
}

TEST_F(VarietesAnglais, LaDetectionDitQuelleVarieteEtMeneAuReglage) {
    essai::ReglageTemporaire reglage(clesLing::kVarianteAnglais, RL::kAnglaisBritannique);
    lexivor::essai::ClientCorrEssai client;
    auto moteur = CtrlCorr::CreeInstance(&client);
    const auto phrases = essai::Analyse(*moteur, client,
                                        UniChaine::DepuisUTF8("They organize the color of the theater."));
    // The index below needs one sentence, and the words looked for must belong to the analysis
    // fetched from it.
    ASSERT_EQ(phrases.size(), 1u);
    AnalysePhrase* analyse = client.DonneAnalyse(phrases[0]);
    ASSERT_NE(analyse, nullptr);
    std::map<std::string, const DetectionMoteur*> parMot;
    for (int t = 0; t < analyse->DonneNombreJetons(); ++t) {
        AnalysePhrase::ListeDetections liste, secondaires;
        analyse->DonneDetectionsAlternative(t, -1, liste, secondaires);
        // The map takes the pointers without copying the detections, so it is read while the
        // client and the engine are still alive. The secondary list is filled by the call but not
        // examined.
        for (const DetectionMoteur* d : liste)
            parMot[analyse->DonneTexteJeton(t).EnUTF8()] = d;
    }
    // Checked before the lookups, because operator[] on a missing word would insert a null
    // pointer, which the next line would dereference.
    ASSERT_TRUE(parMot.count("color") && parMot.count("organize"));
    const DetectionMoteur& couleur = *parMot["color"];
    // A spelling of another variety is a known word: it must not count as missing from the
    // dictionary, nor offer to be added to the personal one.
    EXPECT_TRUE(couleur.EstVariante());
    EXPECT_FALSE(couleur.EstHorsDictionnaire());
    EXPECT_FALSE(couleur.ProposeDicoPerso());
    // The title names the variety the word belongs to, not the one chosen: "color" is American
    // while the setting is British.
    EXPECT_EQ(couleur.DonneTitre(), UniChaine("Graphie américaine"));
    // Compared byte for byte: the spaces inside the quotation marks and before the semicolon are
    // no-break spaces (U+00A0), and ordinary ones would fail.
    EXPECT_EQ(couleur.DonneDescription().EnUTF8(),
              "«\u00A0color\u00A0» est une graphie de l’anglais américain\u00A0; en anglais britannique, on "
              "écrit «\u00A0colour\u00A0».");
    // The detection carries the key of the setting that governs it, and two words of one sentence
    // can carry different keys: the variety for "color", the Oxford spelling for "organize".
    EXPECT_EQ(couleur.DonneCleReglage(), clesLing::kVarianteAnglais);
    // The "-ize" form leads to the setting that accepts it.
    EXPECT_EQ(parMot["organize"]->DonneCleReglage(), clesLing::kOrthographeOxford);
}

TEST_F(VarietesAnglais, ChangerDeVarieteDemandeEtDonneUneNouvelleAnalyse) {
    RL avant;
    RL apres;
    apres.ChercheReglage(clesLing::kVarianteAnglais)->MetsValeurEntier(RL::kAnglaisBritannique);
    // The result is a set of flags, so one bit is tested and the others are left free.
    EXPECT_TRUE(apres.CalculeChgmtReglages(avant) & RL::kImpactReanalyse);
    // Copied from the British settings, so that the Oxford option is the one difference between
    // the two objects compared below.
    RL oxford(apres);
    oxford.ChercheReglage(clesLing::kOrthographeOxford)->MetsValeurBooleen(true);
    EXPECT_TRUE(oxford.CalculeChgmtReglages(apres) & RL::kImpactReanalyse);

    const UniChaine texte = UniChaine::DepuisUTF8("They liked the colour of the sky.");
    // One client and one engine serve both analyses, so results kept from the first could show up
    // in the second; that is what the test is after.
    lexivor::essai::ClientCorrEssai client;
    auto moteur = CtrlCorr::CreeInstance(&client);
    {
        // The inner block ends this setting before the British one is set, so the two do not
        // overlap.
        essai::ReglageTemporaire reglage(clesLing::kVarianteAnglais, RL::kAnglaisAmericain);
        EXPECT_EQ(essai::Regles(essai::Detections(client, essai::Analyse(*moteur, client, texte))),
                  std::vector<std::string>{"en.ortho.graphie-variete"});
    }
    essai::ReglageTemporaire reglage(clesLing::kVarianteAnglais, RL::kAnglaisBritannique);
    // Comes after the change of setting and before the new analysis: the text is the same, and
    // this call tells the engine that its earlier analyses no longer hold.
    moteur->InvalideAnalyses();
    EXPECT_TRUE(essai::Detections(client, essai::Analyse(*moteur, client, texte)).empty());
}

TEST(DescripteurVarietes, LesVarietesSontLuesEtLeursNomsVerifies) {
    const auto d = lexivor::DescripteurModule::Lis(
        "langue=en\nversion=9.0.0\ndictionnaire=en_US\nvariante.GB=en_GB\nvariante.CA=en_CA\n", kAnglais);
    // The part after "variante." becomes the first of the pair and the value the second, in the
    // order of the lines. The assertion protects the two indexes below.
    ASSERT_EQ(d.variantes.size(), 2u);
    EXPECT_EQ(d.variantes[0], (std::pair<std::string, std::string>{"GB", "en_GB"}));
    EXPECT_EQ(d.variantes[1], (std::pair<std::string, std::string>{"CA", "en_CA"}));
    // A dictionary name with a path in it, an empty variety code and an empty dictionary name.
    // Each line follows the same valid header, so it alone can cause the exception.
    for (const char* faux : {"variante.GB=../en_GB", "variante.=en_GB", "variante.GB="})
        EXPECT_THROW(lexivor::DescripteurModule::Lis(
                         std::string("langue=en\nversion=9.0.0\ndictionnaire=en_US\n") + faux + "\n", kAnglais),
                     sdd::exceptions::ErreurDeserialisation)
            << faux;
}

TEST(ModuleVarietes, UneVarieteAbsenteNeChargeRien) {
    // A descriptor naming a dictionary that is not there: the module loads, the variety is null.
    if (!essai::DictionnairesSystemeInstalles())
        GTEST_SKIP() << "dictionnaire hunspell-en-us absent";
    essai::DossierTemporaire dossier;
    std::filesystem::create_directories(dossier.Chemin() / "lexivor" / "en");
    // The descriptor is written in the temporary folder, while en_US comes from the system folder
    // given second to Charge. No en_XX is written, which makes the variety missing.
    essai::EcritFichier(dossier.Chemin() / "lexivor" / "en" / "module.txt",
                        "langue=en\nversion=9.0.0\ndictionnaire=en_US\nvariante.GB=en_XX\n");
    const auto chargement = lexivor::ModuleLangue::Charge(
        kAnglais, {dossier.DonneUniChemin(), UniChemin("/usr/share/hunspell")}, false);
    ASSERT_NE(chargement.module, nullptr);
    EXPECT_EQ(chargement.module->DonneDictionnaireVariete("GB"), nullptr);
    // "CA" is not declared in this descriptor at all: an undeclared variety and a declared one
    // without files both give a null pointer.
    EXPECT_EQ(chargement.module->DonneDictionnaireVariete("CA"), nullptr);
}

TEST(ModuleVarietes, UneVarieteEndommageeLaisseLaLangueUtilisable) {
    // A damaged variety (an unknown encoding) and a missing one, asked for: the language stays
    // usable, without their dictionaries.
    if (!essai::DictionnairesSystemeInstalles())
        GTEST_SKIP() << "dictionnaire hunspell-en-us absent";
    essai::DossierTemporaire dossier;
    const auto propre = dossier.Chemin() / "lexivor" / "en";
    std::filesystem::create_directories(propre);
    essai::EcritFichier(
        propre / "module.txt",
        "langue=en\nversion=9.0.0\ndictionnaire=en_US\nvariante.GB=en_ZZ\nvariante.CA=en_XX\n");
    // Unlike en_XX, the en_ZZ files are there, so the failure comes from reading them and not from
    // looking for them. The encoding name is one that no converter knows.
    essai::EcritFichier(propre / "en_ZZ.aff", "SET ENCODAGE-INCONNU\n");
    // The first line of a .dic file is its number of words, here 1, so the word list itself is
    // well formed and the .aff alone is at fault.
    essai::EcritFichier(propre / "en_ZZ.dic", "1\ncolour\n");
    const auto chargement = lexivor::ModuleLangue::Charge(
        kAnglais, {dossier.DonneUniChemin(), UniChemin("/usr/share/hunspell")}, false);
    ASSERT_NE(chargement.module, nullptr);
    // A variety that cannot be read does not lower the result of the loading: the code is still
    // the one for success.
    EXPECT_EQ(chargement.code, lexivor::kChargementReussi);
    EXPECT_EQ(chargement.module->DonneDictionnaireVariete("GB"), nullptr);
    EXPECT_EQ(chargement.module->DonneDictionnaireVariete("CA"), nullptr);
    // "color" is answered by the main en_US dictionary, which shows that the failed varieties left
    // it in working order.
    EXPECT_TRUE(chargement.module->EstCorrect(UniChaine("color")));
}

TEST(ModuleVarietes, LeDictionnaireBritanniqueNEstLuQuePourUneGraphieQuiLeDemande) {
    // American and British alike: an unknown word with no American form ("ENTIER1", a French
    // passage's names) is refused without the British dictionary; "colour" reads it.
    if (!essai::DictionnairesSystemeInstalles() || !std::filesystem::exists("/usr/share/hunspell/en_GB.dic"))
        GTEST_SKIP() << "dictionnaires hunspell-en-us et -en-gb absents";
    essai::DossierTemporaire dossier;
    std::filesystem::create_directories(dossier.Chemin() / "lexivor" / "en");
    essai::EcritFichier(dossier.Chemin() / "lexivor" / "en" / "module.txt",
                        "langue=en\nversion=9.0.0\ndictionnaire=en_US\nvariante.GB=en_GB\n");
    const auto chargement = lexivor::ModuleLangue::Charge(
        kAnglais, {dossier.DonneUniChemin(), UniChemin("/usr/share/hunspell")}, false);
    ASSERT_NE(chargement.module, nullptr);
    const lexivor::Graphie graphie(*chargement.module, lexivor::Graphie::kIndifferent, true);
    for (const char* mot : {"ENTIER1", "dans", "Elle", "qwzrtx"})
        EXPECT_FALSE(graphie.Accepte(mot)) << mot;
    // Must stand before the "colour" check, which causes the British dictionary to be read; after
    // it, this would be true whatever the four words had done.
    EXPECT_FALSE(chargement.module->EstVarieteLue("GB"));
    // "colour" is not in the American dictionary but has an American form, "color", so the British
    // one is worth reading; its acceptance and the flag below show that this happened.
    EXPECT_TRUE(graphie.Accepte("colour"));
    EXPECT_TRUE(chargement.module->EstVarieteLue("GB"));
}

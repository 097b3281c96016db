// The option sets of the proposal requests, the labels of the modes and of the anagrams, the sections
// of proposals and the saved search mode.

#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "fondrel/Adaptateur.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using essai_ouvrages::PrefsEssai;

namespace essai_options_propositions {

using Options = InterfaceAnalex::OptionProposition;
using Table = std::map<std::string, unsigned long>;

// Turns the options into a plain map, so that one comparison checks the values, the missing keys
// and the unexpected keys together.
Table TableDe(const Options& options) {
    Table table;
    for (const auto& [cle, valeur] : options.mesOptions)
        table[cle.EnUTF8()] = valeur;
    return table;
}

// The controllers a test creates work on the same preferences and the same call log, which belong
// to the fixture and so outlive them.
class OptionsPropositions : public ::testing::Test {
protected:
    // Each call gives a new controller over the fixture's mesPrefs. What one controller saves
    // there, the next one can read.
    std::unique_ptr<CtrlBibliothequeImpl> Cree() {
        return std::make_unique<CtrlBibliothequeImpl>(nullptr, nullptr,
                                                      std::make_unique<essai_ouvrages::LiensNotes>(mesAppels, mesPrefs.get()));
    }
    PrefsEssai<> mesPrefs;
    std::vector<std::string> mesAppels;
};

TEST_F(OptionsPropositions, ChaqueConstructeurDonneSesCles) {
    auto bibliotheque = Cree();
    // Mode 4 is none of the modes asked for by number below (0, 3, 10), so a row that expects 4
    // shows that the saved mode was taken. It must be set before the table, whose options are
    // built as it is initialised.
    bibliotheque->MetsModeRecherche(4);
    const UniChaine une(u"c");
    const UniChaine trois(u"cha");
    struct Cas {
        const char* nom;
        Options options;
        int mode;
        Table cles;
        bool affichage;
        bool autreLangue;
    };
    // The language mask is 1 shifted by the language: 1 gives 2 and 2 gives 4. Language 0 depends
    // on the method: DonneOptionsPropositions and DonneOptionsPropositionsDefaut give both
    // languages, 2 + 4 = 6, while DonneOptionsPropositionsMode gives 1. In mode 3 the length of
    // the text changes only LimiteTemps, from 1 for "c" to 0 for "cha".
    const Cas cas[] = {
        {"mode 3, une lettre", bibliotheque->DonneOptionsPropositionsMode(3, 1, une), 3,
         {{"BitsLanguesActives", 2}, {"RegrouperMotsParRepresentant", 1}, {"MaxMotsATrouver", 15}, {"LimiteTemps", 1}},
         true, true},
        {"mode 3, trois lettres", bibliotheque->DonneOptionsPropositionsMode(3, 1, trois), 3,
         {{"BitsLanguesActives", 2}, {"RegrouperMotsParRepresentant", 1}, {"MaxMotsATrouver", 15}, {"LimiteTemps", 0}},
         true, true},
        {"anagrammes", bibliotheque->DonneOptionsPropositionsMode(10, 1, une), 10,
         {{"BitsLanguesActives", 2},
          {"RegrouperMotsParRepresentant", 1},
          {"MaxMotsATrouver", 10},
          {"LimiteTemps", 0},
          {"NePasInclureNomsPropres", 1}},
         true, true},
        {"suggestions sans langue", bibliotheque->DonneOptionsPropositionsMode(0, 0, une), 0,
         {{"BitsLanguesActives", 1}, {"RegrouperMotsParRepresentant", 1}, {"MaxMotsATrouver", 10}, {"LimiteTemps", 0}},
         true, true},
        {"mode de l'utilisateur, deux langues", bibliotheque->DonneOptionsPropositions(0), 4,
         {{"BitsLanguesActives", 6}}, true, false},
        {"mode de l'utilisateur, anglais", bibliotheque->DonneOptionsPropositions(2), 4,
         {{"BitsLanguesActives", 4}}, true, false},
        {"mot unique", bibliotheque->DonneOptionsPropositionUnique(2), 0,
         {{"BitsLanguesActives", 4}, {"RegrouperMotsParRepresentant", 1}, {"MaxMotsATrouver", 1}, {"LimiteTemps", 0}},
         false, true},
        {"défaut, deux langues", bibliotheque->DonneOptionsPropositionsDefaut(0), 0,
         {{"BitsLanguesActives", 6}, {"RegrouperMotsParRepresentant", 1}, {"MaxMotsATrouver", 10}, {"LimiteTemps", 0}},
         false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.options.monModeRecherche, c.mode);
        EXPECT_EQ(TableDe(c.options), c.cles);
        EXPECT_EQ(c.options.monAffichage, c.affichage);
        EXPECT_EQ(c.options.monAutreLangue, c.autreLangue);
        // Kept out of the table because it holds for every row: none of these requests carries a
        // criterion.
        EXPECT_TRUE(c.options.monIdentifiantCritere.EstVide());
    }
}

TEST(NomsModes, EtiquettesDesModesEtDesAnagrammes) {
    struct Cas {
        UniChaine obtenu;
        const char16_t* attendu;
    };
    // A number without a label gives an empty string rather than an error, as mode 2 and anagram
    // type 5 do. In the menu only mode 0 needs a known language: (0, 0) is empty, but (6, 0) still
    // gives "Mot contient".
    const Cas cas[] = {
        {DonneNomModeRecherche(0), u"Recherche"},
        {DonneNomModeRecherche(3), u"Commence par (exclusif)"},
        {DonneNomModeRecherche(9), u"Se termine par (exclusif)"},
        {DonneNomModeRecherche(10), u"Anagrammes"},
        {DonneNomModeRecherche(2), u""},
        {DonneNomModeMenuRecherche(0, 1), u"Suggestions (français)"},
        {DonneNomModeMenuRecherche(0, 2), u"Suggestions (anglais)"},
        {DonneNomModeMenuRecherche(0, 0), u""},
        {DonneNomModeMenuRecherche(3, 2), u"Mot commence par"},
        {DonneNomModeMenuRecherche(6, 0), u"Mot contient"},
        {DonneNomModeMenuRecherche(7, 1), u"Mot se termine par"},
        {DonneNomModeMenuRecherche(2, 1), u""},
        {DonneNomTypeAnagrammes(0), u"Complètes"},
        {DonneNomTypeAnagrammes(3), u"Avec ajouts et retraits"},
        {DonneNomTypeAnagrammes(4), u"Avec substitutions"},
        {DonneNomTypeAnagrammes(5), u""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.obtenu, UniChaine(c.attendu));
}

// Records of bare words: the grouping reads only the word.
class Propositions {
public:
    // Each record is allocated on its own, so its address stays the same when mesEnregistrements
    // grows, and the pointers already put in mesPointeurs stay valid.
    explicit Propositions(std::initializer_list<const char16_t*> mots) {
        for (const char16_t* mot : mots) {
            mesEnregistrements.push_back(std::make_unique<CtrlBibliotheque::MotResultat>(nullptr));
            mesEnregistrements.back()->monMot = UniChaine(mot);
            mesPointeurs.push_back(mesEnregistrements.back().get());
        }
    }
    // The pointers are borrowed: this object must outlive the list and the sections made from it.
    const std::vector<CtrlBibliotheque::MotResultat*>& Liste() const { return mesPointeurs; }

private:
    std::vector<std::unique_ptr<CtrlBibliotheque::MotResultat>> mesEnregistrements;
    std::vector<CtrlBibliotheque::MotResultat*> mesPointeurs;
};

// Keeps the order of the sections and of the words in them, so the comparisons below check both.
// An empty section would appear as a title with no words and fail them.
std::vector<std::pair<std::string, std::vector<std::string>>>
Sections(const std::vector<CtrlBibliothequeImpl::SectionPropositions>& sections) {
    std::vector<std::pair<std::string, std::vector<std::string>>> resultat;
    for (const auto& section : sections) {
        std::vector<std::string> mots;
        for (const auto* p : section.propositions)
            mots.push_back(p->monMot.EnUTF8());
        resultat.emplace_back(section.titre.EnUTF8(), mots);
    }
    return resultat;
}

TEST(GroupePropositions, SectionsSelonLeModeSansLesVides) {
    using S = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // "niche" does not contain "hi", yet it stays in the section expected below: in this mode the
    // grouping gives the title and keeps the order, but does not filter.
    const Propositions mots{u"chien", u"niche", u"chine"};
    Options contient;
    contient.monModeRecherche = 4;
    EXPECT_EQ(Sections(CtrlBibliothequeImpl::GroupePropositions(UniChaine(u"hi"), mots.Liste(), contient)),
              (S{{"Mot contient", {"chien", "niche", "chine"}}}));

    Options suggestions;
    // With both languages in the mask (2 + 4 = 6) the title says English. French needs its bit
    // alone, as the mask 2 shows next.
    suggestions.MetsValeur(rdico::BitsLanguesActives, 6);
    EXPECT_EQ(Sections(CtrlBibliothequeImpl::GroupePropositions(UniChaine(u"chie"), mots.Liste(), suggestions)),
              (S{{"Suggestions (anglais)", {"chien", "niche", "chine"}}}));
    suggestions.MetsValeur(rdico::BitsLanguesActives, 2);
    EXPECT_EQ(Sections(CtrlBibliothequeImpl::GroupePropositions(UniChaine(u"chie"), mots.Liste(), suggestions))
                  .front()
                  .first,
              "Suggestions (français)");

    // Anagrams of "chien": complete ones, one with a letter added; a word sharing no letter nowhere.
    const Propositions anagrammes{u"niche", u"chienne", u"bulot", u"chine"};
    Options modeAnagrammes;
    modeAnagrammes.monModeRecherche = 10;
    // "niche" and "chine" use exactly the five letters of "chien" and keep their order although
    // "chienne" stood between them. "chienne" has an n and an e more. "bulot" fits no section and
    // is dropped.
    const S attendu{{"Complètes", {"niche", "chine"}}, {"Avec lettres ajoutées", {"chienne"}}};
    EXPECT_EQ(Sections(CtrlBibliothequeImpl::GroupePropositions(UniChaine(u"chien"), anagrammes.Liste(), modeAnagrammes)),
              attendu);
}

// Each controller here lives for one statement only, so the 7 is read back through the shared
// preferences and not from the object that received it. Saving later than the call to
// MetsModeRecherche, on some further action, would fail this test.
TEST_F(OptionsPropositions, LeModeEstSauveAussitot) {
    EXPECT_EQ(Cree()->DonneModeRecherche(), 0);
    Cree()->MetsModeRecherche(7);
    EXPECT_EQ(Cree()->DonneModeRecherche(), 7);
    EXPECT_EQ(Cree()->DonneOptionsPropositions(1).monModeRecherche, 7);
}

} // namespace essai_options_propositions

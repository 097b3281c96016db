// The word model of the personal dictionaries: inference in French and English on the system's
// dictionaries, checks and states, import and export.

#include "fondrel/Traduction.h"
#include "lexivor/CtrlDicoPerso.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/TextesOuvrages.h"
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"
#include "DossierEssaiDicoPerso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using namespace lexivor::dicoperso;

// Its own namespace: the test files of this folder build together.
namespace essai_mots {
namespace {

// Test literals enter the engine's string type here and come back through EnUTF8, so the
// expectations below compare UTF-8 bytes.
UniChaine U(const std::string& s) { return UniChaine::DepuisUTF8(s); }

// Binary mode keeps every byte as it is on disk. A file that cannot be opened reads as an empty
// string, just like an empty file.
std::string Lis(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Binary mode writes line ends and bytes such as 0xFF unchanged. The stream closes when the
// function returns, so the engine can open the file at once.
void Ecris(const fs::path& p, const std::string& octets) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << octets;
}

bool DictionnairesSysteme() {
    return fs::exists("/usr/share/hunspell/fr_FR.aff") && fs::exists("/usr/share/hunspell/en_US.aff");
}

// The engine on the system's French and English dictionaries, once for the suite.
class MotsDicoPerso : public ::testing::Test {
protected:
    // Both early return and failed start leave theCharge false, and SetUp then skips each test
    // instead of letting it fail.
    static void SetUpTestSuite() {
        if (!DictionnairesSysteme())
            return;
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        // Zero means the engine started. Any other value makes TearDownTestSuite leave FinaliseLib
        // alone.
        theCharge = lexivor::InitLib(6, false, erreurs) == 0;
    }
    static void TearDownTestSuite() {
        if (theCharge)
            lexivor::FinaliseLib();
        theCharge = false;
    }
    // A skip raised here returns before the folder is prepared, and GoogleTest then does not run
    // the test body.
    void SetUp() override {
        if (!theCharge)
            GTEST_SKIP() << "dictionnaires hunspell-fr et hunspell-en-us absents";
        monDossier = PrepareDossierEssaiDicoPerso(DICOPERSO_ESSAIS, "Mots.");
    }

    // The number starts at the invalid value and is filled through the reference. EXPECT_TRUE is
    // used because the fatal ASSERT macros need a void function. After a failure the test
    // therefore goes on with whatever number was left.
    unsigned char NouveauDico(CtrlDicoPerso& moteur, const std::string& nom) {
        unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
        UniChaine message;
        EXPECT_TRUE(moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossier / nom).string()), U(nom), numero,
                                                  message))
            << message.EnUTF8();
        return numero;
    }

    fs::path monDossier;
    // Static, because the suite's static functions write it once and every test's SetUp reads it.
    static inline bool theCharge = false;
};

// Writes the forms as "code=form" joined by single spaces, in the order the inference gives them.
// The order is thus part of what the tests check, and a word without forms gives an empty string.
std::string Formes(const Inference& i) {
    std::string s;
    for (const auto& f : i.formes)
        s += (s.empty() ? "" : " ") + CodeFlexion(f.type) + "=" + f.forme;
    return s;
}

// One expected row. The text in formes has the layout of Formes, so "" means that no form is
// expected. In the rows below, category 1 goes with nouns, 3 with adjectives and 4 with verbs.
struct CasInference {
    eLangue langue;
    const char* forme;
    int categorie;
    const char* formes;
    bool connu; // the main dictionary knows the form
};

// Real and invented words share the table, so both the lookup and the guess from the ending are
// exercised. "glouval" is unknown, yet must follow "cheval" and give "glouvaux"; "blorfy" turns y
// into ies; "zworch" takes es.
TEST_F(MotsDicoPerso, InfereCategorieEtFormesDeLaForme) {
    const CasInference cas[] = {
        {kFrancais, "cheval", 1, "mpl=chevaux", true},
        {kFrancais, "bateau", 1, "mpl=bateaux", true},
        {kFrancais, "travail", 1, "mpl=travaux", true},
        {kFrancais, "chanteur", 1, "mpl=chanteurs fsg=chanteuse fpl=chanteuses", true},
        {kFrancais, "chanter", 4, "ppas=chanté ppre=chantant", true},
        {kFrancais, "glouval", 1, "mpl=glouvaux", false},
        {kFrancais, "frimeau", 1, "mpl=frimeaux", false},
        {kFrancais, "zorgeur", 1, "mpl=zorgeurs fsg=zorgeuse fpl=zorgeuses", false},
        {kFrancais, "plictif", 3, "mpl=plictifs fsg=plictive fpl=plictives", false},
        {kFrancais, "zapouiller", 4, "ppas=zapouillé ppre=zapouillant", false},
        {kFrancais, "Grenouillac", 2, "", false},
        {kAnglais, "berry", 1, "pl=berries", true},
        {kAnglais, "child", 1, "pl=children", true},
        {kAnglais, "mouse", 1, "pl=mice", true},
        {kAnglais, "go", 4, "3sg=goes past=went pp=gone ing=going", true},
        {kAnglais, "quickly", 5, "", true},
        {kAnglais, "blorfy", 1, "pl=blorfies", false},
        {kAnglais, "zworch", 1, "pl=zworches", false},
    };
    // The checks are not fatal, so one wrong row does not hide the others; the form printed with
    // each check names the row.
    for (const auto& c : cas) {
        const Inference i = Infere(c.forme, c.langue);
        EXPECT_EQ(i.categorie, c.categorie) << c.forme;
        EXPECT_EQ(Formes(i), c.formes) << c.forme;
        EXPECT_EQ(EstConnuDuDictionnaire(c.forme, c.langue), c.connu) << c.forme;
    }
}

// English adjectives: irregular degrees, the -er/-est rules with a silent e, y → i and a doubled
// consonant, a comparative only Nuspell knows, "more" and "most" (no form), and unknown adjectives.
TEST_F(MotsDicoPerso, InfereComparatifEtSuperlatifDesAdjectifsAnglais) {
    struct Cas {
        const char* forme;
        const char* formes;
    };
    const Cas cas[] = {
        {"good", "comp=better sup=best"},     {"bad", "comp=worse sup=worst"},
        {"far", "comp=farther sup=farthest"}, {"little", "comp=less sup=least"},
        {"big", "comp=bigger sup=biggest"},   {"hot", "comp=hotter sup=hottest"},
        {"large", "comp=larger sup=largest"}, {"happy", "comp=happier sup=happiest"},
        {"fast", "comp=faster sup=fastest"},  {"clever", "comp=cleverer sup=cleverest"},
        {"beautiful", ""},                    {"zarb", "comp=zarber sup=zarbest"},
        {"blorfy", "comp=blorfier sup=blorfiest"}, {"flisp", "comp=flisper sup=flispest"},
        {"zavrinous", ""},
    };
    for (const auto& c : cas) {
        // The third argument imposes the category. It matters for a word such as "blorfy", which
        // is inferred as category 1 with "pl=blorfies" when no category is given, but must give
        // "blorfier" and "blorfiest" here.
        const Inference i = Infere(c.forme, kAnglais, 3);
        EXPECT_EQ(i.categorie, 3) << c.forme;
        EXPECT_EQ(Formes(i), c.formes) << c.forme;
    }
    // Chosen by itself: a known adjective is an adjective and takes its degrees.
    const Inference seul = Infere("happy", kAnglais);
    EXPECT_EQ(seul.categorie, 3);
    EXPECT_EQ(Formes(seul), "comp=happier sup=happiest");
}

// The elision trait of French words in h: the Littré's pronunciation and the engine's list of
// aspirated words tell "le héros", "le haricot" from "l'homme", "l'hôtel".
TEST_F(MotsDicoPerso, HAspireSeDeduitDeLaForme) {
    struct Cas {
        const char* forme;
        bool aspire;
    };
    const Cas cas[] = {{"héros", true},   {"haricot", true}, {"hibou", true},   {"hêtre", true},
                       {"hallebarde", true}, {"homme", false}, {"hôtel", false}, {"histoire", false},
                       {"huile", false},  {"arbre", false},  {"glouval", false}};
    // The pointer is tested before EstActif is called on it. A null Littré and an inactive one
    // both count as absent.
    const bool littre = lexivor::DonneLittre() && lexivor::DonneLittre()->EstActif();
    for (const auto& c : cas) {
        // Without the Littré, only the engine's list speaks ("hallebarde" is not in it).
        if (!littre && std::string_view(c.forme) == "hallebarde")
            continue;
        const Inference i = Infere(c.forme, kFrancais);
        // Identifier 4 is the trait checked here: present for "héros", absent for "homme". "arbre"
        // and "glouval" do not start with h and must not get it either.
        const bool aspire = std::find(i.traits.begin(), i.traits.end(), 4) != i.traits.end();
        EXPECT_EQ(aspire, c.aspire) << c.forme;
    }
    // The trait follows the form the user types.
    CtrlDicoPerso moteur(false);
    const unsigned char numero = NouveauDico(moteur, "dico");
    // The first argument is a language mask: these tests pass 2 for French words, 4 for English
    // ones and 6, which is 2 | 4, for a word of both.
    auto mot = moteur.NouveauMot(2, U("haricot"), numero);
    EXPECT_TRUE(mot->DonneAttributs().count(4));
    // The new form must remove what the old one implied, not only add to it. If the trait of
    // "haricot" stayed, "hôtel" would keep an aspirated h.
    mot->MetsFormeEtInfere(U("hôtel"));
    EXPECT_FALSE(mot->DonneAttributs().count(4));
}

// Nothing is saved in this test: category, forms and panel must be there as soon as NouveauMot
// returns, from the form and the mask alone.
TEST_F(MotsDicoPerso, UnNouveauMotSeDeduitDeSaFormeEtSonPanneauEnDecoule) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = NouveauDico(moteur, "dico");
    auto mot = moteur.NouveauMot(2, U("glouval"), numero);
    EXPECT_EQ(mot->DonneCategorie().EnUTF8(), "nom");
    EXPECT_EQ(mot->DonnePanneauFlexions(), rdico::kPanneauNomAdjectif);
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(mot->DonneFormesFlechies().size(), 1u);
    EXPECT_EQ(mot->DonneFormesFlechies()[0].forme.EnUTF8(), "glouvaux");
    const auto& partage = rdico::StructuresDicosPerso::DonnePartage();
    // The word holds only the kind of its panel; the buttons and inflections come from the shared
    // structures, looked up by that kind.
    const auto& panneau = partage.PanneauFlexionsSelonSorte(mot->DonnePanneauFlexions());
    EXPECT_EQ(panneau.boutons.size(), 3u);
    EXPECT_EQ(panneau.flexions.front().type, TypeFlexion("mpl"));
    auto verbe = moteur.NouveauMot(4, U("go"), numero);
    EXPECT_EQ(verbe->DonnePanneauFlexions(), rdico::kPanneauVerbeAnglais);
    std::vector<unsigned> masques;
    for (const auto& l : moteur.DonneListeLangues())
        masques.push_back(l.masque);
    // The vectors are compared in order, so the languages must be listed in this order, with the
    // combined mask 6 last.
    EXPECT_EQ(masques, (std::vector<unsigned>{1, 2, 4, 6}));
    // Fatal, because the next line dereferences the same lookup.
    ASSERT_NE(partage.InfoCategPourNo(kAnglais, rdico::kCategorieTraitsPropres), nullptr);
    EXPECT_EQ(partage.InfoCategPourNo(kAnglais, rdico::kCategorieTraitsPropres)->code.EnUTF8(), "other");
    // Gender of French nouns, countability of English ones.
    const auto groupes = [&](const CtrlDicoPerso::MotModifiableDicoPerso& m) {
        std::set<int> traits;
        for (const auto& a : moteur.AttributsPourMot(m))
            traits.insert(a.identifiant);
        return traits;
    };
    // AttributsPourMot lists what a word may take, not what it has: 4 is offered for "glouval",
    // although the inference does not give that word trait 4.
    EXPECT_TRUE(groupes(*mot).count(1) && groupes(*mot).count(2) && groupes(*mot).count(4));
    EXPECT_TRUE(groupes(*moteur.NouveauMot(4, U("berry"), numero)).count(6));
}

// A state is a notice, not a refusal: each save here succeeds. A form of the main dictionary gives
// 1, a form already in the personal dictionary gives 2, replaced inflected forms give 3, and 0
// means nothing to report.
TEST_F(MotsDicoPerso, EtatsUnDeuxEtTrois) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = NouveauDico(moteur, "dico");
    UniChaine message;
    auto connu = moteur.NouveauMot(2, U("maison"), numero);
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*connu, message)) << message.EnUTF8();
    EXPECT_EQ(connu->DonneEtat(), 1);
    auto nouveau = moteur.NouveauMot(2, U("glouval"), numero);
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*nouveau, message));
    EXPECT_EQ(nouveau->DonneEtat(), 0);
    // Same form as the word just saved. The first one got 0 because the dictionary did not hold it
    // yet, so the order of the two saves matters.
    auto double_ = moteur.NouveauMot(2, U("glouval"), numero);
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*double_, message));
    EXPECT_EQ(double_->DonneEtat(), 2);
    // The form changes: the inflected forms the word had are replaced, and the word says so.
    auto change = moteur.DonneMotModifiable(numero, nouveau->DonneIdentificateur());
    change->MetsFormeEtInfere(U("frimeau"));
    EXPECT_EQ(change->DonneFormesFlechies()[0].forme.EnUTF8(), "frimeaux");
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*change, message));
    // The word is fetched again by its identifier, so the state is checked as the dictionary holds
    // it and not only on the object that was edited.
    EXPECT_EQ(moteur.DonneMotModifiable(numero, change->DonneIdentificateur())->DonneEtat(), 3);
    // Accepting the new inflected forms clears state 3; the save that follows carries this into
    // the dictionary.
    change->AccepterLaMorpho();
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*change, message));
    EXPECT_EQ(moteur.DonneMotModifiable(numero, change->DonneIdentificateur())->DonneEtat(), 0);
}

// "zorgeuse" is saved first so that the later "zorgeur", itself unknown, collides through its
// inferred feminine. The flag luiMeme tells the two cases apart: true for the word's own form,
// false for an inflected one.
TEST_F(MotsDicoPerso, FormeAmbigueDuMotOuDUneDeSesFormesFlechies) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = NouveauDico(moteur, "dico");
    UniChaine message;
    auto existant = moteur.NouveauMot(2, U("zorgeuse"), numero);
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*existant, message));
    UniChaine forme;
    bool luiMeme = false;
    // « … » est déjà connu… : the word's own form.
    EXPECT_TRUE(moteur.TrouveFormeAmbigue(*moteur.NouveauMot(2, U("maison"), numero), &forme, &luiMeme));
    EXPECT_EQ(forme.EnUTF8(), "maison");
    EXPECT_TRUE(luiMeme);
    // La forme fléchie « … » du mot « … »… : one of its inflected forms.
    auto zorgeur = moteur.NouveauMot(2, U("zorgeur"), numero);
    EXPECT_TRUE(moteur.TrouveFormeAmbigue(*zorgeur, &forme, &luiMeme));
    EXPECT_EQ(forme.EnUTF8(), "zorgeuse");
    EXPECT_FALSE(luiMeme);
    // Neither "glouval" nor its plural "glouvaux" is known, so nothing is ambiguous. The two
    // output pointers may be left out.
    EXPECT_FALSE(moteur.TrouveFormeAmbigue(*moteur.NouveauMot(2, U("glouval"), numero)));
}

// The validity check and the save must agree: the first message of EstMotModifiableValide is also
// the one EnregistreMotModifiable returns.
TEST_F(MotsDicoPerso, UnMotInvalideEstRefuseAvecUnMessageCourt) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = NouveauDico(moteur, "dico");
    // An empty flexion leaves the inferred forms in place, while " " replaces them with one blank
    // form, which counts as empty. The string of 101 letters is one over the limit of 100.
    const struct {
        std::string forme;
        std::string flexion;
        const char* message;
    } cas[] = {
        {"", "", "La forme du mot est vide."},
        {" glouval", "", "La forme commence ou finit par un espace."},
        {"glou\x01val", "", "La forme contient des caractères de contrôle."},
        {std::string(101, 'a'), "", "La forme dépasse 100 caractères."},
        {"glouval", " ", "Une forme fléchie est vide."},
    };
    for (const auto& c : cas) {
        auto mot = moteur.NouveauMot(2, U("glouval"), numero);
        // The form is set directly, without a new inference. The forms deduced from "glouval" stay
        // valid, so the fault under test is the only one.
        mot->maForme = U(c.forme);
        if (!c.flexion.empty())
            mot->MetsFormesFlechies({{U(c.flexion), U("mpl")}});
        std::vector<UniChaine> messages;
        EXPECT_FALSE(moteur.EstMotModifiableValide(*mot, &messages)) << c.message;
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().EnUTF8(), c.message);
        UniChaine message;
        EXPECT_FALSE(moteur.EnregistreMotModifiable(*mot, message));
        EXPECT_EQ(message.EnUTF8(), c.message);
    }
    // None of the refused words may have left an entry behind.
    EXPECT_EQ(moteur.DonneTailleListeMotsDicoPerso(numero), 0);
}

// Each kind of error has one line of its own, in the order of the counters 0 to 7, so each counter
// must end at exactly 1.
TEST_F(MotsDicoPerso, ImportationCompteChaqueSorteDErreur) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = NouveauDico(moteur, "dico");
    const std::string lignes[] = {
        "#QUILLANE-MOTS 1",
        "glouval\tfr\tbidule",                 // 2: unknown category
        "frimeau\tklingon\tnom",               // 3: unknown language
        "  zorgeur  \tfr\tnom",                // 4: blanks
        "plictif\tfr\tadjectif",               // 5: fine
        "plictif\tfr\tadjectif\t\t3",          // 6: merged
        "glou\\qval\tfr\tnom",                 // 7: broken escape
        "\tfr\tnom",                           // 8: empty form
        "\xff\xfe\tfr\tnom",                   // 9: not UTF-8
        std::string(150, 'z') + "\tfr\tnom",   // 10: too long
    };
    std::string texte;
    for (const auto& l : lignes)
        texte += l + "\n";
    const fs::path fichier = monDossier / "import.txt";
    Ecris(fichier, texte);
    const auto r = moteur.FaisImportationFichier(UniChemin::DepuisNatif(fichier.string()), numero);
    EXPECT_EQ(r.monEchec, 0) << r.monMessage.EnUTF8();
    for (int sorte = 0; sorte < 8; ++sorte) {
        EXPECT_EQ(r.monNbDeMotsErr[sorte], 1) << sorte;
        EXPECT_NE(r.DonneLignesErr(sorte).EnUTF8().find("Ligne " + std::to_string(sorte < 3 ? sorte + 2 : sorte + 3) + " "), std::string::npos)
            << sorte << " : " << r.DonneLignesErr(sorte).EnUTF8();
    }
    EXPECT_EQ(r.DonneNbTotalDeLignesErrRecuperay(), 4);
    EXPECT_EQ(r.DonneNbTotalDeLignesErrNonRecuperay(), 4);
    EXPECT_EQ(r.DonneNbTotalDeLignesInconnues(), 4);
    EXPECT_EQ(r.monNbDeMotsAjoutes, 1);
    // The header line counts too: 1 + 9.
    EXPECT_EQ(r.monNbLignesTraitees, 10);
    EXPECT_EQ(moteur.DonneTailleListeMotsDicoPerso(numero), 4);
    // A map would hide a duplicate, so the size is checked first: "plictif", given twice, must be
    // there once.
    std::map<std::string, std::string> categories;
    for (const auto& m : moteur.DonneListeMotsDicoPerso(numero))
        categories[m.Forme().EnUTF8()] = m.ChaineCateg().EnUTF8();
    EXPECT_EQ(categories, (std::map<std::string, std::string>{
                              {"glouval", "nom"}, {"frimeau", "nom"}, {"zorgeur", "nom"}, {"plictif", "adjectif"}}));
}

// Every field a user can give a word, in every language.
void RemplisDico(CtrlDicoPerso& moteur, unsigned char numero) {
    UniChaine message;
    const struct {
        unsigned masque;
        const char* forme;
    } mots[] = {{2, "glouval"}, {4, "blorfy"}, {6, "Quillanerie"}, {1, "wiki"}, {2, "zapouiller"}};
    int n = 0;
    for (const auto& m : mots) {
        auto mot = moteur.NouveauMot(m.masque, U(m.forme), numero);
        // The tab separates the fields in the text format, so this definition comes back whole
        // only if the export escapes it.
        mot->MetsDefinition(kFrancais, U(std::string("définition ") + m.forme + "\tavec tabulation"));
        if (m.masque != 2)
            mot->MetsDefinition(kAnglais, U("a | definition = here"));
        // n grows here and is read again on the next line, so the order of the two calls matters.
        // Words 1, 3 and 5 get the value 1, words 2 and 4 get 0, and only the third,
        // "Quillanerie", is kept out of the analysis.
        mot->MetsAttribut(4, ++n % 2);
        mot->MetsNePasUtiliserPourAnalyse(n == 3);
        // The odd form is added to the inferred ones, so both kinds make the round trip. Its
        // backslash, bar and equals sign test the escaping, and its type is free text.
        auto formes = mot->DonneFormesFlechies();
        formes.push_back({U("forme|étrange=\\"), U("libre")});
        mot->MetsFormesFlechies(formes);
        ASSERT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    }
}

// Words are paired by their position in the two lists, so an import must give the same order as
// the source. The fatal size check protects the access to mb[i].
void ComparePareils(const CtrlDicoPerso& moteur, unsigned char a, unsigned char b, bool etat) {
    const auto ma = moteur.DonneListeMotsDicoPerso(a), mb = moteur.DonneListeMotsDicoPerso(b);
    ASSERT_EQ(ma.size(), mb.size());
    for (std::size_t i = 0; i < ma.size(); ++i) {
        const auto x = moteur.DonneMotModifiable(a, ma[i].Identificateur());
        const auto y = moteur.DonneMotModifiable(b, mb[i].Identificateur());
        EXPECT_EQ(x->Forme(), y->Forme());
        EXPECT_EQ(x->DonneMasqueLangue(), y->DonneMasqueLangue()) << x->Forme().EnUTF8();
        EXPECT_EQ(x->DonneCategorie(), y->DonneCategorie()) << x->Forme().EnUTF8();
        EXPECT_EQ(x->DonneFormesFlechies(), y->DonneFormesFlechies()) << x->Forme().EnUTF8();
        EXPECT_EQ(x->DonneDefinitions(), y->DonneDefinitions()) << x->Forme().EnUTF8();
        EXPECT_EQ(x->DonneAttributs(), y->DonneAttributs()) << x->Forme().EnUTF8();
        EXPECT_EQ(x->DonneNePasUtiliserPourAnalyse(), y->DonneNePasUtiliserPourAnalyse()) << x->Forme().EnUTF8();
        if (etat)
            EXPECT_EQ(x->DonneEtat(), y->DonneEtat()) << x->Forme().EnUTF8();
    }
}

// Each format is imported into a new, empty dictionary. In the source the words would meet
// themselves and be merged instead of added.
TEST_F(MotsDicoPerso, ExporterPuisImporterGardeChaqueChampDansLesDeuxFormats) {
    CtrlDicoPerso moteur(false);
    const unsigned char source = NouveauDico(moteur, "source");
    RemplisDico(moteur, source);
    for (const char* extension : {"txt", "xml"}) {
        const fs::path fichier = monDossier / (std::string("export.") + extension);
        UniChaine message;
        ASSERT_TRUE(moteur.FaisExportationDicoPerso(UniChemin::DepuisNatif(fichier.string()), source, message))
            << message.EnUTF8();
        const unsigned char cible = NouveauDico(moteur, std::string("cible-") + extension);
        const auto r = moteur.FaisImportationFichier(UniChemin::DepuisNatif(fichier.string()), cible);
        EXPECT_EQ(r.DonneNbTotalDeLignesErrRecuperay() + r.DonneNbTotalDeLignesErrNonRecuperay(), 0) << extension;
        EXPECT_EQ(r.monNbDeMotsAjoutes, 5) << extension;
        // States are compared for XML only; for the text format the other fields must match, but
        // the state is left out of the comparison.
        ComparePareils(moteur, source, cible, std::string(extension) == "xml");
    }
    // A failed export leaves the earlier file whole.
    const fs::path dossier = monDossier / "lecture-seule";
    fs::create_directories(dossier);
    Ecris(dossier / "export.txt", "avant");
    // The folder loses its write permission, but the file inside keeps its own. Writing straight
    // into export.txt would still work, so the expected failure requires an export that must first
    // create something in the folder.
    fs::permissions(dossier, fs::perms::owner_read | fs::perms::owner_exec);
    UniChaine message;
    // Root is not held back by these permissions, so the export could succeed and the check would
    // mean nothing.
    if (::geteuid() != 0) {
        EXPECT_FALSE(moteur.FaisExportationDicoPerso(UniChemin::DepuisNatif((dossier / "export.txt").string()), source,
                                                     message));
        EXPECT_EQ(Lis(dossier / "export.txt"), "avant");
    }
    // Gives the rights back so that the folder's content can be deleted later. The checks above
    // are not fatal, so this line is reached even when they fail.
    fs::permissions(dossier, fs::perms::owner_all);
}

// The three files go into the same dictionary, but each import returns its own report, so the
// counts are per file.
TEST_F(MotsDicoPerso, ImporteLesDictionnairesLibreOfficeEtLesListesHunspell) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = NouveauDico(moteur, "dico");
    const fs::path positif = monDossier / "positif.dic", negatif = monDossier / "negatif.dic",
                   hunspell = monDossier / "perso.dic";
    // The four lines up to "---" are the header and are counted as ignored; the two words after it
    // are added.
    Ecris(positif, "OOoUserDict1\nlang: fr-FR\ntype: positive\n---\nglouval\nfrimeau\n");
    // A word of a negative list is one to reject, so it must be reported as an error and not
    // added.
    Ecris(negatif, "OOoUserDict1\nlang: fr-FR\ntype: negative\n---\nmaisonne\n");
    // In a Hunspell personal list a star marks a forbidden word, and the part after the slash
    // names a model word. "glouxal/cheval" must give the word "glouxal" with the plural
    // "glouxaux", as "cheval" gives "chevaux".
    Ecris(hunspell, "zorgeur\n*mauvais\nglouxal/cheval\n");
    for (const fs::path& p : {positif, negatif, hunspell})
        EXPECT_TRUE(CtrlDicoPerso::SembleEtreDicoPersoPreQ8(UniChemin::DepuisNatif(p.string()))) << p;
    auto r = moteur.FaisImportationFichier(UniChemin::DepuisNatif(positif.string()), numero);
    EXPECT_EQ(r.monNbDeMotsAjoutes, 2);
    EXPECT_EQ(r.monNbDeLignesIgnorees, 4);
    r = moteur.FaisImportationFichier(UniChemin::DepuisNatif(negatif.string()), numero);
    EXPECT_EQ(r.monNbDeMotsAjoutes, 0);
    EXPECT_EQ(r.monNbDeMotsErr[kErrImportFormeInvalide], 1);
    EXPECT_NE(r.DonneLignesErr(kErrImportFormeInvalide).EnUTF8().find("maisonne"), std::string::npos);
    r = moteur.FaisImportationFichier(UniChemin::DepuisNatif(hunspell.string()), numero);
    EXPECT_EQ(r.monNbDeMotsAjoutes, 2);
    EXPECT_EQ(r.monNbDeMotsErr[kErrImportFormeInvalide], 1);
    EXPECT_NE(r.DonneLignesErr(kErrImportFormeInvalide).EnUTF8().find("*mauvais"), std::string::npos);
    std::map<std::string, std::vector<std::string>> formes;
    for (const auto& m : moteur.DonneListeMotsDicoPerso(numero)) {
        const auto mot = moteur.DonneMotModifiable(numero, m.Identificateur());
        for (const auto& f : mot->DonneFormesFlechies())
            formes[m.Forme().EnUTF8()].push_back(f.forme.EnUTF8());
    }
    // Indexing a missing word creates an empty list, so the comparison fails cleanly. Comparing
    // the whole list also rules out extra forms.
    EXPECT_EQ(formes["glouxal"], std::vector<std::string>{"glouxaux"});
    EXPECT_EQ(formes["glouval"], std::vector<std::string>{"glouvaux"});
    EXPECT_EQ(moteur.DonneTailleListeMotsDicoPerso(numero), 4);
}

TEST_F(MotsDicoPerso, DesOctetsQuelconquesDonnentUnResultatEtLeDicoResteLisible) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = NouveauDico(moteur, "dico");
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure can
    // be repeated with the same bytes.
    std::mt19937 alea(119);
    std::string hasard(1 << 16, '\0');
    for (char& c : hasard)
        c = static_cast<char>(alea());
    // UTF-16 with its mark: "glouval\nfrimeau\n".
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("glouval\nfrimeau\n"))
        utf16 += std::string{c, '\0'};
    std::string grand;
    for (int i = 0; i < 100000; ++i)
        grand += "mot" + std::to_string(i) + (i % 7 == 0 ? "\xff" : "") + "\n";
    // Well-formed words in h of any letters: each goes through the elision lookup of the Littré.
    std::string motsEnH;
    // Encodes one code point in one to three bytes: 0xE9 gives 0xC3 0xA9. Three are enough because
    // the ranges below stop at 0x4EFF; a range from 0x10000 up would need a fourth.
    const auto utf8 = [](char32_t c) {
        std::string s;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        return s;
    };
    // Both ends of each range are included. The ASCII range starts at 0x21, which keeps out tabs
    // and line ends that would cut a word in two.
    constexpr char32_t kPlages[][2] = {{0x21, 0x7e}, {0xa0, 0x17f}, {0x300, 0x36f}, {0x4e00, 0x4eff}};
    for (int i = 0; i < 2000; ++i) {
        motsEnH += "h";
        // Counts down to 0 inclusive, so 1 to 12 characters follow the h.
        for (int n = alea() % 12; n >= 0; --n) {
            const auto& plage = kPlages[alea() % 4];
            // The + 1 makes the upper end reachable: 0x21 to 0x7e gives 94 values.
            motsEnH += utf8(plage[0] + static_cast<char32_t>(alea() % (plage[1] - plage[0] + 1)));
        }
        motsEnH += "\n";
    }
    const struct {
        const char* nom;
        std::string octets;
    } cas[] = {{"hasard.bin", hasard}, {"utf16.txt", utf16}, {"grand.txt", grand}, {"enh.txt", motsEnH}};
    for (const auto& c : cas) {
        Ecris(monDossier / c.nom, c.octets);
        const auto r = moteur.FaisImportationFichier(UniChemin::DepuisNatif((monDossier / c.nom).string()), numero);
        // Bad content is not a failed import: unusable lines are left to the error counters, and
        // monEchec stays 0 even for random bytes.
        EXPECT_EQ(r.monEchec, 0) << c.nom;
        EXPECT_GT(r.monNbLignesTraitees, 0) << c.nom;
    }
    // A second engine reads the file while the first is still open, so the imported words must
    // already be on disk without waiting for the first to close.
    CtrlDicoPerso autre(false);
    unsigned char relu = 0;
    UniChaine message;
    ASSERT_TRUE(autre.AjouteDicoPersoExistant(UniChemin::DepuisNatif((monDossier / "dico.qlf").string()), relu, message))
        << message.EnUTF8();
    EXPECT_EQ(autre.DonneTailleListeMotsDicoPerso(relu), moteur.DonneTailleListeMotsDicoPerso(numero));
    std::set<std::string> formes;
    for (const auto& m : autre.DonneListeMotsDicoPerso(relu))
        formes.insert(m.Forme().EnUTF8());
    // "glouval" and "frimeau" come from the UTF-16 file, and "mot99999" is the last line of the
    // large one, which shows that its import ran to the end.
    EXPECT_TRUE(formes.count("glouval") && formes.count("frimeau") && formes.count("mot99999"));
}

} // namespace
} // namespace essai_mots

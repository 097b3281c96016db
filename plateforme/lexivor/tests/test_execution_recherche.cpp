// The advanced search's executor over a small word list, and the pages of its results; the criteria
// that read the dictionaries (category, synonym, frequency, sound, headwords) over the system's.

#include "EnvironnementMoteur.h"

#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/IndexFormes.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Critere = CritereRechercheAvancee;
using RRA = ResultatsRechercheAvancee;

class Executeur : public ::testing::Test {
protected:
    Executeur() {
        const std::vector<std::string> formes = {"rebond", "réfléchir", "rédacteur", "recevoir", "chat", "tach",
                                                 "achat", "chats", "porte-clé", "maçon", "macon", "niche", "chine"};
        const std::string octets = lexivor::IndexFormes::Construis(formes, kFrancais, 1);
        monTampon.assign(octets.size() / 4 + 1, 0);
        std::memcpy(monTampon.data(), octets.data(), octets.size());
        monIndex = lexivor::IndexFormes::Lis({reinterpret_cast<const char*>(monTampon.data()), octets.size()}, 0);
    }
    std::vector<std::string> Cherche(const Critere::Pointeur& criteres, std::uint64_t sansAccents = 1,
                                     std::uint64_t ajouts = 0) {
        Critere::OptionsRequete options;
        options[rdico::MalgrayAccent] = sansAccents;
        options[rdico::NbDeCaracteresAAjouterOptionnel] = ajouts;
        const RRA r = monExecuteur.ExecuteRequete(criteres, options, {}, nullptr);
        std::vector<std::string> mots;
        for (const UniChaine& m : r.DonneMots())
            mots.push_back(m.EnUTF8());
        std::sort(mots.begin(), mots.end());
        return mots;
    }
    static Critere::Pointeur Mot(const char16_t* texte, int mode) {
        auto g = std::make_shared<CritereGroupeRechercheAvancee>();
        g->Remplis(UniChaine(texte), mode);
        return g;
    }
    // A group of one word criterion with that operator ("sePrononceComme", "expressionReguliere" …).
    static Critere::Pointeur MotOperateur(const char16_t* operateur, const char16_t* texte) {
        auto g = std::make_shared<CritereGroupeRechercheAvancee>();
        auto c = g->AjouteCritere(lexivor::kCritereMot);
        auto p = c->Parametres();
        p[CritereSimpleRechercheAvancee::kParametreOperateur] = ValeurRechercheAvancee(UniChaine(operateur));
        p[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = ValeurRechercheAvancee(UniChaine(texte));
        c->MetsParametres(p);
        return g;
    }

    std::vector<std::uint32_t> monTampon;
    std::shared_ptr<const lexivor::IndexFormes> monIndex;
    CtrlRechercheAvancee monExecuteur{[this](eLangue) { return monIndex; }};
};

} // namespace

TEST_F(Executeur, CriteresDeMot) {
    struct Cas {
        const char16_t* texte;
        int mode;
        std::uint64_t sansAccents;
        std::vector<std::string> attendus;
    };
    const std::vector<Cas> cas = {
        {u"re", 1, 1, {"rebond", "recevoir", "rédacteur", "réfléchir"}},
        {u"re", 1, 0, {"rebond", "recevoir"}},
        {u"ré", 1, 0, {"rédacteur", "réfléchir"}},
        {u"ch?t", 0, 1, {"chat"}},
        {u"*at*", 0, 1, {"achat", "chat", "chats"}},
        {u"chat", 10, 1, {"chat", "tach"}},
        {u"ine", 7, 1, {"chine"}},
        {u"çon", 4, 1, {"macon", "maçon"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Cherche(Mot(c.texte, c.mode), c.sansAccents), c.attendus) << UniChaine(c.texte).EnUTF8();
    // One optional letter added to the anagrams.
    EXPECT_EQ(Cherche(Mot(u"chat", 10), 1, 1), (std::vector<std::string>{"achat", "chat", "chats", "tach"}));
}

TEST_F(Executeur, DesCriteresQuiNeSeLisentPasNeTrouventRien) {
    EXPECT_TRUE(Cherche(nullptr).empty());
    EXPECT_TRUE(Cherche(CtrlRechercheAvancee::RequeteDeDefaut(UniChaine())).empty());
    EXPECT_FALSE(monExecuteur.ExecuteRequete(nullptr, {}, {}, nullptr).EstValide() &&
                 monExecuteur.ExecuteRequete(nullptr, {}, {}, nullptr).NbTotalResultat() > 0);
}

TEST_F(Executeur, UnArretQuiRemplaceRendLesResultatsInvalides_CeluiDeLUtilisateurLesGarde) {
    monExecuteur.MetsAuDepartEssai([this] { monExecuteur.InterrompreBrusquement(); });
    const RRA remplacee = monExecuteur.ExecuteRequete(Mot(u"*", 0), {}, {}, nullptr);
    EXPECT_FALSE(remplacee.EstValide());
    monExecuteur.MetsAuDepartEssai([this] { monExecuteur.InterrompreBrusquementParLUtilisateur(); });
    const RRA arretee = monExecuteur.ExecuteRequete(Mot(u"*", 0), {}, {}, nullptr);
    EXPECT_TRUE(arretee.EstValide());
    EXPECT_TRUE(arretee.EstInterrompue());
    EXPECT_FALSE(monExecuteur.EstEnExecutionDeRequete());
}

TEST_F(Executeur, LesPagesDeResultatsSeTrientSePaginentEtFiltrent) {
    RRA r = monExecuteur.ExecuteRequete(Mot(u"*", 0), {}, {}, nullptr);
    ASSERT_EQ(r.NbTotalResultat(), 13);
    Critere::OptionsAffichage affichage;
    affichage[kOptionAffichageRAParPage] = UniChaine(u"5");
    Critere::OptionsRequete requete;
    requete[rdico::AccepteNonAlpha] = 0;
    r.MetsOptions(affichage, requete);
    EXPECT_EQ(r.NbResultatsAffichables(), 12); // "porte-clé" left out
    const std::string page3 = r.DonneJavaScript(RRA::kLienPage, {}).EnUTF8();
    EXPECT_NE(page3.find("pages=\\\"3\\\""), std::string::npos) << page3;
    affichage[kOptionAffichageRAPageCourante] = UniChaine(u"3");
    affichage[kOptionAffichageRATriAppliquay] = RRA::kTriLongueur;
    affichage[kOptionAffichageRAOrdreTri] = RRA::kOrdreDecroissant;
    r.MetsOptions(affichage, requete);
    const std::string xml = r.DonneXML().EnUTF8();
    EXPECT_NE(xml.find("page=\"3\""), std::string::npos);
    // The shortest two words last, on the last page.
    EXPECT_NE(xml.find(">tach</mot><mot"), std::string::npos) << xml;
    // Values that do not read give the first page.
    for (const char16_t* page : {u"0", u"-2", u"x", u"99999999999999"}) {
        affichage[kOptionAffichageRAPageCourante] = UniChaine(page);
        r.MetsOptions(affichage, requete);
        EXPECT_NE(r.DonneXML().EnUTF8().find("page=\"1\""), std::string::npos);
    }
    EXPECT_EQ(r.DonneJavaScript(RRA::kLienVoile, {{UniChaine(u"delai_initial"), UniChaine(u"0")},
                                                 {UniChaine(u"delai_chargement"), UniChaine(u"2000")}})
                  .EnUTF8(),
              "ajouterOverlay(0,2000);");
    EXPECT_TRUE(r.DonneJavaScript(RRA::kLienRelance, {}).EstVide());
}

// Sounds like: the proposals' sound-alike key ("chas" is heard as "chat"; "masson" as "maçon", not as
// "macon"). A regular expression: found in the form, case ignored, in the folded spelling too when
// accents are ignored; one that does not read finds nothing, without a crash.
TEST_F(Executeur, SonEtExpressionsRegulieres) {
    struct Cas {
        const char16_t* operateur;
        const char16_t* texte;
        std::uint64_t sansAccents;
        std::vector<std::string> attendus;
    };
    const std::vector<Cas> cas = {
        {u"sePrononceComme", u"chas", 1, {"chat", "chats"}},
        {u"sePrononceComme", u"masson", 1, {"maçon"}},
        {u"sePrononceComme", u"chine", 1, {"chine"}},
        {u"expressionReguliere", u"^re", 1, {"rebond", "recevoir", "rédacteur", "réfléchir"}},
        {u"expressionReguliere", u"^re", 0, {"rebond", "recevoir"}},
        {u"expressionReguliere", u"^ch.ts?$", 1, {"chat", "chats"}},
        {u"expressionReguliere", u"CHAT$", 1, {"achat", "chat"}},
        {u"expressionReguliere", u"\\W", 1, {"porte-clé"}},
        {u"expressionReguliere", u"(", 1, {}},
        {u"expressionReguliere", u"[a-", 1, {}},
        {u"expressionReguliere", u"a{2,1}", 1, {}},
    };
    for (const Cas& c : cas) {
        const auto criteres = MotOperateur(c.operateur, c.texte);
        ASSERT_TRUE(criteres->EstValide()) << UniChaine(c.operateur).EnUTF8();
        EXPECT_EQ(Cherche(criteres, c.sansAccents), c.attendus)
            << UniChaine(c.operateur).EnUTF8() << " " << UniChaine(c.texte).EnUTF8();
    }
    // A pattern that does not read gives the empty result page: valid, no word.
    const RRA invalide = monExecuteur.ExecuteRequete(MotOperateur(u"expressionReguliere", u"(?<"), {}, {}, nullptr);
    EXPECT_TRUE(invalide.EstValide());
    EXPECT_EQ(invalide.NbTotalResultat(), 0);
    // Too long to be typed: refused before any form is read.
    const std::u16string long_(300, u'a');
    EXPECT_EQ(monExecuteur.ExecuteRequete(MotOperateur(u"expressionReguliere", long_.c_str()), {}, {}, nullptr)
                  .NbTotalResultat(),
              0);
}

// A pattern that backtracks without end on a form is given up at the first such form: the search
// ends at once with nothing found, instead of running for hours.
TEST(ExecuteurExpressions, UneExpressionCatastrophiqueEstAbandonnee) {
    // "zz" comes after the form that defeats the pattern: found only if the search went on.
    std::vector<std::string> formes = {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "zz"};
    for (int i = 0; i < 2000; ++i)
        formes.push_back("aaaa" + std::to_string(i));
    const std::string octets = lexivor::IndexFormes::Construis(formes, kFrancais, 1);
    std::vector<std::uint32_t> tampon(octets.size() / 4 + 1, 0);
    std::memcpy(tampon.data(), octets.data(), octets.size());
    std::shared_ptr<const lexivor::IndexFormes> index =
        lexivor::IndexFormes::Lis({reinterpret_cast<const char*>(tampon.data()), octets.size()}, 0);
    ASSERT_TRUE(index);
    CtrlRechercheAvancee executeur([&](eLangue) { return index; });
    auto g = std::make_shared<CritereGroupeRechercheAvancee>();
    auto c = g->AjouteCritere(lexivor::kCritereMot);
    auto p = c->Parametres();
    p[CritereSimpleRechercheAvancee::kParametreOperateur] = ValeurRechercheAvancee(UniChaine(u"expressionReguliere"));
    p[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = ValeurRechercheAvancee(UniChaine(u"^(a|aa|a*)*$|^z"));
    c->MetsParametres(p);
    const RRA r = executeur.ExecuteRequete(g, {}, {}, nullptr);
    EXPECT_TRUE(r.EstValide());
    EXPECT_EQ(r.NbTotalResultat(), 0);
    EXPECT_FALSE(executeur.EstEnExecutionDeRequete());
    // The pattern reads, and finds "zz" where no form defeats it.
    const std::string autres = lexivor::IndexFormes::Construis({"zz", "aaaa1"}, kFrancais, 1);
    std::vector<std::uint32_t> tamponAutres(autres.size() / 4 + 1, 0);
    std::memcpy(tamponAutres.data(), autres.data(), autres.size());
    index = lexivor::IndexFormes::Lis({reinterpret_cast<const char*>(tamponAutres.data()), autres.size()}, 0);
    ASSERT_TRUE(index);
    const RRA zz = executeur.ExecuteRequete(g, {}, {}, nullptr);
    ASSERT_EQ(zz.NbTotalResultat(), 1);
    EXPECT_EQ(zz.DonneMots()[0], UniChaine(u"zz"));
}

// ---- On the system's dictionaries: the criteria that read the readings, the thesaurus and the
// usage levels of real words.

namespace {

class ExecuteurSysteme : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {
protected:
    // The forms found in a language, sorted.
    static std::vector<std::string> Cherche(const Critere::Pointeur& criteres, eLangue langue) {
        CtrlRechercheAvancee executeur;
        Critere::OptionsRequete options;
        options[rdico::MalgrayAccent] = 0;
        options[rdico::BitsLanguesActives] = 1u << langue;
        const RRA r = executeur.ExecuteRequete(criteres, options, {}, nullptr);
        EXPECT_TRUE(r.EstValide());
        std::vector<std::string> mots;
        for (const UniChaine& m : r.DonneMots())
            mots.push_back(m.EnUTF8());
        std::sort(mots.begin(), mots.end());
        return mots;
    }
    // "Mot <operateurMot> <mot>" and one criterion of `ident` with that operator and value.
    static Critere::Pointeur Deux(const char16_t* operateurMot, const char* mot, const UniChaine& ident,
                                  const char16_t* operateur, const ValeurRechercheAvancee& valeur) {
        auto g = std::make_shared<CritereGroupeRechercheAvancee>();
        auto m = g->AjouteCritere(lexivor::kCritereMot);
        auto pm = m->Parametres();
        pm[CritereSimpleRechercheAvancee::kParametreOperateur] = ValeurRechercheAvancee(UniChaine(operateurMot));
        pm[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = ValeurRechercheAvancee(UniChaine::DepuisUTF8(mot));
        m->MetsParametres(pm);
        auto c = g->AjouteCritere(ident);
        auto p = c->Parametres();
        if (operateur)
            p[CritereSimpleRechercheAvancee::kParametreOperateur] = ValeurRechercheAvancee(UniChaine(operateur));
        p[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = valeur;
        c->MetsParametres(p);
        return g;
    }
    static bool Trouve(const std::vector<std::string>& mots, const char* mot) {
        return std::find(mots.begin(), mots.end(), mot) != mots.end();
    }
};

} // namespace

// The category of one of the analyser's readings: each word searched alone with the criterion.
TEST_F(ExecuteurSysteme, CategoriesDeVraisMots) {
    struct Cas {
        eLangue langue;
        const char* mot;
        const char16_t* operateur;
        const char16_t* categorie;
        bool trouve;
    };
    const Cas cas[] = {
        {kFrancais, "chat", u"est", u"nom", true},
        {kFrancais, "chat", u"est", u"nomMasculin", true},
        {kFrancais, "chat", u"est", u"nomFeminin", false},
        {kFrancais, "table", u"est", u"nomFeminin", true},
        {kFrancais, "chat", u"est", u"verbe", false},
        {kFrancais, "chat", u"nEstPas", u"verbe", true},
        {kFrancais, "mangeons", u"est", u"verbe", true},
        {kFrancais, "mangeons", u"nEstPas", u"verbe", false},
        {kFrancais, "rapidement", u"est", u"adverbe", true},
        {kFrancais, "heureuse", u"est", u"adjectif", true},
        {kFrancais, "Paris", u"est", u"nomPropre", true},
        {kFrancais, "dans", u"est", u"motGrammatical", true},
        {kFrancais, "et", u"est", u"nom", false},
        {kAnglais, "running", u"est", u"verbe", true},
        {kAnglais, "quickly", u"est", u"adverbe", true},
        {kAnglais, "table", u"est", u"nom", true},
        {kAnglais, "quickly", u"est", u"nom", false},
    };
    for (const Cas& c : cas) {
        const auto mots = Cherche(Deux(u"correspond", c.mot, lexivor::kCritereCategorie, c.operateur,
                                       ValeurRechercheAvancee(UniChaine(c.categorie))),
                                  c.langue);
        EXPECT_EQ(Trouve(mots, c.mot), c.trouve)
            << c.mot << " " << UniChaine(c.operateur).EnUTF8() << " " << UniChaine(c.categorie).EnUTF8();
    }
    // Narrowed by the beginning of the word, the category sorts the forms: verbs of "mang", no noun.
    const auto verbes = Cherche(Deux(u"commencePar", "mangeo", lexivor::kCritereCategorie, u"est",
                                     ValeurRechercheAvancee(UniChaine(u"verbe"))),
                                kFrancais);
    EXPECT_TRUE(Trouve(verbes, "mangeons"));
    EXPECT_TRUE(Trouve(verbes, "mangeoir") == false);
}

// A synonym is one the thesaurus (mythes-fr, mythes-en-us) gives the word; the antonyms it marks are not.
TEST_F(ExecuteurSysteme, SynonymesDuThesaurus) {
    struct Cas {
        eLangue langue;
        const char* mot;
        std::vector<const char*> presents;
        std::vector<const char*> absents;
    };
    const Cas cas[] = {
        {kFrancais, "demeure", {"maison", "logis", "domicile", "résidence"}, {"demeure", "chat", "maisons"}},
        {kFrancais, "chat", {"matou", "minou", "félin", "minet"}, {"chien"}},
        {kAnglais, "happy", {"glad", "joyful", "cheerful", "felicitous"}, {"unhappy", "happy"}},
    };
    for (const Cas& c : cas) {
        auto g = std::make_shared<CritereGroupeRechercheAvancee>();
        auto s = g->AjouteCritere(lexivor::kCritereSynonyme);
        auto p = s->Parametres();
        p[CritereSimpleRechercheAvancee::kParametreResultatAttendu] =
            ValeurRechercheAvancee(UniChaine::DepuisUTF8(c.mot), UniChaine(u"id"));
        s->MetsParametres(p);
        ASSERT_TRUE(g->EstValide());
        const auto mots = Cherche(g, c.langue);
        for (const char* m : c.presents)
            EXPECT_TRUE(Trouve(mots, m)) << c.mot << " : " << m;
        for (const char* m : c.absents)
            EXPECT_FALSE(Trouve(mots, m)) << c.mot << " : " << m;
    }
    // With a word criterion: the synonyms of "voiture" that begin with "b".
    const auto b = Cherche(Deux(u"commencePar", "b", lexivor::kCritereSynonyme, nullptr,
                                ValeurRechercheAvancee(UniChaine(u"voiture"), UniChaine(u"id"))),
                           kFrancais);
    EXPECT_TRUE(Trouve(b, "bagnole"));
    EXPECT_TRUE(Trouve(b, "berline"));
    EXPECT_FALSE(Trouve(b, "automobile"));
}

// The usage level is the proposals' ranking's (FrequenceUsage, rounded down): 4 for the grammatical
// words, 1 + log2 of the thesaurus's meanings otherwise, 0 for a word the thesaurus lacks.
TEST_F(ExecuteurSysteme, FrequencesDUsage) {
    struct Cas {
        eLangue langue;
        const char* mot;
        const char16_t* operateur;
        int niveau;
        bool trouve;
    };
    const Cas cas[] = {
        {kFrancais, "le", u"auMoins", 4, true},
        {kFrancais, "chat", u"auMoins", 2, true}, // two meanings
        {kFrancais, "chat", u"auMoins", 3, false},
        {kFrancais, "demeure", u"auMoins", 1, true},
        {kFrancais, "demeure", u"auMoins", 2, false},
        {kFrancais, "rebondissions", u"auPlus", 0, true},
        {kFrancais, "le", u"auPlus", 3, false},
        {kAnglais, "the", u"auMoins", 4, true},
        {kAnglais, "happy", u"auMoins", 3, true}, // four meanings
        {kAnglais, "happy", u"auMoins", 4, false},
    };
    for (const Cas& c : cas) {
        const auto mots = Cherche(Deux(u"correspond", c.mot, lexivor::kCritereFrequence, c.operateur,
                                       ValeurRechercheAvancee(c.niveau)),
                                  c.langue);
        EXPECT_EQ(Trouve(mots, c.mot), c.trouve) << c.mot << " " << UniChaine(c.operateur).EnUTF8() << " " << c.niveau;
    }
}

// Sounds like, over the whole French list: "vert" is heard as "verre", "vers" and "ver".
TEST_F(ExecuteurSysteme, MotsQuiSePrononcentCommeUnAutre) {
    auto g = std::make_shared<CritereGroupeRechercheAvancee>();
    auto c = g->AjouteCritere(lexivor::kCritereMot);
    auto p = c->Parametres();
    p[CritereSimpleRechercheAvancee::kParametreOperateur] = ValeurRechercheAvancee(UniChaine(u"sePrononceComme"));
    p[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = ValeurRechercheAvancee(UniChaine(u"vert"));
    c->MetsParametres(p);
    const auto mots = Cherche(g, kFrancais);
    for (const char* m : {"vert", "verre", "vers", "ver", "verts"})
        EXPECT_TRUE(Trouve(mots, m)) << m;
    EXPECT_FALSE(Trouve(mots, "vertu"));
}

// Headwords only: the page keeps the lemmas of the readings and leaves the other forms out; the
// count of words found does not change, and taking the option off shows them again.
TEST_F(ExecuteurSysteme, FormesCanoniquesSeulement) {
    struct Cas {
        eLangue langue;
        const char* debut;
        std::vector<const char*> lemmes;
        std::vector<const char*> formes;
    };
    const Cas cas[] = {
        {kFrancais, "chaton", {"chaton"}, {"chatons"}},
        {kFrancais, "mangeai", {}, {"mangeai", "mangeaient"}},
        {kFrancais, "mang", {"manger", "mangeoire"}, {"mangeons", "mangé"}},
        {kAnglais, "runn", {"runner", "runny"}, {"runners", "runniest"}},
    };
    for (const Cas& c : cas) {
        auto g = std::make_shared<CritereGroupeRechercheAvancee>();
        g->Remplis(UniChaine::DepuisUTF8(c.debut), 1);
        CtrlRechercheAvancee executeur;
        Critere::OptionsRequete options;
        options[rdico::BitsLanguesActives] = 1u << c.langue;
        RRA r = executeur.ExecuteRequete(g, options, {}, nullptr);
        Critere::OptionsAffichage affichage;
        affichage[kOptionAffichageRAParPage] = UniChaine(u"100000");
        const long total = r.NbTotalResultat();
        options[rdico::SlmtFormeCanonique] = 1;
        r.MetsOptions(affichage, options);
        const std::string canoniques = r.DonneXML().EnUTF8();
        for (const char* m : c.lemmes)
            EXPECT_NE(canoniques.find(std::string(">") + m + "</mot>"), std::string::npos) << c.debut << " : " << m;
        for (const char* m : c.formes)
            EXPECT_EQ(canoniques.find(std::string(">") + m + "</mot>"), std::string::npos) << c.debut << " : " << m;
        EXPECT_LT(r.NbResultatsAffichables(), total) << c.debut;
        EXPECT_EQ(r.NbTotalResultat(), total);
        options[rdico::SlmtFormeCanonique] = 0;
        r.MetsOptions(affichage, options);
        const std::string toutes = r.DonneXML().EnUTF8();
        for (const char* m : c.formes)
            EXPECT_NE(toutes.find(std::string(">") + m + "</mot>"), std::string::npos) << c.debut << " : " << m;
    }
}

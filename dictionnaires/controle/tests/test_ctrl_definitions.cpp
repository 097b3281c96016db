// The definitions and phrases page over a scripted analyser whose generators are made from scripted
// works' texts: counts and titles, the hide-phrase-definitions option, bubbles of several fragments
// (their scripts, in order, dropped once the bubble is gone, made with an analyser of their own), the
// scripts' text read back by a real script engine, links, words shown in place, and the state.

#include "AnalexEssai.h"
#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "fondation/SerialisationEtat.h"
#include "fondrel/FileOperations.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/XMLGenerateurDefinitions.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QString>

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using essai_ouvrages::OuvragesEssai;
using essai_ouvrages::U8;
using lexivor::essai::AnalexEssai;
using R = InterfaceAnalex_MotResultat;
using GDef = XMLGenerateurDefinitions;

namespace {

// A noun whose word and lemma are the same string, so a lookup by either one finds the same text.
// The entry number is passed by the test and has no link with the scripted texts, which are filed
// under the word.
R Mot(eLangue langue, const char* mot, std::int32_t entree) {
    return R(langue, UniChaine(mot), UniChaine(mot), UniChaine("nom"), entree, R::kMotNom);
}

// Builds one work's article. Definitions are numbered from their place: the two given for "chat"
// become "1." and "2.", the numbers a highlight test later looks for in the page's XML. An empty
// list leaves that half of the article out, which is how "angora" gets phrases and no definition.
lexivor::TextesOuvrage Textes(const char* source, std::vector<std::string> sens, std::vector<std::string> locutions) {
    lexivor::TextesOuvrage t;
    t.source = {source, "1900"};
    // The headword is the same for every scripted article, so tests tell articles apart by the
    // text of their definitions or phrases.
    t.vedette = "mot";
    for (std::size_t i = 0; i < sens.size(); ++i)
        t.definitions.push_back({std::to_string(i + 1) + ".", sens[i], {}, {}});
    for (const std::string& l : locutions)
        t.locutions.push_back({l, {}, false, {}});
    return t;
}

// The text a script hands its function, as a real script engine reads it.
std::string LuParLeScript(const UniChaine& script, const char* fonction) {
    // Qt allows one application object per process, so one is made only when none exists yet, and
    // later calls reuse it.
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc and to the argv array, so both must live as
        // long as it does; locals of this block would be gone while it still uses them.
        static int argc = 1;
        static char nom[] = "essai";
        static char* argv[] = {nom, nullptr};
        static QCoreApplication application(argc, argv);
    }
    // A new engine for each call, so that nothing stored by an earlier script can be read as the
    // result of this one.
    QJSEngine moteur;
    moteur.evaluate(QString("var lu = null; function %1(x) { lu = x; }").arg(fonction));
    const QJSValue resultat = moteur.evaluate(QString::fromStdU16String(script.u16()));
    // A script that does not parse or that throws gives its error as text, so the failed
    // comparison shows the engine's message.
    if (resultat.isError())
        return "<erreur : " + resultat.toString().toStdString() + ">";
    return moteur.globalObject().property("lu").toString().toStdString();
}

// The order matters: background jobs build the scripts and their delivery waits in the main queue.
// Draining the main queue first could find it still empty and leave scripts undelivered when the
// test counts them.
void AttendsLesScripts() {
    sdd::FileOperations::GlobaleDeDefaut().AttendsFin();
    sdd::FileOperations::Principale().AttendsFin();
}

// The page owns the analyser; the fixture keeps a plain pointer to it in order to script more
// texts. Members are destroyed in reverse order of declaration, so the page goes before the window
// and the call list it writes to.
class DefinitionsEssai : public testing::Test {
protected:
    void SetUp() override {
        EnregistreEtatsDictionnaires();
        auto analyseur = std::make_unique<AnalexEssai>();
        // The pointer is taken before the analyser is moved into the page and is valid only while
        // the page keeps that analyser.
        monAnalex = analyseur.get();
        monAnalex->MetsTextesDefinitions(UniChaine("chat"),
                                         {Textes("Littré", {"Animal domestique.", "Fig. Homme rusé."},
                                                 {"Avoir un chat dans la gorge", "Donner sa langue au chat"})});
        monAnalex->MetsTextesDefinitions(UniChaine("matou"), {Textes("Littré", {"Chat mâle."}, {})});
        monAnalex->MetsTextesDefinitions(UniChaine("minet"), {Textes("Littré", {"Petit chat."}, {})});
        // Phrases without any definition: the case in which the page's title changes to that of
        // the phrases.
        monAnalex->MetsTextesDefinitions(UniChaine("angora"), {Textes("Littré", {}, {"Chat angora"})});
        // Type 17 shows definitions and phrases together; the counting test below also makes type
        // 1, definitions only, and type 4, phrases only.
        maPage = std::make_unique<CtrlDefinitionsLocutions>(&maFenetre, 17, nullptr);
        maPage->MetsAnalyseur(std::move(analyseur));
        maPage->MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels));
        maPage->MetsLangue(kFrancais);
    }
    // A bubble controller of its own, as the dictionaries window makes one for a link of kind 0.
    std::unique_ptr<CtrlDefinitionsLocutions> Bulle() {
        // The bubble starts as an ordinary page of type 1; it becomes secondary when it accepts a
        // bubble link, which the tests of unreadable links depend on.
        auto bulle = std::make_unique<CtrlDefinitionsLocutions>(&maFenetre, 1, nullptr);
        auto analyseur = monAnalex->CreeCopie();
        // The copy belongs to the bubble, so this pointer must not be used once the bubble is
        // destroyed. The cast relies on the copy being an AnalexEssai, like its source.
        mesAnalyseursBulles.push_back(static_cast<AnalexEssai*>(analyseur.get()));
        bulle->MetsAnalyseur(std::move(analyseur));
        bulle->MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels));
        return bulle;
    }
    // Makes a bubble link from encoded words joined by commas, in the order given: three words
    // give "a,b,c". That order decides which one the bubble shows at once and which ones follow as
    // scripts.
    static UniChaine LienFragments(const std::vector<R>& mots) {
        XMLGenerateurOuvrage::InfoLienPhylactere info;
        info.x = 10, info.y = 20, info.largeur = 30, info.hauteur = 12;
        for (const R& mot : mots) {
            // The comma goes in only when something precedes it, so the list has none at its start
            // or end.
            if (!info.fragments.EstVide())
                info.fragments += u',';
            info.fragments += mot.DonneFragmentEncode();
        }
        info.identificateur = UniChaine("b1");
        return XMLGenerateurOuvrage::DonneLienPhylactere(info);
    }
    // Picks the scripts out of the window's calls, in the order received. A call is noted as
    // "ExecuteJavaScript:1:text": the prefix takes 18 characters, the next colon is at 19, so the
    // script starts at 20. Searching from the end of the prefix leaves colons inside the script
    // untouched.
    std::vector<std::string> Scripts() const {
        std::vector<std::string> scripts;
        for (const std::string& a : maFenetre.appels)
            if (a.rfind("ExecuteJavaScript:", 0) == 0)
                scripts.push_back(a.substr(a.find(':', std::string("ExecuteJavaScript:").size()) + 1));
        return scripts;
    }

    FenetreNotee maFenetre;
    std::vector<std::string> mesAppels;
    AnalexEssai* monAnalex = nullptr;
    std::vector<AnalexEssai*> mesAnalyseursBulles;
    std::unique_ptr<CtrlDefinitionsLocutions> maPage;
};

} // namespace

// ---- Search, counts and titles

TEST_F(DefinitionsEssai, CompteDefinitionsEtLocutionsSelonLeType) {
    // "chat" has two definitions and two phrases, hence 4 for type 17 and 2 for the types that
    // show one half.
    const R chat = Mot(kFrancais, "chat", 5);
    struct Cas {
        int type;
        bool secondaire;
        int attendu;
    };
    for (const Cas& c : {Cas{17, false, 4}, Cas{1, true, 2}, Cas{4, true, 2}}) {
        CtrlDefinitionsLocutions page(&maFenetre, c.type, nullptr);
        // A page takes ownership of its analyser, so each one gets a copy, which carries the same
        // scripted texts.
        page.MetsAnalyseur(monAnalex->CreeCopie());
        page.MetsSecondaire(c.secondaire);
        // Before a word is set the count is -1, which callers can tell from the 0 of a word
        // without articles.
        EXPECT_EQ(page.DonneNbResultats(), -1) << "avant tout mot";
        page.MetsMotResultat(&chat, UniChaine("chat"));
        EXPECT_EQ(page.DonneNbResultats(), c.attendu) << c.type;
        // The two partial counts do not depend on the type; only the total above is limited to
        // what the page shows.
        EXPECT_EQ(page.DonneNbDefinitions(), 2);
        EXPECT_EQ(page.DonneNbLocutions(), 2);
        EXPECT_TRUE(page.DonneOptionNom()) << "le nom de l'ouvrage nomme les locutions";
        ASSERT_TRUE(page.Rafraichis());
        const std::string xml = U8(page.DonneXML());
        // Each comparison checks both directions: the text must be there for the types that show
        // it and absent for the one that does not.
        EXPECT_EQ(xml.find("Animal domestique.") != std::string::npos, c.type != 4) << c.type;
        EXPECT_EQ(xml.find("Donner sa langue au chat") != std::string::npos, c.type != 1) << c.type;
        EXPECT_FALSE(page.Rafraichis()) << "sans marque, rien n'est recalculé";
    }
}

TEST_F(DefinitionsEssai, UnMotQueLesOuvragesNOntPasCompteZeroEtLaPageLeDit) {
    const R logiciel = Mot(kFrancais, "logiciel", 9);
    maPage->MetsMotResultat(&logiciel, UniChaine("logiciel"));
    // A word the works lack still gets a generator, and that generator writes the page saying
    // there is no article. With no word at all, as in the next test, there is no generator and the
    // page is empty.
    ASSERT_NE(maPage->DonneGenerateur(), nullptr);
    EXPECT_EQ(maPage->DonneNbResultats(), 0);
    ASSERT_TRUE(maPage->Rafraichis());
    EXPECT_NE(U8(maPage->DonneXML()).find("article pour « logiciel »"), std::string::npos) << U8(maPage->DonneXML());
}

TEST_F(DefinitionsEssai, SansMotNiFragmentsToutCompteZero) {
    maPage->MetsMotResultat(nullptr, UniChaine());
    EXPECT_EQ(maPage->DonneGenerateur(), nullptr);
    // A null word counts 0, not the -1 of a page that was never given a word.
    EXPECT_EQ(maPage->DonneNbResultats(), 0);
    // Refreshing succeeds even with nothing to show; the answer tells that the page was redone,
    // not that it has content.
    ASSERT_TRUE(maPage->Rafraichis());
    EXPECT_TRUE(maPage->DonneXML().EstVide());
    EXPECT_EQ(maPage->DonneXMLPhylactereGenre3(), kUniChaineNulle);
}

TEST_F(DefinitionsEssai, UnePageDeLocutionsSansDefinitionsPrendLeTitreDesLocutions) {
    const R angora = Mot(kFrancais, "angora", 7);
    maPage->MetsMotResultat(&angora, UniChaine("angora"));
    EXPECT_EQ(maPage->DonneNbDefinitions(), 0);
    EXPECT_EQ(maPage->DonneNbLocutions(), 1);
    // The expected title comes from the same function the works use, so this checks the arguments
    // the page chooses. The next check pins the start of the wording, which this one alone would
    // let change unnoticed.
    EXPECT_EQ(U8(maPage->DonneTitre(UniChaine(), 0)), U8(InterfaceAnalex::DonneTitreOuvrage(
                                                           1, 1, maPage->DonneTitreResultat(0), kFrancais)));
    EXPECT_EQ(U8(maPage->DonneTitre(UniChaine(), 0)).rfind("Locutions avec", 0), 0u);
}

// ---- The hide-phrase-definitions option

TEST_F(DefinitionsEssai, LOptionDeMasquerLesDefinitionsDesLocutionsEtUnNouveauMot) {
    const R chat = Mot(kFrancais, "chat", 5);
    maPage->MetsMotResultat(&chat, UniChaine("chat"));
    EXPECT_EQ(maPage->DonneGenerateur()->DonneEntier() & GDef::kEntierCacherDefsLocutions, 0u);
    // The link answers false although it changes the option, so the answer can't be used to tell
    // whether it had an effect.
    EXPECT_FALSE(maPage->TraiteLien(GDef::DonneLienSimple(GDef::kLienMasqueDefsLocutions)));
    EXPECT_TRUE(maPage->DonneCacherDefsLocutions());
    // The search is run again so that the generator carries the new option.
    maPage->LanceRecherche();
    // The masked value is compared with 1 exactly: the option is the lowest bit of the generator's
    // integer.
    EXPECT_EQ(maPage->DonneGenerateur()->DonneEntier() & GDef::kEntierCacherDefsLocutions, 1u)
        << "l'option ajoute 1 à l'entier du générateur";
    // A new word: the option goes off, and the generator is made without it.
    const R matou = Mot(kFrancais, "matou", 6);
    maPage->MetsMotResultat(&matou, UniChaine("matou"));
    EXPECT_FALSE(maPage->DonneCacherDefsLocutions());
    EXPECT_EQ(maPage->DonneGenerateur()->DonneEntier() & GDef::kEntierCacherDefsLocutions, 0u);
}

// ---- Bubbles of several fragments

TEST_F(DefinitionsEssai, UneBulleDeTroisFragmentsDonneLePremierPuisDeuxScriptsDansLOrdre) {
    const R matou = Mot(kFrancais, "matou", 6);
    // A fragment with an empty lemma and no entry, placed in the middle to show that it neither
    // stops the list nor shifts the ones after it.
    const R inconnu(kFrancais, UniChaine("zzz"), UniChaine(), UniChaine(), 0, R::kMotInconnu);
    const R minet = Mot(kFrancais, "minet", 8);
    auto bulle = Bulle();
    EXPECT_FALSE(bulle->TraiteLien(LienFragments({matou, inconnu, minet})));
    EXPECT_TRUE(bulle->EstSecondaire());
    EXPECT_EQ(bulle->DonneTypeDictionnaire(), 1);
    // With several fragments no generator exists until the refresh, so the count can't come from
    // one. A bubble of a single word has its generator as soon as the link is handled.
    EXPECT_EQ(bulle->DonneNbResultats(), 1) << "sans générateur, des fragments comptent un résultat";
    ASSERT_TRUE(bulle->Rafraichis());
    EXPECT_NE(U8(bulle->DonneXML()).find("Chat mâle."), std::string::npos) << "le premier fragment, tout de suite";
    EXPECT_EQ(U8(bulle->DonneXML()).find("Petit chat."), std::string::npos);

    AttendsLesScripts();
    const std::vector<std::string> scripts = Scripts();
    // Three fragments give two scripts, since the first is already in the page's own XML. The
    // unknown word keeps its turn with an empty text, so "minet" is the second script and not the
    // first.
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0], "ajouteContenuDefinitions(\"\");") << "un fragment sans mot donne un script vide";
    EXPECT_EQ(scripts[1].rfind("ajouteContenuDefinitions(", 0), 0u);
    EXPECT_NE(scripts[1].find("Petit chat."), std::string::npos);
    EXPECT_EQ(scripts[1].find("<source"), std::string::npos) << "un fragment suivant n'a pas de ligne de source";
}

TEST_F(DefinitionsEssai, LeBlocDesFragmentsAUnAnalyseurASoi) {
    const R matou = Mot(kFrancais, "matou", 6);
    const R minet = Mot(kFrancais, "minet", 8);
    const R chat = Mot(kFrancais, "chat", 5);
    auto bulle = Bulle();
    bulle->TraiteLien(LienFragments({matou, minet, chat}));
    AnalexEssai& analyseur = *mesAnalyseursBulles.back();
    // Cleared after the link and before the refresh, so the log holds only what the refresh and
    // its background work ask of this analyser.
    analyseur.VideAppels();
    ASSERT_TRUE(bulle->Rafraichis());
    AttendsLesScripts();
    // Only the first fragment's generator came from the controller's analyser, on this thread.
    std::vector<std::string> generateurs;
    for (const std::string& appel : analyseur.DonneAppels())
        if (appel.rfind("CreeGenerateurDefinitions:", 0) == 0)
            generateurs.push_back(appel);
    EXPECT_EQ(generateurs, std::vector<std::string>{"CreeGenerateurDefinitions:matou"});
    // Both further fragments did arrive, though their generators are missing from the log above:
    // they were made by another analyser. Without this check, a bubble that dropped them would
    // pass too.
    EXPECT_EQ(Scripts().size(), 2u);
}

TEST_F(DefinitionsEssai, UneBulleDetruiteAvantSesScriptsNeRecoitRien) {
    const R matou = Mot(kFrancais, "matou", 6);
    const R minet = Mot(kFrancais, "minet", 8);
    const R chat = Mot(kFrancais, "chat", 5);
    auto bulle = Bulle();
    bulle->TraiteLien(LienFragments({matou, minet, chat}));
    ASSERT_TRUE(bulle->Rafraichis());
    // Only the background queue is drained here: the scripts are built, but their delivery still
    // waits in the main queue.
    sdd::FileOperations::GlobaleDeDefaut().AttendsFin();
    // Calls made by the refresh itself are removed, so whatever is noted from here on comes from a
    // late delivery.
    maFenetre.appels.clear();
    // The bubble must go before the main queue runs. The pending deliveries then have to notice
    // that their page no longer exists instead of reaching through a dangling pointer.
    bulle.reset();
    sdd::FileOperations::Principale().AttendsFin();
    EXPECT_TRUE(maFenetre.appels.empty());
}

TEST_F(DefinitionsEssai, UnLienDeBulleQuiNeSeLitPasNeChangeRien) {
    auto bulle = Bulle();
    // The first link stops after its identifier and has no fragments; the other three carry a last
    // part that does not read as a word.
    for (const char* lien : {"phylactere_1_2_3_4_0_b1", "phylactere_1_2_3_4_0_b1_MR2_x_y", "phylactere_1_2_3_4_2_b1_x",
                             "phylactere_1_2_3_4_0_b1_MR9.nimporte"}) {
        // A good bubble link also answers false, so this alone proves nothing; the untouched state
        // checked below is what shows the link was refused.
        EXPECT_FALSE(bulle->TraiteLien(UniChaine(lien))) << lien;
        EXPECT_FALSE(bulle->EstSecondaire()) << lien;
        EXPECT_EQ(bulle->DonneGenerateur(), nullptr) << lien;
        EXPECT_TRUE(bulle->DonneFragments().EstVide()) << lien;
    }
}

TEST_F(DefinitionsEssai, UneBulleDUnSeulMotSurligneSesMotsEtSesDefinitions) {
    const R chat = Mot(kFrancais, "chat", 5);
    // The link names the word to highlight by entry number only, so the analyser has to know entry
    // 6 to turn it back into a word.
    monAnalex->MetsEntree(6, Mot(kFrancais, "matou", 6));
    XMLGenerateurOuvrage::InfoLienPhylactere info;
    info.identificateur = UniChaine("b2");
    info.fragments = chat.DonneFragmentEncode();
    info.noMots = {6};
    // Definition 2 is the second text of "chat", the one numbered "2." in the XML expected below.
    info.noDefs = {2};
    auto bulle = Bulle();
    EXPECT_FALSE(bulle->TraiteLien(XMLGenerateurOuvrage::DonneLienPhylactere(info)));
    EXPECT_EQ(bulle->DonneTypeDictionnaire(), 1);
    // One fragment alone is searched at once: the generator is there before any refresh, unlike in
    // a bubble of several.
    ASSERT_NE(bulle->DonneGenerateur(), nullptr);
    ASSERT_TRUE(bulle->Rafraichis());
    const std::string xml = U8(bulle->DonneXML());
    EXPECT_NE(xml.find("<definition no=\"2\" numero=\"2.\" surligne=\"oui\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("variante=\"phylactere\""), std::string::npos);
}

// ---- Scripts hold their text as a literal

TEST_F(DefinitionsEssai, LesScriptsRendentLeTexteTelQuel) {
    // Holds what breaks a script when copied raw: quote and backslash change a literal, a line
    // break ends it, the closing tag ends the script element in the page, and the last three bytes
    // are U+2028, which older JavaScript also takes for a line end.
    const std::string piege = "l'homme \\ dit\nbonjour</script><script>alert(1)</script>\xE2\x80\xA8 fin";
    // The same text serves as definition and as phrase, so it passes through both kinds of script:
    // the phrases loaded by a link and the further fragment of a bubble.
    monAnalex->MetsTextesDefinitions(UniChaine("piege"), {Textes("Littré", {piege}, {piege})});
    const R mot = Mot(kFrancais, "piege", 11);
    maPage->MetsMotResultat(&mot, UniChaine("piege"));
    ASSERT_TRUE(maPage->TraiteLien(GDef::DonneLienSimple(GDef::kLienChargeLocutions)));
    std::vector<std::string> scripts = Scripts();
    ASSERT_EQ(scripts.size(), 1u);
    // An HTML parser ends a script element at this sequence even inside a string literal, so it
    // must not appear in the script's source, although the engine must read it back.
    EXPECT_EQ(scripts[0].find("</script"), std::string::npos);
    // The argument as the engine reads it must equal the generator's XML exactly, so an escape too
    // many fails as surely as one too few.
    EXPECT_EQ(LuParLeScript(UniChaine::DepuisUTF8(scripts[0]), "chargeLocutions"),
              U8(maPage->DonneGenerateur()->DonneXMLChargeLocutions()));

    // The further fragment of a bubble: the same text comes back whole.
    maFenetre.appels.clear();
    const R matou = Mot(kFrancais, "matou", 6);
    auto bulle = Bulle();
    bulle->TraiteLien(LienFragments({matou, mot}));
    ASSERT_TRUE(bulle->Rafraichis());
    AttendsLesScripts();
    scripts = Scripts();
    // Of the two fragments "matou" is the page itself, so one script is left, the one with the
    // difficult text.
    ASSERT_EQ(scripts.size(), 1u);
    const std::string lu = LuParLeScript(UniChaine::DepuisUTF8(scripts[0]), "ajouteContenuDefinitions");
    EXPECT_EQ(lu.rfind("<definitions", 0), 0u) << lu;
    // The script carries XML, so once the literal is undone the text is still in its XML-escaped
    // form and is searched for that way.
    EXPECT_NE(lu.find(U8(lexivor::EchappeXML(UniChaine::DepuisUTF8(piege)))), std::string::npos) << lu;
}

// ---- Links

TEST_F(DefinitionsEssai, LesLiensSansMotCourantOuSansMotTrouveNeFontRien) {
    // Three refusals on a page without a word: the pronominal conjugation needs the current word,
    // the map link a word the analyser can read, and loading phrases a generator.
    EXPECT_FALSE(maPage->TraiteLien(GDef::DonneLienSimple(GDef::kLienConjugaisonPronominale)));
    EXPECT_FALSE(maPage->TraiteLien(GDef::DonneLienCarte(UniChaine("x"), UniChaine("introuvable"), UniChaine())));
    EXPECT_FALSE(maPage->TraiteLien(GDef::DonneLienSimple(GDef::kLienChargeLocutions)));
    EXPECT_TRUE(mesAppels.empty());
    EXPECT_TRUE(maFenetre.appels.empty());

    // With them, each opens its state.
    const R chat = Mot(kFrancais, "chat", 5);
    // Registers the reading of "chat", which the map link looks up from its text; setting the
    // current word does not provide it.
    monAnalex->MetsLectures(kFrancais, UniChaine("chat"), {chat});
    maPage->MetsMotResultat(&chat, UniChaine("chat"));
    EXPECT_TRUE(maPage->TraiteLien(GDef::DonneLienSimple(GDef::kLienConjugaisonPronominale)));
    EXPECT_TRUE(maPage->TraiteLien(GDef::DonneLienCarte(UniChaine("x"), UniChaine("chat"), UniChaine("p"))));
    EXPECT_EQ(mesAppels, (std::vector<std::string>{"AfficheEtatDictionnaires:13:-:montre",
                                                   "AfficheEtatDictionnaires:17:-:montre"}));
}

TEST_F(DefinitionsEssai, LesLiensSimplesDeLaPage) {
    struct Cas {
        int type;
        bool attendu;
        const char* appel;
    };
    // The first two links both open nothing and differ only in their answer: false for one, true
    // for the other. The rest open their state although the page has no word here, unlike the
    // pronominal conjugation in the test above.
    for (const Cas& c : {Cas{GDef::kLienRien, false, nullptr}, Cas{GDef::kLienInerte, true, nullptr},
                         Cas{GDef::kLienConjugaison, true, "AfficheEtatDictionnaires:13:-:montre"},
                         Cas{GDef::kLienChampLexical, true, "AfficheEtatDictionnaires:14:-:montre"},
                         Cas{GDef::kLienHistorique, true, "AfficheEtatDictionnaires:9:-:montre"},
                         Cas{GDef::kLienSynonymes, true, "AfficheEtatDictionnaires:2:-:montre"},
                         Cas{GDef::kLienLocutionsFautives, true, "AfficheEtatDictionnaires:4:-:montre"}}) {
        mesAppels.clear();
        EXPECT_EQ(maPage->TraiteLien(GDef::DonneLienSimple(c.type)), c.attendu) << c.type;
        EXPECT_EQ(mesAppels, c.appel ? std::vector<std::string>{c.appel} : std::vector<std::string>{}) << c.type;
    }
    mesAppels.clear();
    EXPECT_TRUE(maPage->TraiteLien(GDef::DonneLienMotPerso(UniChaine("id7"))));
    EXPECT_TRUE(maPage->TraiteLien(GDef::DonneLienMotsProches(UniChaine("chta"))));
    EXPECT_EQ(mesAppels, (std::vector<std::string>{"AfficheMotDicoPerso:id7", "AfficheEtatDictionnaires:15:-:montre"}));
}

TEST_F(DefinitionsEssai, UnPanneauSecondaireMontreUnSynonymeSurPlaceLaPagePrincipaleOuvreUnEtat) {
    const R matou = Mot(kFrancais, "matou", 6);
    CtrlDefinitionsLocutions panneau(&maFenetre, 1, nullptr);
    panneau.MetsAnalyseur(monAnalex->CreeCopie());
    panneau.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels));
    // Being secondary is what makes the difference: the same link is given to this panel and to
    // the main page.
    panneau.MetsSecondaire(true);
    const UniChaine lien = GDef::DonneLienMot(matou.DonneFragmentEncode());
    EXPECT_TRUE(panneau.TraiteLien(lien));
    EXPECT_TRUE(mesAppels.empty());
    EXPECT_EQ(U8(panneau.DonneMotCourant()), "matou");
    // No refresh is requested by the test, so the link has already redrawn the panel with the new
    // word.
    EXPECT_NE(U8(panneau.DonneXML()).find("Chat mâle."), std::string::npos);

    EXPECT_TRUE(maPage->TraiteLien(lien));
    EXPECT_EQ(mesAppels, std::vector<std::string>{"AfficheEtatDictionnaires:17:-:montre"});
    // The main page hands the word over in a new state and leaves its own current word as it was,
    // empty here.
    EXPECT_TRUE(maPage->DonneMotCourant().EstVide());
}

// ---- States

TEST_F(DefinitionsEssai, DeserialiseOptionsEtat) {
    EtatDefinitionsLocutions etat;
    for (const auto& [texte, attendu] : std::vector<std::pair<const char*, bool>>{{"1", true}, {"0", false}, {"x", false}}) {
        // Set to the opposite of what is expected, so a call that wrote nothing would fail. For
        // "x" the option starts true and must become false: text that is not "1" turns it off.
        etat.MetsCacherDefDesLocutions(!attendu);
        maPage->DeserialiseOptionsEtat(&etat, UniChaine(texte));
        EXPECT_EQ(etat.DonneCacherDefDesLocutions(), attendu) << texte;
    }
}

TEST_F(DefinitionsEssai, UnEtatATroisMotsASurlignerFaitLAllerRetour) {
    EtatDefinitionsLocutions etat;
    etat.MetsTypeDictionnaire(17);
    etat.MetsCacherDefDesLocutions(true);
    etat.MetsAllerAuxLocutionsFautives(true);
    etat.MetsChaine(0, UniChaine("langue au chat"));
    for (const char* mot : {"chat", "matou", "minet"})
        etat.DonneMotsASurligner().push_back(Mot(kFrancais, mot, 1).DonneFragmentEncode());
    // Present in the source only to show that it is not written: the state read back must have an
    // empty set.
    etat.DonneDefinitionsASurligner().insert({1, -1, 2, false});
    boost::property_tree::ptree arbre;
    etat.Sauvegarde(arbre);
    // One child per fragment: a key that was overwritten instead of repeated would leave one.
    EXPECT_EQ(arbre.get_child("EtatDefinitionsLocutions.FragmentsMotsASurligner").size(), 3u);
    EtatDefinitionsLocutions relu;
    relu.Charge(arbre);
    EXPECT_EQ(relu.DonneMotsASurligner(), etat.DonneMotsASurligner());
    EXPECT_TRUE(relu.DonneCacherDefDesLocutions());
    EXPECT_TRUE(relu.DonneAllerAuxLocutionsFautives());
    EXPECT_EQ(U8(relu.DonneChaine(0)), "langue au chat");
    EXPECT_TRUE(relu.DonneDefinitionsASurligner().empty()) << "les définitions ne sont pas sauvées";

    // Through the program's registry, as the dictionaries keep their history.
    const UniChaine texte = SerialiseEtat(etat);
    // The global function, which uses the registry filled in SetUp, and not a method of the page
    // or of the stack.
    EtatAbstrait* lu = ::DeserialiseEtat(texte);
    ASSERT_NE(lu, nullptr);
    const auto* definitions = dynamic_cast<const EtatDefinitionsLocutions*>(lu);
    ASSERT_NE(definitions, nullptr);
    EXPECT_EQ(definitions->DonneMotsASurligner().size(), 3u);
    // The state read back belongs to the caller, who gives it up with Relache; the const pointer
    // above is only another view of it and must not be used afterwards.
    lu->Relache();
}

TEST_F(DefinitionsEssai, RetablirUnEtat) {
    const R chat = Mot(kFrancais, "chat", 5);
    maPage->MetsMotResultat(&chat, UniChaine("chat"));
    EtatDefinitionsLocutions etat;
    etat.MetsCacherDefDesLocutions(true);
    etat.DonneDefinitionsASurligner().insert({1, -1, 2, false});
    // No words to highlight: the definitions are not given either.
    maPage->RetablisEtat(&etat);
    EXPECT_TRUE(maPage->DonneCacherDefsLocutions());
    // The option has to reach the generator as well as the page, since the generator writes the
    // XML checked below.
    EXPECT_TRUE(maPage->DonneGenerateur()->DonneOptionCacherDefsLocutions());
    ASSERT_TRUE(maPage->Rafraichis());
    EXPECT_EQ(U8(maPage->DonneXML()).find("surligne=\"oui\""), std::string::npos);
    EXPECT_NE(U8(maPage->DonneXML()).find("masquedefs=\"oui\""), std::string::npos);

    // The definition to highlight has been in the state from the start; adding one word is the
    // only change, and it makes the highlighting appear.
    etat.DonneMotsASurligner().push_back(chat.DonneFragmentEncode());
    maPage->RetablisEtat(&etat);
    ASSERT_TRUE(maPage->Rafraichis());
    EXPECT_NE(U8(maPage->DonneXML()).find("surligne=\"oui\""), std::string::npos);
    EXPECT_NE(std::find(maFenetre.appels.begin(), maFenetre.appels.end(), "RetablitEtat:17"), maFenetre.appels.end());

    EtatAbstrait* cree = maPage->CreeEtat();
    ASSERT_NE(dynamic_cast<EtatDefinitionsLocutions*>(cree), nullptr);
    EXPECT_TRUE(static_cast<EtatDefinitionsLocutions*>(cree)->DonneCacherDefDesLocutions());
    // CreeEtat hands a state to its caller, who must release it.
    cree->Relache();
}

// ---- In the stack of works

TEST(DefinitionsDansLaPile, LaPileCreeLaPagePrincipale) {
    // Declared before the stack that points to it, so it is destroyed after it.
    FenetreNotee fenetre;
    OuvragesEssai ouvrages(&fenetre, nullptr, nullptr);
    ouvrages.AjouteTreizePages(true);
    // The cast tells the real page from a test page put in its place: it gives null for any other
    // class under type 17.
    auto* principale = dynamic_cast<CtrlDefinitionsLocutions*>(ouvrages.DonneCtrlDictionnaires(17));
    ASSERT_NE(principale, nullptr);
    EXPECT_FALSE(principale->EstSecondaire());
    EXPECT_EQ(principale->DonneGenrePage(), 0);
}

// The base of the page controllers: a page without a word, homographs, the selection, the replacement
// words, and the default handling of the links.

#include "PagesEssai.h"
#include "PrefsEssai.h"
#include "dictionnaires/controle/CtrlRecherche.h"

#include "AnalexEssai.h"
#include "application/PrefsMacCocoa.h"
#include "application/ReglagesQuillane.h"
#include "fondrel/Adaptateur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using essai_ouvrages::DescriptionPage;
using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using essai_ouvrages::PageEssai;
using essai_ouvrages::U8;
using lexivor::essai::AnalexEssai;
using R = InterfaceAnalex_MotResultat;

namespace {

// Arguments go in the order form, headword, category, entry number, flags. The language is fixed
// to French, so a test needing another language builds its R directly, as the encyclopaedia test
// does.
R MotPage(const char* mot, const char* lemme, const char* categorie, std::int32_t entree, std::uint32_t drapeaux = 0) {
    return R(kFrancais, UniChaine(mot), UniChaine(lemme), UniChaine(categorie), entree, drapeaux);
}

// Each test starts from a French page whose analyser is installed but which has not yet been given
// a word. LiensPage builds on the same state and adds the application side.
class PageSansMot : public ::testing::Test {
protected:
    PageSansMot() : maPage(&maFenetre, DescriptionPage{}) {
        auto analyseur = std::make_unique<AnalexEssai>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and
        // the tests still need the analyser to load homographs.
        monAnalex = analyseur.get();
        maPage.MetsAnalyseur(std::move(analyseur));
        maPage.MetsLangue(kFrancais);
    }

    // Declared before maPage, whose constructor receives its address: members are built in
    // declaration order and destroyed in reverse, so the window outlives the page.
    FenetreNotee maFenetre;
    PageEssai maPage;
    // Observes the analyser whose ownership went to maPage; it must not be deleted here.
    AnalexEssai* monAnalex = nullptr;
};

TEST_F(PageSansMot, NiMotNiTitreNiHomographes) {
    // Never given a word, then given an empty one: both are "no word".
    for (const bool motVide : {false, true}) {
        SCOPED_TRACE(motVide ? "mot vide" : "aucun mot");
        if (motVide) {
            const R vide;
            maPage.MetsMotResultat(&vide, UniChaine());
        }
        EXPECT_EQ(maPage.DonneMotCourant(), UniChaine());
        for (const int forme : {0, 1, 2})
            EXPECT_EQ(maPage.DonneTitreResultat(forme), UniChaine());
        EXPECT_EQ(maPage.DonneXMLHomographes(), UniChaine());
        // An empty result given by address still reads back as null, so callers can test the
        // pointer alone to know whether there is a word.
        EXPECT_EQ(maPage.DonneMotResultat(), nullptr);
        EXPECT_EQ(maPage.DonneSelectionOuMot(), UniChaine());
    }
}

TEST_F(PageSansMot, UnMotDonneSonTitreEtSonCompte) {
    const R chat = MotPage("chats", "chat", "nom masculin", 12);
    maPage.resultatsTrouves = 4;
    maPage.MetsMotResultat(&chat, UniChaine("chats"));
    // The title is built from the headword and the category, not from the form met in the text:
    // "chats" gives "chat, nom masculin". Form 1 differs from form 0 by the bold tags around the
    // headword, while DonneMotCourant keeps "chats".
    EXPECT_EQ(U8(maPage.DonneTitreResultat(0)), "chat, nom masculin");
    EXPECT_EQ(U8(maPage.DonneTitreResultat(1)), "<b>chat</b>, nom masculin");
    EXPECT_EQ(U8(maPage.DonneMotCourant()), "chats");
    EXPECT_EQ(maPage.DonneNbResultats(), 4);
    // The page keeps its own copy.
    ASSERT_NE(maPage.DonneMotResultat(), nullptr);
    EXPECT_NE(maPage.DonneMotResultat(), &chat);
    EXPECT_TRUE(maPage.EstARafraichir());
    // The whole log is compared, so setting the word must cause this one call and no redisplay.
    // The page is only marked at this point; the redisplay request comes with Rafraichis.
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"InitialiseOptions:17"}));
    // The first call finds the mark, does the work and clears it, hence true; the second finds
    // nothing marked and returns false.
    EXPECT_TRUE(maPage.Rafraichis());
    EXPECT_FALSE(maPage.Rafraichis()) << "le contenu ne se recalcule que marqué";
    EXPECT_EQ(maFenetre.appels.back(), "DemandeReaffichage:17");
}

// Three homographs, one of them the current word: the two others, one line each; a single homograph
// makes no element.
TEST_F(PageSansMot, HomographesSaufLeMotCourant) {
    const R chat = MotPage("chat", "chat", "nom masculin", 12);
    struct Cas {
        const char* nom;
        std::vector<R> homographes;
        int lignes; // -1: no element
    };
    // In the second case the three results share form and headword and differ by category and
    // entry number. Entry 12 is the current word and sits in the middle of the list; entries 13
    // and 14 remain, which makes two lines, one ordinary and one personal.
    const Cas cas[] = {
        {"un seul", {chat}, -1},
        {"trois", {MotPage("chat", "chat", "nom féminin", 13), chat, MotPage("chat", "chat", "verbe", 14, R::kMotPersonnel)}, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The list is replaced before the word is set again, so that nothing from the previous
        // case is left when the XML is asked for.
        monAnalex->MetsHomographes(UniChaine("chat"), c.homographes);
        maPage.MetsMotResultat(&chat, UniChaine("chat"));
        const std::string xml = U8(maPage.DonneXMLHomographes());
        if (c.lignes < 0) {
            EXPECT_EQ(xml, "");
            continue;
        }
        std::size_t lignes = 0;
        // The space after the name keeps the enclosing "<homographes>" tag out of the count.
        // Restarting at p + 1 moves past the match just found.
        for (std::size_t p = xml.find("<homographe "); p != std::string::npos; p = xml.find("<homographe ", p + 1))
            ++lignes;
        EXPECT_EQ(lignes, static_cast<std::size_t>(c.lignes)) << xml;
        // With a start position of 0, rfind can only match at the beginning, so this is a prefix
        // test: the enclosing element must come first.
        EXPECT_EQ(xml.rfind("<homographes>", 0), 0u) << xml;
        // Entry 14 carries kMotPersonnel and must give "vrai", entry 13 has no flag and must give
        // "faux"; both values have to appear in the same output.
        EXPECT_NE(xml.find("perso=\"vrai\""), std::string::npos) << xml;
        EXPECT_NE(xml.find("perso=\"faux\""), std::string::npos) << xml;
    }
}

// A personal word may hold any character: the attributes stay well-formed and carry the same text.
TEST_F(PageSansMot, HomographesEchappes) {
    const R chat = MotPage("chat", "chat", "nom", 12);
    // Headword, category and category key each hold a quote, an angle bracket and an ampersand,
    // the characters that would end an attribute or break the markup if written raw.
    R piege = MotPage("chat", "a\"<b>&c", "nom \"<x>&", 15, R::kMotPersonnel);
    piege.MetsCleCategorie(UniChaine("n\"<&"));
    monAnalex->MetsHomographes(UniChaine("chat"), {chat, piege});
    maPage.MetsMotResultat(&chat, UniChaine("chat"));
    const std::string xml = U8(maPage.DonneXMLHomographes());

    boost::property_tree::ptree arbre;
    std::istringstream flux(xml);
    // read_xml throws on malformed input. The assertion stops the test there, since the lookups
    // below need a parsed tree.
    ASSERT_NO_THROW(boost::property_tree::read_xml(flux, arbre)) << xml;
    // The current word is left out of the list, so the only homographe element is the personal
    // one. The parser has already undone the escaping, which is why the values below are compared
    // with the original text.
    const auto& homographe = arbre.get_child("homographes.homographe.<xmlattr>");
    EXPECT_EQ(homographe.get<std::string>("categ_courte"), "n\"<&");
    EXPECT_EQ(homographe.get<std::string>("categ_longue"), "a\"<b>&c");
    EXPECT_EQ(homographe.get<std::string>("id"), "quildico:homographe_" + U8(piege.DonneIdentifiant()));
    EXPECT_EQ(homographe.get<std::string>("perso"), "vrai");
}

TEST_F(PageSansMot, SelectionDeBlancsDonneLeMot) {
    const R chat = MotPage("chat", "chat", "nom", 12);
    maPage.MetsMotResultat(&chat, UniChaine("chat"));
    // Ordinary spaces, a tab and a no-break space: all of them are stripped, which leaves an empty
    // selection, and DonneSelectionOuMot falls back on the word.
    maPage.MetsSelection(nullptr, UniChaine(u" \t\u00a0 "));
    EXPECT_EQ(U8(maPage.DonneSelectionOuMot()), "chat");
    EXPECT_EQ(maPage.DonneSelection(), UniChaine()) << "la sélection reste nettoyée";
    // Only the surrounding blanks go; the selection that remains, "chats", then wins over the
    // page's word "chat".
    maPage.MetsSelection(nullptr, UniChaine(u"  chats  "));
    EXPECT_EQ(U8(maPage.DonneSelectionOuMot()), "chats");
}

// The word offered to the word processor: the picked word, else the page's own word, else the
// selection, number 0.
TEST_F(PageSansMot, MotsDeRemplacement) {
    const R chat = MotPage("chats", "chat", "nom", 12);
    const R felin = MotPage("félins", "félin", "nom", 20);
    struct Cas {
        const char* nom;
        bool avecMot;
        const R* choisi;
        const char* selection;
        std::vector<std::string> mots;
        int numero;
    };
    // The rows fix the priorities. A picked word gives its headword, "félin" for "félins". With
    // nothing picked, a selection such as "minou" goes before the page's word, which serves when
    // the selection is empty. Without a page word the result is one empty string, even if a word
    // was picked.
    const Cas cas[] = {
        {"mot choisi", true, &felin, "", {"félin"}, 0},
        {"le mot de la page", true, nullptr, "", {"chat"}, 0},
        {"la sélection", true, nullptr, "minou", {"minou"}, 0},
        {"sans mot", false, &felin, "", {""}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Word and selection are both set again in each case, because the page is shared and
        // "minou" would otherwise carry over into the last row.
        maPage.MetsMotResultat(c.avecMot ? &chat : nullptr, UniChaine());
        maPage.MetsSelection(nullptr, UniChaine(c.selection));
        // Starts at -1 so that the expected 0 proves the page wrote the number.
        int numero = -1;
        std::vector<UniChaine> mots;
        maPage.DonneMotRemplacementPour(c.choisi, &numero, &mots);
        std::vector<std::string> textes;
        for (const UniChaine& m : mots)
            textes.push_back(U8(m));
        EXPECT_EQ(textes, c.mots);
        EXPECT_EQ(numero, c.numero);
    }
}

TEST_F(PageSansMot, VarianteEtResumeDansLaListe) {
    // Clears the mark first; otherwise the check below could not tell whether setting the same
    // variant had marked the page.
    maPage.Rafraichis();
    maPage.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu());
    EXPECT_FALSE(maPage.EstARafraichir()) << "même variante : rien à recalculer";
    maPage.MetsVarianteContenu(XMLGenerateurOuvrage::VariantePhylactere());
    EXPECT_TRUE(maPage.EstARafraichir());

    const UniChaine nom = maPage.DonneNomOuvrage(0);
    // Without a word, the summary is replaced by the name of the work in italics.
    EXPECT_EQ(CtrlDictionnaires::DonneResumeOuNom(&maPage), UniChaine(u"<i>") + nom + UniChaine(u"</i>"));
    maPage.resultatsTrouves = 3;
    const R chat = MotPage("chat", "chat", "nom", 12);
    maPage.MetsMotResultat(&chat, UniChaine("chat"));
    EXPECT_EQ(CtrlDictionnaires::DonneResumeOuNom(&maPage), UniChaine()) << "avec résultats : le résumé, même vide";
    EXPECT_EQ(maPage.DonneImage(), ImageCommune::Nommee("DictionnaireListeOuvrages.png"));
}

// An entry of a list of results takes its texts from the word result it owns: the word, or the
// headword when asked.
TEST(MotResultatListe, TexteSelonLeDrapeau) {
    for (const bool mot : {true, false}) {
        SCOPED_TRACE(mot);
        // A new object for each pass, because the entry takes ownership of it. The test must not
        // delete it, and the pointer is only good while entree lives.
        auto* chevaux = new R(MotPage("chevaux", "cheval", "nom masculin pluriel", 40, R::kMotPluriel));
        chevaux->MetsCleCategorie(UniChaine("nom"));
        const CtrlDictionnaires::MotResultat entree(chevaux, mot);
        EXPECT_EQ(U8(entree.monTexte), mot ? "chevaux" : "cheval");
        EXPECT_EQ(U8(entree.maCategorie), "nom masculin pluriel");
        // The sort key comes from the category key set above, while the displayed category keeps
        // the full text.
        EXPECT_EQ(U8(entree.maCleTriCategorie), "nom");
        EXPECT_EQ(entree.monNumero, 40u);
        EXPECT_EQ(entree.monMasqueFormat, static_cast<std::uint32_t>(R::kMotPluriel));
        EXPECT_EQ(entree.monMotResultat, chevaux);
    }
}

// The side panel follows the page's language; the page names it as its definitions.
TEST(PageAvecPanneau, LaLangueVaAuPanneau) {
    FenetreNotee fenetre;
    // Declared before the page that points to it, so that it is destroyed after that page.
    PageEssai definitions(&fenetre, DescriptionPage{});
    DescriptionPage synonymes;
    synonymes.type = 2;
    PageEssai page(&fenetre, synonymes, &definitions);
    // The language is set on the main page only; the panel must receive it through that page.
    page.MetsLangue(kAnglais);
    EXPECT_EQ(definitions.DonneLangue(), kAnglais);
    EXPECT_EQ(page.DonneCtrlDefinitions(), &definitions);
    EXPECT_TRUE(page.EstCtrlDefinitions(&definitions));
    // The relation goes one way: the panel does not regard the page that uses it as its own
    // definitions.
    EXPECT_FALSE(definitions.EstCtrlDefinitions(&page));
}

// Without an application (a page before the program is up), the links that reach it do nothing.
TEST(PageSansApplication, LesLiensNAtteignentRien) {
    FenetreNotee fenetre;
    PageEssai page(&fenetre, DescriptionPage{});
    const R chat = MotPage("chat", "chat", "nom", 12);
    // True means the link was recognised, not that something opened. The homograph and
    // encyclopaedia links are therefore answered true here too, while the alphabet link answers
    // false just as it does with an application.
    EXPECT_TRUE(page.TraiteLien(XMLGenerateurOuvrage::DonneLienHomographe(chat.DonneFragmentEncode())));
    EXPECT_TRUE(page.TraiteLien(XMLGenerateurOuvrage::DonneLienWikipedia(UniChaine("Chat"))));
    EXPECT_FALSE(page.TraiteLien(XMLGenerateurOuvrage::DonneLienSimple(XMLGenerateurOuvrage::kLienAlphabetPhonetique)));
    EXPECT_EQ(page.DonneAlphabetPhonetique(), 0) << "pas de réglages : rien à basculer";
}

// ---- Links

class LiensPage : public PageSansMot {
protected:
    // Installed here rather than in the base fixture because the links note their calls in
    // mesAppels and use mesPrefs, which are built after the base and its page.
    void SetUp() override { maPage.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels, mesPrefs.get())); }
    // The alphabet as the settings store holds it; -1 when absent.
    std::int32_t AlphabetEnregistre() {
        std::int32_t valeur = -1;
        // Describes the path reglages/phonetique/alphabet as a small tree whose leaf holds the
        // address of valeur. AjouteEnfant returns the child just added, so each call goes one
        // level deeper. DonneValeur then fills the leaf, and an absent setting leaves -1.
        Adaptateur1 racine{UniChaine()};
        racine.AjouteEnfant(new Adaptateur1(UniChaine("reglages")))
            ->AjouteEnfant(new Adaptateur1(UniChaine("phonetique")))
            ->AjouteEnfant(new Adaptateur1(UniChaine("alphabet"), &valeur));
        mesPrefs->DonneValeur(&racine);
        return valeur;
    }

    essai_ouvrages::PrefsEssai<> mesPrefs;
    std::vector<std::string> mesAppels;
};

TEST_F(LiensPage, TableDesLiensParDefaut) {
    using X = XMLGenerateurOuvrage;
    const R chat = MotPage("chat", "chat", "nom", 12);
    const UniChaine fragment = chat.DonneFragmentEncode();
    // The low 32 bits hold the first number of the noted call and the high 32 bits the second: 42
    // shifted up with 1 below is expected as "1/42". The operand must be 64 bits wide before the
    // shift, as shifting a 32-bit int by 32 is undefined.
    const std::uint64_t guide = (std::uint64_t{42} << 32) | 1;
    const std::uint64_t guideMarque = (std::uint64_t{7} << 32) | 2;
    // type is what DonneTypeLien must say of the link, reponse what TraiteLien returns. The two
    // lists separate what goes out to the application from what the page does itself.
    struct Cas {
        UniChaine lien;
        int type;
        bool reponse;
        std::vector<std::string> appelsAppli;
        std::vector<std::string> appelsPage;
    };
    // A bare word and a clickable word are searched within the page; homograph, headword, guide,
    // encyclopaedia and definitions links go to the application. The homograph and headword links
    // for the same fragment differ only in the last field, 0 against 4. The inert link is answered
    // true with no call at all.
    const Cas cas[] = {
        {UniChaine("pomme"), 0, true, {}, {"RechercheChaine:pomme"}},
        {X::DonneLienHomographe(fragment), 1, true, {"OuvreDictionnaires:0:chat:chat:0"}, {}},
        {X::DonneLienVedette(fragment), 2, true, {"OuvreDictionnaires:0:chat:chat:4"}, {}},
        {X::DonneLienArticleGuides(guide, UniChaine("accord")), 3, true, {"OuvreGuides:1/42:accord"}, {}},
        {X::DonneLienMotCliquay(UniChaine("poire")), 4, true, {}, {"RechercheChaine:poire"}},
        {X::DonneLienWikipedia(UniChaine("Chat")), 5, true,
         {"AfficheEtatDictionnaires:10:https://fr.wikipedia.org/wiki/Chat:montre"}, {}},
        {X::DonneLienSimple(X::kLienAlphabetPhonetique), 9, false, {}, {}},
        {X::DonneLienVoirDefinitions(fragment), 10, true, {"OuvreDictionnaires:17:chat:chat:0"}, {}},
        {X::DonneLienArticleGuidesAvecMarque(guideMarque, UniChaine("m1")), 12, true, {"OuvreGuides:2/7:"}, {}},
        {X::DonneLienSimple(X::kLienInerte), 14, true, {}, {}},
        {X::DonneLienSimple(X::kLienMenuSelection), 7, false, {}, {}},
        // A fragment that does not decode: a link of no kind the page handles.
        {X::DonneLienHomographe(UniChaine("pas-un-fragment")), 1, false, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.lien));
        // If the link is not of the expected kind, the answers below would test something else, so
        // the test stops here.
        ASSERT_EQ(X::DonneTypeLien(c.lien), c.type);
        // Both logs are emptied for each row, so the exact comparisons below also prove that no
        // other call was made.
        mesAppels.clear();
        maPage.appels.clear();
        EXPECT_EQ(maPage.TraiteLien(c.lien), c.reponse);
        EXPECT_EQ(mesAppels, c.appelsAppli);
        EXPECT_EQ(maPage.appels, c.appelsPage);
    }
}

// The encyclopaedia in the word's language, else in the page's.
TEST_F(LiensPage, EncyclopedieDansLaLangueDuMot) {
    const R cat(kAnglais, UniChaine("cat"), UniChaine("cat"), UniChaine("noun"), 30, 0);
    maPage.MetsMotResultat(&cat, UniChaine("cat"));
    EXPECT_TRUE(maPage.TraiteLien(XMLGenerateurOuvrage::DonneLienWikipedia(UniChaine("Grand Canyon"))));
    // A null result takes the word away, so the next link falls back on the page's language,
    // French since the fixture's constructor.
    maPage.MetsMotResultat(nullptr, UniChaine());
    EXPECT_TRUE(maPage.TraiteLien(XMLGenerateurOuvrage::DonneLienWikipedia(UniChaine("l’eau"))));
    // The log is not cleared between the two links, so their order is checked too. The space is
    // encoded as %20, and the typographic apostrophe becomes the plain one, %27.
    EXPECT_EQ(mesAppels, (std::vector<std::string>{
                             "AfficheEtatDictionnaires:10:https://en.wikipedia.org/wiki/Grand%20Canyon:montre",
                             "AfficheEtatDictionnaires:10:https://fr.wikipedia.org/wiki/l%27eau:montre"}));
}

// The alphabet link switches the alphabet, writes the setting and answers false, each time.
TEST_F(LiensPage, AlphabetPhonetiqueBasculeEtSEnregistre) {
    const UniChaine lien = XMLGenerateurOuvrage::DonneLienSimple(XMLGenerateurOuvrage::kLienAlphabetPhonetique);
    // A known starting value: from 1 the successive links must give 2, 1, 2, which shows the
    // switch working in both directions.
    mesPrefs.DonnePrefsLing().MetsOptionDeuxEtats(1);
    for (const int attendu : {2, 1, 2}) {
        EXPECT_FALSE(maPage.TraiteLien(lien));
        // The new value has to agree in three places: the linguistic preferences in memory, the
        // page's own answer, and the settings store read back by AlphabetEnregistre.
        EXPECT_EQ(mesPrefs.DonnePrefsLing().DonneOptionDeuxEtats(), attendu);
        EXPECT_EQ(maPage.DonneAlphabetPhonetique(), attendu);
        EXPECT_EQ(AlphabetEnregistre(), attendu);
    }
    EXPECT_TRUE(mesAppels.empty());
}

} // namespace

// The advanced-search page's alphabet link switches the alphabet and saves it, as this one does.
TEST_F(LiensPage, AlphabetPhonetiqueDeLaRechercheAvanceeSEnregistre) {
    FenetreNotee fenetre;
    CtrlRecherche recherche(&fenetre);
    // Given the same preferences as the fixture's page, so the switch can be checked through
    // mesPrefs and AlphabetEnregistre.
    recherche.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels, mesPrefs.get()));
    mesPrefs.DonnePrefsLing().MetsOptionDeuxEtats(1);
    for (const int attendu : {2, 1}) {
        // This page answers true for its alphabet link, where the dictionary page answers false;
        // the effect on the settings is the same, 1 to 2 and back to 1.
        EXPECT_TRUE(recherche.TraiteLien(ResultatsRechercheAvancee::DonneLien(ResultatsRechercheAvancee::kLienAlphabet)));
        EXPECT_EQ(mesPrefs.DonnePrefsLing().DonneOptionDeuxEtats(), attendu);
        EXPECT_EQ(AlphabetEnregistre(), attendu);
    }
}

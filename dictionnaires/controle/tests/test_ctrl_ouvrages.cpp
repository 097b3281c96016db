// The stack of works: the current page, a new word, the history's owner, the relays, and the text
// forms of the states (XML and the older "|" form), read from outside input.

#include "PagesEssai.h"

#include "AnalexEssai.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatCitationsHistorique.h"
#include "dictionnaires/controle/EtatCombinatoire.h"
#include "dictionnaires/controle/EtatFamille.h"
#include "dictionnaires/controle/EtatConjugaison.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatSynonymesAntonymes.h"
#include "fondation/FabriqueEtats.h"
#include "fondation/SerialisationEtat.h"

#include <gtest/gtest.h>

#include <random>
#include <typeinfo>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::OuvragesEssai;
using essai_ouvrages::PageEssai;
using essai_ouvrages::U8;
using lexivor::essai::AnalexEssai;
using R = InterfaceAnalex_MotResultat;

namespace {

// Keeps each announced type in order, so that a test can compare the whole sequence, an empty one
// included.
class ListenerNote : public IOuvrageActuelListener {
public:
    void OuvrageActuelAChangay(int type) override { types.push_back(type); }
    std::vector<int> types;
};

// A stack of thirteen pages with a recording window and a recording listener. The history's owner,
// the third argument, is null here; the test that needs one builds its own stack. The window and
// the listener are declared before the stack because it receives their addresses: they are built
// before it and destroyed after it.
class PileOuvrages : public ::testing::Test {
protected:
    PileOuvrages() : mesOuvrages(&maFenetre, &monListener, nullptr) { mesOuvrages.AjouteTreizePages(); }

    FenetreNotee maFenetre;
    ListenerNote monListener;
    OuvragesEssai mesOuvrages;
};

// Checks both the page that becomes current and the type announced, since the two can differ:
// antonyms asked for in English leave the definitions current (17) but announce 3, while the
// unserved type 99 announces the 17 it falls back to.
TEST_F(PileOuvrages, OuvrageCourant) {
    struct Cas {
        const char* nom;
        eLangue langue;
        int avant;
        int demande;
        int courant;
        std::vector<int> annonces;
    };
    const Cas cas[] = {
        {"0 : les définitions", kFrancais, 2, 0, 17, {17}},
        {"antonymes en anglais : définitions, type 3 annoncé", kAnglais, 17, 3, 17, {3}},
        {"antonymes en français", kFrancais, 17, 3, 3, {3}},
        {"mot inconnu", kFrancais, 17, 15, 15, {15}},
        {"recherche avancée, jamais disponible", kFrancais, 17, 16, 16, {16}},
        {"type sans page", kFrancais, 2, 99, 17, {17}},
        {"même type : rien d'annoncé", kFrancais, 17, 17, 17, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The starting page is set in French whatever the previous case left, because the language
        // decides whether page 3 can be had. The case's own language comes only after that, and
        // the listener is emptied last so that the set-up announcements are not counted.
        mesOuvrages.MetsLangue(kFrancais);
        mesOuvrages.MetsOuvrageCourant(c.avant);
        mesOuvrages.MetsLangue(c.langue);
        monListener.types.clear();
        mesOuvrages.MetsOuvrageCourant(c.demande);
        EXPECT_EQ(mesOuvrages.DonneTypeDictionnaireCourant(), c.courant);
        EXPECT_EQ(monListener.types, c.annonces);
    }
}

// Asking again for the current type must not cost a new search. The page is refreshed first, so a
// refresh requested by the second call would show in EstARafraichir.
TEST_F(PileOuvrages, PageCouranteRecoitLaVariante) {
    mesOuvrages.MetsOuvrageCourant(2);
    PageEssai* page = mesOuvrages.Page(2);
    page->Rafraichis();
    mesOuvrages.MetsOuvrageCourant(2);
    EXPECT_FALSE(page->EstARafraichir()) << "la variante normale ne change rien";
}

// A several-words result reaches only the current page and the encyclopaedia; the others are
// cleared. Every page not secondary is reset, the current one keeps its filter.
TEST_F(PileOuvrages, PlusieursMotsSeulementPageCouranteEtEncyclopedie) {
    // A second page of type 17, marked secondary before any word arrives, so its log must stay
    // empty.
    PageEssai* secondaire = mesOuvrages.Ajoute({17, 0, 1});
    secondaire->MetsSecondaire(true);
    mesOuvrages.MetsOuvrageCourant(2);
    const R plusieurs(kFrancais, UniChaine("chat noir"), UniChaine(), UniChaine(), 0, R::kMotPlusieursMots);
    mesOuvrages.MetsMotResultat(&plusieurs, UniChaine("chat noir"), OptionRecherche());
    for (CtrlDictionnaires* p : mesOuvrages.DonnePages()) {
        auto* page = static_cast<PageEssai*>(p);
        const int type = page->DonneTypeDictionnaire();
        SCOPED_TRACE(type);
        // Compared by pointer and not by type: the ordinary definitions page is also of type 17,
        // and that one does get reset.
        if (page == secondaire) {
            EXPECT_TRUE(page->appels.empty());
            continue;
        }
        // Comparing the whole log also fixes the order: result, then filter, then selection. Page
        // 2, the current one, logs the text and the selection; page 10 logs the text, the filter
        // and the selection; the rest log "-" for a null result, then the same two calls.
        const bool garde = type == 2 || type == 10;
        std::vector<std::string> attendus{garde ? "MetsMotResultat:chat noir" : "MetsMotResultat:-"};
        if (type != 2)
            attendus.push_back("ReinitialiseFiltre");
        attendus.push_back("MetsSelection");
        EXPECT_EQ(page->appels, attendus);
        EXPECT_EQ(page->DonneMotResultat() != nullptr, garde);
    }
}

// Once the history reports a state as removed, the stack gives none until the page or the word
// changes, so the removed state is not offered again at once.
TEST_F(PileOuvrages, PasDEtatApresRetraitJusquAuChangementSuivant) {
    mesOuvrages.MetsOuvrageCourant(2);
    struct Cas {
        const char* nom;
        std::function<void()> relance;
    };
    // The cases run in sequence on the same stack: the first leaves page 8 current, and the second
    // starts from there. A null word with an empty text counts as a change too.
    const Cas cas[] = {
        {"changement de page", [&] { mesOuvrages.MetsOuvrageCourant(8); }},
        {"nouveau mot", [&] { mesOuvrages.MetsMotResultat(nullptr, UniChaine(), OptionRecherche()); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        mesOuvrages.EtatVisiteRetire(nullptr);
        EXPECT_EQ(mesOuvrages.DonneEtatCourant(), nullptr);
        // Asked twice on purpose: the question itself must not end the silence.
        EXPECT_EQ(mesOuvrages.DonneEtatCourant(), nullptr);
        c.relance();
        EtatAbstrait* etat = mesOuvrages.DonneEtatCourant();
        ASSERT_NE(etat, nullptr);
        EXPECT_EQ(static_cast<int>(etat->DonneTypeDictionnaire()), mesOuvrages.DonneTypeDictionnaireCourant());
        // The state comes with a reference that belongs to the caller, who has to release it.
        etat->Relache();
    }
}

// Each call on the stack must give one call on the window, in the same order and with the page's
// type. Null states are enough because the window's log shows only the type.
TEST_F(PileOuvrages, RelaisVersLaFenetre) {
    PageEssai* page = mesOuvrages.Page(9);
    mesOuvrages.OuvrageTermineCalculCardinalitay(page);
    mesOuvrages.OuvrageDebuteReaffichage(page);
    mesOuvrages.OuvrageDemandeReaffichage(page);
    mesOuvrages.OuvrageInitialiseOptions(page);
    mesOuvrages.OuvrageRetablitEtat(page, nullptr);
    mesOuvrages.OuvrageProduitEtat(page, nullptr);
    mesOuvrages.OuvrageExecuteJavaScript(page, UniChaine("f()"));
    EXPECT_EQ(maFenetre.appels,
              (std::vector<std::string>{"TermineCalcul:9", "DebuteReaffichage:9", "DemandeReaffichage:9",
                                        "InitialiseOptions:9", "RetablitEtat:9", "ProduitEtat:9",
                                        "ExecuteJavaScript:9:f()"}));
    // Without a window, nothing to relay to.
    OuvragesEssai seuls(nullptr, nullptr, nullptr);
    // The page still goes through a new word and a refresh, steps that notify the stack, and the
    // refresh must succeed although there is no window.
    PageEssai* autre = seuls.Ajoute({});
    const R chat(kFrancais, UniChaine("chat"), UniChaine("chat"), UniChaine("nom"), 12, 0);
    autre->MetsMotResultat(&chat, UniChaine("chat"));
    EXPECT_TRUE(autre->Rafraichis());
}

TEST_F(PileOuvrages, TitreEnGrasEtTypeAAfficher) {
    mesOuvrages.MetsLangue(kFrancais);
    const UniChaine titre = mesOuvrages.DonneTitreOuvrage(8, UniChaine("chat"));
    // The bold tags are put round the word before the page is asked, so the page's own title
    // method receives them, and it is asked exactly once.
    EXPECT_EQ(mesOuvrages.Page(8)->titresDemandes, (std::vector<std::string>{"<b>chat</b>/1"}));
    EXPECT_EQ(titre, InterfaceAnalex::DonneTitreOuvrage(9, -1, UniChaine("<b>chat</b>"), kFrancais));
    // A type no page serves: empty names and titles, no count, the definitions' icon.
    EXPECT_EQ(mesOuvrages.DonneTitreOuvrage(99, UniChaine("chat")), UniChaine());
    EXPECT_EQ(mesOuvrages.DonneNomOuvrage(99), UniChaine());
    EXPECT_EQ(mesOuvrages.DonneNomOuvrageBalisay(99), UniChaine());
    EXPECT_EQ(mesOuvrages.DonneNbResultats(99), 0);
    EXPECT_EQ(mesOuvrages.DonneCtrlDictionnaires(99), nullptr);
    EXPECT_EQ(mesOuvrages.DonneImagePourType(99), ImageCommune::Nommee("DictionnaireListeOuvrages.png"));
    // With no pages at all there is no definitions icon to fall back on, so the image is the empty
    // one.
    EXPECT_EQ(OuvragesEssai(nullptr, nullptr, nullptr).DonneImagePourType(17), ImageCommune());

    // The definitions, when they have results, take over an ordinary page without results; the
    // auxiliary and external pages stay.
    struct Cas {
        int courant;
        int resultatsDefinitions;
        int resultatsCourant;
        int attendu;
    };
    // With 3 definitions results, page 2 gives way at 0 results but stays at 5. When both counts
    // are 0 it stays as well, since the definitions have nothing better to show. Pages 10 and 16
    // stay even at 0 against 3.
    const Cas cas[] = {{2, 3, 0, 17}, {2, 3, 5, 2}, {2, 0, 0, 2}, {15, 3, 7, 15}, {10, 3, 0, 10}, {16, 3, 0, 16}};
    const R chat(kFrancais, UniChaine("chat"), UniChaine("chat"), UniChaine("nom"), 12, 0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.courant);
        mesOuvrages.Page(17)->resultatsTrouves = c.resultatsDefinitions;
        mesOuvrages.Page(c.courant)->resultatsTrouves = c.resultatsCourant;
        mesOuvrages.MetsOuvrageCourant(c.courant);
        mesOuvrages.MetsMotResultat(&chat, UniChaine("chat"), OptionRecherche());
        EXPECT_EQ(mesOuvrages.DonneTypeAAfficher(), c.attendu);
    }
}

// ---- Text forms

TEST_F(PileOuvrages, EtatEcritEtReluMemeClasseMemeType) {
    // Each page creates its own kind of state, which is written and read back. typeid on the
    // dereferenced pointer compares the real class of the object, so a state read back as a base
    // class would fail.
    for (CtrlDictionnaires* page : mesOuvrages.DonnePages()) {
        const int type = page->DonneTypeDictionnaire();
        SCOPED_TRACE(type);
        EtatAbstrait* etat = page->CreeEtat();
        etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(type));
        etat->MetsChaineCourante(UniChaine("chat"));
        const UniChaine texte = CtrlOuvrages::SerialiseEtat(etat);
        EtatAbstrait* relu = mesOuvrages.DeserialiseEtat(texte);
        ASSERT_NE(relu, nullptr) << U8(texte);
        EXPECT_EQ(typeid(*relu), typeid(*etat));
        EXPECT_EQ(relu->DonneTypeDictionnaire(), etat->DonneTypeDictionnaire());
        EXPECT_EQ(U8(relu->DonneChaineCourante()), "chat");
        relu->Relache();
        etat->Relache();
    }
    // Without a type: the definitions.
    EtatAbstrait* sansType = mesOuvrages.DeserialiseEtat(
        UniChaine("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Version>1.0</Version><EtatAbstrait><NoMot>4</NoMot>"
                  "</EtatAbstrait>"));
    ASSERT_NE(sansType, nullptr);
    // The missing type is filled in with 17 and the class is that of the definitions page's state.
    // The fields that are present are still read, here the word number 4.
    EXPECT_EQ(sansType->DonneTypeDictionnaire(), 17u);
    EXPECT_EQ(typeid(*sansType), typeid(EtatOuvrageHTML));
    EXPECT_EQ(sansType->DonneNoMot(), 4);
    sansType->Relache();
}

// The fields lie between "|": "u" and the type, the word number, the current string, an unchecked
// field, the word, the work, then the options for the page. An empty word field takes the current
// string, as "chien" in the second case; when the text stops before that field, as in "x|3|loup",
// the word stays empty.
TEST_F(PileOuvrages, FormeAncienne) {
    auto analyseur = std::make_unique<AnalexEssai>();
    // The analyser holds entry 12 alone. The first case, numbered 12, therefore gets a result,
    // while the other definitions states, numbered 3, 1 and 5, get none.
    analyseur->MetsEntree(12, R(kFrancais, UniChaine("chat"), UniChaine("chat"), UniChaine("nom"), 12, 0));
    mesOuvrages.Page(17)->MetsAnalyseur(std::move(analyseur));
    struct Cas {
        const char* texte;
        std::uint32_t type;
        std::int32_t noMot;
        const char* courante;
        const char* mot;
        const char* ouvrage;
        bool motResultat;
        const char* options; // what the page was given as its own part, "" when not asked
    };
    // The type falls back to 17 when the text does not start with "u" or when no page serves the
    // number, as with 99. A text that starts with "<" without being valid XML is still read in
    // this form, so its number 5 and string "b" are kept.
    const Cas cas[] = {
        {"u17|12|chat||chat|defs|", 17, 12, "chat", "chat", "defs", true, ""},
        {"u2|0|chien||||opts", 2, 0, "chien", "chien", "", false, "opts"},
        {"u2", 2, 0, "", "", "", false, nullptr},
        {"x|3|loup", 17, 3, "loup", "", "", false, nullptr},
        {"u99|1|a", 17, 1, "a", "", "", false, nullptr},
        {"<pas du XML|5|b", 17, 5, "b", "", "", false, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        // The logs are emptied for each text, so the comparison below sees only the calls this
        // text caused.
        for (CtrlDictionnaires* p : mesOuvrages.DonnePages())
            static_cast<PageEssai*>(p)->appels.clear();
        EtatAbstrait* etat = mesOuvrages.DeserialiseEtat(UniChaine(c.texte));
        ASSERT_NE(etat, nullptr);
        EXPECT_EQ(etat->DonneTypeDictionnaire(), c.type);
        EXPECT_EQ(etat->DonneNoMot(), c.noMot);
        EXPECT_EQ(U8(etat->DonneChaineCourante()), c.courante);
        EXPECT_EQ(U8(etat->DonneMot()), c.mot);
        EXPECT_EQ(U8(etat->DonneOuvrage()), c.ouvrage);
        EXPECT_EQ(etat->DonneMotResultat() != nullptr, c.motResultat);
        // A null pointer skips this check. An empty string does not: the first text ends with "|",
        // so its options field exists and the page must be called with an empty text.
        if (c.options) {
            EXPECT_EQ(mesOuvrages.Page(static_cast<int>(c.type))->appels,
                      (std::vector<std::string>{std::string("DeserialiseOptionsEtat:") + c.options}));
        }
        etat->Relache();
    }
    // Without a page of the type nor of the definitions, no state.
    OuvragesEssai vide(nullptr, nullptr, nullptr);
    EXPECT_EQ(vide.DeserialiseEtat(UniChaine("u17|12|chat")), nullptr);
    // An empty text gives no state even when the definitions page is there to fall back on.
    EXPECT_EQ(mesOuvrages.DeserialiseEtat(UniChaine()), nullptr);
}

// Texts from the settings or a favourite: cut anywhere or made of anything, each gives a state or
// none, never a crash.
TEST_F(PileOuvrages, TextesTronquesOuAleatoires) {
    EtatAbstrait* modele = mesOuvrages.Page(17)->CreeEtat();
    modele->MetsTypeDictionnaire(17);
    // Characters with a meaning in XML, and the separator of the older form, put the delicate
    // spots inside the text that is about to be cut.
    modele->MetsChaineCourante(UniChaine("chat <&> \"|\""));
    const std::u16string xml = CtrlOuvrages::SerialiseEtat(modele).u16();
    modele->Relache();
    const std::u16string ancien = u"u17|12|chat||chat|defs|opts";
    std::vector<std::u16string> textes;
    // Every prefix is tried, from one character to the full text: the older form has 27 characters
    // and gives 27 texts, from "u" to the whole.
    for (const std::u16string& complet : {xml, ancien})
        for (std::size_t n = 1; n <= complet.size(); ++n)
            textes.push_back(complet.substr(0, n));
    // The seed is fixed and the standard defines this generator's sequence, so a failing text
    // comes back on every run.
    std::mt19937 hasard(20261217);
    const std::u16string alphabet = u"<>/?=\"'&;|u0123456789 abcEtatAbstrait.\\\xd800\xdc00\xfffe\x00e9";
    for (int i = 0; i < 2000; ++i) {
        // Lengths go from 0 to 79, so empty texts can occur too.
        std::u16string texte(hasard() % 80, u' ');
        for (char16_t& c : texte)
            c = i % 2 ? alphabet[hasard() % alphabet.size()] : static_cast<char16_t>(hasard() % 0x10000);
        textes.push_back(texte);
    }
    int lus = 0;
    for (const std::u16string& texte : textes) {
        EtatAbstrait* etat = mesOuvrages.DeserialiseEtat(UniChaine(texte));
        if (etat) {
            ++lus;
            // A state just read has one reference, the caller's; a higher count would leave it
            // alive after the release below.
            EXPECT_EQ(etat->DonneCompteReferences(), 1u);
            etat->Relache();
        }
    }
    // Guards against a loop that passes because every text was refused.
    EXPECT_GT(lus, 0);
}

TEST_F(PileOuvrages, EtatsVisitesEcritsEtRelus) {
    const R chat(kFrancais, UniChaine("chat"), UniChaine("chat"), UniChaine("nom"), 12, 0);
    std::vector<UniChaine> textes;
    {
        // The source stack lives only in this block: the reading further down has nothing but the
        // texts to work from.
        OuvragesEssai source(nullptr, nullptr, nullptr);
        source.AjouteTreizePages();
        source.MetsOuvrageCourant(8);
        source.MetsMotResultat(&chat, UniChaine("chat"), OptionRecherche());
        for (const int type : {8, 2}) {
            EtatAbstrait* etat = source.Page(type)->CreeEtat();
            etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(type));
            etat->MetsMotResultat(chat.Clone());
            etat->MetsChaineCourante(UniChaine("chat"));
            // Once handed to the history the state is not released here, unlike those the other
            // tests create and keep.
            source.DonneHistorique().AjouteAuxEtatsVisites(etat);
        }
        textes = source.DonneEtatsVisites();
    }
    ASSERT_EQ(textes.size(), 2u);
    // The broken text goes between the two good ones, to show that it neither stops the loading
    // nor disturbs the order: the four texts are 8, broken, 2 and empty.
    textes.insert(textes.begin() + 1, UniChaine("<EtatAbstrait>cassé"));
    textes.push_back(UniChaine());
    mesOuvrages.ChargeEtatsVisites(textes);
    const auto& visites = mesOuvrages.DonneHistorique().DonneEtatsVisites();
    // The empty text gives none; the broken one is read as the older form: a definitions state.
    ASSERT_EQ(visites.size(), 3u);
    EXPECT_EQ(visites[0]->DonneTypeDictionnaire(), 8u);
    EXPECT_EQ(visites[1]->DonneTypeDictionnaire(), 17u);
    EXPECT_EQ(visites[2]->DonneTypeDictionnaire(), 2u);
    for (const EtatAbstrait* etat : {visites[0], visites[2]}) {
        ASSERT_NE(etat->DonneMotResultat(), nullptr) << "rebâti depuis son fragment";
        EXPECT_TRUE(*etat->DonneMotResultat() == chat);
    }
}

// The history asks the stack for the state shown (the library controller does so in the program).
class ProprietaireRelais : public SourceEtats {
public:
    EtatAbstrait* DonneEtatCourant() override { return cible ? cible->DonneEtatCourant() : nullptr; }
    void EtatVisiteRetire(EtatAbstrait* etat) override {
        if (cible)
            cible->EtatVisiteRetire(etat);
    }
    // Set after construction, because the stack needs its owner's address first and the owner then
    // needs the stack's. Until then the owner gives no state and ignores removals.
    CtrlOuvrages* cible = nullptr;
};

TEST_F(PileOuvrages, ChangeOuvrageRetrouveLEtatDuMot) {
    ProprietaireRelais proprietaire;
    OuvragesEssai ouvrages(&maFenetre, nullptr, &proprietaire);
    proprietaire.cible = &ouvrages;
    ouvrages.AjouteTreizePages();
    ouvrages.MetsOuvrageCourant(13);
    ouvrages.ChangeOuvrage(9);
    EXPECT_EQ(ouvrages.DonneTypeDictionnaireCourant(), 9) << "sans état pour ce type, la page seule";

    // Visited: synonyms, then conjugation; back to the synonyms through their state.
    ouvrages.MetsOuvrageCourant(2);
    // The history asks the owner, which asks the stack, so what gets stored is the state of the
    // page current at this moment. The page must therefore be made current before each of these
    // calls.
    ouvrages.DonneHistorique().AjouteEtatCourant();
    ouvrages.MetsOuvrageCourant(13);
    ouvrages.DonneHistorique().AjouteEtatCourant();
    maFenetre.appels.clear();
    ouvrages.ChangeOuvrage(2);
    EXPECT_EQ(ouvrages.DonneTypeDictionnaireCourant(), 2);
    ASSERT_FALSE(maFenetre.appels.empty());
    // The window hears of a restored state, which shows that the visited state was used and not
    // merely the page changed.
    EXPECT_EQ(maFenetre.appels.back(), "RetablitEtat:2");

    maFenetre.appels.clear();
    EtatAbstrait etat;
    // Type 0 is ignored here, whereas MetsOuvrageCourant(0) goes to the definitions.
    ouvrages.RetablisEtat(&etat);
    EXPECT_EQ(ouvrages.DonneTypeDictionnaireCourant(), 2) << "un état de type 0 ne change rien";
    etat.MetsTypeDictionnaire(8);
    ouvrages.RetablisEtat(&etat);
    EXPECT_EQ(ouvrages.DonneTypeDictionnaireCourant(), 8);
    // The log was emptied before both attempts, so this single entry also shows that the state of
    // type 0 never reached the window.
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"RetablitEtat:8"}));
}

// ---- The state classes the program registers at start

TEST(EtatsEnregistres, ChaqueTypeRelitSaClasse) {
    // Has to run before the reading below, which relies on these registered classes. For type 17
    // this free function gives EtatDefinitionsLocutions, while the stack's own DeserialiseEtat
    // gives the class its page creates.
    EnregistreEtatsDictionnaires();
    struct Cas {
        int type;
        const std::type_info* classe;
    };
    const Cas cas[] = {{17, &typeid(EtatDefinitionsLocutions)}, {2, &typeid(EtatSynonymes)},
                       {3, &typeid(EtatAntonymes)},    {6, &typeid(EtatFamille)},
                       {8, &typeid(EtatCitations)},    {9, &typeid(EtatHistorique)},
                       {10, &typeid(EtatWikipedia)},   {13, &typeid(EtatConjugaison)},
                       {5, &typeid(EtatCombinatoire)}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        // The state written is a plain EtatAbstrait with just its type set, so the class read back
        // can come only from that number.
        EtatAbstrait etat;
        etat.MetsTypeDictionnaire(static_cast<std::uint32_t>(c.type));
        EtatAbstrait* relu = DeserialiseEtat(SerialiseEtat(etat));
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(typeid(*relu), *c.classe);
        EXPECT_EQ(relu->DonneTypeDictionnaire(), static_cast<std::uint32_t>(c.type));
        relu->Relache();
    }
}

} // namespace

/*
 * Tests how page states become XML text and come back, and how they are copied, compared and
 * counted. Sauvegarde fills a property tree that SerialiseEtat turns into text; DeserialiseEtat
 * goes the other way, gets an object for the dictionary type from the caller's creator or the
 * registry, and lets Charge read the tree. Exact texts fix the stored form, round trips check that
 * difficult characters survive, and trees written by hand cover missing or unreadable rows. States
 * are reference counted and start with one reference, which Adopte hands to a smart pointer.
 */
#include "fondation/EtatAbstrait.h"
#include "fondation/EtatDOutlineView.h"
#include "fondation/EtatOuvrageHTML.h"
#include "fondation/EtatOuvrageListe.h"
#include "fondation/FabriqueEtats.h"
#include "fondation/SerialisationEtat.h"
#include "lexivor/InterfaceAnalex.h"
#include "ChainesEssai.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>

using boost::property_tree::ptree;
using PtrEtat = boost::intrusive_ptr<EtatAbstrait>;

namespace {

// Adopts a new state (its one reference becomes the pointer's).
template <class T> boost::intrusive_ptr<T> Adopte(T* etat) {
    // The false keeps the pointer from adding a reference. With the default, the count would be 2
    // and the state would outlive its last pointer.
    return boost::intrusive_ptr<T>(etat, false);
}

std::unique_ptr<InterfaceAnalex_MotResultat> Resultat(const char* mot, const char* categorie, int entree,
                                                      std::uint32_t drapeaux = 3) {
    return std::make_unique<InterfaceAnalex_MotResultat>(kFrancais, U(mot), U(mot), U(categorie), entree,
                                                         drapeaux);
}

// Stops at the tree, before any XML text, so a test can look at single rows.
ptree ArbreDe(const EtatAbstrait& etat) {
    ptree arbre;
    etat.Sauvegarde(arbre);
    return arbre;
}

// The texts given here may have several elements side by side at the top, as the stored form does
// with Version and the state's node; the parser accepts that. Malformed text throws.
ptree ArbreXML(const std::string& xml) {
    ptree arbre;
    std::istringstream flux(xml);
    boost::property_tree::read_xml(flux, arbre);
    return arbre;
}

// Texts that the XML form must carry unchanged: markup characters, quotes, spaces at both ends,
// line breaks, accents, typographic signs, a character outside the BMP and the field separator.
const char* const kTexteDifficile = "  <a href=\"x\">l’été & «cœur»</a>\n\t😀 | fin  ";

// The values differ from what Charge falls back to, such as type 5 instead of 17 or an offset of
// -87 instead of 0, so a row lost on the way makes a comparison fail. The word also differs from
// the current string, which forces it to be written out.
void RemplisBase(EtatAbstrait& etat) {
    etat.MetsTypeDictionnaire(5);
    etat.MetsMot(U("chat"));
    etat.MetsChaineCourante(U(kTexteDifficile));
    etat.MetsOuvrage(U("Cooccurrences"));
    etat.MetsNoMot(1234);
    etat.MetsDefilement(-87);
    OptionRecherche options(kAnglais);
    options.drapeaux[0] = true;
    options.drapeaux[3] = true;
    etat.MetsOptionRecherche(options);
    etat.MetsFragmentEncoday(U("MR1|1|3|1234|chat|chat|nom masculin"));
}

// Leaves out the current flag and the word result: neither has a row in the text, so a state read
// back does not have them.
void AttendsBaseEgale(const EtatAbstrait& lu, const EtatAbstrait& ecrit) {
    EXPECT_EQ(lu.DonneTypeDictionnaire(), ecrit.DonneTypeDictionnaire());
    EXPECT_EQ(lu.DonneMot(), ecrit.DonneMot());
    EXPECT_EQ(lu.DonneChaineCourante(), ecrit.DonneChaineCourante());
    EXPECT_EQ(lu.DonneOuvrage(), ecrit.DonneOuvrage());
    EXPECT_EQ(lu.DonneNoMot(), ecrit.DonneNoMot());
    EXPECT_EQ(lu.DonneDefilement(), ecrit.DonneDefilement());
    EXPECT_EQ(lu.DonneOptionRecherche(), ecrit.DonneOptionRecherche());
    EXPECT_EQ(lu.DonneFragmentEncoday(), ecrit.DonneFragmentEncoday());
    EXPECT_EQ(lu.DonneTitre(), ecrit.DonneTitre());
}

// ---- Exact text ---------------------------------------------------------------------------------

TEST(EtatAbstrait, TexteXMLExact) {
    // Type 14 is stored as its position, 23. ChaineMot is empty because the word equals the
    // current string, and NomEtat because no title was built. The one flag set, number 5, gives 1
    // << 5 = 32.
    EtatAbstrait etat;
    etat.MetsTypeDictionnaire(14);
    etat.MetsMot(U("été"));
    etat.MetsChaineCourante(U("été"));
    etat.MetsOuvrage(U("Champ lexical"));
    etat.MetsNoMot(7);
    etat.MetsDefilement(12);
    etat.DonneOptionRecherche().drapeaux[5] = true;
    EXPECT_EQ(SerialiseEtatUTF8(etat),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Version>1</Version>"
              "<EtatAbstrait><TypeDictionnaire>23</TypeDictionnaire><FragmentEncoday/><NoMot>7</NoMot>"
              "<ChaineCourante>été</ChaineCourante><ChaineMot/><Ouvrage>Champ lexical</Ouvrage>"
              "<Defilement>12</Defilement><OptionRecherche>32</OptionRecherche><NomEtat/></EtatAbstrait>");
}

TEST(EtatOuvrageHTML, TexteXMLEcritSesClesAvantLaBase) {
    EtatOuvrageHTML etat;
    etat.MetsModulateur(1, true);
    etat.MetsTriangleGlobal(true);
    etat.MetsChaine(0, U("sélection"));
    const std::string xml = SerialiseEtatUTF8(etat);
    // With a start position of 0, rfind can match only at the very beginning, so this is a
    // starts-with test; the rows of the base node are left to the test above.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<EtatOuvrageHTML>"
                        "<Modulateurs><Modulateur>false</Modulateur><Modulateur>true</Modulateur>"
                        "<Modulateur>false</Modulateur><Modulateur>false</Modulateur></Modulateurs>"
                        "<TriangleGlobal>true</TriangleGlobal><DOMSelection/><PositionsFleches/>"
                        "<Chaines><Chaine>sélection</Chaine><Chaine/><Chaine/></Chaines>"
                        "<AncreSelection/></EtatOuvrageHTML><Version>1</Version><EtatAbstrait>",
                        0),
              0u)
        << xml;
}

// ---- Round trips --------------------------------------------------------------------------------

TEST(EtatAbstrait, AllerRetourXML) {
    EtatAbstrait etat;
    RemplisBase(etat);
    // Called for its side effect: it builds the title and stores it, so that comparing DonneTitre
    // below means something.
    etat.DonneNomEtat();
    const PtrEtat lu = Adopte(DeserialiseEtat(SerialiseEtat(etat)));
    ASSERT_TRUE(lu);
    // No creator is given and none is registered for type 5, so the reader falls back on the base
    // class.
    EXPECT_EQ(typeid(*lu), typeid(EtatAbstrait));
    AttendsBaseEgale(*lu, etat);
    EXPECT_EQ(lu->DonneCompteReferences(), 1u);
    EXPECT_FALSE(lu->EstCourant());
    EXPECT_EQ(lu->DonneMotResultat(), nullptr); // loading never makes a word result
}

TEST(EtatOuvrageHTML, AllerRetourXML) {
    // DeserialiseEtat gets no creator below and has to find this one under type 8; without it the
    // result would not be an EtatOuvrageHTML and the cast would give null.
    FabriqueEtats::Enregistre(8, [] { return new EtatOuvrageHTML(); });
    EtatOuvrageHTML etat;
    RemplisBase(etat);
    etat.MetsTypeDictionnaire(8);
    const bool modulateurs[] = {true, false, true, true};
    for (int i = 0; i < 4; ++i)
        etat.MetsModulateur(i, modulateurs[i]);
    etat.MetsTriangleGlobal(true);
    etat.MetsSelectionDOM(U("/html/body/div[2]"));
    etat.MetsPositionsFleches(U("1;0;1"));
    etat.MetsChaine(0, U(kTexteDifficile));
    etat.MetsChaine(1, U(""));
    etat.MetsChaine(2, U("trois"));
    etat.MetsAncreSelection(U("#ancre"));

    const PtrEtat lu = Adopte(DeserialiseEtat(SerialiseEtat(etat)));
    // Removed before the first ASSERT, since a failing one leaves the test at once and the creator
    // would stay registered for the tests that follow.
    FabriqueEtats::Retire(8);
    const auto* html = dynamic_cast<const EtatOuvrageHTML*>(lu.get());
    ASSERT_NE(html, nullptr);
    AttendsBaseEgale(*html, etat);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(html->DonneModulateur(i), modulateurs[i]) << i;
    EXPECT_TRUE(html->DonneTriangleGlobal());
    EXPECT_EQ(html->DonneSelectionDOM(), etat.DonneSelectionDOM());
    EXPECT_EQ(html->DonnePositionsFleches(), etat.DonnePositionsFleches());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(html->DonneChaine(i), etat.DonneChaine(i)) << i;
    EXPECT_EQ(html->DonneAncreSelection(), etat.DonneAncreSelection());
}

TEST(EtatOuvrageListe, AllerRetourXML) {
    // The reader's own creator wins over the registry.
    EtatOuvrageListe etat;
    RemplisBase(etat);
    etat.MetsTypeDictionnaire(6);
    etat.MetsModulateur(3, true);
    etat.MetsTriColonne(2);
    etat.MetsTriOrdre(-1);
    etat.MetsIndexSelection(41);
    etat.MetsNoMotSelection(99999);
    etat.MetsChaineFiltre(U("œuf"));
    // Starts at -1, so the 6 checked below shows that the reader called this creator and gave it
    // the dictionary type.
    int typeDemande = -1;
    const PtrEtat lu = Adopte(DeserialiseEtat(SerialiseEtat(etat), [&](int type) -> EtatAbstrait* {
        typeDemande = type;
        return new EtatOuvrageListe();
    }));
    EXPECT_EQ(typeDemande, 6);
    const auto* liste = dynamic_cast<const EtatOuvrageListe*>(lu.get());
    ASSERT_NE(liste, nullptr);
    AttendsBaseEgale(*liste, etat);
    EXPECT_FALSE(liste->DonneModulateur(0));
    EXPECT_TRUE(liste->DonneModulateur(3));
    EXPECT_EQ(liste->DonneTriColonne(), 2);
    EXPECT_EQ(liste->DonneTriOrdre(), -1);
    EXPECT_EQ(liste->DonneIndexSelection(), 41);
    EXPECT_EQ(liste->DonneNoMotSelection(), 99999);
    EXPECT_EQ(liste->DonneChaineFiltre(), U("œuf"));
}

EtatDOutlineView VueRemplie() {
    EtatDOutlineView vue;
    vue.MetsIndexSelection(3);
    // 12.25 is exact in binary and 0.1 is not, so the second value reveals whether enough digits
    // are written.
    vue.MetsScroll(12.25, 0.1);
    vue.DonneDescripteursTri().emplace_back(U("Force"), false, U("compare:"));
    vue.DonneDescripteursTri().emplace_back(U("Premiere"), true);
    // Builds a root in state 1 with children in states 0 and 1, the second having a child of its
    // own in state 1: enough depth to show that reading goes below the first level.
    EtatNoeud racine(1);
    racine.DonneEnfants().emplace_back(0);
    racine.DonneEnfants().emplace_back(1);
    racine.DonneEnfants()[1].DonneEnfants().emplace_back(1);
    // Comes last because it writes the nodes into the view's own tree; children added afterwards
    // would not be in it.
    racine.Sauvegarde(vue.DonneEtatNoeuds());
    return vue;
}

TEST(EtatDOutlineView, AllerRetourDansLArbreDeLEtat) {
    // An outline state travels inside its page's state, through the XML text.
    class EtatAvecVue : public EtatOuvrageListe {
    public:
        EtatDOutlineView vue;
        // The view and the list state each write under a node of their own name, so they share one
        // tree without getting in each other's way, and Charge can read both from it.
        void Sauvegarde(ptree& arbre) const override {
            vue.Sauvegarde(arbre);
            EtatOuvrageListe::Sauvegarde(arbre);
        }
        void Charge(const ptree& arbre) override {
            vue.Charge(arbre);
            EtatOuvrageListe::Charge(arbre);
        }
    };
    EtatAvecVue etat;
    etat.vue = VueRemplie();
    const PtrEtat lu = Adopte(DeserialiseEtat(SerialiseEtat(etat), [](int) { return new EtatAvecVue(); }));
    // The cast holds because the creator above makes EtatAvecVue objects; the reference is good as
    // long as lu keeps the state alive.
    const auto& vue = static_cast<const EtatAvecVue&>(*lu).vue;
    EXPECT_EQ(vue.DonneIndexSelection(), 3);
    EXPECT_EQ(vue.DonneScrollX(), 12.25);
    EXPECT_EQ(vue.DonneScrollY(), 0.1); // doubles are written with all their digits
    EXPECT_EQ(vue.DonneDescripteursTri(), etat.vue.DonneDescripteursTri());
    // The view holds its nodes as a raw tree, so both sides are turned back into EtatNoeud and
    // compared by value.
    EtatNoeud racineLue, racineEcrite;
    racineLue.Charge(vue.DonneEtatNoeuds());
    racineEcrite.Charge(etat.vue.DonneEtatNoeuds());
    EXPECT_EQ(racineLue, racineEcrite);
    ASSERT_EQ(racineLue.DonneEnfants().size(), 2u);
    EXPECT_EQ(racineLue.DonneEnfants()[1].DonneEnfants().at(0).DonneEtat(), 1);
}

TEST(EtatDOutlineView, FormeDeLArbre) {
    const ptree arbre = [] {
        ptree a;
        VueRemplie().Sauvegarde(a);
        return a;
    }();
    EXPECT_EQ(arbre.get<int>("EtatDOutlineView.IndexSelection"), 3);
    const ptree& descripteurs = arbre.get_child("EtatDOutlineView.DescripteursTri");
    ASSERT_EQ(descripteurs.size(), 2u);
    EXPECT_EQ(descripteurs.front().first, "DescripteurTri");
    // Flags are stored as the words true and false, so the row is read as text here.
    EXPECT_EQ(descripteurs.front().second.get<std::string>("Ascendant"), "false");
    EXPECT_EQ(descripteurs.front().second.get<std::string>("Clef"), "Force");
    EXPECT_EQ(descripteurs.front().second.get<std::string>("Selecteur"), "compare:");
    EXPECT_EQ(arbre.get<int>("EtatDOutlineView.EtatNoeuds.Etat"), 1);
    EXPECT_EQ(arbre.get_child("EtatDOutlineView.EtatNoeuds.Enfants").count("Noeud"), 2u);
}

TEST(EtatDOutlineView, ValeursParDefaut) {
    EtatDOutlineView neuve;
    // A new view has no selection, -1, but loading a tree without that row gives 0: the two
    // defaults differ, and Charge does not keep what was there before.
    EXPECT_EQ(neuve.DonneIndexSelection(), -1);
    EtatDOutlineView lue;
    lue.Charge(ptree());
    EXPECT_EQ(lue.DonneIndexSelection(), 0);
    EXPECT_TRUE(lue.DonneDescripteursTri().empty());
    EXPECT_TRUE(lue.DonneEtatNoeuds().empty());

    DescripteurTri descripteur;
    // Set to false first, so that the true below can come only from Charge.
    descripteur.MetsAscendant(false);
    descripteur.Charge(ptree());
    EXPECT_TRUE(descripteur.EstAscendant());
}

TEST(EtatNoeud, EnfantsLusQuelQueSoitLeurNom) {
    // The second child carries another name but still counts: children are taken in order, and
    // their names are not looked at.
    const ptree arbre = ArbreXML("<Etat>2</Etat><Enfants><Noeud><Etat>1</Etat></Noeud>"
                                 "<Autre><Etat>3</Etat></Autre></Enfants>");
    EtatNoeud noeud;
    noeud.Charge(arbre);
    EXPECT_EQ(noeud.DonneEtat(), 2);
    ASSERT_EQ(noeud.DonneEnfants().size(), 2u);
    EXPECT_EQ(noeud.DonneEnfants()[0].DonneEtat(), 1);
    EXPECT_EQ(noeud.DonneEnfants()[1].DonneEtat(), 3);
}

// ---- The tree's rows ----------------------------------------------------------------------------

TEST(EtatAbstrait, MotEgalALaChaineCouranteEcritVide) {
    EtatAbstrait etat;
    etat.MetsMot(U("maison"));
    etat.MetsChaineCourante(U("maison"));
    const ptree arbre = ArbreDe(etat);
    // An empty row stands for "same as the current string". Charge follows the same rule and fills
    // the word from ChaineCourante, which gives "maison" back.
    EXPECT_EQ(arbre.get<std::string>("EtatAbstrait.ChaineMot"), "");
    EtatAbstrait lu;
    lu.Charge(arbre);
    EXPECT_EQ(lu.DonneMot(), U("maison"));
}

TEST(EtatAbstrait, OptionsEmballees) {
    EtatAbstrait etat;
    OptionRecherche options;
    options.drapeaux[0] = options.drapeaux[2] = true;
    options.langue = static_cast<eLangue>(4);
    etat.MetsOptionRecherche(options);
    const ptree arbre = ArbreDe(etat);
    // Flags 0 and 2 give 1 + 4 = 5. The language value 4 accounts for the other 256, which is 4 <<
    // 6, just above the bit of flag 5.
    EXPECT_EQ(arbre.get<int>("EtatAbstrait.OptionRecherche"), 261);
    EtatAbstrait lu;
    lu.Charge(arbre);
    EXPECT_EQ(lu.DonneOptionRecherche(), options);
}

struct CasType {
    std::uint32_t type;
    int indexEcrit;
    std::uint32_t typeRelu;
};

TEST(EtatAbstrait, TypeDictionnaireParSaPosition) {
    // A type is written as its position and turned back on reading, as 16 goes through 22. Types
    // 20 and 99 have no position: they are written as -1 and come back as 0, not as themselves.
    const CasType cas[] = {
        {0, 0, 0}, {17, 17, 17}, {14, 23, 14}, {13, 14, 13}, {16, 22, 16}, {20, -1, 0}, {99, -1, 0},
    };
    for (const CasType& c : cas) {
        EtatAbstrait etat;
        etat.MetsTypeDictionnaire(c.type);
        const ptree arbre = ArbreDe(etat);
        EXPECT_EQ(arbre.get<int>("EtatAbstrait.TypeDictionnaire"), c.indexEcrit) << c.type;
        EtatAbstrait lu;
        lu.Charge(arbre);
        EXPECT_EQ(lu.DonneTypeDictionnaire(), c.typeRelu) << c.type;
    }
}

TEST(EtatAbstrait, ArbreSansTypeDonneLesDefinitions) {
    EtatAbstrait lu;
    // Set to 3 first, so that 17 can come only from the missing row. A missing row gives 17,
    // whereas a stored -1 gives 0.
    lu.MetsTypeDictionnaire(3);
    lu.Charge(
        ArbreXML("<Version>1</Version><EtatAbstrait><ChaineCourante>x</ChaineCourante></EtatAbstrait>"));
    EXPECT_EQ(lu.DonneTypeDictionnaire(), 17u);
    EXPECT_EQ(lu.DonneMot(), U("x"));
    EXPECT_EQ(lu.DonneNoMot(), 0);
}

TEST(EtatAbstrait, ValeursIllisiblesPrennentLeurDefaut) {
    EtatAbstrait lu;
    // A value has to convert as a whole: "12abc" is not cut to 12, and a number too large for an
    // int is not clamped. Each counts as missing.
    lu.Charge(ArbreXML("<EtatAbstrait><TypeDictionnaire>deux</TypeDictionnaire><NoMot>12abc</NoMot>"
                       "<Defilement>99999999999</Defilement></EtatAbstrait>"));
    EXPECT_EQ(lu.DonneTypeDictionnaire(), 17u);
    EXPECT_EQ(lu.DonneNoMot(), 0);
    EXPECT_EQ(lu.DonneDefilement(), 0);
}

TEST(EtatAbstrait, FragmentEcritDepuisLeResultat) {
    EtatAbstrait etat;
    // The stored fragment is written as it stands while there is no word result; once there is
    // one, its own encoding takes precedence.
    etat.MetsFragmentEncoday(U("ancien"));
    EXPECT_EQ(ArbreDe(etat).get<std::string>("EtatAbstrait.FragmentEncoday"), "ancien");
    auto resultat = Resultat("chat", "nom masculin", 42);
    // Taken before the move below, which leaves resultat null.
    const std::string fragment = resultat->DonneFragmentEncode().EnUTF8();
    etat.MetsMotResultat(std::move(resultat));
    EXPECT_EQ(ArbreDe(etat).get<std::string>("EtatAbstrait.FragmentEncoday"), fragment);
}

TEST(EtatOuvrageListe, DeuxModulateursLaissentLesAutres) {
    EtatOuvrageListe etat;
    for (int i = 0; i < 4; ++i)
        etat.MetsModulateur(i, true);
    // Flags are taken by position, so the child named X sets flag 1. Only as many flags change as
    // there are children, which leaves 2 and 3 as they were.
    etat.Charge(ArbreXML("<EtatOuvrageListe><Modulateurs><Modulateur>false</Modulateur>"
                         "<X>false</X></Modulateurs></EtatOuvrageListe>"));
    EXPECT_FALSE(etat.DonneModulateur(0));
    EXPECT_FALSE(etat.DonneModulateur(1));
    EXPECT_TRUE(etat.DonneModulateur(2));
    EXPECT_TRUE(etat.DonneModulateur(3));

    // Without the node every flag goes off; children past the fourth are ignored.
    etat.Charge(ptree());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(etat.DonneModulateur(i));
    // The fifth value is no boolean but does no harm, since reading stops after four; were it
    // converted, the load would fail.
    etat.Charge(ArbreXML("<EtatOuvrageListe><Modulateurs><M>true</M><M>true</M><M>true</M><M>true</M>"
                         "<M>pas un booléen</M></Modulateurs></EtatOuvrageListe>"));
    EXPECT_TRUE(etat.DonneModulateur(3));
}

TEST(EtatOuvrageHTML, SansChainesLesTroisDeviennentVides) {
    EtatOuvrageHTML etat;
    // Two of the strings are filled beforehand to show that Charge clears them instead of leaving
    // them alone.
    etat.MetsChaine(0, U("a"));
    etat.MetsChaine(2, U("c"));
    etat.Charge(ptree());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(etat.DonneChaine(i).EstVide());
}

TEST(EtatOuvrageHTML, ModulateurNonBooleenLeveLErreurDeLArbre) {
    EtatOuvrageHTML etat;
    // An unreadable number falls back to a default, but an unreadable flag throws. Code that calls
    // Charge directly has to expect this exception.
    EXPECT_THROW(etat.Charge(ArbreXML("<EtatOuvrageHTML><Modulateurs><Modulateur>peut-être</Modulateur>"
                                      "</Modulateurs></EtatOuvrageHTML>")),
                 boost::property_tree::ptree_bad_data);
}

// ---- Titles, copies, equivalence, counts --------------------------------------------------------

struct CasTitre {
    const char* mot;
    const char* chaineCourante;
    std::uint32_t drapeaux; // 0: no word result
    const char* ouvrage;
    const char* attendu;
};

TEST(EtatAbstrait, DonneNomEtat) {
    // The title is the word, then the category after a comma, then the work after a dash, and a
    // part that is absent takes its separator with it. kMotInconnu suppresses the category, and an
    // empty word is replaced by the current string, as in the fourth row.
    const CasTitre cas[] = {
        {"W", "", 3, "O", "W, C – O"}, {"W", "", 3 | InterfaceAnalex_MotResultat::kMotInconnu, "O", "W – O"},
        {"W", "", 3, "", "W, C"},      {"", "cherché", 0, "O", "cherché – O"},
        {"", "", 0, "", ""},
    };
    for (const CasTitre& c : cas) {
        EtatAbstrait etat;
        etat.MetsMot(U(c.mot));
        etat.MetsChaineCourante(U(c.chaineCourante));
        etat.MetsOuvrage(U(c.ouvrage));
        if (c.drapeaux)
            etat.MetsMotResultat(Resultat(c.mot, "C", 1, c.drapeaux));
        EXPECT_EQ(etat.DonneNomEtat(), U(c.attendu)) << c.attendu;
        EXPECT_EQ(etat.DonneTitre(), U(c.attendu));
    }
}

TEST(EtatAbstrait, TitreDUnEtatReluDepuisSonFragment) {
    EtatAbstrait etat;
    etat.MetsMot(U("chat"));
    etat.MetsOuvrage(U("Définitions"));
    etat.MetsNoMot(42);
    etat.MetsMotResultat(Resultat("chat", "nom masculin", 42));
    const PtrEtat lu = Adopte(DeserialiseEtat(SerialiseEtat(etat)));
    // With no word result after loading, the category in the title below can come only from the
    // encoded fragment.
    ASSERT_EQ(lu->DonneMotResultat(), nullptr);
    EXPECT_EQ(lu->DonneNomEtat(), U("chat, nom masculin – Définitions"));

    // A damaged fragment costs only the category.
    lu->MetsFragmentEncoday(U("MR1|abîmé"));
    // The title is built anew at each call; one kept from the first call would still show the
    // category.
    EXPECT_EQ(lu->DonneNomEtat(), U("chat – Définitions"));
}

TEST(EtatAbstrait, CopieCommeDit) {
    EtatAbstrait etat;
    RemplisBase(etat);
    etat.MetsCourant(true);
    etat.MetsEntierPage(0, 5);
    etat.MetsEntierPage(1, -6);
    etat.MetsMotResultat(Resultat("chat", "nom", 9));
    // Fills the title, so that finding it empty in the copy shows it was left out and was not
    // merely empty at the start.
    etat.DonneNomEtat();
    // Raises the count to 2, so that the 1 found in the copy shows the count is not copied with
    // the rest.
    etat.Retiens();

    EtatAbstrait copie(etat);
    EXPECT_EQ(copie.DonneCompteReferences(), 1u);
    EXPECT_TRUE(copie.EstCourant());
    EXPECT_EQ(copie.DonneMot(), etat.DonneMot());
    EXPECT_EQ(copie.DonneChaineCourante(), etat.DonneChaineCourante());
    EXPECT_EQ(copie.DonneOuvrage(), etat.DonneOuvrage());
    EXPECT_EQ(copie.DonneNoMot(), etat.DonneNoMot());
    EXPECT_EQ(copie.DonneTypeDictionnaire(), etat.DonneTypeDictionnaire());
    EXPECT_EQ(copie.DonneEntierPage(0), 5);
    EXPECT_EQ(copie.DonneEntierPage(1), -6);
    EXPECT_EQ(copie.DonneDefilement(), etat.DonneDefilement());
    EXPECT_EQ(copie.DonneOptionRecherche(), etat.DonneOptionRecherche());
    // The fragment and the title start empty; the word result is a clone.
    EXPECT_TRUE(copie.DonneFragmentEncoday().EstVide());
    EXPECT_TRUE(copie.DonneTitre().EstVide());
    ASSERT_NE(copie.DonneMotResultat(), nullptr);
    // Different addresses and equal contents: each state owns its result, and destroying one
    // leaves the other's intact.
    EXPECT_NE(copie.DonneMotResultat(), etat.DonneMotResultat());
    EXPECT_EQ(*copie.DonneMotResultat(), *etat.DonneMotResultat());
    EXPECT_FALSE(copie.DonneNomEtat().EstVide());
}

TEST(EtatAbstrait, Equivalence) {
    // Builds a state whose word and current string can differ; entry 0 means no word result. The
    // temporaries made in the checks live until the end of their statement, so the references
    // passed to EstEquivalent stay good during the call.
    auto etat = [](std::uint32_t type, const char* mot, const char* chaine, int entree) {
        auto e = std::make_unique<EtatAbstrait>();
        e->MetsTypeDictionnaire(type);
        e->MetsMot(U(mot));
        e->MetsChaineCourante(U(chaine));
        if (entree)
            e->MetsMotResultat(Resultat(mot, "nom", entree));
        return e;
    };
    const auto a = etat(17, "chat", "chat", 0);
    EXPECT_TRUE(a->EstEquivalent(*etat(17, "chat", "chat", 4)));   // one result: not compared
    EXPECT_FALSE(a->EstEquivalent(*etat(2, "chat", "chat", 0)));   // type
    EXPECT_FALSE(a->EstEquivalent(*etat(17, "chats", "chat", 0))); // word
    EXPECT_FALSE(a->EstEquivalent(*etat(17, "chat", "chats", 0))); // current string
    EXPECT_TRUE(etat(17, "chat", "chat", 4)->EstEquivalent(*etat(17, "chat", "chat", 4)));
    // When both states have a result the entry numbers decide: 4 against 5 separates two entries
    // with the same spelling.
    EXPECT_FALSE(etat(17, "chat", "chat", 4)->EstEquivalent(*etat(17, "chat", "chat", 5)));
    EXPECT_TRUE(etat(17, "chat", "chat", 4)->EstDifferent(*etat(17, "chat", "chat", 5)));
}

TEST(EtatAbstrait, DernierRelacheDetruit) {
    // Static because a class local to a function cannot use the function's automatic variables. It
    // therefore keeps its value between runs, hence the reset to 0 below.
    static int detruits = 0;
    class EtatCompte : public EtatAbstrait {
    public:
        ~EtatCompte() override { ++detruits; }
    };
    detruits = 0;
    auto* etat = new EtatCompte();
    etat->Retiens();
    etat->Retiens();
    EXPECT_EQ(etat->DonneCompteReferences(), 3u);
    etat->Relache();
    etat->Relache();
    EXPECT_EQ(detruits, 0);
    // The creation and the two Retiens made three references; this third release drops the last
    // one and deletes the object, so etat must not be used afterwards.
    etat->Relache();
    EXPECT_EQ(detruits, 1);
}

} // namespace

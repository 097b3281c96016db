// The request of the dictionaries: what each form of request shows (titles, category, word), how two
// requests compare and assign, and its text form, which the library, the recent requests and the
// favourites keep, so also read from damaged texts.

#include "dictionnaires/controle/EtatRecherche.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "fondation/SerialisationEtat.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace {

using R = InterfaceAnalex_MotResultat;
using Requete = RequeteDictionnaireImpl;

// Only the language varies, so two results of different languages differ in nothing else.
R MotMaison(eLangue langue = kFrancais) {
    return R(langue, UniChaine(u"maison"), UniChaine(u"maison"), UniChaine(u"nom féminin"), 12, R::kMotCorrect);
}

// Builds a new group at each call, so the equality tests compare contents and not one shared
// pointer. With mode 0 a text with a joker becomes a "correspond à" criterion, as the cases below
// show.
std::shared_ptr<CritereGroupeRechercheAvancee> CriteresRequete(const char16_t* texte, int mode = 0) {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->Remplis(UniChaine(texte), mode);
    return groupe;
}

// The text of an advanced-search state holding criteria (its XML holds "|").
UniChaine TexteEtatRecherche(const char16_t* texte) {
    EtatRecherche etat;
    etat.MetsRequete(CriteresRequete(texte));
    etat.DonneOptionsAffichage()[UniChaine(u"tri")] = UniChaine(u"a|b");
    return SerialiseEtat(etat);
}

// The text of a definitions page state of "maison", shown for "maisons", in English searches.
UniChaine TexteEtatPage() {
    // The word and the current string differ on purpose, as do the languages of the fragment and
    // of the search. The case "état d'une page" can then tell the sources apart: the string is
    // "maison", the titles are "maisons", the category comes from the fragment and the language is
    // English.
    EtatAbstrait etat;
    etat.MetsTypeDictionnaire(0);
    etat.MetsMot(UniChaine(u"maison"));
    etat.MetsChaineCourante(UniChaine(u"maisons"));
    etat.MetsFragmentEncoday(MotMaison().DonneFragmentEncode());
    etat.DonneOptionRecherche().langue = kAnglais;
    return SerialiseEtat(etat);
}

Requete AvecEtat(const UniChaine& texte, bool pageRecherche) {
    Requete requete;
    requete.MetsTexteEtat(texte, pageRecherche);
    return requete;
}

// The cases fill this by position, so the order of the fields matters. The last three may be left
// out. A null texte skips the check of the text form, whereas an empty one would be compared.
struct Attendu {
    bool valide;
    bool avancee;
    const char16_t* chaine;
    const char16_t* titre;
    const char16_t* titreAffiche;
    const char16_t* categorie;
    bool motResultat;
    int typeDictionnaire = 0;
    eLangue langue = kLangueIndefinie;
    const char16_t* texte = nullptr; // the text form, when the case fixes it
};

// The request is made by a function, so it is built while its test runs and not when the suite is
// registered. The checks inside some of these functions are therefore reported for the right case.
struct CasRequete {
    const char* nom;
    std::function<Requete()> requete;
    Attendu attendu;
};

// GoogleTest finds this by the type of its argument and prints the name with a failure. The names
// hold spaces and accents, which test names do not accept, so the suite numbers its cases instead.
void PrintTo(const CasRequete& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class FormesDeRequete : public ::testing::TestWithParam<CasRequete> {};

TEST_P(FormesDeRequete, CeQueMontreLaRequete) {
    const Requete requete = GetParam().requete();
    const Attendu& a = GetParam().attendu;
    EXPECT_EQ(requete.EstValide(), a.valide);
    EXPECT_EQ(requete.EstRechercheAvancee(), a.avancee);
    EXPECT_EQ(requete.DonneChaine().u16(), std::u16string(a.chaine));
    EXPECT_EQ(requete.DonneTitre().u16(), std::u16string(a.titre));
    EXPECT_EQ(requete.DonneTitreAffiche().u16(), std::u16string(a.titreAffiche));
    EXPECT_EQ(requete.DonneCategorie().u16(), std::u16string(a.categorie));
    EXPECT_EQ(requete.DonneMotResultat() != nullptr, a.motResultat);
    EXPECT_EQ(requete.DonneTypeDictionnaire(), a.typeDictionnaire);
    EXPECT_EQ(requete.DonneLangue(), a.langue);
    if (a.texte) {
        EXPECT_EQ(requete.Serialise().u16(), std::u16string(a.texte));
    }
    // Whatever its form, a request reads back from its text as itself.
    const Requete relue = Requete::Deserialise(requete.Serialise());
    EXPECT_EQ(relue.Serialise(), requete.Serialise());
    // An invalid request may lose its title on the way: "a|b" is written with an empty string
    // field, so its title comes back empty. Only its text has to stay stable.
    if (requete.EstValide()) {
        EXPECT_EQ(relue.DonneTitre(), requete.DonneTitre());
    }
}

// The text form has eight fields split by bars: the string is first, the criteria third, the kind
// fourth, the dictionary type fifth, the state sixth and the language last. The dictionary number
// in the text is not the one in memory: 14 is read as 13 and written as 14 again. Five fields are
// enough to read a request, and the "x" that is no criteria is dropped without making it invalid.
INSTANTIATE_TEST_SUITE_P(
    Requetes, FormesDeRequete,
    ::testing::Values(
        CasRequete{"vide", [] { return Requete(); }, {false, false, u"", u"", u"", u"", false, 0, kLangueIndefinie, u"|||0|0||0|0"}},
        CasRequete{"chaine", [] { return Requete(UniChaine(u"maison"), 0); },
            {true, false, u"maison", u"maison", u"maison", u"", false, 0, kLangueIndefinie, u"maison|||0|0||0|0"}},
        CasRequete{"chaine avec jokers",
            [] { return Requete(UniChaine(u"ch?t"), 0); },
            {true, true, u"", u"Mot correspond à ch?t", u"Mot correspond à ch?t", u"(critères)", false, 0,
             kLangueIndefinie,
             u"||RA1;G,1,1,1;S,Mot,1,Operateur=1:correspond::0,ResultatAttendu=1:ch?t::0|0|0||0|0"}},
        CasRequete{"mots proches",
            [] { return Requete(UniChaine(u"maison"), 1); },
            {true, false, u"maison", u"maison", u"mots proches de «\u00A0maison »", u"(mots proches)", false}},
        CasRequete{"critères et langue",
            [] { return Requete(CriteresRequete(u"chat", 10), kAnglais); },
            {true, true, u"", u"Mot est une anagramme de chat", u"Mot est une anagramme de chat", u"(critères)", false, 0,
             kAnglais}},
        CasRequete{"critères invalides", [] { return Requete(std::make_shared<CritereGroupeRechercheAvancee>(), kFrancais); },
            {false, true, u"", u"", u"", u"(critères)", false, 0, kFrancais}},
        CasRequete{"mot", [] { return Requete(MotMaison()); },
            {true, false, u"maison", u"maison", u"maison", u"nom féminin", true}},
        CasRequete{"état de la recherche avancée", [] { return AvecEtat(TexteEtatRecherche(u"ch*"), true); },
            {true, true, u"", u"Mot correspond à ch*", u"Mot correspond à ch*", u"(critères)", false}},
        CasRequete{"état d'une page", [] { return AvecEtat(TexteEtatPage(), false); },
            {true, false, u"maison", u"maisons", u"maisons", u"nom féminin", true, 0, kAnglais}},
        CasRequete{"état illisible", [] { return AvecEtat(UniChaine(u"<Version>1</Ver"), false); },
            {true, false, u"", u"", u"", u"", false}},
        CasRequete{"texte de cinq champs", [] { return Requete::Deserialise(UniChaine(u"maison||x|1|14")); },
            {true, false, u"maison", u"maison", u"mots proches de «\u00A0maison »", u"(mots proches)", false, 13,
             kLangueIndefinie, u"maison|||1|14||0|0"}},
        CasRequete{"type hors de la table écrit -1, relu 0",
            [] {
                // The expected values describe the request after reading, so the type 20 set here
                // has already become 0.
                Requete requete(UniChaine(u"maison"), 0);
                requete.MetsTypeDictionnaire(20);
                return Requete::Deserialise(requete.Serialise());
            },
            {true, false, u"maison", u"maison", u"maison", u"", false, 0, kLangueIndefinie, u"maison|||0|0||0|0"}},
        CasRequete{"chaine et critères relus avec la chaine seule",
            [] {
                Requete requete(CriteresRequete(u"chat"), kFrancais);
                requete.MetsChaine(UniChaine(u"maison"));
                const UniChaine texte = requete.Serialise();
                // Proves that the criteria were in the text, so that their absence afterwards
                // comes from the reading, where the string wins. The French language is not kept
                // either: the case expects the undefined one.
                EXPECT_NE(texte.Cherche(UniChaine(u"RA1;")), -1) << "both written";
                return Requete::Deserialise(texte);
            },
            {true, false, u"maison", u"maison", u"maison", u"", false}},
        CasRequete{"chaine contenant une barre", [] { return Requete(UniChaine(u"a|b"), 0); },
            {false, false, u"a|b", u"a|b", u"a|b", u"", false, 0, kLangueIndefinie, u"|||0|0||0|0"}}),
    [](const ::testing::TestParamInfo<CasRequete>& info) { return "cas" + std::to_string(info.index); });

TEST(RequeteDictionnaire, Egalite) {
    // The string and the kind.
    EXPECT_FALSE(Requete(UniChaine(u"maison"), 0) == Requete(UniChaine(u"maison"), 1));
    EXPECT_TRUE(Requete(UniChaine(u"maison"), 1) == Requete(UniChaine(u"maison"), 1));
    // The same state text, whatever the rest.
    Requete a = AvecEtat(TexteEtatPage(), false);
    // Differs from the first in the page flag and, after the next line, in the dictionary type, 7
    // against 0. Neither counts once the state texts are equal.
    Requete b = AvecEtat(TexteEtatPage(), true);
    b.MetsTypeDictionnaire(7);
    EXPECT_TRUE(a == b);
    // Criteria: equal criteria in the same language.
    EXPECT_TRUE(Requete(CriteresRequete(u"ch?t"), kFrancais) == Requete(CriteresRequete(u"ch?t"), kFrancais));
    EXPECT_FALSE(Requete(CriteresRequete(u"ch?t"), kFrancais) == Requete(CriteresRequete(u"ch?t"), kAnglais));
    // Same text and same language, but mode 6 against mode 0: the criteria themselves differ.
    EXPECT_FALSE(Requete(CriteresRequete(u"ch?t"), kFrancais) == Requete(CriteresRequete(u"ch?t", 6), kFrancais));
    // An empty request has nothing to compare, so it equals no other, not even another empty one.
    // Use EstValide to detect it, not a comparison.
    EXPECT_FALSE(Requete() == Requete());
    // Words: equal word results.
    EXPECT_TRUE(Requete(MotMaison()) == Requete(MotMaison()));
    EXPECT_FALSE(Requete(MotMaison()) == Requete(MotMaison(kAnglais)));
    // Only this request's form chooses: a string request ignores the other's criteria.
    Requete avecCriteres(CriteresRequete(u"x"), kFrancais);
    // This request now holds both a string and criteria. Only the string request on the left is
    // tested against it: as the left side picks what is compared, do not count on the same answer
    // with the sides swapped.
    avecCriteres.MetsChaine(UniChaine(u"maison"));
    EXPECT_TRUE(Requete(UniChaine(u"maison"), 0) == avecCriteres);
}

TEST(RequeteDictionnaire, CopieEtAffectation) {
    const auto criteres = CriteresRequete(u"ch?t");
    Requete source(criteres, kAnglais);
    // Both copies live until the comparison is done, so the second cannot reuse the address of the
    // first. A change made to a group obtained this way does not reach the request.
    EXPECT_NE(source.DonneCritere().get(), source.DonneCritere().get()) << "a copy at each call";
    Requete copie(source);
    EXPECT_TRUE(copie == source);
    EXPECT_EQ(copie.DonneLangue(), kAnglais);

    // Assigning a request without criteria removes them; the type and the language stay.
    Requete cible(CriteresRequete(u"x"), kFrancais);
    cible.MetsTypeDictionnaire(13);
    // The kind and the string are taken over, unlike the dictionary type 13. The copy constructor
    // above differs from this, as it takes the language too.
    cible = Requete(UniChaine(u"maison"), 1);
    EXPECT_EQ(cible.DonneCritere(), nullptr);
    EXPECT_EQ(cible.DonneTypeDictionnaire(), 13);
    EXPECT_EQ(cible.DonneType(), 1);
    EXPECT_EQ(cible.DonneChaine(), UniChaine(u"maison"));
    // The language left over from the criteria is still written, but a request with a string alone
    // reads back without one.
    EXPECT_EQ(Requete::Deserialise(cible.Serialise()).DonneLangue(), kLangueIndefinie);
    EXPECT_TRUE(cible.Serialise().TerminePar(UniChaine(u"|1")) ) << "the language field stays French";

    // Assigning a criteria request copies its language.
    cible = source;
    EXPECT_EQ(cible.DonneLangue(), kAnglais);
    EXPECT_EQ(cible.DonneTypeDictionnaire(), 13);
    // Compares contents: DonneCritere gives a copy, so the pointers would never be equal.
    EXPECT_TRUE(CriteresEgaux(cible.DonneCritere(), criteres));

    // The word result is rebuilt for the new content.
    Requete mot(MotMaison());
    // Asked for before the assignment, so that a result kept from the old content would show up
    // below as French.
    ASSERT_TRUE(mot.DonneMotResultat());
    mot = Requete(MotMaison(kAnglais));
    ASSERT_TRUE(mot.DonneMotResultat());
    EXPECT_EQ(mot.DonneMotResultat()->DonneLangue(), kAnglais);
}

// An advanced-search state's XML holds "|": written raw it split the request's fields, and the
// current request, the recent requests and the favourites came back corrupted.
TEST(RequeteDictionnaire, UnEtatContenantDesBarresRevientEntier) {
    const UniChaine etat = TexteEtatRecherche(u"a|b");
    // Guards the test itself: without a bar in the state, the checks below would prove nothing.
    ASSERT_NE(etat.Cherche(UniChaine(u"|")), -1);
    Requete requete = AvecEtat(etat, true);
    requete.MetsTypeDictionnaire(16);
    const UniChaine texte = requete.Serialise();
    // Empty fields are counted too. A bar of the state left as it is would give more than eight.
    EXPECT_EQ(texte.Jetonise(u'|', true).size(), 8u) << texte.EnUTF8();
    const Requete relue = Requete::Deserialise(texte);
    EXPECT_TRUE(relue.DonneErreurLecture().EstVide()) << relue.DonneErreurLecture().EnUTF8();
    EXPECT_EQ(relue.DonneTexteEtat(), etat);
    // Two requests with the same state text are equal whatever their page flag and dictionary
    // type, so both are checked separately below.
    EXPECT_TRUE(relue == requete);
    EXPECT_TRUE(relue.EstPageRecherche());
    EXPECT_EQ(relue.DonneTypeDictionnaire(), 16);
    EXPECT_EQ(relue.DonneTitre(), UniChaine(u"Mot correspond à a|b"));
    // A state text without "|" keeps the exact form.
    const UniChaine page = TexteEtatPage();
    ASSERT_EQ(page.Cherche(UniChaine(u"|")), -1);
    // The state goes into the sixth field unchanged, which fixes the exact text for states that
    // need no escaping.
    EXPECT_EQ(AvecEtat(page, false).Serialise(), UniChaine(u"|||0|0|") + page + UniChaine(u"|0|0"));
}

// Texts of the recent requests and favourites, damaged: an invalid request that says why, never a crash.
TEST(RequeteDictionnaire, TextesAleatoiresOuTronques) {
    // Criteria, a state and a language together, so that the cuts and the random changes below
    // fall in filled fields.
    Requete complete(CriteresRequete(u"ch?t"), kAnglais);
    complete.MetsTexteEtat(TexteEtatRecherche(u"x"), true);
    const UniChaine bon = complete.Serialise();
    // Every cut before the fifth field (so every cut of the criteria) gives an invalid request.
    const auto champs = bon.Jetonise(u'|', true);
    // The length of the first four fields, each with its bar. For "maison|||0|0||0|0" it would be
    // 7 + 1 + 1 + 2 = 11: a cut at 10 leaves "maison|||0", four fields, and a cut at 11 opens the
    // fifth.
    long finQuatreChamps = 0;
    for (int i = 0; i < 4; ++i)
        finQuatreChamps += champs[static_cast<std::size_t>(i)].Longueur() + 1;
    for (long n = 0; n < bon.Longueur(); ++n) {
        const Requete requete = Requete::Deserialise(bon.SousChaine(0, n));
        (void)requete.DonneTitre();
        (void)requete.DonneCategorie();
        (void)requete.DonneMotResultat();
        // From the fifth field on, a cut text may be valid or not. There the calls above only have
        // to return.
        if (n < finQuatreChamps) {
            EXPECT_FALSE(requete.EstValide()) << n;
            EXPECT_FALSE(requete.DonneErreurLecture().EstVide()) << n;
        }
    }
    // Too few fields, damaged criteria and too many fields: the last text has nine where the full
    // form has eight.
    for (const char16_t* texte : {u"", u"a|b|c|d", u"||RA1;G,1,9,1|0|0", u"||RA1;S,Mot,1|0|0", u"a|b|c|d|e|f|g|h|i"}) {
        const Requete requete = Requete::Deserialise(UniChaine(texte));
        EXPECT_FALSE(requete.EstValide()) << UniChaine(texte).EnUTF8();
        // For this text only the invalidity is checked, and no reading error is required. The view
        // compares the characters, since two equal literals need not share an address.
        if (std::u16string_view(texte) != u"||RA1;S,Mot,1|0|0") {
            EXPECT_FALSE(requete.DonneErreurLecture().EstVide()) << UniChaine(texte).EnUTF8();
        }
    }
    // A fixed seed gives the same sequence at each run, so a failure can be repeated. The plain
    // remainders below keep it so across libraries, which a standard distribution would not
    // promise.
    std::mt19937 alea(130);
    // Mostly separators and signs of the formats, so that the changes hit the structure of the
    // text and not just its words.
    const std::u16string alphabet = u"|;,=:%&#<>/0123456789RA1GSMot\\éV";
    for (int i = 0; i < 2000; ++i) {
        std::u16string texte = bon.u16();
        for (int j = 0; j < 3; ++j)
            texte[alea() % texte.size()] = alphabet[alea() % alphabet.size()];
        // Even turns keep the good text with up to three characters changed, odd turns replace it
        // by 0 to 59 random ones. The changes above must come before the resize: on an empty text
        // their remainder would divide by zero.
        if (i % 2) {
            // Random text: invalid unless it happens to hold five fields.
            texte.resize(alea() % 60);
            for (char16_t& u : texte)
                u = alphabet[alea() % alphabet.size()];
        }
        const Requete requete = Requete::Deserialise(UniChaine(texte));
        // Five fields or more may happen to form a valid request, so nothing is claimed for them.
        if (UniChaine(texte).Jetonise(u'|', true).size() < 5) {
            EXPECT_FALSE(requete.EstValide());
        }
        (void)requete.DonneTitreAffiche();
        (void)requete.DonneCategorie();
        (void)requete.DonneChaine();
        (void)requete.DonneLangue();
        // Compared with the text the request writes, not with the damaged input, which need not
        // survive. After one reading, writing and reading again must change nothing.
        EXPECT_EQ(Requete::Deserialise(requete.Serialise()).Serialise(), requete.Serialise());
    }
}

} // namespace

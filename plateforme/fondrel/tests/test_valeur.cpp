/*
 * Checks a dynamically typed value and its JSON and XML forms. One nested sample holding the
 * supported kinds feeds the path and round-trip tests, which write it, read it back and compare
 * with strict equality. Parameterised and table-driven cases then cover texts the readers must
 * refuse, with the expected line and column for most of the JSON ones. Limits on integer range and
 * nesting depth are tested on both sides in JSON, and merging is tested for precedence at several
 * depths.
 */
#include "fondrel/Valeur.h"
#include "fondrel/ValeurXML.h"

#include "NomsCasEssai.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using sdd::Valeur;
using sdd::exceptions::ErreurDeserialisation;
using sdd::exceptions::ErreurSyntaxe;
using sdd::exceptions::ErreurTypeValeur;

namespace {

// One value of every kind, nested.
Valeur ValeurComplete() {
    Valeur v = Valeur::NouveauDictionnaire();
    v["nul"] = Valeur();
    v["vrai"] = true;
    v["faux"] = false;
    v["entier"] = -42;
    // The two extremes show that integers pass through the text forms without going through a
    // floating-point type, which could not hold them exactly.
    v["grand"] = std::numeric_limits<std::int64_t>::max();
    v["petit"] = std::numeric_limits<std::int64_t>::min();
    v["reel"] = 0.1;
    // A round real must come back as a real: equality tells 2.0 from 2, so a writer that dropped
    // the decimal part would break the round trip.
    v["reelRond"] = 2.0;
    v["texte"] = UniChaine::DepuisUTF8("Contrôle d’accès « œ » \"guillemets\" \\ \n tab\t 𝄞");
    v["vide"] = "";
    // The explicit length 10 is needed because the first byte is zero; building from the bare
    // literal would give an empty string.
    v["octets"] = Valeur::DepuisOctets(std::string("\x00\x01\xff#ffff9c", 10));
    v["octetsVides"] = Valeur::Octets();
    Valeur tableau = Valeur::NouveauTableau();
    tableau.Ajoute(1);
    tableau.Ajoute("deux");
    tableau.Ajoute(Valeur::NouveauTableau());
    tableau.Ajoute(Valeur::NouveauDictionnaire());
    v["tableau"] = tableau;
    // Neither "preferences" nor "interfaceGenerale" exists yet, so this call creates the
    // dictionaries on the way, and the next one adds a second leaf beside the first.
    v.MetsAuChemin("preferences.interfaceGenerale.delaiTooltip", 2);
    v.MetsAuChemin("preferences.interfaceGenerale.policeGuidesQ9",
                   Valeur::DepuisOctets("Iowan Old Style,13"));
    return v;
}

} // namespace

TEST(Valeur, AccesseursVerifientLeType) {
    Valeur v(7);
    EXPECT_EQ(v.DonneEntier(), 7);
    // Reading an integer as a real is allowed, while the opposite direction throws, as the check
    // on 1.5 shows.
    EXPECT_DOUBLE_EQ(v.DonneReel(), 7.0);
    EXPECT_THROW(v.DonneBooleen(), ErreurTypeValeur);
    EXPECT_THROW(v.DonneChaine(), ErreurTypeValeur);
    EXPECT_THROW(v.DonneDictionnaire(), ErreurTypeValeur);
    EXPECT_THROW(Valeur(1.5).DonneEntier(), ErreurTypeValeur);
    EXPECT_EQ(Valeur("x").DonneType(), Valeur::kChaine); // a literal is text, not a boolean
    // Equality includes the type, so a number's kind must survive wherever two values are
    // compared.
    EXPECT_NE(Valeur(1), Valeur(1.0));
    EXPECT_THROW(Valeur(1)["cle"], ErreurTypeValeur);
    EXPECT_THROW(Valeur::NouveauTableau().DonneElement(0), sdd::exceptions::IndexHorsBorne);
}

TEST(Valeur, CheminPointe) {
    Valeur v = ValeurComplete();
    ASSERT_NE(v.Chemin("preferences.interfaceGenerale.delaiTooltip"), nullptr);
    EXPECT_EQ(*v.Chemin("preferences.interfaceGenerale.delaiTooltip"), Valeur(2));
    EXPECT_TRUE(v.Chemin("preferences")->EstDictionnaire());
    // An empty path gives the address of the receiver itself, not that of an equal value.
    EXPECT_EQ(v.Chemin(""), &v);
    EXPECT_EQ(v.Chemin("preferences.absent"), nullptr);
    EXPECT_EQ(v.Chemin("entier.sous"), nullptr); // through a non-dictionary
    // The empty segment between the two dots is looked up as a missing key; it is not skipped.
    EXPECT_EQ(v.Chemin("preferences..delaiTooltip"), nullptr);

    // A leaf on the way is replaced by a dictionary.
    v.MetsAuChemin("entier.sous", true);
    EXPECT_EQ(*v.Chemin("entier.sous"), Valeur(true));
}

TEST(Valeur, AllerRetourJSON) {
    const Valeur v = ValeurComplete();
    for (bool indente : {true, false}) {
        std::string texte = v.EnJSON(indente);
        EXPECT_EQ(Valeur::DepuisJSON(texte), v) << texte;
        // Writing the reread value must give the same text byte for byte, so the order of keys and
        // the form of numbers cannot depend on how the value was built.
        EXPECT_EQ(Valeur::DepuisJSON(texte).EnJSON(indente), texte) << "forme non déterministe";
    }
    // Scalars at the top.
    for (const Valeur& scalaire : {Valeur(), Valeur(true), Valeur(-3), Valeur(1e300), Valeur("é")})
        EXPECT_EQ(Valeur::DepuisJSON(scalaire.EnJSON()), scalaire);
}

TEST(Valeur, FormeJSONDesOctetsEtDesCles) {
    Valeur v = Valeur::NouveauDictionnaire();
    v["b"] = Valeur::DepuisOctets("#ff0");
    v["a"] = 1.0;
    // "b" was inserted first but "a" is written first. The real keeps its ".0", and the four bytes
    // become base64 inside an object whose sole key is "$octets", which is how the reader tells
    // them from text.
    EXPECT_EQ(v.EnJSON(false), R"({"a":1.0,"b":{"$octets":"I2ZmMA=="}})");
}

TEST(Valeur, ReelsNonFinisEcritsNul) {
    // JSON has no form for NaN or infinity, so such a real does not survive a round trip: it comes
    // back as null.
    EXPECT_EQ(Valeur(std::nan("")).EnJSON(false), "null");
    EXPECT_EQ(Valeur(INFINITY).EnJSON(false), "null");
}

// One text the JSON reader must refuse, with the place where the error is expected. Lines and
// columns count from 1, which leaves 0 free to switch the position check off.
struct CasJSONInvalide {
    const char* nom;
    std::string texte;
    int ligne; // 0: not checked
    int colonne;
};

// GoogleTest finds this function by its argument type and prints the case name instead of the raw
// bytes of the structure.
void PrintTo(const CasJSONInvalide& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class JSONInvalide : public testing::TestWithParam<CasJSONInvalide> {};

TEST_P(JSONInvalide, ErreurDeserialisationAvecPosition) {
    const CasJSONInvalide& cas = GetParam();
    try {
        Valeur::DepuisJSON(cas.texte);
        // Reached when no exception was thrown, so a text accepted by mistake fails here and not
        // silently.
        FAIL() << "accepté : " << cas.texte;
    } catch (const ErreurSyntaxe& e) {
        if (cas.ligne) {
            EXPECT_EQ(e.DonneLigne(), cas.ligne) << e.what();
            EXPECT_EQ(e.DonneColonne(), cas.colonne) << e.what();
        }
        EXPECT_FALSE(e.DonneExplication().EstVide());
    }
}

// A truncated text is reported one column past its end: "{"a": [1, 2" has 11 characters, so column
// 12. The integer 9223372036854775808 is the maximum plus one and is reported at its first digit.
// Bad base64 is reported at the opening quote of the value, column 13. With 201 brackets, the
// error stands on the last opening one.
INSTANTIATE_TEST_SUITE_P(
    Cas, JSONInvalide,
    testing::Values(CasJSONInvalide{"vide", "", 1, 1}, CasJSONInvalide{"tronque", "{\"a\": [1, 2", 1, 12},
                    CasJSONInvalide{"chaineTronquee", "{\"a\": \"abc", 0, 0},
                    CasJSONInvalide{"virguleFinale", "{\"a\": 1,}", 1, 9},
                    CasJSONInvalide{"motInconnu", "[1, vrai]", 1, 5},
                    CasJSONInvalide{"apostrophes", "{'a': 1}", 0, 0},
                    CasJSONInvalide{"commentaire", "// x\n{}", 0, 0},
                    CasJSONInvalide{"resteApres", "{}\n{}", 2, 1},
                    CasJSONInvalide{"cleEnDouble", "{\"a\": 1, \"a\": 2}", 0, 0},
                    CasJSONInvalide{"entierTropGrand", "[1,\n 9223372036854775808]", 2, 2},
                    CasJSONInvalide{"entierTresGrand", "123456789012345678901234567890", 1, 1},
                    CasJSONInvalide{"base64Invalide", "{\"$octets\": \"@@@\"}", 1, 13},
                    CasJSONInvalide{"tropProfond", std::string(201, '[') + std::string(201, ']'), 1, 201},
                    CasJSONInvalide{"tropProfondObjets",
                                    [] {
                                        // Each level adds five characters, so the 200 accepted
                                        // levels fill columns 1 to 1000 and the brace of level 201
                                        // stands at column 1001.
                                        std::string s;
                                        for (int i = 0; i < 100000; ++i)
                                            s += "{\"a\":";
                                        return s;
                                    }(),
                                    1, 1001}),
    NomsDesCas());

TEST(Valeur, LimitesAcceptees) {
    // Exactly 200 levels is the deepest accepted nesting; the refused case above has one more.
    std::string profond = std::string(200, '[') + std::string(200, ']');
    EXPECT_NO_THROW(Valeur::DepuisJSON(profond));
    EXPECT_EQ(Valeur::DepuisJSON("[\"[[[[\"]").DonneElement(0),
              Valeur("[[[[")); // brackets in text do not count
    // The negative range reaches one further than the positive one, so the sign must be taken into
    // account before the digits are judged too large.
    EXPECT_EQ(Valeur::DepuisJSON("-9223372036854775808"), Valeur(std::numeric_limits<std::int64_t>::min()));
    // An exponent makes the number a real even when its value is whole.
    EXPECT_EQ(Valeur::DepuisJSON("1e3"), Valeur(1000.0));
    // An object with "$octets" among other keys stays a dictionary.
    EXPECT_TRUE(Valeur::DepuisJSON(R"({"$octets": "AA==", "x": 1})").EstDictionnaire());
}

TEST(Valeur, FusionneAvec) {
    Valeur defauts = Valeur::DepuisJSON(R"({
        "quilOups": {"correctionAutomatique": "1", "detectionPiecesJointes": "1"},
        "preferences": {"interfaceGenerale": {"policeGuidesQ9": "Iowan,13",
                                              "policeCorrecteurQ9": "Helvetica,0"}},
        "nomFiltreTeX": "/usr/share/FiltrerTeX"})");
    Valeur courant = Valeur::DepuisJSON(R"({
        "quilOups": {"correctionAutomatique": "0"},
        "preferences": {"interfaceGenerale": {"policeGuidesQ9": "Serif,11", "delaiTooltip": 3}},
        "nomFiltreTeX": 5})");

    // The receiver holds the current settings and the argument the defaults; swapping them would
    // let the defaults overwrite the user's values.
    Valeur fusion = courant.FusionneAvec(defauts);
    // The receiver wins, at every depth.
    EXPECT_EQ(*fusion.Chemin("quilOups.correctionAutomatique"), Valeur("0"));
    EXPECT_EQ(*fusion.Chemin("preferences.interfaceGenerale.policeGuidesQ9"), Valeur("Serif,11"));
    EXPECT_EQ(*fusion.Chemin("nomFiltreTeX"), Valeur(5)); // different types: the receiver's value stays
    // Missing entries come from the other, also deep inside.
    EXPECT_EQ(*fusion.Chemin("quilOups.detectionPiecesJointes"), Valeur("1"));
    EXPECT_EQ(*fusion.Chemin("preferences.interfaceGenerale.policeCorrecteurQ9"), Valeur("Helvetica,0"));
    EXPECT_EQ(*fusion.Chemin("preferences.interfaceGenerale.delaiTooltip"), Valeur(3));
    // The two operands are untouched.
    EXPECT_EQ(courant.Chemin("quilOups.detectionPiecesJointes"), nullptr);

    // Non-dictionaries: the receiver as it is.
    EXPECT_EQ(Valeur(3).FusionneAvec(defauts), Valeur(3));
    // When the other side is not a dictionary there is nothing to take from it, so the receiver
    // comes back whole.
    EXPECT_EQ(courant.FusionneAvec(Valeur("x")), courant);
    EXPECT_EQ(Valeur::NouveauDictionnaire().FusionneAvec(defauts), defauts);
}

TEST(Valeur, AllerRetourXML) {
    Valeur v = ValeurComplete();
    v.Retire("texte"); // XML has no form for every control character
    // Leading and trailing spaces, the markup characters and one character outside the 16-bit
    // range must all survive the escaping and the reading.
    v["texte"] = UniChaine::DepuisUTF8("  Contrôle <d’accès> & « œ » 𝄞 ");
    std::string texte = sdd::EnXML(v);
    EXPECT_EQ(sdd::DepuisXML(texte), v) << texte;
}

TEST(Valeur, XMLInvalide) {
    const std::string profond = [] {
        std::string s = "<valeur type=\"tableau\">";
        for (int i = 0; i < 300; ++i)
            s += "<element type=\"tableau\">";
        return s;
    }();
    // The last text names character 2^64, which would wrap to 0 in a 64-bit accumulator, so
    // overflow has to be noticed while the digits are read. The other cases cover unclosed
    // elements, contents that do not fit their type, an unknown type, a duplicate key and wrong
    // element names.
    const char* cas[] = {
        "",
        "<valeur type=\"dictionnaire\"><a type=\"entier\">1</a>",
        "<valeur type=\"entier\">douze</valeur>",
        "<valeur type=\"booleen\">oui</valeur>",
        "<valeur type=\"inconnu\">1</valeur>",
        "<valeur type=\"tableau\"><x type=\"entier\">1</x></valeur>",
        "<valeur type=\"dictionnaire\"><a type=\"entier\">1</a><a type=\"entier\">2</a></valeur>",
        "<autre type=\"entier\">1</autre>",
        "<valeur type=\"octets\">@@</valeur>",
        "<valeur type=\"dictionnaire\"><a'b type=\"entier\">1</a'b></valeur>",
        "<valeur type=\"chaine\">a&#0;b</valeur>",
        "<valeur>a&#18446744073709551616;b</valeur>",
    };
    for (const char* texte : cas)
        EXPECT_THROW(sdd::DepuisXML(texte), ErreurDeserialisation) << texte;
    EXPECT_THROW(sdd::DepuisXML(profond), ErreurSyntaxe);
}

// The reader recurses once per level: nesting that the markup it skips hides from a simpler count would
// exhaust the stack. Each text is refused before the reader runs.
TEST(Valeur, XMLImbricationCacheeRefusee) {
    // Deep enough that a reader recursing once per level would run out of stack instead of
    // throwing.
    const int niveaux = 200000;
    auto profond = [&](const std::string& debut, const std::string& niveau, const std::string& fin) {
        std::string s = debut;
        for (int i = 0; i < niveaux; ++i)
            s += niveau;
        return s + fin;
    };
    // Each text misleads a naive depth count differently. In the first, the "</e>" inside each
    // DOCTYPE seems to close the element just opened. In the second, 200000 closing tags inside a
    // processing instruction push the count far below zero before the real nesting begins. In the
    // third, the apostrophe in a name looks like the start of a quoted value that hides the tags
    // after it.
    const std::string cas[] = {
        profond("<valeur type=\"tableau\">", "<element type=\"tableau\"><!DOCTYPE x [<!E> </e> ]>", ""),
        profond("<?x " + profond("", "</y>", "") + "?><valeur type=\"tableau\">", "<element type=\"tableau\">", ""),
        profond("<valeur type=\"tableau\"><e'x>", "<element>", "'>"),
    };
    // The texts run to millions of characters, so a failure prints just the first 80.
    for (const std::string& texte : cas)
        EXPECT_THROW(sdd::DepuisXML(texte), ErreurSyntaxe) << texte.substr(0, 80);
}

TEST(Valeur, XMLRefuseLesClesQuiNeSontPasDesNoms) {
    Valeur v = Valeur::NouveauDictionnaire();
    // Keys become element names in XML, and a name cannot contain a space, so writing throws
    // instead of producing a text that could not be read back.
    v["une clé"] = 1;
    EXPECT_THROW(sdd::EnXML(v), ErreurTypeValeur);
}

/*
 * Checks the JSON message that carries a styled text: a writer turns the text and its style runs
 * into JSON, and a reader takes them back and hands the optional name out through a reference
 * argument. The text and the name travel as Base64 of their UTF-8 bytes. The first tests pin the
 * exact output, the next ones send texts through writer and reader, and the rest give the reader
 * handwritten, malformed and random messages. A refusal is expected as ErreurDeserialisation with
 * a French explanation.
 */
#include "connecteur-cocoa/UtilInterfaceAgentTexteur.h"
#include "fondrel/Base64.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace UIA = UtilInterfaceAgentTexteur;
using sdd::ChaineN;
using sdd::ChaineNAvecAttributs;

namespace {

ChaineNAvecAttributs Texte(const char* utf8) {
    return ChaineNAvecAttributs(ChaineN(utf8, UniChaine::kUTF8));
}

std::string B64(const std::string& octets) {
    return sdd::Base64::Encode(octets);
}

TEST(TexteStyleJSON, UnTexteSansStyleNeDonneQueSonTexte) {
    // The three bytes of "abc" encode to YWJj. A text without runs gets no "InfosStyle" key at
    // all, not an empty array, and the message ends with a newline.
    EXPECT_EQ(UIA::CreeMessageChaineAvecAttributs(Texte("abc")), UniChaine("{\"Texte\":\"YWJj\"}\n"));
    EXPECT_EQ(UIA::CreeMessageChaineAvecAttributs(Texte("")), UniChaine("{\"Texte\":\"\"}\n"));
}

TEST(TexteStyleJSON, LesStylesPrecedentLeTexteDansLOrdreDesCles) {
    ChaineNAvecAttributs texte = Texte("abcdef");
    // The arguments are start, length and style, while the message holds start and exclusive end:
    // the run (3, 3, 65535) below is written as Debut 3, Fin 6.
    texte.AjouteAttribut(0, 2, 7);
    texte.AjouteAttribut(3, 3, 65535);
    EXPECT_EQ(
        UIA::CreeMessageChaineAvecAttributs(texte),
        UniChaine(
            "{\"InfosStyle\":[{\"Debut\":0,\"Fin\":2,\"Style\":7},{\"Debut\":3,\"Fin\":6,\"Style\":65535}],"
            "\"Texte\":\"YWJjZGVm\"}\n"));
}

TEST(TexteStyleJSON, LAllerRetourGardeTexteEtStyles) {
    // An empty text, accents, characters of several bytes, then a line break, a tab and quotes,
    // which would need escaping in JSON if the text were not in Base64.
    const char* textes[] = {"", "Été à Noël", "Ελληνικά — 日本語 😀", "ligne\nautre\t\"guillemets\""};
    for (const char* utf8 : textes) {
        SCOPED_TRACE(utf8);
        ChaineNAvecAttributs texte = Texte(utf8);
        // Two adjoining runs need at least two units, so the empty text makes the trip without
        // styles. The second run reaches the end of the text and uses 65535, the largest style the
        // reader accepts.
        if (texte.Longueur() >= 2) {
            texte.AjouteAttribut(0, 1, 1);
            texte.AjouteAttribut(1, texte.Longueur() - 1, 65535);
        }
        // The name starts non-empty so that the check below shows the reader cleared it.
        UniChaine nom("inchangé");
        const ChaineNAvecAttributs relu =
            UIA::LisMessageChaineAvecAttributs(UIA::CreeMessageChaineAvecAttributs(texte), nom);
        EXPECT_EQ(relu.DonneTexte().Octets(), texte.DonneTexte().Octets());
        EXPECT_EQ(relu.DonneAttributs(), texte.DonneAttributs());
        // No "Nom" in the message: an empty name.
        EXPECT_TRUE(nom.EstVide());
    }
}

TEST(TexteStyleJSON, LeNomEtLesCommentairesSontLus) {
    UniChaine nom;
    // Differs from the writer's output in many ways at once: comments of both kinds, blanks,
    // another key order, a name, and the fields of the run reversed. Fin 7 equals the length of
    // "Bonjour", so an end equal to the length is accepted.
    const std::string message = "// un commentaire\n{ \"Nom\" : \"" + B64("Lettre") +
                                "\", /* et un autre */ \"Texte\": \"" + B64("Bonjour") +
                                "\", \"InfosStyle\": [ {\"Style\": 3, \"Fin\": 7, \"Debut\": 0} ] }";
    const ChaineNAvecAttributs texte = UIA::LisMessageChaineAvecAttributs(UniChaine::DepuisUTF8(message), nom);
    EXPECT_EQ(nom, UniChaine("Lettre"));
    EXPECT_EQ(texte.DonneTexte().Octets(), "Bonjour");
    ASSERT_EQ(texte.DonneAttributs().size(), 1u);
    EXPECT_EQ(texte.DonneAttributs()[0].style, 3u);
}

// An empty message is not an error and gives an empty text. Unlike a message that merely lacks
// "Nom", it leaves the caller's name untouched.
TEST(TexteStyleJSON, UnMessageVideLaisseLeNom) {
    UniChaine nom("avant");
    EXPECT_TRUE(UIA::LisMessageChaineAvecAttributs(UniChaine(), nom).EstVide());
    EXPECT_EQ(nom, UniChaine("avant"));
}

TEST(TexteStyleJSON, UnMessageMalFormeEstRefuseClairement) {
    const std::string abc = B64("abc");
    struct Cas {
        std::string message;
        const char* explication; // a part of the explanation
    };
    // The order goes from syntax to structure to the values of a run. The text "abc" has length 3,
    // so Fin 4 is the first end refused. The value 18446744073709551615 is 2^64 - 1, beyond any
    // signed 64-bit integer, and must be reported as too large, not wrap to -1. The last message
    // has balanced brackets but is 100 levels deep, and is expected as unreadable, not as "pas un
    // objet" like the plain "[]".
    const Cas cas[] = {
        {"{\"Texte\": \"" + abc + "\"", "JSON illisible"},
        {"[]", "pas un objet"},
        {"\"texte\"", "JSON illisible"},
        {"{\"Texte\": \"" + abc + "\"} reste", "JSON illisible"},
        {"{}", "« Texte » manque"},
        {"{\"Texte\": 12}", "« Texte » n'est pas une chaîne"},
        {"{\"Texte\": \"" + abc + "\", \"Nom\": null}", "« Nom » n'est pas une chaîne"},
        {"{\"Texte\": \"pas du base64!\"}", "« Texte » n'est pas du Base64"},
        {"{\"Texte\": \"" + abc + "\", \"Texte\": \"" + abc + "\"}", "JSON illisible"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": {}}", "« InfosStyle » n'est pas un tableau"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": [3]}", "le style 0 n'est pas un objet"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": [{\"Debut\": 0, \"Fin\": 1}]}",
         "« Style » du style 0 manque"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": [{\"Debut\": \"0\", \"Fin\": 1, \"Style\": 1}]}",
         "n'est pas un entier"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": [{\"Debut\": 0.5, \"Fin\": 1, \"Style\": 1}]}",
         "n'est pas un entier"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": [{\"Debut\": -1, \"Fin\": 1, \"Style\": 1}]}",
         "est négatif"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": [{\"Debut\": 2, \"Fin\": 1, \"Style\": 1}]}",
         "finit avant de commencer"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": [{\"Debut\": 0, \"Fin\": 4, \"Style\": 1}]}",
         "« Fin » du style 0 dépasse 3"},
        {"{\"Texte\": \"" + abc +
             "\", \"InfosStyle\": [{\"Debut\": 0, \"Fin\": 18446744073709551615, \"Style\": 1}]}",
         "dépasse"},
        {"{\"Texte\": \"" + abc + "\", \"InfosStyle\": [{\"Debut\": 0, \"Fin\": 1, \"Style\": 65536}]}",
         "« Style » du style 0 dépasse 65535"},
        {std::string(100, '[') + std::string(100, ']'), "JSON illisible"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        UniChaine nom("avant");
        try {
            UIA::LisMessageChaineAvecAttributs(UniChaine::DepuisUTF8(c.message), nom);
            // ADD_FAILURE records the failure without leaving the loop, so the name is still
            // checked and the remaining cases still run.
            ADD_FAILURE() << "refus attendu";
        } catch (const sdd::exceptions::ErreurDeserialisation& e) {
            EXPECT_TRUE(e.DonneExplication().Contient(UniChaine(c.explication))) << e.DonneExplication();
            EXPECT_TRUE(e.DonneExplication().CommencePar(UniChaine("Message de texte stylé invalide")));
        }
        // A refusal must leave the caller's name as it was.
        EXPECT_EQ(nom, UniChaine("avant"));
    }
}

// Random messages, some well formed, most mutated or random: the reader either gives runs inside the
// text or refuses with its own exception; nothing else escapes.
TEST(TexteStyleJSON, UnMessageAleatoireNeFaitJamaisPlusQuEtreRefuse) {
    // The seed is fixed and numbers are reduced with %, not with a standard distribution, whose
    // results vary between libraries, so the same messages come back on each run.
    std::mt19937 aleas(20240611);
    // JSON punctuation, digits, letters of the literals and the signs that open comments, so that
    // random strings get past the first character more often.
    const std::string alphabet = "{}[]\":,0123456789-.eE tfnrulsaNTxIS/*\\\n";
    const std::string modeles[] = {
        UIA::CreeMessageChaineAvecAttributs(Texte("abc")).EnUTF8(),
        "{\"InfosStyle\":[{\"Debut\":0,\"Fin\":3,\"Style\":7},{\"Debut\":1,\"Fin\":2,\"Style\":0}],\"Nom\":"
        "\"" +
            B64("n") + "\",\"Texte\":\"" + B64("été") + "\"}",
    };
    int acceptes = 0;
    int refuses = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string message;
        switch (i % 3) {
        case 0: { // random characters
            const int longueur = static_cast<int>(aleas() % 60);
            for (int j = 0; j < longueur; ++j)
                message += alphabet[aleas() % alphabet.size()];
            break;
        }
        case 1: { // a model with a few characters changed, inserted or removed
            message = modeles[aleas() % 2];
            // One to four changes. The loop stops if erasing empties the message, because the
            // modulo by its size would then divide by zero.
            for (int j = 0, n = 1 + static_cast<int>(aleas() % 4); j < n && !message.empty(); ++j) {
                const std::size_t pos = aleas() % message.size();
                switch (aleas() % 3) {
                case 0:
                    message[pos] = alphabet[aleas() % alphabet.size()];
                    break;
                case 1:
                    message.insert(pos, 1, alphabet[aleas() % alphabet.size()]);
                    break;
                default:
                    message.erase(pos, 1);
                }
            }
            break;
        }
        default: { // well formed, with random offsets and styles
            // Offsets run from -2 to 9 over a text of six, and styles from 0 to 69999, so
            // negative, reversed, overlong and oversized values all turn up. Of the 144 pairs of
            // offsets, 21 satisfy 0 <= a < b <= 6, which yields plenty of accepted messages.
            const int a = static_cast<int>(aleas() % 12) - 2;
            const int b = static_cast<int>(aleas() % 12) - 2;
            const long style = static_cast<long>(aleas() % 70000);
            message = "{\"Texte\":\"" + B64("abcdef") + "\",\"InfosStyle\":[{\"Debut\":" + std::to_string(a) +
                      ",\"Fin\":" + std::to_string(b) + ",\"Style\":" + std::to_string(style) + "}]}";
        }
        }
        UniChaine nom;
        try {
            const ChaineNAvecAttributs texte =
                UIA::LisMessageChaineAvecAttributs(UniChaine::DepuisUTF8(message), nom);
            for (const auto& attribut : texte.DonneAttributs()) {
                // Whatever is accepted must satisfy these bounds, since code that applies the runs
                // indexes the text with them.
                ASSERT_GE(attribut.debut, 0) << message;
                ASSERT_LE(attribut.debut + attribut.longueur, texte.Longueur()) << message;
                ASSERT_LE(attribut.style, 0xFFFFu) << message;
            }
            ++acceptes;
        } catch (const sdd::exceptions::ErreurDeserialisation&) {
            ++refuses;
        } catch (...) {
            FAIL() << "exception inattendue pour : " << message;
        }
    }
    // Without these two counts, a reader that refused everything, or accepted everything with no
    // runs, would pass the loop above.
    EXPECT_GT(acceptes, 100);
    EXPECT_GT(refuses, 100);
}

} // namespace

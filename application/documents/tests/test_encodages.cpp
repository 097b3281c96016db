/*
 * Checks how text bytes are matched to an encoding and converted both ways, for the 8-bit
 * encodings, UTF-8 and UTF-16. The tests build exact byte strings, let ChoisisEncodageLecture pick
 * an encoding with or without a tag, and compare EncodeTexte and DecodeTexte with known bytes and
 * characters. One test goes through a real file and its extended attribute; the last one holds the
 * byte-by-byte decoder to the results of DecodeTexte.
 */
#include "application/documents/EncodagesTexte.h"
#include "application/documents/FichierDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/xattr.h>

namespace {

// Pads with ASCII so that a case sets the share of its special bytes: three in 200 is 1.5 %, one
// in 200 is 0.5 %. A start longer than the size would be cut.
std::string Remplis(std::string debut, std::size_t taille) {
    debut.resize(taille, 'a');
    return debut;
}

} // namespace

TEST(EncodagesTexte, ReglesDeLecture) {
    // Strings with embedded zeros are given an explicit length, since a bare literal would end at
    // the first zero. The UTF-16LE mark is split from its "a" because \xFE would otherwise take
    // that letter as another hex digit.
    const struct {
        const char* nom;
        std::string octets;
        EncodageTexte attendu;
    } cas[] = {
        {"trois 0x8E sur 200", Remplis("\x8E\x8E\x8E", 200), EncodageTexte::MacRoman},
        {"trois 0xE9 sur 200", Remplis("\xE9\xE9\xE9", 200), EncodageTexte::Latin1},
        {"un 0x8E sur 200 : les noms", Remplis("\x8E latin9 ", 200), EncodageTexte::Latin9},
        {"iso-8859-15 n'est pas Latin 1", Remplis("charset=ISO-8859-15", 200), EncodageTexte::Latin9},
        {"iso-8859-1", Remplis("charset=iso-8859-1", 200), EncodageTexte::Latin1},
        {"cp850", Remplis("code page CP850", 200), EncodageTexte::DOSLatin1},
        {"cp1252", Remplis("ansinew", 200), EncodageTexte::WindowsLatin1},
        {"macroman", Remplis("AppleMac", 200), EncodageTexte::MacRoman},
        {"après un zéro, rien n'est lu", Remplis(std::string("a\0latin9", 8), 200), EncodageTexte::UTF8},
        {"ASCII sans nom", "bonjour", EncodageTexte::UTF8},
        {"octets isolés sans règle", Remplis("caf\xE9 th\xE9 ", 300), EncodageTexte::WindowsLatin1},
        {"BOM UTF-16LE",
         std::string("\xFF\xFE"
                     "a\0",
                     4),
         EncodageTexte::UTF16LE},
        // UTF-16 whose mark and tag were lost: read as UTF-16, not as "É\0l\0i\0s\0e\0".
        {"UTF-16LE sans marque", std::string("\xC9\0l\0i\0s\0e\0", 10), EncodageTexte::UTF16LE},
        {"UTF-16BE sans marque", std::string("\0\xC9\0l\0i\0s\0e", 10), EncodageTexte::UTF16BE},
        {"UTF-16LE ASCII sans marque", std::string("a\0b\0", 4), EncodageTexte::UTF16LE},
        {"zéros des deux côtés", std::string("\0\0\0\0ab", 6), EncodageTexte::UTF8},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ChoisisEncodageLecture(c.octets, std::nullopt), c.attendu) << c.nom;
}

// UTF-8 holds 0x8E bytes ("Î" is C3 8E, "ю" D1 8E): the byte ratio must not turn it into Mac OS Roman.
TEST(EncodagesTexte, UTF8ReconnuAvantLaRegleDesOctets) {
    // "ÎÎÎ Île" makes 11 bytes in UTF-8, four of them 0x8E, a far greater share than the three in
    // 200 that give Mac OS Roman above. "été" has no 0x8E and covers the plain accented case.
    const struct {
        const char* nom;
        std::u16string texte;
    } cas[] = {{"Î", u"ÎÎÎ Île"}, {"cyrillique", u"юююю Юля"}, {"é", u"été"}};
    for (const auto& c : cas) {
        const auto octets = EncodeTexte(c.texte, EncodageTexte::UTF8);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(octets);
        EXPECT_EQ(ChoisisEncodageLecture(*octets, std::nullopt), EncodageTexte::UTF8) << c.nom;
        EXPECT_EQ(DecodeTexte(*octets, EncodageTexte::UTF8), c.texte) << c.nom;
    }
}

TEST(EncodagesTexte, EncodeRefuseUnCaractereAbsent) {
    EXPECT_EQ(EncodeTexte(u"été", EncodageTexte::MacRoman), std::string("\x8E"
                                                                        "t\x8E"));
    // The euro is 0xA4 in Latin 9, while Latin 1 has no euro at all, so the same text must give no
    // result there rather than a substitute character.
    EXPECT_EQ(EncodeTexte(u"€", EncodageTexte::Latin9), std::string("\xA4"));
    EXPECT_FALSE(EncodeTexte(u"€", EncodageTexte::Latin1));
    EXPECT_FALSE(EncodeTexte(u"Привет", EncodageTexte::WindowsLatin1));
    EXPECT_EQ(DecodeTexte("\x82", EncodageTexte::DOSLatin1), u"é");
}

TEST(EncodagesTexte, Etiquettes) {
    // A label is a name, a number, or both around a semicolon. An unknown name still yields Latin
    // 1 through its number, a name alone is enough, and "12x" is not accepted as a number.
    const struct {
        const char* etiquette;
        std::optional<EncodageTexte> attendu;
    } cas[] = {{"utf-8;134217984", EncodageTexte::UTF8}, {"MACINTOSH;0", EncodageTexte::MacRoman},
               {"x-inconnu;513", EncodageTexte::Latin1}, {"iso-8859-15", EncodageTexte::Latin9},
               {"n'importe quoi;12x", std::nullopt},     {"", std::nullopt}};
    for (const auto& c : cas)
        EXPECT_EQ(LisEtiquetteEncodage(c.etiquette), c.attendu) << c.etiquette;
    // What is written as a label must read back as the same encoding.
    for (auto e : {EncodageTexte::UTF8, EncodageTexte::MacRoman, EncodageTexte::DOSLatin1})
        EXPECT_EQ(LisEtiquetteEncodage(FormeEtiquetteEncodage(e)), e);
}

TEST(EncodagesTexte, AttributEtendu) {
    const auto dossier = std::filesystem::temp_directory_path() / "quillane_attribut_encodage";
    std::filesystem::create_directories(dossier);
    const auto chemin = dossier / "texte.txt";
    // Latin 1 bytes that the ratio rule would read as Latin 1; the attribute says Mac OS Roman.
    std::ofstream(chemin, std::ios::binary) << Remplis("\xE9\xE9\xE9", 200);
    const std::string etiquette = "macintosh;0";
    // The stream above is a temporary, closed at the end of its statement, so the bytes are in the
    // file by now. The value is stored without a terminating zero. File systems without extended
    // attributes skip the test instead of failing it.
    if (setxattr(chemin.c_str(), kAttributEncodage, etiquette.data(), etiquette.size(), 0) != 0)
        GTEST_SKIP() << "pas d'attributs étendus ici";
    const ContenuDocument contenu = FichierDocument::Lis(UniChemin::DepuisNatif(chemin.string()));
    EXPECT_EQ(contenu.encodage, EncodageTexte::MacRoman);
    EXPECT_TRUE(contenu.encodageEtiquete);
    // 0xE9 is È in Mac OS Roman and é in Latin 1, so the text proves that the tag also drove the
    // decoding, not just the reported encoding.
    EXPECT_EQ(contenu.texte.DonneTexte().substr(0, 3), u"ÈÈÈ");
    std::filesystem::remove_all(dossier);
}

// UTF-16 is written with its mark, so that the file tells its encoding wherever it goes; UTF-8 is not.
TEST(EncodagesTexte, UTF16EcritAvecSaMarque) {
    // "Élise" takes 12 bytes in UTF-16: two for the mark and two for each of five letters. An
    // empty text still gets its mark, and those two bytes alone must be enough to recognise it.
    const struct {
        EncodageTexte encodage;
        std::u16string texte;
        std::string octets;
    } cas[] = {
        {EncodageTexte::UTF16LE, u"Élise", std::string("\xFF\xFE\xC9\0l\0i\0s\0e\0", 12)},
        {EncodageTexte::UTF16BE, u"Élise", std::string("\xFE\xFF\0\xC9\0l\0i\0s\0e", 12)},
        {EncodageTexte::UTF16LE, u"", "\xFF\xFE"},
        {EncodageTexte::UTF8, u"Élise", "\xC3\x89lise"},
    };
    for (const auto& c : cas) {
        const auto octets = EncodeTexte(c.texte, c.encodage);
        ASSERT_TRUE(octets) << DonneNomEncodage(c.encodage);
        EXPECT_EQ(*octets, c.octets) << DonneNomEncodage(c.encodage);
        // Read back without any tag.
        EXPECT_EQ(ChoisisEncodageLecture(*octets, std::nullopt), c.encodage) << DonneNomEncodage(c.encodage);
        // The expected text has no U+FEFF, so decoding must drop the mark.
        EXPECT_EQ(DecodeTexte(*octets, c.encodage), c.texte) << DonneNomEncodage(c.encodage);
    }
}

// A UTF-16 tag says what the bytes are; their order is the mark's.
TEST(EncodagesTexte, LaMarqueDonneLOrdreDUnTexteEtiqueteUTF16) {
    const std::string le("\xFF\xFE"
                         "a\0",
                         4),
        be("\xFE\xFF\0a", 4);
    EXPECT_EQ(ChoisisEncodageLecture(le, EncodageTexte::UTF16BE), EncodageTexte::UTF16LE);
    EXPECT_EQ(ChoisisEncodageLecture(be, EncodageTexte::UTF16LE), EncodageTexte::UTF16BE);
    EXPECT_EQ(ChoisisEncodageLecture(be, EncodageTexte::UTF16BE), EncodageTexte::UTF16BE);
    // The mark only settles the order between UTF-16 tags: under an 8-bit tag, the same two bytes
    // are ordinary characters and the tag wins.
    EXPECT_EQ(ChoisisEncodageLecture("\xFF\xFE", EncodageTexte::MacRoman), EncodageTexte::MacRoman);
}

// The table of the RTF reader gives each byte as DecodeTexte gives it alone.
TEST(EncodagesTexte, DecodeurOctetsCommeDecodeTexte) {
    // One decoder serves all the encodings in turn, so anything it keeps for one must not leak
    // into the next.
    DecodeurOctets decodeur;
    for (auto e : {EncodageTexte::WindowsLatin1, EncodageTexte::MacRoman, EncodageTexte::DOSLatin1,
                   EncodageTexte::Latin1, EncodageTexte::Latin9, EncodageTexte::UTF8, EncodageTexte::UTF16LE})
        for (int o = 0; o < 256; ++o) {
            const char c = static_cast<char>(o);
            const std::u16string seul = DecodeTexte(std::string_view(&c, 1), e);
            // A single byte can be an incomplete character, such as half a UTF-16 unit. Where
            // DecodeTexte returns nothing for it, the decoder must still give one unit, U+FFFD.
            EXPECT_EQ(decodeur.Decode(static_cast<unsigned char>(o), e), seul.empty() ? u'\uFFFD' : seul[0])
                << DonneNomEncodage(e) << " " << o;
        }
    // Fixed values, independent of DecodeTexte, which would catch an error shared by both. They
    // also return to encodings used before the loop ended on UTF-16LE.
    EXPECT_EQ(decodeur.Decode(0xE9, EncodageTexte::WindowsLatin1), u'é');
    EXPECT_EQ(decodeur.Decode(0x8E, EncodageTexte::MacRoman), u'é');
}

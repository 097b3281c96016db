/*
 * Exercises the RTF reader and writer through FormatRTF::Lis and FormatRTF::Ecris. Some tests
 * build a rich text, write it, read it back and compare the two, while others read fixture files
 * or literal RTF and check the paragraphs and runs that come out. Bad input must end in an
 * ErreurRTF with an explanation and a position within the data. The last test damages the fixtures
 * with a seeded generator, so each run tries the same copies.
 */
#include "application/documents/FormatRTF.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the fixture's bytes and line endings as they are. A file that can't be opened
// gives an empty string, not an error here.
std::string LisFixture(const char* nom) {
    std::ifstream flux(std::string(QUILLANE_DOSSIER_FIXTURES) + "/" + nom, std::ios::binary);
    std::ostringstream s;
    s << flux.rdbuf();
    return s.str();
}

std::u16string TexteParagraphe(const Paragraphe& p) {
    std::u16string t;
    for (const auto& s : p.segments)
        t += s.texte;
    return t;
}

// The run holding `morceau` in paragraph `p`.
const Segment& SegmentDe(const Paragraphe& p, std::u16string_view morceau) {
    // Returns the first run that contains the whole piece, so text split over two runs isn't
    // found. The reference points into `p`, which must outlive it.
    for (const auto& s : p.segments)
        if (s.texte.find(morceau) != std::u16string::npos)
            return s;
    // The exception ends the calling test as failed.
    throw std::runtime_error("segment absent");
}

TexteRiche Echantillon() {
    TexteRiche t;
    // A new TexteRiche already holds a paragraph, as PieceJointeRTFD relies on; without this the
    // sample would start with an extra one.
    t.paragraphes.clear();
    FormatCaracteres titre;
    titre.police = u"DejaVu Serif";
    titre.taille = 18;
    titre.gras = true;
    titre.couleur = 0x1020C0;
    FormatCaracteres corps;
    corps.police = u"DejaVu Sans";
    // RTF counts font sizes in half-points, so 11.5 becomes 23 and can come back exactly.
    corps.taille = 11.5;
    FormatCaracteres accent = corps;
    accent.italique = true;
    accent.souligne = true;
    accent.fond = 0xFFFF00;
    // Braces and the backslash are RTF syntax, so they survive only if the writer escapes them.
    t.paragraphes.push_back({Alignement::Centre, {{u"Élégie {pour} \\ tous", titre, {}}}});
    // The emoji takes two UTF-16 units, and the line separator and no-break space have to come
    // back as themselves, not as a paragraph break or a plain space.
    t.paragraphes.push_back({Alignement::Justifie,
                             {{u"Du texte\tavec ", corps, {}},
                              {u"œuvre — « Привет » 😀", accent, {}},
                              {u"\u2028ligne\u00A0suivante", corps, {}}}});
    // With no run to carry it, the alignment must survive on an empty paragraph.
    t.paragraphes.push_back({Alignement::Droite, {}});
    t.paragraphes.push_back({Alignement::Gauche, {{u"fin", {}, {}}}});
    return t;
}

} // namespace

TEST(FormatRTF, AllerRetourDUnEchantillonStyle) {
    const TexteRiche original = Echantillon();
    const TexteRiche relu = FormatRTF::Lis(FormatRTF::Ecris(original));
    EXPECT_EQ(relu, original);
}

TEST(FormatRTF, FixtureTablesDePolicesEtDeCouleurs) {
    const TexteRiche t = FormatRTF::Lis(LisFixture("polices_couleurs.rtf"));
    ASSERT_EQ(t.paragraphes.size(), 4u);
    const Paragraphe& titre = t.paragraphes[0];
    EXPECT_EQ(titre.alignement, Alignement::Centre);
    EXPECT_EQ(TexteParagraphe(titre), u"Titre centré");
    EXPECT_EQ(titre.segments[0].format.police, u"Arial");
    EXPECT_EQ(titre.segments[0].format.taille, 16.0);
    EXPECT_TRUE(titre.segments[0].format.gras);

    const Paragraphe& corps = t.paragraphes[1];
    EXPECT_EQ(corps.alignement, Alignement::Gauche);
    EXPECT_EQ(TexteParagraphe(corps), u"Du texte rouge, du vert italique et souligné.");
    EXPECT_EQ(SegmentDe(corps, u"Du texte").format.police, u"Times New Roman");
    EXPECT_FALSE(SegmentDe(corps, u"Du texte").format.gras);
    EXPECT_EQ(SegmentDe(corps, u"rouge").format.couleur, 0xFF0000u);
    EXPECT_FALSE(SegmentDe(corps, u"vert").format.couleur);
    EXPECT_TRUE(SegmentDe(corps, u"vert").format.italique);
    EXPECT_EQ(SegmentDe(corps, u"italique").format.couleur, 0x008000u);
    EXPECT_TRUE(SegmentDe(corps, u"souligné").format.souligne);
    // The only full stop ends the sentence, so this checks that the underline stops before it.
    EXPECT_FALSE(SegmentDe(corps, u".").format.souligne);

    EXPECT_EQ(t.paragraphes[2].alignement, Alignement::Droite);
    EXPECT_EQ(TexteParagraphe(t.paragraphes[2]), u"Fin\u00A0— droite");
    EXPECT_TRUE(t.paragraphes[3].segments.empty());
}

TEST(FormatRTF, FixtureEchappementsUnicode) {
    const TexteRiche t = FormatRTF::Lis(LisFixture("unicode.rtf"));
    ASSERT_EQ(t.paragraphes.size(), 2u);
    EXPECT_EQ(TexteParagraphe(t.paragraphes[0]), u"Привет — 😀 é fin");
    EXPECT_EQ(TexteParagraphe(t.paragraphes[1]), u"€ euros ﬁn");
    EXPECT_EQ(t.paragraphes[0].segments[0].format.police, u"Helvetica");
    EXPECT_EQ(t.paragraphes[0].segments[0].format.taille, 12.0);
}

TEST(FormatRTF, PieceJointeRTFD) {
    TexteRiche t;
    t.paragraphes[0].segments = {{u"avant ", {}, {}}, {u"\uFFFC", {}, "image 1.png"}, {u" après", {}, {}}};
    const TexteRiche relu = FormatRTF::Lis(FormatRTF::Ecris(t));
    EXPECT_EQ(relu, t);
    // The form other programs write: the mark after the group is "¬".
    const TexteRiche autre =
        FormatRTF::Lis("{\\rtf1\\ansi{{\\NeXTGraphic photo.jpg \\width100 \\height80\n}\xAC}}");
    // A single run shows that the 0xAC byte was taken as the attachment's mark and not added as
    // text.
    ASSERT_EQ(autre.paragraphes[0].segments.size(), 1u);
    EXPECT_EQ(autre.paragraphes[0].segments[0].pieceJointe, "photo.jpg");
}

TEST(FormatRTF, DonneesMalformeesDonnentUneErreurClaire) {
    // The braces balance, so depth alone must cause the refusal, before nesting can exhaust the
    // stack.
    const std::string profond = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
    // The numbers sit past usual limits: 4294967295 is 2^32 - 1, too large for a signed 32-bit
    // length, and 70000 exceeds the 65535 of a 16-bit unit.
    const struct {
        const char* nom;
        std::string rtf;
    } cas[] = {
        {"vide", ""},
        {"pas du RTF", "Bonjour"},
        {"groupe tronqué", "{\\rtf1\\ansi {\\b gras"},
        {"fin sur une barre", "{\\rtf1 texte\\"},
        {"\\bin énorme", "{\\rtf1 \\bin4294967295 abc}"},
        {"\\bin plus long que le reste", "{\\rtf1 \\bin50 abc}"},
        {"\\bin négatif", "{\\rtf1 \\bin-5 abc}"},
        {"imbrication profonde", profond},
        {"hexadécimal invalide", "{\\rtf1 caf\\'zz}"},
        {"hexadécimal tronqué", "{\\rtf1 caf\\'e"},
        {"nombre trop long", "{\\rtf1 \\fs123456789012 x}"},
        {"\\u hors limites", "{\\rtf1 \\u70000 x}"},
        {"pièce jointe hors du dossier", "{\\rtf1 {{\\NeXTGraphic ../../etc/passwd}\xAC}}"},
    };
    for (const auto& c : cas) {
        try {
            FormatRTF::Lis(c.rtf);
            ADD_FAILURE() << c.nom << " : accepté";
        } catch (const ErreurRTF& e) {
            EXPECT_FALSE(e.DonneExplication().EstVide()) << c.nom;
            // The position may equal the size, for input that ends too early; for the empty case
            // only 0 passes.
            EXPECT_LE(e.DonnePosition(), c.rtf.size()) << c.nom;
        }
    }
}

// A document saved as it was read opens again the same.
TEST(FormatRTF, CeQuiEstLuSEnregistreSansPerte) {
    const struct {
        const char* nom;
        std::string rtf;
    } cas[] = {
        {"tabulation dans un nom de police", "{\\rtf1{\\fonttbl{\\f0 Deja\tVu;}}\\f0 texte}"},
        {"tabulation dans un nom de pièce jointe", "{\\rtf1 {{\\NeXTGraphic a\tb.png \\width0}\\'ac}}"},
        {"caractère DEL", "{\\rtf1 avant\x7f apr\\u232?s\\u127?}"},
    };
    for (const auto& c : cas) {
        const TexteRiche lu = FormatRTF::Lis(c.rtf);
        EXPECT_EQ(FormatRTF::Lis(FormatRTF::Ecris(lu)), lu) << c.nom;
    }
    // The loop above would also pass if the first reading lost the tab, so these lines pin what
    // that reading gives.
    EXPECT_EQ(FormatRTF::Lis(cas[0].rtf).paragraphes[0].segments[0].format.police, u"Deja\tVu");
    EXPECT_EQ(FormatRTF::Lis(cas[1].rtf).paragraphes[0].segments[0].pieceJointe, "a\tb.png");
    EXPECT_EQ(FormatRTF::Lis(cas[2].rtf).DonneTexte(), u"avant après");
}

TEST(FormatRTF, CeQuiSuitLeGroupeExterieurEstIgnore) {
    // The \* prefix lets a reader skip a destination it doesn't know, and \pict holds image data,
    // so neither "b" nor "0102" may reach the text.
    const TexteRiche t = FormatRTF::Lis("  {\\rtf1 a{\\*\\inconnu b}{\\pict 0102}c}\r\n\0\0");
    EXPECT_EQ(t.DonneTexte(), u"ac");
}

// Damaged copies of the fixtures (bytes changed, cut short) are read or refused, never a crash.
TEST(FormatRTF, CopiesEndommageesLuesOuRefusees) {
    std::uint32_t graine = 12345;
    // Unsigned arithmetic wraps, which gives the same sequence everywhere. The shift drops the low
    // bits, the least random ones of such a generator. `n` must not be 0.
    const auto hasard = [&graine](std::uint32_t n) {
        graine = graine * 1664525u + 1013904223u;
        return (graine >> 8) % n;
    };
    static const char kOctets[] = "{}\\'0az9 -\xAC\xFFu";
    int refusees = 0;
    for (const char* nom : {"polices_couleurs.rtf", "unicode.rtf"}) {
        const std::string original = LisFixture(nom);
        for (int essai = 0; essai < 1500; ++essai) {
            std::string rtf = original;
            // Changes one to six bytes; `n` is drawn once, before the loop runs. The -1 leaves out
            // the literal's final NUL.
            for (std::uint32_t k = 0, n = 1 + hasard(6); k < n; ++k)
                rtf[hasard(static_cast<std::uint32_t>(rtf.size()))] = kOctets[hasard(sizeof kOctets - 1)];
            // Every third copy is also cut, to a length from 0 to size - 1.
            if (essai % 3 == 0)
                rtf.resize(hasard(static_cast<std::uint32_t>(rtf.size())));
            // Another type of exception isn't caught and fails the test.
            try {
                FormatRTF::Lis(rtf);
            } catch (const ErreurRTF&) {
                ++refusees;
            }
        }
    }
    EXPECT_GT(refusees, 0);
}

// The one escaping of the generated pages: what a page's XML and scripts may receive from outside.

#include "lexivor/EchappementPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compares whole outputs, so a missing or an extra escape both fail. Text for XML goes in and
// comes out as UTF-16, which lets a row hold broken surrogates; script literals are compared as
// UTF-8 bytes. The last test puts a stylesheet's name through the page header, where it lands
// inside a quoted attribute.
struct CasEchappement {
    std::u16string texte;
    std::u16string attendu;
};

TEST(EchappementPages, LeTexteEtLesAttributsXML) {
    // Tab and line ends become references because a parser would turn them into spaces in an
    // attribute. What XML 1.0 forbids is replaced unit by unit: 0xDC00 then 0xD800 is no pair, so
    // it gives two U+FFFD. The brace lists keep a 0x0000 that a plain literal would end at.
    const std::vector<CasEchappement> cas = {
        {u"cheval", u"cheval"},
        {u"a & b < c > d", u"a &amp; b &lt; c &gt; d"},
        {u"\"l'été\"", u"&quot;l&apos;été&quot;"},
        {u"fin]]>suite", u"fin]]&gt;suite"},
        {u"</script><script>x()</script>", u"&lt;/script&gt;&lt;script&gt;x()&lt;/script&gt;"},
        {u"a\tb\nc\rd", u"a&#9;b&#10;c&#13;d"},
        {std::u16string{u'a', 0x0001, u'b', 0x001F, u'c', 0x0000}, u"a\uFFFDb\uFFFDc\uFFFD"},
        {std::u16string{u'x', 0xFFFE, 0xFFFF}, u"x\uFFFD\uFFFD"},
        {std::u16string{u'a', 0xD800, u'b'}, u"a\uFFFDb"},
        {std::u16string{u'a', 0xDC00}, u"a\uFFFD"},
        {std::u16string{0xD800}, u"\uFFFD"},
        {std::u16string{0xDC00, 0xD800}, u"\uFFFD\uFFFD"},
        {u"\U0001F40E", u"\U0001F40E"}, // a pair stays
        {u"\u0085\u2028", u"\u0085\u2028"},
    };
    for (const CasEchappement& c : cas)
        EXPECT_EQ(lexivor::EchappeXML(UniChaine(c.texte)).u16(), c.attendu) << UniChaine(c.texte).EnUTF8();
}

TEST(EchappementPages, LesLitterauxDeScript) {
    // "<\/" reads as "</" in a script but closes no element. The split literal stops \xBD from
    // taking the "b" as a hex digit.
    const std::vector<std::pair<std::u16string, std::string>> cas = {
        {u"cheval", "\"cheval\""},
        {u"l'été \"chaud\"", "\"l'été \\\"chaud\\\"\""},
        {u"</script><script>alert(1)</script>", "\"<\\/script><script>alert(1)<\\/script>\""},
        {u"a\u2028b\u2029c", "\"a\\u2028b\\u2029c\""},
        {u"a\nb\\c", "\"a\\nb\\\\c\""},
        {std::u16string{u'a', 0xD800, u'b'}, "\"a\xEF\xBF\xBD"
                                             "b\""},
        {u"]]>", "\"]]>\""},
    };
    for (const auto& [texte, attendu] : cas) {
        const std::string litteral = lexivor::EnLitteralScript(UniChaine(texte)).EnUTF8();
        EXPECT_EQ(litteral, attendu) << UniChaine(texte).EnUTF8();
        // Also guards the table: an expected value edited to hold "</" still fails.
        EXPECT_EQ(litteral.find("</"), std::string::npos);
    }
    // In an attribute or a page's XML, a literal is escaped as any text.
    const UniChaine dansXML = lexivor::EchappeXML(lexivor::EnLitteralScript(UniChaine(u"a]]>b")));
    // Literal first, XML second: the parser undoes the outer layer and hands the script its quotes
    // back.
    EXPECT_EQ(dansXML, UniChaine(u"&quot;a]]&gt;b&quot;"));
}

TEST(EchappementPages, LaFeuilleDeStyleEstNommeeDansLEntete) {
    const UniChaine entete = lexivor::DonneEnteteXML(UniChaine(u"Definitions.xsl"));
    // The header ends each instruction with a newline; the instruction alone has none.
    EXPECT_EQ(entete, UniChaine(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                u"<?xml-stylesheet type=\"text/xsl\" href=\"Definitions.xsl\"?>\n"));
    // A name that could close the attribute or the instruction does not.
    EXPECT_EQ(lexivor::DonneInstructionFeuilleStyle(UniChaine(u"a\"?>b.xsl")),
              UniChaine(u"<?xml-stylesheet type=\"text/xsl\" href=\"a&quot;?&gt;b.xsl\"?>"));
}

} // namespace

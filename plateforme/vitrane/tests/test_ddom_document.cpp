// A page's document for outside code: searches by id and by simple selector answer from the page's
// HTML, attribute reads see the edits, and the edits come back as one script in their order, every
// text passed as a literal; unknown selectors, elements and positions change nothing.

#include "vitrane/noyau/DDOMDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const char* const kPage = R"(<html><body><h1 id="titre" class="grand titre">Maison</h1>
<div id="contenu"><p class="intro">Une <a href="/wiki/B" hreflang="fr">maison</a>.</p>
<a id="autre" href="wikipedia://en.wikipedia.org/wiki/House" hreflang="en" hidden></a></div></body></html>)";

std::string Attribut(DDOMDocument& d, int e, const char* nom) {
    std::unique_ptr<char[]> v(d.DonneDocumentC()->fonctions->DonneAttribut(d.DonneDocumentC(), e, nom));
    return v ? std::string(v.get()) : std::string("<absent>");
}

} // namespace

TEST(DDOMDocument, Recherches) {
    DDOMDocument d(kPage);
    struct Cas {
        const char* selecteur;
        const char* id; // the id of the element found; null: none
        const char* href = nullptr;
    };
    const Cas cas[] = {
        {"h1", "titre"},
        {"#autre", "autre"},
        {".titre", "titre"},
        {"h1.grand.titre", "titre"},
        {"a[hreflang=en]", "autre"},
        {"a[hreflang=\"fr\"]", nullptr, "/wiki/B"},
        {"[hidden]", "autre"},
        {"p a", nullptr},       // combinators are not read
        {"div > p", nullptr},
        {"h2", nullptr},
        {"", nullptr},
        {"a[href", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.selecteur);
        const int e = d.ChercheParSelecteur(c.selecteur);
        if (!c.id && !c.href) {
            EXPECT_EQ(e, -1);
            continue;
        }
        ASSERT_GE(e, 0);
        if (c.id)
            EXPECT_EQ(Attribut(d, e, "id"), c.id);
        if (c.href)
            EXPECT_EQ(Attribut(d, e, "href"), c.href);
    }
    EXPECT_EQ(d.ChercheParId("contenu"), d.ChercheParSelecteur("#contenu"));
    EXPECT_EQ(d.ChercheParId("absent"), -1);
    EXPECT_EQ(d.DonneNbModifications(), 0u);
    EXPECT_TRUE(d.DonneScript().empty());
}

TEST(DDOMDocument, ModificationsRejoueesEnUnScript) {
    DDOMDocument d(kPage);
    DDOMDocumentC* c = d.DonneDocumentC();
    const int titre = c->fonctions->ChercheParId(c, "titre");
    const int autre = c->fonctions->ChercheParSelecteur(c, "a[hreflang=en]");
    c->fonctions->MetsAttribut(c, autre, "href", "wikipedia://x/\"</script>");
    EXPECT_EQ(Attribut(d, autre, "href"), "wikipedia://x/\"</script>");
    EXPECT_EQ(Attribut(d, autre, "absent"), "<absent>");
    c->fonctions->InsereHTML(c, titre, "afterend", "<p>en anglais</p>");
    // Refused: an unknown position, an element no search gave, null texts.
    c->fonctions->InsereHTML(c, titre, "ailleurs", "<p>x</p>");
    c->fonctions->InsereHTML(c, 42, "afterend", "<p>x</p>");
    c->fonctions->MetsAttribut(c, -1, "href", "x");
    c->fonctions->MetsAttribut(c, titre, nullptr, "x");
    EXPECT_EQ(d.DonneNbModifications(), 2u);
    const std::string script = d.DonneScript();
    EXPECT_EQ(script,
              "(function(){var t=[document.getElementById(\"titre\"),document.querySelector(\"a[hreflang=en]\")];var e;"
              "e=t[1];if(e){e.setAttribute(\"href\",\"wikipedia://x/\\\"<\\/script>\");}"
              "e=t[0];if(e){e.insertAdjacentHTML(\"afterend\",\"<p>en anglais<\\/p>\");}})();");
}

TEST(DDOMDocument, PageVideOuInvalide) {
    for (const char* html : {"", "<<<", "\xff\xfe", "<a id=x"}) {
        DDOMDocument d(html);
        EXPECT_EQ(d.ChercheParSelecteur("p"), -1);
        EXPECT_TRUE(d.DonneScript().empty());
    }
}

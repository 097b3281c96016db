// Lectorel, our page-parser plug-in, loaded by the encyclopaedia page: its reading of addresses, its
// rewriting of a fixture article and a fixture file page (checked by parsing the output again), the
// link to the other language's article added to the loaded document, and the adult-content list.

#include "AdressesLectorel.h"
#include "RecritureLectorel.h"

#include "dictionnaires/controle/HotesWikipedia.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "vitrane/noyau/DDOMDocument.h"

#include <gtest/gtest.h>
#include <gumbo.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the bytes unchanged, in binary mode. A file that cannot be opened gives an empty string
// and no error of its own.
std::string LisFixture(const char* nom) {
    std::ifstream f(std::string(QUILLANE_DOSSIER_FIXTURES_WIKIPEDIA) + "/" + nom, std::ios::binary);
    std::ostringstream texte;
    texte << f.rdbuf();
    return texte.str();
}

// The output parsed again: its elements, in document order, with their attributes.
struct ElementLu {
    std::string balise;
    std::map<std::string, std::string> attributs;
    // A missing attribute and an empty one both read as an empty string; use attributs.count where
    // the difference matters.
    std::string Attribut(const std::string& nom) const {
        const auto it = attributs.find(nom);
        return it == attributs.end() ? std::string() : it->second;
    }
    // Spaces are put around both the list and the name so that only a whole class matches:
    // "navbox" is found in "navbox wide" but not in "navbox-inner".
    bool AClasse(const std::string& classe) const {
        return (" " + Attribut("class") + " ").find(" " + classe + " ") != std::string::npos;
    }
};

// Flattens the parsed tree into a list, each parent before its children. Comparing parsed elements
// makes the checks independent of spacing and of attribute order in the output. The parser
// completes a document as HTML requires, so html, head and body appear even if the text lacks
// them.
std::vector<ElementLu> Relis(const std::string& html) {
    std::vector<ElementLu> elements;
    GumboOutput* sortie = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const GumboNode*)> parcours = [&](const GumboNode* n) {
        // Text and comments are nodes too and carry no tag or attributes; reading them as elements
        // would use the wrong member of the union.
        if (n->type != GUMBO_NODE_ELEMENT)
            return;
        ElementLu e;
        // The name is the parser's standard lower-case one; a tag it does not know gives an empty
        // name.
        e.balise = gumbo_normalized_tagname(n->v.element.tag);
        for (unsigned i = 0; i < n->v.element.attributes.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(n->v.element.attributes.data[i]);
            // The strings are copied into the map, so the list stays valid once the tree is
            // destroyed below.
            e.attributs[a->name] = a->value;
        }
        elements.push_back(e);
        for (unsigned i = 0; i < n->v.element.children.length; ++i)
            parcours(static_cast<const GumboNode*>(n->v.element.children.data[i]));
    };
    parcours(sortie->root);
    gumbo_destroy_output(&kGumboDefaultOptions, sortie);
    return elements;
}

// Values in document order. Elements without the attribute are left out, while an attribute that
// is present but empty is kept.
std::vector<std::string> Valeurs(const std::vector<ElementLu>& elements, const std::string& balise,
                                 const std::string& attribut) {
    std::vector<std::string> valeurs;
    for (const ElementLu& e : elements)
        if (e.balise == balise && e.attributs.count(attribut))
            valeurs.push_back(e.Attribut(attribut));
    return valeurs;
}

bool Contient(const std::vector<std::string>& valeurs, const std::string& valeur) {
    return std::find(valeurs.begin(), valeurs.end(), valeur) != valeurs.end();
}

class Lectorel : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running, so the tests can count on a parser.
    // The language and the hosts are set before any address is given to the page.
    void SetUp() override {
        HotesWikipedia::MetsCourants(HotesWikipedia());
        ASSERT_TRUE(maPage.AParser());
        maPage.MetsLangue(kFrancais);
    }
    CtrlWikipedia maPage{nullptr, nullptr};
};

} // namespace

// Runs the page's whole article treatment on a saved article, with the address set first because
// it tells the parser which page is being read. The result replaces the input in the same string
// and is then checked both as parsed elements and as raw text.
TEST_F(Lectorel, ArticleRecrit) {
    maPage.MetsAdresse(UniChaine(u"wikipedia://fr.wikipedia.org/wiki/Maison"));
    maPage.MetsPourcentageTaille(150);
    UniChaine page = UniChaine::DepuisUTF8(LisFixture("article-maison.html"));
    ASSERT_TRUE(maPage.TraitePageArticle(page));
    const std::string html = page.EnUTF8();
    const std::vector<ElementLu> elements = Relis(html);

    // Navigation, scripts, styles of the site, forms and the edit links are gone.
    for (const ElementLu& e : elements) {
        SCOPED_TRACE(e.balise + " " + e.Attribut("id") + " " + e.Attribut("class"));
        EXPECT_TRUE(e.balise != "script" && e.balise != "form" && e.balise != "input" && e.balise != "nav" &&
                    e.balise != "link" && e.balise != "button" && e.balise != "footer");
        EXPECT_NE(e.Attribut("role"), "navigation");
        EXPECT_FALSE(e.AClasse("mw-editsection") || e.AClasse("navbox") || e.AClasse("mw-jump-link"));
        EXPECT_FALSE(e.attributs.count("onclick"));
    }
    // Exactly one style element is left, since those of the site are removed; the font size of 150
    // % given to the page must be found in the output.
    EXPECT_EQ(std::count_if(elements.begin(), elements.end(), [](const ElementLu& e) { return e.balise == "style"; }), 1);
    EXPECT_NE(html.find("font-size:150%"), std::string::npos);
    EXPECT_EQ(html.find("Rechercher sur Wikipédia"), std::string::npos);
    EXPECT_EQ(html.find("Aller au contenu"), std::string::npos);
    // Text of the article that must survive; without it, a rewriting that dropped everything would
    // satisfy the absences checked before.
    EXPECT_NE(html.find("Les premières maisons remontent"), std::string::npos);

    // Links to the two sites take the "wikipedia" scheme; the others stay; scripts' links go.
    const std::vector<std::string> liens = Valeurs(elements, "a", "href");
    // Percent escapes are expected unchanged, as in B%C3%A2timent: only the scheme is replaced.
    for (const char* attendu :
         {"wikipedia://fr.wikipedia.org/wiki/Famille", "wikipedia://fr.wikipedia.org/wiki/B%C3%A2timent",
          "wikipedia://fr.wikipedia.org/wiki/Habitat", "wikipedia://fr.wikipedia.org/wiki/Logement",
          "wikipedia://fr.wikipedia.org/wiki/Fichier:Maison_en_pierre.jpg", "https://www.example.org/maisons",
          "wikipedia://fr.wikipedia.org/wiki/Cat%C3%A9gorie:Habitation"})
        EXPECT_TRUE(Contient(liens, attendu)) << attendu;
    for (const std::string& l : liens)
        EXPECT_EQ(l.find("javascript:"), std::string::npos);
    // Images absolute.
    const std::vector<std::string> images = Valeurs(elements, "img", "src");
    EXPECT_TRUE(Contient(images, "https://upload.wikimedia.org/wikipedia/commons/thumb/a/a1/Maison_en_pierre.jpg/"
                                 "220px-Maison_en_pierre.jpg"));
    EXPECT_TRUE(Contient(images, "https://fr.wikipedia.org/static/images/icons/maison.svg"));
    // A srcset holds several addresses separated by commas and spaces, so one left without a
    // scheme after the first would show as a space followed by two slashes.
    for (const std::string& srcset : Valeurs(elements, "img", "srcset"))
        EXPECT_EQ(srcset.find(" //"), std::string::npos) << srcset;

    // The other language's article, kept for the document's completion; the categories.
    const auto autre = std::find_if(elements.begin(), elements.end(),
                                    [](const ElementLu& e) { return e.Attribut("id") == "quillane-autre-langue"; });
    // Must stop the test if the element is missing, because the iterator is dereferenced just
    // after.
    ASSERT_NE(autre, elements.end());
    EXPECT_EQ(autre->Attribut("href"), "wikipedia://en.wikipedia.org/wiki/House");
    EXPECT_EQ(autre->Attribut("hreflang"), "en");
    EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [](const ElementLu& e) { return e.Attribut("id") == "catlinks"; }));
}

TEST_F(Lectorel, PageDeFichierRecrite) {
    maPage.MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Maison"));
    // The article is visited first and the file page second, because the link back to the article,
    // checked below, comes from the address visited before.
    maPage.MetsAdresse(UniChaine(u"wikipedia://fr.wikipedia.org/wiki/Fichier:Maison_en_pierre.jpg"));
    UniChaine page = UniChaine::DepuisUTF8(LisFixture("fichier-maison.html"));
    ASSERT_TRUE(maPage.TraitePageImage(page));
    const std::vector<ElementLu> elements = Relis(page.EnUTF8());
    const std::vector<std::string> liens = Valeurs(elements, "a", "href");
    EXPECT_TRUE(Contient(liens, "wikipedia://fr.wikipedia.org/wiki/Maison")); // back to the article
    EXPECT_TRUE(Contient(liens, "wikipedia://fr.wikipedia.org/wiki/Fichier:Maison_vue_2.jpg"));
    EXPECT_TRUE(Contient(liens, "wikipedia://fr.wikipedia.org/wiki/Bretagne"));
    EXPECT_TRUE(Contient(Valeurs(elements, "img", "src"),
                         "https://upload.wikimedia.org/wikipedia/commons/thumb/a/a1/Maison_en_pierre.jpg/800px-Maison_en_pierre.jpg"));
    for (const ElementLu& e : elements)
        EXPECT_TRUE(e.balise != "form" && e.balise != "script" && e.Attribut("id") != "filetoc") << e.balise;
}

// The file page's treatment succeeds on any of these inputs, down to an empty one, and always
// yields a body without scripts. The article's treatment is stricter: with no article content to
// be found it returns false and empties the string.
TEST_F(Lectorel, ToutePageDeFichierDonneUnePage) {
    for (const char* html : {"", "<<<>>>", "\xff\xfe\x00\x01", "<html><body><p>sans rien</body>", "<svg><script>x</script>"}) {
        UniChaine page = UniChaine::DepuisUTF8(html);
        maPage.MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Fichier:X.png"));
        EXPECT_TRUE(maPage.TraitePageImage(page));
        // The tag is searched without its closing bracket, so that a body with attributes matches
        // too.
        EXPECT_NE(page.EnUTF8().find("<body"), std::string::npos);
        EXPECT_EQ(page.EnUTF8().find("<script"), std::string::npos);
    }
    UniChaine rien = UniChaine(u"<html><body>rien</body></html>");
    EXPECT_FALSE(maPage.TraitePageArticle(rien));
    EXPECT_TRUE(rien.EstVide());
}

// The link is added in two stages: the rewriting leaves the other language's address in the page,
// then CompleteDocument reads it in the loaded document and inserts a visible link, only when
// asked for both languages.
TEST_F(Lectorel, LienVersLAutreLangue) {
    maPage.MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Maison"));
    UniChaine page = UniChaine::DepuisUTF8(LisFixture("article-maison.html"));
    ASSERT_TRUE(maPage.TraitePageArticle(page));
    for (bool bilingue : {false, true}) {
        SCOPED_TRACE(bilingue);
        // A new document for each value, so that the number of modifications starts from 0 both
        // times.
        DDOMDocument document(page.EnUTF8());
        lectorel::CompleteDocument(document.DonneDocumentC(), bilingue, "en français", "en anglais");
        if (!bilingue) {
            EXPECT_EQ(document.DonneNbModifications(), 0u);
            continue;
        }
        ASSERT_EQ(document.DonneNbModifications(), 1u);
        // The change is checked through the script that repeats it in the displayed page:
        // "afterend" places the link just after the heading, as its sibling. The article is
        // French, so the link leads to the English site and takes the English label.
        const std::string script = document.DonneScript();
        EXPECT_NE(script.find("document.getElementById(\"firstHeading\")"), std::string::npos) << script;
        EXPECT_NE(script.find("insertAdjacentHTML(\"afterend\""), std::string::npos) << script;
        EXPECT_NE(script.find("wikipedia://en.wikipedia.org/wiki/House"), std::string::npos) << script;
        EXPECT_NE(script.find("en anglais"), std::string::npos) << script;
    }
}

// Questions the classifier directly, without the page. Underscores and escapes become plain
// characters, and a fragment such as #cite is dropped. A colon alone does not make a special page:
// "Star Wars: Episode IV" is still an article. Images lose their prefix, whereas categories and
// searches keep theirs. Refused addresses, such as templates, talk pages, other languages and
// other sites, give an empty name.
TEST_F(Lectorel, AdressesLues) {
    struct Cas {
        const char* adresse;
        lectorel::Genre genre;
        const char* nom;
    };
    using G = lectorel::Genre;
    const Cas cas[] = {
        {"https://fr.wikipedia.org/wiki/Tour_Eiffel", G::kArticle, "Tour Eiffel"},
        {"wikipedia://en.wikipedia.org/wiki/Star_Wars:_Episode_IV", G::kArticle, "Star Wars: Episode IV"},
        {"https://fr.wikipedia.org/wiki/Fichier:Tour%20Eiffel.jpg", G::kImage, "Tour Eiffel.jpg"},
        {"https://en.wikipedia.org/wiki/File:Tower.jpg#cite", G::kImage, "Tower.jpg"},
        {"https://fr.wikipedia.org/wiki/Cat%C3%A9gorie:Monument", G::kAutrePage, "Catégorie:Monument"},
        {"https://fr.wikipedia.org/wiki/Sp%C3%A9cial:Recherche/maison", G::kAutrePage, "Spécial:Recherche/maison"},
        {"https://fr.wikipedia.org/wiki/Mod%C3%A8le:Palette", G::kAucun, ""},
        {"https://en.wikipedia.org/wiki/Talk:House", G::kAucun, ""},
        {"https://fr.wikipedia.org/w/index.php?title=Maison&action=edit", G::kAucun, ""},
        {"https://fr.wikipedia.org/wiki/", G::kAucun, ""},
        {"https://de.wikipedia.org/wiki/Haus", G::kAucun, ""},
        {"https://www.example.org/wiki/Maison", G::kAucun, ""},
        {"wikipedia://interne.quillane/legal.html", G::kInterne, "legal.html"},
        {"pas une adresse", G::kAucun, ""},
    };
    const lectorel::Classeur classeur;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.adresse);
        EXPECT_EQ(classeur.DonneGenre(c.adresse), c.genre);
        EXPECT_EQ(classeur.DonneNomPage(c.adresse), c.nom);
    }
    // The escaped colon, %3A, must be recognised as well, since the page's own search addresses
    // are written that way.
    EXPECT_TRUE(classeur.EstRecherche("wikipedia://en.wikipedia.org/wiki/Special%3ASearch/house"));
    EXPECT_FALSE(classeur.EstRecherche("https://en.wikipedia.org/wiki/House"));
}

TEST_F(Lectorel, ListeDesPagesAdultes) {
    maPage.MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Film_pour_adultes_X"));
    UniChaine adulte = UniChaine::DepuisUTF8(LisFixture("article-adulte.html"));
    // The treatment comes first because the category is looked for in the rewritten page, which
    // keeps its categories.
    ASSERT_TRUE(maPage.TraitePageArticle(adulte));
    EXPECT_TRUE(maPage.EstPageAdulte(adulte)); // by its category
    maPage.MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Pornographie"));
    // This page has no content at all, so only the name taken from the current address can decide.
    EXPECT_TRUE(maPage.EstPageAdulte(UniChaine(u"<html></html>"))); // by its name
    // The address must change before the last check: the name left from the previous step would
    // otherwise mark the house's article as well.
    maPage.MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Maison"));
    UniChaine maison = UniChaine::DepuisUTF8(LisFixture("article-maison.html"));
    ASSERT_TRUE(maPage.TraitePageArticle(maison));
    EXPECT_FALSE(maPage.EstPageAdulte(maison));
}

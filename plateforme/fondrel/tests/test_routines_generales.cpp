// The XSL transformation of the pages: what the style sheet makes of the XML, the parameters, and the
// faults it reports without output (malformed XML, a missing or malformed sheet, a sheet that would
// write a file, an entity that would read one).

#include "fondrel/RoutinesGenerales.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a directory of its own for its style sheets, removed afterwards with whatever
// the test left in it.
class TransformationXSL : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique suffix over the six X in place, which is why it gets the
        // string's own buffer and why monDossier is set only after it.
        std::string modele = (fs::temp_directory_path() / "fondrel-xsl-XXXXXX").string();
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        monDossier = modele;
    }
    void TearDown() override { fs::remove_all(monDossier); }

    UniChemin Ecris(const std::string& nom, const std::string& contenu) const {
        // The stream is a temporary, closed at the end of this statement, so the content is
        // written out before the path is handed over.
        std::ofstream(monDossier / nom) << contenu;
        return UniChemin::DepuisNatif((monDossier / nom).string());
    }
    // The titre parameter defaults to a quoted XPath string, shown when a case passes no
    // parameter, and the {.} in the link is replaced by the text of mot. With été, HTML output
    // escapes it in the href as %C3%A9t%C3%A9.
    UniChemin FeuilleSimple() const {
        return Ecris("simple.xsl", R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:param name="titre" select="'défaut'"/>
  <xsl:template match="/mot">
    <html><body><h1><xsl:value-of select="$titre"/></h1><p><xsl:value-of select="."/></p>
    <a href="quilinfobulle:lien_mot_{.}">x</a></body></html>
  </xsl:template>
</xsl:stylesheet>)");
    }

    fs::path monDossier;
};

TEST_F(TransformationXSL, LeTexteDuXMLResteDuTexteEtLesParametresSontDesChaines) {
    struct Cas {
        const char16_t* xml;
        std::vector<RoutinesGenerales::ParametreXSL> parametres;
        std::vector<std::string> attendus;
    };
    const Cas cas[] = {
        {u"<mot>été</mot>", {}, {"<h1>défaut</h1>", "<p>été</p>", "lien_mot_%C3%A9t%C3%A9"}},
        // Markup written as text in the document comes out as text.
        {u"<mot>&lt;b&gt;&amp;amp;</mot>", {}, {"<p>&lt;b&gt;&amp;amp;</p>"}},
        // Quotes of both kinds in a parameter are its text, not an expression.
        {u"<mot>a</mot>", {{"titre", UniChaine(u"l'«\"x\"» <i>")}}, {"<h1>l'«\"x\"» &lt;i&gt;</h1>"}},
    };
    const UniChemin feuille = FeuilleSimple();
    for (const Cas& c : cas) {
        // A fresh message per case, so an earlier fault cannot be taken for this one.
        UniChaine erreur;
        const std::string html = RoutinesGenerales::AppliqueTransformationXSL_Fichier(
                                     UniChaine(c.xml), feuille, c.parametres, &erreur)
                                     .EnUTF8();
        EXPECT_TRUE(erreur.EstVide()) << erreur.EnUTF8();
        for (const std::string& attendu : c.attendus)
            EXPECT_NE(html.find(attendu), std::string::npos) << attendu << "\n" << html;
    }
}

TEST_F(TransformationXSL, LesFautesDonnentUnResultatVideEtUnMessage) {
    const UniChemin feuille = FeuilleSimple();
    struct Cas {
        const char* quoi;
        UniChaine xml;
        UniChemin feuille;
        const char* debutMessage;
    };
    // Empty XML counts as malformed, and a missing sheet is told apart from a file that exists but
    // is not a style sheet.
    const Cas cas[] = {
        {"XML mal formé", UniChaine(u"<mot>non fermé"), feuille, "XML mal formé"},
        {"XML vide", UniChaine(), feuille, "XML mal formé"},
        {"feuille absente", UniChaine(u"<mot/>"),
         UniChemin::DepuisNatif((monDossier / "absente.xsl").string()), "feuille de style illisible"},
        {"feuille qui n'est pas une feuille", UniChaine(u"<mot/>"), Ecris("faux.xsl", "<pas-une-feuille/>"),
         "feuille de style invalide"},
    };
    for (const Cas& c : cas) {
        UniChaine erreur;
        EXPECT_TRUE(
            RoutinesGenerales::AppliqueTransformationXSL_Fichier(c.xml, c.feuille, {}, &erreur).EstVide())
            << c.quoi;
        EXPECT_TRUE(erreur.EnUTF8().starts_with(c.debutMessage)) << c.quoi << ": " << erreur.EnUTF8();
    }
}

TEST_F(TransformationXSL, NiEcritureDeFichierNiEntiteExterne) {
    // A sheet that would write a file beside the page.
    const fs::path cible = monDossier / "ecrit.txt";
    // The target path is spliced into the sheet as it is built, so the write aims inside the
    // test's directory and can be looked for.
    const UniChemin ecrivaine = Ecris("ecrit.xsl", R"(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common" extension-element-prefixes="exsl">
  <xsl:template match="/"><exsl:document href=")" + cible.string() +
                                                       R"(" method="text">fuite</exsl:document>
    <p>fin</p></xsl:template>
</xsl:stylesheet>)");
    UniChaine erreur;
    // The whole transformation fails: the paragraph that the same template makes must not come out
    // either.
    EXPECT_TRUE(
        RoutinesGenerales::AppliqueTransformationXSL_Fichier(UniChaine(u"<mot/>"), ecrivaine, {}, &erreur)
            .EstVide());
    EXPECT_FALSE(erreur.EstVide());
    EXPECT_FALSE(fs::exists(cible));

    // An external entity of the XML is not read.
    const fs::path secret = monDossier / "secret.txt";
    // The file has to exist, otherwise its text could be missing from the page for want of a file
    // rather than because the entity was not read.
    std::ofstream(secret) << "SECRET";
    const std::u16string xml = u"<!DOCTYPE mot [<!ENTITY e SYSTEM \"file://" +
                               UniChaine::DepuisUTF8(secret.string()).u16() +
                               u"\">]><mot>avant &e; après</mot>";
    // No place is given for an error message here; only the absence of the file's text is checked.
    const std::string html =
        RoutinesGenerales::AppliqueTransformationXSL_Fichier(UniChaine(xml), FeuilleSimple(), {}, nullptr)
            .EnUTF8();
    EXPECT_EQ(html.find("SECRET"), std::string::npos) << html;
}

// A name typed by the user becomes one file of its folder, or nothing: never a path elsewhere.
TEST(CheminPourTypRep, UnNomDonneUnFichierDuDossierOuRien) {
    const UniChemin dossier("/dossier/perso");
    const struct {
        std::u16string nom;
        // An empty path stands for a refused name.
        const char* chemin;
    } cas[] = {
        {u"Mon dico", "/dossier/perso/Mon dico"},
        {u"été.qlf", "/dossier/perso/été.qlf"},
        {u"..x", "/dossier/perso/..x"},
        {u"", ""},
        {u".", ""},
        {u"..", ""},
        {u"../ailleurs", ""},
        {u"sous/dico", ""},
        {std::u16string(u"a\0b", 3), ""},
        {u"a\nb", ""},
        {u"a\tb", ""},
        {u"a\u007fb", ""},
        {u"a\u0085b", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(UniChaine(c.nom).EnUTF8());
        // Slashes and control characters are refused, U+007F and U+0085 included, and so are the
        // names . and .. as a whole; dots that merely begin a longer name, as in ..x, are kept.
        // The NUL case is built with its length, 3, or the string would stop at a.
        EXPECT_EQ(RoutinesGenerales::DonneCheminPourTypRep(dossier, UniChaine(c.nom)).DonneChaine().EnUTF8(), c.chemin);
    }
    // With no folder to join to, the result is empty rather than a bare relative name.
    EXPECT_TRUE(RoutinesGenerales::DonneCheminPourTypRep(UniChemin(), UniChaine(u"x")).EstVide());
    // An XDG kind: the program's own folder of that kind.
    EXPECT_EQ(RoutinesGenerales::DonneCheminPourTypRep(sdd::eDossierXdg::kDonnees, UniChaine(u"x")),
              UniChemin(sdd::DonneDossierQuillane(sdd::eDossierXdg::kDonnees).DonneChaineEnAjoutantComposantChemin(
                  UniChaine(u"x"))));
}

} // namespace

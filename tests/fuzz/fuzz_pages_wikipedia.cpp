// The encyclopaedia's pages as the network hands them to our page parser (Lectorel) and to the page's
// document: any bytes give a file page, an article or none, a rewriting that parses again without a
// script, an answer of the adult-content list, and a completed document; never a crash.

#include "Mutateur.h"

#include "AdressesLectorel.h"
#include "RecritureLectorel.h"
#include "vitrane/noyau/DDOMDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// A script element (not an unknown element whose name begins so, as "<scriptg>").
bool ContientScript(std::string page) {
    std::transform(page.begin(), page.end(), page.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t i = page.find("<script"); i != std::string::npos; i = page.find("<script", i + 1)) {
        const char suivant = i + 7 < page.size() ? page[i + 7] : ' ';
        if (!std::isalnum(static_cast<unsigned char>(suivant)) && suivant != '-' && suivant != '_')
            return true;
    }
    return false;
}

bool EssaiePage(std::string_view octets) {
    const std::string html(octets);
    static const lectorel::Classeur classeur;
    static const lectorel::ListeAdulte liste = [] {
        lectorel::ListeAdulte l;
        l.Lis("Pornographie\nCatégorie:Film pornographique\n");
        return l;
    }();
    const std::string adresse = "https://fr.wikipedia.org/wiki/Maison";
    const std::string image = lectorel::TransformeImage(classeur, html, "https://fr.wikipedia.org/wiki/Fichier:A.jpg",
                                                        "https://fr.wikipedia.org/wiki/Fichier:", "Maison");
    EXPECT_FALSE(image.empty());
    EXPECT_FALSE(ContientScript(image));
    const auto article = lectorel::TransformeArticle(classeur, html, adresse, 120);
    if (article) {
        EXPECT_FALSE(ContientScript(*article));
        DDOMDocument document(*article);
        lectorel::CompleteDocument(document.DonneDocumentC(), true, "en français", "en anglais");
        document.DonneScript();
        liste.EstAdulte("Maison", *article);
    }
    DDOMDocument brut(html);
    brut.ChercheParSelecteur("a[hreflang=en]");
    lectorel::CompleteDocument(brut.DonneDocumentC(), true, "en français", "en anglais");
    liste.EstAdulte(html.substr(0, 64), html);
    classeur.DonneGenre(html.substr(0, 200));
    classeur.DonneNomPage(html.substr(0, 200));
    return article.has_value();
}

} // namespace

TEST(Fuzz, PagesWikipedia) {
    fuzz::Parcours("pages-wikipedia", 3000, EssaiePage);
}

// Where the encyclopaedia page's navigations go, over the real parser plug-in: links of the
// encyclopaedia load in the page, a place of the page shown is scrolled to (an accented article's
// sections included, its name escaped in the link and not in the page's address, or the other way),
// the rest of the web goes to the browser, and a fetched page's script takes the view nowhere else.

#include "dictionnaires/controle/HotesWikipedia.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "illustrations-wikipedia/PolitiqueWikipedia.h"

#include <gtest/gtest.h>

namespace {

using DW = eDecisionWikipedia;

class PolitiqueWikipedia : public ::testing::Test {
protected:
    void SetUp() override {
        HotesWikipedia::MetsCourants(HotesWikipedia());
        ASSERT_TRUE(monCtrl.AParser()) << "Lectorel.so absent du dossier des greffons de la construction";
    }
    void TearDown() override { HotesWikipedia::MetsCourants(HotesWikipedia()); }

    DW Decide(int type, const char* adresse, bool schemaWikipedia = true) {
        DemandeNavigationWikipedia d;
        d.type = type;
        d.schemaWikipedia = schemaWikipedia;
        d.adresseWeb = UniChaine::DepuisUTF8(adresse);
        return DecideNavigationWikipedia(&monCtrl, d);
    }

    CtrlWikipedia monCtrl{nullptr, nullptr};
};

TEST_F(PolitiqueWikipedia, LiensCliques) {
    struct Cas {
        const char* nom;
        const char* courante; // the page shown
        const char* lien;
        DW attendue;
    };
    const Cas cas[] = {
        {"section d'un article accentué, lien échappé", "https://fr.wikipedia.org/wiki/Éléphant",
         "https://fr.wikipedia.org/wiki/%C3%89l%C3%A9phant#Histoire", DW::kDefileDansLaPage},
        {"section d'un article accentué, page échappée", "https://fr.wikipedia.org/wiki/%C3%89l%C3%A9phant",
         "https://fr.wikipedia.org/wiki/Éléphant#Histoire", DW::kDefileDansLaPage},
        {"section, les deux échappées", "https://fr.wikipedia.org/wiki/%C3%89l%C3%A9phant",
         "https://fr.wikipedia.org/wiki/%C3%89l%C3%A9phant#Histoire", DW::kDefileDansLaPage},
        {"section d'une autre page en place", "https://fr.wikipedia.org/wiki/Portail:Zoologie",
         "https://fr.wikipedia.org/wiki/Portail:Zoologie#Mammif%C3%A8res", DW::kDefileDansLaPage},
        {"un article qui commence comme la page n'en est pas une place", "https://fr.wikipedia.org/wiki/Chat",
         "https://fr.wikipedia.org/wiki/Chatte#Nom", DW::kCharge},
        {"un autre article", "https://fr.wikipedia.org/wiki/Chat", "https://fr.wikipedia.org/wiki/Chien", DW::kCharge},
        {"la page elle-même sans section", "https://fr.wikipedia.org/wiki/Chat", "https://fr.wikipedia.org/wiki/Chat",
         DW::kCharge},
        {"une image", "https://fr.wikipedia.org/wiki/Chat", "https://fr.wikipedia.org/wiki/Fichier:Chat.jpg", DW::kCharge},
        {"une autre page en place", "https://fr.wikipedia.org/wiki/Chat", "https://fr.wikipedia.org/wiki/Portail:Zoologie",
         DW::kCharge},
        {"une page interne", "https://fr.wikipedia.org/wiki/Chat", "https://interne.quillane/legal.html", DW::kCharge},
        {"hors de l'encyclopédie", "https://fr.wikipedia.org/wiki/Chat", "https://www.example.org/chat", DW::kOuvreNavigateur},
        {"page de discussion", "https://fr.wikipedia.org/wiki/Chat", "https://fr.wikipedia.org/wiki/Discussion:Chat",
         DW::kOuvreNavigateur},
    };
    for (const Cas& c : cas) {
        monCtrl.MetsAdresse(UniChaine::DepuisUTF8(c.courante));
        EXPECT_EQ(Decide(0, c.lien), c.attendue) << c.nom;
    }
}

TEST_F(PolitiqueWikipedia, FormulairesNavigationsDeLaPageEtSansControleur) {
    monCtrl.MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Chat"));
    EXPECT_EQ(Decide(1, "https://fr.wikipedia.org/w/index.php?search=chien"), DW::kOuvreNavigateur);
    EXPECT_EQ(Decide(4, "https://fr.wikipedia.org/w/index.php?search=chien"), DW::kOuvreNavigateur);
    // Back, forward, reload and the page's own navigations: our scheme only.
    for (int type : {2, 3, 5}) {
        EXPECT_EQ(Decide(type, "https://fr.wikipedia.org/wiki/Chien"), DW::kUtilise) << type;
        EXPECT_EQ(Decide(type, "https://www.example.org/", false), DW::kIgnore) << type;
    }
    DemandeNavigationWikipedia d;
    d.type = 0;
    d.adresseWeb = UniChaine(u"https://fr.wikipedia.org/wiki/Chien");
    EXPECT_EQ(DecideNavigationWikipedia(nullptr, d), DW::kIgnore);
}

TEST(PlaceDeLaPage, DecodageEtCasse) {
    EXPECT_TRUE(EstPlaceDeLaPage(UniChaine(u"HTTPS://FR.wikipedia.org/wiki/%C3%89t%C3%A9#a"),
                                 UniChaine(u"https://fr.wikipedia.org/wiki/Été")));
    // The path keeps its case: another article.
    EXPECT_FALSE(EstPlaceDeLaPage(UniChaine(u"https://fr.wikipedia.org/wiki/été#a"),
                                  UniChaine(u"https://fr.wikipedia.org/wiki/Été")));
    // An empty fragment is no place.
    EXPECT_FALSE(EstPlaceDeLaPage(UniChaine(u"https://fr.wikipedia.org/wiki/Été#"),
                                  UniChaine(u"https://fr.wikipedia.org/wiki/Été")));
    // A malformed escape stays as written; malformed UTF-8 never matches a real name.
    EXPECT_EQ(DecodePourcentUTF8(UniChaine(u"a%zz%4")), UniChaine(u"a%zz%4"));
    EXPECT_FALSE(EstPlaceDeLaPage(UniChaine(u"https://fr.wikipedia.org/wiki/%FF#a"),
                                  UniChaine(u"https://fr.wikipedia.org/wiki/Été")));
}

} // namespace

// The advanced search's executor over a small word list, and the pages of its results.

#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/IndexFormes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Critere = CritereRechercheAvancee;
using RRA = ResultatsRechercheAvancee;

class Executeur : public ::testing::Test {
protected:
    Executeur() {
        const std::vector<std::string> formes = {"rebond", "réfléchir", "rédacteur", "recevoir", "chat", "tach",
                                                 "achat", "chats", "porte-clé", "maçon", "macon", "niche", "chine"};
        const std::string octets = lexivor::IndexFormes::Construis(formes, kFrancais, 1);
        monTampon.assign(octets.size() / 4 + 1, 0);
        std::memcpy(monTampon.data(), octets.data(), octets.size());
        monIndex = lexivor::IndexFormes::Lis({reinterpret_cast<const char*>(monTampon.data()), octets.size()}, 0);
    }
    std::vector<std::string> Cherche(const Critere::Pointeur& criteres, std::uint64_t sansAccents = 1,
                                     std::uint64_t ajouts = 0) {
        Critere::OptionsRequete options;
        options[rdico::MalgrayAccent] = sansAccents;
        options[rdico::NbDeCaracteresAAjouterOptionnel] = ajouts;
        const RRA r = monExecuteur.ExecuteRequete(criteres, options, {}, nullptr);
        std::vector<std::string> mots;
        for (const UniChaine& m : r.DonneMots())
            mots.push_back(m.EnUTF8());
        std::sort(mots.begin(), mots.end());
        return mots;
    }
    static Critere::Pointeur Mot(const char16_t* texte, int mode) {
        auto g = std::make_shared<CritereGroupeRechercheAvancee>();
        g->Remplis(UniChaine(texte), mode);
        return g;
    }

    std::vector<std::uint32_t> monTampon;
    std::shared_ptr<const lexivor::IndexFormes> monIndex;
    CtrlRechercheAvancee monExecuteur{[this](eLangue) { return monIndex; }};
};

} // namespace

TEST_F(Executeur, CriteresDeMot) {
    struct Cas {
        const char16_t* texte;
        int mode;
        std::uint64_t sansAccents;
        std::vector<std::string> attendus;
    };
    const std::vector<Cas> cas = {
        {u"re", 1, 1, {"rebond", "recevoir", "rédacteur", "réfléchir"}},
        {u"re", 1, 0, {"rebond", "recevoir"}},
        {u"ré", 1, 0, {"rédacteur", "réfléchir"}},
        {u"ch?t", 0, 1, {"chat"}},
        {u"*at*", 0, 1, {"achat", "chat", "chats"}},
        {u"chat", 10, 1, {"chat", "tach"}},
        {u"ine", 7, 1, {"chine"}},
        {u"çon", 4, 1, {"macon", "maçon"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Cherche(Mot(c.texte, c.mode), c.sansAccents), c.attendus) << UniChaine(c.texte).EnUTF8();
    // One optional letter added to the anagrams.
    EXPECT_EQ(Cherche(Mot(u"chat", 10), 1, 1), (std::vector<std::string>{"achat", "chat", "chats", "tach"}));
}

TEST_F(Executeur, DesCriteresQuiNeSeLisentPasNeTrouventRien) {
    EXPECT_TRUE(Cherche(nullptr).empty());
    EXPECT_TRUE(Cherche(CtrlRechercheAvancee::RequeteDeDefaut(UniChaine())).empty());
    EXPECT_FALSE(monExecuteur.ExecuteRequete(nullptr, {}, {}, nullptr).EstValide() &&
                 monExecuteur.ExecuteRequete(nullptr, {}, {}, nullptr).NbTotalResultat() > 0);
}

TEST_F(Executeur, UnArretQuiRemplaceRendLesResultatsInvalides_CeluiDeLUtilisateurLesGarde) {
    monExecuteur.MetsAuDepartEssai([this] { monExecuteur.InterrompreBrusquement(); });
    const RRA remplacee = monExecuteur.ExecuteRequete(Mot(u"*", 0), {}, {}, nullptr);
    EXPECT_FALSE(remplacee.EstValide());
    monExecuteur.MetsAuDepartEssai([this] { monExecuteur.InterrompreBrusquementParLUtilisateur(); });
    const RRA arretee = monExecuteur.ExecuteRequete(Mot(u"*", 0), {}, {}, nullptr);
    EXPECT_TRUE(arretee.EstValide());
    EXPECT_TRUE(arretee.EstInterrompue());
    EXPECT_FALSE(monExecuteur.EstEnExecutionDeRequete());
}

TEST_F(Executeur, LesPagesDeResultatsSeTrientSePaginentEtFiltrent) {
    RRA r = monExecuteur.ExecuteRequete(Mot(u"*", 0), {}, {}, nullptr);
    ASSERT_EQ(r.NbTotalResultat(), 13);
    Critere::OptionsAffichage affichage;
    affichage[kOptionAffichageRAParPage] = UniChaine(u"5");
    Critere::OptionsRequete requete;
    requete[rdico::AccepteNonAlpha] = 0;
    r.MetsOptions(affichage, requete);
    EXPECT_EQ(r.NbResultatsAffichables(), 12); // "porte-clé" left out
    const std::string page3 = r.DonneJavaScript(RRA::kLienPage, {}).EnUTF8();
    EXPECT_NE(page3.find("pages=\\\"3\\\""), std::string::npos) << page3;
    affichage[kOptionAffichageRAPageCourante] = UniChaine(u"3");
    affichage[kOptionAffichageRATriAppliquay] = RRA::kTriLongueur;
    affichage[kOptionAffichageRAOrdreTri] = RRA::kOrdreDecroissant;
    r.MetsOptions(affichage, requete);
    const std::string xml = r.DonneXML().EnUTF8();
    EXPECT_NE(xml.find("page=\"3\""), std::string::npos);
    // The shortest two words last, on the last page.
    EXPECT_NE(xml.find(">tach</mot><mot"), std::string::npos) << xml;
    // Values that do not read give the first page.
    for (const char16_t* page : {u"0", u"-2", u"x", u"99999999999999"}) {
        affichage[kOptionAffichageRAPageCourante] = UniChaine(page);
        r.MetsOptions(affichage, requete);
        EXPECT_NE(r.DonneXML().EnUTF8().find("page=\"1\""), std::string::npos);
    }
    EXPECT_EQ(r.DonneJavaScript(RRA::kLienVoile, {{UniChaine(u"delai_initial"), UniChaine(u"0")},
                                                 {UniChaine(u"delai_chargement"), UniChaine(u"2000")}})
                  .EnUTF8(),
              "ajouterOverlay(0,2000);");
    EXPECT_TRUE(r.DonneJavaScript(RRA::kLienRelance, {}).EstVide());
}

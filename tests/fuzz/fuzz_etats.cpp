// The navigation states saved between runs: each state's XML text read back into the class of its
// page (the plain state, the article pages', the list pages'), and a whole history read back through
// its store — several state texts and the codes of the back-and-forward list — the way a window finds
// it in the settings at start-up.
//
// An input is the texts of the history separated by the byte 0x1E, then, after the byte 0x1F, the
// codes of the arrows as decimal numbers separated by commas.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "fondation/tests/StockageHistoriqueEssai.h"

#include "fondation/CtrlEtats.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/EtatOuvrageHTML.h"
#include "fondation/EtatOuvrageListe.h"
#include "fondation/SerialisationEtat.h"
#include "fondrel/Exceptions.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <charconv>

namespace {

constexpr char kSeparateurEtats = '\x1E';
constexpr char kDebutFleches = '\x1F';

// The page classes, chosen by the dictionary type as a window's factory would.
EtatAbstrait* CreeEtatDeFuzz(int type) {
    switch (type % 3) {
        case 1:
            return new EtatOuvrageHTML();
        case 2:
            return new EtatOuvrageListe();
        default:
            return nullptr;
    }
}

std::vector<std::string_view> DecoupeEtats(std::string_view textes) {
    std::vector<std::string_view> parts;
    std::size_t debut = 0;
    while (true) {
        const std::size_t fin = textes.find(kSeparateurEtats, debut);
        parts.push_back(textes.substr(debut, fin == std::string_view::npos ? fin : fin - debut));
        if (fin == std::string_view::npos)
            return parts;
        debut = fin + 1;
    }
}

std::vector<std::int32_t> LisCodesFleches(std::string_view texte) {
    std::vector<std::int32_t> codes;
    const char* p = texte.data();
    const char* const fin = p + texte.size();
    while (p < fin) {
        std::int32_t code = 0;
        const auto [suite, erreur] = std::from_chars(p, fin, code);
        if (erreur == std::errc())
            codes.push_back(code);
        p = suite == p ? p + 1 : suite;
        if (p < fin && *p == ',')
            ++p;
    }
    return codes;
}

// One state text: refused with the reader's error, or read into a state that writes itself back as
// the same text once read again.
bool LisUnEtat(std::string_view texte) {
    EtatAbstrait* etat = nullptr;
    try {
        etat = DeserialiseEtatUTF8(texte, CreeEtatDeFuzz);
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        return false;
    }
    const std::string ecrit = SerialiseEtatUTF8(*etat);
    EtatAbstrait* relu = DeserialiseEtatUTF8(ecrit, CreeEtatDeFuzz);
    EXPECT_EQ(typeid(*relu), typeid(*etat));
    EXPECT_EQ(SerialiseEtatUTF8(*relu), ecrit);
    // The title decodes the word result's fragment: a damaged one costs only its category.
    etat->DonneNomEtat();
    relu->Relache();
    etat->Relache();
    return true;
}

bool LisHistorique(std::string_view entree) {
    const std::size_t debutFleches = entree.find(kDebutFleches);
    StockageHistoriqueEssai stockage;
    bool accepte = false;
    for (std::string_view texte : DecoupeEtats(entree.substr(0, debutFleches))) {
        accepte = LisUnEtat(texte) || accepte;
        stockage.textes.push_back(UniChaine::DepuisUTF8(std::string(texte)));
    }
    if (debutFleches != std::string_view::npos)
        stockage.fleches = LisCodesFleches(entree.substr(debutFleches + 1));

    CtrlEtats historique(nullptr, &stockage);
    historique.Charge(stockage, CreeEtatDeFuzz);
    const std::size_t visites = historique.DonneEtatsVisites().size();
    EXPECT_LE(visites, stockage.textes.size());
    EXPECT_LE(historique.DonneListeNavigation().size(), CtrlEtats::kTailleMaxNavigation);
    for (EtatAbstrait* etat : historique.DonneEtatsVisites())
        etat->DonneNomEtat();
    // What was read back is written and read again whole.
    StockageHistoriqueEssai copie;
    historique.Sauvegarde(copie);
    CtrlEtats relu(nullptr, &copie);
    relu.Charge(copie, CreeEtatDeFuzz);
    EXPECT_EQ(relu.DonneEtatsVisites().size(), visites);
    EXPECT_EQ(relu.DonneIndexFleches(), historique.DonneIndexFleches());
    return accepte;
}

}  // namespace

TEST(Fuzz, Etats) {
    fuzz::Parcours("etats", 25000, LisHistorique);
}

// Writes the seeds with the states' own writer: run with --gtest_also_run_disabled_tests when the
// format changes.
TEST(FuzzGraines, DISABLED_Etats) {
    EtatAbstrait simple;
    simple.MetsTypeDictionnaire(17);
    simple.MetsChaineCourante(UniChaine("chat"));
    simple.MetsOuvrage(UniChaine::DepuisUTF8("Définitions"));
    simple.MetsNoMot(3);
    simple.MetsDefilement(120);
    simple.MetsOptionRecherche(OptionRecherche(kFrancais));

    EtatOuvrageHTML article;
    article.MetsTypeDictionnaire(1);
    article.MetsMot(UniChaine::DepuisUTF8("cœur"));
    article.MetsChaineCourante(UniChaine::DepuisUTF8("cœur <&> \"l'été\""));
    article.MetsMotResultat(std::make_unique<InterfaceAnalex_MotResultat>(
        kFrancais, UniChaine::DepuisUTF8("cœur"), UniChaine::DepuisUTF8("cœur"), UniChaine("nom masc."), 42,
        InterfaceAnalex_MotResultat::kMotCorrect | InterfaceAnalex_MotResultat::kMotAnalyse));
    article.MetsModulateur(0, true);
    article.MetsModulateur(3, true);
    article.MetsTriangleGlobal(true);
    article.MetsSelectionDOM(UniChaine("p[2]/span[1]:4"));
    article.MetsPositionsFleches(UniChaine("12,40,97"));
    article.MetsChaine(0, UniChaine::DepuisUTF8("sélection 𝄞"));
    article.MetsChaine(2, UniChaine("fin"));
    article.MetsAncreSelection(UniChaine("#sens-2"));

    EtatOuvrageListe liste;
    liste.MetsTypeDictionnaire(2);
    liste.MetsChaineCourante(UniChaine("famille"));
    liste.MetsModulateur(1, true);
    liste.MetsTriColonne(2);
    liste.MetsTriOrdre(-1);
    liste.MetsIndexSelection(7);
    liste.MetsNoMotSelection(1234);
    liste.MetsChaineFiltre(UniChaine("fam*"));

    const std::string texteSimple = SerialiseEtatUTF8(simple);
    const std::string texteArticle = SerialiseEtatUTF8(article);
    const std::string texteListe = SerialiseEtatUTF8(liste);
    fuzz::EcrisGraine("etats", "simple.txt", texteSimple);
    fuzz::EcrisGraine("etats", "article.txt", texteArticle);
    fuzz::EcrisGraine("etats", "liste.txt", texteListe);
    // A history: three pages, one damaged, and arrows back and forward (−0 included).
    fuzz::EcrisGraine("etats", "historique.txt", texteSimple + kSeparateurEtats + texteArticle + kSeparateurEtats + "<Version>1" +
                                kSeparateurEtats + texteListe + kDebutFleches + "0,1,3,-2147483648,-3");
    // Older and partial states: no keys inside the root but the version, comments and CDATA.
    fuzz::EcrisGraine("etats", "partiel.txt",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- ancien -->\n<Version>1.5</Version>"
          "<EtatAbstrait><ChaineCourante><![CDATA[a<b]]></ChaineCourante>"
          "<TypeDictionnaire>-4</TypeDictionnaire></EtatAbstrait>" +
              std::string(1, kDebutFleches) + "0");
}

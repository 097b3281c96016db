// The quotations, history and word-families pages on the system's works, through the program's
// analyser: what each counts and shows, the slideshow title, the history links, the families' groups
// and selection, and their states.

#include "MoteurSysteme.h"
#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlCitationsHistorique.h"
#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/CtrlFamille.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatCitationsHistorique.h"
#include "dictionnaires/controle/EtatFamille.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TableErreursChargement.h"
#include "lexivor/XMLGenerateurCitations.h"
#include "lexivor/XMLGenerateurHistorique.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <filesystem>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using essai_ouvrages::U8;
using R = InterfaceAnalex_MotResultat;

namespace essai_pages_mots {

R Nom(eLangue langue, const char* mot, std::int32_t entree = 1) {
    return R(langue, UniChaine::DepuisUTF8(mot), UniChaine::DepuisUTF8(mot), UniChaine("nom"), entree, R::kMotNom);
}

bool Contient(const UniChaine& texte, const char* morceau) {
    return U8(texte).find(morceau) != std::string::npos;
}

class PagesMotsReelles : public essai_ouvrages::MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        if (IsSkipped())
            return;
        if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.idx") ||
            !std::filesystem::exists("/usr/share/dictd/gcide.index") ||
            !std::filesystem::exists("/usr/share/wordnet/index.noun"))
            GTEST_SKIP() << "dictionnaires, Littré, GCIDE ou WordNet du système absents";
    }

    FenetreNotee maFenetre;
    std::vector<std::string> mesAppelsAppli;
};

// ---- Quotations

// « maisonnette »'s quotations name Scarron; the title counts them in the quotations' work.
TEST_F(PagesMotsReelles, CitationDeMaisonnetteNommeScarron) {
    CtrlCitations page(&maFenetre);
    page.MetsLangue(kFrancais);
    const R maisonnette = Nom(kFrancais, "maisonnette");
    page.MetsMotResultat(&maisonnette, UniChaine("maisonnette"));
    EXPECT_GT(page.DonneNbResultats(), 0);
    ASSERT_TRUE(page.Rafraichis());
    EXPECT_TRUE(Contient(page.DonneXML(), "auteur=\"SCARR.\"")) << U8(page.DonneXML());
    EXPECT_TRUE(Contient(page.DonneXML(), "<citations mot=\"maisonnette\""));
    EXPECT_EQ(page.DonneTypeDictionnaire(), 8);
    EXPECT_FALSE(page.Rafraichis()) << "une seconde fois sans nouveau mot";
}

// A null word after a word: count 0, an empty content at the next refresh, the word result object
// still held but empty (the page reports no word).
TEST_F(PagesMotsReelles, EffacerLesCitationsApresUnMot) {
    CtrlCitations page(&maFenetre);
    const R aimer = Nom(kFrancais, "aimer");
    page.MetsMotResultat(&aimer, UniChaine("aimer"));
    ASSERT_TRUE(page.Rafraichis());
    ASSERT_FALSE(page.DonneXML().EstVide());
    page.MetsMotResultat(nullptr, UniChaine());
    EXPECT_EQ(page.DonneNbResultats(), 0);
    ASSERT_TRUE(page.Rafraichis());
    EXPECT_TRUE(page.DonneXML().EstVide());
    EXPECT_EQ(page.DonneMotResultat(), nullptr);
    EXPECT_TRUE(page.DonneMotCourant().EstVide());
}

// An article that does not parse shows its plain text, on both pages.
TEST(PagesMotsTextesBruts, ArticleNonAnalyseMontreSonTexte) {
    lexivor::TextesOuvrage t;
    t.source = {"Littré", "1863–1877"};
    t.textesBruts = {"MOT <b>cassé"};
    const auto citations = XMLGenerateurCitations::DepuisTextes(kFrancais, UniChaine("mot"), {t});
    ASSERT_NE(citations, nullptr);
    EXPECT_EQ(citations->DonneNbResultats(), 1);
    EXPECT_TRUE(Contient(citations->DonneXML(), "<texte-brut>MOT &lt;b&gt;cassé</texte-brut>"));
    const auto historique = XMLGenerateurHistorique::DepuisTextes(Nom(kFrancais, "mot"), {t}, OptionsGenerateurPage());
    ASSERT_NE(historique, nullptr);
    EXPECT_TRUE(Contient(historique->DonneXML(), "MOT &lt;b&gt;cassé</texte-brut>"));
}

// ---- History

// The count is there right after the new word, before any refresh; the page then shows the Littré's
// centuries.
TEST_F(PagesMotsReelles, CompteHistoriqueConnuApresNouveauMot) {
    CtrlHistorique page(&maFenetre);
    const R maison = Nom(kFrancais, "maison");
    page.MetsMotResultat(&maison, UniChaine("maison"));
    EXPECT_GT(page.DonneNbResultats(), 1);
    EXPECT_TRUE(page.EstARafraichir());
    ASSERT_TRUE(page.Rafraichis());
    EXPECT_TRUE(Contient(page.DonneXML(), "datee=\"oui\""));
    EXPECT_TRUE(Contient(page.DonneXML(), "<siecle nom=\"XIe s.\"") || Contient(page.DonneXML(), "<siecle nom=\"XIIe s.\""))
        << U8(page.DonneXML());
}

// GCIDE's etymologies have no dates, and the page says so.
TEST_F(PagesMotsReelles, HistoireDeHouseSansDates) {
    CtrlHistorique page(&maFenetre);
    page.MetsLangue(kAnglais);
    const R house = Nom(kAnglais, "house");
    page.MetsMotResultat(&house, UniChaine("house"));
    EXPECT_GE(page.DonneNbResultats(), 1);
    ASSERT_TRUE(page.Rafraichis());
    EXPECT_TRUE(Contient(page.DonneXML(), "datee=\"non\""));
    EXPECT_TRUE(Contient(page.DonneXML(), "<sansdates>")) << U8(page.DonneXML());
    EXPECT_TRUE(Contient(page.DonneXML(), "<etymologie"));
}

// In the slideshow the title is the bare word, and the page is made of slides.
TEST_F(PagesMotsReelles, DiaporamaTitreMotSeul) {
    CtrlHistorique page(&maFenetre);
    page.MetsLangue(kFrancais);
    const R maison = Nom(kFrancais, "maison");
    page.MetsMotResultat(&maison, UniChaine("maison"));
    EXPECT_NE(U8(page.DonneTitre(UniChaine("maison"), 1)), "maison");
    page.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteDiaporama());
    EXPECT_EQ(U8(page.DonneTitre(UniChaine("maison"), 1)), "maison");
    ASSERT_TRUE(page.Rafraichis());
    EXPECT_TRUE(Contient(page.DonneXML(), "variante=\"diaporama\""));
    EXPECT_TRUE(Contient(page.DonneXML(), "<diapositive"));
}

// Link 81 answers true and changes nothing: no call, the mark and content as they were.
TEST_F(PagesMotsReelles, Lien81NeChangeRien) {
    CtrlHistorique page(&maFenetre);
    page.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppelsAppli));
    const R maison = Nom(kFrancais, "maison");
    page.MetsMotResultat(&maison, UniChaine("maison"));
    ASSERT_TRUE(page.Rafraichis());
    const UniChaine avant = page.DonneXML();
    maFenetre.appels.clear();
    EXPECT_TRUE(page.TraiteLien(XMLGenerateurHistorique::DonneLienInerte()));
    EXPECT_FALSE(page.EstARafraichir());
    EXPECT_EQ(page.DonneXML(), avant);
    EXPECT_TRUE(mesAppelsAppli.empty());
    EXPECT_TRUE(maFenetre.appels.empty());
}

// Opening the dictionaries from link 80 may give this very page a new word: its refresh mark must
// stay set for that word. The link names the work: 9 the history, 17 the definitions.
class LiensPageHistorique : public LiensNotes {
public:
    LiensPageHistorique(std::vector<std::string>& appels, CtrlHistorique& page) : LiensNotes(appels), maPage(page) {}
    void OuvreDictionnaires(int ouvrage, const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat,
                            const OptionRecherche& options) override {
        LiensNotes::OuvreDictionnaires(ouvrage, mot, motResultat, options);
        maPage.MetsMotResultat(motResultat, mot);
    }

private:
    CtrlHistorique& maPage;
};

TEST_F(PagesMotsReelles, Lien80LaissePageARafraichirPourLeNouveauMot) {
    CtrlHistorique page(&maFenetre);
    page.MetsLiensAppli(std::make_unique<LiensPageHistorique>(mesAppelsAppli, page));
    const R maisonnette = Nom(kFrancais, "maisonnette");
    page.MetsMotResultat(&maisonnette, UniChaine("maisonnette"));
    ASSERT_TRUE(page.Rafraichis());
    const R maison = Nom(kFrancais, "maison", 2);
    EXPECT_TRUE(page.TraiteLien(XMLGenerateurHistorique::DonneLienMot(maison.DonneFragmentEncode(), false)));
    EXPECT_TRUE(page.EstARafraichir()) << "la page a reçu « maison » pendant l'ouverture";
    EXPECT_EQ(U8(page.DonneMotCourant()), "maison");
    EXPECT_TRUE(page.TraiteLien(XMLGenerateurHistorique::DonneLienMot(maison.DonneFragmentEncode(), true)));
    ASSERT_EQ(mesAppelsAppli.size(), 2u);
    EXPECT_EQ(mesAppelsAppli[0].rfind("OuvreDictionnaires:9:maison:maison", 0), 0u) << mesAppelsAppli[0];
    EXPECT_EQ(mesAppelsAppli[1].rfind("OuvreDictionnaires:17:maison:maison", 0), 0u) << mesAppelsAppli[1];
    // A fragment that is none: no word, false.
    EXPECT_FALSE(page.TraiteLien(XMLGenerateurHistorique::DonneLienMot(UniChaine("pas-un-fragment"), false)));
}

// The bubble of a word link tells its origin; without a generator it is empty.
TEST_F(PagesMotsReelles, BulleDUnLienDeMot) {
    CtrlHistorique page(&maFenetre);
    const R maison = Nom(kFrancais, "maison");
    const UniChaine lien = XMLGenerateurHistorique::DonneLienMot(maison.DonneFragmentEncode(), false);
    EXPECT_TRUE(page.DonneXMLPhylactere(lien).EstVide());
    page.MetsMotResultat(&maison, UniChaine("maison"));
    ASSERT_TRUE(page.Rafraichis());
    EXPECT_TRUE(Contient(page.DonneXMLPhylactere(lien), "<phylactere mot=\"maison\""));
    EXPECT_TRUE(page.DonneXMLPhylactere(XMLGenerateurHistorique::DonneLienInerte()).EstVide());
}

// ---- Word families

class PageFamilleReelle : public PagesMotsReelles {
protected:
    PageFamilleReelle() { maPage.MetsLangue(kFrancais); }
    CtrlDefinitionsLocutions monPanneau{&maFenetre, 1, nullptr};
    CtrlFamille maPage{&maFenetre, &monPanneau};
};

// "house": its family grouped by part of speech (nouns, verbs …); the title counts the groups.
TEST_F(PageFamilleReelle, FamillesAnglaisesParNature) {
    maPage.MetsLangue(kAnglais);
    const R house = Nom(kAnglais, "house");
    maPage.MetsMotResultat(&house, UniChaine("house"));
    const int compte = maPage.DonneNbResultats();
    ASSERT_GT(compte, 1);
    ASSERT_TRUE(maPage.Rafraichis());
    const auto& familles = maPage.DonneFamilles();
    ASSERT_GE(familles.size(), 2u);
    int entrees = 0;
    for (const CtrlFamille::Groupe& groupe : familles) {
        ASSERT_FALSE(groupe.empty());
        for (const auto* entree : groupe) {
            EXPECT_EQ(entree->maCategorie, groupe.front()->maCategorie) << "un groupe, une nature";
            ++entrees;
        }
    }
    EXPECT_EQ(U8(familles[0].front()->maCategorie), "nom");
    EXPECT_EQ(entrees, compte);
    EXPECT_EQ(maPage.DonneListeResultats()->size(), static_cast<std::size_t>(compte));
    EXPECT_EQ(maPage.DonneTitre(UniChaine(), 0),
              InterfaceAnalex::DonneTitreFamille(static_cast<int>(familles.size()), maPage.DonneTitreResultat(0), kAnglais));
    EXPECT_EQ(U8(maPage.DonneTitre(UniChaine("house"), 1)),
              U8(InterfaceAnalex::DonneTitreFamille(1, UniChaine("<b>house</b>"), kAnglais)));
}

// « maison »: the family whose base it is comes first, base first. Two refreshes in a row compute the
// families once: the second answers false and keeps the entries.
TEST_F(PageFamilleReelle, DeuxRafraichissementsUnSeulCalcul) {
    const R maison = Nom(kFrancais, "maison");
    maPage.MetsMotResultat(&maison, UniChaine("maison"));
    ASSERT_TRUE(maPage.Rafraichis());
    ASSERT_FALSE(maPage.DonneFamilles().empty());
    const auto* premiere = maPage.DonneFamilles().front().front();
    EXPECT_EQ(U8(premiere->monTexte), "maison") << "la famille dont « maison » est la base, la base en tête";
    EXPECT_EQ(maPage.DonneTitre(UniChaine(), 0),
              InterfaceAnalex::DonneTitreFamille(static_cast<int>(maPage.DonneFamilles().size()),
                                                 maPage.DonneTitreResultat(0), kFrancais));
    maFenetre.appels.clear();
    EXPECT_FALSE(maPage.Rafraichis());
    EXPECT_EQ(maPage.DonneFamilles().front().front(), premiere);
    EXPECT_TRUE(maFenetre.appels.empty());
}

// The picked word outlives the entries it was picked among: a refresh (text size, restored state)
// deletes them, the page keeps its own copy, and the side panel shows it.
TEST_F(PageFamilleReelle, MotSelectionnaySurvitAuRafraichissement) {
    const R maison = Nom(kFrancais, "maison");
    maPage.MetsMotResultat(&maison, UniChaine("maison"));
    ASSERT_TRUE(maPage.Rafraichis());
    ASSERT_FALSE(maPage.DonneListeResultats()->empty());
    const CtrlDictionnaires::MotResultat* entree = maPage.DonneListeResultats()->back();
    const std::string mot = U8(entree->monMotResultat->DonneMot());
    maPage.MetsSelection(entree->monMotResultat, entree->monTexte);
    EXPECT_NE(maPage.DonneMotSelectionnay(), entree->monMotResultat) << "une copie, pas l'entrée de la liste";
    EXPECT_EQ(U8(monPanneau.DonneMotCourant()), mot);
    maPage.MarqueARafraichir();
    ASSERT_TRUE(maPage.Rafraichis());
    ASSERT_NE(maPage.DonneMotSelectionnay(), nullptr);
    EXPECT_EQ(U8(maPage.DonneMotSelectionnay()->DonneMot()), mot);
    // Nothing picked: the panel shows the page's word; a new word forgets the pick.
    maPage.MetsSelection(nullptr, UniChaine());
    EXPECT_EQ(U8(monPanneau.DonneMotCourant()), "maison");
    maPage.MetsMotResultat(&maison, UniChaine("maison"));
    EXPECT_EQ(maPage.DonneMotSelectionnay(), nullptr);
}

// Without a word the families stay empty and the window still redisplays.
TEST_F(PageFamilleReelle, SansMotFamillesVides) {
    maPage.MetsMotResultat(nullptr, UniChaine());
    EXPECT_EQ(maPage.DonneNbResultats(), 0);
    maPage.MarqueARafraichir();
    ASSERT_TRUE(maPage.Rafraichis());
    EXPECT_TRUE(maPage.DonneFamilles().empty());
    EXPECT_EQ(maFenetre.appels.back(), "DemandeReaffichage:6");
}

// ---- States

// A new EtatFamille starts at 0; a saved one without its index reads -1; both keys go round.
TEST(EtatFamilleEssai, IndexManquantLuMoinsUn) {
    EXPECT_EQ(EtatFamille().DonneIndexSousArraySelection(), 0);
    boost::property_tree::ptree arbre;
    EtatFamille().Sauvegarde(arbre);
    arbre.erase("EtatFamille");
    EtatFamille lu;
    lu.Charge(arbre);
    EXPECT_EQ(lu.DonneIndexSousArraySelection(), -1);
    EtatFamille plein;
    plein.MetsIndexSousArraySelection(3);
    plein.MetsChaineRecherche(UniChaine("mais"));
    boost::property_tree::ptree arbre2;
    plein.Sauvegarde(arbre2);
    EtatFamille relu;
    relu.Charge(arbre2);
    EXPECT_EQ(relu.DonneIndexSousArraySelection(), 3);
    EXPECT_EQ(U8(relu.DonneChaineRecherche()), "mais");
}

// Each page makes its own state class and hands it to the window.
TEST(EtatsPagesMots, ChaquePageCreeSaClasse) {
    FenetreNotee fenetre;
    CtrlCitations citations(&fenetre);
    CtrlHistorique historique(&fenetre);
    CtrlFamille famille(&fenetre, nullptr);
    for (CtrlDictionnaires* page : std::vector<CtrlDictionnaires*>{&citations, &historique, &famille}) {
        EtatAbstrait* etat = page->CreeEtat();
        ASSERT_NE(etat, nullptr);
        const bool attendu = page == &citations   ? dynamic_cast<EtatCitations*>(etat) != nullptr
                             : page == &historique ? dynamic_cast<EtatHistorique*>(etat) != nullptr
                                                   : dynamic_cast<EtatFamille*>(etat) != nullptr;
        EXPECT_TRUE(attendu) << page->DonneTypeDictionnaire();
        etat->Relache();
    }
    EXPECT_EQ(fenetre.appels, (std::vector<std::string>{"ProduitEtat:8", "ProduitEtat:9", "ProduitEtat:6"}));
}

} // namespace essai_pages_mots

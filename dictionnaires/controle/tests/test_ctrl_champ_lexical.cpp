// The lexical-field page: its results and the selected word, its states and their older text form,
// and the cloud-navigation histories: one per search, moves and returns, refused links, the limit of
// 30 kept across a relaunch, clearing, and settings texts that are damaged or hold "|" and ":".

#include "PagesEssai.h"

#include "AnalexEssai.h"
#include "application/PrefsMacCocoa.h"
#include "application/ReglagesQuillane.h"
#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatChampLexical.h"
#include "fondation/SerialisationEtat.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/XMLGenerateurChampLexical.h"

#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace essai_ctrl_champ_lexical {

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::U8;
using R = InterfaceAnalex_MotResultat;
using G = XMLGenerateurChampLexical;

// The text given is used for both word arguments and the category is fixed at "nom", so two words
// built here differ only by their text and entry number.
R Mot(const char* mot, std::int32_t entree) {
    return R(kFrancais, UniChaine::DepuisUTF8(mot), UniChaine::DepuisUTF8(mot), UniChaine("nom"), entree, R::kMotNom);
}

// The scripted analyser with a lexical field for every word: two senses, the second with two
// categories.
class AnalexChampLexical : public lexivor::essai::AnalexEssai {
public:
    // The field is the same whatever word is asked for; the word only goes into the results as
    // their own. The strengths are 4, 2, 3 and 1, and the tests compute with the maximum of 4:
    // "logis" comes out at 2/4 = 0.5 and "domestique" at 1/4 = 0.25. Changing a strength here
    // changes those expected values.
    std::unique_ptr<ResultatsChLex> DonneResultatsChLex(const R& mot) const override {
        // The fixed 0 is the degree and valeur the last argument: the page reads them back as 0
        // and 2 for "logis".
        auto entree = [](const char* texte, float force, std::int32_t numero, unsigned valeur) {
            return EntreeChLex(UniChaine::DepuisUTF8(texte), UniChaine(u"nom"), force, Mot(texte, numero), 0, valeur);
        };
        std::vector<SensChLex> sens;
        sens.emplace_back(UniChaineFormatee(UniChaine(u"Nom : demeure")),
                          std::vector<CategorieChLex>{CategorieChLex(UniChaine(u"Noms"),
                                                                     {entree("demeure", 4, 20, 0), entree("logis", 2, 21, 2)})});
        sens.emplace_back(UniChaineFormatee(UniChaine(u"Nom : famille")),
                          std::vector<CategorieChLex>{CategorieChLex(UniChaine(u"Noms"), {entree("famille", 3, 22, 1)}),
                                                      CategorieChLex(UniChaine(u"Adjectifs"), {entree("domestique", 1, 23, 0)})});
        return std::make_unique<ResultatsChLex>(kFrancais, mot.DonneMot(), std::move(sens));
    }
    // Gives the counts without building the results, so they must be kept in step by hand with
    // DonneResultatsChLex: two senses, and 2 + 1 + 1 = 4 entries. The number of senses leaves
    // through the reference, the number of entries as the return value.
    int DonneNbResultatsChLex(const R&, int& sens) const override {
        sens = 2;
        return 4;
    }
};

// The application: the states shown (one reference each) and the settings.
class AppliNotee : public LiensAppliDictionnaires {
public:
    explicit AppliNotee(Prefs* prefs) : mesPrefs(prefs) {}
    // Gives back the reference taken for each recorded state in AfficheEtatDictionnaires. The
    // application belongs to the page, so the recorded states go when the page does.
    ~AppliNotee() override {
        for (EtatAbstrait* etat : etatsMontres)
            etat->Relache();
    }
    // Records the state without showing it on the page; a test that wants the page to move calls
    // Montre afterwards. The reference is taken so that the state can still be read once the page
    // has finished with it.
    void AfficheEtatDictionnaires(EtatAbstrait* etat, bool) override {
        etat->Retiens();
        etatsMontres.push_back(etat);
    }
    Prefs* DonnePrefs() override { return mesPrefs; }
    // Null when no state was shown, and also when the last one is not a lexical-field state, so
    // callers check it before following it.
    EtatChampLexical* Dernier() const {
        return etatsMontres.empty() ? nullptr : dynamic_cast<EtatChampLexical*>(etatsMontres.back());
    }

    // Oldest first. The tests compare its size before and after a link or a button to tell whether
    // anything was shown.
    std::vector<EtatAbstrait*> etatsMontres;

private:
    // Not owned: the fixture holds the settings and must keep them alive longer than the page that
    // owns this application.
    Prefs* mesPrefs;
};

// The navigation histories are static in CtrlChampLexical, shared by the pages and not held by one
// of them. A test therefore has to leave them empty for the next, which TearDown does, while each
// test gets its own folder, settings and page.
class PageChampLexical : public ::testing::Test {
protected:
    void SetUp() override {
        // A static flag, which outlives the test; TearDown sets it back to false.
        ReglagesLinguistiques::MetsReglagesInitialises(true);
        // One folder for each test, named after it and emptied first, so that histories saved by
        // an earlier run are not read back as this one's.
        monDossier = std::filesystem::path(QUILLANE_DOSSIER_ESSAIS_OUVRAGES) /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(monDossier);
        std::filesystem::create_directories(monDossier);
        monArbre = std::make_unique<ReglagesQuillane>();
        monArbre->AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
        // The order matters from here: the settings take a pointer to monArbre, and the page's
        // application takes a pointer to the settings.
        mesPrefs = NouvellesPrefs();
        maPage = NouvellePage(mesPrefs.get());
    }
    void TearDown() override {
        // The page goes before the settings, since its application holds a bare pointer to them.
        // The histories outlive the page and are cleared on their own, with no settings passed.
        maPage.reset();
        CtrlChampLexical::EffaceHistoriquesNuage(nullptr);
        mesPrefs.reset();
        ReglagesLinguistiques::MetsReglagesInitialises(false);
    }
    // Settings over the test's folder, as read at a launch.
    std::unique_ptr<PrefsMacCocoa> NouvellesPrefs() {
        // Each call points at the same folder, so a second call in a test reads what EcritTout
        // wrote there; that is how a relaunch is played.
        OptionsPrefsMacCocoa options;
        options.dossierPreferences = UniChemin::DepuisNatif(monDossier.string());
        options.cheminReglagesVerrouilles = UniChemin::DepuisNatif((monDossier / "verrouilles.json").string());
        options.nomUtilisateur = "essai";
        options.reglages = monArbre.get();
        options.prefsLing = &monPrefsLing;
        options.brancheStockageLinguistique = false;
        auto prefs = std::make_unique<PrefsMacCocoa>(options);
        prefs->Charge(UniChaine("bibliotheque"));
        return prefs;
    }
    // A page as the program builds it, with the scripted analyser and this test's application; the
    // histories are read from the settings as at construction.
    std::unique_ptr<CtrlChampLexical> NouvellePage(Prefs* prefs) {
        // The page is built with no application, so its settings cannot be reached at that point.
        // The histories are loaded by hand at the end, once the analyser that reads their words
        // and the application that gives the settings are both in place.
        auto page = std::make_unique<CtrlChampLexical>(&maFenetre, nullptr);
        page->MetsAnalyseur(std::make_unique<AnalexChampLexical>());
        auto appli = std::make_unique<AppliNotee>(prefs);
        // Kept before the move hands the application to the page. The pointer holds good only
        // while this page lives, and a new page replaces it.
        monAppli = appli.get();
        page->MetsLiensAppli(std::move(appli));
        page->ChargeHistoriquesNuage();
        return page;
    }
    // A search, as the window gives it.
    void Cherche(const R& mot) { maPage->MetsMotResultat(&mot, mot.DonneMot()); }
    // The window showing a state: its word, then the state.
    void Montre(const EtatChampLexical* etat) {
        // A fatal assertion in a helper leaves the helper only: the calling test carries on after
        // a null state, with the page unchanged.
        ASSERT_NE(etat, nullptr);
        // The word must come first. Setting a word counts as a search and gives the page a new
        // history identifier and index 0; restoring the state then puts back the identifier and
        // index it carries. In the other order each click would end in a fresh history.
        maPage->MetsMotResultat(etat->DonneMotResultat(), UniChaine());
        maPage->RetablisEtat(etat);
    }
    // A click on a word of the cloud, and the state it shows.
    bool Clique(const R& mot) {
        // The number of states shown decides whether the page moves, not the returned value: a
        // link may be accepted and still show nothing, as one with several arguments does.
        const std::size_t avant = monAppli->etatsMontres.size();
        const bool traite = maPage->TraiteLien(G::DonneLienMot(mot));
        if (monAppli->etatsMontres.size() > avant)
            Montre(monAppli->Dernier());
        return traite;
    }
    // Lists the words as the page's buttons name them. Entries without a word are left out, so the
    // list can be shorter than DonneNbEtatsHistorique.
    std::vector<std::string> MotsHistorique() {
        std::vector<std::string> mots;
        for (const auto& mot : maPage->DonneMotsHistorique())
            mots.push_back(U8(mot->DonneMot()));
        return mots;
    }

    std::filesystem::path monDossier;
    PrefsLingPub monPrefsLing;
    std::unique_ptr<ReglagesQuillane> monArbre;
    std::unique_ptr<PrefsMacCocoa> mesPrefs;
    FenetreNotee maFenetre;
    AppliNotee* monAppli = nullptr;
    std::unique_ptr<CtrlChampLexical> maPage;
    // The words b, c and d have the text and entry number of the analyser's entries "demeure" 20,
    // "logis" 21 and "famille" 22; a, the word usually searched, is not in its own field.
    const R a = Mot("maison", 10), b = Mot("demeure", 20), c = Mot("logis", 21), d = Mot("famille", 22);
};

// ---------------------------------------------------------------------------------------------------
// The page

TEST_F(PageChampLexical, TypeNomEtTitre) {
    EXPECT_EQ(maPage->DonneTypeDictionnaire(), 14);
    Cherche(a);
    EXPECT_EQ(maPage->DonneNbResultats(), 4);
    EXPECT_TRUE(maPage->DonneOptionNom());
    EXPECT_EQ(U8(maPage->DonneNomOuvrage(2)), U8(InterfaceAnalex::DonneNomOuvrage(6, 2, true, kLangueIndefinie)));
    // With 1 the word goes into the title between bold tags, with 0 it goes in plain.
    EXPECT_EQ(U8(maPage->DonneTitre(UniChaine(u"maison"), 1)),
              U8(InterfaceAnalex::DonneTitreOuvrage(6, -1, UniChaine(u"<b>maison</b>"), kLangueIndefinie)));
    EXPECT_EQ(U8(maPage->DonneTitre(UniChaine(u"maison"), 0)),
              U8(InterfaceAnalex::DonneTitreOuvrage(6, -1, UniChaine(u"maison"), kLangueIndefinie)));
    // A null word is a valid input. The refresh still reports work done, since the word changed,
    // but it leaves null results, and the cloud's XML is then an empty string instead of a
    // document without words.
    maPage->MetsMotResultat(nullptr, UniChaine());
    EXPECT_EQ(maPage->DonneNbResultats(), 0);
    EXPECT_FALSE(maPage->DonneOptionNom());
    ASSERT_TRUE(maPage->Rafraichis());
    EXPECT_EQ(maPage->DonneResultats(), nullptr);
    EXPECT_TRUE(maPage->DonneXMLNuage(100, 100, 1).EstVide());
}

// The results of the page, the rows' texts and strengths, the filters and the sort.
TEST_F(PageChampLexical, ResultatsEtLignes) {
    Cherche(a);
    ASSERT_TRUE(maPage->Rafraichis());
    // The second call returns false because nothing has changed since the first; a new word or
    // MarqueARafraichir makes the next one return true.
    EXPECT_FALSE(maPage->Rafraichis());
    ASSERT_NE(maPage->DonneResultats(), nullptr);
    EXPECT_EQ(maPage->DonneForceMax(), 4.f);
    const auto& sens = maPage->DonneResultats()->DonneSens();
    const EntreeChLex& logis = sens[0].DonneCategories()[0].DonneEntrees()[1];
    UniChaine mot, categorie;
    float force = -1;
    maPage->DonneAttributsMot(logis, mot, categorie, force);
    EXPECT_EQ(U8(mot), "logis");
    EXPECT_EQ(U8(categorie), "nom");
    // The strength given to a row is relative to the strongest entry of the field: 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(force, 0.5f);
    EXPECT_EQ(maPage->DonneValeur(logis), 2);
    EXPECT_EQ(maPage->DonneDegre(logis), 0);
    EXPECT_EQ(maPage->DonneSensFiltre(), (std::vector<UniChaine>{UniChaine(u"Nom : demeure"), UniChaine(u"Nom : famille")}));
    // The category list holds one leading item and then the categories of the selected sense. The
    // first sense has one category, hence 2; the second has two, hence 3, with "Adjectifs" at
    // index 2. A sense index out of range, 9 here, leaves the leading item alone.
    EXPECT_EQ(maPage->DonneCategoriesFiltre().size(), 2u);
    maPage->monIndexSelectionSens = 1;
    const auto categories = maPage->DonneCategoriesFiltre();
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(U8(categories[2]), "Adjectifs");
    maPage->monIndexSelectionSens = 9;
    EXPECT_EQ(maPage->DonneCategoriesFiltre().size(), 1u);

    const EntreeChLex& demeure = sens[0].DonneCategories()[0].DonneEntrees()[0];
    using C = CtrlChampLexical;
    // "demeure" sorts before "logis" and the descending order turns the sign round. By strength 4
    // is compared with 2, so the result is positive, and the two entries share the category "nom",
    // which gives 0.
    EXPECT_LT(C::CompareMots(demeure, logis, C::kCompareMot, 1), 0);
    EXPECT_GT(C::CompareMots(demeure, logis, C::kCompareMot, C::kOrdreDescendant), 0);
    EXPECT_GT(C::CompareMots(demeure, logis, C::kCompareForce, 1), 0);
    EXPECT_EQ(C::CompareMots(demeure, logis, C::kCompareCategorie, 1), 0);
    EXPECT_EQ(C::CompareMots(demeure, logis, 2, 1), 0);

    UniChaine texte;
    // The selection's text follows the capital of the searched word, so "logis" becomes "Logis";
    // with no entry given, the searched word itself is returned. No refresh may come between, as
    // it would replace the results that logis refers to.
    const R capitale = Mot("Maison", 10);
    Cherche(capitale);
    maPage->DonneTexteSelection(&logis, texte);
    EXPECT_EQ(U8(texte), "Logis");
    maPage->DonneTexteSelection(nullptr, texte);
    EXPECT_EQ(U8(texte), "Maison");
}

// A refresh replaces the results the selected word points into: the selection goes with them.
TEST_F(PageChampLexical, RafraichirOublieLeMotSelectionne) {
    Cherche(a);
    ASSERT_TRUE(maPage->Rafraichis());
    // Points into results owned by the page. After the second refresh it must no longer be read,
    // which is why the page drops its own copy of the pointer; the selection's text is a separate
    // string and stays.
    const R* choisi = maPage->DonneResultats()->DonneSens()[0].DonneCategories()[0].DonneEntrees()[0].DonneMotResultat();
    maPage->MetsSelection(choisi, UniChaine(u"demeure"));
    EXPECT_EQ(maPage->DonneMotSelectionnay(), choisi);
    maPage->MarqueARafraichir();
    ASSERT_TRUE(maPage->Rafraichis());
    EXPECT_EQ(maPage->DonneMotSelectionnay(), nullptr);
    EXPECT_EQ(U8(maPage->DonneSelection()), "demeure");
}

// The cloud's XML is the generator's over the page's fields.
TEST_F(PageChampLexical, XMLNuage) {
    Cherche(a);
    maPage->Rafraichis();
    // Sense 1 is "famille", and category 2 is "Adjectifs" because index 0 is the leading item of
    // the filter. Only "domestique" passes. Its strength is still measured against the whole
    // field, 1 / 4 = 0.250, and not against the strongest word of its sense, which would give 1 /
    // 3.
    maPage->monNuageMaximisay = true;
    maPage->monIndexSelectionSens = 1;
    maPage->monIndexFiltreCategorie = 2;
    const std::string xml = U8(maPage->DonneXMLNuage(300, 200, 1.25));
    EXPECT_NE(xml.find("maximise=\"oui\""), std::string::npos);
    EXPECT_NE(xml.find(">domestique</mot>"), std::string::npos);
    EXPECT_EQ(xml.find(">famille</mot>"), std::string::npos);
    EXPECT_NE(xml.find("force=\"0.250\""), std::string::npos);
}

// ---------------------------------------------------------------------------------------------------
// States

TEST_F(PageChampLexical, EtatCreeRetabliEtRelu) {
    EnregistreEtatsDictionnaires();
    Cherche(a);
    // The fields get values away from their resting state, so that one lost on the way through the
    // text shows up in the comparisons below.
    maPage->monNuageMaximisay = true;
    maPage->monIndexSelectionSens = 1;
    maPage->maChaineRecherche = UniChaine(u"log");
    maPage->monDegreRecherche = 4;
    maPage->maValeurRecherche = 2;
    maPage->monIndexFiltreCategorie = 2;
    maPage->monIndexHistoriqueNavigationNuage = 3;
    EtatAbstrait* etat = maPage->CreeEtat();
    EXPECT_EQ(maFenetre.appels.back(), "ProduitEtat:14");
    etat->MetsTypeDictionnaire(14);
    EtatAbstrait* relu = DeserialiseEtat(SerialiseEtat(*etat));
    auto* champ = dynamic_cast<EtatChampLexical*>(relu);
    ASSERT_NE(champ, nullptr);
    EXPECT_TRUE(champ->monNuageMaximisay);
    EXPECT_EQ(champ->monIndexSelectionSens, 1);
    EXPECT_EQ(U8(champ->maChaineRecherche), "log");
    EXPECT_EQ(champ->monDegreRecherche, 4);
    EXPECT_EQ(champ->maValeurRecherche, 2);
    EXPECT_EQ(champ->monIndexFiltreCategorie, 2u);
    EXPECT_EQ(champ->monIndexHistoriqueNavigationNuage, 3u);
    EXPECT_EQ(champ->monIdentificateurHistoriqueNavigationNuage, maPage->monIdentificateurHistoriqueNavigationNuage);

    // A new search changes the page's history identifier, so the one found after RetablisEtat can
    // only come from the state.
    Cherche(b);
    maPage->RetablisEtat(relu);
    EXPECT_TRUE(maPage->monNuageMaximisay);
    EXPECT_EQ(maPage->monIndexFiltreCategorie, 2u);
    EXPECT_EQ(maPage->monIdentificateurHistoriqueNavigationNuage, champ->monIdentificateurHistoriqueNavigationNuage);
    EXPECT_EQ(maFenetre.appels.back(), "RetablitEtat:14");
    // Another kind of state empties the outline's filter only.
    EtatAbstrait autre;
    maPage->RetablisEtat(&autre);
    EXPECT_TRUE(maPage->maChaineRecherche.EstVide());
    EXPECT_EQ(maPage->monDegreRecherche, 0u);
    EXPECT_EQ(maPage->maValeurRecherche, 0u);
    EXPECT_TRUE(maPage->monNuageMaximisay);
    // Both states are reference counted and belong to the test: the one created by the page and
    // the one built from the text.
    etat->Relache();
    relu->Relache();
}

// A state saved without the cloud's keys loads not maximised, at 0; a copy clones the word of
// origin and starts its outline empty.
TEST_F(PageChampLexical, EtatSansClesEtCopie) {
    EtatChampLexical sans;
    // Values other than the defaults, to show that loading overwrites them. The absent key gives
    // false, and "x", which is not a number, gives 0 instead of keeping the 5.
    sans.monNuageMaximisay = true;
    sans.monIndexSelectionSens = 5;
    boost::property_tree::ptree arbre;
    arbre.put("EtatChampLexical.IndexSelectionSens", "x");
    sans.Charge(arbre);
    EXPECT_FALSE(sans.monNuageMaximisay);
    EXPECT_EQ(sans.monIndexSelectionSens, 0);

    EtatChampLexical etat;
    etat.MetsMotOrigine(a.Clone());
    etat.monEtatOutline.MetsIndexSelection(4);
    etat.maChaineRecherche = UniChaine(u"x");
    // The word of origin is equal but at another address, so neither state depends on the other's
    // lifetime. The outline's selection goes from 4 to -1 in the copy, while the search text is
    // carried over.
    const EtatChampLexical copie(etat);
    ASSERT_NE(copie.DonneMotOrigine(), nullptr);
    EXPECT_NE(copie.DonneMotOrigine(), etat.DonneMotOrigine());
    EXPECT_EQ(*copie.DonneMotOrigine(), a);
    EXPECT_EQ(copie.monEtatOutline.DonneIndexSelection(), -1);
    EXPECT_EQ(U8(copie.maChaineRecherche), "x");
}

// The older text form: five parts, or nothing changes.
TEST_F(PageChampLexical, DeserialiseOptions) {
    // The expected fields stand in the order of the text's parts: maximised, sense, search text,
    // value, degree.
    struct Cas {
        const char* texte;
        bool maximise;
        int sens;
        const char* chaine;
        int valeur;
        int degre;
    };
    // An empty part still counts, so "0|0||0|0" has its five. Only "1" means maximised: the "2" of
    // the third case gives false. Four parts, six parts or an empty text leave the starting values
    // set below untouched.
    for (const Cas& cas : {Cas{"1|2|abc|1|8", true, 2, "abc", 1, 8}, Cas{"0|0||0|0", false, 0, "", 0, 0},
                           Cas{"2|1|x|2|4", false, 1, "x", 2, 4}, Cas{"1|2|abc|1", true, 7, "avant", 9, 9},
                           Cas{"1|2|abc|1|8|9", true, 7, "avant", 9, 9}, Cas{"", true, 7, "avant", 9, 9}}) {
        EtatChampLexical etat;
        etat.monNuageMaximisay = true;
        etat.monIndexSelectionSens = 7;
        etat.maChaineRecherche = UniChaine(u"avant");
        etat.maValeurRecherche = 9;
        etat.monDegreRecherche = 9;
        maPage->DeserialiseOptionsEtat(&etat, UniChaine::DepuisUTF8(cas.texte));
        EXPECT_EQ(etat.monNuageMaximisay, cas.maximise) << cas.texte;
        EXPECT_EQ(etat.monIndexSelectionSens, cas.sens) << cas.texte;
        EXPECT_EQ(U8(etat.maChaineRecherche), cas.chaine) << cas.texte;
        EXPECT_EQ(etat.maValeurRecherche, cas.valeur) << cas.texte;
        EXPECT_EQ(etat.monDegreRecherche, cas.degre) << cas.texte;
    }
    EtatAbstrait autre;
    // A state of another kind has none of these fields; the call has to return without touching
    // it.
    maPage->DeserialiseOptionsEtat(&autre, UniChaine(u"1|2|abc|1|8"));
    // Through the stack's reading of the older form: type position 14 is the lexical field.
    essai_ouvrages::OuvragesEssai ouvrages(nullptr, nullptr, nullptr);
    ouvrages.AjouteTreizePages(true);
    ASSERT_NE(dynamic_cast<CtrlChampLexical*>(ouvrages.DonneCtrlDictionnaires(14)), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Cloud navigation

TEST_F(PageChampLexical, ChaqueRechercheUnNouvelHistorique) {
    Cherche(a);
    const std::uint32_t premier = maPage->monIdentificateurHistoriqueNavigationNuage;
    // The same word searched again still opens a new history: the identifier depends on the
    // search, not on the word. The history has no entries until the first move in the cloud.
    Cherche(a);
    EXPECT_NE(maPage->monIdentificateurHistoriqueNavigationNuage, premier);
    EXPECT_EQ(maPage->monIndexHistoriqueNavigationNuage, 0u);
    EXPECT_TRUE(MotsHistorique().empty());
    const std::uint32_t id = maPage->monIdentificateurHistoriqueNavigationNuage;
    ASSERT_TRUE(Clique(b));
    // The first click writes two entries, the word left and the word reached, so the state shown
    // stands at index 1. Its word of origin stays the one searched.
    EXPECT_EQ(CtrlChampLexical::DonneNbEtatsHistorique(id), 2u);
    EXPECT_EQ(MotsHistorique(), (std::vector<std::string>{"maison", "demeure"}));
    const EtatChampLexical* montre = monAppli->Dernier();
    EXPECT_EQ(montre->DonneTypeDictionnaire(), 14u);
    EXPECT_EQ(montre->monIndexHistoriqueNavigationNuage, 1u);
    ASSERT_NE(montre->DonneMotOrigine(), nullptr);
    EXPECT_EQ(*montre->DonneMotOrigine(), a);
    EXPECT_EQ(maPage->monIdentificateurHistoriqueNavigationNuage, id);
}

// A → B → C, back to B, then D: A, B, D. A link to the word shown changes nothing.
TEST_F(PageChampLexical, RetourPuisNouveauMot) {
    Cherche(a);
    ASSERT_TRUE(Clique(b));
    ASSERT_TRUE(Clique(c));
    EXPECT_EQ(MotsHistorique(), (std::vector<std::string>{"maison", "demeure", "logis"}));
    // Set after the entry for "demeure" was recorded, so the true found in the state shown comes
    // from the page as it is now and not from the entry.
    maPage->monNuageMaximisay = true;
    maPage->AfficheEtatHistorique(1);
    EXPECT_TRUE(monAppli->Dernier()->monNuageMaximisay);
    EXPECT_EQ(monAppli->Dernier()->monIndexHistoriqueNavigationNuage, 1u);
    // AfficheEtatHistorique only hands the state to the application. The page stands at index 1
    // once the state is restored, and the next click then cuts what follows that index: "logis"
    // goes and "famille" takes its place.
    Montre(monAppli->Dernier());
    ASSERT_TRUE(Clique(d));
    EXPECT_EQ(MotsHistorique(), (std::vector<std::string>{"maison", "demeure", "famille"}));
    const std::size_t montres = monAppli->etatsMontres.size();
    EXPECT_FALSE(Clique(d));
    EXPECT_EQ(monAppli->etatsMontres.size(), montres);
    EXPECT_EQ(MotsHistorique(), (std::vector<std::string>{"maison", "demeure", "famille"}));
    // Three entries have indices 0 to 2, so 3 is out of range and shows nothing.
    maPage->AfficheEtatHistorique(3);
    EXPECT_EQ(monAppli->etatsMontres.size(), montres);
    // A link of several arguments is taken and ignored.
    EXPECT_TRUE(maPage->TraiteLien(UniChaine(u"chlex-mot_a_b")));
    EXPECT_EQ(monAppli->etatsMontres.size(), montres);
}

// A word the engine cannot resolve is refused like an empty one: the history keeps no entry without a
// word, and each button opens its own entry.
TEST_F(PageChampLexical, LienIrresolubleRefuse) {
    Cherche(a);
    ASSERT_TRUE(Clique(b));
    const std::size_t montres = monAppli->etatsMontres.size();
    // The refusal comes before the history is touched: it still has 2 entries, and the next valid
    // click lands at index 2 with no gap.
    EXPECT_FALSE(maPage->TraiteLien(UniChaine(u"chlex-mot_XYZ")));
    EXPECT_EQ(monAppli->etatsMontres.size(), montres);
    EXPECT_EQ(CtrlChampLexical::DonneNbEtatsHistorique(maPage->monIdentificateurHistoriqueNavigationNuage), 2u);
    ASSERT_TRUE(Clique(c));
    EXPECT_EQ(MotsHistorique(), (std::vector<std::string>{"maison", "demeure", "logis"}));
    maPage->AfficheEtatHistorique(2);
    ASSERT_NE(monAppli->Dernier()->DonneMotResultat(), nullptr);
    EXPECT_EQ(*monAppli->Dernier()->DonneMotResultat(), c);
}

// A saved history with an entry whose word no longer resolves: the buttons skip it, and the button
// after it opens the entry it names.
TEST_F(PageChampLexical, BoutonsApresUneEntreeSansMot) {
    // Writes the text of one entry; a null word leaves the entry without one, and its place in the
    // history is still recorded.
    auto texteEtat = [](const R* mot, std::uint32_t index) {
        EtatChampLexical etat;
        etat.MetsTypeDictionnaire(14);
        if (mot)
            etat.MetsMotResultat(mot->Clone());
        etat.monIdentificateurHistoriqueNavigationNuage = 77;
        etat.monIndexHistoriqueNavigationNuage = index;
        return SerialiseEtat(etat);
    };
    // The saved form of a history is its identifier, a colon, then its states separated by "|".
    const UniChaine historique = UniChaine(u"77:") + texteEtat(&a, 0) + UniChaine(u"|") + texteEtat(nullptr, 1) +
                                 UniChaine(u"|") + texteEtat(&c, 2);
    CtrlChampLexical::LisHistoriques(UniChaine(u"77"), {historique}, &maPage->DonneAnalyseur());
    EXPECT_EQ(CtrlChampLexical::DonneNbEtatsHistorique(77), 3u);
    // Reading the histories does not move the page, so it is placed on number 77 by hand. The
    // entry without a word counts among the 3 stored but gets no button.
    maPage->monIdentificateurHistoriqueNavigationNuage = 77;
    EXPECT_EQ(MotsHistorique(), (std::vector<std::string>{"maison", "logis"}));
    // The index is that of the button, not of the entry: button 1 is "logis", stored as entry 2.
    // The state shown keeps 2 as its place.
    maPage->AfficheEtatHistorique(1);
    ASSERT_NE(monAppli->Dernier(), nullptr);
    ASSERT_NE(monAppli->Dernier()->DonneMotResultat(), nullptr);
    EXPECT_EQ(*monAppli->Dernier()->DonneMotResultat(), c);
    // Its place in the history, where a cloud move from it cuts what follows.
    EXPECT_EQ(monAppli->Dernier()->monIndexHistoriqueNavigationNuage, 2u);
}

// 30 histories used, the first used again: the 31st pushes out the least recently used, also when
// the settings were written and read again by a new launch, and the order is saved most recent
// first.
TEST_F(PageChampLexical, TrenteHistoriquesEtRelance) {
    std::vector<std::uint32_t> ids;
    std::vector<EtatChampLexical*> premiers;
    // Each round makes one history: the search gives a new identifier, the click gives it entries,
    // and MetsHistoriqueEnTete puts it first. After the loop the order runs from ids[29] down to
    // ids[0].
    for (int i = 0; i < 30; ++i) {
        Cherche(a);
        ASSERT_TRUE(Clique(b));
        ids.push_back(maPage->monIdentificateurHistoriqueNavigationNuage);
        maPage->MetsHistoriqueEnTete();
    }
    EXPECT_EQ(CtrlChampLexical::DonneOrdreHistoriques().size(), 30u);
    // Back to the first search's history.
    EtatChampLexical retour;
    // An identifier and an index are enough to bring the page back to a history; the state needs
    // no word for that.
    retour.monIdentificateurHistoriqueNavigationNuage = ids[0];
    retour.monIndexHistoriqueNavigationNuage = 1;
    maPage->RetablisEtat(&retour);
    maPage->MetsHistoriqueEnTete();
    // Using ids[0] again moves it from last to first, so the order becomes ids[0], ids[29],
    // ids[28] and so on to ids[1], now the least recently used.
    std::vector<std::uint32_t> attendu{ids[0]};
    for (int i = 29; i >= 1; --i)
        attendu.push_back(ids[static_cast<std::size_t>(i)]);
    EXPECT_EQ(CtrlChampLexical::DonneOrdreHistoriques(), attendu);
    std::vector<UniChaine> textes;
    for (const std::uint32_t id : attendu)
        textes.push_back(UniChaine::DepuisNombre(id));
    EXPECT_EQ(U8(mesPrefs->DonneBibliotheque().ordreHistoriquesNavigationNuageChLex),
              U8(UniChaine::Joindre(textes, u'|')));

    // A relaunch: the settings written, read by new settings and a new page.
    ASSERT_TRUE(mesPrefs->EcritTout());
    // The page is destroyed before the settings are replaced, because its application still points
    // to the old ones.
    maPage.reset();
    mesPrefs = NouvellesPrefs();
    maPage = NouvellePage(mesPrefs.get());
    EXPECT_EQ(CtrlChampLexical::DonneOrdreHistoriques(), attendu);
    EXPECT_EQ(CtrlChampLexical::DonneNbEtatsHistorique(ids[5]), 2u);

    Cherche(a);
    ASSERT_TRUE(Clique(b));
    maPage->MetsHistoriqueEnTete();
    EXPECT_EQ(CtrlChampLexical::DonneOrdreHistoriques().size(), 30u);
    // The one pushed out is ids[1], not ids[0]: age is counted from the last use, not from
    // creation, and the relaunch has kept that order.
    EXPECT_FALSE(CtrlChampLexical::ContientHistorique(ids[1]));
    EXPECT_TRUE(CtrlChampLexical::ContientHistorique(ids[0]));
    EXPECT_EQ(CtrlChampLexical::DonneOrdreHistoriques().front(), maPage->monIdentificateurHistoriqueNavigationNuage);
}

// Clearing with settings given empties both the histories in memory and their saved texts. Writing
// and then reading through new settings shows that nothing is left in the folder either.
TEST_F(PageChampLexical, EffacerLesHistoriques) {
    Cherche(a);
    ASSERT_TRUE(Clique(b));
    maPage->MetsHistoriqueEnTete();
    EXPECT_FALSE(mesPrefs->DonneBibliotheque().historiquesNavigationNuage.empty());
    CtrlChampLexical::EffaceHistoriquesNuage(mesPrefs.get());
    EXPECT_TRUE(CtrlChampLexical::DonneOrdreHistoriques().empty());
    EXPECT_TRUE(MotsHistorique().empty());
    ASSERT_TRUE(mesPrefs->EcritTout());
    auto relues = NouvellesPrefs();
    EXPECT_TRUE(relues->DonneBibliotheque().ordreHistoriquesNavigationNuageChLex.EstVide());
    EXPECT_TRUE(relues->DonneBibliotheque().historiquesNavigationNuage.empty());
}

// ":" and "|" in a state's texts: the history survives a reload, its filter text whole.
TEST_F(PageChampLexical, DeuxPointsEtBarreDansLesTextes) {
    Cherche(a);
    // Set before the click, so that the text is recorded in entry 0, the page being left.
    maPage->maChaineRecherche = UniChaine(u"a|b:c");
    ASSERT_TRUE(Clique(b));
    const std::uint32_t id = maPage->monIdentificateurHistoriqueNavigationNuage;
    UniChaine ordre;
    std::vector<UniChaine> historiques;
    // A round trip through the two texts alone, with no file. A "|" of the filter text taken for a
    // separator would cut the state in two, and the count of 2 below would not hold.
    CtrlChampLexical::EcrisHistoriques(ordre, historiques);
    CtrlChampLexical::LisHistoriques(ordre, historiques, &maPage->DonneAnalyseur());
    ASSERT_EQ(CtrlChampLexical::DonneNbEtatsHistorique(id), 2u);
    maPage->monIndexHistoriqueNavigationNuage = 0;
    maPage->AfficheEtatHistorique(0);
    EXPECT_EQ(U8(monAppli->Dernier()->maChaineRecherche), "a|b:c");
    EXPECT_EQ(*monAppli->Dernier()->DonneMotResultat(), a);
}

// Texts written before: ascending order and no "|" to protect; and the identifier in either form.
TEST_F(PageChampLexical, TextesDAvant) {
    EtatChampLexical etat;
    etat.MetsTypeDictionnaire(14);
    etat.MetsMotResultat(a.Clone());
    const UniChaine xml = SerialiseEtat(etat);
    // "-1" and "4294967295" are the same 32-bit identifier, written signed and unsigned (2^32 -
    // 1), and must meet. The histories are listed here in the opposite order to the order text,
    // which is the one that decides.
    CtrlChampLexical::LisHistoriques(UniChaine(u"5|4294967295"),
                                     {UniChaine(u"-1:") + xml + UniChaine(u"|") + xml, UniChaine(u"5:") + xml},
                                     &maPage->DonneAnalyseur());
    EXPECT_EQ(CtrlChampLexical::DonneOrdreHistoriques(), (std::vector<std::uint32_t>{5, 4294967295u}));
    EXPECT_EQ(CtrlChampLexical::DonneNbEtatsHistorique(4294967295u), 2u);
}

// Settings texts are outside input: random, damaged and truncated ones load as no history.
TEST_F(PageChampLexical, TextesAbimes) {
    Cherche(a);
    // Puts a "|" inside a state's text, so that the cuts below also fall within and around it.
    maPage->maChaineRecherche = UniChaine(u"x|y");
    ASSERT_TRUE(Clique(b));
    ASSERT_TRUE(Clique(c));
    UniChaine ordre;
    std::vector<UniChaine> historiques;
    CtrlChampLexical::EcrisHistoriques(ordre, historiques);
    ASSERT_EQ(historiques.size(), 1u);
    const std::u16string entier(historiques[0].Vue());
    const InterfaceAnalex* analyseur = &maPage->DonneAnalyseur();
    // Tries each strict prefix, from the empty text to the whole less one character. Each reading
    // replaces the histories held before, so a failed one must leave none, even just after a cut
    // that gave a valid shorter history.
    for (std::size_t n = 0; n < entier.size(); ++n) {
        CtrlChampLexical::LisHistoriques(ordre, {UniChaine(entier.substr(0, n))}, analyseur);
        // Cut at a "|", what is left is a shorter history, whole; cut anywhere else, none.
        const bool limite = entier[n] == u'|' || (n > 0 && entier[n - 1] == u'|');
        if (!limite)
            EXPECT_TRUE(CtrlChampLexical::DonneOrdreHistoriques().empty()) << n;
    }
    // The same text serves as order and as history. The cases cover a missing colon, a missing or
    // non-numeric identifier, one beyond 32 bits, an identifier with no state or only empty ones,
    // and states that are not XML or hold no word.
    for (const char16_t* texte : {u"", u":", u"abc", u"12", u"12:", u"12:|||", u"x:<a/>", u"99999999999:<a/>",
                                  u"12:<Version>1</Version>", u"12:<", u"-:<a/>", u"12:notxml"}) {
        CtrlChampLexical::LisHistoriques(UniChaine(texte), {UniChaine(texte)}, analyseur);
        EXPECT_TRUE(CtrlChampLexical::DonneOrdreHistoriques().empty()) << UniChaine(texte).EnUTF8();
    }
    // A fixed seed gives the same 500 texts on each run, so a failure can be reproduced.
    std::mt19937 aleatoire(12345);
    // Rich in digits, separators and markup characters, so that the random texts get past the
    // first checks more often than plain letters would.
    const std::u16string alphabet = u"0123456789-:|<>/= \"&#;aEtVrsion.é";
    for (int i = 0; i < 500; ++i) {
        std::u16string texte(aleatoire() % 80, u' ');
        for (char16_t& c : texte)
            c = alphabet[aleatoire() % alphabet.size()];
        // The second history starts with a valid identifier, "7:", which takes the random text, 0
        // to 79 characters long, as far as the reading of the states.
        CtrlChampLexical::LisHistoriques(UniChaine(texte), {UniChaine(texte), UniChaine(u"7:") + UniChaine(texte)},
                                         analyseur);
        EXPECT_TRUE(CtrlChampLexical::DonneOrdreHistoriques().empty());
    }
}

} // namespace essai_ctrl_champ_lexical

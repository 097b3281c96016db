// The conjugation page: its options through a new word, a state and the phonetics setting, its
// titles, its links (on a stale page too) and the pronouns of a selection; and the page in the stack
// of works.

#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "application/PrefsMacCocoa.h"
#include "application/ReglagesQuillane.h"
#include "dictionnaires/controle/CtrlConjugaison.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatConjugaison.h"
#include "fondation/SerialisationEtat.h"
#include "fondrel/Adaptateur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/XMLGenerateurConjugaisons.h"
#include "lexivor/XMLGenerateurDefinitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using essai_ouvrages::OuvragesEssai;
using essai_ouvrages::U8;
using R = InterfaceAnalex_MotResultat;
using X = XMLGenerateurConjugaisons;
using namespace lexivor;

namespace essai_ctrl_conjugaison {

R Verbe(eLangue langue, const char* mot, const char* lemme, std::int32_t entree) {
    return R(langue, UniChaine::DepuisUTF8(mot), UniChaine::DepuisUTF8(lemme), UniChaine("verbe"), entree,
             R::kMotVerbe);
}

// name=value for each option, in name order.
std::string TexteOptions(const OptionsConjugaison& options) {
    std::string texte;
    OptionsConjugaison::IterateurConst it(options);
    while (it.Prochain())
        texte += (texte.empty() ? "" : " ") + it.Clef().EnUTF8() + "=" + std::to_string(it.Valeur());
    return texte;
}

TEST(ConjugaisonPronoms, DeveloppePronoms) {
    const std::pair<const char*, const char*> cas[] = {
        {"ns", "nous"},
        {"vs", "vous"},
        {"ns aimons", "nous aimons"},
        {"que vs aimiez", "que vous aimiez"},
        {"que ns aimions et que vs aimiez", "que nous aimions et que vous aimiez"},
        {"cons", "cons"},
        {"nsa", "nsa"},
        {"que vsb", "que vsb"},
        {"transports ns", "transports ns"},
        {"", ""},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(U8(CtrlConjugaison::DeveloppePronoms(UniChaine::DepuisUTF8(texte))), attendu) << texte;
}

class PageConjugaison : public ::testing::Test {
protected:
    PageConjugaison() { maPage.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels)); }

    FenetreNotee maFenetre;
    CtrlConjugaison maPage{&maFenetre};
    std::vector<std::string> mesAppels;
};

// Without a setting phonetics are off; a new word takes the options of the verb before it away and
// keeps the others; the selection is kept with its pronouns spelled out.
TEST_F(PageConjugaison, UnNouveauMotRetireLesOptionsDuVerbe) {
    EXPECT_EQ(TexteOptions(maPage.DonneOptions()), "afficherPhonetique=0 variantePhonetique=0");
    EtatConjugaison etat;
    OptionsConjugaison options;
    for (const UniChaine* nom : {&kOptionConjugaisonAfficherPhonetique, &kOptionConjugaisonVariantePhonetique,
                                 &kOptionConjugaisonEstFormePronominale, &kOptionConjugaisonAuxiliaireAvecFocus,
                                 &kOptionConjugaisonAuxiliaireCourant,
                                 &kOptionConjugaisonMasqueOptionAccordAvecAvoir,
                                 &kOptionConjugaisonMasqueOptionAccordAvecEtre})
        options[*nom] = 1;
    etat.MetsOptions(options);
    maPage.RetablisEtat(&etat);
    ASSERT_EQ(TexteOptions(maPage.DonneOptions()),
              "afficherPhonetique=1 auxiliaireAvecFocus=1 auxiliaireCourant=1 estFormePronominale=1 "
              "masqueAccordAvecAvoir=1 masqueAccordAvecEtre=1 variantePhonetique=1");

    const R go = Verbe(kAnglais, "go", "go", 40);
    maFenetre.appels.clear();
    maPage.MetsMotResultat(&go, UniChaine("go"));
    EXPECT_EQ(TexteOptions(maPage.DonneOptions()), "afficherPhonetique=1 auxiliaireAvecFocus=1 variantePhonetique=1");
    EXPECT_EQ(maPage.DonneNbResultats(), 1);
    EXPECT_TRUE(maPage.EstARafraichir());
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"InitialiseOptions:13"}));

    maPage.MetsSelection(nullptr, UniChaine("vs allez"));
    EXPECT_EQ(U8(maPage.DonneSelection()), "vous allez");
}

// The definitions page opens the conjugation with the pronominal form: the result title says so.
TEST_F(PageConjugaison, EtatDesDefinitionsFormePronominale) {
    const R leve = Verbe(kFrancais, "lève", "lever", 51);
    maPage.MetsMotResultat(&leve, UniChaine("lève"));
    EtatConjugaison etat;
    OptionsConjugaison options;
    options[kOptionConjugaisonEstFormePronominale] = 1;
    options[kOptionConjugaisonAuxiliaireAvecFocus] = 2;
    etat.MetsOptions(options);
    maFenetre.appels.clear();
    maPage.RetablisEtat(&etat);
    EXPECT_EQ(U8(maPage.DonneTitreResultat(1)), "<b>se lever</b>, verbe");
    EXPECT_EQ(U8(maPage.DonneTitreResultat(0)), "lever, verbe");
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"RetablitEtat:13"}));

    // The state made back holds the options.
    EtatAbstrait* cree = maPage.CreeEtat();
    ASSERT_NE(dynamic_cast<EtatConjugaison*>(cree), nullptr);
    EXPECT_TRUE(OptionsSontEquivalentes(static_cast<EtatConjugaison*>(cree)->DonneOptions(), maPage.DonneOptions()));
    cree->Relache();
}

// An English verb: the page, its titles, the state's work name; a noun gives none of it.
TEST_F(PageConjugaison, PageTitresEtNomDOuvrage) {
    maPage.MetsLangue(kAnglais);
    const R go = Verbe(kAnglais, "went", "go", 40);
    maPage.MetsMotResultat(&go, UniChaine("went"));
    maFenetre.appels.clear();
    ASSERT_TRUE(maPage.Rafraichis());
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"DemandeReaffichage:13"}));
    EXPECT_NE(U8(maPage.DonneXML()).find("<forme pronom=\"he/she/it\">went</forme>"), std::string::npos);
    EXPECT_EQ(U8(maPage.DonneXMLSecondaire()).rfind("<conjugaisons ", 0), 0u);
    EXPECT_FALSE(maPage.Rafraichis()) << "pas marquée";

    const std::string titre1 = U8(maPage.DonneTitre(UniChaine(), 1));
    const std::string titre2 = U8(maPage.DonneTitre(UniChaine(), 2));
    EXPECT_NE(titre1.find("<b>go</b>, verbe"), std::string::npos) << titre1;
    EXPECT_EQ(titre2, titre1 + ", verbe irrégulier");
    EXPECT_EQ(U8(maPage.DonneNomOuvrageComplet()), U8(maPage.DonneNomOuvrage(-1)) + " (anglais)");
    EtatAbstrait* etat = maPage.CreeEtat();
    EXPECT_EQ(U8(etat->DonneOuvrage()), U8(maPage.DonneNomOuvrageComplet()));
    etat->Relache();

    // The short display.
    maPage.MetsSecondaire(true);
    EXPECT_FALSE(maPage.EstSecondaire());
    maPage.MarqueARafraichir();
    ASSERT_TRUE(maPage.Rafraichis());
    EXPECT_NE(U8(maPage.DonneXML()).find("<forme pronom=\"he/she/it\">went</forme>"), std::string::npos);

    const R table(kAnglais, UniChaine("table"), UniChaine("table"), UniChaine("nom"), 41, R::kMotNom);
    maPage.MetsMotResultat(&table, UniChaine("table"));
    EXPECT_EQ(maPage.DonneNbResultats(), 0);
    EXPECT_FALSE(maPage.Rafraichis());
    EXPECT_TRUE(maPage.DonneXML().EstVide());
    EXPECT_FALSE(maPage.AUnGenerateur());
    EXPECT_EQ(U8(maPage.DonneTitre(UniChaine(), 2)), U8(maPage.DonneTitre(UniChaine(), 1)));
}

// A stale page has no generator: a click reads no option from its link, the codes still mark and
// answer true, nothing crashes. After a failed Rafraichis (a noun) and after a new word.
TEST_F(PageConjugaison, LienSurPagePerimee) {
    const R table(kAnglais, UniChaine("table"), UniChaine("table"), UniChaine("nom"), 41, R::kMotNom);
    const R go = Verbe(kAnglais, "go", "go", 40);
    const liens::Paires pronominale = {{kOptionConjugaisonEstFormePronominale, UniChaine("1")}};
    struct Cas {
        int code;
        bool marqueeApresEchec; // 103 and 104 redraw at once, and fail again on the noun
    };
    const Cas cas[] = {{X::kLienOptions, false}, {X::kLienMarque, true},   {X::kLienScript, false},
                       {X::kLienVerbe, false},   {X::kLienAffiche, false}, {X::kLienPhonetique, true}};
    for (const bool apresEchec : {true, false}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::to_string(c.code) + (apresEchec ? " après échec" : " après un nouveau mot"));
            if (apresEchec) {
                maPage.MetsMotResultat(&table, UniChaine("table"));
                ASSERT_FALSE(maPage.Rafraichis());
            } else {
                maPage.MetsMotResultat(&go, UniChaine("go"));
                ASSERT_TRUE(maPage.Rafraichis());
                maPage.MetsMotResultat(&go, UniChaine("go"));
            }
            ASSERT_FALSE(maPage.AUnGenerateur());
            const bool phonetique = maPage.DonneAffichePhonetique();
            EXPECT_TRUE(maPage.TraiteLien(X::DonneLien(c.code, pronominale)));
            EXPECT_FALSE(maPage.DonneOptions().Possede(kOptionConjugaisonEstFormePronominale));
            if (apresEchec) {
                EXPECT_EQ(maPage.EstARafraichir(), c.marqueeApresEchec);
            }
            EXPECT_EQ(maPage.DonneAffichePhonetique(), c.code == X::kLienPhonetique ? !phonetique : phonetique);
        }
    }
}

// The script of code 102 comes from a second generator, released once sent.
TEST_F(PageConjugaison, ScriptParUnSecondGenerateurLibere) {
    const R go = Verbe(kAnglais, "go", "go", 40);
    maPage.MetsMotResultat(&go, UniChaine("go"));
    ASSERT_TRUE(maPage.Rafraichis());
    const int avant = X::DonneNombreEnVie();
    maFenetre.appels.clear();
    EXPECT_TRUE(maPage.TraiteLien(X::DonneLien(X::kLienScript)));
    ASSERT_EQ(maFenetre.appels.size(), 1u);
    EXPECT_EQ(maFenetre.appels[0].rfind("ExecuteJavaScript:13:quillaneConjugaison.metsPhonetique(", 0), 0u);
    EXPECT_EQ(X::DonneNombreEnVie(), avant);
}

// The definitions' links: 20 is not followed, 22 shows the personal word, the rest is the base's.
TEST_F(PageConjugaison, LiensDesDefinitions) {
    using D = XMLGenerateurDefinitions;
    const std::tuple<UniChaine, bool, std::vector<std::string>> cas[] = {
        {D::DonneLienSimple(D::kLienRien), false, {}},
        {D::DonneLienMotPerso(UniChaine("m42")), true, {"AfficheMotDicoPerso:m42"}},
        {XMLGenerateurOuvrage::DonneLienSimple(XMLGenerateurOuvrage::kLienInerte), true, {}},
        // A link of no kind of the base is looked up in the page, as the base does.
        {D::DonneLienSimple(D::kLienConjugaison), true, {}},
    };
    for (const auto& [lien, reponse, appels] : cas) {
        SCOPED_TRACE(U8(lien));
        mesAppels.clear();
        EXPECT_EQ(maPage.TraiteLien(lien), reponse);
        EXPECT_EQ(mesAppels, appels);
    }
}

// A restored state that names the phonetic variant redraws the page; the setting is not changed by it.
TEST_F(PageConjugaison, EtatAvecVariantePhonetiqueMarqueLaPage) {
    EtatConjugaison etat;
    OptionsConjugaison options;
    options[kOptionConjugaisonAfficherPhonetique] = 1;
    etat.MetsOptions(options);
    maPage.RetablisEtat(&etat);
    EXPECT_FALSE(maPage.EstARafraichir());
    EXPECT_FALSE(maPage.DonneAffichePhonetique());
    options[kOptionConjugaisonVariantePhonetique] = 1;
    etat.MetsOptions(options);
    maPage.RetablisEtat(&etat);
    EXPECT_TRUE(maPage.EstARafraichir());
}

// ---- The phonetics setting

class PrefsComptees : public PrefsMacCocoa {
public:
    using PrefsMacCocoa::PrefsMacCocoa;
    void MetsValeur(Adaptateur1* adaptateur) override {
        ++ecritures;
        PrefsMacCocoa::MetsValeur(adaptateur);
    }
    int ecritures = 0;
};

class ReglagePhonetique : public PageConjugaison {
protected:
    void SetUp() override { maPage.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels, mesPrefs.get())); }
    // The setting as stored; -1 when absent.
    int Enregistre() {
        bool valeur = false;
        Adaptateur1 racine{UniChaine()};
        racine.AjouteEnfant(new Adaptateur1(UniChaine("bibliotheque")))
            ->AjouteEnfant(new Adaptateur1(UniChaine("conjPhonetique"), &valeur));
        return mesPrefs->DonneValeur(&racine) ? int(valeur) : -1;
    }

    essai_ouvrages::PrefsEssai<PrefsComptees> mesPrefs;
};

TEST_F(ReglagePhonetique, BasculeDeuxFoisEcritDeuxFoisEtRetrouveLesOptions) {
    const std::string depart = TexteOptions(maPage.DonneOptions());
    const UniChaine lien = X::DonneLien(X::kLienPhonetique);
    for (const int attendu : {1, 0}) {
        EXPECT_TRUE(maPage.TraiteLien(lien));
        EXPECT_EQ(Enregistre(), attendu);
        EXPECT_EQ(DonneOptionConjugaison(maPage.DonneOptions(), kOptionConjugaisonAfficherPhonetique), unsigned(attendu));
    }
    EXPECT_EQ(mesPrefs->ecritures, 2);
    EXPECT_EQ(TexteOptions(maPage.DonneOptions()), depart);

    // What is stored is what a page reads.
    ASSERT_TRUE(maPage.TraiteLien(lien));
    CtrlConjugaison autre(nullptr);
    autre.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels, mesPrefs.get()));
    autre.LisReglage();
    autre.InitialiseOptions();
    EXPECT_TRUE(autre.DonneAffichePhonetique());
    EXPECT_EQ(DonneOptionConjugaison(autre.DonneOptions(), kOptionConjugaisonAfficherPhonetique), 1u);
}

// ---- In the stack of works

TEST(ConjugaisonDansLaPile, LaPileCreeLaPageEtSonEtat) {
    EnregistreEtatsDictionnaires();
    FenetreNotee fenetre;
    OuvragesEssai ouvrages(&fenetre, nullptr, nullptr);
    ouvrages.AjouteTreizePages(true);
    CtrlDictionnaires* page = ouvrages.DonneCtrlDictionnaires(13);
    ASSERT_NE(dynamic_cast<CtrlConjugaison*>(page), nullptr);
    // The encyclopaedia has no page of this library: it stays a test page.
    EXPECT_NE(ouvrages.Page(10), nullptr) << "les autres pages restent celles d'essai";

    const R go = Verbe(kAnglais, "go", "go", 40);
    ouvrages.MetsOuvrageCourant(13);
    ouvrages.MetsMotResultat(&go, UniChaine("go"), OptionRecherche());
    EXPECT_EQ(ouvrages.DonneNbResultats(13), 1);
    ASSERT_TRUE(page->Rafraichis());
    EXPECT_EQ(fenetre.appels.back(), "DemandeReaffichage:13");

    // The page's state, written and read back, by the stack and by the program's registry.
    EtatAbstrait* etat = ouvrages.DonneEtatCourant();
    ASSERT_NE(etat, nullptr);
    const UniChaine texte = CtrlOuvrages::SerialiseEtat(etat);
    for (EtatAbstrait* relu : {ouvrages.DeserialiseEtat(texte), ::DeserialiseEtat(texte)}) {
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(typeid(*relu), typeid(EtatConjugaison));
        EXPECT_TRUE(relu->EstEquivalent(*etat));
        relu->Relache();
    }
    etat->Relache();
}

} // namespace essai_ctrl_conjugaison

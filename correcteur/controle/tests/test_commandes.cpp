// The command mask: what the bubble, the selected rows, the selected token or range and the document's
// link offer; the commands each menu shows; the dispatch of a command above the 32 first bits.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/EntreeDetectionIntervale.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Token 1 a correctable spelling error with a guide article, token 2 a grammar error without
// correction (options only), token 4 a typography error with its correction.
const char* const kScriptCommandes = "langue | fr\n"
                            "phrase | Le chatt dorrt ici : bien.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.x | chat | Mot inconnu\n"
                            "article | 1204\n"
                            "detection | 2 | 1 | grammaire | fr.gram.x | - | Accord\n"
                            "detection | 4 | 2 | typographie | fr.typo.x | \\u202F: | Espace\n";
const char16_t* const kTexteCommandes = u"Le chatt dorrt ici : bien.";

// The commands whose presence a case is checked for, by name for the messages.
struct Bit {
    std::uint64_t valeur;
    const char* nom;
};
const Bit kBits[] = {
    {CmdCeCas, "CeCas"},
    {CmdPlusieursCas, "PlusieursCas"},
    {CmdCasIdentiques, "CasIdentiques"},
    {CmdCorriger, "Corriger"},
    {CmdModifierMot, "ModifierMot"},
    {CmdRetablir, "Retablir"},
    {CmdIgnorer, "Ignorer"},
    {CmdNePlusSignaler, "NePlusSignaler"},
    {CmdReactiver, "Reactiver"},
    {CmdRegler, "Regler"},
    {CmdExplication, "Explication"},
    {CmdFermerExplication, "FermerExplication"},
    {CmdNatureFonction, "NatureFonction"},
    {CmdFermerNatureFonction, "FermerNatureFonction"},
    {CmdArticlesGuides, "ArticlesGuides"},
    {CmdGroupesDetections, "GroupesDetections"},
    {CmdToutCorrigerTypo, "ToutCorrigerTypo"},
    {CmdToutRetablirTypo, "ToutRetablirTypo"},
};

// Which of `attendus` the mask holds, and which of `exclus` it holds too: both lists of names.
std::string Ecarts(std::uint64_t masque, std::uint64_t attendus, std::uint64_t exclus) {
    std::string ecarts;
    for (const Bit& b : kBits) {
        if ((attendus & b.valeur) && !(masque & b.valeur))
            ecarts += std::string(" manque ") + b.nom;
        if ((exclus & b.valeur) && (masque & b.valeur))
            ecarts += std::string(" de trop ") + b.nom;
    }
    return ecarts;
}

class Commandes : public Controleur {
protected:
    Affichage* Ouvre() {
        Affichage* r = OuvreScript(kScriptCommandes, kTexteCommandes);
        EXPECT_NE(r, nullptr);
        return r;
    }
    // The mask worked out now, which the window got too.
    std::uint64_t Masque() {
        monControleur->AjusteCommandes();
        EXPECT_FALSE(maFenetre->mesMasques.empty());
        if (!maFenetre->mesMasques.empty()) {
            EXPECT_EQ(maFenetre->mesMasques.back(), monControleur->DonneMasqueCommandes());
        }
        return monControleur->DonneMasqueCommandes();
    }
    BulleEnregistreuse& LaBulle() { return *dynamic_cast<BulleEnregistreuse*>(monControleur->DonneBulle()); }
    int Position(const std::u16string& mot) const { return static_cast<int>(maFenetre->monTexte.find(mot)); }
};

} // namespace

// The bubble: its explanation and its nature and function shown offer to close them, not to show them.
TEST_F(Commandes, LaBulleOffreDeFermerCeQuElleMontre) {
    Affichage* r = Ouvre();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, 1, false, false, false));
    struct Cas {
        bool visible;
        std::uint16_t contenu;
        std::uint64_t attendus;
        std::uint64_t exclus;
    };
    const std::uint16_t corrections = Tooltip::kCorrections;
    const std::uint16_t tout = Tooltip::kCorrections | Tooltip::kExplication | Tooltip::kNatureFonction;
    for (const Cas& c : {
             Cas{true, tout, CmdFermerExplication | CmdFermerNatureFonction,
                 CmdExplication | CmdNatureFonction},
             Cas{true, corrections, CmdExplication | CmdNatureFonction,
                 CmdFermerExplication | CmdFermerNatureFonction},
             Cas{true, corrections | Tooltip::kExplication, CmdFermerExplication | CmdNatureFonction,
                 CmdExplication | CmdFermerNatureFonction},
             // Out of sight, the bubble counts for nothing: the selected case offers both.
             Cas{false, tout, CmdExplication | CmdNatureFonction,
                 CmdFermerExplication | CmdFermerNatureFonction},
         }) {
        SCOPED_TRACE(testing::Message() << "visible " << c.visible << " contenu " << c.contenu);
        LaBulle().monVisible = c.visible;
        LaBulle().MetsContenu(c.contenu);
        EXPECT_EQ(Ecarts(Masque(), c.attendus, c.exclus), "");
    }
}

// A case alone on its token: the verbs follow its state and what its underline offers.
TEST_F(Commandes, LesReglesDUnCasSeulSurSonJeton) {
    Affichage* r = Ouvre();
    ASSERT_NE(r, nullptr);
    struct Cas {
        const char* nom;
        int jeton;
        int etat;
        std::uint64_t attendus;
        std::uint64_t exclus;
    };
    for (const Cas& c : {
             Cas{"corrigeable actif", 1, 0,
                 CmdCorriger | CmdIgnorer | CmdCeCas | CmdArticlesGuides | CmdExplication,
                 CmdRetablir | CmdReactiver | CmdModifierMot | CmdPlusieursCas | CmdCasIdentiques},
             Cas{"corrigeable ignore", 1, 2, CmdCorriger | CmdReactiver | CmdCeCas, CmdIgnorer | CmdRetablir},
             Cas{"corrigeable corrige", 1, 1, CmdRetablir | CmdCeCas,
                 CmdCorriger | CmdIgnorer | CmdReactiver},
             Cas{"options seulement", 2, 0, CmdModifierMot | CmdIgnorer | CmdCeCas,
                 CmdCorriger | CmdRetablir | CmdArticlesGuides},
             Cas{"regle plus signalee", 2, 3, CmdReactiver, CmdIgnorer | CmdNePlusSignaler},
         }) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(monControleur->SelectionneJetonDe(r, c.jeton, false, false, false));
        Souligne* s = r->DonneSouligneActif(c.jeton, true, false);
        ASSERT_NE(s, nullptr);
        const int avant = s->DonneEtat();
        s->MetsEtat(c.etat);
        EXPECT_EQ(Ecarts(Masque(), c.attendus, c.exclus), "");
        s->MetsEtat(avant);
    }
    // The guide articles of the case are those the mask was worked out with.
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, 1, false, false, false));
    Masque();
    EXPECT_FALSE(monControleur->DonneArticlesDetection().empty());
}

// Several cases at once, as rows of the list or as a range of the text: "these cases", and nothing
// that only a single case offers.
TEST_F(Commandes, PlusieursCasNOffrentRienDUnCasSeul) {
    Affichage* r = Ouvre();
    ASSERT_NE(r, nullptr);
    const std::uint64_t casSeul = CmdCeCas | CmdCasIdentiques | CmdModifierMot | CmdNePlusSignaler |
                                  CmdRegler | CmdArticlesGuides | CmdGroupesDetections;
    ElementLDD* a = Rangee(r, 1);
    ElementLDD* b = Rangee(r, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // One row: a single case, for contrast.
    maFenetre->monFocusListe = true;
    maFenetre->mesRangeesSelectionnees = {a};
    std::uint64_t masque = Masque();
    EXPECT_TRUE(masque & CmdCeCas);
    EXPECT_TRUE(masque & CmdArticlesGuides);
    EXPECT_FALSE(masque & CmdPlusieursCas);

    // A spelling row is not corrected from the list (its word has several proposals).
    maFenetre->mesRangeesSelectionnees = {a, b};
    masque = Masque();
    EXPECT_TRUE(masque & CmdPlusieursCas);
    EXPECT_EQ(Ecarts(masque, CmdIgnorer, casSeul | CmdCorriger), "");

    // The rows count only while the list has the focus.
    maFenetre->monFocusListe = false;
    EXPECT_FALSE(Masque() & CmdPlusieursCas);

    // A range over both detections of the text.
    maFenetre->mesRangeesSelectionnees.clear();
    const int debut = Position(u"chatt");
    monControleur->SelectionneTexte(debut, Position(u"ici"), false, true, true, true, false);
    ASSERT_TRUE(monControleur->EstSelectionParPlage());
    masque = Masque();
    EXPECT_TRUE(masque & CmdPlusieursCas);
    EXPECT_EQ(Ecarts(masque, CmdIgnorer | CmdCorriger, casSeul), "");
}

// A verb from the toolbar with two rows selected does not move on to the next detection.
TEST_F(Commandes, UnVerbeSurDeuxRangeesNAvancePas) {
    Affichage* r = Ouvre();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, 1, false, false, false));
    maFenetre->monFocusListe = true;
    maFenetre->mesRangeesSelectionnees = {Rangee(r, 1), Rangee(r, 2)};
    Masque();
    const std::size_t selections = maFenetre->mesSelections.size();
    monControleur->ExecuteCommande(CmdCorriger, false, 0, true);
    EXPECT_EQ(maFenetre->mesSelections.size(), selections);
    EXPECT_EQ(monControleur->DonneJetonCourant(), 1);
    EXPECT_EQ(monControleur->DonneIndiceCourante(), 0);
}

// Once the document's link is gone, a case can neither be corrected nor restored, and the typography
// is no longer corrected as a whole.
TEST_F(Commandes, SansLienAuDocumentRienNeSeCorrige) {
    Affichage* r = Ouvre();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, 1, false, false, false));
    Souligne* s = r->DonneSouligneActif(1, true, false);
    ASSERT_NE(s, nullptr);
    s->MetsEtat(1);
    const std::uint64_t lie = Masque();
    EXPECT_TRUE(lie & CmdRetablir);
    EXPECT_TRUE(lie & CmdToutCorrigerTypo);
    EXPECT_TRUE(lie & CmdDocumentOriginal);

    monControleur->TraiteFermetureDocument();
    const std::uint64_t delie = Masque();
    EXPECT_EQ(Ecarts(delie, 0, CmdCorriger | CmdRetablir | CmdToutCorrigerTypo | CmdToutRetablirTypo), "");
    EXPECT_FALSE(delie & CmdDocumentOriginal);
    // Ignoring does not write into the document: still offered.
    s->MetsEtat(0);
    EXPECT_TRUE(Masque() & CmdIgnorer);
}

// Without any text, the dictionaries, the guides, nature and function and the dialogue setting stay.
TEST_F(Commandes, UnTexteVideOffreEncoreLesOutils) {
    Cree();
    const std::uint64_t masque = Masque();
    for (std::uint64_t bit : {CmdDictionnaires, CmdGuides, CmdNatureFonction, CmdInhiberDialogues}) {
        SCOPED_TRACE(bit);
        EXPECT_TRUE(masque & bit);
    }
    EXPECT_EQ(masque & (CmdCorriger | CmdIgnorer | CmdDetectionSuivante | CmdDocumentOriginal), 0u);
}

// What each menu shows: the margin's menu the dialogue setting alone, which the others but the menu
// bar's drop; the double click's menu one qualifier.
TEST_F(Commandes, CeQueMontreChaqueMenu) {
    Affichage* r = Ouvre();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, 1, false, false, false));
    const std::uint64_t masque = Masque();
    for (int type = 0; type <= 7; ++type) {
        SCOPED_TRACE(type);
        std::uint64_t actives = 0;
        const std::uint64_t montrees = monControleur->DonneCommandesMenu(type, actives);
        EXPECT_EQ(actives, montrees & masque);
        if (type == 6)
            EXPECT_EQ(montrees, CmdInhiberDialogues);
        else
            EXPECT_EQ((montrees & CmdInhiberDialogues) != 0, type == 7);
    }
    std::uint64_t actives = 0;
    EXPECT_EQ(monControleur->DonneCommandesMenu(4, actives) &
                  ~(CmdCeCas | CmdPlusieursCas | CmdCasIdentiques | CmdCorriger | CmdRetablir),
              0u);
    EXPECT_EQ(monControleur->DonneCommandesMenu(8, actives), 0u);

    // The double click's menu: the single case's own qualifier, whatever the identical-cases setting.
    Reglage* ensemble =
        ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(clesLing::kCasIdentiquesEnsemble);
    ASSERT_NE(ensemble, nullptr);
    const bool avant = ensemble->DonneValeurBooleen();
    for (bool valeur : {true, false}) {
        SCOPED_TRACE(valeur);
        ensemble->MetsValeurBooleen(valeur);
        const std::uint64_t menu = monControleur->DonneCommandesMenu(2, actives);
        EXPECT_TRUE(menu & CmdCeCas);
        EXPECT_FALSE(menu & CmdCasIdentiques);
    }
    ensemble->MetsValeurBooleen(avant);
}

// The dialogue setting's command lies above the 32 first bits and still reaches its verb: each call
// toggles the setting of the families other than the style, and that one alone.
TEST_F(Commandes, InhiberLesDialoguesBasculeLeReglage) {
    Cree();
    const auto valeur = [](const char* cle) { return ReglagesLinguistiques::DonneValeurActive(cle, -1); };
    const int avant = valeur(clesLing::kInhiberDialogues);
    const int style = valeur(clesLing::kInhiberDialoguesStyle);
    ASSERT_NE(avant, -1);
    ASSERT_NE(style, -1);
    monControleur->ExecuteCommande(CmdInhiberDialogues, true, 0, false);
    EXPECT_EQ(valeur(clesLing::kInhiberDialogues), 1 - avant);
    EXPECT_EQ(valeur(clesLing::kInhiberDialoguesStyle), style);
    monControleur->ExecuteCommande(CmdInhiberDialogues, false, 0, false);
    EXPECT_EQ(valeur(clesLing::kInhiberDialogues), avant);
}

// The bubble's commands: the explanation shown with the corrections; nature and function, without a
// selected token, on the token where the selected range starts.
TEST_F(Commandes, LesCommandesDeLaBulle) {
    Affichage* r = Ouvre();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, 1, false, false, false));
    monControleur->ExecuteCommande(CmdExplication, false, 0, false);
    EXPECT_EQ(LaBulle().DonneContenu(), Tooltip::kCorrections | Tooltip::kExplication);

    const int debut = Position(u"dorrt");
    monControleur->SelectionneTexte(debut + 1, debut + 8, false, true, true, true, false);
    ASSERT_FALSE(monControleur->EstJetonSelectionne());
    monControleur->ExecuteCommande(CmdNatureFonction, true, 0, false);
    EXPECT_TRUE(monControleur->EstJetonSelectionne());
    EXPECT_EQ(monControleur->DonneJetonCourant(), 2);
    EXPECT_EQ(LaBulle().DonneContenu(), Tooltip::kNatureFonction);
}

// In the style mode, ignoring the case of a token from the text also ignores the expression that starts
// at it.
TEST_F(Commandes, IgnorerDepuisLeTexteIgnoreAussiLExpressionDuJeton) {
    Affichage* r = OuvreScript("langue | fr\nphrase | Il ne vient pas demain.\n"
                               "detection | 1 | 1 | grammaire | fr.gram.essai | ne\n"
                               "detection | 1 | 4 | style | fr.style.essai | -\n"
                               "expression | 1 | 4 | 216 | fr.style.tournure\n",
                               u"Il ne vient pas demain.");
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->DonneIntervalles().empty());
    ElementLDD* expression = nullptr;
    for (const EntreeDetectionIntervale* e : r->DonneIntervalles())
        if (e->DonneConteneur()->DonneJeton() == 1)
            expression = e->DonneRangee();
    ASSERT_NE(expression, nullptr);
    ASSERT_NE(expression->DonneParent(), nullptr) << "l'expression est listée";
    ASSERT_FALSE(expression->EstIgnore());

    monControleur->ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, true);
    ASSERT_TRUE(monControleur->DonneModeCorr() & 4);
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, 1, false, false, false));
    maFenetre->monFocusListe = false;
    ASSERT_TRUE(Masque() & CmdIgnorer);
    monControleur->ExecuteCommande(CmdIgnorer, false, 0, false);
    EXPECT_TRUE(expression->EstIgnore());
    ASSERT_TRUE(maFenetre->Annule());
    EXPECT_FALSE(expression->EstIgnore());
}

// What the user does in the list of detections and in the correction bubble: the rows selected, a
// double click on a row, a proposal chosen in a row's pop-up, the filter typed over the list, clicks in
// the bubble and on its count of cases, the mouse over an underline, and the group entries of the menus.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// "dorrt" (sentence 0, token 2) is a grammar error with two readings, "dort" and "dors"; "chienn"
// (sentence 1, token 1) is a spelling error without correction: it can only be ignored.
const char* const kScriptEvenementsListe = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | grammaire | fr.gram.x | dort | Accord | Accord du verbe\n"
                            "alternative | 2 | dors\n"
                            "phrase | Un chienn court.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.y | -\n";
const std::u16string kTexteEvenementsListe = u"Le chat dorrt. Un chienn court.";

// The window as the real one behaves: its bubble is visible while it shows something, and choosing a
// prism's line shows that prism. It counts how often its list is built again.
class FenetreListe : public FenetreEnregistreuse {
public:
    void AfficheTooltip(bool defiler) override {
        FenetreEnregistreuse::AfficheTooltip(defiler);
        if (maDerniereBulle)
            maDerniereBulle->monVisible = maDerniereBulle->DonneContenu() != 0;
    }
    void RafraichisListeDetections() override { ++mesConstructionsListe; }
    void SelectionneTexte(int debut, int fin, bool defiler, bool auMilieu, bool avecPlage, int plageDebut,
                          int plageFin, bool indicateur) override {
        FenetreEnregistreuse::SelectionneTexte(debut, fin, defiler, auMilieu, avecPlage, plageDebut, plageFin,
                                               indicateur);
        monIndicateur = indicateur;
    }
    void SelectionneLignePrisme(const Prisme* prisme) override {
        FenetreEnregistreuse::SelectionneLignePrisme(prisme);
        if (monChoixPrisme)
            monChoixPrisme(prisme);
    }
    int mesConstructionsListe = 0;
    // The last selection flashed.
    bool monIndicateur = false;
    std::function<void(const Prisme*)> monChoixPrisme;
};

class EvenementsListe : public Controleur {
protected:
    // The scripted document, its corrections written into its text.
    CtrlCorrecteurImpl& Ouvre(const char* script = kScriptEvenementsListe, const std::u16string& texte = kTexteEvenementsListe) {
        Scripte(script);
        auto fenetre = std::make_unique<FenetreListe>();
        maFenetreListe = fenetre.get();
        CreeAvec(std::move(fenetre));
        OuvreDocumentEssai(texte, true);
        return *monControleur;
    }
    Affichage* Phrase(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    // The user clicks rows of the list, which has the focus.
    void ChoisisRangees(const std::vector<ElementLDD*>& rangees) {
        maFenetre->monFocusListe = true;
        maFenetre->mesRangeesSelectionnees = rangees;
        monControleur->SelectionListeDetectionsAChange(rangees);
    }
    BulleEnregistreuse& LaBulle() const {
        return *dynamic_cast<BulleEnregistreuse*>(monControleur->DonneBulle());
    }
    // The bubble shown on a token, as a click in the text opens it.
    BulleEnregistreuse& BulleSur(int phrase, int jeton) {
        monControleur->DeselectionneTout();
        EXPECT_TRUE(monControleur->SelectionneJetonDe(Phrase(phrase), jeton, false, false, true));
        return LaBulle();
    }
    std::vector<std::u16string>
    Titres(const std::vector<CtrlCorrecteurImpl::EntreeMenuGroupe>& entrees) const {
        std::vector<std::u16string> titres;
        for (const auto& e : entrees)
            titres.push_back(e.titre.u16());
        return titres;
    }

    FenetreListe* maFenetreListe = nullptr;
};

} // namespace

// One row selects its token with the bubble of its underline; several rows leave no token selected;
// none, clicked in the list, deselects everything.
TEST_F(EvenementsListe, LaSelectionDeLaListeSelectionneLeJetonDeLaRangee) {
    CtrlCorrecteurImpl& c = Ouvre();
    ElementLDD* chienn = Rangee(Phrase(1), 1);
    ElementLDD* dorrt = Rangee(Phrase(0), 2);
    ASSERT_TRUE(chienn && dorrt);

    ChoisisRangees({chienn});
    EXPECT_EQ(c.DonneIndiceCourante(), 1);
    EXPECT_TRUE(c.EstJetonSelectionne());
    EXPECT_EQ(c.DonneJetonCourant(), 1);
    EXPECT_EQ(LaBulle().DonneSouligne(), chienn->DonneSouligneGroupe());
    EXPECT_EQ(LaBulle().DonneContenu(), Tooltip::kCorrections);
    EXPECT_TRUE(LaBulle().EstVisible());

    ChoisisRangees({chienn, dorrt});
    EXPECT_FALSE(c.EstJetonSelectionne());

    ChoisisRangees({});
    EXPECT_FALSE(c.EstJetonSelectionne());
    EXPECT_FALSE(LaBulle().EstVisible());
}

// A result of the free search chosen in the list: its sentence becomes current and its passage is
// selected, flashing, as a passage the list found.
TEST_F(EvenementsListe, UnResultatChoisiDansLaListeSelectionneSonPassage) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.MetsChaineRecherche(UniChaine(u"court"));
    c.EffectueRecherche();
    ASSERT_TRUE(c.EstEnModeListe());
    std::vector<ElementLDD*> resultats;
    c.DonneRacineListeDetections()->CollecteFeuillesTriees(resultats);
    ASSERT_EQ(resultats.size(), 1u);
    c.DeselectionneTout();

    ChoisisRangees(resultats);
    const int debut = static_cast<int>(kTexteEvenementsListe.find(u"court"));
    int d = 0, f = 0;
    c.DonneSelection(d, f);
    EXPECT_EQ(std::make_pair(d, f), std::make_pair(debut, debut + 5));
    EXPECT_EQ(c.DonneIndiceCourante(), 1);
    EXPECT_TRUE(maFenetreListe->monIndicateur);
}

// A double click corrects a row that can be corrected, at once; a row that can only be ignored asks
// the list for the menu of its verbs instead; nothing happens while a treatment runs.
TEST_F(EvenementsListe, LeDoubleClicCorrigeOuDemandeLeMenuDesVerbes) {
    CtrlCorrecteurImpl& c = Ouvre();
    struct Cas {
        const char* nom;
        int phrase;
        int jeton;
        bool traitement;
        bool menu;
        std::u16string texte;
    };
    const Cas cas[] = {
        {"pendant un traitement", 0, 2, true, false, kTexteEvenementsListe},
        {"seulement ignorable", 1, 1, false, true, kTexteEvenementsListe},
        {"corrigeable", 0, 2, false, false, u"Le chat dort. Un chienn court."},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        ElementLDD* rangee = Rangee(Phrase(k.phrase), k.jeton);
        ASSERT_NE(rangee, nullptr);
        ChoisisRangees({rangee});
        c.MetsTraitementEnCours(k.traitement);
        bool menu = !k.menu;
        c.DoubleCliqueDetection(menu);
        c.MetsTraitementEnCours(false);
        EXPECT_EQ(menu, k.menu);
        EXPECT_EQ(monDocument->monTexte, k.texte);
    }
}

// A proposal chosen in a row's pop-up becomes the token's reading; with "do not apply" it is only
// selected in the bubble, otherwise it is written at once and the selection stays on the token.
TEST_F(EvenementsListe, UnePropositionCocheeNEstAppliqueeQueSiDemande) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.CocheDetection(Rangee(Phrase(0), 2), 1, true);
    EXPECT_EQ(Phrase(0)->DonneAlternativeCourante(2), 1);
    EXPECT_EQ(LaBulle().monItemSelectionne, 1);
    EXPECT_EQ(LaBulle().DonneJeton(), 2);
    EXPECT_TRUE(LaBulle().EstVisible());
    EXPECT_EQ(monDocument->monTexte, kTexteEvenementsListe);

    c.CocheDetection(Rangee(Phrase(0), 2), 1, false);
    EXPECT_EQ(monDocument->monTexte, u"Le chat dors. Un chienn court.");
    EXPECT_EQ(c.DonneIndiceCourante(), 0);
    EXPECT_TRUE(c.EstJetonSelectionne());
    EXPECT_EQ(c.DonneJetonCourant(), 2);
}

// The filter typed over the list: the list is built again only when the text changes.
TEST_F(EvenementsListe, LeMemeFiltreDeuxFoisNeRefaitPasLaListe) {
    CtrlCorrecteurImpl& c = Ouvre();
    ElementLDD* dorrt = Rangee(Phrase(0), 2);
    ElementLDD* chienn = Rangee(Phrase(1), 1);
    ASSERT_TRUE(dorrt && chienn);
    const int avant = maFenetreListe->mesConstructionsListe;

    c.MetsFiltreListe(UniChaine(u"CHIENN"));
    EXPECT_EQ(maFenetreListe->mesConstructionsListe, avant + 1);
    EXPECT_EQ(c.DonneFiltreListe().u16(), u"CHIENN");
    EXPECT_TRUE(chienn->CorrespondAuFiltre());
    EXPECT_FALSE(dorrt->CorrespondAuFiltre());

    c.MetsFiltreListe(UniChaine(u"CHIENN"));
    EXPECT_EQ(maFenetreListe->mesConstructionsListe, avant + 1);

    c.MetsFiltreListe(UniChaine());
    EXPECT_EQ(maFenetreListe->mesConstructionsListe, avant + 2);
    EXPECT_TRUE(dorrt->CorrespondAuFiltre());
}

// A click on a proposal of the bubble chooses it; a double click also corrects the token, except in
// list mode, where it only chooses.
TEST_F(EvenementsListe, LeDoubleClicSurUnePropositionDeLaBulleCorrigeHorsModeListe) {
    CtrlCorrecteurImpl& c = Ouvre();
    const Prisme* correction = c.DonnePrismeCorrection();
    struct Cas {
        const char* nom;
        bool modeListe;
        int proposition;
        int clics;
        std::u16string texte;
    };
    const Cas cas[] = {
        {"double clic en mode liste", true, 1, 2, kTexteEvenementsListe},
        {"clic simple", false, 0, 1, kTexteEvenementsListe},
        {"double clic", false, 1, 2, u"Le chat dors. Un chienn court."},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // A prism whose results are passages of the text, not detections.
        c.ChangePrismeCourant(k.modeListe ? Prisme::TrouvePrisme(303) : correction, false, true);
        ASSERT_EQ(c.EstEnModeListe(), k.modeListe);
        BulleEnregistreuse& bulle = BulleSur(0, 2);
        c.CliqueDansTooltip(bulle, true, k.proposition, k.clics, false, false);
        EXPECT_EQ(Phrase(0)->DonneAlternativeCourante(2), k.proposition);
        EXPECT_EQ(monDocument->monTexte, k.texte);
    }
}

// A click elsewhere in the bubble toggles the explanation, with Option or Shift the nature and
// function, each replacing the other; after another line was chosen the page shows (again) at once.
TEST_F(EvenementsListe, UnClicHorsDesPropositionsBasculeLaPageDeLaBulle) {
    CtrlCorrecteurImpl& c = Ouvre();
    BulleEnregistreuse& bulle = BulleSur(0, 2);
    ASSERT_EQ(bulle.DonneContenu(), Tooltip::kCorrections);
    constexpr std::uint16_t C = Tooltip::kCorrections;
    constexpr std::uint16_t E = Tooltip::kExplication;
    constexpr std::uint16_t N = Tooltip::kNatureFonction;
    struct Cas {
        int ligne;
        bool option;
        bool majuscule;
        std::uint16_t contenu;
    };
    const Cas cas[] = {
        {0, false, false, C | E}, {0, false, false, C},    {0, true, false, C | N}, {0, false, false, C | E},
        {1, false, false, C | E}, {1, false, true, C | N}, {1, false, true, C},
    };
    int etape = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(testing::Message() << "étape " << etape++);
        c.CliqueDansTooltip(bulle, false, k.ligne, 1, k.option, k.majuscule);
        EXPECT_EQ(bulle.DonneContenu(), k.contenu);
        EXPECT_EQ(Phrase(0)->DonneAlternativeCourante(2), k.ligne);
        EXPECT_TRUE(bulle.EstVisible());
    }
    EXPECT_EQ(monDocument->monTexte, kTexteEvenementsListe);
}

// A span's bubble has no reading to choose: a click, even a double click on its line, toggles its
// explanation and corrects nothing.
TEST_F(EvenementsListe, UnClicDansLaBulleDUnSpanBasculeSonExplication) {
    const std::u16string texte = u"Il a pris le train.";
    CtrlCorrecteurImpl& c = Ouvre("langue | fr\nphrase | Il a pris le train.\n"
                                  "detection | 1 | 1 | grammaire | fr.gram.x | as\nalternative | 1 | ai\n"
                                  "groupe | 1 | 3\n",
                                  texte);
    const InfoDetect* conteneur = Phrase(0)->DonneConteneur(1);
    ASSERT_TRUE(conteneur && conteneur->DonneSouligneSpan());
    c.SourisSurSouligne(conteneur->DonneSouligneSpan());
    BulleEnregistreuse& bulle = LaBulle();
    ASSERT_EQ(bulle.DonneSouligne(), conteneur->DonneSouligneSpan());
    for (const std::uint16_t contenu :
         {Tooltip::kCorrections | Tooltip::kExplication, +Tooltip::kCorrections}) {
        c.CliqueDansTooltip(bulle, true, 1, 2, false, false);
        EXPECT_EQ(bulle.DonneContenu(), contenu);
    }
    EXPECT_EQ(Phrase(0)->DonneAlternativeCourante(1), 0);
    EXPECT_EQ(monDocument->monTexte, texte);
}

// The mouse over an underline opens its bubble once; an underline without style opens none.
TEST_F(EvenementsListe, LaSourisSurUnSouligneOuvreSaBulle) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.DeselectionneTout();
    Souligne* chienn = Phrase(1)->DonneSouligneActif(1, true, false);
    Souligne* dorrt = Phrase(0)->DonneSouligneActif(2, true, false);
    ASSERT_TRUE(chienn && dorrt);

    c.SourisSurSouligne(chienn);
    EXPECT_EQ(LaBulle().DonneSouligne(), chienn);
    EXPECT_EQ(LaBulle().DonneJeton(), 1);
    EXPECT_EQ(LaBulle().DonneContenu(), Tooltip::kCorrections);
    EXPECT_TRUE(LaBulle().EstVisible());
    EXPECT_TRUE(LaBulle().EstAncreeSouris());
    const std::size_t montrees = maFenetre->Appels("AfficheTooltip").size();
    c.SourisSurSouligne(chienn);
    EXPECT_EQ(maFenetre->Appels("AfficheTooltip").size(), montrees);

    const int style = dorrt->DonneStyle();
    dorrt->MetsStyle(0);
    c.SourisSurSouligne(dorrt);
    dorrt->MetsStyle(style);
    EXPECT_EQ(LaBulle().DonneSouligne(), chienn);
    // Hovering selects nothing.
    EXPECT_FALSE(c.EstJetonSelectionne());
}

// A click on the bubble's count of cases selects the row of its underline in the list; when the prism
// shown leaves that row out, the detections are shown again first.
TEST_F(EvenementsListe, UnClicSurLeNombreDeCasMontreLaRangeeDansLaListe) {
    CtrlCorrecteurImpl& c = Ouvre();
    ElementLDD* dorrt = Rangee(Phrase(0), 2);
    ASSERT_NE(dorrt, nullptr);
    c.CliqueSurNbCas(BulleSur(0, 2));
    ASSERT_FALSE(maFenetre->mesRangeesListe.empty());
    EXPECT_EQ(maFenetre->mesRangeesListe.back(), dorrt->DonneElementATraiter());
    EXPECT_TRUE(maFenetre->mesPrismes.empty());

    // The spelling errors do not hold a grammar error.
    const Prisme* correction = c.DonnePrismeCorrection();
    c.ChangePrismeCourant(Prisme::TrouvePrisme(101), false, true);
    BulleEnregistreuse& bulle = BulleSur(0, 2);
    maFenetre->mesRangeesListe.clear();
    maFenetreListe->monChoixPrisme = [&c](const Prisme* prisme) {
        c.ChangePrismeCourant(prisme, false, true);
    };
    c.CliqueSurNbCas(bulle);
    ASSERT_EQ(maFenetre->mesPrismes.size(), 1u);
    EXPECT_EQ(maFenetre->mesPrismes.front(), correction);
    EXPECT_EQ(c.DonnePrismeAffiche(), nullptr);
    ASSERT_FALSE(maFenetre->mesRangeesListe.empty());
    EXPECT_EQ(maFenetre->mesRangeesListe.back(), dorrt->DonneElementATraiter());
}

// The group entries: those of the single selected row or of the selected token, two disabled entries
// without either.
TEST_F(EvenementsListe, LesEntreesDesGroupesSuiventLaDetectionChoisie) {
    CtrlCorrecteurImpl& c = Ouvre();
    const Prisme* grammaire = Prisme::TrouvePrisme(102);
    std::vector<CtrlCorrecteurImpl::EntreeMenuGroupe> entrees;

    c.DeselectionneTout();
    c.AjusteMenuGroupes(entrees);
    EXPECT_EQ(Titres(entrees),
              (std::vector<std::u16string>{u"Détections de même classe", u"Détections de même sous-classe"}));
    for (const auto& e : entrees) {
        EXPECT_EQ(e.prisme, nullptr);
        EXPECT_TRUE(e.drapeau);
        EXPECT_FALSE(c.PeutChoisirPrisme(e.prisme));
    }

    entrees.clear();
    ASSERT_TRUE(c.SelectionneJetonDe(Phrase(0), 2, false, false, false));
    c.AjusteMenuGroupes(entrees);
    EXPECT_EQ(Titres(entrees), (std::vector<std::u16string>{u"Erreurs de même classe (Correction)",
                                                            u"Erreurs de même sous-classe (Grammaire)"}));
    ASSERT_EQ(entrees.size(), 2u);
    EXPECT_EQ(entrees[1].prisme, grammaire);

    // The list's contextual menu: one row only.
    entrees.clear();
    ChoisisRangees({Rangee(Phrase(1), 1)});
    c.RemplisMenuContextuelDetection(entrees);
    EXPECT_EQ(Titres(entrees),
              (std::vector<std::u16string>{u"N’afficher que les erreurs de même classe (Correction)",
                                           u"N’afficher que les erreurs de même sous-classe (Orthographe)"}));
    entrees.clear();
    ChoisisRangees({Rangee(Phrase(0), 2), Rangee(Phrase(1), 1)});
    c.RemplisMenuContextuelDetection(entrees);
    EXPECT_TRUE(entrees.empty());
}

// Another reading chosen: the highlights of the prism shown are drawn again over the whole text.
TEST_F(EvenementsListe, UneAutreLectureRedessineLesSurlignages) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.ChangePrismeCourant(Prisme::TrouvePrisme(101), false, true);
    ASSERT_TRUE(c.SelectionneJetonDe(Phrase(0), 2, false, false, false));
    maFenetre->mesRetraitsSurlignage.clear();
    maFenetre->mesSurlignages.clear();
    ASSERT_TRUE(c.MetsAlternative(1, true));
    ASSERT_FALSE(maFenetre->mesRetraitsSurlignage.empty());
    EXPECT_EQ(maFenetre->mesRetraitsSurlignage.front(), std::make_pair(-1, -1));
    std::vector<std::u16string> surlignes;
    for (const auto& s : maFenetre->mesSurlignages)
        surlignes.push_back(s.texte);
    EXPECT_NE(std::find(surlignes.begin(), surlignes.end(), u"chienn"), surlignes.end());
}

// The hints of the list: ten of them, nothing past them.
TEST(ConseilsListe, DixConseilsEtRienAuDela) {
    EXPECT_EQ(CtrlCorrecteurImpl::DonneConseil(0).u16(),
              u"Doublecliquez sur un mot pour appliquer la correction proposée.");
    EXPECT_EQ(
        CtrlCorrecteurImpl::DonneConseil(9).u16(),
        u"Doublecliquez pour appliquer la correction proposée selon les réglages du panneau «Conventions».");
    for (int type = 0; type < 10; ++type)
        EXPECT_FALSE(CtrlCorrecteurImpl::DonneConseil(type).EstVide()) << type;
    for (const int type : {-1, 10, 11})
        EXPECT_TRUE(CtrlCorrecteurImpl::DonneConseil(type).EstVide()) << type;
}

// With the real engine: a double click on a misspelled word's row corrects it; on an unknown word that
// has no proposal, the row can only be ignored and the list is asked for the menu instead.
TEST_F(ControleurMoteurReel, LeDoubleClicSurUnMotSansPropositionDemandeLeMenu) {
    const std::u16string original = u"Le chatt dort sur le lit. Le mot qzxwvk est inconnu.";
    DocumentCorrigeEssai document(original);
    document.zoneEnMemoire = true;
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& c = *monControleur;
    Affichage* inconnu = c.DonneFlux().DonneAffichee(1);
    ASSERT_NE(inconnu, nullptr);
    const int jeton = JetonDuMot(inconnu, "qzxwvk");
    ASSERT_GE(jeton, 0);
    ElementLDD* rangee = Rangee(inconnu, jeton);
    ASSERT_NE(rangee, nullptr);
    maFenetre->monFocusListe = true;
    maFenetre->mesRangeesSelectionnees = {rangee};
    c.SelectionListeDetectionsAChange({rangee});
    bool menu = false;
    c.DoubleCliqueDetection(menu);
    EXPECT_TRUE(menu);
    EXPECT_EQ(document.monTexte, original);

    // The proposals come from the spelling cache a little after the analysis (see the verbs' tests).
    Affichage* r = c.DonneFlux().DonneAffichee(0);
    ASSERT_TRUE(Attends([&] {
        r->RafraichisDetections();
        ElementLDD* chatt = Rangee(r, 1);
        if (!chatt)
            return false;
        maFenetre->mesRangeesSelectionnees = {chatt};
        c.SelectionListeDetectionsAChange({chatt});
        return (c.DonneMasqueCommandes() & CmdCorriger) != 0;
    }));
    c.DoubleCliqueDetection(menu);
    EXPECT_FALSE(menu);
    EXPECT_EQ(document.monTexte.substr(0, 12), u"Le chat dort");
}

// What the rows of the list of detections show, computed without the toolkit: the cells and values of
// a row (rebuilt whole, so that a correction that went is not shown), the rectification marks, the
// prism colours, and the open state of the sections kept in the user defaults.

#include "RangeesListeEssai.h"
#include "correcteur/controle/ListeDetectionsCorrecteur.h"
#include "correcteur/panneaux/ValeursDetections.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "lexivor/Prisme.h"
#include "ChainesEssai.h"

#include <gtest/gtest.h>

namespace {

// Letters between a pair of marks become capitals in the 8-point font, and those of one pair share
// a run: "gn" makes a single run, while "a" and "b", marked apart, make two.
TEST(ValeursDetections, LesMarquesDeRectificationDeviennentDesMajusculesEnPetitCorps) {
    struct Cas {
        const char* texte;
        const char* attendu;
        int runsEnPetit; // runs in the 8-point font
    };
    const Cas cas[] = {
        {"ognon", "ognon", 0},
        {"o<rectif>gn</rectif>on", "oGNon", 1},
        {"<rectif>a</rectif> et <rectif>b</rectif>", "A et B", 2},
        // No closing mark after the opening one: it stays, and the scan ends.
        {"<rectif>x", "<rectif>x", 0},
        {"<rectif>a</rectif> <rectif>b", "A <rectif>b", 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        TexteAttribue texte(U(c.texte), ValeursDetections::DonneAttributsDefaut());
        ValeursDetections::AppliqueMarquesRectification(texte);
        EXPECT_EQ(texte.DonneTexte().EnUTF8(), c.attendu);
        int enPetit = 0;
        for (const TexteAttribue::Run& run : texte.DonneRuns())
            if (run.attributs.police && run.attributs.police->taille == 8)
                ++enPetit;
        EXPECT_EQ(enPetit, c.runsEnPetit);
    }
}

// Worked on the last case: the largest component, 200, is multiplied by 0.6 and gives 120; the
// saturation 20/200 = 0.1 is raised to 0.4, so the two others become 120 * (1 - 0.4) = 72. The
// floor must not reach a grey, which would otherwise take on a hue it never had.
TEST(ValeursDetections, LaCouleurDuTriangleEstPlusSatureeEtPlusSombreQueCelleDuPrisme) {
    struct Cas {
        CouleurRVBA prisme;
        CouleurRVBA attendue;
    };
    const Cas cas[] = {
        {{100, 100, 100}, {60, 60, 60}},  // a grey keeps no saturation
        {{255, 0, 0}, {153, 0, 0}},       // saturation at most 1
        {{200, 180, 180}, {120, 72, 72}}, // saturation at least 0.4
    };
    for (const Cas& c : cas) {
        const CouleurRVBA r =
            ValeursDetections::CouleurAvecCouleurFiltre(c.prisme.rouge, c.prisme.vert, c.prisme.bleu);
        EXPECT_EQ(r, c.attendue) << int(r.rouge) << " " << int(r.vert) << " " << int(r.bleu);
    }
    // Packed colours: low byte red.
    EXPECT_EQ(ValeursDetections::DepuisCouleurPackee(0x332211), (CouleurRVBA{0x11, 0x22, 0x33, 255}));
}

// The fault the list mends: a row whose proposals dropped to none keeps no correction cell.
TEST(ValeursDetections, UneRangeeDontLesPropositionsDisparaissentNeGardeAucuneCorrection) {
    // One row object and one ValeursDetections serve for all the passes, so a cell left over from
    // one pass would show up in the next.
    DetectionEssai detection("mot", 0);
    ObjetDetection objet(&detection);
    ValeursDetections valeurs;
    struct Passe {
        std::vector<std::string> propositions;
        const char* cellule2; // "" for none
    };
    // The order counts. Each empty list follows a pass that filled the second column, and the
    // single "a" follows a menu of three, so that a menu left behind would be seen too.
    const Passe passes[] = {
        {{"mots"}, "CelluleCorrection"}, {{}, ""}, {{"a", "b", "c"}, "CelluleCorrectionPopUp"},
        {{"a"}, "CelluleCorrection"},    {{}, ""},
    };
    for (const Passe& p : passes) {
        detection.propositions = p.propositions;
        // Without the mark PrendsDonneesSiChange would answer false from the second pass on, and
        // the assertion below would stop the test.
        detection.MarqueChange();
        ASSERT_TRUE(valeurs.PrendsDonneesSiChange(objet));
        EXPECT_EQ(objet.tableCellIds().at(kColonne1), "CelluleTexte");
        const auto cellule = objet.tableCellIds().find(kColonne2);
        if (*p.cellule2 == '\0') {
            // The cell and its value must go together: a value kept without its cell, or the
            // reverse, would leave half a row.
            EXPECT_EQ(cellule, objet.tableCellIds().end());
            EXPECT_EQ(objet.objectValues().count(kColonne2), 0u);
            continue;
        }
        ASSERT_NE(cellule, objet.tableCellIds().end());
        EXPECT_EQ(cellule->second, p.cellule2);
        const ValeurCellule& v = objet.objectValues().at(kColonne2);
        // One proposal is shown as plain text without a menu; several make a menu with one entry
        // each, and the value then carries the detection it belongs to.
        if (p.propositions.size() == 1) {
            EXPECT_EQ(v.texte.DonneTexte().EnUTF8(), p.propositions.front());
            EXPECT_TRUE(v.menu.empty());
        } else {
            EXPECT_EQ(v.menu.size(), p.propositions.size());
            EXPECT_EQ(v.element, &detection);
        }
    }
}

// The number of computations tells a skipped row from one computed again with the same result:
// three calls leave it at 1, and the call after the mark brings it to 2.
TEST(ValeursDetections, UneRangeeInchangeeNEstPasRecalculee) {
    DetectionEssai detection("mot", 0);
    ObjetDetection objet(&detection);
    ValeursDetections valeurs;
    EXPECT_TRUE(valeurs.PrendsDonneesSiChange(objet)); // new rows report a change
    EXPECT_FALSE(valeurs.PrendsDonneesSiChange(objet));
    EXPECT_FALSE(valeurs.PrendsDonneesSiChange(objet));
    EXPECT_EQ(valeurs.DonneNombreCalculs(), 1u);
    detection.MarqueChange();
    EXPECT_TRUE(valeurs.PrendsDonneesSiChange(objet));
    EXPECT_EQ(valeurs.DonneNombreCalculs(), 2u);
}

TEST(ValeursDetections, LesRangeesAUneCelluleSelonLeurGenre) {
    ListeDetectionsCorrecteur liste;
    ElementLDDTitreDeSection* section = liste.DonneSection(3);
    Rangees rangees;
    auto& detection = rangees.Cree<DetectionEssai>("accord", 0);
    detection.maSorte = 1;
    detection.nbCas = 4;
    detection.monEtat = 2; // ignored: dimmed
    section->AjouteEnfant(&detection);
    auto& groupe = rangees.Cree<ElementLDDRegroupementLangue>(kAnglais);
    ValeursDetections valeurs;
    // The advice is empty except for code 3, so the hint found below proves that the section's own
    // code was passed.
    valeurs.MetsConseil(
        [](int code) { return code == 3 ? U("Relisez <i>bien</i> la phrase.") : UniChaine(); });
    valeurs.MetsMargeGauche(15);
    valeurs.MetsTextSizeMultiplier(1.5);
    struct Cas {
        ElementLDD* element;
        const char* cellule;
    };
    for (const Cas& c : {Cas{section, "CelluleTitre"}, Cas{&detection, "CelluleCorrection"},
                         Cas{&groupe, "CelluleLangue"}}) {
        SCOPED_TRACE(c.cellule);
        ObjetDetection objet(c.element);
        valeurs.PrendsDonnees(objet);
        EXPECT_EQ(objet.tableCellIds().at(kColonne1), c.cellule);
        EXPECT_EQ(objet.tableCellIds().count(kColonne2), 0u);
    }
    // The title's hint goes through the markup: "bien" in italic, the tags gone.
    ObjetDetection titre(section);
    valeurs.PrendsDonnees(titre);
    const ValeurCellule& t = titre.objectValues().at(kColonne1);
    ASSERT_TRUE(t.toolTipAttribue);
    EXPECT_EQ(t.toolTipAttribue->DonneTexte().EnUTF8(), "Relisez bien la phrase.");
    // Position 9 is the "i" of "bien", which fills 8 to 11 once the tags are gone. The font is
    // asserted first because the next line dereferences it.
    ASSERT_TRUE(t.toolTipAttribue->DonneAttributsA(9).police);
    EXPECT_TRUE(t.toolTipAttribue->DonneAttributsA(9).police->italique);
    // The correction row: count, margin, multiplier, and its text dimmed and scaled.
    ObjetDetection ligne(&detection);
    valeurs.PrendsDonnees(ligne);
    const ValeurCellule& v = ligne.objectValues().at(kColonne1);
    EXPECT_EQ(v.nbCas, 4);
    EXPECT_EQ(v.margeGauche, 15.0);
    EXPECT_EQ(v.textSizeMultiplier, 1.5);
    EXPECT_EQ(v.toolTip, U("accord"));
    const AttributsTexte& a = v.texte.DonneAttributsA(0);
    ASSERT_TRUE(a.couleur);
    // Dimming takes the alpha from 255 to 128, and the multiplier takes the font from 11 to 16.5
    // points.
    EXPECT_EQ(a.couleur->alpha, 128);
    ASSERT_TRUE(a.police);
    EXPECT_DOUBLE_EQ(a.police->taille, 11 * 1.5);
}

// When an opening tag has no closing one, the whole hint is kept as it was written, tag included,
// instead of being dropped.
TEST(ValeursDetections, UnConseilMalBaliseNeCassePasLaListe) {
    ListeDetectionsCorrecteur liste;
    ValeursDetections valeurs;
    valeurs.MetsConseil([](int) { return U("Relisez <i>bien la phrase."); });
    ObjetDetection titre(liste.DonneSection(0));
    valeurs.PrendsDonnees(titre);
    EXPECT_EQ(titre.objectValues().at(kColonne1).toolTipAttribue->DonneTexte().EnUTF8(),
              "Relisez <i>bien la phrase.");
}

TEST(ValeursDetections, UneSousSectionDeStyleMontreLaCouleurEtLInfobulleDeSonPrisme) {
    const Prisme* verbes = Prisme::FiltreStyleVerbesTernes();
    ElementLDDTitreDeSection section(nullptr, 10, verbes);
    ValeursDetections valeurs;
    // This text would come back for any code, so finding the prism's own text below shows that the
    // prism takes precedence over the advice.
    valeurs.MetsConseil([](int) { return U("jamais lu"); });
    ObjetDetection objet(&section);
    valeurs.PrendsDonnees(objet);
    const ValeurCellule& v = objet.objectValues().at(kColonne1);
    EXPECT_EQ(v.toolTipAttribue->DonneTexte(), verbes->DonneTexteInfobulle());
    ASSERT_TRUE(v.texte.DonneAttributsA(0).couleurFond);
    // The background is the prism's colour unpacked as it is, not the darker shade that
    // CouleurAvecCouleurFiltre makes.
    EXPECT_EQ(*v.texte.DonneAttributsA(0).couleurFond,
              ValeursDetections::DepuisCouleurPackee(verbes->DonneCouleur()));
}

TEST(DefautsListeDetections, LaSectionTroisFermeeLeResteApresRelectureDesDefauts) {
    DefautsEnMemoire magasin;
    {
        // This object ends with the block while the store lives on, so what the second one reads
        // can have come only from the store.
        DefautsListeDetections defauts(&magasin);
        EXPECT_TRUE(defauts.EstSectionOuverte(3)); // nothing kept: open
        defauts.EnregistreSection(3, false);
        defauts.EnregistreSectionStyle(*Prisme::FiltreStyleVerbesTernes(), false);
    }
    DefautsListeDetections relues(&magasin);
    // Closing 3 must not close its neighbours: 0 to 2 were filled in as open, and 4 to 9 lie past
    // the end of the kept array.
    for (int code = 0; code < 10; ++code)
        EXPECT_EQ(relues.EstSectionOuverte(code), code != 3) << code;
    EXPECT_FALSE(relues.EstSectionStyleOuverte(*Prisme::FiltreStyleVerbesTernes()));
    EXPECT_TRUE(relues.EstSectionStyleOuverte(*Prisme::FiltreStylePhraseLongue()));
    // The array was extended with open entries up to the code; the style state is under the prism's
    // fixed number.
    const sdd::Valeur liste = magasin.DonneObjet(U("listeDetections"));
    EXPECT_EQ(liste.Chemin("ouverture")->Taille(), 4u);
    EXPECT_FALSE(liste.Chemin("ouverturesStyle")->Cherche(U("213"))->DonneBooleen());
}

TEST(DefautsListeDetections, DesValeursAbsentesOuMalFormeesSeLisentOuvertes) {
    // Four degrees of damage: nothing, a text in place of the dictionary, a dictionary whose
    // members have the wrong type, and the right containers holding entries that are not booleans.
    // Even the number 0 does not count as closed.
    const sdd::Valeur valeurs[] = {
        sdd::Valeur(),
        sdd::Valeur(U("texte")),
        sdd::Valeur::DepuisJSON(R"({"ouverture": "non", "ouverturesStyle": [false]})"),
        sdd::Valeur::DepuisJSON(R"({"ouverture": [true, 1, "non"], "ouverturesStyle": {"213": 0}})"),
    };
    for (const sdd::Valeur& valeur : valeurs) {
        DefautsEnMemoire magasin;
        magasin.MetsObjet(U("listeDetections"), valeur);
        DefautsListeDetections defauts(&magasin);
        for (int code = 0; code < 13; ++code)
            EXPECT_TRUE(defauts.EstSectionOuverte(code));
        EXPECT_TRUE(defauts.EstSectionStyleOuverte(*Prisme::FiltreStyleVerbesTernes()));
        // Saving starts afresh over what could not be read.
        defauts.EnregistreSection(2, false);
        EXPECT_FALSE(DefautsListeDetections(&magasin).EstSectionOuverte(2));
    }
}

TEST(ValeursDetections, LEtatOuvertInitialSuitLesDefautsPourLesTitresEtLeurDefautPourLesAutres) {
    DefautsEnMemoire magasin;
    DefautsListeDetections defauts(&magasin);
    defauts.EnregistreSection(3, false);
    defauts.EnregistreSectionStyle(*Prisme::FiltreStyleVerbesTernes(), false);
    ElementLDDTitreDeSection trois(nullptr, 3), quatre(nullptr, 4);
    ElementLDDTitreDeSection verbes(nullptr, 10, Prisme::FiltreStyleVerbesTernes());
    ElementLDDTitreDeSection longues(nullptr, 11, Prisme::FiltreStylePhraseLongue());
    // Without a prism there is no style state to look up, and this title starts closed, although a
    // section absent from the defaults reads as open.
    ElementLDDTitreDeSection sansFiltre(nullptr, 12);
    DetectionEssai ouverte("o", 0), fermee("f", 1);
    // A detection takes its state from its own field, not from the defaults.
    ouverte.ouvertParDefaut = true;
    struct Cas {
        ElementLDD* element;
        bool ouvert;
    };
    for (const Cas& c : {Cas{&trois, false}, Cas{&quatre, true}, Cas{&verbes, false}, Cas{&longues, true},
                         Cas{&sansFiltre, false}, Cas{&ouverte, true}, Cas{&fermee, false}})
        EXPECT_EQ(ValeursDetections::EtatOuvertureInitial(*c.element, defauts), c.ouvert)
            << c.element->DonneSection();
}

} // namespace

// What the prism panel asks of the prisms: their lists, their choices kept by the settings store,
// their quick settings over the linguistic settings.

#include "fondrel/Adaptateur.h"
#include "fondrel/Reglage.h"
#include "fondrel/Valeur.h"
#include "lexivor/InterfaceReglage.h"
#include "lexivor/Prisme.h"
#include "lexivor/PrismesChoisis.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

// The lists of the panels, prism by prism.
TEST(PrismePanneau, QuestionsDesListes) {
    struct Cas {
        const Prisme* prisme;
        bool choix, multiple, aucun, feminin, pourcentage;
    };
    const Cas cas[] = {
        {Prisme::FiltreCorrStyle(), true, true, false, false, false},
        {Prisme::FiltreSemantique(), true, false, true, false, true},
        {Prisme::TrouvePrisme(413u), true, false, true, true, false},
        {Prisme::FiltreLexique(), true, false, true, false, true},
        {Prisme::TrouvePrisme(201u), false, false, false, false, false}, // its one child stands for it
        {Prisme::FiltreRechercheLibre(), false, false, false, false, false},
    };
    for (const Cas& c : cas) {
        ASSERT_NE(c.prisme, nullptr);
        const std::string nom = c.prisme->DonneClef().EnUTF8();
        EXPECT_EQ(c.prisme->OffreChoixEnfants(), c.choix) << nom;
        EXPECT_EQ(c.prisme->EstChoixMultiple(), c.multiple) << nom;
        EXPECT_EQ(c.prisme->PermetAucunChoix(), c.aucun) << nom;
        EXPECT_EQ(c.prisme->TousAuFeminin(), c.feminin) << nom;
        EXPECT_EQ(c.prisme->ABoutonPourcentage(), c.pourcentage) << nom;
        // The children of a list show their figures.
        for (long i = 0; i < c.prisme->DonneNombreEnfants(); ++i)
            EXPECT_EQ(c.prisme->DonneEnfant(i)->AfficheChiffres(), c.choix) << nom << " " << i;
    }
    // New prisms keep the fixed identifiers, under the inspection, and have panels.
    EXPECT_EQ(Prisme::FiltreSemantique()->DonneIdentifiant(), 409u);
    EXPECT_EQ(Prisme::FiltreLexique()->DonneIdentifiant(), 410u);
    EXPECT_EQ(Prisme::FiltreSemantique()->DonneParent(), Prisme::FiltreInspection());
    EXPECT_TRUE(Prisme::FiltreLexique()->APanneau());
    EXPECT_FALSE(Prisme::FiltreLexique()->EstOffertDansMenus());
    // The settings button opens a linguistic setting's node.
    EXPECT_NE(Prisme::TrouvePrisme(201u)->DonneNoeudReglages(), nullptr);
    EXPECT_TRUE(Prisme::FiltreCorrStyle()->ABoutonReglages());
    EXPECT_FALSE(Prisme::FiltreSemantique()->ABoutonReglages());
}

// Choices live in the prisms and go to the settings store with the free search's settings.
TEST(PrismePanneau, ChoixGardesParLAdaptateur) {
    const std::vector<std::uint32_t> avant = DonnePrismesChoisis();
    const Prisme* abstraits = Prisme::TrouvePrisme(411u);
    abstraits->MetsChoisi(false);
    EXPECT_FALSE(abstraits->EstChoisi());
    abstraits->MetsChoisi(true);
    abstraits->MetsChoisi(true); // once
    EXPECT_TRUE(abstraits->EstChoisi());
    EXPECT_EQ(std::count(DonnePrismesChoisis().begin(), DonnePrismesChoisis().end(), 411u), 1);

    // Written and read back through the adapter.
    Adaptateur1* adaptateur = Prisme::AdaptateurReglPrisme();
    const sdd::Valeur valeur = adaptateur->InterneVersNatif();
    abstraits->MetsChoisi(false);
    EXPECT_TRUE(adaptateur->NatifVersInterne(valeur));
    EXPECT_TRUE(abstraits->EstChoisi());
    DonnePrismesChoisis() = avant;
}

// A quick setting over a node: label, help and value from the node, values kept within the item's
// bounds; an item over a missing setting is empty and changes nothing.
TEST(PrismePanneau, InterfaceReglageSurUnNoeud) {
    ReglageDeTypeEntier noeud(eTypeReglageCurseur, UniChaine(u"Distance"), nullptr, UniChaine(u"Jusqu’où"),
                              "", 3);
    struct Cas {
        int genre, minimum, maximum, donnee, attendue;
    };
    const Cas cas[] = {
        {InterfaceReglage::kCurseur, 1, 5, 4, 4},      {InterfaceReglage::kCurseur, 1, 5, 9, 5},
        {InterfaceReglage::kNombre, 5, 200, 2, 5},     {InterfaceReglage::kInterrupteur, 0, 1, 7, 1},
        {InterfaceReglage::kInterrupteur, 0, 1, 0, 0},
    };
    for (const Cas& c : cas) {
        InterfaceReglage reglage(c.genre, &noeud, c.minimum, c.maximum);
        reglage.MetsValeur(c.donnee);
        EXPECT_EQ(reglage.DonneValeur(), c.attendue) << c.genre << " " << c.donnee;
        EXPECT_EQ(noeud.DonneValeurEntier(), c.attendue);
    }
    InterfaceReglage recherche(InterfaceReglage::kRecherche, &noeud);
    noeud.MetsValeurEntier(3);
    recherche.MetsValeur(8);
    EXPECT_EQ(noeud.DonneValeurEntier(), 3);
    EXPECT_EQ(recherche.DonneValeur(), 0);
    InterfaceReglage curseur(InterfaceReglage::kCurseur, &noeud, 1, 5, 5, true);
    EXPECT_EQ(curseur.DonneLibelle(), UniChaine(u"Distance"));
    EXPECT_EQ(curseur.DonneAide(), UniChaine(u"Jusqu’où"));
    EXPECT_EQ(curseur.DonneNombreGraduations(), 5);
    EXPECT_TRUE(curseur.CommenceNouveauGroupe());

    InterfaceReglage absent(InterfaceReglage::kCurseur, std::string("reglages.inexistant"), 0, 10);
    absent.MetsValeur(4);
    EXPECT_EQ(absent.DonneValeur(), 0);
    EXPECT_TRUE(absent.DonneLibelle().EstVide());
}

// The prisms' quick settings stand over the active linguistic settings: a change reaches them.
TEST(PrismePanneau, ReglagesRapidesDesPrismes) {
    const std::vector<InterfaceReglage*> repetitions = Prisme::TrouvePrisme(201u)->DonneReglagesRapides();
    ASSERT_EQ(repetitions.size(), 2u);
    EXPECT_EQ(repetitions[1]->DonneGenre(), InterfaceReglage::kCurseur);
    EXPECT_FALSE(repetitions[1]->DonneLibelle().EstVide());
    const int avant = repetitions[1]->DonneValeur();
    repetitions[1]->MetsValeur(avant == 2 ? 3 : 2);
    EXPECT_EQ(ReglagesLinguistiques::DonneValeurActive(clesLing::kDistanceRepetitions, -1),
              avant == 2 ? 3 : 2);
    repetitions[1]->MetsValeur(avant);
    EXPECT_TRUE(Prisme::FiltreSemantique()->DonneReglagesRapides().empty());
    EXPECT_FALSE(Prisme::FiltreCorrStyle()->DonneNote().EstVide());
    EXPECT_TRUE(Prisme::FiltreCorrStyle()->DonneLienGuide().texte.EstVide());
}

// The options of each style panel of the corrector: the group of the active settings that holds the
// setting it names; none for another panel.
TEST(PrismePanneau, OptionsDesPanneauxDeStyle) {
    ReglagesLinguistiques* actifs = ReglagesLinguistiques::ReglagesActifs();
    const struct {
        int panneau;
        const char* cle;
    } cas[] = {
        {0, clesLing::kRepetitions},
        {1, clesLing::kPhrasesLongues},
        {2, clesLing::kRegistre},
    };
    for (const auto& c : cas) {
        Reglage* options = Prisme::PanneauOptionsStyle(c.panneau);
        ASSERT_NE(options, nullptr) << c.panneau;
        EXPECT_EQ(options->DonneType(), eTypeReglageGroupe) << c.panneau;
        EXPECT_EQ(actifs->ChercheReglage(c.cle)->DonneParent(), options) << c.panneau;
    }
    EXPECT_EQ(Prisme::PanneauOptionsStyle(3), nullptr);
    EXPECT_EQ(Prisme::PanneauOptionsStyle(-1), nullptr);
}

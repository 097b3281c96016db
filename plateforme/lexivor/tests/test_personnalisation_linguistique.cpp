// The linguistic settings' side of the first-use personalisation: a pending flag per language kept in
// the settings, the question nodes, and the closing of a language that applies the answers.

#include "fondrel/Reglage.h"
#include "fondrel/Valeur.h"
#include "lexivor/QuestionsPersonnalisation.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RL = ReglagesLinguistiques;

// The option of a question's answer setting whose value is `valeur`.
void Reponds(RL& r, const char* cle, int valeur) {
    r.ChercheReglage(cle)->MetsValeurEntier(valeur);
}

TEST(PersonnalisationLinguistique, EnAttenteJusquALaFermetureEtGardeeDansLesReglages) {
    RL r;
    EXPECT_TRUE(r.EstPersonnalisationRequisePour(1));
    EXPECT_TRUE(r.EstPersonnalisationRequisePour(2));
    EXPECT_FALSE(r.EstPersonnalisationRequisePour(0));
    EXPECT_FALSE(r.EstPersonnalisationRequisePour(3));

    r.TerminePersonnalisation(2);
    EXPECT_TRUE(r.EstPersonnalisationRequisePour(1));
    EXPECT_FALSE(r.EstPersonnalisationRequisePour(2));

    // Stored and read back: a finished personalisation stays finished.
    sdd::Valeur stockees;
    r.Serialise(stockees, eFiltreReglagesUtilisateur);
    RL relues;
    relues.Deserialise(stockees);
    EXPECT_TRUE(relues.EstPersonnalisationRequisePour(1));
    EXPECT_FALSE(relues.EstPersonnalisationRequisePour(2));
}

// Three to five questions per language, each with a control the window can show and options that set
// only settings of the corrector.
TEST(PersonnalisationLinguistique, QuestionsDeChaqueLangue) {
    RL r;
    for (const int langue : {1, 2}) {
        const std::vector<Reglage*> questions = r.DonneQuestionsPersonnalisation(langue);
        EXPECT_GE(questions.size(), 3u) << langue;
        EXPECT_LE(questions.size(), 5u) << langue;
        for (const Reglage* question : questions) {
            EXPECT_FALSE(question->DonneTitre().EstVide());
            const Reglage* reponse = question->DonneEnfant(0);
            ASSERT_NE(reponse, nullptr);
            EXPECT_TRUE(reponse->DonneType() == eTypeReglageGroupeRadio || reponse->DonneType() == eTypeReglageMenu);
            EXPECT_EQ(reponse->DonneValeurEntier(), 0) << reponse->DonneCle(); // not answered yet
            EXPECT_GE(reponse->DonneNombreEnfants(), 2);
            ASSERT_NE(question->DonneEnfant(1), nullptr);
            EXPECT_FALSE(question->DonneEnfant(1)->DonneTitre().EstVide());
        }
    }
    EXPECT_TRUE(r.DonneQuestionsPersonnalisation(3).empty());
    for (const auto& q : personnalisation::DonneQuestionsPersonnalisation())
        for (const auto& reponse : q.reponses) {
            EXPECT_NE(reponse.valeur, 0);
            for (const auto& effet : reponse.effets) {
                EXPECT_NE(r.ChercheReglage(effet.cle), nullptr) << effet.cle;
                EXPECT_EQ(std::string(effet.cle).starts_with("reglagesEN."), q.langue == 2) << effet.cle;
            }
        }
}

// Closing a language applies its answers; the recommended values then keep them, in this set and in
// one read back from storage.
TEST(PersonnalisationLinguistique, LesReponsesDeviennentLesValeursConseillees) {
    RL r;
    Reponds(r, "reglages.personnalisation.registre", 3);
    Reponds(r, "reglages.personnalisation.textes", 1);
    Reponds(r, "reglagesEN.personnalisation.registre", 3);
    r.TerminePersonnalisation(1);
    EXPECT_EQ(r.DonneValeurEntier(clesLing::kRegistre), 3);
    EXPECT_EQ(r.DonneValeurEntier(clesLing::kPhrasesLongues), 0);
    EXPECT_EQ(r.DonneValeurEntier(clesLing::kRepetitions), 0);
    // English is not closed: its answer sets nothing yet.
    EXPECT_EQ(r.DonneValeurEntier(clesLing::kContractions), 0);

    r.MetsValeursConseillees();
    EXPECT_EQ(r.DonneValeurEntier(clesLing::kRegistre), 3);
    EXPECT_EQ(r.DonneValeurEntier(clesLing::kRepetitions), 0);
    EXPECT_TRUE(r.EstValeurConseillee());

    sdd::Valeur stockees;
    r.Serialise(stockees, eFiltreReglagesUtilisateur);
    RL relues;
    relues.Deserialise(stockees);
    relues.MetsValeursConseillees();
    EXPECT_EQ(relues.DonneValeurEntier(clesLing::kRegistre), 3);
    EXPECT_EQ(relues.DonneValeurEntier(clesLing::kRepetitions), 0);
}

// British spelling options leave with another variety chosen, as when the user picks it in the pane.
TEST(PersonnalisationLinguistique, LaVarianteAnglaiseEntraineSesDependances) {
    RL r;
    r.ChercheReglage(clesLing::kVarianteAnglais)->MetsValeurEntier(RL::kAnglaisBritannique);
    r.ChercheReglage(clesLing::kOrthographeOxford)->MetsValeurBooleen(true);
    Reponds(r, "reglagesEN.personnalisation.variante", 1);
    r.TerminePersonnalisation(2);
    EXPECT_EQ(r.DonneValeurEntier(clesLing::kVarianteAnglais), RL::kAnglaisAmericain);
    EXPECT_FALSE(r.DonneValeurBooleen(clesLing::kOrthographeOxford));
}

} // namespace

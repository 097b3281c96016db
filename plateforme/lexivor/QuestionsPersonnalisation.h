#pragma once

// The questions of the first-use personalisation: for each correction language, a few questions whose
// answers set named settings of the corrector. The one table of what each answer sets is
// DonneQuestionsPersonnalisation's, in QuestionsPersonnalisation.cpp.

#include "fondrel/Reglage.h"

#include <vector>

namespace personnalisation {

// A setting of the corrector (a key of ReglagesLinguistiques) and the value an answer gives it.
struct EffetReponse {
    const char* cle;
    int valeur;
};

struct ReponseQuestion {
    int valeur; // the answer's value in its setting (never 0: 0 is "not answered")
    const char* libelle;
    std::vector<EffetReponse> effets;
};

struct QuestionPersonnalisation {
    int langue;        // 1 French, 2 English
    const char* cle;   // the setting that keeps the answer
    eTypeReglage type; // eTypeReglageGroupeRadio (radio buttons) or eTypeReglageMenu (a menu)
    const char* question;
    const char* infobulle;
    const char* explication;
    std::vector<ReponseQuestion> reponses;
};

// Every question, languages in turn, in the order they are asked. Texts untranslated (French).
const std::vector<QuestionPersonnalisation>& DonneQuestionsPersonnalisation();

} // namespace personnalisation

#include "lexivor/QuestionsPersonnalisation.h"

#include "lexivor/ReglagesLinguistiques.h"

using namespace clesLing;

namespace personnalisation {

// What each answer sets. The values are those of the settings' own menus and boxes (see
// ReglagesLinguistiques::Construis); a setting an answer leaves out keeps its value.
//
// French
//   registre       familier / courant / soutenu              -> style.registre 1 / 2 / 3
//   orthographe    traditionnelle / rectifiée / l'une ou l'autre -> orthographe.rectifications 1 / 2 / 3
//   textes         courriels: no long sentences, no repetitions;
//                  rapports: long sentences over 30 words, repetitions;
//                  fiction: repetitions, no long sentences, style detections silent in dialogues
//   espaces        insécable / fine insécable before ; ! ?   -> typographie.espaceAvantPonctuationDouble
//                  1 / 2, and a no-break space before the colon either way
// English
//   variante       American / British / Canadian / either      -> langues.variante 1 / 2 / 3 / 4
//   registre       informal: contractions and passive voice allowed; professional: passive voice
//                  flagged; academic: contractions and passive voice flagged
//   virguleOxford  always / never / as it comes               -> grammaire.virguleOxford 2 / 3 / 1
const std::vector<QuestionPersonnalisation>& DonneQuestionsPersonnalisation() {
    using R = ReglagesLinguistiques;
    static const std::vector<QuestionPersonnalisation> questions = {
        {1,
         "reglages.personnalisation.registre",
         eTypeReglageGroupeRadio,
         "Quel <b>niveau de langue</b> visez-vous dans vos textes\u00a0?",
         "Le correcteur signale les mots et les tournures d’un <i>niveau inférieur</i>.",
         "Un texte familier admet des mots qu’un texte soutenu évite.",
         {{1, "familier", {{kRegistre, 1}}}, {2, "courant", {{kRegistre, 2}}}, {3, "soutenu", {{kRegistre, 3}}}}},
        {1,
         "reglages.personnalisation.orthographe",
         eTypeReglageMenu,
         "Quelle <b>orthographe</b> suivez-vous\u00a0?",
         "Les graphies que le correcteur accepte, <i>avant</i> ou <i>après</i> les rectifications de 1990.",
         "Les rectifications de 1990 admettent «\u00a0évènement\u00a0» ou «\u00a0ognon\u00a0».",
         {{1, "l’orthographe traditionnelle", {{kRectifications, R::kGraphieTraditionnelle}}},
          {2, "l’orthographe rectifiée (1990)", {{kRectifications, R::kGraphieRectifiee}}},
          {3, "l’une ou l’autre", {{kRectifications, R::kGraphiesLesDeux}}}}},
        {1,
         "reglages.personnalisation.textes",
         eTypeReglageMenu,
         "Quels <b>textes</b> écrivez-vous le plus souvent\u00a0?",
         "Le correcteur adapte ses remarques de <i>style</i> à vos textes.",
         "Les phrases longues et les répétitions comptent plus dans un rapport que dans un courriel.",
         {{1, "des courriels et des messages", {{kPhrasesLongues, 0}, {kRepetitions, 0}}},
          {2, "des rapports, des travaux ou des articles",
           {{kPhrasesLongues, 1}, {kLongueurMaxPhrase, 30}, {kRepetitions, 1}}},
          {3, "des romans ou des nouvelles", {{kPhrasesLongues, 0}, {kRepetitions, 1}, {kInhiberDialoguesStyle, 1}}}}},
        {1,
         "reglages.personnalisation.espaces",
         eTypeReglageGroupeRadio,
         "Quelle <b>espace</b> mettez-vous avant «\u00a0;\u00a0», «\u00a0!\u00a0» et «\u00a0?\u00a0»\u00a0?",
         "L’espace que le correcteur attend avant la <i>ponctuation double</i>.",
         "Avant le deux-points, l’espace insécable reste de règle.",
         {{1, "l’espace insécable",
           {{kEspaceAvantPonctuationDouble, R::kEspaceInsecable}, {kEspaceAvantDeuxPoints, R::kEspaceInsecable}}},
          {2, "l’espace fine insécable",
           {{kEspaceAvantPonctuationDouble, R::kEspaceFineInsecable},
            {kEspaceAvantDeuxPoints, R::kEspaceInsecable}}}}},
        {2,
         "reglagesEN.personnalisation.variante",
         eTypeReglageMenu,
         "Quelle <b>orthographe anglaise</b> suivez-vous\u00a0?",
         "Les graphies que le correcteur attend en anglais (<i>color</i> ou <i>colour</i>).",
         "Le correcteur signale les graphies d’une autre variété de l’anglais.",
         {{1, "américaine", {{kVarianteAnglais, R::kAnglaisAmericain}}},
          {2, "britannique", {{kVarianteAnglais, R::kAnglaisBritannique}}},
          {3, "canadienne", {{kVarianteAnglais, R::kAnglaisCanadien}}},
          {4, "américaine ou britannique", {{kVarianteAnglais, R::kAnglaisIndifferent}}}}},
        {2,
         "reglagesEN.personnalisation.registre",
         eTypeReglageGroupeRadio,
         "Dans quel <b>registre</b> écrivez-vous en anglais\u00a0?",
         "Le correcteur signale ce qu’un texte de ce registre <i>évite</i>.",
         "Un texte académique évite les contractions et la voix passive.",
         {{1, "informel", {{kContractions, 0}, {kVoixPassiveEN, 0}}},
          {2, "professionnel", {{kContractions, 0}, {kVoixPassiveEN, 1}}},
          {3, "académique", {{kContractions, 1}, {kVoixPassiveEN, 1}}}}},
        {2,
         "reglagesEN.personnalisation.virguleOxford",
         eTypeReglageGroupeRadio,
         "Mettez-vous une <b>virgule de série</b> (Oxford comma)\u00a0?",
         "La virgule avant le dernier élément d’une énumération (<i>red, white, and blue</i>).",
         "Le correcteur l’exige, la signale ou la laisse à votre choix.",
         {{1, "toujours", {{kVirguleOxford, 2}}}, {2, "jamais", {{kVirguleOxford, 3}}}, {3, "selon le texte", {{kVirguleOxford, 1}}}}},
    };
    return questions;
}

} // namespace personnalisation

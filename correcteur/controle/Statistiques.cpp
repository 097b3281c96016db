/*
 * Keeps the counters of a corrected text, owns the cached dictionary results, and turns counts
 * into the texts, score and level that the panels show. The counting side is stateful: detection
 * counters can be emptied apart from the text's own counts, and the cache holds raw pointers that
 * it must delete itself. The functions of the namespace keep no state; they take plain counts and
 * fill the record given or return a string. A count or divisor of zero is answered with a neutral
 * result, so an empty text needs no special call.
 */
#include "correcteur/controle/Statistiques.h"

#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Prisme.h"

#include <cmath>

// Leaves the paragraph, word, character and origin counts alone, so detections can be counted
// again without counting the text again. Vide ends with this call.
void sStats::VideDetections() {
    nbErreurs = nbCasLangue = nbCasTypographie = nbCasLangueOuTypographie = 0;
    actifsParClasse.Vide();
    corrigesParClasse.Vide();
    ignoresParClasse.Vide();
    casParPrisme.Vide();
}

void sStats::Vide() {
    nbParagraphes = nbMots = nbCarSansEspaces = nbCarAvecEspaces = 0;
    motsParMot.Vide();
    for (TableOrigines& table : originesParLangue)
        table.Vide();
    VideDetections();
}

// Climbing the parents makes an ancestor's count include its descendants' cases: a case of a prism
// with two ancestors adds 1 to three entries. Adding up the whole table would therefore count the
// same case several times.
void sStats::CompteCasPrisme(const Prisme* prisme) {
    for (const Prisme* p = prisme; p; p = p->DonneParent())
        ++casParPrisme[p];
}

CacheResultatsMots::~CacheResultatsMots() {
    Vide();
}

// Two nulls must be told apart: no entry means the word was never asked, while an entry holding
// null means it was asked and has no result. `trouve` carries that difference.
const InterfaceAnalex_MotResultat* CacheResultatsMots::Trouve(const sMotPourPrismeMots& mot, bool& trouve) const {
    InterfaceAnalex_MotResultat* const* resultat = maTable.Trouve(mot);
    trouve = resultat != nullptr;
    return resultat ? *resultat : nullptr;
}

const InterfaceAnalex_MotResultat* CacheResultatsMots::Mets(const sMotPourPrismeMots& mot,
                                                             std::unique_ptr<InterfaceAnalex_MotResultat> resultat) {
    InterfaceAnalex_MotResultat*& place = maTable[mot];
    // Putting a word again deletes its former result, so a pointer returned earlier for the same
    // word is no longer valid. The table then owns the new one, which may be null.
    delete place;
    place = resultat.release();
    return place;
}

void CacheResultatsMots::Vide() {
    sdd::TableHache<sMotPourPrismeMots, InterfaceAnalex_MotResultat*>::Iterateur it(maTable);
    // The values are raw pointers, so they are deleted before the table forgets them; emptying the
    // table first would lose them.
    while (it.Prochain())
        delete it.Valeur();
    maTable.Vide();
}

namespace statistiques {

namespace {

// The words after the numbers of the content, told apart from the same words elsewhere.
constexpr const char* kContexteContenu = "Statistiques : contenu du texte";

UniChaine Nombre(long long n) {
    return UniChaine::DonneNombreFormatay(n);
}

// A single-precision ratio, 0 when the divisor is not positive.
float Ratio(std::int32_t a, std::int32_t b) {
    return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 0.0f;
}

} // namespace

void CalculePerformances(std::int32_t e, std::int32_t w, std::int32_t p, StatsPerformances& sortie) {
    sortie = StatsPerformances();
    // Without errors, or without words or sentences to divide by, the result is the best one:
    // score 1, level 5. The other three texts stay empty from the reset above.
    if (e < 1 || w < 1 || p < 1) {
        sortie.texteErreursMots = _Tr("Aucune erreur");
        sortie.score = 1.0;
        sortie.niveau = 5;
        return;
    }
    const UniChaine erreurs = sdd::Remplis(_TrP("{1} erreur", "{1} erreurs", e), {Nombre(e)});
    sortie.texteErreursMots = erreurs + sdd::Remplis(_TrP("/{1} mot :", "/{1} mots :", w), {Nombre(w)});
    sortie.texteErreursPhrases = erreurs + sdd::Remplis(_TrP("/{1} phrase :", "/{1} phrases :", p), {Nombre(p)});
    // Rounded for display: 3 errors in 200 words give 1.5, shown as 2, and the plural follows the
    // 2. The score below uses the unrounded ratio.
    const int parCent = static_cast<int>(std::roundf(static_cast<float>(e) * 100.0f / static_cast<float>(w)));
    sortie.texteErreursCentMots =
        sdd::Remplis(_TrP("{1} erreur par 100 mots", "{1} erreurs par 100 mots", parCent), {Nombre(parCent)});
    // One decimal is kept by rounding tenths: 7 errors in 4 sentences give 17.5 tenths, then 18,
    // shown as 1.8. The plural form is chosen with the truncated value, here 1.
    const float parPhrase = std::roundf(static_cast<float>(e) * 10.0f / static_cast<float>(p)) / 10.0f;
    sortie.texteErreursParPhrase =
        sdd::Remplis(_TrP("{1} erreur par phrase", "{1} erreurs par phrase", static_cast<long>(parPhrase)),
                     {UniChaine::DonneNombreFormatay(static_cast<double>(parPhrase), 1)});
    // A score that falls fast for the first errors per hundred words, then slowly.
    const double x = static_cast<double>(e) * 100.0 / static_cast<double>(w);
    double score = 1.0;
    if (x > 0.1) {
        // Up to 1 error per hundred words the power is at least 1 and is capped to 1; 4 errors
        // give about 0.44 and 10 about 0.25.
        score = std::pow(x, -0.6);
        if (score <= 0.0)
            score = 0.0;
        else if (score >= 1.0)
            score = 1.0;
    }
    sortie.score = score;
    // The 0.3 shifts the steps: level 5 needs a score above 0.86, and 0.44 gives 1.88, hence level
    // 2. The clamp lifts the lowest scores to level 1.
    const int niveau = static_cast<int>(std::ceil(score * 5.0 - 0.3));
    sortie.niveau = niveau < 1 ? 1 : niveau > 5 ? 5 : niveau;
}

void CalculeContenu(std::int32_t g, std::int32_t p, std::int32_t w, std::int32_t c, std::int32_t a,
                    sStatsContenu& sortie) {
    // Averages per paragraph, per sentence and per word; a zero divisor gives 0. Their labels take
    // the plural of the truncated average: 250 words in 20 sentences show 12.5 with the form for
    // 12.
    const float r1 = Ratio(p, g), r2 = Ratio(w, p), r3 = Ratio(c, w);
    sortie.chNbParags = Nombre(g);
    sortie.chNbPhrases = Nombre(p);
    sortie.chNbMots = Nombre(w);
    sortie.chNbCarSansEsp = Nombre(c);
    sortie.chNbCarac = Nombre(a);
    sortie.chNbPhrParParag = UniChaine::DonneNombreFormatay(static_cast<double>(r1), 1);
    sortie.chNbMotsParPhr = UniChaine::DonneNombreFormatay(static_cast<double>(r2), 1);
    sortie.chNbCarParMot = UniChaine::DonneNombreFormatay(static_cast<double>(r3), 1);
    sortie.texteNbParag = _TrP("paragraphe", "paragraphes", g, kContexteContenu);
    sortie.texteNbPhrases = _TrP("phrase", "phrases", p, kContexteContenu);
    sortie.texteNbMots = _TrP("mot", "mots", w, kContexteContenu);
    sortie.texteNbCarSansEsp = _TrP("caractère (sans espaces)", "caractères (sans espaces)", c, kContexteContenu);
    sortie.texteNbCarac = _TrP("caractère (avec espaces)", "caractères (avec espaces)", a, kContexteContenu);
    sortie.textePhrParParag = _TrP("phrase par paragraphe", "phrases par paragraphe", static_cast<long>(r1), kContexteContenu);
    sortie.texteMotsParPhr = _TrP("mot par phrase", "mots par phrase", static_cast<long>(r2), kContexteContenu);
    sortie.texteCarParMot = _TrP("caractère par mot", "caractères par mot", static_cast<long>(r3), kContexteContenu);
    sortie.nbParags = g;
    sortie.nbPhrases = p;
    sortie.nbMots = w;
    sortie.nbCarSansEsp = c;
    sortie.nbCarac = a;
}

UniChaine DonneNomNiveau(int niveau) {
    switch (niveau) {
    case 1:
        return _Tr("Novice");
    case 2:
        return _Tr("Eubage");
    case 3:
        return _Tr("Ovate");
    case 4:
        return _Tr("Maitre");
    case 5:
        return _Tr("Tolvane");
    default:
        return UniChaine();
    }
}

UniChaine DonneDefinitionNiveau(int niveau) {
    switch (niveau) {
    case 1:
        return _Tr("Personne qui vient de commencer quelque chose dont elle n’a pas l’expérience.");
    case 2:
        return _Tr("Chez les Celtes, prêtre lettré, d’un rang intermédiaire entre les tolvanes et les bardes, "
                   "qui s’adonnait à l’observation de la nature et à l’astronomie.");
    case 3:
        return _Tr("Chez les Celtes, prêtre d’un rang intermédiaire entre les tolvanes et les bardes, praticien "
                   "des sciences (médecin, physicien, sourcier, devin).");
    case 4:
        return _Tr("Personne qui excelle dans les arts, les lettres ou les sciences.");
    case 5:
        return _Tr("Membre de la caste intellectuelle supérieure des anciens peuples celtes, légataire du haut "
                   "savoir, exerçant des fonctions de maître, de médecin, de philosophe, d’astronome, de devin, "
                   "de juge ou de prêtre.");
    default:
        return UniChaine();
    }
}

const char* DonneContexteMontant(const UniChaine& devise) {
    // One character, such as $, is taken as a symbol, and so is an empty currency; CHF is a code.
    // The pattern is the same for both, so the context alone separates their translations.
    return devise.Longueur() < 2 ? "Arg1 : montant; arg2 : symbole monétaire (ex.: $)"
                                 : "Arg1 : montant; arg2 : code monétaire (ex.: CHF)";
}

UniChaine DonneChaineMontant(const UniChaine& montant, const UniChaine& devise) {
    return sdd::Remplis(_Tr("{1} {2}", DonneContexteMontant(devise)), {montant, devise});
}

UniChaine DonnePourcentage(double nombre, double denominateur) {
    // The share is a fraction, 1.0 standing for 100 %: 3 out of 8 is passed on as 0.375.
    double part = denominateur > 0 ? nombre / denominateur : 0.0;
    if (part > 1.0)
        part = 1.0;
    return UniChaine::DonnePourcentageFormatay(part, 1);
}

} // namespace statistiques

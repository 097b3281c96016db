/*
 * Turns counts into statistics prisms: a sentence's words and syllables become a score, and a
 * score, a length or a word's use becomes a prism number that is looked up by identifier.
 * CompteSyllabes counts one word, IndiceLisibilite takes the sentence's totals, and its result is
 * what PrismeLisibilite expects; PrismeFrequenceMot judges a word by itself. Nothing is kept
 * between calls, and the helpers at the top fold case and spot vowels only for the Latin letters
 * they list.
 */
#include "lexivor/ClassesStatistiques.h"

#include "fondrel/InfoUniCaractere.h"
#include "fondrel/UniChaine.h"
#include "lexivor/ClassementSuggestions.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <string>

namespace lexivor {

namespace {

bool EstVoyelleLatine(char16_t c) {
    switch (c) {
    case u'a': case u'e': case u'i': case u'o': case u'u': case u'y':
    case u'à': case u'â': case u'ä': case u'é': case u'è': case u'ê': case u'ë':
    case u'î': case u'ï': case u'ô': case u'ö': case u'ù': case u'û': case u'ü': case u'ÿ':
    case u'œ': case u'æ':
        return true;
    default:
        return false;
    }
}

// Capitals from À to Þ sit 0x20 below their small letters. × lies in that range but would become
// ÷, and œ directly follows Œ, so both are handled apart.
char16_t Bas(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    if ((c >= u'À' && c <= u'Þ' && c != u'×'))
        return static_cast<char16_t>(c + 0x20);
    if (c == u'Œ')
        return u'œ';
    return c;
}

const Prisme* Classe(std::uint32_t identifiant) {
    return Prisme::TrouvePrisme(identifiant);
}

} // namespace

int CompteSyllabes(std::u16string_view mot, eLangue langue) {
    std::u16string bas;
    bas.reserve(mot.size());
    for (char16_t c : mot)
        bas.push_back(Bas(c));
    // A final "e" or "es" after a consonant is mute ("porte", "portes", "table", "make").
    std::size_t fin = bas.size();
    // In "portes" fin drops from 6 to 4, which leaves one vowel group. The "es" rule is for French
    // alone: English "makes" keeps its e and counts 2.
    if (fin >= 3 && bas[fin - 1] == u's' && bas[fin - 2] == u'e' && !EstVoyelleLatine(bas[fin - 3]) &&
        langue == kFrancais)
        fin -= 2;
    else if (fin >= 2 && bas[fin - 1] == u'e' && !EstVoyelleLatine(bas[fin - 2]))
        fin -= 1;
    int groupes = 0;
    bool dansVoyelles = false;
    bool lettre = false;
    for (std::size_t i = 0; i < bas.size(); ++i) {
        const char16_t c = bas[i];
        lettre = lettre || (EstLettre(c) && !(c >= u'0' && c <= u'9'));
        const bool voyelle = i < fin && EstVoyelleLatine(c);
        if (voyelle && !dansVoyelles)
            ++groupes;
        dansVoyelles = voyelle;
    }
    // "le" loses its only vowel above and is raised to 1 here; "1863" has no letter and gives 0.
    return lettre ? std::max(groupes, 1) : 0;
}

double IndiceLisibilite(int mots, int syllabes, eLangue langue) {
    if (mots <= 0)
        return 100.0;
    const double parMot = static_cast<double>(syllabes) / mots;
    // Ten French words with 15 syllables give 207 - 10.15 - 110.4 = 86.45, which PrismeLisibilite
    // files under 376.
    const double indice = langue == kAnglais ? 206.835 - 1.015 * mots - 84.6 * parMot
                                             : 207.0 - 1.015 * mots - 73.6 * parMot;
    return std::clamp(indice, 0.0, 100.0);
}

const Prisme* PrismeLongueurPhrase(int mots) {
    if (mots <= 0)
        return nullptr;
    return Classe(mots < 10 ? 371 : mots < 20 ? 372 : mots < 30 ? 373 : 374);
}

const Prisme* PrismeLisibilite(double indice) {
    return Classe(indice >= 80 ? 376 : indice >= 60 ? 377 : indice >= 40 ? 378 : 379);
}

const Prisme* PrismeFrequenceMot(std::u16string_view mot, std::u16string_view lemme, eNature nature,
                                 eLangue langue, const Thesaurus* thesaurus) {
    switch (nature) {
    case eNature::kDeterminant:
    case eNature::kPronom:
    case eNature::kPreposition:
    case eNature::kConjonction:
        return Classe(381);
    default:
        break;
    }
    if (EstMotGrammatical(mot, langue))
        return Classe(381);
    // The lemma carries the meanings: "chats" is as common as "chat".
    std::u16string cle(lemme.empty() ? mot : lemme);
    for (char16_t& c : cle)
        c = Bas(c);
    return Classe(FrequenceUsage(cle, langue, thesaurus) >= 2.0 ? 382 : 383);
}

} // namespace lexivor

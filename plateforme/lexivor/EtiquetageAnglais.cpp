// English tagging: the readings from the lexicon's tags, and the choice among them by the most
// likely sequence of tags (the lexicon's counts of each word and transitions between tags), one
// pass over the sentence with its few tags per word.

#include "lexivor/Etiquetage.h"

#include "fondrel/UniChaine.h"
#include "lexivor/LexiqueAnglais.h"

#include <algorithm>
#include <array>

namespace lexivor {

namespace {

bool Parmi(std::string_view mot, std::initializer_list<std::string_view> liste) {
    return std::find(liste.begin(), liste.end(), mot) != liste.end();
}

constexpr std::uint8_t kTousSaufTroisieme =
    kPremiereSingulier | kDeuxiemeSingulier | kPremierePluriel | kDeuxiemePluriel | kTroisiemePluriel;
constexpr std::uint8_t kToutes = kTousSaufTroisieme | kTroisiemeSingulier;

std::uint8_t PersonnesPronom(std::string_view bas) {
    if (Parmi(bas, {"i", "me", "i'm", "i've", "i'll", "i'd"}))
        return kPremiereSingulier;
    if (Parmi(bas, {"you", "you're", "you've", "you'll", "you'd"}))
        return kDeuxiemeSingulier | kDeuxiemePluriel;
    if (Parmi(bas, {"he", "she", "it", "him", "her", "it's", "he's", "she's", "he'll", "she'll", "he'd", "she'd"}))
        return kTroisiemeSingulier;
    if (Parmi(bas, {"we", "us", "we're", "we've", "we'll", "we'd"}))
        return kPremierePluriel;
    if (Parmi(bas, {"they", "them", "they're", "they've", "they'll", "they'd"}))
        return kTroisiemePluriel;
    return 0;
}

// The reading of one tag of the word (kAucune for the tags that make none: signs, foreign words).
Lecture LectureDe(ePenn t, std::string_view bas) {
    Lecture l;
    const auto verbe = [&](std::uint16_t tiroirs, std::uint8_t personnes) {
        l.nature = eNature::kVerbe;
        l.tiroirs = tiroirs;
        l.personnes = personnes;
        if (bas.ends_with("n't"))
            l.traits |= kTraitNegation;
    };
    switch (t) {
    case kCC:
        l.nature = eNature::kConjonction;
        l.traits = kTraitCoordination;
        break;
    case kCD:
        l.nature = eNature::kNombre;
        break;
    case kDET:
    case kPDT:
    case kWDT:
        l.nature = t == kWDT && !bas.ends_with("'s") ? eNature::kPronom : eNature::kDeterminant;
        if (t == kWDT)
            l.traits = kTraitRelatif;
        else if (Parmi(bas, {"a", "an", "the"}))
            l.traits = kTraitArticle;
        else if (Parmi(bas, {"this", "that", "these", "those"}))
            l.traits = kTraitDemonstratif;
        else
            l.traits = Parmi(bas, {"no", "neither"}) ? kTraitNegation : kTraitIndefini;
        if (Parmi(bas, {"a", "an", "this", "that", "every", "each", "another", "either", "neither"}))
            l.nombres = kSingulier;
        else if (Parmi(bas, {"these", "those", "both", "many", "several", "few"}))
            l.nombres = kPluriel;
        break;
    case kEX:
        l.nature = eNature::kPronom;
        l.nombres = kSingulier | kPluriel;
        break;
    case kIN:
    case kTO:
        l.nature = eNature::kPreposition;
        break;
    case kJJ:
    case kJJR:
    case kJJS:
        l.nature = eNature::kAdjectif;
        l.traits = t == kJJR ? kTraitComparatif : 0;
        break;
    case kMD:
        verbe(kConditionnel, kToutes);
        break;
    case kNN:
    case kNNS:
        l.nature = eNature::kNom;
        l.nombres = t == kNN ? kSingulier : kPluriel;
        break;
    case kNNP:
    case kNNPS:
        l.nature = eNature::kNomPropre;
        l.nombres = t == kNNP ? kSingulier : kPluriel;
        break;
    case kPRP:
    case kWP:
        l.nature = eNature::kPronom;
        if (t == kWP) {
            l.traits = kTraitRelatif;
            break;
        }
        l.personnes = PersonnesPronom(bas);
        l.traits = Parmi(bas, {"me", "him", "her", "us", "them"}) ? kTraitObjet
                   : Parmi(bas, {"you", "it"})                   ? kTraitSujet | kTraitObjet
                   : l.personnes                                  ? kTraitSujet
                                                                  : 0;
        break;
    case kPRPS:
    case kWPS:
        l.nature = eNature::kDeterminant;
        l.traits = t == kWPS ? kTraitRelatif : kTraitPossessif;
        break;
    case kRB:
    case kRBR:
    case kRBS:
    case kRP:
    case kWRB:
        l.nature = eNature::kAdverbe;
        l.traits = t == kRBR                          ? kTraitComparatif
                   : t == kWRB                        ? kTraitRelatif
                   : Parmi(bas, {"not", "never", "n't"}) ? kTraitNegation
                                                      : 0;
        break;
    case kUH:
        l.nature = eNature::kInterjection;
        break;
    case kVB:
        verbe(kInfinitif, 0);
        break;
    case kVBD:
        verbe(kIndicatifImparfait, bas == "was" || bas == "wasn't"     ? kPremiereSingulier | kTroisiemeSingulier
                                   : bas == "were" || bas == "weren't" ? kTousSaufTroisieme & ~kPremiereSingulier
                                                                       : kToutes);
        break;
    case kVBG:
        verbe(kParticipePresent, 0);
        break;
    case kVBN:
        verbe(kParticipePasse, 0);
        break;
    case kVBP:
        verbe(kIndicatifPresent, bas == "am"                     ? kPremiereSingulier
                                 : bas == "are" || bas == "aren't" ? kTousSaufTroisieme & ~kPremiereSingulier
                                                                   : kTousSaufTroisieme);
        break;
    case kVBZ:
        verbe(kIndicatifPresent, kTroisiemeSingulier);
        break;
    default:
        break;
    }
    return l;
}

// BasAnglais into a string whose room is kept.
void AbaisseDans(std::u16string_view mot, std::string& bas) {
    bas.clear();
    for (char16_t c : mot) {
        if (c >= 0x80) {
            bas = BasAnglais(mot);
            return;
        }
        bas.push_back(static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c));
    }
}

} // namespace

std::uint64_t LisLecturesAnglais(std::string_view mot, std::vector<Lecture>& lectures) {
    const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
    if (!lexique)
        return 0;
    const MasquePenn masque = lexique->Etiquettes(mot);
    std::string bas(mot);
    for (char& c : bas)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (int t = 0; t < kNombrePenn; ++t) {
        if (!(masque & Bit(static_cast<ePenn>(t))))
            continue;
        const Lecture l = LectureDe(static_cast<ePenn>(t), bas);
        if (l.nature != eNature::kAucune && std::find(lectures.begin(), lectures.end(), l) == lectures.end())
            lectures.push_back(l);
    }
    return masque;
}

void ChoisisLecturesAnglais(Etiquetage& etiquetage, int debut, int fin) {
    const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
    if (!lexique)
        return;
    // Each stretch of words between two signs: the best sequence of tags, the sign before taken as
    // the end of a sentence.
    struct Candidat {
        ePenn etiquette;
        float emission;
    };
    constexpr float kInconnu = -12.0f;
    static constexpr ePenn kPourInconnus[] = {kNN, kNNS, kNNP, kJJ, kVB, kVBD, kVBG, kVBN};
    // The candidates of every word of a stretch in one array (word w's from debuts[w] to
    // debuts[w + 1]), with their scores and back links beside them; kept from one stretch to the next.
    // Each thread's, reused from one sentence to the next (nothing here calls the tagger back).
    thread_local std::vector<Candidat> candidats;
    thread_local std::vector<std::size_t> debuts;
    thread_local std::vector<float> scores;
    thread_local std::vector<int> retours;
    thread_local std::vector<std::string> bas;
    for (int i = debut; i < fin;) {
        if (!etiquetage.Mot(i).mot) {
            ++i;
            continue;
        }
        int k = i;
        while (k < fin && etiquetage.Mot(k).mot)
            ++k;
        const int n = k - i;
        candidats.clear();
        debuts.assign(1, 0);
        if (bas.size() < static_cast<std::size_t>(n))
            bas.resize(static_cast<std::size_t>(n));
        for (int w = 0; w < n; ++w) {
            const MotEtiquete& m = etiquetage.Mot(i + w);
            const std::size_t premier = candidats.size();
            const MasquePenn masque = m.lectures.empty() ? 0 : m.etiquettes;
            // A word without readings takes none of the lexicon's tags: it is not looked up.
            if (!m.lectures.empty())
                AbaisseDans(m.bas, bas[static_cast<std::size_t>(w)]);
            if (masque && m.comptesLus) {
                // The entry's tags and emissions, worked out once per word (its tags are the mask).
                for (const auto& [etiquette, emission] : m.candidats)
                    candidats.push_back({etiquette, emission});
            } else if (masque) {
                for (const LexiqueAnglais::Compte& c : lexique->Comptes(bas[static_cast<std::size_t>(w)]))
                    if (masque & Bit(c.etiquette))
                        candidats.push_back({c.etiquette, lexique->Emission(c.etiquette, c.nombre)});
            }
            if (candidats.size() == premier)
                for (int t = 0; t < kNombrePenn; ++t)
                    if (masque & Bit(static_cast<ePenn>(t)))
                        candidats.push_back(
                            {static_cast<ePenn>(t), lexique->Emission(static_cast<ePenn>(t), 1)});
            if (candidats.size() == premier)
                for (ePenn t : kPourInconnus)
                    candidats.push_back({t, kInconnu});
            debuts.push_back(candidats.size());
        }
        scores.assign(candidats.size(), -1e30f);
        retours.assign(candidats.size(), 0);
        for (int w = 0; w < n; ++w) {
            const std::size_t d = debuts[static_cast<std::size_t>(w)],
                              f = debuts[static_cast<std::size_t>(w) + 1];
            for (std::size_t a = d; a < f; ++a) {
                if (w == 0) {
                    scores[a] = lexique->Transition(kPP, candidats[a].etiquette) + candidats[a].emission;
                    continue;
                }
                const std::size_t dAvant = debuts[static_cast<std::size_t>(w) - 1];
                for (std::size_t b = dAvant; b < d; ++b) {
                    const float v = scores[b] +
                                    lexique->Transition(candidats[b].etiquette, candidats[a].etiquette) +
                                    candidats[a].emission;
                    if (v > scores[a]) {
                        scores[a] = v;
                        retours[a] = static_cast<int>(b - dAvant);
                    }
                }
            }
        }
        const std::size_t dernier = debuts[static_cast<std::size_t>(n) - 1];
        int meilleur = static_cast<int>(
            std::max_element(scores.begin() + static_cast<std::ptrdiff_t>(dernier), scores.end()) -
            (scores.begin() + static_cast<std::ptrdiff_t>(dernier)));
        for (int w = n - 1; w >= 0; --w) {
            MotEtiquete& m = etiquetage.Mot_(i + w);
            const std::size_t place =
                debuts[static_cast<std::size_t>(w)] + static_cast<std::size_t>(meilleur);
            const ePenn t = candidats[place].etiquette;
            if (!m.lectures.empty()) {
                const Lecture voulue = LectureDe(t, bas[static_cast<std::size_t>(w)]);
                const auto it = std::find(m.lectures.begin(), m.lectures.end(), voulue);
                int choix = it != m.lectures.end() ? static_cast<int>(it - m.lectures.begin()) : -1;
                for (std::size_t x = 0; choix < 0 && x < m.lectures.size(); ++x)
                    if (m.lectures[x].nature == voulue.nature)
                        choix = static_cast<int>(x);
                m.choix = choix >= 0 ? choix : 0;
            }
            meilleur = retours[place];
        }
        i = k;
    }
}

} // namespace lexivor

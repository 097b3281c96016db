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

// The tags a word's spelling gives beside those the lexicon counts (it counts few of a rare use):
// a present that is not the third person is also the base form, and the other way round ("swim");
// a plural noun whose singular is a verb is also its third person ("plants"), and a third person
// whose base is a noun, its plural ("walks"). The tagger offers them where the grammar asks.
MasquePenn FormesSoeurs(const LexiqueAnglais& lexique, const std::string& bas, MasquePenn masque) {
    MasquePenn soeurs = 0;
    if (Parmi(bas, {"be", "am", "are", "is", "was", "were", "been", "being"}) || bas.find('\'') != std::string::npos)
        return 0;
    if (masque & Bit(kVBP))
        soeurs |= Bit(kVB);
    if (masque & Bit(kVB))
        soeurs |= Bit(kVBP);
    if (bas.size() > 2 && bas.back() == 's') {
        if ((masque & Bit(kNNS)) && !(masque & Bit(kVBZ)))
            if (const auto base = lexique.Singulier(bas))
                if (lexique.Etiquettes(*base) & (Bit(kVB) | Bit(kVBP)))
                    soeurs |= Bit(kVBZ);
        if ((masque & Bit(kVBZ)) && !(masque & Bit(kNNS)))
            if (const auto singulier = lexique.Singulier(bas))
                if (lexique.Etiquettes(*singulier) & Bit(kNN))
                    soeurs |= Bit(kNNS);
    }
    return soeurs & ~masque;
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

// The word has that tag, or the reading of a sister form (FormesSoeurs).
bool Peut(const MotEtiquete& m, ePenn t, const std::string& bas) {
    if (m.lectures.empty())
        return false;
    if (m.etiquettes & Bit(t))
        return true;
    const Lecture l = LectureDe(t, bas);
    return std::find(m.lectures.begin(), m.lectures.end(), l) != m.lectures.end();
}

bool EstVerbeConjugue(ePenn t) {
    return t == kVBP || t == kVBZ || t == kVBD || t == kMD;
}

bool EstNomSingulier(ePenn t) {
    return t == kNN || t == kNNP;
}

// What the sequence of tags gets wrong where the grammar is plain, word by word (`premier`: the
// stretch's first token; `bas`: its words lowered):
//  - after a modal or a form of "do" (its subject between: "can you help", "does she play"), or
//    "to", the base form;
//  - after a subject pronoun, the present that agrees with it ("he plants trees", "we shop");
//  - after a singular subject noun ("my sister works in …"), the third person rather than a plural
//    noun, unless a verb follows ("the price increases were …");
//  - after an article or a possessive, a noun rather than a verb ("the can of soup", "a will").
void CorrigeEtiquettes(const Etiquetage& etiquetage, int premier, const std::vector<std::string>& bas,
                       std::vector<ePenn>& t) {
    const int n = static_cast<int>(t.size());
    const auto mot = [&](int w) -> const MotEtiquete& { return etiquetage.Mot(premier + w); };
    const auto texte = [&](int w) -> const std::string& { return bas[static_cast<std::size_t>(w)]; };
    const auto estDo = [&](int w) { return Parmi(texte(w), {"do", "does", "did"}); };
    for (int w = 0; w < n; ++w) {
        const MotEtiquete& m = mot(w);
        if (m.lectures.empty())
            continue;
        ePenn& e = t[static_cast<std::size_t>(w)];
        if (Peut(m, kVB, texte(w)) && (e == kVBP || e == kVBD || e == kNN)) {
            // The nearest verb before, over its subject and adverbs.
            int v = w - 1;
            while (v >= 0 && v >= w - 4 && !EstVerbeConjugue(t[static_cast<std::size_t>(v)]) &&
                   t[static_cast<std::size_t>(v)] != kTO &&
                   (t[static_cast<std::size_t>(v)] == kPRP || t[static_cast<std::size_t>(v)] == kRB ||
                    t[static_cast<std::size_t>(v)] == kDET || t[static_cast<std::size_t>(v)] == kPRPS ||
                    t[static_cast<std::size_t>(v)] == kJJ || EstNomSingulier(t[static_cast<std::size_t>(v)]) ||
                    t[static_cast<std::size_t>(v)] == kNNS))
                --v;
            const bool direct = v == w - 1 || (v == w - 2 && t[static_cast<std::size_t>(w - 1)] == kPRP);
            if (v >= 0 && v >= w - 4 &&
                ((t[static_cast<std::size_t>(v)] == kMD || (estDo(v) && t[static_cast<std::size_t>(v)] != kVB)) &&
                 (e != kNN || direct)) &&
                !(t[static_cast<std::size_t>(v)] == kTO && e == kNN))
                e = kVB;
            else if (v == w - 1 && t[static_cast<std::size_t>(v)] == kTO && e != kNN)
                e = kVB;
            if (e == kVB)
                continue;
        }
        if (w > 0 && t[static_cast<std::size_t>(w - 1)] == kPRP) {
            const std::uint8_t personnes = PersonnesPronom(texte(w - 1));
            const bool sujet = !Parmi(texte(w - 1), {"me", "him", "her", "us", "them", "it", "you"}) ||
                               w == 1;
            if (sujet && personnes == kTroisiemeSingulier && Peut(m, kVBZ, texte(w)) && !EstVerbeConjugue(e))
                e = kVBZ;
            else if (sujet && personnes && personnes != kTroisiemeSingulier && Peut(m, kVBP, texte(w)) &&
                     !EstVerbeConjugue(e) && e != kVBN)
                e = kVBP;
        }
        if (e == kNNS && Peut(m, kVBZ, texte(w)) && w > 0 && EstNomSingulier(t[static_cast<std::size_t>(w - 1)])) {
            // The noun before heads the subject: a determiner or the sentence's start before it.
            const bool tete = w == 1 || t[static_cast<std::size_t>(w - 2)] == kDET ||
                              t[static_cast<std::size_t>(w - 2)] == kPRPS ||
                              (t[static_cast<std::size_t>(w - 2)] == kJJ && w >= 3 &&
                               (t[static_cast<std::size_t>(w - 3)] == kDET || t[static_cast<std::size_t>(w - 3)] == kPRPS));
            const bool verbeApres = w + 1 < n && (EstVerbeConjugue(t[static_cast<std::size_t>(w + 1)]));
            if (tete && !verbeApres)
                e = kVBZ;
        }
        if (w > 0 && (e == kMD || e == kVB || e == kVBP || e == kVBZ || e == kVBD) &&
            (t[static_cast<std::size_t>(w - 1)] == kPRPS ||
             (t[static_cast<std::size_t>(w - 1)] == kDET && Parmi(texte(w - 1), {"a", "an", "the"})))) {
            if (Peut(m, kNN, texte(w)) && e != kVBZ)
                e = kNN;
            else if (Peut(m, kNNS, texte(w)))
                e = kNNS;
        }
    }
}

} // namespace

std::uint64_t LisLecturesAnglais(std::string_view mot, std::vector<Lecture>& lectures) {
    const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
    if (!lexique)
        return 0;
    MasquePenn masque = lexique->Etiquettes(mot);
    std::string bas(mot);
    for (char& c : bas)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // The sister forms make readings only: the tags stay the lexicon's, which the rules read.
    const MasquePenn soeurs = FormesSoeurs(*lexique, bas, masque);
    for (int t = 0; t < kNombrePenn; ++t) {
        if (!((masque | soeurs) & Bit(static_cast<ePenn>(t))))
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
    thread_local std::vector<ePenn> choisies;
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
        choisies.resize(static_cast<std::size_t>(n));
        for (int w = n - 1; w >= 0; --w) {
            const std::size_t place =
                debuts[static_cast<std::size_t>(w)] + static_cast<std::size_t>(meilleur);
            choisies[static_cast<std::size_t>(w)] = candidats[place].etiquette;
            meilleur = retours[place];
        }
        CorrigeEtiquettes(etiquetage, i, bas, choisies);
        for (int w = 0; w < n; ++w) {
            MotEtiquete& m = etiquetage.Mot_(i + w);
            const ePenn t = choisies[static_cast<std::size_t>(w)];
            if (!m.lectures.empty()) {
                const Lecture voulue = LectureDe(t, bas[static_cast<std::size_t>(w)]);
                const auto it = std::find(m.lectures.begin(), m.lectures.end(), voulue);
                int choix = it != m.lectures.end() ? static_cast<int>(it - m.lectures.begin()) : -1;
                for (std::size_t x = 0; choix < 0 && x < m.lectures.size(); ++x)
                    if (m.lectures[x].nature == voulue.nature)
                        choix = static_cast<int>(x);
                m.choix = choix >= 0 ? choix : 0;
            }
        }
        i = k;
    }
}

} // namespace lexivor

// French tagging: the readings from the fields of the French dictionary, and the choice among them
// by the nearest words (a determiner before a noun, a subject pronoun before a verb, "être" or
// "avoir" before a participle …).

#include "lexivor/Etiquetage.h"

#include "fondrel/UniChaine.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <array>

namespace lexivor {

namespace {

// Turns the tag fields of a French dictionary entry into readings, supplies fixed readings for
// elided forms such as "l'", and then settles on one reading per word. Field codes are translated
// through constant tables, gathered into one shared reading, and split into one reading per
// nature. The choice runs left to right over a range whose readings must already be filled in:
// each word looks at the readings already chosen behind it and at the possible readings of the
// word ahead. A rule that finds nothing leaves the word to a fixed order of preference. The
// identities of "être" and "avoir" and the elision table are built at first use and then kept.
struct Nature {
    std::string_view code;
    eNature nature;
    std::uint16_t traits;
};

// Codes are matched whole. Several of them share a nature and differ only by their traits: "det"
// and "detpos" are both determiners, one an article and the other a possessive. Verbs are absent
// because their codes vary in length and content; LisLecturesFrancais recognises them by "v" and a
// digit.
constexpr Nature kNatures[] = {
    {"nom", eNature::kNom, 0},
    {"titr", eNature::kNom, 0},
    {"adj", eNature::kAdjectif, 0},
    {"npr", eNature::kNomPropre, 0},
    {"prn", eNature::kNomPropre, 0},
    {"patr", eNature::kNomPropre, 0},
    {"adv", eNature::kAdverbe, 0},
    {"advint", eNature::kAdverbe, kTraitRelatif},
    {"negadv", eNature::kAdverbe, kTraitNegation},
    {"det", eNature::kDeterminant, kTraitArticle},
    {"detpos", eNature::kDeterminant, kTraitPossessif},
    {"detdem", eNature::kDeterminant, kTraitDemonstratif},
    {"detind", eNature::kDeterminant, kTraitIndefini},
    {"detex", eNature::kDeterminant, kTraitRelatif},
    {"detneg", eNature::kDeterminant, kTraitNegation},
    {"propersuj", eNature::kPronom, kTraitSujet},
    {"properobj", eNature::kPronom, kTraitObjet},
    {"prodem", eNature::kPronom, kTraitDemonstratif},
    {"proind", eNature::kPronom, kTraitIndefini},
    {"prorel", eNature::kPronom, kTraitRelatif},
    {"proint", eNature::kPronom, kTraitRelatif},
    {"proneg", eNature::kPronom, kTraitNegation},
    {"proadv", eNature::kPronom, kTraitObjet},
    {"prep", eNature::kPreposition, 0},
    {"prepv", eNature::kPreposition, 0},
    {"cjco", eNature::kConjonction, kTraitCoordination},
    {"cjsub", eNature::kConjonction, kTraitSubordination},
    {"interj", eNature::kInterjection, 0},
    {"nb", eNature::kNombre, 0},
    {"nbro", eNature::kNombre, 0},
};

// The values are bit flags, so an entry tagged both "ipre" and "spre" keeps the two tenses in one
// reading.
struct Tiroir {
    std::string_view code;
    std::uint16_t tiroir;
};

constexpr Tiroir kTiroirs[] = {
    {"infi", kInfinitif},         {"ppre", kParticipePresent},  {"ppas", kParticipePasse},
    {"ipre", kIndicatifPresent},  {"iimp", kIndicatifImparfait}, {"ipsi", kPasseSimple},
    {"ifut", kFutur},             {"cond", kConditionnel},      {"spre", kSubjonctifPresent},
    {"simp", kSubjonctifImparfait}, {"impe", kImperatif},
};

struct PersonneEtiquetee {
    std::string_view code;
    std::uint8_t personne;
};

// Variants fold into one person: "1isg" and "1jsg" count as "1sg", and "3pl!" as "3pl".
constexpr PersonneEtiquetee kPersonnesEtiquetees[] = {
    {"1sg", kPremiereSingulier},  {"1isg", kPremiereSingulier}, {"1jsg", kPremiereSingulier},
    {"2sg", kDeuxiemeSingulier},  {"3sg", kTroisiemeSingulier}, {"1pl", kPremierePluriel},
    {"2pl", kDeuxiemePluriel},    {"3pl", kTroisiemePluriel},   {"3pl!", kTroisiemePluriel},
};

// A verb's code: "v1_it_q_ea": group, then intransitive, transitive, indirect, pronominal … and
// the auxiliaries ("e" être, "a" avoir) in the last two places.
std::uint16_t TraitsVerbe(std::string_view code) {
    // Places are counted from 0. In "v1_it_q_ea", place 1 is '1', 4 is 't', 6 is 'q', 8 is 'e' and
    // 9 is 'a', which sets the first group, transitive, pronominal and both auxiliary traits.
    // Every read is guarded by the length, so a short code simply loses its later traits.
    std::uint16_t traits = 0;
    if (code.size() >= 2 && code[1] == '1')
        traits |= kTraitPremierGroupe;
    if (code.size() >= 5 && code[4] == 't')
        traits |= kTraitTransitif;
    if (code.size() >= 7 && (code[6] == 'q' || code[6] == 'p' || code[6] == 'e'))
        traits |= kTraitPronominal;
    // Both auxiliary places sit behind one length test: a code of nine characters gets neither
    // trait.
    if (code.size() >= 10) {
        if (code[8] == 'e')
            traits |= kTraitAuxiliaireEtre;
        if (code[9] == 'a')
            traits |= kTraitAuxiliaireAvoir;
    }
    return traits;
}

// Builds a person mask from a rank of 1 to 3 and a number mask. The shifts require the three
// singular persons to be consecutive bits in ascending order, and the three plural ones likewise.
// Rank 3 with both numbers gives third singular and third plural; an empty number mask gives 0. A
// rank of 0 would shift by a negative amount, so the caller tests for it first.
constexpr std::uint8_t PersonnesDe(int rang, std::uint8_t nombres) {
    std::uint8_t p = 0;
    if (nombres & kSingulier)
        p |= static_cast<std::uint8_t>(kPremiereSingulier << (rang - 1));
    if (nombres & kPluriel)
        p |= static_cast<std::uint8_t>(kPremierePluriel << (rang - 1));
    return p;
}

// Sets only the grammatical fields; lemma, entry and tenses keep the defaults of Lecture.
Lecture L(eNature nature, std::uint16_t traits, std::uint8_t genres = 0, std::uint8_t nombres = 0,
          std::uint8_t personnes = 0) {
    Lecture l;
    l.nature = nature;
    l.traits = traits;
    l.genres = genres;
    l.nombres = nombres;
    l.personnes = personnes;
    return l;
}

// The array always has two slots, and nombre tells how many are meaningful. Readers must stop
// there, since the second slot may be a default reading.
struct Elision {
    std::u16string_view forme;
    std::array<Lecture, 2> lectures;
    std::size_t nombre;
};

// Built once, at the first call. LecturesElisionFrancais hands out spans into these elements, so
// the vector must stay unchanged afterwards.
const std::vector<Elision>& Elisions() {
    static const std::vector<Elision> kElisions = [] {
        const std::uint8_t mf = kMasculin | kFeminin;
        std::vector<Elision> e;
        e.push_back({u"l'",
                     {L(eNature::kDeterminant, kTraitArticle, mf, kSingulier),
                      L(eNature::kPronom, kTraitObjet, mf, kSingulier, kTroisiemeSingulier)},
                     2});
        e.push_back({u"d'", {L(eNature::kPreposition, 0)}, 1});
        e.push_back({u"j'", {L(eNature::kPronom, kTraitSujet, mf, kSingulier, kPremiereSingulier)}, 1});
        e.push_back({u"m'", {L(eNature::kPronom, kTraitObjet, mf, kSingulier, kPremiereSingulier)}, 1});
        e.push_back({u"t'", {L(eNature::kPronom, kTraitObjet, mf, kSingulier, kDeuxiemeSingulier)}, 1});
        // "s'" is ambiguous: the reflexive pronoun, third person of either number, or the
        // conjunction as in "s'il".
        e.push_back({u"s'",
                     {L(eNature::kPronom, kTraitObjet, mf, kSingulier | kPluriel,
                        kTroisiemeSingulier | kTroisiemePluriel),
                      L(eNature::kConjonction, kTraitSubordination)},
                     2});
        e.push_back({u"c'", {L(eNature::kPronom, kTraitDemonstratif, kMasculin, kSingulier, kTroisiemeSingulier)}, 1});
        e.push_back({u"n'", {L(eNature::kAdverbe, kTraitNegation)}, 1});
        for (std::u16string_view conjonction : {u"qu'", u"lorsqu'", u"puisqu'", u"quoiqu'", u"jusqu'"})
            e.push_back({conjonction, {L(eNature::kConjonction, kTraitSubordination)}, 1});
        return e;
    }();
    return kElisions;
}

bool EstLemme(const Lecture& l, std::uint32_t identite) {
    return l.lemme == identite;
}

// ---- The choice

struct Lemmes {
    // Keeping the two identities lets the rules compare integers instead of spellings.
    std::uint32_t etre = IdentiteLemmeFrancais(u"être");
    std::uint32_t avoir = IdentiteLemmeFrancais(u"avoir");
};

const Lemmes& LemmesCourants() {
    static const Lemmes lemmes;
    return lemmes;
}


// Returns the first reading that meets the criterion, so the order of the readings breaks ties.
// The -1 for no match is passed on by the rules as "undecided".
int Indice(const MotEtiquete& m, const auto& critere) {
    for (std::size_t k = 0; k < m.lectures.size(); ++k)
        if (critere(m.lectures[k]))
            return static_cast<int>(k);
    return -1;
}

// Preference of a nature when the neighbours say nothing.
int Rang(const Lecture& l, const Lemmes& lemmes) {
    // The lowest rank wins. A conjugated "être" or "avoir" beats everything: "est" as a verb gets
    // 0 against 6 for the noun. The participle "été" is not conjugated and gets 8, so without help
    // from its neighbours the noun is preferred.
    if (l.EstVerbe() && (EstLemme(l, lemmes.etre) || EstLemme(l, lemmes.avoir)) && (l.tiroirs & kFormesConjuguees))
        return 0;
    switch (l.nature) {
    case eNature::kDeterminant:
        return 1;
    case eNature::kPronom:
        return 2;
    case eNature::kPreposition:
        return 3;
    case eNature::kConjonction:
        return 4;
    case eNature::kAdverbe:
        return 5;
    case eNature::kNom:
        return 6;
    case eNature::kAdjectif:
        return 7;
    case eNature::kVerbe:
        return 8;
    default:
        return 9;
    }
}

// "as-tu", "a-t-il", "avez-vous", "est-elle" …: a form of "avoir" or "être" and its subject after a hyphen.
bool EstAuxiliaireInverse(std::u16string_view bas) {
    // Only the text before the first hyphen is compared, and it must match a listed form exactly:
    // "a-t-il" is tested as "a". What follows the hyphen is not examined. The list is in lower
    // case, so the argument must be too.
    const auto tiret = bas.find(u'-');
    if (tiret == std::u16string_view::npos || tiret == 0)
        return false;
    const std::u16string_view verbe = bas.substr(0, tiret);
    for (std::u16string_view forme : {u"ai", u"as", u"a", u"avons", u"avez", u"ont", u"avais", u"avait", u"avions",
                                      u"aviez", u"avaient", u"aura", u"auras", u"aurons", u"aurez", u"auront",
                                      u"suis", u"es", u"est", u"sommes", u"êtes", u"sont", u"étais", u"était",
                                      u"étions", u"étiez", u"étaient"})
        if (verbe == forme)
            return true;
    return false;
}

} // namespace

// The rules on "être" and "avoir" compare against identities made here, so the lemma stored in a
// reading must come from the same numbering.
std::uint32_t IdentiteLemmeFrancais(std::u16string_view lemme) {
    return DonneIdentiteMot(kFrancais, UniChaine(lemme));
}

void LisLecturesFrancais(std::string_view morphologie, std::uint32_t lemme, std::uint32_t entree,
                         std::vector<Lecture>& lectures) {
    // The fields do not say which nature they belong to, so gender, number, tense and person are
    // gathered here and copied into each nature once all fields are read.
    Lecture commune;
    commune.lemme = lemme;
    commune.entree = entree;
    std::array<std::pair<eNature, std::uint16_t>, 6> natures{};
    std::size_t nombreNatures = 0;
    // A nature met twice is merged by uniting its traits, so "detind" and "detneg" give one
    // determiner with both. The array holds six distinct natures; a further one is dropped.
    const auto ajouteNature = [&](eNature nature, std::uint16_t traits) {
        for (std::size_t k = 0; k < nombreNatures; ++k)
            if (natures[k].first == nature) {
                natures[k].second |= traits;
                return;
            }
        if (nombreNatures < natures.size())
            natures[nombreNatures++] = {nature, traits};
    };
    int rangPronom = 0;
    for (std::string_view champ : detail::DecoupeChamps(morphologie)) {
        // The shortest usable field is two letters of key, a colon and one character of value. The
        // length test must come first because it protects champ[2].
        if (champ.size() < 4 || champ[2] != ':')
            continue;
        const std::string_view clef = champ.substr(0, 2);
        const std::string_view valeur = champ.substr(3);
        // "epi" sets both genders and "inv" both numbers, so the agreement tests, which look for a
        // shared bit, accept either.
        if (clef == "is") {
            if (valeur == "mas")
                commune.genres |= kMasculin;
            else if (valeur == "fem")
                commune.genres |= kFeminin;
            else if (valeur == "epi")
                commune.genres |= kMasculin | kFeminin;
            else if (valeur == "sg")
                commune.nombres |= kSingulier;
            else if (valeur == "pl")
                commune.nombres |= kPluriel;
            else if (valeur == "inv")
                commune.nombres |= kSingulier | kPluriel;
            continue;
        }
        if (clef != "po")
            continue;
        if (valeur.size() >= 2 && valeur[0] == 'v' && valeur[1] >= '0' && valeur[1] <= '9') {
            ajouteNature(eNature::kVerbe, TraitsVerbe(valeur));
            continue;
        }
        // "1pe", "2pe" and "3pe" give a person without a number. The rank is held until the loop
        // ends because the "is" field with the number may come later.
        if (valeur.size() == 3 && valeur[1] == 'p' && valeur[2] == 'e' && valeur[0] >= '1' && valeur[0] <= '3') {
            rangPronom = valeur[0] - '0';
            continue;
        }
        bool connu = false;
        for (const Tiroir& t : kTiroirs)
            if (t.code == valeur) {
                commune.tiroirs |= t.tiroir;
                connu = true;
            }
        for (const PersonneEtiquetee& p : kPersonnesEtiquetees)
            if (p.code == valeur) {
                commune.personnes |= p.personne;
                connu = true;
            }
        // A tense or person code never reaches the table of natures.
        if (connu)
            continue;
        for (const Nature& n : kNatures)
            if (n.code == valeur)
                ajouteNature(n.nature, n.traits);
    }
    // Tense codes alone are enough to make a verb reading, even without a "v…" code. If the verb
    // is already there, merging 0 changes nothing.
    if (commune.tiroirs)
        ajouteNature(eNature::kVerbe, 0);
    for (std::size_t k = 0; k < nombreNatures; ++k) {
        Lecture l = commune;
        l.nature = natures[k].first;
        l.traits = natures[k].second;
        // An entry can be both noun and verb, and the noun must not inherit tenses or persons. A
        // pronoun gets its persons from its own rank: "3pe" with "sg" gives the third person
        // singular.
        if (l.nature != eNature::kVerbe) {
            l.tiroirs = 0;
            l.personnes = l.nature == eNature::kPronom && rangPronom ? PersonnesDe(rangPronom, l.nombres) : 0;
        }
        // Readings are appended, so calls for several entries can fill the same vector. An equal
        // reading is skipped and the order of first arrival is kept, which Indice and the final
        // ranking use to break ties.
        if (std::find(lectures.begin(), lectures.end(), l) == lectures.end())
            lectures.push_back(l);
    }
}

// The form must match exactly, apostrophe included and in lower case. The span points into the
// static table and stays valid after the call; it is empty for an unknown form.
std::span<const Lecture> LecturesElisionFrancais(std::u16string_view bas) {
    for (const Elision& e : Elisions())
        if (e.forme == bas)
            return std::span<const Lecture>(e.lectures.data(), e.nombre);
    return {};
}

// Works on the half-open range from debut to fin and consults no word outside it. Words without
// readings are left untouched, and the others end with a valid index in choix.
void ChoisisLecturesFrancais(Etiquetage& etiquetage, int debut, int fin) {
    const Lemmes& lemmes = LemmesCourants();
    const auto estAuxiliaire = [&](const Lecture* l) {
        return l && l->EstVerbe() && (EstLemme(*l, lemmes.etre) || EstLemme(*l, lemmes.avoir)) &&
               (l->tiroirs & kFormesConjuguees);
    };
    // The verb a participle or an attribute hangs on, over the adverbs between them ("n'ai pas
    // compris", "a souvent mangé", "n'avons rien vu"); "été" counts as "être" ("a été ouverte").
    const auto auxiliaireAvant = [&](int i) -> const Lecture* {
        // Looks back four words at most and stops at a word with no chosen reading. For "compris"
        // in "n'ai pas compris" it steps over the adverb "pas" and returns "ai". "rien" and "tout"
        // are stepped over whatever their nature.
        for (int k = i - 1; k >= debut && k >= i - 4; --k) {
            const MotEtiquete& v = etiquetage.Mot(k);
            const Lecture* l = v.Choisie();
            if (!l)
                return nullptr;
            if (estAuxiliaire(l) || (l->EstVerbe() && EstLemme(*l, lemmes.etre) && (l->tiroirs & kParticipePasse)))
                return l;
            if (l->nature != eNature::kAdverbe && v.bas != u"rien" && v.bas != u"tout")
                return nullptr;
        }
        return nullptr;
    };
    for (int i = debut; i < fin; ++i) {
        MotEtiquete& m = etiquetage.Mot_(i);
        if (m.lectures.empty())
            continue;
        if (m.lectures.size() == 1) {
            m.choix = 0;
            continue;
        }
        const MotEtiquete* avant = i > debut ? &etiquetage.Mot(i - 1) : nullptr;
        const MotEtiquete* apres = i + 1 < fin ? &etiquetage.Mot(i + 1) : nullptr;
        const Lecture* precedente = avant ? avant->Choisie() : nullptr;
        // At most one branch of the chain below runs. If it finds no suitable reading, choix stays
        // at -1 and the later branches are not tried; only the two fallbacks after the chain
        // remain.
        int choix = -1;
        const auto nature = [&](eNature n) { return Indice(m, [n](const Lecture& l) { return l.nature == n; }); };
        const auto conjugue = [&] { return Indice(m, [](const Lecture& l) { return l.EstConjugue(); }); };
        const auto forme = [&](std::uint16_t tiroirs) {
            return Indice(m, [tiroirs](const Lecture& l) { return l.EstVerbe() && (l.tiroirs & tiroirs); });
        };
        // The branch that uses this stands before the one for any conjugated verb; otherwise "est
        // partie" would look for an infinitive instead of a participle.
        const Lecture* auxiliaire = auxiliaireAvant(i);
        // An inverted auxiliary ("as-tu", "a-t-il"): one token the dictionary leaves without readings.
        const bool auxiliaireInverse = avant && avant->lectures.empty() && EstAuxiliaireInverse(avant->bas);

        if (m.majuscule && avant && avant->mot && m.Peut(eNature::kNomPropre)) {
            // A capital inside the sentence: the name ("la France", "Pierre").
            choix = nature(eNature::kNomPropre);
        } else if (m.Peut(eNature::kPreposition) && m.Peut(eNature::kDeterminant) && apres &&
                   (apres->Peut(eNature::kDeterminant) || apres->bas == u"l'")) {
            // "de la", "du le" …: the preposition.
            choix = nature(eNature::kPreposition);
        } else if (m.bas == u"de" && m.Peut(eNature::kPreposition)) {
            // "de" is a preposition, but an article after a negation or a quantity ("pas de pain").
            const bool article = precedente && precedente->nature == eNature::kAdverbe &&
                                 (avant->bas == u"pas" || avant->bas == u"plus" || avant->bas == u"jamais" ||
                                  avant->bas == u"point" || avant->bas == u"guère" || avant->bas == u"peu" ||
                                  avant->bas == u"beaucoup" || avant->bas == u"trop" || avant->bas == u"assez" ||
                                  avant->bas == u"moins" || avant->bas == u"tant" || avant->bas == u"autant");
            // The adverb must have been chosen as such: after "pas" read as a noun, "de" stays a
            // preposition. "de la" was already taken by the branch above when "de" can be a
            // determiner. If no determiner reading exists, the ranking decides.
            choix = nature(article ? eNature::kDeterminant : eNature::kPreposition);
        } else if (m.bas == u"en" && m.Peut(eNature::kPreposition) && m.Peut(eNature::kPronom)) {
            // The pronoun before a verb ("j'en veux", "il y en a"), the preposition otherwise.
            const auto auxiliaireApres = [&] {
                for (const Lecture& l : apres->lectures)
                    if (estAuxiliaire(&l))
                        return true;
                return false;
            };
            // apres is tested first because auxiliaireApres dereferences it. A form of "être" or
            // "avoir" is enough by itself; any other verb counts only if the word cannot also be a
            // noun or a determiner.
            const bool pronom = apres && (apres->bas == u"y" || auxiliaireApres() ||
                                          (apres->PeutVerbe(kFormesConjuguees | kInfinitif) &&
                                           !apres->Peut(eNature::kNom) && !apres->Peut(eNature::kDeterminant)));
            choix = nature(pronom ? eNature::kPronom : eNature::kPreposition);
        } else if ((m.bas == u"que" || m.bas == u"qu'") && m.Peut(eNature::kConjonction) && avant &&
                   (precedente || avant->bas == u"est-ce")) {
            // After a verb ("il dit que", "il faut que") the conjunction; after a noun or "ce", the relative.
            if (avant->bas == u"est-ce" || precedente->EstVerbe())
                choix = nature(eNature::kConjonction);
            else if (precedente->nature == eNature::kNom || precedente->nature == eNature::kNomPropre ||
                     (precedente->nature == eNature::kPronom && precedente->A(kTraitDemonstratif)))
                choix = nature(eNature::kPronom);
        } else if (m.bas == u"ce" && apres && (apres->bas == u"que" || apres->bas == u"qu'" || apres->bas == u"qui" ||
                                               apres->bas == u"dont")) {
            // This also prepares the next word: the rule for "que" looks for a demonstrative
            // pronoun just before it.
            choix = nature(eNature::kPronom);
        } else if (precedente && precedente->nature == eNature::kAdverbe &&
                   (avant->bas == u"très" || avant->bas == u"trop" || avant->bas == u"si" ||
                    avant->bas == u"assez" || avant->bas == u"aussi" || avant->bas == u"moins" ||
                    avant->bas == u"plus")) {
            // An adjective; an adverb after a verb of action ("chante très bien", "mangé trop vite").
            const Lecture* verbe = i - 2 >= debut ? etiquetage.Mot(i - 2).Choisie() : nullptr;
            // In "chante très bien", the word two back is a verb other than "être", so "bien"
            // becomes an adverb. In "est très bien" this is skipped and the adjective is tried.
            if (verbe && verbe->EstVerbe() && !EstLemme(*verbe, lemmes.etre))
                choix = nature(eNature::kAdverbe);
            if (choix < 0)
                choix = nature(eNature::kAdjectif);
        } else if (precedente && precedente->nature == eNature::kDeterminant) {
            // A determiner announces a noun, or an adjective before it ("la petite fille"); "toute la
            // nuit", another determiner.
            if (avant->bas.starts_with(u"tou"))
                choix = nature(eNature::kDeterminant);
            // The next word must be a noun and nothing that could follow one. In "la ferme
            // voisine", "voisine" may be an adjective, so "ferme" is not made an adjective here
            // and goes on to the noun.
            if (choix < 0 && m.Peut(eNature::kAdjectif) && apres && apres->Peut(eNature::kNom) &&
                !apres->Peut(eNature::kAdjectif) && !apres->Peut(eNature::kDeterminant) &&
                !apres->PeutVerbe(kFormesConjuguees))
                choix = nature(eNature::kAdjectif);
            if (choix < 0)
                choix = nature(eNature::kNom);
            if (choix < 0)
                choix = nature(eNature::kAdjectif);
            if (choix < 0)
                choix = nature(eNature::kNombre);
        } else if (precedente && precedente->nature == eNature::kPronom &&
                   (precedente->A(kTraitSujet) || precedente->A(kTraitObjet)) && !precedente->A(kTraitRelatif)) {
            // After a subject pronoun or a clitic: a clitic again ("il le voit"), then the verb.
            choix = Indice(m, [](const Lecture& l) { return l.nature == eNature::kPronom && l.A(kTraitObjet); });
            // The clitic is kept only when a verb can follow it. In "je la ferme", "la" stays a
            // pronoun because "ferme" may be a verb; "ferme" then comes after an object pronoun
            // and takes its conjugated reading.
            if (choix < 0 || !apres || !apres->PeutVerbe(kFormesConjuguees | kInfinitif))
                choix = conjugue();
        } else if (precedente && ((precedente->nature == eNature::kPronom && avant->bas == u"qui") ||
                                  (precedente->A(kTraitNegation) && (avant->bas == u"ne" || avant->bas == u"n'")))) {
            // "qui ferme la porte", "ne revient pas": the verb.
            choix = conjugue();
        } else if (auxiliaireInverse && m.PeutVerbe(kParticipePasse)) {
            // "as-tu mangé": the inverted token has no readings, so auxiliaireAvant stops on it
            // and returns null. Its spelling is the only clue.
            choix = forme(kParticipePasse);
        } else if (auxiliaire) {
            // "est partie", "a été", "n'ai pas compris": the participle; after "être", an attribute
            // ("le repas est prêt").
            choix = forme(kParticipePasse);
            if (choix < 0 && m.Peut(eNature::kAdverbe) && apres && apres->PeutVerbe(kParticipePasse))
                choix = nature(eNature::kAdverbe); // "elle est bien arrivée"
            // Only "être" takes an attribute, so after "avoir" the choice stays open. A word that
            // may be a preposition is left to the ranking.
            if (choix < 0 && EstLemme(*auxiliaire, lemmes.etre) && !m.Peut(eNature::kPreposition))
                choix = nature(eNature::kAdjectif);
        } else if (precedente && precedente->EstConjugue()) {
            // "il faut manger", "on peut lancer": the infinitive after a verb.
            choix = forme(kInfinitif);
        } else if (precedente && (precedente->nature == eNature::kNom || precedente->nature == eNature::kNomPropre) &&
                   !m.Peut(eNature::kPreposition) && !m.Peut(eNature::kPronom) &&
                   !m.Peut(eNature::kDeterminant) && !m.Peut(eNature::kConjonction)) {
            // After a noun: an adjective that agrees with it ("une robe rouge", "la ferme voisine"), else
            // its verb when the word agrees with it ("le chien aboie", "le temps passe vite"), else an
            // adjective. After a determiner and a word that may be an adjective, that word is one and
            // this the noun ("un faux prétexte").
            const MotEtiquete* deuxAvant = i - 2 >= debut ? &etiquetage.Mot(i - 2) : nullptr;
            // Guards the correction below: in "le petit est là", "est" may be a noun, but since it
            // may also be the auxiliary, "petit" is not turned into its adjective.
            const bool auxiliaireIci =
                Indice(m, [&](const Lecture& l) { return estAuxiliaire(&l); }) >= 0;
            if (deuxAvant && deuxAvant->Nature() == eNature::kDeterminant && avant->Peut(eNature::kAdjectif) &&
                m.Peut(eNature::kNom) && !avant->Peut(eNature::kVerbe) && !auxiliaireIci) {
                // The one place where an earlier choice is revised: in "un faux prétexte", "faux"
                // had been taken as the noun. Both choices are written directly because the
                // continue skips the assignment at the end of the loop.
                MotEtiquete& adjectif = etiquetage.Mot_(i - 1);
                adjectif.choix = Indice(adjectif, [](const Lecture& l) { return l.nature == eNature::kAdjectif; });
                m.choix = nature(eNature::kNom);
                continue;
            }
            // An object after it makes it the verb ("le vent ferme les volets").
            const bool objet = apres && (apres->Peut(eNature::kDeterminant) || apres->Peut(eNature::kPronom));
            // Agreement means at least one shared bit in both gender and number: "rouge", of
            // either gender, agrees with the feminine "robe". A noun without a recorded gender or
            // number matches no adjective here.
            if (!objet)
                choix = Indice(m, [precedente](const Lecture& l) {
                    return l.nature == eNature::kAdjectif && (l.genres & precedente->genres) &&
                           (l.nombres & precedente->nombres);
                });
            // A noun that is only plural calls for the third plural, one that is only singular for
            // the third singular. When both numbers or neither are set, as for an invariable
            // "temps", either person will do.
            const std::uint8_t personne = (precedente->nombres & kPluriel) && !(precedente->nombres & kSingulier)
                                              ? kTroisiemePluriel
                                          : (precedente->nombres & kSingulier) && !(precedente->nombres & kPluriel)
                                              ? kTroisiemeSingulier
                                              : kTroisiemeSingulier | kTroisiemePluriel;
            if (choix < 0)
                choix = Indice(m, [personne](const Lecture& l) {
                    return l.EstConjugue() && (l.tiroirs & kIndicatifPresent) && (l.personnes & personne);
                });
            // A following word that can be nothing but a noun overrules the verb just found, and
            // the adjective is tried instead, this time without agreement.
            if (choix >= 0 && m.lectures[static_cast<std::size_t>(choix)].EstVerbe() && apres &&
                apres->Seulement(eNature::kNom))
                choix = -1;
            if (choix < 0)
                choix = nature(eNature::kAdjectif);
        } else if (precedente && precedente->nature == eNature::kPreposition) {
            // "en regardant", "à neuf heures", "à plus tard", then a determiner, an infinitive, a noun.
            if (avant->bas == u"en" && m.PeutVerbe(kParticipePresent))
                choix = forme(kParticipePresent);
            else if (m.Peut(eNature::kNombre) && apres && apres->Peut(eNature::kNom))
                choix = nature(eNature::kNombre);
            else if (m.Peut(eNature::kAdverbe) && apres && apres->Seulement(eNature::kAdverbe))
                choix = nature(eNature::kAdverbe);
            // The order matters: after "sans", "rire" may be an infinitive or a noun, and the
            // infinitive is taken.
            if (choix < 0)
                choix = nature(eNature::kDeterminant);
            if (choix < 0)
                choix = forme(kInfinitif);
            if (choix < 0)
                choix = nature(eNature::kNom);
        } else if (!avant && apres && apres->Peut(eNature::kDeterminant) && !apres->Peut(eNature::kNom) &&
                   m.PeutVerbe(kImperatif)) {
            // "Ferme la porte": an order.
            choix = forme(kImperatif);
        }
        // Reached also when a branch above ran without success, not just when none applied.
        if (choix < 0 && m.Peut(eNature::kDeterminant) && m.Peut(eNature::kPronom) && apres) {
            // "le", "la", "les", "leur": a determiner before a noun, a pronoun before a verb.
            const bool verbe = apres->PeutVerbe(kFormesConjuguees | kInfinitif);
            const bool nom = apres->Peut(eNature::kNom) || apres->Peut(eNature::kAdjectif) ||
                             apres->Peut(eNature::kNombre);
            // The noun prevails when the next word may be both: in "la ferme" at the start of the
            // range, "la" becomes a determiner. If the next word is neither, the ranking below
            // decides, with the determiner before the pronoun.
            if (verbe && !nom)
                choix = nature(eNature::kPronom);
            else if (nom)
                choix = nature(eNature::kDeterminant);
        }
        // The comparison is strict, so among equal ranks the earliest reading stays. The list is
        // known not to be empty here, which makes index 0 a valid start.
        if (choix < 0) {
            choix = 0;
            for (std::size_t k = 1; k < m.lectures.size(); ++k)
                if (Rang(m.lectures[k], lemmes) < Rang(m.lectures[static_cast<std::size_t>(choix)], lemmes))
                    choix = static_cast<int>(k);
        }
        // Must be stored before the next turn, whose rules read this choice through Choisie().
        m.choix = choix;
    }
}

} // namespace lexivor

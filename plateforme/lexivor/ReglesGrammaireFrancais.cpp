// French grammar on the tagged sentence: agreement in the noun phrase, subject and verb, past
// participles after "être" and "avoir", the infinitive after a preposition or a modal verb, the
// conjugation after a subject pronoun. The proposal is the form of the same dictionary entry
// that has the wanted features, made from the entry's affix rules. Every rule looks only at a
// few neighbouring words and stays silent when the words around leave a doubt (coordinated or
// inverted subjects, relative clauses, pronominal verbs, an object placed before "avoir" …).

#include "ReglesGrammaireFrancais.h"

#include "fondrel/Traduction.h"
#include "lexivor/CacheMots.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/ModuleLangue.h"

#include <algorithm>

namespace lexivor::detail {

using namespace std::string_view_literals;

namespace {

// The lists the rules test most tokens against (by their numbers: ReglesMots.h).
const MotsFR kPronomsSujets{u"je"sv, u"j'"sv,   u"tu"sv,   u"il"sv,  u"elle"sv,
                            u"on"sv, u"nous"sv, u"vous"sv, u"ils"sv, u"elles"sv};
// Several of these are articles, determiners or subject pronouns elsewhere: "le", "la", "les",
// "leur", "nous", "vous". Membership therefore means "may stand between subject and verb", and
// Sujet has to ask EstSujetPronom before it steps over one of them.
const MotsFR kClitiques{u"ne"sv,  u"n'"sv,   u"me"sv, u"m'"sv, u"te"sv,   u"t'"sv,
                        u"se"sv,  u"s'"sv,   u"le"sv, u"la"sv, u"l'"sv,   u"les"sv,
                        u"lui"sv, u"leur"sv, u"y"sv,  u"en"sv, u"nous"sv, u"vous"sv};
// "nous" and "vous" count as reflexive wherever they are met, so in "il nous a …" the flag is
// raised too and Participes stays silent, although the pronoun is a plain object there.
const MotsFR kReflechis{u"me"sv, u"m'"sv, u"te"sv, u"t'"sv, u"se"sv, u"s'"sv, u"nous"sv, u"vous"sv};
// Words that may stand between an auxiliary and its participle or between a modal verb and its
// infinitive: "il a déjà mangé", "il ne veut pas manger". A word added here is stepped over in
// both places.
const MotsFR kAdverbesIntercales{u"pas"sv,      u"plus"sv,    u"jamais"sv,   u"bien"sv,    u"déjà"sv,
                                 u"toujours"sv, u"encore"sv,  u"souvent"sv,  u"vite"sv,    u"aussi"sv,
                                 u"très"sv,     u"trop"sv,    u"vraiment"sv, u"presque"sv, u"enfin"sv,
                                 u"rarement"sv, u"ensuite"sv, u"alors"sv,    u"donc"sv,    u"point"sv,
                                 u"guère"sv,    u"mal"sv,     u"beaucoup"sv, u"peu"sv};
// "nous", "vous", "elle", "elles": objects and stressed forms too.
const MotsFR kSujetsAmbigus{u"nous"sv, u"vous"sv, u"elle"sv, u"elles"sv};
const MotsFR kAvantSujetAmbigu{u"et"sv, u"mais"sv,     u"puis"sv,    u"donc"sv,    u"car"sv,     u"quand"sv,
                               u"si"sv, u"lorsque"sv,  u"lorsqu'"sv, u"que"sv,     u"qu'"sv,     u"comme"sv,
                               u"où"sv, u"alors"sv,    u"puisque"sv, u"puisqu'"sv, u"quoique"sv, u"quoiqu'"sv,
                               u"ou"sv, u"pourquoi"sv, u"comment"sv, u"ensuite"sv, u"enfin"sv};
// Before a pronoun these announce coordination ("lui et elle"). EstSujetPronom applies the list to
// every subject pronoun, so after "et" even an "il" gives no subject and the verb behind it is
// left alone.
const MotsFR kAvantNonSujet{u"et"sv, u"ou"sv, u"ni"sv, u"moi"sv, u"toi"sv, u"lui"sv, u"eux"sv};
const MotsFR kDe{u"de"sv, u"d'"sv};
// After a collective noun the verb may follow the noun itself or its complement ("la plupart des
// gens viennent"), so GroupeNominal refuses such a subject instead of choosing a number.
const MotsFR kCollectifs{u"plupart"sv,  u"majorité"sv, u"minorité"sv, u"moitié"sv,    u"totalité"sv,
                         u"reste"sv,    u"nombre"sv,   u"foule"sv,    u"multitude"sv, u"quantité"sv,
                         u"infinité"sv, u"dizaine"sv,  u"douzaine"sv, u"vingtaine"sv, u"centaine"sv,
                         u"millier"sv,  u"ensemble"sv, u"partie"sv,   u"série"sv,     u"peu"sv,
                         u"tas"sv,      u"masse"sv};
const MotsFR kEtOu{u"et"sv, u"ou"sv};
const MotsFR kEtOuNi{u"et"sv, u"ou"sv, u"ni"sv};
// "tout" may be determiner, pronoun or adverb; AccordGroupeNominal uses this list to leave out the
// places where the last two are likely.
const MotsFR kTout{u"tout"sv, u"toute"sv, u"tous"sv, u"toutes"sv};
const MotsFR kUnUne{u"un"sv, u"une"sv};
// The gender these words carry says nothing about the noun: "mon", "ton" and "son" also stand
// before a feminine noun that starts with a vowel. Their gender is cleared, but their number is
// still compared.
const MotsFR kDeterminantsSansGenre{u"de"sv, u"d'"sv, u"mon"sv, u"ton"sv, u"son"sv, u"l'"sv};
// Also used as the bare names of logical values, which do not agree with the noun beside them;
// both the noun phrase and the "être" rules pass over them.
const MotsFR kVraiFaux{u"vrai"sv, u"faux"sv};
// A colour followed by a shade is invariable ("des robes bleu clair"), and "et" or "ou" opens a
// second adjective that could change the agreement. When one of these follows, the adjective is
// not checked.
const MotsFR kApresAdjectif{u"clair"sv, u"foncé"sv, u"pâle"sv, u"vif"sv, u"et"sv, u"ou"sv};
const MotsFR kYEn{u"y"sv, u"en"sv};
const MotsFR kPrepositionsInfinitif{u"pour"sv, u"sans"sv, u"de"sv, u"d'"sv, u"à"sv};
// After one of these, "de" introduces a qualifier and not an infinitive, so a participle is right
// there: "beaucoup de blessés", "rien de changé".
const MotsFR kAvantParticipeQualifiant{
    u"rien"sv, u"chose"sv, u"personne"sv, u"quoi"sv, u"ceci"sv,     u"cela"sv,  u"ça"sv,   u"autre"sv,
    u"plus"sv, u"moins"sv, u"trop"sv,     u"peu"sv,  u"beaucoup"sv, u"assez"sv, u"tant"sv, u"autant"sv};

} // namespace

// The object borrows the three buffers from the caller and fills them for one sentence, so they
// must outlive it. Without a French cache monIndex stays null; Forme then gives nothing, and the
// rules that need an inflected form make no proposal.
GrammaireFrancais::GrammaireFrancais(ContexteRegles& contexte, const Etiquetage& etiquetage,
                                     const CacheMots* cache, Tampons& tampons)
    : c(contexte), e(etiquetage),
      monIndex(cache && cache->DonneLangue() == kFrancais ? &cache->DonneModule().DonneIndexMorphologique()
                                                          : nullptr),
      mesSignales(tampons.signales), mesFr(tampons.fr), mesNumeros(tampons.numeros) {
    // The lemma identities are looked up once, at the first construction, and copied into each
    // later object. Initialising a local static is thread-safe in C++, so no lock is needed.
    static const Lemmes kLemmes = [] {
        Lemmes l;
        l.etre = IdentiteLemmeFrancais(u"être"sv);
        l.avoir = IdentiteLemmeFrancais(u"avoir"sv);
        l.aller = IdentiteLemmeFrancais(u"aller"sv);
        l.pouvoir = IdentiteLemmeFrancais(u"pouvoir"sv);
        l.devoir = IdentiteLemmeFrancais(u"devoir"sv);
        l.vouloir = IdentiteLemmeFrancais(u"vouloir"sv);
        l.falloir = IdentiteLemmeFrancais(u"falloir"sv);
        return l;
    }();
    lemmes = kLemmes;
    const int n = c.NombreJetons();
    const std::size_t taille = static_cast<std::size_t>(n);
    mesSignales.clear();
    // assign puts zero everywhere while keeping the memory of the previous sentence. Tokens beyond
    // the last tagged word keep that zero and thus count as "not French".
    mesFr.assign(taille, 0);
    mesNumeros.assign(taille, 0);
    for (int i = 0; i < n && i < e.NombreMots(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // The number stands for the lower-case word in the list tests, which avoids comparing
        // strings for each token and each list.
        mesNumeros[k] = NumeroMot(std::u16string_view(e.Mot(i).bas));
        // One flag gathers four conditions: a word, in French, valid for the tagger, and active.
        // The rules rely on it before they read the readings or propose a change, so loosening one
        // condition here affects them all.
        mesFr[k] = c.EstMot(i) && c.Info(i).langue == kFrancais && e.EstValide(i) && c.Info(i).actif;
    }
}

// Outside the sentence the answer is an empty view, which equals no word. Callers can therefore
// ask for the neighbour at i - 1 or x - 1 without checking the edge first.
std::u16string_view GrammaireFrancais::B(int i) const {
    return i >= 0 && i < e.NombreMots() ? std::u16string_view(e.Mot(i).bas) : std::u16string_view();
}

bool GrammaireFrancais::EstLemme(int i, std::uint32_t lemme, std::uint16_t tiroirs) const {
    // The readings are read only for a word with a verb reading of those tenses.
    if (!EstFr(i) || !PeutVerbe(i, tiroirs))
        return false;
    const auto& l = e.Mot(i).lectures;
    // Lemma and tense must meet in the same reading. "suis" belongs to both "être" and "suivre";
    // testing the two conditions on separate readings could pair the lemma of one verb with the
    // tense of the other.
    return std::any_of(l.begin(), l.end(), [&](const Lecture& x) {
        return x.EstVerbe() && x.lemme == lemme && (x.tiroirs & tiroirs);
    });
}

std::uint8_t GrammaireFrancais::PersonneSujet(int i) const {
    // The list test discards nearly every token cheaply; the string comparisons below run just for
    // a word already known to be a subject pronoun.
    if (!kPronomsSujets.Contient(N(i)))
        return 0;
    const std::u16string_view m = B(i);
    if (m == u"je"sv || m == u"j'"sv)
        return kPremiereSingulier;
    if (m == u"tu"sv)
        return kDeuxiemeSingulier;
    if (m == u"il"sv || m == u"elle"sv || m == u"on"sv)
        return kTroisiemeSingulier;
    if (m == u"nous"sv)
        return kPremierePluriel;
    if (m == u"vous"sv)
        return kDeuxiemePluriel;
    if (m == u"ils"sv || m == u"elles"sv)
        return kTroisiemePluriel;
    return 0;
}

// Unlike EstReflechi, this also asks that the word be active French. The loops over clitics
// therefore stop at a foreign or excluded word.
bool GrammaireFrancais::EstClitique(int i) const {
    return EstFr(i) && kClitiques.Contient(N(i));
}

bool GrammaireFrancais::EstReflechi(int i) const {
    return kReflechis.Contient(N(i));
}

bool GrammaireFrancais::EstAdverbeIntercale(int i) const {
    return EstFr(i) && kAdverbesIntercales.Contient(N(i));
}

// Returns the person bit of the pronoun, or 0 when it is not a subject or the place leaves a
// doubt. PersonneSujet looks at the word alone; this looks at what stands before it, and Sujet
// relies on this stricter answer.
int GrammaireFrancais::EstSujetPronom(int i) const {
    const std::uint8_t personne = PersonneSujet(i);
    if (!personne || !EstFr(i))
        return 0;
    // With nothing before it, even an ambiguous "nous" or "elle" is taken as the subject.
    if (i == 0)
        return personne;
    // "Peut il …" (an inversion without its hyphen), "avec elle", "il nous voit", "lui et elle":
    // not a subject here.
    if (c.EstMot(i - 1)) {
        // In "l'on" the "l'" is there for the sound only. This test must come before the clitic
        // test below, which would take it for an object and refuse "on".
        if (B(i) == u"on"sv && B(i - 1) == u"l'"sv)
            return personne;
        // "nous", "vous", "elle", "elles" are also objects and stressed forms ("ce défi nous
        // motive"): subjects only after a conjunction.
        if (kSujetsAmbigus.Contient(N(i)) && !kAvantSujetAmbigu.Contient(N(i - 1)))
            return 0;
        // One possible reading of the previous word is enough to refuse: in "Peut il" the verb
        // comes first, in "avec elle" a preposition does. A missed error is preferred to a false
        // one.
        if (PersonneSujet(i - 1) || EstClitique(i - 1) || Peut(i - 1, eNature::kPreposition) ||
            PeutVerbe(i - 1, kFormesConjuguees | kInfinitif | kParticipePasse) ||
            kAvantNonSujet.Contient(N(i - 1)))
            return 0;
    } else if (c.EstSigne(i - 1, u'-') || c.EstSigne(i - 1, u'\u2011')) {
        // The pronoun after a hyphen belongs to the verb before it ("vient-il"), so the verb that
        // may follow is not its own. The second sign tested is the non-breaking hyphen.
        return 0;
    }
    // Reached after a word that raised no doubt, or after another sign such as a comma, which
    // starts a new clause.
    return personne;
}

// Gives the index of the first word that is not a clitic, which may be one past the end, so
// callers test it against the token count. The flag is only ever raised, not cleared: the caller
// sets it to false first, or passes null when it does not care.
int GrammaireFrancais::ApresClitiques(int i, bool* reflechi) const {
    while (EstClitique(i)) {
        if (reflechi && EstReflechi(i))
            *reflechi = true;
        ++i;
    }
    return i;
}

// Like ApresClitiques, this may return the token count when the sentence ends on an adverb;
// Participes and Infinitif check for that before they read the word.
int GrammaireFrancais::ApresAdverbes(int i) const {
    while (EstAdverbeIntercale(i))
        ++i;
    return i;
}

// The range is half open: fin is the index after the last word. Both genders may remain in the
// result, but the number is exactly one of the two, and groupe is written only on success.
bool GrammaireFrancais::GroupeNominal(int debut, int fin, GroupeSujet& groupe) const {
    // determiner, noun, perhaps an adjective: "Les voisins", "La porte verte".
    if (fin - debut < 2 || fin - debut > 3)
        return false;
    const MotEtiquete& det = e.Mot(debut);
    const MotEtiquete& nom = e.Mot(debut + 1);
    if (!EstFr(debut) || !EstFr(debut + 1) || det.Nature() != eNature::kDeterminant ||
        nom.Nature() != eNature::kNom || nom.majuscule)
        return false;
    // "de" and "d'" open a complement or a partitive phrase, and a collective noun leaves the
    // verb's number open; in both cases the group cannot decide the agreement.
    if (kDe.Contient(N(debut)) || kCollectifs.Contient(N(debut + 1)))
        return false;
    // Start from "everything possible" and narrow down. A determiner reading without gender or
    // number sets no limit, so "les" leaves both genders open and keeps just the plural.
    std::uint8_t genres = kMasculin | kFeminin, nombres = kSingulier | kPluriel;
    for (const Lecture& l : det.lectures)
        if (l.nature == eNature::kDeterminant) {
            genres &= l.genres ? l.genres : (kMasculin | kFeminin);
            nombres &= l.nombres ? l.nombres : (kSingulier | kPluriel);
        }
    // The noun's readings are joined instead, since one of them is enough to allow a gender or a
    // number. Example: "les" with "voisins" leaves masculine and plural, while "le" with "voisins"
    // leaves no number at all.
    std::uint8_t genresNom = 0, nombresNom = 0;
    for (const Lecture& l : nom.lectures) {
        if (l.nature != eNature::kNom)
            continue;
        genresNom |= l.genres;
        nombresNom |= l.nombres;
    }
    if (!genresNom || !nombresNom)
        return false;
    genres &= genresNom;
    nombres &= nombresNom;
    // A third word must be able to be an adjective and must not be a possible conjugated verb, or
    // the real verb of the sentence could be swallowed into its own subject.
    if (fin - debut == 3) {
        const MotEtiquete& adj = e.Mot(debut + 2);
        if (!EstFr(debut + 2) || !adj.Peut(eNature::kAdjectif) || adj.PeutVerbe(kFormesConjuguees))
            return false;
    }
    // When determiner and noun contradict each other the masks are empty, and when the number is
    // open both bits remain. Either way the verb has no sure person, and the group is refused.
    if (!genres || (nombres != kSingulier && nombres != kPluriel))
        return false;
    groupe.genres = genres;
    groupe.nombres = nombres;
    return true;
}

// Looks backwards from the verb or auxiliary, first for a subject pronoun, then for a noun phrase
// that opens the sentence. The outputs have a meaning only when it returns true; reflechi may have
// been raised even on failure.
bool GrammaireFrancais::Sujet(int i, GroupeSujet& groupe, bool& reflechi) const {
    // The verb at i; its subject just before it, past the clitics.
    int k = i - 1;
    reflechi = false;
    // The subject test inside the loop keeps "nous" and "vous" from being skipped when they are
    // the subject. For "il ne le voit", k goes from "le" to "ne" and stops at "il".
    while (k >= 0 && EstClitique(k) && !EstSujetPronom(k)) {
        reflechi = reflechi || EstReflechi(k);
        --k;
    }
    if (k < 0)
        return false;
    if (const int personne = EstSujetPronom(k)) {
        groupe.personne = static_cast<std::uint8_t>(personne);
        groupe.pronom = true;
        groupe.debut = k;
        groupe.fin = k + 1;
        const std::u16string_view m = B(k);
        // Zero means "gender unknown", as for "je", "tu" or "nous". Participes then accepts both
        // genders in a participle already written, and falls back on the masculine only when it
        // has to build a form.
        groupe.genres = m == u"il"sv || m == u"ils"sv       ? kMasculin
                        : m == u"elle"sv || m == u"elles"sv ? kFeminin
                                                            : 0;
        groupe.nombres = (personne & (kPremiereSingulier | kDeuxiemeSingulier | kTroisiemeSingulier)) ? kSingulier
                                                                                                     : kPluriel;
        // Only the number becomes unknown. The person stays, because the verb after "vous" or "on"
        // has the same form whoever is meant, and the conjugation check reads the person alone.
        if (m == u"vous"sv || m == u"on"sv)
            groupe.nombres = 0; // "vous" of politeness, "on" for "nous"
        return true;
    }
    // A noun phrase that starts the sentence (after opening signs).
    int debut = 0;
    // Steps over an opening quotation mark or bracket. The bound keeps debut at k or before, so
    // the word read next is in the sentence.
    while (debut < k && !c.EstMot(debut) && c.J(debut).type == kJetonPonctuation)
        ++debut;
    // Only a true sentence start tells that the noun phrase is the subject.
    if (!e.Mot(debut).majuscule || !GroupeNominal(debut, k + 1, groupe))
        return false;
    groupe.pronom = false;
    groupe.debut = debut;
    groupe.fin = k + 1;
    // A noun subject is in the third person, so its number alone decides.
    groupe.personne = groupe.nombres == kPluriel ? kTroisiemePluriel : kTroisiemeSingulier;
    // A noun of both genders, such as "élèves", tells nothing about the participle's gender; zero
    // says so in the same way as for the pronouns.
    if ((groupe.genres & (kMasculin | kFeminin)) == (kMasculin | kFeminin))
        groupe.genres = 0;
    return true;
}

// source picks the readings of the present word whose dictionary entry may be used, and voulue
// describes the form wanted. The first form that fits is returned, in the order of the readings
// and then of the index, so a predicate that is too loose yields an arbitrary form of the entry.
std::optional<UniChaine> GrammaireFrancais::Forme(int i, const std::function<bool(const Lecture&)>& source,
                                                  const std::function<bool(const Lecture&)>& voulue) const {
    if (!monIndex || !EstFr(i))
        return std::nullopt;
    // Several readings of a word often share one entry; remembering the entries already tried
    // avoids expanding the same forms again.
    std::vector<std::uint32_t> vues;
    std::vector<Lecture> lectures;
    for (const Lecture& l : e.Mot(i).lectures) {
        if (!l.entree || !source(l) || std::find(vues.begin(), vues.end(), l.entree) != vues.end())
            continue;
        vues.push_back(l.entree);
        // Each form's morphology is decoded into readings of its own, since one spelling may have
        // several. It is enough that a single one has the wanted features.
        for (const auto& f : monIndex->DonneFormes(l.entree)) {
            lectures.clear();
            LisLecturesFrancais(f.morphologie, l.lemme, l.entree, lectures);
            if (std::any_of(lectures.begin(), lectures.end(), voulue))
                return Casse(i, UniChaine::DepuisUTF8(f.forme));
        }
    }
    return std::nullopt;
}

// Carries an initial capital over to the proposal: a correction of "Le" becomes "Les", not "les".
// Only the first letter is raised, and an empty form is left as it is, so nothing is cut from it.
UniChaine GrammaireFrancais::Casse(int i, UniChaine forme) const {
    if (e.Mot(i).majuscule && !forme.EstVide())
        return forme.SousChaine(0, 1).Majuscules() + forme.SousChaine(1);
    return forme;
}

// The setting for agreements is chosen by comparing addresses, so regle must be the very object in
// regles and not a copy. An infinitive proposal keeps the key it was given at creation.
DetectionRegle* GrammaireFrancais::Signale(int i, UniChaine correction, const Regle& regle, UniChaine titre,
                                           UniChaine description) {
    DonneesDetection d = NouvelleDetection(1, kCategorieGrammaire, i);
    d.aCorrection = true;
    d.texteCorrige = std::move(correction);
    // The detection is identified by the rule together with the token's text.
    d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
    d.titre = std::move(titre);
    d.description = std::move(description);
    d.filtre = Filtre(eFiltreRegles::kGrammaire);
    // The agreements answer to « Vérifier les accords ».
    for (const Regle* accord : {&regles::kAccordGroupeNominal, &regles::kAccordSujetVerbe, &regles::kConjugaisonPronom,
                                &regles::kParticipeAvoir, &regles::kParticipeEtre})
        if (&regle == accord)
            d.cleReglage = clesLing::kAccords;
    return c.Signale(std::move(d), regle);
}

// A plain search is enough, as the list holds just the words reported in this sentence. It is what
// makes the first rule to speak about a word the only one among those that ask.
bool GrammaireFrancais::DejaSignale(int i) const {
    return std::find(mesSignales.begin(), mesSignales.end(), i) != mesSignales.end();
}

// A null pointer means that no detection came out of Signale. The word is then not marked, and a
// later rule may still examine it.
void GrammaireFrancais::Note(int i, DetectionRegle* d) {
    if (d)
        mesSignales.push_back(i);
}

UniChaine GrammaireFrancais::U(std::u16string_view v) {
    return UniChaine(v);
}

// ---- The rules

namespace {

// The imperative is taken out because it has no expressed subject; counting it would let "mange"
// be judged as an imperative behind a subject.
constexpr std::uint16_t kFormesPersonnelles = kFormesConjuguees & ~kImperatif;

// The moods and tenses of a reading, the most likely first: the proposal keeps the first one.
std::uint16_t TiroirPrefere(std::uint16_t tiroirs) {
    // The order matters: a form shared by the present indicative and the present subjunctive, such
    // as "mange", is corrected within the indicative. Zero comes back when none of these tenses is
    // there, and AccordVerbe then gives up.
    for (std::uint16_t t : {kIndicatifPresent, kIndicatifImparfait, kFutur, kConditionnel, kPasseSimple,
                            kSubjonctifPresent, kSubjonctifImparfait})
        if (tiroirs & t)
            return t;
    return 0;
}

bool EstNomOuAdjectif(const Lecture& l) {
    return l.nature == eNature::kNom || l.nature == eNature::kAdjectif;
}

// Keeps a mask that names exactly one gender or one number. Both bits together, 3, become 0, which
// the callers read as "no constraint". This relies on the two flags of a pair being worth 1 and 2.
std::uint8_t Un(std::uint8_t bits) {
    return bits == 1 || bits == 2 ? bits : 0;
}

} // namespace

// Takes each determiner with the word after it and compares number, then gender, then the
// adjective that may follow. A correction ends the work on that determiner, so an adjective is not
// judged against a group about to change.
void GrammaireFrancais::AccordGroupeNominal() {
    const int n = c.NombreJetons();
    for (int i = 0; i + 1 < n; ++i) {
        if (!EstFr(i) || !EstFr(i + 1) || !c.EstMot(i + 1) || e.Mot(i).Nature() != eNature::kDeterminant)
            continue;
        const MotEtiquete& det = e.Mot(i);
        const MotEtiquete& nom = e.Mot(i + 1);
        // Leaves out probable proper names, words with digits and single letters, whose gender and
        // number cannot be relied on, and words an earlier rule has already reported.
        if (nom.majuscule || DejaSignale(i) || DejaSignale(i + 1) || (c.J(i + 1).drapeaux & kJetonChiffres) ||
            c.J(i + 1).Longueur() < 2)
            continue;
        // "les deuxième et troisième arguments": each word for one thing.
        if (i + 2 < n && c.EstMot(i + 2) && kEtOu.Contient(N(i + 2)))
            continue;
        // "la condition tout entière", "ils ont tous été": after a word, "tout" is an adverb or a
        // pronoun, not the determiner of what follows; so is it before an adjective ("Tout petite,
        // elle chantait").
        if (kTout.Contient(N(i)) && ((i > 0 && c.EstMot(i - 1)) || Peut(i + 1, eNature::kAdjectif)))
            continue;
        // "une demi heure": "demi" before a noun is invariable and takes a hyphen, which a rule of
        // its own proposes.
        if (B(i + 1) == u"demi"sv || B(i + 1) == u"semi"sv)
            continue;
        // "vingt et un ans", "trente et une pages": the number.
        if (kUnUne.Contient(N(i)) && i > 0 && (B(i - 1) == u"et"sv || c.J(i - 1).type == kJetonNombre))
            continue;
        // "les", "la", "leur" … may be pronouns: then the next word is a verb.
        const bool ambigu = Peut(i, eNature::kPronom);
        // The price of this caution is that a noun which is also a verb form, like "porte", goes
        // unchecked after "la" or "les", since "la porte" may mean "carries it".
        if (ambigu && (PeutVerbe(i + 1, kFormesConjuguees | kInfinitif) ||
                       (i > 0 && (PersonneSujet(i - 1) || EstClitique(i - 1)))))
            continue;
        std::uint8_t genresDet = 0, nombresDet = 0;
        for (const Lecture& l : det.lectures)
            if (l.nature == eNature::kDeterminant) {
                genresDet |= l.genres;
                nombresDet |= l.nombres;
            }
        // A determiner that allows both values sets no constraint. "les" keeps the plural and
        // loses its gender; a determiner without either constraint is dropped just below.
        genresDet = Un(genresDet);
        nombresDet = Un(nombresDet);
        if (kDeterminantsSansGenre.Contient(N(i)))
            genresDet = 0; // "mon amie"
        if (!genresDet && !nombresDet)
            continue;
        // The noun or adjective after it: none of its readings fits.
        bool lu = false, nombreOk = false, genreOk = false;
        std::uint8_t genresNom = 0;
        bool nomSeul = true, formesGenre = false;
        // One fitting reading is enough to clear the word, and one reading of another nature is
        // enough to silence the rule. Verb readings are tolerated only after a word that cannot be
        // a pronoun.
        for (const Lecture& l : nom.lectures) {
            if (!EstNomOuAdjectif(l)) {
                if (!l.EstVerbe() || ambigu)
                    nomSeul = false;
                continue;
            }
            // A reading without gender or number might fit anything, so its presence counts as a
            // doubt and not as an error.
            if (!l.nombres || !l.genres) {
                nomSeul = false;
                continue;
            }
            lu = true;
            genresNom |= l.genres;
            // Number and gender are noted separately because their combination chooses the repair
            // below: change the noun, change the determiner, or change the gender of one of them.
            nombreOk = nombreOk || !nombresDet || (l.nombres & nombresDet);
            genreOk = genreOk || !genresDet || (l.genres & genresDet);
            formesGenre = formesGenre || l.nature == eNature::kAdjectif;
        }
        if (!lu || !nomSeul)
            continue;
        // "les voiture": the plural is missing but the gender does not clash, so the determiner is
        // believed and the noun becomes "voitures".
        if (!nombreOk && genreOk) {
            const std::uint8_t voulu = nombresDet;
            const auto forme = Forme(
                i + 1, EstNomOuAdjectif, [&](const Lecture& l) {
                    // Asking for a gender the word already has keeps "les petit" from becoming
                    // "petites", because "les" itself gives no gender to choose by.
                    return EstNomOuAdjectif(l) && l.nombres == voulu && (!genresDet || (l.genres & genresDet)) &&
                           (l.genres & genresNom);
                });
            if (!forme)
                continue;
            Note(i + 1, Signale(i + 1, *forme, regles::kAccordGroupeNominal, _Tr("Accord en nombre", kContexte),
                                sdd::Remplis(_Tr("Le déterminant «\u00A0{1}\u00A0» est au {2}\u00A0: le mot "
                                                 "qu’il introduit s’accorde avec lui.",
                                                 kContexte),
                                             {U(c.Texte(i)), voulu == kPluriel ? _Tr("pluriel", kContexte)
                                                                               : _Tr("singulier", kContexte)})));
            continue;
        }
        // Here both features clash. In "le voitures" a singular noun would still not go with "le",
        // while "les" repairs both at once. "la voitures" does not come here: its gender fits, so
        // the branch above proposes "voiture".
        if (!nombreOk && !genreOk && nombresDet == kSingulier) {
            // "le voitures", "cette articles": the determiner's plural fits.
            std::u16string_view pluriel;
            const std::u16string_view d = B(i);
            if (d == u"le"sv || d == u"la"sv)
                pluriel = u"les"sv;
            else if (d == u"un"sv || d == u"une"sv)
                pluriel = u"des"sv;
            else if (d == u"ce"sv || d == u"cet"sv || d == u"cette"sv)
                pluriel = u"ces"sv;
            else if (d == u"ma"sv || d == u"mon"sv)
                pluriel = u"mes"sv;
            else if (d == u"ta"sv || d == u"ton"sv)
                pluriel = u"tes"sv;
            else if (d == u"sa"sv || d == u"son"sv)
                pluriel = u"ses"sv;
            // If a single noun or adjective reading cannot be plural, the plural determiner could
            // be wrong too, so nothing is proposed.
            bool nomPluriel = true;
            for (const Lecture& l : nom.lectures)
                if (EstNomOuAdjectif(l) && !(l.nombres & kPluriel))
                    nomPluriel = false;
            // A determiner with no entry in the chain above also ends here, without a proposal.
            if (pluriel.empty() || !nomPluriel)
                continue;
            Note(i, Signale(i, Casse(i, U(pluriel)), regles::kAccordGroupeNominal, _Tr("Accord en nombre", kContexte),
                            sdd::Remplis(_Tr("«\u00A0{1}\u00A0» est au pluriel\u00A0: son déterminant aussi.",
                                             kContexte),
                                         {U(c.Texte(i + 1))})));
            continue;
        }
        if (nombreOk && !genreOk && nombresDet) {
            // A noun keeps its gender: the determiner changes; an adjective takes the determiner's.
            std::optional<UniChaine> correction;
            int cible = i;
            // An adjective reading makes the following word the one to change: "la petit" gives
            // "petite". Without one the noun's gender stands and the determiner gives way: "un
            // table" gives "une".
            if (formesGenre) {
                cible = i + 1;
                correction = Forme(i + 1, EstNomOuAdjectif, [&](const Lecture& l) {
                    return l.nature == eNature::kAdjectif && l.genres == genresDet && (l.nombres & nombresDet);
                });
            } else {
                // No reading shares the determiner's single gender here, so genresNom holds
                // exactly the other one and cannot hold both.
                const bool feminin = genresNom == kFeminin;
                const std::u16string_view d = B(i);
                const char16_t premiere = nom.bas.empty() ? u' ' : nom.bas.front();
                // Before these letters "le" and "la" may have to become "l'", which is joined to
                // the next word. No replacement is made in that case, autre stays empty and the
                // rule is silent; "cette" becomes "cet" instead of "ce".
                const bool voyelle =
                    std::u16string_view(u"aeiouyhéèêàâîôû"sv).find(premiere) != std::u16string_view::npos;
                std::u16string_view autre;
                if (feminin && d == u"le"sv)
                    autre = voyelle ? u""sv : u"la"sv;
                else if (!feminin && d == u"la"sv)
                    autre = voyelle ? u""sv : u"le"sv;
                else if (feminin && d == u"un"sv)
                    autre = u"une"sv;
                else if (!feminin && d == u"une"sv)
                    autre = u"un"sv;
                else if (feminin && (d == u"ce"sv || d == u"cet"sv))
                    autre = u"cette"sv;
                else if (!feminin && d == u"cette"sv)
                    autre = voyelle ? u"cet"sv : u"ce"sv;
                else if (!feminin && d == u"ma"sv)
                    autre = u"mon"sv;
                else if (!feminin && d == u"ta"sv)
                    autre = u"ton"sv;
                else if (!feminin && d == u"sa"sv)
                    autre = u"son"sv;
                if (!autre.empty())
                    correction = Casse(i, U(autre));
            }
            if (!correction)
                continue;
            // The message names the word that keeps its gender, which is the one not being
            // corrected: the determiner when the adjective changes, the noun when the determiner
            // changes.
            Note(cible, Signale(cible, *correction, regles::kAccordGroupeNominal, _Tr("Accord en genre", kContexte),
                                sdd::Remplis(_Tr("«\u00A0{1}\u00A0» est {2}\u00A0: le déterminant et les "
                                                 "adjectifs du groupe prennent son genre.",
                                                 kContexte),
                                             {U(c.Texte(formesGenre ? i : i + 1)),
                                              (formesGenre ? genresDet : genresNom) == kFeminin
                                                  ? _Tr("féminin", kContexte)
                                                  : _Tr("masculin", kContexte)})));
            continue;
        }
        // Determiner, noun, adjective: the adjective agrees with both.
        const int a = i + 2;
        // The middle word must be tagged as a noun; otherwise the third word might depend on
        // something else than this pair.
        if (a >= n || !EstFr(a) || e.Mot(a).majuscule || !Peut(a, eNature::kAdjectif) ||
            nom.Nature() != eNature::kNom || DejaSignale(a) || kVraiFaux.Contient(N(a)))
            continue;
        // Adjective or noun readings only ("sur", "sauf" are prepositions too); a noun beside it may
        // stand in apposition ("une interface utilisateur"): then only the number is checked.
        bool apposition = false, autre = false;
        // A noun reading switches the gender test off further down, as the apposition keeps a
        // gender of its own; any other nature makes the word too doubtful to touch.
        for (const Lecture& l : e.Mot(a).lectures) {
            apposition = apposition || l.nature == eNature::kNom;
            autre = autre || !EstNomOuAdjectif(l);
        }
        if (autre)
            continue;
        // "une tâche ou un processus inexistants": the adjective may qualify both.
        if (i > 0 && kEtOuNi.Contient(N(i - 1)))
            continue;
        if (a + 1 < n && c.EstMot(a + 1) &&
            (Peut(a + 1, eNature::kAdjectif) || kApresAdjectif.Contient(N(a + 1))))
            continue; // "bleu clair", two adjectives, "stricte et souple": left alone
        // The determiner's gender goes first, and the noun fills the gap when it has a single one.
        // For "les voitures vert", "les" gives the plural and "voitures" the feminine, so the form
        // looked for is "vertes".
        std::uint8_t genresGroupe = genresDet ? genresDet : Un(genresNom);
        std::uint8_t nombresGroupe = nombresDet;
        if (!nombresGroupe)
            continue;
        bool accordOk = false, lecturesAdj = false;
        for (const Lecture& l : e.Mot(a).lectures) {
            if (l.nature != eNature::kAdjectif || !l.nombres || !l.genres)
                continue;
            lecturesAdj = true;
            // Unlike the test on the noun, number and gender must fit within one reading. Taken
            // apart, the features of two different readings could together pass for an agreement
            // that neither has.
            accordOk = accordOk ||
                       ((l.nombres & nombresGroupe) && (apposition || !genresGroupe || (l.genres & genresGroupe)));
        }
        if (!lecturesAdj || accordOk)
            continue;
        // When the group's gender is unknown, as in "les élèves", the masculine form is proposed,
        // so that the index's order does not pick the gender.
        const auto forme = Forme(a, EstNomOuAdjectif, [&](const Lecture& l) {
            return l.nature == eNature::kAdjectif && l.nombres == nombresGroupe &&
                   (!genresGroupe || (l.genres & genresGroupe)) && (genresGroupe || (l.genres & kMasculin));
        });
        if (!forme)
            continue;
        Note(a, Signale(a, *forme, regles::kAccordGroupeNominal, _Tr("Accord de l’adjectif", kContexte),
                        sdd::Remplis(_Tr("L’adjectif «\u00A0{1}\u00A0» s’accorde en genre et en nombre avec "
                                         "«\u00A0{2}\u00A0».",
                                         kContexte),
                                     {U(c.Texte(a)), U(c.Texte(i + 1))})));
    }
}

void GrammaireFrancais::AccordSujetVerbe() {
    AccordVerbe(false);
}

void GrammaireFrancais::Conjugaison() {
    AccordVerbe(true);
}

// Shared by two passes: pronom tells whether this one treats pronoun subjects or noun phrases, and
// a verb whose subject is of the other kind is skipped. Starting at 1 leaves room for a subject
// before the verb.
void GrammaireFrancais::AccordVerbe(bool pronom) {
    for (int v = 1; v < c.NombreJetons(); ++v) {
        if (!EstFr(v) || DejaSignale(v))
            continue;
        const MotEtiquete& verbe = e.Mot(v);
        // A form that may also be a participle or an infinitive ("fait", "dit") is left out, since
        // its place in the sentence might not be that of a conjugated verb.
        if (!PeutVerbe(v, kFormesPersonnelles) || verbe.majuscule ||
            PeutVerbe(v, kParticipePasse | kInfinitif | kParticipePresent))
            continue;
        GroupeSujet sujet;
        bool reflechi = false;
        if (!Sujet(v, sujet, reflechi) || sujet.pronom != pronom)
            continue;
        if (!pronom) {
            // Verb readings, and perhaps a noun that cannot continue the noun phrase ("Les enfants
            // joue"; not "Les autres lignes", "en cours").
            const bool clitiques = sujet.fin != v;
            bool autre = false;
            // After "Les enfants", the word "joue" is tolerated as a noun because it is singular
            // and the subject plural, so it cannot belong to that group. After a clitic such as
            // "la" a noun reading becomes plausible again, and the verb is left alone.
            for (const Lecture& l : verbe.lectures)
                if (!l.EstVerbe() && (l.nature != eNature::kNom || clitiques || (l.nombres & sujet.nombres)))
                    autre = true;
            if (autre)
                continue;
        }
        bool accord = false;
        std::uint16_t tiroir = 0;
        for (const Lecture& l : verbe.lectures)
            if (l.EstVerbe() && (l.tiroirs & kFormesPersonnelles)) {
                // One reading with the right person is enough to accept the verb, whatever its
                // tense. The tense to keep comes from the first reading that offers one.
                accord = accord || (l.personnes & sujet.personne);
                if (!tiroir)
                    tiroir = TiroirPrefere(l.tiroirs);
            }
        if (accord || !tiroir)
            continue;
        const std::uint8_t personne = sujet.personne;
        // Changes the person and keeps the tense. In "ils mange" the present indicative is kept
        // and the third person plural asked for, which gives "mangent".
        const auto forme = Forme(
            v, [](const Lecture& l) { return l.EstConjugue(); },
            [&](const Lecture& l) { return l.EstVerbe() && (l.tiroirs & tiroir) && (l.personnes & personne); });
        if (!forme)
            continue;
        if (pronom) {
            Note(v, Signale(v, *forme, regles::kConjugaisonPronom, _Tr("Conjugaison", kContexte),
                            sdd::Remplis(_Tr("Avec le sujet «\u00A0{1}\u00A0», le verbe se conjugue «\u00A0{2}\u00A0».",
                                             kContexte),
                                         {U(c.Texte(sujet.debut)), *forme})));
            continue;
        }
        // The subject quoted runs from its first word to the token before the verb, so clitics in
        // between are shown with it.
        Note(v, Signale(v, *forme, regles::kAccordSujetVerbe, _Tr("Accord du verbe avec le sujet", kContexte),
                        sdd::Remplis(_Tr("Le verbe «\u00A0{1}\u00A0» s’accorde avec son sujet «\u00A0{2}\u00A0», "
                                         "à la troisième personne du {3}.",
                                         kContexte),
                                     {U(c.Texte(v)), c.TexteComplet().SousChaine(c.J(sujet.debut).debut,
                                                                                 c.J(v - 1).fin - c.J(sujet.debut).debut),
                                      sujet.nombres == kPluriel ? _Tr("pluriel", kContexte)
                                                                : _Tr("singulier", kContexte)})));
    }
}

// Finds an auxiliary, its subject before it and the word after it. After "avoir" a verb form that
// is not a participle is replaced by one; after "être" the participle or adjective is also made to
// agree.
void GrammaireFrancais::Participes() {
    const int n = c.NombreJetons();
    for (int x = 1; x + 1 < n; ++x) {
        const bool etre = EstLemme(x, lemmes.etre, kFormesPersonnelles);
        const bool avoir = !etre && EstLemme(x, lemmes.avoir, kFormesPersonnelles);
        // "a été", "avait été": the subject is before "avoir".
        const bool ete = !etre && !avoir && B(x) == u"été"sv;
        if (!etre && !avoir && !ete)
            continue;
        int auxiliaire = x;
        if (ete) {
            // Goes back over adverbs, as in "ont toujours été", to the form of "avoir" that has
            // the subject before it. From there on "été" is treated like "être", since neither
            // etre nor avoir is set.
            int k = x - 1;
            while (k > 0 && EstAdverbeIntercale(k))
                --k;
            if (!EstLemme(k, lemmes.avoir, kFormesPersonnelles))
                continue;
            auxiliaire = k;
        }
        GroupeSujet sujet;
        bool reflechi = false;
        // With a reflexive pronoun the agreement may depend on an object instead of the subject
        // ("elle s'est lavé les mains"), so these verbs are left out.
        if (!Sujet(auxiliaire, sujet, reflechi) || reflechi)
            continue;
        // "il y a", "il en a": another construction.
        if (auxiliaire > 0 && kYEn.Contient(N(auxiliaire - 1)))
            continue;
        const int w = ApresAdverbes(x + 1);
        if (w >= n || !EstFr(w) || DejaSignale(w) || e.Mot(w).majuscule)
            continue;
        const MotEtiquete& mot = e.Mot(w);
        bool toutVerbe = true, conjugue = true, infinitif = true, premierGroupe = false, verbe = false;
        bool participe = false, autreNature = false, adjectifSeul = true, adjectif = false;
        // Sums up the readings in flags. conjugue and infinitif start true and fall at the first
        // verb reading that disagrees, so they mean "no verb reading contradicts this".
        for (const Lecture& l : mot.lectures) {
            if (!l.EstVerbe()) {
                toutVerbe = false;
                adjectif = adjectif || l.nature == eNature::kAdjectif;
                if (l.nature != eNature::kAdjectif && l.nature != eNature::kNom)
                    adjectifSeul = false;
                if (l.nature != eNature::kAdjectif && l.nature != eNature::kNom)
                    autreNature = true;
                continue;
            }
            adjectifSeul = false;
            verbe = true;
            // Keeps "a" in "il a été" from correcting "été" itself; the word after "été" is
            // handled when x reaches it.
            if (l.lemme == lemmes.etre || l.lemme == lemmes.avoir)
                autreNature = true;
            premierGroupe = premierGroupe || l.A(kTraitPremierGroupe);
            participe = participe || (l.tiroirs & kParticipePasse);
            conjugue = conjugue && (l.tiroirs & ~kFormesConjuguees) == 0;
            infinitif = infinitif && l.tiroirs == kInfinitif;
        }
        if (mot.lectures.empty() || autreNature)
            continue;
        // A word without verb readings would leave both flags true, having met nothing to
        // contradict them, so at least one verb reading is required.
        infinitif = infinitif && verbe;
        conjugue = conjugue && verbe;
        // Adjectives may have noun readings beside ("grand"); verbs may not.
        adjectifSeul = adjectifSeul && adjectif;
        const auto estParticipe = [](const Lecture& l) { return l.EstVerbe() && (l.tiroirs & kParticipePasse); };
        // A word already read as a participle is accepted here without looking at its agreement.
        // What is corrected is "il a mange" or "il a manger", both towards "mangé".
        if (avoir) {
            // No agreement with the subject after "avoir"; a conjugated form or an infinitive in -er
            // where the participle goes.
            // "le manger", "le dîner": a noun beside the infinitive does not stand after "avoir".
            if (!(toutVerbe && conjugue) && !(infinitif && premierGroupe && !adjectif))
                continue;
            // An object before "avoir" can make the participle feminine or plural, so the
            // masculine singular built below would be a guess after "l'" or "les". A noun subject
            // is also judged too uncertain.
            if (!sujet.pronom || B(x - 1) == u"l'"sv || B(x - 1) == u"les"sv)
                continue;
            // "tu as tord": the noun of "avoir tort", not the participle of "tordre".
            if (B(w) == u"tord"sv || B(w) == u"tords"sv) {
                Note(w, Signale(w, Casse(w, U(u"tort"sv)), regles::kParticipeAvoir,
                                _Tr("Confusion «\u00A0tord\u00A0» / «\u00A0tort\u00A0»", kContexte),
                                _Tr("On écrit «\u00A0avoir tort\u00A0»\u00A0: le «\u00A0tort\u00A0» est "
                                    "l’erreur\u00A0; «\u00A0tord\u00A0» vient du verbe «\u00A0tordre\u00A0».",
                                    kContexte)));
                continue;
            }
            // With no object seen before the auxiliary the participle stays in its basic form;
            // without this condition the index could return "mangée" or "mangés" first.
            const auto forme = Forme(w, [](const Lecture& l) { return l.EstVerbe(); }, [&](const Lecture& l) {
                return estParticipe(l) && (l.genres & kMasculin) && (l.nombres & kSingulier);
            });
            if (!forme)
                continue;
            Note(w, Signale(w, *forme, regles::kParticipeAvoir, _Tr("Participe passé après «\u00A0avoir\u00A0»", kContexte),
                            sdd::Remplis(_Tr("Après l’auxiliaire «\u00A0{1}\u00A0», le verbe se met au participe "
                                             "passé\u00A0: «\u00A0{2}\u00A0».",
                                             kContexte),
                                         {U(c.Texte(x)), *forme})));
            continue;
        }
        // After "être", the participle (or the adjective) agrees with the subject.
        if (sujet.pronom && (B(sujet.debut) == u"vous"sv || B(sujet.debut) == u"on"sv))
            continue;
        const std::uint8_t genres = Un(sujet.genres), nombres = Un(sujet.nombres);
        std::optional<UniChaine> forme;
        // Unknown features fall back on the masculine and the singular. "elles sont arrive" asks
        // for feminine plural and gives "arrivées"; after "je" the gender is unknown, so "je suis
        // arriver" gives "arrivé".
        const auto accorde = [&](const Lecture& l) {
            return (!genres || l.genres == genres || l.genres == (kMasculin | kFeminin)) &&
                   (nombres ? (l.nombres & nombres) : (l.nombres & kSingulier)) &&
                   (genres || (l.genres & kMasculin));
        };
        // The word is not a participle at all, so it is replaced even when the subject's gender is
        // unknown, unlike in the next branch, which judges an existing agreement.
        if (toutVerbe && (conjugue || (infinitif && premierGroupe))) {
            forme = Forme(w, [](const Lecture& l) { return l.EstVerbe(); },
                          [&](const Lecture& l) { return estParticipe(l) && accorde(l); });
        } else if (participe || adjectifSeul) {
            // "La valeur renvoyée est vrai": the name of a value.
            if ((!genres && !nombres) || kVraiFaux.Contient(N(w)))
                continue;
            // Only known features are compared. "je suis arrivée" passes because the singular fits
            // and the gender of "je" is not known, while "La porte est ouvert" fails on the gender
            // and gives "ouverte".
            bool ok = false;
            for (const Lecture& l : mot.lectures)
                if ((estParticipe(l) || l.nature == eNature::kAdjectif) && l.genres && l.nombres &&
                    (!genres || (l.genres & genres)) && (!nombres || (l.nombres & nombres)))
                    ok = true;
            if (ok)
                continue;
            // Adjective readings serve as a source only when the word has no verb reading;
            // otherwise the participle of the verb's own entry is used.
            forme = Forme(w, [&](const Lecture& l) { return estParticipe(l) || (adjectifSeul && l.nature == eNature::kAdjectif); },
                          [&](const Lecture& l) {
                              return (estParticipe(l) || (adjectifSeul && l.nature == eNature::kAdjectif)) && accorde(l);
                          });
        }
        if (!forme)
            continue;
        // The quoted subject stops before the auxiliary that carries it, so in "La porte a été
        // ouvert" the message shows "La porte" and not "La porte a".
        Note(w, Signale(w, *forme, regles::kParticipeEtre, _Tr("Accord après «\u00A0être\u00A0»", kContexte),
                        sdd::Remplis(_Tr("Après «\u00A0être\u00A0», le participe passé ou l’adjectif s’accorde avec "
                                         "le sujet «\u00A0{1}\u00A0»\u00A0: «\u00A0{2}\u00A0».",
                                         kContexte),
                                     {c.TexteComplet().SousChaine(c.J(sujet.debut).debut,
                                                                  c.J(auxiliaire - 1).fin - c.J(sujet.debut).debut),
                                      *forme})));
    }
}

// Corrects forms that sound like an infinitive in -er but are spelt as a participle or with -ez:
// "pour mangé" and "il va mangez" both lead to "manger".
void GrammaireFrancais::Infinitif() {
    const int n = c.NombreJetons();
    for (int x = 0; x + 1 < n; ++x) {
        if (!EstFr(x))
            continue;
        const std::u16string_view m = B(x);
        const bool preposition = kPrepositionsInfinitif.Contient(N(x));
        const bool modal = !preposition && (EstLemme(x, lemmes.pouvoir, kFormesPersonnelles) ||
                                            EstLemme(x, lemmes.devoir, kFormesPersonnelles) ||
                                            EstLemme(x, lemmes.vouloir, kFormesPersonnelles) ||
                                            EstLemme(x, lemmes.aller, kFormesPersonnelles) ||
                                            EstLemme(x, lemmes.falloir, kFormesPersonnelles));
        if (!preposition && !modal)
            continue;
        // A word with a noun or adverb reading may not be a verb here, and a participle after it
        // could be right.
        if (modal && (Peut(x, eNature::kNom) || Peut(x, eNature::kAdverbe) || m == u"puis"sv))
            continue; // "puis", "le devoir" …
        int w = x + 1;
        // Only a modal lets other words come between: "il ne veut pas le mangé". After a
        // preposition the verb must follow at once, since "le" or "la" there may well be an
        // article with its noun.
        if (modal)
            w = ApresClitiques(ApresAdverbes(w));
        if (w >= n || !EstFr(w) || DejaSignale(w) || e.Mot(w).majuscule)
            continue;
        const MotEtiquete& mot = e.Mot(w);
        const std::u16string_view t = mot.bas;
        // The endings that may be confused with -er by ear. Filtering on the spelling first spares
        // the study of the readings for other words.
        if (!(t.ends_with(u"é"sv) || t.ends_with(u"ée"sv) || t.ends_with(u"és"sv) || t.ends_with(u"ées"sv) ||
              t.ends_with(u"ez"sv)))
            continue;
        // Apart from adjectives, every reading must be a first-group verb that is not already an
        // infinitive. A noun reading, as in "blessé", clears ok, and a word with adjective
        // readings alone leaves verbe false; both end the check.
        bool ok = !mot.lectures.empty(), verbe = false;
        for (const Lecture& l : mot.lectures) {
            if (l.nature == eNature::kAdjectif)
                continue; // a participle is also read as an adjective
            ok = ok && l.EstVerbe() && l.A(kTraitPremierGroupe) && !(l.tiroirs & kInfinitif) &&
                 l.lemme != lemmes.etre && l.lemme != lemmes.avoir;
            verbe = true;
        }
        if (!ok || !verbe)
            continue;
        // "rien de changé", "quelque chose de prévu": the participle qualifies the pronoun.
        if ((m == u"de"sv || m == u"d'"sv) && x > 0 && kAvantParticipeQualifiant.Contient(N(x - 1)))
            continue;
        // "de" and "à" before a participle are common ("pas de blessé", "à moitié"): the word
        // must be a verb form only, and sound like the infinitive.
        const auto forme = Forme(w, [](const Lecture& l) { return l.EstVerbe(); },
                                 [](const Lecture& l) { return l.EstVerbe() && l.tiroirs == kInfinitif; });
        // No form comes back when the entry has no pure infinitive or when no index is at hand;
        // the word is then left as it is.
        if (!forme)
            continue;
        Note(w, Signale(w, *forme, regles::kInfinitif, _Tr("Infinitif attendu", kContexte),
                        sdd::Remplis(modal ? _Tr("Après le verbe «\u00A0{1}\u00A0», le verbe suivant se met à "
                                                 "l’infinitif\u00A0: «\u00A0{2}\u00A0».",
                                                 kContexte)
                                           : _Tr("Après la préposition «\u00A0{1}\u00A0», le verbe se met à "
                                                 "l’infinitif\u00A0: «\u00A0{2}\u00A0».",
                                                 kContexte),
                                     {U(c.Texte(x)), *forme})));
    }
}


// Entry point for one sentence. The rules run in a fixed order, and a word marked by one is
// skipped by the later ones that ask DejaSignale, so moving a call changes which explanation the
// reader sees.
void AppliqueReglesGrammaireFrancais(ContexteRegles& contexte, const Etiquetage& etiquetage,
                                     const CacheMots* cache) {
    // The rules use one index for both the tokens and the tagged words. With unequal counts they
    // would read the wrong word or go past the end, so nothing is run.
    if (!cache || cache->DonneLangue() != kFrancais || etiquetage.NombreMots() != contexte.NombreJetons())
        return;
    // A sentence's rules never start another sentence's on the same thread: one room per thread.
    thread_local GrammaireFrancais::Tampons tampons;
    // The constructor empties the shared buffers, so nothing remains from the previous sentence on
    // this thread except the memory already reserved.
    GrammaireFrancais g(contexte, etiquetage, cache, tampons);
    // The homophones first: a word taken for another one is not checked for agreement.
    g.Homophones();
    g.Conjugaison();
    g.AccordSujetVerbe();
    g.Participes();
    g.Infinitif();
    // Comes last because it is the widest: a word already corrected as a verb or participle is not
    // taken up again as a noun or adjective.
    g.AccordGroupeNominal();
}

} // namespace lexivor::detail

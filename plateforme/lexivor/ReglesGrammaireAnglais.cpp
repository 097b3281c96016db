// English grammar on the tagged sentence: subject and verb ("he go", "the dogs barks", "doesn't
// has", "there is many"), the confusions of sound-alikes (its/it's, your/you're, their/there/
// they're, then/than, lose/loose, affect/effect, "should of"), apostrophes left out ("dont"),
// double comparatives ("more taller"), a singular determiner before a plural ("a books") and a
// number before a singular ("two book"). Each check reads the lexicon's tags of the nearest words
// and speaks only where they leave no other reading; every proposal is a form the lexicon knows.

#include "fondrel/Traduction.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"
#include "lexivor/ReglesMots.h"

#include <algorithm>
#include <array>
#include <optional>

namespace lexivor::detail {

namespace {

using Liste = std::initializer_list<std::string_view>;

// Linear search by exact bytes, so callers pass words already lowered. The empty view that B gives
// outside the sentence matches none of the lists used here, so a neighbour that does not exist
// simply fails the test.
bool Parmi(std::string_view mot, Liste liste) {
    return std::find(liste.begin(), liste.end(), mot) != liste.end();
}

const MotsEN kSujets3{"he", "she", "it"};
// Holds "i" in lower case because the lists are compared with lowered words; Accord then looks at
// the original text to tell the pronoun "I" from a lone small "i".
const MotsEN kSujetsAutres{"i", "you", "we", "they"};
// Words after which a clause starts: its subject comes next.
const MotsEN kDebutsProposition{"and", "but", "because", "when", "if", "so", "since", "while", "although",
                                  "though", "then", "where", "why", "before", "after", "until", "once", "as",
                                  "or", "yet", "whenever", "unless"};
// Adverbs that may stand between a subject and its verb.
const MotsEN kAdverbesIntercalesEN{"always", "often", "never", "usually", "sometimes", "also", "really",
                                   "still", "just", "only", "rarely", "seldom", "generally", "normally"};
// Only "do", the modals and their negatives: what follows them stays in the base form. "Be" and
// "have" are left out because a participle follows them ("is going", "has gone"), which
// ApresAuxiliaire must not touch.
const MotsEN kAuxiliaires{"do", "does", "did", "don't", "doesn't", "didn't", "can", "could", "will", "would",
                            "shall", "should", "may", "might", "must", "can't", "won't", "couldn't",
                            "wouldn't", "shouldn't", "mustn't", "cannot"};
// Nouns with one form for both numbers, or taken as a group.
const MotsEN kInvariables{"sheep", "fish", "deer", "series", "species", "means", "aircraft", "data",
                            "media", "police", "people", "staff", "team", "family", "government", "committee",
                            "crew", "audience", "news", "majority", "number", "couple", "group", "offspring",
                            "public", "management", "personnel", "cattle", "salmon", "trout", "moose"};

// Determiners that open a subject: singular, plural, either.
const MotsEN kDeterminantsSinguliers{"a", "an", "this", "that", "every", "each"};
const MotsEN kDeterminantsPluriels{"these", "those"};
// These say nothing about number, so in Accord the noun alone chooses the branch: "the dogs" takes
// the plural one, "the dog" the singular one.
const MotsEN kDeterminantsAutres{"the", "my", "your", "his", "her", "its", "our", "their"};
// Words that count one, and words that count several.
const MotsEN kNombresUn{"a", "an", "one", "each", "every", "another"};
// Nombre expects a plural right after one of these, while kNombresUn asks for a singular; the two
// lists must stay disjoint, since Nombre tests the singular one first.
const MotsEN kNombresPlusieurs{"two",    "three",  "four",   "five",  "six",     "seven", "eight", "nine", "ten",
                                 "eleven", "twelve", "twenty", "thirty", "forty", "fifty", "several", "many"};
// Contractions written without their apostrophe, and their written form.
const std::pair<std::string_view, std::string_view> kContractions[] = {
    {"dont", "don't"},       {"doesnt", "doesn't"},     {"didnt", "didn't"},   {"isnt", "isn't"},
    {"arent", "aren't"},     {"wasnt", "wasn't"},       {"werent", "weren't"}, {"hasnt", "hasn't"},
    {"havent", "haven't"},   {"hadnt", "hadn't"},       {"couldnt", "couldn't"}, {"shouldnt", "shouldn't"},
    {"wouldnt", "wouldn't"}, {"mustnt", "mustn't"},     {"im", "i'm"},         {"ive", "i've"},
    {"youre", "you're"},     {"theyre", "they're"},     {"youve", "you've"},   {"theyve", "they've"},
    {"weve", "we've"},       {"youll", "you'll"},       {"theyll", "they'll"}, {"shouldve", "should've"},
    {"couldve", "could've"}, {"wouldve", "would've"},   {"thats", "that's"},   {"whats", "what's"},
    {"theres", "there's"},   {"wheres", "where's"},       {"itll", "it'll"},
    {"cant", "can't"},       {"wont", "won't"}};

// The words each check starts from: a word outside a check's own starts it not, and each word is
// told its checks with one lookup instead of a comparison with every list.
enum : std::uint8_t {
    // One bit per check, so that a word can start several. "its" is both a determiner and a
    // sound-alike: 0x01 | 0x08 = 0x09, and Applique runs Accord and then Confusions on it. The
    // seven bits fit the std::uint8_t of the table; an eighth check would take the last free one.
    kAccord = 0x01,
    kApresAuxiliaire = 0x02,
    kThereIs = 0x04,
    kConfusions = 0x08,
    kApostrophes = 0x10,
    kComparatif = 0x20,
    kNombre = 0x40,
};

// The words of the checks' starts that no other list names.
const MotsEN kThere{"there"};
// Must name every word that a branch of Confusions tests as its own: a branch added there for a
// word missing here would never run.
const MotsEN kMotsConfusions{"its",  "it's",  "your",   "you're",  "there",  "their", "they're", "then",
                             "than", "loose", "lose", "affect", "affects", "effect", "of"};
const MotsEN kComparatifs{"more", "most"};
// Built from kContractions, so a pair added to that table also starts the check. It has to stay
// below the table in the file, because objects of one source file are initialised in the order
// they are written.
const MotsEN kSansApostrophe = [] {
    MotsEN mots{};
    for (const auto& [sans, avec] : kContractions)
        mots.Ajoute(sans);
    return mots;
}();

// The checks that the word numbered k starts (ReglesMots.h).
std::uint8_t Declenche(std::uint16_t k) {
    // Built once, at the first call, and C++ guarantees that concurrent first calls wait for it.
    // After that, asking which checks a word starts costs one array read.
    static const std::array<std::uint8_t, kMotsNumerotesMax> kDeclencheurs = [] {
        std::array<std::uint8_t, kMotsNumerotesMax> verifications{};
        const std::pair<std::uint8_t, const MotsEN*> listes[] = {
            // Accord: a subject pronoun, or the determiner that opens a subject.
            {kAccord, &kSujets3},
            {kAccord, &kSujetsAutres},
            {kAccord, &kDeterminantsSinguliers},
            {kAccord, &kDeterminantsPluriels},
            {kAccord, &kDeterminantsAutres},
            {kApresAuxiliaire, &kAuxiliaires},
            {kThereIs, &kThere},
            {kConfusions, &kMotsConfusions},
            {kApostrophes, &kSansApostrophe},
            {kComparatif, &kComparatifs},
            {kNombre, &kNombresUn},
            {kNombre, &kNombresPlusieurs},
        };
        // Starts at 1 so that entry 0 keeps no bits: 0 is the number of a word that no list names,
        // and of a token that is not an English word, and neither may start a check.
        for (std::size_t numero = 1; numero < kMotsNumerotesMax; ++numero)
            for (const auto& [verification, liste] : listes)
                if (liste->Contient(static_cast<std::uint16_t>(numero)))
                    verifications[numero] |= verification;
        return verifications;
    }();
    // The index is not checked, so k must be below kMotsNumerotesMax.
    return kDeclencheurs[k];
}

// Checks one sentence. The constructor fills parallel arrays indexed by token (lowered word, tags,
// word number), Applique walks the tokens and runs the checks that each word starts, and these
// look at neighbours through B, N, M, Peut and Seulement, which accept an index outside the
// sentence. Each finding goes through Signale, which keeps one per token, so the order of the
// checks decides which one speaks.
class GrammaireAnglais {
public:
    // Each thread's room, reused from one sentence to the next.
    struct Tampons {
        // Storage behind the views of vues: changing this string while they are in use would leave
        // them dangling.
        std::string bas;
        std::vector<std::string_view> vues;
        std::vector<MasquePenn> masques;
        // Start and length of each word in bas. Offsets stay right when the string moves to a
        // larger block as it grows, which pointers or views would not.
        std::vector<std::pair<std::size_t, std::size_t>> plages;
        // Tokens that already carry a finding in the current sentence; read by DejaSignale and
        // filled by Signale.
        std::vector<int> signales;
        std::vector<std::uint16_t> numeros;
    };

    GrammaireAnglais(ContexteRegles& contexte, const Etiquetage& etiquetage, const LexiqueAnglais& lexique,
                     Tampons& tampons)
        : c(contexte), e(etiquetage), x(lexique), monBas(tampons.bas), mesBas(tampons.vues),
          mesMasques(tampons.masques), mesSignales(tampons.signales), mesNumeros(tampons.numeros) {
        // The English words lowered, end to end in one string (BasAnglais of each, made without a
        // string per word); the views are taken once it is whole.
        const int n = c.NombreJetons();
        // Clearing keeps the memory already reserved, which is the point of reusing the room.
        // Clearing mesSignales is also needed for the result: an index left from the last sentence
        // would silence the same position in this one.
        monBas.clear();
        mesBas.clear();
        mesSignales.clear();
        std::vector<std::pair<std::size_t, std::size_t>>& plages = tampons.plages;
        // Every token starts with an empty range and, below, an empty mask. A token the loop skips
        // keeps them and so reads as "not an English word" in all the accessors.
        plages.assign(static_cast<std::size_t>(n), {0, 0});
        mesMasques.assign(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            // Signs and words of another language are skipped but keep their index, so they act as
            // a barrier: a check that looks at a neighbour finds an empty word there and does not
            // reach across it.
            if (!c.EstMot(i) || c.Info(i).langue != kAnglais || !e.EstValide(i))
                continue;
            const std::u16string_view bas = e.Mot(i).bas;
            const std::size_t debut = monBas.size();
            // Makes room for one byte per UTF-16 unit, which is exact for ASCII, the only case
            // that the loop below completes.
            monBas.resize(debut + bas.size());
            char* const sortie = monBas.data() + debut;
            bool ascii = true;
            for (std::size_t k = 0; k < bas.size(); ++k) {
                const char16_t ch = bas[k];
                // An accent or a typographic apostrophe, as in "don’t", ends the quick path; the
                // word is then converted as a whole.
                if (ch >= 0x80) {
                    ascii = false;
                    break;
                }
                sortie[k] = static_cast<char>(ch >= u'A' && ch <= u'Z' ? ch - u'A' + u'a' : ch);
            }
            if (!ascii) {
                // Takes back the room reserved for this word, with whatever was already copied,
                // before the converted form is appended. Without it "café" would leave "caf" and a
                // stray byte ahead of its own text.
                monBas.resize(debut);
                monBas += BasAnglais(bas);
            }
            // The length is measured from the string and not from the source word, since UTF-8 can
            // need more bytes than the word has UTF-16 units.
            plages[static_cast<std::size_t>(i)] = {debut, monBas.size() - debut};
            // A word not marked as known keeps mask 0, so Peut and Seulement both refuse it: the
            // tests on tags stay silent, while those that compare the text itself still work.
            if (c.Info(i).connu)
                mesMasques[static_cast<std::size_t>(i)] = e.Mot(i).etiquettes;
        }
        mesBas.resize(static_cast<std::size_t>(n));
        mesNumeros.assign(static_cast<std::size_t>(n), 0);
        // The string no longer changes from here on, so views into it are stable. A skipped token
        // has the range {0, 0} and gets an empty view.
        for (std::size_t k = 0; k < plages.size(); ++k) {
            mesBas[k] = std::string_view(monBas).substr(plages[k].first, plages[k].second);
            mesNumeros[k] = NumeroMot(mesBas[k]);
        }
    }

    // Goes from left to right. A check may report a later token than the one it starts from:
    // Accord starts at the subject and marks the verb. That verb is then closed to the checks
    // started by the words after it.
    void Applique() {
        for (int i = 0; i < c.NombreJetons(); ++i) {
            // Each check starts from a word of its lists.
            const std::uint8_t verifications = Declenche(N(i));
            // A word with no bit costs just the table lookup, whatever the number of lists.
            if (!verifications)
                continue;
            if (verifications & kAccord)
                Accord(i);
            if (verifications & kApresAuxiliaire)
                ApresAuxiliaire(i);
            if (verifications & kThereIs)
                ThereIs(i);
            if (verifications & kConfusions)
                Confusions(i);
            if (verifications & kApostrophes)
                Apostrophes(i);
            if (verifications & kComparatif)
                Comparatif(i);
            if (verifications & kNombre)
                Nombre(i);
        }
    }

private:
    // Only English words have a lowered form.
    bool En(int i) const {
        // Accepts any index, negative or past the end, which is why the checks can ask for i - 1
        // or i + 2 without testing the bounds themselves.
        return i >= 0 && i < static_cast<int>(mesBas.size()) && !mesBas[static_cast<std::size_t>(i)].empty();
    }
    // Empty outside the sentence and for a token that is not an English word; comparing it with a
    // word then gives false.
    std::string_view B(int i) const {
        return En(i) ? mesBas[static_cast<std::size_t>(i)] : std::string_view();
    }
    // The number of B(i) among the words the lists name (ReglesMots.h); 0 for any other.
    std::uint16_t N(int i) const { return En(i) ? mesNumeros[static_cast<std::size_t>(i)] : 0; }
    MasquePenn M(int i) const { return En(i) ? mesMasques[static_cast<std::size_t>(i)] : 0; }
    // True when at least one of the word's possible tags is in m. It says what the word could be,
    // not what it is here: with the tags NN and VB, both Peut(NN) and Peut(VB) hold.
    bool Peut(int i, MasquePenn m) const { return (M(i) & m) != 0; }
    // True when the word has no tag outside m. The test for a non-empty mask matters: with mask 0
    // the second half would hold for any m, and an unknown word would pass as certain. With tags
    // NN and VB, Seulement(NN) fails because VB remains.
    bool Seulement(int i, MasquePenn m) const { return M(i) != 0 && (M(i) & ~m) == 0; }
    // A possible noun, not a sure one: "walk" counts if the lexicon gives it a noun tag beside the
    // verb. The checks use it mostly to hold back when a compound is possible.
    bool EstNom(int i) const { return Peut(i, kMasqueNoms); }
    // Nothing after i, or a sign.
    bool Fin(int i) const { return i >= c.NombreJetons() || c.J(i).type == kJetonPonctuation; }
    // The clause starts at i: first word, after a sign or a linking word.
    bool DebutProposition(int i) const {
        return i == 0 || !c.EstMot(i - 1) || kDebutsProposition.Contient(N(i - 1));
    }
    bool DejaSignale(int i) const { return std::find(mesSignales.begin(), mesSignales.end(), i) != mesSignales.end(); }

    // The form with the word's capital, and the apostrophe the settings (or the sentence) use.
    UniChaine Forme(int i, std::string_view forme) const {
        // The correction comes as lower-case UTF-8 with a straight apostrophe; the three steps
        // below adapt it to what the user wrote.
        std::u16string texte(UniChaine::DepuisUTF8(std::string(forme)).Vue());
        const std::u16string_view original = c.Texte(i);
        // Only the first letter is looked at, and only in ASCII: "Dont" gives "Don't", and "DONT"
        // gives "Don't" too.
        if (!original.empty() && original[0] >= u'A' && original[0] <= u'Z' && !texte.empty() && texte[0] >= u'a' &&
            texte[0] <= u'z')
            texte[0] = static_cast<char16_t>(texte[0] - u'a' + u'A');
        if (texte.rfind(u"i'", 0) == 0)
            texte[0] = u'I';
        // 1 asks for the typographic apostrophe and 2 for the straight one. With any other value
        // the sentence decides: one typographic apostrophe anywhere in it is enough to write the
        // correction the same way.
        const int reglage = c.Options().Apostrophe(kAnglais);
        const std::u16string_view phrase = c.TexteComplet().Vue();
        const bool typographique =
            reglage == 1 || (reglage != 2 && phrase.find(u'\u2019') != std::u16string_view::npos);
        if (typographique)
            std::replace(texte.begin(), texte.end(), u'\'', u'\u2019');
        return UniChaine(std::move(texte));
    }

    // The single exit of the checks. The finding covers the tokens from i up to, but not
    // including, fin, and the capital of the correction is taken from token i.
    void Signale(int i, int fin, std::string_view correction, const Regle& regle, UniChaine titre,
                 UniChaine description) {
        // The first check to report a token wins; a later one on the same token is dropped without
        // a word.
        if (DejaSignale(i))
            return;
        DonneesDetection d = NouvelleDetection(1, kCategorieGrammaire, i);
        // The end is set only for a finding longer than one token, as in Comparatif, which passes
        // i + 2.
        if (fin > i + 1)
            d.jetonFin = fin;
        d.aCorrection = true;
        d.texteCorrige = Forme(i, correction);
        d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
        d.titre = std::move(titre);
        d.description = std::move(description);
        d.filtre = Filtre(eFiltreRegles::kGrammaire);
        // Compares addresses, so the rule must be passed by reference all the way from the check;
        // a copy would lose the setting's key. ThereIs shows the same title but has a rule of its
        // own and does not get this key.
        if (&regle == &regles::kAccordSujetVerbeEN)
            d.cleReglage = clesLing::kAccordsEN;
        // The token is closed only if the finding was accepted. When it is refused, another check
        // may still report the same token.
        if (c.Signale(std::move(d), regle))
            mesSignales.push_back(i);
    }
    // The title shows the word as typed and the correction in its plain lower-case form, while the
    // replacement itself goes through Forme: for "Its" the title pairs "Its" with "it's" and the
    // text offered is "It's".
    void Confusion(int i, std::string_view correction, const Regle& regle, UniChaine explication) {
        Signale(i, i + 1, correction, regle,
                sdd::Remplis(_Tr("Confusion «\u00A0{1}\u00A0» / «\u00A0{2}\u00A0»", kContexte),
                             {UniChaine(c.Texte(i)), UniChaine::DepuisUTF8(std::string(correction))}),
                std::move(explication));
    }
    void Accorde(int v, std::string_view forme, const Regle& regle) {
        Signale(v, v + 1, forme, regle, _Tr("Accord du verbe avec le sujet", kContexte),
                _Tr("Le verbe s’accorde en nombre et en personne avec son sujet.", kContexte));
    }

    // A base verb, "he go": none of the readings of a past, a participle or a third person.
    bool VerbeDeBase(int v) const {
        // Answered before the tags are read, because a preposition tag would make Seulement below
        // refuse it. Accord excludes "like" again after a noun, where it can well be the
        // preposition ("a dog like mine").
        if (B(v) == "like") // a preposition too, but not after a subject
            return true;
        // The noun tags are allowed because many verbs are nouns too ("walk"), but a verb tag is
        // required. A past tag is enough to refuse: "he put" may be correct as a past, so a verb
        // whose past equals its base is left alone.
        return Peut(v, Bit(kVBP) | Bit(kVB)) && Seulement(v, Bit(kVB) | Bit(kVBP) | Bit(kNN) | Bit(kNNS));
    }
    // The counterpart of VerbeDeBase: a form in -s such as "walks" may also be a plural noun, but
    // no other reading is accepted.
    bool TroisiemeSeule(int v) const {
        return Peut(v, Bit(kVBZ)) && Seulement(v, Bit(kVBZ) | Bit(kNNS) | Bit(kNN));
    }

    // ---- Subject and verb.
    void Accord(int i) {
        // Two separate paths: a pronoun is judged at once and returns, a determiner goes on to the
        // search for its noun further down.
        const std::string_view s = B(i);
        if (kSujets3.Contient(N(i)) || kSujetsAutres.Contient(N(i))) {
            // A lower-case "i" is more often a variable than the pronoun.
            if (!DebutProposition(i) || (i > 0 && B(i - 1) == "that") || c.Texte(i) == u"i")
                return;
            // Steps over any number of adverbs: in "he always go", i is 0, "always" is passed and
            // v is 2, so "go" is the word compared.
            int v = i + 1;
            while (En(v) && kAdverbesIntercalesEN.Contient(N(v)))
                ++v;
            // The end of the sentence, a sign or a foreign word came before any verb, so there is
            // nothing to compare.
            if (!En(v))
                return;
            const std::string_view w = B(v);
            const bool troisieme = kSujets3.Contient(N(i));
            // Stays empty when the verb already agrees, when no case applies or when the lexicon
            // has no form to give; nothing is reported then.
            std::optional<std::string> forme;
            // "he go" passes VerbeDeBase and takes the lexicon's third person, while "he are" gets
            // "is" directly. "do" and "be" pass for base verbs as well and are kept out by name.
            if (troisieme) {
                if (w == "are" || w == "am")
                    forme = "is";
                else if (Parmi(w, {"have", "don't", "haven't", "aren't"}))
                    forme = x.TroisiemePersonne(w);
                else if (VerbeDeBase(v) && !Parmi(w, {"do", "be"}))
                    forme = x.TroisiemePersonne(w);
            } else if (s == "i") {
                if (w == "is" || w == "are")
                    forme = "am";
                else if (Parmi(w, {"has", "does", "doesn't", "hasn't"}) || TroisiemeSeule(v))
                    forme = x.FormeDeBase(w);
            } else {
                // The forms of "be" are written out because their plural is not their base form:
                // the lexicon's base of "is" would be "be", not "are".
                if (w == "is" || w == "am")
                    forme = "are";
                else if (w == "was")
                    forme = "were";
                else if (w == "wasn't")
                    forme = "weren't";
                else if (Parmi(w, {"has", "does", "doesn't", "hasn't", "isn't"}) || TroisiemeSeule(v))
                    forme = x.FormeDeBase(w);
            }
            if (forme)
                Accorde(v, *forme, regles::kAccordSujetVerbeEN);
            return;
        }
        // A determiner, adjectives and a noun at the start of a clause, then the verb.
        const bool singulier = kDeterminantsSinguliers.Contient(N(i));
        // Kept apart from singulier because each one closes a branch below: after "these" the noun
        // is never treated as singular, and after "a" never as plural.
        const bool pluriel = kDeterminantsPluriels.Contient(N(i));
        // Only where the noun phrase surely starts the subject: not after "and" ("the point and the mark
        // are"), nor after a sign inside the sentence.
        if (!(singulier || pluriel || kDeterminantsAutres.Contient(N(i))))
            return;
        // Stricter than DebutProposition: the sentence's first word or one of these conjunctions,
        // as in "when the dogs barks". "then", "so" and "as" are left out too.
        const bool debut = i == 0 || (c.EstMot(i - 1) && Parmi(B(i - 1), {"because", "when", "if", "since", "while",
                                                                            "although", "though", "where", "after",
                                                                            "before", "until", "once", "unless"}));
        if (!debut)
            return;
        // Steps over at most two words that can only be adjectives: from i = 0, n goes from 1 to 3
        // at the furthest. A third one is then taken for the noun, has no noun tag and fits
        // neither branch. A word that may also be a noun stops the loop at once.
        int n = i + 1;
        while (En(n) && Seulement(n, Bit(kJJ)) && n < i + 3)
            ++n;
        // The verb must come right after the noun. In "the dogs in the garden barks" this is "in",
        // for which no form is found, so a longer subject is left alone.
        const int v = n + 1;
        // A capital on the noun suggests a name, and the nouns of kInvariables take either number,
        // so neither can prove a mistake.
        if (!En(n) || !En(v) || e.Mot(n).majuscule || kInvariables.Contient(N(n)))
            return;
        const std::string_view w = B(v);
        std::optional<std::string> forme;
        // Comes before both branches, since otherwise "park" could be taken for the verb of "car".
        // The price is silence whenever the word after the noun may be a noun and the next one a
        // verb.
        if (Peut(v, Bit(kNN)) && !Fin(v + 1) && Peut(v + 1, kMasqueVerbes))
            return; // "the car park is": a compound noun
        // The noun must be plural with no singular reading, and the lexicon must know its
        // singular. In "the dogs barks", n is 1 and v is 2; "barks" is a third person with nothing
        // after it, so the base form is proposed. If a possible noun follows, the tagger must have
        // read the word as a verb. "a dogs" does not come here: Nombre deals with it.
        if (!singulier && Peut(n, Bit(kNNS)) && !Peut(n, Bit(kNN)) && x.Singulier(B(n))) {
            if (w == "is")
                forme = "are";
            else if (w == "was")
                forme = "were";
            else if (Parmi(w, {"has", "doesn't", "hasn't", "isn't", "wasn't"}))
                forme = w == "wasn't" ? std::optional<std::string>("weren't") : x.FormeDeBase(w);
            else if (TroisiemeSeule(v) && (Fin(v + 1) || !EstNom(v + 1) || e.Mot(v).Nature() == eNature::kVerbe))
                forme = x.FormeDeBase(w);
        } else if (!pluriel && Peut(n, Bit(kNN)) && Seulement(n, Bit(kNN) | Bit(kVB) | Bit(kVBP)) &&
                   x.Pluriel(B(n))) {
            // Here the noun has a singular reading, no plural one, and a plural known to the
            // lexicon, which screens out nouns without one. "my brother are" gets "is"; "my
            // brother walk to school" needs VerbeDeBase and, as "walk" may be a noun, the tagger's
            // reading as a verb.
            if (w == "are")
                forme = "is";
            else if (Parmi(w, {"have", "don't", "haven't", "aren't"}))
                forme = x.TroisiemePersonne(w);
            else if (VerbeDeBase(v) && w != "like" &&
                     (!Peut(v, kMasqueNoms) || e.Mot(v).Nature() == eNature::kVerbe) && !Parmi(w, {"do", "be"}) &&
                     (Fin(v + 1) || !EstNom(v + 1)))
                // A noun there would make a compound ("the config file"), unless the tagger read it as
                // the verb ("my brother walk to school").
                forme = x.TroisiemePersonne(w);
        }
        // Marks the verb and never the noun: of "the dogs barks" it is "barks" that gets the
        // correction.
        if (forme)
            Accorde(v, *forme, regles::kAccordSujetVerbeEN);
    }

    // "doesn't has", "can goes": the base form after "do" and the modals.
    void ApresAuxiliaire(int i) {
        if (!kAuxiliaires.Contient(N(i)))
            return;
        // "What she does has changed": a plain "do" is a verb of its own, but not before "not" or
        // as the question's first word ("Did she finds …").
        const bool faire = Parmi(B(i), {"do", "does", "did"});
        // Finds the verb: the next word, or the one after "not" ("does not goes"), or the one
        // after the pronoun in a question ("Did she finds", v = 2). A plain "do", "does" or "did"
        // in any other place gives up, while a modal or a contracted negative goes on with the
        // next word.
        int v = i + 1;
        if (B(v) == "not")
            ++v;
        else if (faire && i == 0 && (kSujets3.Contient(N(v)) || kSujetsAutres.Contient(N(v))))
            ++v;
        else if (faire)
            return;
        if (!En(v))
            return;
        // Applies to "did" and "didn't" only. The word must be nothing but a past or a participle:
        // one that is also a base form, as "put" can be, is correct here. The return keeps a past
        // from reaching the tests on the third person, even if the lexicon finds no base.
        if (Parmi(B(i), {"didn't", "did"}) && Seulement(v, Bit(kVBD) | Bit(kVBN))) {
            // "didn't knew": the past is in "did".
            if (const auto forme = x.BaseDuPasse(B(v)))
                Signale(v, v + 1, *forme, regles::kFormeDeBaseEN, _Tr("Forme de base attendue", kContexte),
                        _Tr("Après «\u00A0do\u00A0» ou un auxiliaire de mode, le verbe reste à la forme de base.",
                            kContexte));
            return;
        }
        // The words in the list are accepted by their text, so they do not depend on the tags that
        // TroisiemeSeule asks for; "was" could not pass it as a past.
        if (!(TroisiemeSeule(v) || Parmi(B(v), {"has", "is", "does", "was"})))
            return;
        // "be" is given directly: "can is" becomes "can be". After a plain "do", "does" or "did"
        // nothing is proposed for these two words.
        if (B(v) == "is" || B(v) == "was") {
            if (faire)
                return;
            Signale(v, v + 1, "be", regles::kFormeDeBaseEN, _Tr("Forme de base attendue", kContexte),
                    _Tr("Après «\u00A0do\u00A0» ou un auxiliaire de mode, le verbe reste à la forme de base.",
                        kContexte));
            return;
        }
        // Reached by "has", "does" and the other third persons: "can goes" becomes "can go".
        // Without a base form in the lexicon nothing is said.
        if (const auto forme = x.FormeDeBase(B(v)))
            Signale(v, v + 1, *forme, regles::kFormeDeBaseEN, _Tr("Forme de base attendue", kContexte),
                    _Tr("Après «\u00A0do\u00A0» ou un auxiliaire de mode, le verbe reste à la forme de base.",
                        kContexte));
    }

    // "there is many", "there was two".
    void ThereIs(int i) {
        // Needs the verb right after "there"; "is there" and "there it is" do not match.
        if (B(i) != "there" || !(B(i + 1) == "is" || B(i + 1) == "was"))
            return;
        const std::string_view q = B(i + 2);
        // Two ways to prove a plural: a word that counts several, or a noun that can only be
        // plural and whose singular the lexicon knows ("there is dogs"). The nouns of kInvariables
        // are kept out of the second one.
        const bool plusieurs = Parmi(q, {"many", "several", "two", "three", "four", "five", "six", "seven", "eight",
                                         "nine", "ten", "numerous", "few", "dozens", "hundreds", "thousands"}) ||
                               (En(i + 2) && Seulement(i + 2, Bit(kNNS)) && !kInvariables.Contient(N(i + 2)) &&
                                x.Singulier(q));
        if (!plusieurs || (q == "few" && B(i + 1) == "a"))
            return;
        // The mistake is in the verb, so token i + 1 is marked and not "there". Confusions, which
        // "there" also starts, can still report "there" itself.
        Signale(i + 1, i + 2, B(i + 1) == "is" ? "are" : "were", regles::kThereIsEN,
                _Tr("Accord du verbe avec le sujet", kContexte),
                _Tr("Après «\u00A0there\u00A0», le verbe s’accorde avec ce qui suit\u00A0: ici un pluriel.", kContexte));
    }

    // ---- Sound-alikes.
    void Confusions(int i) {
        // One chain of branches on the word itself, so a word gets at most one proposal. Both
        // directions of a pair are covered, each with its own evidence from the neighbours.
        const std::string_view m = B(i);
        // Empty at the end of the sentence or before a sign, so the tests on the next word's text
        // fail there by themselves.
        const std::string_view apres = B(i + 1);
        // Tags of a conjugated verb only. The bare VB is left out, because a base form after a
        // noun does not prove that the noun is its subject.
        const auto verbeApres = [&](int k) { return Peut(k, Bit(kVBZ) | Bit(kVBD) | Bit(kMD) | Bit(kVBP)); };
        // A possessive at the head of a subject: a noun and its verb follow.
        const auto sujetNominal = [&](int k) {
            // In "you're dog is", k is "dog" and k + 1 is "is". The second word may also be a
            // singular noun but must have none of the other noun tags, otherwise it could belong
            // to a noun group. "time" and "fun" are excluded because they follow "it's" and the
            // like without any possessive ("it's time").
            return En(k) && Peut(k, Bit(kNN) | Bit(kNNS)) && Seulement(k, Bit(kNN) | Bit(kNNS) | Bit(kVB)) &&
                   !Parmi(B(k), {"time", "fun"}) && En(k + 1) &&
                   verbeApres(k + 1) && !Peut(k + 1, kMasqueNoms & ~Bit(kNN));
        };
        // Words that follow "it is" or "you are" but hardly a possessive: "its a", "your not".
        // Used for both "its" and "your"; the second one narrows the list further.
        const Liste kAvantAttribut = {"a", "an", "the", "not", "been", "going", "gonna", "getting", "very",
                                      "so", "too", "also", "just", "really", "always", "never"};
        if (m == "its") {
            // Three kinds of evidence: a word of the list, a word that can only be an -ing form
            // ("its raining"), or a pure adjective that ends the clause or leads to "to" or "that"
            // ("its easy to see"). An adjective followed by anything else is left alone, since
            // "its long tail" is correct.
            if (Parmi(apres, kAvantAttribut) || (En(i + 1) && Seulement(i + 1, Bit(kVBG))) ||
                (En(i + 1) && Seulement(i + 1, Bit(kJJ)) && (Fin(i + 2) || Parmi(B(i + 2), {"to", "that"}))))
                Confusion(i, "it's", regles::kItsEN,
                          _Tr("«\u00A0It’s\u00A0» est la contraction de «\u00A0it is\u00A0»\u00A0; «\u00A0its\u00A0» "
                              "est le possessif.",
                              kContexte));
        } else if (m == "it's") {
            // Covers "in it's box": a preposition before, a word after that is a noun and at most
            // a base verb, and then the end, a preposition or a verb. The condition on what
            // follows avoids judging a longer noun group.
            const bool apresPreposition =
                i > 0 && Parmi(B(i - 1), {"of", "in", "on", "with", "for", "from", "by", "about", "into", "onto",
                                          "under", "over", "at", "to"}) &&
                En(i + 1) && Peut(i + 1, Bit(kNN) | Bit(kNNS)) && Seulement(i + 1, Bit(kNN) | Bit(kNNS) | Bit(kVB)) &&
                (Fin(i + 2) || Peut(i + 2, Bit(kIN) | Bit(kVBZ) | Bit(kVBD)));
            // Before "own" no further proof is asked. Elsewhere the word must head a subject at
            // the start of a clause, or stand after a preposition.
            if (apres == "own" || (DebutProposition(i) && sujetNominal(i + 1)) || apresPreposition)
                Confusion(i, "its", regles::kItsEN,
                          _Tr("«\u00A0Its\u00A0» est le possessif\u00A0; «\u00A0it’s\u00A0» est la contraction de "
                              "«\u00A0it is\u00A0».",
                              kContexte));
        } else if (m == "your") {
            // "been" is taken out of the shared list because "you are been" is no reading. "going"
            // and "getting" need "to" after them, since "your going there" can be a possessive.
            // "your welcome" counts at the end or before "to" or "back", which leaves "your
            // welcome message" alone.
            if ((Parmi(apres, kAvantAttribut) && apres != "been" &&
                 (!Parmi(apres, {"going", "getting"}) || B(i + 2) == "to")) ||
                (apres == "welcome" && (Fin(i + 2) || B(i + 2) == "to" || B(i + 2) == "back")))
                Confusion(i, "you're", regles::kYourEN,
                          _Tr("«\u00A0You’re\u00A0» est la contraction de «\u00A0you are\u00A0»\u00A0; «\u00A0your\u00A0» "
                              "est le possessif.",
                              kContexte));
        } else if (m == "you're") {
            // Or anywhere before a word in small letters that can only be a noun and that the tagger
            // read as one ("I read you're letter"); not before the nouns that stand as pronouns
            // ("you're nothing").
            const bool devantNom = En(i + 1) && e.Mot(i + 1).Nature() == eNature::kNom && !e.Mot(i + 1).majuscule &&
                                   Seulement(i + 1, Bit(kNN) | Bit(kNNS)) &&
                                   !Parmi(apres, {"nothing", "something", "everything", "anything", "one",
                                                  "none", "everyone", "someone", "anyone", "no-one"});
            // Either proof is enough: the head of a subject at the start of a clause ("you're dog
            // is"), or a sure noun anywhere in the sentence.
            if ((DebutProposition(i) && sujetNominal(i + 1)) || devantNom)
                Confusion(i, "your", regles::kYourEN,
                          _Tr("«\u00A0Your\u00A0» est le possessif\u00A0; «\u00A0you’re\u00A0» est la contraction de "
                              "«\u00A0you are\u00A0».",
                              kContexte));
        } else if (m == "there") {
            // "there dog is" matches; "there is" does not, as the next word must be a noun that a
            // verb follows.
            if (DebutProposition(i) && sujetNominal(i + 1) && !Parmi(apres, {"is", "are"}))
                Confusion(i, "their", regles::kTheirEN,
                          _Tr("Devant un nom, le possessif s’écrit «\u00A0their\u00A0»\u00A0; «\u00A0there\u00A0» "
                              "indique un lieu.",
                              kContexte));
        } else if (m == "their") {
            // Two different words may be meant: before a form of "be" it is "there" ("their is a
            // dog"), before one of the words in the second test it is "they're" ("their going").
            // Both ask for the start of a clause, so "of their very own" is not touched.
            if (Parmi(apres, {"is", "are", "was", "were"}) && DebutProposition(i))
                Confusion(i, "there", regles::kTheirEN,
                          _Tr("«\u00A0There is\u00A0», «\u00A0there are\u00A0»\u00A0: «\u00A0their\u00A0» est le "
                              "possessif.",
                              kContexte));
            else if (Parmi(apres, {"not", "going", "gonna", "very", "so", "too", "always", "never", "really"}) &&
                     DebutProposition(i))
                Confusion(i, "they're", regles::kTheirEN,
                          _Tr("«\u00A0They’re\u00A0» est la contraction de «\u00A0they are\u00A0»\u00A0; «\u00A0their\u00A0» "
                              "est le possessif.",
                              kContexte));
        } else if (m == "they're") {
            // Asks for the same proof as "there" above, so "they're dog is" is corrected while
            // "they're teachers" at the end of a sentence is not: no verb follows.
            if (DebutProposition(i) && sujetNominal(i + 1))
                Confusion(i, "their", regles::kTheirEN,
                          _Tr("Devant un nom, le possessif s’écrit «\u00A0their\u00A0»\u00A0; «\u00A0they’re\u00A0» est "
                              "la contraction de «\u00A0they are\u00A0».",
                              kContexte));
        } else if (m == "then" && ApresComparatif(i) && !Fin(i + 1)) {
            // Needs a comparative shortly before and something after: "taller then me" is
            // corrected, "it was better then" at the end of the sentence is left, because "then"
            // can mean a time there.
            Confusion(i, "than", regles::kThanEN,
                      _Tr("Après un comparatif, on écrit «\u00A0than\u00A0»\u00A0; «\u00A0then\u00A0» marque le temps.",
                          kContexte));
        } else if (m == "than" && ((i > 0 && Parmi(B(i - 1), {"and", "since", "until", "till", "by", "just", "back",
                                                                "until", "even"})) ||
                                   (DebutProposition(i) && i == 0 && (kSujets3.Contient(N(i + 1)) ||
                                                                      kSujetsAutres.Contient(N(i + 1)))))) {
            // Reached after a word that goes with a time ("since than"), or when "than" is the
            // very first word and a subject pronoun follows ("Than he left").
            Confusion(i, "then", regles::kThanEN,
                      _Tr("«\u00A0Then\u00A0» marque le temps ou la suite\u00A0; «\u00A0than\u00A0» introduit le second "
                          "terme d’une comparaison.",
                          kContexte));
        } else if (m == "loose" && i > 0 &&
                   Parmi(B(i - 1), {"to", "will", "would", "could", "can", "might", "may", "should", "must", "don't",
                                    "didn't", "doesn't", "not", "never", "won't", "can't"}) &&
                   Parmi(apres, {"my", "your", "his", "her", "its", "our", "their", "the", "a", "an", "this", "that",
                                 "these", "those", "every", "any", "all", "weight",
                                 "track", "sight", "money", "time", "it", "them", "him", "me", "us", "control",
                                 "interest", "hope", "touch", "face", "everything"})) {
            // Both neighbours must agree: a word that calls for a verb before, an object after.
            // "to loose my keys" matches; "not loose" with nothing after it does not, since the
            // adjective fits there.
            Confusion(i, "lose", regles::kLoseEN,
                      _Tr("Le verbe «\u00A0perdre\u00A0» s’écrit «\u00A0lose\u00A0»\u00A0; «\u00A0loose\u00A0» signifie "
                          "«\u00A0lâche, desserré\u00A0».",
                          kContexte));
        } else if (m == "lose" && i > 0 &&
                   Parmi(B(i - 1), {"a", "too", "very", "so", "is", "are", "was", "were", "come", "came", "comes",
                                    "broke", "hang", "hangs"}) &&
                   (Fin(i + 1) || (B(i - 1) == "a" && Seulement(i + 1, kMasqueNoms)))) {
            // The reverse case: an adjective's place before, and the end after ("is too lose").
            // After "a" a word that can only be a noun is accepted as well ("a lose screw").
            Confusion(i, "loose", regles::kLoseEN,
                      _Tr("L’adjectif «\u00A0lâche, desserré\u00A0» s’écrit «\u00A0loose\u00A0»\u00A0; «\u00A0lose\u00A0» "
                          "est le verbe «\u00A0perdre\u00A0».",
                          kContexte));
        } else if ((m == "affect" || m == "affects") && i > 0 &&
                   Parmi(B(i - 1), {"an", "the", "no", "any", "side", "positive", "negative", "little", "big", "great",
                                    "huge", "significant", "adverse", "lasting", "desired", "opposite", "strong",
                                    "major", "real", "direct"}) &&
                   (Fin(i + 1) || Parmi(apres, {"of", "on", "upon", "is", "was", "that", "are", "were"}))) {
            // A determiner or adjective before shows a noun, and what follows must fit one too:
            // "the affect of" is corrected, while "the affect heuristic" is left. The plural is
            // kept: "affects" becomes "effects".
            Confusion(i, m == "affect" ? "effect" : "effects", regles::kAffectEN,
                      _Tr("Le nom «\u00A0effet\u00A0» s’écrit «\u00A0effect\u00A0»\u00A0; «\u00A0affect\u00A0» est le "
                          "verbe «\u00A0influer sur\u00A0».",
                          kContexte));
        } else if (m == "effect" && i > 0 &&
                   Parmi(B(i - 1), {"will", "would", "could", "can", "may", "might", "should", "must", "to", "not",
                                    "don't", "didn't", "doesn't", "won't", "can't"}) &&
                   (Parmi(apres, {"me", "you", "him", "her", "us", "them", "everyone", "everybody", "anyone"}) ||
                    (Parmi(apres, {"my", "your", "his", "our", "their", "its", "the"}) &&
                     !Parmi(B(i + 2), {"change", "changes", "reform", "reforms", "transition", "cure", "repair",
                                       "repairs", "rescue", "savings", "improvement", "improvements"})))) {
            // "effect" is also a verb meaning to bring about, so "will effect the change" is
            // spared by the last list, while "will effect the price" and "will effect me" are
            // corrected.
            Confusion(i, "affect", regles::kAffectEN,
                      _Tr("Le verbe «\u00A0influer sur\u00A0» s’écrit «\u00A0affect\u00A0»\u00A0; «\u00A0effect\u00A0» "
                          "est le nom «\u00A0effet\u00A0».",
                          kContexte));
        } else if (m == "of" && i > 0 &&
                   Parmi(B(i - 1), {"could", "should", "would", "must", "might", "may", "couldn't", "shouldn't",
                                    "wouldn't", "mustn't"}) &&
                   (apres == "been" || Peut(i + 1, Bit(kVBN) | Bit(kVBD)))) {
            // The participle after "of" is what proves the mistake: "should of gone" matches and
            // "could of course" does not.
            Confusion(i, "have", regles::kModalOfEN,
                      _Tr("«\u00A0Could have\u00A0», «\u00A0should have\u00A0», «\u00A0would have\u00A0»\u00A0: "
                          "«\u00A0of\u00A0» n’est que le son de «\u00A0’ve\u00A0».",
                          kContexte));
        }
    }

    // A comparative among the three words before i, in the same clause: "taller then", "more money then".
    bool ApresComparatif(int i) const {
        // Reads backwards from i - 1, three words at most, and stops at the first token that is
        // not an English word, so a comma cuts the search. In "more money then", "money" fails and
        // "more", two words back, succeeds.
        for (int k = i - 1; k >= std::max(0, i - 3) && En(k); --k) {
            const std::string_view m = B(k);
            if (Parmi(m, {"more", "less", "rather", "fewer", "better", "worse"}) ||
                (Peut(k, Bit(kJJR)) && m.ends_with("er") && !Parmi(m, {"other", "over", "under", "never", "ever"})))
                return true;
        }
        return false;
    }

    // ---- "dont", "Im": a contraction without its apostrophe.
    void Apostrophes(int i) {
        if (!c.EstMot(i) || c.Info(i).langue != kAnglais)
            return;
        // Lowered on the stack: every form of kContractions is two to eight ASCII letters, and no other
        // character lowers to one of them.
        const std::u16string_view texte = c.Texte(i);
        // Also protects the array below, which holds eight characters: the longest form,
        // "shouldnt", fills it exactly. A longer form added to kContractions needs both the limit
        // and the array raised.
        if (texte.size() < 2 || texte.size() > 8)
            return;
        char lettres[8];
        // Inside this loop x is the character and hides the lexicon member of the same name.
        for (std::size_t k = 0; k < texte.size(); ++k) {
            const char16_t x = texte[k];
            if (x >= 0x80)
                return;
            lettres[k] = static_cast<char>(x >= u'A' && x <= u'Z' ? x - u'A' + u'a' : x);
        }
        // The array has no terminating zero, so the view takes its length from the word.
        const std::string_view bas(lettres, texte.size());
        for (const auto& [sans, avec] : kContractions) {
            if (bas != sans)
                continue;
            // Tested before the dictionary, which may know these two as words and would end the
            // check. "he wont go" matches: a pronoun before, and after it a base verb with no
            // past, third person, participle, preposition or determiner reading.
            if (bas == "cant" || bas == "wont") {
                // Words of their own ("cant", "as is his wont"): only a subject before and a verb after.
                const int v = i + 1;
                if (!(i > 0 && (kSujets3.Contient(N(i - 1)) || kSujetsAutres.Contient(N(i - 1)))) || !En(v) ||
                    !Peut(v, Bit(kVB)) || Peut(v, Bit(kVBD) | Bit(kVBZ) | Bit(kVBN) | Bit(kIN) | Bit(kDET)))
                    return;
            } else if (c.Info(i).connu) {
                return; // the dictionary has it as a word
            }
            // The proposal is the second half of the pair, to which Forme gives the capital of the
            // word: "Didnt" becomes "Didn't".
            Signale(i, i + 1, avec, regles::kApostropheManquanteEN, _Tr("Apostrophe manquante", kContexte),
                    _Tr("Une forme contractée s’écrit avec une apostrophe à la place des lettres omises.",
                        kContexte));
            return;
        }
    }

    // "more taller", "most biggest".
    void Comparatif(int i) {
        const std::string_view m = B(i);
        if ((m != "more" && m != "most") || !En(i + 1))
            return;
        const std::string_view a = B(i + 1);
        // The next word must be tagged as a comparative (or superlative after "most") and also
        // look like one by its ending or by name. The exclusions are words in -er that can follow
        // "more" without doubling it, or that are not built as a comparative.
        const bool double_ =
            m == "more" ? Peut(i + 1, Bit(kJJR)) && (a.ends_with("er") || Parmi(a, {"better", "worse"})) &&
                              !Parmi(a, {"other", "rather", "further", "fewer", "former", "latter", "over", "under"})
                        : Peut(i + 1, Bit(kJJS)) && (a.ends_with("est") || Parmi(a, {"best", "worst"}));
        // A possible plural noun ends the check, because "more" may then simply count it. A
        // possible singular noun is accepted only if the lexicon holds the comparative or
        // superlative to be its dominant tag.
        if (!double_ || Peut(i + 1, Bit(kNNS)) ||
            (Peut(i + 1, Bit(kNN)) && !x.EstDominante(a, m == "more" ? kJJR : kJJS)))
            return;
        // Covers both tokens and replaces them with the second word alone. The capital comes from
        // the first one, so "More taller" becomes "Taller".
        Signale(i, i + 2, a, regles::kDoubleComparatifEN, _Tr("Double comparatif", kContexte),
                _Tr("Le comparatif ou le superlatif est déjà dans l’adjectif\u00A0: «\u00A0more\u00A0» ou «\u00A0most\u00A0» "
                    "est de trop.",
                    kContexte));
    }

    // "a books", "two book".
    void Nombre(int i) {
        const int n = i + 1;
        const bool singulier = kNombresUn.Contient(N(i));
        if (!singulier && !kNombresPlusieurs.Contient(N(i)))
            return;
        // Only the word right after is judged. A possible noun behind it means a compound, where
        // the number belongs to the last noun: "a sales manager" and "two book shelves" are
        // correct.
        if (!En(n) || e.Mot(n).majuscule || kInvariables.Contient(N(n)) || (!Fin(n + 1) && EstNom(n + 1)))
            return;
        if (singulier) {
            // "A sets the value": a verb there, when an object follows.
            if (Peut(n, Bit(kVBZ)) && !Fin(n + 1) && !Peut(n + 1, Bit(kIN) | Bit(kTO)))
                return;
            // The word must be a plural with no singular reading; a third-person tag beside it is
            // tolerated. The list holds words in -s that are singular or have no usual singular,
            // which the tags alone might let through.
            if (!Peut(n, Bit(kNNS)) || Peut(n, Bit(kNN)) || !Seulement(n, Bit(kNNS) | Bit(kVBZ)) ||
                Parmi(B(n), {"physics", "mathematics", "economics", "politics", "athletics", "ethics", "headquarters",
                             "barracks", "crossroads", "gallows", "thanks", "lens", "bus", "gas", "kudos", "odds"}))
                return;
            // Marks the noun and keeps the determiner: in "a books", "books" becomes "book". The
            // message quotes the determiner as typed.
            if (const auto forme = x.Singulier(B(n)))
                Signale(n, n + 1, *forme, regles::kArticlePlurielEN, _Tr("Accord en nombre", kContexte),
                        sdd::Remplis(_Tr("«\u00A0{1}\u00A0» annonce un nom au singulier.", kContexte),
                                     {UniChaine(c.Texte(i))}));
        } else if (!(i > 0 && Peut(i - 1, kMasqueNoms))) { // "base ten value"
            // The mirror case: a singular noun with no plural reading, possibly also a base verb.
            // The list names words that stay unmarked after a number, or that are not what is
            // being counted: "two hundred", "twelve noon".
            if (!Peut(n, Bit(kNN)) || !Seulement(n, Bit(kNN) | Bit(kVB) | Bit(kVBP)) ||
                Parmi(B(n), {"percent", "per", "dozen", "hundred", "thousand", "million", "billion", "trillion",
                             "score", "foot", "o'clock", "kind", "sort", "type", "more", "less", "times", "of",
                             "noon", "midnight"})) // "twelve noon"
                return;
            // "two book" gives "books"; a noun for which the lexicon has no plural is left as it
            // is.
            if (const auto forme = x.Pluriel(B(n)))
                Signale(n, n + 1, *forme, regles::kNombreNomEN, _Tr("Accord en nombre", kContexte),
                        sdd::Remplis(_Tr("Après «\u00A0{1}\u00A0», le nom se met au pluriel.", kContexte),
                                     {UniChaine(c.Texte(i))}));
        }
    }

    // References only: the object owns nothing and must not outlive the sentence's context, its
    // tagging or the room it was given.
    ContexteRegles& c;
    const Etiquetage& e;
    const LexiqueAnglais& x;
    std::string& monBas;
    std::vector<std::string_view>& mesBas;
    std::vector<MasquePenn>& mesMasques;
    std::vector<int>& mesSignales;
    std::vector<std::uint16_t>& mesNumeros;
};

} // namespace

// Entry point for one tagged sentence. The findings go into contexte; nothing is returned.
void AppliqueReglesGrammaireAnglais(ContexteRegles& contexte, const Etiquetage& etiquetage) {
    // Without the lexicon no form could be checked or proposed, so the whole grammar pass is
    // skipped. The test also allows the class to hold the lexicon as a plain reference.
    const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
    if (!lexique)
        return;
    // A sentence's rules never start another sentence's on the same thread: one room per thread.
    thread_local GrammaireAnglais::Tampons tampons;
    // The object lives for this one statement: the constructor prepares the arrays, Applique reads
    // them, and the room keeps its memory for the thread's next sentence.
    GrammaireAnglais(contexte, etiquetage, *lexique, tampons).Applique();
}

} // namespace lexivor::detail

// The data rules at work on one tagged sentence: each token meets the rules filed under its word,
// its lemmas and those that may start anywhere; a match that no exception covers is reported on
// its span, with the proposals its rule builds that the dictionary accepts.

#include "lexivor/ReglesDonnees.h"

#include "fondrel/Traduction.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/Prisme.h"
#include "lexivor/Regles.h"

#include <algorithm>
#include <unordered_map>

namespace lexivor {

bool FiltreLecture::Accepte(const Lecture& l) const {
    if (!Nature(static_cast<int>(l.nature)))
        return false;
    // A reading that carries no gender at all fails as soon as the filter asks for one; the same
    // holds for the number, person and tense masks below.
    if (genres && !(l.genres & genres))
        return false;
    if (nombres && !(l.nombres & nombres))
        return false;
    if (personnes && !(l.personnes & personnes))
        return false;
    if (tiroirs && !(l.tiroirs & tiroirs))
        return false;
    // Unlike the masks above, a partial overlap is not enough: with traits 0b101 asked and 0b100
    // read, the result 0b100 differs from 0b101 and the reading is refused. With 0 asked, 0 == 0
    // accepts it.
    return (l.traits & traits) == traits;
}

namespace detail {

namespace {

using namespace std::string_view_literals;

// Changes the first character alone and leaves the case of the rest, so "aBc" gives "ABc". An
// empty string comes back as it is.
UniChaine Capitale(const UniChaine& s) {
    return s.EstVide() ? s : s.SousChaine(0, 1).Majuscules() + s.SousChaine(1);
}

// Lowers the first character and looks for a change, so digits, signs and lower-case letters
// answer no, as does an empty string.
bool CommenceParMajuscule(std::u16string_view s) {
    return !s.empty() && UniChaine(s.substr(0, 1)).Minuscules().Vue() != s.substr(0, 1);
}

using Bornes = std::vector<std::pair<int, int>>;

// Serves one sentence: built on references it does not own, run once through Applique, then
// dropped. Applique sizes the English caches, so the methods that reach BasesAnglaises must not
// run before it. Matching fills a table of bounds, one token range [first, end) per pattern
// element, which the exceptions aside, the span, the proposals and the messages are all read from.
class Applicateur {
public:
    Applicateur(ContexteRegles& contexte, const Etiquetage& etiquetage, const ModuleLangue& module,
                const JeuReglesDonnees& jeu)
        : c(contexte), e(etiquetage), m(module), j(jeu), langue(jeu.DonneLangue()), n(c.NombreJetons()) {}

    // Works in two passes over the tokens. The first marks the rules whose required word occurs
    // anywhere in the sentence; the second gathers the candidates at each token and tries them.
    // The buffers are kept per thread to reuse their memory, so each call must reset them before
    // use.
    void Applique() {
        thread_local std::vector<int> derniereFin, candidates;
        thread_local std::vector<char> presentes;
        const auto& regles = j.DonneRegles();
        // For each rule, the token just after its last reported match; 0 lets it start at the
        // first token.
        derniereFin.assign(regles.size(), 0);
        bases.assign(static_cast<std::size_t>(n), {});
        basesFaites.assign(static_cast<std::size_t>(n), 0);
        // The rules whose needed word the sentence holds.
        presentes.assign(regles.size(), 0);
        const auto marque = [](const std::vector<int>* liste) {
            if (liste)
                for (int k : *liste)
                    presentes[static_cast<std::size_t>(k)] = 1;
        };
        for (int i = 0; i < n; ++i) {
            if (!Utilisable(i))
                continue;
            marque(j.ReglesRequerantMot(c.Cle(i)));
            if (langue == kFrancais && e.EstValide(i))
                for (const Lecture& l : e.Mot(i).lectures)
                    if (l.lemme)
                        marque(j.ReglesRequerantLemme(l.lemme));
            if (langue == kAnglais && j.ARequisLemmesAnglais() && c.EstMot(i))
                for (const auto& base : BasesAnglaises(i))
                    marque(j.ReglesRequerantLemmeAnglais(base));
        }
        // Drops a rule that needs a word the sentence lacks before any matching is done. This
        // relies on the first pass having seen the whole sentence, since the needed word may come
        // after the token at hand.
        const auto ajoute = [&](const std::vector<int>* liste) {
            if (liste)
                for (int k : *liste)
                    if (!j.ARequis(k) || presentes[static_cast<std::size_t>(k)])
                        candidates.push_back(k);
        };
        Bornes bornes;
        for (int i = 0; i < n; ++i) {
            if (!Utilisable(i))
                continue;
            candidates.clear();
            ajoute(&j.ReglesPartout());
            ajoute(j.ReglesDuMot(c.Cle(i)));
            if (langue == kFrancais && e.EstValide(i)) {
                // Remembers the previous lemma only, which spares the lookup for neighbouring
                // readings of one lemma. With lemmas 7, 7, 9, 7 the rules of 7 are still added
                // twice; the sort and unique below remove the repeats.
                std::uint32_t vu = 0;
                for (const Lecture& l : e.Mot(i).lectures)
                    if (l.lemme && l.lemme != vu) {
                        vu = l.lemme;
                        ajoute(j.ReglesDuLemme(l.lemme));
                    }
            }
            if (langue == kAnglais && j.ALemmesAnglais() && c.EstMot(i))
                for (const auto& base : BasesAnglaises(i))
                    ajoute(j.ReglesDuLemmeAnglais(base));
            if (candidates.empty())
                continue;
            // A rule can come from several lists, for instance by the word and by its lemma, and
            // must be tried once. Sorting brings the repeats together for unique, and also makes
            // the rules report in rule order at each token.
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            for (int k : candidates) {
                const RegleDonnees& r = regles[static_cast<std::size_t>(k)];
                // Keeps a rule from reporting overlapping matches: after one over tokens 3 to 5
                // its entry is 6, so it skips starts 4 and 5 and resumes at 6. Other rules are not
                // held back.
                if (derniereFin[static_cast<std::size_t>(k)] > i)
                    continue;
                bornes.assign(r.motif.elements.size(), {i, i});
                int fin = i;
                // A pattern whose anchors hold and whose optional elements are all empty succeeds
                // without taking a token; that does not count as a match.
                if (!Essaie(r.motif, 0, i, bornes, fin) || fin == i)
                    continue;
                if (Excepte(r, i, fin))
                    continue;
                // Only a reported match moves the rule forward. One that an exception covers, or
                // that Signale turns down, leaves the rule free to start again at the next token.
                if (Signale(r, bornes))
                    derniereFin[static_cast<std::size_t>(k)] = fin;
            }
        }
    }

private:
    // A token the rules of this language may read: not another language's word, not protected.
    bool Utilisable(int i) const {
        // The bounds are tested first because the token is read right after, so a position outside
        // the sentence simply answers no.
        if (i < 0 || i >= n || c.J(i).type == kJetonProtege)
            return false;
        // Only words are held to the rules' language: punctuation and numbers stay readable
        // whatever surrounds them.
        return !c.EstMot(i) || c.Info(i).langue == langue;
    }

    // Punctuation before the position is ignored, so a word after an opening quotation mark still
    // starts the sentence. Any other kind of token before it, protected ones included, makes the
    // answer no.
    bool DebutPhrase(int pos) const {
        for (int k = 0; k < pos; ++k)
            if (c.J(k).type != kJetonPonctuation)
                return false;
        return true;
    }
    // Takes the position after the last matched token: n is accepted, as is a position followed by
    // closing punctuation alone.
    bool FinPhrase(int pos) const {
        for (int k = pos; k < n; ++k)
            if (c.J(k).type != kJetonPonctuation)
                return false;
        return true;
    }

    // An English word and its base forms (lower case); each token's looked up once a sentence.
    const std::vector<std::u16string>& BasesAnglaises(int i) const {
        // The reference handed back stays good for the whole run, because the outer table is sized
        // once by Applique and not resized afterwards.
        auto& resultat = bases[static_cast<std::size_t>(i)];
        if (basesFaites[static_cast<std::size_t>(i)])
            return resultat;
        basesFaites[static_cast<std::size_t>(i)] = 1;
        // The word itself is stored first, so the list is never empty, even when there is no
        // lexicon.
        resultat.emplace_back(c.Cle(i));
        const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
        if (!lexique)
            return resultat;
        const std::string mot = UniChaine(c.Cle(i)).EnUTF8();
        // A base found by two of these lookups is stored twice. That does no harm: the callers
        // search the list, set marks with it, or remove repeats from the candidates it yields.
        for (const auto& base :
             {lexique->FormeDeBase(mot), lexique->BaseDuPasse(mot), lexique->Singulier(mot)})
            if (base)
                resultat.emplace_back(UniChaine::DepuisUTF8(*base).Vue());
        return resultat;
    }

    // Whether a token matches a regular expression: the words of a text come back often, and the
    // library's matcher is costly, so the answers are kept per thread (dropped when they grow large).
    bool Correspond(const std::shared_ptr<const std::wregex>& expression, std::u16string_view cle) const {
        struct Hache {
            using is_transparent = void;
            // Together with the transparent equality, this lets the memo be searched with a view,
            // without building a string for each token.
            std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
        };
        using Reponses = std::unordered_map<std::u16string, bool, Hache, std::equal_to<>>;
        // The memo holds each expression it answers for: rules loaded again never meet, at a freed
        // expression's address, the answers of another one.
        thread_local std::unordered_map<const std::wregex*, std::pair<std::shared_ptr<const std::wregex>, Reponses>> memo;
        // The first request for an expression creates an empty entry here, which is how the empty
        // holder below tells that the expression must still be retained.
        auto& [tenue, reponses] = memo[expression.get()];
        if (!tenue)
            tenue = expression;
        if (const auto it = reponses.find(cle); it != reponses.end())
            return it->second;
        // The expression must cover the whole word: "chat" does not accept "chats".
        const bool ok = std::regex_match(detail::EnLarge(cle), *expression);
        if (reponses.size() >= 65536)
            reponses.clear(); // this expression's answers only: the others keep theirs
        reponses.emplace(cle, ok);
        return ok;
    }

    // The direct comparison comes first to spare the lexicon lookups when the word is itself one
    // of the lemmas.
    bool LemmeAnglais(int i, const std::vector<std::u16string>& lemmes) const {
        if (std::find(lemmes.begin(), lemmes.end(), c.Cle(i)) != lemmes.end())
            return true;
        for (const auto& base : BasesAnglaises(i))
            if (std::find(lemmes.begin(), lemmes.end(), base) != lemmes.end())
                return true;
        return false;
    }

    // Every case leaves its answer in ok, and the negation is applied once at the end. A case that
    // cannot apply leaves ok false, so its negation holds: "not this lemma" accepts a comma, and
    // "no such reading" accepts a token without readings.
    bool Teste(const TestJeton& t, int i) const {
        bool ok = false;
        const MotEtiquete* mot = e.EstValide(i) ? &e.Mot(i) : nullptr;
        switch (t.type) {
        case TestJeton::kMots:
            ok = std::find(t.mots.begin(), t.mots.end(), c.Cle(i)) != t.mots.end();
            break;
        case TestJeton::kExact:
            // Reads the first text without a check: a test of this type must hold at least one.
            ok = c.Texte(i) == t.mots.front();
            break;
        case TestJeton::kRegex:
            // The cheap text searches run before the regular expression: if every match must hold
            // "tion", the word "chat" is refused without reaching the matcher. An empty list of
            // texts lets every word through to it.
            ok = t.expression &&
                 std::all_of(t.litteraux.begin(), t.litteraux.end(),
                             [&](const std::u16string& l) { return c.Cle(i).find(l) != std::u16string_view::npos; }) &&
                 Correspond(t.expression, c.Cle(i));
            break;
        case TestJeton::kLemme:
            if (!c.EstMot(i))
                break;
            // French compares lemma identities over all the readings, not just the one the tagger
            // chose. English has no such identities here and compares texts: first the forms
            // listed with the test, then the word's base forms.
            if (langue == kFrancais) {
                if (mot)
                    for (const Lecture& l : mot->lectures)
                        ok = ok || std::find(t.lemmes.begin(), t.lemmes.end(), l.lemme) != t.lemmes.end();
            } else {
                ok = std::find(t.formes.begin(), t.formes.end(), c.Cle(i)) != t.formes.end() ||
                     LemmeAnglais(i, t.mots);
            }
            break;
        case TestJeton::kLecture:
            if (mot)
                ok = std::any_of(mot->lectures.begin(), mot->lectures.end(),
                                 [&](const Lecture& l) { return t.lecture.Accepte(l); });
            break;
        case TestJeton::kLectureChoisie:
            ok = mot && mot->Choisie() && t.lecture.Accepte(*mot->Choisie());
            break;
        case TestJeton::kLectures:
            // The test for emptiness is needed because all_of answers yes on an empty list, which
            // would accept a word with no reading.
            ok = mot && !mot->lectures.empty() &&
                 std::all_of(mot->lectures.begin(), mot->lectures.end(),
                             [&](const Lecture& l) { return t.lecture.Accepte(l); });
            break;
        case TestJeton::kMajuscule:
            ok = (c.J(i).drapeaux & (kJetonMajuscule | kJetonMajuscules)) != 0;
            break;
        case TestJeton::kPonctuation:
            ok = c.J(i).type == kJetonPonctuation;
            break;
        case TestJeton::kNombre:
            ok = c.J(i).type == kJetonNombre;
            break;
        case TestJeton::kMot:
            ok = c.EstMot(i);
            break;
        case TestJeton::kJeton:
            ok = true;
            break;
        }
        return ok != t.negation;
    }

    bool Accepte(const ElementMotif& el, int i) const {
        // Checked here rather than inside Teste, so that a negated test cannot accept a protected
        // token or a word of another language. An element without tests accepts any usable token.
        if (!Utilisable(i))
            return false;
        for (const TestJeton& t : el.tests)
            if (!Teste(t, i))
                return false;
        return true;
    }

    // The elements from k on, from token pos; the shortest run of each element first.
    bool Essaie(const Motif& motif, std::size_t k, int pos, Bornes& bornes, int& fin) const {
        // The end is written only here, once every element is placed. After a failure the bounds
        // may hold leftovers of abandoned attempts, so callers read them only when the answer is
        // yes.
        if (k == motif.elements.size()) {
            fin = pos;
            return true;
        }
        const ElementMotif& el = motif.elements[k];
        if (el.EstAncre()) {
            if ((el.debutPhrase && !DebutPhrase(pos)) || (el.finPhrase && !FinPhrase(pos)))
                return false;
            // An anchor takes no token but still gets its empty range, which keeps the bounds
            // aligned with the element numbers used by spans, proposals and messages.
            bornes[k] = {pos, pos};
            return Essaie(motif, k + 1, pos, bornes, fin);
        }
        int p = pos;
        // Tries the rest of the pattern before taking one more token. An element with min 0 and
        // max 2 at token 4 lets the rest start at 4, then 5, then 6, as long as tokens 4 and 5
        // pass its tests.
        for (int compte = 0;; ++compte) {
            if (compte >= el.min) {
                bornes[k] = {pos, p};
                if (Essaie(motif, k + 1, p, bornes, fin))
                    return true;
            }
            if (compte == el.max || p >= n || !Accepte(el, p))
                return false;
            ++p;
        }
    }

    // An exception matches over some token of the match.
    bool Excepte(const RegleDonnees& r, int debut, int fin) const {
        // The exception gets bounds of its own, as those of the match are still needed by Signale.
        Bornes bornes;
        for (const Motif& x : r.exceptions)
            for (int s = 0; s < fin; ++s) {
                // Starts run from the beginning of the sentence because an exception may begin
                // before the match. For a match over [3, 5), an exception over [2, 4) covers token
                // 3 and counts; one over [1, 3) stops short of it and does not.
                bornes.assign(x.elements.size(), {s, s});
                int f = s;
                if (Essaie(x, 0, s, bornes, f) && f > s && s < fin && f > debut)
                    return true;
            }
        return false;
    }

    // Cuts the text from the start of the first token to the end of the last, so the blanks
    // between them are kept as typed. An optional element that took nothing gives an empty string.
    UniChaine TexteElement(const Bornes& bornes, int element) const {
        const auto [a, b] = bornes[static_cast<std::size_t>(element)];
        if (b <= a)
            return UniChaine();
        return c.TexteComplet().SousChaine(c.J(a).debut, c.J(b - 1).fin - c.J(a).debut);
    }

    // The form of the word at i that has the features asked (the same dictionary entry).
    std::optional<UniChaine> Flechis(int i, const FiltreLecture& voulu) const {
        if (!e.EstValide(i) || !c.EstMot(i))
            return std::nullopt;
        const std::u16string_view texte = c.Texte(i);
        std::optional<UniChaine> forme;
        if (langue == kFrancais) {
            const IndexMorphologique& index = m.DonneIndexMorphologique();
            std::vector<std::uint32_t> vues;
            std::vector<Lecture> lectures;
            for (const Lecture& l : e.Mot(i).lectures) {
                if (forme)
                    break;
                // Each dictionary entry is tried once, with the gender and person of its first
                // reading of the wanted nature. Readings without an entry have no forms to look
                // up.
                if (!l.entree || !voulu.Nature(static_cast<int>(l.nature)) ||
                    std::find(vues.begin(), vues.end(), l.entree) != vues.end())
                    continue;
                vues.push_back(l.entree);
                // A noun or an adjective keeps its gender unless asked otherwise.
                FiltreLecture cible = voulu;
                if (!cible.genres && (l.genres == kMasculin || l.genres == kFeminin) &&
                    (l.nature == eNature::kNom || l.nature == eNature::kAdjectif))
                    cible.genres = l.genres;
                // A verb keeps its person when the form asked has one.
                if (!cible.personnes && l.EstVerbe() && cible.tiroirs &&
                    !(cible.tiroirs & (kInfinitif | kParticipePresent | kParticipePasse)))
                    cible.personnes = l.personnes;
                for (const auto& f : index.DonneFormes(l.entree)) {
                    // Emptied for each form so that the test below judges that form alone. The
                    // first form with one fitting reading wins, in the index's order.
                    lectures.clear();
                    LisLecturesFrancais(f.morphologie, l.lemme, l.entree, lectures);
                    if (std::any_of(lectures.begin(), lectures.end(),
                                    [&](const Lecture& x) { return cible.Accepte(x); })) {
                        forme = UniChaine::DepuisUTF8(f.forme);
                        break;
                    }
                }
            }
        } else if (const LexiqueAnglais* lexique = LexiqueAnglais::Commun()) {
            const std::string mot = UniChaine(c.Cle(i)).EnUTF8();
            const auto base = [&]() -> std::string {
                if (auto b = lexique->FormeDeBase(mot))
                    return *b;
                if (auto b = lexique->BaseDuPasse(mot))
                    return *b;
                return mot;
            };
            std::optional<std::string> s;
            // This branch needs a filter asking for the verb and no other nature. The third person
            // singular gives the inflected form and any other request the base. Filters that fit
            // no branch leave the result empty, and the proposal is dropped.
            if (voulu.natures == (1u << static_cast<int>(eNature::kVerbe))) {
                s = voulu.personnes == kTroisiemeSingulier ? lexique->TroisiemePersonne(base()) : base();
            } else if (voulu.nombres == kPluriel) {
                const auto singulier = lexique->Singulier(mot);
                // Goes through the singular first, so that a word already plural is not made
                // plural a second time.
                s = lexique->Pluriel(singulier ? *singulier : mot);
            } else if (voulu.nombres == kSingulier) {
                const auto singulier = lexique->Singulier(mot);
                s = singulier ? *singulier : mot;
            }
            if (s)
                forme = UniChaine::DepuisUTF8(*s);
        }
        if (forme && CommenceParMajuscule(texte))
            forme = Capitale(*forme);
        return forme;
    }

    // Every word of a proposal is the dictionary's (signs and abbreviation periods aside).
    bool DansDictionnaire(const UniChaine& proposition) const {
        // The whole proposal is judged, including words copied from the sentence, so a copied word
        // the dictionary does not know drops it.
        return MotsConnus(proposition.Vue(), [this](std::u16string_view mot) { return m.EstCorrect(UniChaine(mot)); });
    }

    // Setting 1 gives curved apostrophes and 2 keeps straight ones. Otherwise the sentence
    // decides: French turns to curved unless the sentence has only straight ones, while English
    // does so only if the sentence already holds a curved one.
    UniChaine Apostrophes(UniChaine texte) const {
        if (texte.Vue().find(u'\'') == std::u16string_view::npos)
            return texte;
        const int reglage = c.Options().Apostrophe(langue);
        const std::u16string_view phrase = c.TexteComplet().Vue();
        const bool typographique =
            reglage == 1 ||
            (reglage != 2 && (langue == kFrancais ? phrase.find(u'\'') == std::u16string_view::npos ||
                                                        phrase.find(u'\u2019') != std::u16string_view::npos
                                                  : phrase.find(u'\u2019') != std::u16string_view::npos));
        if (!typographique)
            return texte;
        std::u16string s(texte.Vue());
        std::replace(s.begin(), s.end(), u'\'', u'\u2019');
        return UniChaine(std::move(s));
    }

    std::optional<UniChaine> Propose(const RegleDonnees& r, const PropositionRegle& p, const Bornes& bornes,
                                     int debut) const {
        std::u16string texte;
        // Set when the first piece has its case changed by the rule; the sentence-start capital
        // below must then not undo it, for instance when the rule lowers a wrongly capitalised
        // first word.
        bool casseImposee = false;
        for (std::size_t k = 0; k < p.morceaux.size(); ++k) {
            const MorceauProposition& x = p.morceaux[k];
            if (x.operation == MorceauProposition::kTexte) {
                texte += x.texte;
                continue;
            }
            UniChaine morceau = TexteElement(bornes, x.element);
            switch (x.operation) {
            case MorceauProposition::kMajuscule:
                morceau = Capitale(morceau);
                casseImposee = casseImposee || k == 0;
                break;
            case MorceauProposition::kMinuscules:
                morceau = morceau.Minuscules();
                casseImposee = casseImposee || k == 0;
                break;
            case MorceauProposition::kMajuscules:
                morceau = morceau.Majuscules();
                casseImposee = casseImposee || k == 0;
                break;
            case MorceauProposition::kFlechis: {
                // Only the first token of the element is inflected. An element that took no token
                // drops the proposal here, whereas the other operations just add nothing.
                const int a = bornes[static_cast<std::size_t>(x.element)].first;
                if (bornes[static_cast<std::size_t>(x.element)].second <= a)
                    return std::nullopt;
                const auto forme = Flechis(a, x.forme);
                if (!forme)
                    return std::nullopt;
                morceau = *forme;
                break;
            }
            default:
                break;
            }
            texte += morceau.Vue();
        }
        // Blanks left by an empty element.
        std::u16string propre;
        // With "a", an empty element and "b" joined by blanks, the text "a  b" becomes "a b".
        // Leading blanks go as well, since nothing has been kept yet when they are met.
        for (char16_t x : texte)
            if (x != u' ' || (!propre.empty() && propre.back() != u' '))
                propre.push_back(x);
        while (!propre.empty() && propre.back() == u' ')
            propre.pop_back();
        if (propre.empty())
            return std::nullopt;
        UniChaine proposition(std::move(propre));
        // Literal text in a rule does not know where it will land, so a proposal replacing the
        // capitalised start of a sentence takes the capital over.
        if (!casseImposee && DebutPhrase(debut) && (c.J(debut).drapeaux & kJetonMajuscule) &&
            !CommenceParMajuscule(proposition.Vue()))
            proposition = Capitale(proposition);
        if (!DansDictionnaire(proposition))
            return std::nullopt;
        (void)r;
        return Apostrophes(std::move(proposition));
    }

    // The template is translated before it is filled, so a translation may place the references in
    // another order. "\1" stands for element 0; with three elements "\3" is filled and "\5" stays
    // as written, as does a backslash before anything else.
    UniChaine Remplis(const std::string& modele, const Bornes& bornes) const {
        UniChaine t = _Tr(modele.c_str(), kContexte);
        if (t.Vue().find(u'\\') == std::u16string_view::npos)
            return t;
        std::u16string s;
        const std::u16string_view v = t.Vue();
        for (std::size_t k = 0; k < v.size(); ++k) {
            if (v[k] == u'\\' && k + 1 < v.size() && v[k + 1] >= u'1' && v[k + 1] <= u'9' &&
                static_cast<std::size_t>(v[k + 1] - u'1') < bornes.size()) {
                s += TexteElement(bornes, v[k + 1] - u'1').Vue();
                ++k;
            } else {
                s.push_back(v[k]);
            }
        }
        return UniChaine(std::move(s));
    }

    // The agreement rules answer to « Vérifier les accords », as the C++ ones do: the families whose
    // name starts with "acc" and "partic" (French), "sv" (English).
    static bool EstAccord(std::string_view identifiant) {
        // The family is the part between the first two dots: "fr.accord.nom" gives "accord", which
        // counts as agreement. An identifier with fewer than two dots has no family and is not an
        // agreement rule.
        const auto a = identifiant.find('.');
        const auto b = a == std::string_view::npos ? a : identifiant.find('.', a + 1);
        if (b == std::string_view::npos)
            return false;
        const std::string_view famille = identifiant.substr(a + 1, b - a - 1);
        return famille.starts_with("acc") || famille == "partic" || famille == "sv";
    }

    // An agreement rule must pass its language's option and then that of its prism as well. Prisms
    // not listed here have no option of their own.
    bool Actif(const RegleDonnees& r) const {
        const OptionsAnalyse& o = c.Options();
        if (EstAccord(r.identifiant) && !(langue == kAnglais ? o.accordsEN : o.accords))
            return false;
        switch (r.prisme) {
        case static_cast<std::uint32_t>(eFiltreRegles::kPleonasmes):
            return o.pleonasmes;
        case static_cast<std::uint32_t>(eFiltreRegles::kAnglicismes):
            return o.anglicismes;
        case static_cast<std::uint32_t>(eFiltreRegles::kRepetitions):
            return o.repetitions;
        default:
            return true;
        }
    }

    // Returns whether something was really reported, which Applique uses to move the rule past the
    // match.
    bool Signale(const RegleDonnees& r, const Bornes& bornes) {
        // These starting values make a span whose elements are all empty end up with fin <= debut,
        // and so be refused. Bounds {3,4}, {4,4} and {4,6} give tokens 3 to 5, the empty one being
        // ignored.
        int debut = n, fin = -1;
        for (int k = r.debutMarque; k < r.finMarque; ++k) {
            const auto [a, b] = bornes[static_cast<std::size_t>(k)];
            if (b > a) {
                debut = std::min(debut, a);
                fin = std::max(fin, b);
            }
        }
        if (fin <= debut || !Actif(r))
            return false;
        // One inactive or protected token anywhere in the span is enough to stop the report.
        for (int k = debut; k < fin; ++k)
            if (!c.Info(k).actif || c.J(k).type == kJetonProtege)
                return false;
        const UniChaine original =
            c.TexteComplet().SousChaine(c.J(debut).debut, c.J(fin - 1).fin - c.J(debut).debut);
        std::vector<UniChaine> propositions;
        // Keeps the rule's order, and leaves out proposals equal to the marked text or to one
        // already kept. A rule left with none by this is stopped just below.
        for (const PropositionRegle& p : r.propositions)
            if (auto x = Propose(r, p, bornes, debut);
                x && *x != original &&
                std::find(propositions.begin(), propositions.end(), *x) == propositions.end())
                propositions.push_back(std::move(*x));
        // A rule that proposes but finds no form the dictionary accepts stays silent.
        if (!r.propositions.empty() && propositions.empty())
            return false;
        const Regle regle{r.identifiant.c_str(), r.numero};
        // A null proposal makes a detection without a correction, for rules that only give a
        // message.
        const auto donnees = [&](const UniChaine* proposition) {
            DonneesDetection d =
                NouvelleDetection(r.genre, static_cast<eCategorieDetection>(r.categorie), debut);
            // The end, exclusive, is set only for a span of several tokens: 4 to 6 sets 6, while 4
            // to 5 leaves the default.
            if (fin > debut + 1)
                d.jetonFin = fin;
            if (proposition) {
                d.aCorrection = true;
                d.texteCorrige = *proposition;
            }
            d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
            d.titre = Remplis(r.titre, bornes);
            d.description = Remplis(r.message, bornes);
            d.filtre = Prisme::TrouvePrisme(r.prisme);
            // A style remark is shown as a vocabulary matter rather than an error, and its prism,
            // when found, becomes its only filter.
            if (r.genre == 4) {
                d.erreur = false;
                d.vocabulaire = true;
                if (d.filtre)
                    d.Filtres() = {d.filtre};
            }
            if (r.articleGuide)
                d.MetsArticleGuide(r.articleGuide);
            return d;
        };
        // Only language rules offer several proposals as alternatives. For the other kinds the
        // first one kept is used and the rest are dropped, so their order in the rule matters.
        if (propositions.size() > 1 && r.genre == 1) {
            std::vector<DonneesDetection> parAlternative;
            for (const UniChaine& p : propositions)
                parAlternative.push_back(donnees(&p));
            return c.SignaleAlternatives(std::move(parAlternative), regle);
        }
        return c.Signale(donnees(propositions.empty() ? nullptr : &propositions.front()), regle) != nullptr;
    }

    ContexteRegles& c;
    const Etiquetage& e;
    const ModuleLangue& m;
    const JeuReglesDonnees& j;
    // Mutable because BasesAnglaises fills them on demand from const matching methods.
    mutable std::vector<std::vector<std::u16string>> bases;
    mutable std::vector<char> basesFaites;
    eLangue langue;
    int n;
};

} // namespace

void AppliqueReglesDonnees(ContexteRegles& contexte, const Etiquetage& etiquetage,
                           const ModuleLangue& module) {
    // A language without rules is a normal case, and the sentence is then left alone.
    const JeuReglesDonnees* jeu = module.DonneRegles();
    if (!jeu || jeu->DonneRegles().empty())
        return;
    Applicateur(contexte, etiquetage, module, *jeu).Applique();
}

} // namespace detail
} // namespace lexivor

// The reading of the rule files (FORMAT.md beside them): one rule a block, one field a line. Every
// fault stops the file with its line and a reason a writer can act on.

#include "lexivor/ReglesDonnees.h"

#include "fondrel/TamponMemoire.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/OutilsTexte.h"
#include "lexivor/Regles.h"
#include "lexivor/ReglesArticlesGuides.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace lexivor {

namespace {

using namespace std::string_view_literals;

// Being noreturn, it lets callers use a pointer right after testing it, with no else branch:
// LisFiltre reads n->valeur just below its refusal. ChargeDossier catches what is thrown here, so
// a refused file adds none of its rules.
[[noreturn]] void Refuse(const std::string& fichier, int ligne, std::string raison) {
    throw ErreurRegles{fichier, ligne, std::move(raison)};
}

// The files and the messages are UTF-8, while patterns, words and proposals are held in UTF-16. U8
// makes the way back when a message has to quote a word.
std::u16string U16(std::string_view utf8) {
    return std::u16string(UniChaine::DepuisUTF8(utf8).Vue());
}

std::string U8(std::u16string_view s) {
    return UniChaine(s).EnUTF8();
}

// Splits on blanks, keeping quoted texts and /expressions/ whole.
std::vector<std::string> Elements(std::string_view s) {
    std::vector<std::string> sortie;
    std::string courant;
    // Holds the delimiter that is still open, '"' or '/', and 0 outside of any. While it is set,
    // blanks are ordinary characters, so /a b/ stays one element.
    char ouvert = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (ouvert) {
            courant.push_back(c);
            // Inside an expression the character after a backslash is copied without being looked
            // at, so the escaped slash of /a\/b/ does not close it. Quoted texts have no escape:
            // there the next '"' always closes.
            if (c == '\\' && ouvert == '/' && i + 1 < s.size())
                courant.push_back(s[++i]);
            else if (c == ouvert)
                ouvert = 0;
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (!courant.empty())
                sortie.push_back(std::move(courant));
            // A string that was moved from has an unspecified content, so it is cleared before the
            // next element is gathered.
            courant.clear();
            continue;
        }
        // A slash opens an expression only where a test can start: at the head of the element or
        // after '&', '!' or '['. In et/ou it is a plain character and the word stays whole.
        if (c == '"' || (c == '/' && (courant.empty() || courant.back() == '&' || courant.back() == '!' ||
                                      courant.back() == '[')))
            ouvert = c;
        courant.push_back(c);
    }
    // A delimiter never closed ends up here with the rest of the line as one element. For "le chat
    // without its closing quote, LisTest then finds the last character wrong and refuses the line.
    if (!courant.empty())
        sortie.push_back(std::move(courant));
    return sortie;
}

// Splits a token's tests on '&' outside quotes and expressions.
std::vector<std::string> Tests(std::string_view s) {
    // Starts with one empty test, and each '&' adds another, so a stray '&' leaves an empty string
    // that LisTest refuses. Example: !"a&b"&@nom gives !"a&b" and @nom, since the first '&' stands
    // inside the quotes.
    std::vector<std::string> sortie(1);
    char ouvert = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (ouvert) {
            sortie.back().push_back(c);
            if (c == '\\' && ouvert == '/' && i + 1 < s.size())
                sortie.back().push_back(s[++i]);
            else if (c == ouvert)
                ouvert = 0;
            continue;
        }
        if (c == '&') {
            sortie.emplace_back();
            continue;
        }
        // Only the first character of a test, or the one after its '!', can open a quote or an
        // expression. The state has to be the same as in Elements for an '&' inside /…/ to stay
        // part of the expression.
        if ((c == '"' || c == '/') && (sortie.back().empty() || sortie.back() == "!"))
            ouvert = c;
        sortie.back().push_back(c);
    }
    return sortie;
}

// Empty parts are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one part, which lets LisFiltre call front() on it. The parts are
// views into s, so the text must outlive them.
std::vector<std::string_view> Coupe(std::string_view s, char separateur) {
    std::vector<std::string_view> parts;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t p = s.find(separateur, debut);
        parts.push_back(s.substr(debut, p == std::string_view::npos ? std::string_view::npos : p - debut));
        if (p == std::string_view::npos)
            return parts;
        debut = p + 1;
    }
}

// One row of the tables that turn the words of the rule files into engine values. Most tables give
// bits to be combined, but kNatures gives positions, and the category and prism tables of
// LisFichier give plain numbers.
struct NomValeur {
    std::string_view nom;
    int valeur;
};

// The values are the positions of eNature, not masks: LisFiltre shifts 1 by them. The tables that
// follow hold values which are combined with "or" as they stand, so a new row has to go by the
// convention of its table.
constexpr NomValeur kNatures[] = {
    {"nom", static_cast<int>(eNature::kNom)},          {"propre", static_cast<int>(eNature::kNomPropre)},
    {"adj", static_cast<int>(eNature::kAdjectif)},     {"v", static_cast<int>(eNature::kVerbe)},
    {"adv", static_cast<int>(eNature::kAdverbe)},      {"det", static_cast<int>(eNature::kDeterminant)},
    {"pro", static_cast<int>(eNature::kPronom)},       {"prep", static_cast<int>(eNature::kPreposition)},
    {"conj", static_cast<int>(eNature::kConjonction)}, {"interj", static_cast<int>(eNature::kInterjection)},
    {"nombre", static_cast<int>(eNature::kNombre)},
};
constexpr NomValeur kGenres[] = {{"m", kMasculin}, {"f", kFeminin}};
constexpr NomValeur kNombres[] = {{"s", kSingulier}, {"p", kPluriel}};
constexpr NomValeur kPersonnes[] = {{"1s", kPremiereSingulier},  {"2s", kDeuxiemeSingulier},
                                    {"3s", kTroisiemeSingulier}, {"1p", kPremierePluriel},
                                    {"2p", kDeuxiemePluriel},    {"3p", kTroisiemePluriel}};
constexpr NomValeur kTiroirs[] = {{"inf", kInfinitif},
                                  {"ppr", kParticipePresent},
                                  {"pp", kParticipePasse},
                                  {"ipre", kIndicatifPresent},
                                  {"iimp", kIndicatifImparfait},
                                  {"ps", kPasseSimple},
                                  {"fut", kFutur},
                                  {"cond", kConditionnel},
                                  {"spre", kSubjonctifPresent},
                                  {"simp", kSubjonctifImparfait},
                                  {"imper", kImperatif},
                                  {"fini", kFormesConjuguees}};
// LisFiltre searches this table last, after natures, genders, numbers, persons and tenses. A name
// added here that is already in one of those would never be reached.
constexpr NomValeur kTraits[] = {{"article", kTraitArticle},
                                 {"possessif", kTraitPossessif},
                                 {"demonstratif", kTraitDemonstratif},
                                 {"indefini", kTraitIndefini},
                                 {"sujet", kTraitSujet},
                                 {"objet", kTraitObjet},
                                 {"relatif", kTraitRelatif},
                                 {"negation", kTraitNegation},
                                 {"coordination", kTraitCoordination},
                                 {"subordination", kTraitSubordination},
                                 {"aux-etre", kTraitAuxiliaireEtre},
                                 {"aux-avoir", kTraitAuxiliaireAvoir},
                                 {"pronominal", kTraitPronominal},
                                 {"transitif", kTraitTransitif},
                                 {"groupe1", kTraitPremierGroupe},
                                 {"comparatif", kTraitComparatif}};

// Linear search over a small table, by exact and case-sensitive name. Returns null for an unknown
// name, which each caller turns into a refusal or into a try of the next table. The pointer goes
// into the table itself, so the table must be static.
template <std::size_t N> const NomValeur* Cherche(const NomValeur (&table)[N], std::string_view nom) {
    for (const NomValeur& x : table)
        if (x.nom == nom)
            return &x;
    return nullptr;
}

// "v:ipre:3s", "nom:f:p", "*:p".
FiltreLecture LisFiltre(std::string_view texte, const std::string& fichier, int ligne) {
    // Each part sets bits in the field its table belongs to, and several parts of one kind add up:
    // "nom:s:p" sets both numbers. A field that no part names keeps its initial value. "v:ipre:3s"
    // sets one nature, one tense and one person.
    FiltreLecture f;
    const auto parts = Coupe(texte, ':');
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::string_view p = parts[k];
        if (k == 0) {
            // "*:p" and ":p" name no nature, so f.natures is left as it was and only the later
            // parts count.
            if (p == "*" || p.empty())
                continue;
            // "pro|det|propre": one of these natures.
            if (Cherche(kNatures, Coupe(p, '|').front())) {
                for (std::string_view x : Coupe(p, '|')) {
                    const NomValeur* n = Cherche(kNatures, x);
                    if (!n)
                        Refuse(fichier, ligne, "nature inconnue « " + std::string(x) + " »");
                    // kNatures gives positions, so each becomes a bit here: "pro|det" sets two
                    // bits in the same field.
                    f.natures = static_cast<std::uint16_t>(f.natures | (1u << n->valeur));
                }
                continue;
            }
        }
        // A first part that is no nature comes here too, so a filter may start with a tense or a
        // trait, as in "pp:f". A nature is accepted in first place only: in "v:nom", "nom" is
        // looked up in these tables, not found, and refused.
        if (const NomValeur* x = Cherche(kGenres, p))
            f.genres |= static_cast<std::uint8_t>(x->valeur);
        else if (const NomValeur* x = Cherche(kNombres, p))
            f.nombres |= static_cast<std::uint8_t>(x->valeur);
        else if (const NomValeur* x = Cherche(kPersonnes, p))
            f.personnes |= static_cast<std::uint8_t>(x->valeur);
        else if (const NomValeur* x = Cherche(kTiroirs, p))
            f.tiroirs |= static_cast<std::uint16_t>(x->valeur);
        else if (const NomValeur* x = Cherche(kTraits, p))
            f.traits |= static_cast<std::uint16_t>(x->valeur);
        else
            Refuse(fichier, ligne,
                   k == 0 ? "nature inconnue « " + std::string(p) + " »"
                          : "trait inconnu « " + std::string(p) + " »");
    }
    return f;
}

// Reads one test, as cut by Tests, and chooses its type by its first character. The fixed signs
// are compared before the prefixes, and whatever matches none of them is a list of words. The
// quantifiers, brackets and anchors have been removed by LisMotif beforehand.
TestJeton LisTest(std::string_view texte, eLangue langue, const std::string& fichier, int ligne) {
    TestJeton t;
    // A lone "!" is the punctuation mark, not a negation; it goes on to the list of words at the
    // end, which accepts it because it is one character long.
    if (texte.starts_with('!') && texte.size() > 1) {
        t.negation = true;
        texte.remove_prefix(1);
    }
    if (texte.empty())
        Refuse(fichier, ligne, "test de jeton vide");
    if (texte == "*") {
        t.type = TestJeton::kMot;
    } else if (texte == "_") {
        t.type = TestJeton::kJeton;
    } else if (texte == ":maj") {
        t.type = TestJeton::kMajuscule;
    } else if (texte == ":ponct") {
        t.type = TestJeton::kPonctuation;
    } else if (texte == ":nombre") {
        t.type = TestJeton::kNombre;
    } else if (texte.front() == '"') {
        // Three characters are the least that hold a content between two quotes, so "" is refused
        // as well as a missing closing quote.
        if (texte.size() < 3 || texte.back() != '"')
            Refuse(fichier, ligne, "texte exact mal fermé : " + std::string(texte));
        t.type = TestJeton::kExact;
        // The quoted text is kept as it was written, whereas listed words go through
        // detail::CleMot.
        t.mots.push_back(U16(texte.substr(1, texte.size() - 2)));
    } else if (texte.front() == '/') {
        if (texte.size() < 3 || texte.back() != '/')
            Refuse(fichier, ligne, "expression mal fermée : " + std::string(texte));
        t.type = TestJeton::kRegex;
        // The token is lowered before it is matched: a capital (outside an escape such as \W) could
        // never match, and the pattern would silently never fire.
        {
            const std::u16string corps = U16(texte.substr(1, texte.size() - 2));
            const std::u16string bas(UniChaine(corps).Minuscules().Vue());
            // Both strings are walked with one index, which means something only when lowering
            // kept the length; otherwise the loop does not run at all.
            for (std::size_t k = 0; k < corps.size() && bas.size() == corps.size(); ++k) {
                // Skips the escaped character, so that \W or \S may keep its capital, which is a
                // class name and no letter to match.
                if (corps[k] == u'\\') {
                    ++k;
                    continue;
                }
                if (bas[k] != corps[k])
                    Refuse(fichier, ligne,
                           "l’expression " + std::string(texte) + " contient la capitale « " + U8(corps.substr(k, 1)) +
                               " » : le mot est comparé en minuscules (écrire la minuscule, ou :maj pour la "
                               "capitale)");
            }
        }
        try {
            // The compiled expression is shared and constant, so copies of the test, and of the
            // rule around it, point to one object instead of compiling or copying it again.
            t.expression =
                std::make_shared<const std::wregex>(detail::EnLarge(U16(texte.substr(1, texte.size() - 2))),
                                                    std::regex::ECMAScript | std::regex::optimize);
        } catch (const std::regex_error& e) {
            Refuse(fichier, ligne, "expression invalide " + std::string(texte) + " : " + e.what());
        }
        // Read only after the expression has compiled, so LitterauxRequis works on a source the
        // regex library has accepted. The texts it returns must stand in every match.
        t.litteraux = detail::LitterauxRequis(U16(texte.substr(1, texte.size() - 2)));
    } else if (texte.front() == '=') {
        t.type = TestJeton::kLemme;
        for (std::string_view l : Coupe(texte.substr(1), '|')) {
            if (l.empty())
                Refuse(fichier, ligne, "lemme vide dans " + std::string(texte));
            // "=a|=b|c" reads as lemmas all: the second "=" would look for a lemma "=b", and "c"
            // for a lemma, not the word.
            if (l.front() == '=')
                Refuse(fichier, ligne,
                       "« " + std::string(texte) +
                           " » : une liste de lemmes s’écrit =a|b|c, tous lemmes ; pour des mots, une autre "
                           "ligne « sauf » ou un autre élément");
            // The normalised lemma is kept in both languages. Next to it French stores the lemma's
            // numeric identity, and English the list of its forms; Indexe files the rule under the
            // one its language uses.
            t.mots.push_back(detail::CleMot(U16(l)));
            if (langue == kFrancais) {
                t.lemmes.push_back(IdentiteLemmeFrancais(U16(l)));
            } else {
                // The forms are listed once, here: "=pay" takes "paid", "=be" takes "was".
                const std::string lemme = U8(t.mots.back());
                const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
                // Without the lexicon only the irregular forms are known. The lemma itself is
                // added after the loop in either case, so the list is never empty.
                for (const std::string& f :
                     lexique ? lexique->Formes(lemme) : LexiqueAnglais::FormesIrregulieres(lemme))
                    t.formes.push_back(U16(f));
                t.formes.push_back(t.mots.back());
            }
        }
    } else if (texte.front() == '@' || texte.front() == '%') {
        // "@@" has to be tried before the single "@", which is also its first character. The type
        // then says how many signs to remove before the filter is read.
        t.type = texte.starts_with("@@") ? TestJeton::kLectureChoisie
                 : texte.front() == '%'  ? TestJeton::kLectures
                                         : TestJeton::kLecture;
        texte.remove_prefix(t.type == TestJeton::kLectureChoisie ? 2 : 1);
        t.lecture = LisFiltre(texte, fichier, ligne);
    } else {
        t.type = TestJeton::kMots;
        for (std::string_view m : Coupe(texte, '|')) {
            // Empty alternatives come from a doubled or a trailing "|", as in "le||la", and are
            // refused instead of becoming an empty key.
            if (m.empty())
                Refuse(fichier, ligne, "mot vide dans " + std::string(texte));
            // A list holds words: "|" does not join other tests.
            if (m.size() > 1 && std::string_view(":@%=/\"!").find(m.front()) != std::string_view::npos)
                Refuse(fichier, ligne, "une liste « | » ne contient que des mots : " + std::string(texte));
            // A "$" or "^" alone was taken as an anchor by LisMotif before this point. What
            // arrives here is the sign inside a list, or negated as in "!$", and neither can be an
            // anchor.
            if (m == "$" || m == "^" || m == "*" || m == "_")
                Refuse(fichier, ligne, "une liste « | » ne contient que des mots : " + std::string(texte));
            t.mots.push_back(detail::CleMot(U16(m)));
        }
    }
    return t;
}

// A pattern; the span's bounds when `marque` (brackets around elements), at most one.
Motif LisMotif(std::string_view texte, eLangue langue, const std::string& fichier, int ligne,
               int* debutMarque, int* finMarque) {
    // Each element is peeled from the outside in: opening bracket, closing bracket, quantifier,
    // and then its tests. That order fixes the spelling: the quantifier goes inside the bracket,
    // as in "[très? grand]". The bounds of the mark are half open: in "je [suis allé] hier" they
    // are 1 and 3.
    Motif motif;
    int debut = -1, fin = -1;
    for (std::string e : Elements(texte)) {
        // The index counts every element, anchors included. The references \1 to \9 of a proposal
        // use the same count.
        const int index = static_cast<int>(motif.elements.size());
        if (e.size() > 1 && e.front() == '[' && e != "\"[\"") {
            if (debut >= 0)
                Refuse(fichier, ligne, "une seule marque [ … ] par motif");
            debut = index;
            e.erase(0, 1);
        }
        // The closing bracket is only noted here, because the element must be pushed before the
        // end of the mark can be set after it.
        bool ferme = false;
        if (e.size() > 1 && e.back() == ']' && e != "\"]\"") {
            ferme = true;
            e.pop_back();
        }
        ElementMotif element;
        // Quantifiers: "?", "{n}", "{m,n}".
        if (e.size() > 1 && e.back() == '?' && e != "\"?\"") {
            element.min = 0;
            e.pop_back();
        } else if (e.size() > 2 && e.back() == '}') {
            const std::size_t accolade = e.rfind('{');
            // A brace in first position would leave no test for the quantifier to apply to.
            if (accolade == std::string::npos || accolade == 0)
                Refuse(fichier, ligne, "quantificateur mal formé : " + e);
            const std::string q = e.substr(accolade + 1, e.size() - accolade - 2);
            const std::size_t virgule = q.find(',');
            try {
                std::size_t lu = 0;
                element.min = std::stoi(q.substr(0, virgule), &lu);
                // "{2}" gives 2 and 2, "{0,2}" gives 0 and 2. With a bound left out, as in "{2,}"
                // or "{,2}", std::stoi receives an empty text and throws, which is refused just
                // below.
                element.max = virgule == std::string::npos ? element.min : std::stoi(q.substr(virgule + 1));
            } catch (const std::exception&) {
                Refuse(fichier, ligne, "quantificateur mal formé : " + e);
            }
            if (element.min < 0 || element.max < element.min || element.max > 8 || element.max == 0)
                Refuse(fichier, ligne, "quantificateur hors bornes (0 ≤ m ≤ n ≤ 8, n > 0) : " + e);
            e.erase(accolade);
        }
        // Anchors take no token, hence 0 and 0, which also keeps them from counting as a taken
        // token in the checks at the end. They are recognised after the brackets are removed, so a
        // mark may enclose one.
        if (e == "^") {
            element.debutPhrase = true;
            element.min = element.max = 0;
        } else if (e == "$") {
            element.finPhrase = true;
            element.min = element.max = 0;
        } else {
            for (const std::string& t : Tests(e))
                element.tests.push_back(LisTest(t, langue, fichier, ligne));
            // The cheap tests first: a token fails on them before an expression or a lexicon is asked.
            const auto cout = [](const TestJeton& t) {
                return t.type == TestJeton::kRegex   ? 3
                       : t.type == TestJeton::kLemme ? 2
                       : (t.type == TestJeton::kLecture || t.type == TestJeton::kLectures ||
                          t.type == TestJeton::kLectureChoisie)
                           ? 1
                           : 0;
            };
            // The sort is stable, so tests of equal cost keep the order they were written in.
            // Indexe depends on the outcome: it takes the last usable test as key, so an element
            // holding both a word list and a lemma is filed under the lemma.
            std::stable_sort(element.tests.begin(), element.tests.end(),
                             [&](const TestJeton& a, const TestJeton& b) { return cout(a) < cout(b); });
        }
        motif.elements.push_back(std::move(element));
        if (ferme) {
            if (debut < 0 || fin >= 0)
                Refuse(fichier, ligne, "« ] » sans « [ »");
            // One past the marked element, since the bounds are half open.
            fin = index + 1;
        }
    }
    if (motif.elements.empty())
        Refuse(fichier, ligne, "motif vide");
    if (debut >= 0 && fin < 0)
        Refuse(fichier, ligne, "« [ » sans « ] »");
    if (!debutMarque && debut >= 0)
        Refuse(fichier, ligne, "une exception ne marque rien");
    // A pattern must take at least one token, and so must its span.
    const auto prend = [&](int a, int b) {
        // Looks for one element that cannot be skipped. "très? bien?" is refused because both may
        // be absent, and the match could then be empty.
        for (int k = a; k < b; ++k)
            if (motif.elements[static_cast<std::size_t>(k)].min > 0)
                return true;
        return false;
    };
    const int n = static_cast<int>(motif.elements.size());
    if (!prend(0, n))
        Refuse(fichier, ligne, "le motif peut ne prendre aucun jeton");
    // Without a mark the whole pattern is the span. The second check is needed even though the
    // pattern passed the first: in "je [ne?]" the pattern takes "je" but the mark could be empty.
    if (debutMarque) {
        *debutMarque = debut >= 0 ? debut : 0;
        *finMarque = debut >= 0 ? fin : n;
        if (!prend(*debutMarque, *finMarque))
            Refuse(fichier, ligne, "la marque peut ne prendre aucun jeton");
    }
    return motif;
}

// "\2", "\2{maj}", "\2{v:ipre:3s}".
PropositionRegle LisProposition(std::string_view texte, const RegleDonnees& regle, eLangue langue,
                                const std::string& fichier, int ligne) {
    // Cuts the text into literal pieces and references, in order. "de \2{maj}" gives the text "de
    // " and then element 1, counted from zero, with its capital operation. The rule's pattern has
    // to be read already, since the references are checked against it.
    PropositionRegle p;
    const int n = static_cast<int>(regle.motif.elements.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        // One digit only is read, from 1 to 9: "\10" is element 1 followed by the text "0". A
        // backslash that no such digit follows is kept as ordinary text.
        if (texte[i] != '\\' || i + 1 >= texte.size() || texte[i + 1] < '1' || texte[i + 1] > '9') {
            const std::size_t suivant = texte.find('\\', i + 1);
            const std::string_view morceau =
                texte.substr(i, suivant == std::string_view::npos ? suivant : suivant - i);
            // Joins neighbouring texts, which a backslash kept as text would otherwise split.
            // LisFichier relies on this: a proposal with a single piece is a purely literal one,
            // and only those are checked against the dictionary.
            if (!p.morceaux.empty() && p.morceaux.back().operation == MorceauProposition::kTexte)
                p.morceaux.back().texte += U16(morceau);
            else
                p.morceaux.push_back({MorceauProposition::kTexte, U16(morceau), -1, {}});
            i = suivant == std::string_view::npos ? texte.size() : suivant;
            continue;
        }
        MorceauProposition m;
        m.operation = MorceauProposition::kCopie;
        m.element = texte[i + 1] - '1';
        i += 2;
        if (m.element >= n)
            Refuse(fichier, ligne, "renvoi \\" + std::to_string(m.element + 1) + " au-delà du motif");
        // An anchor takes no token, so there would be nothing to copy. It still counts in the
        // numbering: in "^ le chat", "le" is \2.
        if (regle.motif.elements[static_cast<std::size_t>(m.element)].EstAncre())
            Refuse(fichier, ligne, "renvoi \\" + std::to_string(m.element + 1) + " à une ancre");
        if (i < texte.size() && texte[i] == '{') {
            const std::size_t ferme = texte.find('}', i);
            if (ferme == std::string_view::npos)
                Refuse(fichier, ligne, "« { » sans « } » dans la proposition");
            const std::string_view op = texte.substr(i + 1, ferme - i - 1);
            i = ferme + 1;
            if (op == "maj")
                m.operation = MorceauProposition::kMajuscule;
            else if (op == "min")
                m.operation = MorceauProposition::kMinuscules;
            else if (op == "majuscules")
                m.operation = MorceauProposition::kMajuscules;
            else {
                // Whatever is none of the three case operations is read as a filter, so a misspelt
                // "maj" is reported by LisFiltre as an unknown nature.
                m.operation = MorceauProposition::kFlechis;
                m.forme = LisFiltre(op, fichier, ligne);
                if (langue == kAnglais) {
                    // The English lexicon makes these forms only.
                    const FiltreLecture& f = m.forme;
                    // Equality and not a bit test: "v|nom" has two bits and does not count as a
                    // verb.
                    const bool verbe = f.natures == (1u << static_cast<int>(eNature::kVerbe));
                    // A verb needs exactly the third person singular or exactly the infinitive,
                    // with no gender or number. Anything else needs one number and no tense or
                    // person: "nom:p" passes, "nom:s:p" has both numbers and fails, "nom" has none
                    // and fails.
                    const bool ok =
                        (verbe && (f.personnes == kTroisiemeSingulier || f.tiroirs == kInfinitif) &&
                         !f.genres && !f.nombres) ||
                        (!verbe && f.nombres && f.nombres != (kSingulier | kPluriel) && !f.tiroirs &&
                         !f.personnes);
                    if (!ok)
                        Refuse(fichier, ligne,
                               "flexion anglaise impossible « " + std::string(op) +
                                   " » (v:3s, v:inf, nom:s ou nom:p)");
                }
            }
        }
        p.morceaux.push_back(std::move(m));
    }
    if (p.morceaux.empty())
        Refuse(fichier, ligne, "proposition vide");
    return p;
}

// The words of a literal proposal are the dictionary's.
void VerifieMots(std::u16string_view texte, const JeuReglesDonnees::Verificateur& verifie,
                 const std::string& fichier, int ligne) {
    // An empty checker turns the check off. LisFichier passes one on purpose when the text is only
    // a part of a proposal, since "qu'" next to \2 need not be a word by itself.
    if (!verifie)
        return;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find(u' ', debut);
        if (fin == std::u16string_view::npos)
            fin = texte.size();
        const std::u16string_view mot = texte.substr(debut, fin - debut);
        debut = fin + 1;
        // Words are passed one by one, although MotsConnus splits texts itself, so that the
        // message can quote the very word that is unknown.
        if (!detail::MotsConnus(mot, verifie))
            Refuse(fichier, ligne, "« " + U8(mot) + " » n’est pas dans le dictionnaire");
    }
}

// "Je pense [quelle] viendra. -> qu'elle | quel".
ExempleRegle LisExemple(std::string_view texte, bool faute, const std::string& fichier, int ligne) {
    // For the example above, the phrase becomes "Je pense quelle viendra.", the marked text
    // "quelle" and the proposals "qu'elle" and "quel". The line is kept so that a fault found
    // later, in Termine, points at the example and not at the rule.
    ExempleRegle x;
    x.faute = faute;
    x.ligne = ligne;
    std::string_view phrase = texte;
    if (faute) {
        // The last arrow is the one that counts, so an earlier one stays in the sentence. The
        // typographic arrow is tried only when there is no "->"; its width is taken in bytes, as
        // it is longer in UTF-8 than it looks.
        std::size_t fleche = texte.rfind(" -> ");
        std::size_t largeur = 4;
        if (fleche == std::string_view::npos) {
            fleche = texte.rfind(" → ");
            largeur = std::string_view(" → ").size();
        }
        // With no arrow the example has no proposal, which Termine accepts only from a rule that
        // proposes nothing.
        if (fleche != std::string_view::npos) {
            phrase = detail::SansBlancs(texte.substr(0, fleche));
            for (std::string_view p : Coupe(texte.substr(fleche + largeur), '|'))
                if (!detail::SansBlancs(p).empty())
                    x.propositions.emplace_back(detail::SansBlancs(p));
        }
        // The brackets are sought after the proposals have been cut off, so only those of the
        // sentence count. An empty pair is refused, and so is a second "[".
        const std::size_t a = phrase.find('['), b = phrase.find(']');
        if (a == std::string_view::npos || b == std::string_view::npos || b <= a + 1 ||
            phrase.find('[', a + 1) != std::string_view::npos)
            Refuse(fichier, ligne, "un exemple fautif marque sa faute d’une paire [ … ]");
        x.marque = std::string(phrase.substr(a + 1, b - a - 1));
        x.phrase = std::string(phrase.substr(0, a)) + x.marque + std::string(phrase.substr(b + 1));
    } else {
        x.phrase = std::string(phrase);
    }
    if (detail::SansBlancs(x.phrase).empty())
        Refuse(fichier, ligne, "exemple vide");
    return x;
}

// Plain spaces around French signs become no-break ones, as the engine's own texts have them.
std::string Espaces(std::string_view texte, eLangue langue) {
    if (langue != kFrancais)
        return std::string(texte);
    // Works on UTF-16 so that the quotes « and » and the no-break space are one unit each, and a
    // space can be replaced in place without moving the rest.
    std::u16string s = U16(texte);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != u' ')
            continue;
        // Looks at one neighbour on each side, with 0 at the ends of the text. In "« mot » : non"
        // the spaces after «, before » and before the colon change; the one after the colon stays
        // plain.
        const char16_t avant = i > 0 ? s[i - 1] : 0, apres = i + 1 < s.size() ? s[i + 1] : 0;
        if (avant == u'«' || apres == u'»' || apres == u':' || apres == u';' || apres == u'!' ||
            apres == u'?')
            s[i] = u'\u00A0';
    }
    return U8(s);
}

// The 32-bit FNV-1a hash, whose unsigned product wraps by design. The bytes are read as unsigned
// so that accents hash alike on every platform. Unlike std::hash, it gives an identifier the same
// result on every run and build. Termine reduces it modulo 2000000000 and adds 100000, so the
// largest number is 2000099999, which fits a signed 32-bit integer.
std::uint32_t Fnv32(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// Checks a rule once all its fields are read, and gives it its number. It has to run when the rule
// is closed and not earlier, because the fields may come in nearly any order and the examples are
// compared with the final count of proposals.
void Termine(RegleDonnees& r, eLangue langue, const std::string& fichier) {
    if (r.titre.empty())
        Refuse(fichier, r.ligne, "la règle " + r.identifiant + " n’a pas de titre");
    if (r.message.empty())
        Refuse(fichier, r.ligne, "la règle " + r.identifiant + " n’a pas de message");
    if (r.motif.elements.empty())
        Refuse(fichier, r.ligne, "la règle " + r.identifiant + " n’a pas de motif");
    const bool faute =
        std::any_of(r.exemples.begin(), r.exemples.end(), [](const auto& x) { return x.faute; });
    const bool juste =
        std::any_of(r.exemples.begin(), r.exemples.end(), [](const auto& x) { return !x.faute; });
    if (!faute || !juste)
        Refuse(fichier, r.ligne,
               "la règle " + r.identifiant +
                   " demande au moins un exemple « faute » et un exemple « juste »");
    // Only the counts are compared here, not the texts. A "juste" example is left out, since it
    // has no proposals.
    for (const ExempleRegle& x : r.exemples)
        if (x.faute && x.propositions.size() != r.propositions.size())
            Refuse(fichier, x.ligne,
                   "l’exemple donne " + std::to_string(x.propositions.size()) +
                       " proposition(s), la règle en fait " + std::to_string(r.propositions.size()));
    // A style remark is listed with one correction: the alternatives of a fault are not shown there.
    if (r.genre == 4 && r.propositions.size() > 1)
        Refuse(fichier, r.ligne,
               "la règle de style " + r.identifiant + " fait " + std::to_string(r.propositions.size()) +
                   " propositions : une remarque de style n’en montre qu’une (garder la meilleure, ou "
                   "en faire une faute)");
    (void)langue;
    // Stable row numbers, away from the C++ rules' (below 1000).
    r.numero = static_cast<std::int32_t>(100000 + Fnv32(r.identifiant) % 2000000000u);
}

} // namespace

// Reads one file into a list of rules, or throws at its first fault and returns nothing. A rule
// stays open from its "regle" line until the next one or the end of the text, and Termine is
// called at both places.
std::vector<RegleDonnees> JeuReglesDonnees::LisFichier(std::string_view texte, const std::string& fichier,
                                                       eLangue langue, const Verificateur& verifie) {
    std::vector<RegleDonnees> regles;
    const std::string_view prefixe = langue == kFrancais ? "fr."sv : "en."sv;
    std::set<std::string> identifiants;
    // Points at the last rule of the vector. Adding a rule may move the storage, so the pointer is
    // taken again after each emplace_back and the previous rule is closed before it.
    RegleDonnees* r = nullptr;
    bool motifLu = false;
    int numero = 0;
    std::size_t debut = 0;
    // Skips the UTF-8 byte order mark, which would otherwise stick to the first key and make it
    // unknown.
    if (texte.starts_with("\xEF\xBB\xBF"))
        debut = 3;
    // The bound is inclusive, so an empty file and the end after a last newline give one empty
    // line, which is skipped. After the last line, debut is one past the size and the loop ends.
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        const std::string_view ligne = detail::SansBlancs(texte.substr(debut, fin - debut));
        debut = fin + 1;
        // Counted before blank lines and comments are skipped, so the number is the one an editor
        // shows.
        ++numero;
        if (ligne.empty() || ligne.front() == '#')
            continue;
        if (ligne.find('\0') != std::string_view::npos)
            Refuse(fichier, numero, "caractère nul");
        // The key ends at the first blank. With no blank, the whole line is the key and the value
        // is empty, which each field refuses.
        const std::size_t blanc = ligne.find_first_of(" \t");
        const std::string_view cle = ligne.substr(0, blanc);
        const std::string_view valeur =
            blanc == std::string_view::npos ? ""sv : detail::SansBlancs(ligne.substr(blanc));
        if (cle == "regle") {
            // Closes the previous rule before the new line is examined, so a fault in that rule is
            // the one reported first.
            if (r)
                Termine(*r, langue, fichier);
            // The identifier needs the prefix of the language and two dots at least:
            // "fr.accord.sujet" is accepted for French, "fr.accord" and "en.accord.sujet" are not.
            if (valeur.empty() || valeur.find_first_of(" \t") != std::string_view::npos ||
                !valeur.starts_with(prefixe) || std::count(valeur.begin(), valeur.end(), '.') < 2)
                Refuse(fichier, numero,
                       "identifiant de règle attendu sous la forme " + std::string(prefixe) + "famille.nom");
            if (!identifiants.insert(std::string(valeur)).second)
                Refuse(fichier, numero, "règle " + std::string(valeur) + " déjà définie");
            regles.emplace_back();
            r = &regles.back();
            r->identifiant = std::string(valeur);
            r->fichier = fichier;
            r->ligne = numero;
            motifLu = false;
            continue;
        }
        if (!r)
            Refuse(fichier, numero, "« " + std::string(cle) + " » avant la première ligne « regle »");
        if (valeur.empty())
            Refuse(fichier, numero, "« " + std::string(cle) + " » sans valeur");
        if (cle == "titre") {
            r->titre = Espaces(valeur, langue);
        } else if (cle == "message") {
            // Several "message" lines are joined with a space, which allows a long message to be
            // cut. A repeated "titre" replaces the first.
            r->message =
                r->message.empty() ? Espaces(valeur, langue) : r->message + " " + Espaces(valeur, langue);
        } else if (cle == "categorie") {
            static constexpr NomValeur kCategories[] = {
                {"orthographe", 1}, {"grammaire", 2}, {"typographie", 3}, {"ponctuation", 4}, {"style", 5}};
            const NomValeur* c = Cherche(kCategories, valeur);
            if (!c)
                Refuse(fichier, numero, "catégorie inconnue « " + std::string(valeur) + " »");
            // The category also sets the genre and, except for grammar, the prism. A "prisme" line
            // must therefore come after "categorie": placed before, it would be overwritten. Style
            // sets the prism to 0, which stands for "not named yet" and is refused at the end of
            // the file.
            r->categorie = c->valeur;
            r->genre = c->valeur == 5 ? 4 : 1;
            if (c->valeur == 1)
                r->prisme = 101;
            else if (c->valeur == 3 || c->valeur == 4)
                r->prisme = 103;
            else if (c->valeur == 5)
                r->prisme = 0;
        } else if (cle == "prisme") {
            static constexpr NomValeur kPrismes[] = {
                {"orthographe", 101}, {"grammaire", 102},   {"typographie", 103}, {"repetitions", 201},
                {"pleonasmes", 202},  {"anglicismes", 203}, {"registre", 204},    {"mots-vagues", 212},
                {"adverbes", 214},    {"negations", 216},   {"nombres", 404}};
            const NomValeur* p = Cherche(kPrismes, valeur);
            if (!p)
                Refuse(fichier, numero, "prisme inconnu « " + std::string(valeur) + " »");
            r->prisme = static_cast<std::uint32_t>(p->valeur);
        } else if (cle == "guide") {
            // The article the language's guides give the key (0 while they give none).
            r->articleGuide = ReglesArticlesGuides::DonneArticlePourRegle(langue, valeur);
        } else if (cle == "motif") {
            if (motifLu)
                Refuse(fichier, numero, "un seul motif par règle");
            r->motif = LisMotif(valeur, langue, fichier, numero, &r->debutMarque, &r->finMarque);
            motifLu = true;
        } else if (cle == "sauf") {
            r->exceptions.push_back(LisMotif(valeur, langue, fichier, numero, nullptr, nullptr));
        } else if (cle == "propose") {
            // The pattern is needed first, since LisProposition checks each reference against its
            // elements.
            if (!motifLu)
                Refuse(fichier, numero, "« propose » avant le motif");
            PropositionRegle p = LisProposition(valeur, *r, langue, fichier, numero);
            // The dictionary is asked only when the proposal is one single piece of text. Beside a
            // reference, a text may be just a part of a word.
            for (const MorceauProposition& m : p.morceaux)
                if (m.operation == MorceauProposition::kTexte)
                    VerifieMots(m.texte, p.morceaux.size() == 1 ? verifie : Verificateur(), fichier, numero);
            r->propositions.push_back(std::move(p));
        } else if (cle == "faute" || cle == "juste") {
            r->exemples.push_back(LisExemple(valeur, cle == "faute", fichier, numero));
        } else {
            Refuse(fichier, numero, "champ inconnu « " + std::string(cle) + " »");
        }
    }
    // No "regle" line follows the last rule, so it is closed here.
    if (r)
        Termine(*r, langue, fichier);
    if (regles.empty())
        Refuse(fichier, 1, "aucune règle");
    // Done once the rules are complete, because the prism may be given on any line after the
    // category.
    for (const RegleDonnees& x : regles)
        if (x.prisme == 0)
            Refuse(fichier, x.ligne, "une règle de style nomme son prisme");
    return regles;
}

// Loads every rule file of a folder into one set. A refused file adds its one error to erreurs and
// nothing to the set, and the other files are still read, so the returned set is never null but
// may hold no rule.
std::unique_ptr<JeuReglesDonnees> JeuReglesDonnees::ChargeDossier(const std::string& dossier, eLangue langue,
                                                                  const Verificateur& verifie,
                                                                  std::vector<ErreurRegles>& erreurs) {
    namespace fs = std::filesystem;
    std::vector<fs::path> fichiers;
    std::error_code ec;
    // The error code form does not throw: a folder that cannot be opened gives no file, and so an
    // empty set.
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->path().extension() == ".regles")
            fichiers.push_back(it->path());
    // Directories are listed in no set order. Sorting fixes the order of the rules, and with it
    // their indexes, and decides which of two files with the same identifier is the refused one:
    // the later by name.
    std::sort(fichiers.begin(), fichiers.end());
    std::vector<RegleDonnees> toutes;
    std::vector<std::string> lus;
    std::set<std::string> identifiants;
    std::set<std::int32_t> numeros;
    for (const fs::path& f : fichiers) {
        const std::string nom = f.filename().string();
        try {
            std::string texte;
            try {
                const sdd::TamponMemoire contenu(UniChemin::DepuisNatif(f.string()));
                texte.assign(contenu.Vue());
            } catch (const std::exception&) {
                throw ErreurRegles{nom, 0, "fichier illisible"};
            }
            std::vector<RegleDonnees> regles = LisFichier(texte, nom, langue, verifie);
            // The entire file is compared with the files already accepted before any of its rules
            // is added. Adding them during the check would leave half a file in the set when a
            // later rule is refused.
            for (const RegleDonnees& r : regles) {
                if (identifiants.count(r.identifiant))
                    throw ErreurRegles{nom, r.ligne,
                                       "règle " + r.identifiant + " déjà définie dans un autre fichier"};
                if (numeros.count(r.numero))
                    throw ErreurRegles{nom, r.ligne,
                                       "identifiant " + r.identifiant + " : numéro déjà pris, renommer"};
            }
            for (RegleDonnees& r : regles) {
                identifiants.insert(r.identifiant);
                numeros.insert(r.numero);
                // The identifier and the number are copied into the sets first, since the move
                // empties the rule.
                toutes.push_back(std::move(r));
            }
            lus.push_back(nom);
        } catch (const ErreurRegles& e) {
            erreurs.push_back(e);
        }
    }
    // The constructor builds the index, so all the rules must be gathered by now.
    auto jeu = std::make_unique<JeuReglesDonnees>(langue, std::move(toutes));
    jeu->mesFichiers = std::move(lus);
    return jeu;
}

// The index holds positions in mesRegles, so the vector must not be reordered or changed once it
// is built.
JeuReglesDonnees::JeuReglesDonnees(eLangue langue, std::vector<RegleDonnees> regles)
    : maLangue(langue), mesRegles(std::move(regles)) {
    Indexe();
}

// Fills the tables from the patterns. It adds to them without emptying them first, so it is meant
// to run once, from the constructor.
void JeuReglesDonnees::Indexe() {
    // A rule is filed under every word (or lemma) its first token may be; a rule whose first token is
    // any other test is tried everywhere. Besides, of the other tokens that must be some word, the
    // one with the fewest choices is noted: a sentence without any of them skips the rule, so that the
    // many rules filed under « le » or "the" are not tried wherever those words are.
    const auto range = [](auto& table, const auto& cles, int index) {
        for (const auto& cle : cles) {
            auto& liste = table[cle];
            // Rules are filed in rising order, so a rule already in the list can only be its last
            // entry. This one comparison removes duplicates, for instance when two forms of a
            // lemma are the same, and keeps each list sorted.
            if (liste.empty() || liste.back() != index)
                liste.push_back(index);
        }
    };
    // Gives the test an element can be filed under, or null. Negated tests are left out, because
    // knowing what a word is not gives no key. All the tests of an element must hold, so any one
    // positive list is enough to find it.
    const auto cleDe = [](const ElementMotif& e) -> const TestJeton* {
        const TestJeton* cle = nullptr;
        for (const TestJeton& t : e.tests)
            if (!t.negation && (t.type == TestJeton::kMots || t.type == TestJeton::kLemme))
                cle = &t;
        return cle;
    };
    // The number of words or lemmas a test allows; the fewer there are, the more sentences the
    // test rules out.
    const auto choix = [](const TestJeton& t) {
        return t.type == TestJeton::kLemme && t.mots.empty() ? t.lemmes.size() : t.mots.size();
    };
    // One flag per rule, at the same position as in mesRegles. It tells the rules filed in the
    // tables of required words from those that have none and cannot be skipped on that ground.
    mesARequis.assign(mesRegles.size(), 0);
    for (std::size_t k = 0; k < mesRegles.size(); ++k) {
        const int index = static_cast<int>(k);
        std::vector<std::u16string> mots;
        std::vector<std::uint32_t> lemmes;
        std::vector<std::u16string> lemmesAnglais;
        // Sorts the key's values into the list of the table they belong to: words, French lemma
        // identities or English forms. An English lemma is filed under each of its forms, so the
        // text can be looked up by the form it shows.
        const auto ajoute = [&](const TestJeton& cle) {
            if (cle.type == TestJeton::kMots)
                mots.insert(mots.end(), cle.mots.begin(), cle.mots.end());
            else if (maLangue == kFrancais)
                lemmes.insert(lemmes.end(), cle.lemmes.begin(), cle.lemmes.end());
            else
                lemmesAnglais.insert(lemmesAnglais.end(), cle.formes.begin(), cle.formes.end());
        };
        const auto& elements = mesRegles[k].motif.elements;
        bool partout = false;
        std::size_t classe = elements.size(); // the element the rule is filed under
        for (std::size_t x = 0; x < elements.size(); ++x) {
            const ElementMotif& e = elements[x];
            // An anchor takes no token, so the first word of the match is further on.
            if (e.EstAncre())
                continue;
            const TestJeton* cle = cleDe(e);
            // The match may start with a token no list describes, so no table would find the rule.
            if (!cle) {
                partout = true;
                break;
            }
            ajoute(*cle);
            // An optional element may be absent, and the match then starts with the next one. In
            // "le? chat noir|blanc" the rule is filed under "le" and also under "chat"; "chat" is
            // required, so the search stops there and classe is 1.
            if (e.min > 0) {
                classe = x;
                break;
            }
        }
        // The words of optional elements met earlier are dropped too: the rule stands in
        // mesPartout alone and is not tried twice at the same place.
        if (partout) {
            mots.clear();
            lemmes.clear();
            lemmesAnglais.clear();
            mesPartout.push_back(index);
        } else {
            range(mesParMot, mots, index);
            range(mesParLemmeAnglais, lemmesAnglais, index);
            range(mesParLemme, lemmes, index);
        }
        const TestJeton* requis = nullptr;
        for (std::size_t x = 0; x < elements.size(); ++x) {
            const ElementMotif& e = elements[x];
            // The filing element is left out because the first table already tests for it, and an
            // optional one because a sentence may match without it. In "le? chat noir|blanc" only
            // the last element remains, and the rule is noted under "noir" and "blanc".
            if (x == classe || e.EstAncre() || e.min == 0)
                continue;
            // On equal counts the later element wins. An element without a usable list is passed
            // over.
            if (const TestJeton* cle = cleDe(e); cle && (!requis || choix(*cle) <= choix(*requis)))
                requis = cle;
        }
        // No other certain word: the flag stays 0 and the rule is filed in none of the three
        // tables of required words.
        if (!requis)
            continue;
        mots.clear();
        lemmes.clear();
        lemmesAnglais.clear();
        ajoute(*requis);
        mesARequis[k] = 1;
        range(mesRequisParMot, mots, index);
        range(mesRequisParLemmeAnglais, lemmesAnglais, index);
        range(mesRequisParLemme, lemmes, index);
    }
}

namespace {
template <class Table, class Cle>
const std::vector<int>* Liste(const Table& table, const Cle& cle) {
    // Uses find and not the bracket operator, so a search never adds an empty entry. The pointer
    // goes into the table and lives as long as the set; null means that no rule is filed there.
    const auto it = table.find(cle);
    return it == table.end() ? nullptr : &it->second;
}
} // namespace

// These three searches tell which rules have a required word present in the sentence. They matter
// only for rules flagged in mesARequis, and say nothing about where a rule may start.
const std::vector<int>* JeuReglesDonnees::ReglesRequerantMot(std::u16string_view cle) const {
    return Liste(mesRequisParMot, cle);
}
const std::vector<int>* JeuReglesDonnees::ReglesRequerantLemme(std::uint32_t lemme) const {
    return Liste(mesRequisParLemme, lemme);
}
const std::vector<int>* JeuReglesDonnees::ReglesRequerantLemmeAnglais(std::u16string_view lemme) const {
    return Liste(mesRequisParLemmeAnglais, lemme);
}
// These three give the rules whose match may start at a word. They do not include the rules of
// mesPartout, which have to be tried as well.
const std::vector<int>* JeuReglesDonnees::ReglesDuMot(std::u16string_view cle) const {
    return Liste(mesParMot, cle);
}
// The keys are the forms listed by LisTest and not only base forms, so "was" finds a rule written
// "=be".
const std::vector<int>* JeuReglesDonnees::ReglesDuLemmeAnglais(std::u16string_view lemme) const {
    return Liste(mesParLemmeAnglais, lemme);
}
const std::vector<int>* JeuReglesDonnees::ReglesDuLemme(std::uint32_t lemme) const {
    return Liste(mesParLemme, lemme);
}

namespace {
// A wide test on one UTF-16 unit: the ASCII letters, and everything from U+00C0 on except ×, ÷ and
// the general punctuation block. "é" is a letter; "—", the curly apostrophe and the digits are
// not.
bool Lettre(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0x2019 &&
                                                                    (c < 0x2000 || c > 0x206F) && c != 0xAB && c != 0xBB);
}
} // namespace

// True when every word of the text is known, trying the word as written first and then with its
// surrounding signs removed. Stops at the first unknown word. An empty text is known.
bool detail::MotsConnus(std::u16string_view texte, const JeuReglesDonnees::Verificateur& verifie) {
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find(u' ', debut);
        if (fin == std::u16string_view::npos)
            fin = texte.size();
        std::u16string mot(texte.substr(debut, fin - debut));
        debut = fin + 1;
        // The dictionary is asked with the straight apostrophe, so both ways of writing "qu’elle"
        // get the same answer.
        std::replace(mot.begin(), mot.end(), u'\u2019', u'\'');
        // A piece without any letter, such as "12", "—" or the empty one between two spaces, has
        // nothing to check. This comes first, so the checker is not called for it.
        if (std::none_of(mot.begin(), mot.end(), Lettre) || verifie(mot))
            continue;
        // The signs around the word ("However," "(sic)"), then an abbreviation's period.
        std::u16string_view nu(mot);
        while (!nu.empty() && !Lettre(nu.front()) && !(nu.front() >= u'0' && nu.front() <= u'9'))
            nu.remove_prefix(1);
        // A final period is not removed here, since it may belong to an abbreviation; digits are
        // kept as well. "(sic)," becomes "sic", while "etc." keeps its period for the step below.
        while (!nu.empty() && !Lettre(nu.back()) && nu.back() != u'.' && !(nu.back() >= u'0' && nu.back() <= u'9'))
            nu.remove_suffix(1);
        if (!nu.empty() && verifie(nu))
            continue;
        if (nu.ends_with(u'.')) {
            const std::u16string_view sansPoint = nu.substr(0, nu.size() - 1);
            if (verifie(nu) || verifie(sansPoint))
                continue;
            // An initialism: letters each followed by its period ("e.g.", "i.e.", "U.S.").
            bool sigle = nu.size() >= 4;
            // Walks by pairs of a letter and a period. "e.g." passes with two pairs; "a.bc." fails
            // at "b", which no period follows. An odd length fails at its last character, which
            // has no partner.
            for (std::size_t k = 0; sigle && k < nu.size(); k += 2)
                sigle = k + 1 < nu.size() && Lettre(nu[k]) && nu[k + 1] == u'.';
            if (sigle)
                continue;
        }
        return false;
    }
    return true;
}

// std::wregex needs wide characters. A surrogate pair is joined into one code point first, so that
// D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner is passed on
// as it is.
std::wstring detail::EnLarge(std::u16string_view s) {
    std::wstring w;
    w.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        w.push_back(static_cast<wchar_t>(c));
    }
    return w;
}

} // namespace lexivor

namespace lexivor {

// Returns the texts that every match of the expression must contain, so that a plain search can
// rule a word out before the expression runs. An empty list means nothing is certain.
// "chev(al|aux)" gives "chev", and "l.+ment" gives "l" and "ment".
std::vector<std::u16string> detail::LitterauxRequis(std::u16string_view source) {
    // Only the top level is read: inside a group or a class any text may stand; a choice at the top
    // means no text is certain. A plain character followed by a quantifier is not certain either.
    std::vector<std::u16string> litteraux;
    std::u16string courant;
    // Closes the text being gathered. It is called wherever the next character is not certain to
    // follow directly, so the pieces on both sides are never joined: "abc?d" gives "ab" and "d",
    // not "abd".
    const auto coupe = [&] {
        if (!courant.empty())
            litteraux.push_back(std::move(courant));
        courant.clear();
    };
    const auto quantifie = [&](std::size_t k) {
        return k < source.size() && (source[k] == u'?' || source[k] == u'*' || source[k] == u'+' || source[k] == u'{');
    };
    int profondeur = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char16_t c = source[i];
        // Handled before all other signs, so that an escaped bracket does not change the depth and
        // an escaped bar does not count as a choice.
        if (c == u'\\') {
            // An escaped sign is itself; an escaped letter is a class (\d, \w …).
            if (i + 1 >= source.size())
                return {};
            const char16_t e = source[++i];
            const bool signe = !((e >= u'a' && e <= u'z') || (e >= u'A' && e <= u'Z') || (e >= u'0' && e <= u'9'));
            // An escaped sign is added only at the top level and when no quantifier follows:
            // "a\.b" gives "a.b", while in "a\.?b" the period may be missing and the text is cut
            // there.
            if (profondeur == 0 && signe && !quantifie(i + 1))
                courant.push_back(e);
            else if (profondeur == 0)
                coupe();
            continue;
        }
        if (c == u'[') {
            coupe();
            // Jumps to the end of the class, so that signs such as "(" or "|" in it are not taken
            // for structure. An escaped "]" does not end it.
            for (++i; i < source.size() && source[i] != u']'; ++i)
                if (source[i] == u'\\')
                    ++i;
            if (i + 1 < source.size() && source[i + 1] == u'{')
                while (i < source.size() && source[i] != u'}')
                    ++i;
            continue;
        }
        if (c == u'(') {
            coupe();
            ++profondeur;
            continue;
        }
        if (c == u')') {
            if (--profondeur < 0)
                return {};
            continue;
        }
        if (c == u'|') {
            // With "chat|chien" at the top level neither word is certain, so the texts already
            // gathered are dropped too. Inside a group the choice concerns the group alone, which
            // is ignored anyway.
            if (profondeur == 0)
                return {};
            continue;
        }
        if (profondeur > 0)
            continue;
        if (c == u'.' || c == u'^' || c == u'$' || c == u'?' || c == u'*' || c == u'+') {
            coupe();
            continue;
        }
        if (c == u'{') {
            coupe();
            // Skips the bounds of the quantifier, whose digits would otherwise be read as text to
            // be found.
            while (i < source.size() && source[i] != u'}')
                ++i;
            continue;
        }
        // The character before a quantifier ends the text without joining it. This holds for "+"
        // too, although it asks for one at least: the list may be shorter than it could be, but
        // must not contain a text that a match can lack.
        if (quantifie(i + 1)) {
            coupe();
            continue;
        }
        courant.push_back(c);
    }
    if (profondeur != 0)
        return {};
    coupe();
    return litteraux;
}

} // namespace lexivor

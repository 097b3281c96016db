/*
 * Builds a word index over the articles of a guide tree, answers typed searches from it, and
 * returns an article's page with the searched words highlighted. The constructor strips each page
 * to plain text and keeps a folded copy beside it; a search finds and scores words in the sorted
 * index, then cuts its excerpts from the two texts. Highlighting reads the page from disk again
 * and walks it with the same tag and entity helpers, so markup is copied as it stands and text
 * alone is changed. A rule number is the article's position in the tree's list, and the per-rule
 * vectors share that numbering. The index is filled once, in the constructor, and the searches
 * only read it.
 */
#include "lexivor/RechercheGuidesPropositions.h"

#include "lexivor/ArborescenceGuide.h"
#include "lexivor/GuidesCharges.h"
#include "lexivor/IndexFormes.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

// Letters and digits make words; from U+00C0 up to U+1FFF everything counts except the
// multiplication and division signs. Hyphens, apostrophes and the punctuation from U+2000 on end a
// word, so "peut-être" gives two words. Indexing, searching and highlighting share this test, and
// must, or a word found by one would be cut differently by another.
bool EstCaractereMot(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7);
}

// Folds ASCII letters only. The bytes of a multi-byte UTF-8 character pass through unchanged,
// which lets the tag helpers run on raw UTF-8.
char Minuscule(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `texte` at `pos` starts with `mot` (lower-case ASCII), case aside.
bool CommencePar(std::string_view texte, std::size_t pos, std::string_view mot) {
    if (pos + mot.size() > texte.size())
        return false;
    for (std::size_t i = 0; i < mot.size(); ++i)
        if (Minuscule(texte[pos + i]) != mot[i])
            return false;
    return true;
}

// The first position from `depuis` on where `mot` stands, or npos. `mot` must already be in lower
// case, since CommencePar folds only the text's side.
std::size_t Cherche(std::string_view texte, std::size_t depuis, std::string_view mot) {
    for (std::size_t pos = depuis; pos + mot.size() <= texte.size(); ++pos)
        if (CommencePar(texte, pos, mot))
            return pos;
    return std::string_view::npos;
}

// The end of the tag that starts at `pos` (one past its '>'), quoted attribute values skipped.
std::size_t FinBalise(std::string_view html, std::size_t pos) {
    // Holds the quote character that opened the current value, 0 outside one. Only the same
    // character closes it, so in <a title="l'an > 2"> neither the apostrophe nor the inner '>'
    // ends the tag.
    char guillemet = 0;
    for (std::size_t i = pos + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (guillemet) {
            if (c == guillemet)
                guillemet = 0;
        } else if (c == '"' || c == '\'') {
            guillemet = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    // A tag that is never closed takes the rest of the page, so callers still get an end beyond
    // `pos` and move forward.
    return html.size();
}

// The name is read from just after '<', so a closing tag or a comment gives an empty name: '/' and
// '!' stop the loop at once. ParcoursCorps relies on this to skip content after an opening tag
// only.
std::string NomBalise(std::string_view html, std::size_t pos) {
    std::string nom;
    for (std::size_t i = pos + 1; i < html.size(); ++i) {
        const char c = Minuscule(html[i]);
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            break;
        nom += c;
    }
    return nom;
}

// Where the body's content starts: past <body …>; 0 for a page without one.
std::size_t DebutCorps(std::string_view html) {
    // Loops because "<body" may also begin a longer name; only a delimiter after the five
    // characters, or the end of the page, makes it the body tag.
    for (std::size_t pos = Cherche(html, 0, "<body"); pos != std::string_view::npos; pos = Cherche(html, pos + 1, "<body")) {
        const char suivant = pos + 5 < html.size() ? html[pos + 5] : '>';
        if (suivant == '>' || suivant == ' ' || suivant == '\t' || suivant == '\n' || suivant == '\r' || suivant == '/')
            return FinBalise(html, pos);
    }
    return 0;
}

// Calls `texte(debut, fin)` for every run of the body's text, and `balise(debut, fin)` for what lies
// between them (tags, comments, scripts and styles with their content).
template <class FTexte, class FBalise>
void ParcoursCorps(std::string_view html, std::size_t debut, FTexte&& texte, FBalise&& balise) {
    // Each turn hands over one stretch and moves `pos` to its end, so the calls cover the page
    // from `debut` to its end in order, with no gap or overlap. SurligneHTML depends on this to
    // rebuild the page by appending what it is given.
    std::size_t pos = debut;
    while (pos < html.size()) {
        if (html[pos] != '<') {
            std::size_t fin = pos;
            while (fin < html.size() && html[fin] != '<')
                ++fin;
            texte(pos, fin);
            pos = fin;
            continue;
        }
        // A '<' that ends the page gets a space as its next character and so falls in the plain
        // text case below.
        const char suivant = pos + 1 < html.size() ? html[pos + 1] : ' ';
        std::size_t fin;
        if (html.substr(pos, 4) == "<!--") {
            const std::size_t f = html.find("-->", pos + 4);
            fin = f == std::string_view::npos ? html.size() : f + 3;
        } else if (std::isalpha(static_cast<unsigned char>(suivant)) || suivant == '/' || suivant == '!' || suivant == '?') {
            fin = FinBalise(html, pos);
            const std::string nom = NomBalise(html, pos);
            // The content of these elements is not markup: a '<' in a script would otherwise open
            // a false tag. The whole element, up to and including its closing tag, goes to
            // `balise`, so its content is neither indexed nor highlighted.
            if (nom == "script" || nom == "style" || nom == "title" || nom == "textarea") {
                const std::size_t f = Cherche(html, fin, "</" + nom);
                fin = f == std::string_view::npos ? html.size() : FinBalise(html, f);
            }
        } else {
            // A lone '<' is text.
            texte(pos, pos + 1);
            ++pos;
            continue;
        }
        balise(pos, fin);
        pos = fin;
    }
}

// The length of the entity at `i` ("&name;", "&#123;", "&#x1F;"), 0 when there is none.
std::size_t LongueurEntite(std::u16string_view s, std::size_t i) {
    if (s[i] != u'&')
        return 0;
    // The semicolon must come within 33 characters of the '&', which keeps a stray '&' from
    // scanning a long text. "&eacute;" gives 8, both ends counted; "&;" gives 0 and stays ordinary
    // text.
    for (std::size_t j = i + 1; j < s.size() && j <= i + 33; ++j) {
        const char16_t c = s[j];
        if (c == u';')
            return j > i + 1 ? j - i + 1 : 0;
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'#'))
            return 0;
    }
    return 0;
}

// What an entity stands for, for the index (a space when it is not a common one).
std::u16string DecodeEntite(std::u16string_view e) {
    static const std::map<std::u16string_view, std::u16string_view> kNommees = {
        {u"&amp;", u"&"},       {u"&lt;", u"<"},         {u"&gt;", u">"},        {u"&quot;", u"\""},
        {u"&apos;", u"'"},      {u"&nbsp;", u"\u00A0"}, {u"&rsquo;", u"\u2019"}, {u"&lsquo;", u"\u2018"},
        {u"&laquo;", u"\u00AB"}, {u"&raquo;", u"\u00BB"}, {u"&hellip;", u"\u2026"}, {u"&mdash;", u"\u2014"},
        {u"&ndash;", u"\u2013"}, {u"&oelig;", u"\u0153"}, {u"&eacute;", u"\u00E9"}, {u"&egrave;", u"\u00E8"},
        {u"&agrave;", u"\u00E0"}, {u"&ccedil;", u"\u00E7"}};
    if (const auto it = kNommees.find(e); it != kNommees.end())
        return std::u16string(it->second);
    // Numeric form: `e` still has its '&' and ';', hence the loop's stop one short of the end. For
    // "&#xE9;" the digits give 14 * 16 + 9 = 233, which is é.
    if (e.size() > 3 && e[1] == u'#') {
        unsigned long valeur = 0;
        const bool hexa = e[2] == u'x' || e[2] == u'X';
        for (std::size_t i = hexa ? 3 : 2; i + 1 < e.size(); ++i) {
            const char16_t c = e[i];
            int chiffre = c >= u'0' && c <= u'9' ? c - u'0' : -1;
            if (hexa && chiffre < 0)
                chiffre = c >= u'a' && c <= u'f' ? c - u'a' + 10 : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
            // The size test comes before the multiplication, so a long run of digits is given up
            // as a space before it can overflow.
            if (chiffre < 0 || valeur > 0x10FFFF)
                return u" ";
            valeur = valeur * (hexa ? 16 : 10) + static_cast<unsigned long>(chiffre);
        }
        // The result is a single UTF-16 unit, so zero and everything from the surrogates (0xD800)
        // up fall through to the space.
        if (valeur > 0 && valeur < 0xD800)
            return std::u16string(1, static_cast<char16_t>(valeur));
    }
    return u" ";
}

// A file that can't be opened and an empty one both give an empty string. Binary mode keeps the
// bytes as they are on disk.
std::string LisFichier(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        return {};
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A file URL of a path, every byte outside the unreserved ones and '/' escaped.
std::string URLFichier(const std::string& chemin) {
    // Works byte by byte, so é, which is C3 A9 in UTF-8, becomes %C3%A9 and a space becomes %20.
    // The unsigned copy matters: a negative char shifted right would give an index outside kHexa.
    static constexpr char kHexa[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : chemin) {
        const auto o = static_cast<unsigned char>(c);
        if ((o >= 'a' && o <= 'z') || (o >= 'A' && o <= 'Z') || (o >= '0' && o <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~')
            url += c;
        else
            url += {'%', kHexa[o >> 4], kHexa[o & 15]};
    }
    return url;
}

// A word's place as a half-open range, `fin` being one past its last UTF-16 unit. Ranges measured
// on a folded text are also used on the text as written.
struct MotTexte {
    std::size_t debut;
    std::size_t fin;
};

// The words of a text (runs of word characters).
std::vector<MotTexte> DecoupeMots(std::u16string_view s) {
    std::vector<MotTexte> mots;
    for (std::size_t i = 0; i < s.size();) {
        if (!EstCaractereMot(s[i])) {
            ++i;
            continue;
        }
        std::size_t fin = i;
        while (fin < s.size() && EstCaractereMot(s[fin]))
            ++fin;
        mots.push_back({i, fin});
        i = fin;
    }
    return mots;
}

// Compares code unit by code unit, so the word and the prefixes must both be folded already. With
// no prefixes nothing matches, and a page is then left without highlights.
bool CommenceParUnDe(std::u16string_view mot, const std::vector<std::u16string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [mot](const std::u16string& p) { return mot.starts_with(p); });
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The index

struct RechercheGuidesPropositions::Index {
    // A word of a rule has at most one entry for the title and one for the body. Title entries
    // carry a `nombre` of 0, as only their presence counts in the score.
    struct Entree {
        std::u16string mot; // folded
        int regle;
        bool titre;
        int nombre; // occurrences in the text
    };
    // Must stay sorted once built: the search finds its first entry by bisection and expects the
    // words sharing a prefix to be neighbours.
    std::vector<Entree> entrees; // by word
    // This vector and the next two have one element for each rule, at the rule's number. A text
    // and its folded copy have the same length, so a position found in one holds in the other.
    std::vector<std::u16string> textes; // each rule's plain text, as written
    std::vector<std::u16string> textesReplies;
    std::vector<UniChaine> titresGuides;
};

RechercheGuidesPropositions::RechercheGuidesPropositions(const ArborescenceGuide& arbre)
    : monArbre(arbre), monIndex(std::make_unique<Index>()) {
    const std::filesystem::path dossier(arbre.DonneDossier().Natif());
    for (const NoeudGuide* article : arbre.DonneArticles()) {
        // The size before the push is the new rule's number. Each turn must add to mesRegles and
        // to the three per-rule vectors of the index, even when the page can't be read, or the
        // later numbers would shift; such a rule can still be found by its title.
        const int regle = static_cast<int>(mesRegles.size());
        mesRegles.push_back({article->DonneNomFichier(), {article->DonneNoArticle()}, article->DonneTitre()});
        const NoeudGuide* guide = arbre.DonneGuidePourArticle(article->DonneNoArticle());
        monIndex->titresGuides.push_back(guide ? guide->DonneTitre() : UniChaine());

        // The body's text, entities decoded, one space where tags were.
        const std::string html = arbre.DonneDossier().EstVide() ? std::string()
                                                                : LisFichier(dossier / article->DonneNomFichier().EnUTF8());
        std::u16string texte;
        // Folds runs of blanks into one and adds none at the start. Tags call it too, so
        // "mot<b>s</b>" is indexed as two words, "mot" and "s". The excerpts later look for these
        // spaces to cut at.
        const auto espace = [&texte] {
            if (!texte.empty() && texte.back() != u' ')
                texte += u' ';
        };
        ParcoursCorps(
            html, DebutCorps(html),
            [&](std::size_t debut, std::size_t fin) {
                const UniChaine morceau = UniChaine::DepuisUTF8(std::string_view(html).substr(debut, fin - debut));
                const std::u16string_view s = morceau.Vue();
                for (std::size_t i = 0; i < s.size();) {
                    if (const std::size_t n = LongueurEntite(s, i)) {
                        texte += DecodeEntite(s.substr(i, n));
                        i += n;
                    } else {
                        const char16_t c = s[i++];
                        if (c == u'\n' || c == u'\t' || c == u'\r' || c == u' ')
                            espace();
                        else
                            texte += c;
                    }
                }
            },
            [&](std::size_t, std::size_t) { espace(); });
        // Folded once entities are decoded and blanks merged, so that both texts have the same
        // positions.
        std::u16string replie = lexivor::ReplieForme(texte);

        std::map<std::u16string, int> occurrences;
        for (const MotTexte& m : DecoupeMots(replie))
            ++occurrences[replie.substr(m.debut, m.fin - m.debut)];
        const std::u16string titre = lexivor::ReplieForme(article->DonneTitre().Vue());
        // A set, so that a word repeated in the title gives a single entry.
        std::set<std::u16string> motsTitre;
        for (const MotTexte& m : DecoupeMots(titre))
            motsTitre.insert(titre.substr(m.debut, m.fin - m.debut));
        for (const std::u16string& mot : motsTitre)
            monIndex->entrees.push_back({mot, regle, true, 0});
        for (auto& [mot, nombre] : occurrences)
            monIndex->entrees.push_back({mot, regle, false, nombre});
        monIndex->textes.push_back(std::move(texte));
        monIndex->textesReplies.push_back(std::move(replie));
    }
    // Equal words may come in any order; the search takes a maximum or a sum over them, so the
    // order has no effect on the scores.
    std::sort(monIndex->entrees.begin(), monIndex->entrees.end(),
              [](const Index::Entree& a, const Index::Entree& b) { return a.mot < b.mot; });
}

// Defined here, where Index is complete, because deleting it through the owning pointer needs its
// full definition.
RechercheGuidesPropositions::~RechercheGuidesPropositions() = default;

// Gives null when the language has no loaded guides or no tree. The search is built at the first
// request and belongs to the loaded guides, so the caller must not delete it.
const RechercheGuidesPropositions* RechercheGuidesPropositions::DonneRechercheGuidesPropositions(eLangue langue) {
    const lexivor::GuidesCharges* guides = lexivor::DonneGuidesCharges(langue);
    if (!guides || !guides->arbre)
        return nullptr;
    // Callers on several threads wait for the one construction. If it throws, the flag stays unset
    // and the next call tries again.
    std::call_once(guides->rechercheFaite,
                   [guides] { guides->recherche = std::make_unique<RechercheGuidesPropositions>(*guides->arbre); });
    return guides->recherche.get();
}

eLangue RechercheGuidesPropositions::DonneLangue() const {
    return monArbre.DonneLangue();
}

bool RechercheGuidesPropositions::PossedeArticleAvecNoArticleQuillane(int numero) const {
    return monArbre.DonneNoeudPourArticle(numero) != nullptr;
}

UniChaine RechercheGuidesPropositions::DonneTitrePourRegle(int numero) const {
    const NoeudGuide* noeud = monArbre.DonneNoeudPourArticle(numero);
    return noeud ? noeud->DonneTitre() : UniChaine();
}

// The sign is tested before the cast, as a negative number would turn into a huge index. Unknown
// numbers give null, which LisPage and DonneBase turn into an empty string.
const RechercheGuidesPropositions::Regle* RechercheGuidesPropositions::DonneRegle(int index) const {
    return index >= 0 && index < DonneNombreRegles() ? &mesRegles[static_cast<std::size_t>(index)] : nullptr;
}

// The distinct folded words in the order typed. The cutting is the same as in
// TrouveArticlesPossibles, so a page highlights the words the search looked for.
std::vector<std::u16string> RechercheGuidesPropositions::DonneMotsRecherche(const UniChaine& texte) {
    const std::u16string replie = lexivor::ReplieForme(texte.Vue());
    std::vector<std::u16string> mots;
    for (const MotTexte& m : DecoupeMots(replie)) {
        std::u16string mot = replie.substr(m.debut, m.fin - m.debut);
        if (std::find(mots.begin(), mots.end(), mot) == mots.end())
            mots.push_back(std::move(mot));
    }
    return mots;
}

// Finds the rules in which every typed word begins some word of the title or body. Scores are
// first gathered for all rules, word by word; the hits are then sorted and cut to `nombreMaximal`,
// and only those kept pay for a disk check and excerpts. No words, or a maximum of 0, gives an
// empty list.
std::vector<std::shared_ptr<RechercheGuidesPropositions::Resultat>>
RechercheGuidesPropositions::TrouveArticlesPossibles(const UniChaine& texte, unsigned nombreMaximal) const {
    std::vector<std::shared_ptr<Resultat>> resultats;
    // The words as typed, beside their folded forms (folding keeps the length).
    const std::u16string replie = lexivor::ReplieForme(texte.Vue());
    // `mots` and `tapes` go in step: the folded word and the same word as the user typed it. A
    // word repeated in folded form is dropped, or it would count twice in the score.
    std::vector<std::u16string> mots;
    std::vector<UniChaine> tapes;
    for (const MotTexte& m : DecoupeMots(replie)) {
        std::u16string mot = replie.substr(m.debut, m.fin - m.debut);
        if (std::find(mots.begin(), mots.end(), mot) != mots.end())
            continue;
        mots.push_back(std::move(mot));
        tapes.push_back(texte.SousChaine(static_cast<long>(m.debut), static_cast<long>(m.fin - m.debut)));
    }
    if (mots.empty() || nombreMaximal == 0)
        return resultats;

    const std::size_t n = mesRegles.size();
    std::vector<int> pertinences(n, 0);
    std::vector<int> motsTrouves(n, 0), motsTitre(n, 0);
    std::vector<int> premierTitre(n, -1);
    for (std::size_t k = 0; k < mots.size(); ++k) {
        const std::u16string& mot = mots[k];
        // Fresh for each typed word, so the limits below apply word by word and not to the whole
        // query.
        std::vector<int> titre(n, 0), corps(n, 0);
        // Bisection lands on the first entry not less than the word; the entries that begin with
        // it follow without a break, so the loop can stop at the first that doesn't.
        auto it = std::lower_bound(monIndex->entrees.begin(), monIndex->entrees.end(), mot,
                                   [](const Index::Entree& e, const std::u16string& m) { return e.mot < m; });
        for (; it != monIndex->entrees.end() && it->mot.starts_with(mot); ++it) {
            const auto r = static_cast<std::size_t>(it->regle);
            // A whole title word is worth 120, a mere beginning 100. The best one counts, not the
            // sum, so two title words with the same beginning earn no more than one.
            if (it->titre)
                titre[r] = std::max(titre[r], it->mot.size() == mot.size() ? 120 : 100);
            else
                corps[r] += it->nombre;
        }
        for (std::size_t r = 0; r < n; ++r) {
            if (titre[r] == 0 && corps[r] == 0)
                continue;
            ++motsTrouves[r];
            // The body adds one point per occurrence, up to 20. A word found whole in the title
            // and 35 times in the body gives 120 + 20 = 140; a second one found 6 times in the
            // body alone brings the rule to 146.
            pertinences[r] += titre[r] + std::min(corps[r], 20);
            if (titre[r] != 0) {
                ++motsTitre[r];
                if (premierTitre[r] < 0)
                    premierTitre[r] = static_cast<int>(k);
            }
        }
    }

    for (std::size_t r = 0; r < n; ++r) {
        // A rule that lacks even one of the typed words is left out, whatever its score.
        if (motsTrouves[r] != static_cast<int>(mots.size()))
            continue;
        auto resultat = std::make_shared<Resultat>();
        resultat->maRegle = static_cast<int>(r);
        resultat->maPertinence = pertinences[r];
        resultat->monTexteRegle = mesRegles[r].titre;
        resultat->monTitreGuide = monIndex->titresGuides[r];
        // The first typed word found in the title; the -1 of a rule matched by its body alone
        // becomes 0, hence the first word typed.
        resultat->maFormeTrouvee = tapes[static_cast<std::size_t>(std::max(premierTitre[r], 0))];
        // True only when each typed word was found in the title.
        resultat->maCouleur = motsTitre[r] == static_cast<int>(mots.size());
        resultat->maRecherche = texte;
        resultats.push_back(std::move(resultat));
    }
    // Best score first, then title in code unit order, which puts an accented initial after z.
    std::sort(resultats.begin(), resultats.end(), [](const auto& a, const auto& b) {
        if (a->maPertinence != b->maPertinence)
            return a->maPertinence > b->maPertinence;
        return a->monTexteRegle.Vue() < b->monTexteRegle.Vue();
    });
    if (resultats.size() > nombreMaximal)
        resultats.resize(nombreMaximal);

    // Only the hits kept: their passages, and whether their file is still there.
    static constexpr std::size_t kLargeurContexte = 40;
    static constexpr std::size_t kMorceauxMaximum = 3;
    const std::filesystem::path dossier(monArbre.DonneDossier().Natif());
    for (const auto& resultat : resultats) {
        const auto r = static_cast<std::size_t>(resultat->maRegle);
        std::error_code e;
        // With the error code, a failed check doesn't throw: it gives false, and the hit is marked
        // invalid.
        resultat->monInvalide = !std::filesystem::is_regular_file(dossier / mesRegles[r].fichier.EnUTF8(), e);
        const std::u16string& original = monIndex->textes[r];
        const std::u16string& plie = monIndex->textesReplies[r];
        // One excerpt at most for each typed word, in typing order. A word found only in the title
        // has none.
        for (const std::u16string& mot : mots) {
            if (resultat->mesMorceaux.size() >= kMorceauxMaximum)
                break;
            // Passes over matches inside a word, since the index matches beginnings only: "art"
            // must not stop at "départ".
            std::size_t pos = plie.find(mot);
            while (pos != std::u16string::npos && pos > 0 && EstCaractereMot(plie[pos - 1]))
                pos = plie.find(mot, pos + 1);
            if (pos == std::u16string::npos)
                continue;
            // Takes in the rest of the word, so a search for "accord" shows "accords" whole.
            std::size_t fin = pos;
            while (fin < plie.size() && EstCaractereMot(plie[fin]))
                ++fin;
            // For a match at 100 the excerpt starts at 60, then moves past the next space, say
            // from 63 to 64, so as not to open in mid-word. With no space before the match the cut
            // stays at 60.
            std::size_t debut = pos > kLargeurContexte ? pos - kLargeurContexte : 0;
            if (debut > 0)
                if (const std::size_t blanc = original.find(u' ', debut); blanc != std::u16string::npos && blanc < pos)
                    debut = blanc + 1;
            // The same on the right, going back to the last space within 40 characters. A space
            // right at `fin` is refused, as it would leave nothing after the match.
            std::size_t apres = std::min(original.size(), fin + kLargeurContexte);
            if (apres < original.size())
                if (const std::size_t blanc = original.rfind(u' ', apres); blanc != std::u16string::npos && blanc > fin)
                    apres = blanc;
            resultat->mesMorceaux.push_back({UniChaine(original.substr(debut, pos - debut)),
                                             UniChaine(original.substr(pos, fin - pos)),
                                             UniChaine(original.substr(fin, apres - fin))});
        }
    }
    return resultats;
}

// ---------------------------------------------------------------------------------------------------
// The highlighted page

std::string RechercheGuidesPropositions::SurligneHTML(std::string_view html, const std::vector<std::u16string>& mots,
                                                      const std::string& base) {
    std::string sortie;
    sortie.reserve(html.size() + 256);
    const std::size_t corps = DebutCorps(html);
    // Head: the base right after <head …> (before the sheet's link), the highlight's colour before </head>.
    std::string_view tete = html.substr(0, corps);
    const std::size_t debutTete = Cherche(tete, 0, "<head");
    const std::size_t finTete = Cherche(tete, 0, "</head");
    const std::string style = "<style>span.surligne{background-color:rgb(" +
                              std::to_string(XMLGenerateurOuvrage::DonneCouleurSurlignesRouge()) + "," +
                              std::to_string(XMLGenerateurOuvrage::DonneCouleurSurlignesVert()) + "," +
                              std::to_string(XMLGenerateurOuvrage::DonneCouleurSurlignesBleu()) + ")}</style>";
    std::string elementBase;
    if (!base.empty()) {
        elementBase = "<base href=\"";
        // Keeps a quote from closing the attribute and an '&' from being read as an entity.
        for (const char c : base)
            elementBase += c == '"' ? std::string("%22") : c == '&' ? std::string("&amp;") : std::string(1, c);
        elementBase += "\">";
    }
    if (debutTete != std::string_view::npos && finTete != std::string_view::npos && finTete > debutTete) {
        const std::size_t apresTete = FinBalise(tete, debutTete);
        sortie.append(tete.substr(0, apresTete));
        sortie += elementBase;
        sortie.append(tete.substr(apresTete, finTete - apresTete));
        sortie += style;
        sortie.append(tete.substr(finTete));
    } else {
        // Also the case of a page with no body tag: `tete` is then empty, and the base and style
        // go before everything else.
        sortie.append(tete);
        sortie += elementBase + style;
    }

    // Shared by all the text runs of the page, so that the anchor to scroll to is written once,
    // before the first highlight.
    bool premier = true;
    ParcoursCorps(
        html, corps,
        [&](std::size_t debut, std::size_t fin) {
            const UniChaine morceau = UniChaine::DepuisUTF8(html.substr(debut, fin - debut));
            const std::u16string_view s = morceau.Vue();
            std::u16string resultat;
            std::size_t i = 0;
            // Between entities, the words that begin with a searched one.
            const auto traite = [&](std::size_t a, std::size_t b) {
                const std::u16string_view segment = s.substr(a, b - a);
                const std::u16string plie = lexivor::ReplieForme(segment);
                // End of what has been copied so far. The text between two highlights, and after
                // the last, is copied as written; the folded copy serves only to find positions.
                std::size_t copie = 0;
                for (const MotTexte& m : DecoupeMots(plie)) {
                    if (!CommenceParUnDe(std::u16string_view(plie).substr(m.debut, m.fin - m.debut), mots))
                        continue;
                    resultat.append(segment.substr(copie, m.debut - copie));
                    if (premier) {
                        resultat += u"<a id=\"";
                        resultat += UniChaine::DepuisUTF8(kAncrePremierSurlignement).Vue();
                        resultat += u"\"></a>";
                        premier = false;
                    }
                    resultat += u"<span class=\"surligne\">";
                    resultat.append(segment.substr(m.debut, m.fin - m.debut));
                    resultat += u"</span>";
                    copie = m.fin;
                }
                resultat.append(segment.substr(copie));
            };
            std::size_t debutSegment = 0;
            while (i < s.size()) {
                // Entities are copied untouched and split the text around them, so a search for
                // "amp" puts no tag inside "&amp;".
                if (const std::size_t n = LongueurEntite(s, i)) {
                    traite(debutSegment, i);
                    resultat.append(s.substr(i, n));
                    i += n;
                    debutSegment = i;
                } else {
                    ++i;
                }
            }
            // The stretch after the last entity, or the whole run when it has none.
            traite(debutSegment, s.size());
            sortie += UniChaine(std::move(resultat)).EnUTF8();
        },
        [&](std::size_t debut, std::size_t fin) { sortie.append(html.substr(debut, fin - debut)); });
    return sortie;
}

std::string RechercheGuidesPropositions::LisPage(int regle) const {
    const Regle* r = DonneRegle(regle);
    if (!r || monArbre.DonneDossier().EstVide())
        return {};
    return LisFichier(std::filesystem::path(monArbre.DonneDossier().Natif()) / r->fichier.EnUTF8());
}

// The address of the page file itself, so that the relative links of a highlighted page, shown
// from memory, resolve in the guides' folder.
std::string RechercheGuidesPropositions::DonneBase(int regle) const {
    const Regle* r = DonneRegle(regle);
    if (!r || monArbre.DonneDossier().EstVide())
        return {};
    return URLFichier((std::filesystem::path(monArbre.DonneDossier().Natif()) / r->fichier.EnUTF8()).string());
}

UniChaine RechercheGuidesPropositions::DonneHTMLSurlignayPourResultat(const std::shared_ptr<Resultat>& resultat) const {
    if (!resultat)
        return {};
    const std::string page = LisPage(resultat->DonneRegle());
    // Stops here because SurligneHTML would still return its style element for an empty page, and
    // the caller could not tell that there is nothing to show.
    if (page.empty())
        return {};
    return UniChaine::DepuisUTF8(
        SurligneHTML(page, DonneMotsRecherche(resultat->DonneRecherche()), DonneBase(resultat->DonneRegle())));
}

UniChaine RechercheGuidesPropositions::DonneHTMLSurlignayPourResultat(const UniChaine& texte, int numero) const {
    const NoeudGuide* noeud = monArbre.DonneNoeudPourArticle(numero);
    const NoeudGuide* article = noeud ? noeud->DonnePremierArticle() : nullptr;
    if (!article)
        return {};
    const auto& articles = monArbre.DonneArticles();
    // The position in this list is the rule number, because the constructor numbered the rules by
    // walking the same list.
    const auto regle = static_cast<int>(std::find(articles.begin(), articles.end(), article) - articles.begin());
    const std::string page = LisPage(regle);
    if (page.empty())
        return {};
    return UniChaine::DepuisUTF8(SurligneHTML(page, DonneMotsRecherche(texte), DonneBase(regle)));
}

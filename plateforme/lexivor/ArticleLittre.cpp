/*
 * Reads one article marked up with tags into an ArticleLittre record. AnalyseArticleLittre stores
 * the text without tags, then AnalyseLittre walks the raw lines, since tags and indents are what
 * tell titles, senses, phrases and quotations apart. The current section decides where a line
 * goes, and two pointers remember which passage receives the quotation lines that follow.
 * LisCitations cuts quotations out of a line wherever they stand, and TexteSansBalises cleans each
 * piece once it is cut. Broken markup raises LittreMalForme, which leaves only the headword and
 * the plain text.
 */
#include "lexivor/ArticleLittre.h"

#include <stdexcept>

namespace lexivor {

namespace {

// The colour alone tells the quoted text, its author and its work apart. These openings are
// compared byte for byte, so a change in the markup's spelling or attribute order would stop
// quotations from being found.
constexpr std::string_view kTexte = "<span foreground=\"#0000CD\">";
constexpr std::string_view kAuteur = "<span foreground=\"#B22222\">";
constexpr std::string_view kOeuvre = "<span foreground=\"#556B2F\">";
constexpr std::string_view kFinSpan = "</span>";

// Raised for markup left open or a quotation lacking one of its spans. It abandons the parse of
// the whole article, not just of the line.
struct LittreMalForme : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string RogneLittre(std::string_view t) {
    const auto debut = t.find_first_not_of(" \t");
    if (debut == std::string_view::npos)
        return {};
    const auto fin = t.find_last_not_of(" \t");
    return std::string(t.substr(debut, fin - debut + 1));
}

void AjouteTexteLittre(std::string& cible, std::string_view ajout) {
    const std::string propre = RogneLittre(ajout);
    if (propre.empty())
        return;
    if (!cible.empty())
        cible += ' ';
    cible += propre;
}

// The contents of the span that starts at `pos` with `ouverture`; `pos` moves past it.
std::string_view SpanLittre(std::string_view ligne, std::size_t& pos, std::string_view ouverture) {
    // `pos` must not be past the end of the line; at the end itself the comparison simply fails
    // and throws.
    if (ligne.substr(pos, ouverture.size()) != ouverture)
        throw LittreMalForme("citation incomplète");
    const std::size_t debut = pos + ouverture.size();
    const std::size_t fin = ligne.find(kFinSpan, debut);
    if (fin == std::string_view::npos)
        throw LittreMalForme("span non fermé");
    pos = fin + kFinSpan.size();
    return ligne.substr(debut, fin - debut);
}

// Trailing commas and full stops are ignored: "II," and "16" pass, "com." does not. A leading
// digit is enough. D and M are not among the Roman letters accepted, so "M." stays part of a
// title.
bool EstRomainOuChiffre(std::string_view mot) {
    while (!mot.empty() && (mot.back() == ',' || mot.back() == '.'))
        mot.remove_suffix(1);
    if (mot.empty())
        return false;
    if (mot[0] >= '0' && mot[0] <= '9')
        return true;
    for (const char c : mot)
        if (std::string_view("IVXLC").find(c) == std::string_view::npos)
            return false;
    return true;
}

// "Rom. com. II, 16" → "Rom. com." and "II, 16": the place starts at the first number.
void SepareOeuvreLieu(const std::string& reference, CitationLittre& c) {
    // In "Rom. com. II, 16" the words "Rom." and "com." are refused and "II," is accepted at
    // position 10, which is where the reference is cut.
    std::size_t pos = 0;
    while (pos < reference.size()) {
        const std::size_t fin = std::min(reference.find(' ', pos), reference.size());
        if (EstRomainOuChiffre(std::string_view(reference).substr(pos, fin - pos))) {
            c.oeuvre = RogneLittre(reference.substr(0, pos));
            // The comma before the place is no part of the title: "Cid, II, 4" gives "Cid" and
            // "II, 4".
            while (!c.oeuvre.empty() && c.oeuvre.back() == ',')
                c.oeuvre.pop_back();
            c.lieu = RogneLittre(reference.substr(pos));
            return;
        }
        pos = fin + 1;
    }
    // Without a number the whole reference is the work, and the place stays empty.
    c.oeuvre = reference;
}

// Reads the quotations of a line; the text around them (as in a remark) goes to `texte`.
void LisCitations(std::string_view ligne, std::vector<CitationLittre>& citations, std::string& texte) {
    std::size_t pos = 0;
    while (true) {
        const std::size_t debut = ligne.find(kTexte, pos);
        // With no further quotation, `debut` is npos and the rest of the line is taken. Blank
        // stretches between quotations add nothing.
        AjouteTexteLittre(texte, TexteSansBalises(ligne.substr(pos, debut == std::string_view::npos ? debut : debut - pos)));
        if (debut == std::string_view::npos)
            return;
        pos = debut;
        CitationLittre c;
        // The span is cut from the raw line first and cleaned after; the other way round its
        // closing tag would be gone.
        c.texte = RogneLittre(TexteSansBalises(SpanLittre(ligne, pos, kTexte)));
        // The separators are optional, but the three spans must come in this order, or SpanLittre
        // throws.
        if (ligne.substr(pos, 2) == ", ")
            pos += 2;
        c.auteur = RogneLittre(TexteSansBalises(SpanLittre(ligne, pos, kAuteur)));
        if (ligne.substr(pos, 2) == ", ")
            pos += 2;
        SepareOeuvreLieu(RogneLittre(TexteSansBalises(SpanLittre(ligne, pos, kOeuvre))), c);
        // Swallows the closing full stop, which would otherwise end up in the surrounding text.
        if (ligne.substr(pos, 1) == ".")
            ++pos;
        citations.push_back(std::move(c));
    }
}

// Corps is the state before any section title. Autre stands for titles that are not recognised;
// their lines go into no section field.
enum class SectionLittre { Corps, Etymologie, Historique, Synonyme, Proverbes, Remarque, Supplement, Autre };

SectionLittre SectionNommee(std::string_view titre) {
    if (titre == "ÉTYMOLOGIE")
        return SectionLittre::Etymologie;
    if (titre == "HISTORIQUE")
        return SectionLittre::Historique;
    if (titre == "SYNONYME" || titre == "SYNONYMES")
        return SectionLittre::Synonyme;
    if (titre == "PROVERBE" || titre == "PROVERBES")
        return SectionLittre::Proverbes;
    if (titre == "REMARQUE" || titre == "REMARQUES")
        return SectionLittre::Remarque;
    // Only the beginning is compared, so a title with more words after this one is still
    // recognised.
    if (titre.rfind("SUPPLÉMENT", 0) == 0)
        return SectionLittre::Supplement;
    return SectionLittre::Autre;
}

void LisEnteteLittre(std::string_view ligne, ArticleLittre& a) {
    // <i><small>(mê-zo-nè-t') s. f.</small></i>
    const std::string texte = RogneLittre(TexteSansBalises(ligne));
    if (!texte.empty() && texte[0] == '(') {
        // Counting the depth lets the pronunciation hold parentheses of its own. For
        // "(mê-zo-nè-t') s. f." the count returns to zero after "t'", and "s. f." is left as the
        // category.
        int profondeur = 0;
        for (std::size_t i = 0; i < texte.size(); ++i) {
            if (texte[i] == '(')
                ++profondeur;
            else if (texte[i] == ')' && --profondeur == 0) {
                a.prononciation = RogneLittre(std::string_view(texte).substr(1, i - 1));
                a.categorie = RogneLittre(std::string_view(texte).substr(i + 1));
                return;
            }
        }
        throw LittreMalForme("prononciation non fermée");
    }
    a.categorie = texte;
}

void AnalyseLittre(std::string_view article, ArticleLittre& a) {
    SectionLittre section = SectionLittre::Corps;
    PassageLittre* courant = nullptr;  // where the next quotations go
    // Both pointers aim into vectors of `a`, which may move their elements when they grow, so they
    // are set again after each addition. When null, a quotation line has no passage to join.
    std::vector<CitationLittre>* citationsCourantes = nullptr;
    std::string poubelle;
    bool premiereLigne = true;
    std::size_t pos = 0;
    // The "<=" costs one empty turn when the article ends with a newline; that line is skipped as
    // blank, and `pos` then passes the end.
    while (pos <= article.size()) {
        std::size_t fin = article.find('\n', pos);
        if (fin == std::string_view::npos)
            fin = article.size();
        const std::string_view ligne = article.substr(pos, fin - pos);
        pos = fin + 1;
        if (RogneLittre(ligne).empty())
            continue;
        // This markup is a header only on the first line that is not blank; further down it is
        // read like any other line.
        if (premiereLigne && ligne.rfind("<i><small>", 0) == 0) {
            premiereLigne = false;
            LisEnteteLittre(ligne, a);
            continue;
        }
        premiereLigne = false;
        // Once the supplement has begun, titles no longer change the section: it runs to the end
        // of the article.
        if (ligne.rfind("<b><big>", 0) == 0 && section != SectionLittre::Supplement) {
            const std::size_t fermeture = ligne.find("</big></b>");
            if (fermeture == std::string_view::npos)
                throw LittreMalForme("titre de section non fermé");
            section = SectionNommee(RogneLittre(ligne.substr(8, fermeture - 8)));
            // The remark is a single passage, so it can receive quotations from its title on. The
            // other sections wait for their first entry.
            courant = section == SectionLittre::Remarque ? &a.remarque : nullptr;
            citationsCourantes = courant ? &courant->citations : nullptr;
            continue;
        }
        // These lines are not searched for quotations, so incomplete ones here do not make the
        // article fail.
        if (section == SectionLittre::Supplement || section == SectionLittre::Autre) {
            std::string& cible = section == SectionLittre::Supplement ? a.supplement : poubelle;
            if (!cible.empty())
                cible += '\n';
            cible += RogneLittre(TexteSansBalises(ligne));
            continue;
        }
        // Tested on the raw line, because trimming would remove the indent that marks a phrase.
        const bool indentee = ligne.rfind("    ", 0) == 0;
        // Only a line that begins with the span adds to the current passage. Quotations further
        // along a line are read by the section cases below.
        const bool citation = ligne.rfind(kTexte, 0) == 0;
        if (citation) {
            std::string reste;
            std::vector<CitationLittre> lues;
            LisCitations(ligne, lues, reste);
            if (section == SectionLittre::Corps && !citationsCourantes) {
                a.sens.emplace_back();  // quotations before any definition
                courant = &a.sens.back();
                citationsCourantes = &courant->citations;
            }
            if (citationsCourantes)
                citationsCourantes->insert(citationsCourantes->end(), lues.begin(), lues.end());
            if (courant)
                AjouteTexteLittre(courant->texte, reste);
            continue;
        }
        switch (section) {
        case SectionLittre::Corps: {
            if (ligne.rfind("<b>", 0) == 0) {
                const std::size_t fermeture = ligne.find("</b>");
                if (fermeture == std::string_view::npos)
                    throw LittreMalForme("numéro de sens non fermé");
                PassageLittre sens;
                sens.numero = RogneLittre(TexteSansBalises(ligne.substr(3, fermeture - 3)));
                // The 4 skips "</b>". What follows may hold both the definition and quotations,
                // and LisCitations separates them.
                LisCitations(ligne.substr(fermeture + 4), sens.citations, sens.texte);
                a.sens.push_back(std::move(sens));
                courant = &a.sens.back();
            } else if (indentee && !a.sens.empty()) {
                // An indented line is a phrase of the latest sense. With no sense yet, it falls to
                // the branch below and becomes a definition.
                PassageLittre locution;
                LisCitations(ligne, locution.citations, locution.texte);
                a.sens.back().locutions.push_back(std::move(locution));
                courant = &a.sens.back().locutions.back();
            } else {
                // The definition of an article without numbered senses.
                a.sens.emplace_back();
                courant = &a.sens.back();
                LisCitations(ligne, courant->citations, courant->texte);
            }
            // Shared by the three branches, each of which has just set `courant`.
            citationsCourantes = &courant->citations;
            break;
        }
        case SectionLittre::Etymologie:
            AjouteTexteLittre(a.etymologie, TexteSansBalises(ligne));
            break;
        case SectionLittre::Synonyme:
            // Lines stay separate here, while those of the etymology are joined with spaces.
            if (!a.synonyme.empty())
                a.synonyme += '\n';
            a.synonyme += RogneLittre(TexteSansBalises(ligne));
            break;
        case SectionLittre::Historique:
            a.historique.push_back({RogneLittre(TexteSansBalises(ligne)), {}});
            citationsCourantes = &a.historique.back().citations;
            // An entry receives only quotations; text around them on a quotation line is not added
            // to it.
            courant = nullptr;
            break;
        case SectionLittre::Proverbes:
            // Each line that does not begin with a quotation opens a new proverb, and the
            // quotation lines after it belong to it.
            a.proverbes.emplace_back();
            courant = &a.proverbes.back();
            LisCitations(ligne, courant->citations, courant->texte);
            citationsCourantes = &courant->citations;
            break;
        case SectionLittre::Remarque:
            LisCitations(ligne, a.remarque.citations, a.remarque.texte);
            break;
        default:
            break;
        }
    }
}

} // namespace

std::string TexteSansBalises(std::string_view balise) {
    std::string texte;
    texte.reserve(balise.size());
    for (std::size_t i = 0; i < balise.size(); ++i) {
        const char c = balise[i];
        if (c == '<') {
            const std::size_t fin = balise.find('>', i);
            if (fin == std::string_view::npos) {
                // A "<" that is never closed is kept as text with all that follows.
                texte.append(balise.substr(i));
                break;
            }
            i = fin;
        } else if (c == '&') {
            static constexpr std::pair<std::string_view, char> kEntites[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool remplace = false;
            // One pass only, so a decoded sign is not read again: "&amp;lt;" gives "&lt;", not
            // "<". An "&" that starts none of these five entities is copied as it is.
            for (const auto& [nom, valeur] : kEntites)
                if (balise.substr(i, nom.size()) == nom) {
                    texte += valeur;
                    // One less than the entity's length, because the loop adds the last step.
                    i += nom.size() - 1;
                    remplace = true;
                    break;
                }
            if (!remplace)
                texte += c;
        } else {
            texte += c;
        }
    }
    return texte;
}

ArticleLittre AnalyseArticleLittre(std::string_view article, std::string_view vedette) {
    ArticleLittre a;
    // The headword comes from the caller; the parse does not look for it in the article.
    a.vedette = std::string(vedette);
    a.texte = TexteSansBalises(article);
    try {
        AnalyseLittre(article, a);
        a.analyse = true;
    } catch (const LittreMalForme&) {
        // Starting from a new record discards senses or sections read before the throw.
        ArticleLittre brut;
        brut.vedette = std::move(a.vedette);
        brut.texte = std::move(a.texte);
        return brut;
    }
    return a;
}

}  // namespace lexivor

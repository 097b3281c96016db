/*
 * Turns the text of one dictionary article into an ArticleGcide record. AnalyseArticleGcide first
 * converts the accent codes, since their square brackets would otherwise be counted with those
 * around forms, labels and etymology, then hands the result to AnalyseGcide. That function joins
 * the headword lines, has LisEnteteGcide split them, sorts the following paragraphs into senses,
 * phrases, quotations and notes, and ends with the cross references. A headword line that cannot
 * be split raises GcideMalForme, and the caller then gets a record holding only the converted
 * text.
 */
#include "lexivor/ArticleGcide.h"

#include <algorithm>
#include <stdexcept>

namespace lexivor {

namespace {

// Raised for an empty article or an unreadable headword line. AnalyseArticleGcide catches it, so
// callers see an unparsed record instead of an exception.
struct GcideMalForme : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// GCIDE's notation of the letters that plain ASCII lacks, and what they are.
constexpr std::pair<std::string_view, std::string_view> kAccentsGcide[] = {
    {"'a", "á"}, {"'e", "é"}, {"'i", "í"}, {"'o", "ó"}, {"'u", "ú"}, {"'y", "ý"}, {"'A", "Á"}, {"'E", "É"},
    {"'I", "Í"}, {"'O", "Ó"}, {"'U", "Ú"}, {"`a", "à"}, {"`e", "è"}, {"`i", "ì"}, {"`o", "ò"}, {"`u", "ù"},
    {"\"a", "ä"}, {"\"e", "ë"}, {"\"i", "ï"}, {"\"o", "ö"}, {"\"u", "ü"}, {"\"y", "ÿ"}, {"\"A", "Ä"},
    {"\"O", "Ö"}, {"\"U", "Ü"}, {"^a", "â"}, {"^e", "ê"}, {"^i", "î"}, {"^o", "ô"}, {"^u", "û"},
    {"=a", "ā"}, {"=e", "ē"}, {"=i", "ī"}, {"=o", "ō"}, {"=u", "ū"}, {"=y", "ȳ"}, {"=oo", "o͞o"}, {"=ae", "ǣ"},
    {"a^", "ă"}, {"e^", "ĕ"}, {"i^", "ĭ"}, {"o^", "ŏ"}, {"u^", "ŭ"}, {"y^", "y̆"}, {"oo^", "o͝o"},
    {"~a", "ã"}, {"~e", "ẽ"}, {"~n", "ñ"}, {"~o", "õ"}, {"~N", "Ñ"},
    {".a", "ạ"}, {".e", "ẹ"}, {".i", "ị"}, {".o", "ọ"}, {".u", "ụ"}, {".n", "ṇ"}, {".t", "ṭ"}, {".r", "ṛ"},
    {".s", "ṣ"}, {".h", "ḥ"}, {".d", "ḍ"}, {".m", "ṃ"},
    {"-a", "a̱"}, {"-e", "e̱"}, {"-i", "i̱"}, {"-o", "o̱"}, {"-u", "u̱"},
    {",c", "ç"}, {",C", "Ç"}, {"*a", "å"}, {"*u", "ů"}, {"*A", "Å"},
    {"ae", "æ"}, {"AE", "Æ"}, {"oe", "œ"}, {"OE", "Œ"}, {"imac", "ī"}, {"aum", "ä"}, {"udd", "ü"}, {"asl", "ȧ"},
    {"eth", "ð"}, {"thorn", "þ"}, {"yogh", "ȝ"}, {"ng", "ŋ"}, {"th", "th"},
    {"root", "√"}, {"deg", "°"}, {"sect", "§"}, {"sharp", "♯"}, {"flat", "♭"}, {"times", "×"}, {"min", "′"},
    {"sec", "″"}, {"dsdot", "∴"},
    {"alpha", "α"}, {"beta", "β"}, {"gamma", "γ"}, {"delta", "δ"}, {"Delta", "Δ"}, {"epsilon", "ε"},
    {"theta", "θ"}, {"iota", "ι"}, {"lambda", "λ"}, {"mu", "μ"}, {"pi", "π"}, {"rho", "ρ"}, {"sigma", "σ"},
    {"tau", "τ"}, {"phi", "φ"}, {"chi", "χ"}, {"psi", "ψ"}, {"omega", "ω"}, {"Omega", "Ω"},
};

// Newlines count as blanks because LisRenvois cuts words out of the whole text, not out of single
// lines. Blank input gives an empty string.
std::string RogneGcide(std::string_view t) {
    const auto debut = t.find_first_not_of(" \t\n");
    if (debut == std::string_view::npos)
        return {};
    const auto fin = t.find_last_not_of(" \t\n");
    return std::string(t.substr(debut, fin - debut + 1));
}

// Drops the braces and keeps what they enclose: "{House ant}" gives "House ant". Forms are found
// by their braces, so LisFormes has to see the text before this does.
std::string SansAccolades(std::string_view t) {
    std::string sortie;
    for (const char c : t)
        if (c != '{' && c != '}')
            sortie += c;
    return sortie;
}

void AjouteTexteGcide(std::string& cible, std::string_view ajout) {
    const std::string propre = RogneGcide(ajout);
    if (propre.empty())
        return;
    if (!cible.empty())
        cible += ' ';
    cible += propre;
}

// True when every word of the label is in the list: "p. p." passes, while "v. t." fails on "v.".
// An empty label is refused through `vu`, so a braced word with nothing before it is not taken for
// a form.
bool EstEtiquetteForme(std::string_view etiquette) {
    static constexpr std::string_view kMots[] = {"imp.", "p.", "pr.", "vb.", "n.", "pl.", "compar.", "superl.",
                                                 "pres.", "sing.", "3d", "pers.", "&", "or", "obs.", "Obs.",
                                                 "pret.", "also", "sometimes", "archaic", "part.", "adj."};
    bool vu = false;
    std::size_t pos = 0;
    while (pos < etiquette.size()) {
        // The last word has no space after it; the clamp makes `fin` the end of the label, and
        // `pos` then steps past it and ends the loop.
        const std::size_t fin = std::min(etiquette.find(' ', pos), etiquette.size());
        const std::string_view mot = etiquette.substr(pos, fin - pos);
        if (!mot.empty()) {
            if (std::find(std::begin(kMots), std::end(kMots), mot) == std::end(kMots))
                return false;
            vu = true;
        }
        pos = fin + 1;
    }
    return vu;
}

// Pieces of `t` cut at `separateur` outside parentheses and brackets.
std::vector<std::string_view> CoupeGcide(std::string_view t, char separateur) {
    // The pieces are views into `t`, so the string behind it must outlive them.
    std::vector<std::string_view> morceaux;
    int profondeur = 0;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '(' || t[i] == '[')
            ++profondeur;
        else if ((t[i] == ')' || t[i] == ']') && profondeur > 0)
            --profondeur;
        else if (t[i] == separateur && profondeur == 0) {
            morceaux.push_back(t.substr(debut, i - debut));
            debut = i + 1;
        }
    }
    // The tail is added even when empty, so there is at least one piece and LisEnteteGcide can
    // call front() without a test.
    morceaux.push_back(t.substr(debut));
    return morceaux;
}

// "imp. {Went} (wĕnt); p. p. {Gone}…": adds each label and form; false when no piece is a form.
bool LisFormes(std::string_view t, ArticleGcide& a) {
    bool trouve = false;
    for (const std::string_view morceau : CoupeGcide(t, ';')) {
        // Only the first braced word of a piece is read. When there is no "{", the search for "}"
        // starts at npos and fails too.
        const std::size_t ouvre = morceau.find('{');
        const std::size_t ferme = morceau.find('}', ouvre);
        if (ouvre == std::string_view::npos || ferme == std::string_view::npos)
            continue;
        std::string etiquette = RogneGcide(morceau.substr(0, ouvre));
        // A piece can begin with the punctuation that tied it to the text before: ", pl." becomes
        // "pl.", which the label test can recognise.
        while (!etiquette.empty() && (etiquette.front() == ',' || etiquette.front() == '['))
            etiquette.erase(0, 1);
        etiquette = RogneGcide(etiquette);
        if (!EstEtiquetteForme(etiquette))
            continue;
        a.formes.emplace_back(etiquette, RogneGcide(morceau.substr(ouvre + 1, ferme - ouvre - 1)));
        trouve = true;
    }
    return trouve;
}

void LisEnteteGcide(std::string_view entete, ArticleGcide& a) {
    const std::size_t barre = entete.find('\\');
    // A missing first backslash is passed on as npos, so the single test below covers both. The
    // text between the two backslashes is not kept.
    const std::size_t barreFin = barre == std::string_view::npos ? barre : entete.find('\\', barre + 1);
    if (barreFin == std::string_view::npos)
        throw GcideMalForme("pas de vedette");
    a.vedette = RogneGcide(entete.substr(0, barre));
    std::string dehors;
    std::vector<std::string_view> crochets;
    int profondeur = 0;
    std::size_t debutGroupe = 0;
    // Stays true until the first character other than a space after the second backslash. Only a
    // parenthesis met in that state is the pronunciation; a later one stays in the category text.
    bool avantTout = true;
    for (std::size_t i = barreFin + 1; i < entete.size(); ++i) {
        const char c = entete[i];
        if (profondeur == 0 && avantTout && c == '(') {
            const std::size_t fin = entete.find(')', i);
            if (fin == std::string_view::npos)
                throw GcideMalForme("prononciation non fermée");
            a.prononciation = RogneGcide(entete.substr(i + 1, fin - i - 1));
            i = fin;
            avantTout = false;
            continue;
        }
        if (c != ' ')
            avantTout = false;
        if (c == '[') {
            // Only the outermost bracket sets the start of a group, so inner brackets stay inside
            // its text.
            if (profondeur++ == 0)
                debutGroupe = i + 1;
        } else if (c == ']' && profondeur > 0) {
            if (--profondeur == 0)
                crochets.push_back(entete.substr(debutGroupe, i - debutGroupe));
        } else if (profondeur == 0) {
            dehors += c;
        }
    }
    if (profondeur != 0)
        throw GcideMalForme("crochet non fermé");
    std::string categorie = RogneGcide(dehors);
    // For "Go \Go\, v. i." the text outside brackets is ", v. i."; the comma goes and "v. i." is
    // left.
    while (!categorie.empty() && categorie.front() == ',')
        categorie = RogneGcide(std::string_view(categorie).substr(1));
    const std::vector<std::string_view> morceaux = CoupeGcide(categorie, ';');
    // Forms may also stand outside brackets: "n.; pl. {Houses}" adds ("pl.", "Houses") here, and
    // the first piece, "n.", becomes the category below.
    LisFormes(categorie, a);
    a.categorie = RogneGcide(SansAccolades(morceaux.front()));
    // A group that yields a form is used up by that. Of the others, the first that passes the
    // tests below becomes the etymology, and later ones are left out.
    for (const std::string_view groupe : crochets) {
        if (LisFormes(groupe, a))
            continue;
        const std::string propre = RogneGcide(groupe);
        // [Obs.], [R.], [Colloq.] are labels; "formerly" gives an older spelling.
        if (propre.find(' ') == std::string::npos || propre.rfind("formerly", 0) == 0 || !a.etymologie.empty())
            continue;
        a.etymologie = RogneGcide(SansAccolades(propre));
    }
}

// True for a line that is one single bracket group, such as "[1913 Webster]". A second "[" refuses
// it, so a line holding two groups remains text.
bool EstEtiquetteSource(std::string_view ligne) {
    const std::string t = RogneGcide(ligne);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']' && t.find('[', 1) == std::string::npos;
}

// Counts leading spaces only, not tabs; a line made of spaces gives its whole length.
std::size_t RetraitGcide(std::string_view ligne) {
    const std::size_t n = ligne.find_first_not_of(' ');
    return n == std::string_view::npos ? ligne.size() : n;
}

// "12. To…" or "(a) To…": the number, else empty.
std::string NumeroSens(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    // At most three digits, then a full stop, then a space or the end: "12. To" gives "12.", while
    // "1850. In" and "3.5" give nothing. The punctuation is part of the result, so the caller can
    // skip it by its size.
    if (i > 0 && i < 4 && i < t.size() && t[i] == '.' && (i + 1 == t.size() || t[i + 1] == ' '))
        return std::string(t.substr(0, i + 1));
    if (t.size() >= 3 && t[0] == '(' && t[1] >= 'a' && t[1] <= 'z' && t[2] == ')')
        return std::string(t.substr(0, 3));
    return {};
}

void LisRenvois(std::string_view t, ArticleGcide& a) {
    // The text is searched once for each cue, so the references come out grouped by cue and not in
    // the order of the article.
    for (const std::string_view amorce : {"See ", "see ", "Cf. ", "cf. "}) {
        std::size_t pos = 0;
        while ((pos = t.find(amorce, pos)) != std::string_view::npos) {
            // `pos` moves past the cue only, while `i` scans ahead. A second cue in the same
            // sentence is therefore still found, and the duplicate test below drops words already
            // listed.
            pos += amorce.size();
            // The references of this sentence: braces up to its full stop or bracket.
            std::size_t i = pos;
            // In "See {Ant}, {Bee}. {Cat}" the full stop right after a brace ends the scan, so Ant
            // and Bee are kept and Cat is not.
            while (i < t.size() && t[i] != ']' && !(t[i] == '.' && (i + 1 == t.size() || t[i + 1] == ' ' ||
                                                                  t[i + 1] == '\n') && i > 0 && t[i - 1] == '}')) {
                if (t[i] == '{') {
                    const std::size_t fin = t.find('}', i);
                    if (fin == std::string_view::npos)
                        break;
                    std::string mot = RogneGcide(t.substr(i + 1, fin - i - 1));
                    if (!mot.empty() && std::find(a.renvois.begin(), a.renvois.end(), mot) == a.renvois.end())
                        a.renvois.push_back(std::move(mot));
                    // Lands on the closing brace; the step below then reaches the next character,
                    // whose test looks back for that brace.
                    i = fin;
                } else if (t[i] == '.' && i + 1 < t.size() && t[i + 1] == ' ' && i + 2 < t.size() &&
                           t[i + 2] >= 'A' && t[i + 2] <= 'Z' && (i < 2 || t[i - 2] != ' ')) {
                    break;  // the sentence ends ("v. i." and "n." do not end it)
                }
                ++i;
            }
        }
    }
}

// `t` is the `texte` field of `a` itself, and the lines are views into it: nothing called from
// here may change that field.
void AnalyseGcide(const std::string& t, ArticleGcide& a) {
    std::vector<std::string_view> lignes;
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t fin = std::min(t.find('\n', pos), t.size());
        // Empty lines are kept, because they separate the paragraphs further down.
        lignes.emplace_back(std::string_view(t).substr(pos, fin - pos));
        pos = fin + 1;
    }
    if (lignes.empty())
        throw GcideMalForme("article vide");
    // The headword line runs on while a bracket stays open.
    std::string entete;
    std::size_t l = 0;
    int profondeur = 0;
    // The first line is taken in any case. A bracket that is still open at the last line swallows
    // the whole article, and LisEnteteGcide then throws.
    do {
        for (const char c : lignes[l])
            profondeur += c == '[' ? 1 : c == ']' ? -1 : 0;
        AjouteTexteGcide(entete, lignes[l]);
        ++l;
    } while (profondeur > 0 && l < lignes.size());
    LisEnteteGcide(entete, a);

    // Where quotations go: a sense or a phrase, by index (the vectors grow).
    std::vector<SensGcide>* liste = nullptr;
    std::size_t rang = 0;
    // Call it right after adding to the vector, since it aims at the last element.
    auto vise = [&](std::vector<SensGcide>& v) {
        liste = &v;
        rang = v.size() - 1;
    };
    // Sorts one finished paragraph; the order of the tests matters. A number wins over a deep
    // indent, so a far-indented "2. To" is a sense, not a quotation.
    auto ferme = [&](std::vector<std::string_view>& paragraphe) {
        if (paragraphe.empty())
            return;
        // Must be measured on the raw line, because joining the lines trims them.
        const std::size_t retrait = RetraitGcide(paragraphe.front());
        std::string texte;
        for (const std::string_view ligne : paragraphe)
            AjouteTexteGcide(texte, ligne);
        paragraphe.clear();
        const std::string numero = NumeroSens(texte);
        if (!numero.empty()) {
            a.sens.push_back({numero, RogneGcide(SansAccolades(std::string_view(texte).substr(numero.size()))), {}});
            vise(a.sens);
        } else if (texte.rfind("Note:", 0) == 0 || texte.rfind("Usage:", 0) == 0 || texte.rfind("Syn.", 0) == 0) {
            // The target is left alone, so a quotation after a note goes to the last sense or
            // phrase.
            a.notes.push_back(SansAccolades(texte));
        } else if (retrait >= 8) {
            CitationGcide c;
            // The last "--" counts, as the quotation may hold dashes of its own. One at the very
            // start is not a separator, for it would leave the quotation empty.
            const std::size_t tirets = texte.rfind("--");
            if (tirets != std::string::npos && tirets > 0) {
                c.texte = RogneGcide(SansAccolades(std::string_view(texte).substr(0, tirets)));
                c.auteur = RogneGcide(SansAccolades(std::string_view(texte).substr(tirets + 2)));
            } else {
                c.texte = SansAccolades(texte);
            }
            // No sense or phrase exists yet, so an empty sense is made to hold the quotation.
            if (!liste) {
                a.sens.emplace_back();
                vise(a.sens);
            }
            (*liste)[rang].citations.push_back(std::move(c));
        } else if (texte.front() == '{') {
            a.locutions.push_back({{}, SansAccolades(texte), {}});
            vise(a.locutions);
        } else if (a.sens.empty()) {
            // The first plain paragraph becomes a sense without a number; later ones are appended
            // to the latest sense or phrase.
            a.sens.push_back({{}, SansAccolades(texte), {}});
            vise(a.sens);
        } else if (liste) {
            AjouteTexteGcide((*liste)[rang].texte, SansAccolades(texte));
        }
    };
    std::vector<std::string_view> paragraphe;
    for (; l < lignes.size(); ++l) {
        const std::string_view ligne = lignes[l];
        if (RogneGcide(ligne).empty() || EstEtiquetteSource(ligne)) {
            ferme(paragraphe);
            continue;
        }
        // A numbered line opens a new paragraph even without a blank line before it, unless it is
        // indented deeper than the start of the current one.
        if (!paragraphe.empty() && !NumeroSens(RogneGcide(ligne)).empty() && RetraitGcide(ligne) <= RetraitGcide(paragraphe.front()))
            ferme(paragraphe);
        paragraphe.push_back(ligne);
    }
    // The last paragraph may have no separator after it to close it.
    ferme(paragraphe);
    LisRenvois(t, a);
}

} // namespace

std::string ConvertitAccentsGcide(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '[') {
            const std::size_t fin = texte.find(']', i + 1);
            // Seven bytes is the length of the longest code in the table, "epsilon". A longer
            // entry would never match unless this limit grows with it.
            if (fin != std::string_view::npos && fin - i - 1 <= 7) {
                const std::string_view code = texte.substr(i + 1, fin - i - 1);
                const auto it = std::find_if(std::begin(kAccentsGcide), std::end(kAccentsGcide),
                                             [&](const auto& paire) { return paire.first == code; });
                if (it != std::end(kAccentsGcide)) {
                    sortie += it->second;
                    i = fin;
                    continue;
                }
            }
        }
        // For an unknown code only the "[" is copied and the scan goes on inside it, so in "[imp.
        // [=a]]" the inner code is still converted.
        sortie += texte[i];
    }
    return sortie;
}

ArticleGcide AnalyseArticleGcide(std::string_view article) {
    ArticleGcide a;
    a.texte = ConvertitAccentsGcide(article);
    try {
        // `texte` is filled before this call, so it is there to fall back on if the parse throws.
        AnalyseGcide(a.texte, a);
        a.analyse = true;
    } catch (const GcideMalForme&) {
        // A fresh record drops whatever fields were filled before the throw.
        ArticleGcide brut;
        brut.texte = std::move(a.texte);
        return brut;
    }
    return a;
}

}  // namespace lexivor

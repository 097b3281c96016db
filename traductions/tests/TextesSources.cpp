/*
 * Finds the translatable texts in a source tree by cutting the files into simple tokens and
 * matching patterns on them, without a real C++ parser. Each file is first reduced to its tokens,
 * string constants, inclusions, struct layouts and tables of texts; the inclusions then tell which
 * files' definitions another file can see. A first pass collects the texts given directly to the
 * translation calls, a second the literals given to functions that pass a parameter on to _Tr.
 * Texts computed at run time are left out, while a context or domain named by a constant that
 * cannot be found is kept with an error in its record.
 */
#include "TextesSources.h"

#include "CataloguePo.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace essai_traductions {
namespace {

// A token of C++ code: only what locating the calls and their arguments needs.
struct Jeton {
    // Punctuation is held one character at a time, so "->" is "-" then ">" and "==" is two "=".
    // Numbers share this kind, with the value "0".
    enum eSorte { kIdentifiant, kChaine, kPonctuation } sorte;
    std::string valeur; // an identifier with its qualifiers ("detail::kContexte"), a decoded string, a sign
    // The line where the token starts, even for a string that runs over several lines.
    int ligne;
};

// The cast matters: std::isalpha on a negative char, such as a UTF-8 byte where char is signed, is
// undefined behaviour.
bool DebutIdentifiant(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool DansIdentifiant(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Comments and character literals are skipped; string literals of any
// prefix are decoded (raw strings as they stand).
std::vector<Jeton> Decoupe(const std::string& s) {
    std::vector<Jeton> jetons;
    int ligne = 1;
    size_t i = 0;
    const size_t n = s.size();
    // Reads a quoted literal, then moves i past its closing quote and adds to ligne the line ends
    // it crossed. Callers that need the starting line must save it first.
    auto lisChaine = [&](size_t debut) -> std::string { // s[debut] == '"'
        std::string corps;
        size_t j = debut + 1;
        while (j < n && s[j] != '"') {
            // The escape is copied whole, backslash included, so that \" does not end the literal.
            // DecodeEchappements turns it into its character once the body is complete.
            if (s[j] == '\\' && j + 1 < n) {
                corps += s[j];
                ++j;
            }
            if (s[j] == '\n')
                ++ligne;
            corps += s[j];
            ++j;
        }
        i = j + 1;
        return DecodeEchappements(corps);
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++ligne;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            // Line ends inside the comment still count, otherwise the line numbers of later tokens
            // would drift. An unterminated comment leaves i past the end, which stops the main
            // loop.
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    ++ligne;
                ++i;
            }
            i += 2;
        } else if (c == '\'') {
            // Literals such as '"' and '\'' have to be stepped over whole: a quote left behind
            // would open a false string and swallow the code after it.
            size_t j = i + 1;
            while (j < n && s[j] != '\'') {
                if (s[j] == '\\')
                    ++j;
                ++j;
            }
            i = j + 1;
        } else if (c == '"') {
            const int l = ligne;
            jetons.push_back({Jeton::kChaine, lisChaine(i), l});
        } else if (DebutIdentifiant(c)) {
            size_t j = i;
            while (j < n && DansIdentifiant(s[j]))
                ++j;
            const std::string mot = s.substr(i, j - i);
            // String prefixes: u8"…", L"…", R"d(…)d", u8R"…"…
            if (j < n && s[j] == '"' && (mot == "u8" || mot == "u" || mot == "U" || mot == "L")) {
                // The prefix is dropped and the next turn of the loop reads the literal from its
                // quote.
                i = j;
                continue;
            }
            if (j < n && s[j] == '"' && !mot.empty() && mot.back() == 'R' && mot.size() <= 3) {
                // The closing mark is rebuilt from the delimiter: for R"d(abc)d" it is )d", and
                // the body is abc. The body is not decoded, since a backslash has no special
                // meaning in a raw string.
                const size_t ouvrante = s.find('(', j);
                const std::string fin = ")" + s.substr(j + 1, ouvrante - j - 1) + "\"";
                const size_t fermante = s.find(fin, ouvrante);
                const std::string corps = s.substr(ouvrante + 1, fermante - ouvrante - 1);
                jetons.push_back({Jeton::kChaine, corps, ligne});
                // Counted after the token is stored, so the token keeps its first line.
                for (char d : corps)
                    ligne += d == '\n';
                i = fermante + fin.size();
                continue;
            }
            // A qualified name is one token: "detail::kContexte".
            while (j + 2 < n && s[j] == ':' && s[j + 1] == ':' && DebutIdentifiant(s[j + 2])) {
                // The "::" is joined only when a name follows it. Names can then be compared
                // whole, or by their last part through DernierNom.
                j += 2;
                while (j < n && DansIdentifiant(s[j]))
                    ++j;
            }
            jetons.push_back({Jeton::kIdentifiant, s.substr(i, j - i), ligne});
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // The whole number is consumed, suffix and digit separators included: the ' of 1'000
            // would otherwise look like the start of a character literal. A token has to remain in
            // its place so that the argument is not taken for an empty one.
            while (i < n && (DansIdentifiant(s[i]) || s[i] == '.' || s[i] == '\''))
                ++i;
            jetons.push_back({Jeton::kPonctuation, "0", ligne});
        } else {
            jetons.push_back({Jeton::kPonctuation, std::string(1, c), ligne});
            ++i;
        }
    }
    return jetons;
}

// "detail::kContexte" gives "kContexte"; an unqualified name comes back unchanged. Lookups by this
// last part ignore the namespace.
std::string DernierNom(const std::string& qualifie) {
    const size_t p = qualifie.rfind("::");
    return p == std::string::npos ? qualifie : qualifie.substr(p + 2);
}

// The arguments of the call whose "(" is at jetons[ouvrante], split at the top-level commas. In a
// parameter list, "<…>" holds template arguments ("std::array<std::string, 6>"), not comparisons.
std::vector<std::vector<Jeton>> Arguments(const std::vector<Jeton>& jetons, size_t ouvrante,
                                          bool parametres = false) {
    // The list starts with one empty argument, so "f()" gives one empty argument and not zero.
    // Callers that count arguments must allow for it.
    std::vector<std::vector<Jeton>> arguments(1);
    int profondeur = 0;
    for (size_t k = ouvrante + 1; k < jetons.size(); ++k) {
        const Jeton& j = jetons[k];
        if (j.sorte == Jeton::kPonctuation) {
            // Commas inside nested brackets belong to the argument: "f(a, g(b, c))" gives two, "a"
            // and "g(b, c)".
            if (j.valeur == "(" || j.valeur == "[" || j.valeur == "{" || (parametres && j.valeur == "<")) {
                ++profondeur;
            } else if (parametres && j.valeur == ">") {
                --profondeur;
            } else if (j.valeur == ")" || j.valeur == "]" || j.valeur == "}") {
                // The bracket that closes the call itself is met at depth zero and ends the last
                // argument. If none is found, the last argument runs to the end of the tokens.
                if (profondeur == 0)
                    break;
                --profondeur;
            } else if (j.valeur == "," && profondeur == 0) {
                arguments.emplace_back();
                continue;
            }
        }
        arguments.back().push_back(j);
    }
    return arguments;
}

// The index of the sign closing the bracket at `ouvrante`.
size_t Fermante(const std::vector<Jeton>& jetons, size_t ouvrante) {
    // The opening bracket is counted too, so the depth returns to zero on its partner. The kinds
    // of bracket are not compared with each other. When nothing closes it the result is
    // jetons.size(), a position callers must test before reading.
    int profondeur = 0;
    for (size_t k = ouvrante; k < jetons.size(); ++k) {
        if (jetons[k].sorte != Jeton::kPonctuation)
            continue;
        const std::string& v = jetons[k].valeur;
        if (v == "(" || v == "[" || v == "{")
            ++profondeur;
        else if ((v == ")" || v == "]" || v == "}") && --profondeur == 0)
            return k;
    }
    return jetons.size();
}

// The concatenated literals of an argument made only of string literals.
bool Litteral(const std::vector<Jeton>& argument, std::string& texte) {
    if (argument.empty())
        return false;
    texte.clear();
    for (const Jeton& j : argument) {
        // On failure texte may already hold the literals that came first, so it has meaning just
        // when the result is true. Adjacent literals join as in C++: "ab" "cd" gives "abcd".
        if (j.sorte != Jeton::kChaine)
            return false;
        texte += j.valeur;
    }
    return true;
}

// "NOM = "…";" and "NOM[] = "…";": the string constants a file defines.
std::map<std::string, std::string> Constantes(const std::vector<Jeton>& jetons) {
    std::map<std::string, std::string> constantes;
    for (size_t k = 0; k + 2 < jetons.size(); ++k) {
        if (jetons[k].sorte != Jeton::kIdentifiant)
            continue;
        size_t egal = k + 1;
        // Steps over an empty "[]" so that egal lands on the sign after it. An array with a
        // written size is not taken.
        if (jetons[egal].valeur == "[" && egal + 2 < jetons.size() && jetons[egal + 1].valeur == "]")
            egal += 2;
        if (jetons[egal].sorte != Jeton::kPonctuation || jetons[egal].valeur != "=")
            continue;
        std::string valeur;
        size_t m = egal + 1;
        while (m < jetons.size() && jetons[m].sorte == Jeton::kChaine)
            valeur += jetons[m++].valeur;
        // At least one literal must be followed directly by ";". An expression such as "a" + b is
        // therefore not taken for a constant. If a name is defined twice in a file, the later
        // value replaces the earlier.
        if (m > egal + 1 && m < jetons.size() && jetons[m].valeur == ";")
            constantes[jetons[k].valeur] = valeur;
    }
    return constantes;
}

// Tells whether a path, relative to the root, is a source whose texts count. "bench", "cmake",
// "Testing" and names starting with "build" are refused as the first part of the path, whereas
// "tests" is refused at any depth.
bool EstLivre(const fs::path& relatif) {
    const std::string premier = relatif.begin()->string();
    if (premier == "bench" || premier == "tests" || premier == "cmake" || premier.rfind("build", 0) == 0 ||
        premier == "Testing" || premier.front() == '.')
        return false;
    for (const auto& partie : relatif)
        if (partie == "tests")
            return false;
    const std::string ext = relatif.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".mm" || ext == ".hpp";
}

// Positions of a struct's const char* members, in the order brace initialisers fill them.
using ChampsTexte = std::map<std::string, size_t>;

std::map<std::string, ChampsTexte> Structures(const std::vector<Jeton>& j) {
    // Declarations starting with one of these words take no place in a brace initialiser, so they
    // must not advance the position.
    static const std::set<std::string> kPasDesMembres = {"using", "static", "enum", "struct", "friend", "typedef",
                                                         "template", "class"};
    std::map<std::string, ChampsTexte> structures;
    for (size_t k = 0; k + 2 < j.size(); ++k) {
        // The brace must come right after the name: a forward declaration or a struct with a base
        // class is passed over.
        if (j[k].valeur != "struct" || j[k + 1].sorte != Jeton::kIdentifiant || j[k + 2].valeur != "{")
            continue;
        ChampsTexte champs;
        // Counts the data members of whatever type, since an initialiser fills them all in order.
        // With "int code; const char* titre;", titre gets position 1.
        size_t position = 0;
        std::vector<Jeton> membre;
        auto termine = [&] {
            // No ";" ends an access label, so its two tokens sit in front of the next member and
            // have to be removed before its first word is examined.
            while (membre.size() >= 2 && (membre[0].valeur == "public" || membre[0].valeur == "private" ||
                                          membre[0].valeur == "protected") && membre[1].valeur == ":")
                membre.erase(membre.begin(), membre.begin() + 2);
            if (membre.empty() || kPasDesMembres.count(membre[0].valeur))
                return membre.clear();
            std::string nom;
            bool texte = false, methode = false, apresEgal = false;
            for (size_t m = 0; m < membre.size(); ++m) {
                const std::string& v = membre[m].valeur;
                // What follows "=" is a default value; its identifiers must not replace the
                // member's name.
                if (v == "=")
                    apresEgal = true;
                if (apresEgal)
                    continue;
                if (v == "(" && (m + 1 >= membre.size() || membre[m + 1].valeur != "*"))
                    methode = true;
                if (v == "char")
                    texte = true;
                if (membre[m].sorte == Jeton::kIdentifiant)
                    nom = v;
            }
            // A method fills no place in an initialiser and leaves the position as it is. Other
            // members advance it, and just those with "char" in their declaration are recorded.
            if (!methode) {
                if (texte)
                    champs[nom] = position;
                ++position;
            }
            membre.clear();
        };
        const size_t fin = Fermante(j, k + 2);
        for (size_t m = k + 3; m < fin; ++m) {
            if (j[m].valeur == "{") {
                // A method's body ends the method; a member's "{…}" initialiser is skipped.
                const bool corps = !membre.empty() && membre.back().valeur != "=" &&
                                   std::any_of(membre.begin(), membre.end(), [](const Jeton& x) { return x.valeur == ")"; });
                // Jumps to the closing brace, so a ";" inside a body or a nested struct does not
                // cut the outer member. The outer loop still visits those tokens and finds the
                // nested struct by itself.
                m = Fermante(j, m);
                if (corps)
                    membre.clear();
            } else if (j[m].valeur == ";") {
                termine();
            } else {
                membre.push_back(j[m]);
            }
        }
        // Recorded even when no text member was found; the caller leaves such types out when it
        // looks for tables.
        structures[j[k + 1].valeur] = champs;
    }
    return structures;
}

// The rows of the brace tables of each struct type ("const Ligne kLignes[] = {{…}, {…}}"), each row
// its fields.
using Ligne = std::vector<std::vector<Jeton>>;

std::map<std::string, std::vector<Ligne>> TablesDeStructures(const std::vector<Jeton>& j,
                                                             const std::set<std::string>& types) {
    std::map<std::string, std::vector<Ligne>> tables;
    for (size_t k = 0; k + 2 < j.size(); ++k) {
        // The last part is compared, so a table declared with a qualified type is found too.
        const std::string type = DernierNom(j[k].valeur);
        if (j[k].sorte != Jeton::kIdentifiant || !types.count(type))
            continue;
        // Up to the table's brace: its name, "[]", "= ", or the end of "std::array<Type, 13>".
        size_t m = k + 1;
        // A name must stand between the type and the brace. This excludes the definition "struct
        // Ligne {" and a temporary "Ligne{…}".
        bool nomme = false;
        // The search gives up after a few tokens, or at a sign that shows this is not an
        // initialised variable. In "Ligne kLignes[] = {" the brace is five tokens after the type.
        while (m < j.size() && m < k + 10 && j[m].valeur != "{" && j[m].valeur != ";" && j[m].valeur != "(" &&
               j[m].valeur != ")") {
            nomme = nomme || j[m].sorte == Jeton::kIdentifiant;
            ++m;
        }
        if (!nomme || m >= j.size() || j[m].valeur != "{")
            continue;
        if (m + 2 < j.size() && j[m + 1].valeur == "{" && j[m + 2].valeur == "{")
            ++m; // std::array's own braces
        // Elements that do not start with a brace are not rows, so a lone struct such as "Ligne l
        // = {1, "a"}" adds none. Each row is split again from its own brace, at index 0 of the
        // element.
        for (const auto& element : Arguments(j, m))
            if (!element.empty() && element.front().valeur == "{")
                tables[type].push_back(Arguments(element, 0));
    }
    return tables;
}

// Tables of texts: "const char* kNoms[] = {"…", "…"}".
std::map<std::string, std::vector<std::string>> TablesDeTextes(const std::vector<Jeton>& j) {
    std::map<std::string, std::vector<std::string>> tables;
    for (size_t k = 0; k + 2 < j.size(); ++k) {
        if (j[k].sorte != Jeton::kIdentifiant)
            continue;
        size_t m = k + 1;
        // Any size between the brackets is accepted, as Fermante skips whatever they hold.
        if (j[m].valeur == "[")
            m = Fermante(j, m) + 1;
        if (m < j.size() && j[m].valeur == "=")
            ++m;
        // m still at k + 1 means there was neither "[…]" nor "=" after the name, so the brace
        // opens something other than an initialiser.
        if (m == k + 1 || m >= j.size() || j[m].valeur != "{")
            continue;
        std::vector<std::string> textes;
        for (const auto& element : Arguments(j, m)) {
            std::string texte;
            if (!Litteral(element, texte))
                break;
            textes.push_back(texte);
        }
        // The loop stops at the first element that is not a literal, which makes the counts
        // differ. A table mixing texts and other values is thus dropped whole instead of being
        // read in part.
        if (!textes.empty() && textes.size() == Arguments(j, m).size())
            tables[DernierNom(j[k].valeur)] = textes;
    }
    return tables;
}

// What one file contributes, worked out once from its tokens. The later steps refer to these
// records by address.
struct FichierSource {
    fs::path relatif;
    std::vector<Jeton> jetons;
    std::map<std::string, std::string> constantes;
    // Paths as written between quotes. Inclusions in angle brackets are cut into other tokens and
    // do not appear here.
    std::vector<std::string> inclusions;
    std::map<std::string, ChampsTexte> structures;
    std::map<std::string, std::vector<std::string>> tablesDeTextes;
};

} // namespace

namespace {

// The branches of "condition ? a : b", else the argument itself.
std::vector<std::vector<Jeton>> Branches(const std::vector<Jeton>& argument) {
    // The depth keeps a "?" inside a nested call from splitting the outer argument. For n > 1 ?
    // "a" : "b" the result is the two literals; the condition is dropped because its strings are
    // not what the call receives.
    int profondeur = 0;
    for (size_t k = 0; k < argument.size(); ++k) {
        const std::string& v = argument[k].valeur;
        if (argument[k].sorte != Jeton::kPonctuation)
            continue;
        if (v == "(" || v == "[" || v == "{")
            ++profondeur;
        else if (v == ")" || v == "]" || v == "}")
            --profondeur;
        else if (v == "?" && profondeur == 0) {
            for (size_t m = k + 1; m < argument.size(); ++m)
                if (argument[m].valeur == ":" && argument[m].sorte == Jeton::kPonctuation)
                    return {{argument.begin() + static_cast<long>(k) + 1, argument.begin() + static_cast<long>(m)},
                            {argument.begin() + static_cast<long>(m) + 1, argument.end()}};
            return {argument};
        }
    }
    return {argument};
}

// The texts an argument can give: its literal, or both literals of "condition ? "…" : "…"".
std::vector<std::string> Litteraux(const std::vector<Jeton>& argument) {
    // All or nothing: if one branch is not a literal, the other is not reported either. textesDe,
    // by contrast, keeps the branches it can read.
    std::vector<std::string> textes;
    for (const auto& branche : Branches(argument)) {
        std::string texte;
        if (!Litteral(branche, texte))
            return {};
        textes.push_back(texte);
    }
    return textes;
}

// A function or lambda whose parameter goes to _Tr as the text.
struct Relai {
    // The last part of the name, so that qualified and unqualified calls both match it.
    std::string nom;
    size_t definition;   // token of the name in the definition
    size_t parametre;    // which parameter
    size_t parametres;   // how many, and how many without a default value
    size_t obligatoires;
    // Kept so that a context fixed inside the body can be read from this call later.
    size_t appelTr;      // token of the _Tr call in the body
    size_t parametreContexte; // the parameter that is the call's context, else npos
    std::vector<Jeton> contexteParDefaut; // its default value
};

// Recognises definitions by shape, a name, a parameter list and a body, then looks in the body for
// _Tr calls whose first argument begins with an identifier. A function gives one entry for each
// such call that passes one of its parameters, so several entries can share a name.
std::vector<Relai> Relais(const std::vector<Jeton>& j) {
    // These words can also be followed by "(…) {" without defining a function. The translation
    // calls are listed so that they are not taken for their own relays.
    static const std::set<std::string> kMotsCles = {"if", "for", "while", "switch", "catch", "return", "sizeof",
                                                    "decltype", "alignof", "static_assert", "defined", "_Tr", "_TrP"};
    std::vector<Relai> relais;
    for (size_t k = 0; k + 1 < j.size(); ++k) {
        if (j[k].sorte != Jeton::kIdentifiant || kMotsCles.count(j[k].valeur))
            continue;
        size_t ouvrante = k + 1;
        // "nom = [captures](paramètres) … {": a lambda.
        if (j[ouvrante].valeur == "=" && ouvrante + 1 < j.size() && j[ouvrante + 1].valeur == "[")
            ouvrante = Fermante(j, ouvrante + 1) + 1;
        if (ouvrante >= j.size() || j[ouvrante].valeur != "(")
            continue;
        const size_t fermante = Fermante(j, ouvrante);
        // Up to the body: qualifiers and a trailing return type, nothing else.
        size_t corps = fermante + 1;
        // A plain call stops here at its ";" or at another sign, so what reaches a brace is taken
        // for a definition. The bound keeps the search from wandering into later code.
        while (corps < j.size() && corps < fermante + 8 && j[corps].valeur != "{" &&
               (j[corps].sorte == Jeton::kIdentifiant || j[corps].valeur == "-" || j[corps].valeur == ">" ||
                j[corps].valeur == "<" || j[corps].valeur == "&" || j[corps].valeur == "*"))
            ++corps;
        if (corps >= j.size() || j[corps].valeur != "{")
            continue;
        // Template commas must not split parameters here: "std::array<std::string, 6> noms, int n"
        // is two parameters, not three.
        const auto parametres = Arguments(j, ouvrante, true);
        std::vector<std::string> noms;
        std::vector<std::vector<Jeton>> defauts;
        size_t obligatoires = 0;
        for (const auto& p : parametres) {
            std::string nom;
            bool parDefaut = false;
            defauts.emplace_back();
            for (const Jeton& x : p) {
                // The name is the last identifier before "=", which skips the type. The tokens
                // after "=" are the default value, stored at the same index as the name.
                if (parDefaut)
                    defauts.back().push_back(x);
                else if (x.valeur == "=")
                    parDefaut = true;
                else if (x.sorte == Jeton::kIdentifiant)
                    nom = x.valeur;
            }
            noms.push_back(nom);
            obligatoires += !parDefaut && !p.empty();
        }
        // Matches an argument made of just a parameter's name. An expression built on the
        // parameter gives npos, because the text would then differ from what the caller wrote.
        auto indice = [&noms](const std::vector<Jeton>& argument) {
            for (size_t p = 0; argument.size() == 1 && p < noms.size(); ++p)
                if (noms[p] == argument[0].valeur)
                    return p;
            return std::string::npos;
        };
        const size_t fin = Fermante(j, corps);
        for (size_t m = corps; m + 2 < fin; ++m) {
            if (j[m].valeur != "_Tr" || j[m + 1].valeur != "(" || j[m + 2].sorte != Jeton::kIdentifiant)
                continue;
            const auto arguments = Arguments(j, m + 1);
            const size_t p = indice(arguments[0]);
            if (p == std::string::npos)
                continue;
            // npos covers both a missing context and one that is not a parameter, such as a
            // literal. The caller tells them apart by reading the _Tr call again.
            const size_t c = arguments.size() > 1 ? indice(arguments[1]) : std::string::npos;
            relais.push_back({DernierNom(j[k].valeur), k, p, noms.size(), obligatoires, m, c,
                              c == std::string::npos ? std::vector<Jeton>() : defauts[c]});
        }
    }
    return relais;
}

} // namespace

// Works in stages that depend on each other: all files are read, then their visibility is
// computed, then the struct tables are gathered, and then the calls are searched. The result is
// not deduplicated: a text used at two places appears twice, and texts from direct calls come
// before those found through relays.
std::vector<TexteSource> LisTextesDesSources(const fs::path& racine) {
    std::vector<FichierSource> fichiers;
    for (auto it = fs::recursive_directory_iterator(racine); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relatif = fs::relative(it->path(), racine);
        if (it->is_directory()) {
            const std::string nom = relatif.filename().string();
            // Pruning here avoids walking build trees and test folders at all. The comparison with
            // filename() is true just for a folder directly under the root, so a "cmake" folder
            // deeper down is still visited.
            if (nom == "tests" || nom.front() == '.' || (relatif == relatif.filename() &&
                                                         (nom == "bench" || nom == "cmake" || nom == "Testing" ||
                                                          nom.rfind("build", 0) == 0)))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !EstLivre(relatif))
            continue;
        FichierSource f;
        f.relatif = relatif;
        f.jetons = Decoupe(LisFichier(it->path()));
        f.constantes = Constantes(f.jetons);
        f.structures = Structures(f.jetons);
        f.tablesDeTextes = TablesDeTextes(f.jetons);
        for (size_t k = 0; k + 2 < f.jetons.size(); ++k)
            if (f.jetons[k].valeur == "#" && f.jetons[k + 1].valeur == "include" &&
                f.jetons[k + 2].sorte == Jeton::kChaine)
                f.inclusions.push_back(f.jetons[k + 2].valeur);
        // The vector must stop growing after this loop: the maps below hold pointers to its
        // elements, which a reallocation would leave dangling.
        fichiers.push_back(std::move(f));
    }

    // The files an inclusion names (by the end of their path).
    auto inclus = [&](const std::string& inclusion) {
        std::vector<const FichierSource*> trouves;
        for (const auto& g : fichiers) {
            // generic_string gives "/" separators on each platform, as the inclusions are written.
            // The character before the match must be "/": "B.h" names "lib/B.h" but not
            // "lib/AB.h". If several files match, all are returned.
            const std::string chemin = g.relatif.generic_string();
            if (chemin == inclusion || (chemin.size() > inclusion.size() &&
                                        chemin.compare(chemin.size() - inclusion.size(), inclusion.size(), inclusion) == 0 &&
                                        chemin[chemin.size() - inclusion.size() - 1] == '/'))
                trouves.push_back(&g);
        }
        return trouves;
    };
    // A file and the headers it includes, and theirs.
    std::map<const FichierSource*, std::vector<const FichierSource*>> visibles;
    for (const auto& f : fichiers) {
        // The list grows while it is walked, so it is read by index. The file comes first, then
        // its direct inclusions, then theirs; lookups that stop at the first match therefore
        // prefer the nearest definition. The set vus ends cycles of inclusions.
        auto& v = visibles[&f];
        v.push_back(&f);
        std::set<const FichierSource*> vus{&f};
        for (size_t k = 0; k < v.size(); ++k)
            for (const auto& inclusion : v[k]->inclusions)
                for (const FichierSource* g : inclus(inclusion))
                    if (vus.insert(g).second)
                        v.push_back(g);
    }
    auto resous = [&](const FichierSource& f, const std::string& qualifie, std::string& valeur) {
        // The first visible file with the name wins. valeur is left untouched when nothing is
        // found.
        for (const FichierSource* g : visibles[&f])
            if (auto c = g->constantes.find(DernierNom(qualifie)); c != g->constantes.end()) {
                valeur = c->second;
                return true;
            }
        return false;
    };

    // The rows of the tables of every struct with a text member, by the file that defines the struct.
    std::set<std::string> types;
    // A type without text members can supply no text, so its tables are not worth reading.
    for (const auto& f : fichiers)
        for (const auto& [type, champs] : f.structures)
            if (!champs.empty())
                types.insert(type);
    // The defining file is part of the key so that two structs with the same name in different
    // files keep separate rows.
    std::map<std::pair<const FichierSource*, std::string>, std::vector<Ligne>> lignes;
    for (const auto& f : fichiers)
        for (auto& [type, rangees] : TablesDeStructures(f.jetons, types))
            for (const FichierSource* g : visibles[&f])
                if (g->structures.count(type)) {
                    // Rows go to the nearest visible definition of the type, and the break keeps
                    // them from being added a second time under another one.
                    auto& toutes = lignes[{g, type}];
                    toutes.insert(toutes.end(), rangees.begin(), rangees.end());
                    break;
                }

    // The texts a translation call's argument gives: literals, a table of texts ("kNoms[i]"), or a text
    // member of a struct whose tables the sources fill ("ligne.titre", "x->explication").
    auto textesDe = [&](const FichierSource& f, const std::vector<Jeton>& argument) {
        std::vector<std::string> textes;
        for (const auto& b : Branches(argument)) {
            std::string texte;
            if (Litteral(b, texte)) {
                textes.push_back(texte);
            } else if (b.size() >= 3 && b[0].sorte == Jeton::kIdentifiant && b[1].valeur == "[" &&
                       Fermante(b, 1) == b.size() - 1) {
                // The index is generally unknown here, so every text of the table counts as
                // possible.
                for (const FichierSource* g : visibles[&f])
                    if (auto t = g->tablesDeTextes.find(DernierNom(b[0].valeur)); t != g->tablesDeTextes.end()) {
                        textes.insert(textes.end(), t->second.begin(), t->second.end());
                        break;
                    }
            } else if (b.size() >= 3 && b.back().sorte == Jeton::kIdentifiant &&
                       (b[b.size() - 2].valeur == "." || b[b.size() - 2].valeur == ">")) {
                // The object's type is not known from the tokens, so the member's name decides:
                // each visible struct with a text member of that name supplies its rows. This can
                // add texts from an unrelated struct that uses the same name.
                for (const FichierSource* g : visibles[&f])
                    for (const auto& [type, champs] : g->structures) {
                        const auto champ = champs.find(b.back().valeur);
                        if (champ == champs.end())
                            continue;
                        // A row can name its fields: ".titre = "…"" is the tokens ".", "titre",
                        // "=", then the value from index 3.
                        for (const Ligne& ligne : lignes[{g, type}]) {
                            std::vector<Jeton> valeur;
                            for (const auto& element : ligne)
                                if (element.size() > 3 && element[0].valeur == "." && element[2].valeur == "=") {
                                    if (element[1].valeur == champ->first)
                                        valeur.assign(element.begin() + 3, element.end());
                                }
                            // Position is used when the row does not start with a named field. A
                            // row shorter than the struct leaves its last members out, hence the
                            // bound: position 2 in a row of two fields gives nothing.
                            if (valeur.empty() && champ->second < ligne.size() &&
                                !(ligne[0].size() > 1 && ligne[0][0].valeur == "."))
                                valeur = ligne[champ->second];
                            // A field such as nullptr is not a literal and adds no text.
                            if (Litteral(valeur, texte))
                                textes.push_back(texte);
                        }
                    }
            }
        }
        return textes;
    };

    // The context argument of a call into t.contexte: false when the call computes it.
    auto contexteDe = [&](const FichierSource& f, const std::vector<std::vector<Jeton>>& arguments, size_t indice,
                          TexteSource& t) {
        t.contexte.clear();
        // A missing argument leaves the context empty, which is a valid call without context.
        if (arguments.size() <= indice || Litteral(arguments[indice], t.contexte))
            return true;
        const auto& a = arguments[indice];
        if (a.size() != 1 || a[0].sorte != Jeton::kIdentifiant)
            return false;
        // A name that no visible file defines still returns true, with the error noted, so the
        // text stays in the result. Returning false would make the caller drop it silently.
        if (a[0].valeur != "nullptr" && !resous(f, a[0].valeur, t.contexte))
            t.erreur = "unresolved context";
        return true;
    };

    std::vector<TexteSource> textes;
    for (const auto& f : fichiers) {
        const auto& j = f.jetons;
        for (size_t k = 0; k + 1 < j.size(); ++k) {
            static const std::set<std::string> kAppels = {"_Tr", "_TrP", "_TrD", "_TrDP"};
            if (j[k].sorte != Jeton::kIdentifiant || !kAppels.count(j[k].valeur) || j[k + 1].valeur != "(")
                continue;
            const bool pluriel = j[k].valeur.back() == 'P';
            // The calls in an explicit domain name it first.
            const size_t d = j[k].valeur.find('D') != std::string::npos ? 1 : 0;
            const auto arguments = Arguments(j, k + 1);
            if (arguments.size() <= d)
                continue;
            TexteSource t;
            t.fichier = f.relatif.generic_string();
            t.ligne = j[k].ligne;
            t.estPluriel = pluriel;
            // The domain may be a literal or a constant visible from this file; anything else
            // marks the record without dropping it.
            if (d == 1 && !Litteral(arguments[0], t.domaine) &&
                (arguments[0].size() != 1 || !resous(f, arguments[0][0].valeur, t.domaine)))
                t.erreur = "unresolved domain";
            const auto textesPossibles = textesDe(f, arguments[d]);
            // Nothing readable means a computed text. The declarations of these functions also end
            // here, since their parameters are neither literals nor table accesses.
            if (textesPossibles.empty())
                continue;
            if (pluriel && (arguments.size() < d + 2 || !Litteral(arguments[d + 1], t.pluriel)))
                continue;
            // A context computed by the call is left out, as a computed text is.
            if (!contexteDe(f, arguments, (pluriel ? 3 : 1) + d, t))
                continue;
            // One call can give several texts, from a conditional or a table; they share its line,
            // context and domain.
            for (const auto& texte : textesPossibles) {
                t.texte = texte;
                textes.push_back(t);
            }
        }
    }

    // One step further: a function or lambda that passes one of its parameters to _Tr gives the texts
    // its callers write as literals ("TempsSimple(c, "Passé simple", …)", "_TrQ("Fermer")"): callers
    // in its own file, or in the files that see a header declaring it.
    for (const auto& d : fichiers) {
        for (const Relai& r : Relais(d.jetons)) {
            TexteSource modele;
            // A context written inside the body is the same for all callers, so it is resolved
            // once, from the file that defines the relay. If it is computed there, the relay is
            // skipped.
            if (r.parametreContexte == std::string::npos &&
                !contexteDe(d, Arguments(d.jetons, r.appelTr + 1), 1, modele))
                continue;
            std::set<const FichierSource*> declarants;
            // A visible file that merely mentions the name counts as declaring it. When there is
            // none, as for a local lambda, the search stays within the defining file.
            for (const FichierSource* g : visibles[&d])
                if (g != &d && std::any_of(g->jetons.begin(), g->jetons.end(), [&r](const Jeton& x) {
                        return x.sorte == Jeton::kIdentifiant && DernierNom(x.valeur) == r.nom;
                    }))
                    declarants.insert(g);
            for (const auto& f : fichiers) {
                if (&f != &d && std::none_of(visibles[&f].begin(), visibles[&f].end(),
                                             [&](const FichierSource* g) { return declarants.count(g) > 0; }))
                    continue;
                const auto& j = f.jetons;
                for (size_t k = 0; k + 1 < j.size(); ++k) {
                    // The definition has the same shape as a call and must not be read as one.
                    if ((&f == &d && k == r.definition) || j[k].sorte != Jeton::kIdentifiant ||
                        DernierNom(j[k].valeur) != r.nom || j[k + 1].valeur != "(")
                        continue;
                    const auto appel = Arguments(j, k + 1);
                    // Arguments gives one empty argument for "f()", which has to count as zero.
                    const size_t n = appel.size() == 1 && appel[0].empty() ? 0 : appel.size();
                    // Rejects calls that cannot reach the text parameter or have too many
                    // arguments, which filters some other functions of the same name. For
                    // parameter 1 of 3, calls with 2 or 3 arguments pass.
                    if (n <= r.parametre || n > r.parametres)
                        continue;
                    TexteSource t = modele;
                    t.fichier = f.relatif.generic_string();
                    t.ligne = j[k].ligne;
                    // The context the caller gives, or the parameter's default (none when the default
                    // is only in a declaration).
                    if (r.parametreContexte != std::string::npos) {
                        const std::vector<Jeton>& contexte =
                            n > r.parametreContexte ? appel[r.parametreContexte] : r.contexteParDefaut;
                        // Resolved from the caller's file, where a constant given as the context
                        // has to be visible.
                        if (!contexte.empty() && !contexteDe(f, {contexte}, 0, t))
                            continue;
                    }
                    // Just literals are taken, so a caller that passes on its own parameter adds
                    // nothing and chains of relays are not followed. A declaration of the relay
                    // matches the call pattern too, but gives no literal.
                    for (const auto& texte : Litteraux(appel[r.parametre])) {
                        t.texte = texte;
                        textes.push_back(t);
                    }
                }
            }
        }
    }
    return textes;
}

} // namespace essai_traductions

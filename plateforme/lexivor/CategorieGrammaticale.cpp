// Category texts from the morphological fields of the French dictionary ("po:nom is:fem is:pl",
// "po:v1_it_q__a po:ipre po:3sg" …): the part of speech, then for verbs the moods and tenses, the
// gender and number, and the persons. Codes this table does not know are left out rather than
// shown raw.

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lexivor {

namespace {

using R = InterfaceAnalex_MotResultat;

// One row per value of a "po:" or "is:" field, compared whole, so "loc.adv" doesn't match "adv". A
// `drapeau` of 0 gives the word a text without raising a flag.
struct NomNature {
    std::string_view code;
    const char* texte;
    std::uint32_t drapeau;
};

// First names and surnames raise the same flag as other proper nouns, and only their texts tell
// them apart. Numbers, affixes, punctuation and signs raise none.
const NomNature kNomsNatures[] = {
    {"nom", "nom", R::kMotNom},
    {"adj", "adjectif", R::kMotAdjectif},
    {"npr", "nom propre", R::kMotNomPropre},
    {"prn", "prénom", R::kMotNomPropre},
    {"patr", "patronyme", R::kMotNomPropre},
    {"adv", "adverbe", R::kMotAdverbe},
    {"advint", "adverbe interrogatif", R::kMotAdverbe},
    {"negadv", "adverbe de négation", R::kMotAdverbe},
    {"interj", "interjection", R::kMotInterjection},
    {"prep", "préposition", R::kMotGrammatical},
    {"prepv", "préposition", R::kMotGrammatical},
    {"det", "déterminant", R::kMotGrammatical},
    {"detpos", "déterminant possessif", R::kMotGrammatical},
    {"detind", "déterminant indéfini", R::kMotGrammatical},
    {"detdem", "déterminant démonstratif", R::kMotGrammatical},
    {"detneg", "déterminant négatif", R::kMotGrammatical},
    {"detex", "déterminant exclamatif", R::kMotGrammatical},
    {"prodem", "pronom démonstratif", R::kMotGrammatical},
    {"proind", "pronom indéfini", R::kMotGrammatical},
    {"prorel", "pronom relatif", R::kMotGrammatical},
    {"proint", "pronom interrogatif", R::kMotGrammatical},
    {"proneg", "pronom négatif", R::kMotGrammatical},
    {"proadv", "pronom adverbial", R::kMotGrammatical},
    {"properobj", "pronom personnel", R::kMotGrammatical},
    {"propersuj", "pronom personnel", R::kMotGrammatical},
    {"1pe", "pronom personnel", R::kMotGrammatical},
    {"2pe", "pronom personnel", R::kMotGrammatical},
    {"3pe", "pronom personnel", R::kMotGrammatical},
    {"cj", "conjonction", R::kMotGrammatical},
    {"cjco", "conjonction de coordination", R::kMotGrammatical},
    {"cjsub", "conjonction de subordination", R::kMotGrammatical},
    {"mg", "mot grammatical", R::kMotGrammatical},
    {"loc.adv", "locution adverbiale", R::kMotAdverbe},
    {"loc.adj", "locution adjectivale", R::kMotAdjectif},
    {"loc.prep", "locution prépositive", R::kMotGrammatical},
    {"loc.prepv", "locution prépositive", R::kMotGrammatical},
    {"loc.nom", "locution nominale", R::kMotNom},
    {"loc.cj", "locution conjonctive", R::kMotGrammatical},
    {"loc.cjsub", "locution conjonctive", R::kMotGrammatical},
    {"loc.verb", "locution verbale", R::kMotVerbe},
    {"loc.interj", "locution interjective", R::kMotInterjection},
    {"nb", "nombre", 0},
    {"nbro", "nombre romain", 0},
    {"titr", "titre", R::kMotNom},
    {"pfx", "préfixe", 0},
    {"sfx", "suffixe", 0},
    {"preverb", "préverbe", 0},
    {"ponc", "ponctuation", 0},
    {"sign", "signe", 0},
};

// There is no flag here: a mood marks the word as a verb through the test that follows the loop in
// DonneTexteCategorie.
struct Forme {
    std::string_view code;
    const char* texte;
};

const Forme kModes[] = {
    {"infi", "infinitif"},
    {"ppre", "participe présent"},
    {"ppas", "participe passé"},
    {"ipre", "indicatif présent"},
    {"iimp", "indicatif imparfait"},
    {"ipsi", "passé simple"},
    {"ifut", "futur"},
    {"cond", "conditionnel présent"},
    {"spre", "subjonctif présent"},
    {"simp", "subjonctif imparfait"},
    {"impe", "impératif présent"},
};

// Person codes: rank and number ("1isg" and "1jsg" are first-person forms of inverted questions).
struct NomPersonne {
    std::string_view code;
    const char* rang;
    // Chooses which of the two rank lists gets `rang`, since singular and plural persons are
    // worded separately.
    bool pluriel;
};

const NomPersonne kNomsPersonnes[] = {
    {"1sg", "1re", false}, {"1isg", "1re", false}, {"1jsg", "1re", false}, {"2sg", "2e", false},
    {"3sg", "3e", false},  {"1pl", "1re", true},   {"2pl", "2e", true},    {"3pl", "3e", true},
};

// Texts stay in the order the fields give them, which is the order shown to the reader. The
// pointers are stored without a copy, so they must outlive the list; the literals passed here do.
void AjouteUnique(std::vector<const char*>& liste, const char* texte) {
    if (std::find(liste.begin(), liste.end(), texte) == liste.end())
        liste.push_back(texte);
}

// An empty list gives an empty string; "1re" and "3e" with " ou " give "1re ou 3e".
std::string Joins(const std::vector<const char*>& liste, const char* separateur) {
    std::string texte;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (i > 0)
            texte += separateur;
        texte += liste[i];
    }
    return texte;
}

} // namespace

// Gathers what the fields say into lists and booleans, then words them in a fixed order. Flags are
// added to `drapeaux` and none is cleared, so the caller must set its starting value. For example
// "po:v1_it_q__a po:ipre po:3sg" gives "verbe, indicatif présent, 3e personne du singulier".
UniChaine DonneTexteCategorie(std::string_view morphologie, std::uint32_t& drapeaux) {
    std::vector<const char*> natures, modes, rangsSingulier, rangsPluriel;
    bool masculin = false, feminin = false, epicene = false, singulier = false, pluriel = false,
         invariable = false;

    for (std::string_view champ : detail::DecoupeChamps(morphologie)) {
        // Two letters, a colon and at least one character of value; the size is tested first so
        // that `champ[2]` exists.
        if (champ.size() < 4 || champ[2] != ':')
            continue;
        const std::string_view clef = champ.substr(0, 2);
        const std::string_view valeur = champ.substr(3);
        if (clef != "po" && clef != "is")
            continue;
        // Verb codes carry more after the digit ("v1_it_q__a"), so they are recognised by their
        // first two characters and not looked up in the tables.
        if (valeur.size() >= 2 && valeur[0] == 'v' && valeur[1] >= '0' && valeur[1] <= '9') {
            AjouteUnique(natures, "verbe");
            drapeaux |= R::kMotVerbe;
            continue;
        }
        bool connu = false;
        for (const NomNature& n : kNomsNatures)
            if (n.code == valeur) {
                AjouteUnique(natures, n.texte);
                drapeaux |= n.drapeau;
                connu = true;
            }
        for (const Forme& m : kModes)
            if (m.code == valeur) {
                AjouteUnique(modes, m.texte);
                connu = true;
            }
        for (const NomPersonne& p : kNomsPersonnes)
            if (p.code == valeur) {
                AjouteUnique(p.pluriel ? rangsPluriel : rangsSingulier, p.rang);
                connu = true;
            }
        if (connu)
            continue;
        // `|=` keeps what an earlier field set: "is:mas" followed by "is:sg" leaves both true.
        masculin |= valeur == "mas";
        feminin |= valeur == "fem";
        epicene |= valeur == "epi";
        singulier |= valeur == "sg";
        pluriel |= valeur == "pl";
        invariable |= valeur == "inv";
    }
    // A mood may come without a verb code: "po:adj po:ppas" becomes "verbe ou adjectif, participe
    // passé". The string_view makes the search compare characters rather than addresses.
    if (!modes.empty() &&
        std::find(natures.begin(), natures.end(), std::string_view("verbe")) == natures.end()) {
        natures.insert(natures.begin(), "verbe");
        drapeaux |= R::kMotVerbe;
    }

    // Gender, number and invariability come out in this order whatever the order of the fields.
    // The comma operator puts the text and its flag under the same unbraced `if`.
    std::vector<const char*> accord;
    if (masculin)
        accord.push_back("masculin"), drapeaux |= R::kMotMasculin;
    if (feminin)
        accord.push_back("féminin"), drapeaux |= R::kMotFeminin;
    if (epicene)
        accord.push_back("épicène"), drapeaux |= R::kMotEpicene;
    if (singulier)
        accord.push_back("singulier"), drapeaux |= R::kMotSingulier;
    if (pluriel)
        accord.push_back("pluriel"), drapeaux |= R::kMotPluriel;
    if (invariable)
        accord.push_back("invariable"), drapeaux |= R::kMotInvariable;

    std::string texte = Joins(natures, " ou ");
    // Moods imply at least one part of speech, thanks to the insertion above, so this comma always
    // has text before it.
    if (!modes.empty())
        texte += ", " + Joins(modes, " ou ");
    // With agreement fields alone, "is:fem is:pl", the text is still empty and no leading space is
    // added: "féminin pluriel".
    if (!accord.empty())
        texte += (texte.empty() ? "" : " ") + Joins(accord, " ");
    // At most two entries, singular then plural. "po:1sg po:3sg" makes one, "1re ou 3e personne du
    // singulier"; "po:2sg po:2pl" makes two, joined by " ou " below.
    std::vector<std::string> personnes;
    if (!rangsSingulier.empty())
        personnes.push_back(Joins(rangsSingulier, " ou ") + " personne du singulier");
    if (!rangsPluriel.empty())
        personnes.push_back(Joins(rangsPluriel, " ou ") + " personne du pluriel");
    for (std::size_t i = 0; i < personnes.size(); ++i)
        texte += (i == 0 ? ", " : " ou ") + personnes[i];
    // The literals of the tables hold accented letters and must therefore be compiled as UTF-8.
    return UniChaine::DepuisUTF8(texte);
}

// The first "st:" field with a value wins; one left empty is passed over, and without any the
// lemma is `racine`. The result is a copy, so it doesn't depend on the life of either argument.
std::string DonneLemme(std::string_view morphologie, std::string_view racine) {
    for (std::string_view champ : detail::DecoupeChamps(morphologie))
        if (champ.size() > 3 && champ.substr(0, 3) == "st:")
            return std::string(champ.substr(3));
    return std::string(racine);
}

} // namespace lexivor

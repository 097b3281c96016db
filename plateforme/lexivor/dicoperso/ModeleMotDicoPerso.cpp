/*
 * Infers a category, traits and inflected forms from a bare form, and converts categories,
 * inflection types and language masks to and from their codes. Infere sends English to the lexicon
 * and its rules; French goes to the morphological index, which tries the word's own entry, then
 * the capital letter, then a known word of the same ending. Both paths collect forms through
 * AjouteForme and sort them by type. The tables are constant and no function keeps state between
 * calls.
 */
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"

#include "lexivor/IndexMorphologique.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/Regles.h"
#include "lexivor/TextesOuvrages.h"

#include <algorithm>

namespace lexivor::dicoperso {

namespace {

// Both codes lead to one number, so "nom" and "noun" give 1 and a stored code can be read without
// knowing its language.
struct CodeCateg {
    int numero;
    const char* francais;
    const char* anglais;
};
constexpr CodeCateg kCodes[] = {{1, "nom", "noun"},        {2, "nomPropre", "properNoun"}, {3, "adjectif", "adjective"},
                                {4, "verbe", "verb"},      {5, "adverbe", "adverb"},       {6, "sigle", "acronym"},
                                {7, "interjection", "interjection"}, {8, "autre", "other"}};

struct CodeFlex {
    int type;
    const char* code;
};
constexpr CodeFlex kFlexions[] = {{1, "msg"}, {2, "mpl"}, {3, "fsg"}, {4, "fpl"},  {5, "ppas"}, {6, "ppre"},
                                  {10, "pl"}, {11, "3sg"}, {12, "past"}, {13, "pp"}, {14, "ing"}, {15, "comp"},
                                  {16, "sup"}};

// A French word the dictionary does not know takes the forms of a known word of the same ending
// (longest ending first); the forms themselves come from that word's affix rules.
struct Modele {
    // Also cut from the model word to leave the stem its forms share, so mot must end with fin.
    const char* fin;
    const char* mot;
    int categorie;
};
// Scanned in order, so "ier" must stand before "er": an unknown word in "ier" then follows
// "fermier" as a noun, not "chanter" as a verb. The empty ending fits every form and would hide
// any row placed after it.
constexpr Modele kModelesFrancais[] = {
    {"ement", "rapidement", 5}, {"euse", "chanteuse", 1}, {"ique", "logique", 3}, {"eau", "bateau", 1},
    {"eur", "chanteur", 1},     {"ier", "fermier", 1},    {"ien", "musicien", 1}, {"eux", "heureux", 3},
    {"er", "chanter", 4},       {"al", "cheval", 1},      {"if", "actif", 3},     {"s", "souris", 1},
    {"x", "prix", 1},           {"z", "nez", 1},          {"", "mot", 1},
};

bool Contient(std::string_view texte, std::string_view champ) { return texte.find(champ) != std::string_view::npos; }

// Several tags may be present, so the order decides: a wanted noun or adjective, then verb, noun,
// adjective, proper noun, adverb, interjection. With voulue 0, an analysis with both "po:nom" and
// "po:adj" gives 1.
int CategorieDeMorphologie(std::string_view m, int voulue) {
    const bool nom = Contient(m, "po:nom"), adj = Contient(m, "po:adj");
    if (voulue == 1 && nom) return 1;
    if (voulue == 3 && adj) return 3;
    if (Contient(m, "po:v")) return 4;
    if (nom) return 1;
    if (adj) return 3;
    if (Contient(m, "po:npr") || Contient(m, "po:prn")) return 2;
    if (Contient(m, "po:adv")) return 5;
    if (Contient(m, "po:interj")) return 7;
    return 0;
}

// The type of a form from its analysis (0: not one the panels show).
int TypeDeMorphologie(std::string_view m, int categorie) {
    if (categorie == 4) {
        // A participle tagged feminine or plural is passed over, so type 5 stands for the
        // masculine singular alone.
        if (Contient(m, "ppas") && !Contient(m, "is:fem") && !Contient(m, "is:pl")) return 5;
        if (Contient(m, "ppre")) return 6;
        return 0;
    }
    if (categorie != 1 && categorie != 3) return 0;
    const bool fem = Contient(m, "is:fem"), pl = Contient(m, "is:pl");
    // A form with neither tag counts as masculine singular, type 1; both tags together give 4.
    return fem ? (pl ? 4 : 3) : (pl ? 2 : 1);
}

// The entry whose root is the word (its own singular may come through an empty rule); 0 when none.
std::uint32_t EntreePropre(const IndexMorphologique& index, std::string_view forme, std::string* morphologie) {
    // A form may also be an inflection of another word: "souris" read under "sourire" has another
    // root and is passed over, while its own entry counts.
    for (const auto& a : index.Analyse(forme))
        if (!a.parPrefixe && a.racine == forme) {
            if (morphologie) *morphologie = a.morphologie;
            return a.numeroEntree;
        }
    return 0;
}

// Keeps one form for each type and one type for each spelling, the first to arrive winning: after
// "chevaux" as type 2, neither another type 2 nor "chevaux" under another type gets in. The order
// of the calls therefore chooses between variants.
void AjouteForme(Inference& r, std::string forme, int type, std::string_view propre) {
    if (type == 0 || forme.empty() || forme == propre) return;
    for (const auto& f : r.formes)
        if (f.type == type || f.forme == forme) return;
    r.formes.push_back({std::move(forme), type});
}

void Trie(Inference& r) {
    std::stable_sort(r.formes.begin(), r.formes.end(), [](const auto& a, const auto& b) { return a.type < b.type; });
}

// Reads r.categorie, so the category must be set before the call. Feminine wins when both tags are
// there; with neither, the noun gets no gender trait.
void TraitsGenre(Inference& r, const std::string& morphologie) {
    if (r.categorie != 1) return;
    if (Contient(morphologie, "is:fem")) r.traits.push_back(2);
    else if (Contient(morphologie, "is:mas")) r.traits.push_back(1);
}

// The Littré writes the pronunciation of a word whose h is aspirated with its h ("(ha-ri-co)",
// "(hé-rô)") and drops a mute one ("(o-m')", "(ô-tel)"): the first article that gives one decides.
// The engine's list of aspirated words covers what it lacks or does not write ("huit": "(ui)").
bool HAspireDeLaForme(std::string_view forme) {
    if (forme.empty() || (forme[0] != 'h' && forme[0] != 'H'))
        return false;
    const UniChaine bas = UniChaine::DepuisUTF8(std::string(forme)).Minuscules();
    if (detail::EstHAspire(bas.Vue()))
        return true;
    const auto littre = DonneLittre();
    if (!littre || !littre->EstActif())
        return false;
    // The byte after this opening is the first of the pronunciation: "h" for "(ha-ri-co)", so
    // aspirated; the first byte of "ô" for "(ô-tel)", so mute.
    constexpr std::string_view kOuverture = "<i><small>(";
    for (const ArticleBrut& a : littre->ArticlesBruts(forme)) {
        const std::size_t debut = a.texte.find(kOuverture);
        // The pronunciation opens the article; a later parenthesis is not one.
        if (debut == std::string::npos || debut > 16)
            continue;
        const char premiere = a.texte.size() > debut + kOuverture.size() ? a.texte[debut + kOuverture.size()] : 0;
        return premiere == 'h' || premiere == 'H';
    }
    return false;
}

Inference InfereFrancais(std::string_view forme, int voulue) {
    Inference r;
    const auto module = DonneModule(kFrancais);
    const bool majuscule = !forme.empty() && forme[0] >= 'A' && forme[0] <= 'Z';
    if (!module) {
        // Without the module there are no affix rules to borrow, so the result is a category
        // alone, with no trait or form.
        r.categorie = voulue ? voulue : majuscule ? 2 : 1;
        return r;
    }
    const IndexMorphologique& index = module->DonneIndexMorphologique();
    std::string morphologie;
    // Tried before the capital letter, so a capitalised word that the dictionary holds keeps its
    // own category.
    if (const std::uint32_t entree = EntreePropre(index, forme, &morphologie)) {
        r.categorie = voulue ? voulue : CategorieDeMorphologie(morphologie, 0);
        // 0 would tell the caller that nothing was inferred, though an entry was found.
        if (r.categorie == 0) r.categorie = 8;
        TraitsGenre(r, morphologie);
        for (const auto& f : index.DonneFormes(entree))
            AjouteForme(r, f.forme, TypeDeMorphologie(f.morphologie, r.categorie), forme);
        Trie(r);
        return r;
    }
    if (majuscule && voulue == 0) {
        r.categorie = 2;
        r.traits.push_back(5);
        return r;
    }
    for (const Modele& m : kModelesFrancais) {
        const std::string_view fin(m.fin);
        // The stem must not be empty: a form equal to the ending itself goes on to the later rows,
        // down to the empty ending.
        if (!forme.ends_with(fin) || forme.size() <= fin.size()) continue;
        // A wanted adjective may follow a noun model, since both categories read their forms with
        // the same types; "chanteur" can thus serve an adjective in "eur".
        if (voulue && voulue != m.categorie && !(voulue == 3 && m.categorie == 1)) continue;
        std::string morphoModele;
        const std::uint32_t entree = EntreePropre(index, m.mot, &morphoModele);
        if (!entree) continue;
        const std::string_view mot(m.mot);
        // For "zorgal" with the model "cheval", the stems are "zorg" and "chev"; the model form
        // "chevaux" loses "chev" and becomes "zorgaux". A model form that does not start with the
        // model's stem cannot be rewritten and is left out.
        const std::string_view radicalModele = mot.substr(0, mot.size() - fin.size());
        const std::string_view radical = forme.substr(0, forme.size() - fin.size());
        r.categorie = voulue ? voulue : m.categorie;
        TraitsGenre(r, morphoModele);
        for (const auto& f : index.DonneFormes(entree))
            if (std::string_view(f.forme).starts_with(radicalModele))
                AjouteForme(r, std::string(radical) + f.forme.substr(radicalModele.size()),
                            TypeDeMorphologie(f.morphologie, r.categorie), forme);
        Trie(r);
        return r;
    }
    // Reached when no model has the wanted category, as for 6, or when no fitting model word is in
    // the dictionary.
    r.categorie = voulue ? voulue : 1;
    return r;
}

Inference InfereAnglais(std::string_view forme, int voulue) {
    Inference r;
    const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
    const MasquePenn etiquettes = lexique ? lexique->Etiquettes(forme) : 0;
    const bool majuscule = !forme.empty() && forme[0] >= 'A' && forme[0] <= 'Z';
    int categorie = voulue;
    if (!categorie) {
        // The order settles forms with several tags: one tagged both NN and VB becomes a noun, and
        // a capital letter counts only after the noun, verb and adjective tags.
        if (etiquettes & (Bit(kNN) | Bit(kNNS))) categorie = 1;
        else if (etiquettes & (Bit(kVB) | Bit(kVBP))) categorie = 4;
        else if (etiquettes & Bit(kJJ)) categorie = 3;
        else if (etiquettes & (Bit(kNNP) | Bit(kNNPS)) || majuscule) categorie = 2;
        else if (etiquettes & Bit(kRB)) categorie = 5;
        else if (etiquettes & Bit(kUH)) categorie = 7;
        else if (forme.ends_with("ly")) categorie = 5;
        else categorie = 1;
    }
    r.categorie = categorie;
    if (categorie == 1) {
        std::optional<std::string> pluriel = lexique ? lexique->Pluriel(forme) : std::nullopt;
        // A regular plural is spelled like the third person ("boxes"), so that rule serves when
        // the lexicon gives none.
        AjouteForme(r, pluriel ? *pluriel : LexiqueAnglais::RegleTroisiemePersonne(forme), 10, forme);
        r.traits.push_back(6);
    } else if (categorie == 2) {
        r.traits.push_back(5);
    } else if (categorie == 4) {
        const auto parties = LexiqueAnglais::DonnePartiesVerbe(forme, lexique);
        AjouteForme(r, parties.troisieme, 11, forme);
        if (!parties.passes.empty()) AjouteForme(r, parties.passes.front(), 12, forme);
        // For "walk" the participle "walked" repeats the past already held as type 12, so
        // AjouteForme drops it and types 11, 12 and 14 remain.
        if (!parties.participesPasses.empty()) AjouteForme(r, parties.participesPasses.front(), 13, forme);
        AjouteForme(r, parties.participePresent, 14, forme);
    } else if (categorie == 3) {
        // Nuspell knows comparatives the lexicon lacks ("hotter", "cleverer").
        const auto degres = LexiqueAnglais::DonneDegres(forme, lexique, [](std::string_view f) {
            return EstConnuDuDictionnaire(f, kAnglais);
        });
        AjouteForme(r, degres.comparatif, 15, forme);
        AjouteForme(r, degres.superlatif, 16, forme);
    }
    Trie(r);
    return r;
}

} // namespace

int NumeroCategorie(std::string_view code) {
    for (const auto& c : kCodes)
        if (code == c.francais || code == c.anglais) return c.numero;
    return 0;
}

std::string CodeCategorie(int numero, eLangue langue) {
    for (const auto& c : kCodes)
        if (c.numero == numero) return langue == kAnglais ? c.anglais : c.francais;
    return std::string();
}

int SortePanneauPour(int categorie, eLangue langue) {
    if (langue == kAnglais)
        return categorie == 1 ? 3 : categorie == 4 ? 4 : categorie == 3 ? 5 : 0;
    return (categorie == 1 || categorie == 3) ? 1 : categorie == 4 ? 2 : 0;
}

std::string CodeFlexion(int type) {
    for (const auto& f : kFlexions)
        if (f.type == type) return f.code;
    return std::string();
}

int TypeFlexion(std::string_view code) {
    for (const auto& f : kFlexions)
        if (code == f.code) return f.type;
    return 0;
}

Inference Infere(std::string_view forme, eLangue langue, int categorieVoulue) {
    if (forme.empty()) return {};
    if (langue == kAnglais)
        return InfereAnglais(forme, categorieVoulue);
    Inference r = InfereFrancais(forme, categorieVoulue);
    // Applies to every French path, so a proper noun with an aspirated h carries trait 4 beside
    // trait 5.
    if (r.categorie != 0 && HAspireDeLaForme(forme))
        r.traits.push_back(4);
    return r;
}

// Without a running engine (tools, tests of the files) no language is refused.
bool LangueChargee(eLangue langue) { return !EstInitialisee() || DonneModule(langue) != nullptr; }

// When the lexicon is there its answer is final; the dictionary is asked only in its absence.
bool EstConnuEnAnglais(std::string_view forme) {
    const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
    return lexique ? lexique->Connait(forme) : EstConnuDuDictionnaire(forme, kAnglais);
}

bool EstConnuDuDictionnaire(std::string_view forme, eLangue langue) {
    const auto module = DonneModule(langue);
    return module && module->EstCorrect(UniChaine::DepuisUTF8(std::string(forme)));
}

} // namespace lexivor::dicoperso

namespace lexivor::dicoperso {

// The result is a view into the caller's bytes and must not outlive them.
std::string_view SansBlancs(std::string_view forme) {
    constexpr std::string_view kBlancs = " \t\r\n\v\f";
    const auto debut = forme.find_first_not_of(kBlancs);
    if (debut == std::string_view::npos) return {};
    return forme.substr(debut, forme.find_last_not_of(kBlancs) - debut + 1);
}

// The first defect found is the one returned. Spaces inside a form are accepted ("pomme de
// terre"), but an inner tab is a control character.
DefautForme VerifieForme(std::string_view forme) {
    if (SansBlancs(forme).empty()) return kFormeVide;
    if (SansBlancs(forme).size() != forme.size()) return kFormeBlancs;
    // Without the cast, where char is signed, the bytes of an accented letter would be negative
    // and pass for control characters.
    for (const char c : forme)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return kFormeControle;
    std::size_t caracteres = 0;
    // Counts the bytes that do not continue a UTF-8 character: "été" has 5 bytes, 2 of them
    // continuations, so 3 characters.
    for (const char c : forme)
        caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return caracteres > kLongueurMaxForme ? kFormeTropLongue : kFormeBonne;
}

// Any mask other than 2, 4 and 6 is written "*", which MasqueDeCode reads as 1; a mask of 0
// therefore comes back as 1.
std::string CodeMasqueLangue(unsigned masque) {
    switch (masque) {
    case 2: return "fr";
    case 4: return "en";
    case 6: return "fr+en";
    default: return "*";
    }
}

unsigned MasqueDeCode(std::string_view code) {
    if (code == "fr") return 2;
    if (code == "en") return 4;
    if (code == "fr+en" || code == "en+fr") return 6;
    if (code == "*") return 1;
    return 0;
}

} // namespace lexivor::dicoperso

/*
 * Files the nouns and adjectives of French and English under classes of sense (concrete, abstract,
 * feeling, the last with a polarity) and picks the prisms that show these classes and the parts of
 * speech. English words take the class of their first WordNet sense, French ones the class on
 * which their English translations agree; a list of feeling words then overrides both, and phrases
 * in reference dictionaries settle the polarity of feelings the list leaves out. The shared table
 * is built once, kept in memory and cached on disk under a fingerprint of its source files, so a
 * change in one of them leads to a rebuild.
 */
#include "lexivor/ClassesSemantiques.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/EmpreinteFichier.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/FichierProjete.h"
#include "lexivor/DicoStarDict.h"
#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/Lexivor.h"
#include "lexivor/OutilsTexte.h"
#include "lexivor/Prisme.h"
#include "lexivor/TextesOuvrages.h"
#include "lexivor/WordNet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace lexivor {

namespace sens_detail {

// Goes into both the cache's header and the fingerprint of the sources. A change to the rules of
// filing leaves the source files as they were, so it must raise this number, or tables made by the
// old rules would still be read back.
constexpr std::uint32_t kVersionFormat = 1;
constexpr char kEntete[] = "quillane-classes-sens";

bool EstLangue(eLangue langue) {
    return langue == kFrancais || langue == kAnglais;
}

// French headwords and the words of the list pass through here before they become keys, and so
// does the written form in PrismeSens, so both sides of the search agree on case.
std::u16string EnMinuscules(std::u16string_view mot) {
    return std::u16string(UniChaine(mot).Minuscules().Vue());
}

// ---- WordNet's data lines: "offset lex_filenum ss_type w_cnt word lex_id … p_cnt ptr …"

struct LigneSynset {
    // 3 marks the top of the noun hierarchy and 12 the nouns of feeling; -1 stands until LisSynset
    // has read the field.
    int fichier = -1; // lexicographer file
    // These views, like the pointers' symbols, look into the data file's bytes: a LigneSynset must
    // not outlive the mapping it was read from.
    std::vector<std::string_view> mots;
    struct Pointeur {
        std::string_view symbole;
        std::uint32_t offset = 0;
        // First letter of the target's part of speech. It tells which data file the offset belongs
        // to, since the same offset means something else in another file.
        char nature = 0;
    };
    std::vector<Pointeur> pointeurs;
};

// The whole field must be digits of the base: "0f" in base 16 gives 15, "12a" in base 10 gives
// none. Nine decimal digits at most reach 999999999, which fits in 32 bits.
std::optional<std::uint32_t> Nombre(std::string_view s, int base) {
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    std::uint32_t n = 0;
    for (char c : s) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            return std::nullopt;
        n = n * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(v);
    }
    return n;
}

// The synset at `offset` of a data file; none for an offset that starts no line of it or a line
// without its fields (then the word it stands for is not filed).
std::optional<LigneSynset> LisSynset(std::string_view donnees, std::uint32_t offset) {
    // A line starts at offset 0 or just after a newline; an offset that falls inside a line is
    // refused rather than read from its middle.
    if (offset >= donnees.size() || (offset > 0 && donnees[offset - 1] != '\n'))
        return std::nullopt;
    std::string_view ligne = donnees.substr(offset);
    ligne = ligne.substr(0, ligne.find('\n'));
    // The gloss after '|' is free text, cut off here so that its words are not counted as fields.
    const auto champs = detail::DecoupeChamps(ligne.substr(0, ligne.find('|')));
    // A data line repeats its own offset as its first field. The comparison catches an index that
    // does not belong with this data file; an unreadable number compares unequal too.
    if (champs.size() < 4 || Nombre(champs[0], 10) != offset)
        return std::nullopt;
    LigneSynset s;
    const auto fichier = Nombre(champs[1], 10);
    // The count of words is written in hexadecimal, unlike the count of pointers below: "0a" means
    // ten words.
    const auto nombreMots = Nombre(champs[3], 16);
    if (!fichier || !nombreMots || champs[1].size() != 2)
        return std::nullopt;
    s.fichier = static_cast<int>(*fichier);
    std::size_t k = 4;
    // A word takes two fields, itself and its lex_id. With one word the loop leaves k at 6, where
    // the count of pointers stands.
    for (std::uint32_t m = 0; m < *nombreMots; ++m, k += 2) {
        if (k + 1 >= champs.size())
            return std::nullopt;
        s.mots.push_back(champs[k]);
    }
    // A line that stops after its words is still a synset, without pointers.
    if (k >= champs.size())
        return s;
    const auto nombrePointeurs = Nombre(champs[k++], 10);
    if (!nombrePointeurs)
        return std::nullopt;
    // A pointer takes four fields: symbol, offset, part of speech, source/target. A count larger
    // than the fields present ends the loop early and keeps the pointers already read.
    for (std::uint32_t p = 0; p < *nombrePointeurs && k + 3 < champs.size(); ++p, k += 4) {
        const auto cible = Nombre(champs[k + 1], 10);
        // One unreadable pointer is passed over without losing the synset; the loop still moves on
        // by four fields.
        if (!cible || champs[k + 2].empty())
            continue;
        s.pointeurs.push_back({champs[k], *cible, champs[k + 2][0]});
    }
    return s;
}

class LecteurWordNet {
public:
    explicit LecteurWordNet(const std::string& dossier) {
        monIndex = WordNet::Ouvre(UniChemin::DepuisNatif(dossier));
        // Adding a component changes the path it is called on, hence a separate copy of the folder
        // for each data file.
        UniChemin noms = UniChemin::DepuisNatif(dossier), adjectifs = noms;
        monNoms = sdd::FichierProjete(noms.AjouteComposantChemin(UniChaine("data.noun")));
        monAdjectifs = sdd::FichierProjete(adjectifs.AjouteComposantChemin(UniChaine("data.adj")));
    }
    const WordNet& Index() const { return *monIndex; }

    // Climbs from synset to hypernym for as long as the synset is in file 3, whose number says
    // nothing of the class, and answers from the first other file or from one of the two top
    // halves. The limit of 24 steps ends the climb even if the pointers form a loop.
    eClasseSens ClasseNom(std::uint32_t offset) const {
        for (int pas = 0; pas < 24; ++pas) {
            const auto s = LisSynset(monNoms.Vue(), offset);
            if (!s)
                return eClasseSens::kAucune;
            // Below the top, the file number is enough. The test must come first, as
            // ClasseFichierLexicographe gives kAucune for 3.
            if (s->fichier != 3)
                return ClasseFichierLexicographe(s->fichier);
            // The top of the hierarchy: its two halves tell, whatever the version's offsets.
            for (std::string_view mot : s->mots) {
                if (mot == "physical_entity")
                    return eClasseSens::kConcret;
                if (mot == "abstraction" || mot == "abstract_entity")
                    return eClasseSens::kAbstrait;
            }
            // "@" is a hypernym and "@i" the class of a named instance. The first one found is
            // followed, so a noun with several parents is filed by the first.
            const auto hyperonyme = std::find_if(s->pointeurs.begin(), s->pointeurs.end(), [](const auto& p) {
                return (p.symbole == "@" || p.symbole == "@i") && p.nature == 'n';
            });
            if (hyperonyme == s->pointeurs.end())
                return eClasseSens::kAucune;
            offset = hyperonyme->offset;
        }
        return eClasseSens::kAucune;
    }

    // A noun's class from its first sense; kAucune when WordNet lacks it.
    eClasseSens ClasseLemmeNom(std::string_view lemme) const {
        // A lemma WordNet lacks has entry 0, which ClasseEntreeNom turns into kAucune.
        return ClasseEntreeNom(monIndex->DonneEntree(lemme, eNatureWordNet::kNom));
    }
    // Takes the index entry itself, so that the walk over all nouns in Construis need not search
    // for each lemma again.
    eClasseSens ClasseEntreeNom(std::uint32_t entree) const {
        const auto synsets = entree ? monIndex->DonneSynsets(entree) : std::vector<std::uint32_t>{};
        if (synsets.empty())
            return eClasseSens::kAucune;
        // Most lines tell at once: the lexicographer file's two digits after the offset.
        const std::string_view donnees = monNoms.Vue();
        // WordNet puts a word's most usual sense first; the others do not count.
        const std::uint32_t o = synsets.front();
        // The offset fills bytes 0 to 7 of the line, so in "00001740 03 n" the spaces are at 8 and
        // 11 and the file number at 9 and 10. The size test comes first and covers all the reads
        // that follow.
        if (o + 12 < donnees.size() && (o == 0 || donnees[o - 1] == '\n') && donnees[o + 8] == ' ' &&
            donnees[o + 11] == ' ' && donnees[o + 9] >= '0' && donnees[o + 9] <= '9' && donnees[o + 10] >= '0' &&
            donnees[o + 10] <= '9') {
            const int fichier = (donnees[o + 9] - '0') * 10 + (donnees[o + 10] - '0');
            // File 3 is left to ClasseNom, which climbs from there; so is a line whose layout is
            // not the expected one.
            if (fichier != 3)
                return ClasseFichierLexicographe(fichier);
        }
        return ClasseNom(o);
    }

    // An adjective of feeling: its first sense points to a noun of feeling (the noun it derives from,
    // or the attribute it is a value of).
    bool EstAdjectifEmotion(std::string_view lemme) const {
        const std::uint32_t entree = monIndex->DonneEntree(lemme, eNatureWordNet::kAdjectif);
        const auto synsets = entree ? monIndex->DonneSynsets(entree) : std::vector<std::uint32_t>{};
        if (synsets.empty())
            return false;
        // As for nouns, the first sense alone decides.
        const auto s = LisSynset(monAdjectifs.Vue(), synsets.front());
        if (!s)
            return false;
        // "+" is a derivationally related form, "=" an attribute and "\" the noun an adjective
        // pertains to. The test on 'n' is needed because the offset is then looked up in the noun
        // file. One noun in file 12 is enough.
        for (const auto& p : s->pointeurs)
            if (p.nature == 'n' && (p.symbole == "+" || p.symbole == "=" || p.symbole == "\\"))
                if (const auto nom = LisSynset(monNoms.Vue(), p.offset); nom && nom->fichier == 12)
                    return true;
        return false;
    }

    // Tells a word WordNet lacks from one it has but that gets no class; Construis ignores the
    // first and counts the second.
    bool Connait(std::string_view lemme, eNatureWordNet nature) const {
        return monIndex->DonneEntree(lemme, nature) != 0;
    }

private:
    std::unique_ptr<WordNet> monIndex;
    sdd::FichierProjete monNoms, monAdjectifs;
};

// Zero, whether from the list or from the dictionaries, leaves the feeling neutral rather than
// unfiled.
eClasseSens EmotionDePolarite(int polarite) {
    return polarite > 0 ? eClasseSens::kEmotionPositive
                        : polarite < 0 ? eClasseSens::kEmotionNegative : eClasseSens::kEmotion;
}

// The project's list: "fr n joie +", one word a line, '#' for comments.
struct EntreeListe {
    eLangue langue;
    eNature nature;
    std::u16string lemme;
    // 1, -1 or 0, from the signs "+", "-" and "0".
    int polarite;
};
// A missing path gives an empty list in silence, a file that cannot be opened gives one with a
// message, and a malformed line is reported by number and skipped while the rest is kept.
std::vector<EntreeListe> LisListe(const std::string& chemin) {
    std::vector<EntreeListe> liste;
    if (chemin.empty())
        return liste;
    std::ifstream f(chemin);
    if (!f) {
        std::fprintf(stderr, "Lexivor : liste des mots d'émotion illisible : %s\n", chemin.c_str());
        return liste;
    }
    std::string ligne;
    int numero = 0;
    while (std::getline(f, ligne)) {
        ++numero;
        // Everything from '#' on goes, so a comment may follow an entry; without '#' the search
        // gives npos and the whole line stays.
        const std::string_view utile = detail::SansBlancs(std::string_view(ligne).substr(0, ligne.find('#')));
        if (utile.empty())
            continue;
        const auto champs = detail::DecoupeChamps(utile);
        // The count of fields is tested first in each of the three conditions, so no field is read
        // that is not there.
        const bool langueLue = champs.size() == 4 && (champs[0] == "fr" || champs[0] == "en");
        const bool natureLue = champs.size() == 4 && (champs[1] == "n" || champs[1] == "a");
        const bool polariteLue = champs.size() == 4 && (champs[3] == "+" || champs[3] == "-" || champs[3] == "0");
        if (!langueLue || !natureLue || !polariteLue) {
            std::fprintf(stderr, "Lexivor : %s, ligne %d ignorée : « langue nature mot +|-|0 » attendu\n",
                         chemin.c_str(), numero);
            continue;
        }
        liste.push_back({champs[0] == "fr" ? kFrancais : kAnglais,
                         champs[1] == "n" ? eNature::kNom : eNature::kAdjectif,
                         EnMinuscules(UniChaine::DepuisUTF8(champs[2]).Vue()),
                         champs[3] == "+" ? 1 : champs[3] == "-" ? -1 : 0});
    }
    return liste;
}

// The translations of one article of the French–English dictionary: "tête /pron/ <n, fem>", then
// lines of translations, numbered ("1. head, nut") or not, separated by commas.
struct ArticleBilingue {
    std::string vedette;
    eNature nature = eNature::kAucune;
    // Spelled this way so that they can be looked up in WordNet's index as they are.
    std::vector<std::string> traductions; // WordNet's spelling: lower case, '_' between words
};
// Gives none when the first line has no "<…>" tag. A part of speech other than noun or adjective
// stays kAucune, which Construis skips.
std::optional<ArticleBilingue> LisArticleBilingue(std::string_view texte) {
    const std::size_t finLigne = texte.find('\n');
    const std::string_view tete = texte.substr(0, finLigne);
    const std::size_t chevron = tete.find('<');
    // The closing bracket is sought after the opening one, so a stray '>' earlier in the line is
    // not taken for it.
    const std::size_t fermeture = tete.find('>', chevron == std::string_view::npos ? 0 : chevron);
    if (chevron == std::string_view::npos || fermeture == std::string_view::npos)
        return std::nullopt;
    ArticleBilingue a;
    // The headword ends at the pronunciation or, without one, at the tag: "tête /pron/ <n, fem>"
    // and "tête <n, fem>" both give "tête".
    const std::size_t finVedette = std::min(tete.find(" /"), chevron);
    a.vedette = std::string(detail::SansBlancs(tete.substr(0, finVedette)));
    const std::string_view etiquette = detail::SansBlancs(tete.substr(chevron + 1, fermeture - chevron - 1));
    // The gender and other marks after the comma are dropped: "n, fem" gives "n".
    const std::string_view categorie = detail::SansBlancs(etiquette.substr(0, etiquette.find(',')));
    if (categorie == "n")
        a.nature = eNature::kNom;
    else if (categorie == "adj")
        a.nature = eNature::kAdjectif;
    // With no line after the first, the article is returned without translations.
    if (a.vedette.empty() || finLigne == std::string_view::npos)
        return a;
    std::string_view reste = texte.substr(finLigne + 1);
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\n');
        std::string_view ligne = detail::SansBlancs(reste.substr(0, fin));
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
        // "2. crazy, insane": the sense's number goes.
        if (const std::size_t point = ligne.find(". "); point != std::string_view::npos && point <= 3 &&
                                                        std::all_of(ligne.begin(), ligne.begin() + point,
                                                                    [](char c) { return c >= '0' && c <= '9'; }))
            ligne.remove_prefix(point + 2);
        // "head, nut" gives "head" and "nut". The last piece ends at the line's size, after which
        // debut passes it and the loop stops.
        std::size_t debut = 0;
        while (debut <= ligne.size()) {
            const std::size_t virgule = std::min(ligne.find(',', debut), ligne.size());
            std::string mot;
            for (char c : detail::SansBlancs(ligne.substr(debut, virgule - debut))) {
                // The brackets go but what they hold stays: "(physical) entity" becomes
                // "physical_entity".
                if (c == '(' || c == ')')
                    continue;
                // Lowers ASCII letters alone, so the bytes of accented UTF-8 letters are left
                // whole.
                mot += c == ' ' ? '_' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            }
            if (!mot.empty())
                a.traductions.push_back(std::move(mot));
            debut = virgule + 1;
        }
    }
    return a;
}

// The order of the folders comes before that of the names: a file in the first folder, under
// whichever name, wins over one in the second. Empty when nothing is found.
std::string CheminDansDossiers(const std::vector<UniChemin>& dossiers, const std::vector<std::string>& relatifs) {
    for (const UniChemin& dossier : dossiers)
        for (const std::string& relatif : relatifs) {
            const std::filesystem::path chemin = std::filesystem::path(dossier.Natif()) / relatif;
            // With an error code, a folder that cannot be read counts as lacking the file instead
            // of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(chemin, ec))
                return chemin.string();
        }
    return {};
}

} // namespace sens_detail

// ---- Prisms

const Prisme* PrismeClasseSens(eClasseSens classe) {
    // The class's number is the index, so the order here must follow that of eClasseSens. The
    // prisms are looked up once, on the first call.
    static const std::array<const Prisme*, 6> prismes = {
        nullptr,
        Prisme::TrouvePrisme(411),
        Prisme::TrouvePrisme(412),
        Prisme::TrouvePrisme(413),
        Prisme::TrouvePrisme(414),
        Prisme::TrouvePrisme(415),
    };
    // A number past the table gives no prism instead of reading beyond it.
    const auto i = static_cast<std::size_t>(classe);
    return i < prismes.size() ? prismes[i] : nullptr;
}

// Grammatical uses get no colour: a verb flagged as auxiliary and an adverb that carries the
// negation trait give nullptr, like the parts of speech not listed.
const Prisme* PrismeLexique(const Lecture& lecture, bool auxiliaire) {
    static const std::array<const Prisme*, 4> prismes = {Prisme::TrouvePrisme(421), Prisme::TrouvePrisme(422),
                                                         Prisme::TrouvePrisme(423), Prisme::TrouvePrisme(424)};
    switch (lecture.nature) {
    case eNature::kNom:
        return prismes[0];
    case eNature::kVerbe:
        return auxiliaire ? nullptr : prismes[1];
    case eNature::kAdjectif:
        return prismes[2];
    case eNature::kAdverbe:
        return lecture.A(kTraitNegation) ? nullptr : prismes[3];
    default:
        return nullptr;
    }
}

// The form alone does not decide: "has" is an auxiliary in "has not yet seen" but not in "has a
// dog". A candidate form is found first, then the words after it are searched for the verb it
// serves.
bool EstAuxiliaire(const Etiquetage& etiquetage, int i, eLangue langue) {
    const MotEtiquete& m = etiquetage.Mot(i);
    const Lecture* l = m.Choisie();
    if (!l || !l->EstVerbe())
        return false;
    bool candidat = false;
    if (langue == kFrancais) {
        // The lemmas' identities are worked out once and then compared as numbers.
        static const std::uint32_t etre = IdentiteLemmeFrancais(u"être");
        static const std::uint32_t avoir = IdentiteLemmeFrancais(u"avoir");
        candidat = l->lemme == etre || l->lemme == avoir;
    } else if (langue == kAnglais) {
        // Contractions appear with both the straight and the typographic apostrophe, since either
        // may be in the text.
        static const std::set<std::u16string_view> formes = {
            u"be",    u"am",   u"is",   u"are",   u"was",    u"were",  u"been",  u"being", u"'s",   u"’s",
            u"'re",   u"’re",  u"'m",   u"’m",    u"have",   u"has",   u"had",   u"having", u"'ve", u"’ve",
            u"'d",    u"’d",   u"do",   u"does",  u"did",    u"will",  u"would", u"shall", u"should", u"can",
            u"could", u"may",  u"might", u"must", u"'ll",    u"’ll"};
        candidat = formes.count(m.bas) != 0;
    }
    if (!candidat)
        return false;
    // The verb it serves, over adverbs and the negation ("n'ai pas compris", "has not yet seen").
    for (int k = i + 1; k < etiquetage.NombreMots() && k <= i + 4; ++k) {
        const MotEtiquete& suivant = etiquetage.Mot(k);
        const Lecture* s = suivant.Choisie();
        if (!suivant.mot)
            continue;
        // A word without a chosen reading could be anything, so the answer is no rather than a
        // guess.
        if (!s)
            return false;
        // "rien" and the English negations are named by form, so they are passed over whatever
        // reading was chosen for them: "n'ai rien vu".
        if (s->nature == eNature::kAdverbe || suivant.bas == u"rien" || suivant.bas == u"not" ||
            suivant.bas == u"n't" || suivant.bas == u"n’t")
            continue;
        // A noun, an adjective or another word in between means the verb stands by itself: "est
        // grand".
        if (!s->EstVerbe())
            return false;
        // French needs a past participle, as in "est venu"; in English, verbs of any form will do,
        // since "will go", "is going" and "has gone" differ in theirs.
        return langue == kFrancais ? (s->tiroirs & kParticipePasse) != 0 : true;
    }
    return false;
}

// File 3, the top of the hierarchy, falls to kAucune, as do the numbers that are not nouns';
// ClasseNom therefore climbs out of 3 before asking.
eClasseSens ClasseFichierLexicographe(int numero) {
    switch (numero) {
    // noun.act, attribute, cognition, communication, event, group, motive, possession, quantity,
    // relation, shape, state, time: below "abstraction".
    case 4: case 7: case 9: case 10: case 11: case 14: case 16: case 21: case 23: case 24: case 25: case 26:
    case 28:
        return eClasseSens::kAbstrait;
    // noun.animal, artifact, body, food, location, object, person, phenomenon, plant, process,
    // substance: below "physical entity".
    case 5: case 6: case 8: case 13: case 15: case 17: case 18: case 19: case 20: case 22: case 27:
        return eClasseSens::kConcret;
    case 12: // noun.feeling
        return eClasseSens::kEmotion;
    default:
        return eClasseSens::kAucune;
    }
}

// ---- The table

int ClassesSemantiques::Rang(eLangue langue, eNature nature) {
    // -1 means that there is no table, and must be tested before indexing mesTables with an
    // unchecked language or nature.
    if (!sens_detail::EstLangue(langue) || (nature != eNature::kNom && nature != eNature::kAdjectif))
        return -1;
    // 0 French nouns, 1 French adjectives, 2 English nouns, 3 English adjectives. The number is
    // also written in the cache, and the polarity pass of Construis relies on French coming before
    // English.
    return (langue == kFrancais ? 0 : 2) + (nature == eNature::kNom ? 0 : 1);
}

// The lemma is searched as given, without a change of case; absence from the table and an
// unsupported language both give kAucune.
eClasseSens ClassesSemantiques::Classe(eLangue langue, eNature nature, std::u16string_view lemme) const {
    const int rang = Rang(langue, nature);
    if (rang < 0 || lemme.empty())
        return eClasseSens::kAucune;
    const Table& table = mesTables[rang];
    const auto it = table.find(lemme);
    return it == table.end() ? eClasseSens::kAucune : it->second;
}

std::size_t ClassesSemantiques::NombreLemmes(eLangue langue, eNature nature) const {
    const int rang = Rang(langue, nature);
    return rang < 0 ? 0 : mesTables[rang].size();
}

// The order of the steps matters: English from WordNet, French through the translations, removal
// of the undecided, the list, then polarity for what the list did not name. A source that is
// absent or unreadable leaves its part empty, and the list still applies without WordNet.
std::shared_ptr<const ClassesSemantiques> ClassesSemantiques::Construis(const Sources& sources) {
    auto classes = std::make_shared<ClassesSemantiques>();
    std::unique_ptr<sens_detail::LecteurWordNet> wordnet;
    if (!sources.dossierWordNet.empty()) {
        try {
            wordnet = std::make_unique<sens_detail::LecteurWordNet>(sources.dossierWordNet);
        } catch (const std::bad_alloc&) {
            // Running out of memory does not mean that WordNet is unreadable, so it goes up to the
            // caller instead of being reported as such.
            throw;
        } catch (const sdd::exceptions::Exception& e) {
            std::fprintf(stderr, "Lexivor : WordNet illisible (%s) : les mots ne sont pas classés par le sens\n",
                         e.MessageComplet().EnUTF8().c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Lexivor : WordNet illisible (%s) : les mots ne sont pas classés par le sens\n",
                         e.what());
        }
    }
    Table& nomsAnglais = classes->mesTables[Rang(kAnglais, eNature::kNom)];
    Table& adjectifsAnglais = classes->mesTables[Rang(kAnglais, eNature::kAdjectif)];
    if (wordnet) {
        // The single words of WordNet: the tokens of a text are.
        const auto simple = [](std::string_view lemme) { return lemme.find('_') == std::string_view::npos; };
        wordnet->Index().ParcoursLemmes(eNatureWordNet::kNom, [&](std::string_view lemme, std::uint32_t entree) {
            // Words without a class are not stored, as Classe already answers kAucune for an
            // absent lemma.
            if (simple(lemme))
                if (const eClasseSens c = wordnet->ClasseEntreeNom(entree); c != eClasseSens::kAucune)
                    nomsAnglais.emplace(UniChaine::DepuisUTF8(lemme).Vue(), c);
            return true;
        });
        wordnet->Index().ParcoursLemmes(eNatureWordNet::kAdjectif, [&](std::string_view lemme, std::uint32_t) {
            if (simple(lemme) && wordnet->EstAdjectifEmotion(lemme))
                adjectifsAnglais.emplace(UniChaine::DepuisUTF8(lemme).Vue(), eClasseSens::kEmotion);
            return true;
        });
    }
    // The bilingual dictionary gives no class by itself: without WordNet to judge the translations
    // it is of no use.
    if (wordnet && !sources.dicoFrancaisAnglais.empty()) {
        try {
            const DicoDictd dico(sources.dicoFrancaisAnglais);
            // Small enough to be read whole rather than article by article.
            const std::string corps = dico.Corps().Lis(0, static_cast<std::uint32_t>(dico.Corps().Taille()));
            for (const IndexOuvrage::Entree& e : dico.Index().Entrees()) {
                // The "00database" entries describe the dictionary and are not words. An entry
                // that would run past the end of the text is skipped.
                if (dico.Index().Cle(e).starts_with("00database") || e.position + e.taille > corps.size())
                    continue;
                const auto article = sens_detail::LisArticleBilingue(std::string_view(corps).substr(e.position, e.taille));
                // A headword of several words could not match a single token of a text.
                if (!article || article->vedette.find(' ') != std::string::npos)
                    continue;
                // Every nature but noun becomes an adjective here for the moment; the test that
                // follows drops those that are neither.
                const eNatureWordNet nature =
                    article->nature == eNature::kNom ? eNatureWordNet::kNom : eNatureWordNet::kAdjectif;
                if (article->nature != eNature::kNom && article->nature != eNature::kAdjectif)
                    continue;
                // Every translation that WordNet knows must say the same; one that leads nowhere
                // says nothing.
                std::set<eClasseSens> trouvees;
                for (const std::string& t : article->traductions) {
                    if (!wordnet->Connait(t, nature))
                        continue;
                    // A translation WordNet knows but cannot class still counts, as kAucune: one
                    // concrete and one unclassed translation make two values, and the headword is
                    // dropped.
                    trouvees.insert(nature == eNatureWordNet::kNom
                                        ? wordnet->ClasseLemmeNom(t)
                                        : (wordnet->EstAdjectifEmotion(t) ? eClasseSens::kEmotion : eClasseSens::kAucune));
                }
                if (trouvees.size() != 1 || *trouvees.begin() == eClasseSens::kAucune)
                    continue;
                const std::u16string vedette = sens_detail::EnMinuscules(UniChaine::DepuisUTF8(article->vedette).Vue());
                // The nature was checked above and the language is fixed, so Rang cannot give -1.
                Table& table = classes->mesTables[Rang(kFrancais, article->nature)];
                // Two articles of one headword that disagree: neither is kept.
                if (const auto [it, nouveau] = table.emplace(vedette, *trouvees.begin());
                    !nouveau && it->second != *trouvees.begin())
                    it->second = eClasseSens::kAucune;
            }
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Lexivor : dictionnaire français–anglais illisible (paquet dict-freedict-fra-eng) : %s\n",
                         e.what());
        }
    }
    // Headwords in dispute stay as kAucune until all the articles are read. Were they erased at
    // once, after "concrete" and "abstract" a third article saying "concrete" would file the word
    // again. They go here, since Lis refuses a class outside 1 to 5.
    for (Table& table : classes->mesTables)
        std::erase_if(table, [](const auto& paire) { return paire.second == eClasseSens::kAucune; });
    // Polarity: the list first, then the dictionaries' markers.
    std::map<std::pair<int, std::u16string>, int> liste;
    for (const sens_detail::EntreeListe& e : sens_detail::LisListe(sources.listeEmotions)) {
        // LisListe lets through no other language or nature than those Rang knows, so the index is
        // valid.
        const int rang = Rang(e.langue, e.nature);
        liste[{rang, e.lemme}] = e.polarite;
        // Assigns rather than inserts: the list replaces what WordNet said and adds words it did
        // not give. If a word is listed twice, the later line wins.
        classes->mesTables[rang][e.lemme] = sens_detail::EmotionDePolarite(e.polarite);
    }
    for (int rang = 0; rang < 4; ++rang) {
        const eLangue langue = rang < 2 ? kFrancais : kAnglais;
        for (auto& [lemme, classe] : classes->mesTables[rang]) {
            // A word the list marks "0" has class kEmotion too; looking it up in the list keeps it
            // neutral instead of letting the dictionaries decide.
            if (classe != eClasseSens::kEmotion || liste.count({rang, lemme}) || !sources.polariteOuvrages)
                continue;
            // Changes the value and not the key, so the table can be modified while it is walked.
            classe = sens_detail::EmotionDePolarite(sources.polariteOuvrages(langue, UniChaine(lemme).EnUTF8()));
        }
    }
    return classes;
}

// Must name the files Construis reads: one left out could change without the cache being rebuilt.
std::uint64_t ClassesSemantiques::DonneSource(const Sources& sources) {
    std::uint64_t h = sdd::Fnv64(sdd::kFnv64Depart, &sens_detail::kVersionFormat, sizeof sens_detail::kVersionFormat);
    std::vector<std::string> fichiers;
    if (!sources.dossierWordNet.empty()) {
        for (const UniChemin& f : WordNet::DonneFichiers(UniChemin::DepuisNatif(sources.dossierWordNet)))
            fichiers.push_back(f.Natif());
        for (const char* nom : {"data.noun", "data.adj"})
            fichiers.push_back((std::filesystem::path(sources.dossierWordNet) / nom).string());
    }
    if (!sources.dicoFrancaisAnglais.empty()) {
        // The path is the dictionary's base name, without extension; SourcesParDefaut cuts it that
        // way.
        fichiers.push_back(sources.dicoFrancaisAnglais + ".index");
        fichiers.push_back(sources.dicoFrancaisAnglais + ".dict.dz");
    }
    fichiers.push_back(sources.listeEmotions);
    for (const std::string& f : fichiers)
        h = sdd::MeleEmpreinteFichier(h, f);
    // 0 is never returned: a fingerprint that comes to 0 becomes 1.
    return h == 0 ? 1 : h;
}

// After the header, a lemma takes one line: the digit of its table, the digit of its class, then
// the word in UTF-8, so a French noun begins with "0". Lis reads this same layout, and a change to
// one needs a change to the other and a new kVersionFormat.
std::string ClassesSemantiques::Ecris(std::uint64_t source) const {
    std::string octets = std::string(sens_detail::kEntete) + ' ' + std::to_string(sens_detail::kVersionFormat) + ' ' + std::to_string(source) + '\n';
    for (int rang = 0; rang < 4; ++rang)
        for (const auto& [lemme, classe] : mesTables[rang]) {
            octets += static_cast<char>('0' + rang);
            octets += static_cast<char>('0' + static_cast<int>(classe));
            octets += UniChaine(lemme).EnUTF8();
            octets += '\n';
        }
    return octets;
}

// All or nothing: one bad line gives nullptr, and Commun then rebuilds the table instead of using
// part of it.
std::shared_ptr<const ClassesSemantiques> ClassesSemantiques::Lis(std::string_view octets, std::uint64_t source) {
    const std::string entete =
        std::string(sens_detail::kEntete) + ' ' + std::to_string(sens_detail::kVersionFormat) + ' ' + std::to_string(source) + '\n';
    // The whole line is compared, so another format version or another fingerprint is refused
    // without being parsed.
    if (!octets.starts_with(entete))
        return nullptr;
    octets.remove_prefix(entete.size());
    auto classes = std::make_shared<ClassesSemantiques>();
    while (!octets.empty()) {
        const std::size_t fin = octets.find('\n');
        if (fin == std::string_view::npos)
            return nullptr; // cut short
        const std::string_view ligne = octets.substr(0, fin);
        octets.remove_prefix(fin + 1);
        // Two digits and at least one byte of lemma. The ranges are checked before the first digit
        // becomes an index and the second a class.
        if (ligne.size() < 3 || ligne[0] < '0' || ligne[0] > '3' || ligne[1] < '1' || ligne[1] > '5')
            return nullptr;
        classes->mesTables[ligne[0] - '0'].emplace(UniChaine::DepuisUTF8(ligne.substr(2)).Vue(),
                                                   static_cast<eClasseSens>(ligne[1] - '0'));
    }
    return classes;
}

// Gives 1 or -1 when the articles show one kind of phrase alone, and 0 when they show both or
// neither.
int DonnePolariteOuvrages(eLangue langue, std::string_view lemme) {
    // Only the headword's own articles speak of it.
    int bonne = 0, mauvaise = 0;
    // An article adds at most one to each count, however often it repeats the phrase.
    const auto compte = [&](const std::string& texte, const char* bien, const char* mal) {
        bonne += texte.find(bien) != std::string::npos;
        mauvaise += texte.find(mal) != std::string::npos;
    };
    if (langue == kFrancais) {
        if (const auto littre = DonneLittre(); littre && littre->EstActif())
            for (const ArticleBrut& a : littre->ArticlesBruts(lemme))
                compte(a.texte, "en bonne part", "en mauvaise part");
    } else if (const auto gcide = DonneGcide(); gcide && gcide->EstActif()) {
        for (const ArticleBrut& a : gcide->ArticlesBruts(lemme))
            compte(a.texte, "in a good sense", "in a bad sense");
    }
    // The counts are not weighed against each other: two articles for "good" and one for "bad"
    // give 0, not 1.
    return bonne && !mauvaise ? 1 : mauvaise && !bonne ? -1 : 0;
}

ClassesSemantiques::Sources ClassesSemantiques::SourcesParDefaut() {
    const std::vector<UniChemin> dossiers = DonneDossiersDonnees();
    Sources s;
    s.dossierWordNet = WordNet::TrouveDossier().Natif();
    // The index file proves that the dictionary is there; its extension is then removed, because
    // DonneSource adds ".index" and ".dict.dz" itself.
    if (const std::string index = sens_detail::CheminDansDossiers(dossiers, {"freedict-fra-eng.index", "dictd/freedict-fra-eng.index"});
        !index.empty())
        s.dicoFrancaisAnglais = index.substr(0, index.size() - std::strlen(".index"));
    // Empty when no data folder has the list, which LisListe takes as an empty list.
    s.listeEmotions = sens_detail::CheminDansDossiers(dossiers, {"lexivor/emotions.txt"});
    s.polariteOuvrages = DonnePolariteOuvrages;
    return s;
}

// The table is shared and constant: a caller that holds the old one can go on using it after a
// change of data folders has replaced it here.
std::shared_ptr<const ClassesSemantiques> ClassesSemantiques::Commun() {
    static std::mutex acces;
    static std::optional<std::uint64_t> version;
    static std::shared_ptr<const ClassesSemantiques> commun;
    // Held during the reading and the building too, so threads that arrive together wait for one
    // table instead of each making their own.
    std::lock_guard verrou(acces);
    if (commun && version == DonneVersionDossiersDonnees())
        return commun;
    // Noted before the sources are looked up: if the folders change during the building, the next
    // call sees another version and starts again.
    version = DonneVersionDossiersDonnees();
    const Sources sources = SourcesParDefaut();
    const std::uint64_t source = DonneSource(sources);
    UniChemin fichier = DonneDossierCacheUtilisateur();
    fichier.AjouteComposantChemin(UniChaine("ClassesSens.txt"));
    {
        // The inner block closes the file before it may be replaced below.
        std::ifstream f(fichier.Natif(), std::ios::binary);
        if (f) {
            std::ostringstream octets;
            octets << f.rdbuf();
            // A cache refused by Lis is not an error; control goes on to Construis, and the file
            // is written anew.
            if (auto lu = Lis(octets.str(), source)) {
                commun = std::move(lu);
                return commun;
            }
        }
    }
    // Set before the attempt to write, so a failed write does not lose the table.
    commun = Construis(sources);
    try {
        sdd::CreeDossier(fichier.DonneParent());
        sdd::EcritFichierAtomique(fichier, commun->Ecris(source), sdd::eCibleEcriture::kFichierPrive);
    } catch (...) {
        // A cache folder that cannot be written: the table lives in memory for this run.
    }
    return commun;
}

const Prisme* PrismeSens(const ClassesSemantiques& classes, const Lecture& lecture, eLangue langue,
                         std::u16string_view lemme, std::u16string_view forme) {
    if (lecture.nature != eNature::kNom && lecture.nature != eNature::kAdjectif)
        return nullptr;
    // The lemma goes first. The written form, lowered because it may open a sentence, is tried
    // when the lemma has no class, and skipped when it is the same string.
    eClasseSens c = classes.Classe(langue, lecture.nature, lemme);
    if (c == eClasseSens::kAucune && !forme.empty() && forme != lemme)
        c = classes.Classe(langue, lecture.nature, sens_detail::EnMinuscules(forme));
    return PrismeClasseSens(c);
}

} // namespace lexivor

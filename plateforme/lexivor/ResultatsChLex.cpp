/*
 * Builds the lexical field of a lemma from the thesaurus and holds it as senses, categories and
 * entries. InterfaceAnalex::DonneResultatsChLex picks the lemma and calls ConstruisChampLexical,
 * which reads the meanings through LisMeanings, studies each distinct word once (reading, rank,
 * reverse look-up, polarity), then files and sorts the entries of each sense. CompteChampLexical
 * starts from the same LisMeanings, so its counts follow the same filtering, but it reads neither
 * dictionary nor polarity. The one state that outlives a call is the polarity memory, guarded by
 * its mutex.
 */
#include "lexivor/ResultatsChLex.h"

#include "lexivor/ClassesSemantiques.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ResultatsCombis.h"
#include "lexivor/Thesaurus.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

using RChLex = InterfaceAnalex_MotResultat;

// ---------------------------------------------------------------------------------------------------
// Entries, senses, results

EntreeChLex::EntreeChLex(UniChaine mot, UniChaine categorie, float force, std::optional<RChLex> resultat,
                         unsigned degre, unsigned valeur)
    : monMot(std::move(mot)), maCategorie(std::move(categorie)), maForce(force), monResultat(std::move(resultat)),
      monDegre(degre), maValeur(valeur) {}

namespace {
// Two passes: case and accents are ignored first, and the exact comparison only settles ties.
// Words such as "cote" and "côté" thus stay neighbours and still have a fixed order between them.
int CompareTextesChLex(const UniChaine& a, const UniChaine& b) {
    const int c = a.Compare(b, UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccents);
    return c != 0 ? c : a.Compare(b);
}
} // namespace

int EntreeChLex::CompareMot(const EntreeChLex& autre) const {
    return CompareTextesChLex(monMot, autre.monMot);
}

int EntreeChLex::CompareCategorie(const EntreeChLex& autre) const {
    return CompareTextesChLex(maCategorie, autre.maCategorie);
}

// Equal strengths must give 0: the sort in ConstruisChampLexical relies on it to fall back on the
// word.
int EntreeChLex::CompareForce(const EntreeChLex& autre) const {
    return maForce < autre.maForce ? -1 : (autre.maForce < maForce ? 1 : 0);
}

// The text compared is the result's own word, not its lemma, and accents count here, unlike in
// CompareMot. The text test is what finds entries that have no word result.
bool SensChLex::Contient(const RChLex& mot) const {
    const UniChaine texte = mot.DonneMot().Minuscules();
    for (const CategorieChLex& c : mesCategories)
        for (const EntreeChLex& e : c.DonneEntrees())
            if ((e.DonneMotResultat() && *e.DonneMotResultat() == mot) || e.DonneMot().Minuscules() == texte)
                return true;
    return false;
}

ResultatsChLex::ResultatsChLex(eLangue langue, UniChaine mot, std::vector<SensChLex> sens)
    : maLangue(langue), monMot(std::move(mot)), mesSens(std::move(sens)) {
    // Reads the member, not the parameter, which has just been moved from. Without entries the
    // maximum stays 0, which a page could not divide by; ConstruisChampLexical does not produce
    // that case, since it returns null rather than a field without entries.
    for (const SensChLex& s : mesSens)
        for (const CategorieChLex& c : s.DonneCategories())
            for (const EntreeChLex& e : c.DonneEntrees())
                maForceMax = std::max(maForceMax, e.DonneForce());
}

// The pointer leads into mesSens: it is valid only as long as these results live.
const SensChLex* ResultatsChLex::DonneSensDe(const RChLex& mot) const {
    const int index = DonneIndexSensDe(mot);
    return index < 0 ? nullptr : &mesSens[static_cast<std::size_t>(index)];
}

int ResultatsChLex::DonneIndexSensDe(const RChLex& mot) const {
    for (std::size_t i = 0; i < mesSens.size(); ++i)
        if (mesSens[i].Contient(mot))
            return static_cast<int>(i);
    return -1;
}

// A word listed under two senses counts twice here, but once in CompteChampLexical.
std::size_t ResultatsChLex::DonneNombre() const {
    std::size_t n = 0;
    for (const SensChLex& s : mesSens)
        for (const CategorieChLex& c : s.DonneCategories())
            n += c.DonneEntrees().size();
    return n;
}

// ---------------------------------------------------------------------------------------------------
// Derivation from the thesaurus

namespace {

using GSynChLex = XMLGenerateurSynonymes;

// One meaning of the thesaurus: its category and its words (marks dropped, antonyms left out, each
// word once).
struct MeaningChLex {
    UniChaine categorie;
    std::vector<UniChaine> mots;
};

// Keeps the thesaurus's order. A meaning whose words were all left out is still returned, with an
// empty list, so callers must skip it themselves.
std::vector<MeaningChLex> LisMeanings(eLangue langue, const UniChaine& mot) {
    std::vector<MeaningChLex> sens;
    for (const lexivor::SensSynonymes& s : lexivor::DonneSynonymes(langue, mot)) {
        MeaningChLex m;
        m.categorie = GSynChLex::DonneCategorieThesaurus(s.categorie);
        std::set<std::u16string> vus;
        for (const UniChaine& entree : s.synonymes) {
            const GSynChLex::Mot lu = GSynChLex::LisEntreeThesaurus(entree);
            // This test comes before the word enters vus: an antonym recorded there would keep out
            // the same word listed later in the meaning without that mark.
            if (lu.relation.Vue() == u"antonym" || lu.texte.EstVide())
                continue;
            // Lower case serves only as the key: of two spellings that differ by case, the first
            // met is kept, as written.
            if (vus.insert(std::u16string(lu.texte.Minuscules().Vue())).second)
                m.mots.push_back(lu.texte);
        }
        sens.push_back(std::move(m));
    }
    return sens;
}

// How many of the meanings list the word (lower case).
int CompteMeaningsAvec(const std::vector<MeaningChLex>& sens, const UniChaine& minuscules) {
    // Both sides are compared in lower case, so the caller must pass a text already lowered; a
    // capital in it would never match.
    int n = 0;
    for (const MeaningChLex& m : sens)
        for (const UniChaine& w : m.mots)
            if (w.Minuscules() == minuscules) {
                ++n;
                break;
            }
    return n;
}

// With four words a, b, c, d and the category "noun", the label reads "noun : a, b, c…". The
// ellipsis appears only from the fourth word on, and a meaning without category starts directly
// with its words.
UniChaineFormatee LibelleSens(const MeaningChLex& m) {
    UniChaineFormatee libelle(m.categorie, UniChaineFormatee::kCouleurDefaut, UniChaineFormatee::kStyleGras);
    std::u16string mots;
    for (std::size_t i = 0; i < m.mots.size() && i < 3; ++i) {
        if (i > 0)
            mots += u", ";
        mots += m.mots[i].Vue();
    }
    if (m.mots.size() > 3)
        mots += u"…";
    libelle += UniChaine(m.categorie.EstVide() ? mots : u" : " + mots);
    return libelle;
}

// The polarity of a lemma, remembered for the process: reading it inflates a chunk of the Littré or
// GCIDE (three quarters of a field's cost), and the words of neighbouring fields recur. The texts do
// not change while the program runs; the memory is bounded by emptying it when full.
int PolariteMemorisee(eLangue langue, const std::string& lemme) {
    static std::mutex acces;
    static std::unordered_map<std::string, int> polarites;
    // The language is part of the key, so that a spelling shared by two languages keeps one
    // polarity for each.
    const std::string cle = std::to_string(static_cast<int>(langue)) + ':' + lemme;
    {
        // The lock covers the look-up only and is released before the slow reading, so other
        // threads are not held up by it. Two threads may then read the same lemma at once; the
        // later emplace finds the key present and changes nothing.
        std::lock_guard verrou(acces);
        if (auto it = polarites.find(cle); it != polarites.end())
            return it->second;
    }
    const int polarite = lexivor::DonnePolariteOuvrages(langue, lemme);
    std::lock_guard verrou(acces);
    // Emptying comes before the insertion, so the map never exceeds 50000 entries. Polarities are
    // returned by value, so no caller is left holding something the clearing destroys.
    if (polarites.size() >= 50000)
        polarites.clear();
    polarites.emplace(cle, polarite);
    return polarite;
}

// What one word of the field is, worked out once for all the senses that list it.
struct MotChLex {
    std::optional<RChLex> lecture;
    int rang = 0;
    int sensPropres = 0; // the word's own meanings that list the field's word
    unsigned valeur = 0;
};

} // namespace

// Also null when every meaning ends up without words. The result is therefore either null or a
// field with at least one entry.
std::unique_ptr<ResultatsChLex> lexivor::ConstruisChampLexical(eLangue langue, const UniChaine& lemme) {
    const auto module = DonneModule(langue);
    if (!module || lemme.EstVide())
        return nullptr;
    const std::vector<MeaningChLex> meanings = LisMeanings(langue, lemme);
    if (meanings.empty())
        return nullptr;
    const UniChaine lemmeMinuscules = lemme.Minuscules();
    std::unordered_map<std::u16string, MotChLex> mots;
    // Looks a word up by its lower-case text and works it out only the first time. The returned
    // reference stays good while later words are added, because an unordered_map does not move its
    // elements when it grows.
    const auto etudie = [&](const UniChaine& w) -> const MotChLex& {
        const std::u16string cle(w.Minuscules().Vue());
        if (auto it = mots.find(cle); it != mots.end())
            return it->second;
        MotChLex m;
        const std::string utf8 = w.EnUTF8();
        m.lecture = LectureLemme(langue, module.get(), utf8);
        m.rang = DonneRangNature(m.lecture ? &*m.lecture : nullptr);
        // The reverse look-up: the word's own meanings are read to see how many list the lemma. It
        // depends only on the word, so it is kept with it rather than repeated for each sense.
        m.sensPropres = CompteMeaningsAvec(LisMeanings(langue, w), lemmeMinuscules);
        const int polarite = PolariteMemorisee(langue, utf8);
        m.valeur = polarite < 0 ? kValeurNegativeChLex : polarite > 0 ? kValeurPositiveChLex : 0;
        return mots.emplace(cle, std::move(m)).first->second;
    };
    std::vector<SensChLex> sens;
    for (const MeaningChLex& meaning : meanings) {
        // One list per rank, indexed directly by DonneRangNature: the array must have room for
        // every rank that function can return.
        std::array<std::vector<EntreeChLex>, kNombreRangsNature> parRang;
        for (const UniChaine& w : meaning.mots) {
            const MotChLex& m = etudie(w);
            // A word listed in two of the lemma's meanings, with the lemma in one of its own, gets
            // 2 + 1 = 3, and the same 3 under each sense that lists it. The first term is at least
            // 1, since the word comes from these very meanings.
            const int partages = CompteMeaningsAvec(meanings, w.Minuscules()) + m.sensPropres;
            UniChaine categorie = m.lecture ? m.lecture->DonneTexteCategorie() : UniChaine();
            // The text is tested rather than the reading, so a reading with an empty category text
            // also falls back on the sense's category.
            if (categorie.EstVide())
                categorie = meaning.categorie;
            // The reading is copied, not moved: m stays in the map and serves again when another
            // sense lists the word.
            parRang[static_cast<std::size_t>(m.rang)].emplace_back(w, std::move(categorie),
                                                                   static_cast<float>(std::max(1, partages)),
                                                                   m.lecture, 0u, m.valeur);
        }
        std::vector<CategorieChLex> categories;
        for (int r = 0; r < kNombreRangsNature; ++r) {
            auto& entrees = parRang[static_cast<std::size_t>(r)];
            if (entrees.empty())
                continue;
            // A positive CompareForce means that a is stronger, hence first. Entries equal in both
            // strength and word keep the thesaurus's order, as the sort is stable.
            std::stable_sort(entrees.begin(), entrees.end(), [](const EntreeChLex& a, const EntreeChLex& b) {
                const int f = a.CompareForce(b);
                return f != 0 ? f > 0 : a.CompareMot(b) < 0;
            });
            categories.emplace_back(DonneNomRangNature(r), std::move(entrees));
        }
        // As meanings without words are skipped, a sense's index here may differ from its position
        // in the thesaurus.
        if (!categories.empty())
            sens.emplace_back(LibelleSens(meaning), std::move(categories));
    }
    if (sens.empty())
        return nullptr;
    return std::make_unique<ResultatsChLex>(langue, lemme, std::move(sens));
}

// The return value counts distinct words over all senses, and sens receives the number of senses.
// Meanings {a, b} and {b, c} give 3 words and 2 senses. sens is set to 0 before any early return,
// so the caller can always read it.
int lexivor::CompteChampLexical(eLangue langue, const UniChaine& lemme, int& sens) {
    sens = 0;
    if (lemme.EstVide() || !DonneModule(langue))
        return 0;
    std::set<std::u16string> vus;
    for (const MeaningChLex& m : LisMeanings(langue, lemme)) {
        // Skipped as in ConstruisChampLexical, so that the number of senses announced matches the
        // field that is built.
        if (m.mots.empty())
            continue;
        ++sens;
        for (const UniChaine& w : m.mots)
            vus.insert(std::u16string(w.Minuscules().Vue()));
    }
    return static_cast<int>(vus.size());
}

// ---------------------------------------------------------------------------------------------------
// The analyser's services

namespace {
// Shared by the two services below, so that the count and the field start from the same word.
UniChaine LemmeChLex(const RChLex& resultat) {
    return resultat.DonneLemme().EstVide() ? resultat.DonneMot() : resultat.DonneLemme();
}
} // namespace

std::unique_ptr<ResultatsChLex> InterfaceAnalex::DonneResultatsChLex(const MotResultat& resultat) const {
    if (resultat.EstVide())
        return nullptr;
    return lexivor::ConstruisChampLexical(resultat.DonneLangue(), LemmeChLex(resultat));
}

// secondaire receives the number of senses, 0 for an empty result.
int InterfaceAnalex::DonneNbResultatsChLex(const MotResultat& resultat, int& secondaire) const {
    secondaire = 0;
    if (resultat.EstVide())
        return 0;
    return lexivor::CompteChampLexical(resultat.DonneLangue(), LemmeChLex(resultat), secondaire);
}

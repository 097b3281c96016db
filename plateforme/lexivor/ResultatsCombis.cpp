/*
 * Turns the words that occur with a given word into results a page can show: entries filed by part
 * of speech, numbered, with their greatest strength. DonneResultatsCombis gets the companions from
 * the co-occurrence service, reads each with LectureLemme, files it with SousGroupeDe and hands
 * the groups to the ResultatsCombis constructor, which numbers them. The ranks, their names and
 * LectureLemme are also offered to the rest of the engine; the lexical field uses them to order
 * its categories. Comparing entries by text needs PrepareTexte on both sides first.
 */
#include "lexivor/ResultatsCombis.h"

#include "lexivor/CoOccurrences.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/LecturesAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"

#include <array>

using RCombi = InterfaceAnalex_MotResultat;

// ---------------------------------------------------------------------------------------------------
// Entries

EntreeCombi::EntreeCombi(UniChaine texte, float force, unsigned degre, unsigned valeur,
                         std::optional<InterfaceAnalex_MotResultat> mot, std::vector<std::string> exemples)
    : monTexte(std::move(texte)), maForce(force), monDegre(degre), maValeur(valeur), monMot(std::move(mot)),
      mesExemples(std::move(exemples)) {}

UniChaine EntreeCombi::DonneTexte(const InterfaceAnalex_MotResultat&) const {
    return monTexte;
}

// Takes the last number used and returns the last one given, an entry coming before its
// sub-entries. Called with 4 on an entry with two plain sub-entries, it numbers the entry 5 and
// the others 6 and 7, then returns 7.
std::int32_t EntreeCombi::Numerote(std::int32_t precedent) {
    monNumero = ++precedent;
    for (EntreeCombi& sous : mesSousEntrees)
        precedent = sous.Numerote(precedent);
    return precedent;
}

int EntreeCombi::CompareOrdre(const EntreeCombi& autre) const {
    return maForce < autre.maForce ? -1 : (autre.maForce < maForce ? 1 : 0);
}

void EntreeCombi::PrepareTexte(const InterfaceAnalex_MotResultat& mot) const {
    // A sort prepares both sides of every comparison: the text is made once (it does not depend on the
    // word, which is the same for every entry of one set of results).
    if (monTextePrepareFait)
        return;
    monTextePrepare = DonneTexte(mot);
    monTextePrepareFait = true;
}

// Reads only the prepared texts: PrepareTexte must have run on both entries. Case and accents
// count only to separate texts that are otherwise equal.
int EntreeCombi::CompareTexte(const EntreeCombi& autre) const {
    const int c =
        monTextePrepare.Compare(autre.monTextePrepare, UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccents);
    return c != 0 ? c : monTextePrepare.Compare(autre.monTextePrepare);
}

// ---------------------------------------------------------------------------------------------------
// Results

ResultatsCombis::ResultatsCombis(eLangue langue, UniChaine mot, UniChaine source, std::vector<Groupe> groupes)
    : maLangue(langue), monMot(std::move(mot)), maSource(std::move(source)), mesGroupes(std::move(groupes)) {
    // The count runs on through subgroups and groups without restarting, so a number is unique
    // within the results; the first entry gets 1.
    std::int32_t numero = 0;
    for (Groupe& g : mesGroupes)
        for (SousGroupe& s : g.sousGroupes)
            for (Entree& e : s.entrees) {
                maForceMax = std::max(maForceMax, e.DonneForce());
                // A sub-entry stronger than its entry still draws within the page's strength range.
                for (const Entree& sous : e.DonneSousEntrees())
                    maForceMax = std::max(maForceMax, sous.DonneForce());
                numero = e.Numerote(numero);
            }
}

// Counts main entries only; sub-entries are numbered but not counted here.
std::size_t ResultatsCombis::DonneNombre() const {
    std::size_t n = 0;
    for (const Groupe& g : mesGroupes)
        for (const SousGroupe& s : g.sousGroupes)
            n += s.entrees.size();
    return n;
}

// Each sentence is escaped before the paragraph marks are put around it: escaping the whole
// afterwards would turn the marks themselves into text. Without sentences the text is empty.
UniChaine ExemplesCombi::DonneTexte() const {
    UniChaine texte;
    for (const std::string& phrase : mesPhrases)
        texte += UniChaine(u"<p>") + lexivor::EchappeXML(UniChaine::DepuisUTF8(phrase)) + UniChaine(u"</p>");
    return texte;
}

// ---------------------------------------------------------------------------------------------------
// The analyser's services

namespace {

// The subgroups, in the order the page shows them.
enum eSousGroupeCombi {
    // These values serve as array indexes and as the ranks given by DonneRangNature, so a change
    // of order must also be made in the table of names. The last one is the number of subgroups
    // and must stay last.
    kCombiNoms,
    kCombiAdjectifs,
    kCombiVerbes,
    kCombiAdverbes,
    kCombiAutres,
    kNombreSousGroupesCombi
};

// The first flag that matches decides: a word marked both noun and adjective goes to the nouns. A
// null reading has no flags and so ends among the others.
eSousGroupeCombi SousGroupeDe(const RCombi* mot) {
    const std::uint32_t d = mot ? mot->DonneDrapeaux() : 0;
    if (d & RCombi::kMotNom)
        return kCombiNoms;
    if (d & RCombi::kMotAdjectif)
        return kCombiAdjectifs;
    if (d & RCombi::kMotVerbe)
        return kCombiVerbes;
    if (d & RCombi::kMotAdverbe)
        return kCombiAdverbes;
    return kCombiAutres;
}

// The names follow the order of the enumeration. The index is not checked here; DonneNomRangNature
// checks the range before it calls.
const char16_t* NomSousGroupeCombi(eSousGroupeCombi g) {
    static constexpr std::array<const char16_t*, kNombreSousGroupesCombi> kNoms = {
        u"Noms", u"Adjectifs", u"Verbes", u"Adverbes", u"Autres"};
    return kNoms[g];
}

} // namespace

// The rank is the subgroup's own value, from 0 for nouns to 4 for the others, which is also what a
// null reading gives.
int lexivor::DonneRangNature(const InterfaceAnalex_MotResultat* mot) {
    return SousGroupeDe(mot);
}

UniChaine lexivor::DonneNomRangNature(int rang) {
    if (rang < 0 || rang >= kNombreSousGroupesCombi)
        return UniChaine();
    return UniChaine(NomSousGroupeCombi(static_cast<eSousGroupeCombi>(rang)));
}

// The companion's reading straight from the language's index: the table holds lemmas, and a page of
// 200 of them must not spell-check each. None when the dictionary no longer has the word.
std::optional<RCombi> lexivor::LectureLemme(eLangue langue, const lexivor::ModuleLangue* module,
                                            const std::string& lemme) {
    if (!module)
        return std::nullopt;
    const lexivor::IndexMorphologique& index = module->DonneIndexMorphologique();
    const UniChaine mot = UniChaine::DepuisUTF8(lemme);
    // English has its own path: the lemma finder gives the class and number that LectureAnglaise
    // needs. On both paths only the first candidate is kept, so a word with several analyses is
    // filed under one part of speech.
    if (langue == kAnglais) {
        const auto lemmes = lexivor::DonneLemmesAnglais(lemme, index);
        if (lemmes.empty())
            return std::nullopt;
        return lexivor::LectureAnglaise(mot, lemmes.front().lemme, lemmes.front().classe,
                                        lemmes.front().numero, RCombi::kMotCorrect);
    }
    const auto analyses = index.Analyse(lemme);
    if (analyses.empty())
        return std::nullopt;
    return lexivor::LectureIndex(langue, mot, analyses.front(), RCombi::kMotCorrect);
}


std::unique_ptr<ResultatsCombis> InterfaceAnalex::DonneResultatsCombis(const MotResultat& resultat) const {
    // Null means that the co-occurrences are not ready. A word that is ready but has no companions
    // gives results without any group instead.
    const lexivor::CoOccurrencesMot cooc = lexivor::ServiceCoOccurrences::Commun().Donne(resultat);
    if (cooc.etat != lexivor::CoOccurrencesMot::eEtat::kPretes)
        return nullptr;
    const eLangue langue = resultat.DonneLangue();
    const auto module = lexivor::DonneModule(langue);
    std::array<ResultatsCombis::SousGroupe, kNombreSousGroupesCombi> sousGroupes;
    // All subgroups are named beforehand, so that a companion can be filed by index at once; those
    // left empty are dropped further down.
    for (int g = 0; g < kNombreSousGroupesCombi; ++g)
        sousGroupes[static_cast<std::size_t>(g)].categorie =
            UniChaine(NomSousGroupeCombi(static_cast<eSousGroupeCombi>(g)));
    for (const lexivor::CoOccurrence& c : cooc.cooccurrences) {
        std::optional<RCombi> mot = lexivor::LectureLemme(langue, module.get(), c.mot);
        // The subgroup is worked out before the reading is moved into the entry, as it could no
        // longer be relied on afterwards.
        const eSousGroupeCombi g = SousGroupeDe(mot ? &*mot : nullptr);
        sousGroupes[g].entrees.emplace_back(UniChaine::DepuisUTF8(c.mot), c.force, c.degre, c.valeur,
                                            std::move(mot), c.exemples);
    }
    const UniChaine lemme = resultat.DonneLemme().EstVide() ? resultat.DonneMot() : resultat.DonneLemme();
    const UniChaine source = UniChaine::DepuisUTF8(cooc.source);
    ResultatsCombis::Groupe groupe;
    // With a source the title reads "lemma (source)"; without one, the lemma stands alone, with no
    // empty brackets.
    groupe.titre = source.EstVide() ? lemme : lemme + UniChaine(u" (") + source + UniChaine(u")");
    // Going through the array in order keeps nouns first and others last, whatever the order in
    // which the companions came.
    for (auto& s : sousGroupes)
        if (!s.entrees.empty())
            groupe.sousGroupes.push_back(std::move(s));
    std::vector<ResultatsCombis::Groupe> groupes;
    if (!groupe.sousGroupes.empty())
        groupes.push_back(std::move(groupe));
    return std::make_unique<ResultatsCombis>(langue, lemme, source, std::move(groupes));
}

// secondaire counts the companions that carry value bits. It is set to 0 first, as the loop only
// adds to it.
int InterfaceAnalex::DonneNbCombis(const MotResultat& resultat, int& secondaire) const {
    secondaire = 0;
    const lexivor::CoOccurrencesMot cooc = lexivor::ServiceCoOccurrences::Commun().Donne(resultat);
    for (const lexivor::CoOccurrence& c : cooc.cooccurrences)
        if (c.valeur != 0)
            ++secondaire;
    return static_cast<int>(cooc.Nombre());
}

// The sentences travel with the entry since DonneResultatsCombis made it, so the word result is
// not needed. An entry without any gives null rather than an empty object.
std::unique_ptr<ExemplesCombi> InterfaceAnalex::DonneExemplesCombi(const MotResultat&,
                                                                   const EntreeCombi& entree) const {
    if (entree.DonneExemples().empty())
        return nullptr;
    return std::make_unique<ExemplesCombi>(entree.DonneExemples());
}

std::unique_ptr<InterfaceAnalex_MotResultat> InterfaceAnalex::ResousMotCombi(const UniChaine& mot, int,
                                                                             bool& phrase) const {
    // Only a plain space makes a phrase: "pomme de terre" is one, a hyphenated word is not.
    phrase = mot.Vue().find(u' ') != std::u16string_view::npos;
    return DonneMotResultatSeul(mot, 6);
}

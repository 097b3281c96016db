/*
 * Puts what three dictionaries say of a word into one common shape, a TextesOuvrage per source.
 * DonneTextes asks the Littré for French, or GCIDE then WordNet for English, and leaves out a
 * source that answers nullopt. Each source function merges its articles into a single entry and
 * files the quotations twice: under their sense or locution, and in one flat list. The derived
 * antonyms and families are read last, from the shared tables. WordNet's expressions of several
 * words take another path, through an index kept in statics behind a mutex and rebuilt when the
 * WordNet object changes.
 */
#include "lexivor/ServicesOuvrages.h"

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/SynsetsWordNet.h"
#include "lexivor/TextesOuvrages.h"
#include "lexivor/WordNet.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace lexivor {

namespace {

CitationOuvrage DeLittre(const CitationLittre& c) { return {c.texte, c.auteur, c.oeuvre, c.lieu}; }

std::vector<CitationOuvrage> DeLittre(const std::vector<CitationLittre>& citations) {
    std::vector<CitationOuvrage> sortie;
    for (const CitationLittre& c : citations)
        sortie.push_back(DeLittre(c));
    return sortie;
}

// GCIDE quotations carry a text and an author; the work and the place stay empty.
std::vector<CitationOuvrage> DeGcide(const std::vector<CitationGcide>& citations) {
    std::vector<CitationOuvrage> sortie;
    for (const CitationGcide& c : citations)
        sortie.push_back({c.texte, c.auteur, {}, {}});
    return sortie;
}

void AjouteCitations(std::vector<CitationOuvrage>& toutes, const std::vector<CitationOuvrage>& citations) {
    toutes.insert(toutes.end(), citations.begin(), citations.end());
}

// The derived antonyms and families of a word, marked as ours.
void AjouteTables(TextesOuvrage& textes, eLangue langue, std::string_view lemme) {
    // Commun may block until the tables are built. That is the reason for `avecRelations`: without
    // it this function is not reached.
    const auto tables = TablesDerivees::Commun();
    for (const std::string& mot : tables->DonneAntonymes(langue, lemme))
        textes.antonymes.push_back({mot, true});
    textes.familles = tables->DonneFamilles(langue, lemme);
}

SourceOuvrage SourceDe(const OuvrageTextes& ouvrage) { return {ouvrage.DonneNom(), ouvrage.DonneDate()}; }

} // namespace

std::optional<TextesOuvrage> ServicesOuvrages::DonneTextesLittre(std::string_view lemme, bool avecRelations) {
    const auto littre = DonneLittre();
    const std::vector<ArticleLittre> articles = littre->ArticlesLittre(lemme);
    // No article gives no entry at all, rather than an entry holding just its source, so
    // DonneTextes can skip it.
    if (articles.empty())
        return std::nullopt;
    TextesOuvrage t;
    t.source = SourceDe(*littre);
    for (const ArticleLittre& a : articles) {
        // The headword, pronunciation and category are taken together from one article. While the
        // headword is still empty, the next article overwrites all three.
        if (t.vedette.empty()) {
            t.vedette = a.vedette;
            t.prononciation = a.prononciation;
            t.categorie = a.categorie;
        }
        if (!a.analyse) {
            // An article that does not parse still shows its text.
            t.definitions.push_back({{}, a.texte, {}, {}});
            // An unparsed text is held twice, here and as a definition without number, so
            // DonneComptes counts it among the definitions.
            t.textesBruts.push_back(a.texte);
            continue;
        }
        for (const PassageLittre& sens : a.sens) {
            t.definitions.push_back({sens.numero, sens.texte, DeLittre(sens.citations), {}});
            // back() is the definition just pushed: its quotations, already converted, are copied
            // from there. In the flat list a sense's own quotations thus come before those of its
            // locutions.
            AjouteCitations(t.citations, t.definitions.back().citations);
            for (const PassageLittre& locution : sens.locutions) {
                t.locutions.push_back({locution.texte, DeLittre(locution.citations), false, {}});
                AjouteCitations(t.citations, t.locutions.back().citations);
            }
        }
        for (const PassageLittre& proverbe : a.proverbes) {
            t.locutions.push_back({proverbe.texte, DeLittre(proverbe.citations), true, {}});
            AjouteCitations(t.citations, t.locutions.back().citations);
        }
        // These quotations stay with their century: they do not join t.citations, and DonneComptes
        // does not count them as quotations.
        for (const AttestationsLittre& h : a.historique)
            t.historique.push_back({h.siecle, DeLittre(h.citations)});
        // With several articles, the first etymology that is not empty is kept, and likewise the
        // first synonymy note; the remarks below accumulate instead.
        if (t.etymologie.empty())
            t.etymologie = a.etymologie;
        if (t.synonymie.empty())
            t.synonymie = a.synonyme;
        if (!a.remarque.texte.empty())
            t.notes.push_back(a.remarque.texte);
    }
    // Proverbs after every locution.
    std::stable_partition(t.locutions.begin(), t.locutions.end(), [](const LocutionOuvrage& l) { return !l.proverbe; });
    // Looked up under the lemma asked for, not the headword; the tables lowercase it themselves.
    if (avecRelations)
        AjouteTables(t, kFrancais, lemme);
    return t;
}

// Follows the same path as the Littré but adds no derived relations: in DonneTextes the English
// ones come with the WordNet entry, so they are not given twice.
std::optional<TextesOuvrage> ServicesOuvrages::DonneTextesGcide(std::string_view lemme) {
    const auto gcide = DonneGcide();
    const std::vector<ArticleGcide> articles = gcide->ArticlesGcide(lemme);
    if (articles.empty())
        return std::nullopt;
    TextesOuvrage t;
    t.source = SourceDe(*gcide);
    for (const ArticleGcide& a : articles) {
        if (t.vedette.empty()) {
            t.vedette = a.vedette;
            t.prononciation = a.prononciation;
            t.categorie = a.categorie;
        }
        if (!a.analyse) {
            t.definitions.push_back({{}, a.texte, {}, {}});
            t.textesBruts.push_back(a.texte);
            continue;
        }
        // Forms and notes add up over the articles, while the etymology further down keeps the
        // first one found.
        t.formes.insert(t.formes.end(), a.formes.begin(), a.formes.end());
        for (const SensGcide& sens : a.sens) {
            t.definitions.push_back({sens.numero, sens.texte, DeGcide(sens.citations), {}});
            AjouteCitations(t.citations, t.definitions.back().citations);
        }
        for (const SensGcide& locution : a.locutions) {
            t.locutions.push_back({locution.texte, DeGcide(locution.citations), false, {}});
            AjouteCitations(t.citations, t.locutions.back().citations);
        }
        if (t.etymologie.empty())
            t.etymologie = a.etymologie;
        t.notes.insert(t.notes.end(), a.notes.begin(), a.notes.end());
    }
    return t;
}

std::optional<TextesOuvrage> ServicesOuvrages::DonneTextesWordNet(std::string_view lemme, bool avecRelations) {
    const auto wordnet = WordNet::Commun();
    const auto synsets = SynsetsWordNet::Commun();
    // Both halves are needed: the index gives lemmas and offsets, the data files give the glosses
    // at those offsets.
    if (!wordnet || !synsets)
        return std::nullopt;
    std::string cle(lemme);
    // Puts the word in the spelling of the index, "Alley cat" becoming "alley_cat", for the
    // comparisons below. The unsigned char parameter matters, as std::tolower is undefined for
    // negative values.
    std::transform(cle.begin(), cle.end(), cle.begin(), [](unsigned char c) { return c == ' ' ? '_' : std::tolower(c); });
    std::vector<LemmeWordNet> lemmes = wordnet->DonneLemmes(lemme);
    // The word itself when WordNet has it, its bases otherwise.
    if (std::any_of(lemmes.begin(), lemmes.end(), [&](const LemmeWordNet& l) { return l.lemme == cle; }))
        std::erase_if(lemmes, [&](const LemmeWordNet& l) { return l.lemme != cle; });
    TextesOuvrage t;
    t.source = {"WordNet", "3.0, 2006"};
    for (const LemmeWordNet& l : lemmes) {
        if (t.vedette.empty())
            t.vedette = l.lemme;
        for (const std::uint32_t offset : wordnet->DonneSynsets(l.entree)) {
            const auto synset = synsets->Synset(l.nature, offset);
            if (!synset)
                continue;
            DefinitionOuvrage d;
            // Numbered from the definitions already kept, so the count runs on across lemmas and
            // leaves no hole for a synset that could not be read: two noun senses and one verb
            // sense give "1.", "2.", "3.".
            d.numero = std::to_string(t.definitions.size() + 1) + ".";
            d.texte = synset->definition;
            d.nature = DonneNomFichierNature(l.nature);
            for (const std::string& exemple : synset->exemples)
                d.citations.push_back({exemple, {}, {}, {}});
            t.definitions.push_back(std::move(d));
        }
    }
    // Lemmas without a readable synset count as an absent word.
    if (t.definitions.empty())
        return std::nullopt;
    if (avecRelations)
        AjouteTables(t, kAnglais, t.vedette);
    return t;
}

std::optional<TextesOuvrage> ServicesOuvrages::DonneTextesOuvrageLangue(eLangue langue, std::string_view lemme) {
    if (lemme.empty())
        return std::nullopt;
    // False keeps this path away from the derived tables, so it does not wait for them.
    if (langue == kFrancais)
        return DonneTextesLittre(lemme, false);
    if (langue == kAnglais)
        return DonneTextesGcide(lemme);
    return std::nullopt;
}

std::vector<TextesOuvrage> ServicesOuvrages::DonneTextes(eLangue langue, std::string_view lemme) {
    std::vector<TextesOuvrage> textes;
    // Drops a source that lacks the word, and moves the others in without copying their texts.
    const auto ajoute = [&](std::optional<TextesOuvrage> t) {
        if (t)
            textes.push_back(std::move(*t));
    };
    if (lemme.empty())
        return textes;
    if (langue == kFrancais) {
        ajoute(DonneTextesLittre(lemme));
    } else if (langue == kAnglais) {
        // The order of these two calls is the order of the entries returned. A language other than
        // French or English falls through with an empty list.
        ajoute(DonneTextesGcide(lemme));
        ajoute(DonneTextesWordNet(lemme));
    }
    return textes;
}

std::vector<TextesOuvrage> ServicesOuvrages::DonneTextes(const InterfaceAnalex_MotResultat& mot) {
    const UniChaine& lemme = mot.DonneLemme().EstVide() ? mot.DonneMot() : mot.DonneLemme();
    return DonneTextes(mot.DonneLangue(), lemme.EnUTF8());
}

namespace {

// The lemmas of several words of one WordNet, by each of their words.
struct IndexLocutionsWordNet {
    const WordNet* wordnet = nullptr;
    std::map<std::string, std::vector<LemmeWordNet>, std::less<>> parMot;
};

// Gives back the kept index while `wordnet` is the same object, and builds a new one otherwise.
// The mutex is held during the whole building, so threads arriving meanwhile wait for that index
// instead of building their own. An index handed out earlier lives on through its shared pointer.
std::shared_ptr<const IndexLocutionsWordNet> DonneIndexLocutions(const std::shared_ptr<const WordNet>& wordnet) {
    static std::mutex verrou;
    static std::shared_ptr<const IndexLocutionsWordNet> index;
    static std::shared_ptr<const WordNet> source; // kept so that the key's address is not reused
    std::lock_guard garde(verrou);
    if (index && source == wordnet)
        return index;
    auto neuf = std::make_shared<IndexLocutionsWordNet>();
    neuf->wordnet = wordnet.get();
    // Parts of speech are walked one after the other, and each list is filled in that order;
    // DonneLocutionsWordNet returns it unchanged.
    for (int n = 0; n < kNombreNaturesWordNet; ++n) {
        const auto nature = static_cast<eNatureWordNet>(n);
        wordnet->ParcoursLemmes(nature, [&](std::string_view lemme, std::uint32_t entree) {
            if (lemme.find('_') == std::string_view::npos)
                return true;
            std::size_t debut = 0;
            std::string dernier;
            // For "alley_cat" (9 characters), the first turn cuts 0 to 5, "alley"; the next starts
            // at 6, finds no "_" and cuts up to 9, "cat"; `debut` becomes 10 and the loop ends.
            while (debut <= lemme.size()) {
                const std::size_t fin = std::min(lemme.find('_', debut), lemme.size());
                std::string mot(lemme.substr(debut, fin - debut));
                // "cat_and_mouse" is filed once under "cat" however often it holds it.
                if (!mot.empty() && mot != dernier) {
                    auto& liste = neuf->parMot[mot];
                    // `dernier` stops a word repeated at once; this test stops one that comes back
                    // later in the same lemma. The lemma being filed, if already in the list, is
                    // its last element.
                    if (liste.empty() || liste.back().entree != entree)
                        liste.push_back({std::string(lemme), nature, entree});
                    dernier = std::move(mot);
                }
                debut = fin + 1;
            }
            return true;
        });
    }
    // Replaced together, after the whole walk: an exception on the way leaves the former pair in
    // place.
    index = neuf;
    source = wordnet;
    return index;
}

} // namespace

std::vector<LocutionOuvrage> ServicesOuvrages::DonneLocutionsWordNet(std::string_view mot) {
    std::vector<LocutionOuvrage> locutions;
    const auto wordnet = WordNet::Commun();
    const auto synsets = SynsetsWordNet::Commun();
    if (!wordnet || !synsets || mot.empty())
        return locutions;
    std::string cle(mot);
    // Blanks are not turned into "_" here, because the index is keyed by single words: a `mot` of
    // several words finds nothing.
    std::transform(cle.begin(), cle.end(), cle.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto index = DonneIndexLocutions(wordnet);
    const auto it = index->parMot.find(cle);
    if (it == index->parMot.end())
        return locutions;
    for (const LemmeWordNet& l : it->second) {
        LocutionOuvrage locution;
        locution.texte = l.lemme;
        std::replace(locution.texte.begin(), locution.texte.end(), '_', ' ');
        const std::vector<std::uint32_t> offsets = wordnet->DonneSynsets(l.entree);
        // A locution whose first synset is absent or unreadable is still listed, with an empty
        // definition.
        if (!offsets.empty())
            if (const auto synset = synsets->Synset(l.nature, offsets.front()))
                locution.definition = synset->definition;
        locutions.push_back(std::move(locution));
    }
    return locutions;
}

// Sums over the sources. An etymology counts as one more piece of history, so three attestations
// and an etymology make 4. Families are counted by their words: two families of 3 and 4 words make
// 7.
ComptesOuvrages ServicesOuvrages::DonneComptes(const std::vector<TextesOuvrage>& textes) {
    ComptesOuvrages c;
    for (const TextesOuvrage& t : textes) {
        c.definitions += static_cast<int>(t.definitions.size());
        c.locutions += static_cast<int>(t.locutions.size());
        c.citations += static_cast<int>(t.citations.size());
        c.historique += static_cast<int>(t.historique.size()) + (t.etymologie.empty() ? 0 : 1);
        c.antonymes += static_cast<int>(t.antonymes.size());
        for (const FamilleDerivee& f : t.familles)
            c.familles += static_cast<int>(f.mots.size());
    }
    return c;
}

} // namespace lexivor

// The analyser's services of the quotations, history, word families and unknown-word pages.

#include "lexivor/InterfaceAnalex.h"

#include "lexivor/TablesDerivees.h"
#include "lexivor/WordNet.h"
#include "lexivor/XMLGenerateurCitations.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "lexivor/XMLGenerateurHistorique.h"
#include "lexivor/XMLGenerateurMultiMots.h"

#include <algorithm>
#include <array>

using R = InterfaceAnalex_MotResultat;

int InterfaceAnalex::DonneNbCitations(const MotResultat& resultat) const {
    return XMLGenerateurCitations::DonneNbCitations(resultat);
}

std::unique_ptr<XMLGenerateurCitations> InterfaceAnalex::CreeCitations(const MotResultat& resultat) const {
    return XMLGenerateurCitations::Cree(resultat);
}

int InterfaceAnalex::DonneNbHistorique(const MotResultat& resultat, int, int) const {
    return XMLGenerateurHistorique::DonneNbHistorique(resultat);
}

std::unique_ptr<XMLGenerateurHistorique>
InterfaceAnalex::CreeGenerateurHistorique(const MotResultat& resultat, const OptionsGenerateurPage& options,
                                          int premiere) const {
    // The caller's options are constant, so the starting index is changed on a copy. The larger
    // index wins: options starting at 0 with a premiere of 20 give a page from 20.
    OptionsGenerateurPage effectives = options;
    effectives.premier = std::max(options.premier, premiere);
    return XMLGenerateurHistorique::Cree(resultat, *this, effectives);
}

std::unique_ptr<R> InterfaceAnalex::DonneMotResultatLienHistorique(const UniChaine& lien, bool& definitions) const {
    // Cleared first so that the caller gets a defined value on each way out, including the early
    // return for a link without a fragment.
    definitions = false;
    const UniChaine fragment = XMLGenerateurHistorique::DonneFragmentDansLien(lien, &definitions);
    if (fragment.EstVide())
        return nullptr;
    auto resultat = DecodeFragment(fragment);
    // The flag was read from the link before the fragment was decoded, so it has to be withdrawn
    // when the decoding fails.
    if (!resultat)
        definitions = false;
    return resultat;
}

std::unique_ptr<XMLGenerateurMultiMots> InterfaceAnalex::RechercheMotInconnu(const UniChaine& texte,
                                                                             bool premiereOption,
                                                                             bool cinquiemeOption,
                                                                             const UniChaine& parametreA,
                                                                             const UniChaine& parametreB,
                                                                             unsigned masqueLangues) const {
    XMLGenerateurMultiMots::Demande demande;
    demande.texte = texte;
    demande.premiereOption = premiereOption;
    demande.cinquiemeOption = cinquiemeOption;
    demande.parametreA = parametreA;
    demande.parametreB = parametreB;
    demande.masqueLangues = masqueLangues;
    return XMLGenerateurMultiMots::Cree(*this, demande);
}

// ---------------------------------------------------------------------------------------------------
// Families

namespace {

// Ties a WordNet part of speech to the category text and word flag given to the results built for
// it.
struct NatureFamille {
    lexivor::eNatureWordNet nature;
    const char16_t* categorie;
    std::uint32_t drapeau;
};
// The order here is the order of the English groups in the list: nouns, verbs, adjectives,
// adverbs.
constexpr std::array<NatureFamille, 4> kNaturesFamille{{
    {lexivor::eNatureWordNet::kNom, u"nom", R::kMotNom},
    {lexivor::eNatureWordNet::kVerbe, u"verbe", R::kMotVerbe},
    {lexivor::eNatureWordNet::kAdjectif, u"adjectif", R::kMotAdjectif},
    {lexivor::eNatureWordNet::kAdverbe, u"adverbe", R::kMotAdverbe},
}};

// Every word of the families once, in their order.
std::vector<std::string> MotsDesFamilles(const std::vector<lexivor::FamilleDerivee>& familles) {
    // A linear search instead of a set keeps the order of first appearance, at a cost that grows
    // with the square of the number of words.
    std::vector<std::string> mots;
    const auto ajoute = [&](const std::string& m) {
        if (std::find(mots.begin(), mots.end(), m) == mots.end())
            mots.push_back(m);
    };
    for (const lexivor::FamilleDerivee& f : familles) {
        ajoute(f.base);
        for (const std::string& m : f.mots)
            ajoute(m);
    }
    return mots;
}

} // namespace

// Counts the related words of a result and, on request, builds them in groups. French gives one
// group per family, English one per part of speech. The list is filled just when avecListe is true
// and the pointer is not null; the counts are computed either way, so a caller can ask for them
// alone. New groups are added after what the list already holds.
void InterfaceAnalex::DonneFamilles(const MotResultat& resultat, bool avecListe, GroupesFamilles* liste,
                                    int& nombre, std::uint8_t octet, int& secondaire) const {
    // Both counts are set before the early returns, so a word without families reports zero and
    // not whatever the caller had there.
    nombre = 0;
    secondaire = 0;
    const eLangue langue = resultat.DonneLangue();
    // A word of the personal dictionaries that no lexicon has: the works know no family of it.
    if (resultat.EstVide() || (langue != kFrancais && langue != kAnglais) ||
        ((octet & XMLGenerateurDefinitions::kOctetMotPersonnel) && resultat.DonneNumeroEntree() == 0))
        return;
    // A result without a lemma is looked up under its own word; the lookup then uses the
    // lower-case form.
    const UniChaine& lemme = resultat.DonneLemme().EstVide() ? resultat.DonneMot() : resultat.DonneLemme();
    const auto tables = lexivor::TablesDerivees::Commun();
    const std::vector<lexivor::FamilleDerivee> familles = tables->DonneFamilles(langue, lemme.Minuscules().EnUTF8());
    const bool remplir = avecListe && liste;
    if (langue == kFrancais) {
        for (const lexivor::FamilleDerivee& f : familles) {
            // The base is stored apart from the derived words, hence the + 1: a base with four
            // words counts as 5, and adds 5 to secondaire as well when the family is marked
            // derivee.
            const int taille = static_cast<int>(f.mots.size()) + 1;
            nombre += taille;
            if (f.derivee)
                secondaire += taille;
            if (!remplir)
                continue;
            std::vector<std::unique_ptr<R>> groupe;
            // Index 0 stands for the base and index i for f.mots[i - 1], so the bound is
            // inclusive.
            for (std::size_t i = 0; i <= f.mots.size(); ++i) {
                const UniChaine mot = UniChaine::DepuisUTF8(i == 0 ? f.base : f.mots[i - 1]);
                std::unique_ptr<R> r = DonneMotResultat(mot, nullptr, kFrancais);
                // A word the analyser does not know still gets an entry, marked unknown and with
                // number 0. This keeps the size of the group equal to the count added above.
                if (!r || r->EstVide())
                    r = std::make_unique<R>(kFrancais, mot, mot, UniChaine(), 0, R::kMotInconnu);
                groupe.push_back(std::move(r));
            }
            liste->push_back(std::move(groupe));
        }
        return;
    }
    // English: the words joined by derivation, grouped by the parts of speech WordNet gives them.
    const auto wordnet = lexivor::WordNet::Commun();
    // Without WordNet the English counts stay at zero, even if the tables did give families.
    if (!wordnet || familles.empty())
        return;
    // A word shared by two families is kept once here, whereas the French branch counts it in each
    // family.
    const std::vector<std::string> mots = MotsDesFamilles(familles);
    for (const NatureFamille& n : kNaturesFamille) {
        std::vector<std::unique_ptr<R>> groupe;
        int taille = 0;
        for (const std::string& m : mots) {
            // WordNet writes compound words with underscores, so "ice cream" is looked up as
            // "ice_cream". The change is made on a copy because the result must show the word with
            // its space.
            std::string cle = m;
            std::replace(cle.begin(), cle.end(), ' ', '_');
            const std::uint32_t entree = wordnet->DonneEntree(cle, n.nature);
            // Zero means no entry for this part of speech. A word that is both noun and verb
            // passes in two rounds, so it is counted twice and appears in two groups.
            if (entree == 0)
                continue;
            ++taille;
            if (remplir) {
                const UniChaine mot = UniChaine::DepuisUTF8(m);
                // Here the entry number is the one WordNet gave, not one from the analyser's own
                // lookup as in the French branch.
                auto r = std::make_unique<R>(kAnglais, mot, mot, UniChaine(n.categorie),
                                             static_cast<std::int32_t>(entree), R::kMotCorrect | n.drapeau);
                r->MetsCleCategorie(UniChaine(n.categorie));
                groupe.push_back(std::move(r));
            }
        }
        nombre += taille;
        secondaire += taille; // every English family is read off WordNet's pointers by us
        // Empty groups are left out, so a group's place in the list does not tell its part of
        // speech; the category set on its words does.
        if (remplir && !groupe.empty())
            liste->push_back(std::move(groupe));
    }
}

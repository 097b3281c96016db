// The option sets of the proposal requests, the labels of the search modes and of the kinds of
// anagrams, and the sorting of proposals into titled sections.

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"

#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"

namespace {

using Options = InterfaceAnalex::OptionProposition;

constexpr const char* kContexteModes = "Critère Recherche Avancee";
constexpr const char* kContexteMenu = "DICOS - Barre d'outils recherche: étiquettes du menu";
// 6 is 2 + 4, the bits of languages 1 and 2 together.
constexpr unsigned long kDeuxLangues = 6;

// Whatever is not set here keeps the defaults of the option type; each caller then adds its own
// limits.
Options OptionsDeMode(int mode, unsigned long masque) {
    Options options;
    options.monModeRecherche = mode;
    options.MetsValeur(rdico::BitsLanguesActives, masque);
    return options;
}

// Language n becomes bit n: 1 gives 2, 2 gives 4, and 0 stands for both languages and gives 6. The
// number is shifted as it comes, so it must not be negative.
unsigned long MasqueLangue(int langue) {
    return langue == 0 ? kDeuxLangues : 1ul << static_cast<unsigned>(langue);
}

} // namespace

// The modes without a label here (2, 5, 8 and anything above 10) give an empty text, which the
// caller has to expect.
UniChaine DonneNomModeRecherche(unsigned mode) {
    switch (mode) {
    case 0:
        return _Tr("Recherche", kContexteModes);
    case 1:
        return _Tr("Commence par", kContexteModes);
    case 3:
        return _Tr("Commence par (exclusif)", kContexteModes);
    case 4:
        return _Tr("Mot contient", kContexteModes);
    case 6:
        return _Tr("Contient (exclusif)", kContexteModes);
    case 7:
        return _Tr("Se termine par", kContexteModes);
    case 9:
        return _Tr("Se termine par (exclusif)", kContexteModes);
    case 10:
        return _Tr("Anagrammes", kContexteModes);
    default:
        return UniChaine();
    }
}

// An exclusive mode shares the label of its plain one: 3 reads like 1, 6 like 4 and 9 like 7.
// GroupePropositions relies on this to file both under one title. The language counts for mode 0
// alone, where anything but 1 or 2 gives an empty text.
UniChaine DonneNomModeMenuRecherche(unsigned mode, int langue) {
    switch (mode) {
    case 0:
        if (langue == 1)
            return _Tr("Suggestions (français)", kContexteMenu);
        if (langue == 2)
            return _Tr("Suggestions (anglais)", kContexteMenu);
        return UniChaine();
    case 1:
    case 3:
        return _Tr("Mot commence par", kContexteMenu);
    case 4:
    case 6:
        return _Tr("Mot contient", kContexteMenu);
    case 7:
    case 9:
        return _Tr("Mot se termine par", kContexteMenu);
    default:
        return UniChaine();
    }
}

UniChaine DonneNomTypeAnagrammes(unsigned type) {
    switch (type) {
    case 0:
        return _Tr("Complètes", kContexteMenu);
    case 1:
        return _Tr("Partielles", kContexteMenu);
    case 2:
        return _Tr("Avec lettres ajoutées", kContexteMenu);
    case 3:
        return _Tr("Avec ajouts et retraits", kContexteMenu);
    case 4:
        return _Tr("Avec substitutions", kContexteMenu);
    default:
        return UniChaine();
    }
}

// The language is used directly as a bit number: unlike in MasqueLangue, 0 does not mean both
// languages here.
Options CtrlBibliothequeImpl::DonneOptionsPropositionsMode(int mode, unsigned langue, const UniChaine& texte) const {
    Options options = OptionsDeMode(mode, 1ul << langue);
    AjusteOptionsPropositions(options, texte);
    return options;
}

// Sets the common values first, then lets the mode override them: mode 0 keeps 10 words, mode 10
// also keeps 10 but leaves out proper names, and the other modes go up to 15. Options not named
// here stay as the caller filled them.
void CtrlBibliothequeImpl::AjusteOptionsPropositions(Options& options, const UniChaine& texte) {
    options.MetsValeur(rdico::RegrouperMotsParRepresentant, 1);
    options.MetsValeur(rdico::LimiteTemps, 0);
    options.MetsValeur(rdico::MaxMotsATrouver, 10);
    const int mode = options.monModeRecherche;
    if (mode == 0)
        return;
    if (mode == 10) {
        options.MetsValeur(rdico::NePasInclureNomsPropres, 1);
        return;
    }
    options.MetsValeur(rdico::MaxMotsATrouver, 15);
    // One letter matches much of the word lists: the search is cut short.
    if (texte.Longueur() == 1)
        options.MetsValeur(rdico::LimiteTemps, 1);
}

// Uses the controller's current mode. With monAutreLangue off, TraitePropositions delivers a poor
// answer as it is instead of asking again in the other language.
Options CtrlBibliothequeImpl::DonneOptionsPropositions(int langue) const {
    Options options = OptionsDeMode(monModeRecherche, MasqueLangue(langue));
    options.monAutreLangue = false;
    return options;
}

// With monAffichage off, TraitePropositions does not judge the answer either, so no second request
// follows.
Options CtrlBibliothequeImpl::DonneOptionsPropositionUnique(unsigned langue) const {
    Options options = OptionsDeMode(0, 1ul << langue);
    options.MetsValeur(rdico::RegrouperMotsParRepresentant, 1);
    options.MetsValeur(rdico::MaxMotsATrouver, 1);
    options.MetsValeur(rdico::LimiteTemps, 0);
    options.monAffichage = false;
    return options;
}

Options CtrlBibliothequeImpl::DonneOptionsPropositionsDefaut(int langue) const {
    Options options = OptionsDeMode(0, MasqueLangue(langue));
    options.MetsValeur(rdico::RegrouperMotsParRepresentant, 1);
    options.MetsValeur(rdico::LimiteTemps, 0);
    options.MetsValeur(rdico::MaxMotsATrouver, 10);
    options.monAffichage = false;
    return options;
}

// Lays out empty sections in display order, files each proposal under the section whose title
// equals its label, then removes the sections left empty. The sections hold the pointers they were
// given, so the records must outlive them.
std::vector<CtrlBibliothequeImpl::SectionPropositions>
CtrlBibliothequeImpl::GroupePropositions(const UniChaine& texte,
                                         const std::vector<CtrlBibliotheque::MotResultat*>& propositions,
                                         const Options& options) {
    const int mode = options.monModeRecherche;
    // Mask 2, language 1 alone, picks the French label; 4 and 6 pick the English one.
    const UniChaine suggestions =
        DonneNomModeMenuRecherche(0, options.DonneValeur(rdico::BitsLanguesActives, 0) == 2 ? 1 : 2);
    std::vector<SectionPropositions> sections;
    if (mode == 10) {
        // Not the order of the kinds: the additions and removals come last.
        for (const unsigned type : {0u, 1u, 2u, 4u, 3u})
            sections.push_back({DonneNomTypeAnagrammes(type), {}});
    } else {
        // Modes 1, 4 and 7 are enough, since 3, 6 and 9 give the same labels.
        for (const unsigned m : {1u, 4u, 7u})
            sections.push_back({DonneNomModeMenuRecherche(m, 0), {}});
        sections.push_back({suggestions, {}});
    }
    for (CtrlBibliotheque::MotResultat* proposition : propositions) {
        UniChaine etiquette;
        if (mode == 0)
            etiquette = suggestions;
        else if (mode == 10)
            etiquette = DonneNomTypeAnagrammes(
                static_cast<unsigned>(InterfaceAnalex::DonneTypeRechercheAnagrammes(proposition->monMot, texte)));
        else
            etiquette = DonneNomModeMenuRecherche(static_cast<unsigned>(mode), 0);
        // The match is on the translated title: a proposal of mode 3 lands in the section made for
        // mode 1. If two titles were translated alike, the first would take the proposals of both.
        // An empty label matches nothing and its proposal is left out.
        for (SectionPropositions& section : sections) {
            if (!etiquette.EstVide() && section.titre == etiquette) {
                section.propositions.push_back(proposition);
                break;
            }
        }
    }
    std::erase_if(sections, [](const SectionPropositions& s) { return s.propositions.empty(); });
    return sections;
}

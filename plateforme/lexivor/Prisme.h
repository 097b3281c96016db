#pragma once

// Prisms: the ways the corrector can look at a text. A prism is a node of one fixed tree; the
// four filters under the root are the four menus of the application, and the style filter is a
// submenu of the revision. Identifiers are fixed numbers (saved in favourites and states: never
// renumber, only add), keys the same in text. The favourites' group under the root is no menu.
//
//   Prismes (1)
//   ├─ Correction (100)                        FiltreCorrection
//   │   ├─ Langue (105)                        FiltreCorrLing: a mode, not in menus
//   │   ├─ Langue et typographie (106)         FiltreCorrLangueEtTypographie: a mode, not in menus
//   │   ├─ Orthographe (101)
//   │   ├─ Grammaire (102)
//   │   ├─ Typographie (103)                   FiltreCorrTypo
//   │   └─ Ponctuation (104)
//   ├─ Révision (200)                          FiltreRevision
//   │   ├─ Répétitions (201)
//   │   │   └─ Mots répétés (205)              FiltreStyleResRepetitions: stands for its parent
//   │   ├─ Style (210)                         FiltreCorrStyle: each child gives the share of
//   │   │   │                                  the text it flags, as a percentage
//   │   │   ├─ Phrases longues (211)
//   │   │   ├─ Mots vagues (212)
//   │   │   ├─ Verbes ternes (213)             FiltreStyleVerbesTernes
//   │   │   ├─ Adverbes en -ment (214)
//   │   │   ├─ Voix passive (215)
//   │   │   ├─ Tournures négatives (216)
//   │   │   └─ Nominalisations (217)
//   │   ├─ Pléonasmes (202)
//   │   ├─ Anglicismes (203)                   French only
//   │   └─ Registre familier (204)
//   ├─ Statistiques (300)                      FiltreStatistiques
//   │   ├─ Catégories grammaticales (301)     FiltreCategories, and FiltreCategoriesStats: the same
//   │   │                                      node, whose panel is the categories' pie
//   │   ├─ Longueur des phrases (302)
//   │   ├─ Lisibilité (303)
//   │   ├─ Langues (304)
//   │   ├─ Fréquence des mots (305)
//   │   ├─ Mots (306)                          FiltreMots: the recurrent words chosen in the
//   │   │                                      statistics; not in menus, nor the two below
//   │   ├─ Étymologie (307)                    FiltreEtymologie: the origins chosen there
//   │   ├─ Regroupements (308)                 FiltreRegroupements: the classes of the detections
//   │   │   ├─ Erreurs (310)                   FiltreRegroupementsErreurs: the rows of errors
//   │   │   │   ├─ Langue (311)                a class …
//   │   │   │   │   ├─ Orthographe (312)       … and its sub-classes, each holding the detections
//   │   │   │   │   └─ Grammaire (313)         of one correction prism (101, 102)
//   │   │   │   └─ Typographie et ponctuation (314)
//   │   │   │       ├─ Typographie (315)       (103)
//   │   │   │       └─ Ponctuation (316)       (104)
//   │   │   └─ Alertes (320)                   FiltreRegroupementsAlertes: the rows of alerts
//   │   │       └─ the same classes (321 … 326)
//   │   ├─ Temps des verbes (309)              FiltreTemps: the verbs of the text by mood and tense
//   │   │   └─ Infinitif (331) … Impératif (341)  (not in menus), one child per verb form of the tagger
//   │   │                                      (Etiquetage.h), in the order of their bits
//   │   ├─ Tailles (350)                       FiltreTailles: the counts of the text and their ratios,
//   │   │                                      shown by a panel of their own; no node meant them before
//   │   └─ Performances (362)                  FiltrePerformances: the error rates of the text on a
//   │                                          five-level scale; a panel of its own too. Neither is in
//   │                                          menus. Both keys ("Statistiques_Tailles", …) are those
//   │                                          that favourites stored by number before keys existed name
//   ├─ Inspection (400)                        FiltreInspection
//   │   ├─ Mots inconnus (401)
//   │   ├─ Mots rares (402)
//   │   ├─ Noms propres (403)
//   │   ├─ Nombres et unités (404)
//   │   ├─ Genres (405)                        French only
//   │   ├─ Rectifications orthographiques (406) French only
//   │   ├─ Recherche libre (407)               FiltreRechercheLibre; not in menus: it needs the
//   │   │                                      words to look for
//   │   └─ Entre guillemets (408)              FiltreEntreGuillemets: the passages between a pair
//   │                                          of quotation marks (the corrector finds them); not
//   │                                          in menus
//   └─ Favoris (500)                           FiltreFavoris: the group of the user's favourite
//                                              prisms in the corrector's outline; no children of
//                                              its own, not in menus
//
// The correction modes are four prisms: language (FiltreCorrLing), typography (FiltreCorrTypo),
// language and typography (FiltreCorrLangueEtTypographie) and style (FiltreCorrStyle). Words lists
// (unknown and rare words, the words, the etymology, the free search) split their results by
// language.
//
// Names are French in the code and translated when asked for. The tree is built on first use and
// never changes: any thread may read it.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

class Adaptateur1;
class InterfaceReglage;
class Reglage;

class Prisme {
public:
    static const Prisme* DonneRacinePrismes();
    static const Prisme* FiltreCorrection();
    static const Prisme* FiltreRevision();
    static const Prisme* FiltreStatistiques();
    static const Prisme* FiltreInspection();
    static const Prisme* FiltreCorrStyle();
    static const Prisme* FiltreCorrTypo();
    static const Prisme* FiltreCorrLing();
    static const Prisme* FiltreCorrLangueEtTypographie();
    static const Prisme* FiltreRechercheLibre();
    static const Prisme* FiltreMots();
    static const Prisme* FiltreEtymologie();
    static const Prisme* FiltreRegroupements();
    // The classes of the errors and of the alerts: the detections of an error row (or of a word out of
    // the dictionaries) fall in the first, those of an alert row in the second (DonneClasseDetection).
    static const Prisme* FiltreRegroupementsErreurs();
    static const Prisme* FiltreRegroupementsAlertes();
    // The grammatical categories of the statistics.
    static const Prisme* FiltreCategories();
    // The verb forms of the text; the engine files each verb under the child of its form.
    static const Prisme* FiltreTemps();
    // The child of FiltreTemps for the first verb form of a set of the tagger's form bits (the lowest
    // bit); null for an empty set.
    static const Prisme* FiltreTempsVerbe(std::uint16_t formes);
    // The repetitions as the style results file them; chosen, it shows the repetitions filter.
    static const Prisme* FiltreStyleResRepetitions();
    static const Prisme* FiltreStyleVerbesTernes();
    // The sentences longer than the settings' limit.
    static const Prisme* FiltreStylePhraseLongue();
    // The turns of phrase the engine reports over a span (the negative turns).
    static const Prisme* FiltreStyleTournures();
    static const Prisme* FiltreStylePleonasmes();
    // The register filter: words unsuited to a careful text.
    static const Prisme* FiltreStyleInconvenant();
    // The quoted passages.
    static const Prisme* FiltreEntreGuillemets();
    // The group of the user's favourite prisms (the corrector's outline lists them under it).
    static const Prisme* FiltreFavoris();
    // The prism of an identifier or of a key; null when none.
    static const Prisme* TrouvePrisme(std::uint32_t identifiant);
    static const Prisme* TrouvePrisme(const UniChaine& clef);
    // The free search respects case (off by default); process-wide, main thread.
    static bool ReglageRespecterCasse();
    static void MetsReglageRespecterCasse(bool respecter);
    // The free search looks for whole words only, and for the inflected forms of its words too (both
    // off by default); process-wide, main thread.
    static bool ReglageMotEntier();
    static void MetsReglageMotEntier(bool motEntier);
    static bool ReglageFlexions();
    static void MetsReglageFlexions(bool flexions);
    // The prisms' settings as the settings store reads and writes them ("prismes" / "respecterCasse");
    // the adapter's fields are the settings above.
    static Adaptateur1* AdaptateurReglPrisme();
    // The options of a style panel of the corrector (0 repetitions, 1 turns of phrase, 2 vocabulary):
    // the group of the active settings that tunes what the panel lists; null for another panel.
    static Reglage* PanneauOptionsStyle(int panneauStyle);

    Prisme(const Prisme&) = delete;
    Prisme& operator=(const Prisme&) = delete;

    std::uint32_t DonneIdentifiant() const { return monIdentifiant; }
    // "Révision_Style": the parent's key, '_', the French name (the root's key is "Prismes").
    const UniChaine& DonneClef() const { return maClef; }
    // Translated names: "Phrases longues", and for one case "Phrase longue".
    UniChaine DonneNom() const;
    UniChaine DonneNomSingulier() const;
    // The translated text that explains the prism; empty when it has none.
    UniChaine DonneAide() const;

    const Prisme* DonneParent() const { return monParent; }
    long DonneNombreEnfants() const { return static_cast<long>(mesEnfants.size()); }
    // Null outside 0 … DonneNombreEnfants() − 1.
    const Prisme* DonneEnfant(long index) const;
    bool EstOffertDansMenus() const { return monOffertDansMenus; }
    // Its rows are words one may add to a personal dictionary ("Mots inconnus", "Noms propres").
    bool ListeMotsPourDicoPerso() const { return monIdentifiant == 401 || monIdentifiant == 403; }
    // Languages the prism looks at (mask of bits 1 << langue).
    int DonneMasqueLangues() const { return monMasqueLangues; }
    bool EstApplicableA(eLangue langue) const { return (monMasqueLangues & (1 << langue)) != 0; }
    // The style filters give the share of the text they flag.
    bool DonneResultatEnPourcentage() const { return monEnPourcentage; }
    // What a percentage of the prism's cases is a share of: the sentences of the text (`phrases`, for
    // the long sentences), or else the cases of the prisms of `prismes`: the words that carry meaning
    // (the Lexique) for the prisms under Sémantique and Lexique, the parent for the others.
    void DonneDenominateurPourcentage(std::vector<const Prisme*>& prismes, bool& phrases) const;
    // The prism shows the error classes (it is the errors' grouping or lies under it), or the alert
    // classes.
    bool MontreClassesErreurs() const { return DescendDe(FiltreRegroupementsErreurs()); }
    bool MontreClassesAlertes() const { return DescendDe(FiltreRegroupementsAlertes()); }
    // A class of the groupings: the correction prism whose detections it holds (null for another prism).
    const Prisme* DonnePrismeRegroupe() const { return monRegroupe; }
    // Of a grouping (or a class): its deepest class that holds the detections of `filtre` (the held
    // prism is `filtre` or one of its ancestors); null when none does.
    const Prisme* DonneClasseDetection(const Prisme* filtre) const;
    // This prism or one of its ancestors is `autre`.
    bool DescendDe(const Prisme* autre) const;
    // A correction prism: the correction filter, its children, and the style filter. Its results are
    // the corrector's detections; every other prism lists results of its own.
    bool EstPrismeCorrection() const;
    // The rows the prism lists are the corrector's detections (the same prisms as above).
    bool RangeesSontDetections() const { return EstPrismeCorrection(); }
    // Whether a correction prism stands for the alerts of a token (what the engine is not sure of, in
    // the alerts row) and for its errors (the errors row). A detection described in the bubble of one
    // of those rows goes with the prism only when the prism stands for that row.
    bool RetientAlertes() const { return EstPrismeCorrection(); }
    bool RetientErreurs() const { return EstPrismeCorrection() && this != FiltreCorrStyle(); }
    // The filter that heads the style sub-section of a detection of this filter: the filter itself
    // for the revision filters and the style filters under them; null for every other prism.
    const Prisme* DonneFiltreSousSection() const;
    // The rank of the prism in the order of the menus (a walk of the tree, parents first).
    int DonneRangTri() const;
    // The colour of the prism's highlights and of its rows: low byte red, then green, then blue. 0 for
    // the root, the menus and the correction prisms, whose rows take the colours of their detections.
    std::uint32_t DonneCouleur() const { return maCouleur; }
    // A highlight of the prism's results takes its colour rather than the highlight colour of the settings.
    bool ACouleur() const { return maCouleur != 0; }

    // ---- What the corrector asks of a prism
    // One of the four prisms of the correction modes: chosen, the list shows the mode's detections.
    bool EstPrismeModeCorrection() const;
    // Chosen, it shows its parent instead (it has no list of its own).
    bool RemplaceParent() const { return (mesDrapeaux & kRemplaceParent) != 0; }
    // Its results are grouped by language.
    bool SepareParLangue() const { return (mesDrapeaux & kSepareLangues) != 0; }
    // A negation filter: it lists what its positive filter leaves out.
    bool EstNie() const { return (mesDrapeaux & kNie) != 0; }
    // A head of the tree (a menu): the path of a prism's title stops below it.
    bool EstPremierNiveau() const { return monParent && !monParent->monParent; }
    // It looks at one of the languages of `masque` (bits 1 << langue).
    bool EstActifPour(int masque) const { return (monMasqueLangues & masque) != 0; }
    // It has a line of its own in the lists of prisms.
    bool EstVisible() const { return monParent && !RemplaceParent(); }
    // The key of the linguistic setting that turns the prism's detections on; null when none.
    const char* DonneCleReglage() const;
    // It has a details panel beside the corrector's list: the prisms below the revision, the
    // statistics and the inspection (not the menus themselves, nor the favourites' group).
    bool APanneau() const;

    struct Definition; // for the tree's construction
    // Flags of a definition.
    enum : unsigned {
        kRemplaceParent = 0x1, // chosen, it shows its parent
        kSepareLangues = 0x2,  // its results are grouped by language
        kNie = 0x4,            // a negation filter
    };

    // ==== Prism settings and panel questions
public:
    // Under the inspection, chosen from their panels only (not in menus): the words of the text by
    // what they designate (Sémantique, 409: abstract 411, concrete 412, emotions 413 with positive 414
    // and negative 415) and the words that carry meaning by category (Lexique, 410: nouns 421, verbs
    // 422, adjectives 423, adverbs 424).
    static const Prisme* FiltreSemantique();
    static const Prisme* FiltreLexique();

    // What the prism panel asks of a prism.
    // Its children are offered as choices (the panel lists them); false for a prism without children.
    bool OffreChoixEnfants() const;
    // Its children may be chosen together (check boxes) rather than one at a time.
    bool EstChoixMultiple() const;
    // It shows a figure (its number of cases) beside its name in its parent's list.
    bool AfficheChiffres() const;
    // Its list may have no child chosen: it then offers an entry for all of them.
    bool PermetAucunChoix() const;
    // The entry for all takes the feminine form ("Toutes").
    bool TousAuFeminin() const;
    // Its panel has a "Réglages…" button, which opens DonneNoeudReglages().
    bool ABoutonReglages() const { return DonneNoeudReglages() != nullptr; }
    // Its panel has a "%" button that turns the counts of its list into percentages.
    bool ABoutonPourcentage() const;
    // The prism is chosen in its parent's list. The choices are the prisms' settings: they live here,
    // process-wide (main thread), and the settings store keeps them through AdaptateurReglPrisme.
    bool EstChoisi() const;
    void MetsChoisi(bool choisi) const;
    // The node of the linguistic settings that the prism's settings live under (null: none).
    Reglage* DonneNoeudReglages() const;
    // The quick settings shown under its row, in order (the prism owns them).
    std::vector<InterfaceReglage*> DonneReglagesRapides() const;
    // Its note, in light HTML (translated); empty when none.
    UniChaine DonneNote() const;
    // Its link to the guides: the text shown and the article (language, number); an empty text when
    // the prism has none.
    struct LienGuide {
        UniChaine texte;
        std::uint32_t langue = 0;
        std::uint32_t article = 0;
    };
    LienGuide DonneLienGuide() const;
    // The help texts of the free search's settings (ReglageMotEntier, ReglageRespecterCasse,
    // ReglageFlexions), translated.
    static UniChaine DonneAideReglageMotEntier();
    static UniChaine DonneAideReglageRespecterCasse();
    static UniChaine DonneAideReglageFlexions();
    // ==== end of Prism settings and panel questions
    // ==== Statistics prisms (categories, tenses, origins)
public:
    // The grammatical categories of the statistics, one child of FiltreCategories per nature of the
    // tagger's readings. The frequent categories (nouns, verbs, adjectives, adverbs) make the pie when
    // the rare ones are hidden; FiltreCategories lists them first, so that the first rows of its
    // children are exactly the frequent ones.
    static constexpr unsigned kCategorieFrequente = 0x8; // a flag of a definition
    bool EstCategorieFrequente() const { return (mesDrapeaux & kCategorieFrequente) != 0; }
    // The child of FiltreCategories for a nature of the tagger (lexivor::eNature as a number); null for
    // none (0) or an unknown one.
    static const Prisme* FiltreCategorieNature(unsigned nature);

private:
    // Puts the frequent categories before the others, each group in its order of definition.
    static void OrdonneCategoriesFrequentesDAbord(Prisme& categories);
    // ==== end of Statistics prisms (categories, tenses, origins)
    // ==== Details panels and list
public:
    // The statistics prisms whose details panel is not the standard one: the counts of the text
    // (paragraphs, sentences, words, characters), its error rates, and the grammatical categories
    // (the categories prism itself).
    static const Prisme* FiltreTailles();
    static const Prisme* FiltrePerformances();
    static const Prisme* FiltreCategoriesStats();
    // The text of the prism's tooltip, in the prism list and over its section in the list of
    // detections: its explanation, else its name.
    UniChaine DonneTexteInfobulle() const;
    // ==== end of details panels and list

private:
    friend struct ArbrePrismes;
    explicit Prisme(const Definition& definition, const Prisme* parent);

    std::uint32_t monIdentifiant;
    const char* monNom;
    const char* monNomSingulier;
    const char* monAide;
    UniChaine maClef;
    const Prisme* monParent;
    std::vector<const Prisme*> mesEnfants;
    bool monOffertDansMenus;
    int monMasqueLangues;
    bool monEnPourcentage;
    unsigned mesDrapeaux;
    std::uint32_t maCouleur = 0;
    const Prisme* monRegroupe = nullptr;
};

#pragma once

// The engine's linguistic settings: what the user tunes in the French and English corrector, the
// personal dictionaries, the mail agent, and the administrator-locked access and search settings.
// The application joins this tree with its own interface settings (attachment points below) and
// stores both together.
//
// Keys (top-level entries of the stored dictionary):
//   "reglages.*"     shared and French settings          "reglagesEN.*" English settings
//   "dicoPerso.*"    personal dictionaries               "quilOups.*"   mail agent: the strings "1"/"0"
//   locked by an administrator (attribute 1 on each node, so that filter 1 writes exactly these, in
//   the form of the user's locked dictionary): "wikipediaFiltrerContenuAdulte",
//   "dictionnairesFiltrerContenuAdulte", "complementsRecherche.{accesRechercheWeb,
//   wikipediaAccesPermis, complementsUtilisateur, moteurRecherche, moteurCartes, moteurGDT,
//   moteurTermium}".
// Filter 0 writes every stored setting, the locked ones included; the store keeps only the four
// keys above and the locked ones go to the administrator's dictionary.
//
// Layout (lists of Reglages):
//   0      the section "Correction" (kind 1) and its panels: Langues, Orthographe, Grammaire,
//          Typographie, Style, Dictionnaires personnels, Courriels
//   1..7   the content of each panel, in that order (sub-root: the panel). Langues, Orthographe,
//          Grammaire, Typographie and Style hold two language sub-panels (kind 4; value 1 French,
//          2 English); the four last of them offer the "Valeurs conseillées" bar (attribute 4).
//          Orthographe ends with the silenced words' pane (kind 18 "MotsIgnores"), shown below
//          its pages whichever language is shown.
//   8      nodes for the interface's "Ouverture" group, the interface language's menu last
//                                                                  (MetsGroupeOuverture)
//   9      nodes for the interface's "Contrôle d’accès" panel      (MetsPanneauControleAcces)
//   10     nodes for the "Compléments de recherche" group          (MetsGroupeComplements)
//   11     the user's search add-ons pane (kind 18 "ComplementsUtilisateur", a list of strings)
//                                                                  (MetsGroupeComplementsBis)
//   12, 13 the first-use personalisation of French, of English: its pending flag and its question
//          nodes (DonneQuestionsPersonnalisation); never shown in the preferences window
//
// Impact bits (the settings change mask; the application's tree adds 0x40 and 0x80):
//   0x1   kImpactReanalyse              the texts must be analysed again (spelling, grammar,
//                                       typography rules, variants, register)
//   0x2   kImpactLangues                the analysis languages changed
//   0x4   kImpactAffichageCorrecteurs   only the correctors' display changes
//   0x8   kImpactFenetres               the tool windows refresh (content filters, Wikipedia)
//   0x10  kImpactAgent                  the mail agent must reread its settings
//   0x20  kImpactComplementsRecherche   the web search add-ons changed
//   0x100 kImpactDicosPerso             the set of personal dictionaries consulted changed
//   0x400 kImpactPrismes                the style filters (prisms) must be recomputed
//
// Presets (AppliqueJeuDeReglages, DonneJeuDeReglages): 1 recommended values ("Standard"),
// 2 informal usage ("Rapide : les fautes seulement"), 3 careful usage ("Rédaction soignée"),
// 4 report everything ("Révision complète"), 5 basic typography, 6 careful typography. A preset
// sets only the settings it names; the typography presets touch only typography. DonneJeuDeReglages
// answers the mask of the presets the values match, preset n at bit (1 << n); 0 = custom settings.
//
// Recommended values: every setting of the four panels with the "Valeurs conseillées" bar has one
// (but the list of words never flagged as repetitions), equal to its value after construction: a new
// set is at its recommended values. The other settings (languages, personal dictionaries, mail
// agent, locked settings) are the user's or the administrator's choice and have none.
//
// Threads: the active set belongs to the main thread; the engine's workers read a Clone().

#include "fondrel/Reglages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sdd {
class Valeur;
}

// Keys the engine reads.
namespace clesLing {
inline constexpr const char* kAnalyseFrancais = "reglages.langues.francais";
inline constexpr const char* kAnalyseAnglais = "reglagesEN.langues.anglais";
inline constexpr const char* kVarianteFrancais = "reglages.langues.varianteFrancais";
inline constexpr const char* kVarianteAnglais = "reglagesEN.langues.variante";
inline constexpr const char* kRectifications = "reglages.orthographe.rectifications";
inline constexpr const char* kMajusculesAccentuees = "reglages.orthographe.majusculesAccentuees";
inline constexpr const char* kTraitsUnion = "reglages.orthographe.traitsUnion";
inline constexpr const char* kIgnorerMajuscules = "reglages.orthographe.ignorerMajuscules";
inline constexpr const char* kIgnorerChiffres = "reglages.orthographe.ignorerChiffres";
inline constexpr const char* kOrthographeOxford = "reglagesEN.orthographe.orthographeOxford";
inline constexpr const char* kIgnorerMajusculesEN = "reglagesEN.orthographe.ignorerMajuscules";
inline constexpr const char* kIgnorerChiffresEN = "reglagesEN.orthographe.ignorerChiffres";
inline constexpr const char* kAccords = "reglages.grammaire.accords";
inline constexpr const char* kAnglicismes = "reglages.grammaire.anglicismes";
inline constexpr const char* kPleonasmes = "reglages.grammaire.pleonasmes";
inline constexpr const char* kEspacesPonctuation = "reglages.grammaire.espacesPonctuation";
inline constexpr const char* kAccordsEN = "reglagesEN.grammaire.accords";
inline constexpr const char* kVirguleOxford = "reglagesEN.grammaire.virguleOxford";
inline constexpr const char* kContractions = "reglagesEN.grammaire.contractions";
inline constexpr const char* kEspaceAvantDeuxPoints = "reglages.typographie.espaceAvantDeuxPoints";
inline constexpr const char* kEspaceAvantPonctuationDouble =
    "reglages.typographie.espaceAvantPonctuationDouble";
inline constexpr const char* kGuillemets = "reglages.typographie.guillemets";
inline constexpr const char* kApostrophe = "reglages.typographie.apostrophe";
inline constexpr const char* kMajusculeDebutPhrase = "reglages.typographie.majusculeDebutPhrase";
inline constexpr const char* kEspacesDoubles = "reglages.typographie.espacesDoubles";
// Only a no-break space (or a narrow one) before ; : ! ? and inside « »: off, a plain space is taken
// too, as most keyboards type it; a missing space is reported either way.
inline constexpr const char* kEspacesInsecablesStricts = "reglages.typographie.espacesInsecablesStricts";
inline constexpr const char* kGuillemetsEN = "reglagesEN.typographie.guillemets";
inline constexpr const char* kApostropheEN = "reglagesEN.typographie.apostrophe";
inline constexpr const char* kMajusculeDebutPhraseEN = "reglagesEN.typographie.majusculeDebutPhrase";
inline constexpr const char* kEspacesDoublesEN = "reglagesEN.typographie.espacesDoubles";
// A correction replaces its whole range of tokens, not only the characters that change.
inline constexpr const char* kCorrectionPlageEntiere = "reglages.typographie.correctionPlageEntiere";
// When the correction bubble opens: 1 on the mouse and on clicks only, 4 also when the corrector selects
// the first detection itself.
inline constexpr const char* kInfobulle = "reglages.typographie.infobulle";
inline constexpr int kInfobulleALaSelection = 4;
// The margin of the corrector marks dialogues, and passages in another language.
inline constexpr const char* kMarqueursDialogues = "reglages.typographie.marqueursDialogues";
inline constexpr const char* kMarqueursLangues = "reglages.typographie.marqueursLangues";
// Language and typography are corrected together, in one correction mode.
inline constexpr const char* kLangueEtTypographieEnsemble =
    "reglages.typographie.langueEtTypographieEnsemble";
// The corrector treats a case's identical cases together with it.
inline constexpr const char* kCasIdentiquesEnsemble = "reglages.typographie.casIdentiquesEnsemble";
// Some detections are not reported inside dialogues: those of the style, those of the other families.
inline constexpr const char* kInhiberDialoguesStyle = "reglages.style.inhiberDialogues";
inline constexpr const char* kInhiberDialogues = "reglages.grammaire.inhiberDialogues";
inline constexpr const char* kPhrasesLongues = "reglages.style.phrasesLongues";
inline constexpr const char* kLongueurMaxPhrase = "reglages.style.longueurMaxPhrase";
inline constexpr const char* kRepetitions = "reglages.style.repetitions";
inline constexpr const char* kDistanceRepetitions = "reglages.style.distanceRepetitions";
inline constexpr const char* kMotsIgnoresRepetitions = "reglages.style.motsIgnoresRepetitions";
inline constexpr const char* kRegistre = "reglages.style.registre";
// The words that the statistics and the repetitions take from a sentence: a word is keyed by every
// identity of its readings rather than by its own (the full form); the words that the engine may leave
// out (the most common verbs) are left out; verbs, adjectives and adverbs are taken (nouns always are).
// Settings stored before these keys existed are read under their former names (kAnciennesClesMots).
inline constexpr const char* kMotsFormeComplete = "reglages.style.motsFormeComplete";
inline constexpr const char* kMotsSansExclusionsOptionnelles = "reglages.style.motsSansExclusionsOptionnelles";
inline constexpr const char* kMotsVerbes = "reglages.style.motsVerbes";
inline constexpr const char* kMotsAdjectifs = "reglages.style.motsAdjectifs";
inline constexpr const char* kMotsAdverbes = "reglages.style.motsAdverbes";
// Each key above with its former name.
inline constexpr std::pair<const char*, const char*> kAnciennesClesMots[] = {
    {kMotsFormeComplete, "reglages.style.repetitionsFormeComplete"},
    {kMotsSansExclusionsOptionnelles, "reglages.style.repetitionsExclusionsOptionnelles"},
    {kMotsVerbes, "reglages.style.repetitionsVerbes"},
    {kMotsAdjectifs, "reglages.style.repetitionsAdjectifs"},
    {kMotsAdverbes, "reglages.style.repetitionsAdverbes"},
};
inline constexpr const char* kPhrasesLonguesEN = "reglagesEN.style.phrasesLongues";
inline constexpr const char* kLongueurMaxPhraseEN = "reglagesEN.style.longueurMaxPhrase";
inline constexpr const char* kVoixPassiveEN = "reglagesEN.style.voixPassive";
inline constexpr const char* kAnalyseAuLancement = "reglages.ouverture.analyseAuLancement";
inline constexpr const char* kReprendreCorrection = "reglages.ouverture.reprendreCorrection";
// The interface language (PrefsLingPub's choice: 1 system, 2 French, 3 English), stored where the shared
// preferences keep it.
inline constexpr const char* kLangueInterface = "lexivor.langueInterface";
inline constexpr const char* kDicoPersoConsulterTous = "dicoPerso.consulterTous";
inline constexpr const char* kDicoPersoActifs = "dicoPerso.actifs";
inline constexpr const char* kDicoPersoProposerAjout = "dicoPerso.proposerAjout";
inline constexpr const char* kCorrectionAutomatique = "quilOups.correctionAutomatique";
inline constexpr const char* kDetectionPiecesJointes = "quilOups.detectionPiecesJointes";
inline constexpr const char* kWikipediaAccesPermis = "complementsRecherche.wikipediaAccesPermis";
inline constexpr const char* kWikipediaFiltrerContenuAdulte = "wikipediaFiltrerContenuAdulte";
inline constexpr const char* kDictionnairesFiltrerContenuAdulte = "dictionnairesFiltrerContenuAdulte";
inline constexpr const char* kAccesRechercheWeb = "complementsRecherche.accesRechercheWeb";
inline constexpr const char* kMoteurRecherche = "complementsRecherche.moteurRecherche";
inline constexpr const char* kMoteurCartes = "complementsRecherche.moteurCartes";
inline constexpr const char* kMoteurGDT = "complementsRecherche.moteurGDT";
inline constexpr const char* kMoteurTermium = "complementsRecherche.moteurTermium";
inline constexpr const char* kComplementsUtilisateur = "complementsRecherche.complementsUtilisateur";
// The title of the house pane of the silenced words, last child of the "Orthographe" panel.
inline constexpr const char* kPanneauMotsIgnores = "MotsIgnores";
// The first-use personalisation of a language is over (ReglagesLinguistiques::TerminePersonnalisation).
inline constexpr const char* kPersonnalisationFaite = "reglages.personnalisation.faite";
inline constexpr const char* kPersonnalisationFaiteEN = "reglagesEN.personnalisation.faite";
// Prefix shared by the search add-ons (ComplementsDeRechercheOntChange).
inline constexpr std::string_view kPrefixeComplementsRecherche = "complementsRecherche.";
} // namespace clesLing

class ReglagesLinguistiques : public Reglages {
public:
    enum : unsigned {
        kImpactReanalyse = 0x1,
        kImpactLangues = 0x2,
        kImpactAffichageCorrecteurs = 0x4,
        kImpactFenetres = 0x8,
        kImpactAgent = 0x10,
        kImpactComplementsRecherche = 0x20,
        kImpactDicosPerso = 0x100,
        kImpactPrismes = 0x400,
    };

    enum eJeuDeReglages : std::uint16_t {
        kJeuPersonnalise = 0, // no preset: the answer of DonneJeuDeReglages when none matches
        kJeuValeursConseillees = 1,
        kJeuUsageInformel = 2,
        kJeuUsageSoigne = 3,
        kJeuToutSignaler = 4,
        kJeuTypographieBase = 5,
        kJeuTypographieSoignee = 6,
    };

    // Values of the menus the engine reads.
    enum eEspace : int { kEspaceInsecable = 1, kEspaceFineInsecable = 2, kEspaceAucune = 3 };
    enum eRectifications : int { kGraphieTraditionnelle = 1, kGraphieRectifiee = 2, kGraphiesLesDeux = 3 };
    // The English spelling expected; with kAnglaisIndifferent, American and British spellings alike.
    enum eVarianteAnglais : int {
        kAnglaisAmericain = 1,
        kAnglaisBritannique = 2,
        kAnglaisCanadien = 3,
        kAnglaisIndifferent = 4,
    };

    // The English variety a new set expects, by the user's locale (the first set of LC_ALL,
    // LC_MESSAGES, LANG): en_GB British, en_CA Canadian, en_US American, any other locale American
    // or British alike.
    static eVarianteAnglais DonneVarianteAnglaisParDefaut();
    static eVarianteAnglais VarianteAnglaisPourLocale(std::string_view locale);

    // Limits of the maximum sentence length (in words), checked by ValidePanneau.
    static constexpr int kLongueurPhraseMin = 5;
    static constexpr int kLongueurPhraseMax = 200;

    // A new set with every value at its default (the recommended ones where there are some).
    ReglagesLinguistiques();
    ReglagesLinguistiques(const ReglagesLinguistiques& autre);
    ~ReglagesLinguistiques() override;

    // The process-wide active set, built on first use and never destroyed.
    static ReglagesLinguistiques* ReglagesActifs();
    // True once the engine can take the settings: lexivor::InitLib loaded a language (the shared
    // preferences' SontReglagesPrets), or the program said so with MetsReglagesInitialises(true)
    // (tools and tests that run without engine). MetsReglagesInitialises(false) withdraws only the
    // latter.
    static bool ReglagesInitialises();
    static void MetsReglagesInitialises(bool initialises);

    // A deep copy, not attached to any interface tree.
    std::unique_ptr<ReglagesLinguistiques> Clone() const;

    // ---- Storage and comparison
    using Reglages::Deserialise;
    using Reglages::Serialise;
    // Every stored setting that passes the filter, nested by key (see Reglages::Serialise).
    void Serialise(sdd::Valeur& dictionnaire, eFiltreSerialisation filtre) const override;
    // Reads each setting at its key. Values of another type, menu values that are not among the
    // choices, numbers out of range, and a state without any analysis language are ignored (the
    // settings keep their values). Never throws.
    void Deserialise(const sdd::Valeur& dictionnaire) override;
    // False when `autre` is not a ReglagesLinguistiques.
    bool Egal(const Reglages& autre) const override;
    // OR of the impacts of the settings whose values differ.
    int CalculeChgmtReglages(const Reglages& autre) const override;
    // True when a web search add-on ("complementsRecherche.*") differs between the two sets.
    static bool ComplementsDeRechercheOntChange(const ReglagesLinguistiques& a,
                                                const ReglagesLinguistiques& b);

    // ---- Attachment to the application's interface tree. Each attaches this set's nodes of one
    // list under `noeud` as references (AjouteEnfant(x, false)); the nodes stay owned by this set.
    // A second call attaches nothing more; null does nothing.
    void MetsRacineInterface(Reglage* racine);
    void MetsGroupeOuverture(Reglage* groupe);
    void MetsPanneauControleAcces(Reglage* panneau);
    void MetsGroupeComplements(Reglage* groupe);
    void MetsGroupeComplementsBis(Reglage* groupe);

    // ---- Presets. `masqueLangues` limits the change to the settings of some languages (2 French
    // and shared, 4 English; 0 = all). False (nothing changed) for an unknown preset.
    bool AppliqueJeuDeReglages(std::uint16_t jeu, int masqueLangues = 0);
    std::uint16_t DonneJeuDeReglages() const;

    // ---- Recommended values, on the settings of this set found in the subtree of `noeud`
    // (`langue`, a language sub-panel, narrows it; null for both = the whole set).
    void MetsValeursConseillees(Reglage* noeud = nullptr, Reglage* langue = nullptr);
    // True when every setting with a recommended value there holds it (true when there is none).
    bool EstValeurConseillee(Reglage* noeud = nullptr, Reglage* langue = nullptr) const;
    // True when some setting there has a recommended value it does not hold: the state in which
    // the "Valeurs conseillées" button has something to do.
    bool PeutRetablirValeursConseillees(Reglage* noeud = nullptr, Reglage* langue = nullptr) const;
    bool ADesValeursConseillees(std::string_view cle) const;

    // ---- Checks and dependencies
    // Throws sdd::exceptions::ExceptionModuleQuillane (translated message and explanation) when the
    // settings of this set under `panneau` (null: the whole set; a node of the application's tree
    // reaches the settings attached under it) are inconsistent: no analysis language, or a maximum
    // sentence length outside [kLongueurPhraseMin, kLongueurPhraseMax] while long sentences are
    // flagged (a disabled editor could not be corrected).
    void ValidePanneau(Reglage* panneau) const;
    // Called after the user changed a menu: settings that depend on it follow (British spelling
    // options leave when the English variant is not British).
    virtual void ReglageAChange(Reglage* noeud);
    // The settings node an action setting of the interface ("affichePanneau") opens: the setting of
    // this set whose key the action's description names; null: none.
    virtual Reglage* DonneReglagePourAction(const Reglage& action) const;

    // ---- Reading by key (ExceptionModuleQuillane for a key this set does not have; the integer −1
    // for a setting without that kind of value). ChercheReglage (Reglages) gives the node.
    bool DonneValeurBooleen(std::string_view cle) const;
    int DonneValeurEntier(std::string_view cle) const;
    std::vector<UniChaine> DonneValeurChaines(std::string_view cle) const;
    bool EstActif(std::string_view cle) const { return DonneValeurBooleen(cle); }
    // The value of a setting of the active set (a check box reads 0 or 1); `defaut` without an active
    // set or when it has no such setting.
    static int DonneValeurActive(std::string_view cle, int defaut);
    // The interface language chosen in this set (PrefsLingPub::eLangueInterface). The active set reads it
    // from the shared preferences when built and hands them every value it is given (Deserialise).
    int DonneLangueInterface() const;
    // Mask of the languages to analyse: 2 French, 4 English, 6 both (both when none is chosen).
    int DonneLanguesAnalyse() const;
    eEspace DonneEspaceAvantPonctuationDouble() const;
    eEspace DonneEspaceAvantDeuxPoints() const;

    // ---- First-use personalisation. Languages: 1 French, 2 English; any other has none.
    // Pending until the language's personalisation is closed; kept in the settings
    // (clesLing::kPersonnalisationFaite, kPersonnalisationFaiteEN), so a finished one stays finished.
    virtual bool EstPersonnalisationRequisePour(int langue) const;
    // The question nodes of a language, in order: the title is the question; child 0 the setting that
    // keeps the answer (a radio group, kind 10, or a menu, kind 11, whose children are the options; 0
    // until answered), whose description is its tooltip; child 1's title the explanation.
    virtual std::vector<Reglage*> DonneQuestionsPersonnalisation(int langue) const;
    // Closes the personalisation of a language: each answer sets the settings of the corrector that its
    // row of the questions' table names (QuestionsPersonnalisation.cpp), and those values become their
    // recommended values, so that the recommended values applied after the personalisation, and the
    // "Valeurs conseillées" button later, keep the user's answers.
    virtual void TerminePersonnalisation(int langue);

    // Lists of the layout above.
    enum eListe : int {
        kListeSection = 0,
        kListeLangues = 1,
        kListeOrthographe,
        kListeGrammaire,
        kListeTypographie,
        kListeStyle,
        kListeDicosPerso,
        kListeCourriels,
        kListeOuverture,
        kListeControleAcces,
        kListeComplements,
        kListeComplementsBis,
        kListePersonnalisationFrancais,
        kListePersonnalisationAnglais,
        kNombreListes,
    };

private:
    void Construis();
    void IndexeCles();
    void Attache(int liste, Reglage* noeud);
    bool EstAMoi(const Reglage* noeud) const;
    template <class F> void ParcoursReglages(Reglage* noeud, Reglage* langue, F&& f) const;
    bool EstAdmissible(const Reglage& reglage) const;
    // The answers given for a language to the settings they name: their values (`aussiValeurs`) and
    // their recommended values.
    void AppliqueReponses(int langue, bool aussiValeurs);

    std::unordered_map<std::string, Reglage*> mesReglagesParCle;
    std::unordered_map<std::string, int> mesValeursConseillees;
    std::unordered_map<std::string, std::pair<int, int>> mesBornes; // number editors
};

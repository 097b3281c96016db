/*
 * Builds the corrector's language settings as numbered lists of nodes, then loads, compares,
 * presets and checks them. Construis creates the nodes and records recommended values and number
 * bounds along the way; IndexeCles must run after it, because reading by key, the presets and the
 * checks go through the map from key to node. Stored state enters through Deserialise, which drops
 * values that a control could not hold. The answers to the first-use questions change both
 * settings and recommended values, so the recommended table is a state of the set and not a
 * constant.
 */
#include "lexivor/ReglagesLinguistiques.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Langue.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/QuestionsPersonnalisation.h"

#include <atomic>
#include <cstdlib>
#include <vector>

using namespace clesLing;

namespace {

// This flag is one of two sources for ReglagesInitialises; the shared preferences can also report
// that the settings are ready. It is atomic, so it can be set and read from different threads
// without a lock.
std::atomic<bool> gReglagesInitialises{false};

// Accepts null so that optional texts can go straight through: a Choix without a description has a
// null pointer and gets an empty string here instead of a call to the translation.
UniChaine Tr(const char* texte) {
    return texte ? _Tr(texte) : UniChaine();
}

// A check box stored as the text "1" or "0" (the mail agent reads its settings in that form).
// Reading also takes booleans and numbers.
class ReglageBooleenEnTexte : public ReglageDeTypeBooleen {
public:
    using ReglageDeTypeBooleen::ReglageDeTypeBooleen;

    std::unique_ptr<Reglage> Clone() const override {
        // The copy constructor is private, so std::make_unique could not reach it; the new
        // expression inside the class can. The override also keeps the text form in copies: a
        // plain ReglageDeTypeBooleen clone would go back to the base class's native value.
        return std::unique_ptr<Reglage>(new ReglageBooleenEnTexte(*this));
    }
    // The other half of the pair is MetsValeurNative: what is written here as "1" or "0" is read
    // back there as true or false, so the two must change together.
    sdd::Valeur DonneValeurNative() const override { return sdd::Valeur(DonneValeurBooleen() ? "1" : "0"); }
    bool MetsValeurNative(const sdd::Valeur& valeur) override {
        // Values that are not text, such as a boolean or a number, are left to the base class,
        // whose return value tells whether they were taken.
        if (!valeur.EstChaine())
            return ReglageDeTypeBooleen::MetsValeurNative(valeur);
        // The comparison is exact: "1" and "0" are accepted, while "true", "01" or an empty text
        // return false and leave the setting as it was. Deserialise relies on that, because it
        // puts an old value back only after a successful write.
        const UniChaine& texte = valeur.DonneChaine();
        if (texte == UniChaine("1"))
            MetsValeurBooleen(true);
        else if (texte == UniChaine("0"))
            MetsValeurBooleen(false);
        else
            return false;
        return true;
    }

private:
    ReglageBooleenEnTexte(const ReglageBooleenEnTexte&) = default;
};

// Languages a key belongs to, as an engine mask: English settings, French and shared settings, or
// neither (both).
int LanguesDeCle(std::string_view cle) {
    // The two prefixes cannot be confused, whatever the order of the tests: after "reglages" the
    // English one goes on with "EN" where the other has the dot. A key such as "reglagesEN.x"
    // therefore fails the second test.
    if (cle.starts_with("reglagesEN."))
        return kMasqueAnglais;
    if (cle.starts_with("reglages."))
        return kMasqueFrancais;
    // A key with neither prefix belongs to both languages, so it passes a filter on French alone
    // as well as one on English alone.
    return kMasqueLangues;
}

// A mask of 0 means no filtering. Otherwise one shared language bit is enough: a key of both
// languages passes with kMasqueAnglais, a key under "reglages." does not.
bool DansLangues(std::string_view cle, int masqueLangues) {
    return masqueLangues == 0 || (LanguesDeCle(cle) & masqueLangues) != 0;
}

// ---- Presets (the recommended values, preset 1, come from the tree itself)

struct ValeurJeu {
    // The key must be spelled as the one given in Construis. An entry with an unknown key is
    // skipped when the preset is applied, but it keeps DonneJeuDeReglages from ever recognising
    // that preset.
    const char* cle;
    // Check boxes, menus and number editors share this one integer: 0 and 1 for a box, the
    // choice's own value for a menu (not its position), and the number itself for an editor.
    int valeur;
};

// A preset lists just the keys it cares about; applying it leaves the other settings alone. Here
// kRegistre 1 is the "familier" choice, and 3 for quotation marks and apostrophes is "les deux",
// so either form is accepted.
const ValeurJeu kJeuUsageInformel[] = {
    {kMajusculesAccentuees, 0}, {kAnglicismes, 0}, {kPleonasmes, 0},   {kRegistre, 1},
    {kGuillemets, 3},           {kApostrophe, 3},  {kGuillemetsEN, 3}, {kApostropheEN, 3},
    {kPhrasesLongues, 0},       {kRepetitions, 0}, {kContractions, 0}, {kPhrasesLonguesEN, 0},
    {kVoixPassiveEN, 0},
};

// kRegistre 3 is "soutenu" and kDistanceRepetitions 4 is the neighbouring paragraphs. The sentence
// limits, 25 and 20 words, are stricter than the built-in 30 and 25, and must stay within
// kLongueurPhraseMin and kLongueurPhraseMax or ValidePanneau would refuse the result.
const ValeurJeu kJeuUsageSoigne[] = {
    {kMajusculesAccentuees, 1},
    {kTraitsUnion, 1},
    {kAccords, 1},
    {kAnglicismes, 1},
    {kPleonasmes, 1},
    {kRegistre, 3},
    {kPhrasesLongues, 1},
    {kLongueurMaxPhrase, 25},
    {kRepetitions, 1},
    {kDistanceRepetitions, 4},
    {kAccordsEN, 1},
    {kContractions, 1},
    {kPhrasesLonguesEN, 1},
    {kLongueurMaxPhraseEN, 20},
    {kVoixPassiveEN, 1},
};

// The "ignore" boxes are set to 0 here while the others go to 1, because ignoring words reduces
// what gets reported. kVirguleOxford 2 is "l’exiger" and kDistanceRepetitions 5 searches the whole
// text. kRegistre is absent, so the language level chosen by the user stays.
const ValeurJeu kJeuToutSignaler[] = {
    {kMajusculesAccentuees, 1},
    {kTraitsUnion, 1},
    {kIgnorerMajuscules, 0},
    {kIgnorerChiffres, 0},
    {kIgnorerMajusculesEN, 0},
    {kIgnorerChiffresEN, 0},
    {kAccords, 1},
    {kAnglicismes, 1},
    {kPleonasmes, 1},
    {kEspacesPonctuation, 1},
    {kEspacesInsecablesStricts, 1},
    {kAccordsEN, 1},
    {kContractions, 1},
    {kVirguleOxford, 2},
    {kEspacesDoubles, 1},
    {kMajusculeDebutPhrase, 1},
    {kEspacesDoublesEN, 1},
    {kMajusculeDebutPhraseEN, 1},
    {kPhrasesLongues, 1},
    {kLongueurMaxPhrase, 20},
    {kRepetitions, 1},
    {kDistanceRepetitions, 5},
    {kPhrasesLonguesEN, 1},
    {kLongueurMaxPhraseEN, 20},
    {kVoixPassiveEN, 1},
};

// Both kinds of space are the ordinary non-breaking one, whereas the built-in default before
// double punctuation is the thin one. Applying this preset to a fresh set therefore changes that
// menu.
const ValeurJeu kJeuTypographieBase[] = {
    {kEspaceAvantDeuxPoints, ReglagesLinguistiques::kEspaceInsecable},
    {kEspaceAvantPonctuationDouble, ReglagesLinguistiques::kEspaceInsecable},
    {kEspacesInsecablesStricts, 0},
    {kGuillemets, 3},
    {kApostrophe, 3},
    {kGuillemetsEN, 3},
    {kApostropheEN, 3},
    {kEspacesDoubles, 1},
    {kEspacesDoublesEN, 1},
};

// Differs from the basic preset by the thin space before double punctuation, the strict check of
// non-breaking spaces, the value 1 (French, curly or typographic) instead of 3 for the signs, and
// the capital at the start of a sentence.
const ValeurJeu kJeuTypographieSoignee[] = {
    {kEspaceAvantDeuxPoints, ReglagesLinguistiques::kEspaceInsecable},
    {kEspaceAvantPonctuationDouble, ReglagesLinguistiques::kEspaceFineInsecable},
    {kEspacesInsecablesStricts, 1},
    {kGuillemets, 1},
    {kApostrophe, 1},
    {kGuillemetsEN, 1},
    {kApostropheEN, 1},
    {kEspacesDoubles, 1},
    {kEspacesDoublesEN, 1},
    {kMajusculeDebutPhrase, 1},
    {kMajusculeDebutPhraseEN, 1},
};

struct Jeu {
    // First entry of the table, or null when the preset has none; AppliqueJeuDeReglages tests this
    // pointer to reject unknown presets.
    const ValeurJeu* debut;
    // One past the last entry, as std::end gives it, so the loops compare with != and never read
    // it.
    const ValeurJeu* fin;
};

// Null range for preset 1 and unknown presets.
Jeu DonneJeu(std::uint16_t jeu) {
    // A new preset needs a table and a case here. The bounds come from std::begin and std::end, so
    // adding a row to a table needs no change in this function.
    switch (jeu) {
    case ReglagesLinguistiques::kJeuUsageInformel:
        return {std::begin(kJeuUsageInformel), std::end(kJeuUsageInformel)};
    case ReglagesLinguistiques::kJeuUsageSoigne:
        return {std::begin(kJeuUsageSoigne), std::end(kJeuUsageSoigne)};
    case ReglagesLinguistiques::kJeuToutSignaler:
        return {std::begin(kJeuToutSignaler), std::end(kJeuToutSignaler)};
    case ReglagesLinguistiques::kJeuTypographieBase:
        return {std::begin(kJeuTypographieBase), std::end(kJeuTypographieBase)};
    case ReglagesLinguistiques::kJeuTypographieSoignee:
        return {std::begin(kJeuTypographieSoignee), std::end(kJeuTypographieSoignee)};
    default:
        return {nullptr, nullptr};
    }
}

// ---- Building helpers

struct Choix {
    int valeur;
    const char* libelle;
    // Used by the slider ticks, whose short label needs a longer explanation. Menus and radio
    // groups leave it null, and Tr turns that into an empty text.
    const char* description = nullptr;
};

// A named pair instead of a bool, since the building helpers already take a bool default among
// many arguments and a swapped pair would compile unnoticed.
enum eConseil { kSansConseil, kConseille };

} // namespace

// ---- Construction ----------------------------------------------------------------------------------

ReglagesLinguistiques::ReglagesLinguistiques() {
    // The tree has to exist before IndexeCles runs, since the index holds pointers to its nodes.
    // Construis itself must not read settings by key for the same reason.
    Construis();
    IndexeCles();
}

ReglagesLinguistiques::ReglagesLinguistiques(const ReglagesLinguistiques& autre)
    : Reglages(autre), mesValeursConseillees(autre.mesValeursConseillees), mesBornes(autre.mesBornes) {
    // The index is rebuilt and not copied: the other set's map points at the other set's nodes,
    // and writing through it would change the original. The recommended values and the bounds hold
    // plain values by key, so a copy of them is enough.
    IndexeCles();
}

ReglagesLinguistiques::~ReglagesLinguistiques() = default;

void ReglagesLinguistiques::Construis() {
    // The recommended value is read back from the node just made, so it is the default passed to
    // the helper. Changing a default of a setting marked kConseille therefore changes the
    // recommendation too. Settings marked kSansConseil have no entry and are left alone when
    // recommended values are restored.
    auto conseille = [this](Reglage* r, eConseil conseil) {
        if (conseil == kConseille)
            mesValeursConseillees[r->DonneCle()] = r->DonneValeurEntier();
    };
    auto caseACocher = [&](Reglage* parent, const char* libelle, const char* description, const char* cle,
                           bool valeur, unsigned impact, eConseil conseil, unsigned attributs = 0) {
        auto* r = Cree<ReglageDeTypeBooleen>(eTypeReglageCaseACocher, Tr(libelle), parent, Tr(description),
                                             cle, valeur, impact, attributs);
        conseille(r, conseil);
        return r;
    };
    // Menus (choices of kind 13), radio groups (buttons of kind 12), sliders (ticks of kind 13).
    auto entier = [&](eTypeReglage type, Reglage* parent, const char* libelle, const char* description,
                      const char* cle, int valeur, unsigned impact, const std::vector<Choix>& choix,
                      eConseil conseil, unsigned attributs = 0) {
        auto* r = Cree<ReglageDeTypeEntier>(type, Tr(libelle), parent, Tr(description), cle, valeur, impact,
                                            attributs);
        // The kind of the choices follows the kind of the control: a radio group gets buttons, a
        // menu or a slider gets menu choices.
        eTypeReglage typeChoix =
            type == eTypeReglageGroupeRadio ? eTypeReglageBoutonRadio : eTypeReglageChoixMenu;
        // Choices are child nodes with an empty key: IndexeCles, Deserialise and the walks skip
        // them, while EstAdmissible reads their values as the list of what the parent may hold.
        // Removing a choice thus makes a stored value that used it unacceptable on the next load.
        for (const Choix& c : choix)
            Cree<ReglageDeTypeEntier>(typeChoix, Tr(c.libelle), r, Tr(c.description), "", c.valeur);
        conseille(r, conseil);
        return r;
    };
    auto nombre = [&](Reglage* parent, const char* libelle, const char* description, const char* cle,
                      int valeur, int min, int max, unsigned impact, eConseil conseil) {
        auto* r = Cree<ReglageDeTypeEntier>(eTypeReglageEditeurNombre, Tr(libelle), parent, Tr(description),
                                            cle, valeur, impact, Reglage::kAttributChiffresSeulement);
        // The bounds are kept beside the tree, by key, for EstAdmissible; the digits-only
        // attribute says nothing about the range.
        mesBornes[cle] = {min, max};
        conseille(r, conseil);
        return r;
    };
    auto groupe = [&](Reglage* parent, const char* libelle, unsigned attributs = 0) {
        return Cree<Reglage>(eTypeReglageGroupe, Tr(libelle), parent, UniChaine(), "", 0, attributs);
    };
    auto sousPanneau = [&](Reglage* panneau, eLangue langue) {
        // The page carries its language as its integer value. Its empty key keeps it out of the
        // index, so the number is not mistaken for a setting.
        return Cree<ReglageDeTypeEntier>(eTypeReglageSousPanneauLangue, NomLangue::ChaineLongueMaj(langue),
                                         panneau, UniChaine(), "", static_cast<int>(langue));
    };
    // Shared by the two French spacing menus. The values are eEspace numbers, which is what lets
    // DonneEspaceAvantDeuxPoints and DonneEspaceAvantPonctuationDouble cast the stored integer
    // back.
    const std::vector<Choix> choixEspaces = {{kEspaceInsecable, "espace insécable"},
                                             {kEspaceFineInsecable, "espace fine insécable"},
                                             {kEspaceAucune, "aucune"}};

    // ---- List 0: the section and its panels
    Reglage* section = Cree<Reglage>(eTypeReglageRacine, Tr("Correction"));
    auto panneau = [&](const char* libelle, const char* description, unsigned attributs) {
        return Cree<Reglage>(eTypeReglagePanneau, Tr(libelle), section, Tr(description), "", 0, attributs);
    };
    // Given to the four panels whose settings are created with kConseille. The language,
    // dictionary and e-mail panels get 0, and their settings have no recommended value either; the
    // two choices should stay in step when a setting is added.
    const unsigned kBarre = Reglage::kAttributValeursConseillees;
    Reglage* langues = panneau("Langues", "Langues analysées par le correcteur et leurs variantes.", 0);
    Reglage* orthographe = panneau("Orthographe", "Graphies acceptées et mots à ignorer.", kBarre);
    Reglage* grammaire = panneau("Grammaire", "Accords, usage et ponctuation.", kBarre);
    Reglage* typographie = panneau("Typographie", "Espaces, guillemets, apostrophes et majuscules.", kBarre);
    Reglage* style = panneau("Style", "Phrases longues, répétitions et niveau de langue.", kBarre);
    Reglage* dicos =
        panneau("Dictionnaires personnels", "Dictionnaires personnels consultés par le correcteur.", 0);
    Reglage* courriels = panneau("Courriels", "Vérifications de Quil-Oups avant l’envoi d’un courriel.", 0);

    // ---- List 1: Langues
    CommenceListe();
    {
        Reglage* fr = groupe(sousPanneau(langues, kFrancais), "Analyse");
        caseACocher(fr, "Analyser les textes en français",
                    "Si cette case est décochée, le correcteur laisse de côté les phrases en français.",
                    kAnalyseFrancais, true, kImpactLangues, kSansConseil);
        // The default 2 is the "Canada" choice. No recommended value is recorded for the regional
        // variety, so restoring recommended settings does not move a user from one country's usage
        // to another's.
        entier(
            eTypeReglageMenu, fr, "Français de référence\u00a0:",
            "Détermine les usages régionaux que le correcteur accepte (vocabulaire, nombres, typographie).",
            kVarianteFrancais, 2, kImpactReanalyse,
            {{1, "France"}, {2, "Canada"}, {3, "Belgique"}, {4, "Suisse"}}, kSansConseil);
        Reglage* en = groupe(sousPanneau(langues, kAnglais), "Analyse");
        caseACocher(en, "Analyser les textes en anglais",
                    "Si cette case est décochée, le correcteur laisse de côté les phrases en anglais.",
                    kAnalyseAnglais, true, kImpactLangues, kSansConseil);
        // The default comes from the process's locale at the moment the set is built, so two
        // machines can start with different values. It is not recorded as recommended, which keeps
        // that dependence out of the presets.
        entier(eTypeReglageMenu, en, "Anglais de référence\u00a0:",
               "Détermine l’orthographe et les usages que le correcteur attend en anglais.", kVarianteAnglais,
               DonneVarianteAnglaisParDefaut(), kImpactReanalyse,
               {{kAnglaisAmericain, "américain"},
                {kAnglaisBritannique, "britannique"},
                {kAnglaisCanadien, "canadien"},
                {kAnglaisIndifferent, "américain ou britannique"}},
               kSansConseil);
    }
    MetsSousRacine(kListeLangues, langues);

    // ---- List 2: Orthographe
    CommenceListe();
    {
        Reglage* fr = sousPanneau(orthographe, kFrancais);
        Reglage* graphie = groupe(fr, "Graphie");
        entier(
            eTypeReglageMenu, graphie, "Orthographe de référence\u00a0:",
            "Détermine les graphies acceptées\u00a0: celles d’avant les rectifications de 1990, les graphies "
            "rectifiées (ex.\u00a0: «\u00a0évènement\u00a0», «\u00a0ognon\u00a0»), ou les deux.",
            kRectifications, kGraphiesLesDeux, kImpactReanalyse,
            {{kGraphieTraditionnelle, "traditionnelle"},
             {kGraphieRectifiee, "rectifiée (1990)"},
             {kGraphiesLesDeux, "traditionnelle ou rectifiée"}},
            kConseille);
        caseACocher(graphie, "Exiger les accents sur les majuscules",
                    "Signale «\u00a0Etat\u00a0» pour «\u00a0État\u00a0»\u00a0: les majuscules gardent leurs "
                    "accents.",
                    kMajusculesAccentuees, true, kImpactReanalyse, kConseille);
        caseACocher(graphie, "Vérifier les traits d’union des mots composés",
                    "Signale les mots composés écrits sans leur trait d’union (ex.\u00a0: «\u00a0c’est à "
                    "dire\u00a0»).",
                    kTraitsUnion, true, kImpactReanalyse, kConseille);
        Reglage* ignores = groupe(fr, "Mots à ignorer");
        // Words in capitals are checked by default while words with digits are skipped by default;
        // both defaults become the recommended values, and the "report everything" preset turns
        // both boxes off.
        caseACocher(ignores, "Ignorer les mots écrits tout en majuscules",
                    "Les sigles et les titres en capitales ne sont pas vérifiés.", kIgnorerMajuscules, false,
                    kImpactReanalyse, kConseille);
        caseACocher(ignores, "Ignorer les mots contenant des chiffres",
                    "Les références et les codes (ex.\u00a0: «\u00a0A380\u00a0») ne sont pas vérifiés.",
                    kIgnorerChiffres, true, kImpactReanalyse, kConseille);

        Reglage* en = sousPanneau(orthographe, kAnglais);
        // The group is made inside the call because it holds this one setting; nothing else needs
        // a pointer to it.
        caseACocher(groupe(en, "Graphie"), "Accepter l’orthographe d’Oxford (-ize) en anglais britannique",
                    "Accepte «\u00a0organize\u00a0» à côté de «\u00a0organise\u00a0» quand l’anglais de "
                    "référence est britannique.",
                    kOrthographeOxford, false, kImpactReanalyse, kConseille);
        Reglage* ignoresEN = groupe(en, "Mots à ignorer");
        caseACocher(ignoresEN, "Ignorer les mots écrits tout en majuscules",
                    "Les sigles et les titres en capitales ne sont pas vérifiés.", kIgnorerMajusculesEN,
                    false, kImpactReanalyse, kConseille);
        caseACocher(ignoresEN, "Ignorer les mots contenant des chiffres",
                    "Les références et les codes ne sont pas vérifiés.", kIgnorerChiffresEN, true,
                    kImpactReanalyse, kConseille);
        // The words silenced in the corrector belong to both languages: one pane below the pages.
        Cree<Reglage>(eTypeReglagePanneauMaison, UniChaine(kPanneauMotsIgnores), orthographe);
    }
    MetsSousRacine(kListeOrthographe, orthographe);

    // ---- List 3: Grammaire
    CommenceListe();
    {
        Reglage* fr = sousPanneau(grammaire, kFrancais);
        caseACocher(groupe(fr, "Accords"), "Vérifier les accords",
                    "Accords en genre et en nombre, accords du verbe et des participes passés.", kAccords,
                    true, kImpactReanalyse, kConseille);
        Reglage* usage = groupe(fr, "Usage");
        caseACocher(usage, "Signaler les anglicismes",
                    "Signale les emprunts critiqués à l’anglais et propose des équivalents français.",
                    kAnglicismes, true, kImpactReanalyse, kConseille);
        caseACocher(usage, "Signaler les pléonasmes",
                    "Signale les redondances comme «\u00a0monter en haut\u00a0».", kPleonasmes, true,
                    kImpactReanalyse, kConseille);
        caseACocher(groupe(fr, "Ponctuation"), "Vérifier les espaces autour des signes de ponctuation",
                    "Signale les espaces manquantes ou en trop avant et après les signes de ponctuation.",
                    kEspacesPonctuation, true, kImpactReanalyse, kConseille);
        caseACocher(groupe(fr, "Dialogues"), "Inhiber certaines détections dans les dialogues",
                    "Les tournures familières propres à l’oral ne sont pas signalées dans les dialogues.",
                    kInhiberDialogues, false, kImpactReanalyse, kConseille);

        Reglage* en = sousPanneau(grammaire, kAnglais);
        caseACocher(groupe(en, "Accords"), "Vérifier l’accord du verbe avec son sujet",
                    "Signale «\u00a0he go\u00a0» pour «\u00a0he goes\u00a0».", kAccordsEN, true,
                    kImpactReanalyse, kConseille);
        entier(eTypeReglageMenu, groupe(en, "Ponctuation"), "Virgule de série (Oxford comma)\u00a0:",
               "Détermine ce que le correcteur fait de la virgule avant le dernier élément d’une "
               "énumération.",
               kVirguleOxford, 1, kImpactReanalyse,
               {{1, "ne pas vérifier"}, {2, "l’exiger"}, {3, "la signaler"}}, kConseille);
        caseACocher(groupe(en, "Usage"), "Signaler les contractions",
                    "Signale les formes contractées (don’t, it’s…), à éviter dans un texte soutenu.",
                    kContractions, false, kImpactReanalyse, kConseille);
    }
    MetsSousRacine(kListeGrammaire, grammaire);

    // ---- List 4: Typographie
    CommenceListe();
    {
        Reglage* fr = sousPanneau(typographie, kFrancais);
        Reglage* espacement = groupe(fr, "Espacement");
        entier(eTypeReglageMenu, espacement,
               "Espace avant le deux-points\u00a0:", "Détermine l’espace attendue avant le deux-points.",
               kEspaceAvantDeuxPoints, kEspaceInsecable, kImpactReanalyse, choixEspaces, kConseille);
        // The default is the thin space, unlike the colon's menu just above, although both offer
        // the same three choices.
        entier(eTypeReglageMenu, espacement, "Espace avant ; ! et ?\u00a0:",
               "Détermine l’espace attendue avant le point-virgule, le point d’exclamation et le point "
               "d’interrogation.",
               kEspaceAvantPonctuationDouble, kEspaceFineInsecable, kImpactReanalyse, choixEspaces,
               kConseille);
        caseACocher(espacement, "Exiger les espaces insécables",
                    "Signale une espace ordinaire avant «\u00a0:\u00a0», «\u00a0;\u00a0», «\u00a0!\u00a0», "
                    "«\u00a0?\u00a0» et dans les guillemets «\u00a0»\u00a0»\u00a0: la typographie soignée y "
                    "veut l’espace choisie ci-dessus. Une espace manquante est signalée dans tous les cas.",
                    kEspacesInsecablesStricts, false, kImpactReanalyse, kConseille);
        caseACocher(espacement, "Signaler les espaces doubles",
                    "Signale deux espaces de suite entre deux mots.", kEspacesDoubles, true, kImpactReanalyse,
                    kConseille);
        Reglage* signes = groupe(fr, "Signes");
        entier(eTypeReglageMenu, signes, "Guillemets\u00a0:", "Détermine les guillemets attendus.",
               kGuillemets, 1, kImpactReanalyse,
               {{1, "«\u00a0français\u00a0»"}, {2, "“anglais”"}, {3, "les deux"}}, kConseille);
        // The default 3 accepts both apostrophes while French quotation marks default to 1. A
        // recommended state thus tolerates a straight apostrophe but expects French quotation
        // marks.
        entier(eTypeReglageMenu, signes, "Apostrophe\u00a0:", "Détermine l’apostrophe attendue.", kApostrophe,
               3, kImpactReanalyse, {{1, "typographique (’)"}, {2, "droite (')"}, {3, "les deux"}},
               kConseille);
        caseACocher(signes, "Exiger une majuscule en début de phrase",
                    "Signale les phrases qui commencent par une minuscule.", kMajusculeDebutPhrase, true,
                    kImpactReanalyse, kConseille);
        Reglage* corrections = groupe(fr, "Corrections");
        // The settings of this group, unlike those above, have kImpactAffichageCorrecteurs and no
        // kImpactReanalyse: they concern how corrections are shown and applied, not what the
        // engine finds.
        caseACocher(corrections, "Remplacer le mot entier lors d’une correction",
                    "Si cette case est décochée, une correction ne remplace que les caractères qui changent, "
                    "ce qui garde la mise en forme du reste du mot.",
                    kCorrectionPlageEntiere, false, kImpactAffichageCorrecteurs, kConseille);
        entier(eTypeReglageMenu, corrections, "Infobulle des corrections :",
               "Détermine si l’infobulle des corrections s’ouvre aussi quand le correcteur sélectionne de "
               "lui-même la première détection.",
               kInfobulle, kInfobulleALaSelection, kImpactAffichageCorrecteurs,
               {{1, "au survol et au clic"}, {kInfobulleALaSelection, "aussi à la sélection automatique"}},
               kConseille);
        caseACocher(corrections, "Marquer les dialogues dans la marge",
                    "Un trait dans la marge du correcteur accompagne chaque dialogue.", kMarqueursDialogues, true,
                    kImpactAffichageCorrecteurs, kConseille);
        caseACocher(corrections, "Marquer les passages en langue étrangère dans la marge",
                    "Un trait dans la marge du correcteur accompagne chaque passage écrit dans une autre langue "
                    "que celle du texte.",
                    kMarqueursLangues, true, kImpactAffichageCorrecteurs, kConseille);
        caseACocher(corrections, "Corriger la langue et la typographie ensemble",
                    "Les détections de langue et de typographie sont revues dans un seul mode de correction.",
                    kLangueEtTypographieEnsemble, true, kImpactAffichageCorrecteurs, kConseille);
        caseACocher(corrections, "Traiter les cas identiques ensemble",
                    "Corriger ou ignorer un cas s’applique aussi aux cas identiques du texte.",
                    kCasIdentiquesEnsemble, true, kImpactAffichageCorrecteurs, kConseille);

        Reglage* en = sousPanneau(typographie, kAnglais);
        caseACocher(groupe(en, "Espacement"), "Signaler les espaces doubles",
                    "Signale deux espaces de suite entre deux mots.", kEspacesDoublesEN, true,
                    kImpactReanalyse, kConseille);
        Reglage* signesEN = groupe(en, "Signes");
        entier(eTypeReglageMenu, signesEN, "Guillemets\u00a0:", "Détermine les guillemets attendus.",
               kGuillemetsEN, 3, kImpactReanalyse,
               {{1, "courbes (“ ”)"}, {2, "droits (\" \")"}, {3, "les deux"}}, kConseille);
        entier(eTypeReglageMenu, signesEN, "Apostrophe\u00a0:", "Détermine l’apostrophe attendue.",
               kApostropheEN, 3, kImpactReanalyse,
               {{1, "typographique (’)"}, {2, "droite (')"}, {3, "les deux"}}, kConseille);
        caseACocher(signesEN, "Exiger une majuscule en début de phrase",
                    "Signale les phrases qui commencent par une minuscule.", kMajusculeDebutPhraseEN, true,
                    kImpactReanalyse, kConseille);
    }
    MetsSousRacine(kListeTypographie, typographie);

    // ---- List 5: Style
    CommenceListe();
    {
        Reglage* fr = sousPanneau(style, kFrancais);
        // The box is kept in a variable because it becomes the parent of the length editor.
        // ValidePanneau relies on the same pair of keys: the length is checked only while the box
        // is ticked.
        Reglage* longues = caseACocher(groupe(fr, "Phrases longues"), "Signaler les phrases longues",
                                       "Signale les phrases qui dépassent la longueur maximale.",
                                       kPhrasesLongues, true, kImpactPrismes, kConseille);
        nombre(longues,
               "Longueur maximale (en mots)\u00a0:", "Nombre de mots au-delà duquel une phrase est longue.",
               kLongueurMaxPhrase, 30, kLongueurPhraseMin, kLongueurPhraseMax, kImpactPrismes, kConseille);
        Reglage* repetitions = caseACocher(groupe(fr, "Répétitions"), "Signaler les répétitions",
                                           "Signale les mots répétés à courte distance.", kRepetitions, true,
                                           kImpactPrismes, kConseille);
        // The ticks must stay in ascending order, since EstAdmissible takes the first and last as
        // the bounds. With 1 to 5, a stored 4 is accepted, while a stored 6 is undone and the
        // previous distance stays.
        entier(eTypeReglageCurseur, repetitions,
               "Distance\u00a0:", "Jusqu’où chercher les répétitions d’un mot.", kDistanceRepetitions, 3,
               kImpactPrismes,
               {{1, "phrase", "Dans la même phrase"},
                {2, "phrases voisines", "Dans la phrase et ses voisines"},
                {3, "paragraphe", "Dans le même paragraphe"},
                {4, "paragraphes voisins", "Dans le paragraphe et ses voisins"},
                {5, "texte", "Dans tout le texte"}},
               kConseille);
        // A list of texts has no single integer to recommend, so it is created directly, without
        // the helpers and without an entry among the recommended values. Restoring recommended
        // settings keeps the user's words.
        Cree<ReglageDeTypeListeDeChaines>(eTypeReglageListeDeChaines, Tr("Mots à ne jamais signaler\u00a0:"),
                                          repetitions,
                                          Tr("Mots dont la répétition est voulue (termes techniques, "
                                             "noms propres…)."),
                                          kMotsIgnoresRepetitions, kImpactPrismes);
        Reglage* mots = groupe(fr, "Mots comptés");
        caseACocher(mots, "Compter chaque lecture d’un mot ambigu",
                    "Un mot qui se lit de plusieurs façons compte pour chacune de ses lectures dans les "
                    "répétitions et les statistiques.",
                    kMotsFormeComplete, false, kImpactPrismes, kConseille);
        caseACocher(mots, "Écarter les verbes très courants",
                    "Les verbes comme «\u00a0être\u00a0», «\u00a0avoir\u00a0» ou «\u00a0faire\u00a0» ne "
                    "comptent pas comme répétitions.",
                    kMotsSansExclusionsOptionnelles, true, kImpactPrismes, kConseille);
        caseACocher(mots, "Compter les verbes", "Les verbes comptent dans les répétitions et les statistiques.",
                    kMotsVerbes, true, kImpactPrismes, kConseille);
        caseACocher(mots, "Compter les adjectifs",
                    "Les adjectifs comptent dans les répétitions et les statistiques.", kMotsAdjectifs, true,
                    kImpactPrismes, kConseille);
        caseACocher(mots, "Compter les adverbes",
                    "Les adverbes comptent dans les répétitions et les statistiques.", kMotsAdverbes, true,
                    kImpactPrismes, kConseille);
        // The only radio group among these panels; its buttons hold the values 1 to 3 that the
        // presets use. The default 2, "courant", is matched by neither the informal preset (1) nor
        // the careful one (3).
        entier(eTypeReglageGroupeRadio, groupe(fr, "Registre"), "Niveau de langue visé\u00a0:",
               "Le correcteur signale les mots et les tournures d’un niveau inférieur.", kRegistre, 2,
               kImpactReanalyse, {{1, "familier"}, {2, "courant"}, {3, "soutenu"}}, kConseille);
        caseACocher(groupe(fr, "Dialogues"), "Inhiber certaines détections dans les dialogues",
                    "Les détections de style ne sont pas signalées dans les dialogues.", kInhiberDialoguesStyle,
                    false, kImpactReanalyse, kConseille);

        Reglage* en = sousPanneau(style, kAnglais);
        Reglage* longuesEN = caseACocher(groupe(en, "Phrases longues"), "Signaler les phrases longues",
                                         "Signale les phrases qui dépassent la longueur maximale.",
                                         kPhrasesLonguesEN, true, kImpactPrismes, kConseille);
        nombre(longuesEN,
               "Longueur maximale (en mots)\u00a0:", "Nombre de mots au-delà duquel une phrase est longue.",
               kLongueurMaxPhraseEN, 25, kLongueurPhraseMin, kLongueurPhraseMax, kImpactPrismes, kConseille);
        caseACocher(groupe(en, "Tournures"), "Signaler la voix passive",
                    "Signale les phrases à la voix passive, souvent plus lourdes en anglais.", kVoixPassiveEN,
                    false, kImpactReanalyse | kImpactPrismes, kConseille); // the engine makes the remark
    }
    MetsSousRacine(kListeStyle, style);

    // ---- List 6: Dictionnaires personnels
    CommenceListe();
    {
        // These groups have no language page above them: personal dictionaries are not split
        // between French and English.
        Reglage* consultation = groupe(nullptr, "Consultation");
        caseACocher(consultation, "Consulter tous les dictionnaires personnels",
                    "Si cette case est décochée, le correcteur ne consulte que les dictionnaires de la liste "
                    "ci-dessous.",
                    kDicoPersoConsulterTous, true, kImpactDicosPerso, kSansConseil);
        Cree<ReglageDeTypeListeDeChaines>(eTypeReglageListeDeChaines, Tr("Dictionnaires consultés\u00a0:"),
                                          consultation, Tr("Noms des dictionnaires personnels consultés."),
                                          kDicoPersoActifs, kImpactDicosPerso);
        caseACocher(groupe(nullptr, "Mots inconnus"),
                    "Proposer d’ajouter les mots inconnus à un dictionnaire personnel",
                    "Ajoute l’action «\u00a0Ajouter au dictionnaire personnel\u00a0» aux infobulles du "
                    "correcteur.",
                    kDicoPersoProposerAjout, true, kImpactAffichageCorrecteurs, kSansConseil);
    }
    MetsSousRacine(kListeDicosPerso, dicos);

    // ---- List 7: Courriels
    CommenceListe();
    {
        Reglage* quilOups = groupe(nullptr, "Quil-Oups");
        // Created directly because the caseACocher helper would make an ordinary boolean, which
        // would not be stored in the text form. No recommended value is recorded.
        Cree<ReglageBooleenEnTexte>(
            eTypeReglageCaseACocher, Tr("Corriger les courriels avant leur envoi"), quilOups,
            Tr("Quil-Oups lance le correcteur sur chaque courriel au moment de l’envoyer."),
            kCorrectionAutomatique, true, kImpactAgent);
        Cree<ReglageBooleenEnTexte>(eTypeReglageCaseACocher, Tr("Signaler les pièces jointes oubliées"),
                                    quilOups,
                                    Tr("Quil-Oups prévient quand un courriel parle d’une pièce jointe qu’il "
                                       "n’a pas."),
                                    kDetectionPiecesJointes, true, kImpactAgent);
    }
    MetsSousRacine(kListeCourriels, courriels);

    // ---- List 8: the interface's "Ouverture" group
    CommenceListe();
    // The settings of this list have no parent on purpose: Attache looks for parentless nodes when
    // the interface hands over its group through MetsGroupeOuverture. The impact of 0 means that a
    // change asks nothing of the open correctors.
    caseACocher(nullptr, "Analyser le texte dès l’ouverture du correcteur",
                "Si cette case est décochée, l’analyse attend que vous la lanciez.", kAnalyseAuLancement,
                true, 0, kSansConseil);
    caseACocher(nullptr, "Reprendre la correction là où elle s’était arrêtée",
                "Quillane conserve l’état de correction de chaque document et le retrouve à sa réouverture.",
                kReprendreCorrection, true, 0, kSansConseil);
    // The starting value is taken from the shared preferences, so a new set agrees with them.
    // Later on, the active set passes a loaded choice back to them in Deserialise.
    entier(eTypeReglageMenu, nullptr, "Langue de l’interface\u00a0:",
           "Détermine la langue des menus et des fenêtres de Quillane. Le changement prend effet au "
           "prochain lancement.",
           kLangueInterface, PrefsLingPub::Commun()->DonneLangueInterface(), 0,
           {{PrefsLingPub::kLangueInterfaceSysteme, "celle du système"},
            {PrefsLingPub::kLangueInterfaceFrancais, "français"},
            {PrefsLingPub::kLangueInterfaceAnglais, "anglais"}},
           kSansConseil);

    // ---- List 9: the interface's "Contrôle d’accès" panel (locked)
    const unsigned kVerrou = Reglage::kAttributVerrouillay;
    // The locked attribute has to be passed to each group and setting of this list and the next
    // two; the helpers do not take it over from the parent, and their default is 0.
    CommenceListe();
    {
        Reglage* wikipedia = groupe(nullptr, "Wikipédia", kVerrou);
        // Kept in a variable so that the adult-content filter below becomes its child. Its impact
        // joins windows and search add-ons, because closing access to Wikipedia concerns both.
        Reglage* acces =
            caseACocher(wikipedia, "Permettre l’accès à Wikipédia",
                        "Si cette case est décochée, les recherches dans Wikipédia sont désactivées.",
                        kWikipediaAccesPermis, true, kImpactFenetres | kImpactComplementsRecherche,
                        kSansConseil, kVerrou);
        caseACocher(acces, "Filtrer le contenu pour adultes", "Masque les articles réservés aux adultes.",
                    kWikipediaFiltrerContenuAdulte, false, kImpactFenetres, kSansConseil, kVerrou);
        entier(eTypeReglageMenu, groupe(nullptr, "Dictionnaires", kVerrou),
               "Contenu pour adultes\u00a0:", "Détermine ce que les dictionnaires masquent.",
               kDictionnairesFiltrerContenuAdulte, 0, kImpactFenetres,
               {{0, "tout afficher"},
                {1, "masquer les mots vulgaires"},
                {2, "masquer aussi les sens à caractère sexuel"}},
               kSansConseil, kVerrou);
    }

    // ---- List 10: the "Compléments de recherche" group (locked)
    CommenceListe();
    {
        // Parent of the search engine, the maps and the two terminology banks, which the interface
        // can then present as depending on it. As it has no parent itself, Attache finds it when
        // the add-ons group is given.
        Reglage* web =
            caseACocher(nullptr, "Permettre les recherches sur le Web",
                        "Si cette case est décochée, les compléments de recherche sont désactivés.",
                        kAccesRechercheWeb, true, kImpactComplementsRecherche, kSansConseil, kVerrou);
        entier(eTypeReglageMenu, web,
               "Moteur de recherche\u00a0:", "Moteur utilisé pour les recherches sur le Web.",
               kMoteurRecherche, 0, kImpactComplementsRecherche,
               {{0, "DuckDuckGo"}, {1, "Google"}, {2, "Bing"}, {3, "Qwant"}}, kSansConseil, kVerrou);
        entier(eTypeReglageMenu, web, "Cartes\u00a0:", "Service utilisé pour situer un lieu.", kMoteurCartes,
               0, kImpactComplementsRecherche, {{0, "OpenStreetMap"}, {1, "Google Maps"}, {2, "Bing Cartes"}},
               kSansConseil, kVerrou);
        caseACocher(web, "Le grand dictionnaire terminologique (GDT)",
                    "Ajoute la recherche dans la banque terminologique de l’Office québécois de la langue "
                    "française.",
                    kMoteurGDT, true, kImpactComplementsRecherche, kSansConseil, kVerrou);
        caseACocher(web, "TERMIUM Plus",
                    "Ajoute la recherche dans la banque de données terminologiques du "
                    "gouvernement du Canada.",
                    kMoteurTermium, true, kImpactComplementsRecherche, kSansConseil, kVerrou);
    }

    // ---- List 11: the user's own add-ons (a pane of its own, named by its untranslated title)
    CommenceListe();
    // The title is not translated because it serves as a name for the pane; only the description
    // goes through Tr. The list of texts is stored under kComplementsUtilisateur like any other
    // keyed setting.
    Cree<ReglageDeTypeListeDeChaines>(eTypeReglagePanneauMaison, UniChaine("ComplementsUtilisateur"), nullptr,
                                      Tr("Vos propres compléments de recherche."), kComplementsUtilisateur,
                                      kImpactComplementsRecherche, kVerrou);

    // ---- Lists 12 and 13: the first-use personalisation of each language (never attached to a pane)
    for (const int langue : {1, 2}) {
        // French must come first: DonneQuestionsPersonnalisation picks the list by number, so
        // exchanging the two languages here would show the French questions for English.
        CommenceListe();
        // The mark that the questions were answered is itself a keyed setting, so it is saved and
        // loaded with the rest. It starts at false, which makes EstPersonnalisationRequisePour ask
        // for the questions on a fresh set.
        Cree<ReglageDeTypeBooleen>(eTypeReglageCaseACocher, Tr("Personnalisation faite"), nullptr, UniChaine(),
                                   langue == 1 ? kPersonnalisationFaite : kPersonnalisationFaiteEN, false,
                                   kImpactAffichageCorrecteurs);
        for (const personnalisation::QuestionPersonnalisation& q : personnalisation::DonneQuestionsPersonnalisation()) {
            if (q.langue != langue)
                continue;
            // The block has no key and just frames a question; DonneQuestionsPersonnalisation
            // recognises it by its kind. The answer below it has a key and is what gets stored.
            Reglage* question = Cree<Reglage>(eTypeReglageBloc, Tr(q.question));
            // Linked as references: the set owns every node.
            auto* reponse = Cree<ReglageDeTypeEntier>(q.type, Tr(q.question), nullptr, Tr(q.infobulle), q.cle, 0,
                                                      kImpactReanalyse);
            question->AjouteEnfant(reponse, false);
            // Same rule as in the entier helper, repeated here because the answer's kind comes
            // from the question table. EstAdmissible depends on these children when it loads a
            // stored answer.
            const eTypeReglage typeChoix =
                q.type == eTypeReglageGroupeRadio ? eTypeReglageBoutonRadio : eTypeReglageChoixMenu;
            for (const personnalisation::ReponseQuestion& r : q.reponses)
                Cree<ReglageDeTypeEntier>(typeChoix, Tr(r.libelle), reponse, UniChaine(), "", r.valeur);
            // The explanation is a node of the same list, linked without ownership like the
            // answer. Order matters: the answer is added first, so it is the block's first child.
            question->AjouteEnfant(Cree<Reglage>(eTypeReglageEtiquette, Tr(q.explication)), false);
        }
    }
}

void ReglagesLinguistiques::IndexeCles() {
    // Emptied first so that no pointer from an earlier state survives. The map is filled from the
    // lists and not from the tree, so a node counts even before it is attached to a pane.
    mesReglagesParCle.clear();
    for (int l = 0; l < DonneNombreListes(); ++l)
        for (int i = 0; i < DonneNombreReglages(l); ++i) {
            Reglage* r = Reglages::DonneReglage(l, i);
            // Group, page and choice nodes have an empty key and are left out. If two nodes had
            // the same key, emplace would keep the first, and EstAMoi would then answer false for
            // the second.
            if (!r->DonneCle().empty())
                mesReglagesParCle.emplace(r->DonneCle(), r);
        }
}

ReglagesLinguistiques::eVarianteAnglais ReglagesLinguistiques::DonneVarianteAnglaisParDefaut() {
    // The usual POSIX order: the first variable that is set and not empty decides, even if it
    // names another language. With LC_ALL empty and LANG "en_CA.UTF-8" the result is Canadian;
    // with LC_ALL "fr_CA" it is kAnglaisIndifferent and LANG is not consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* valeur = std::getenv(variable); valeur && *valeur)
            return VarianteAnglaisPourLocale(valeur);
    return VarianteAnglaisPourLocale({});
}

ReglagesLinguistiques::eVarianteAnglais ReglagesLinguistiques::VarianteAnglaisPourLocale(std::string_view locale) {
    // "langue_TERRITOIRE.codage@variante"
    const std::string_view nom = locale.substr(0, locale.find_first_of(".@"));
    if (nom == "en_GB")
        return kAnglaisBritannique;
    if (nom == "en_CA")
        return kAnglaisCanadien;
    if (nom == "en_US")
        return kAnglaisAmericain;
    return kAnglaisIndifferent;
}

// ---- Active set -------------------------------------------------------------------------------------

ReglagesLinguistiques* ReglagesLinguistiques::ReglagesActifs() {
    // Never destroyed: the application's interface tree keeps links to its nodes until the end.
    static ReglagesLinguistiques* actifs = new ReglagesLinguistiques();
    // The static is initialised once, even when several threads arrive together. The constructor
    // must therefore not call this method, directly or through DonneValeurActive: entering the
    // same initialisation again is undefined behaviour.
    return actifs;
}

bool ReglagesLinguistiques::ReglagesInitialises() {
    // Either source is enough. MetsReglagesInitialises(false) clears just the local flag, so this
    // can still return true while the shared preferences report their settings as ready.
    return gReglagesInitialises.load() || PrefsLingPub::Commun()->SontReglagesPrets();
}

void ReglagesLinguistiques::MetsReglagesInitialises(bool initialises) {
    gReglagesInitialises.store(initialises);
}

std::unique_ptr<ReglagesLinguistiques> ReglagesLinguistiques::Clone() const {
    // Goes through the copy constructor, which gives the copy an index of its own nodes. Edits
    // made in a clone thus stay there, and the current recommended values travel with it.
    return std::make_unique<ReglagesLinguistiques>(*this);
}

// ---- Storage and comparison -------------------------------------------------------------------------

void ReglagesLinguistiques::Serialise(sdd::Valeur& dictionnaire, eFiltreSerialisation filtre) const {
    Reglages::Serialise(dictionnaire, filtre);
}

// Judges the value a node holds now, so Deserialise writes first and undoes afterwards. Menus and
// radio groups must equal one of their choices: kVirguleOxford accepts 1, 2 and 3, and refuses 4.
// Check boxes, lists of texts and other kinds pass without a test.
bool ReglagesLinguistiques::EstAdmissible(const Reglage& reglage) const {
    try {
        switch (reglage.DonneType()) {
        case eTypeReglageMenu:
        case eTypeReglageGroupeRadio: {
            const int valeur = reglage.DonneValeurEntier();
            for (int i = 0; i < reglage.DonneNombreEnfants(); ++i)
                if (reglage.DonneEnfant(i)->DonneValeurEntier() == valeur)
                    return true;
            return false;
        }
        case eTypeReglageCurseur: {
            const int n = reglage.DonneNombreEnfants();
            // Without ticks there is no range to hold the value against, so it is accepted; the
            // test also protects the access to child n - 1 below.
            if (n == 0)
                return true;
            const int valeur = reglage.DonneValeurEntier();
            // Tests the range between the end ticks, not equality with a tick, so a value between
            // two ticks would pass.
            return valeur >= reglage.DonneEnfant(0)->DonneValeurEntier() &&
                   valeur <= reglage.DonneEnfant(n - 1)->DonneValeurEntier();
        }
        case eTypeReglageEditeurNombre: {
            auto it = mesBornes.find(reglage.DonneCle());
            const int valeur = reglage.DonneValeurEntier();
            // Both bounds are included. An editor that was created without bounds accepts any
            // number.
            return it == mesBornes.end() || (valeur >= it->second.first && valeur <= it->second.second);
        }
        default:
            return true;
        }
    } catch (int) {
        // Reading a value as an integer may throw an int; such a value counts as not admissible,
        // and Deserialise then restores the previous one.
        return false;
    }
}

// Merges a stored state into the set: keys missing from the dictionary keep their current value,
// and anything but a dictionary changes nothing. The steps depend on their order: the settings are
// read first, then the language choice is repaired, and then the recommended values are rebuilt,
// since the mark of a finished personalisation and its answers are among the settings just read.
void ReglagesLinguistiques::Deserialise(const sdd::Valeur& dictionnaire) {
    if (!dictionnaire.EstDictionnaire())
        return;
    // Read before the loop, because the loop may overwrite both boxes. If French was on and
    // English off, and the stored state turns both off, this pair is what gets put back.
    const bool francais = DonneValeurBooleen(kAnalyseFrancais);
    const bool anglais = DonneValeurBooleen(kAnalyseAnglais);
    for (int l = 0; l < DonneNombreListes(); ++l)
        for (int i = 0; i < DonneNombreReglages(l); ++i) {
            Reglage* r = Reglages::DonneReglage(l, i);
            if (r->DonneCle().empty())
                continue;
            // The current name wins; the former name is tried only while nothing was found, so a
            // dictionary that holds both uses the newer value.
            const sdd::Valeur* valeur = dictionnaire.Chemin(r->DonneCle());
            // A setting stored under its former name.
            for (const auto& [cle, ancienne] : kAnciennesClesMots)
                if (!valeur && r->DonneCle() == cle)
                    valeur = dictionnaire.Chemin(ancienne);
            if (!valeur)
                continue;
            // A copy of the old value is taken before the write because the check works on the
            // node itself. With a sentence length beyond the maximum, the write succeeds,
            // EstAdmissible refuses it and the old length returns. If the write itself is refused
            // there is nothing to undo.
            sdd::Valeur avant = r->DonneValeurNative();
            if (r->MetsValeurNative(*valeur) && !EstAdmissible(*r))
                r->MetsValeurNative(avant);
        }
    // The corrector needs a language: a state without any keeps the previous choice.
    if (!DonneValeurBooleen(kAnalyseFrancais) && !DonneValeurBooleen(kAnalyseAnglais)) {
        // Both boxes are written, not just the one that was on, so the former pair comes back
        // exactly. The keys are created by Construis, which is why at() can be used without a
        // test.
        mesReglagesParCle.at(kAnalyseFrancais)->MetsValeurBooleen(francais);
        mesReglagesParCle.at(kAnalyseAnglais)->MetsValeurBooleen(anglais);
    }
    // The answers of a finished personalisation stay the recommended values.
    for (const int langue : {1, 2})
        if (!EstPersonnalisationRequisePour(langue))
            AppliqueReponses(langue, false);
    // The interface language belongs to the shared preferences: the active set hands them its choice.
    if (this == ReglagesActifs() && dictionnaire.Chemin(kLangueInterface) &&
        PrefsLingPub::Commun()->DonneLangueInterface() != DonneLangueInterface())
        PrefsLingPub::Commun()->MetsLangueInterface(DonneLangueInterface());
}

int ReglagesLinguistiques::DonneLangueInterface() const {
    return DonneValeurEntier(kLangueInterface);
}

bool ReglagesLinguistiques::Egal(const Reglages& autre) const {
    // The pointer form of dynamic_cast gives null for a set of another class, so such a comparison
    // ends as false instead of throwing.
    return dynamic_cast<const ReglagesLinguistiques*>(&autre) && Reglages::Egal(autre);
}

int ReglagesLinguistiques::CalculeChgmtReglages(const Reglages& autre) const {
    return Reglages::CalculeChgmtReglages(autre);
}

bool ReglagesLinguistiques::ComplementsDeRechercheOntChange(const ReglagesLinguistiques& a,
                                                            const ReglagesLinguistiques& b) {
    // Compares native values, so lists of texts count as well as boxes and menus. Walking the keys
    // of one set is enough because Construis gives every set the same keys.
    for (const auto& [cle, reglage] : a.mesReglagesParCle) {
        if (!cle.starts_with(kPrefixeComplementsRecherche))
            continue;
        // A key that the other set lacks is reported as a change, the careful answer for a caller
        // that refreshes its add-ons.
        const Reglage* autre = b.ChercheReglage(cle);
        if (!autre || !(reglage->DonneValeurNative() == autre->DonneValeurNative()))
            return true;
    }
    return false;
}

// ---- Attachment -------------------------------------------------------------------------------------

void ReglagesLinguistiques::Attache(int liste, Reglage* noeud) {
    if (!noeud)
        return;
    for (int i = 0; i < DonneNombreReglages(liste); ++i) {
        Reglage* r = Reglages::DonneReglage(liste, i);
        // Nodes with a parent are skipped because they are reached through it. The other two
        // conditions prevent a loop in the tree: a node is not hung under itself, nor under one of
        // its own descendants, which would make the walk in ParcoursReglages endless.
        if (!r->DonneParent() && r != noeud && !noeud->DescendantDe(r))
            noeud->AjouteEnfant(r, false);
    }
}

void ReglagesLinguistiques::MetsRacineInterface(Reglage* racine) {
    // Unlike the other lists given to the interface, this one has a single top node, the section,
    // and its panels come along as children.
    Attache(kListeSection, racine);
}
void ReglagesLinguistiques::MetsGroupeOuverture(Reglage* groupe) {
    Attache(kListeOuverture, groupe);
}
void ReglagesLinguistiques::MetsPanneauControleAcces(Reglage* panneau) {
    Attache(kListeControleAcces, panneau);
}
void ReglagesLinguistiques::MetsGroupeComplements(Reglage* groupe) {
    Attache(kListeComplements, groupe);
}
void ReglagesLinguistiques::MetsGroupeComplementsBis(Reglage* groupe) {
    Attache(kListeComplementsBis, groupe);
}

// ---- Presets and recommended values ---------------------------------------------------------------

bool ReglagesLinguistiques::EstAMoi(const Reglage* noeud) const {
    // Decides ownership by address, not by key: a clone has a node with the same key, and that
    // node is not this set's. A null node or one without a key, such as a group or a choice, gives
    // false.
    if (!noeud || noeud->DonneCle().empty())
        return false;
    auto it = mesReglagesParCle.find(noeud->DonneCle());
    return it != mesReglagesParCle.end() && it->second == noeud;
}

template <class F>
void ReglagesLinguistiques::ParcoursReglages(Reglage* noeud, Reglage* langue, F&& f) const {
    // The language page takes precedence when both nodes are given, since it narrows the walk to
    // one language. With neither, the lists are read directly, which also reaches settings that
    // hang under no pane.
    Reglage* depart = langue ? langue : noeud;
    if (!depart) {
        for (int l = 0; l < DonneNombreListes(); ++l)
            for (int i = 0; i < DonneNombreReglages(l); ++i)
                if (Reglage* r = Reglages::DonneReglage(l, i); !r->DonneCle().empty())
                    f(r);
        return;
    }
    // An explicit stack replaces recursion. The children of a node are examined even when the node
    // itself is not a setting of this set, because groups and interface nodes lie between a panel
    // and its settings.
    std::vector<Reglage*> pile{depart};
    while (!pile.empty()) {
        Reglage* r = pile.back();
        pile.pop_back();
        if (EstAMoi(r))
            f(r);
        // Children are pushed last to first so that the first one is popped first, and f sees the
        // settings in the order of display.
        for (int i = r->DonneNombreEnfants() - 1; i >= 0; --i)
            pile.push_back(r->DonneEnfant(i));
    }
}

// Returns false only for a preset without a table. A known preset returns true even if the
// language mask filtered out each of its keys; settings the preset does not name keep their value.
bool ReglagesLinguistiques::AppliqueJeuDeReglages(std::uint16_t jeu, int masqueLangues) {
    if (jeu == kJeuValeursConseillees) {
        // The table holds the recommended values as they stand, including those changed by the
        // answers of a personalisation. at() cannot fail: entries are made for keys created in
        // Construis, and AppliqueReponses changes existing entries without adding any.
        for (const auto& [cle, valeur] : mesValeursConseillees)
            if (DansLangues(cle, masqueLangues))
                mesReglagesParCle.at(cle)->MetsValeurEntier(valeur);
        return true;
    }
    const Jeu valeurs = DonneJeu(jeu);
    if (!valeurs.debut)
        return false;
    for (const ValeurJeu* v = valeurs.debut; v != valeurs.fin; ++v)
        if (DansLangues(v->cle, masqueLangues))
            if (auto it = mesReglagesParCle.find(v->cle); it != mesReglagesParCle.end())
                it->second->MetsValeurEntier(v->valeur);
    return true;
}

// The result is a set of bits, one per matching preset, since several can match at once: the
// informal preset and basic typography both want 3 for the signs and do not contradict each other
// elsewhere. Preset numbers must stay below 16 to fit the type.
std::uint16_t ReglagesLinguistiques::DonneJeuDeReglages() const {
    std::uint16_t masque = 0;
    if (EstValeurConseillee())
        masque |= 1u << kJeuValeursConseillees;
    // The preset numbers must follow one another without a gap. For a number that has no case in
    // DonneJeu the range is empty, the inner loop does not run, and the preset would count as
    // matching.
    for (std::uint16_t jeu = kJeuUsageInformel; jeu <= kJeuTypographieSoignee; ++jeu) {
        const Jeu valeurs = DonneJeu(jeu);
        bool correspond = true;
        for (const ValeurJeu* v = valeurs.debut; correspond && v != valeurs.fin; ++v) {
            auto it = mesReglagesParCle.find(v->cle);
            // One differing value is enough to rule a preset out. With the built-in defaults none
            // of the tables matches: kRegistre is 2, kIgnorerChiffres is 1, the space before
            // double punctuation is thin, and the strict check of non-breaking spaces is off.
            correspond = it != mesReglagesParCle.end() && it->second->DonneValeurEntier() == v->valeur;
        }
        if (correspond)
            masque = static_cast<std::uint16_t>(masque | (1u << jeu));
    }
    return masque;
}

void ReglagesLinguistiques::MetsValeursConseillees(Reglage* noeud, Reglage* langue) {
    // Settings without a recommended value inside the walked part are passed over, so restoring a
    // panel keeps its lists of words.
    ParcoursReglages(noeud, langue, [this](Reglage* r) {
        if (auto it = mesValeursConseillees.find(r->DonneCle()); it != mesValeursConseillees.end())
            r->MetsValeurEntier(it->second);
    });
}

bool ReglagesLinguistiques::EstValeurConseillee(Reglage* noeud, Reglage* langue) const {
    // Starts at true, so a part of the tree without any recommended value counts as being at its
    // recommended values, and PeutRetablirValeursConseillees then says there is nothing to
    // restore. The walk has no early exit; a first difference merely stops the later comparisons.
    bool conseillee = true;
    ParcoursReglages(noeud, langue, [&](Reglage* r) {
        if (auto it = mesValeursConseillees.find(r->DonneCle()); it != mesValeursConseillees.end())
            conseillee = conseillee && r->DonneValeurEntier() == it->second;
    });
    return conseillee;
}

bool ReglagesLinguistiques::PeutRetablirValeursConseillees(Reglage* noeud, Reglage* langue) const {
    return !EstValeurConseillee(noeud, langue);
}

bool ReglagesLinguistiques::ADesValeursConseillees(std::string_view cle) const {
    return mesValeursConseillees.contains(std::string(cle));
}

// ---- Checks -----------------------------------------------------------------------------------------

void ReglagesLinguistiques::ValidePanneau(Reglage* panneau) const {
    // A null panel checks the whole set. Otherwise a setting is concerned when it is the given
    // node or lies below it, so closing one panel does not raise an error about a setting shown in
    // another.
    auto concerne = [&](const char* cle) {
        auto it = mesReglagesParCle.find(cle);
        if (it == mesReglagesParCle.end())
            return false;
        const Reglage* r = it->second;
        return !panneau || r == panneau || r->DescendantDe(panneau);
    };
    // Both boxes are read even if the panel holds one of them, because the rule is about the pair.
    // The exception ends the check, so a wrong sentence length is not reported at the same time.
    if ((concerne(kAnalyseFrancais) || concerne(kAnalyseAnglais)) && !DonneValeurBooleen(kAnalyseFrancais) &&
        !DonneValeurBooleen(kAnalyseAnglais))
        throw sdd::exceptions::ExceptionModuleQuillane(
            _Tr("Veuillez choisir au moins une langue d’analyse."),
            _Tr("Le correcteur doit analyser le français, l’anglais ou les deux."));

    struct Longueur {
        // Key of the check box that turns the length check on; its state decides whether the
        // number matters.
        const char* active;
        const char* cle;
        eLangue langue;
    };
    // French comes first; if both lengths are wrong, the message is about the French one, and the
    // English one appears at the next check.
    for (const Longueur& l : {Longueur{kPhrasesLongues, kLongueurMaxPhrase, kFrancais},
                              Longueur{kPhrasesLonguesEN, kLongueurMaxPhraseEN, kAnglais}}) {
        // A disabled editor cannot be corrected: its value is checked only while it is in use.
        if (!concerne(l.cle) || !DonneValeurBooleen(l.active))
            continue;
        const int n = DonneValeurEntier(l.cle);
        // Deserialise already filters stored lengths through EstAdmissible; this test covers
        // values written in another way, such as an edit. It uses the same two constants as the
        // editors' bounds, both included.
        if (n < kLongueurPhraseMin || n > kLongueurPhraseMax)
            throw sdd::exceptions::ExceptionModuleQuillane(
                sdd::Remplis(
                    _Tr("La longueur maximale des phrases doit être comprise entre {1} et {2} mots."),
                    {UniChaine::DepuisNombre(kLongueurPhraseMin),
                     UniChaine::DepuisNombre(kLongueurPhraseMax)}),
                sdd::Remplis(_Tr("Valeur actuelle\u00a0: {1} (phrases en {2})."),
                             {UniChaine::DepuisNombre(n), NomLangue::ChaineLongue(l.langue)}));
    }
}

Reglage* ReglagesLinguistiques::DonneReglagePourAction(const Reglage& action) const {
    // The action's description names the key of the setting it leads to.
    const std::string cle = action.DonneDescription().EnUTF8();
    // An action with an empty description leads to no setting. The text is used as a key exactly
    // as it is, so it must not be translated.
    return cle.empty() ? nullptr : ChercheReglage(cle);
}

void ReglagesLinguistiques::ReglageAChange(Reglage* noeud) {
    if (!EstAMoi(noeud))
        return;
    // The Oxford spelling box is about British English, so any other choice clears it, including
    // "américain ou britannique". Going back to British does not tick it again, since its earlier
    // state is not kept.
    if (noeud->DonneCle() == kVarianteAnglais && noeud->DonneValeurEntier() != kAnglaisBritannique)
        mesReglagesParCle.at(kOrthographeOxford)->MetsValeurBooleen(false);
}

// ---- Reading by key ---------------------------------------------------------------------------------

namespace {
[[noreturn]] void LanceCleInconnue(std::string_view cle) {
    // The key is added to the message as it was asked for, so a misspelled constant can be found
    // from the error. [[noreturn]] tells the compiler that callers do not go on to use an end
    // iterator.
    throw sdd::exceptions::ExceptionModuleQuillane(_Tr("Réglage inconnu"), UniChaine::DepuisUTF8(cle));
}
} // namespace

bool ReglagesLinguistiques::DonneValeurBooleen(std::string_view cle) const {
    auto it = mesReglagesParCle.find(std::string(cle));
    if (it == mesReglagesParCle.end())
        LanceCleInconnue(cle);
    return it->second->DonneValeurBooleen();
}

int ReglagesLinguistiques::DonneValeurActive(std::string_view cle, int defaut) {
    // Reads the active set, creating it on the first call. Unlike the methods that throw, an
    // unknown key gives the caller's default. Check boxes can be read too and come back as 0 or 1.
    const ReglagesLinguistiques* reglages = ReglagesActifs();
    if (!reglages)
        return defaut;
    const auto it = reglages->mesReglagesParCle.find(std::string(cle));
    return it == reglages->mesReglagesParCle.end() ? defaut : it->second->DonneValeurEntier();
}

int ReglagesLinguistiques::DonneValeurEntier(std::string_view cle) const {
    auto it = mesReglagesParCle.find(std::string(cle));
    if (it == mesReglagesParCle.end())
        LanceCleInconnue(cle);
    return it->second->DonneValeurEntier();
}

std::vector<UniChaine> ReglagesLinguistiques::DonneValeurChaines(std::string_view cle) const {
    auto it = mesReglagesParCle.find(std::string(cle));
    if (it == mesReglagesParCle.end())
        LanceCleInconnue(cle);
    return it->second->DonneChaines();
}

int ReglagesLinguistiques::DonneLanguesAnalyse() const {
    // With neither language ticked the mask would be 0, which DansLangues takes as no filter;
    // returning both languages instead gives the engine something to work with. French alone gives
    // kMasqueFrancais, both boxes give the two bits joined.
    int masque = (DonneValeurBooleen(kAnalyseFrancais) ? kMasqueFrancais : 0) |
                 (DonneValeurBooleen(kAnalyseAnglais) ? kMasqueAnglais : 0);
    return masque ? masque : kMasqueLangues;
}

ReglagesLinguistiques::eEspace ReglagesLinguistiques::DonneEspaceAvantPonctuationDouble() const {
    // The cast is valid as long as the menu's choices and the presets use eEspace values, as they
    // do through choixEspaces.
    return static_cast<eEspace>(DonneValeurEntier(kEspaceAvantPonctuationDouble));
}

ReglagesLinguistiques::eEspace ReglagesLinguistiques::DonneEspaceAvantDeuxPoints() const {
    return static_cast<eEspace>(DonneValeurEntier(kEspaceAvantDeuxPoints));
}

// ---- First-use personalisation ----------------------------------------------------------------------

namespace {

const char* CleFaite(int langue) {
    // Null stands for a language without a personalisation. Each caller tests for it, so numbers
    // other than 1 and 2 do nothing instead of reading an unknown key.
    return langue == 1 ? kPersonnalisationFaite : langue == 2 ? kPersonnalisationFaiteEN : nullptr;
}

} // namespace

bool ReglagesLinguistiques::EstPersonnalisationRequisePour(int langue) const {
    const char* cle = CleFaite(langue);
    // A language without questions is never asked about, so it returns false. Deserialise calls
    // this for 1 and 2 alone, where false does mean that the questions were answered.
    return cle && !DonneValeurBooleen(cle);
}

std::vector<Reglage*> ReglagesLinguistiques::DonneQuestionsPersonnalisation(int langue) const {
    std::vector<Reglage*> questions;
    if (!CleFaite(langue))
        return questions;
    const int liste = langue == 1 ? kListePersonnalisationFrancais : kListePersonnalisationAnglais;
    // The list also holds the mark, the answers, their choices and the explanations; the blocks
    // alone are returned, in the order of the question table. The pointers belong to this set and
    // must not be deleted by the caller.
    for (int i = 0; i < DonneNombreReglages(liste); ++i)
        if (Reglage* r = Reglages::DonneReglage(liste, i); r->DonneType() == eTypeReglageBloc)
            questions.push_back(r);
    return questions;
}

// Turns the stored answers of one language into their effects. The recommended values change in
// either mode; with aussiValeurs the settings themselves change as well. Deserialise passes false,
// so that a setting the user changed after answering keeps its loaded value while the
// recommendation is rebuilt.
void ReglagesLinguistiques::AppliqueReponses(int langue, bool aussiValeurs) {
    for (const personnalisation::QuestionPersonnalisation& q : personnalisation::DonneQuestionsPersonnalisation()) {
        auto reponse = mesReglagesParCle.find(q.cle);
        if (q.langue != langue || reponse == mesReglagesParCle.end())
            continue;
        const int valeur = reponse->second->DonneValeurEntier();
        for (const personnalisation::ReponseQuestion& r : q.reponses) {
            // An answer that equals none of the offered values, such as a question left unanswered
            // with no choice of that value, has no effect and leaves the recommended values alone.
            if (r.valeur != valeur)
                continue;
            for (const personnalisation::EffetReponse& effet : r.effets) {
                auto it = mesReglagesParCle.find(effet.cle);
                if (it == mesReglagesParCle.end())
                    continue;
                if (aussiValeurs) {
                    it->second->MetsValeurEntier(effet.valeur);
                    // Called so that an effect on the English variety also clears the Oxford box
                    // when it must. Effects run in table order: one that ticks the Oxford box
                    // before another changes the variety to a non-British one would be undone.
                    ReglageAChange(it->second);
                }
                // Only existing entries are changed: a setting created without a recommendation
                // does not gain one through an answer. When two answers touch the same key, the
                // later question decides.
                if (auto conseil = mesValeursConseillees.find(effet.cle); conseil != mesValeursConseillees.end())
                    conseil->second = effet.valeur;
            }
        }
    }
}

void ReglagesLinguistiques::TerminePersonnalisation(int langue) {
    const char* cle = CleFaite(langue);
    if (!cle)
        return;
    // Applies the answers to settings and recommendations, and then sets the mark. Serialise does
    // not store the recommended table, so the saved mark and answers are what let Deserialise
    // rebuild it at the next start.
    AppliqueReponses(langue, true);
    mesReglagesParCle.at(cle)->MetsValeurBooleen(true);
}

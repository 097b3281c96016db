/*
 * Builds a fixed tree of prisms from one table and answers questions about it. The first lookup
 * creates the tree: each row becomes a Prisme linked to its parent, then the children are ordered
 * and tinted. After that the tree is constant and lives until the program ends, so the methods
 * hand out plain pointers and compare prisms by address. Relations are settled by walking up
 * monParent or down mesEnfants. The search options and their settings adapter are separate state
 * that can change while the program runs.
 */
#include "lexivor/Prisme.h"

#include "fondrel/Adaptateur.h"
#include "fondrel/Traduction.h"
#include "lexivor/PrismesChoisis.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <map>
#include <memory>

namespace {
constexpr const char* kContexteNom = "Nom d'un prisme";
constexpr int kFrancaisSeul = kMasqueFrancais;
constexpr int kLesDeux = kMasqueLangues;
constexpr unsigned kRemplaceParent = Prisme::kRemplaceParent;
constexpr unsigned kSepareLangues = Prisme::kSepareLangues;
} // namespace

// One row of the table below. Rows are filled by position and the last three fields may be left
// out, so a row that gives a help text has to write the flags before it, even when they are 0.
struct Prisme::Definition {
    // Must be unique: emplace does not replace an existing entry, so a duplicate would be
    // destroyed while its parent's list of children still pointed at it.
    std::uint32_t identifiant;
    std::uint32_t parent; // 0 for the root
    // Also a segment of the key built in the constructor. Renaming a prism below the root changes
    // its key and those of its descendants, and TrouvePrisme then no longer finds the old ones.
    const char* nom;
    const char* nomSingulier;
    bool offertDansMenus;
    int masqueLangues;
    bool enPourcentage;
    unsigned drapeaux = 0; // Prisme::kRemplaceParent …
    const char* aide = nullptr;
    std::uint32_t regroupe = 0; // a class of the groupings: the correction prism it holds
};

namespace {

// Each of these six texts serves two rows, a class of the errors and its counterpart among the
// alerts, so editing one changes both.
constexpr const char* kAideLangue = "Les fautes d’orthographe et de grammaire.";
constexpr const char* kAideOrthographe = "Les mots mal orthographiés ou absents des dictionnaires.";
constexpr const char* kAideGrammaire = "Les fautes d’accord, de conjugaison et de construction.";
constexpr const char* kAideTypoPonctuation = "Les fautes d’espacement, de signes et de ponctuation.";
constexpr const char* kAideTypographie = "Les espaces, les apostrophes, les guillemets et les majuscules.";
constexpr const char* kAidePonctuation = "Les signes de ponctuation manquants ou mal placés.";

// Parents before their children; the order of the children is the order of the menus.
const Prisme::Definition kDefinitions[] = {
    {1, 0, "Prismes", "Prisme", false, kLesDeux, false},
    {100, 1, "Correction", "Correction", true, kLesDeux, false},
    {105, 100, "Langue", "Faute de langue", false, kLesDeux, false},
    {106, 100, "Langue et typographie", "Faute de langue ou de typographie", false, kLesDeux, false},
    {101, 100, "Orthographe", "Faute d’orthographe", true, kLesDeux, false},
    {102, 100, "Grammaire", "Faute de grammaire", true, kLesDeux, false},
    {103, 100, "Typographie", "Faute de typographie", true, kLesDeux, false},
    {104, 100, "Ponctuation", "Faute de ponctuation", true, kLesDeux, false},
    {200, 1, "Révision", "Révision", true, kLesDeux, false},
    {201, 200, "Répétitions", "Répétition", true, kLesDeux, false},
    {205, 201, "Mots répétés", "Mot répété", false, kLesDeux, false, kRemplaceParent},
    {210, 200, "Style", "Remarque de style", true, kLesDeux, false},
    {211, 210, "Phrases longues", "Phrase longue", true, kLesDeux, true},
    {212, 210, "Mots vagues", "Mot vague", true, kLesDeux, true},
    {213, 210, "Verbes ternes", "Verbe terne", true, kLesDeux, true},
    {214, 210, "Adverbes en -ment", "Adverbe en -ment", true, kLesDeux, true},
    {215, 210, "Voix passive", "Tournure passive", true, kLesDeux, true},
    {216, 210, "Tournures négatives", "Tournure négative", true, kLesDeux, true},
    {217, 210, "Nominalisations", "Nominalisation", true, kLesDeux, true},
    {202, 200, "Pléonasmes", "Pléonasme", true, kLesDeux, false},
    {203, 200, "Anglicismes", "Anglicisme", true, kFrancaisSeul, false},
    {204, 200, "Registre familier", "Mot familier", true, kLesDeux, false},
    {300, 1, "Statistiques", "Statistique", true, kLesDeux, false},
    {301, 300, "Catégories grammaticales", "Catégorie grammaticale", true, kLesDeux, false},
    {302, 300, "Longueur des phrases", "Longueur de phrase", true, kLesDeux, false},
    {303, 300, "Lisibilité", "Lisibilité", true, kLesDeux, false},
    {304, 300, "Langues", "Langue", true, kLesDeux, false},
    {305, 300, "Fréquence des mots", "Fréquence de mot", true, kLesDeux, false},
    {306, 300, "Mots", "Mot", false, kLesDeux, false, kSepareLangues},
    {307, 300, "Étymologie", "Étymologie", false, kLesDeux, false, kSepareLangues},
    {308, 300, "Regroupements", "Regroupement", false, kLesDeux, false},
    // The classes of the errors and of the alerts: a class groups sub-classes, each of which holds the
    // detections of one correction prism.
    {310, 308, "Erreurs", "Erreur", false, kLesDeux, false, 0,
     "Les fautes que le correcteur signale, par classe."},
    {311, 310, "Langue", "Faute de langue", false, kLesDeux, false, 0, kAideLangue},
    {312, 311, "Orthographe", "Faute d’orthographe", false, kLesDeux, false, 0, kAideOrthographe, 101},
    {313, 311, "Grammaire", "Faute de grammaire", false, kLesDeux, false, 0, kAideGrammaire, 102},
    {314, 310, "Typographie et ponctuation", "Faute de typographie ou de ponctuation", false, kLesDeux, false, 0,
     kAideTypoPonctuation},
    {315, 314, "Typographie", "Faute de typographie", false, kLesDeux, false, 0, kAideTypographie, 103},
    {316, 314, "Ponctuation", "Faute de ponctuation", false, kLesDeux, false, 0, kAidePonctuation, 104},
    {320, 308, "Alertes", "Alerte", false, kLesDeux, false, 0,
     "Les cas douteux que le correcteur soumet à votre jugement, par classe."},
    {321, 320, "Langue", "Alerte de langue", false, kLesDeux, false, 0, kAideLangue},
    {322, 321, "Orthographe", "Alerte d’orthographe", false, kLesDeux, false, 0, kAideOrthographe, 101},
    {323, 321, "Grammaire", "Alerte de grammaire", false, kLesDeux, false, 0, kAideGrammaire, 102},
    {324, 320, "Typographie et ponctuation", "Alerte de typographie ou de ponctuation", false, kLesDeux, false, 0,
     kAideTypoPonctuation},
    {325, 324, "Typographie", "Alerte de typographie", false, kLesDeux, false, 0, kAideTypographie, 103},
    {326, 324, "Ponctuation", "Alerte de ponctuation", false, kLesDeux, false, 0, kAidePonctuation, 104},
    // The sentences by their length in words, and by their reading ease (PrismesPhrase.cpp).
    {371, 302, "Moins de 10 mots", "Phrase de moins de 10 mots", false, kLesDeux, false, 0,
     "Les phrases de 1 à 9 mots."},
    {372, 302, "De 10 à 19 mots", "Phrase de 10 à 19 mots", false, kLesDeux, false, 0,
     "Les phrases de 10 à 19 mots."},
    {373, 302, "De 20 à 29 mots", "Phrase de 20 à 29 mots", false, kLesDeux, false, 0,
     "Les phrases de 20 à 29 mots."},
    {374, 302, "30 mots ou plus", "Phrase de 30 mots ou plus", false, kLesDeux, false, 0,
     "Les phrases de 30 mots ou plus, qu’il vaut souvent mieux couper."},
    {376, 303, "Très faciles", "Phrase très facile à lire", false, kLesDeux, false, 0,
     "Les phrases d’un indice de lisibilité de 80 ou plus sur 100 : courtes, aux mots brefs."},
    {377, 303, "Faciles", "Phrase facile à lire", false, kLesDeux, false, 0,
     "Les phrases d’un indice de lisibilité de 60 à 79 sur 100."},
    {378, 303, "Assez difficiles", "Phrase assez difficile à lire", false, kLesDeux, false, 0,
     "Les phrases d’un indice de lisibilité de 40 à 59 sur 100."},
    {379, 303, "Difficiles", "Phrase difficile à lire", false, kLesDeux, false, 0,
     "Les phrases d’un indice de lisibilité inférieur à 40 sur 100 : longues, aux mots longs."},
    // The words by how common they are.
    {381, 305, "Mots grammaticaux", "Mot grammatical", false, kLesDeux, false, 0,
     "Les articles, pronoms, prépositions et conjonctions, que tout texte emploie."},
    {382, 305, "Mots courants", "Mot courant", false, kLesDeux, false, 0,
     "Les mots d’usage courant, auxquels le dictionnaire des synonymes donne plusieurs sens."},
    {383, 305, "Mots moins courants", "Mot moins courant", false, kLesDeux, false, 0,
     "Les mots d’un usage plus rare ou d’un sens plus précis."},
    // The verb forms, in the order of the tagger's bits (FiltreTempsVerbe counts on it).
    {309, 300, "Temps des verbes", "Temps de verbe", false, kLesDeux, false},
    {331, 309, "Infinitif", "Infinitif", false, kLesDeux, false, 0,
     "La forme nominale du verbe, qui nomme l’action sans la conjuguer."},
    {332, 309, "Participe présent", "Participe présent", false, kLesDeux, false, 0,
     "La forme en -ant, qui présente l’action en train de se faire."},
    {333, 309, "Participe passé", "Participe passé", false, kLesDeux, false, 0,
     "La forme qui sert aux temps composés et à la voix passive, ou d’adjectif."},
    {334, 309, "Indicatif présent", "Indicatif présent", false, kLesDeux, false, 0,
     "Ce qui a lieu au moment où l’on parle, ou qui est toujours vrai."},
    {335, 309, "Imparfait", "Imparfait", false, kLesDeux, false, 0,
     "Une action passée vue dans sa durée, une habitude ou un décor du passé."},
    {336, 309, "Passé simple", "Passé simple", false, kLesDeux, false, 0,
     "Une action passée et achevée, surtout dans le récit écrit."},
    {337, 309, "Futur", "Futur", false, kLesDeux, false, 0,
     "Ce qui aura lieu après le moment où l’on parle."},
    {338, 309, "Conditionnel", "Conditionnel", false, kLesDeux, false, 0,
     "Un fait soumis à une condition, un souhait ou une demande polie."},
    {339, 309, "Subjonctif présent", "Subjonctif présent", false, kLesDeux, false, 0,
     "Une action envisagée plutôt que constatée : souhait, doute, nécessité."},
    {340, 309, "Subjonctif imparfait", "Subjonctif imparfait", false, kLesDeux, false, 0,
     "Le subjonctif du passé, dans la langue soutenue."},
    {341, 309, "Impératif", "Impératif", false, kLesDeux, false, 0,
     "Un ordre, un conseil ou une prière."},
    // The grammatical categories, one per nature of the tagger's readings (351 + nature − 1), in the
    // grammar's order; the frequent ones are put first when the tree is built.
    {351, 301, "Noms", "Nom", false, kLesDeux, false, Prisme::kCategorieFrequente},
    {352, 301, "Noms propres", "Nom propre", false, kLesDeux, false},
    {353, 301, "Adjectifs", "Adjectif", false, kLesDeux, false, Prisme::kCategorieFrequente},
    {354, 301, "Verbes", "Verbe", false, kLesDeux, false, Prisme::kCategorieFrequente},
    {355, 301, "Adverbes", "Adverbe", false, kLesDeux, false, Prisme::kCategorieFrequente},
    {356, 301, "Déterminants", "Déterminant", false, kLesDeux, false},
    {357, 301, "Pronoms", "Pronom", false, kLesDeux, false},
    {358, 301, "Prépositions", "Préposition", false, kLesDeux, false},
    {359, 301, "Conjonctions", "Conjonction", false, kLesDeux, false},
    {360, 301, "Interjections", "Interjection", false, kLesDeux, false},
    {361, 301, "Nombres", "Nombre", false, kLesDeux, false},
    // Added after the tree's first form, at the end of the statistics so that no neighbour's tint
    // changes; their names make the keys of the favourites once stored by number. Like the other
    // statistics shown by a panel of their own, they are no menu items.
    {350, 300, "Tailles", "Taille", false, kLesDeux, false, 0,
     "Les nombres de paragraphes, de phrases, de mots et de caractères du texte."},
    {362, 300, "Performances", "Performance", false, kLesDeux, false, 0,
     "Le nombre d’erreurs du texte par mot et par phrase, et le niveau qu’il atteint."},
    {400, 1, "Inspection", "Inspection", true, kLesDeux, false},
    {401, 400, "Mots inconnus", "Mot inconnu", true, kLesDeux, false, kSepareLangues},
    {402, 400, "Mots rares", "Mot rare", true, kLesDeux, false, kSepareLangues},
    {403, 400, "Noms propres", "Nom propre", true, kLesDeux, false},
    {404, 400, "Nombres et unités", "Nombre ou unité", true, kLesDeux, false},
    {405, 400, "Genres", "Genre", true, kFrancaisSeul, false},
    {406, 400, "Rectifications orthographiques", "Rectification orthographique", true, kFrancaisSeul, false,
     0},
    {407, 400, "Recherche libre", "Résultat de recherche", false, kLesDeux, false, kSepareLangues},
    {408, 400, "Entre guillemets", "Passage entre guillemets", false, kLesDeux, false, 0},
    // The meaning and the vocabulary of the text: shares of the words that carry meaning. Chosen from
    // their panels only (not in menus).
    {409, 400, "Sémantique", "Mot classé par le sens", false, kLesDeux, false, 0,
     "Les mots du texte selon ce qu’ils désignent."},
    {411, 409, "Mots abstraits", "Mot abstrait", false, kLesDeux, false, 0,
     "Les mots qui désignent une idée, une qualité ou un état."},
    {412, 409, "Mots concrets", "Mot concret", false, kLesDeux, false, 0,
     "Les mots qui désignent une chose que l’on peut percevoir."},
    {413, 409, "Émotions", "Mot d’émotion", false, kLesDeux, false, 0, "Les mots qui expriment une émotion."},
    {414, 413, "Émotions positives", "Émotion positive", false, kLesDeux, false, 0,
     "La joie, la confiance, l’enthousiasme…"},
    {415, 413, "Émotions négatives", "Émotion négative", false, kLesDeux, false, 0,
     "La tristesse, la colère, la peur…"},
    {410, 400, "Lexique", "Mot porteur de sens", false, kLesDeux, false, 0,
     "Les mots porteurs de sens du texte, par catégorie."},
    {421, 410, "Noms", "Nom", false, kLesDeux, false, 0, "Les noms communs."},
    {422, 410, "Verbes", "Verbe", false, kLesDeux, false, 0, "Les verbes, hors auxiliaires."},
    {423, 410, "Adjectifs", "Adjectif", false, kLesDeux, false, 0, "Les adjectifs qualificatifs."},
    {424, 410, "Adverbes", "Adverbe", false, kLesDeux, false, 0, "Les adverbes."},
    // The user's favourites: a group of the corrector's outline, filled from the settings.
    {500, 1, "Favoris", "Favori", false, kLesDeux, false},
};

} // namespace

struct ArbrePrismes {
    // Owns the prisms. They refer to each other with raw pointers (monParent, mesEnfants,
    // monRegroupe), which stay valid because moving a unique_ptr does not move its object and no
    // entry is removed. Iteration goes by identifier, not by menu order.
    std::map<std::uint32_t, std::unique_ptr<Prisme>> prismes;

    // Runs inside the initialisation of the static in Arbre(), so nothing called from here may use
    // Arbre(), Trouve() or a Filtre method: entering that initialisation again is undefined
    // behaviour. Prisms are reached through the local map instead.
    ArbrePrismes() {
        for (const Prisme::Definition& d : kDefinitions) {
            // at() throws std::out_of_range when the parent's row comes later in the table, so a
            // misplaced row stops the construction instead of leaving a prism detached.
            Prisme* parent = d.parent ? prismes.at(d.parent).get() : nullptr;
            auto prisme = std::unique_ptr<Prisme>(new Prisme(d, parent));
            // A class holds a correction prism defined before it.
            if (d.regroupe)
                prisme->monRegroupe = prismes.at(d.regroupe).get();
            // Done before the move below, which leaves prisme null; the address of the object does
            // not change.
            if (parent)
                parent->mesEnfants.push_back(prisme.get());
            prismes.emplace(d.identifiant, std::move(prisme));
        }
        // Has to precede the tints, which depend on each child's position in mesEnfants.
        Prisme::OrdonneCategoriesFrequentesDAbord(*prismes.at(301));
        // Light tints that keep the text readable, taken in turn by the prisms of one menu so that
        // neighbours in a menu never share a colour.
        static constexpr std::uint32_t kTeintes[] = {0xa7ddfd, 0xfae2be, 0xbef0ce, 0xe2ccf6, 0xfad2de, 0xa0ecfa};
        // The root, the first level, the style filter 210 and the children of 100 get no tint
        // here. The children of 210 do receive one.
        for (auto& [identifiant, prisme] : prismes) {
            const Prisme* parent = prisme->monParent;
            // The tree is being built: the correction prisms (under 100, and the style filter 210) are
            // told by their identifiers.
            if (!parent || !parent->monParent || identifiant == 210 || parent->monIdentifiant == 100)
                continue;
            const auto& freres = parent->mesEnfants;
            // The position counts all siblings, even one without a tint: under 200, prism 210
            // holds position 1, so 202 is at position 2 and takes the third tint.
            const auto rang = std::find(freres.begin(), freres.end(), prisme.get()) - freres.begin();
            // The six tints repeat: under 400, prism 407 is at position 6 and takes the first tint
            // again, the one of 401.
            prisme->maCouleur = kTeintes[static_cast<std::size_t>(rang) % std::size(kTeintes)];
        }
    }

    // The tree is built on the first call, once even if several threads arrive together, and is
    // const from then on.
    static const ArbrePrismes& Arbre() {
        static const ArbrePrismes arbre;
        return arbre;
    }
    // Gives null for an identifier that the table does not hold, so a number that comes from
    // outside has to be tested after the lookup.
    static const Prisme* Trouve(std::uint32_t identifiant) {
        const auto& prismes = Arbre().prismes;
        const auto it = prismes.find(identifiant);
        return it == prismes.end() ? nullptr : it->second.get();
    }
};

Prisme::Prisme(const Definition& d, const Prisme* parent)
    : monIdentifiant(d.identifiant), monNom(d.nom), monNomSingulier(d.nomSingulier), monAide(d.aide),
      monParent(parent),
      monOffertDansMenus(d.offertDansMenus), monMasqueLangues(d.masqueLangues),
      monEnPourcentage(d.enPourcentage), mesDrapeaux(d.drapeaux) {
    // The key joins the untranslated names with "_" and leaves out the root: 100 gives
    // "Correction" and 101 gives "Correction_Orthographe". It reads the parent's key, so the
    // parent must be built first. It does not vary with the interface language.
    maClef =
        parent && parent->monParent ? parent->maClef + UniChaine("_") + UniChaine(d.nom) : UniChaine(d.nom);
}

// The tree never changes once built: the prisms that every sentence asks for are found once.
const Prisme* Prisme::DonneRacinePrismes() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(1);
    return prisme;
}
const Prisme* Prisme::FiltreCorrection() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(100);
    return prisme;
}
const Prisme* Prisme::FiltreRevision() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(200);
    return prisme;
}
const Prisme* Prisme::FiltreStatistiques() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(300);
    return prisme;
}
const Prisme* Prisme::FiltreInspection() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(400);
    return prisme;
}
// This prism sits under Révision (200), not under Correction, so DescendDe(FiltreCorrection()) is
// false for it and EstPrismeCorrection has to name it separately.
const Prisme* Prisme::FiltreCorrStyle() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(210);
    return prisme;
}
const Prisme* Prisme::FiltreCorrTypo() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(103);
    return prisme;
}
// A sibling of Orthographe (101) and Grammaire (102), not their parent: neither of them descends
// from it.
const Prisme* Prisme::FiltreCorrLing() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(105);
    return prisme;
}
const Prisme* Prisme::FiltreCorrLangueEtTypographie() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(106);
    return prisme;
}
const Prisme* Prisme::FiltreRechercheLibre() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(407);
    return prisme;
}
const Prisme* Prisme::FiltreMots() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(306);
    return prisme;
}
const Prisme* Prisme::FiltreEtymologie() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(307);
    return prisme;
}
const Prisme* Prisme::FiltreRegroupements() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(308);
    return prisme;
}
const Prisme* Prisme::FiltreRegroupementsErreurs() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(310);
    return prisme;
}
const Prisme* Prisme::FiltreRegroupementsAlertes() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(320);
    return prisme;
}
const Prisme* Prisme::FiltreCategories() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(301);
    return prisme;
}
const Prisme* Prisme::FiltreTailles() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(350);
    return prisme;
}
const Prisme* Prisme::FiltrePerformances() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(362);
    return prisme;
}
// The categories' statistics are the categories prism itself.
const Prisme* Prisme::FiltreCategoriesStats() {
    return FiltreCategories();
}
const Prisme* Prisme::FiltreTemps() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(309);
    return prisme;
}
// The lowest set bit gives the index of the child: 8 has its lowest bit at position 3, hence 334,
// "Indicatif présent". With several bits the lowest wins, so 6 gives position 1, prism 332. No
// bit, or a lowest bit at position 11 or above, gives null, as there are eleven forms.
const Prisme* Prisme::FiltreTempsVerbe(std::uint16_t formes) {
    return formes ? FiltreTemps()->DonneEnfant(std::countr_zero(formes)) : nullptr;
}
// Carries kRemplaceParent, so DonneCleReglage and DonneFiltreSousSection answer for its parent,
// 201.
const Prisme* Prisme::FiltreStyleResRepetitions() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(205);
    return prisme;
}
const Prisme* Prisme::FiltreStyleVerbesTernes() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(213);
    return prisme;
}

const Prisme* Prisme::FiltreStylePhraseLongue() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(211);
    return prisme;
}

const Prisme* Prisme::FiltreStyleTournures() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(216);
    return prisme;
}

const Prisme* Prisme::FiltreStylePleonasmes() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(202);
    return prisme;
}
// Resolves to 204, the row "Registre familier".
const Prisme* Prisme::FiltreStyleInconvenant() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(204);
    return prisme;
}
const Prisme* Prisme::FiltreEntreGuillemets() {
    static const Prisme* const prisme = ArbrePrismes::Trouve(408);
    return prisme;
}

const Prisme* Prisme::FiltreFavoris() {
    return ArbrePrismes::Trouve(500);
}

const Prisme* Prisme::TrouvePrisme(std::uint32_t identifiant) {
    return ArbrePrismes::Trouve(identifiant);
}

// Compares the keys one by one, in order of identifier, and gives null when none matches. The key
// holds the whole path, so a name may recur in another branch; two siblings with one name would
// share a key, and the smaller identifier would win.
const Prisme* Prisme::TrouvePrisme(const UniChaine& clef) {
    for (const auto& [identifiant, prisme] : ArbrePrismes::Arbre().prismes)
        if (prisme->maClef == clef)
            return prisme.get();
    return nullptr;
}

UniChaine Prisme::DonneNom() const {
    return _Tr(monNom, kContexteNom);
}
UniChaine Prisme::DonneNomSingulier() const {
    return _Tr(monNomSingulier, kContexteNom);
}
UniChaine Prisme::DonneAide() const {
    return monAide ? _Tr(monAide, "Aide d'un prisme") : UniChaine();
}

// Tells what a percentage for this prism is taken of: the sentences when phrases comes back true,
// otherwise the cases of the prism added to prismes. The list is appended to, not cleared, so the
// caller provides it empty. It gains one prism at most, and none for the root.
void Prisme::DonneDenominateurPourcentage(std::vector<const Prisme*>& prismes, bool& phrases) const {
    // A long sentence is a share of the sentences; a word filed by meaning or by category a share of
    // the words that carry meaning (those the Lexique files); any other case a share of the cases of
    // its kind.
    phrases = this == FiltreStylePhraseLongue();
    const Prisme* lexique = FiltreLexique();
    const Prisme* semantique = FiltreSemantique();
    if (phrases)
        return;
    // A descendant of semantique goes to lexique and not to its own parent, whereas lexique and
    // semantique themselves take their parent. Outside these two branches the parent serves: 212
    // is measured against 210.
    if (this != lexique && this != semantique && (DescendDe(lexique) || DescendDe(semantique)))
        prismes.push_back(lexique);
    else if (monParent)
        prismes.push_back(monParent);
}

// Finds, in the tree under this prism, the class that holds the detections of filtre. Children are
// searched in order and before the prism itself. Called on 310 with filtre 102, it passes 312,
// which holds 101, and returns 313; called on 320 it returns 323.
const Prisme* Prisme::DonneClasseDetection(const Prisme* filtre) const {
    if (!filtre)
        return nullptr;
    for (const Prisme* enfant : mesEnfants)
        if (const Prisme* classe = enfant->DonneClasseDetection(filtre))
            return classe;
    // Descendants of the grouped prism match as well as the prism itself, but its ancestors do
    // not: filtre 100 finds no class. Headings such as 310 or 311 group no prism, so they are
    // never the answer.
    return monRegroupe && filtre->DescendDe(monRegroupe) ? this : nullptr;
}

// Any index out of range gives null, and FiltreTempsVerbe relies on this. The sign is tested
// before the cast to size_t, which would turn -1 into a huge index.
const Prisme* Prisme::DonneEnfant(long index) const {
    return index >= 0 && index < DonneNombreEnfants() ? mesEnfants[static_cast<std::size_t>(index)] : nullptr;
}

// True for the prism itself as well as for what lies below it. A null argument gives false,
// because p is never null inside the loop.
bool Prisme::DescendDe(const Prisme* autre) const {
    for (const Prisme* p = this; p; p = p->monParent)
        if (p == autre)
            return true;
    return false;
}

// Only 210 itself is added, not the prisms below it: 211 gives false. The prism 100 gives true,
// since DescendDe includes the starting point.
bool Prisme::EstPrismeCorrection() const {
    return DescendDe(FiltreCorrection()) || this == FiltreCorrStyle();
}

const Prisme* Prisme::DonneFiltreSousSection() const {
    // Tested first, otherwise 205 would return itself; it gives its parent's result, 201.
    if (RemplaceParent() && monParent)
        return monParent->DonneFiltreSousSection();
    const Prisme* revision = FiltreRevision();
    // Both 200 and 210 give null, as does any prism outside Révision, but the prisms below 210
    // count: 211 returns itself.
    return this != revision && this != FiltreCorrStyle() && DescendDe(revision) ? this : nullptr;
}

// The four prisms are recognised by address, without looking at ancestors, so Orthographe (101) or
// a style prism such as 211 gives false.
bool Prisme::EstPrismeModeCorrection() const {
    return this == FiltreCorrLing() || this == FiltreCorrTypo() || this == FiltreCorrLangueEtTypographie() ||
           this == FiltreCorrStyle();
}

// Null means that no setting key is tied to the prism, as for 212. The map goes by identifier, so
// a prism that gains a setting needs an entry here.
const char* Prisme::DonneCleReglage() const {
    static const std::map<std::uint32_t, const char*> cles = {
        {201, clesLing::kRepetitions}, {211, clesLing::kPhrasesLongues}, {202, clesLing::kPleonasmes},
        {203, clesLing::kAnglicismes}, {204, clesLing::kRegistre},       {215, clesLing::kVoixPassiveEN},
    };
    // 205 has no entry of its own: as it replaces its parent, it shares the key of 201.
    const Prisme* p = RemplaceParent() && monParent ? monParent : this;
    const auto it = cles.find(p->monIdentifiant);
    return it == cles.end() ? nullptr : it->second;
}

namespace {
// These three are shared by the whole program and have no lock, so reading and setting them must
// not overlap between threads. AdaptateurReglPrisme passes their addresses on, hence the static
// storage.
bool gRespecterCasse = false;
bool gMotEntier = false;
bool gFlexions = false;
}

bool Prisme::ReglageRespecterCasse() {
    return gRespecterCasse;
}
void Prisme::MetsReglageRespecterCasse(bool respecter) {
    gRespecterCasse = respecter;
}

bool Prisme::ReglageMotEntier() {
    return gMotEntier;
}
void Prisme::MetsReglageMotEntier(bool motEntier) {
    gMotEntier = motEntier;
}
bool Prisme::ReglageFlexions() {
    return gFlexions;
}
void Prisme::MetsReglageFlexions(bool flexions) {
    gFlexions = flexions;
}

// Returns the same adapter tree on each call: the root, its child "prismes", and under that one
// leaf for each search option and one for the chosen prisms.
Adaptateur1* Prisme::AdaptateurReglPrisme() {
    static Adaptateur1 racine{UniChaine()};
    // Initialising a static with a lambda runs its body once, even with concurrent first calls.
    // Adding the children directly in the function would add them again at each call.
    static const bool construit = [] {
        Adaptateur1* prismes = racine.AjouteEnfant(new Adaptateur1(UniChaine("prismes")));
        prismes->AjouteEnfant(new Adaptateur1(UniChaine("respecterCasse"), &gRespecterCasse));
        prismes->AjouteEnfant(new Adaptateur1(UniChaine("motEntier"), &gMotEntier));
        prismes->AjouteEnfant(new Adaptateur1(UniChaine("flexions"), &gFlexions));
        prismes->AjouteEnfant(new Adaptateur1(UniChaine("choisis"), &DonnePrismesChoisis()));
        return true;
    }();
    (void)construit;
    return &racine;
}

// The position in a walk that takes each prism before its children: the root is 0, 100 is 1, 105
// is 2, 106 is 3 and 101 is 4. It follows the order of the children, so moving a row in the table
// changes ranks. Each call walks again from the root.
int Prisme::DonneRangTri() const {
    int rang = 0;
    bool trouve = false;
    // A lambda has no name for itself, so it receives itself as self in order to recurse.
    const auto parcours = [&](const auto& self, const Prisme* p) -> void {
        if (trouve)
            return;
        if (p == this) {
            trouve = true;
            return;
        }
        ++rang;
        for (const Prisme* enfant : p->mesEnfants)
            self(self, enfant);
    };
    parcours(parcours, DonneRacinePrismes());
    return rang;
}

// The root, the first level and the favourites have no panel. Prisms under Correction fail the
// last test, whereas 210 passes because it lies under Révision.
bool Prisme::APanneau() const {
    if (!monParent || EstPremierNiveau() || this == FiltreFavoris())
        return false;
    return DescendDe(FiltreRevision()) || DescendDe(FiltreStatistiques()) || DescendDe(FiltreInspection());
}

// Rows without a help text, such as 101, fall back on the translated name.
UniChaine Prisme::DonneTexteInfobulle() const {
    UniChaine aide = DonneAide();
    return aide.EstVide() ? DonneNom() : aide;
}

// What the prism panel asks of a prism: its list of children, its buttons, its choices, its quick
// settings and its note.

#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "lexivor/ArborescenceGuide.h"
#include "lexivor/InterfaceReglage.h"
#include "lexivor/Prisme.h"
#include "lexivor/PrismesChoisis.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/ReglesArticlesGuides.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr std::uint32_t kPrismeSemantique = 409;
constexpr std::uint32_t kPrismeEmotions = 413;
constexpr std::uint32_t kPrismeLexique = 410;
constexpr std::uint32_t kPrismeStyle = 210;
constexpr std::uint32_t kPrismeRepetitions = 201;
constexpr std::uint32_t kPrismePleonasmes = 202;
constexpr std::uint32_t kPrismeAnglicismes = 203;
constexpr std::uint32_t kPrismeRegistre = 204;
constexpr std::uint32_t kPrismeLongueurPhrases = 302;
constexpr std::uint32_t kPrismeLisibilite = 303;
constexpr std::uint32_t kPrismeFrequenceMots = 305;

constexpr const char* kContexteNote = "Note d'un prisme";

// The lists of the panels: which prisms offer their children, and how.
struct Liste {
    bool multiple;
    bool aucunChoixPermis;
    bool tousAuFeminin;
    bool pourcentage;
};
const std::map<std::uint32_t, Liste>& Listes() {
    static const std::map<std::uint32_t, Liste> listes = {
        // The style remarks are shown together, each in its colour.
        {kPrismeStyle, {true, false, false, false}},
        {kPrismeSemantique, {false, true, false, true}},
        {kPrismeEmotions, {false, true, true, false}},
        {kPrismeLexique, {false, true, false, true}},
        // The statistics of the sentences and of the words, one class at a time, with their total.
        {kPrismeLongueurPhrases, {false, true, true, true}},
        {kPrismeLisibilite, {false, true, true, true}},
        {kPrismeFrequenceMots, {false, true, false, true}},
    };
    return listes;
}
const Liste* DonneListe(std::uint32_t identifiant) {
    const auto it = Listes().find(identifiant);
    return it == Listes().end() ? nullptr : &it->second;
}

// The quick settings of each prism, over the linguistic settings they change.
using ListeReglages = std::vector<std::unique_ptr<InterfaceReglage>>;
const std::map<std::uint32_t, ListeReglages>& ReglagesRapides() {
    static const std::map<std::uint32_t, ListeReglages> reglages = [] {
        std::map<std::uint32_t, ListeReglages> r;
        auto ajoute = [&r](std::uint32_t prisme, InterfaceReglage* reglage) {
            r[prisme].emplace_back(reglage);
        };
        ajoute(kPrismeStyle, new InterfaceReglage(InterfaceReglage::kNombre, clesLing::kLongueurMaxPhrase,
                                            ReglagesLinguistiques::kLongueurPhraseMin,
                                            ReglagesLinguistiques::kLongueurPhraseMax));
        ajoute(kPrismeStyle, new InterfaceReglage(InterfaceReglage::kInterrupteur, clesLing::kInhiberDialoguesStyle,
                                            0, 1, 0, true));
        ajoute(kPrismeRepetitions, new InterfaceReglage(InterfaceReglage::kInterrupteur, clesLing::kRepetitions));
        ajoute(kPrismeRepetitions,
               new InterfaceReglage(InterfaceReglage::kCurseur, clesLing::kDistanceRepetitions, 1, 5, 5));
        ajoute(kPrismePleonasmes, new InterfaceReglage(InterfaceReglage::kInterrupteur, clesLing::kPleonasmes));
        ajoute(kPrismeAnglicismes, new InterfaceReglage(InterfaceReglage::kInterrupteur, clesLing::kAnglicismes));
        ajoute(kPrismeRegistre, new InterfaceReglage(InterfaceReglage::kCurseur, clesLing::kRegistre, 1, 3, 3));
        return r;
    }();
    return reglages;
}

// Notes, in light HTML.
const std::map<std::uint32_t, const char*>& Notes() {
    static const std::map<std::uint32_t, const char*> notes = {
        {kPrismeStyle, "Chaque remarque indique la <b>part du texte</b> qu’elle signale. Cochez celles à "
                 "afficher dans la liste."},
        {kPrismeRepetitions, "Les mots répétés à courte distance, selon la <i>distance</i> choisie."},
        {kPrismeSemantique, "Les pourcentages se rapportent aux <b>mots porteurs de sens</b> du texte."},
        {kPrismeLexique, "Les pourcentages se rapportent aux <b>mots porteurs de sens</b> du texte."},
        {kPrismeEmotions, "Les mots qui expriment une émotion, <i>positive</i> ou <i>négative</i>."},
    };
    return notes;
}

} // namespace

std::vector<std::uint32_t>& DonnePrismesChoisis() {
    // By default the style shows all of its remarks; the other lists start with nothing chosen.
    static std::vector<std::uint32_t> choisis = {211, 212, 213, 214, 215, 216, 217};
    return choisis;
}

const Prisme* Prisme::FiltreSemantique() {
    static const Prisme* const prisme = TrouvePrisme(kPrismeSemantique);
    return prisme;
}

const Prisme* Prisme::FiltreLexique() {
    static const Prisme* const prisme = TrouvePrisme(kPrismeLexique);
    return prisme;
}

bool Prisme::OffreChoixEnfants() const {
    return DonneListe(monIdentifiant) != nullptr && DonneNombreEnfants() > 0;
}

bool Prisme::EstChoixMultiple() const {
    const Liste* liste = DonneListe(monIdentifiant);
    return liste && liste->multiple;
}

bool Prisme::AfficheChiffres() const {
    // The prisms listed in a parent's list count their cases.
    return monParent && DonneListe(monParent->monIdentifiant) != nullptr;
}

bool Prisme::PermetAucunChoix() const {
    const Liste* liste = DonneListe(monIdentifiant);
    return liste && liste->aucunChoixPermis;
}

bool Prisme::TousAuFeminin() const {
    const Liste* liste = DonneListe(monIdentifiant);
    return liste && liste->tousAuFeminin;
}

bool Prisme::ABoutonPourcentage() const {
    const Liste* liste = DonneListe(monIdentifiant);
    return liste && liste->pourcentage;
}

bool Prisme::EstChoisi() const {
    const auto& choisis = DonnePrismesChoisis();
    return std::find(choisis.begin(), choisis.end(), monIdentifiant) != choisis.end();
}

void Prisme::MetsChoisi(bool choisi) const {
    auto& choisis = DonnePrismesChoisis();
    const auto it = std::find(choisis.begin(), choisis.end(), monIdentifiant);
    if (choisi && it == choisis.end())
        choisis.push_back(monIdentifiant);
    else if (!choisi && it != choisis.end())
        choisis.erase(it);
}

Reglage* Prisme::DonneNoeudReglages() const {
    ReglagesLinguistiques* actifs = ReglagesLinguistiques::ReglagesActifs();
    if (!actifs)
        return nullptr;
    // The style's remarks have no setting of their own: its settings are the style panel, the one
    // that holds its dialogue setting (setting → group → language page → panel).
    if (monIdentifiant == kPrismeStyle) {
        Reglage* noeud = actifs->ChercheReglage(clesLing::kInhiberDialoguesStyle);
        for (int i = 0; i < 3 && noeud; ++i)
            noeud = noeud->DonneParent();
        return noeud;
    }
    const char* cle = DonneCleReglage();
    return cle && *cle ? actifs->ChercheReglage(cle) : nullptr;
}

Reglage* Prisme::PanneauOptionsStyle(int panneauStyle) {
    ReglagesLinguistiques* actifs = ReglagesLinguistiques::ReglagesActifs();
    if (!actifs)
        return nullptr;
    // Each panel's options are the group of one of its settings: the repetitions' own, the long
    // sentences' for the turns of phrase, the register's for the vocabulary.
    const char* cle = panneauStyle == 0   ? clesLing::kRepetitions
                      : panneauStyle == 1 ? clesLing::kPhrasesLongues
                      : panneauStyle == 2 ? clesLing::kRegistre
                                          : nullptr;
    Reglage* reglage = cle ? actifs->ChercheReglage(cle) : nullptr;
    return reglage ? reglage->DonneParent() : nullptr;
}

std::vector<InterfaceReglage*> Prisme::DonneReglagesRapides() const {
    std::vector<InterfaceReglage*> sortie;
    const auto it = ReglagesRapides().find(monIdentifiant);
    if (it != ReglagesRapides().end())
        for (const auto& reglage : it->second)
            sortie.push_back(reglage.get());
    return sortie;
}

UniChaine Prisme::DonneNote() const {
    const auto it = Notes().find(monIdentifiant);
    return it == Notes().end() ? UniChaine() : _Tr(it->second, kContexteNote);
}

Prisme::LienGuide Prisme::DonneLienGuide() const {
    // The guides' table names a prism's article under "prismes/<number>"; the interface language's
    // guides first, then the other language's.
    const std::string cle = "prismes/" + std::to_string(monIdentifiant);
    const eLangue interface = Traductions::DonneLanguePourApplicationCourante();
    for (const eLangue langue : {interface == kAnglais ? kAnglais : kFrancais, interface == kAnglais ? kFrancais : kAnglais}) {
        const IdArticle article = ReglesArticlesGuides::DonneArticlePourRegle(langue, cle);
        if (article.EstVide())
            continue;
        const ArborescenceGuide* arbre = ArborescenceGuide::DonneArborescence(langue);
        if (const NoeudGuide* noeud = arbre ? arbre->DonneNoeudPourArticle(static_cast<int>(article.DonneNumero())) : nullptr)
            return {noeud->DonneTitre(), article.DonneLangue(), article.DonneNumero()};
    }
    return {};
}

UniChaine Prisme::DonneAideReglageMotEntier() {
    return _Tr("Ne trouve que les mots entiers, pas les mots qui contiennent le texte cherché.");
}

UniChaine Prisme::DonneAideReglageRespecterCasse() {
    return _Tr("Distingue les majuscules des minuscules.");
}

UniChaine Prisme::DonneAideReglageFlexions() {
    return _Tr("Trouve aussi les formes fléchies des mots cherchés (pluriels, féminins, conjugaisons).");
}

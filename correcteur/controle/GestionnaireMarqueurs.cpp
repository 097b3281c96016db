/*
 * Keeps the dialogue and language passages of the text as markers laid over ranges of tokens, and
 * works out at each paint what is drawn for them. Groupings hooked up through BrancheRegroupement
 * report the groups they make and undo, and the callbacks add them to or take them from the token
 * map, which owns the markers. DessineMarqueurs then cuts the visible markers into bands of
 * heights, decides band by band which labels begin or run on, and hands backgrounds, images and
 * tooltips to the caller's callbacks. Bands, labels and vertical spans hold bare marker pointers
 * and are rebuilt at each paint.
 */
#include "correcteur/controle/GestionnaireMarqueurs.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ReferenceJetonICL.h"
#include "correcteur/controle/RegroupementPhrasesIncremental.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondation/ObjetMonoplateforme.h"
#include "fondrel/Traduction.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <boost/icl/interval_map.hpp>

#include <algorithm>
#include <array>

namespace {

constexpr int kNombreTypes = 4;

// What each kind shows: its colour, and the kinds whose labels it hides where both begin on one
// band (a language passage inside a third-language passage hides the latter), and those whose running
// label it cuts.
struct ProprietesType {
    std::uint8_t rouge, vert, bleu;
    std::uint32_t masqueCache;
    std::uint32_t masqueInterruption;
};
// The row number is the type's value, so the rows must follow the order of eTypeMarqueur. Masks
// carry one bit per type, 1u << type, which lets CalculeEtiquettes combine the kinds of a whole
// band with plain bit operations.
constexpr std::array<ProprietesType, kNombreTypes> kTypes = {{
    {138, 189, 104, 0, 0},
    {0, 127, 255, 1u << kMarqueurAutreLangue, 1u << kMarqueurAutreLangue},
    {0, 127, 255, 1u << kMarqueurAutreLangue, 1u << kMarqueurAutreLangue},
    {0, 127, 255, 0, (1u << kMarqueurFrancais) | (1u << kMarqueurAnglais)},
}};

// Guards the indexing of kTypes and gInfobulles. For a type outside 0 to 3 the callers give a
// neutral answer: empty mask, colour 0 or no tooltip.
bool TypeConnu(eTypeMarqueur type) {
    return type >= 0 && type < kNombreTypes;
}

// The tooltips of the language passages, translated once for the whole run.
std::array<UniChaine, kNombreTypes> gInfobulles;

// Called from the markers' constructor, so nothing is translated before the first marker is made;
// the emptiness tests spare the later ones. The dialogue entry stays empty, since DonneInfobulle
// answers null for that kind.
void PrepareInfobulles() {
    if (gInfobulles[kMarqueurFrancais].EstVide())
        gInfobulles[kMarqueurFrancais] = _Tr("Passage en français.");
    if (gInfobulles[kMarqueurAnglais].EstVide())
        gInfobulles[kMarqueurAnglais] = _Tr("Passage en anglais.");
    if (gInfobulles[kMarqueurAutreLangue].EstVide())
        gInfobulles[kMarqueurAutreLangue] = _Tr("Passage dans une autre langue.");
}

} // namespace

Marqueur::Marqueur(eTypeMarqueur type) : monType(type) {
    PrepareInfobulles();
}

Marqueur::Marqueur(eTypeMarqueur type, const ReferenceJeton& debut, const ReferenceJeton& fin)
    : Marqueur(type) {
    MetsReferences({debut, fin});
}

Marqueur::~Marqueur() = default;

// Equal ends are valid: the ranges are closed, so a group of a single token has the same reference
// at both ends.
bool Marqueur::EstInvalide() const {
    return monDebut.EstNulle() || maFin.EstNulle() || maFin < monDebut;
}

// The language kinds share one setting and dialogues have their own. It is read at each call,
// nothing being kept in the marker.
bool Marqueur::EstActif() const {
    const char* cle =
        monType == kMarqueurDialogue ? clesLing::kMarqueursDialogues : clesLing::kMarqueursLangues;
    return ReglagesLinguistiques::DonneValeurActive(cle, 1) != 0;
}

std::uint32_t Marqueur::DonneMasqueCache() const {
    return TypeConnu(monType) ? kTypes[static_cast<std::size_t>(monType)].masqueCache : 0;
}

std::uint32_t Marqueur::DonneMasqueInterruption() const {
    return TypeConnu(monType) ? kTypes[static_cast<std::size_t>(monType)].masqueInterruption : 0;
}

std::uint32_t Marqueur::DonneCouleur() const {
    if (!TypeConnu(monType))
        return 0;
    const ProprietesType& p = kTypes[static_cast<std::size_t>(monType)];
    // Red goes in the low byte, then green, then blue: {138, 189, 104} gives 0x68BD8A.
    return p.rouge | static_cast<std::uint32_t>(p.vert) << 8 | static_cast<std::uint32_t>(p.bleu) << 16;
}

const UniChaine* Marqueur::DonneInfobulle() const {
    if (!TypeConnu(monType) || monType == kMarqueurDialogue)
        return nullptr;
    return &gInfobulles[static_cast<std::size_t>(monType)];
}

// Asks the sentence for the token's extent at each call rather than storing a position, so the
// marker follows its sentence when that moves. 0 also stands for a missing reference or a token
// without extent.
int Marqueur::DonneDebut() const {
    int debut = 0, fin = 0;
    if (monDebut.EstNulle() ||
        !monDebut.DonnePhrase()->DonneEtendueJeton(monDebut.DonneJeton(), false, debut, fin))
        return 0;
    return debut;
}

// The end is exclusive: the last character of the marker is at DonneFin() - 1, as
// DonneEmpanVerticalMarqueur counts it.
int Marqueur::DonneFin() const {
    int debut = 0, fin = 0;
    if (maFin.EstNulle() || !maFin.DonnePhrase()->DonneEtendueJeton(maFin.DonneJeton(), false, debut, fin))
        return 0;
    return fin;
}

int Marqueur::DonneLongueur() const {
    return maFin.EstNulle() ? 0 : DonneFin() - DonneDebut();
}

void Marqueur::MetsReferences(const PlageJetons& references) {
    monDebut = references.first;
    maFin = references.second;
}

// The marker owns the object: one set earlier is destroyed here, and the current one goes with the
// marker.
void Marqueur::MetsObjetPlateforme(std::unique_ptr<ObjetMonoplateforme> objet) {
    monObjet = std::move(objet);
}

// Markers of the same type and start count as one in a set ordered this way, whatever their ends.
bool CompareMarqueurs::operator()(const Marqueur* a, const Marqueur* b) const {
    if (a->DonneType() != b->DonneType())
        return a->DonneType() < b->DonneType();
    return a->DonneDebut() < b->DonneDebut();
}

// Sorts labels by top, then type, then start. A negative top comes after the positive ones, -1
// counting as 4294967295; the backward walk in CalculeEtiquettes compares tops the same way, and
// its early stop relies on that.
bool EtiquetteMarqueur::operator<(const EtiquetteMarqueur& autre) const {
    // Tops compare as unsigned heights; the marker pointer itself never decides.
    const auto h = static_cast<std::uint32_t>(haut), ha = static_cast<std::uint32_t>(autre.haut);
    if (h != ha)
        return h < ha;
    if (marqueur->DonneType() != autre.marqueur->DonneType())
        return marqueur->DonneType() < autre.marqueur->DonneType();
    return marqueur->DonneDebut() < autre.marqueur->DonneDebut();
}

using EnsembleMarqueurs = std::set<std::shared_ptr<Marqueur>, CompareMarqueurs>;
using IntervalleJetons = boost::icl::closed_interval<ReferenceJeton>;
using IntervalleHauteurs = boost::icl::right_open_interval<int>;

// Groups over tokens 1 to 10 and 5 to 15 are held as 1-4 {A}, 5-10 {A, B} and 11-15 {B}: one
// marker may sit in several entries, each sharing its ownership.
struct GestionnaireMarqueurs::Carte {
    // Sets of markers aggregate by union over overlapping ranges; a range left without marker goes.
    boost::icl::interval_map<ReferenceJeton, EnsembleMarqueurs, boost::icl::partial_absorber, std::less,
                             boost::icl::inplace_plus, boost::icl::inter_section, IntervalleJetons>
        intervalles;
};

struct GestionnaireMarqueurs::Bandes {
    // Split wherever a visible marker begins or ends.
    boost::icl::interval_map<int, EnsembleVisibles, boost::icl::partial_absorber, std::less,
                             boost::icl::inplace_plus, boost::icl::inter_section, IntervalleHauteurs>
        bandes;
};

GestionnaireMarqueurs::GestionnaireMarqueurs(CtrlCorrecteurImpl* controleur)
    : monControleur(controleur), maCarte(std::make_unique<Carte>()), mesBandes(std::make_unique<Bandes>()) {
    if (monControleur)
        maFenetre = monControleur->DonneIFenetre();
}

GestionnaireMarqueurs::~GestionnaireMarqueurs() = default;

void GestionnaireMarqueurs::BrancheRegroupement(eTypeMarqueur type,
                                                RegroupementPhrasesIncremental* regroupement) {
    if (!regroupement)
        return;
    // The callbacks capture this manager and the type, so the grouping must not call them once the
    // manager is gone.
    regroupement->MetsRappels(DonneCallbackNouveauGroupe(type), DonneCallbackDetruireGroupe(type));
}

GestionnaireMarqueurs::Rappel GestionnaireMarqueurs::DonneCallbackNouveauGroupe(eTypeMarqueur type) {
    return [this, type](const PlageJetons& plage) { AjouteGroupe(type, plage); };
}

GestionnaireMarqueurs::Rappel GestionnaireMarqueurs::DonneCallbackDetruireGroupe(eTypeMarqueur type) {
    return [this, type](const PlageJetons& plage) { RetireGroupe(type, plage); };
}

void GestionnaireMarqueurs::AjouteGroupe(eTypeMarqueur type, const PlageJetons& plage) {
    auto marqueur = std::make_shared<Marqueur>(type);
    marqueur->MetsReferences(plage);
    // A range the map cannot hold (a missing end, or reversed) makes no marker: it would never show.
    if (marqueur->EstInvalide())
        return;
    // The window receives a bare pointer; ownership stays with the shared pointer, which the map
    // takes a copy of just below.
    if (maFenetre)
        maFenetre->AjouteMarqueur(marqueur.get());
    maCarte->intervalles +=
        std::make_pair(IntervalleJetons(plage.first, plage.second), EnsembleMarqueurs{marqueur});
}

// Looks for the first marker of that type over the range, without comparing its ends: groups of
// one type must not overlap, and the range must be the one given to AjouteGroupe, since a marker
// is removed only from the tokens passed here.
void GestionnaireMarqueurs::RetireGroupe(eTypeMarqueur type, const PlageJetons& plage) {
    if (plage.first.EstNulle() || plage.second.EstNulle() || plage.second < plage.first)
        return;
    const IntervalleJetons intervalle(plage.first, plage.second);
    std::shared_ptr<Marqueur> trouve;
    // The entries touching the range; other groups may have split it into several, and the first
    // one holding the type is enough.
    const auto [debut, fin] = maCarte->intervalles.equal_range(intervalle);
    for (auto it = debut; it != fin && !trouve; ++it)
        for (const std::shared_ptr<Marqueur>& m : it->second)
            if (m->DonneType() == type) {
                trouve = m;
                break;
            }
    // Held here until the map lets it go: the last reference then deletes it and its ruler marker.
    if (trouve)
        maCarte->intervalles -= std::make_pair(intervalle, EnsembleMarqueurs{trouve});
}

void GestionnaireMarqueurs::Vide() {
    maCarte->intervalles.clear();
}

// Cuts the sentence's tokens out of the map whatever the type. A group reaching into neighbouring
// sentences keeps its entries there, and its marker lives as long as one of them remains.
void GestionnaireMarqueurs::RetirePhrase(Affichage* phrase) {
    if (!phrase)
        return;
    const ReferenceJeton a = ReferenceJeton::DebutPhrase(phrase);
    const ReferenceJeton b = ReferenceJeton::FinPhrase(phrase);
    if (b < a)
        return;
    maCarte->intervalles.erase(IntervalleJetons(a, b));
}

namespace {

// The markers of a run of intervals, each once, in order.
template <class Iterateur> std::vector<Marqueur*> MarqueursUniques(Iterateur debut, Iterateur fin) {
    std::vector<Marqueur*> marqueurs;
    // A marker split by overlaps comes up in several entries: {A}, {A, B}, {B} must give A, B. The
    // first appearance sets its place in the result.
    std::set<Marqueur*> vus;
    for (auto it = debut; it != fin; ++it)
        for (const std::shared_ptr<Marqueur>& m : it->second)
            if (vus.insert(m.get()).second)
                marqueurs.push_back(m.get());
    return marqueurs;
}

} // namespace

// The pointers remain the map's: they hold only until the groups change. A missing sentence at
// either end gives an empty list.
std::vector<Marqueur*> GestionnaireMarqueurs::DonneMarqueurs(Affichage* premiere, Affichage* derniere) const {
    if (!premiere || !derniere)
        return {};
    const ReferenceJeton a = ReferenceJeton::DebutPhrase(premiere);
    const ReferenceJeton b = ReferenceJeton::FinPhrase(derniere);
    // The intervals from the first one not before the first sentence to the last one over the last.
    return MarqueursUniques(maCarte->intervalles.lower_bound(IntervalleJetons(a, a)),
                            maCarte->intervalles.upper_bound(IntervalleJetons(b, b)));
}

std::vector<Marqueur*> GestionnaireMarqueurs::DonneTousLesMarqueurs() const {
    return MarqueursUniques(maCarte->intervalles.begin(), maCarte->intervalles.end());
}

// ---------------------------------------------------------------------------------------------------
// Painting

std::pair<int, int> GestionnaireMarqueurs::DonneEmpanVerticalMarqueur(Marqueur* marqueur) {
    // Kept for the length of one paint, as scrolling or a new layout moves the lines;
    // DessineMarqueurs empties the cache first.
    if (const auto it = mesEmpansVerticaux.find(marqueur); it != mesEmpansVerticaux.end())
        return it->second;
    // From the top of its first line to the bottom of the line of its last character.
    const int haut = maFenetre->DonneEmpanVerticalLigne(marqueur->DonneDebut()).first;
    // One back from the exclusive end, or a marker stopping at a line's end could take in the line
    // below.
    const int bas = maFenetre->DonneEmpanVerticalLigne(marqueur->DonneFin() - 1).second;
    return mesEmpansVerticaux[marqueur] = {haut, bas};
}

void GestionnaireMarqueurs::CalculeBandes() {
    const auto [premier, fin] = maFenetre->DonneEmpanCaracteresVisibles();
    // Only the groups over the visible sentences: their number, not the text's, makes the cost.
    EnsembleVisibles visibles;
    for (Marqueur* m : monControleur->DonneMarqueursEntre(premier, fin))
        visibles.insert(m);
    for (Marqueur* m : visibles) {
        const auto [haut, bas] = DonneEmpanVerticalMarqueur(m);
        // Markers at heights 0-40 and 20-60 give the bands 0-20 {A}, 20-40 {A, B} and 40-60 {B}.
        // The bottom is excluded, so markers that merely touch share no band.
        mesBandes->bandes += std::make_pair(IntervalleHauteurs(haut, bas), EnsembleVisibles{m});
    }
}

// Goes down the bands deciding for each marker whether a label begins there or the one above is
// stretched. With a third-language passage over 0-60 and a French one over 20-40, the first gets a
// label at 0, stretched to 40; the French one gets its own at 20; at 40 the kinds shown above
// (French) differ from those running on, so the third-language passage is labelled again.
void GestionnaireMarqueurs::CalculeEtiquettes() {
    // The kinds shown over each run of heights already laid out; touching runs of one mask join, so
    // the last entry is the run just above the band at hand.
    boost::icl::interval_map<int, std::uint32_t, boost::icl::partial_absorber, std::less,
                             boost::icl::inplace_bit_add, boost::icl::inplace_bit_and, IntervalleHauteurs>
        historique;
    for (const auto& [intervalle, marqueurs] : mesBandes->bandes) {
        const int haut = intervalle.lower(), bas = intervalle.upper();
        const std::pair<int, int> caracteres = maFenetre->DonneEmpanCaracteresSelonY({haut, bas});
        // Plain variables rather than a structured binding, which a lambda may capture only from
        // C++20 on.
        const int premierCar = caracteres.first, finCar = caracteres.second;
        const auto commence = [premierCar, finCar](const Marqueur* m) {
            const int debut = m->DonneDebut();
            return premierCar <= debut && debut < finCar;
        };
        // Types beginning in the band (s) and running on from above (c), with what the beginning
        // ones hide (hs) and interrupt (is), and what the running ones hide (hc).
        std::uint32_t s = 0, c = 0, hs = 0, is = 0, hc = 0;
        for (const Marqueur* m : marqueurs)
            if (commence(m)) {
                s |= m->DonneMasqueType();
                hs |= m->DonneMasqueCache();
                is |= m->DonneMasqueInterruption();
            } else {
                c |= m->DonneMasqueType();
                hc |= m->DonneMasqueCache();
            }
        const std::uint32_t montresDebut = s & ~hs;
        const std::uint32_t montresSuite = c & ~(hc | is);

        for (Marqueur* m : marqueurs) {
            const std::uint32_t bit = m->DonneMasqueType();
            // A type that begins here and is not hidden gets a label. One running on gets a fresh
            // label only when no beginning type is shown and the run above did not show exactly
            // the running types.
            bool nouvelle =
                (bit & montresDebut) != 0 || (montresDebut == 0 && (bit & montresSuite) != 0 &&
                                              (historique.empty() || historique.rbegin()->second != c));
            if (!nouvelle) {
                // Its label of the run above goes on down this band; none there: a new one.
                bool prolongee = false;
                if (!historique.empty()) {
                    // Touching runs with the same mask are joined, so this top may lie several
                    // bands up; labels starting higher than it are not candidates for stretching.
                    const auto hautSuite = static_cast<std::uint32_t>(historique.rbegin()->first.lower());
                    for (auto it = mesEtiquettes.rbegin(); it != mesEtiquettes.rend(); ++it) {
                        if (static_cast<std::uint32_t>(it->second.haut) < hautSuite)
                            break;
                        if (it->first.marqueur == m) {
                            it->second.bas = bas;
                            prolongee = true;
                            break;
                        }
                    }
                }
                nouvelle = !prolongee;
            }
            if (nouvelle) {
                // A marker running on from above has its start outside the band, so its new label
                // is tied to the band's first character.
                const int premier = commence(m) ? m->DonneDebut() : premierCar;
                // An equivalent label already there stays.
                mesEtiquettes.emplace(EtiquetteMarqueur{m, haut},
                                      SelectionEtiquetteMarqueur{m, premier, haut, bas});
            }
        }
        // Added only after the band's markers are dealt with, because the tests above need the
        // last entry to be the previous band.
        historique += std::make_pair(intervalle, montresDebut | montresSuite);
    }
}

void GestionnaireMarqueurs::DessineMarqueurs(const RappelArrierePlan& arrierePlan, const RappelImage& image,
                                             const RappelInfobulle& infobulle) {
    // Emptied before the early return, so that no pointer from an earlier paint remains even when
    // there is nothing to draw with.
    mesEmpansVerticaux.clear();
    mesBandes->bandes.clear();
    mesEtiquettes.clear();
    if (!maFenetre || !monControleur)
        return;
    CalculeBandes();
    CalculeEtiquettes();

    // Backgrounds, the highest kind first so that dialogues lie over the language passages.
    for (const auto& [intervalle, marqueurs] : mesBandes->bandes)
        for (auto it = marqueurs.rbegin(); it != marqueurs.rend(); ++it) {
            Marqueur* m = *it;
            // The key is the band's top, so a label is found only in the band where it begins. It
            // is painted once over its full height, including the bands it was stretched across.
            if (const auto e = mesEtiquettes.find({m, intervalle.lower()}); e != mesEtiquettes.end()) {
                if (arrierePlan)
                    arrierePlan(m, static_cast<unsigned>(e->second.haut),
                                static_cast<unsigned>(e->second.bas), false);
            } else if (marqueurs.size() == 1 && arrierePlan) {
                // No label begins here: the band itself is painted, provided the marker is alone
                // in it.
                arrierePlan(m, static_cast<unsigned>(intervalle.lower()),
                            static_cast<unsigned>(intervalle.upper()), false);
            }
        }

    // Images: one per place, but a dialogue's leaves room for one more beside it.
    std::map<std::pair<int, int>, std::set<eTypeMarqueur>> dessinees;
    for (const auto& [intervalle, marqueurs] : mesBandes->bandes)
        for (Marqueur* m : marqueurs) {
            const auto e = mesEtiquettes.find({m, intervalle.lower()});
            if (e == mesEtiquettes.end())
                continue;
            const std::pair<int, int> empan = maFenetre->DonneEmpanVerticalImage(e->second);
            std::set<eTypeMarqueur>& types = dessinees[empan];
            // Types come in ascending order within a band, so a dialogue is placed first and a
            // French passage at the same place still fits beside it; after that the place is full.
            // A refused marker gets no tooltip either.
            if (!types.empty() && !(types.size() == 1 && *types.begin() == kMarqueurDialogue))
                continue;
            types.insert(m->DonneType());
            if (image)
                image(m, empan);
            // The iterator passed on points into mesEtiquettes and stays good until the next paint
            // clears it.
            if (const UniChaine* texte = m->DonneInfobulle(); texte && infobulle)
                infobulle(Etiquettes::const_iterator(e), texte);
        }
}

// Asks the window for its present layout and uses neither bands nor labels, so it does not depend
// on an earlier paint. The controller receives the line's character range and decides what the
// click does.
void GestionnaireMarqueurs::TraiteClic(int y) {
    if (!maFenetre || !monControleur)
        return;
    // The line at that height, labelled or not.
    const auto [debut, fin] = maFenetre->DonneEmpanCaracteresSelonY({y, y});
    monControleur->CliqueSurMarqueur(debut, fin);
}

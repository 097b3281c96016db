/*
 * Maps prisms to the details panels that display them and builds each panel only when it is first
 * asked for. Factories are registered under class names in a table shared by the whole program,
 * while each registry holds an ordered list pairing a prism with a lazy holder. A request finds
 * the holder by prism, which creates its panel through the factory or lends the one it already
 * owns. Factories must therefore be registered before the first request for their panel, not
 * before the registry is constructed.
 */
#include "correcteur/panneaux/PanneauxDetails.h"

#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"
#include "correcteur/panneaux/PanneauDetails.h"
#include "lexivor/Prisme.h"

#include <cstdio>
#include <map>

namespace {

// The table is a local static, built on first use, so a registration made during another file's
// static initialisation finds it ready.
std::map<std::string, PanneauxDetails::Fabrique>& Fabriques() {
    static std::map<std::string, PanneauxDetails::Fabrique> fabriques;
    return fabriques;
}

// The panels some prisms show in place of the standard prism panel.
struct EntreeFixe {
    const Prisme* (*filtre)();
    const char* classe;
};

// Functions rather than prism pointers are stored, so the prisms are looked up when a registry is
// built and not during static initialisation.
const EntreeFixe kEntreesFixes[] = {
    {&Prisme::FiltreTailles, "StatistiquesContenuView"},
    {&Prisme::FiltrePerformances, "StatistiquesPerformancesView"},
    {&Prisme::FiltreRegroupements, "StatistiquesErreursView"},
    {&Prisme::FiltreMots, "StatistiquesMotsRecurrentsView"},
    {&Prisme::FiltreEtymologie, "StatistiquesEtymologieView"},
    {&Prisme::FiltreTemps, "StatistiquesTempsView"},
    {&Prisme::FiltreCategoriesStats, "StatistiquesCategoriesView"},
    {&Prisme::FiltreRechercheLibre, "InspectionRechercheLibreView"},
};

} // namespace

// ---- LazyPanneau

LazyPanneau::LazyPanneau(std::string classePanneau) : maClassePanneau(std::move(classePanneau)) {}

LazyPanneau::~LazyPanneau() = default;

// The holder keeps ownership of the panel it lends. The three arguments count only for the call
// that creates it; later calls ignore them. A failed creation leaves the holder empty, so the next
// request tries again.
PanneauDetails* LazyPanneau::preteInstancePanneau(CtrlCorrecteurImpl* controleur, IFenCorrecteurCocoa* fenetre,
                                                  const Prisme* filtre) {
    if (monInstancePanneau)
        return monInstancePanneau.get();
    monInstancePanneau = PanneauxDetails::CreePanneau(maClassePanneau);
    if (!monInstancePanneau)
        return nullptr;
    // Window and controller go in before the prism, so that they are already available when
    // setFiltre runs.
    monInstancePanneau->setFenCorrecteur(fenetre);
    monInstancePanneau->setCtrlCorrecteur(controleur);
    monInstancePanneau->setFiltre(filtre);
    return monInstancePanneau.get();
}

void LazyPanneau::langueAChange() {
    if (monInstancePanneau)
        monInstancePanneau->langueAChange();
}

// ---- Classes

void PanneauxDetails::EnregistreClasse(const std::string& nomClasse, Fabrique fabrique) {
    Fabriques()[nomClasse] = std::move(fabrique);
}

bool PanneauxDetails::ClasseEnregistree(const std::string& nomClasse) {
    return Fabriques().count(nomClasse) != 0;
}

std::unique_ptr<PanneauDetails> PanneauxDetails::CreePanneau(const std::string& nomClasse) {
    const auto it = Fabriques().find(nomClasse);
    // A name registered with an empty factory is refused like an unknown one, although
    // ClasseEnregistree answers true for it.
    if (it == Fabriques().end() || !it->second) {
        std::fprintf(stderr,
                     "La classe %s n'implemente pas + (NSString *)preteNomNib; impossible d'instancier le panneau.\n",
                     nomClasse.c_str());
        return nullptr;
    }
    return it->second();
}

// ---- The registry

PanneauxDetails::PanneauxDetails(IFenCorrecteurCocoa* fenetre) : maFenCorrecteur(fenetre) {
    construisRegistre();
}

PanneauxDetails::~PanneauxDetails() = default;

void PanneauxDetails::construisRegistre() {
    std::vector<std::pair<const Prisme*, std::unique_ptr<LazyPanneau>>> registre;
    const auto ajoute = [&registre](const Prisme* filtre, const char* classe) {
        if (!filtre)
            return;
        // The first entry for a prism wins. The fixed table is added first, so a prism listed
        // there keeps its own panel even if the tree walk below offers it the standard one.
        for (const auto& entree : registre)
            if (entree.first == filtre)
                return;
        registre.emplace_back(filtre, std::make_unique<LazyPanneau>(classe));
    };
    for (const EntreeFixe& entree : kEntreesFixes)
        ajoute(entree.filtre(), entree.classe);
    const Prisme* racine = Prisme::DonneRacinePrismes();
    // Only the root's grandchildren are candidates here: groups themselves and deeper prisms get
    // no standard panel.
    for (long i = 0; racine && i < racine->DonneNombreEnfants(); ++i) {
        const Prisme* groupe = racine->DonneEnfant(i);
        for (long j = 0; groupe && j < groupe->DonneNombreEnfants(); ++j) {
            const Prisme* prisme = groupe->DonneEnfant(j);
            if (prisme && prisme->APanneau())
                ajoute(prisme, "PanneauDetailsStandard");
        }
    }
    monAssociationPrismePanneau = std::move(registre);
}

LazyPanneau* PanneauxDetails::trouve(const Prisme* filtre) const {
    if (!filtre)
        return nullptr;
    for (const auto& entree : monAssociationPrismePanneau)
        if (entree.first == filtre)
            return entree.second.get();
    return nullptr;
}

bool PanneauxDetails::existePanneauDetailsAvecFiltre(const Prisme* filtre) const {
    return trouve(filtre) != nullptr;
}

PanneauDetails* PanneauxDetails::pretePanneauDetailsAvecFiltre(const Prisme* filtre) {
    LazyPanneau* paresseux = trouve(filtre);
    if (!paresseux)
        return nullptr;
    // Must be read before the loan, which fills the holder.
    const bool nouveau = !paresseux->instance();
    PanneauDetails* panneau = paresseux->preteInstancePanneau(
        maFenCorrecteur ? maFenCorrecteur->controleur() : nullptr, maFenCorrecteur, filtre);
    // A panel created after a size change catches up here: with 1.5 set earlier, a new panel still
    // at 1.0 receives 1.5.
    if (nouveau && panneau && monFacteurTaille != panneau->textSizeMultiplier())
        panneau->setTextSizeMultiplier(monFacteurTaille);
    return panneau;
}

void PanneauxDetails::setTextSizeMultiplier(double facteur) {
    // Remembered for panels not yet created; the loop reaches only existing ones.
    monFacteurTaille = facteur;
    for (const auto& entree : monAssociationPrismePanneau)
        if (PanneauDetails* panneau = entree.second->instance())
            panneau->setTextSizeMultiplier(facteur);
}

void PanneauxDetails::langueAChange() {
    for (const auto& entree : monAssociationPrismePanneau)
        entree.second->langueAChange();
}

std::string PanneauxDetails::classePourFiltre(const Prisme* filtre) const {
    const LazyPanneau* paresseux = trouve(filtre);
    return paresseux ? paresseux->classePanneau() : std::string();
}

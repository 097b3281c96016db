#include "correcteur/controle/GestionnaireMarqueurs.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/ReferenceJetonICL.h"
#include "correcteur/controle/RegroupementPhrasesIncremental.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondation/ObjetMonoplateforme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <boost/icl/interval_map.hpp>

#include <algorithm>

Marqueur::Marqueur(eTypeMarqueur type, const ReferenceJeton& debut, const ReferenceJeton& fin)
    : monDebut(debut), maFin(fin), monType(type) {}

Marqueur::~Marqueur() = default;

bool Marqueur::EstInvalide() const {
    return monDebut.EstNulle() || maFin.EstNulle() || maFin < monDebut;
}

bool Marqueur::EstActif() const {
    const char* cle = monType == kMarqueurDialogue ? clesLing::kMarqueursDialogues : clesLing::kMarqueursLangues;
    return ReglagesLinguistiques::DonneValeurActive(cle, 1) != 0;
}

int Marqueur::DonneDebut() const {
    int debut = 0, fin = 0;
    if (monDebut.EstNulle() || !monDebut.DonnePhrase()->DonneEtendueJeton(monDebut.DonneJeton(), false, debut, fin))
        return 0;
    return debut;
}

int Marqueur::DonneLongueur() const {
    int debut = 0, fin = 0;
    if (maFin.EstNulle() || !maFin.DonnePhrase()->DonneEtendueJeton(maFin.DonneJeton(), false, debut, fin))
        return 0;
    return fin - DonneDebut();
}

void Marqueur::MetsObjetPlateforme(std::unique_ptr<ObjetMonoplateforme> objet) {
    monObjet = std::move(objet);
}

bool CompareMarqueurs::operator()(const std::shared_ptr<Marqueur>& a, const std::shared_ptr<Marqueur>& b) const {
    if (a->DonneType() != b->DonneType())
        return a->DonneType() < b->DonneType();
    return a->DonneDebut() < b->DonneDebut();
}

using EnsembleMarqueurs = std::set<std::shared_ptr<Marqueur>, CompareMarqueurs>;
using IntervalleJetons = boost::icl::closed_interval<ReferenceJeton>;

struct GestionnaireMarqueurs::Carte {
    // Sets of markers aggregate by union over overlapping ranges; a range left without marker goes.
    boost::icl::interval_map<ReferenceJeton, EnsembleMarqueurs, boost::icl::partial_absorber, std::less,
                             boost::icl::inplace_plus, boost::icl::inter_section, IntervalleJetons>
        intervalles;
};

GestionnaireMarqueurs::GestionnaireMarqueurs(CtrlCorrecteur* controleur)
    : monControleur(controleur), maCarte(std::make_unique<Carte>()) {}

GestionnaireMarqueurs::~GestionnaireMarqueurs() = default;

void GestionnaireMarqueurs::BrancheRegroupement(eTypeMarqueur type, RegroupementPhrasesIncremental* regroupement) {
    if (!regroupement)
        return;
    regroupement->MetsRappels([this, type](const PlageJetons& plage) { AjouteGroupe(type, plage); },
                              [this, type](const PlageJetons& plage) { RetireGroupe(type, plage); });
}

void GestionnaireMarqueurs::AjouteGroupe(eTypeMarqueur type, const PlageJetons& plage) {
    auto marqueur = std::make_shared<Marqueur>(type, plage.first, plage.second);
    if (marqueur->EstInvalide())
        return;
    maCarte->intervalles += std::make_pair(IntervalleJetons(plage.first, plage.second), EnsembleMarqueurs{marqueur});
    if (maFenetre)
        maFenetre->AjouteMarqueur(marqueur.get());
}

void GestionnaireMarqueurs::RetireGroupe(eTypeMarqueur type, const PlageJetons& plage) {
    if (plage.first.EstNulle() || plage.second.EstNulle() || plage.second < plage.first)
        return;
    const auto it = maCarte->intervalles.find(plage.first);
    if (it == maCarte->intervalles.end())
        return;
    for (const std::shared_ptr<Marqueur>& m : it->second)
        if (m->DonneType() == type && m->DonneReferences() == plage) {
            const std::shared_ptr<Marqueur> garde = m;
            maCarte->intervalles -=
                std::make_pair(IntervalleJetons(plage.first, plage.second), EnsembleMarqueurs{garde});
            return;
        }
}

void GestionnaireMarqueurs::Vide() {
    maCarte->intervalles.clear();
}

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
template <class Iterateur>
std::vector<Marqueur*> MarqueursUniques(Iterateur debut, Iterateur fin) {
    std::vector<Marqueur*> marqueurs;
    std::set<Marqueur*> vus;
    for (auto it = debut; it != fin; ++it)
        for (const std::shared_ptr<Marqueur>& m : it->second)
            if (vus.insert(m.get()).second)
                marqueurs.push_back(m.get());
    return marqueurs;
}

} // namespace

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

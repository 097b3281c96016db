#include "lexivor/DetectionRegle.h"

#include "lexivor/MotsPersonnels.h"

namespace lexivor {

bool CorrectionRegle::EstRestauration() const {
    return maDetection.EstAppliquee();
}

bool CorrectionRegle::EstJointure() const {
    return maDetection.Donnees().jointure;
}

const UniChaine& CorrectionRegle::DonneTexte() const {
    return maDetection.EstAppliquee() ? maDetection.Donnees().texteOriginal
                                      : maDetection.Donnees().texteCorrige;
}

bool DetectionRegle::NeSignalePlus() const {
    return mesDonnees.peutNePlusSignaler && ReglesNonSignalees::Commun().Contient(mesDonnees.regle);
}

void DetectionRegle::DonneFiltres(std::vector<const Prisme*>& filtres) const {
    if (!mesDonnees.filtres.empty())
        filtres.insert(filtres.end(), mesDonnees.filtres.begin(), mesDonnees.filtres.end());
    else if (mesDonnees.filtre)
        filtres.push_back(mesDonnees.filtre);
}

bool DetectionRegle::RemplisIdentite(std::set<std::int32_t>&, std::uint32_t bits) const {
    return (bits & kIdentiteRegle) != 0;
}

const Prisme* DetectionRegle::DonneFiltre(int genre) const {
    return genre == 0 || (genre & mesDonnees.genre) ? mesDonnees.filtre : nullptr;
}

const Prisme* DetectionRegle::DonneFiltreSecondaire() const {
    return mesDonnees.filtreSecondaire ? mesDonnees.filtreSecondaire : mesDonnees.filtre;
}

UniChaine DetectionRegle::DonneDescription(const Prisme*, int, int, bool) const {
    return mesDonnees.description.EstVide() ? mesDonnees.titre : mesDonnees.description;
}

bool DetectionRegle::EstEgale(const DetectionMoteur& autre, const Prisme* filtre) const {
    const auto* a = dynamic_cast<const DetectionRegle*>(&autre);
    if (!a)
        return false;
    if (filtre && (DonneFiltre() != filtre || a->DonneFiltre() != filtre))
        return false;
    return mesDonnees.regle == a->mesDonnees.regle &&
           mesDonnees.texteOriginal == a->mesDonnees.texteOriginal &&
           mesDonnees.texteCorrige == a->mesDonnees.texteCorrige;
}

} // namespace lexivor

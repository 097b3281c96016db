#include "correcteur/controle/CorrDetectionsMultiples.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"

void CorrDetectionsMultiples::MetsHorloge(Horloge) {}

CorrDetectionsMultiples::CorrDetectionsMultiples(CtrlCorrecteurImpl* proprietaire,
                                                 std::vector<std::vector<CorrectionLDD>> groupes, bool avance,
                                                 std::uint64_t verbe, int genre)
    : monProprietaire(proprietaire), mesGroupes(std::move(groupes)), monVerbe(verbe), monAvance(avance),
      monGenre(genre) {
    monNombreGroupes = static_cast<int>(mesGroupes.size());
}

CorrDetectionsMultiples::~CorrDetectionsMultiples() = default;

bool CorrDetectionsMultiples::TraiteTranche() {
    return false;
}

int CorrDetectionsMultiples::DonneProgression() const {
    return monNombreGroupes > 0 ? monNombreFaits * 100 / monNombreGroupes : 100;
}

#pragma once

// FenFavoris: the sheet of the dictionaries' favourite words, one language at a time: a column per
// column of the favourites' keeper, deleting the selected rows' very favourites (an equal favourite of
// the other language stays).

#include "dictionnaires/controle/vues/FenFavorisBase.h"

class ICtrlFavoris;

class FenFavoris : public FenFavorisBase {
    Q_OBJECT
public:
    // `ctrlFavoris` (not owned) outlives the sheet.
    FenFavoris(ICtrlFavoris* ctrlFavoris, int langue, QWidget* parent = nullptr,
               std::optional<bool> multilingue = std::nullopt);
    // Opens the sheet on the window (window-modal, deleted once closed).
    static FenFavoris* Ouvre(QWidget* fenetre, ICtrlFavoris* ctrlFavoris, int langue);

    ICtrlFavoris* ctrlFavoris() const { return monCtrlFavoris; }

protected:
    std::vector<LigneFavori> ConstruisLignes() override;
    void SupprimeLignes(const std::vector<std::uint64_t>& cles) override;

private:
    ICtrlFavoris* monCtrlFavoris;
};

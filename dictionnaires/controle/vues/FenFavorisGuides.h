#pragma once

// FenFavorisGuides: the sheet of the guides' favourite articles, one language at a time: the article's
// title and its guide. Switching the language also switches the guides'; a deleted row names its
// article in the sheet's language.

#include "dictionnaires/controle/vues/FenFavorisBase.h"

class CtrlGuides;

class FenFavorisGuides : public FenFavorisBase {
    Q_OBJECT
public:
    // The columns' identifiers.
    static constexpr const char* kColonneArticle = "nomArticle";
    static constexpr const char* kColonneGuide = "nomGuide";

    // `ctrlGuides` (not owned) outlives the sheet.
    FenFavorisGuides(CtrlGuides* ctrlGuides, int langue, QWidget* parent = nullptr,
                     std::optional<bool> multilingue = std::nullopt);
    // Opens the sheet on the window (window-modal, deleted once closed).
    static FenFavorisGuides* Ouvre(QWidget* fenetre, CtrlGuides* ctrlGuides, int langue);

    CtrlGuides* ctrlGuides() const { return monCtrlGuides; }

protected:
    std::vector<LigneFavori> ConstruisLignes() override;
    void SupprimeLignes(const std::vector<std::uint64_t>& cles) override;
    void LangueChoisie(int langue) override;

private:
    CtrlGuides* monCtrlGuides;
};

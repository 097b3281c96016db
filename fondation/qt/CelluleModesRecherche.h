#pragma once

// The cell of the detailed proposal list of the search fields that offers three exclusive search
// modes for the typed word: the word itself, words containing it, anagrams of it. Each mode is one
// of the engine's word operators (0, 6, 10); the owner of the list is told of every click and
// searches again.

#include "fondation/qt/CelluleTableVue.h"
#include "vitrane/BoutonFiltre.h"

#include <QPointer>

#include <map>

class QHBoxLayout;

class CelluleModesRecherche;

class CelluleModesRechercheDelegate {
public:
    virtual ~CelluleModesRechercheDelegate() = default;
    virtual void modeRechercheDidChange(CelluleModesRecherche& cellule) = 0;
};

class ICelluleModesRecherche {
public:
    virtual ~ICelluleModesRecherche() = default;
    virtual int DonneModeRecherche() const = 0;
};

class CelluleModesRecherche : public CelluleTableVue, public ICelluleModesRecherche {
    Q_OBJECT

public:
    explicit CelluleModesRecherche(QWidget* parent = nullptr);

    int DonneModeRecherche() const override { return monModeRecherche; }
    // 0 and 10 are kept, any other mode becomes 6; the delegate is not told.
    void MetsModeRecherche(int mode);

    void MetsDelegate(CelluleModesRechercheDelegate* delegate) { monDelegate = delegate; }
    CelluleModesRechercheDelegate* DonneDelegate() const { return monDelegate; }

    // Left margin of the content, for the owner to align it.
    void MetsMargeGauche(int marge);
    int DonneMargeGauche() const;

    BoutonFiltre* DonneModeCorrespond() const { return monModeCorrespond; }
    BoutonFiltre* DonneModeContient() const { return monModeContient; }
    BoutonFiltre* DonneModeAnagrammes() const { return monModeAnagrammes; }

public slots:
    // Action of the three buttons.
    void changementModeRecherche(BoutonFiltre* bouton);

private:
    int monModeRecherche = 0;
    CelluleModesRechercheDelegate* monDelegate = nullptr;
    QHBoxLayout* maDisposition;
    QPointer<BoutonFiltre> monModeCorrespond;
    QPointer<BoutonFiltre> monModeContient;
    QPointer<BoutonFiltre> monModeAnagrammes;
    std::map<int, QPointer<BoutonFiltre>> mesBoutons;
};

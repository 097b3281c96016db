#pragma once

// The cell of the detailed proposals that chooses how the typed fragment is matched: three buttons for
// the words that begin with it (mode 3), contain it (6) or end with it (9). The current mode's button
// is on, bold and blue; a click sets the mode and tells the owner, which reads it back and searches
// again. Any other mode highlights no button; the cell starts at 4.

#include "fondation/qt/CelluleModesRecherche.h"
#include "fondation/qt/CelluleTableVue.h"
#include "vitrane/BoutonFiltre.h"

#include <QColor>
#include <QPointer>

#include <map>

class QFrame;

class CelluleModesRechercheContient : public CelluleTableVue, public ICelluleModesRecherche {
    Q_OBJECT

public:
    static constexpr int kModeCommence = 3;
    static constexpr int kModeContient = 6;
    static constexpr int kModeTermine = 9;
    static constexpr int kModeInitial = 4;
    static QColor DonneCouleurFond() { return QColor(243, 243, 243); }
    static QColor DonneCouleurModeActif() { return QColor(40, 137, 250); }

    explicit CelluleModesRechercheContient(QWidget* parent = nullptr);

    int DonneModeRecherche() const override { return monModeRecherche; }
    // Moves the highlight to the mode's button (none for a mode without one); the owner is not told.
    void MetsModeRecherche(int mode);

    BoutonFiltre* DonneModeMotCommence() const { return monModeMotCommence; }
    BoutonFiltre* DonneModeMotContient() const { return monModeMotContient; }
    BoutonFiltre* DonneModeMotTermine() const { return monModeMotTermine; }
    QFrame* DonneCouleurFondBoite() const { return maCouleurFond; }

signals:
    // The user picked another mode with a button.
    void modeRechercheDidChange(CelluleModesRechercheContient* cellule);

public slots:
    // Action of the three buttons.
    void changementModeRecherche(BoutonFiltre* bouton);

private:
    void MetsAspect(BoutonFiltre* bouton, bool actif);

    int monModeRecherche = kModeInitial;
    QFrame* maCouleurFond;
    QPointer<BoutonFiltre> monModeMotCommence;
    QPointer<BoutonFiltre> monModeMotContient;
    QPointer<BoutonFiltre> monModeMotTermine;
    std::map<int, QPointer<BoutonFiltre>> mapBoutons;
};

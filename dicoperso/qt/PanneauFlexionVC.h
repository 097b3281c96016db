/*
 * Pairs a widget with the logic object it owns: the widget holds the controls and the maps that
 * find them, and the logic reaches into those maps as a friend to enable, fill or hide them. The
 * editing panel is handed the logic through vueAbs(), and user actions travel back to it the same
 * way.
 */
#pragma once

// PanneauFlexionVC: one inflection panel of the word-editing panel, in a framed box titled "Flexion":
// a row of selection buttons (one per group of inflection types), a separator, then a two-column
// grid of labels and fields. PanneauFlexionImpl is its logic's drawing side.

#include "dicoperso/PanneauFlexionAbs.h"

#include <QFrame>
#include <QPointer>

#include <map>
#include <memory>

class CtrlFenetreDicoPerso;
class PanneauEditionVC;
class PanneauFlexionVC;
class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

class PanneauFlexionImpl : public PanneauFlexionAbs {
public:
    PanneauFlexionImpl(PanneauEditionAbs* panneau, int sorte, CtrlFenetreDicoPerso* ctrl, PanneauFlexionVC& vc);
    void ActiveFlexions(const std::vector<unsigned char>& types, const rdico::PanneauFlexions::BoutonSelection& groupe,
                        bool actif) override;
    void ActiveFlexion(unsigned char type, bool actif) override;
    void AfficheForme(const UniChaine& texte, unsigned char type) override;
    void MetsVisible(bool visible) override;
    void PreparePourActualisation() override;
    void TermineActualisation() override {}

private:
    // Not an owner: the widget owns this object. Reads as null once the widget is destroyed, hence
    // the tests before each use.
    QPointer<PanneauFlexionVC> monVC;
    CtrlFenetreDicoPerso* monCtrl;
};

class PanneauFlexionVC : public QWidget {
    Q_OBJECT
public:
    PanneauFlexionVC(PanneauEditionVC& edition, int sorte, CtrlFenetreDicoPerso* ctrl, QWidget* parent = nullptr);
    ~PanneauFlexionVC() override;

    // Stays owned by the widget: the pointer is valid only while the widget lives, and callers
    // must not delete it.
    PanneauFlexionAbs* vueAbs() const;
    bool estVide() const { return monEstVide; }
    QFrame* cadreFlexions() const { return monCadre; }
    QWidget* conteneurBoutonsSelection() const { return monConteneurBoutons; }
    QWidget* conteneurFlexions() const { return monConteneurFlexions; }
    QLabel* etiquette(unsigned char type) const;
    QLineEdit* champ(unsigned char type) const;
    std::vector<QRadioButton*> boutonsSelection() const;
    PanneauEditionVC& panneauEdition() const { return *monEdition; }

private:
    friend class PanneauFlexionImpl;
    void ConstruisBoutons();
    void ConstruisChamps();

    // Not owned, and must outlive this panel: its switches are read again at each activation.
    PanneauEditionVC* monEdition;
    std::unique_ptr<PanneauFlexionImpl> monImpl;
    // Read once from the logic at construction; MetsVisible depends on it.
    bool monEstVide = true;
    QFrame* monCadre = nullptr;
    QLabel* monTitre = nullptr;
    // Stays null when the description has no buttons, as does the separator; likewise
    // monConteneurFlexions without fields.
    QWidget* monConteneurBoutons = nullptr;
    QFrame* monSeparateur = nullptr;
    QWidget* monConteneurFlexions = nullptr;
    std::map<unsigned char, QLabel*> mesLabels;
    std::map<unsigned char, QLineEdit*> mesChamps;
    // Keyed by widget, so a handler can recover the full entry to send with the edit.
    std::map<QLineEdit*, rdico::PanneauFlexions::Flexion> mesFlexions;
    std::map<QAbstractButton*, rdico::PanneauFlexions::BoutonSelection> mesBoutons;
};

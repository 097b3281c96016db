#pragma once

// QuilPanneauReglages: the pane of a prism's quick settings (or of its note), built once from control
// descriptors (maps with the keys below) by the prism panel. Each descriptor gives one row: a check box,
// a slider with its label, a number field with its stepper and label, a search field, a wrapping text
// or a link to the guides; a separator line may go above a row, and the pane ends with its title and
// the title's line (or a thicker line when it has no title). LigneReglage carries each change of a
// bound control to the item and the corrector controller.
//
// Main thread only.

#include "correcteur/panneaux/DispositionReglages.h"
#include "fondation/TaillesControle.h"
#include "vitrane/noyau/TexteAttribue.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "vitrane/DCSliderAvecToolTips.h"
#include "vitrane/StepperReglage.h"

#include <QList>
#include <QPointer>
#include <QSlider>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <vector>

class CtrlCorrecteurImpl;
class DCRectangleArrierePlan;
class IFenCorrecteurCocoa;
class InterfaceReglage;
class QLabel;
class QuilPanneauReglages;

// The keys of a descriptor.
namespace clesDescripteur {
inline constexpr const char* kInterface = "Interface";   // "NSSwitchButton", "NSSlider", …
inline constexpr const char* kInterface2 = "Interface2"; // "NSStepper" for a number field
inline constexpr const char* kTexte = "Texte";           // QString, or TexteAttribue (text, link)
inline constexpr const char* kAide = "Aide";             // tooltip
inline constexpr const char* kReglage = "Reglage";       // InterfaceReglage* (as void*)
inline constexpr const char* kMinimum = "Minimum";
inline constexpr const char* kMaximum = "Maximum";
inline constexpr const char* kTicks = "Ticks";
inline constexpr const char* kNouveauGroupe = "NouveauGroupe";
inline constexpr const char* kAction = "Action"; // "cmdGramDiag": the window's guide command
inline constexpr const char* kTag = "Tag";       // quint32
} // namespace clesDescripteur

// The descriptor of a setting item (kind 0 switch, 1 slider, 2 number and stepper, 3 search field).
QVariantMap DonneDescripteurReglage(InterfaceReglage* reglage);

// The system font of a control size, in proportion to the interface's.
QFont DonnePoliceSysteme(eTailleControle taille);

// The object a bound control reports to: its item and its pane.
class LigneReglage : public QObject {
    Q_OBJECT
public:
    LigneReglage(InterfaceReglage* reglage, QuilPanneauReglages* panneau);
    InterfaceReglage* reglage() const { return monReglage; }
public slots:
    // The action of every bound control: the control's integer value goes to the item through the
    // controller (to the item alone without a controller).
    void choixReglage(QObject* emetteur, bool doubleClic = false);

private:
    InterfaceReglage* monReglage;
    QuilPanneauReglages* monPanneau;
};

class QuilPanneauReglages : public QWidget {
    Q_OBJECT
public:
    // The pane at `cadre` (the panels give 120 × 100 at the origin), its box with no drawn title,
    // content margins of 8 points, clear fill and no border.
    explicit QuilPanneauReglages(const QRect& cadre, QWidget* parent = nullptr);
    ~QuilPanneauReglages() override;

    void setTitle(const QString& titre);
    QString title() const { return monTitre; }
    DCRectangleArrierePlan* boite() const { return maBoite; }
    CtrlCorrecteurImpl* ctrlCorrecteur() const { return monCtrlCorrecteur; }
    IFenCorrecteurCocoa* fenCorrecteur() const { return maFenCorrecteur; }
    static void setControlSize(eTailleControle taille, QWidget* controle);
    // A separator line (its frame gives its thickness).
    static QWidget* creeLigneSeparation(QWidget* parent);

    // Builds the controls of the descriptors, in order from the top, and lays them out.
    void construirePanneau(const QList<QVariantMap>& descripteurs, IFenCorrecteurCocoa* fenetre);
    // Lays the built controls out again for a new width of the pane (the box's content is 16 points
    // narrower); the pane takes the height they need.
    void disposePourLargeur(int largeur);

    // What the last layout placed (content coordinates, y downwards).
    const DispositionReglages& disposition() const { return maDisposition; }
    // The controls of a descriptor (null where it has none) and the title.
    QWidget* controle(int rangee) const;
    QWidget* etiquette(int rangee) const;
    QWidget* stepper(int rangee) const;
    QLabel* champTitre() const { return monChampTitre; }
    const std::vector<std::unique_ptr<LigneReglage>>& objetsReglage() const { return mesObjetsReglage; }

private:
    struct Rangee {
        RangeeReglageAMesurer mesure;
        QPointer<QWidget> controle;
        QPointer<QWidget> etiquette;
        QPointer<QWidget> stepper;
        std::vector<QPointer<QWidget>> separateurs;
        QString texteStatique; // rich text of a static text, measured for each width
    };
    void mesure(Rangee& rangee, double largeur) const;
    QWidget* creeSeparateur(int epaisseur);

    DCRectangleArrierePlan* maBoite;
    QString monTitre;
    CtrlCorrecteurImpl* monCtrlCorrecteur = nullptr;
    IFenCorrecteurCocoa* maFenCorrecteur = nullptr;
    std::vector<std::unique_ptr<LigneReglage>> mesObjetsReglage;
    std::vector<Rangee> mesRangees;
    std::vector<QPointer<QWidget>> mesSeparateursTitre;
    QLabel* monChampTitre = nullptr;
    DispositionReglages maDisposition;
};

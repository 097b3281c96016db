#pragma once

// The cells of the list of detections, drawn by the outline's item delegate (one cell of each kind
// serves every row of that kind). A row names its cell by an identifier (role
// kRoleIdentifiantCellule) and gives it its value under DelegueCellulesVues::kRoleValeurObjet: an
// attributed text, or a QVariantMap with the keys below.
//
// A drawn cell gets no events: the outline hands the mouse to the badge of a correction cell and
// tells the cell where it stands (MetsHote) so that the badge's click finds its row.

#include "fondation/qt/CelluleTableVue.h"

#include "vitrane/noyau/TexteAttribue.h"

#include <QPointer>
#include <QStyledItemDelegate>

class ChampTexte;
class CtrlCorrecteur;
class OutlineViewCorr;
class QAbstractItemView;
class QComboBox;
class QMenu;
class VueCelluleNbCas;

inline constexpr int kRoleIdentifiantCellule = Qt::UserRole + 0x2A1; // QString

// Keys of the values.
inline constexpr char kCleAttributedStringValue[] = "attributedStringValue"; // TexteAttribue
inline constexpr char kCleToolTip[] = "toolTip";               // QString, or TexteAttribue for titles
inline constexpr char kCleMargeGauche[] = "margeGauche";       // number
inline constexpr char kCleNbCas[] = "nbCas";                   // number
inline constexpr char kCleTextSizeMultiplier[] = "textSizeMultiplier"; // number
inline constexpr char kCleMenu[] = "menu";                     // QStringList or TexteAttribue list
inline constexpr char kCleChoixCourant[] = "choixCourant";     // number
inline constexpr char kCleCardinalitay[] = "cardinalitay";     // TexteAttribue
inline constexpr char kCleToolTipCardinalitay[] = "toolTipCardinalitay"; // QString

enum eGenreCellule : int {
    kGenreCelluleAucune = 0,
    kGenreCelluleTexte,
    kGenreCelluleCorrection,
    kGenreCelluleTroncage,
    kGenreCelluleTitre,
    kGenreCelluleCorrectionPopUp,
    kGenreCelluleCardinalitay,
};

// "CelluleTexte" and "CelluleLangue" are text cells; unknown identifiers give no cell.
eGenreCellule DonneGenreCellule(const QString& identifiant);
CelluleTableVue* CreeCelluleDetection(int genre);

// Right margin of the text and badge: 8 points beside an overlay scroll bar, 3 beside another one.
double DonneMargeDroiteAscenseur(const QWidget& vue);

// A text as a value (attributed text, string or number); nothing for anything else.
std::optional<TexteAttribue> DonneTexteDepuisValeur(const QVariant& valeur);

class CelluleDetection : public CelluleTableVue {
    Q_OBJECT

public:
    explicit CelluleDetection(QWidget* parent = nullptr);

    // The list that draws the cell and where the cell stands in its viewport.
    void MetsHote(QAbstractItemView* hote, const QPoint& origine) {
        monHote = hote;
        monOrigine = origine;
    }
    QAbstractItemView* DonneHote() const { return monHote; }
    QPoint DonneOrigineDansHote() const { return monOrigine; }

protected:
    // Places the subviews in the cell's rectangle (the delegate sizes the cell, then lays it out).
    virtual void Dispose(const QRect& cadre) {}
    void DemandeDisposition();

private:
    friend class DispositionCellule;
    QPointer<QAbstractItemView> monHote;
    QPoint monOrigine;
};

class CelluleTexte : public CelluleDetection {
    Q_OBJECT

public:
    explicit CelluleTexte(QWidget* parent = nullptr);
    void MetsValeurObjet(const QVariant& valeur) override;
    // These rows keep their text colours when selected.
    void MetsStyleFond(eStyleFond) override {}

protected:
    void Dispose(const QRect& cadre) override;
};

class CelluleCorrection : public CelluleDetection {
    Q_OBJECT

public:
    explicit CelluleCorrection(QWidget* parent = nullptr);
    void MetsValeurObjet(const QVariant& valeur) override;
    void MetsStyleFond(eStyleFond) override {}
    void PrepareReutilisation() override;

    VueCelluleNbCas* vueNbCas() const { return maVueNbCas; }
    double margeGauche() const { return maMargeGauche; }
    double labelPleineLargeur() const { return maMargeLabel; }
    double margeDroiteNbCas() const { return maMargeNbCas; }
    // The right margins follow the scroll bar's style.
    void updateConstraints();

public slots:
    // The badge's click: the row holding the badge opens or closes.
    void cliqueSurNbCas(QObject* emetteur);

protected:
    void Dispose(const QRect& cadre) override;

private:
    VueCelluleNbCas* maVueNbCas;
    double maMargeGauche = 0;
    double maMargeLabel = 3;
    double maMargeNbCas = 3;
};

class CelluleTroncage : public CelluleTexte {
    Q_OBJECT

public:
    explicit CelluleTroncage(QWidget* parent = nullptr) : CelluleTexte(parent) {}
    // The rectangle (in the cell's coordinates) that shows the pointing hand: the visible part of
    // the text; empty when the text is out of sight.
    QRect DonneRectCurseur() const;
};

class CelluleTitre : public CelluleDetection {
    Q_OBJECT

public:
    explicit CelluleTitre(QWidget* parent = nullptr);
    void MetsValeurObjet(const QVariant& valeur) override;
    void setCtrlCorrecteur(CtrlCorrecteur* controleur) { monCtrl = controleur; }
    CtrlCorrecteur* ctrlCorrecteur() const { return monCtrl; }

protected:
    void Dispose(const QRect& cadre) override;

private:
    CtrlCorrecteur* monCtrl = nullptr;
};

class CelluleCorrectionPopUp : public CelluleDetection {
    Q_OBJECT

public:
    explicit CelluleCorrectionPopUp(QWidget* parent = nullptr);
    void MetsValeurObjet(const QVariant& valeur) override;
    QComboBox* popUpButton() const { return monPopUp; }
    // The menu's items as the pop-up copied them.
    QStringList DonneChoix() const;

public slots:
    // The pop-up's choice goes to the list's model: the chosen index, on the holding row.
    void changeChoix();

protected:
    void Dispose(const QRect& cadre) override;

private:
    QComboBox* monPopUp;
};

class CelluleCardinalitay : public CelluleDetection {
    Q_OBJECT

public:
    explicit CelluleCardinalitay(QWidget* parent = nullptr);
    void MetsValeurObjet(const QVariant& valeur) override;
    ChampTexte* labelCardinalitay() const { return monLabel; }
    double margeDroite() const { return maMargeDroite; }
    void updateConstraints();

protected:
    void Dispose(const QRect& cadre) override;

private:
    ChampTexte* monLabel;
    double maMargeDroite = 3;
};

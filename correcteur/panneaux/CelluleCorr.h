#pragma once

// CelluleCorr: the text cell of the corrector's tables, an item delegate: left and right margins, a
// case-count badge at the right end for counts from a minimum on, header rows whose text sits lower,
// hit testing and tracking of the badge. One CelluleCorr serves a column: before each row it takes
// the row's count (role kRoleNbCasCorr, or what the preparation hook sets).
//
// CelluleCorrPopup: a pop-up cell that opens its menu only for clicks within 12 points of its right
// edge; the choice goes to the model (Qt::EditRole, the chosen index).

#include "vitrane/noyau/TexteAttribue.h"

#include <QRectF>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class CelluleNbCas;
class QAbstractItemView;

inline constexpr int kRoleNbCasCorr = Qt::UserRole + 0x2A4;       // unsigned
inline constexpr int kRoleLigneEnteteCorr = Qt::UserRole + 0x2A5; // bool

class CelluleCorr : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Hit-test answers.
    enum eHitTest : unsigned { kHitAucun = 0, kHitContenu = 1, kHitEditable = 2, kHitTrackable = 4 };

    CelluleCorr(double margeGauche, double margeDroite, unsigned nbCasMin, QObject* parent = nullptr);
    ~CelluleCorr() override;

    // A copy starts without a badge; it makes its own at its next count.
    std::unique_ptr<CelluleCorr> copie(QObject* parent = nullptr) const;

    void metsEstLigneEntete(bool entete) { monEstLigneEntete = entete; }
    bool estLigneEntete() const { return monEstLigneEntete; }
    void metsMargeDroite(double marge) { maMargeDroite = marge; }
    double margeGauche() const { return maMargeGauche; }
    double margeDroite() const { return maMargeDroite; }
    unsigned nbCasMin() const { return monNbCasMin; }
    unsigned nbCas() const { return monNbCas; }
    // Stores the count; the first count makes the badge (with the cell's target and text size).
    void metsNbCas(unsigned nombre);
    void setTextSizeMultiplier(float facteur);
    float textSizeMultiplier() const { return monMultiplicateur; }
    CelluleNbCas* ovale() const { return monOvale.get(); }
    // The badge's click goes to this target (cliqueSurNbCas(QObject*)).
    void MetsCible(QObject* cible);

    // Called before each row is drawn or tested, after the count of kRoleNbCasCorr was taken.
    using Preparation = std::function<void(CelluleCorr&, const QModelIndex&)>;
    void MetsPreparation(Preparation preparation) { maPreparation = std::move(preparation); }
    void PrepareRangee(const QModelIndex& index);

    QRectF donneRectMoinsMarges(const QRectF& cadre) const;
    QRectF donneRectOvale(const QRectF& cadre) const;
    QRectF donneRectTracking(const QRectF& cadre) const;
    // Inside the badge's rectangle: content and trackable; elsewhere content.
    unsigned hitTestForEvent(const QPointF& point, const QRectF& cadre) const;
    // The view learns the tracking cell, then the badge follows the press; false outside the pill.
    bool trackMouse(const QPointF& point, const QRectF& cadre, QAbstractItemView& vue, const QModelIndex& index);
    bool clicEstDansOvale(const QPointF& point, const QRectF& cadre) const;

    // Draws the text (and the badge) of a row in a frame, in the view's default attributes.
    void drawInteriorWithFrame(QPainter& peintre, const QRectF& cadre, const QAbstractItemView* vue,
                               const QVariant& valeur, bool selectionne) const;

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Nothing to edit in place.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return nullptr;
    }

private:
    double maMargeGauche;
    double maMargeDroite;
    unsigned monNbCas = 0;
    unsigned monNbCasMin;
    std::unique_ptr<CelluleNbCas> monOvale;
    bool monEstLigneEntete = false;
    float monMultiplicateur = 1.0f;
    QObject* maCible = nullptr;
    Preparation maPreparation;
};

class CelluleCorrPopup : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr double kZoneMenu = 12;

    explicit CelluleCorrPopup(QObject* parent = nullptr);

    // The choices come from the row (a QStringList under Qt::UserRole, or the display text alone),
    // the current one is the model's Qt::EditRole value.
    // How the menu opens: returns the chosen index, −1 for none. By default a menu under the cell.
    using OuvertureMenu = std::function<int(const QStringList& choix, int courant, const QPoint& global)>;
    void MetsOuvertureMenu(OuvertureMenu ouverture) { monOuverture = std::move(ouverture); }
    // The default opening, also the list's: a menu of the choices at `global`, the current one ticked.
    static int OuvreMenuChoix(const QStringList& choix, int courant, const QPoint& global);

    // A press at `point` (view coordinates): left of the 12 points at the right edge nothing opens
    // and the answer is false; otherwise the menu opens and a choice is written to the model.
    bool trackMouse(const QPointF& point, const QRectF& cadre, QAbstractItemView& vue, const QModelIndex& index);

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* evenement, QAbstractItemModel* modele, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return nullptr;
    }

private:
    OuvertureMenu monOuverture;
};

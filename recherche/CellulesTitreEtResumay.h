#pragma once

// The cell-view family of title-and-summary rows: delegates that show a title and a summary (with a
// count, a guide or a detail) as fields placed by margins the presenters set, switching each string
// to its selected form, built once per string, when the row's background turns dark.
//
// Main thread.

#include "recherche/ValeursCellules.h"

#include <QColor>
#include <QStyledItemDelegate>

class CelluleTitreEtResumaySemiCompact : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(double margeGauche READ DonneMargeGauche WRITE MetsMargeGauche)
    Q_PROPERTY(double margeDroite READ DonneMargeDroite WRITE MetsMargeDroite)

public:
    explicit CelluleTitreEtResumaySemiCompact(QObject* parent = nullptr);

    double DonneMargeGauche() const { return maMargeGauche; }
    void MetsMargeGauche(double marge) { maMargeGauche = marge; }
    double DonneMargeDroite() const { return maMargeDroite; }
    void MetsMargeDroite(double marge) { maMargeDroite = marge; }

    // The selected forms built so far (for the measure of the cache).
    std::size_t DonneNombreSurlignesConstruits() const { return monCache.DonneNombreConstructions(); }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The string shown for `texte` on a dark background or not.
    const TexteAttribue& Ajuste(const TexteAttribue& texte, bool fonce) const;
    // The title line (`ligne`, inside the margins) and the summary line under it.
    virtual void DessineChamps(QPainter& peintre, const QVariantMap& valeur, const QRectF& ligneTitre,
                               const QRectF& ligneResumay, bool fonce, const QColor& couleurTexte) const;

private:
    double maMargeGauche = 6;
    double maMargeDroite = 6;
    mutable CacheSurlignes monCache;
};

class CelluleTitreResumayEtCardinalitay : public CelluleTitreEtResumaySemiCompact {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ DonneCouleurTexte WRITE MetsCouleurTexte)

public:
    // The count, an unsigned number, is under this key.
    static constexpr const char* kCleNombre = "TRCardinalitay";

    using CelluleTitreEtResumaySemiCompact::CelluleTitreEtResumaySemiCompact;

    // The count's normal colour, restored on a light background.
    QColor DonneCouleurTexte() const { return maCouleurTexte; }
    void MetsCouleurTexte(const QColor& couleur) { maCouleurTexte = couleur; }

    // The count as shown: a plain decimal number, never grouped.
    static QString DonneTexteCardinalitay(unsigned long long n) { return QString::number(n); }

protected:
    void DessineChamps(QPainter& peintre, const QVariantMap& valeur, const QRectF& ligneTitre,
                       const QRectF& ligneResumay, bool fonce, const QColor& couleurTexte) const override;

private:
    QColor maCouleurTexte = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
};

class CelluleTitreResumayEtGuide : public CelluleTitreEtResumaySemiCompact {
    Q_OBJECT
    Q_PROPERTY(bool separateur READ DonneSeparateur WRITE MetsSeparateur)

public:
    using CelluleTitreEtResumaySemiCompact::CelluleTitreEtResumaySemiCompact;

    // The line above the row, for the presenter to show or hide.
    bool DonneSeparateur() const { return monSeparateur; }
    void MetsSeparateur(bool visible) { monSeparateur = visible; }

protected:
    void DessineChamps(QPainter& peintre, const QVariantMap& valeur, const QRectF& ligneTitre,
                       const QRectF& ligneResumay, bool fonce, const QColor& couleurTexte) const override;

private:
    bool monSeparateur = false;
};

class CelluleTitreCompact : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(double margeGauche READ DonneMargeGauche WRITE MetsMargeGauche)
    Q_PROPERTY(double margeDroite READ DonneMargeDroite WRITE MetsMargeDroite)
    Q_PROPERTY(double margeHaut READ DonneMargeHaut WRITE MetsMargeHaut)
    Q_PROPERTY(double margeBas READ DonneMargeBas WRITE MetsMargeBas)

public:
    explicit CelluleTitreCompact(QObject* parent = nullptr);

    double DonneMargeGauche() const { return mesMarges[0]; }
    void MetsMargeGauche(double marge) { mesMarges[0] = marge; }
    double DonneMargeDroite() const { return mesMarges[1]; }
    void MetsMargeDroite(double marge) { mesMarges[1] = marge; }
    double DonneMargeHaut() const { return mesMarges[2]; }
    void MetsMargeHaut(double marge) { mesMarges[2] = marge; }
    double DonneMargeBas() const { return mesMarges[3]; }
    void MetsMargeBas(double marge) { mesMarges[3] = marge; }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    double mesMarges[4] = {6, 6, 2, 2};
    mutable CacheSurlignes monCache;
};

#pragma once

// The rows of the lists of works and of guides: the row view that paints the selection and the
// separator, the cell of a work or a guide (icon, title, count at the right, summary under the title),
// and the cell of the quotations work, whose summary shows a quotation on a fixed number of lines with
// its source flush right on the last one.
//
// Main thread.

#include "recherche/ValeursCellules.h"
#include "fondation/qt/CelluleTableVue.h"

#include <QColor>
#include <QStyledItemDelegate>

class RowViewListeDicosEtGuides : public CelluleRangeeSourceList {
public:
    // 0: the list's own selection (blue when focused, light grey otherwise); any other style is the
    // platform's.
    static constexpr int kStyleSurlignageNormal = 0;
    static QColor DonneCouleurSelection(bool focus) { return focus ? QColor(47, 129, 252) : QColor(206, 206, 206); }
    static QColor DonneCouleurSeparateur() { return QColor::fromRgbF(0.76f, 0.76f, 0.76f); }

    void MetsStyleSurlignage(int style) { monStyleSurlignage = style; }

    void drawSelectionInRect(QPainter* peintre, const QStyleOptionViewItem& option) const override;
    void drawSeparatorInRect(QPainter* peintre, const QStyleOptionViewItem& option) const;

private:
    int monStyleSurlignage = kStyleSurlignageNormal;
};

// The summary and the source of a quotation.
class ResumayCitationsTextField {
public:
    void setResumay(const TexteAttribue& resumay) { monResumay = resumay; }
    void setSource(const TexteAttribue& source) { maSource = source; }
    const TexteAttribue& resumay() const { return monResumay; }
    const TexteAttribue& source() const { return maSource; }
    long long nombreLignesResume() const { return monNombreLignes; }
    void setNombreLignesResume(long long n) { monNombreLignes = n; }

    void drawInteriorWithFrame(QPainter& peintre, const QRectF& cadre, const QColor& couleurTexte) const;

private:
    TexteAttribue monResumay;
    TexteAttribue maSource;
    long long monNombreLignes = 2;
};

class CelluleListeDicosEtGuides : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(double margeDroiteCardinalitayAParent READ DonneMargeDroiteCardinalitay WRITE MetsMargeDroiteCardinalitay)
    Q_PROPERTY(double margeDroiteResumayAParent READ DonneMargeDroiteResumay WRITE MetsMargeDroiteResumay)

public:
    static QColor DonneCouleurCardinalitay() { return QColor::fromRgbF(0.4f, 0.4f, 0.4f); }

    explicit CelluleListeDicosEtGuides(QObject* parent = nullptr);

    RowViewListeDicosEtGuides& DonneVueRangee() { return maVueRangee; }
    double DonneMargeDroiteCardinalitay() const { return maMargeCardinalitay; }
    void MetsMargeDroiteCardinalitay(double marge) { maMargeCardinalitay = marge; }
    double DonneMargeDroiteResumay() const { return maMargeResumay; }
    void MetsMargeDroiteResumay(double marge) { maMargeResumay = marge; }
    std::size_t DonneNombreSurlignesConstruits() const { return monCache.DonneNombreConstructions(); }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    const TexteAttribue& Ajuste(const TexteAttribue& texte, bool fonce) const {
        return fonce ? monCache.DonneSurligne(texte) : texte;
    }
    // The summary under the title line.
    virtual void DessineResumay(QPainter& peintre, const QVariantMap& valeur, const QRectF& cadre, bool fonce,
                                const QColor& couleurTexte) const;

private:
    RowViewListeDicosEtGuides maVueRangee;
    double maMargeCardinalitay = 10;
    double maMargeResumay = 10;
    mutable CacheSurlignes monCache;
};

class CelluleCitationsListeDicos : public CelluleListeDicosEtGuides {
    Q_OBJECT
public:
    using CelluleListeDicosEtGuides::CelluleListeDicosEtGuides;

protected:
    void DessineResumay(QPainter& peintre, const QVariantMap& valeur, const QRectF& cadre, bool fonce,
                        const QColor& couleurTexte) const override;
};

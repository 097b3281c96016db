#pragma once

// QuilLayoutManager: the drawing side of the corrector text. It keeps the temporary attributes of the
// text (CarteAttributs: underlines, break marks, highlights, outside the document and its undo), makes
// them follow the document's edits, and draws the marks over each laid-out line: the break mark first,
// then the underline, by the geometry of GeometrieMarques.
//
// The corrector window makes one per window and is its delegate; main thread only.

#include "correcteur/fenetre/qt/AttributsTemporaires.h"
#include "correcteur/fenetre/qt/GeometrieMarques.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTextDocument>

#include <vector>

class QPainter;
class QTextLine;
class QuilLayoutManager;
class QuilTypesetter;

// What the layout manager tells its delegate (optional hooks: the defaults do nothing).
class QuilLayoutManagerDelegue {
public:
    virtual ~QuilLayoutManagerDelegue() = default;
    // The drawing of [debut, debut + longueur) must be redone (the window redraws its margin there).
    virtual void layoutManagerInvalidateDisplayForCharacterRange(QuilLayoutManager* /*gestionnaire*/,
                                                                 int /*debut*/, int /*longueur*/) {}
    // The attributes a run starting at `position` is drawn with (by default those it carries).
    virtual AttributsTemporaires layoutManagerShouldUseTemporaryAttributes(QuilLayoutManager* /*gestionnaire*/,
                                                                           const AttributsTemporaires& attributs,
                                                                           int /*position*/) {
        return attributs;
    }
};

class QuilLayoutManager : public QObject {
    Q_OBJECT
public:
    using Plage = GeometrieMarques::Plage;

    // One mark to paint: a break mark or an underline, with its colour and strokes.
    struct MarquePlanifiee {
        bool rupture = false;
        QColor couleur;
        std::vector<GeometrieMarques::Trait> traits;
    };

    explicit QuilLayoutManager(QObject* parent = nullptr);
    ~QuilLayoutManager() override;

    // The document whose lines are drawn; its edits move the attributes (null: none).
    void MetsDocument(QTextDocument* document);
    QTextDocument* DonneDocument() const { return monDocument; }
    QuilTypesetter* typesetter() const { return monTypesetter; }
    void MetsDelegue(QuilLayoutManagerDelegue* delegue) { monDelegue = delegue; }

    // ---- Temporary attributes
    void addTemporaryAttributes(const AttributsTemporaires& attributs, Plage plage);
    void setTemporaryAttributes(const AttributsTemporaires& attributs, Plage plage);
    void removeTemporaryAttribute(unsigned cles, Plage plage);
    const AttributsTemporaires& temporaryAttributesAtCharacterIndex(int position, Plage* effective = nullptr) const;
    Plage longestEffectiveRange(int position, unsigned cles, Plage limite) const;
    const CarteAttributs& DonneCarte() const { return maCarte; }

    // ---- Drawing
    // The base amplitude of waves for a baseline offset.
    static double amplitudeAvecBaselineOffset(double decalage) { return GeometrieMarques::Amplitude(decalage); }
    // Paints the marks of every line that meets `zone` (document coordinates), the document's origin
    // at `origineConteneur`.
    void DessineMarques(QPainter& peintre, const QPointF& origineConteneur, const QRectF& zone) const;
    // The marks of the lines that meet `zone`, in painting order, in document coordinates.
    std::vector<MarquePlanifiee> PlanifieMarques(const QRectF& zone) const;
    // The marks of one run of characters carrying an underline style within one line.
    std::vector<MarquePlanifiee> PlanifieRun(Plage cr) const;
    // Paints planned marks.
    static void Peins(QPainter& peintre, const std::vector<MarquePlanifiee>& marques);
    // Paints the background highlights of the lines that meet `zone` (document coordinates), under
    // the text.
    void DessineFonds(QPainter& peintre, const QRectF& zone) const;
    // The rectangles of a character range, one per line it spans (line height), document coordinates.
    std::vector<QRectF> DonneRectangles(Plage plage) const;
    // The characters of the line holding `position`; empty when it is not laid out.
    Plage DonnePlageLigne(int position) const;
    // The characters of the laid-out lines that meet `zone` vertically, whole lines; empty when none.
    Plage DonnePlageLignes(const QRectF& zone) const;
    // The line fragment of the line holding `position` (document coordinates) and its ascent; false
    // when it is not laid out.
    bool DonneFragmentLigne(int position, QRectF& fragment, double& ascendante) const;
    // The character whose glyph lies at `x` on the line holding `position`; -1 when none.
    int DonneCaractereSurLigne(int position, double x) const;

    // ---- Layout
    // The container's geometry changed (its width).
    void textContainerChangedGeometry();
    // Whether the width changed since the last question (reading clears it).
    bool largeurAChange();
    // Marks [debut, debut + longueur) for redrawing and tells the delegate.
    void invalidateDisplayForCharacterRange(int debut, int longueur);

private:
    void TexteAChange(int position, int retires, int ajoutes);
    bool DonneLigne(int position, QTextLine& ligne, QPointF& origineBloc, int& debutBloc) const;

    QPointer<QTextDocument> monDocument;
    QMetaObject::Connection maConnexion;
    QuilLayoutManagerDelegue* monDelegue = nullptr;
    QuilTypesetter* monTypesetter;
    CarteAttributs maCarte;
    bool monLargeurAChange = false;
};

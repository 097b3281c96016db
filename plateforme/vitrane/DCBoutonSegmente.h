#pragma once

// DCBoutonSegmente: a row of joined segments, each with an image or a label, a 64-bit tag, a tooltip,
// its own enabled state and, optionally, a pull-down menu (not owned). A click on a segment makes it
// the selected segment and emits `action`; in the momentary mode the selection lasts only for the
// signal (selectedSegment() is -1 afterwards), in the selecting mode it stays, one segment at a time.
// A segment with a menu shows an arrow beside it; the arrow (or a press held on the segment) opens
// the menu, whose items send their own commands. A segment that shows its menu indicator (the arrow
// segment of a toolbar control) is its menu: a click opens the menu and sends no action.
//
// Segments are numbered from 0; an index out of range is ignored by the setters and gives the empty
// value to the getters.
//
// Main thread only.

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QHBoxLayout;
class QMenu;
class QToolButton;

class DCBoutonSegmente : public QWidget {
    Q_OBJECT
public:
    enum class eSuivi { kMomentane, kSelectionUnique };

    explicit DCBoutonSegmente(int nombreSegments = 0, QWidget* parent = nullptr);
    ~DCBoutonSegmente() override;

    // The whole control's own state and tooltip stay reachable beside the segments'.
    using QWidget::isEnabled;
    using QWidget::setEnabled;
    using QWidget::setToolTip;
    using QWidget::toolTip;

    void setSegmentCount(int nombre);
    int segmentCount() const { return static_cast<int>(mesSegments.size()); }

    // An image replaces the label on screen; a segment without image shows its label.
    void setImage(const QIcon& image, int segment);
    QIcon image(int segment) const;
    void setLabel(const QString& libelle, int segment);
    QString label(int segment) const;
    void setTag(std::uint64_t tag, int segment);
    std::uint64_t tag(int segment) const;
    void setToolTip(const QString& texte, int segment);
    QString toolTip(int segment) const;
    void setEnabled(bool actif, int segment);
    bool isEnabled(int segment) const;
    // Null: the segment has no menu.
    void setMenu(QMenu* menu, int segment);
    QMenu* menu(int segment) const;
    void setShowsMenuIndicator(bool montre, int segment);
    bool showsMenuIndicator(int segment) const;
    void setWidth(int largeur, int segment);

    void setTrackingMode(eSuivi suivi);
    eSuivi trackingMode() const { return monSuivi; }
    // -1: none. In the selecting mode a disabled segment cannot be chosen by a click, only here.
    void setSelectedSegment(int segment);
    int selectedSegment() const { return monSegmentSelectionne; }
    // The tag of the selected segment; 0 when none.
    std::uint64_t selectedTag() const;

    // A click on the segment, as the user makes it (nothing when it is disabled).
    void performClick(int segment);
    // The button that draws the segment (tests and pictures).
    QToolButton* bouton(int segment) const;

signals:
    // A segment was clicked; selectedSegment() gives it during the signal.
    void action(DCBoutonSegmente* emetteur);

private:
    struct Segment {
        QToolButton* bouton = nullptr;
        QIcon image;
        QString libelle;
        std::uint64_t tag = 0;
        QPointer<QMenu> menu;
        bool menuSeul = false;
    };
    bool EstValide(int segment) const { return segment >= 0 && segment < segmentCount(); }
    void AjusteApparence(int segment);
    void Clic(int segment);

    QHBoxLayout* maRangee;
    std::vector<Segment> mesSegments;
    eSuivi monSuivi = eSuivi::kMomentane;
    int monSegmentSelectionne = -1;
};

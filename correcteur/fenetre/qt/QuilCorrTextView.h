#pragma once

// QuilCorrTextView: the text of the corrector window. The layout manager of the window keeps the
// highlights and the marks beside the document; the view paints them (highlights under the text,
// marks over it) and makes them answer the mouse:
// - hover zones over the visible underlines and highlights, rebuilt from the attribute map after
//   scrolling, resizing, a size change, a click, or on request (many requests in one turn of the
//   event loop give one rebuild); entering and leaving a zone goes to the window controller;
// - the bridge zone from the underline to the open bubble, so that the pointer can travel to it;
// - the arrow cursor over a zone that asks for it, unless the selected text is being edited there;
// - single clicks go to the corrector first. A press inside the selection waits a moment for its
//   release: released quickly it is a corrector click, held it becomes the usual drag of the
//   selection. When the corrector asks for it, a click waits for a possible second one.
// Also: only plain text is pasted, nothing is dropped, a triple click never selects the paragraph,
// and the selection is not painted over an explicitly coloured highlight.
// Edits: the toolkit changes the text without asking, so every edit the user makes here (typed keys,
// an input method's committed text, paste, cut, Delete and Backspace) is made by the view itself once
// the window controller allowed its range and replacement; a refused edit changes nothing. Each one
// goes on the window's undo stack (the document keeps no undo of its own); the letters of a word
// typed in a row undo together.
//
// Its delegate is the window controller (FenCorrecteurCocoa). View coordinates are the document's:
// the view scrolls over them. Main thread only.

#include "correcteur/fenetre/SouligneCocoa.h"
#include "vitrane/DTextView.h"

#include <QPointF>
#include <QRectF>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class FenCorrecteurCocoa;
class Prisme;
class QuilLayoutManager;

// A hover zone and what it stands for.
struct ZoneSouris {
    QRectF rectangle;
    // The underline ("objetSouligne"), when the zone covers one.
    std::optional<PoigneeSouligne> objetSouligne;
    // The prism of the highlight ("objetFiltre"), when it has one.
    std::optional<const Prisme*> objetFiltre;
    // The arrow cursor is shown over it ("curseur").
    bool curseur = false;
    bool pont = false;

    bool operator==(const ZoneSouris& autre) const = default;
};

// The rules of the clip view: the document may scroll far enough below the text for the bubble that
// hangs under it to show, and never above its top.
struct QuilCorrClipView {
    // The height to scroll over: the text's, or down to the bubble's bottom edge when lower.
    static double documentRect(double hauteurTexte, std::optional<double> basBulle);
    // The scroll position kept: the proposed one within [0, maximum].
    static double constrainScrollPoint(double propose, double maximum);
};

class QuilCorrTextView : public DTextView {
    Q_OBJECT
public:
    // The waits of a click: for the release of a press inside the selection, and for a second click.
    static constexpr int kDelaiGlisserMs = 200;
    static constexpr int kDelaiClicSuivantMs = 600;

    explicit QuilCorrTextView(QWidget* parent = nullptr);
    ~QuilCorrTextView() override;

    // The window controller (not owned) and its layout manager, which holds the marks.
    void MetsDelegue(FenCorrecteurCocoa* delegue);
    FenCorrecteurCocoa* DonneDelegue() const { return monDelegue; }
    QuilLayoutManager* layoutManager() const;

    // ---- Hover zones
    // Asks for a rebuild of the zones at the next turn of the event loop.
    void rafraichisTrackingAreas();
    // Rebuilds them now.
    void updateTrackingAreas();
    const std::vector<ZoneSouris>& DonneZones() const { return mesZones; }
    // How many rebuilds were made since the view was made.
    int DonneNombreReconstructions() const { return monNombreReconstructions; }
    // The bridge zone from the bubble's target to the shown bubble, replacing the previous one.
    void creeRegionEntreSouligneEtInfobulle();
    // The bridge zone goes (the bubble closed).
    void cacheRegionEntreSouligneEtInfobulle();
    const ZoneSouris* DonneZonePont() const;
    // Whether a point (view coordinates) lies in the bridge zone; false without one.
    bool sourisDansZonePont(const QPointF& point) const;
    // Whether the pointer is now in the current zone; its place then becomes the bubble's anchor.
    bool sourisDansMemeZone();
    QPointF pointSourisTT() const { return monPointSourisTT; }
    const std::optional<ZoneSouris>& zoneCourante() const { return maZoneCourante; }
    void setZoneCourante(std::optional<ZoneSouris> zone) { maZoneCourante = std::move(zone); }

    // ---- Text
    // The base font of the view (family and natural size): the corrector's text font.
    void MetsPoliceBase(const QString& famille, double taille);
    float textSizeMultiplier() const { return monMultiplicateur; }
    // Scales the base font; a new factor rebuilds the zones.
    void setTextSizeMultiplier(float facteur);
    // Every highlight and mark goes, then the text.
    void vide();
    unsigned longueur() const;
    // The text changed without the view's own editing: repaint and rebuild the zones.
    void didChangeText();
    // Selects [debut, fin) (clamped to the text); the selection is not painted over an explicitly
    // coloured highlight at its start while the window draws. The user's own last selection, given
    // back (after the corrector laid the text again), keeps the end the user was moving.
    void setSelectedRange(int debut, int fin);
    // The user made the present selection.
    void NoteSelectionUtilisateur();
    // Cutting removes the selection: only when the corrector accepts that change.
    bool PeutCouper() const;
    // Replaces [debut, fin) by `texte` as an edit of the user's, when the window controller allows it
    // (false: refused, nothing changed). `annulable`: the edit goes on the window's undo stack.
    bool RemplaceEnEdition(int debut, int fin, const QString& texte, bool annulable = true);
    // Escape: the corrector stops what it runs.
    void cancel();
    // The character under a point of the viewport; the text's length past its end.
    int characterIndexForPoint(const QPointF& pointVue) const;
    // The visible part of the view, in view coordinates.
    QRectF visibleRect() const;
    // The origin of the text in the view (the document's margin).
    QPointF textContainerOrigin() const;
    // Room beside the text on its left, for the margin's strip.
    void reserveMargeGauche(int largeur) { setViewportMargins(largeur, 0, 0, 0); }
    // The vertical scroll position and the scroll room.
    double DonneDefilement() const;
    void DefileA(double y);
    double DonneHauteurTexte() const;

    // ---- The waits of a click, which tests drive
    bool EstEnAttenteRelachement() const { return monAppuiEnAttente != nullptr; }
    bool EstEnAttenteClicSuivant() const { return monClicEnAttente != nullptr; }
    // The press is still held after the wait: the usual drag of the selection starts.
    void FinAttenteRelachement();
    // No second click came: the first one gets the toolkit's handling.
    void FinAttenteClicSuivant();

public slots:
    // The Edit menu's Cut and Select All: the same roads as their keys (the controller's veto on the
    // edit, the window told of the new selection). They hide the text edit's own slots.
    void cut();
    void selectAll();
    // What the find window found: selected and shown, and the window follows the new selection.
    void montreTexteTrouve(int debut, int fin);

protected:
    bool event(QEvent* evenement) override;
    bool viewportEvent(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    // The edit a key would make, made here when allowed; false for a key that edits nothing.
    bool TraiteEditionClavier(QKeyEvent* evenement);
    // The selection cut through the edit road; false when there was none or the edit was refused.
    bool CoupeSelection();
    void creeRegionsSoulignes();
    void ajouteTrackingArea(const QRectF& rectangle, ZoneSouris zone, bool estZonePont);
    // Entries and exits of the zones at a pointer place, then the cursor.
    void SuisSouris(const QPointF& pointVue);
    void cursorUpdate(const QPointF& pointVue);
    void PeinsFonds(QPainter& peintre, const QRectF& zone) const;
    // A press after its wait: the corrector first, then the toolkit.
    void TraiteAppui(QMouseEvent* evenement, int clics);
    void ClicCorrecteur(std::unique_ptr<QMouseEvent> appui, int clics);
    void TransmetAppui(QMouseEvent* appui, int clics);
    void AjusteDefilement();
    int CompteClics(const QMouseEvent& evenement, bool doubleClic);

    FenCorrecteurCocoa* monDelegue = nullptr;
    // The user's last selection: its anchor, then the end that moves.
    std::optional<std::pair<int, int>> maSelectionUtilisateur;
    std::vector<ZoneSouris> mesZones;
    // The zones the pointer is in, as last followed.
    std::vector<ZoneSouris> mesZonesDedans;
    std::optional<ZoneSouris> maZoneCourante;
    QPointF monPointSourisTT;
    bool monRafraichissementDemande = false;
    int monNombreReconstructions = 0;
    float monMultiplicateur = 0.0f;
    bool monAjustementEnCours = false;

    // Clicks: the press that waits for its release or for a second click, and what became of it.
    std::unique_ptr<QMouseEvent> monAppuiEnAttente;
    int mesClicsEnAttente = 1;
    std::unique_ptr<QMouseEvent> monClicEnAttente;
    std::unique_ptr<QMouseEvent> monRelachementEnAttente;
    int mesClicsClicEnAttente = 1;
    bool monRelachementAIgnorer = false;
    QTimer monMinuterieRelachement;
    QTimer monMinuterieClicSuivant;
    // Counting the clicks ourselves: the toolkit reports only doubles.
    qint64 monInstantDernierAppui = -1;
    QPointF monPointDernierAppui;
    int mesClicsDernierAppui = 0;
};

#pragma once

// AssistantListeCorr: the companion of one corrector list view (TableViewCorr or OutlineViewCorr). It
// owns the text attributes of the list, sets the view's row metrics and its double action, tints the
// list's background by the activity of its window, and hands Tab to the view's parent as a key.
//
// The double action calls doubleClicDetection(QObject*) on the target, with the view, when the target
// declares that slot. Main thread only.

#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSizeF>

class QAbstractItemView;
class QEvent;
class QInputEvent;
class QKeyEvent;

class AssistantListeCorr : public QObject {
    Q_OBJECT

public:
    static constexpr double kHauteurRangee = 16;
    // Grey levels of the background, out of 255.
    static constexpr int kGrisFenetreActive = 243;
    static constexpr int kGrisFenetreInactive = 246;

    // Keeps the view weakly; the view owns the assistant.
    explicit AssistantListeCorr(QAbstractItemView* table);

    // Builds the text attributes (small system font, tail truncation) and sets up the view: no
    // alternating rows, row height 16, spacing 0 across and 1 down, the double action.
    void awakeFromNib();
    const AttributsTexte& attributsDefaut() const { return mesAttributsDefaut; }
    double DonneHauteurRangee() const { return maHauteurRangee; }
    QSizeF DonneEspacement() const { return monEspacement; }

    void MetsCible(QObject* cible) { maCible = cible; }
    QObject* DonneCible() const { return maCible; }

    // The background: grey 243 while the view's window is active, 246 otherwise.
    void windowKeyStateDidChange();
    static QColor DonneCouleurFond(bool fenetreActive);

    // Tab alone (the key, whatever the modifiers that do not change it): the view's parent receives
    // the key and the answer is true; anything else false, untouched.
    bool keyDown(QKeyEvent& evenement);

    // The user's mouse or key event that the view is handling (null: none). It stands for the
    // application's current event: a change the view makes while none is handled (a reload, the
    // program's own selection) is not the user's.
    const QInputEvent* DonneEvenementUtilisateur() const { return monEvenementUtilisateur; }
    // Held by the view around the handling of each of its events (and of its viewport's); only the
    // user's input events (mouse buttons and moves, keys, context menu) are noted.
    class EvenementEnCours {
    public:
        EvenementEnCours(AssistantListeCorr& assistant, QEvent& evenement);
        ~EvenementEnCours();
        EvenementEnCours(const EvenementEnCours&) = delete;
        EvenementEnCours& operator=(const EvenementEnCours&) = delete;

    private:
        AssistantListeCorr* monAssistant = nullptr;
        const QInputEvent* monPrecedent = nullptr;
    };

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void doubleClicDetection();

    QPointer<QAbstractItemView> maTable;
    QPointer<QObject> maCible;
    AttributsTexte mesAttributsDefaut;
    double maHauteurRangee = kHauteurRangee;
    QSizeF monEspacement{0, 1};
    const QInputEvent* monEvenementUtilisateur = nullptr;
};

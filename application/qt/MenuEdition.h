#pragma once

// MenuEdition: the Edit menu's own commands (Undo and Redo titled with what they take back, Cut,
// Paste, Select All, and the Find submenu), sent to the window that has the focus, as the keys would
// be:
// - Undo and Redo go to the window's own stack when the window keeps one for all its views (the
//   corrector: its corrections and its typing on one stack), else to the focused view's own (a
//   document's text, a field);
// - Cut, Paste and Select All go to the first object, from the focused widget up through its parents,
//   that has the slot; a view that must vet its edits gives slots of its own;
// - Find opens the find window over the focused window's text (the focused text view, else the
//   largest text of the window); Find Next and Find Previous search it again.
// The items follow the focus: they are enabled and titled as the menu opens and whenever the focus or
// the followed stack changes, so that their keys act only where they can.

#include <QObject>
#include <QPointer>

class FenRecherche;
class QAction;
class QMenu;
class QUndoStack;
class QWidget;

class MenuEdition : public QObject {
    Q_OBJECT
public:
    // The property that marks the items (the application's own validation leaves them alone).
    static constexpr const char* kPropriete = "actionEdition";

    // Adds the items to `menu` around `copier` (already in the menu; the caller's): Undo and Redo
    // before it with Cut, then Paste, Select All and Find after it.
    MenuEdition(QMenu* menu, QAction* copier, QObject* parent = nullptr);
    ~MenuEdition() override;

    // Enables and titles the items for the focus of the moment; `permis` false disables them all (no
    // language, a modal window).
    void Valide(bool permis = true);

    // The commands, as the items run them.
    void Annule();
    void Retablis();
    void Coupe();
    void Colle();
    void SelectionneTout();
    void Recherche();
    // Searches the last text again, forwards or backwards; false when nothing was found.
    bool RechercheEncore(bool arriere);

    // The find window, while it exists (null otherwise).
    FenRecherche* DonneFenRecherche() const;

    // The stack that Undo and Redo would use now (the focused window's), or null.
    static QUndoStack* DonnePileFocus();
    // The text that Find would search now: a text edit (plain or rich) of the focused window, or null.
    static QWidget* DonneTexteFocus();

private:
    void SuisPile(QUndoStack* pile);

    QAction* monAnnuler;
    QAction* monRetablir;
    QAction* monCouper;
    QAction* monColler;
    QAction* monToutSelectionner;
    QAction* monRechercher;
    QAction* monSuivant;
    QAction* monPrecedent;
    QPointer<FenRecherche> maRecherche;
    QPointer<QUndoStack> maPileSuivie;
    bool monPermis = true;
};

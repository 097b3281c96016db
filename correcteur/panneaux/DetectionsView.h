#pragma once

// DetectionsView: the list of detections of a corrector window, as the window drives it. The window
// reaches the list only through these operations; the list itself (its table, its search bar) is
// built with the side panels. A window that holds no list skips every call.
//
// Main thread only.

#include <vector>

class CtrlCorrecteurImpl;
class ElementLDD;

class DetectionsView {
public:
    DetectionsView() = default;
    DetectionsView(const DetectionsView&) = delete;
    DetectionsView& operator=(const DetectionsView&) = delete;
    virtual ~DetectionsView() = default;

    // Keeps the controller and shows its list.
    virtual void setCtrlCorrecteur(CtrlCorrecteurImpl* controleur) = 0;
    // The table is rebuilt from the controller's list of detections.
    virtual void rafraichisListeDetections() = 0;
    // Appends the element of every selected row.
    virtual void donneDetectionsSelectionnees(std::vector<ElementLDD*>& elements) = 0;
    // Deselects the element's row when it has one.
    virtual void deselectionneDetectionDansListe(ElementLDD* element) = 0;
    // Selects the element's row (null: none), opening its parent when asked; nothing while the list
    // itself is changing its selection.
    virtual void selectionneDetectionDansListe(ElementLDD* element, bool ouvreFermeParent) = 0;
    // −1 up, anything else down, as the arrow keys would.
    virtual void navigueDansListe(int sens) = 0;
    // Back to the first row.
    virtual void initScroll() = 0;
    virtual void centreSelectionDansListe() = 0;
    // Shows the search bar.
    virtual void actionPanneauRecherche() = 0;
    virtual bool barreRechercheEstAffichee() const = 0;
    // Closes the search bar as its done button would.
    virtual void simuleClicSurTermineRecherche() = 0;
    // True when exactly one row is selected and its element has at least one identical case; `ouvert`
    // then tells whether that row is expanded.
    virtual bool selectionSurDetectionMultiple(bool& ouvert) const = 0;
    // With the focus in the table and one row selected, shows or hides its identical cases.
    virtual void afficherLesCasIdentiques() = 0;
    virtual void masquerLesCasIdentiques() = 0;
    // The window goes while it may still be shown: the tables let go of their data.
    virtual void preparationEnCasDeDestructionMalpropre() = 0;
};

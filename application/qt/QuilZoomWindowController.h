#pragma once

// QuilZoomWindowController: the common controller of the module windows (corrector, dictionaries,
// guides, personal dictionaries) and of the application's documents. It gives them the toolbar items
// they share (corrector, dictionaries, guides, the works switch, the text-size switch), the text-size
// factor on a natural-log scale (EchelleZoom) with its zoom commands and pinch gestures, and the
// saving of that factor as "facteurEchelle" in a dictionary of the user defaults named by the window.
//
// A size change is announced by changerTaille(); the window reads DonneMultiplicateurTaille, applies it
// and saves the factor (EnregistreFacteurEchelle).

#include "application/qt/EchelleZoom.h"
#include "fondrel/UniChaine.h"

#include <QObject>

#include <optional>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

class QuilZoomWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kCleFacteurEchelle = "facteurEchelle";
    // Identifiers of the shared toolbar items.
    static constexpr const char* kIdCorrecteur = "Corr";
    static constexpr const char* kIdDictionnaires = "Dico";
    static constexpr const char* kIdGuides = "Gram";
    static constexpr const char* kIdOuvrages = "DicoGuid";
    static constexpr const char* kIdTaille = "TailleTexte";

    // The window (not owned) receives a toolbar and the pinch gestures are read from it.
    explicit QuilZoomWindowController(QMainWindow* fenetre);
    ~QuilZoomWindowController() override;

    QMainWindow* DonneFenetre() const { return maFenetre; }
    QToolBar* DonneBarreOutils() const { return maBarreOutils; }
    // Adds the shared item of that identifier to the toolbar; false for any other identifier.
    bool AjouteElementPartage(const QString& identifiant);
    // The language whose works fill the toolbar menus.
    int DonneLangue() const { return maLangue; }
    void MetsLangue(int langue) { maLangue = langue; }

    // ---- Text size
    // e^factor, the factor first brought within its bounds.
    float DonneMultiplicateurTaille();
    double DonneFacteurEchelle() const { return monEchelle.DonneFacteur(); }
    // Nothing counts as 0; the buttons follow, no size change is announced.
    void PrendsFacteurEchelle(std::optional<double> facteur);
    void AjusteBoutonsZoom();
    // Smaller (−1), larger (1), any other tag or none: normal size. Announces the change.
    void CmdZoom(std::optional<int> tag);
    // 1 the dictionaries, 2 the guides; nothing for another tag or none.
    void CmdDicoGuid(std::optional<int> tag);
    void Pince(double grossissement);
    void ZoomIntelligent();
    // The state of a zoom menu item of that tag.
    bool EstZoomPermis(int tag) const { return monEchelle.EstCommandePermise(tag); }
    // The zoom menu items (Agrandir, Réduire, Taille normale) for the window's menus.
    QAction* DonneActionZoom(int tag) const;

    // The factor in the user defaults, in the dictionary named by the window's key.
    void EnregistreFacteurEchelle(const UniChaine& cleFenetre) const;
    void RestaureFacteurEchelle(const UniChaine& cleFenetre);

signals:
    void changerTaille();
    void correcteurDemande();
    // panneau 0: the window's choice (the works switch).
    void dictionnairesDemandes(int panneau);
    void guidesDemandes(int panneau);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QToolButton* CreeBoutonMenu(const QString& titre, bool guides);

    QMainWindow* maFenetre;
    QToolBar* maBarreOutils;
    EchelleZoom monEchelle;
    int maLangue = 0;
    QAction* monPlusPetit = nullptr;
    QAction* monPlusGrand = nullptr;
    QAction* monZoomPlus = nullptr;
    QAction* monZoomMoins = nullptr;
    QAction* monZoomNormal = nullptr;
};

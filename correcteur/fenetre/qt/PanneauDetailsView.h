#pragma once

// PanneauDetailsView: the details page of the corrector window's prism side, the frame around the
// details panel of one prism: a title bar with the prism's large image and title, previous and next
// buttons that walk to the neighbouring prism that has a panel and is visible in the outline, a back
// button, a language toggle for texts in both languages, and a sliding container that brings each
// new panel in with a vertical slide (up towards the next prism, down towards the previous one).
// The buttons work only while the window is the active one.
//
// A panel is shown when it is a widget (the details panels are); the factory makes and keeps them.
// Main thread only.

#include "fondrel/Langue.h"
#include "vitrane/DCPanneauxGlissants.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ArborescenceDesPrismes;
class CtrlCorrecteurImpl;
class DCBasculeLangue;
class ItemPrisme;
class PanneauDetails;
class PanneauxDetails;
class QLabel;
class QToolButton;

class PanneauDetailsView : public QWidget, public DCPanneauxGlissants {
    Q_OBJECT
public:
    // The animation of the next change of panel.
    enum eModeChangement { kSansAnimation = 0, kVersLeSuivant = 1, kVersLePrecedent = 2 };
    // The toggle's box: shown (0) or hidden (−27), as a vertical distance.
    static constexpr int kDistanceBoutonsLangueCaches = -27;

    explicit PanneauDetailsView(QWidget* parent = nullptr);
    ~PanneauDetailsView() override;

    void setCtrlCorr(CtrlCorrecteurImpl* ctrl) { monCtrlCorr = ctrl; }
    void setPanneauxDetails(PanneauxDetails* panneaux) { mesPanneauxDetails = panneaux; }
    void setArbrePrisme(ArborescenceDesPrismes* arbre) { monArbrePrisme = arbre; }
    // The back button's action (the window puts the panel away).
    QToolButton* boutonRetour() const { return monBoutonRetour; }
    QToolButton* boutonPrecedent() const { return monBoutonPrecedent; }
    QToolButton* boutonSuivant() const { return monBoutonSuivant; }
    QToolButton* boutonPrisme() const { return monBoutonPrisme; }
    QLabel* titrePanneau() const { return monTitrePanneau; }
    DCConteneurDePanneauxGlissants* conteneurPanneau() const { return monConteneurPanneau; }

    // Shows a new panel (the container slides it in as the mode says).
    void setPanneau(PanneauDetails* panneau, const QString& titre, std::shared_ptr<ItemPrisme> prisme);
    PanneauDetails* panneau() const { return monPanneau; }
    ItemPrisme* prisme() const { return monPrisme.get(); }
    void setPrisme(std::shared_ptr<ItemPrisme> prisme) { monPrisme = std::move(prisme); }
    void rafraichirAffichage();

    // ---- Previous and next
    void ajustePrecedentSuivant();
    ItemPrisme* prismePanneauDetailsPrecedent() const;
    ItemPrisme* prismePanneauDetailsSuivant() const;
    // Whether the menu item of the previous (next) panel can be chosen.
    bool peutAfficherPrecedent() const { return prismePanneauDetailsPrecedent() != nullptr; }
    bool peutAfficherSuivant() const { return prismePanneauDetailsSuivant() != nullptr; }
    void afficherPanneauDetailsPrecedent();
    void afficherPanneauDetailsSuivant();
    int modeDeChangementDePanneau() const { return monModeDeChangementDePanneau; }
    // The buttons follow the window's activation (what drawing does on the platform).
    void ajusteBoutonsFenetreActive();

    // ---- Languages
    // `afficher` shows the toggle (when both languages are offered) on `langue`.
    void ajusteBoutonsLangue(bool afficher, eLangue langue);
    void toggleLangue(int langue);
    void langueAChange();
    DCBasculeLangue* basculeLangue() const { return maBasculeLangue; }
    QWidget* conteneurBoutonsLangue() const { return monConteneurBoutonsLangue; }
    bool boutonLangueEstAffiche() const { return monBoutonLangueEstAffiche; }
    int distanceVertABoutonsLangue() const { return maDistanceVertABoutonsLangue; }
    // The language the toggle chose last (the interface language until then).
    eLangue langueChoisie() const { return maLangueChoisie; }
    static eLangue langueInterface();

    // ---- Sliding panel
    void panneauEstAffichay() override;

signals:
    // The back button.
    void retourDemande();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    bool event(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    ItemPrisme* voisinAvecPanneau(bool suivant) const;
    void afficheVoisin(bool suivant);

    QPointer<DCConteneurDePanneauxGlissants> monConteneurPanneau;
    QWidget* maVueTitre;
    QToolButton* monBoutonPrecedent;
    QToolButton* monBoutonSuivant;
    QToolButton* monBoutonRetour;
    QToolButton* monBoutonPrisme;
    PanneauxDetails* mesPanneauxDetails = nullptr;
    QPointer<ArborescenceDesPrismes> monArbrePrisme;
    QLabel* monTitrePanneau;
    PanneauDetails* monPanneau = nullptr;
    std::shared_ptr<ItemPrisme> monPrisme;
    int monModeDeChangementDePanneau = kSansAnimation;
    bool monBoutonLangueEstAffiche = false;
    CtrlCorrecteurImpl* monCtrlCorr = nullptr;
    QWidget* monConteneurBoutonsLangue;
    DCBasculeLangue* maBasculeLangue;
    int maDistanceVertABoutonsLangue = kDistanceBoutonsLangueCaches;
    eLangue maLangueChoisie;
    bool monPrecedentPossible = false;
    bool monSuivantPossible = false;
};

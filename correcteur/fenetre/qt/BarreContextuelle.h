#pragma once

// BarreContextuelle: the bar along the top of the corrector's text. On its left, the document line
// (the kind of document, with the name and icon of the program that holds it) or, for the check of a
// mail before it goes, the mail-check bar with its logo and its two commands. In its centre, the
// statistics field (the name of the prism shown and the shares of French and English, a language not
// corrected struck through), the language menu, the two quick-settings buttons (usage and
// typography), whose face is a copy of their checked item, and the two buttons that correct or undo
// all typography at once.
//
// What it shows is decided by ContenuBarreContextuelle and the controller; the bar applies it. The
// corrector window makes it and hands it its controller; afterwards the controller drives it through
// the window. It does not own its controller; its commands do nothing while it has none.
//
// Quick-settings items carry their tag in their data (2 to 6 presets, 99 and 100 open the settings,
// 101 the alerts item, 102 an item that never stands on its button). Items are validated just before
// their menu shows; a chosen item's command runs on the next turn of the event loop, once its menu has
// closed.
//
// Main thread only.

#include "correcteur/controle/ContenuBarreContextuelle.h"
#include "fondrel/UniChaine.h"
#include "vitrane/noyau/ImageCommune.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <cstdint>

class CtrlCorrecteurImpl;
class DCBoutonTexteYosemite;
class FenCorrecteurCocoa;
class QAction;
class QLabel;
class QMenu;
class QToolButton;

class BarreContextuelle : public QFrame {
    Q_OBJECT

public:
    // What a menu item does, as the validation tells items apart.
    enum eAction {
        kActionAucune,
        kActionCmdMenuReglages,
        kActionToutCorrigerTypo,
        kActionToutDecorrigerTypo,
        kActionCorrigerToutesLesLangues,
        kActionCorrigerFrancais,
        kActionCorrigerAnglais,
    };

    explicit BarreContextuelle(QWidget* parent = nullptr);
    ~BarreContextuelle() override;

    // The text that stands on the usage button while the alerts are hidden.
    static const QString& TexteAlertesMasquees();

    // ---- Accessors
    CtrlCorrecteurImpl* ctrlCorrecteur() const { return monCtrlCorr; }
    void setCtrlCorrecteur(CtrlCorrecteurImpl* controleur) { monCtrlCorr = controleur; }
    FenCorrecteurCocoa* fenCorrecteur() const { return maFenCorrecteur; }
    void setFenCorrecteur(FenCorrecteurCocoa* fenetre);
    const QString& nomFiltreCourant() const { return monNomFiltreCourant; }
    // Then the statistics field is composed again.
    void setNomFiltreCourant(const QString& nom);
    std::uint64_t commandesActives() const { return mesCommandesActives; }
    // Then the quick-settings buttons are adjusted.
    void setCommandesActives(std::uint64_t commandes);
    std::uint16_t choixReglages() const { return mesChoixReglages; }
    bool reglRapideAlertes() const { return monReglRapideAlertes; }

    // ---- Driven by the controller through the window
    void ajusteInfosTexteur();
    // The document line for a program's name and icon (no icon: the line stands against the edge).
    void afficheInfosTexteur(const UniChaine& nomApplication, const ImageCommune& icone);
    void ajusteChampsLangue();
    void ajusteChampsStatistiques();
    void afficherBarreQuilOups(bool afficher);
    void ajusteBoutonsReglRapide();
    // The presets that match the settings, bit n for the item with tag n.
    void setChoixReglages(std::uint16_t choix);
    // Reads the alerts quick setting again.
    void setReglRapideAlertes();
    void validerMenusReglages();

    // ---- Menus
    // Sets an item's state, title and enabling by its action; the answer is whether it is enabled.
    bool validateMenuItem(QAction* element);
    // A menu closed: the face of its quick-settings button follows its checked item.
    void menuDidClose(QMenu* menu);
    // The language choices, the current one checked; shown at `emetteur` when it is given.
    QMenu* creeMenuLangue(QWidget* parent);
    void afficherMenuLangue(QWidget* emetteur);
    // Marks the language items of the language button's menu for the languages to correct.
    void menuNeedsUpdate(QMenu* menu);

    // ---- Commands
    void corrigerToutesLesLangues();
    void corrigerFrancais();
    void corrigerAnglais();
    void cmdMenuReglages(QAction* element);
    void envoyerCourriel();
    void retourAuTexteur();
    void toutCorrigerTypo();
    void toutDecorrigerTypo();

    // ---- Parts of the bar (for the window and the tests)
    QToolButton* boutonUsage() const { return monBoutonUsage; }
    QToolButton* boutonTypographie() const { return monBoutonTypographie; }
    QToolButton* boutonMenuLangue() const { return monBoutonMenuLangue; }
    DCBoutonTexteYosemite* boutonToutCorriger() const { return monBoutonToutCorriger; }
    DCBoutonTexteYosemite* boutonToutRetablir() const { return monBoutonToutRetablir; }
    QLabel* champStats() const { return monChampStats; }
    QLabel* champNomTexteur() const { return monChampNomTexteur; }
    QLabel* iconeTexteur() const { return monIconeTexteur; }
    QLabel* logoQuilOups() const { return monLogoQuilOups; }
    QWidget* barreQuilOups() const { return maBarreQuilOups; }
    QWidget* barreInfosTexteur() const { return maBarreInfosTexteur; }
    QWidget* ongletsCentre() const { return mesOngletsCentre; }
    QMenu* menuUsage() const { return monMenuUsage; }
    QMenu* menuTypographie() const { return monMenuTypographie; }
    // The texts shown, as composed.
    const TexteAttribue& DonneTexteStatistiques() const { return monTexteStatistiques; }
    const TexteAttribue& DonneTexteNomTexteur() const { return monTexteNomTexteur; }
    // The item that stands on a quick-settings button (null: none).
    QAction* DonneElementSelectionne(const QToolButton* bouton) const;
    // Priority of the typography button's trailing constraint (748 or 999).
    int DonnePrioriteFinTypographie() const { return maPrioriteFinTypographie; }

private:
    QWidget* CreeCentre();
    void RemplisMenuUsage();
    void RemplisMenuTypographie();
    QAction* AjouteElementReglage(QMenu* menu, const QString& titre, int tag, const QString& bulle);
    // Adds the three language items, in the interface language's order.
    void AjouteChoixLangues(QMenu* menu);
    void ExecuteCmdMenuReglages(int tag);
    void MetsFace(QToolButton* bouton, QAction* selection, const QString& titre);

    CtrlCorrecteurImpl* monCtrlCorr = nullptr;
    QPointer<FenCorrecteurCocoa> maFenCorrecteur;
    std::uint16_t mesChoixReglages = 0;
    bool monReglRapideAlertes = false;
    QString monNomFiltreCourant;
    std::uint64_t mesCommandesActives = 0;
    // The share texts of French and English (empty until the first ajusteChampsLangue).
    UniChaine mesStatistiques[2];
    TexteAttribue monTexteStatistiques;
    TexteAttribue monTexteNomTexteur;
    int maPrioriteFinTypographie = 999;

    QWidget* monConteneurGauche;
    QWidget* maBarreInfosTexteur;
    QLabel* monIconeTexteur;
    QLabel* monChampNomTexteur;
    QWidget* maBarreQuilOups;
    QLabel* monLogoQuilOups;
    QLabel* monChampStats;
    QWidget* mesOngletsCentre;
    QToolButton* monBoutonMenuLangue;
    QToolButton* monBoutonUsage;
    QToolButton* monBoutonTypographie;
    DCBoutonTexteYosemite* monBoutonToutCorriger;
    DCBoutonTexteYosemite* monBoutonToutRetablir;
    QMenu* monMenuLangue;
    QMenu* monMenuUsage;
    QMenu* monMenuTypographie;
    QPointer<QAction> monSelectionUsage;
    QPointer<QAction> monSelectionTypographie;
};

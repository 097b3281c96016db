#pragma once

// FenPreferences: the settings window. A modal dialog with the list of sections and panels on the left,
// the panel being edited on the right, OK and Annuler. The user edits a private copy of the active
// settings; nothing reaches them before OK, which validates the shown panel and applies the copy
// through the OK road (ValideEtAppliqueReglages). Annuler drops the copy: each opening starts from a
// fresh one.
//
// One shared window for the program (donneFenPartagee); tests make their own. Main thread only.

#include "fondation/qt/AttrStringPourTexteBalisee.h"
#include "preferences/ContexteInterfacePreferences.h"

#include <QDialog>

#include <memory>

class ListePanneauPreferenceViewController;
class QPushButton;

class FenPreferences : public QDialog, public ContexteInterfacePreferences {
    Q_OBJECT
public:
    explicit FenPreferences(QWidget* parent = nullptr);
    ~FenPreferences() override;

    // The program's window, made on first use.
    static FenPreferences* donneFenPartagee();
    // Deletes the shared window (at quit).
    static void oublieFenPartagee();

    // ---- Settings context
    Reglage* panneau() const override { return monPanneau; }
    void setPanneau(Reglage* panneau) override { monPanneau = panneau; }
    // The edited copy, made from the active settings on first access.
    ReglagesQuillane* reglages() const override { return reglagesLocaux(); }
    Reglages* racine() const override;
    eLangue languePreferee() const override { return maLanguePreferee; }
    void setLanguePreferee(eLangue langue) override { maLanguePreferee = langue; }
    PanneauxMaison* panneauxMaison() override { return &mesPanneauxMaison; }
    bool validerChangements() override;
    QWidget* window() const override { return const_cast<FenPreferences*>(this); }
    bool estContextuel() const override { return false; }

    ReglagesQuillane* reglagesLocaux() const;
    // Drops the edited copy and builds the list again (the first panel, or the one chosen next).
    void raz();
    // Shows the panel of a node of the active settings (a language page: its panel, that language
    // first); a node found nowhere changes nothing.
    void afficherPanneau(Reglage* noeud);
    // Builds everything again on the panel shown before.
    void reafficherPanneau();

    void boutonOK();
    void boutonAnnuler() { fermerAvecBoutonCancel(true); }
    void fermerAvecBoutonCancel(bool annuler);
    // Escape and the window's close box cancel.
    void reject() override { fermerAvecBoutonCancel(true); }

    // ---- The hooks of the window's tagged texts (tooltips and labels of its panes): the small
    // interface font, bold or italic as tagged (Qt slants a face that has no italic itself); no links.
    static TexteAttribue genereSegment(const UniChaine& texte, bool gras, bool petit, bool italique);
    static bool veutPetitApresMotPrincipalAvecAjout(const UniChaine&) { return false; }
    // Those hooks, as AttrStringPourTexteBalisee takes them.
    static const GenerateurTexteBalise& generateurTexteBalise();

    ListePanneauPreferenceViewController* listePanneauPreferenceVC() const { return maListe.get(); }
    QWidget* conteneurGauche() const { return monConteneurGauche; }
    QWidget* conteneurDroite() const { return monConteneurDroite; }
    QPushButton* boutonOKVue() const { return monBoutonOK; }
    QPushButton* boutonAnnulerVue() const { return monBoutonAnnuler; }

private:
    QWidget* monConteneurGauche = nullptr;
    QWidget* monConteneurDroite = nullptr;
    QPushButton* monBoutonOK = nullptr;
    QPushButton* monBoutonAnnuler = nullptr;
    PanneauxMaison mesPanneauxMaison;
    eLangue maLanguePreferee = kLangueIndefinie;
    std::unique_ptr<ListePanneauPreferenceViewController> maListe;
    mutable std::unique_ptr<ReglagesQuillane> mesReglagesLocaux;
    Reglage* monPanneau = nullptr;
};

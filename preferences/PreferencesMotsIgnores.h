#pragma once

// PreferencesMotsIgnores: the house pane "MotsIgnores" of the preferences window. It lists the words
// the user silenced in the corrector ("Ne plus signaler"), sorted by their text, shows the alert the
// corrector gave for the selected one, and lets the user reactivate some of them. Reactivation edits
// only the pane's list; OK hands the list to the engine's profile (the store the corrector reads) and
// the window adds flag 4 to the change mask, so that the open correctors report those words again.
// Annuler (nettoieReglage) forgets a pending reactivation.
//
// The rows hold copies of the silenced words: the profile's own objects live only until its list
// changes, which the corrector may do while the window is open.
//
// The alert is the bubble's XML turned into HTML by the bubble's style sheet, shown in a text browser
// that runs no script and reads nothing but the style sheet's folder.
//
// Main thread only.

#include "fondation/MotTuFenPref.h"
#include "lexivor/Profil.h"
#include "preferences/PanneauPreferencesMaison.h"

#include <QAbstractListModel>
#include <QListView>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class DetecteurMiseEnFenetre;

// The pane's root view: runs its callback each time it is placed in a window (and when it leaves it).
class VueAvecNotifications : public QWidget {
public:
    explicit VueAvecNotifications(QWidget* parent = nullptr);
    std::function<void()> callbackDidMoveToWindow() const;
    void setCallbackDidMoveToWindow(std::function<void()> rappel);

private:
    DetecteurMiseEnFenetre* monDetecteur;
};

// The alert's viewer: resources from one folder only, no link followed, nothing run.
class VisionneuseAlerteMotTu : public QTextBrowser {
public:
    explicit VisionneuseAlerteMotTu(QWidget* parent = nullptr);
    void MetsDossierDeBase(const QString& dossier);
    QVariant loadResource(int type, const QUrl& adresse) override;
    // Whether that address may be read: a file inside the base folder.
    bool EstPermise(const QUrl& adresse) const;

private:
    QString monDossier; // canonical, ending with "/"
};

// One row: a copy of the silenced word and the item over it.
struct LigneMotTu {
    std::unique_ptr<MotIgnore> mot;
    std::unique_ptr<MotTuFenPref> item;
};

class PreferencesMotsIgnores;

class ModeleMotsTus : public QAbstractListModel {
public:
    ModeleMotsTus(const PreferencesMotsIgnores& panneau, QObject* parent) : QAbstractListModel(parent), monPanneau(panneau) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void recharge() {
        beginResetModel();
        endResetModel();
    }

private:
    const PreferencesMotsIgnores& monPanneau;
};

class PreferencesMotsIgnores : public QObject, public PanneauPreferencesMaison {
public:
    PreferencesMotsIgnores();
    ~PreferencesMotsIgnores() override;
    static std::unique_ptr<PanneauPreferencesMaison> preferencesMotsIgnores();

    // ---- House pane
    // Hands the list to the profile when a reactivation is pending; always true.
    bool sauvegarderPreferences() override;
    QWidget* view() override;
    bool motsTusOntChangay() const override { return monChangement; }
    // The window closed: a pending reactivation is dropped and the list is the profile's again.
    void nettoieReglage() override;

    // ---- Data and actions
    // The profile's silenced words again (a pending reactivation is lost).
    void rafraichisDonnees();
    // The alert of the selected word (one word selected; otherwise an empty one).
    void afficheAlerteMotTu();
    // The selected rows go from the list.
    void cliqueReactiverMotsTus();
    // Selects those rows of the list (tests and the view).
    void selectionne(const std::vector<int>& lignes);

    // ---- State and views
    const std::vector<LigneMotTu>& listeMotsTus() const { return mesLignes; }
    std::vector<int> lignesChoisies() const;
    // The HTML last loaded into the viewer.
    const QString& htmlAlerte() const { return monHTML; }
    VueAvecNotifications* vueNotification() const { return maVue; }
    QListView* tableMotsIgnores() const { return maTable; }
    VisionneuseAlerteMotTu* webViewAlertes() const { return monVisionneur; }
    QPushButton* boutonReactiver() const { return monBouton; }

    // The XML of a row's alert: the bubble the corrector kept, or for a word silenced before it was
    // kept, one made of its alert title (its text escaped).
    static UniChaine DonneXMLAlerte(const LigneMotTu& ligne);
    // The page of an alert's XML: the bubble's style sheet applied, inside the viewer's frame.
    static QString DonneHTMLAlerte(const UniChaine& xml);

private:
    void vueDeplacee();
    void rafraichisBouton();

    std::vector<LigneMotTu> mesLignes; // sorted by their text
    bool monChangement = false;
    ModeleMotsTus* monModele;
    QString monHTML;
    QPointer<VueAvecNotifications> maVue;
    QPointer<QListView> maTable;
    QPointer<VisionneuseAlerteMotTu> monVisionneur;
    QPointer<QPushButton> monBouton;
};

// Registers the pane under "MotsIgnores" in the house panes' factory (once, at start-up).
void EnregistrePanneauMotsIgnores();

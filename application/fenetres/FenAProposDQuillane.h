#pragma once

// The about window: logo, version (three forms, switched by a click), copyright, a link to the legal
// notice, and one of three panes: the maker's contact details, the scrolling credits and the summary of
// the modules. The window has no frame and is moved by dragging it.

#include "application/fenetres/AdressesWeb.h"
#include "application/fenetres/DescriptionsModules.h"

#include <QTextDocument>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

// A frameless window that the user drags by its background; its top never goes above the top of the
// screen. Ctrl+W and Escape close it.
class FenTransparente : public QWidget {
    Q_OBJECT
public:
    explicit FenTransparente(QWidget* parent = nullptr);

    // Where the window goes when the mouse is at `souris` (global), the press having been at
    // `initialLocation` from the window's origin, on a screen whose top is `hautEcran`.
    static QPoint DonneOrigineDeplacee(QPoint souris, QPoint initialLocation, int hautEcran);

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;

private:
    QPoint initialLocation;
};

// The credits: an HTML page drawn at a vertical position that may lie above or below the page, so
// that the text comes up from under the pane and starts again once it has gone by.
class VueGenerique : public QWidget {
    Q_OBJECT
public:
    explicit VueGenerique(QWidget* parent = nullptr);

    void ChargeHtml(const QString& html);
    bool EstVide() const { return monDocument.isEmpty(); }
    // The top of the page two thirds down the pane.
    void PlaceAuDebut();
    // One step every 20 ms, 0.8 point each, until Arrete. One chain at a time.
    void AnimeGenerique();
    void Arrete();
    bool EstAnimee() const { return monMinuteur.isActive(); }
    // Moves by `distance`; past the end the page starts again from below the pane, before its start
    // it goes to its end.
    void DefileGenerique(double distance);
    double DonnePosition() const { return maPosition; }
    double DonneHauteurPage() const { return monDocument.size().height(); }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;

private:
    QTextDocument monDocument;
    QTimer monMinuteur;
    double maPosition = 0; // y of the visible rectangle within the page
};

class FenAProposDQuillane : public FenTransparente {
    Q_OBJECT
public:
    enum eVue : int { kVueCoordonnees = 0, kVueGenerique = 1, kVueInstallations = 2 };

    FenAProposDQuillane(const EtatModulesLexivor& etat, UniChaine cheminMentionsLegales,
                        QWidget* parent = nullptr);
    ~FenAProposDQuillane() override;

    // The shared window, made on the first call with the engine's state of that time.
    static FenAProposDQuillane* DonneFenPartagee(const EtatModulesLexivor& etat,
                                                 const UniChaine& cheminMentionsLegales);
    static void DetruisFenPartagee();

    // 0 short version, 1 release number, 2 full version; a click moves to the next form.
    int DonneEtatBoutonVersion() const { return monEtatBoutonVersion; }
    QString DonneTexteBoutonVersion() const;
    void CliqueVersion();
    int Etat() const;
    void CliqueBouton(int segment);
    void AfficheCoordonnees();
    void AfficheGenerique();
    void AfficheInstallations();
    // "LogoQ9_FR_versionBL" or "LogoQ9_EN_versionBL".
    static QString DonneNomImageLogoQuillane();
    void OuvreSiteTolvane();

    VueGenerique* DonneGenerique() const { return webViewGenerique; }
    static void MetsLanceurURL(LanceurURL lanceur);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void AjusteTitreBoutonVersion();
    void ChargeFichierHTML(const UniChaine& nom);
    void AfficheVue(int vue);

    CtrlModulesQuillane ctrlModules;
    UniChaine monCheminMentionsLegales;
    int monEtatBoutonVersion = 0;
    QLabel* logoQuillane = nullptr;
    QLabel* imageTexte = nullptr;
    QPushButton* version = nullptr;
    QLabel* copyright = nullptr;
    QLabel* mentionsLegales = nullptr;
    QTabBar* boutonVue = nullptr;
    QStackedWidget* vues = nullptr;
    QLabel* coordonnees = nullptr;
    VueGenerique* webViewGenerique = nullptr;
    QLabel* installations = nullptr;
};

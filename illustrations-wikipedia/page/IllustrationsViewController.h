#pragma once

// IllustrationsViewController: the illustrated dictionary's page in the dictionaries window. It shows
// the word's illustrations in two modes on a stack: the thumbnails (a DCCollectionView of
// VignetteCollectionItem, under a header naming the page and over a credit line) and one screen
// (EcranVisuel) with its title bar: previous and next buttons, the title, the display-mode pop-up tied
// to the screen's mode, the button back to the thumbnails and the logo.
//
// It keeps the page controller (CtrlIllustrations) in step with what the user selects, gives it the
// selected label's text as the page's selection, builds the screen's contextual menu (lookups of the
// selection in the definitions and the illustrated dictionary, the window's own page items), fills and
// restores its part of the navigation states, exports the screen as a JPEG picture and prints.
//
// Made by the page views' factory under the class name "IllustrationsViewController"
// (EnregistrePageIllustrations); Return or Space toggles the mode (QuicklookIllustrations).
// Main thread only.

#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "illustrations-wikipedia/visuel/EcranVisuel.h"
#include "illustrations-wikipedia/visuel/Vignettes.h"
#include "vitrane/DCCollectionView.h"

#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

class CtrlIllustrations;
class CouleurFondView;
class IllustrationsViewController;
class QComboBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

// The page's own view: it relays the keyboard to the page. Space and Return toggle the mode, Tab and
// Shift+Tab move the focus; any other key goes on to the window.
class QuicklookIllustrations : public QWidget {
    Q_OBJECT
public:
    explicit QuicklookIllustrations(IllustrationsViewController* page, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    IllustrationsViewController* monTab;
};

// A rounded button filled with a translucent green gradient, its title white.
class ColoredRecessedButtonCell : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

class IllustrationsViewController : public OuvrageViewController,
                                    public IFenIllustrations,
                                    public DCCollectionViewDelegate,
                                    public IEcranVisuelDelegue {
    Q_OBJECT
public:
    // Over the shared picture data (null: no thumbnail, no screen).
    explicit IllustrationsViewController(const visuel::DonneesVisuelFormatQuillane* donnees =
                                             visuel::DonneesVisuelFormatQuillane::PreteInstance());
    ~IllustrationsViewController() override;

    // ---- The window's calls (IOuvrageView)
    void afficheToi(CtrlDictionnaires* ctrl) override;
    void remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    void retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override;
    std::optional<CtrlDictionnaires*> monOuvrage() override;
    // The screen in screen mode, the thumbnails otherwise.
    QWidget* initialFirstResponder() const;
    std::uint32_t ecranAffichay() const;
    // The y origin of the thumbnails' visible part; a stored one is restored by the next afficheToi.
    double positionDefilement() const;
    void prendsPositionDefilement(double y);
    // Prints natively: the screen (screen mode) or every thumbnail.
    void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) override;
    bool EstEnTrainDeCharger() const override { return false; }

    // ---- Actions (a sender of null: the program's own call, no history archived)
    void afficherVueVignettes(QObject* emetteur);
    void afficherVueEcran(QObject* emetteur);
    void afficherEcranAvecVignetteSelectionnee(QObject* emetteur);
    void afficherEcranPrecedent(QObject* emetteur);
    void afficherEcranSuivant(QObject* emetteur);
    void navigationEcrans(int segment);
    void quicklookIllustration();
    void _afficherEtiquette(QAction* item);
    bool estModeVignettes() const;
    bool estModeEcran() const;
    void setTitreEcran(const UniChaine& titre);
    UniChaine titreEcran() const;
    UniChaine titrePourHistorique() const;
    UniChaine titreVignettes() const;
    // The logo for the screen, or its printing variant.
    QPixmap donneLogo() const;
    void selectionneIndex(int index, VignetteCollectionItem* item);
    void setSelectedVignette(int index);
    int selectedVignette() const { return maVignetteSelectionnee; }
    void setSelectedEtiquette(std::uint32_t etiquette);
    std::uint32_t selectedEtiquette() const { return monEtiquetteSelectionnee; }
    // Export: the file chosen, then exporteVers. Enabled in screen mode only.
    void exporter();
    // The screen drawn at 800 × 550 into a JPEG of quality 100, written atomically; a failure is
    // reported with an alert and leaves no file. True when written.
    bool exporteVers(const QString& chemin);
    void print();
    // Whether the window's menu item of that action is enabled ("printFenetre", "exporter",
    // "motCliquePourDef"; any other is disabled).
    bool validateMenuItem(const QString& action) const;
    // The window's print command: this page prints and enables it itself.
    bool ExecuteCommandePage(eCommandePage commande) override;
    std::optional<bool> ValideCommandePage(eCommandePage commande) override;
    bool validateToolbarItem(const QString& action) const { return action == QLatin1String("print"); }
    bool pourImpression() const { return monPourImpression; }
    // Drawing for a printer: the page's print or the collection's.
    bool EnImpression() const;

    // ---- What thumbnails call (IFenIllustrations)
    void ajouterMenuItemAvecTitre(const UniChaine& titre, int indentation, std::uint32_t tag, VignetteCollectionItem* item,
                                  QMenu* menu) override;
    void ajouterMenuItemAvecTitre(const UniChaine& titre, int indentation, std::uint32_t tag, VignetteCollectionItem* item,
                                  QMenu* menu, std::uint32_t sousEtiquette) override;
    void afficherEtiquette(QAction* item) override;
    void sauvegarderEtiquettesSelectionnees() override;

    // ---- Collection delegate
    void collectionViewDoubleCliqueSurObjet(DCCollectionView* collection, QObject* objet) override;
    void collectionViewSelectionDidChange(DCCollectionView* collection) override;
    double collectionViewTailleEntete(DCCollectionView* collection) override;
    double collectionViewTaillePiedDePage(DCCollectionView* collection) override;
    void collectionViewDrawEntete(DCCollectionView* collection, QPainter& peintre, const QRectF& rect) override;
    void collectionViewDrawPiedDePage(DCCollectionView* collection, QPainter& peintre, const QRectF& rect) override;

    // ---- Screen delegate
    void ecranVisuelDidChangeSelection(EcranVisuel* ecran) override;
    void ecranVisuelDidChangeSelection(const UniChaine& texte) override;
    void afficherVueVignettes(EcranVisuel* ecran) override;

    // The screen's contextual menu, filled again each time it opens.
    void menuNeedsUpdate(QMenu* menu);

    // The header's title with the range that takes the emphasis (start, length 0 for none): the
    // title's characters from 25 (no result), 16 (one) or 17 (two or more) on, when it has more.
    static std::pair<int, int> PlageEmphase(int nombreResultats, int longueurTitre);

    // The views, for the window and the tests.
    QuicklookIllustrations* vue() const { return maVueRacine; }
    DCCollectionView* mesVignettes() const { return maCollection; }
    EcranVisuel* monEcranVisuel() const { return monEcran; }
    QComboBox* monBoutonModeAffichage() const { return monModeAffichage; }
    QToolButton* boutonPrecedent() const { return monPrecedent; }
    QToolButton* boutonSuivant() const { return monSuivant; }
    QLabel* monLogoVisuelEcran() const { return monLogo; }
    CtrlIllustrations* ouvrage() const { return monCtrl; }
    std::vector<VignetteCollectionItem*> vignettes() const;

    // How the export asks for the file (a window-modal save dialog by default); tests answer it.
    using ChoixFichier = std::function<QString(QWidget* parent, const QString& proposition)>;
    static void MetsChoixFichierExport(ChoixFichier choix);

signals:
    void modeChange(bool modeEcran);

private:
    void rafraichirVignettes();
    void ajusteInterface();
    void rafraichirLogo();
    void archiveEtat();
    void ActiveSegments();
    void Consulte(int type, const UniChaine& mot);
    void ImprimeEcran(QPrinter& imprimante, const QString& titre, bool& succes);

    const visuel::DonneesVisuelFormatQuillane* mesDonnees;
    QuicklookIllustrations* maVueRacine;
    QStackedWidget* mesPanneauxVisuel;
    QWidget* mesPanneauxTitre;
    CouleurFondView* maBarreNavigation;
    DCCollectionView* maCollection;
    EcranVisuel* monEcran;
    QLabel* monTitreEcran;
    QToolButton* monPrecedent;
    QToolButton* monSuivant;
    QComboBox* monModeAffichage;
    ColoredRecessedButtonCell* monBoutonVignettes;
    QLabel* monLogo;
    QMenu* monMenuEcran;
    std::vector<std::unique_ptr<VignetteCollectionItem>> mesItems;
    CtrlIllustrations* monCtrl = nullptr;
    int maVignetteSelectionnee = -1;
    std::uint32_t monEtiquetteSelectionnee = 0;
    QPointF maPositionDefilement{0, 0};
    bool monPourImpression = false;
    UniChaine monTitre;
};

// Registers the page with the page views' factory (class "IllustrationsViewController") and the
// thumbnails' printing with the application's printing. Calling it again changes nothing.
void EnregistrePageIllustrations();

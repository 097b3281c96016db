#pragma once

// ChampLexicalViewController: the page of the lexical field (type 14), over its controller
// (CtrlChampLexical). The words of the field show twice:
//  - in an outline (ChLexDataSource, ChLexDelegate) of senses, categories and words, with the filter
//    bar, options bar, count text and revealer the co-occurrences page shares (PageOutlineFiltree),
//    the definition of the selected word beside it (the secondary definitions controller);
//  - as a word cloud in a web view (the sheet ChampLexical.xsl lays it out at the web view's size),
//    in a small place under the definition or maximised over the page, with its sense and category
//    filters and the buttons of the cloud-navigation history.
//
// Layout: the search bar (monFondRecherche) over the body; in the body the main split view
// (splitPrincipal: the outline's pane, then the definition over the small cloud) and, over both,
// the place of the maximised cloud. The small cloud is 0.71 × its pane's width + 24 high, at most half
// the pane's height; the panes keep 275 and 170 points. Maximising moves the cloud's container into
// the maximised place and grows it from the small cloud's corner (an animation, 2 s with Shift); the
// web view is out of the hierarchy during the move and its page is made again at the new size.
//
// Cloud refreshes are coalesced: afficheNuage_ asks for one at the next turn of the event loop.
//
// Main thread only.

#include "dictionnaires/fenetre/pages/PageOutlineFiltree.h"
#include "vitrane/DCHistoriqueBoutons.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QPointer>

#include <memory>
#include <vector>

class ChLexDataSource;
class ChLexDelegate;
class CtrlChampLexical;
class DCToolbarTronqueeAvecMenu;
class IDefautsUtilisateur;
class LigneDOV;
class QComboBox;
class QPropertyAnimation;
class QRect;
class QSplitter;
class QTimer;
class SensChLex;

class ChampLexicalViewController : public PageOutlineFiltree, public DCHistoriqueBoutonsDelegate {
    Q_OBJECT
public:
    static constexpr const char* kClasse = "ChampLexicalViewController";
    // The user default of the outline pane's share of the split view, kept when the cloud maximises.
    static constexpr const char16_t* kClePositionDivider = u"kClePositionDividerPrincipalChampLexical";
    static constexpr int kLargeurMinPremierPanneau = 275;
    static constexpr int kLargeurMinDernierPanneau = 170;
    static constexpr double kRapportHauteurNuage = 0.71;
    static constexpr int kHauteurSupNuage = 24;
    static constexpr int kHauteurBarreFiltres = 32;
    static constexpr double kRapportZoomDefinition = kRapportZoomPanneauSecondaire;
    static constexpr int kDureeAnimationMs = 250;
    static constexpr int kDureeAnimationLenteMs = 2000;

    explicit ChampLexicalViewController(QWidget* parent = nullptr);
    ~ChampLexicalViewController() override;
    static std::unique_ptr<IVuePage> Cree(QWidget* parent);
    // The user defaults the divider's share goes to (the application's when none is set).
    static void MetsDefautsUtilisateur(IDefautsUtilisateur* defauts);

    // ---- IOuvrageView
    // The outline's own menu becomes the window's menu of its lists.
    void setCtrlFen(FenDictionnairesCocoa* fenetre) override;
    std::optional<CtrlDictionnaires*> monOuvrage() override;
    CtrlChampLexical* controleur() const { return monCtrl; }
    // Null: true and nothing changes; the controller held: false; another: kept, true.
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override;
    void prendsCtrlDefSecondaire(CtrlDictionnaires* ctrl) override { monCtrlDefSecondaire = ctrl; }
    void afficheToi(CtrlDictionnaires* ctrl) override;
    void remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    void retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    std::vector<int> ouvragesPourMenuContextuel() override { return {14, 17}; }
    void MetsFacteurTexte(double facteur) override;
    IClientBarreRecherche* clientRecherche() override;
    // The print command, with the print dialog: without result, the window printed without content;
    // else the outline (its pane opened for the print when collapsed), then printOperationDidRun as
    // the print's end callback.
    void print();
    // The window's commands this page takes part in.
    bool ExecuteCommandePage(eCommandePage commande) override;
    // The same on a ready printer (nothing without result); `fin` after the call.
    void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) override;
    void printOperationDidRun(bool succes, bool panneauReplie);
    // The outline pane's width during the last print.
    int largeurPanneauImprime() const { return maLargeurPanneauImprime; }

    // ---- Outline side
    // Every row again from the controller's results; without results, none (an empty root): the rows
    // would point into results the controller has deleted.
    void afficheListe(bool selectionParDefaut);
    void selectionDeDefaut();
    void afficheTitre(const UniChaine& titre);
    const TexteAttribue& titreAffiche() const { return monTitre; }
    void afficheDocumentDef(const UniChaine& xml);
    void selectionAChange();
    void prendsSelectionListe();
    void synchroniseSelectionAvecOuvrage();
    // `alt`: the Alt (Option) key was down.
    void doubleCliqueLigne(bool alt);
    QMenu* menuPourItem(LigneDOV* item);

    // ---- Cloud side
    void afficheNuage_();
    void afficheNuage();
    bool webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) override;
    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    void afficherNuageMaximisay(bool maximise, bool anime);
    bool peutAfficherBarreFiltres() const;
    void ajusteBarresNuage();
    void remplisFiltresNuage();
    void remplisFiltresSens();
    // The bar holds the category filter alone when the sense filter is hidden.
    void metsBoutonsBarreFiltres();
    void changerFiltreCategorie();
    void changerFiltreSens();
    void selectionneLeSens(const SensChLex* sens, bool aussiListe);
    void selectionneSensALIndex(int index, bool aussiListe);
    void ajusteHistoriqueNavigationNuage();
    void historiqueBoutonSelectionAChangay(DCHistoriqueBoutons* boutons) override;

    // ---- Views (tests and pictures)
    QWidget* vuePage() const { return maVue; }
    QSplitter* splitPrincipal() const { return monSplitPrincipal; }
    ChLexDataSource* monDataSource() const { return maSource; }
    ChLexDelegate* monDelegate() const { return monDelegue; }
    QuilWebView* monWebView() const { return maVueNuage; }
    QuilWebView* monWVDef() const { return maVueDef; }
    QWidget* conteneurNuage() const { return monConteneurNuage; }
    QWidget* conteneurNuageMinimisay() const { return maPlaceMinimisee; }
    QWidget* conteneurNuageMaximisay() const { return maPlaceMaximisee; }
    QComboBox* filtreSens() const { return monFiltreSens; }
    QComboBox* filtreCategorieNuage() const { return monFiltreCategorie; }
    DCToolbarTronqueeAvecMenu* barreFiltres() const { return maBarreFiltres; }
    DCHistoriqueBoutons* historiqueBoutons() const { return mesBoutonsHistorique; }
    bool nuageMaximisay() const { return monNuageMaximisay; }
    const std::vector<std::int64_t>& historiqueAffichee() const { return monHistoriqueAffichee; }
    // The animation of the last maximising or restoring move (null once over or without animation).
    QPropertyAnimation* animationNuage() const;
    // How many times the cloud's page was asked of the controller.
    int nombreAffichagesNuage() const { return monNombreAffichagesNuage; }

signals:
    // "QuilDicoRafraichirFenetreNotification": the cloud changed between its two places.
    void rafraichirFenetre();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    ChampLexicalViewController(ChLexDataSource* source, ChLexDelegate* delegue, QWidget* parent);
    void ConstruisVues(QWidget* parent);
    void ConstruisVolet(QWidget* volet);
    void ConstruisNuage();
    void AjusteHauteurNuageMinimise();
    void PlaceConteneurNuage();
    void insererWebViewNuage(QuilWebView* webView, QWidget* conteneur);
    void TermineDeplacementNuage(bool maximise);
    // Moves the cloud's container to `arrivee` over `duree` ms, then `fin`.
    void Anime(const QRect& arrivee, int duree, const std::function<void()>& fin);
    // Opens a collapsed outline pane and shows the split view of a maximised cloud; whether the pane
    // was collapsed.
    bool PrepareImpression();
    // The state's sense of origin, with the outline.
    void SelectionneSensDuMot(const InterfaceAnalex_MotResultat* mot, bool aussiListe);
    void EnregistrePositionDivider();
    void RetablisPositionDivider();

    CtrlChampLexical* monCtrl = nullptr;
    CtrlDictionnaires* monCtrlDefSecondaire = nullptr;
    bool jeRetablisUnEtat = false;
    bool monNuageMaximisay = false;
    std::vector<std::int64_t> monHistoriqueAffichee;
    int monNombreAffichagesNuage = 0;

    // Views (children of maVue); the data source and the delegate are children of the page.
    ChLexDataSource* maSource;
    ChLexDelegate* monDelegue;
    TexteAttribue monTitre;
    QWidget* monCorps = nullptr;
    QSplitter* monSplitPrincipal = nullptr;
    QWidget* monPremierPanneau = nullptr;
    QWidget* monDernierPanneau = nullptr;
    QuilWebView* maVueDef = nullptr;
    QWidget* maPlaceMinimisee = nullptr;
    QWidget* maPlaceMaximisee = nullptr;
    QWidget* monConteneurNuage = nullptr;
    QuilWebView* maVueNuage = nullptr;
    DCToolbarTronqueeAvecMenu* maBarreFiltres = nullptr;
    QComboBox* monFiltreSens = nullptr;
    QComboBox* monFiltreCategorie = nullptr;
    DCHistoriqueBoutons* mesBoutonsHistorique = nullptr;
    QTimer* monMinuteurNuage = nullptr;
    QPointer<QObject> monAnimation;
    bool monDeplacementEnCours = false;
    int maLargeurPanneauImprime = -1;
};

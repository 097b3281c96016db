#pragma once

// The personal-dictionaries window in Qt: FenDicoPersoImpl, the window object the controller drives
// (FenDicoPersoAbs); FenDicoPersoCocoa, its window controller (the toolbar and text size of the module
// windows), which builds a splitter of three panes (list of dictionaries, list of words, word-editing
// panel) and owns the file dialogs, the add-words dialog and the import result sheet; FenetreDicoPerso,
// its window, which ends the spelling entry before a click elsewhere.
//
// The window object is made once per process (FenDicoPersoAbs::Global, through the creation function
// EnregistreFenetreDicoPerso installs) and deleted once, by DetruisGlobal: its controller first, while
// the list of words still holds the rows it hands back, then the window.

#include "application/modules/FenDicoPersoAbs.h"
#include "dicoperso/VuesListesDicoPerso.h"
#include "fondation/qt/QuilFenModule.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/UniChaine.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CtrlDicoPerso;
class CtrlFenetreDicoPerso;
class FenDicoPersoCocoa;
class ImportationDicoPersoVC;
class ListeDicoPersoVC;
class ListeMotVC;
class PanneauEditionVC;
class QSplitter;

// User defaults of the window.
inline constexpr char kCleFacteurEchelleDicoPerso[] = "facteurEchelleDicoPerso";
inline constexpr char kCleAfficherColonneDicos[] = "dicoPersoAfficherColonneDicos";

// The corrector's words of an add-words request, carried by value.
struct WrapperListeMots {
    std::vector<rdico::MotPourAjoutDuCorrecteur> listeMots;
};

// What an add-words request adds once a dictionary is chosen: one spelling, or a list of words.
struct ContexteAjoutMots {
    std::optional<UniChaine> mot;
    std::optional<WrapperListeMots> mots;
};

// The choice of the dialog when several dictionaries may receive words: the index of the target, or
// nothing when the user cancelled. Replaceable by tests, which answer without a modal loop.
using ChoixDicoCible = std::function<std::optional<std::size_t>(
    QWidget* parent, const UniChaine& message, const std::vector<std::pair<UniChaine, unsigned char>>& cibles)>;
void MetsChoixDicoCible(ChoixDicoCible choix);

// Which files the import dialog offers: folders, plain text, XML, and the older personal dictionaries.
bool EstFichierImportable(const UniChemin& chemin);

class FenetreDicoPerso : public QuilFenModule {
    Q_OBJECT
public:
    FenetreDicoPerso();
    ~FenetreDicoPerso() override;
    void MetsControleur(FenDicoPersoCocoa* controleur) { monControleur = controleur; }

    QLineEdit* champGraphie() const { return monChampGraphie; }
    void MetsChampGraphie(QLineEdit* champ) { monChampGraphie = champ; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    FenDicoPersoCocoa* monControleur = nullptr;
    QPointer<QLineEdit> monChampGraphie;
};

class FenDicoPersoImpl;

class FenDicoPersoCocoa : public QuilZoomWindowController {
    Q_OBJECT
public:
    explicit FenDicoPersoCocoa(FenDicoPersoImpl& fenAbs);
    ~FenDicoPersoCocoa() override;

    FenetreDicoPerso* fenetre() const { return maFenetre; }
    FenDicoPersoImpl* fenAbs() const { return monFenAbs; }
    CtrlFenetreDicoPerso* ctrlFen() const { return monCtrlFen; }
    void setCtrlFen(CtrlFenetreDicoPerso* ctrl) { monCtrlFen = ctrl; }
    ListeDicoPersoVC* listeDico() const { return maListeDico; }
    ListeMotVC* listeMot() const { return maListeMot; }
    PanneauEditionVC* panneauEdition() const { return monPanneauEdition; }
    QSplitter* splitView() const { return monSplitView; }
    // Made on first use.
    ImportationDicoPersoVC* importationDicoPersoVC();
    double textSizeMultiplier() const { return monTextSizeMultiplier; }

    // Text size: the factor from the user defaults, then applied.
    void windowDidLoad();
    // After a zoom: the list of words takes the multiplier, the factor is written back.
    void appliqueTaille();
    // The list of dictionaries as the user left it, or as the controller wants it on a first use.
    void retablisFenetre();
    void afficherColonneDicos(bool afficher);
    bool colonneDicosRepliee() const;
    // The sidebar button of the list of words.
    void toggleListeDicos();

    void afficheDialogueAjoutDico();
    void afficheFenetreExportation();
    void afficheFenetreImportation();
    void afficheFenetreResultatImportation(const ResultatImportationDicoPerso& resultat);
    void afficheDialogueAjoutMotAvecContexte(const ContexteAjoutMots& contexte, long nombreMots);
    void ajouteMotsAvecContexte(const ContexteAjoutMots& contexte, unsigned char noDico);
    void appliqueFiltreSurMots(int filtre);
    // The Delete keys and the menu command: action 11 when enabled.
    void supprime();
    // Ctrl+Alt+Shift+D.
    void actualiseApresRaccourci();

    // Reveals a file in the desktop's file manager, else opens its folder.
    static void AfficheDansGestionnaire(const UniChemin& chemin);

private:
    void ConstruisRaccourcis();

    FenDicoPersoImpl* monFenAbs;
    FenetreDicoPerso* maFenetre;
    CtrlFenetreDicoPerso* monCtrlFen = nullptr;
    ListeDicoPersoVC* maListeDico = nullptr;
    ListeMotVC* maListeMot = nullptr;
    PanneauEditionVC* monPanneauEdition = nullptr;
    QSplitter* monSplitView = nullptr;
    ImportationDicoPersoVC* monImportation = nullptr;
    double monTextSizeMultiplier = 1.0;
};

class FenDicoPersoImpl : public FenDicoPersoAbs, public IFenetreListesDicoPerso {
public:
    // Over the process's engine; tests give theirs.
    FenDicoPersoImpl();
    explicit FenDicoPersoImpl(CtrlDicoPerso& moteur);
    ~FenDicoPersoImpl() override;

    FenDicoPersoCocoa* DonneCocoa() const { return monCocoa; }
    CtrlFenetreDicoPerso* DonneCtrlFen() const { return monCtrlFen; }

    // ---- FenModule
    void Affiche() override;
    void Ferme() override;
    bool EstFenetrePrincipale() const override;
    void AjustePolice() override {}
    void Rafraichis() override {}

    // ---- FenDicoPersoAbs
    void AfficheDialogueAjoutMot(const UniChaine& mot) override;
    void AfficheDialogueAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) override;
    void AfficheColonneDicos(bool afficher) override;
    bool ColonneDicosVisible(bool forcer) const override;
    void AfficheDialogueAjoutDico() override;
    void AfficheFenetreExportation() override;
    void AfficheFenetreImportation() override;
    void AfficheFenetreResultatImportation(const ResultatImportationDicoPerso& resultat) override;
    void AppliqueFiltreSurMots(int filtre) override;
    UniChaine DonneTexteSelectionne() const override;
    bool EstVisible() const override;
    void Quitte() override {}
    void AfficheDansFinder(const UniChemin& chemin) override;
    VueListeDicosAbs* DonneVueListeDicos() override;

    // ---- IFenetreListesDicoPerso
    void MetsSelectionDicos(std::vector<int> identifiants, bool forcer) override;
    void MetsSelectionMots(const std::vector<const ItemMot*>& rangees) override;
    void RendsItems(const std::vector<const ItemMot*>& rangees) override;
    bool EstActionActive(int code) const override { return FenDicoPersoAbs::EstActionActive(code); }
    // Code 9 also enables the add-word buttons of the list of words.
    void MetsActionActive(int code, bool active) override;

private:
    FenDicoPersoCocoa* monCocoa = nullptr;
    std::unique_ptr<FenetreDicoPerso> maFenetre;
    CtrlFenetreDicoPerso* monCtrlFen = nullptr;
};

// The window the application asks for is this one: installs its creation function.
void EnregistreFenetreDicoPerso();

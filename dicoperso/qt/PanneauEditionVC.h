#pragma once

// PanneauEditionVC: the word-editing panel of the personal-dictionaries window. An alert box over a
// scroll area whose document (PanneauEditionDocumentView) stacks five containers: the spelling row,
// the attribute buttons, the inflection panels, the definition and the bottom row. It builds what
// its logic (PanneauEditionImpl) asks for and turns each user action into a call of that logic.

#include "dicoperso/PanneauEditionAbs.h"
#include "vitrane/DCLayoutView.h"

#include <QLayout>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class CtrlFenetreDicoPerso;
class FenDicoPersoAbs;
class PanneauEditionVC;
class PanneauFlexionVC;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class PanneauEditionImpl : public PanneauEditionAbs {
public:
    explicit PanneauEditionImpl(PanneauEditionVC& vc) : monVC(&vc) {}
    void PreparePourActualisation() override;
    void TermineActualisation() override;
    void ActualiseGraphie() override;
    void ActualiseDefinition() override;
    void ActualiseLangue() override;
    void RemplisLesCategs(unsigned masque) override;
    void ActualiseCateg() override;
    void ActualiseCocheAnalyse(bool coche) override;
    void Desactive(bool desactive) override;
    void CacheTousLesControles(bool cache) override;
    void ActiveTousLesComposants(bool actif) override;
    void AfficheAlerte(const std::vector<DAlerteInfo>& messages) override;
    void CacheLesAlertes() override;
    void CacheMessageModificationsNonValides() override;
    void ActualiseIconeAlerte(unsigned char etat) override;
    void VidePanneauAttributs() override;
    void ConstruisBoutonRadio(const AttributPanneau& a, bool coche, bool sous, int parent) override;
    void ConstruisCaseACocher(const AttributPanneau& a, bool coche, bool sous, int parent) override;
    void ConstruisCaseACocherIndentee(const AttributPanneau& a, bool coche, int parent) override;
    void ConstruisSousSection(const UniChaine& titre, int indice) override;
    void ConstruisGroupeSeparateur(const UniChaine& titre, int indice) override;
    void FinalisePanneauAttributs() override;
    std::vector<int> DonneSortesPanneauFlexions(const Mot& mot) override;
    PanneauFlexionAbs* DonnePanneauFlexion(int sorte) override;

private:
    PanneauEditionVC* monVC;
};

// The scroll area's document: its height is the sum of its five containers'.
class PanneauEditionDocumentView : public QWidget {
public:
    using QWidget::QWidget;
};

// An attribute: a radio or check indicator with its label drawn as rich text; the whole row clicks.
class BoutonAttribut : public QWidget {
    Q_OBJECT
public:
    BoutonAttribut(const AttributPanneau& attribut, bool radio, QWidget* parent = nullptr);
    int trait() const { return monTrait; }
    bool estCoche() const;
    void setCoche(bool coche);
    QAbstractButton* indicateur() const { return monIndicateur; }
    QLabel* etiquette() const { return monEtiquette; }
signals:
    void clique();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int monTrait;
    QAbstractButton* monIndicateur;
    QLabel* monEtiquette;
};

// The root view (alert box over the editing area) and the attribute area are placed by the panel's own
// rules, as their layout delegate; the columns of buttons are linear stacks.
class PanneauEditionVC : public QWidget, public DCLayoutViewDelegate {
    Q_OBJECT
public:
    explicit PanneauEditionVC(QWidget* parent = nullptr);
    ~PanneauEditionVC() override;

    PanneauEditionAbs* donnePanneauEditionAbs() const { return monImpl.get(); }
    CtrlFenetreDicoPerso* ctrlFen() const { return monImpl->DonneCtrl(); }
    bool activationGlobale() const { return monActivationGlobale; }
    bool activationPanneaux() const { return monActivationPanneaux; }

    // The controls, for the window and the tests.
    QFrame* panneauAlerte() const { return monPanneauAlerte; }
    QLabel* alerteMessage() const { return monAlerteMessage; }
    QPushButton* alerteBouton() const { return monAlerteBouton; }
    QScrollArea* panneauEdition() const { return monPanneauEdition; }
    DCLayoutView* racine() const { return monRacine; }
    QWidget* conteneurGraphie() const { return monConteneurGraphie; }
    DCLayoutView* conteneurAttributs() const { return monConteneurAttributs; }
    DCLayoutView* conteneurAttributsPrincipaux() const { return monConteneurAttributsPrincipaux; }
    QWidget* conteneurFlexion() const { return monConteneurFlexion; }
    QWidget* conteneurDefinition() const { return monConteneurDefinition; }
    QWidget* conteneurAutres() const { return monConteneurAutres; }
    QLineEdit* graphie() const { return monGraphie; }
    QComboBox* categorie() const { return monCategorie; }
    QComboBox* boutonLangue() const { return monBoutonLangue; }
    QComboBox* boutonLangueDefinition() const { return monBoutonLangueDefinition; }
    QCheckBox* analyse() const { return monAnalyse; }
    QPlainTextEdit* definition() const { return monDefinition; }
    QLabel* alerte() const { return monAlerte; }
    BoutonAttribut* boutonAvecTrait(int trait) const;
    QWidget* panneauConteneurAvecTrait(int indice) const;
    PanneauFlexionVC* panneauFlexion(int sorte) const;

    // Layout of the root view, of the attribute area and of the titled groups' boxes.
    QSize tailleLayout(const DCLayoutView& vue) const override;
    QSize tailleMinimaleLayout(const DCLayoutView& vue) const override;
    void effectueLayout(DCLayoutView& vue, const QRect& cadre) override;
    void didLayout(DCLayoutView& vue) override;

    // The user's actions.
    void changeAttribut(BoutonAttribut* bouton);
    void accepterMorpho();
    void ajusteEtatActifTous();

private:
    friend class PanneauEditionImpl;
    void ConstruisLangues();
    void ajusteEtatActif(QWidget* controle);
    void ajusteEtatActifDefinition();
    BoutonAttribut* creeBouton(const AttributPanneau& a, bool coche, bool sous, int parent, bool radio);
    DCLayoutView* creePanneauAvecTitre(const UniChaine& titre, int indice, bool cache);
    // The main column, or the inner container of the titled panel of that index.
    DCLayoutView* conteneurPour(bool sous, int parent) const;
    void afficheAlerte(const std::vector<DAlerteInfo>& messages);
    void cacheAlerte();
    void ajusteHauteurAttributs();

    std::unique_ptr<PanneauEditionImpl> monImpl;
    bool monActivationGlobale = false;
    bool monActivationPanneaux = false;
    bool monLanguesConstruites = false;
    bool monAlerteVide = true;
    int monNbLanguesUtilisables = 0;

    DCLayoutView* monRacine;
    QFrame* monPanneauAlerte;
    QLabel* monAlerteIcone;
    QLabel* monAlerteMessage;
    QPushButton* monAlerteBouton;
    QScrollArea* monPanneauEdition;
    PanneauEditionDocumentView* monDocument;
    QWidget* monConteneurGraphie;
    DCLayoutView* monConteneurAttributs;
    DCLayoutView* monConteneurAttributsPrincipaux;
    QWidget* monConteneurFlexion;
    QVBoxLayout* monPileFlexions;
    QWidget* monConteneurDefinition;
    QWidget* monConteneurAutres;
    QLineEdit* monGraphie;
    QComboBox* monCategorie;
    QComboBox* monBoutonLangue;
    QComboBox* monBoutonLangueDefinition;
    QCheckBox* monAnalyse;
    QLabel* monTitreDefinition;
    QPlainTextEdit* monDefinition;
    QLabel* monAlerte;

    std::map<int, BoutonAttribut*> mapAttributs;
    // Titled panel and the container inside its box.
    std::map<int, std::pair<DCLayoutView*, DCLayoutView*>> mapPanneaux;
    std::map<int, std::vector<int>> mapTraits;
    std::map<int, int> mapParentRadio;
    std::map<int, std::vector<BoutonAttribut*>> mapGroupesRadio;
    std::map<QWidget*, bool> activationsIndividuelles;
    std::map<int, PanneauFlexionVC*> mapPanneauFlexion;
};

#pragma once

// PanneauEditionVC: the word-editing panel of the personal-dictionaries window. An alert box over a
// scroll area whose document (PanneauEditionDocumentView) stacks five containers: the spelling row,
// the attribute buttons, the inflection panels, the definition and the bottom row. It builds what
// its logic (PanneauEditionImpl) asks for and turns each user action into a call of that logic.

#include "dicoperso/PanneauEditionAbs.h"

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

// The attribute area: the main column, then the visible sub-sections, left to right from x 20 at
// y 12 with 20 between them; as high as the tallest plus 12 (at least 20), plus 11.
class DispositionAttributs : public QLayout {
public:
    using QLayout::QLayout;
    ~DispositionAttributs() override;
    void addItem(QLayoutItem* item) override { mesItems.push_back(item); }
    int count() const override { return static_cast<int>(mesItems.size()); }
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect& cadre) override;

private:
    std::vector<QLayoutItem*> mesItems;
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

class PanneauEditionVC : public QWidget {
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
    QWidget* racine() const { return monRacine; }
    QWidget* conteneurGraphie() const { return monConteneurGraphie; }
    QWidget* conteneurAttributs() const { return monConteneurAttributs; }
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
    QWidget* creePanneauAvecTitre(const UniChaine& titre, int indice, bool cache);
    // The main column, or the inner container of the titled panel of that index.
    QWidget* conteneurPour(bool sous, int parent) const;
    void afficheAlerte(const std::vector<DAlerteInfo>& messages);
    void cacheAlerte();
    void ajusteHauteurAttributs();

    std::unique_ptr<PanneauEditionImpl> monImpl;
    bool monActivationGlobale = false;
    bool monActivationPanneaux = false;
    bool monLanguesConstruites = false;
    int monNbLanguesUtilisables = 0;

    QWidget* monRacine;
    QFrame* monPanneauAlerte;
    QLabel* monAlerteIcone;
    QLabel* monAlerteMessage;
    QPushButton* monAlerteBouton;
    QScrollArea* monPanneauEdition;
    PanneauEditionDocumentView* monDocument;
    QWidget* monConteneurGraphie;
    QWidget* monConteneurAttributs;
    QWidget* monConteneurAttributsPrincipaux;
    QVBoxLayout* monColonnePrincipale;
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
    std::map<int, std::pair<QWidget*, QWidget*>> mapPanneaux;
    std::map<int, std::vector<int>> mapTraits;
    std::map<int, int> mapParentRadio;
    std::map<int, std::vector<BoutonAttribut*>> mapGroupesRadio;
    std::map<QWidget*, bool> activationsIndividuelles;
    std::map<int, PanneauFlexionVC*> mapPanneauFlexion;
};

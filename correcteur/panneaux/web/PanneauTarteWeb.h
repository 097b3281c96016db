#pragma once

// PanneauTarteWeb: the frame shared by the statistics panels that show a pie with a legend page (the
// grammatical categories, the tenses): the pie on top, the page below it, the "%" toggle in the pie's
// top-right corner. The panel reads its rows from the controller at each refresh, once the page has
// loaded (the first load builds everything and selects the first row); selecting a row, in the pie or
// in the page, makes its prism the corrector's current prism. A row index from the page or from the
// pie outside −1 … rows − 1 is ignored and never reaches the controller.
//
// Main thread only.

#include "correcteur/panneaux/PanneauDetails.h"
#include "correcteur/panneaux/PlanTarteStatistiques.h"

#include <QString>

class DCTarte;
class PagePanneauDetails;
class QPushButton;
class QWebEngineView;
struct StatsCategories;

class PanneauTarteWeb : public PanneauDetails {
    Q_OBJECT
public:
    ~PanneauTarteWeb() override;

    void setFiltre(const Prisme* filtre) override;
    // Once the page has loaded: the pie and the page again; before, nothing.
    void rafraichirAffichage() override;

    // Selects that row's slice (the page's and the pie's way): ignored outside −1 … rows − 1.
    void activerPointeDeTarte(int index);

    DCTarte* tarte() const { return maTarte; }
    QWebEngineView* webView() const { return monWebView; }
    PagePanneauDetails* page() const { return maPage; }
    QPushButton* boutonPourcentage() const { return monBoutonPourcentage; }
    bool webViewPret() const { return monWebViewPret; }
    bool afficherPourcentages() const { return monAfficherPourcentages; }
    int indexSelectionnay() const { return monIndexSelectionnay; }
    int nombrePointes() const { return monNbPointes; }

public slots:
    // The "%" toggle: shares rather than counts, or back.
    void afficherPourcentageCardinalite();

protected:
    // `nomPage`: the page of the program's resources; `bulle`: the help balloon of the "%" toggle.
    PanneauTarteWeb(const QString& nomPage, unsigned bulle, QWidget* parent);

    // The rows, read from the controller.
    virtual void donneStats(StatsCategories& stats) const = 0;
    virtual plan_tarte::Options options() const = 0;
    // The row becomes the corrector's current prism (−1: the whole family).
    virtual void selectionneDansControleur(int index) = 0;
    // The page gets the row's "inPie" flag (a sixth argument).
    virtual bool pageAvecDansTarte() const = 0;
    // Further calls after the total (the categories' link texts).
    virtual void appelsSupplementaires() {}
    // The object the page reaches as "correcteur".
    virtual QObject* proxy() = 0;
    // Builds the pie's slices and the page's rows again.
    virtual void rafraichirAffichageInterne();
    // The pie's slice of a row was just filled from the plan.
    virtual void pointeRemplie(int /*index*/, const plan_tarte::Pointe& /*pointe*/) {}

    // A click on the panel's background (outside the pie and the page) selects no row.
    void mousePressEvent(QMouseEvent* evenement) override;
    // Put back in the details area: the row chosen is sent to the controller again.
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // The current number of rows (asked of the controller).
    int nombreLignes() const;
    void renvoieSelection();

private:
    void construis();
    void placeBouton();
    void tarteSelectionWillChange(int index);
    void pageChargee();

    QString monNomPage;
    unsigned maBulle;
    DCTarte* maTarte = nullptr;
    QWebEngineView* monWebView = nullptr;
    PagePanneauDetails* maPage = nullptr;
    QPushButton* monBoutonPourcentage = nullptr;
    bool monWebViewPret = false;
    bool monAfficherPourcentages = false;
    int monNbPointes = 0;
    int monIndexSelectionnay = 0;
};

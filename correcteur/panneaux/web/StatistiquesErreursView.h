#pragma once

// StatistiquesErreursView: the classes of the errors, or of the alerts, of the corrected text as two
// stacked-bar histograms (the classes; the sub-classes of the class that holds the current prism), each
// with a legend page beside it. A click on a bar or on a legend entry makes that class the corrector's
// current prism; a second click on the selected class steps back up to its parent. A switch chooses
// between errors and alerts.
//
// The legend pages are drawn only once both have loaded; before that a refresh updates the panel's
// own figures, the title and the switch but touches neither histogram nor page. Calls into the pages
// pass every argument as a literal; the pages reach the panel only through a CorrecteurProxy each.
//
// Main thread only.

#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/PanneauDetails.h"

#include <QString>

#include <vector>

class CorrecteurProxy;
class DCHistogramme;
class PagePanneauDetails;
class QButtonGroup;
class QLabel;
class QWebEngineView;

namespace sdd {
class Valeur;
}

class StatistiquesErreursView : public PanneauDetails {
    Q_OBJECT
public:
    explicit StatistiquesErreursView(QWidget* parent = nullptr);
    ~StatistiquesErreursView() override;

    // The page both legends show (in the program's resources).
    static QString NomPage() { return QStringLiteral("StatistiquesErreurs.html"); }

    // The five series colours (alerts active, alerts ignored, errors active, errors corrected, errors
    // ignored), the labels' font, no border.
    static void initHistogramme(DCHistogramme* histogramme);

    // The panel tells the controller itself which prism it shows (when it is displayed).
    bool panneauAvertitLuiMemeCtrlCorrecteurDuPrismeSelectionneALAffichage() const override { return true; }
    void rafraichirAffichage() override;
    void langueAChange() override;
    void panneauEstAffichay() override;
    // The given prism becomes the one whose distribution is shown (the controller is not told).
    void affichePrismeRepartition(const Prisme* filtre) override;

    // A bar's click, or a legend's (through its proxy): the sender's clicked bar indexes its classes (an
    // index past them is ignored). A bar clicked with the mouse passes its modifier keys, a legend's
    // pick none.
    void clicSurBoutonSurligneErrStats(DCHistogramme* histogramme, bool depuisSouris = false);
    // The switch: 0 errors, any other segment alerts.
    void clicSurBoutonTypeDetect(int segment);
    // The controller shows the current prism as a click (the modifiers of a mouse click on a bar go
    // with it), then the panel refreshes.
    void transmetsClicPrisme(bool depuisSouris = false);
    // One histogram and its legend: bars, legend entries and, for the main one, the detail label.
    void MAJGraphique(DCHistogramme* histogramme, PagePanneauDetails* page,
                      const std::vector<sStatsInfoErreur>& repartition);

    const Prisme* prismeCourant() const { return monPrismeCourant; }
    bool webViewsPrets() const { return mesWebViewsPrets; }
    const std::vector<sStatsInfoErreur>& repartitionPrincipale() const { return maRepartitionPrincipale; }
    const std::vector<sStatsInfoErreur>& repartitionSecondaire() const { return maRepartitionSecondaire; }
    DCHistogramme* histogrammePrincipal() const { return monHistogrammePrincipal; }
    DCHistogramme* histogrammeSecondaire() const { return monHistogrammeSecondaire; }
    QWebEngineView* wvPrincipal() const { return monWVPrincipal; }
    QWebEngineView* wvSecondaire() const { return monWVSecondaire; }
    PagePanneauDetails* pagePrincipale() const;
    PagePanneauDetails* pageSecondaire() const;
    CorrecteurProxy* proxyPrincipal() const { return monProxyPrincipal; }
    CorrecteurProxy* proxySecondaire() const { return monProxySecondaire; }
    QLabel* labelPrincipal() const { return monLabelPrincipal; }
    QLabel* labelDetail() const { return monLabelDetail; }
    int segmentTypeDetect() const;

protected:
    // Both pages have finished loading.
    virtual bool legendesChargees() const;
    // A call into a legend page.
    virtual void appelleLegende(PagePanneauDetails* page, const QString& fonction,
                                const std::vector<sdd::Valeur>& arguments);
    // A page finished loading: once both have, the panel draws them, for good.
    void pageAFiniDeCharger();

private:
    void _rafraichirWebViews();
    void construisTextes();

    DCHistogramme* monHistogrammePrincipal;
    DCHistogramme* monHistogrammeSecondaire;
    QWebEngineView* monWVPrincipal;
    QWebEngineView* monWVSecondaire;
    CorrecteurProxy* monProxyPrincipal;
    CorrecteurProxy* monProxySecondaire;
    QLabel* monLabelPrincipal;
    QLabel* monLabelDetail;
    QButtonGroup* monBoutonTypeDetect;
    std::vector<sStatsInfoErreur> maRepartitionPrincipale;
    std::vector<sStatsInfoErreur> maRepartitionSecondaire;
    const Prisme* monPrismeCourant;
    bool mesWebViewsPrets = false;
};

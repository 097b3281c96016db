#pragma once

// VueArticleGuide: the article view of the guides window, one QuilWebView. The article's folder is
// served to the view under a host of its own of the program's page scheme, and the article (file or
// highlighted HTML) is loaded as a generated page of that host, so that its relative references
// resolve in the folder whatever characters the folder's and the file's names hold.
//
// Double clicks reach the window numbered for the view: the page numbers its reports from 1 at each
// load, so the view puts the number of the load in front, and a number never comes back for another
// click. Main thread only.

#include "guides/qt/IVueArticleGuide.h"
#include "fondation/qt/QuilWebView.h"

#include <QObject>
#include <QPointer>

#include <memory>

class VueArticleGuide : public QObject, public IVueArticleGuide, public IDelegueQuilWebView {
    Q_OBJECT
public:
    explicit VueArticleGuide(QWidget* parent);
    ~VueArticleGuide() override;
    static std::unique_ptr<IVuePage> Cree(QWidget* parent);
    // Joins the page views the factory makes by class name.
    static void Enregistre();

    QuilWebView* webView() const { return maVue; }
    // How many pages the view was given to load.
    qint64 DonneNumeroChargement() const { return monNumeroChargement; }

    // ---- IVuePage
    QWidget* DonneVue() override { return maVue; }
    void MetsFacteurTexte(double facteur) override;
    IClientBarreRecherche* DonneClientRecherche() override { return maVue; }
    bool EstEnTrainDeCharger() const override;
    void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) override;

    // ---- IVueArticleGuide
    void MetsDelegue(IDelegueVueArticleGuide* delegue) override { monDelegue = delegue; }
    void ChargeHTML(const QString& html, const QString& dossier, const QString& fichier) override;
    QString DonneFichierAffiche() const override { return monFichier; }
    QUrl DonneAdresseFichier(const QString& fichier) const override;
    QString DonneFichierPourAdresse(const QUrl& adresse) const override;
    void DefileAAncre(const QString& ancre) override;
    void ExecuteJavaScript(const QString& script, RappelScript rappel) override;
    double DonneDefilementVertical() const override;
    void DefileVerticalementA(double position) override;
    void MetsPolice(const QString& famille, int taillePixels) override;
    double DonneFacteurTexte() const override;
    void ReinitialiseArrierePlan() override;
    void ConfigureArrierePlan() override;

    // ---- IDelegueQuilWebView
    bool DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) override;
    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    void MessagePage(QuilWebView& vue, const MessagePageWeb& message) override;

    // The host under which a folder's files are served (one per folder, for the process).
    static QString HotePourDossier(const QString& dossier);

private:
    QPointer<QuilWebView> maVue;
    IDelegueVueArticleGuide* monDelegue = nullptr;
    QString monHote;
    QString monDossier;
    QString monFichier;
    qint64 monNumeroChargement = 0;
};

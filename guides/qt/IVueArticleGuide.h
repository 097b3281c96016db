#pragma once

// The article view of the guides window: one web view that shows a guide article (a file of the
// guides folder, or the highlighted HTML of a search hit) with the folder as its base, so that the
// article's relative links, pictures and sheets resolve there. It lives in the page views' module
// (it links the web engine); the window makes it by class name through the page-view factory and
// drives it through this interface. What happens in the page comes back to the window through
// IDelegueVueArticleGuide. Main thread only.

#include "fondation/qt/FabriqueVuesPages.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class IDelegueVueArticleGuide {
public:
    virtual ~IDelegueVueArticleGuide() = default;
    // Whether the view may go to `url` (navigation types: 0 link clicked, 1 form submitted, 2 back or
    // forward, 3 reload, 4 form resubmitted, 5 other). A link of the article is never followed by the
    // engine unless this answers true.
    virtual bool DecideNavigationArticle(const QUrl& url, int type) = 0;
    // The article's main frame has loaded.
    virtual void ArticleCharge() = 0;
    // A left double click went up in the article: its sequence number (numbered by the page),
    // whether Alt was held, and the text selected then.
    virtual void DoubleClicArticle(qint64 sequence, bool alt, const QString& selection) = 0;
};

class IVueArticleGuide : public IVuePage {
public:
    static constexpr const char* kClasse = "ArticleGuideView";

    virtual void MetsDelegue(IDelegueVueArticleGuide* delegue) = 0;
    // Shows `html` as the page of the article file `fichier` (a plain name) of the folder `dossier`.
    virtual void ChargeHTML(const QString& html, const QString& dossier, const QString& fichier) = 0;
    // The file name of the article shown (empty before the first load).
    virtual QString DonneFichierAffiche() const = 0;
    // The address an article file of the folder shown has in the view (its links resolve to such).
    virtual QUrl DonneAdresseFichier(const QString& fichier) const = 0;
    // The article file an address of the view names: the file shown for the page's own address, the
    // file's plain name for an address of the folder shown; empty for any other address.
    virtual QString DonneFichierPourAdresse(const QUrl& adresse) const = 0;
    // Brings the element named `ancre` (id or name) of the page into view.
    virtual void DefileAAncre(const QString& ancre) = 0;
    using RappelScript = std::function<void(const QVariant& resultat)>;
    // Runs a script in the page (once it has loaded), in the page's own world.
    virtual void ExecuteJavaScript(const QString& script, RappelScript rappel = {}) = 0;
    // The vertical offset of the page, in pixels of the document (0 at the top).
    virtual double DonneDefilementVertical() const = 0;
    virtual void DefileVerticalementA(double position) = 0;
    // The reading font of the articles: family and default size in pixels.
    virtual void MetsPolice(const QString& famille, int taillePixels) = 0;
    virtual double DonneFacteurTexte() const = 0;
    // The surface around the page: white while an article loads, the window's colour once loaded.
    virtual void ReinitialiseArrierePlan() = 0;
    virtual void ConfigureArrierePlan() = 0;
    // The articles' own header and footer bands when printed, in points at the print scale `echelle`
    // (20 / echelle: the bands keep 20 points on the page).
    static double HauteurBandeImpression(double echelle) { return echelle > 0 ? 20.0 / echelle : 20.0; }
};

// The article of the guides window: how the controller's current article reaches the article view,
// what follows its load, the links inside articles, the double-click lookup, the reading font and
// text size, the find bar and printing.

#include "guides/qt/FenGuidesCocoa.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/fenetres/AdressesWeb.h"
#include "application/impression/UtilitairesImpression.h"
#include "fondation/OptionRecherche.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/qt/FenGuidesImpl.h"
#include "lexivor/ArborescenceGuide.h"
#include "vitrane/DBarreRecherche.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QLayout>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <cmath>
#include <cstdio>

namespace {

// The double click handled last, for the whole program.
qint64& DernierDoubleClic() {
    // The static lives as long as the program and is handed out by reference, so windows share one
    // value. It starts at 0, so a sequence of 0 counts as already handled.
    static qint64 dernier = 0;
    return dernier;
}

// Navigation types of the article view.
constexpr int kTypeLienClique = 0;
constexpr int kTypeFormulaireEnvoye = 1;
constexpr int kTypeFormulaireRenvoye = 4;

// Failures go to stderr with no dialog; the callers leave the displayed article in place.
void SignaleArticleIntrouvable(const char* raison, const QString& nom) {
    std::fprintf(stderr, "Guides : %s : %s\n", raison, nom.toUtf8().constData());
}

} // namespace

qint64 FenGuidesCocoa::dernierDoubleClicTraite() {
    return DernierDoubleClic();
}

// ---- The current article

void FenGuidesCocoa::regleCouranteAChangay() {
    if (!monCtrlGuides || !monContentView)
        return;
    // The language switch comes before the load, so the article arrives in an interface already
    // set to the controller's language.
    if (monAffichageMultilingue && monCtrlGuides->DonneLangue() != DonneLangue())
        metsLangueInterface(monCtrlGuides->DonneLangue());
    chargeContenuArticleCourant();
    // A find request belongs to the article it was typed for, so changing article empties and
    // hides the bar.
    if (maBarreRechercheContenu) {
        maBarreRechercheContenu->videRequete();
        maBarreRechercheContenu->cacheToi();
    }
}

void FenGuidesCocoa::chargeContenuArticleCourant() {
    if (!monCtrlGuides)
        return;
    int numero = 0;
    UniChaine fichier, html;
    // The controller fills all three values. Ready HTML wins, with the file name passed along to
    // identify the article; empty HTML means the file itself must be read from the guides folder.
    monCtrlGuides->DonneContenuArticleCourant(numero, fichier, html);
    if (html.EstVide())
        chargeFichier(VersQString(fichier));
    else
        chargeHTML(VersQString(html), VersQString(fichier));
}

void FenGuidesCocoa::chargeFichier(const QString& nomFichier) {
    if (nomFichier.isEmpty() || !monContentView)
        return;
    // A file already on display is not loaded again, which keeps its scroll position; only the
    // arrows are refreshed.
    if (nomFichier != monContentView->DonneFichierAffiche()) {
        // The plain name names the file and the article: a name with a space or an accent is found as
        // the links of the articles name it.
        const QString chemin = QDir(monDossierGuides).filePath(nomFichier);
        const QFileInfo info(chemin);
        const int numero = monArborescence ? monArborescence->DonneNoArticlePourFichier(DepuisQString(nomFichier))
                                           : ArborescenceGuide::ArticleInvalide();
        QFile fichier(chemin);
        // The order matters: an empty folder would make the path relative to the working
        // directory, isFile() turns away directories, and open() runs last, so the final branch
        // can read from an open file.
        if (monDossierGuides.isEmpty() || !info.isFile() || !fichier.open(QIODevice::ReadOnly))
            SignaleArticleIntrouvable("fichier illisible", nomFichier);
        else if (!monArborescence || !monArborescence->DonneNoeudPourArticle(numero))
            SignaleArticleIntrouvable("article absent du sommaire", nomFichier);
        else
            chargeHTML(QString::fromUtf8(fichier.readAll()), nomFichier);
    }
    // Reached after a load, a refusal or an unchanged file alike, so the arrows get updated in all
    // three cases.
    ajusteFleches();
}

void FenGuidesCocoa::chargeHTML(const QString& html, const QString& nomFichier) {
    if (!monContentView)
        return;
    // The background is reset before the new HTML goes in; ArticleCharge configures it again once
    // the page is there.
    monContentView->ReinitialiseArrierePlan();
    monContentView->ChargeHTML(html, monDossierGuides, nomFichier);
}

void FenGuidesCocoa::ChargeJQuery() {
    // Debian's jQuery for the articles' scripts; without it the article shows without.
    QFile fichier(QString::fromLatin1(kCheminJQuery));
    if (!monContentView || !fichier.open(QIODevice::ReadOnly))
        return;
    monContentView->ExecuteJavaScript(QString::fromUtf8(fichier.readAll()));
}

// Finishes what chargeHTML began: these steps act on the page's content, so they wait for the
// load. The pending anchor comes after the other scrolling and so has the last word on the
// position.
void FenGuidesCocoa::ArticleCharge() {
    if (!monContentView || !monCtrlGuides)
        return;
    monContentView->ConfigureArrierePlan();
    ChargeJQuery();
    // A saved position beats the search highlight: with 340 saved the view goes to 340 even if
    // there is a current result. With 0 and a result it goes to the first highlight; with 0 and no
    // result the view is not moved here.
    if (monCtrlGuides->DonneDefilement() > 0)
        monContentView->DefileVerticalementA(monCtrlGuides->DonneDefilement());
    else if (monCtrlGuides->DonneResultatCourant())
        scrollAuPremierSurlignement();
    // An article opened by number with a text to highlight keeps its top.
    synchroniseSelection();
    ajusteEtatFavoris();
    ajusteFleches();
    // The pending link is matched by file name, so the load of a different article leaves it
    // waiting. For a link to chat.html#sens2, the view moves to sens2 only when chat.html is the
    // displayed file, and the link is then cleared so that a later load does not jump again.
    if (!monLienAncreEnAttente.isEmpty() &&
        monLienAncreEnAttente.fileName(QUrl::FullyDecoded) == monContentView->DonneFichierAffiche()) {
        monContentView->DefileAAncre(monLienAncreEnAttente.fragment(QUrl::FullyDecoded));
        monLienAncreEnAttente.clear();
    }
    monCtrlGuides->SauvegardeHistorique();
}

void FenGuidesCocoa::scrollAuPremierSurlignement() {
    if (monContentView)
        monContentView->DefileAAncre(QString::fromLatin1(RechercheGuidesPropositions::kAncrePremierSurlignement));
}

// Must run while the old article is still displayed, since it reads the scroll position from the
// view. ArticleCharge asks the controller for a position when an article has loaded.
void FenGuidesCocoa::enregistreEtatPourHistorique() {
    if (monCtrlGuides && monContentView)
        monCtrlGuides->MetsDefilement(monContentView->DonneDefilementVertical());
}

// ---- Links

bool FenGuidesCocoa::DecideNavigationArticle(const QUrl& url, int type) {
    // True lets the view carry out the navigation itself; false means it is refused or has been
    // handled here. Forms are refused whatever their address.
    if (type == kTypeFormulaireEnvoye || type == kTypeFormulaireRenvoye)
        return false;
    if (!monContentView)
        return false;
    // An empty name means that the address lies outside the guides; the tests below rely on this.
    const QString fichier = monContentView->DonneFichierPourAdresse(url);
    if (type != kTypeLienClique)
        // The page's own navigations inside the guides folder.
        return !fichier.isEmpty();
    if (!fichier.isEmpty()) {
        const QString fragment = url.fragment(QUrl::FullyDecoded);
        // Fragments with this prefix are left to the view, whichever guide file they point to.
        if (fragment.startsWith(QLatin1String("Ancr_")))
            return true;
        // A jump within the displayed article needs no load, so the controller is not involved.
        if (!fragment.isEmpty() && fichier == monContentView->DonneFichierAffiche())
            return true;
        // Another article: the controller opens it, and its anchor waits for its load.
        monLienAncreEnAttente = fragment.isEmpty() ? QUrl() : url;
        const int numero = monArborescence ? monArborescence->DonneNoArticlePourFichier(DepuisQString(fichier))
                                           : ArborescenceGuide::ArticleInvalide();
        // The anchor was stored just above; it is cleared because the article it waits for will
        // not be opened.
        if (numero == ArborescenceGuide::ArticleInvalide()) {
            SignaleArticleIntrouvable("lien vers un article absent du sommaire", fichier);
            monLienAncreEnAttente.clear();
            return false;
        }
        if (monCtrlGuides) {
            // Saved before AfficheArticle, which may replace the article whose position is being
            // read.
            enregistreEtatPourHistorique();
            monCtrlGuides->AfficheArticle(
                IdArticle(static_cast<std::uint32_t>(DonneLangue()), static_cast<std::uint32_t>(numero)), UniChaine());
        }
        return false;
    }
    // Outside the guides: the publisher's home in the interface's language, or the address itself,
    // opened by the desktop.
    const QString chemin = url.path();
    // Only the bare home page is replaced by its localised address: a path of "/" or none
    // qualifies, while "/aide" on the same host is opened as it stands.
    if (url.host() == QLatin1String(kHoteSiteEditeur) && (chemin.isEmpty() || chemin == QLatin1String("/")))
        LanceUnURL(DonneAdresseSiteEditeur(Traductions::DonneLanguePourApplicationCourante()));
    else
        LanceUnURL(DepuisQString(url.toString(QUrl::FullyEncoded)));
    return false;
}

// ---- Double click

void FenGuidesCocoa::DoubleClicArticle(qint64 sequence, bool alt, const QString& selection) {
    qint64& dernier = DernierDoubleClic();
    if (sequence == dernier)
        return;
    // Recorded before the selection is examined, so a double click on blank text also counts as
    // handled, and a second report of the same sequence does nothing.
    dernier = sequence;
    const QString texte = selection.trimmed();
    if (texte.isEmpty())
        return;
    if (alt) {
        // The definitions of the word in the dictionaries window.
        if (Appli* appli = Appli::DonneAppli()) {
            OptionRecherche options{};
            appli->OuvreDictionnaires(17, DepuisQString(texte), nullptr, nullptr, &options, false, 0);
        }
        return;
    }
    // Without Alt the word becomes the headword of this window.
    metsVedette(texte);
}

// ---- Reading font and text size

void FenGuidesCocoa::ajustePoliceCaracteresGuide() {
    const Prefs* prefs = maFenGuides.DonnePrefs();
    if (!prefs)
        return;
    const QString famille = VersQString(prefs->DonneNomPolice(2));
    // Multiplying before dividing keeps the ratio from being rounded to 1, and the cast drops the
    // fraction: 12 gives 16, 13 gives 17.
    const int taille = static_cast<int>(prefs->DonneTaillePolice(2) * 4 / 3);
    for (IVueArticleGuide* vue : {maVueAvecListe.get(), maVueSansListe.get()})
        if (vue)
            vue->MetsPolice(famille, taille);
}

void FenGuidesCocoa::changerTailleFenetre() {
    if (!monContentView)
        return;
    const double multiplicateur = DonneMultiplicateurTaille();
    // Differences up to about 0.01 count as equal, compared as floats: going from 1.0 to 1.005
    // changes and saves nothing, while 1.0 to 1.1 goes through.
    if (std::fabs(static_cast<float>(multiplicateur) - static_cast<float>(monContentView->DonneFacteurTexte())) <= 0.01f)
        return;
    for (IVueArticleGuide* vue : {maVueAvecListe.get(), maVueSansListe.get()})
        vue->MetsFacteurTexte(multiplicateur);
    monMultiplicateurApplique = multiplicateur;
    EnregistreFacteurEchelle(UniChaine(kCleReglages));
}

// ---- Find in the article

void FenGuidesCocoa::actionPanneauRecherche(QObject* emetteur) {
    if (!monContentView)
        return;
    QWidget* vue = monContentView->DonneVue();
    QWidget* conteneur = vue->parentWidget();
    // The bar is looked up among the direct children of the view's parent, so each container keeps
    // its own bar and a second call finds the existing one instead of creating another.
    DBarreRecherche* barre = conteneur ? conteneur->findChild<DBarreRecherche*>(QString(), Qt::FindDirectChildrenOnly)
                                       : nullptr;
    if (!barre) {
        barre = DBarreRecherche::barreRecherche();
        barre->initialisePourClient(monContentView->DonneClientRecherche(), vue);
        barre->hide();
        // Adding the bar to the layout also makes the container its parent, which is what lets
        // findChild find it next time.
        if (conteneur && conteneur->layout())
            conteneur->layout()->addWidget(barre);
        // Remembered so that regleCouranteAChangay can empty and hide it when the article changes.
        maBarreRechercheContenu = barre;
    }
    barre->actionBarreRecherche(emetteur);
}

void FenGuidesCocoa::cacheBarreRecherche() {
    QWidget* conteneur = monContentView ? monContentView->DonneVue()->parentWidget() : nullptr;
    // Looks for the bar beside the current view and creates none if it is missing.
    if (auto* barre = conteneur ? conteneur->findChild<DBarreRecherche*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
        barre->cacheToi();
}

// ---- Printing

void FenGuidesCocoa::printFenetre() {
    if (!monContentView)
        return;
    // The dialog may answer after this window is destroyed; the QPointer is then null and the
    // callback does nothing.
    QPointer<FenGuidesCocoa> moi(this);
    UtilitairesImpression::OuvreDialogueImpression(maFenetre, [moi](std::shared_ptr<QPrinter> imprimante) {
        if (moi)
            moi->imprimeArticle(std::move(imprimante), {});
    });
}

void FenGuidesCocoa::runPageLayout() {
    UtilitairesImpression::runPageLayout(maFenetre);
}

// With no view, fin is called at once with false, so a caller waiting for the outcome still gets
// one. Otherwise fin and the printer are handed to the view. An empty fin is accepted, as
// printFenetre passes.
void FenGuidesCocoa::imprimeArticle(std::shared_ptr<QPrinter> imprimante, std::function<void(bool)> fin) {
    if (!monContentView) {
        if (fin)
            fin(false);
        return;
    }
    monContentView->Imprime(std::move(imprimante), maFenetre->windowTitle(), std::move(fin));
}

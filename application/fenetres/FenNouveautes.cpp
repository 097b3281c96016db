/*
 * Shows local HTML documents in a text browser, with one window per path kept in a registry. The
 * static functions find or create the window, and Montre shows it once DonneFenetre has found the
 * file on disk. Charge fills the page during construction; after that SuisLien decides whether a
 * clicked link goes to the launcher, scrolls the page or loads another one. Alerts, outgoing links
 * and printing pass through replaceable function objects shared by all windows.
 */
#include "application/fenetres/FenNouveautes.h"

#include "fondrel/AdressesURL.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/SansUtilisateur.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <map>

namespace {

// The registry owns its windows through raw pointers until OublieToutes. They have no parent, and
// closing one just hides it, so its pointer stays valid and the same window can be shown again.
std::map<UniChemin, FenNouveautes*>& Registre() {
    static std::map<UniChemin, FenNouveautes*> registre;
    return registre;
}

FenNouveautes::AfficheurAlerte& Afficheur() {
    static FenNouveautes::AfficheurAlerte afficheur = [](const DAlerteInfo& alerte) {
        // With no user present a modal box would wait for an answer that cannot come, so the alert
        // is noted instead.
        if (EstSansUtilisateur())
            return NoteAlerteSansUtilisateur(alerte.DonneMessage(), alerte.DonneExplication());
        QMessageBox boite(QMessageBox::Warning, VersQString(alerte.DonneMessage()),
                          VersQString(alerte.DonneMessage()), QMessageBox::Ok);
        boite.setInformativeText(VersQString(alerte.DonneExplication()));
        boite.exec();
    };
    return afficheur;
}

LanceurURL& LanceurNouveautes() {
    static LanceurURL lanceur = [](const UniChaine& url) { return LanceUnURL(url); };
    return lanceur;
}

// Starts empty, which is why PrintFenetre tests it before calling.
FenNouveautes::Impression& Imprimeur() {
    static FenNouveautes::Impression impression;
    return impression;
}

} // namespace

void FenNouveautes::MetsAfficheurAlerte(AfficheurAlerte afficheur) {
    Afficheur() = std::move(afficheur);
}
void FenNouveautes::MetsLanceurURL(LanceurURL lanceur) {
    LanceurNouveautes() = std::move(lanceur);
}
void FenNouveautes::MetsImpression(Impression impression) {
    Imprimeur() = std::move(impression);
}

FenNouveautes::FenNouveautes(const UniChemin& chemin, std::optional<UniChaine> html)
    : QWidget(nullptr, Qt::Window), monFichierDocumentation(chemin), monHtmlDocumentation(std::move(html)) {
    setObjectName(QStringLiteral("FenNouveautes"));
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    monWebView = new QTextBrowser(this);
    // Stops the browser from following links by itself; they arrive through anchorClicked and
    // SuisLien settles where they go.
    monWebView->setOpenLinks(false);
    monWebView->setAcceptDrops(false); // nothing can be dropped on the page
    disposition->addWidget(monWebView);
    connect(monWebView, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { SuisLien(url); });
    auto* imprimer = new QShortcut(QKeySequence::Print, this);
    connect(imprimer, &QShortcut::activated, this, [this] { PrintFenetre(); });
    resize(720, 600);
    // Comes last because Charge writes into monWebView, which must exist by then.
    Charge();
}

void FenNouveautes::Charge() {
    const QUrl base = QUrl::fromLocalFile(VersQString(monFichierDocumentation.DonneChaine()));
    if (monHtmlDocumentation) {
        // Text handed over directly has no location of its own, so the path supplies the base, and
        // its folder is where relative resources are searched for.
        monWebView->document()->setBaseUrl(base);
        monWebView->setSearchPaths({QFileInfo(base.toLocalFile()).absolutePath()});
        monWebView->setHtml(VersQString(*monHtmlDocumentation));
    } else {
        monWebView->setSource(base, QTextDocument::HtmlResource);
    }
    const QString titre = monWebView->documentTitle();
    // A page without a title leaves the window's title as it was.
    if (!titre.isEmpty())
        setWindowTitle(titre);
}

void FenNouveautes::SuisLien(const QUrl& url) {
    // Pages outside the document open in the browser; the document stays.
    const QString schema = url.scheme();
    if (schema == QLatin1String("http") || schema == QLatin1String("https") ||
        schema == QLatin1String("mailto")) {
        if (LanceurNouveautes())
            LanceurNouveautes()(DepuisQString(url.toString(QUrl::FullyEncoded)));
        // Returns even when the launcher is empty: the link is then dropped rather than loaded
        // into this window.
        return;
    }
    // A link such as "#bas" has no path, so it scrolls the current page without reloading.
    // "page.html#bas" has one and goes on to setSource.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        monWebView->scrollToAnchor(url.fragment());
        return;
    }
    monWebView->setSource(monWebView->source().resolved(url));
    const QString titre = monWebView->documentTitle();
    if (!titre.isEmpty())
        setWindowTitle(titre);
}

FenNouveautes* FenNouveautes::DocumentationAvecChemin(const UniChemin& chemin) {
    // The lookup inserts a null entry for an unknown path, and the reference lets the new window
    // be stored in that same slot.
    FenNouveautes*& fenetre = Registre()[chemin];
    if (!fenetre)
        fenetre = new FenNouveautes(chemin, std::nullopt);
    return fenetre;
}

FenNouveautes* FenNouveautes::DocumentationAvecHtml(const UniChaine& html, const UniChemin& chemin) {
    // Same registry as DocumentationAvecChemin, so a window first opened from its file is also the
    // one returned here, and html is then unused.
    FenNouveautes*& fenetre = Registre()[chemin];
    if (!fenetre)
        fenetre = new FenNouveautes(chemin, html);
    return fenetre;
}

void FenNouveautes::MontreDocumentationAvecChemin(const UniChemin& chemin) {
    DocumentationAvecChemin(chemin)->Montre();
}

void FenNouveautes::MontreDocumentationAvecHtml(const UniChaine& html, const UniChemin& chemin) {
    DocumentationAvecHtml(html, chemin)->Montre();
}

bool FenNouveautes::DocumentationEstVisible(const UniChemin& chemin) {
    // Uses find and not the index operator, which would leave a null entry for the next lines to
    // dereference.
    auto it = Registre().find(chemin);
    if (it == Registre().end())
        return false;
    QWidget* fenetre = it->second->DonneFenetre();
    return fenetre && fenetre->isVisible();
}

void FenNouveautes::OublieToutes() {
    // Deletion comes before clear because the map holds plain pointers. Pointers obtained earlier
    // from the registry must not be used afterwards.
    for (auto& [chemin, fenetre] : Registre())
        delete fenetre;
    Registre().clear();
}

QWidget* FenNouveautes::DonneFenetre() {
    // The file must exist even for a window built from HTML text, whose content did not come from
    // it.
    if (!QFileInfo::exists(VersQString(monFichierDocumentation.DonneChaine()))) {
        if (Afficheur())
            Afficheur()(DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement,
                                    _Tr("Le fichier est introuvable"),
                                    _Tr("Le fichier de documentation que vous souhaitiez consulter est "
                                        "introuvable. Veuillez réinstaller Quillane afin de remédier à ce "
                                        "problème.")));
        return nullptr;
    }
    return this;
}

void FenNouveautes::Montre() {
    if (QWidget* fenetre = DonneFenetre()) {
        fenetre->show();
        // Showing a window that is already visible does not bring it forward; these two calls do.
        fenetre->raise();
        fenetre->activateWindow();
    }
}

void FenNouveautes::PrintFenetre() {
    if (Imprimeur())
        Imprimeur()(*monWebView->document(), windowTitle());
}

void OuvreFenNouveautes(const UniChemin& chemin) {
    FenNouveautes::MontreDocumentationAvecChemin(chemin);
}

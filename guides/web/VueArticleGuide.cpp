/*
 * Shows guide articles in a web view that may disappear first, and turns file names into page
 * addresses and back. A load settles the current host, folder, file and load number; address
 * translation, navigation decisions and double-click numbers then rely on that state, so they mean
 * little before the first load. Main-frame navigations, finished loads and double clicks go on to
 * the delegate, if one is set. Most methods test the guarded view pointer and fall back to a
 * neutral answer once the view is gone.
 */
#include "guides/web/VueArticleGuide.h"

#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "fondation/qt/ArrierePlanWeb.h"
#include "fondation/qt/GestionnaireSchemaPages.h"
#include "fondation/qt/SchemasInternes.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineSettings>

VueArticleGuide::VueArticleGuide(QWidget* parent) : maVue(new QuilWebView(parent)) {
    maVue->setObjectName(QStringLiteral("articleGuide"));
    maVue->MetsDelegue(this);
}

// The parent widget may already have deleted the view, in which case the guarded pointer is null.
// Otherwise the delegate is detached first, so that deleting the view cannot call back into this
// object while it is being destroyed.
VueArticleGuide::~VueArticleGuide() {
    if (maVue) {
        maVue->MetsDelegue(nullptr);
        delete maVue.data();
    }
}

std::unique_ptr<IVuePage> VueArticleGuide::Cree(QWidget* parent) {
    return std::make_unique<VueArticleGuide>(parent);
}

void VueArticleGuide::Enregistre() {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse(kClasse, &VueArticleGuide::Cree);
}

// Entries are never removed, so the table's size plus one is always a new number: the first folder
// gets "guides1", the second "guides2", and the first asked for again still gets "guides1". The
// key is the text of the path as given, so two spellings of one folder get two hosts.
QString VueArticleGuide::HotePourDossier(const QString& dossier) {
    static QHash<QString, QString> hotes;
    auto i = hotes.constFind(dossier);
    if (i != hotes.constEnd())
        return *i;
    const QString hote = QStringLiteral("guides%1").arg(hotes.size() + 1);
    hotes.insert(dossier, hote);
    return hote;
}

void VueArticleGuide::MetsFacteurTexte(double facteur) {
    if (maVue)
        maVue->setTextSizeMultiplier(facteur);
}

double VueArticleGuide::DonneFacteurTexte() const {
    return maVue ? maVue->textSizeMultiplier() : 1.0;
}

bool VueArticleGuide::EstEnTrainDeCharger() const {
    return maVue && maVue->EstEnTrainDeCharger();
}

void VueArticleGuide::ChargeHTML(const QString& html, const QString& dossier, const QString& fichier) {
    if (!maVue)
        return;
    // The folder's own host: the page's relative references are files of that folder, read by path.
    monHote = HotePourDossier(dossier);
    monDossier = dossier;
    // The host must be tied to its folder before the page loads, since the page's images and
    // styles are requested from it.
    GestionnaireSchemaPages::Instance().MetsDossier(monHote, dossier);
    monFichier = fichier;
    ++monNumeroChargement;
    // A highlighted article names its file as its base: the page is already served from the folder,
    // and without the base its own anchors stay in the page.
    static const QRegularExpression base(QStringLiteral("<base\\s[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QString page = html;
    page.remove(base);
    maVue->ChargeHTML(page, monHote);
}

QUrl VueArticleGuide::DonneAdresseFichier(const QString& fichier) const {
    QUrl adresse;
    adresse.setScheme(QString::fromLatin1(kSchemaPages));
    adresse.setHost(monHote);
    // The path is set as decoded text, so a "%" or "#" in a file name is escaped instead of being
    // read as an escape or a fragment.
    adresse.setPath(QLatin1Char('/') + fichier);
    return adresse;
}

// An empty result means that the address is not one of the current article's folder. A local file
// must lie directly in that folder; one in a subfolder gives an empty name.
QString VueArticleGuide::DonneFichierPourAdresse(const QUrl& adresse) const {
    if (!maVue || monHote.isEmpty())
        return {};
    if (adresse.isLocalFile()) {
        // A file of the folder, as an article's own base may name it.
        const QFileInfo fichier(adresse.toLocalFile());
        return fichier.absolutePath() == QFileInfo(monDossier).absoluteFilePath() ? fichier.fileName() : QString();
    }
    if (adresse.scheme() != QLatin1String(kSchemaPages) || adresse.host() != monHote)
        return {};
    // The generated page stands for the article it shows.
    if (adresse.adjusted(QUrl::RemoveFragment) == maVue->url().adjusted(QUrl::RemoveFragment))
        return monFichier;
    // For an address of the host, "/caf%C3%A9.html#x" gives "café.html".
    return adresse.fileName(QUrl::FullyDecoded);
}

void VueArticleGuide::DefileAAncre(const QString& ancre) {
    ExecuteJavaScript(FonctionJSPourDefilerAAncre(ancre), {});
}

void VueArticleGuide::ExecuteJavaScript(const QString& script, RappelScript rappel) {
    if (maVue)
        maVue->ExecuteJavaScript(script, std::move(rappel));
}

double VueArticleGuide::DonneDefilementVertical() const {
    return maVue ? maVue->page()->scrollPosition().y() : 0.0;
}

void VueArticleGuide::DefileVerticalementA(double position) {
    ExecuteJavaScript(QStringLiteral("window.scrollTo(0, %1);").arg(position), {});
}

void VueArticleGuide::MetsPolice(const QString& famille, int taillePixels) {
    if (!maVue)
        return;
    // Family and size are applied independently: an empty family or a size of zero or less leaves
    // that setting as it was.
    QWebEngineSettings* reglages = maVue->page()->settings();
    if (!famille.isEmpty())
        reglages->setFontFamily(QWebEngineSettings::StandardFont, famille);
    if (taillePixels > 0)
        reglages->setFontSize(QWebEngineSettings::DefaultFontSize, taillePixels);
}

void VueArticleGuide::ReinitialiseArrierePlan() {
    if (maVue)
        ::ReinitialiseArrierePlan(maVue);
}

void VueArticleGuide::ConfigureArrierePlan() {
    if (maVue)
        ::ConfigureArrierePlan(maVue);
}

void VueArticleGuide::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) {
    const OuvrageViewController::ImprimeurWeb& imprimeur = OuvrageViewController::DonneImprimeurWeb();
    // The timer is bound to this object: if it is destroyed before the timer fires, the callback
    // is not called.
    if (!maVue || !imprimeur || !imprimante) {
        // Always after the call, as a print of the engine would.
        QTimer::singleShot(0, this, [fin = std::move(fin)] {
            if (fin)
                fin(false);
        });
        return;
    }
    // A header and a footer of their own; an article never prints a note.
    DecorationsImpressionWeb decorations;
    decorations.hauteurEnTete = HauteurBandeImpression(1);
    decorations.hauteurPied = HauteurBandeImpression(1);
    imprimeur(std::move(imprimante), *maVue, titre, decorations, std::move(fin));
}

bool VueArticleGuide::DecideNavigation(QuilWebView&, const QUrl& url, int type, bool principal) {
    if (!principal)
        // The article's frames, if any, stay inside its folder.
        return url.scheme() == QLatin1String(kSchemaPages) && url.host() == monHote;
    // With no delegate, a main-frame navigation gets false.
    return monDelegue && monDelegue->DecideNavigationArticle(url, type);
}

void VueArticleGuide::ChargementTermine(QuilWebView&, bool reussi) {
    if (reussi && monDelegue)
        monDelegue->ArticleCharge();
}

void VueArticleGuide::MessagePage(QuilWebView& vue, const MessagePageWeb& message) {
    if (message.genre != MessagePageWeb::kClic || message.bouton != 0 || message.nombre != 2 || !monDelegue)
        return;
    // The load number fills the high 32 bits and the page's sequence the low 32: load 2, sequence
    // 3 gives 2 × 4294967296 + 3 = 8589934595. The mask keeps a large sequence from altering the
    // load number.
    const qint64 numero = (monNumeroChargement << 32) | (message.sequence & 0xFFFFFFFF);
    const bool alt = message.alt;
    // The script answers later, when this object may be gone or its delegate cleared, so both are
    // tested again then. The click's number is computed beforehand, so a load started in between
    // doesn't change it.
    QPointer<VueArticleGuide> moi(this);
    // The word the double click selected, as the page has it now.
    vue.ExecuteJavaScript(QStringLiteral("window.getSelection().toString()"), [moi, numero, alt](const QVariant& texte) {
        if (moi && moi->monDelegue)
            moi->monDelegue->DoubleClicArticle(numero, alt, texte.toString());
    });
}

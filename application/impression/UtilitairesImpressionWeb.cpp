#include "application/impression/UtilitairesImpressionWeb.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/UniChaine.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QImage>
#include <QTimer>
#include <QVariant>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

namespace {

// A printer that only writes a PDF file: the engine's own document can go there as it stands.
bool EcritUnFichierPdf(const QPrinter& imprimante) {
    return imprimante.outputFormat() == QPrinter::PdfFormat && !imprimante.outputFileName().isEmpty();
}

// The engine's pages leave the decorations' bands free above and below their content.
QPageLayout AvecBandes(QPageLayout miseEnPage, const DecorationsImpressionWeb& decorations) {
    QMarginsF marges = miseEnPage.margins(QPageLayout::Point);
    marges.setTop(marges.top() + decorations.hauteurEnTete);
    marges.setBottom(marges.bottom() + decorations.hauteurPied);
    miseEnPage.setUnits(QPageLayout::Point);
    miseEnPage.setMargins(marges);
    return miseEnPage;
}

// qpdf with its arguments; its standard output, or none when it failed (3: warnings only).
std::optional<QByteArray> LanceQpdf(const QStringList& arguments) {
    QProcess qpdf;
    qpdf.start(QStandardPaths::findExecutable(QStringLiteral("qpdf")), arguments);
    if (!qpdf.waitForFinished(60000) || qpdf.exitStatus() != QProcess::NormalExit ||
        (qpdf.exitCode() != 0 && qpdf.exitCode() != 3))
        return std::nullopt;
    return qpdf.readAllStandardOutput();
}

// The engine's PDF with the decorations laid over each of its pages; the engine's PDF alone when
// that cannot be done. The work files live in a folder of their own beside the output.
QByteArray Superpose(const QByteArray& pdf, const QPageLayout& miseEnPage, const QString& titre,
                     const DecorationsImpressionWeb& decorations, const QString& dossier) {
    QTemporaryDir travail(dossier + QStringLiteral("/.quillane-impression-XXXXXX"));
    if (!travail.isValid())
        return pdf;
    const QString contenu = travail.filePath(QStringLiteral("contenu.pdf"));
    const QString dessus = travail.filePath(QStringLiteral("decorations.pdf"));
    const QString resultat = travail.filePath(QStringLiteral("resultat.pdf"));
    auto ecris = [](const QString& chemin, const QByteArray& octets) {
        QFile f(chemin);
        return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
    };
    if (!ecris(contenu, pdf))
        return pdf;
    const std::optional<QByteArray> pages = LanceQpdf({QStringLiteral("--show-npages"), contenu});
    const int nombre = pages ? pages->trimmed().toInt() : 0;
    if (nombre <= 0 || !ecris(dessus, UtilitairesImpressionWeb::PdfDecorations(miseEnPage, nombre, titre, decorations)))
        return pdf;
    if (!LanceQpdf({contenu, QStringLiteral("--overlay"), dessus, QStringLiteral("--"), resultat}))
        return pdf;
    QFile f(resultat);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : pdf;
}

} // namespace

void UtilitairesImpressionWeb::ImprimeWebView(std::shared_ptr<QPrinter> imprimante, QWebEngineView& vue,
                                              UtilitairesImpression::FinImpression fin,
                                              const QString& titrePrincipal) {
    ImprimeWebView(std::move(imprimante), vue, std::move(fin), titrePrincipal, DecorationsImpressionWeb());
}

void UtilitairesImpressionWeb::ImprimeWebView(std::shared_ptr<QPrinter> imprimante, QWebEngineView& vue,
                                              UtilitairesImpression::FinImpression fin,
                                              const QString& titrePrincipal,
                                              const DecorationsImpressionWeb& decorations) {
    UtilitairesImpression::PrepareImprimante(*imprimante, 0, 0);
    // The engine lays its pages out inside the margins only outside the full-page mode.
    imprimante->setFullPage(false);
    const QString titre = titrePrincipal.isEmpty() ? DonneTitreAffiche(&vue) : titrePrincipal;
    imprimante->setDocName(titre);
    // Lives as long as the print: the end comes either from the engine or from the view's end.
    auto* garde = new QObject(&vue);
    auto termine = std::make_shared<bool>(false);
    auto termine_avec = [termine, fin = std::move(fin)](bool succes) {
        if (*termine)
            return;
        *termine = true;
        if (fin)
            fin(succes);
    };
    QObject::connect(garde, &QObject::destroyed, [termine_avec]() mutable { termine_avec(false); });

    if (EcritUnFichierPdf(*imprimante)) {
        // The engine's PDF covers the whole document with its text as text. Its print on a printer
        // goes through an image of each page: right on paper, but a PDF made that way holds no text
        // and weighs megabytes a page.
        const UniChemin chemin =
            UniChemin::DepuisNatif(QFile::encodeName(imprimante->outputFileName()).toStdString());
        const QPageLayout miseEnPage = imprimante->pageLayout();
        const bool decore = !decorations.EstVide() && !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty();
        QPointer<QObject> suivi(garde);
        vue.page()->printToPdf(
            [suivi, chemin, termine_avec, decore, miseEnPage, titre, decorations,
             dossier = QFileInfo(imprimante->outputFileName()).absolutePath()](const QByteArray& pdf) mutable {
                if (!suivi)
                    return; // the view ended first
                bool succes = false;
                QByteArray sortie = pdf;
                if (!pdf.isEmpty() && decore)
                    sortie = Superpose(pdf, miseEnPage, titre, decorations, dossier);
                if (!sortie.isEmpty()) {
                    try {
                        sdd::EcritFichierAtomique(chemin, std::string_view(sortie.constData(), sortie.size()));
                        succes = true;
                    } catch (const std::exception& erreur) {
                        std::fprintf(stderr, "Quillane: %s\n", erreur.what());
                    }
                }
                termine_avec(succes);
                suivi->deleteLater();
            },
            decore ? AvecBandes(miseEnPage, decorations) : miseEnPage, imprimante->pageRanges());
        return;
    }

    QObject::connect(&vue, &QWebEngineView::printFinished, garde,
                     [garde, imprimante, termine_avec](bool succes) mutable {
                         termine_avec(succes);
                         garde->deleteLater();
                     });
    vue.print(imprimante.get());
}

QByteArray UtilitairesImpressionWeb::PdfDecorations(const QPageLayout& miseEnPage, int nombrePages, const QString& titre,
                                                    const DecorationsImpressionWeb& decorations) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter ecrivain(&tampon);
        ecrivain.setResolution(72); // one unit a point
        ecrivain.setPageLayout(QPageLayout(miseEnPage.pageSize(), miseEnPage.orientation(), QMarginsF(),
                                           QPageLayout::Point));
        QPainter peintre(&ecrivain);
        const QRectF page = miseEnPage.fullRect(QPageLayout::Point);
        const QMarginsF marges = miseEnPage.margins(QPageLayout::Point);
        const double largeur = page.width() - marges.left() - marges.right();
        for (int numero = 1; numero <= nombrePages; ++numero) {
            if (numero > 1)
                ecrivain.newPage();
            if (decorations.hauteurEnTete > 0)
                UtilitairesImpression::dessineEnTeteDansLeRect(
                    peintre, QRectF(marges.left(), marges.top(), largeur, decorations.hauteurEnTete), titre, numero);
            if (decorations.hauteurPied > 0) {
                const QRectF pied(marges.left(), page.height() - marges.bottom() - decorations.hauteurPied, largeur,
                                  decorations.hauteurPied);
                if (decorations.note)
                    UtilitairesImpression::dessineNote(peintre, *decorations.note, pied);
                UtilitairesImpression::dessinePiedDePageDansLeRect(peintre, pied, decorations.cacheCopyright);
            }
        }
    }
    return octets;
}

void UtilitairesImpressionWeb::imprimeLeWebView(QWebEngineView& vue, QWidget* fenetre,
                                                UtilitairesImpression::FinImpression fin,
                                                const QString& titrePrincipal) {
    std::shared_ptr<QPrinter> imprimante = UtilitairesImpression::CreeImprimante();
    UtilitairesImpression::PrepareImprimante(*imprimante, 0, 0);
    auto* dialogue = new QPrintDialog(imprimante.get(), fenetre);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    QPointer<QWebEngineView> suivi(&vue);
    QObject::connect(dialogue, &QDialog::finished, dialogue,
                     [imprimante, suivi, fin = std::move(fin), titrePrincipal](int resultat) {
                         if (resultat == QDialog::Accepted && suivi)
                             ImprimeWebView(imprimante, *suivi, fin, titrePrincipal);
                         else if (fin)
                             fin(false);
                     });
    dialogue->open();
}

// ---- Snapshots of whole documents --------------------------------------------------------------

namespace {

// The page's own size and what the engine has done with the view's last size, in CSS pixels.
constexpr const char* kScriptMesures = R"(
(function () {
    const d = document.documentElement, b = document.body;
    return [Math.max(d.scrollWidth, b ? b.scrollWidth : 0), Math.max(d.scrollHeight, b ? b.scrollHeight : 0),
            window.innerWidth, window.innerHeight, window.__quillaneImagesVues || 0];
})())";
// Counts the frames drawn from now on: two of them, and the page is on screen at its size.
constexpr const char* kScriptImages = R"(
(function () {
    window.__quillaneImagesVues = 0;
    requestAnimationFrame(() => { window.__quillaneImagesVues = 1;
        requestAnimationFrame(() => { window.__quillaneImagesVues = 2; }); });
})())";

// A bound on each wait: a page that never settles is taken as it is.
constexpr int kEssaisMax = 200;
constexpr int kIntervalleMs = 50;

// One view at a time, on the engine's time; deletes itself once done.
class PreneurCliches : public QObject {
public:
    PreneurCliches(const std::vector<QWebEngineView*>& vues, double largeur,
                   UtilitairesImpressionWeb::FinCliches fin)
        : maLargeur(largeur), maFin(std::move(fin)) {
        for (QWebEngineView* vue : vues)
            mesVues.emplace_back(vue);
    }

    void Suivante() {
        if (mesCliches.size() == mesVues.size()) {
            UtilitairesImpressionWeb::FinCliches fin = std::move(maFin);
            std::vector<ImpressionAvancee::Cliche> cliches = std::move(mesCliches);
            deleteLater();
            if (fin)
                fin(std::move(cliches));
            return;
        }
        QWebEngineView* vue = mesVues[mesCliches.size()];
        if (!vue) {
            mesCliches.emplace_back();
            QTimer::singleShot(0, this, [this] { Suivante(); });
            return;
        }
        maTailleAvant = vue->size();
        const double pointsParPixel = vue->logicalDpiX() > 0 ? 72.0 / vue->logicalDpiX() : 0.75;
        monPointsParPixel = pointsParPixel;
        const int largeur = maLargeur > 0 ? static_cast<int>(std::lround(maLargeur / pointsParPixel))
                                          : maTailleAvant.width();
        vue->resize(std::max(1, largeur), std::max(1, maTailleAvant.height()));
        monEssais = 0;
        // First the page laid out at the new width: its whole document's size.
        Mesure([this](const QVariantList& m) { return Taille(m).width() > 0 && Accorde(m, false); },
               [this](const QVariantList& m) { DonneTailleDocument(m); });
    }

private:
    QWebEngineView* VueCourante() const { return mesVues[mesCliches.size()]; }

    // The view's size in pixels for sizes of the page in CSS pixels.
    QSize Taille(const QVariantList& m, int premier = 2) const {
        if (m.size() < 5)
            return {};
        const double zoom = VueCourante() ? VueCourante()->zoomFactor() : 1;
        return QSize(static_cast<int>(std::ceil(m[premier].toDouble() * zoom)),
                     static_cast<int>(std::ceil(m[premier + 1].toDouble() * zoom)));
    }

    // Whether the page already lives in the view's size (the height too, when asked).
    bool Accorde(const QVariantList& m, bool hauteur) const {
        const QWebEngineView* vue = VueCourante();
        const QSize vu = Taille(m);
        return vue && std::abs(vu.width() - vue->width()) <= 1 && (!hauteur || std::abs(vu.height() - vue->height()) <= 1);
    }

    void DonneTailleDocument(const QVariantList& m) {
        QWebEngineView* vue = VueCourante();
        if (!vue)
            return Abandonne();
        const QSize document = Taille(m, 0);
        vue->resize(std::max(vue->width(), document.width()), std::max(1, document.height()));
        monEssais = 0;
        // Then the page at its whole size, drawn twice since.
        Mesure([this](const QVariantList& m) { return Accorde(m, true); },
               [this](const QVariantList&) {
                   QWebEngineView* v = VueCourante();
                   if (!v)
                       return Abandonne();
                   v->page()->runJavaScript(QString::fromLatin1(kScriptImages));
                   monEssais = 0;
                   Mesure([](const QVariantList& m) { return m.size() >= 5 && m[4].toInt() >= 2; },
                          [this](const QVariantList&) { Prends(); });
               });
    }

    void Prends() {
        QWebEngineView* vue = VueCourante();
        if (!vue)
            return Abandonne();
        // The frame drawn reaches the widget on the next turns of the loop.
        QTimer::singleShot(4 * kIntervalleMs, this, [this] {
            QWebEngineView* v = VueCourante();
            if (!v)
                return Abandonne();
            mesCliches.emplace_back(v->grab().toImage(), QSizeF(v->size()) * monPointsParPixel);
            v->resize(maTailleAvant);
            Suivante();
        });
    }

    // The view went while it was taken.
    void Abandonne() {
        mesCliches.emplace_back();
        Suivante();
    }

    // Measures the page until `pret` says so (or the waits run out), then goes on with `suite`.
    void Mesure(std::function<bool(const QVariantList&)> pret, std::function<void(const QVariantList&)> suite) {
        QWebEngineView* vue = VueCourante();
        if (!vue)
            return Abandonne();
        vue->page()->runJavaScript(
            QString::fromLatin1(kScriptMesures),
            [this, suivi = QPointer<QWebEngineView>(vue), pret, suite](const QVariant& resultat) {
                if (!suivi)
                    return Abandonne();
                const QVariantList mesures = resultat.toList();
                if (pret(mesures) || ++monEssais >= kEssaisMax)
                    return suite(mesures);
                QTimer::singleShot(kIntervalleMs, this, [this, pret, suite] { Mesure(pret, suite); });
            });
    }

    std::vector<QPointer<QWebEngineView>> mesVues;
    std::vector<ImpressionAvancee::Cliche> mesCliches;
    double maLargeur;
    UtilitairesImpressionWeb::FinCliches maFin;
    QSize maTailleAvant;
    double monPointsParPixel = 0.75;
    int monEssais = 0;
};

} // namespace

void UtilitairesImpressionWeb::PrendsClichesEntiers(const std::vector<QWebEngineView*>& vues, double largeur,
                                                    FinCliches fin) {
    auto* preneur = new PreneurCliches(vues, largeur, std::move(fin));
    QTimer::singleShot(0, preneur, [preneur] { preneur->Suivante(); });
}

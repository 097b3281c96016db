/*
 * Shows a start-up picture made of three panes side by side in one image, fading them in one over
 * the other, then fades the window out on request. Drawing goes into monRendu, which the window
 * paints by reference, and Montre pushes each state to the screen. Affiche and an animated Ferme
 * block the calling thread while they run, pumping events between pauses. Affiche comes first;
 * Ferme without a window does nothing.
 */
#include "application/qt/Splash.h"

#include "application/IdentiteProduit.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A quarter is exact in binary, so the fade loop reaches exactly 1.0 in four steps.
constexpr double kPasFondu = 0.25;
constexpr auto kPauseFondu = std::chrono::milliseconds(30);
constexpr auto kPauseImage = std::chrono::microseconds(33333);
constexpr auto kPauseFermeture = std::chrono::microseconds(16667);
// In the picture's own coordinates; the text's baseline starts at this point.
const QPoint kPositionVersion(420, 58);

// Paints the splash's current picture.
class FenetreSplash : public QWidget {
public:
    explicit FenetreSplash(const QImage& rendu)
        : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), monRendu(rendu) {
        setAttribute(Qt::WA_TranslucentBackground);
        setObjectName(QStringLiteral("Splash"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter peintre(this);
        // Source mode writes the transparent pixels instead of blending them, which clears what
        // was there before; the picture is then blended normally.
        peintre.setCompositionMode(QPainter::CompositionMode_Source);
        peintre.fillRect(rect(), Qt::transparent);
        peintre.setCompositionMode(QPainter::CompositionMode_SourceOver);
        peintre.drawImage(0, 0, monRendu);
    }

private:
    // A reference, not a copy: later drawing shows at the next repaint, and the image must outlive
    // the window.
    const QImage& monRendu;
};

} // namespace

Splash::Splash(QString cheminImage) : monCheminImage(std::move(cheminImage)) {}

Splash::~Splash() = default;

QWidget* Splash::DonneFenetre() const {
    return maFenetre.get();
}

QImage Splash::DonneRendu() const {
    return monRendu;
}

QPoint Splash::DonnePositionCentree(const QRect& zone, const QSize& taille) {
    // Halves round to the even number in the default mode: a zone 1921 wide and a picture 600 wide
    // give 660.5, so 660. A picture larger than the zone gets a negative offset.
    return {zone.x() + static_cast<int>(std::rint((zone.width() - taille.width()) * 0.5)),
            zone.y() + static_cast<int>(std::rint((zone.height() - taille.height()) * 0.5))};
}

// The first folder that holds the picture wins; an empty string means none does.
QString Splash::TrouveImage(const std::vector<UniChemin>& dossiers) {
    for (const UniChemin& dossier : dossiers) {
        if (dossier.EstVide())
            continue;
        UniChemin chemin = dossier;
        chemin.AjouteComposantChemin("images").AjouteComposantChemin("EcranChoc.png");
        const QString image = VersQString(chemin);
        if (QFileInfo(image).isFile())
            return image;
    }
    return QString();
}

void Splash::Montre() {
    // repaint draws immediately, without waiting for an event loop; the window must exist.
    maFenetre->repaint();
    QApplication::processEvents();
}

void Splash::FonduEntrant(int decalage) {
    const int largeur = monImage.width() / 3;
    for (double fraction = kPasFondu; fraction <= 1.0; fraction += kPasFondu) {
        QPainter peintre(&monRendu);
        // Passes build on what is already drawn: over a transparent start, an opaque pixel reaches
        // 0.25, 0.625, about 0.91, then 1.
        peintre.setOpacity(fraction);
        peintre.drawImage(QPoint(0, 0), monImage, QRect(decalage, 0, largeur, monImage.height()));
        peintre.end();
        Montre();
        std::this_thread::sleep_for(kPauseFondu);
    }
}

bool Splash::Affiche() {
    // Under 3 pixels wide, a pane would have no width.
    if (!monImage.load(monCheminImage) || monImage.width() < 3)
        return false;
    const int largeur = monImage.width() / 3;
    const QSize taille(largeur, monImage.height());
    monRendu = QImage(taille, QImage::Format_ARGB32_Premultiplied);
    monRendu.fill(Qt::transparent);

    maFenetre = std::make_unique<FenetreSplash>(monRendu);
    maFenetre->resize(taille);
    QScreen* ecran = QGuiApplication::primaryScreen();
    maFenetre->move(ecran ? DonnePositionCentree(ecran->availableGeometry(), taille) : QPoint());
    maFenetre->show();
    maFenetre->raise();
    Montre();

    FonduEntrant(0);
    int decalage = 0;
    // With an image 1800 wide, the first pane is already shown at offset 0. Step 1 writes the
    // version on it, then steps 2 and 3 fade in the panes at 600 and 1200 over the result.
    for (int etape = 1; etape <= 3; ++etape) {
        if (etape == 1) {
            QPainter peintre(&monRendu);
            QFont police(QStringLiteral("Helvetica Neue"));
            police.setPointSizeF(9);
            peintre.setFont(police);
            peintre.setPen(Qt::black);
            peintre.drawText(kPositionVersion, VersQString(DonneVersionCourteProduit()));
            peintre.end();
            Montre();
        } else {
            FonduEntrant(decalage);
        }
        decalage += largeur;
        std::this_thread::sleep_for(kPauseImage);
    }
    return true;
}

void Splash::Ferme(bool anime) {
    if (!maFenetre)
        return;
    if (anime) {
        // Eleven steps, from opacity 1.0 to 0.0, last about 183 ms.
        for (int pas = 10; pas >= 0; --pas) {
            maFenetre->setWindowOpacity(pas / 10.0);
            QApplication::processEvents();
            std::this_thread::sleep_for(kPauseFermeture);
        }
    }
    maFenetre->close();
    maFenetre.reset();
}

// The illustrated dictionary's pictures as the screen shows them: every shipped screen's SVG rendered
// at 800 × 550 on the offscreen platform (aim: under 50 ms a screen), and every thumbnail at 164 × 113.

#include "ApplicationHorsEcran.h"
#include "lexivor/DonneesVisuelFormatQuillane.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

namespace {

using visuel::DonneesVisuelFormatQuillane;

QByteArray Octets(const sdd::TamponMemoire& tampon) {
    return QByteArray(reinterpret_cast<const char*>(tampon.Donnees()), static_cast<qsizetype>(tampon.Taille()));
}

// Each iteration reads the picture's bytes into a renderer and draws it: what showing a screen costs.
void Rend(benchmark::State& etat, const std::vector<QByteArray>& images, QSize taille) {
    QImage cible(taille, QImage::Format_ARGB32_Premultiplied);
    std::size_t i = 0;
    for (auto _ : etat) {
        QSvgRenderer rendu(images[i++ % images.size()]);
        cible.fill(Qt::white);
        QPainter peintre(&cible);
        rendu.render(&peintre);
        peintre.end();
        benchmark::DoNotOptimize(cible.constBits());
    }
    etat.counters["images"] = static_cast<double>(images.size());
}

// The encoded pictures of every screen, or of every thumbnail; empty without picture data.
std::vector<QByteArray> Images(bool vignettes) {
    std::vector<QByteArray> images;
    const DonneesVisuelFormatQuillane* d = DonneesVisuelFormatQuillane::PreteInstance();
    if (!d)
        return images;
    if (vignettes) {
        for (std::uint32_t type : d->DonneTypesIllustrations())
            if (const auto vignette = d->DonneVignette(type, 0))
                images.push_back(Octets(*vignette));
    } else {
        for (const visuel::IdEcran& ecran : d->DonneEcrans())
            if (const auto image = d->DonneImageEcran(ecran))
                images.push_back(Octets(*image));
    }
    return images;
}

// Arg 0: the screens at 800 × 550; 1: the thumbnails at 164 × 113.
void BM_Rendu(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QGuiApplication>();
    const bool vignettes = etat.range(0) == 1;
    const std::vector<QByteArray> images = Images(vignettes);
    if (images.empty()) {
        etat.SkipWithError("pas de données d'illustrations");
        return;
    }
    Rend(etat, images, vignettes ? QSize(164, 113) : QSize(800, 550));
}
BENCHMARK(BM_Rendu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

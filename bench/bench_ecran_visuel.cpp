// The illustration screen on the offscreen platform: one label's pronunciation decoded to memory
// (aim: under 10 ms), a screen of 60 labels repainted (under 16 ms), and the geometry of every label
// of a screen (under 1 ms). Sounds and screens go round the shipped set so that no one sample is timed.

#include "ApplicationHorsEcran.h"
#include "DecodeurOgg.h"
#include "EcranVisuel.h"
#include "GeometrieVisuel.h"
#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/Lexivor.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace visuel;

// The data folders are reset to an empty list before the shared instance is asked for. The result
// can be null, so each benchmark using it tests it first and stops with an error.
const DonneesVisuelFormatQuillane* Donnees() {
    lexivor::MetsDossiersDonnees({});
    return DonneesVisuelFormatQuillane::PreteInstance();
}

// The sound buffers are collected before the loop, so the measure covers the decoding and not the
// fetching of the data.
void DecodeSon(benchmark::State& etat) {
    const DonneesVisuelFormatQuillane* d = Donnees();
    if (!d)
        return etat.SkipWithError("pas de données d'illustrations");
    std::vector<std::shared_ptr<sdd::TamponMemoire>> sons;
    // A number that gives no buffer is left out, which is why the loop below can dereference an
    // entry without testing it.
    for (std::uint32_t son : d->DonneSons())
        if (auto tampon = d->DonneSon(son))
            sons.push_back(tampon);
    std::size_t i = 0;
    for (auto _ : etat) {
        // One sound per iteration, in turn: with three sounds the indices go 0, 1, 2, 0. The
        // reported time is thus an average over short and long sounds.
        const auto son = DecodeEnMemoire(*sons[i++ % sons.size()]);
        benchmark::DoNotOptimize(son);
    }
}
BENCHMARK(DecodeSon)->Unit(benchmark::kMillisecond);

// A screen of the shipped bicycle picture with 60 labels spread over it, of the four kinds.
std::string IndexSoixanteEtiquettes() {
    // Entry 1 is the name of the screen itself, referred to by the screen's "etiquette" below. The
    // sixty labels are therefore numbered 2 to 61, a range that RepeintEcran relies on.
    std::string entrees = R"({"numero": 1, "nom": "Écran"})", points, liens, crochets;
    for (int n = 2; n < 62; ++n) {
        // 37 and 53 share no factor with 60, so over sixty consecutive n each remainder comes up
        // exactly once on each axis, and the labels scatter without sharing a column or a row. For
        // n = 2 the remainders are 14 and 46, giving x = 0.26 and y = 0.74. Both coordinates stay
        // between 0.05 and 0.935.
        const double x = 0.05 + 0.9 * ((n * 37) % 60) / 60.0, y = 0.05 + 0.9 * ((n * 53) % 60) / 60.0;
        // The label sits a little to the right of its anchor and above it, still within 0 to 1 at
        // the extremes (0.985 and 0.01). For n = 2 this gives 0.31, 0.70 and 3.
        const std::string place = "[" + std::to_string(x + 0.05) + ", " + std::to_string(y - 0.04) + ", " +
                                  std::to_string(1 + n % 3) + "]";
        entrees += R"(, {"numero": )" + std::to_string(n) + R"(, "nom": "étiquette )" + std::to_string(n) +
                   R"(", "definition": "Une définition assez longue pour passer à la ligne dans la bulle."})";
        const std::string ancre = "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
        // The remainder by 3 shares the labels out equally, twenty to each list: 3, 6, ... 60 are
        // links, 4, 7, ... 61 points and 2, 5, ... 59 brackets.
        std::string& liste = n % 3 == 0 ? liens : n % 3 == 1 ? points : crochets;
        if (!liste.empty())
            liste += ", ";
        // A bracket takes four anchor points where the others take one. Successive brackets differ
        // by 3 in n, so the parity flips each time and "genre" alternates: 1 for n = 2, 2 for n =
        // 5.
        if (n % 3 == 2)
            liste += R"({"etiquette": )" + std::to_string(n) + R"(, "genre": )" + std::to_string(1 + n % 2) +
                     R"(, "ancre": [[0.1, 0.1], [0.12, 0.1], [0.12, 0.2], [0.1, 0.2]], "place": )" + place + "}";
        else
            liste += R"({"etiquette": )" + std::to_string(n) + R"(, "ancre": )" + ancre + R"(, "place": )" + place + "}";
    }
    return R"({"format": "quillane-illustrations", "version": 1, "entrees": [)" + entrees +
           R"(], "sons": [], "ecrans": [{"ecran": [1, 0], "etiquette": 1, "image": "ecrans/bicyclette.svg",
           "sousImages": [], "illustrations": [{"numero": 11, "cadre": [0, 0, 10000, 10000], "points": [)" +
           points + R"(], "liens": [)" + liens + R"(], "crochets": [)" + crochets +
           R"(], "etiquettes": []}]}], "illustrations": [], "mots": []})";
}

// The shipped data serves only to give its folder, since the made-up index names its picture by a
// relative path. The data, the screen and the target image are all prepared before the loop, so an
// iteration is one change of selection and one repaint.
void RepeintEcran(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    const DonneesVisuelFormatQuillane* livrees = Donnees();
    if (!livrees)
        return etat.SkipWithError("pas de données d'illustrations");
    const auto donnees = DonneesVisuelFormatQuillane::ChargeTexte(IndexSoixanteEtiquettes(), livrees->DonneDossier());
    EcranVisuel ecran(donnees.get());
    ecran.resize(800, 550);
    ecran.afficherEcran({1, 0}, 0);
    QImage cible(ecran.size(), QImage::Format_ARGB32_Premultiplied);
    std::uint32_t selection = 2;
    for (auto _ : etat) {
        // A different label's bubble each time, as a reader clicking through.
        ecran.setEtiquetteSelectionnee(selection);
        // Goes from 2 to 61 and back to 2, passing over entry 1, which names the screen and is no
        // label on the picture.
        selection = selection == 61 ? 2 : selection + 1;
        ecran.render(&cible);
    }
    etat.counters["zones"] = static_cast<double>(ecran.DonneZonesSensibles().size());
}
BENCHMARK(RepeintEcran)->Unit(benchmark::kMillisecond);

// Each iteration computes all the labels of one screen, and the screens are taken in turn, so the
// time is an average over crowded and sparse ones.
void GeometrieEcran(benchmark::State& etat) {
    const DonneesVisuelFormatQuillane* d = Donnees();
    if (!d)
        return etat.SkipWithError("pas de données d'illustrations");
    const std::vector<IdEcran> ecrans = d->DonneEcrans();
    const RectangleVisuel image{1, 1, 799, 549};
    std::size_t i = 0;
    for (auto _ : etat) {
        const IdEcran& ecran = ecrans[i++ % ecrans.size()];
        // Looked up again at each call, once for a point or a link and twice for a bracket, so the
        // frame lookup and its conversion are part of the measured time.
        auto cadre = [&](std::uint32_t no) {
            double g = 0, h = 0, dr = 0, b = 0;
            d->DonneCadreIllustration(no, g, h, dr, b);
            return DonneesVisuelFormatQuillane::ConvertisCadreIllustration(g, h, dr, b, image);
        };
        // Adding up one coordinate of every label gives the results a use, so that the compiler
        // can't drop the computations.
        double somme = 0;
        for (const auto& [no, paires] : d->DonnePointsAvecPositions(ecran))
            for (const auto& [point, place] : paires) {
                const AncreEtPlace ap = AncreEtPlacePoint(point.maCoordonnee, place, cadre(no));
                somme += CalculeEtiquette(ap.ancre, ap.place, place.maDirection, 60).fond.x;
            }
        for (const auto& [no, liens] : d->DonneLiensAvecPositions(ecran))
            for (const FiletLienEtiquette& l : liens) {
                const AncreEtPlace ap = AncreEtPlaceLien(l.monLien, l.maPosition, cadre(no));
                somme += CalculeEtiquette(ap.ancre, ap.place, l.maPosition.maDirection, 60).fond.x;
            }
        for (const auto& [no, paires] : d->DonneCrochetsAvecPositions(ecran))
            for (const auto& [crochet, place] : paires) {
                // A bracket needs one step more than the other kinds: its own shape is computed
                // first, and the points found there then serve to place the label.
                const GeometrieCrochet g = CalculeCrochet(crochet, cadre(no));
                const AncreEtPlace ap = AncreEtPlaceCrochet(g.depart, g.b, g.c, place, cadre(no));
                somme += CalculeEtiquette(ap.ancre, ap.place, place.maDirection, 60).fond.x;
            }
        benchmark::DoNotOptimize(somme);
    }
}
BENCHMARK(GeometrieEcran)->Unit(benchmark::kMicrosecond);

} // namespace

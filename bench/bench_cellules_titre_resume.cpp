// Painting a screenful and more of proposal rows: 200 semi-compact rows whose summaries run over two
// lines, offscreen, by each family of title-and-summary cells (target: under 10 ms for the 200), and
// the same rows selected, where each string's selected form is built once and then reused.

#include "ApplicationHorsEcran.h"

#include "recherche/CellulesTitreEtResumay.h"
#include "recherche/QuilTitreEtResumayCell.h"
#include "fondation/qt/CelluleTableVue.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <memory>
#include <string>

namespace {

constexpr int kRangees = 200;
constexpr int kHauteur = 38;

// Varied rows: every title and summary differs, as the proposals of a typed fragment do.
std::unique_ptr<QStandardItemModel> Modele() {
    auto modele = std::make_unique<QStandardItemModel>();
    AttributsTexte petit;
    petit.police = PoliceTexte{UniChaine(), 11};
    AttributsTexte fond;
    fond.couleurFond = CouleurRVBA{255, 230, 0, 255};
    for (int i = 0; i < kRangees; ++i) {
        const std::string n = std::to_string(i);
        TexteAttribue titre(UniChaine(("mot" + n + "ement").c_str()));
        titre.AjouteAttributs(0, 3, fond);
        const TexteAttribue resumay(UniChaine(("Définition " + n + " : action de faire ce que le mot dit, "
                                               "résultat de cette action, et tout ce qui s'ensuit dans la langue "
                                               "courante comme dans la langue littéraire.").c_str()),
                                    petit);
        QVariantMap v;
        v[kCleTitre] = QVariant::fromValue(titre);
        v[kCleResumay] = QVariant::fromValue(resumay);
        v[kCleCardinalitay] = QVariant::fromValue(TexteAttribue(UniChaine(n.c_str()), petit));
        auto* item = new QStandardItem;
        item->setData(v, DelegueCellulesVues::kRoleValeurObjet);
        modele->appendRow(item);
    }
    return modele;
}

void Peins(benchmark::State& etat, const QAbstractItemDelegate& cellule, bool selectionnees) {
    bench::ApplicationHorsEcran<QApplication>();
    const std::unique_ptr<QStandardItemModel> modele = Modele();
    QImage image(400, kHauteur * kRangees, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selectionnees)
        option.state |= QStyle::State_Selected;
    image.fill(Qt::white);
    for (auto _ : etat) {
        QPainter peintre(&image);
        for (int r = 0; r < kRangees; ++r) {
            option.rect = QRect(0, r * kHauteur, 400, kHauteur);
            cellule.paint(&peintre, option, modele->index(r, 0));
        }
    }
    etat.counters["rangees"] = kRangees;
}

void BM_SemiCompacteCellule(benchmark::State& etat) {
    QuilTitreEtResumaySemiCompactCell cellule;
    Peins(etat, cellule, etat.range(0) != 0);
}
BENCHMARK(BM_SemiCompacteCellule)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SemiCompacteVue(benchmark::State& etat) {
    CelluleTitreEtResumaySemiCompact cellule;
    Peins(etat, cellule, etat.range(0) != 0);
    etat.counters["surlignes"] = static_cast<double>(cellule.DonneNombreSurlignesConstruits());
}
BENCHMARK(BM_SemiCompacteVue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

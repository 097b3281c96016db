// Painting a screenful and more of proposal rows: 200 semi-compact rows whose summaries run over two
// lines, offscreen, by each family of title-and-summary cells (target: under 10 ms for the 200).
// Two cases, as a list meets them: a first paint, rows never painted before (each round other strings,
// cut from Debian's French manual pages), and a repaint of the same rows (scrolling back, hover, a
// selection moving), where what was shaped once may be reused. Selected rows build each string's
// selected form once and then reuse it.

#include "ApplicationHorsEcran.h"
#include "TexteManuels.h"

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
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRangees = 200;
constexpr int kHauteur = 38;
// Rounds of distinct rows before the first comes back: far more strings than a view keeps shaped.
constexpr int kTours = 40;
constexpr std::size_t kMotsResume = 28;

const std::vector<std::string>& MotsDesManuels() {
    static const std::vector<std::string> mots = [] {
        std::istringstream flux(bench::TexteDesManuels(false, 80000));
        std::vector<std::string> m;
        for (std::string mot; flux >> mot;)
            m.push_back(mot);
        if (m.size() < 1000) // no manual pages: a made-up text still varies per row
            for (int i = 0; i < 80000; ++i)
                m.push_back("mot" + std::to_string(i * 7919 % 100003));
        return m;
    }();
    return mots;
}

// The rows of round `tour`: each title a word of the text, each summary the words after it, so no two
// rows of any round share a string.
std::unique_ptr<QStandardItemModel> Modele(int tour) {
    const std::vector<std::string>& mots = MotsDesManuels();
    auto modele = std::make_unique<QStandardItemModel>();
    AttributsTexte petit;
    petit.police = PoliceTexte{UniChaine(), 11};
    AttributsTexte fond;
    fond.couleurFond = CouleurRVBA{255, 230, 0, 255};
    for (int i = 0; i < kRangees; ++i) {
        const std::size_t debut = (static_cast<std::size_t>(tour) * kRangees + i) * (kMotsResume / 2 + 1) % (mots.size() - kMotsResume - 1);
        std::string resumay;
        for (std::size_t k = 1; k <= kMotsResume; ++k)
            resumay += (k > 1 ? " " : "") + mots[debut + k];
        TexteAttribue titre(UniChaine(mots[debut].c_str()));
        titre.AjouteAttributs(0, std::min(3L, titre.Longueur()), fond);
        QVariantMap v;
        v[kCleTitre] = QVariant::fromValue(titre);
        v[kCleResumay] = QVariant::fromValue(TexteAttribue(UniChaine(resumay.c_str()), petit));
        v[kCleCardinalitay] = QVariant::fromValue(TexteAttribue(UniChaine(std::to_string(debut).c_str()), petit));
        auto* item = new QStandardItem;
        item->setData(v, DelegueCellulesVues::kRoleValeurObjet);
        modele->appendRow(item);
    }
    return modele;
}

// `premiere`: every round paints other rows; else the rows of the first round again and again.
void Peins(benchmark::State& etat, const QAbstractItemDelegate& cellule, bool selectionnees, bool premiere) {
    bench::ApplicationHorsEcran<QApplication>();
    std::vector<std::unique_ptr<QStandardItemModel>> modeles;
    for (int t = 0; t < (premiere ? kTours : 1); ++t)
        modeles.push_back(Modele(t));
    QImage image(400, kHauteur * kRangees, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selectionnees)
        option.state |= QStyle::State_Selected;
    image.fill(Qt::white);
    std::size_t tour = 0;
    for (auto _ : etat) {
        const QStandardItemModel& modele = *modeles[tour++ % modeles.size()];
        QPainter peintre(&image);
        for (int r = 0; r < kRangees; ++r) {
            option.rect = QRect(0, r * kHauteur, 400, kHauteur);
            cellule.paint(&peintre, option, modele.index(r, 0));
        }
    }
    etat.counters["rangees"] = kRangees;
}

// Arguments: selected, first paint.
void BM_SemiCompacteCellule(benchmark::State& etat) {
    QuilTitreEtResumaySemiCompactCell cellule;
    Peins(etat, cellule, etat.range(0) != 0, etat.range(1) != 0);
}
BENCHMARK(BM_SemiCompacteCellule)->ArgNames({"sel", "premiere"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

void BM_SemiCompacteVue(benchmark::State& etat) {
    CelluleTitreEtResumaySemiCompact cellule;
    Peins(etat, cellule, etat.range(0) != 0, etat.range(1) != 0);
    etat.counters["surlignes"] = static_cast<double>(cellule.DonneNombreSurlignesConstruits());
}
BENCHMARK(BM_SemiCompacteVue)->ArgNames({"sel", "premiere"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

} // namespace

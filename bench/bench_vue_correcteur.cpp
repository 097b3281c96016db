// The corrector's text view over 50,000 words with a mark on every fifth word: rebuilding the hover
// zones of one screen, and painting that screen (highlights, text and marks). Both should stay under
// 5 ms.

#include "ApplicationHorsEcran.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The window with its text: 50,000 words, a paragraph every 60 words, every fifth word underlined
// (styles in turn) and every fiftieth highlighted; scrolled to the middle.
struct Fenetre {
    Fenetre() {
        static const char* const kMots[] = {"le", "chat", "dormait", "sur", "un", "tapis", "rouge", "quand", "soudain"};
        QString texte;
        std::vector<int> debuts;
        for (int i = 0; i < 50000; ++i) {
            debuts.push_back(static_cast<int>(texte.size()));
            texte += QString::fromLatin1(kMots[i % 9]);
            texte += (i % 60 == 59) ? QStringLiteral(".\n") : QStringLiteral(" ");
        }
        fenetre.textView()->MetsPoliceBase(QStringLiteral("DejaVu Sans"), 13);
        fenetre.fenetre()->resize(900, 800);
        fenetre.fenetre()->show();
        fenetre.addText(texte, Qt::black, -1);
        fenetre.rafraichisTexte(true);
        fenetre.textView()->document()->documentLayout()->documentSize();
        for (std::size_t mot = 0; mot < debuts.size(); mot += 5) {
            auto souligne = std::make_unique<SouligneCocoa>(nullptr, 0, 0);
            souligne->genre = 1 + static_cast<int>(mot / 5) % 2;
            souligne->MetsStyle(1 + static_cast<int>(mot / 5) % 8);
            const int fin = static_cast<int>(debuts[mot]) + static_cast<int>(QString::fromLatin1(kMots[mot % 9]).size());
            fenetre.AfficheSouligne(*souligne, debuts[mot], fin);
            soulignes.push_back(std::move(souligne));
        }
        AttributsTemporaires fond;
        fond.presents = AttributsTemporaires::kFond;
        fond.fond = QColor(255, 230, 120);
        for (std::size_t mot = 2; mot < debuts.size(); mot += 50)
            fenetre.layoutManager()->addTemporaryAttributes(fond, {debuts[mot], debuts[mot] + 2});
        QCoreApplication::processEvents();
        fenetre.textView()->DefileA(fenetre.textView()->verticalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();
    }
    FenCorrecteurCocoa fenetre;
    std::vector<std::unique_ptr<SouligneCocoa>> soulignes;
};

Fenetre& LaFenetre() {
    bench::ApplicationHorsEcran<QApplication>();
    static Fenetre fenetre;
    return fenetre;
}

void ZonesDUnEcran(benchmark::State& etat) {
    QuilCorrTextView& vue = *LaFenetre().fenetre.textView();
    for (auto _ : etat)
        vue.updateTrackingAreas();
    etat.counters["zones"] = static_cast<double>(vue.DonneZones().size());
}
BENCHMARK(ZonesDUnEcran)->Unit(benchmark::kMillisecond);

void PeintureDUnEcran(benchmark::State& etat) {
    QuilCorrTextView& vue = *LaFenetre().fenetre.textView();
    QImage image(vue.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat)
        vue.viewport()->render(&image);
    etat.counters["marques"] = static_cast<double>(
        LaFenetre().fenetre.layoutManager()->PlanifieMarques(vue.visibleRect()).size());
}
BENCHMARK(PeintureDUnEcran)->Unit(benchmark::kMillisecond);

} // namespace

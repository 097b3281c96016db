// The homographs bar: 12 buttons with attributed titles laid out again at 100 widths, from wide
// enough for all to room for one, as a window being resized lays it out (offscreen).

#include "ApplicationHorsEcran.h"

#include "vitrane/DCBoutonYosemite.h"
#include "vitrane/DCToolbarTronqueeAvecMenu.h"

#include <QApplication>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

void DispositionA100Largeurs(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    DCToolbarTronqueeAvecMenu barre;
    QList<QWidget*> boutons;
    for (int i = 0; i < 12; ++i) {
        auto* bouton = new DCBoutonYosemite;
        QTextDocument titre;
        QTextCursor curseur(&titre);
        QTextCharFormat gras;
        gras.setFontWeight(QFont::Bold);
        curseur.insertText(QStringLiteral("avocat%1").arg(i), gras);
        curseur.insertText(QStringLiteral(", n. m. (sens %1)").arg(i), QTextCharFormat());
        bouton->MetsTitreAttribue(titre);
        bouton->MetsTaille(DCBoutonTexteYosemite::kTaillePetite);
        boutons.push_back(bouton);
    }
    barre.setBoutons(boutons);
    barre.show();
    const int pleine = barre.sizeHint().width();
    long dispositions = 0;
    for (auto _ : etat) {
        for (int i = 0; i < 100; ++i) {
            barre.resize(pleine - i * pleine / 100, 28);
            barre.quil_layout();
            ++dispositions;
        }
        benchmark::DoNotOptimize(barre.nombreBoutonsAffiches());
    }
    etat.counters["dispositions/s"] = benchmark::Counter(static_cast<double>(dispositions), benchmark::Counter::kIsRate);
}
BENCHMARK(DispositionA100Largeurs)->Unit(benchmark::kMillisecond);

} // namespace

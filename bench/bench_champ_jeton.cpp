// Painting the dictionaries' search field with a token, offscreen (target: under 1 ms a paint): with a
// new value at every paint, so that the value's measure and its cut with "…" are paid each time, and
// with the pointer over the token while the field is edited (the arrow cut out of the fill).

#include "ApplicationHorsEcran.h"

#include "recherche/QuilSearchField.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>

namespace {

// Requests of every length, the longest cut with "…".
QStringList Valeurs() {
    QStringList valeurs;
    for (int i = 0; i < 128; ++i)
        valeurs << QStringLiteral("Mots en « %1 » de %2 lettres, rimant avec « %3 »")
                       .arg(QString(i % 9 + 1, QChar(u'a' + i % 26)))
                       .arg(i % 15 + 2)
                       .arg(QString::number(i * 7919, 36))
                       .left(6 + (i * 37) % 70);
    return valeurs;
}

void PeinsChampJeton(benchmark::State& etat, bool survolEdite) {
    bench::ApplicationHorsEcran<QApplication>();
    QWidget fenetre;
    fenetre.resize(420, 40);
    auto* champ = new QuilSearchField(&fenetre);
    champ->setGeometry(10, 7, 400, 26);
    fenetre.show();
    champ->setAffichageJeton(true);
    const QStringList valeurs = Valeurs();
    champ->setStringValue(valeurs.front());
    if (survolEdite) {
        champ->setFocus();
        const QPoint p = champ->jetonRect().center().toPoint();
        QMouseEvent survol(QEvent::MouseMove, p, champ->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(champ, &survol);
    }
    QImage image(champ->size() * champ->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    qsizetype i = 0;
    for (auto _ : etat) {
        champ->setStringValue(valeurs[i++ % valeurs.size()]);
        champ->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    etat.SetItemsProcessed(etat.iterations());
}

void BM_ChampJetonNouvelleValeur(benchmark::State& etat) {
    PeinsChampJeton(etat, false);
}
void BM_ChampJetonSurvolEdite(benchmark::State& etat) {
    PeinsChampJeton(etat, true);
}

} // namespace

BENCHMARK(BM_ChampJetonNouvelleValeur)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChampJetonSurvolEdite)->Unit(benchmark::kMicrosecond);

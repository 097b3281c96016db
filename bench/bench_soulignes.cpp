// The corrector's marks: laying and clearing the attributes of 20,000 underlines over a 100,000-word
// text, and painting the marks of a 50-line screen with a mark on every third word.

#include "ApplicationHorsEcran.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// `mots` words of 3 to 9 letters, a sentence every 12 words.
QString Texte(int mots, std::vector<int>* debuts) {
    static const char* const kMots[] = {"le", "chat", "dormait", "sur", "un", "tapis", "rouge", "quand", "soudain"};
    QString texte;
    for (int i = 0; i < mots; ++i) {
        // A start is the length of the text just before its word is added, in UTF-16 units like
        // the positions of a QTextDocument. With a null pointer nothing is recorded.
        if (debuts)
            debuts->push_back(static_cast<int>(texte.size()));
        // As 7 and 9 share no factor, nine words in a row use each entry once, in the order 0, 7,
        // 5, 3, 1, 8, 6, 4, 2.
        texte += QLatin1String(kMots[(i * 7) % 9]);
        texte += i % 12 == 11 ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    return texte;
}

void PoseEtEfface20000Soulignes(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QGuiApplication>();
    std::vector<int> debuts;
    QTextDocument document(Texte(100000, &debuts));
    std::vector<std::unique_ptr<SouligneCocoa>> soulignes;
    // One mark on every fifth word; the last falls on word 99,995 of 100,000, so debuts[mot + 1]
    // exists for each of them.
    for (int i = 0; i < 20000; ++i) {
        auto s = std::make_unique<SouligneCocoa>(nullptr, i * 5, i * 5);
        // Genre and style both follow i, which gives six combinations: genre 1 with styles 3, 5
        // and 7, genre 2 with 4, 6 and 8.
        s->genre = 1 + i % 2;
        s->MetsStyle(3 + i % 6);
        soulignes.push_back(std::move(s));
    }
    QuilLayoutManager gestionnaire;
    gestionnaire.MetsDocument(&document);
    for (auto _ : etat) {
        for (std::size_t i = 0; i < soulignes.size(); ++i) {
            const int mot = static_cast<int>(i) * 5;
            gestionnaire.addTemporaryAttributes(FenCorrecteurCocoa::donneAttributsSouligne(*soulignes[i]),
                                                {debuts[mot], debuts[mot + 1] - 1});
        }
        // Cleared as the sentences show again: one range each.
        for (std::size_t i = 0; i < soulignes.size(); ++i) {
            const int mot = static_cast<int>(i) * 5;
            // The second bound is one further than when laying, so the cleared range contains the
            // laid one and the next turn starts without these marks.
            gestionnaire.removeTemporaryAttribute(AttributsTemporaires::kToutes, {debuts[mot], debuts[mot + 1]});
        }
        benchmark::DoNotOptimize(gestionnaire.DonneCarte().DonneRuns().size());
    }
}
BENCHMARK(PoseEtEfface20000Soulignes)->Unit(benchmark::kMillisecond);

void PeinsUnEcranDeCinquanteLignes(benchmark::State& etat) {
    // QFont needs a QGuiApplication, so this call comes before the document and its font.
    bench::ApplicationHorsEcran<QGuiApplication>();
    std::vector<int> debuts;
    QTextDocument document(Texte(3000, &debuts));
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(14);
    document.setDefaultFont(police);
    document.setTextWidth(700);
    // Asking for the size makes Qt finish the layout; the lines read below do not exist before
    // that.
    document.documentLayout()->documentSize();
    QuilLayoutManager gestionnaire;
    gestionnaire.MetsDocument(&document);
    // Stopping one word early keeps debuts[mot + 1] in range.
    for (std::size_t mot = 0; mot + 1 < debuts.size(); mot += 3) {
        const int genre = static_cast<int>(mot / 3) % 4;
        SouligneCocoa s(nullptr, 0, 0);
        s.genre = 1 + genre % 2;
        // Words 0, 3, 6 and 9 get styles 3, 6, 3 and 1, and the cycle then repeats.
        s.MetsStyle(genre == 3 ? 1 : 3 + static_cast<int>(mot) % 6);
        gestionnaire.addTemporaryAttributes(FenCorrecteurCocoa::donneAttributsSouligne(s),
                                            {debuts[mot], debuts[mot + 1] - 1});
    }
    // The screen: the first 50 lines.
    const QTextLayout* disposition = document.begin().layout();
    // The text has no line break, so its first block holds all of it, and it must wrap into at
    // least fifty lines at this width.
    const QTextLine cinquantieme = disposition->lineAt(49);
    // A line's rectangle is relative to its layout, hence the added position of the block.
    const QRectF ecran(0, 0, 700, cinquantieme.rect().bottom() + disposition->position().y());
    QImage image(ecran.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    std::size_t marques = 0;
    for (auto _ : etat) {
        QPainter peintre(&image);
        gestionnaire.DessineMarques(peintre, QPointF(0, 0), ecran);
        peintre.end();
    }
    // Counted after the loop, so that this extra planning stays out of the measured time.
    marques = gestionnaire.PlanifieMarques(ecran).size();
    etat.counters["marques"] = static_cast<double>(marques);
}
BENCHMARK(PeinsUnEcranDeCinquanteLignes)->Unit(benchmark::kMillisecond);

} // namespace

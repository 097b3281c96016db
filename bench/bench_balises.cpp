// A 2 kB summary of the works list (quotations with authors, remarks, small capitals, ornaments,
// entities) turned into attributed text, with the author string asked, as each row of the list does.

#include "ApplicationHorsEcran.h"

#include "fondation/qt/AttrStringPourBalises.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

UniChaine ResumeDeuxKo() {
    const std::u16string morceaux[] = {
        u"<s>avocat</s>, <i>n. m.</i> <m>(du latin advocatus)</m> ",
        u"Auxiliaire de justice qui conseille &#60;et&#62; défend ses clients. ",
        u"<tf>Il plaida la cause avec chaleur.</tf><au>Balzac</au> ",
        u"<pn>Fruit de l'avocatier</pn> à chair onctueuse, H<sub>2</sub>O, m<sup>2</sup>. ",
        u"<us>Se faire l'avocat du diable</us> : défendre une thèse contraire. ",
    };
    std::u16string texte;
    for (std::size_t i = 0; texte.size() < 2048; ++i)
        texte += morceaux[i % std::size(morceaux)];
    texte.resize(2048);
    return UniChaine(std::move(texte));
}

void ResumeDeDeuxKo(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QGuiApplication>();
    const UniChaine resume = ResumeDeuxKo();
    const UniChaine famille("HelveticaNeue");
    for (auto _ : etat) {
        std::optional<TexteAttribue> auteur;
        TexteAttribue principal = AttrStringPourBalises(resume, famille, &auteur, 11);
        benchmark::DoNotOptimize(principal);
        benchmark::DoNotOptimize(auteur);
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations()) * resume.Longueur() * 2);
}
BENCHMARK(ResumeDeDeuxKo)->Unit(benchmark::kMicrosecond);

} // namespace

// The criterion rows of the advanced search: ten rows of every kind of the catalogue (texts, words,
// numbers in a field or on the slider, enumerations), each restored with a value of its own, added to
// a shown column and laid out offscreen (aim: under 50 ms for the ten).

#include "bench/ApplicationHorsEcran.h"

#include "dictionnaires/controle/vues/RechercheAvanceeCritereView.h"
#include "lexivor/DescriptionCritere.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <random>
#include <vector>

namespace {

using P = CritereSimpleRechercheAvancee;
using V = ValeurRechercheAvancee;

constexpr int kNombreRangees = 10;

// Values that differ from row to row and from round to round: no text laid out twice.
struct Valeurs {
    // The fixed seed gives the same sequence of draws on every run, so two measures compare the
    // same rows.
    std::mt19937 hasard{17};
    // Counts the criteria made, not the rounds: it moves on at each call, even when the kind drawn
    // makes no use of the text.
    int tour = 0;

    std::shared_ptr<P> Critere(const DescriptionCritere& description) {
        static const char16_t* const debuts[] = {u"re", u"chev", u"é", u"mai", u"tr", u"ob", u"cœ", u"gla", u"an", u"pl"};
        static const char16_t* const fins[] = {u"*ion", u"al", u"?té", u"son", u"&x", u"ure", u"*", u"ive"};
        static const char* const operateursMot[] = {"correspond", "commencePar", "contient", "terminePar"};
        static const char* const categories[] = {"nom", "verbe", "adjectif", "adverbe", "nomPropre"};
        P::TableParametres parametres;
        // The number at the end keeps texts distinct when the same beginning and ending are drawn
        // again: "chev", "al" and 3 give "cheval3", later perhaps "cheval47".
        const UniChaine texte = UniChaine(debuts[hasard() % std::size(debuts)]) + UniChaine(fins[hasard() % std::size(fins)]) +
                                UniChaine::DepuisNombre(tour++);
        switch (description.TypeResultatAttendu()) {
        case DescriptionCritere::kResultatChaine:
            parametres[P::kParametreOperateur] = V(UniChaine(operateursMot[hasard() % std::size(operateursMot)]));
            parametres[P::kParametreResultatAttendu] = V(texte);
            break;
        case DescriptionCritere::kResultatMot:
            // A word takes two strings, the text and the same text behind "1|": "cheval3" goes
            // with "1|cheval3".
            parametres[P::kParametreResultatAttendu] = V(texte, UniChaine(u"1|") + texte);
            break;
        case DescriptionCritere::kResultatNombre:
            // Both bounds can be drawn, hence the + 1: from 2 to 15 the remainder is taken by 14,
            // so 0 to 13 is added to 2. The maximum must not be below the minimum.
            parametres[P::kParametreResultatAttendu] =
                V(description.ValeurMin() +
                  static_cast<int>(hasard() % static_cast<unsigned>(description.ValeurMax() - description.ValeurMin() + 1)));
            break;
        case DescriptionCritere::kResultatEnumeration:
            parametres[P::kParametreOperateur] = V(UniChaine(u"est"));
            parametres[P::kParametreResultatAttendu] = V(UniChaine(categories[hasard() % std::size(categories)]));
            break;
        // Other kinds leave the table empty, and the criterion then carries its identifier alone.
        default:
            break;
        }
        return std::make_shared<P>(description.Ident(), std::move(parametres));
    }
};

void DixRangeesAjouteesEtDisposees(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    const std::vector<const DescriptionCritere*>& catalogue = PreteDescriptionsCritere();
    Valeurs valeurs;
    QWidget page;
    page.resize(560, 320);
    auto* colonne = new QVBoxLayout(&page);
    colonne->setSpacing(0);
    // The page is shown and its events handled before the loop, so that the first round doesn't
    // pay for opening the window.
    page.show();
    QApplication::processEvents();
    for (auto _ : etat) {
        etat.PauseTiming();
        std::vector<std::shared_ptr<P>> criteres;
        // The index wraps round a catalogue shorter than ten, which must not be empty. The loop
        // that builds the rows uses the same index, so each criterion meets the description it was
        // made from.
        for (int i = 0; i < kNombreRangees; ++i)
            criteres.push_back(valeurs.Critere(*catalogue[static_cast<std::size_t>(i) % catalogue.size()]));
        etat.ResumeTiming();

        auto* conteneur = new QWidget(&page);
        auto* rangees = new QVBoxLayout(conteneur);
        rangees->setSpacing(0);
        for (int i = 0; i < kNombreRangees; ++i) {
            const DescriptionCritere& description = *catalogue[static_cast<std::size_t>(i) % catalogue.size()];
            rangees->addWidget(RechercheAvanceeCritereView::rechercheAvanceeCritereView(description, i > 0, 1 + i % 2,
                                                                                        criteres[static_cast<std::size_t>(i)],
                                                                                        nullptr, conteneur));
        }
        // A child added to a parent already shown stays hidden until its own show().
        colonne->addWidget(conteneur);
        conteneur->show();
        // The outer layout goes first, as it gives the container the size that the rows then
        // share.
        colonne->activate();
        rangees->activate();
        QApplication::processEvents();
        // Grabbing renders the container with its rows, so painting is part of the time measured.
        benchmark::DoNotOptimize(conteneur->grab());

        etat.PauseTiming();
        // Deleting the container also deletes its rows and takes it out of the column, so each
        // round starts from an empty page; this is kept out of the time.
        delete conteneur;
        QApplication::processEvents();
        etat.ResumeTiming();
    }
    etat.counters["rangees"] = kNombreRangees;
}
BENCHMARK(DixRangeesAjouteesEtDisposees)->Unit(benchmark::kMillisecond);

} // namespace

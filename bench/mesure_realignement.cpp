// Realignment of the remembered ranges: 1,000 ranges over a text of 5,000 sentences, mapped to the
// same text with one sentence changed (target under 50 ms), then to a text in which every sentence
// changed, which gives up once the deadline has passed (about 1.66 s). Prints the median of the
// runs for the first and the time of one run for the second, with the ranges kept.
// Run: build/bench/mesure_realignement [sentences [ranges]]

#include "MesuresTemps.h"
#include "correcteur/controle/CtrlDetectionsIgnorees.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

ListePhrasesEtPos Texte(int phrases, int changee, bool toutes) {
    ListePhrasesEtPos texte;
    std::int32_t position = 0;
    for (int i = 0; i < phrases; ++i) {
        std::u16string t = u"La phrase numéro ";
        for (char c : std::to_string(i))
            t += static_cast<char16_t>(c);
        t += u" parle d'un chat qui dort au soleil.";
        if (toutes || i == changee)
            t.insert(3, u"longue ");
        texte.push_back(PhraseEtPos{UniChaine(t), position});
        position += static_cast<std::int32_t>(t.size()) + 1;
    }
    return texte;
}

void Remplis(CtrlDetectionsIgnorees& plages, const ListePhrasesEtPos& texte, int nombre) {
    const int pas = static_cast<int>(texte.size()) / nombre;
    for (int k = 0; k < nombre; ++k) {
        const PhraseEtPos& p = texte[static_cast<std::size_t>(k * pas)];
        plages.AjouteDetection(DetectionIgnoree{p.position + 3, p.position + 9, 1, nullptr});
    }
}

} // namespace

int main(int argc, char** argv) {
    const int phrases = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int nombre = argc > 2 ? std::atoi(argv[2]) : 1000;
    const ListePhrasesEtPos avant = Texte(phrases, -1, false);
    const ListePhrasesEtPos uneChangee = Texte(phrases, phrases / 2, false);
    const ListePhrasesEtPos toutesChangees = Texte(phrases, -1, true);

    std::vector<double> durees;
    std::size_t gardees = 0;
    for (int essai = 0; essai < 15; ++essai) {
        CtrlDetectionsIgnorees plages;
        Remplis(plages, avant, nombre);
        const auto debut = bench::Horloge::now();
        plages.Realigne(avant, uneChangee, false);
        durees.push_back(bench::Ms(debut, bench::Horloge::now()));
        gardees = plages.DonnePlages().size();
    }
    std::printf("une phrase changée : %d phrases, %d plages, %zu gardées, médiane %.2f ms (cible < 50 ms)\n",
                phrases, nombre, gardees, bench::Mediane(durees));

    CtrlDetectionsIgnorees plages;
    Remplis(plages, avant, nombre);
    const auto debut = bench::Horloge::now();
    plages.Realigne(avant, toutesChangees, false);
    std::printf("toutes changées : %zu plages gardées, %.0f ms (échéance %.0f ms)\n",
                plages.DonnePlages().size(), bench::Ms(debut, bench::Horloge::now()),
                CtrlDetectionsIgnorees::kBudgetSecondes * 1000);
    return 0;
}

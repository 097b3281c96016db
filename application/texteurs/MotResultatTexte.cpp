#include "application/texteurs/MotResultatTexte.h"

#include "lexivor/InterfaceAnalex.h"

std::unique_ptr<InterfaceAnalex_MotResultat> CreeMotResultatPourTexte(const UniChaine& texte, int& debut,
                                                                       int& longueur, int langue) {
    if (debut < 0 || longueur <= 0 || static_cast<long>(debut) + longueur > static_cast<long>(texte.Longueur()))
        return nullptr;
    const UniChaine mot = texte.SousChaine(debut, longueur).NettoieBlancs();
    if (mot.EstVide())
        return nullptr;
    static const std::unique_ptr<InterfaceAnalex> analyseur = InterfaceAnalex::CreeInstance();
    const eLangue langues[] = {langue == 2 ? kAnglais : kFrancais, langue == 2 ? kFrancais : kAnglais};
    const int essais = (langue == 1 || langue == 2) ? 1 : 2;
    std::unique_ptr<InterfaceAnalex_MotResultat> repli;
    for (int i = 0; i < essais; ++i) {
        const std::vector<InterfaceAnalex_MotResultat> lectures = analyseur->Analyse(langues[i], mot);
        if (lectures.empty())
            continue;
        if (!lectures.front().PossedeDrapeaux(InterfaceAnalex_MotResultat::kMotInconnu))
            return lectures.front().Clone();
        if (!repli)
            repli = lectures.front().Clone();
    }
    // A word no dictionary knows still opens the works on itself.
    return repli;
}

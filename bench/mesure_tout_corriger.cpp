// "Tout corriger" over the typography of a book: a French text of 100,000 words (13 per sentence), in
// which 1,000 sentences lack the space before a colon, is opened in a controller with a window without
// screen; once the whole analysis is shown, the typography cases are gathered as the command gathers
// them and corrected in one treatment, each correction written into the document held in memory.
// Reports the cases, the corrections written, the colons still without their space, and the time of
// the whole treatment (its slices, the undo operations, the document's writes and the refresh that
// ends it); target under 1.5 s.
// Needs the system's French dictionary. Run: build/bench/mesure_tout_corriger [words [cases]]

#include "AffichageComplet.h"
#include "MesuresTemps.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DocumentUneZone.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/ListeDetectionsCorrecteur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TableErreursChargement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Horloge;
using bench::Ms;

// A document of one zone that takes the corrections into its text.
class DocumentMemoire final : public DocumentUneZone {
public:
    explicit DocumentMemoire(const std::u16string& texte) : DocumentUneZone(UniChaine(texte)), monTexte(texte) {}
    bool EcrisDansZone(int zone, int debut, int fin, const UniChaine& texte, bool, int*,
                       std::vector<DAlerteInfo>*) override {
        if (zone != 0 || debut < 0 || fin < debut || fin > static_cast<int>(monTexte.size()))
            return false;
        monTexte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), texte.u16());
        ++ecritures;
        return true;
    }
    std::u16string monTexte;
    int ecritures = 0;
};

// `phrases` sentences of 13 words, a paragraph every five; every (phrases / cas)-th one lacks the
// space before its colon.
std::u16string Texte(int phrases, int cas) {
    const int pas = std::max(1, phrases / std::max(1, cas));
    std::u16string texte;
    for (int i = 0; i < phrases; ++i) {
        const std::u16string n = UniChaine::DepuisUTF8(std::to_string(i)).u16();
        if (i % pas == 0 && i / pas < cas)
            texte += u"Le voyageur numéro " + n + u" dit ceci: la plaine est large et belle.";
        else
            texte += u"Le voyageur numéro " + n + u" traverse la plaine avec son chien fidèle et sa lanterne.";
        texte += i % 5 == 4 ? u"\n" : u" ";
    }
    return texte;
}

void Mesure(int mots, int nombreCas) {
    const int phrases = std::max(10, mots / 13);
    DocumentMemoire document(Texte(phrases, nombreCas));
    CtrlCorrecteurImpl controleur(kFrancais);
    controleur.MetsFenetre(std::make_unique<FenCorrecteurSansAffichage>());
    if (!controleur.OuvreDocument(&document)) {
        std::fprintf(stderr, "le document n'a pas pu être ouvert\n");
        return;
    }
    bench::AfficheToutesLesPhrases(controleur);

    // The command as the contextual bar sends it; the cases are those the typography sections offer.
    std::vector<ElementLDD*> feuilles;
    for (const int section : {6, 7, 8, 9})
        if (ElementLDDParent* parent = controleur.DonneListeDetections().DonneSection(section))
            parent->CollecteFeuillesMarquees(feuilles, true, false);
    const auto debut = Horloge::now();
    controleur.ExecuteCommande(CmdToutCorrigerTypo, false, 0, false);
    const double ms = Ms(debut, Horloge::now());
    // The colons left without their space.
    long restants = 0;
    for (std::size_t p = document.monTexte.find(u"ceci:"); p != std::u16string::npos;
         p = document.monTexte.find(u"ceci:", p + 1))
        ++restants;
    std::printf("%7d mots (%5d phrases) : %zu cas de typographie, %d corrections écrites, %ld restants, "
                "traitement %.0f ms (cible < 1500 ms)\n",
                phrases * 13, phrases, feuilles.size(), document.ecritures, restants, ms);
    std::fflush(stdout);
}

} // namespace

// Arguments: the length in words (100,000) and the number of cases (1,000).
int main(int argc, char** argv) {
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueFrancais, true, erreurs) != 0) {
        std::fprintf(stderr, "le français du système n'a pas pu être chargé\n");
        return 1;
    }
    const int mots = argc > 1 ? std::max(130, std::atoi(argv[1])) : 100000;
    const int cas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    Mesure(mots, cas);
    lexivor::FinaliseLib();
    return 0;
}

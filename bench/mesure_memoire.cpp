// What the engine keeps per analysed word: the sentence objects of a text, then their analyses as the
// corrector keeps them (one per sentence for the whole document). Heap bytes in use (mallinfo2), per
// word of the text; the text is the French sample repeated to about 150,000 words.
// Run: build/bench/mesure_memoire [fichier]

#include "lexivor/AnalysePhrase.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PhraseMoteur.h"

#include <malloc.h>

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

double OctetsUtilises() {
    return static_cast<double>(mallinfo2().uordblks);
}

// Keeps every analysis, as the corrector's records do.
class ClientGardien : public ClientCorr {
public:
    bool AccepteAnalyse(Phrase*) override { return true; }
    void AvisMoteur(int, Phrase*) override {}
    void PhraseAnalysee(Phrase*, AnalysePhrase* analyse, bool& acceptee) override {
        acceptee = true;
        std::lock_guard verrou(monMutex);
        mesAnalyses.emplace_back(analyse);
        monSignal.notify_all();
    }
    void Attends(std::size_t nombre) {
        std::unique_lock verrou(monMutex);
        monSignal.wait(verrou, [&] { return mesAnalyses.size() >= nombre; });
    }
    void Vide() {
        std::lock_guard verrou(monMutex);
        mesAnalyses.clear();
    }

private:
    std::mutex monMutex;
    std::condition_variable monSignal;
    std::vector<std::unique_ptr<AnalysePhrase>> mesAnalyses;
};

std::size_t CompteMots(const std::string& texte) {
    std::istringstream flux(texte);
    std::size_t n = 0;
    for (std::string mot; flux >> mot;)
        ++n;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const std::string chemin = argc > 1 ? argv[1] : QUILLANE_EXEMPLE_FR;
    std::ifstream fichier(chemin);
    std::stringstream contenu;
    contenu << fichier.rdbuf();
    if (contenu.str().empty()) {
        std::fprintf(stderr, "texte illisible : %s\n", chemin.c_str());
        return 1;
    }
    std::string texte;
    while (CompteMots(texte) < 150000)
        texte += contenu.str() + "\n";
    const std::size_t mots = CompteMots(texte);
    const UniChaine uni = UniChaine::DepuisUTF8(texte);
    const std::vector<TexteDeZone> zones{{uni, 0, static_cast<std::int32_t>(uni.Longueur()), false}};

    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        std::fprintf(stderr, "les dictionnaires du système n'ont pas pu être chargés\n");
        return 1;
    }
    ClientGardien client;
    std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, kFrancais);
    const double base = OctetsUtilises();

    std::vector<Phrase*> phrases;
    moteur->DecoupeZones(zones, phrases);
    const double phrasesSeules = OctetsUtilises() - base;
    for (Phrase* p : phrases)
        p->Libere();
    phrases.clear();

    const double avant = OctetsUtilises();
    moteur->ChargeZones(zones, phrases);
    moteur->AnalyseEnCours(); // the reports may come
    client.Attends(phrases.size());
    const double total = OctetsUtilises() - avant;

    std::printf("Texte : %zu mots, %zu phrases\n", mots, phrases.size());
    std::printf("Phrases seules : %.0f octets par mot\n", phrasesSeules / static_cast<double>(mots));
    std::printf("Phrases et analyses gardées : %.0f octets par mot (analyses : %.0f)\n",
                total / static_cast<double>(mots), (total - phrasesSeules) / static_cast<double>(mots));
    client.Vide();
    moteur.reset();
    lexivor::FinaliseLib();
    return 0;
}

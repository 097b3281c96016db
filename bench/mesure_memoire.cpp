// What the engine keeps per analysed word, and how its time and memory grow with the text: the
// French sample repeated to a length, cut into sentences and analysed by the engine, every analysis
// kept as the corrector keeps them (one per sentence for the whole document).
//  - a text of 470,000 words: resident memory of the whole process against 200 MB;
//  - 1, 5, 10, 25 and 50 MB: words, sentences, analysis time, resident memory and its
//    peak, heap bytes kept per word (mallinfo2, every arena), of which the sentence objects alone;
//    time and bytes per word should stay flat from one line to the next.
// The memory is read once every analysis has taken the spelling proposals made in the background
// (Reinitialise, as the corrector does when it shows them), so that it does not depend on timing.
// Between two texts everything is released and the heap trimmed, so that each line starts from the
// engine alone.
// Run: build/bench/mesure_memoire [fichier]   (about a minute and 2 GB at most)

#include "DicoPersoMesure.h"
#include "Echantillon.h"
#include "lexivor/AnalyseMoteur.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PhraseMoteur.h"
#include "fondrel/MemoireProcessus.h"

#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kMo = 1024.0 * 1024.0;

double OctetsTas() {
    return static_cast<double>(mallinfo2().uordblks);
}

// Resident memory now, in bytes.
double Resident() {
    return static_cast<double>(sdd::DonneMemoireResidente());
}

// The peak of resident memory since the last RemetsPic, in bytes.
double PicResident() {
    std::ifstream status("/proc/self/status");
    for (std::string ligne; std::getline(status, ligne);)
        if (ligne.rfind("VmHWM:", 0) == 0)
            return std::stod(ligne.substr(6)) * 1024.0;
    return 0;
}

void RemetsPic() {
    std::ofstream("/proc/self/clear_refs") << "5";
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
    // Every analysis takes the spelling proposals made since, as the corrector's display does.
    void Reinitialise() {
        std::lock_guard verrou(monMutex);
        for (auto& a : mesAnalyses)
            a->Reinitialise();
    }
    void Attends(std::size_t nombre) {
        std::unique_lock verrou(monMutex);
        monSignal.wait(verrou, [&] { return mesAnalyses.size() >= nombre; });
    }
    std::size_t DonneDetections() {
        std::lock_guard verrou(monMutex);
        std::size_t n = 0;
        for (const auto& a : mesAnalyses)
            if (const auto* moteur = dynamic_cast<const lexivor::AnalyseMoteur*>(a.get()))
                n += moteur->DonneToutesDetections().size();
        return n;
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

using bench::CompteMots;
using bench::Repete;
using bench::Texte;

struct Mesure {
    std::size_t phrases = 0;
    std::size_t detections = 0;
    double secondes = 0;
    double resident = 0; // bytes, the analyses kept
    double pic = 0;
    double octetsParMot = 0;        // sentences and analyses
    double octetsPhrasesParMot = 0; // sentences alone
};

// The engine analyses the whole text; the analyses are kept until the figures are read.
Mesure MesureAnalyse(const Texte& texte) {
    const UniChaine uni = UniChaine::DepuisUTF8(texte.utf8);
    const std::vector<TexteDeZone> zones{{uni, 0, static_cast<std::int32_t>(uni.Longueur()), false}};
    Mesure m;
    ClientGardien client;
    std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, kFrancais);
    const double mots = static_cast<double>(texte.mots);
    {
        const double avant = OctetsTas();
        std::vector<Phrase*> phrases;
        moteur->DecoupeZones(zones, phrases);
        m.octetsPhrasesParMot = (OctetsTas() - avant) / mots;
        for (Phrase* p : phrases)
            p->Libere();
    }
    sdd::RendsMemoireLibre();
    RemetsPic();
    const double avant = OctetsTas();
    const auto debut = std::chrono::steady_clock::now();
    std::vector<Phrase*> phrases;
    moteur->ChargeZones(zones, phrases);
    moteur->AnalyseEnCours(); // the reports may come
    client.Attends(phrases.size());
    m.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    client.Reinitialise();
    m.octetsParMot = (OctetsTas() - avant) / mots;
    m.resident = Resident();
    m.pic = PicResident();
    m.phrases = phrases.size();
    m.detections = client.DonneDetections();
    client.Vide();
    moteur.reset();
    sdd::RendsMemoireLibre();
    return m;
}

} // namespace

int main(int argc, char** argv) {
    const std::string chemin = argc > 1 ? argv[1] : QUILLANE_EXEMPLE_FR;
    const std::string echantillon = bench::LisFichier(chemin);
    if (echantillon.empty() || CompteMots(echantillon) == 0) {
        std::fprintf(stderr, "texte illisible : %s\n", chemin.c_str());
        return 1;
    }

    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        std::fprintf(stderr, "les dictionnaires du système n'ont pas pu être chargés\n");
        return 1;
    }
    std::printf("Moteur chargé : %.0f Mo résidents\n", Resident() / kMo);
    // The user's personal dictionary is consulted by every analysis measured below.
    if (bench::ChargeDicoPerso(std::filesystem::temp_directory_path() / "quillane-mesure-memoire") < 0)
        return 1;
    std::printf("Avec le dictionnaire personnel : %.0f Mo résidents\n", Resident() / kMo);

    {
        const Texte texte = Repete(echantillon, static_cast<std::size_t>(-1), 470000);
        const Mesure m = MesureAnalyse(texte);
        std::printf(
            "%zu mots : %.0f Mo résidents, analyses gardées (objectif : moins de 200 Mo) ; pic %.0f Mo ; "
            "%.1f s\n",
            texte.mots, m.resident / kMo, m.pic / kMo, m.secondes);
        std::printf(
            "Gardé par mot analysé : %.0f octets (phrases %.0f, analyses %.0f) ; %.3f détection par mot\n",
            m.octetsParMot, m.octetsPhrasesParMot, m.octetsParMot - m.octetsPhrasesParMot,
            static_cast<double>(m.detections) / static_cast<double>(texte.mots));
    }

    std::printf("\n%6s %10s %9s %9s %12s %10s %10s %12s %12s\n", "Mo", "mots", "phrases", "secondes",
                "µs par mot", "résident", "pic", "octets/mot", "dont phrases");
    for (int mo : {1, 5, 10, 25, 50}) {
        const Texte texte =
            Repete(echantillon, static_cast<std::size_t>(mo) * 1024 * 1024, static_cast<std::size_t>(-1));
        const Mesure m = MesureAnalyse(texte);
        std::printf("%6d %10zu %9zu %9.1f %12.2f %8.0f Mo %7.0f Mo %12.0f %12.0f\n", mo, texte.mots,
                    m.phrases, m.secondes, m.secondes * 1e6 / static_cast<double>(texte.mots),
                    m.resident / kMo, m.pic / kMo, m.octetsParMot, m.octetsPhrasesParMot);
        std::fflush(stdout);
    }
    lexivor::FinaliseLib();
    return 0;
}

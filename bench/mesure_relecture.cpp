// One edited sentence in a book, controller included: the host's text changes, the controller re-reads
// it (RelisDocumentOriginal), the engine analyses the changed sentence again and the display shows its
// record. Two edits: a sentence written otherwise (the text's length changes) and a letter replaced by
// another (a correction that leaves the length as it was). For documents of 10,000, 100,000 and 400,000
// words, the median over the edits of:
//  - engine: its calls on the main thread (the re-read, the paired signs …);
//  - analysis: the wait from the end of the re-read until the changed sentence's analysis is handed
//    over (the engine's threads; the main thread is free meanwhile);
//  - controller: the rest of the main thread's time (the host's zones, the matching and laying of the
//    records, the display of the record);
//  - total: from the edit until the record is shown, target under 2 ms whatever the length.
// Needs the system's French dictionary. Run: build/bench/mesure_relecture [words …]

#include "MesuresTemps.h"
#include "TexteVoyageurs.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DocumentUneZone.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "fondrel/Fils.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MoteurCorrection.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/TableErreursChargement.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Horloge;
using bench::Mediane;
using bench::Ms;

// Time spent in the engine's calls, and the moment of the first hand-over since the edit (the only
// sentence analysed again is the changed one).
struct Chronos {
    double moteurMs = 0;
    std::atomic<bool> livree{false};
    Horloge::time_point livraison;
};
Chronos gChronos;

// Between the real engine and its client: notes the first hand-over.
class ClientGuetteur final : public ClientCorr {
public:
    explicit ClientGuetteur(ClientCorr* client) : monClient(client) {}
    bool AccepteAnalyse(Phrase* phrase) override { return monClient->AccepteAnalyse(phrase); }
    void AvisMoteur(int avis, Phrase* phrase) override { monClient->AvisMoteur(avis, phrase); }
    void PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) override {
        if (!gChronos.livree.load()) {
            gChronos.livraison = Horloge::now();
            gChronos.livree = true;
        }
        monClient->PhraseAnalysee(phrase, analyse, acceptee);
    }

private:
    ClientCorr* monClient;
};

// The real engine, each main-thread call timed.
class MoteurChronometre final : public CtrlCorr {
public:
    MoteurChronometre(ClientCorr* client, eLangue langue)
        : monClient(client), monMoteur(std::make_unique<lexivor::MoteurCorrection>(&monClient, langue)) {}

    template <typename F> auto Chrono(F f) {
        struct Mesure {
            Horloge::time_point debut = Horloge::now();
            ~Mesure() { gChronos.moteurMs += Ms(debut, Horloge::now()); }
        } mesure;
        return f();
    }

    void MetsPositionAffichage(std::int32_t n) override { Chrono([&] { monMoteur->MetsPositionAffichage(n); }); }
    void TermineAffichage(bool d) override { Chrono([&] { monMoteur->TermineAffichage(d); }); }
    void TronqueApres(const Phrase* p) override { Chrono([&] { monMoteur->TronqueApres(p); }); }
    eLangue DonneLanguePrincipale() override { return Chrono([&] { return monMoteur->DonneLanguePrincipale(); }); }
    std::uint32_t DonneMasqueLangues() override { return Chrono([&] { return monMoteur->DonneMasqueLangues(); }); }
    void DonnePhrases(std::vector<Phrase*>& p) override { Chrono([&] { monMoteur->DonnePhrases(p); }); }
    void DonneProportionsLangues(std::vector<double>& p) override {
        Chrono([&] { monMoteur->DonneProportionsLangues(p); });
    }
    void DonneSignesJumeles(std::vector<std::vector<SigneJumele>>& s) override {
        Chrono([&] { monMoteur->DonneSignesJumeles(s); });
    }
    void InterromptAnalyse() override { Chrono([&] { monMoteur->InterromptAnalyse(); }); }
    const JeuDeVariantes* LisJeuDeVariantes(sdd::TamponMemoire& f) override {
        return monMoteur->LisJeuDeVariantes(f);
    }
    void PhraseAffichee(const Phrase* p, bool c, bool r, bool d) override {
        Chrono([&] { monMoteur->PhraseAffichee(p, c, r, d); });
    }
    void MetsLanguesACorriger(std::uint32_t m) override { monMoteur->MetsLanguesACorriger(m); }
    void MetsOptionsDocument(bool a, bool b, bool c) override { monMoteur->MetsOptionsDocument(a, b, c); }
    void ChargeZones(const std::vector<TexteDeZone>& z, std::vector<Phrase*>& p) override {
        Chrono([&] { monMoteur->ChargeZones(z, p); });
    }
    void Active() override { Chrono([&] { monMoteur->Active(); }); }
    bool AnalyseEnCours() override { return Chrono([&] { return monMoteur->AnalyseEnCours(); }); }
    void InvalideAnalyses() override { Chrono([&] { monMoteur->InvalideAnalyses(); }); }
    void Vide() override { Chrono([&] { monMoteur->Vide(); }); }
    void DecoupeZones(const std::vector<TexteDeZone>& z, std::vector<Phrase*>& p) override {
        Chrono([&] { monMoteur->DecoupeZones(z, p); });
    }
    std::unique_ptr<InterfaceAnalex_MotResultat> DonneResultatMot(const MotPourPrismeMots& m) override {
        return monMoteur->DonneResultatMot(m);
    }
    BoutsGardes DonneBoutsGardes() override { return Chrono([&] { return monMoteur->DonneBoutsGardes(); }); }

private:
    ClientGuetteur monClient;
    std::unique_ptr<lexivor::MoteurCorrection> monMoteur; // after the client it reports to
};

// A host document of one zone whose whole text the bench changes, saying so with `modifie`.
class DocumentMemoire final : public DocumentUneZone {
public:
    explicit DocumentMemoire(const std::u16string& texte) : DocumentUneZone(UniChaine(texte)) {}
    void MetsTexte(const std::u16string& texte) {
        maZone = UniChaine(texte);
        modifie = true;
    }
    bool TexteModifieDepuisSynchro() override { return modifie; }
    void SynchroFinie() override { modifie = false; }

    bool modifie = false;
};

// Shows what the engine reports until `fini`, without main loop; returns the time spent showing.
template <typename F> double AfficheJusqua(CtrlCorrecteurImpl& controleur, F fini, bool attente) {
    double ms = 0;
    while (!fini()) {
        const auto a = Horloge::now();
        controleur.TraitePhrasesAnalysees();
        ms += Ms(a, Horloge::now());
        if (attente) {
            // The engine's posts to the main loop run too, as in the program.
            sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return ms;
}

void Mesure(int mots, bool memeLongueur) {
    const int n = std::max(10, mots / 13);
    const int changee = n / 2;
    std::u16string versions[2] = {bench::TexteVoyageurs(-1, n), bench::TexteVoyageurs(changee, n)};
    if (memeLongueur) {
        // "plaine" becomes "plaize" in the changed sentence.
        versions[1] = versions[0];
        std::size_t p = 0;
        for (int i = 0; i < changee; ++i)
            p = versions[1].find(u"plaine", p) + 1;
        versions[1][versions[1].find(u"plaine", p) + 4] = u'z';
    }

    DocumentMemoire document(versions[0]);
    CtrlCorrecteurImpl controleur(kFrancais);
    controleur.MetsFenetre(std::make_unique<FenCorrecteurSansAffichage>());
    FluxPhrasesAnalysees& flux = controleur.DonneFlux();
    const auto t0 = Horloge::now();
    if (!controleur.OuvreDocument(&document)) {
        std::fprintf(stderr, "le document n'a pas pu être ouvert\n");
        return;
    }
    AfficheJusqua(controleur, [&] { return !controleur.AnalyseEnCours(); }, true);
    const double premiere = Ms(t0, Horloge::now());

    std::vector<double> moteur, analyse, controle, total;
    // MESURE_EDITIONS: more edits than 21, for a profiler run over the edits alone.
    const char* editions = std::getenv("MESURE_EDITIONS");
    const int nombreEditions = editions ? std::max(1, std::atoi(editions)) : 21;
    for (int i = 1; i <= nombreEditions; ++i) {
        document.MetsTexte(versions[i % 2]);
        gChronos.moteurMs = 0;
        gChronos.livree = false;
        const auto a = Horloge::now();
        controleur.RelisDocumentOriginal();
        const auto b = Horloge::now();
        Affichage* r = flux.DonneNombrePhrases() > changee ? flux.DonnePhrase(changee) : nullptr;
        // The engine's threads analyse the sentence; the main thread waits for the hand-over.
        while (!gChronos.livree.load())
            std::this_thread::yield();
        const auto livraison = std::max(b, gChronos.livraison);
        const auto attente = Horloge::now();
        AfficheJusqua(controleur, [&] { return !r || (r->EstAffichee() && r->EstAnalysee()); }, false);
        const auto c = Horloge::now();
        const double attendu = Ms(b, livraison);
        moteur.push_back(gChronos.moteurMs);
        analyse.push_back(attendu);
        // The main thread's time outside the engine's calls (the wait excluded).
        controle.push_back(Ms(a, b) + Ms(attente, c) - gChronos.moteurMs);
        total.push_back(Ms(a, b) + attendu + Ms(attente, c));
        // The rest of the display before the next edit.
        AfficheJusqua(controleur, [&] { return !controleur.AnalyseEnCours(); }, true);
    }
    std::printf("%7d mots (%5d phrases), première analyse %6.0f ms ; %s : moteur %.3f ms "
                "+ analyse %.3f ms, contrôleur %.3f ms, total %.3f ms (cible < 2 ms)\n",
                n * 13, n, premiere, memeLongueur ? "une lettre remplacée" : "une phrase changée  ",
                Mediane(moteur), Mediane(analyse), Mediane(controle), Mediane(total));
    std::fflush(stdout);
}

} // namespace

// Arguments: other lengths in words, instead of the three.
int main(int argc, char** argv) {
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueFrancais, true, erreurs) != 0) {
        std::fprintf(stderr, "le français du système n'a pas pu être chargé\n");
        return 1;
    }
    CtrlCorr::MetsFabrique(
        [](ClientCorr* client, eLangue langue) { return std::make_unique<MoteurChronometre>(client, langue); });
    std::vector<int> longueurs{10000, 100000, 400000};
    if (argc > 1) {
        longueurs.clear();
        for (int i = 1; i < argc; ++i)
            longueurs.push_back(std::max(130, std::atoi(argv[i])));
    }
    for (const int mots : longueurs)
        for (const bool memeLongueur : {false, true})
            Mesure(mots, memeLongueur);
    CtrlCorr::MetsFabrique({});
    lexivor::FinaliseLib();
    return 0;
}

// A re-read of a book-length document in the corrector: a 100,000-word text in which one sentence
// changed. Times, each the median of its runs:
//  - the engine's load of the changed text (ChargeZones), apart;
//  - the matching of the new sentences against the records and the new laying of the view
//    (RattacheEtCompare + ReetalePhrases), target under 5 ms;
//  - following a caret zone of that document across the re-read (ZoneAgentTexteur::Resynchronise,
//    the first sentence unchanged), target under 100 ms.
// Needs the system's French dictionary. Run: build/bench/mesure_chargement

#include "MesuresTemps.h"
#include "TexteVoyageurs.h"
#include "application/texteurs/ZoneAgentTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "correcteur/controle/ContexteChargement.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PhraseMoteur.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Horloge;
using bench::Mediane;
using bench::Ms;

constexpr int kPhrases = bench::kPhrasesVoyageurs;
constexpr int kChangee = kPhrases / 2;

std::vector<TexteDeZone> Zones(const std::u16string& texte) {
    return {TexteDeZone{UniChaine(texte), 0, static_cast<std::int32_t>(texte.size()), false}};
}

// Shows everything the engine reports, without main loop.
void AfficheTout(FluxPhrasesAnalysees& flux) {
    while (flux.AnalyseEnCours()) {
        flux.TraitePhrasesAnalysees();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A host zone over a text, with the caret at a position.
class ZoneMemoire final : public InterfaceZoneDeTexte {
public:
    ZoneMemoire(const std::u16string& texte, int curseur) : monTexte(texte), monCurseur(curseur) {}
    bool EstModifiable(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return true; }
    void RemplaceTexte(std::int32_t, std::int32_t, const UniChaine&, bool) override {}
    std::int32_t DonneDebutSelection() override { return monCurseur; }
    std::int32_t DonneFinSelection() override { return monCurseur; }
    UniChaine DonneIdentificateur() override { return UniChaine("zone"); }
    sdd::ChaineNAvecAttributs DonneTexte() override {
        return sdd::ChaineNAvecAttributs(sdd::ChaineN::DepuisUniChaine(monTexte, UniChaine::kUTF8));
    }
    std::int32_t DonneChaine() override { return static_cast<std::int32_t>(monTexte.Longueur()); }
    bool PeutCorriger(std::int32_t, std::int32_t, const UniChaine&, bool) override { return true; }
    void DonneEtendueContexte(std::int32_t, std::int32_t, std::int32_t&, std::int32_t&, bool) override {}
    void Selectionne(std::int32_t, std::int32_t) override {}
    bool EstSujet() override { return false; }

private:
    UniChaine monTexte;
    int monCurseur;
};

} // namespace

int main() {
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueFrancais, true, erreurs) != 0) {
        std::fprintf(stderr, "le français du système n'a pas pu être chargé\n");
        return 1;
    }
    const std::u16string textes[2] = {bench::TexteVoyageurs(), bench::TexteVoyageurs(kChangee)};
    std::printf("Document : %d phrases, %zu caractères\n", kPhrases, textes[0].size());

    {
        FluxPhrasesAnalysees flux(kFrancais);
        FenCorrecteurSansAffichage fenetre;
        flux.MetsFenetre(&fenetre);
        const auto t0 = Horloge::now();
        flux.ChargeTexte(Zones(textes[0]));
        AfficheTout(flux);
        std::printf("Première analyse et affichage : %.0f ms\n", Ms(t0, Horloge::now()));

        std::vector<double> moteur, rattache;
        for (int i = 1; i <= 20; ++i) {
            const auto a = Horloge::now();
            flux.DonneMoteur().InterromptAnalyse();
            std::vector<Phrase*> phrases;
            flux.DonneMoteur().ChargeZones(Zones(textes[i % 2]), phrases);
            const auto b = Horloge::now();
            ContexteChargement contexte(phrases.size(), 0);
            flux.RattacheEtCompare(phrases, contexte, 0);
            contexte.longueurTexteFenetre = static_cast<int>(fenetre.DonneLongueur());
            flux.ReetalePhrases(contexte);
            const auto c = Horloge::now();
            moteur.push_back(Ms(a, b));
            rattache.push_back(Ms(b, c));
            flux.RelanceAffichage();
            AfficheTout(flux);
        }
        std::printf("Relecture, moteur (ChargeZones) : %.2f ms\n", Mediane(moteur));
        std::printf("Relecture, RattacheEtCompare + ReetalePhrases : %.3f ms (cible < 5 ms)\n", Mediane(rattache));
    }

    {
        std::unique_ptr<CtrlCorr> moteur(CtrlCorr::CreeInstance(nullptr, kFrancais));
        // The caret in the tenth sentence: the zone runs from that sentence to the end.
        const int curseur = static_cast<int>(textes[0].find(u"numéro 9 ")) + 3;
        std::vector<double> durees;
        for (int i = 0; i < 10; ++i) {
            ZoneAgentTexteur ancienne(nullptr, std::make_shared<ZoneMemoire>(textes[0], curseur));
            ancienne.CalculeEtendue();
            if (i == 0)
                std::printf("Zone de curseur : état %d, [%d, %d)\n", ancienne.DonneEtat(), ancienne.DonneDebut(),
                            ancienne.DonneFin());
            std::vector<Phrase*> coupees;
            moteur->DecoupeZones({ancienne.DonneTexteDeZone()}, coupees);
            const std::vector<const Phrase*> phrases(coupees.begin(), coupees.end());
            ZoneAgentTexteur nouvelle(nullptr, std::make_shared<ZoneMemoire>(textes[1], 0));
            const auto a = Horloge::now();
            nouvelle.Resynchronise(ancienne, phrases, moteur.get());
            durees.push_back(Ms(a, Horloge::now()));
            if (i == 0)
                std::printf("Après relecture : état %d, [%d, %d)\n", nouvelle.DonneEtat(), nouvelle.DonneDebut(),
                            nouvelle.DonneFin());
            for (Phrase* p : coupees)
                p->Libere();
        }
        std::printf("Resynchronise d'une zone de curseur : %.2f ms (cible < 100 ms)\n", Mediane(durees));
    }
    lexivor::FinaliseLib();
    return 0;
}

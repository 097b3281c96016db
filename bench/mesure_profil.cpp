// The corrector's refresh after a word is no longer reported ("Ne plus signaler"): a text of about 300
// sentences of varied real French (the prose of the system's French manual pages, in a fixed order) is
// opened in a controller with a window without screen; once it is shown whole, the first case that can
// be silenced is, through the controller's command, and every sentence takes the silenced words again
// (RafraichisApresProfil); then the word's record is taken away and given back, each followed by a
// refresh. Reports the command's time and the median of seven refreshes of each kind; target 200 ms.
// Needs the system's French dictionary and manual pages. Run: build/bench/mesure_profil [sentences]

#include "AffichageComplet.h"
#include "MesuresTemps.h"
#include "Echantillon.h"
#include "PagesManuel.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DocumentUneZone.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/Profil.h"
#include "lexivor/TableErreursChargement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::Horloge;
using bench::Ms;

// The prose of the French manual pages, page after page, until about `phrases` sentences.
std::string TexteManuels(int phrases) {
    std::string texte;
    int points = 0;
    for (const char* section : {"man1", "man8", "man5", "man7"}) {
        for (const auto& page : bench::PagesDeManuel(std::filesystem::path("/usr/share/man/fr") / section)) {
            std::string source;
            if (bench::Lance({"gzip", "-dc", page.string()}, &source) != 0)
                continue;
            // Paragraph by paragraph (one a line), so that a long page is not taken whole.
            std::istringstream prose(bench::TexteDePageManuel(source, true));
            for (std::string ligne; std::getline(prose, ligne);) {
                texte += ligne + "\n";
                points += static_cast<int>(std::count_if(ligne.begin(), ligne.end(),
                                                         [](char c) { return c == '.' || c == '?' || c == '!'; }));
                if (points >= phrases)
                    return texte;
            }
        }
    }
    return texte;
}

// The rules of the shown sentences' detections, by how often they are reported.
std::map<std::string, int> ReglesSignalees(CtrlCorrecteurImpl& controleur) {
    std::map<std::string, int> regles;
    for (int i = 0; i < controleur.DonneFlux().DonneNombreAffichees(); ++i)
        for (const auto& c : controleur.DonneFlux().DonneAffichee(i)->DonneConteneurs()) {
            InfoDetect::ListeMoteur detections;
            c->CollecteDetectionsMoteur(1 | 2 | 4, detections);
            for (const DetectionMoteur* d : detections)
                if (d && !d->DonneRegle().empty())
                    ++regles[d->DonneRegle()];
        }
    return regles;
}

void Mesure(int phrasesVoulues) {
    const std::string texte = TexteManuels(phrasesVoulues);
    if (texte.empty()) {
        std::fprintf(stderr, "aucune page de manuel française\n");
        return;
    }
    DocumentUneZone document{UniChaine::DepuisUTF8(texte)};
    CtrlCorrecteurImpl controleur(kFrancais);
    controleur.MetsFenetre(std::make_unique<FenCorrecteurSansAffichage>());
    if (!controleur.OuvreDocument(&document)) {
        std::fprintf(stderr, "le document n'a pas pu être ouvert\n");
        return;
    }
    bench::AfficheToutesLesPhrases(controleur);
    const auto regles = ReglesSignalees(controleur);
    // The command as the user gives it: the first case that can be no longer reported.
    std::vector<CorrectionLDD> cas;
    std::string regleDuCas;
    for (int i = 0; cas.empty() && i < controleur.DonneFlux().DonneNombreAffichees(); ++i)
        for (const auto& c : controleur.DonneFlux().DonneAffichee(i)->DonneConteneurs()) {
            for (Detection* d : c->DonneDetections())
                if (d->PeutAppliquer(CmdNePlusSignaler))
                    cas.push_back({d, 0});
            if (cas.empty())
                continue;
            InfoDetect::ListeMoteur detections;
            c->CollecteDetectionsMoteur(1 | 2 | 4, detections);
            for (const DetectionMoteur* d : detections)
                if (d && !d->DonneRegle().empty())
                    regleDuCas = d->DonneRegle();
            break;
        }
    Profil* profil = Profil::Commun();
    if (cas.empty() || !profil) {
        std::fprintf(stderr, "aucun cas que l'on puisse taire\n");
        return;
    }
    const std::size_t avant = profil->DonneNombreMotsIgnores();
    auto debut = Horloge::now();
    controleur.TraiteDetections(cas, false, CmdNePlusSignaler, CorrDetectionsMultiples::kCasUnique);
    const double commande = Ms(debut, Horloge::now());
    const std::vector<MotIgnore> mots = profil->DonneCopieMotsIgnores();
    if (mots.size() != avant + 1) {
        std::fprintf(stderr, "la commande n'a rien tu\n");
        return;
    }
    const MotIgnore& mot = mots.back();

    // The refresh alone, the word's record taken away and given back.
    std::vector<double> silence, retour;
    for (int essai = 0; essai < 7; ++essai) {
        profil->RetireMotIgnore(mot);
        debut = Horloge::now();
        controleur.RafraichisApresProfil();
        retour.push_back(Ms(debut, Horloge::now()));
        profil->AjouteMotIgnore(mot);
        debut = Horloge::now();
        controleur.RafraichisApresProfil();
        silence.push_back(Ms(debut, Horloge::now()));
    }
    profil->RetireMotIgnore(mot);
    std::printf("%d phrases, %d mots environ, %d règles signalées ; mot tu « %s » (règle « %s ») : commande "
                "« Ne plus signaler » %.1f ms, rafraîchissement après silence %.1f ms, après retour %.1f ms "
                "(médianes de 7 ; cible < 200 ms)\n",
                controleur.DonneFlux().DonneNombrePhrases(), static_cast<int>(bench::CompteMots(texte)),
                static_cast<int>(regles.size()), mot.DonneMot().EnUTF8().c_str(), regleDuCas.c_str(), commande,
                bench::Mediane(silence), bench::Mediane(retour));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueFrancais, true, erreurs) != 0) {
        std::fprintf(stderr, "le français du système n'a pas pu être chargé\n");
        return 1;
    }
    Mesure(argc > 1 ? std::max(10, std::atoi(argv[1])) : 300);
    lexivor::FinaliseLib();
    return 0;
}

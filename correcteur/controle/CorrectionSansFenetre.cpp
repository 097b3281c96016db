#include "correcteur/controle/CorrectionSansFenetre.h"

#include "application/Appli.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DocumentUneZone.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "fondrel/Horloge.h"
#include "fondrel/Exceptions.h"
#include "fondrel/ReglagesAllocateur.h"
#include "fondrel/UniChaine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace {

// The text as a document of one zone, corrected whole, in the mode of a request.
class DocumentTexte final : public DocumentUneZone {
public:
    explicit DocumentTexte(UniChaine texte) : DocumentUneZone(std::move(texte)) {}

    UniChaine DonneTextePourRequete(int, std::unique_ptr<InterfaceAnalex_MotResultat>&, int) override {
        return maZone;
    }
    bool EstModeRequete() const override { return true; }
    void AttacheCorrecteur(CtrlCorrecteur* correcteur) override {
        DocumentUneZone::AttacheCorrecteur(correcteur);
        AjouteModule(1);
    }
    void DonneInfosZones(ZonesPourMoteur& sortie) const override {
        sortie.modeRequeteOuCourriel = true;
        DocumentUneZone::DonneInfosZones(sortie);
    }
    // The text is given once: it never changes under the corrector, and the headless run reports
    // without correcting.
};

// Wakes the calling thread when the engine hands over a sentence.
class Reveil {
public:
    void Sonne() {
        {
            std::lock_guard verrou(monMutex);
            monSonne = true;
        }
        maCondition.notify_one();
    }
    // Returns at the next ring (or one that came since the last wait), or after `delai`.
    void Attends(std::chrono::milliseconds delai) {
        std::unique_lock verrou(monMutex);
        maCondition.wait_for(verrou, delai, [this] { return monSonne; });
        monSonne = false;
    }

private:
    std::mutex monMutex;
    std::condition_variable maCondition;
    bool monSonne = false;
};

void MetsErreur(std::string* erreur, std::string texte) {
    if (erreur)
        *erreur = std::move(texte);
}

} // namespace

bool CorrigeTexteSansFenetre(UniChaine texte, const std::string& cheminStatistiques, std::string* erreur,
                             const std::function<bool()>& interrompu) {
    const auto arrete = [&] {
        if (!interrompu || !interrompu())
            return false;
        MetsErreur(erreur, "l’analyse a été interrompue");
        return true;
    };
    // Declared first, destroyed last: the engine's threads end with the controller.
    Reveil reveil;
    const std::u16string& unites = texte.u16();
    const bool vide = std::all_of(unites.begin(), unites.end(), [](char16_t c) { return c <= u' '; });
    auto document = std::make_unique<DocumentTexte>(std::move(texte));
    if (vide) {
        // Nothing to correct: said here rather than by the corrector's alert, which waits for a user.
        MetsErreur(erreur, "le texte est vide");
        return false;
    }
    try {
        const Appli* appli = Appli::DonneAppli();
        const double depart =
            appli && appli->EstTestPerformance() ? appli->DonneTempsDepart() : DonneTempsAbsolu(1000);
        // No settings object: the run leaves the user's favourites alone.
        auto controleur = std::make_unique<CtrlCorrecteurImpl>(kLangueIndefinie, nullptr);
        controleur->MetsFenetre(std::make_unique<FenCorrecteurSansAffichage>());
        bool fini = false;
        // Replaces the application's end of the performance test: the caller decides what follows.
        controleur->MetsTestPerformance(UniChemin::DepuisNatif(cheminStatistiques), depart,
                                        [&fini] { fini = true; });
        controleur->DonneFlux().MetsReveil([&reveil] { reveil.Sonne(); });
        // Nothing is shown: no row nor bubble will ever want a spelling proposal.
        controleur->DonneFlux().DonneMoteur().MetsSuggestionsAnticipees(false);
        if (!controleur->OuvreDocument(document.get())) {
            MetsErreur(erreur, "le correcteur n’a pas reçu de texte");
            return false;
        }
        while (!fini) {
            // Looked at every slice and at least every 20 ms: the engine's threads end with the
            // controller, whatever they were doing.
            if (arrete())
                return false;
            const int avant = controleur->DonneFlux().DonneCompteAffichage();
            controleur->TraitePhrasesAnalysees();
            if (fini)
                break;
            if (controleur->DonneFlux().DonneCompteAffichage() != avant)
                continue; // the slice yielded: the next one runs at once
            if (!controleur->AnalyseEnCours()) {
                MetsErreur(erreur, "l’analyse s’est arrêtée avant la fin");
                return false;
            }
            // Stopped at a sentence not analysed yet: its hand-over rings.
            reveil.Attends(std::chrono::milliseconds(20));
        }
        if (sdd::FinSansLiberation()) {
            // The process ends once the report is out: the engine's threads stop, and the analyses of
            // every sentence, a good part of the run's memory, go with the process rather than one by one.
            controleur->DonneFlux().ArreteMoteur();
            controleur->DonneFlux().MetsReveil({});
            (void)controleur.release();
            (void)document.release();
        }
        return true;
    } catch (const sdd::exceptions::Exception& e) {
        MetsErreur(erreur, e.DonneMessage().EnUTF8());
    } catch (const std::exception& e) {
        MetsErreur(erreur, e.what());
    }
    return false;
}

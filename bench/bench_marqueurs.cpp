// The margin over a French text of 50,000 words (13 per sentence) holding 1,000 passages (dialogues,
// English passages, passages in a third language, of one to three sentences), in a controller with
// the real engine and a window whose lines are 80 characters and 18 units high, one screen of 45 lines
// shown in the middle of the text:
//  - LabelsDUnEcran: the manager's drawing pass alone (visible markers, bands, labels, images and
//    tooltips handed to empty callbacks);
//  - PeintureDeLaRegle: the strip beside the text painted whole (the same pass, drawn).
// Target: under 2 ms each; only the groups over the visible sentences enter a pass.
// Needs the system's French dictionary.

#include "ApplicationHorsEcran.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DocumentUneZone.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "correcteur/fenetre/qt/CorrecteurRulerView.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "fondrel/Fils.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TableErreursChargement.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kMots = 50000;
constexpr int kPassages = 1000;
constexpr int kCaracteres = 80;
constexpr int kHauteur = 18;
constexpr int kLignesEcran = 45;

// Lines of a fixed length and height; heights count from the first line of the screen, so that the
// strip paints the screen's labels where it shows them.
class FenetreLignes final : public FenCorrecteurSansAffichage {
public:
    int Ligne(int position) const { return std::max(position, 0) / kCaracteres - monOrigine; }
    Empan DonneEmpanVerticalLigne(int position) const override {
        return {Ligne(position) * kHauteur, (Ligne(position) + 1) * kHauteur};
    }
    Empan DonneEmpanCaracteresSelonY(Empan h) const override {
        const int premiere = std::max(h.first + 1, 0) / kHauteur + monOrigine;
        const int derniere = std::max(h.second - 1, h.first) / kHauteur + monOrigine;
        return {premiere * kCaracteres, (derniere + 1) * kCaracteres};
    }
    Empan DonneEmpanCaracteresVisibles() const override {
        return {monOrigine * kCaracteres, (monOrigine + kLignesEcran) * kCaracteres};
    }
    Empan DonneEmpanVerticalImage(const SelectionEtiquetteMarqueur& e) const override {
        const int haut = Ligne(e.premierCaractere) * kHauteur + 2;
        return {haut, haut + 14};
    }
    void AjouteMarqueur(Marqueur* marqueur) override {
        if (monAjout)
            monAjout(marqueur);
    }
    int monOrigine = 0;
    std::function<void(Marqueur*)> monAjout;
};

std::u16string Texte(int phrases) {
    std::u16string texte;
    for (int i = 0; i < phrases; ++i) {
        texte += u"Le voyageur numéro " + UniChaine::DepuisUTF8(std::to_string(i)).u16() +
                 u" traverse la plaine avec son chien fidèle et sa lanterne.";
        texte += i % 5 == 4 ? u"\n" : u" ";
    }
    return texte;
}

struct Banc {
    Banc() {
        bench::ApplicationHorsEcran<QApplication>();
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        if (lexivor::InitLib(kMasqueFrancais, true, erreurs) != 0)
            return;
        document = std::make_unique<DocumentUneZone>(UniChaine(Texte(kMots / 13)));
        controleur = std::make_unique<CtrlCorrecteurImpl>(kFrancais);
        auto f = std::make_unique<FenetreLignes>();
        fenetre = f.get();
        controleur->MetsFenetre(std::move(f));
        fen = std::make_unique<FenCorrecteurCocoa>(controleur.get());
        fenetre->monAjout = [this](Marqueur* m) { fen->ajouteMarqueur(m); };
        if (!controleur->OuvreDocument(document.get()))
            return;
        while (controleur->AnalyseEnCours() || controleur->DonneFlux().DonneNombreAffichees() <
                                                   controleur->DonneFlux().DonneNombrePhrases()) {
            controleur->TraitePhrasesAnalysees();
            sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The passages, spread over the text as the groupings would report them.
        const FluxPhrasesAnalysees& flux = controleur->DonneFlux();
        const int n = flux.DonneNombreAffichees();
        GestionnaireMarqueurs& g = *controleur->DonneGestionnaireMarqueurs();
        const eTypeMarqueur types[] = {kMarqueurDialogue, kMarqueurAnglais, kMarqueurAutreLangue,
                                       kMarqueurAnglais};
        const int pas = std::max(1, n / kPassages);
        for (int k = 0; k < kPassages && k * pas < n; ++k) {
            const int premiere = k * pas, derniere = std::min(premiere + k % 3, n - 1);
            g.DonneCallbackNouveauGroupe(types[k % 4])(
                {ReferenceJeton::DebutPhrase(flux.DonneAffichee(premiere)),
                 ReferenceJeton::FinPhrase(flux.DonneAffichee(derniere))});
        }
        // The screen in the middle of the text.
        fenetre->monOrigine = static_cast<int>(fenetre->DonneLongueur()) / kCaracteres / 2;
        fen->fenetre()->resize(900, kLignesEcran * kHauteur + 60);
        fen->fenetre()->show();
        QCoreApplication::processEvents();
        pret = true;
    }

    std::unique_ptr<DocumentUneZone> document;
    std::unique_ptr<CtrlCorrecteurImpl> controleur;
    std::unique_ptr<FenCorrecteurCocoa> fen;
    FenetreLignes* fenetre = nullptr;
    bool pret = false;
};

Banc& LeBanc() {
    static Banc banc;
    return banc;
}

void LabelsDUnEcran(benchmark::State& etat) {
    Banc& banc = LeBanc();
    if (!banc.pret) {
        etat.SkipWithError("le français du système n'a pas pu être chargé");
        return;
    }
    GestionnaireMarqueurs& g = *banc.controleur->DonneGestionnaireMarqueurs();
    int images = 0, fonds = 0;
    for (auto _ : etat) {
        images = fonds = 0;
        g.DessineMarqueurs([&](Marqueur*, unsigned, unsigned, bool) { ++fonds; },
                           [&](Marqueur*, std::pair<int, int>) { ++images; },
                           [](GestionnaireMarqueurs::Etiquettes::const_iterator, const UniChaine*) {});
    }
    etat.counters["marqueurs"] = static_cast<double>(g.DonneTousLesMarqueurs().size());
    etat.counters["etiquettes"] = static_cast<double>(g.DonneEtiquettes().size());
    etat.counters["fonds"] = fonds;
    etat.counters["images"] = images;
}
BENCHMARK(LabelsDUnEcran)->Unit(benchmark::kMillisecond);

void PeintureDeLaRegle(benchmark::State& etat) {
    Banc& banc = LeBanc();
    if (!banc.pret) {
        etat.SkipWithError("le français du système n'a pas pu être chargé");
        return;
    }
    CorrecteurRulerView& regle = *banc.fen->ruler();
    QImage image(regle.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat)
        regle.render(&image);
    etat.counters["infobulles"] = static_cast<double>(regle.toolTips().size());
    etat.counters["marques"] = static_cast<double>(regle.markers().size());
}
BENCHMARK(PeintureDeLaRegle)->Unit(benchmark::kMillisecond);

} // namespace

// The corrector's text view over 50,000 words with a mark on every fifth word: rebuilding the hover
// zones of one screen, and painting that screen (highlights, text and marks). Both should stay under
// 5 ms.
// A key typed in one of the program's corrector windows (facade, window, controller, engine) with one
// and with five windows open, each on the French sample: the cost should not grow with the windows.

#include "ApplicationHorsEcran.h"
#include "Echantillon.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DocumentUneZone.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TableErreursChargement.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The window with its text: 50,000 words, a paragraph every 60 words, every fifth word underlined
// (styles in turn) and every fiftieth highlighted; scrolled to the middle.
struct Fenetre {
    Fenetre() {
        static const char* const kMots[] = {"le", "chat", "dormait", "sur", "un", "tapis", "rouge", "quand", "soudain"};
        QString texte;
        std::vector<int> debuts;
        for (int i = 0; i < 50000; ++i) {
            debuts.push_back(static_cast<int>(texte.size()));
            texte += QString::fromLatin1(kMots[i % 9]);
            texte += (i % 60 == 59) ? QStringLiteral(".\n") : QStringLiteral(" ");
        }
        fenetre.textView()->MetsPoliceBase(QStringLiteral("DejaVu Sans"), 13);
        fenetre.fenetre()->resize(900, 800);
        fenetre.fenetre()->show();
        fenetre.addText(texte, Qt::black, -1);
        fenetre.rafraichisTexte(true);
        fenetre.textView()->document()->documentLayout()->documentSize();
        for (std::size_t mot = 0; mot < debuts.size(); mot += 5) {
            auto souligne = std::make_unique<SouligneCocoa>(nullptr, 0, 0);
            souligne->genre = 1 + static_cast<int>(mot / 5) % 2;
            souligne->MetsStyle(1 + static_cast<int>(mot / 5) % 8);
            const int fin = static_cast<int>(debuts[mot]) + static_cast<int>(QString::fromLatin1(kMots[mot % 9]).size());
            fenetre.AfficheSouligne(*souligne, debuts[mot], fin);
            soulignes.push_back(std::move(souligne));
        }
        AttributsTemporaires fond;
        fond.presents = AttributsTemporaires::kFond;
        fond.fond = QColor(255, 230, 120);
        for (std::size_t mot = 2; mot < debuts.size(); mot += 50)
            fenetre.layoutManager()->addTemporaryAttributes(fond, {debuts[mot], debuts[mot] + 2});
        QCoreApplication::processEvents();
        fenetre.textView()->DefileA(fenetre.textView()->verticalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();
    }
    FenCorrecteurCocoa fenetre;
    std::vector<std::unique_ptr<SouligneCocoa>> soulignes;
};

Fenetre& LaFenetre() {
    bench::ApplicationHorsEcran<QApplication>();
    static Fenetre fenetre;
    return fenetre;
}

void ZonesDUnEcran(benchmark::State& etat) {
    QuilCorrTextView& vue = *LaFenetre().fenetre.textView();
    for (auto _ : etat)
        vue.updateTrackingAreas();
    etat.counters["zones"] = static_cast<double>(vue.DonneZones().size());
}
BENCHMARK(ZonesDUnEcran)->Unit(benchmark::kMillisecond);

void PeintureDUnEcran(benchmark::State& etat) {
    QuilCorrTextView& vue = *LaFenetre().fenetre.textView();
    QImage image(vue.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat)
        vue.viewport()->render(&image);
    etat.counters["marques"] = static_cast<double>(
        LaFenetre().fenetre.layoutManager()->PlanifieMarques(vue.visibleRect()).size());
}
BENCHMARK(PeintureDUnEcran)->Unit(benchmark::kMillisecond);

// `nombre` corrector windows of the program, each on its own document of the French sample (repeated
// to 2,000 words), analysed and shown; the focus in the first one's text.
struct Correcteurs {
    explicit Correcteurs(int nombre) {
        bench::ApplicationHorsEcran<QApplication>();
        static const bool moteur = [] {
            lexivor::MetsDossiersDonnees({});
            TableErreursChargement erreurs;
            return lexivor::InitLib(kMasqueFrancais, true, erreurs) == 0;
        }();
        if (!moteur)
            return;
        const bench::Texte texte =
            bench::Repete(bench::LisFichier(QUILLANE_EXEMPLE_FR), std::size_t(-1), 2000);
        for (int i = 0; i < nombre; ++i) {
            documents.push_back(std::make_unique<DocumentUneZone>(UniChaine::DepuisUTF8(texte.utf8)));
            auto controleur = std::make_unique<CtrlCorrecteurImpl>(kFrancais);
            auto* facade = new FenCorrecteurQt(controleur.get());
            controleur->MetsFenetre(static_cast<FenCorrecteur*>(facade));
            if (!controleur->OuvreDocument(documents.back().get()))
                return;
            while (controleur->AnalyseEnCours() ||
                   controleur->DonneFlux().DonneNombreAffichees() < controleur->DonneFlux().DonneNombrePhrases()) {
                controleur->TraitePhrasesAnalysees();
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            QMainWindow* fenetre = facade->DonneControleurCocoa()->fenetre();
            fenetre->resize(900, 600);
            fenetre->show();
            facades.push_back(facade);
            controleurs.push_back(std::move(controleur));
        }
        QMainWindow* premiere = facades.front()->DonneControleurCocoa()->fenetre();
        premiere->activateWindow();
        QApplication::setActiveWindow(premiere);
        vue = facades.front()->DonneControleurCocoa()->textView();
        vue->setFocus();
        vue->setSelectedRange(40, 40);
        QCoreApplication::processEvents();
    }
    ~Correcteurs() {
        // The windows go with their controllers, before the documents.
        controleurs.clear();
        QCoreApplication::processEvents();
    }

    std::vector<std::unique_ptr<DocumentUneZone>> documents;
    std::vector<std::unique_ptr<CtrlCorrecteurImpl>> controleurs;
    std::vector<FenCorrecteurQt*> facades; // owned by the controllers
    QuilCorrTextView* vue = nullptr;
};

void Touche(QWidget* vue, Qt::Key touche) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
    QApplication::sendEvent(vue, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier);
    QApplication::sendEvent(vue, &relache);
}

// Right then left: the caret moves and comes back, the controller told each time.
void UneToucheAvecDesCorrecteursOuverts(benchmark::State& etat) {
    Correcteurs correcteurs(static_cast<int>(etat.range(0)));
    if (!correcteurs.vue) {
        etat.SkipWithError("moteur ou document indisponible");
        return;
    }
    for (auto _ : etat) {
        Touche(correcteurs.vue, Qt::Key_Right);
        Touche(correcteurs.vue, Qt::Key_Left);
    }
    etat.counters["fenetres"] = static_cast<double>(correcteurs.facades.size());
}
BENCHMARK(UneToucheAvecDesCorrecteursOuverts)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace

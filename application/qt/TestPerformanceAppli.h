#pragma once

// The performance run of the command line (-TestDePerformance <entrée> -FichierSortie <sortie>): the
// input is opened as a document is (encoding detection, rich text) without being shown, corrected
// without a window by the real engine, and the run's statistics are written to the output file and
// to the standard output. A run that cannot measure anything says why on the standard error stream and
// ends with exit code 1, so that scripts see it. A run stopped by a signal (Ctrl+C, the end of the
// session) stops between two steps of the analysis, writes nothing, and ends with 128 + the signal's
// number, as a shell reports it.

#include "application/qt/LigneDeCommande.h"
#include "fondrel/UniChaine.h"

#include <functional>
#include <string>

class Appli;
class QuilDocumentController;

class TestPerformanceAppli {
public:
    // Corrects a text without a window and writes the statistics file; false with the reason.
    using Correcteur = std::function<bool(UniChaine texte, const std::string& sortie, std::string* erreur)>;

    // The signal that asks the run to stop, 0 while none came.
    using SignalRecu = std::function<int()>;

    // `documents` null: the input is read as UTF-8 text. `correcteur` empty: CorrigeTexteSansFenetre.
    // `signal` empty: GardienSignaux::DonneSignalRecu.
    TestPerformanceAppli(QuilDocumentController* documents, Correcteur correcteur, SignalRecu signal = {});

    // Runs it; `appli` (may be null) learns the output and the start time. The exit code: 0 measured,
    // 1 failed, 128 + the signal's number when one stopped it.
    int Lance(const DemandeTestPerformance& demande, Appli* appli) const;
    // Says on the standard error stream that a signal stopped the run; its exit code.
    static int FinSurSignal(int signal);

private:
    int Interrompu() const;

    QuilDocumentController* mesDocuments;
    Correcteur monCorrecteur;
    SignalRecu monSignal;
};

#pragma once

// The performance run of the command line (-TestDePerformance <entrée> -FichierSortie <sortie>): the
// input is opened as a document is (encoding detection, rich text) without being shown, corrected
// without a window by the real engine, and the run's statistics are written to the output file and
// to the standard output. A run that cannot measure anything says why on the standard error stream and
// ends with exit code 1, so that scripts see it.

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

    // `documents` null: the input is read as UTF-8 text. `correcteur` empty: CorrigeTexteSansFenetre.
    TestPerformanceAppli(QuilDocumentController* documents, Correcteur correcteur);

    // Runs it; `appli` (may be null) learns the output and the start time. The exit code: 0 measured,
    // 1 failed.
    int Lance(const DemandeTestPerformance& demande, Appli* appli) const;

private:
    QuilDocumentController* mesDocuments;
    Correcteur monCorrecteur;
};

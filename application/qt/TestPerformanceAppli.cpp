#include "application/qt/TestPerformanceAppli.h"

#include "application/Appli.h"
#include "application/qt/GardienSignaux.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "correcteur/controle/CorrectionSansFenetre.h"
#include "fondrel/Horloge.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextDocument>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

int Echoue(const std::string& raison) {
    std::fprintf(stderr, "Quillane : %s\n", raison.c_str());
    return 1;
}

} // namespace

int TestPerformanceAppli::FinSurSignal(int signal) {
    const char* nom = ::sigabbrev_np(signal);
    Echoue(sdd::Remplis(_Tr("l’analyse a été interrompue par le signal {1}"),
                        {UniChaine::DepuisUTF8(nom ? std::string("SIG") + nom : std::to_string(signal))})
               .EnUTF8());
    return 128 + signal;
}

TestPerformanceAppli::TestPerformanceAppli(QuilDocumentController* documents, Correcteur correcteur,
                                           SignalRecu signal)
    : mesDocuments(documents), monCorrecteur(std::move(correcteur)),
      monSignal(signal ? std::move(signal) : SignalRecu(&GardienSignaux::DonneSignalRecu)) {}

int TestPerformanceAppli::Interrompu() const {
    return monSignal();
}

int TestPerformanceAppli::Lance(const DemandeTestPerformance& demande, Appli* appli) const {
    // A signal may have come while the engine loaded.
    if (const int signal = Interrompu())
        return FinSurSignal(signal);
    if (const std::string raison = VerifieFichiersTestPerformance(demande); !raison.empty())
        return Echoue(raison);
    UniChaine texte;
    if (mesDocuments) {
        QString erreur;
        // The name as the system's bytes: a file whose name is not UTF-8 is opened all the same. An
        // absolute path, which the documents keep as it is.
        const std::string entree = DonneCheminFichier(demande.entree).value_or(demande.entree);
        QuilDocument* document =
            mesDocuments->OuvreDocument(VersQString(UniChemin::DepuisNatif(entree)), false, &erreur);
        if (!document)
            return Echoue(DepuisQString(erreur).EnUTF8());
        texte = DepuisQString(document->DonneDocumentTexte()->toPlainText());
        document->FermeSansDemander();
        // The document and its laid-out text go now, not at the end of the run that holds the loop: the
        // analysis takes their pages over, rather than the system zeroing fresh ones for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else if (std::ifstream flux{demande.entree, std::ios::binary}) {
        std::ostringstream contenu;
        contenu << flux.rdbuf();
        texte = UniChaine::DepuisUTF8(contenu.str());
    }
    if (texte.NettoieBlancs().EstVide())
        return Echoue(sdd::Remplis(_Tr("le fichier d’entrée {1} est vide"), {UniChaine::DepuisUTF8(demande.entree)})
                          .EnUTF8());
    if (const int signal = Interrompu())
        return FinSurSignal(signal);
    if (appli)
        appli->MetsTestPerformance(UniChemin::DepuisNatif(demande.sortie).DonneChaine(), DonneTempsAbsolu(1000));
    std::string erreur;
    const bool corrige =
        monCorrecteur ? monCorrecteur(std::move(texte), demande.sortie, &erreur)
                      : CorrigeTexteSansFenetre(std::move(texte), demande.sortie, &erreur,
                                                [this] { return Interrompu() != 0; });
    if (!corrige) {
        if (const int signal = Interrompu())
            return FinSurSignal(signal);
        return Echoue(erreur);
    }
    std::ifstream statistiques(demande.sortie, std::ios::binary);
    std::ostringstream contenu;
    contenu << statistiques.rdbuf();
    const std::string rapport = contenu.str();
    std::fwrite(rapport.data(), 1, rapport.size(), stdout);
    std::fflush(stdout);
    return 0;
}

/*
 * Serves requests from the services provider by passing them to the document whose window is
 * active. The acceptance test and both commands share one lookup, made afresh on each call, so a
 * true answer to the first does not bind the next.
 */
#include "application/hote/CoteServicesQt.h"

#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "processus/UtilitairesProcessus.h"

#include <QApplication>
#include <QMainWindow>

namespace {

QuilDocument* DonneDocumentFenetreActive(QuilDocumentController* controleur) {
    // While a window that belongs to no document is active, a dialog for instance, the result is
    // null and commands are refused.
    QWidget* active = QApplication::activeWindow();
    if (!controleur || !active)
        return nullptr;
    for (QuilDocument* document : controleur->DonneDocuments())
        if (document->DonneFenetre() == active)
            return document;
    return nullptr;
}

} // namespace

// The leading :: in the body matters: without it the method would call itself forever.
void CoteServicesQt::ActiveApplication() {
    ::ActiveApplication();
}

int CoteServicesQt::DonneApplicationActive() {
    return ::DonneApplicationActive();
}

bool CoteServicesQt::FenetreActiveAccepteCommande() {
    return DonneDocumentFenetreActive(monControleur) != nullptr;
}

bool CoteServicesQt::EnvoieCommandeCorrecteur() {
    QuilDocument* document = DonneDocumentFenetreActive(monControleur);
    if (!document)
        return false;
    document->doCmdCorrecteur();
    return true;
}

bool CoteServicesQt::EnvoieCommandeDictionnaire(int) {
    // The document's own command chooses its panel.
    QuilDocument* document = DonneDocumentFenetreActive(monControleur);
    if (!document)
        return false;
    document->doCmdDictionnaire();
    return true;
}

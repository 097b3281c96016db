/*
 * Answers a print request with a failure when the page has no result, and hands on the selection's
 * context, read by script, only while its web view still exists.
 */
#include "dictionnaires/fenetre/pages/PageOuvrageWeb.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/fenetre/pages/ContexteSelectionPage.h"

#include <QTimer>

void PageOuvrageWeb::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) {
    const std::optional<CtrlDictionnaires*> ouvrage = monOuvrage();
    if (!ouvrage || !*ouvrage || (*ouvrage)->DonneNbResultats() <= 0) {
        // `fin` is called from the event loop, not inside the caller's own call.
        QTimer::singleShot(0, this, [fin = std::move(fin)] {
            if (fin)
                fin(false);
        });
        return;
    }
    OuvrageViewController::Imprime(std::move(imprimante), titre, std::move(fin));
}

void PageOuvrageWeb::DemandeContexteSelection(QuilWebView* vue, ReponseContexte reponse) {
    if (!vue)
        return;
    // Read now, since another click may come before the script answers.
    const bool alt = vue->DernierClic() && vue->DernierClic()->alt;
    vue->ExecuteJavaScript(QString::fromLatin1(kScriptContexteSelection),
                           [vue = QPointer<QuilWebView>(vue), alt, reponse = std::move(reponse)](const QVariant& r) {
                               if (vue && reponse)
                                   reponse(vue, LisContexteSelection(r), alt);
                           });
}

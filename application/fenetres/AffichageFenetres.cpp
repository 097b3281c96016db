/*
 * Shows the two help windows and asks the customer-service consent question. The modules window is
 * kept here behind one pointer, while the about window is kept by its own class; each is built on
 * first demand, then shown, raised and activated again. OuvrePageServiceClientele routes a page
 * number to its opener and hands the contact and knowledge-base pages DemandeConsentementQt as the
 * way to ask. OublieFenetresAide destroys both windows.
 */
#include "application/fenetres/AffichageFenetres.h"

#include "application/fenetres/FenAProposDQuillane.h"
#include "application/fenetres/FenModulesQuillane.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/SansUtilisateur.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Returns the pointer by reference, so the caller that creates the window and the one that
// destroys it both write to the same static.
FenModulesQuillane*& FenModules() {
    static FenModulesQuillane* fenetre = nullptr;
    return fenetre;
}
} // namespace

void AfficheFenetreModules(const TableErreursChargement& erreurs) {
    // The engine's state is read only when the window is created; later calls ignore `erreurs` and
    // show the existing window.
    if (!FenModules())
        FenModules() = new FenModulesQuillane(LisEtatModulesLexivor(erreurs));
    FenModules()->show();
    FenModules()->raise();
    FenModules()->activateWindow();
}

void AfficheFenetreAPropos(const TableErreursChargement& erreurs, const UniChaine& cheminMentionsLegales) {
    FenAProposDQuillane* fenetre =
        FenAProposDQuillane::DonneFenPartagee(LisEtatModulesLexivor(erreurs), cheminMentionsLegales);
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

void OublieFenetresAide() {
    delete FenModules();
    // Back to null, so that a later AfficheFenetreModules builds a new window instead of using a
    // deleted one.
    FenModules() = nullptr;
    FenAProposDQuillane::DetruisFenPartagee();
}

ReponseAlerte DemandeConsentementQt(const DAlerteInfo& alerte) {
    // Consent is the user's own: with nobody there to give it, nothing is sent (and nothing remembered).
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(alerte.DonneMessage(), alerte.DonneExplication());
        return ReponseAlerte{};
    }
    QMessageBox boite(QMessageBox::Question, VersQString(alerte.DonneMessage()),
                      VersQString(alerte.DonneMessage()));
    boite.setInformativeText(VersQString(alerte.DonneExplication()));
    QPushButton* continuer = boite.addButton(VersQString(_Tr("Continuer")), QMessageBox::AcceptRole);
    boite.addButton(VersQString(_Tr("Annuler")), QMessageBox::RejectRole);
    boite.setDefaultButton(continuer);
    auto* memoriser = new QCheckBox(VersQString(_Tr("Ne plus me poser la question")), &boite);
    boite.setCheckBox(memoriser);
    boite.exec();
    ReponseAlerte reponse;
    // Anything but a click on Continuer, such as Escape, counts as a refusal.
    reponse.bouton = boite.clickedButton() == continuer ? kReponseContinuer : kReponseAnnuler;
    // Read for either button, so a refusal can also come back with memoriser set.
    reponse.memoriser = memoriser->isChecked();
    return reponse;
}

bool OuvrePageServiceClientele(ePageServiceClientele page, IDefautsUtilisateur* memoire,
                               const LanceurURL& lanceurDemande) {
    const std::unique_ptr<ServiceALaClientele> service = CreeServiceALaClientele();
    const LanceurURL lanceur =
        lanceurDemande ? lanceurDemande : LanceurURL([](const UniChaine& url) { return LanceUnURL(url); });
    switch (page) {
    case kPageContact:
        return OuvrePageContact(*service, UniChaine(kClefConsentementContact), memoire, DemandeConsentementQt,
                                lanceur);
    case kPageBaseDeConnaissance:
        return OuvrePageBaseDeConnaissance(*service, UniChaine(kClefConsentementBaseDeConnaissance), memoire,
                                           DemandeConsentementQt, lanceur);
    case kPageUtilisationAvecVosLogiciels:
        return OuvrePageUtilisationAvecVosLogiciels(*service, lanceur);
    }
    return false;
}

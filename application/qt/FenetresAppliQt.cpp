/*
 * Opens the windows behind the menu commands and sends the customer-service entries to their
 * pages. The Appli object is asked for again through monAppli at each command that needs it, so
 * this object can be built first and a null answer only means an empty table of load errors or no
 * settings. The help and preferences windows are reached through static or free functions and are
 * not members, which is why Oublie has to drop them explicitly.
 */
#include "application/qt/FenetresAppliQt.h"

#include "application/Appli.h"
#include "application/StockagesPrefs.h"
#include "application/fenetres/AffichageFenetres.h"
#include "application/fenetres/FenNouveautes.h"
#include "application/impression/UtilitairesImpression.h"
#include "application/qt/AideAppli.h"
#include "application/qt/CApp.h"
#include "fondrel/Traduction.h"
#include "preferences/FenPreferences.h"
#include "preferences/PreferencesComplementsUtilisateur.h"
#include "preferences/PreferencesMenuContextuel.h"
#include "preferences/PreferencesMotsIgnores.h"

#include <QApplication>
#include <QTextDocument>

FenetresAppliQt::FenetresAppliQt(std::function<Appli*()> appli) : monAppli(std::move(appli)) {
    EnregistrePanneauMenuContextuel();
    EnregistrePanneauMotsIgnores();
    EnregistrePanneauComplementsUtilisateur();
    // The documentation window prints its page with the application's header and footer.
    FenNouveautes::MetsImpression([](const QTextDocument& document, const QString& titre) {
        UtilitairesImpression::imprimeLeTextView(document, QApplication::activeWindow(), {}, titre);
    });
}

FenetresAppliQt::~FenetresAppliQt() {
    // May follow an explicit Oublie at quit, so that function has to bear being called twice.
    Oublie();
}

void FenetresAppliQt::AfficheAPropos() {
    const Appli* appli = monAppli ? monAppli() : nullptr;
    ::AfficheFenetreAPropos(appli ? appli->DonneErreursChargement() : TableErreursChargement(),
                            CApp::DonneInstance()->DonneCheminMentionsLegales());
}

void FenetresAppliQt::AfficheModules() {
    const Appli* appli = monAppli ? monAppli() : nullptr;
    ::AfficheFenetreModules(appli ? appli->DonneErreursChargement() : TableErreursChargement());
}

void FenetresAppliQt::MontreDocumentation(const UniChemin& chemin) {
    OuvreFenNouveautes(chemin);
}

void FenetresAppliQt::MontreDocumentationAvecHtml(const UniChaine& html, const UniChemin& chemin) {
    FenNouveautes::MontreDocumentationAvecHtml(html, chemin);
}

bool FenetresAppliQt::AffichePreferences(Reglage* noeud, int langue) {
    // One window serves all openings, so what it shows must be set again before each exec.
    FenPreferences* fenetre = FenPreferences::donneFenPartagee();
    // Each opening starts from a fresh copy of the active settings; without a node, on the panel
    // shown last.
    if (langue != 0)
        fenetre->setLanguePreferee(static_cast<eLangue>(langue));
    // A given node needs the reset first and its panel afterwards; without a node,
    // reafficherPanneau does the whole preparation.
    if (noeud) {
        fenetre->raz();
        fenetre->afficherPanneau(noeud);
    } else {
        fenetre->reafficherPanneau();
    }
    // exec blocks in its own event loop until the window closes; any ending other than Accepted
    // counts as no change.
    return fenetre->exec() == QDialog::Accepted;
}

bool FenetresAppliQt::OuvrePageService(int tag, const std::function<bool(const UniChaine& url)>& lanceur) {
    ePageServiceClientele page;
    switch (tag) {
    case kAideUtilisationLogiciels:
        page = kPageUtilisationAvecVosLogiciels;
        break;
    case kAideContact:
        page = kPageContact;
        break;
    case kAideSoutien:
        page = kPageBaseDeConnaissance;
        break;
    // An unknown tag ends here, before the settings or the launcher are used.
    default:
        return false;
    }
    Appli* appli = monAppli ? monAppli() : nullptr;
    // Built the first time the settings exist, then kept for the later calls. Until then
    // mesDefauts stays null and the page is requested with a null pointer, so
    // OuvrePageServiceClientele must accept one.
    if (!mesDefauts && appli && appli->DonnePrefs())
        mesDefauts = std::make_unique<DefautsUtilisateurPrefs>(*appli->DonnePrefs());
    return OuvrePageServiceClientele(page, mesDefauts.get(), lanceur);
}

void FenetresAppliQt::Oublie() {
    OublieFenetresAide();
    FenNouveautes::OublieToutes();
    FenPreferences::oublieFenPartagee();
}

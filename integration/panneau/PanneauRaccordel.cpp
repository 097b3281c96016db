/*
 * Shows an integration view, loaded from a separate module, above a check box. willEnterPane loads
 * the view and puts it in the container; didEnterPane then starts its search, or moves on when
 * there is no view or the installation failed. Leaving forward with the box checked starts the
 * integration and holds the page until termine() moves the assistant on. The box and the view
 * follow each other: toggling the box checks or clears the applications, and a change in the view
 * sets the box without signalling back.
 */
#include "PanneauRaccordel.h"

#include "ConfianceModule.h"

#include "VersionQuillane.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/Traduction.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>

#include <dlfcn.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

QString Tr(const char* texte) { return QString::fromStdString(_Tr(texte).EnUTF8()); }

} // namespace

PanneauRaccordel::PanneauRaccordel(HotePanneau* hote) : monHote(hote) {
    monContenu = new QWidget;
    auto* disposition = new QVBoxLayout(monContenu);
    conteneurIntegrateur = new QWidget(monContenu);
    auto* dispositionConteneur = new QVBoxLayout(conteneurIntegrateur);
    dispositionConteneur->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(conteneurIntegrateur, 1);
    // Starts unchecked; observeValeur checks it once the view reports a checked application.
    maCase = new QCheckBox(Tr("Installer les connecteurs sélectionnés"), monContenu);
    disposition->addWidget(maCase);
    connect(maCase, &QCheckBox::toggled, this, &PanneauRaccordel::changementCaseEffectuerIntegrations);
}

PanneauRaccordel::~PanneauRaccordel() {
    // The view first: it lies inside the container. The module stays loaded (its classes may still be
    // named by Qt's registries).
    monCtrl.reset();
    delete monContenu;
}

QString PanneauRaccordel::title() const { return Tr("Raccordel"); }

QWidget* PanneauRaccordel::contenu() { return monContenu; }

std::string PanneauRaccordel::CheminModule(const std::string& prefixeCible) {
    // Installed: beside the plug-in folder; a build tree keeps its modules in "lib/quillane".
    std::string relatif = "lib/quillane";
    const std::string dossier = sdd::DonneDossierModule();
    // This choice has to match AssistantInstallation::DossierPanneauxProgramme, since the view's
    // module and the pane plug-ins share a folder.
    if (!sdd::DonneArbreConstruction(dossier))
        relatif = fs::path(sdd::DonneDispositionInstallation().extensions).parent_path().string();
    return (fs::path(prefixeCible) / relatif / kNomModuleVueIntegrateur).string();
}

bool PanneauRaccordel::ModuleDeConfiance(const std::string& chemin) {
    std::error_code erreur;
    // canonical resolves links, so the checks bear on the real file and the folder that holds it.
    // It fails on a missing path, which is then refused.
    const fs::path reel = fs::canonical(chemin, erreur);
    return !erreur && FichierDeConfiance(reel.string()) && FichierDeConfiance(reel.parent_path().string());
}

IAVueIntegrateur* PanneauRaccordel::_IAVueIntegrateur(void* module, const std::string& racineMachine) {
    auto fabrique = module ? reinterpret_cast<FabriqueVueIntegrateur>(::dlsym(module, kSymboleFabriqueVueIntegrateur))
                           : nullptr;
    return fabrique ? fabrique(racineMachine.c_str()) : nullptr;
}

void PanneauRaccordel::willEnterPane(DirectionPanneau) {
    // Entered again, the pane keeps its view and what the view holds; a pane still without one
    // tries again.
    if (monCtrl)
        return;
    const std::string chemin = CheminModule(monHote->prefixeCible());
    std::error_code erreur;
    // Returning without a view is enough to skip the pane: didEnterPane sees the null monCtrl and
    // moves on.
    if (!fs::exists(chemin, erreur) || !ModuleDeConfiance(chemin))
        return;
    monModule = ::dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    ++mesChargements;
    monCtrl.reset(_IAVueIntegrateur(monModule, monHote->racineMachine()));
    if (!monCtrl)
        return;
    monCtrl->setDeleguay(this);
    QWidget* vueIntegration = monCtrl->view();
    // The view is known here as a plain QWidget, so its signal is found by name at run time. The
    // text must match the signal's signature, or the box stops following the view.
    connect(vueIntegration, SIGNAL(aAuMoinsUneApplicationCocheeChange(bool)), this, SLOT(observeValeur(bool)));
    monCtrl->setIconeCachee(true);
    QObject* panneau = this;
    monCtrl->interfaceInstallation(panneau);
    conteneurIntegrateur->layout()->addWidget(vueIntegration);
    monCtrl->interfaceInstallation(panneau);
}

void PanneauRaccordel::didEnterPane(DirectionPanneau direction) {
    if (monCtrl && monHote->installationReussie()) {
        // Set before the search starts: aucuneIntegrationDisponible reads it to choose between
        // skipping and staying.
        derniereDirectionEntree = direction;
        monCtrl->lanceRechercheComplete(this);
        return;
    }
    // Called during the page change, which the assistant lets finish first. The direction plays no
    // part: without a view, a pane entered backward also sends the user forward.
    monHote->gotoNextPane();
}

bool PanneauRaccordel::shouldExitPane(DirectionPanneau direction) {
    if (direction == kDirectionArriere || !maCase->isChecked() || !monCtrl)
        return true;
    // The exit is refused for now; termine() leaves later through gotoNextPane, whose grant avoids
    // a second call here.
    monCtrl->integrer(this);
    return false;
}

void PanneauRaccordel::termine() { monHote->gotoNextPane(); }

void PanneauRaccordel::aucuneIntegrationDisponible() {
    // After a backward entry, a skip would return the user to the page just left, so the pane
    // stays.
    if (derniereDirectionEntree == kDirectionAvant)
        monHote->gotoNextPane();
}

void PanneauRaccordel::changementCaseEffectuerIntegrations(bool coche) {
    if (monCtrl)
        monCtrl->cocher(coche);
}

void PanneauRaccordel::observeValeur(bool) {
    // The state is read from the view, not from the argument; one checked application is enough,
    // and no view counts as none.
    const bool coche = monCtrl && monCtrl->aAuMoinsUneApplicationCochee() && !monCtrl->aucuneApplicationCochee();
    // Setting the box must not check or clear the applications again.
    const QSignalBlocker silence(maCase);
    maCase->setChecked(coche);
}

// The name must equal kSymboleCreePanneau: extern "C" keeps it unmangled for dlsym, and default
// visibility exports it.
extern "C" __attribute__((visibility("default"))) PanneauInstallateur* CreePanneauInstallateur(HotePanneau* hote) {
    return new PanneauRaccordel(hote);
}

extern "C" __attribute__((visibility("default"))) const char* DonneNomEtVersionExtension() {
    return "PanneauRaccordel " QUILLANE_VERSION_TEXTE;
}

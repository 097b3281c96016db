/*
 * Builds a Qt wizard out of plug-ins: the constructor loads the libraries that pass the trust
 * check, wraps the panes they give in pages and adds a closing page. A page change reaches
 * PageChangee, which works out the direction from the page order, tells the pane being left
 * backward and then the one being entered. Leaving forward goes through validatePage instead,
 * which asks the pane unless gotoNextPane has granted the exit beforehand. The static functions at
 * the end choose the prefix and the plug-in folder.
 */
#include "AssistantInstallation.h"

#include "ConfianceModule.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/Traduction.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWizardPage>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

QString Tr(const char* texte) { return QString::fromStdString(_Tr(texte).EnUTF8()); }

// The panes' files, by name.
std::vector<fs::path> FichiersPanneaux(const std::string& dossier) {
    // A missing folder sets `erreur` and gives an end iterator: the list stays empty and the
    // wizard has just its closing page.
    std::vector<fs::path> fichiers;
    std::error_code erreur;
    for (const fs::directory_entry& entree : fs::directory_iterator(dossier, erreur)) {
        const std::string nom = entree.path().filename().string();
        // rfind from position 0 can match at the start alone: "PanneauRaccordel.so" is kept,
        // "libPanneau.so" is not.
        if (nom.rfind("Panneau", 0) == 0 && entree.path().extension() == ".so")
            fichiers.push_back(entree.path());
    }
    // directory_iterator promises no order; sorting fixes the order of the pages.
    std::sort(fichiers.begin(), fichiers.end());
    return fichiers;
}

} // namespace

// One pane's page: leaving it forward asks the pane, unless the pane itself asked to move on.
class AssistantInstallation::PagePanneau final : public QWizardPage {
public:
    explicit PagePanneau(std::unique_ptr<PanneauInstallateur> panneau) : monPanneau(std::move(panneau)) {
        setTitle(monPanneau->title());
        auto* disposition = new QVBoxLayout(this);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(monPanneau->contenu());
    }
    ~PagePanneau() override {
        // The pane's widget is the pane's.
        if (QWidget* contenu = monPanneau->contenu())
            contenu->setParent(nullptr);
        // The pane goes here and deletes its widget itself; detached above, that widget is no
        // longer a child of the page.
        monPanneau.reset();
    }
    // QWizard calls this for the Next button and for next() in code, but not when going back;
    // false keeps the page shown.
    bool validatePage() override {
        if (maSortieAccordee) {
            // The grant serves once: left set, it would let a later Next on this page pass without
            // asking the pane.
            maSortieAccordee = false;
            return true;
        }
        return monPanneau->shouldExitPane(kDirectionAvant);
    }
    PanneauInstallateur* panneau() const { return monPanneau.get(); }
    void accordeSortie() { maSortieAccordee = true; }

private:
    std::unique_ptr<PanneauInstallateur> monPanneau;
    bool maSortieAccordee = false;
};

AssistantInstallation::AssistantInstallation(std::string prefixeCible, const std::string& dossierPanneaux,
                                             bool installationReussie, std::string racineMachine, QWidget* parent)
    : QWizard(parent), monPrefixeCible(std::move(prefixeCible)), maRacineMachine(std::move(racineMachine)),
      monInstallationReussie(installationReussie) {
    setWindowTitle(Tr("Installer les connecteurs"));
    setOption(QWizard::NoCancelButtonOnLastPage);
    setButtonText(QWizard::BackButton, Tr("< Revenir"));
    setButtonText(QWizard::NextButton, Tr("Continuer >"));
    setButtonText(QWizard::CancelButton, Tr("Annuler"));
    setButtonText(QWizard::FinishButton, Tr("Terminer"));
    for (const fs::path& fichier : FichiersPanneaux(dossierPanneaux)) {
        // The folder counts as much as the file: whoever can write in it can replace the file,
        // whatever the file's own mode.
        if (!FichierDeConfiance(fichier.string()) || !FichierDeConfiance(fichier.parent_path().string()))
            continue;
        // The handle is not closed, because the pane's code lives in the module as long as its
        // page does.
        void* module = ::dlopen(fichier.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto cree = module ? reinterpret_cast<CreePanneau>(::dlsym(module, kSymboleCreePanneau)) : nullptr;
        // A failed load, a missing entry point and a null result all end as a null pane, which
        // gets no page.
        std::unique_ptr<PanneauInstallateur> panneau(cree ? cree(this) : nullptr);
        if (!panneau)
            continue;
        auto* page = new PagePanneau(std::move(panneau));
        // addPage numbers pages upward, so pageIds() gives them in the order added; PageChangee
        // compares positions in that list.
        addPage(page);
        mesPages.push_back(page);
    }
    auto* fin = new QWizardPage;
    fin->setTitle(Tr("Installation terminée"));
    auto* disposition = new QVBoxLayout(fin);
    disposition->addWidget(new QLabel(Tr("Vous pouvez fermer l’assistant."), fin));
    maPageFin = addPage(fin);
    connect(this, &QWizard::currentIdChanged, this, &AssistantInstallation::PageChangee);
}

AssistantInstallation::~AssistantInstallation() {
    // The pages are destroyed later, by the base class: a signal sent then must not reach
    // PageChangee, whose members are gone. The HotePanneau part is gone by then too, so a pane's
    // destructor must not call its host.
    disconnect(this, &QWizard::currentIdChanged, this, &AssistantInstallation::PageChangee);
}

// The pointers are borrowed: the pages own the panes.
std::vector<PanneauInstallateur*> AssistantInstallation::panneaux() const {
    std::vector<PanneauInstallateur*> liste;
    for (PagePanneau* page : mesPages)
        liste.push_back(page->panneau());
    return liste;
}

void AssistantInstallation::PageChangee(int id) {
    const int precedente = maPagePrecedente;
    maPagePrecedente = id;
    const QList<int> ordre = pageIds();
    // At the first showing `precedente` is -1 and its index is -1, so 0 < -1 is false: forward.
    // Back from page 1 to page 0 gives 0 < 1: backward.
    const DirectionPanneau direction =
        ordre.indexOf(id) < ordre.indexOf(precedente) ? kDirectionArriere : kDirectionAvant;
    // The answer is not used: the page has already changed, so the pane is told of the way back
    // but cannot prevent it.
    if (direction == kDirectionArriere)
        for (PagePanneau* page : mesPages)
            if (this->page(precedente) == page)
                page->panneau()->shouldExitPane(kDirectionArriere);
    for (PagePanneau* page : mesPages) {
        if (this->page(id) != page)
            continue;
        // Both calls come in this order within one page change, so didEnterPane can rely on what
        // willEnterPane prepared. The closing page is not in mesPages and calls no pane.
        page->panneau()->willEnterPane(direction);
        page->panneau()->didEnterPane(direction);
    }
}

void AssistantInstallation::gotoNextPane() {
    // Once the current change of page is over.
    QTimer::singleShot(0, this, [this] {
        // The current page is looked up when the timer fires, not when the pane asked. With `this`
        // as context, the call is dropped if the wizard is destroyed first.
        for (PagePanneau* page : mesPages)
            if (currentPage() == page)
                page->accordeSortie();
        // next() runs validatePage, which uses up the grant; without it the pane would be asked
        // again, and PanneauRaccordel would start its integration over.
        next();
    });
}

std::string AssistantInstallation::PrefixeProgramme() {
    const std::string dossier = sdd::DonneDossierModule();
    if (const auto arbre = sdd::DonneArbreConstruction(dossier))
        return arbre->racine;
    return sdd::DonnePrefixeInstallation(dossier);
}

std::string AssistantInstallation::DossierPanneauxProgramme(const std::string& prefixe) {
    // The layout depends on where the running program lies, not on `prefixe`: a prefix from the
    // command line is read with the running program's layout.
    if (sdd::DonneArbreConstruction(sdd::DonneDossierModule()))
        return (fs::path(prefixe) / "lib/quillane").string();
    return (fs::path(prefixe) / fs::path(sdd::DonneDispositionInstallation().extensions).parent_path()).string();
}

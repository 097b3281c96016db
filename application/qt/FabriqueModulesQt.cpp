#include "application/qt/FabriqueModulesQt.h"

#include "application/Appli.h"
#include "application/FenModule.h"
#include "application/modules/CtrlGuides.h"
#include "application/PrefsMacCocoa.h"
#include "application/modules/CacheDocuments.h"
#include "application/modules/CtrlPersonnalisation.h"
#include "application/modules/FenDicoPersoAbs.h"
#include "application/qt/CtrlApp.h"
#include "application/qt/RestaurationFenetres.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"
#include "correcteur/panneaux/PanneauDetails.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "dicoperso/qt/FenDicoPersoCocoa.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/qt/FenGuidesImpl.h"
#include "illustrations-wikipedia/PagesIllustrationsWikipedia.h"
#ifdef QUILLANE_AVEC_PANNEAUX_WEB
#include "correcteur/panneaux/web/EnregistrementPanneauxWeb.h"
#endif
#ifdef QUILLANE_AVEC_PAGES_WEB
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#endif
#include "fondation/qt/FabriqueVuesPages.h"
#include "fondrel/EmplacementsProgramme.h"

#include <boost/property_tree/ptree.hpp>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A corrector window in the application's quit: it may hold the quit back while it asks the user,
// and answers later.
class QuittableCorrecteur : public IFenetreQuittable {
public:
    explicit QuittableCorrecteur(IFenCorrecteur& fenetre) : maFenetre(fenetre) {}
    bool AccepteDeFermerPourQuitter() override {
        maFenetre.MetsOnVaQuitter(true);
        return maFenetre.FenetreDoitFermer();
    }
    // The application closes its correctors as it ends.
    void FermePourQuitter() override {}

private:
    IFenCorrecteur& maFenetre;
};

// The personal-dictionaries window in the application's quit: it validates its word quietly; a word
// the engine refuses is asked about once, and the quit waits for that answer.
class QuittableDicoPerso : public IFenetreQuittable {
public:
    QuittableDicoPerso(FenDicoPersoAbs& fenetre, std::shared_ptr<CtrlApp*> lien)
        : maFenetre(fenetre), monLien(std::move(lien)) {}
    bool AccepteDeFermerPourQuitter() override {
        ICtrlFenetreDicoPerso* ctrl = maFenetre.DonneCtrl();
        if (!ctrl)
            return true;
        ctrl->MetsQuitteEnCours(true);
        std::shared_ptr<CtrlApp*> lien = monLien;
        ctrl->MetsSuiteFermeture([lien, ctrl](bool fermee) {
            ctrl->MetsSuiteFermeture({});
            if (!fermee)
                ctrl->MetsQuitteEnCours(false);
            // Answered once the question's own handling is over: the quit may destroy the window.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [lien, fermee] {
                    if (*lien)
                        (*lien)->RepondsTerminaison(fermee);
                },
                Qt::QueuedConnection);
        });
        const bool accepte = maFenetre.PeutFermerFenetre();
        if (accepte)
            ctrl->MetsSuiteFermeture({});
        return accepte;
    }
    // The window goes with the application (DetruisFenetreDicoPerso).
    void FermePourQuitter() override {}

private:
    FenDicoPersoAbs& maFenetre;
    std::shared_ptr<CtrlApp*> monLien;
};

// Loads a web module of the program's modules folder (null, said on the error output, when it cannot
// be loaded); each is asked for once and never unloaded: what it made lives on. The internal schemes
// of the web engine are registered as the first web module loads, before anything of it is made.
[[maybe_unused]] void* ChargeModuleWeb(const char* fichier) {
    const std::string dossier = sdd::DonneDossierModulesProgramme();
    const std::string chemin = dossier + "/" + fichier;
    void* poignee = dossier.empty() ? nullptr : ::dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!poignee) {
        const char* erreur = dossier.empty() ? "dossier des modules introuvable" : ::dlerror();
        std::fprintf(stderr, "Module '%s' : %s\n", chemin.c_str(), erreur ? erreur : "");
        return nullptr;
    }
    static bool schemasEnregistres = false;
    if (!schemasEnregistres) {
        using FonctionSchemas = void (*)();
        if (auto enregistre = reinterpret_cast<FonctionSchemas>(::dlsym(poignee, "QuillaneEnregistreSchemasInternes"))) {
            enregistre();
            schemasEnregistres = true;
        }
    }
    return poignee;
}

template <class Fonction> [[maybe_unused]] Fonction SymboleModule(void* poignee, const char* fichier, const char* symbole) {
    if (!poignee)
        return nullptr;
    auto fonction = reinterpret_cast<Fonction>(::dlsym(poignee, symbole));
    if (!fonction)
        std::fprintf(stderr, "Module '%s' : %s absent\n", fichier, symbole);
    return fonction;
}

#ifdef QUILLANE_AVEC_PANNEAUX_WEB
// The web panels' module, loaded the first time one of its panels is made: its entry point, or null.
FonctionCreePanneauWeb ModulePanneauxWeb() {
    static const FonctionCreePanneauWeb cree = SymboleModule<FonctionCreePanneauWeb>(
        ChargeModuleWeb(kFichierModulePanneauxWeb), kFichierModulePanneauxWeb, kSymboleCreePanneauWeb);
    return cree;
}
#endif

#ifdef QUILLANE_AVEC_PAGES_WEB
// The page views' module, loaded the first time a window asks for a page view: its factory, or null.
IFabriqueVuesPages* ModulePagesWeb() {
    const auto fabrique = SymboleModule<FonctionFabriqueVuesPages>(ChargeModuleWeb(kFichierModulePagesWeb),
                                                                   kFichierModulePagesWeb, kSymboleFabriqueVuesPages);
    return fabrique ? fabrique() : nullptr;
}

bool ModulePagesWebInstalle() {
    const std::string dossier = sdd::DonneDossierModulesProgramme();
    std::error_code erreur;
    return !dossier.empty() && std::filesystem::is_regular_file(std::filesystem::path(dossier) / kFichierModulePagesWeb, erreur);
}
#endif

// The details panels' classes, known before the first corrector window makes its registry.
void EnregistreClassesPanneaux() {
    static const bool faits = [] {
        EnregistrePanneaux();
#ifdef QUILLANE_AVEC_PANNEAUX_WEB
        for (const std::string_view classe : kClassesPanneauxWeb)
            PanneauxDetails::EnregistreClasse(std::string(classe), [classe]() -> std::unique_ptr<PanneauDetails> {
                const FonctionCreePanneauWeb cree = ModulePanneauxWeb();
                return std::unique_ptr<PanneauDetails>(cree ? cree(std::string(classe).c_str()) : nullptr);
            });
#endif
        return true;
    }();
    (void)faits;
}

} // namespace

FabriqueModulesQt::FabriqueModulesQt() {
    EnregistreEtatsDictionnaires();
    EnregistreFenetreDicoPerso();
    // The works of the dictionaries make these two pages through the creators registered here.
    EnregistrePagesIllustrationsWikipedia();
    // The windows that show generated pages get their page views from the module, loaded on first use.
#ifdef QUILLANE_AVEC_PAGES_WEB
    MetsChargeurFabriqueVuesPages(ModulePagesWeb);
#else
    MetsChargeurFabriqueVuesPages({});
#endif
}

FabriqueModulesQt::~FabriqueModulesQt() = default;

std::unique_ptr<Prefs> FabriqueModulesQt::CreePrefs() {
    return std::make_unique<PrefsMacCocoa>();
}

// The engine that cannot be made throws (std::runtime_error).
CtrlCorrecteur* FabriqueModulesQt::CreeCorrecteur() {
    const Appli* appli = Appli::DonneAppli();
    return new CtrlCorrecteurImpl(kLangueIndefinie, appli ? appli->DonnePrefs() : nullptr);
}

FenCorrecteur* FabriqueModulesQt::CreeFenetreCorrecteur(CtrlCorrecteur* controleur) {
    auto* reel = dynamic_cast<CtrlCorrecteurImpl*>(controleur);
    if (!reel)
        throw std::invalid_argument("fenêtre du correcteur sans son contrôleur");
    EnregistreClassesPanneaux();
    auto fenetre = std::make_unique<FenCorrecteurQt>(reel);
    if (CtrlApp* ctrlApp = *monCtrlApp) {
        auto* quittable = new QuittableCorrecteur(*fenetre);
        ctrlApp->AjouteFenetreQuittable(quittable);
        // The delegate read when the window goes: it may have gone first.
        std::shared_ptr<CtrlApp*> lien = monCtrlApp;
        fenetre->InscritQuitter(std::shared_ptr<void>(quittable,
                                                      [lien](void* p) {
                                                          auto* q = static_cast<QuittableCorrecteur*>(p);
                                                          if (*lien)
                                                              (*lien)->RetireFenetreQuittable(q);
                                                          delete q;
                                                      }),
                                [lien](bool quitter) {
                                    if (*lien)
                                        (*lien)->RepondsTerminaison(quitter);
                                });
    }
    return fenetre.release();
}

// The window shows its pages through the page views' module: without the web engine there is none,
// and an installation that lacks the module (or cannot load it) has no dictionaries either, rather
// than a window with no page.
FenBibliotheque* FabriqueModulesQt::CreeFenetreDictionnaires() {
#ifdef QUILLANE_AVEC_PAGES_WEB
    if (!ModulePagesWeb())
        throw ModuleAbsent("dictionnaires");
    return new FenBibliothequeImpl();
#else
    throw ModuleAbsent("dictionnaires");
#endif
}

// Its article is a page view of the same module: without it there are no guides.
FenGuides* FabriqueModulesQt::CreeFenetreGuides() {
#ifdef QUILLANE_AVEC_PAGES_WEB
    if (!ModulePagesWeb())
        throw ModuleAbsent("guides");
    return new FenGuidesImpl();
#else
    throw ModuleAbsent("guides");
#endif
}

FenDicoPersoAbs* FabriqueModulesQt::DonneFenetreDicoPerso() {
    FenDicoPersoAbs* fenetre = FenDicoPersoAbs::Global();
    if (!monQuittableDicoPerso) {
        // Brought back at the next start when it is open at quit.
        if (QWidget* qt = fenetre->DonneFenetre())
            qt->setProperty(RestaurationFenetres::kProprieteRestaurable, true);
        monQuittableDicoPerso = std::make_unique<QuittableDicoPerso>(*fenetre, monCtrlApp);
        if (CtrlApp* ctrlApp = *monCtrlApp)
            ctrlApp->AjouteFenetreQuittable(monQuittableDicoPerso.get());
    }
    return fenetre;
}

void FabriqueModulesQt::DetruisFenetreDicoPerso() {
    if (monQuittableDicoPerso) {
        if (CtrlApp* ctrlApp = *monCtrlApp)
            ctrlApp->RetireFenetreQuittable(monQuittableDicoPerso.get());
        monQuittableDicoPerso.reset();
    }
    FenDicoPersoAbs::DetruisGlobal();
}

bool FabriqueModulesQt::ContientModule(int typeModule) const {
    // Those whose windows throw ModuleAbsent above.
#ifdef QUILLANE_AVEC_PAGES_WEB
    // Asked before any window exists (menus, start-up): the module's file is looked for, not loaded.
    if (typeModule == kTypeModuleDictionnaires || typeModule == kTypeModuleGuides)
        return ModulePagesWebInstalle();
    return true;
#else
    return typeModule != kTypeModuleDictionnaires && typeModule != kTypeModuleGuides;
#endif
}

CtrlPersonnalisation* FabriqueModulesQt::DonnePersonnalisation() {
    return CtrlPersonnalisation::Global();
}

void FabriqueModulesQt::DetruisPersonnalisation() {
    CtrlPersonnalisation::DetruisGlobal();
}

// Without window: it reads its settings but neither the history nor shows anything, enough to clear.
std::unique_ptr<CtrlBibliotheque> FabriqueModulesQt::CreeCtrlBibliothequeTemporaire() {
    return std::make_unique<CtrlBibliothequeImpl>(nullptr, nullptr);
}

// Likewise over the program's settings, enough to clear the guides' history there.
std::unique_ptr<CtrlGuides> FabriqueModulesQt::CreeCtrlGuidesTemporaire() {
    Appli* appli = Appli::DonneAppli();
    return std::make_unique<CtrlGuidesImpl>(nullptr, appli ? appli->DonnePrefs() : nullptr);
}

// A folder that neither exists nor can be made gives no cache: the caller reports it.
std::unique_ptr<CacheDocuments> FabriqueModulesQt::CreeCacheDocuments(const UniChemin& dossier) {
    return CacheDocuments::Cree(dossier);
}

std::uint64_t FabriqueModulesQt::DonneIdArticlePourGuide(int guide, int langue) {
    return CtrlGuides::DonneIdArticlePourGuide(guide, langue);
}

EtatAbstrait* FabriqueModulesQt::CopieEtatDictionnaires(const EtatAbstrait& etat) {
    if (const auto* recherche = dynamic_cast<const EtatRecherche*>(&etat))
        return new EtatRecherche(*recherche);
    if (etat.DonneTypeDictionnaire() == EtatRecherche::kTypeDictionnaire) {
        // A search state that came back as a plain one stays a search state (without criteria).
        auto* copie = new EtatRecherche();
        boost::property_tree::ptree arbre;
        etat.Sauvegarde(arbre);
        copie->Charge(arbre);
        return copie;
    }
    return new EtatAbstrait(etat);
}

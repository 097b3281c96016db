#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "fondation/qt/QuilWebView.h"

namespace {

// The base page, which also stands in for a work whose own page class is missing: it shows the page
// XML of the controller it is given (through the generic sheet when the XML names none it has). It
// does not answer monOuvrage: its links go to the definitions, as the base's do.
class PageDeBase : public OuvrageViewController {
public:
    // A controller it did not hold: what that controller holds is shown at once (its refresh redisplays
    // only when its content changed).
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override {
        const bool nouveau = std::exchange(monCtrl, ctrl) != ctrl;
        if (nouveau && ctrl && !ctrl->DonneXML().EstVide())
            afficheToi(ctrl);
        return nouveau;
    }
    void afficheToi(CtrlDictionnaires* ctrl) override {
        if (!ctrl)
            return;
        for (const auto& donnees : mesWebViews())
            if (donnees->principal && donnees->webView) {
                afficheXMLDansWebView(donnees->webView, ctrl->DonneXML());
                return;
            }
    }

private:
    CtrlDictionnaires* monCtrl = nullptr;
};

// The base page: its view is one web view, the page's main one.
std::unique_ptr<IVuePage> CreePageDeBase(QWidget* parent) {
    auto page = std::make_unique<PageDeBase>();
    auto* vue = new QuilWebView(parent);
    page->enregistreWebView(vue, true);
    page->MetsVuePrincipale(vue);
    return page;
}

} // namespace

FabriqueVuesPagesWeb::FabriqueVuesPagesWeb() { EnregistreClasse("OuvrageViewController", CreePageDeBase); }

FabriqueVuesPagesWeb& FabriqueVuesPagesWeb::Instance() {
    static FabriqueVuesPagesWeb instance;
    return instance;
}

void FabriqueVuesPagesWeb::EnregistreClasse(const std::string& classe, Createur createur) {
    for (auto& [nom, existant] : mesCreateurs)
        if (nom == classe) {
            existant = std::move(createur);
            return;
        }
    mesCreateurs.emplace_back(classe, std::move(createur));
}

std::unique_ptr<IVuePage> FabriqueVuesPagesWeb::CreeVuePage(std::string_view classe, QWidget* parent) {
    for (const auto& [nom, createur] : mesCreateurs)
        if (nom == classe)
            return createur(parent);
    return nullptr;
}

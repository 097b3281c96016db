// The page views' module: its entry points, which the program looks up after loading it.

#include "application/impression/UtilitairesImpressionWeb.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "dictionnaires/fenetre/pages/PhylactereViewController.h"
#include "fondation/qt/SchemasInternes.h"

namespace {

// The module joins the page views to the program's printing of web views (decorations drawn by the
// program's page decorations).
const bool gImprimeur = [] {
    OuvrageViewController::MetsImprimeurWeb([](std::shared_ptr<QPrinter> imprimante, QuilWebView& vue, const QString& titre,
                                               const DecorationsImpressionWeb& decorations, std::function<void(bool)> fin) {
        UtilitairesImpressionWeb::ImprimeWebView(std::move(imprimante), vue, std::move(fin), titre, decorations);
    });
    // The popover links of the pages open definition popovers.
    OuvrageViewController::MetsCreateurPhylactere(&PhylactereViewController::CreeVuePhylactere);
    return true;
}();

} // namespace

extern "C" __attribute__((visibility("default"))) void QuillaneEnregistreSchemasInternes() {
    EnregistreSchemasInternes();
}

extern "C" __attribute__((visibility("default"))) IFabriqueVuesPages* QuillaneFabriqueVuesPages() {
    (void)gImprimeur;
    return &FabriqueVuesPagesWeb::Instance();
}

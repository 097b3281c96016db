// The encyclopaedia's page joins the page views the stack of pages makes by class name, when the
// program loads the page views' module (this file is the module's own, not the page library's: a
// program or test that links the library alone decides itself which pages it has).

#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "illustrations-wikipedia/web/WikipediaViewController.h"

namespace {

[[maybe_unused]] const bool gPageWikipediaEnregistree = [] {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse(WikipediaViewController::kClasse, &WikipediaViewController::Cree);
    return true;
}();

} // namespace

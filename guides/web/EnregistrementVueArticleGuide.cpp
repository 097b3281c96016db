// The guides' article view joins the page views the windows make by class name, when the program
// loads the page views' module (this file is the module's own: a test that links the page views'
// library alone registers what it needs itself).

#include "guides/web/VueArticleGuide.h"

namespace {

[[maybe_unused]] const bool gVueArticleGuideEnregistree = [] {
    VueArticleGuide::Enregistre();
    return true;
}();

} // namespace

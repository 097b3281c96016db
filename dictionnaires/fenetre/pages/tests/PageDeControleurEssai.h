#pragma once

// A page that shows a work, with that work's controller (the page views' tests that need one).

#include "dictionnaires/fenetre/pages/OuvrageViewController.h"

namespace essai_pages {

class PageDeControleur : public OuvrageViewController {
public:
    explicit PageDeControleur(CtrlDictionnaires* ctrl) : monCtrl(ctrl) {}
    std::optional<CtrlDictionnaires*> monOuvrage() override { return monCtrl; }

private:
    CtrlDictionnaires* monCtrl;
};

} // namespace essai_pages

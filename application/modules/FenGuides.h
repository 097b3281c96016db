#pragma once

// FenGuides: the guides window (module type 3), abstract; the Qt window derives from it. Built with
// its window by the application's module factory (may throw); Appli registers and shows it. Its
// implementation's destructor calls Appli::RetireFenModule. As a state source it gives the state of
// the guide page shown.

#include "application/FenModule.h"
#include "fondation/SourceEtats.h"

#include <cstdint>

class CtrlGuides;
class UniChaine;

class FenGuides : public FenModule, public SourceEtats {
public:
    using FenModule::FenModule;

    int DonneTypeModule() const override { return kTypeModuleGuides; }

    // Searches a headword in a language (0: the guides language).
    virtual void AfficheVedette(const UniChaine& vedette, int langue) = 0;
    // Selects the guide of that code (CtrlGuides::DonneIdArticlePourGuide) in the list of guides, then
    // searches the headword in the guides language.
    virtual void AfficheVedetteDansGuide(const UniChaine& vedette, int guide) = 0;
    // Shows an article (language in the low 32 bits, number in the high 32 bits), highlighting a text.
    virtual void AfficheArticle(std::uint64_t article, const UniChaine& surlignage) = 0;
    // Shows the entry article of the guide of that code (its default article when the language lacks
    // that guide).
    virtual void AfficheGuide(int guide) = 0;
    // Switches the window to the other language (the argument is not used).
    virtual void BasculeLangue(int langue) = 0;
    // The window's controller, through which the application clears the navigation data.
    virtual CtrlGuides* DonneCtrlGuides() const = 0;
};

#pragma once

// FenModule: the abstract tool window (corrector, dictionaries, guides, personal dictionaries) that
// Appli keeps in its registry and opens for requests. Each window class of a module overrides the
// operations marked "each window"; the document it works for belongs to Appli's document list.
//
// Registration: Appli registers a window it creates for a request (AjouteFenModule). The destructors
// of the corrector, dictionaries and guides windows call Appli::RetireFenModule, which lets the
// window's document go; as a safety net this base's destructor also drops a window still registered,
// without touching its document, so that the registry never holds a destroyed window.

#include "application/CodesModules.h"
#include "application/FenAlerte.h"

class DocumentAppli;

// The personal dictionaries' module type, beside those of CodesModules.h (the settings type 7 is a
// request type only: no window registers under it).
inline constexpr int kTypeModuleDicoPerso = 5;

class FenModule : public FenAlerte {
public:
    explicit FenModule(QWidget* fenetre = nullptr) : FenAlerte(fenetre) {}
    ~FenModule() override;

    // Brings the window to the front and makes it key (each window).
    virtual void Affiche() = 0;
    // Closes the window (each window).
    virtual void Ferme() = 0;
    virtual bool EstFenetrePrincipale() const = 0;
    // The module can be used (the guides answer false when no guide can be).
    virtual bool EstDisponible() const { return true; }
    virtual int DonneTypeModule() const = 0;
    // Applies the display settings (fonts, sizes).
    virtual void AjustePolice() = 0;
    // Refreshes the content after a change of settings or of the personal dictionaries.
    virtual void Rafraichis() = 0;
    // Lets the window's document go: Appli releases the window's use of it (the host is not brought
    // forward), then the window forgets it.
    virtual void LibereAgentTexteur();
    // Forgets the document without telling Appli (its host is gone, or Appli released it).
    virtual void OublieAgentTexteur() { monAgentTexteur = nullptr; }
    virtual void MetsAgentTexteur(DocumentAppli* document) { monAgentTexteur = document; }
    // As the window becomes active: when the document belongs to another program that is gone, Appli
    // drops it and the window forgets it.
    void VerifieAgentTexteur();

    DocumentAppli* DonneAgentTexteur() const { return monAgentTexteur; }

private:
    DocumentAppli* monAgentTexteur = nullptr; // not owned: Appli's document list owns it
};

#pragma once

// Test pages over the page controller base, where the real pages are not built yet, a window that
// notes what the pages tell it, a recorder of the calls to the application, and a stack of works that
// holds the thirteen pages of the dictionaries. Shared by the tests and the bench.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlOuvrages.h"
#include "dictionnaires/controle/LiensAppliDictionnaires.h"
#include "dictionnaires/controle/EtatWikipedia.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/EtatOuvrageHTML.h"
#include "fondation/EtatOuvrageListe.h"
#include "fondation/IFenOuvrages.h"
#include "lexivor/InterfaceAnalex.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace essai_ouvrages {

inline std::string U8(const UniChaine& texte) {
    return texte.EnUTF8();
}

// The window: "Operation:type" for each call, in order.
class FenetreNotee : public IFenOuvrages {
public:
    void OuvrageInitialiseOptions(CtrlDictionnaires* c) override { Note("InitialiseOptions", c); }
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires* c) override { Note("TermineCalcul", c); }
    void OuvrageDebuteReaffichage(CtrlDictionnaires* c) override { Note("DebuteReaffichage", c); }
    void OuvrageDemandeReaffichage(CtrlDictionnaires* c) override { Note("DemandeReaffichage", c); }
    void OuvrageRetablitEtat(CtrlDictionnaires* c, const EtatAbstrait*) override { Note("RetablitEtat", c); }
    void OuvrageProduitEtat(CtrlDictionnaires* c, EtatAbstrait*) override { Note("ProduitEtat", c); }
    void OuvrageExecuteJavaScript(CtrlDictionnaires* c, const UniChaine& script) override {
        Note("ExecuteJavaScript", c, ":" + U8(script));
    }

    std::vector<std::string> appels;

private:
    void Note(const char* quoi, CtrlDictionnaires* c, const std::string& plus = "") {
        appels.push_back(std::string(quoi) + ":" + std::to_string(c ? c->DonneTypeDictionnaire() : -1) + plus);
    }
};

// The calls to the application, as text.
class LiensNotes : public LiensAppliDictionnaires {
public:
    explicit LiensNotes(std::vector<std::string>& appels, Prefs* prefs = nullptr) : mesAppels(appels), mesPrefs(prefs) {}

    void OuvreDictionnaires(int ouvrage, const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat,
                            const OptionRecherche& options) override {
        mesAppels.push_back("OuvreDictionnaires:" + std::to_string(ouvrage) + ":" + U8(mot) + ":" +
                            (motResultat ? U8(motResultat->DonneMot()) : std::string("-")) + ":" +
                            std::to_string(options.Emballe()));
    }
    void OuvreGuides(std::uint64_t article, const UniChaine& recherche) override {
        mesAppels.push_back("OuvreGuides:" + std::to_string(article & 0xffffffffu) + "/" +
                            std::to_string(article >> 32) + ":" + U8(recherche));
    }
    void AfficheEtatDictionnaires(EtatAbstrait* etat, bool nePasAfficher) override {
        const auto* wikipedia = dynamic_cast<const EtatWikipedia*>(etat);
        mesAppels.push_back("AfficheEtatDictionnaires:" + std::to_string(etat->DonneTypeDictionnaire()) + ":" +
                            (wikipedia ? U8(wikipedia->DonneAdresse()) : std::string("-")) + ":" +
                            (nePasAfficher ? "cache" : "montre"));
    }
    void AfficheMotDicoPerso(const UniChaine& identificateur) override {
        mesAppels.push_back("AfficheMotDicoPerso:" + U8(identificateur));
    }
    Prefs* DonnePrefs() override { return mesPrefs; }

private:
    std::vector<std::string>& mesAppels;
    Prefs* mesPrefs;
};

// What a test page is: its type, work number, kinds, availability and state class.
struct DescriptionPage {
    enum eDisponible { kToujours, kPasEnAnglais, kJamais };
    int type = 17;
    int ouvrage = 0;
    int genrePage = 0;
    int genreNavigation = 0;
    eDisponible disponible = kToujours;
    std::function<EtatAbstrait*()> creeEtat = [] { return new EtatAbstrait(); };
};

// The thirteen pages of the dictionaries, in the order of the list of works.
inline std::vector<DescriptionPage> TreizePages() {
    using D = DescriptionPage;
    auto html = [] { return static_cast<EtatAbstrait*>(new EtatOuvrageHTML()); };
    return {
        {17, 0, 0, 0, D::kToujours, html},
        {2, 2, 0, 0, D::kToujours, html},
        {3, 3, 0, 0, D::kPasEnAnglais, html},
        {5, 5, 0, 0, D::kToujours, [] { return new EtatAbstrait(); }},
        {6, 7, 0, 0, D::kToujours, [] { return static_cast<EtatAbstrait*>(new EtatOuvrageListe()); }},
        {8, 9, 0, 0, D::kToujours, html},
        {9, 8, 0, 0, D::kToujours, html},
        {10, 12, 2, 1, D::kToujours, [] { return static_cast<EtatAbstrait*>(new EtatWikipedia()); }},
        {12, 11, 0, 0, D::kPasEnAnglais, [] { return new EtatAbstrait(); }},
        {13, 4, 0, 0, D::kToujours, [] { return new EtatAbstrait(); }},
        {14, 6, 0, 0, D::kToujours, [] { return new EtatAbstrait(); }},
        {15, 10, 1, 1, D::kToujours, html},
        {16, 10, 1, 1, D::kJamais, html},
    };
}

// A page over the base: the common steps, a search that counts what the test says, and its calls
// noted ("MetsMotResultat:<word or ->", "ReinitialiseFiltre", "MetsSelection", "RechercheChaine:<text>").
class PageEssai : public CtrlDictionnaires {
public:
    PageEssai(IFenOuvrages* fenetre, DescriptionPage description, CtrlDictionnaires* definitions = nullptr)
        : CtrlDictionnaires(fenetre, definitions), maDescription(std::move(description)) {}

    UniChaine DonneNomOuvrage(int nombre) override {
        return InterfaceAnalex::DonneNomOuvrage(maDescription.ouvrage, nombre, DonneOptionNom(), maLangue);
    }
    UniChaine DonneTitre(const UniChaine& mot, int forme) override {
        titresDemandes.push_back(U8(mot) + "/" + std::to_string(forme));
        return DonneTitreOuvrageAnalyseur(maDescription.ouvrage, mot, forme);
    }
    int DonneGenrePage() override { return maDescription.genrePage; }
    int DonneGenreNavigation() override { return maDescription.genreNavigation; }
    bool EstDisponible() override {
        switch (maDescription.disponible) {
        case DescriptionPage::kPasEnAnglais:
            return maLangue != kAnglais;
        case DescriptionPage::kJamais:
            return false;
        default:
            return true;
        }
    }
    int DonneTypeDictionnaire() override { return maDescription.type; }
    // The external page is not an ordinary one either.
    bool EstPageOrdinaire() override { return maDescription.genrePage == 0; }
    bool Rafraichis() override {
        if (!EstARafraichir())
            return false;
        monXML = DonneMotResultat() ? UniChaine(u"<ouvrage/>") : UniChaine();
        TermineRafraichissement();
        return true;
    }
    void LanceRecherche() override { MetsNbResultats(resultatsTrouves); }
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override {
        appels.push_back("MetsMotResultat:" + (motResultat ? U8(motResultat->DonneMot()) : std::string("-")));
        PrendsMotResultat(motResultat);
        if (motResultat)
            LanceRecherche();
    }
    void ReinitialiseFiltre() override { appels.push_back("ReinitialiseFiltre"); }
    void MetsSelection(const R* selection, const UniChaine& texte) override {
        appels.push_back("MetsSelection");
        CtrlDictionnaires::MetsSelection(selection, texte);
    }
    void RechercheChaine(const UniChaine& texte) override {
        appels.push_back("RechercheChaine:" + U8(texte));
        MarqueARafraichir();
    }
    const UniChaine& DonneXML() override { return monXML; }
    EtatAbstrait* CreeEtat() override { return TermineEtat(maDescription.creeEtat()); }
    void DeserialiseOptionsEtat(EtatAbstrait*, const UniChaine& texte) override {
        appels.push_back("DeserialiseOptionsEtat:" + U8(texte));
    }

    // What LanceRecherche counts.
    int resultatsTrouves = 0;
    std::vector<std::string> appels;
    std::vector<std::string> titresDemandes;

private:
    DescriptionPage maDescription;
    UniChaine monXML;
};

// A stack of works that takes the pages a test gives it.
class OuvragesEssai : public CtrlOuvrages {
public:
    using CtrlOuvrages::CtrlOuvrages;

    PageEssai* Ajoute(DescriptionPage description) {
        auto* page = new PageEssai(this, std::move(description));
        AjoutePage(page);
        if (!monCtrlCourant)
            monCtrlCourant = page;
        return page;
    }
    // `pagesDuProgramme`: the pages already built are the program's (CreePage), the others test pages.
    void AjouteTreizePages(bool pagesDuProgramme = false) {
        for (DescriptionPage& d : TreizePages()) {
            if (CtrlDictionnaires* page = pagesDuProgramme ? CreePage(d.type) : nullptr) {
                AjoutePage(page);
                if (!monCtrlCourant)
                    monCtrlCourant = page;
            } else {
                Ajoute(std::move(d));
            }
        }
    }
    // Null for a page of the program.
    PageEssai* Page(int type) const { return dynamic_cast<PageEssai*>(DonneCtrlDictionnaires(type)); }
    void MetsLangue(eLangue langue) {
        for (CtrlDictionnaires* page : DonnePages())
            page->MetsLangue(langue);
    }
};

} // namespace essai_ouvrages

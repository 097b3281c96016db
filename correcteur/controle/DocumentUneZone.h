#pragma once

// DocumentUneZone: a document of one zone held in memory, as the corrector sees it. The headless
// correction corrects a text through it; the benches and the tests derive their documents from it.
// What a text processor would do (bringing itself to the front, preparing requests) does nothing here,
// and corrections are refused unless a subclass takes them.

#include "application/DocumentAppli.h"
#include "application/DocumentCorrige.h"
#include "fondrel/UniChaine.h"

#include <utility>

class DocumentUneZone : public DocumentAppli, public DocumentCorrige {
public:
    explicit DocumentUneZone(UniChaine texte = UniChaine(), UniChaine nom = UniChaine())
        : maZone(std::move(texte)), monNom(std::move(nom)) {}

    // ---- DocumentAppli
    const UniChaine& DonneIdentificateur() const override { return monNom; }
    unsigned DonneModules() const override { return mesModules; }
    void AjouteModule(int typeModule) override { mesModules |= 1u << typeModule; }
    void RetireModule(int typeModule) override { mesModules &= ~(1u << typeModule); }
    CtrlCorrecteur* DonneCorrecteur() const override { return monCorrecteur; }
    void FermeCorrecteur() override {}
    void MetsModeRequete(bool, int) override {}
    void PrepareRequete(int) override {}
    UniChaine DonneTextePourRequete(int, std::unique_ptr<InterfaceAnalex_MotResultat>&, int) override {
        return UniChaine();
    }
    void ActiveTexteur() override {}
    void FinCorrection() override {}
    bool EstCourriel() const override { return false; }
    UniChaine DonneIdentificateurCourriel() override { return UniChaine(); }

    // ---- DocumentCorrige
    const UniChaine& DonneNomDocument() const override { return monNom; }
    bool EstModeRequete() const override { return false; }
    bool EstDocumentTeX() const override { return false; }
    void DonneOptionsAnalyse(bool& option1, bool& option2) const override { option1 = option2 = false; }
    void AttacheCorrecteur(CtrlCorrecteur* correcteur) override { monCorrecteur = correcteur; }
    void ChargeZones() override {}
    // The zone, when the text is not empty. Its text is lent, not copied: the load that takes it runs
    // before the document's text can change again.
    void DonneInfosZones(ZonesPourMoteur& sortie) const override {
        if (maZone.EstVide())
            return;
        TexteDeZone zone;
        zone.fin = static_cast<std::int32_t>(maZone.Longueur());
        zone.textePrete = &maZone;
        sortie.zones.push_back(std::move(zone));
    }
    bool TexteModifieDepuisSynchro() override { return false; }
    void ResynchroniseZones(const std::vector<std::vector<PhraseCorrecteur*>>&, CtrlCorr*) override {}
    int DonneNombreZones() const override { return maZone.EstVide() ? 0 : 1; }
    void SynchroFinie() override {}
    void DetacheDuCorrecteur() override { monCorrecteur = nullptr; }
    void AmeneTexteurAuPremierPlan() override {}
    bool EcrisDansZone(int, int, int, const UniChaine&, bool, int*, std::vector<DAlerteInfo>*) override {
        return false;
    }

protected:
    UniChaine maZone;
    UniChaine monNom;
    unsigned mesModules = 0;
    CtrlCorrecteur* monCorrecteur = nullptr;
};

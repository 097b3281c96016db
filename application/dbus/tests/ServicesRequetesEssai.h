/*
 * Replaces the program's services with a scripted recorder for tests of the request dispatcher. A
 * test sets the public fields to choose the answers, lets the code under test call the
 * IServicesRequetes methods, then reads the counters and lists. The pending RequeteTexteur is held
 * by reference, so it must outlive the recorder.
 */
#pragma once

// A stand-in for the program behind the requests: it records what reaches the dispatcher, with the
// word of the pending request at that moment, and plays the connectors as each test sets them.

#include "application/DocumentAppli.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Just the identifier matters here, since TrouveDocument compares it. The other methods do nothing
// or give neutral answers (no module, no corrector, not a mail).
class DocumentEssai : public DocumentAppli {
public:
    explicit DocumentEssai(const char* identificateur) : monIdentificateur(identificateur) {}
    const UniChaine& DonneIdentificateur() const override { return monIdentificateur; }
    unsigned DonneModules() const override { return 0; }
    void AjouteModule(int) override {}
    void RetireModule(int) override {}
    CtrlCorrecteur* DonneCorrecteur() const override { return nullptr; }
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

private:
    UniChaine monIdentificateur;
};

// The word, title and pid are copies, so a later change to the pending request leaves the record
// intact.
struct RequeteServie {
    DocumentAppli* document;
    int module;
    int panneau;
    int langue;
    std::string mot;
    std::string titre;
    int pid;
};

class ServicesRequetesEssai : public IServicesRequetes {
public:
    explicit ServicesRequetesEssai(RequeteTexteur& requete) : maRequete(requete) {}

    int DonnePidApplicationActive() override { return pidActif; }
    void ActiveApplication() override {
        // Counted before the throw, so a failed attempt shows in `activations` too.
        ++activations;
        if (activationEchoue)
            throw std::runtime_error("activation impossible");
    }
    UniChaine DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur& infos) override {
        infosVues.push_back(infos);
        return identificateurCourant;
    }
    DocumentAppli* TrouveDocument(const UniChaine& identificateur) override {
        return (documentOuvert && identificateur == documentOuvert->DonneIdentificateur()) ? documentOuvert
                                                                                           : nullptr;
    }
    DocumentAppli* CreeDocument(const InfosInterfaceTexteur&, const UniChaine&, int usage,
                                bool& aucunTexteur) override {
        usages.push_back(usage);
        // Three outcomes: `hoteRefuse` gives null with `aucunTexteur` false, no prepared document
        // gives null with it true, and a prepared one is returned with it false. A document is
        // handed out once: unless the test sets another, the next call returns null with
        // `aucunTexteur` true.
        aucunTexteur = documentACreer == nullptr && !hoteRefuse;
        if (hoteRefuse)
            return nullptr;
        DocumentAppli* document = documentACreer;
        documentACreer = nullptr;
        return document;
    }
    void SignalePasDeTexteur() override {
        ++alertes;
        // Runs inside the call, so a test can change the state or send another request before the
        // alert returns.
        if (pendantAlerte)
            pendantAlerte();
    }
    void TraiteRequete(DocumentAppli* document, int module, int panneau, int langue) override {
        servies.push_back({document, module, panneau, langue, maRequete.monMot.EnUTF8(),
                           maRequete.monTitre.EnUTF8(), maRequete.monPid});
    }
    void FermeCorrecteurDuCourriel(const UniChaine& identificateur) override {
        courrielsFermes.push_back(identificateur.EnUTF8());
    }
    bool PossedeDocument(const DocumentAppli* document) override {
        // Compares addresses without touching the object, so a test can clear `documentOuvert` to
        // play a document closed in the meantime. A null document gives false even when
        // `documentOuvert` is null as well.
        return document && document == documentOuvert;
    }
    void EnvoieRequeteTraitement(DocumentAppli* document, const UniChaine& requete) override {
        requetesTraitement.emplace_back(document, requete.EnUTF8());
    }

    RequeteTexteur& maRequete;
    int pidActif = 0;
    bool activationEchoue = false;
    int activations = 0;
    UniChaine identificateurCourant;
    DocumentAppli* documentOuvert = nullptr; // not owned
    DocumentAppli* documentACreer = nullptr; // not owned
    bool hoteRefuse = false;
    int alertes = 0;
    std::function<void()> pendantAlerte; // what happens while the alert is shown (its nested loop)
    std::vector<int> usages;
    std::vector<InfosInterfaceTexteur> infosVues;
    std::vector<RequeteServie> servies;
    std::vector<std::string> courrielsFermes;
    std::vector<std::pair<DocumentAppli*, std::string>> requetesTraitement;
};

/*
 * Answers connector calls from fields that a test fills in, so a document can be driven without
 * any real host application. Agent operations pass through `Note`, which records the name and then
 * throws if the test asked for a failure, and only afterwards is the answer or the detailed record
 * produced. Zones follow the same pattern with `Verifie`, but keep no list of calls. Failures
 * share one exception, built by `ErreurHote`. Fields are read at each call, so a test may change
 * them while a document already holds the object.
 */
#pragma once

// Test connector objects: a counted plain object, a palette, a zone and an agent whose answers are
// set by the test, which record their calls and can be told to throw from every call. Shared by the
// test plug-ins and the test program (each has its own copy, its own count of live objects).

#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondrel/Exceptions.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace essai {

// Being `inline`, this is a single variable however many sources of one binary include the header.
// It is a plain int, so creation and destruction on several threads at once would need outside
// locking.
inline int gObjetsVivants = 0;

// Counts its holder simply by being a member: the constructor adds one and the destructor removes
// one. Copying is deleted so that no copy can be destroyed without having been counted, which also
// makes each holder non-copyable.
struct Compte {
    Compte() { ++gObjetsVivants; }
    ~Compte() { --gObjetsVivants; }
    Compte(const Compte&) = delete;
    Compte& operator=(const Compte&) = delete;
};

// The indicators every connector object answers.
class IndicateursEssai : public virtual InterfaceTexteur {
public:
    bool Indicateur1() override { return true; }
    bool Indicateur2() override { return false; }
    bool Indicateur3() override { return false; }
    bool Indicateur4() override { return false; }
    bool Indicateur5() override { return true; }
    bool Indicateur6() override { return true; }
    bool Indicateur7() override { return true; }
};

// As the most derived class, it must initialise the virtual base `InterfaceTexteur` itself; an
// initialiser placed in `IndicateursEssai` would be ignored for this object.
class TexteurEssai final : public IndicateursEssai {
public:
    explicit TexteurEssai(UniChaine nom) : InterfaceTexteur(std::move(nom)) {}

private:
    Compte monCompte;
};

class PaletteEssai final : public InterfaceTexteurPalette, public IndicateursEssai {
public:
    explicit PaletteEssai(UniChaine nom) : InterfaceTexteur(std::move(nom)) {}

private:
    Compte monCompte;
};

// The two strings come out on the error stream as "Hôte injoignable\nessai\n", which the tests
// compare exactly. Changing either string means changing those expectations too.
inline sdd::exceptions::ExceptionModuleQuillane ErreurHote() {
    return sdd::exceptions::ExceptionModuleQuillane(UniChaine("Hôte injoignable"), UniChaine("essai"));
}

// A zone with a fixed text and a movable selection. It has no `Compte`, so zones do not show in
// `gObjetsVivants`; the tests follow their lifetime with weak pointers instead.
class ZoneEssai final : public InterfaceZoneDeTexte {
public:
    explicit ZoneEssai(UniChaine texte, std::int32_t debut = 0, std::int32_t fin = 0)
        : monTexte(std::move(texte)), monDebut(debut), monFin(fin) {}

    // Independent of the agent's own `lance`: an agent can list its zones normally while one of
    // them fails when it is read.
    bool lance = false;
    std::vector<std::string> remplacements; // "debut-fin:texte"

    bool EstModifiable(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        // The comma operator runs `Verifie` first and then yields the value, so a zone set to fail
        // throws before anything is answered. The other one-line methods use the same form.
        return Verifie(), true;
    }
    void RemplaceTexte(std::int32_t debut, std::int32_t fin, const UniChaine& texte, bool) override {
        Verifie();
        // Only the request is recorded, for example "2-5:mot"; `monTexte` stays as it was, so
        // `DonneTexte` and `DonneChaine` go on answering the original text. A zone set to fail
        // records nothing, since the check comes first.
        remplacements.push_back(std::to_string(debut) + "-" + std::to_string(fin) + ":" + texte.EnUTF8());
    }
    std::int32_t DonneDebutSelection() override { return Verifie(), monDebut; }
    std::int32_t DonneFinSelection() override { return Verifie(), monFin; }
    UniChaine DonneIdentificateur() override { return Verifie(), UniChaine(); }
    sdd::ChaineNAvecAttributs DonneTexte() override {
        Verifie();
        return sdd::ChaineNAvecAttributs(sdd::ChaineN::DepuisUniChaine(monTexte));
    }
    // Answers the length of the text, not the text itself.
    std::int32_t DonneChaine() override { return Verifie(), static_cast<std::int32_t>(monTexte.Longueur()); }
    bool PeutCorriger(std::int32_t, std::int32_t, const UniChaine&, bool) override { return Verifie(), true; }
    void DonneEtendueContexte(std::int32_t debut, std::int32_t fin, std::int32_t& d, std::int32_t& f,
                              bool) override {
        Verifie();
        // The context is exactly the range that was asked for, with no widening to a sentence or
        // paragraph.
        d = debut;
        f = fin;
    }
    void Selectionne(std::int32_t debut, std::int32_t fin) override {
        Verifie();
        // The bounds are stored unchecked, and the next `DonneDebutSelection` and
        // `DonneFinSelection` return them as given.
        monDebut = debut;
        monFin = fin;
    }
    bool EstSujet() override { return Verifie(), false; }

private:
    void Verifie() const {
        if (lance)
            throw ErreurHote();
    }

    UniChaine monTexte;
    std::int32_t monDebut;
    std::int32_t monFin;
};

// An agent (and a mail client when `courriel`), answering what the test set.
class AgentEssai final : public InterfaceAgentTexteur,
                         public InterfaceAgentCourrielleur,
                         public IndicateursEssai {
public:
    explicit AgentEssai(UniChaine identificateur = UniChaine())
        : InterfaceTexteur(std::move(identificateur)) {}
    ~AgentEssai() override {
        // Counts in the test's variable when there is one, otherwise in the agent's own member, so
        // the pointer followed is never null. Both `detruits` and `journalExterne` are used here,
        // so what they point to must outlive the agent.
        ++*(detruits ? detruits : &monDetruit);
        if (journalExterne)
            journalExterne->emplace_back("detruit");
    }

    // What the agent answers.
    bool lance = false;                // every call throws ExceptionModuleQuillane
    // Names are compared with the text each method passes to `Note`, so they must be spelled
    // exactly like the method; a name that matches none simply makes nothing fail.
    std::vector<std::string> lanceSur; // these operations throw it
    bool courriel = false;             // has the mail facet
    bool envoiReussi = true;           // what EnvoieCourrielParWebSocket answers
    bool rompue = false;
    bool accepteInsertion = true;
    bool local = false;
    UniChaine nomDocument{"document.txt"};
    UniChaine texte; // DonneTexte
    // Returned as they are, without comparing them with `texte`. A test can therefore offer
    // impossible selections, such as 2 to 40 in a five-letter text or an end before its start.
    std::int32_t debut = 0, fin = 0;
    Zones zones; // DonneZones and ResynchroniseZones
    UniChaine texteCourriel{"texte du courriel"};
    int* detruits = nullptr;                            // counts the destruction when set
    std::vector<std::string>* journalExterne = nullptr; // a journal that outlives the agent

    // What it was asked.
    std::vector<std::string> journal;
    std::vector<int> usages;     // PrepareRequete
    std::vector<int> actualises; // ActualiseZones
    std::vector<std::pair<int, int>> deplacements;
    std::vector<std::string> remplacements;

    InterfaceAgentCourrielleur* DonneInterfaceAgentCourrielleur() override {
        Note("DonneInterfaceAgentCourrielleur");
        // `this` is converted to the agent's mail base, so the facet is the agent itself and lives
        // exactly as long; the caller gets no separate object to delete.
        return courriel ? this : nullptr;
    }
    // `nom` holds the identifier given to the constructor, so an agent built with "Mail-1" answers
    // "Mail-1" here.
    UniChaine DonneIdentificateurCourriel() override { return Note("DonneIdentificateurCourriel"), nom; }
    UniChaine DonneTexteCourriel(const UniChaine&) override {
        return Note("DonneTexteCourriel"), texteCourriel;
    }
    bool EnvoieCourrielParWebSocket() override { return Note("EnvoieCourrielParWebSocket"), envoiReussi; }

    void AjusteTexteLu(sdd::ChaineNAvecAttributs&) override { Note("AjusteTexteLu"); }
    void PrepareRemplacement(const UniChaine&) override { Note("PrepareRemplacement"); }
    bool ConnexionEstRompue() override { return Note("ConnexionEstRompue"), rompue; }
    UniChaine DonneCheminDocument() override { return Note("DonneCheminDocument"), UniChaine(); }
    void DonneIcone(ImageCommune&) override { Note("DonneIcone"); }
    UniChaine DonneCleDocument() override { return Note("DonneCleDocument"), UniChaine(); }
    void DonneZones(Zones& sortie) override {
        Note("DonneZones");
        // Appends to the caller's list rather than replacing it. The shared pointers are copied,
        // so the agent keeps its own share of each zone, and a failing call leaves the list
        // untouched.
        sortie.insert(sortie.end(), zones.begin(), zones.end());
    }
    void ResynchroniseZones(Zones& nouvelles, const Zones&) override {
        Note("ResynchroniseZones");
        nouvelles.insert(nouvelles.end(), zones.begin(), zones.end());
    }
    UniChaine DonneNomApplication() override { return Note("DonneNomApplication"), UniChaine("Essai"); }
    UniChaine DonneFinDeParagraphe() override { return Note("DonneFinDeParagraphe"), UniChaine("\n"); }
    UniChaine DonneNomDocument() override { return Note("DonneNomDocument"), nomDocument; }
    bool EstTexteurLocal() override { return Note("EstTexteurLocal"), local; }
    void PrepareRequete(int usage) override {
        Note("PrepareRequete");
        // Runs only if `Note` did not throw: a failed call appears in `journal` but leaves no
        // usage here. `actualises`, `deplacements` and `remplacements` work the same way.
        usages.push_back(usage);
    }
    bool AccepteRequete(const UniChaine&, const UniChaine&, int) override {
        return Note("AccepteRequete"), true;
    }
    bool DonneOptionAnalyse2() override { return Note("DonneOptionAnalyse2"), true; }
    bool ConnexionEstValide() override { return Note("ConnexionEstValide"), true; }
    void MetsModeRequete(bool, int) override { Note("MetsModeRequete"); }
    bool PermetModification() override { return Note("PermetModification"), true; }
    bool AccepteInsertion() override { return Note("AccepteInsertion"), accepteInsertion; }
    void ActualiseZones(int usage) override {
        Note("ActualiseZones");
        actualises.push_back(usage);
    }
    void RecoisRequeteTexteur(const UniChaine&) override { Note("RecoisRequeteTexteur"); }
    void AmeneTexteurAuPremierPlan() override { Note("AmeneTexteurAuPremierPlan"); }
    void RompsLienCorrecteur() override { Note("RompsLienCorrecteur"); }
    void TermineSession() override { Note("TermineSession"); }
    void FinCorrection() override { Note("FinCorrection"); }
    void SynchroFinie() override { Note("SynchroFinie"); }
    void NotifieFinTraitement() override { Note("NotifieFinTraitement"); }
    bool TexteModifieDepuisSynchro() override { return Note("TexteModifieDepuisSynchro"), true; }
    void DeplaceSelection(std::int32_t deltaDebut, std::int32_t deltaFin) override {
        Note("DeplaceSelection");
        deplacements.emplace_back(deltaDebut, deltaFin);
    }
    UniChaine DonneTexte(std::int32_t* d, std::int32_t* f) override {
        Note("DonneTexte");
        *d = debut;
        *f = fin;
        return texte;
    }
    bool PeutRemplacerDansTexteur(const UniChaine&) override {
        return Note("PeutRemplacerDansTexteur"), true;
    }
    void RemplaceSelection(const UniChaine& mot) override {
        Note("RemplaceSelection");
        remplacements.push_back(mot.EnUTF8());
    }

private:
    // The name is recorded before the decision to throw, so a failed call still appears in both
    // journals and a test can see where a sequence stopped. The indicators do not come through
    // here: they are neither recorded nor made to fail.
    void Note(const char* operation) {
        journal.emplace_back(operation);
        if (journalExterne)
            journalExterne->emplace_back(operation);
        if (lance || std::find(lanceSur.begin(), lanceSur.end(), operation) != lanceSur.end())
            throw ErreurHote();
    }

    Compte monCompte;
    // Fallback target for the destructor's count when the test gave no `detruits`.
    int monDetruit = 0;
};

} // namespace essai

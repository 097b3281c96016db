#pragma once

// Affichage: the corrector's record of one sentence of the engine. It holds the engine sentence
// (Retiens/Libere), the analysis the engine handed over and the underlines made from it.
//
// Threads: RecoisAnalyse runs on an engine thread; it fills the analysis and the underlines, then
// sets "analysed" and "pending" under the record's mutex. Every other operation is for the main
// thread, which reads and clears "pending" under the same mutex before it touches the rest.

#include "correcteur/controle/Souligne.h"
#include "fondrel/Fils.h"

#include <memory>
#include <string>
#include <vector>

class AnalysePhrase;
class Phrase;
class UniChaine;

class Affichage;

// What a record tells its owner when it goes away.
class HoteAffichage {
public:
    virtual void OubliePhrase(Affichage* affichage) = 0;

protected:
    ~HoteAffichage() = default;
};

class Affichage {
public:
    // Display flags.
    static constexpr unsigned kDebutParagraphe = 0x01;
    static constexpr unsigned kFinParagraphe = 0x02;

    // Holds the sentence and attaches itself to it as the client data.
    Affichage(Phrase* phrase, HoteAffichage* hote);
    ~Affichage();
    Affichage(const Affichage&) = delete;
    Affichage& operator=(const Affichage&) = delete;

    // The record attached to an engine sentence, or null.
    static Affichage* DonneAffichage(const Phrase* phrase);

    // ---- Engine thread
    // Takes the analysis (owned from now on) and makes the underlines as plain records. Only the first
    // analysis counts; a later one is deleted unread.
    void RecoisAnalyse(AnalysePhrase* analyse);

    // ---- Main thread
    // Reads and clears "pending" under the mutex; true when it was set.
    bool PrendsAttente();
    bool EstAnalysee() const;
    bool EstEnAttente() const;
    // No token, not analysed yet, or an analysis waits to be shown.
    bool EstNonAffichable() const;
    bool EstAffichee() const { return monAffichee; }
    void MetsAffichee(bool affichee) { monAffichee = affichee; }
    unsigned DonneDrapeaux() const { return mesDrapeaux; }
    void MetsDrapeaux(unsigned drapeaux) { mesDrapeaux = drapeaux; }
    bool EstFinDeParagraphe() const;
    // Position in the owner's list of sentences (main thread; -1 until placed).
    int DonneIndice() const { return monIndice; }
    void MetsIndice(int indice) { monIndice = indice; }

    Phrase* DonnePhrase() const { return maPhrase; }
    // Null until analysed.
    const AnalysePhrase* DonneAnalyse() const;
    int DonneNombreJetons() const;
    const UniChaine& DonneTexte() const;
    // Range of the sentence in its zone.
    int DonneDebutDocument() const;
    int DonneFinDocument() const;
    // The underlines of the analysis, in token order (empty until analysed).
    const std::vector<Souligne>& DonneSoulignes() const { return mesSoulignes; }
    int DonneNombreDetections(int genres = 7) const;
    std::vector<std::string> DonneRegles() const;

private:
    Phrase* maPhrase;
    HoteAffichage* monHote;
    mutable sdd::DMutex monMutex;
    // Written by the engine thread before "analysed" is set under the mutex; read after.
    std::unique_ptr<AnalysePhrase> monAnalyse;
    std::vector<Souligne> mesSoulignes;
    bool monAnalysee = false;  // under monMutex
    bool monEnAttente = false; // under monMutex
    bool monAffichee = false;  // main thread
    unsigned mesDrapeaux = 0;  // main thread
    int monIndice = -1;        // main thread
};

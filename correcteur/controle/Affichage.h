#pragma once

// Affichage: the corrector's record of one sentence of the engine. It holds the engine sentence
// (Retiens/Libere), the analysis the engine handed over and the underlines made from it.
//
// Threads: RecoisAnalyse runs on an engine thread; it fills the analysis and the underlines, then
// sets "analysed" and "pending" under the record's mutex. Every other operation is for the main
// thread, which reads and clears "pending" under the same mutex before it touches the rest.

#include "application/modules/PhraseCorrecteur.h"
#include "correcteur/controle/Souligne.h"
#include "fondrel/Fils.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AnalysePhrase;
class ChangementDicosPerso;
class CtrlCorrecteur;
class CtrlCorrecteurImpl;
class Detection;
class InfoDetect;
class Phrase;

class Affichage;

// What a record tells the list that holds it when it goes away.
class HoteAffichage {
public:
    virtual void OubliePhrase(Affichage* affichage) = 0;

protected:
    ~HoteAffichage() = default;
};

class Affichage final : public PhraseCorrecteur {
public:
    // Flags.
    static constexpr unsigned kDebutParagraphe = 0x01;
    static constexpr unsigned kFinParagraphe = 0x02;
    static constexpr unsigned kMarqueMoteur = 0x04;  // the sentence ends its zone
    static constexpr unsigned kSautTriple = 0x08;    // the separator is three breaks
    static constexpr unsigned kEditeeDansVue = 0x10; // typed over in the corrector view
    static constexpr unsigned kAnalyseeUneFois = 0x20;
    static constexpr unsigned kMourante = 0x40;

    // Holds the sentence and attaches itself to it as the client data. `hote`: the sentence list that
    // shows the record (null: a record outside any list, which has no separator); `proprietaire`: the
    // controller the record's rows and clicks go to (may be null).
    Affichage(Phrase* phrase, HoteAffichage* hote, CtrlCorrecteur* proprietaire = nullptr);
    ~Affichage() override;
    Affichage(const Affichage&) = delete;
    Affichage& operator=(const Affichage&) = delete;

    // The record attached to an engine sentence, or null.
    static Affichage* DonneAffichage(const Phrase* phrase);

    const Phrase* DonnePhraseMoteur() const override { return maPhrase; }
    CtrlCorrecteur* DonneProprietaire() const { return monProprietaire; }

    // ---- Engine thread
    // Takes the analysis (owned from now on) and makes the underlines as plain records. A record takes
    // one analysis in its life; a later one is deleted unread.
    void RecoisAnalyse(AnalysePhrase* analyse);

    // ---- Main thread
    // Attaches an analysis and rebuilds what comes of it. Null: the record keeps its text and its
    // analysis; only its token count is taken again when it has counted nothing yet.
    void MetsAnalyse(AnalysePhrase* analyse, bool drapeau);
    // The engine is to analyse the sentence again; the next load hands out a new sentence (and the
    // controller a new record) in its place.
    void InvalideAnalyse();
    // Reads and clears "pending" under the mutex; true when it was set.
    bool PrendsAttente();
    bool EstAnalysee() const;
    bool EstEnAttente() const;
    // No token, not analysed yet, or an analysis waits to be shown.
    bool EstNonAffichable() const;
    bool EstAffichee() const { return monAffichee; }
    void MetsAffichee(bool affichee) { monAffichee = affichee; }
    unsigned DonneDrapeaux() const { return mesDrapeaux.load(); }
    // Sets or clears some flags, leaving the others: the engine thread sets "analysed once" meanwhile.
    void MetsDrapeaux(unsigned bits, bool mis) {
        if (mis)
            mesDrapeaux.fetch_or(bits);
        else
            mesDrapeaux.fetch_and(~bits);
    }
    bool EstFinDeParagraphe() const { return (DonneDrapeaux() & kFinParagraphe) != 0; }
    // Text typed in the corrector view touched the sentence; cleared by the next matching of the
    // sentences, which then shows it again.
    void MarqueEditee() { mesDrapeaux.fetch_or(kEditeeDansVue); }
    // Position in the owner's list of sentences (-1 until placed).
    int DonneIndice() const { return monIndice; }
    void MetsIndice(int indice) { monIndice = indice; }
    // Offset of the first character in the corrector view (-1 until placed), and the same offset as it
    // was before the edit pending in the view.
    int DonneDebut() const { return monDebut; }
    int DonneDebutAvantEdition() const { return monDebutAvantEdition; }
    void MetsDebut(int debut) { monDebut = monDebutAvantEdition = debut; }

    // ---- Text and positions
    Phrase* DonnePhrase() const { return maPhrase; }
    // Null until analysed.
    const AnalysePhrase* DonneAnalyse() const;
    int DonneNombreJetons() const;
    const UniChaine& DonneTexte() const;
    // The sentence's length, with the separator when asked.
    int DonneLongueur(bool avecSeparateur) const;
    // What follows the sentence in the view: nothing, "\r", "\r\r" or "\r\r\r" (`triple`: the last).
    UniChaine DonneSeparateur(bool derniere, bool& triple) const;
    // Takes the separator again, with the paragraph flags (`derniere`: the last sentence of the list).
    void AjusteSeparateur(bool derniere);
    const UniChaine& DonneTexteSeparateur() const { return monSeparateur; }
    // Range of the sentence in its zone.
    int DonneDebutDocument() const;
    int DonneFinDocument() const;
    int DonneNombreMots() const { return monNombreMots; }
    int DonneNombreCaracteres() const { return monNombreCaracteres; }
    // Words of a text: a number (with the blanks, points and commas between its digits) or a letter
    // starts one, and the word characters after it belong to it.
    static int CompteMots(const UniChaine& texte);
    // Characters that are not spaces.
    static int CompteCaracteres(const UniChaine& texte);

    // ---- Detections
    // The underlines of the analysis, in token order (empty until analysed).
    const std::vector<Souligne>& DonneSoulignes() const { return mesSoulignes; }
    int DonneNombreDetections(int genres = 7) const;
    std::vector<std::string> DonneRegles() const;
    // Whether a change of the personal dictionaries bears on this sentence (its rules and its text).
    bool EstConcerneeParChangement(const ChangementDicosPerso& changement) const;

    // ---- Containers of the tokens' detections (sorted by token, owned). Made with the analysis,
    // before "analysed" is set (or on the main thread afterwards); read on the main thread.
    // The container of a token, or null.
    InfoDetect* DonneConteneur(int jeton) const;
    // The container of a token, made when missing with `alternatives` readings.
    InfoDetect* CreeConteneur(int jeton, int alternatives);
    const std::vector<std::unique_ptr<InfoDetect>>& DonneConteneurs() const { return mesConteneurs; }
    // The character range of a token (of tokens `premier` to `dernier`), relative to the sentence or
    // absolute in the corrector view. False for a token out of the sentence.
    bool DonneEtendueJeton(int jeton, bool relatif, int& debut, int& fin) const;
    bool DonneEtendueJetons(int premier, int dernier, bool relatif, int& debut, int& fin) const;
    // The language the analysis gives a token (the sentence's language without analysis).
    eLangue DonneLangueJeton(int jeton) const;
    // Where an underline's detection stands in the corrector view: the start of its first token.
    int DonnePositionMarque(const Souligne* souligne) const;
    // A detection ignored on its own is remembered by its range, so that it comes back ignored.
    void MemoriseIgnoreIndividuel(Detection* detection);
    void OublieIgnoreIndividuel(Detection* detection);
    bool EstIgnoreIndividuel(Detection* detection);
    // Steps kept in place for the treatment of a list of cases of the sentence.
    void IgnoreCas(const std::vector<Detection*>& /*cas*/) {}
    void CorrigeCas(const std::vector<Detection*>& /*cas*/) {}

private:
    void CalculeCompteurs();
    CtrlCorrecteurImpl* DonneControleur() const;

    Phrase* maPhrase;
    HoteAffichage* monHote;
    CtrlCorrecteur* monProprietaire;
    std::atomic<unsigned> mesDrapeaux{0};
    mutable sdd::DMutex monMutex;
    // Written by the engine thread before "analysed" is set under the mutex; read after.
    std::unique_ptr<AnalysePhrase> monAnalyse;
    std::vector<Souligne> mesSoulignes;
    std::vector<std::unique_ptr<InfoDetect>> mesConteneurs;
    int monNombreJetons = 0;
    int monNombreMots = 0;
    int monNombreCaracteres = 0;
    bool monAnalysee = false;  // under monMutex
    bool monEnAttente = false; // under monMutex
    // Main thread.
    bool monAffichee = false;
    int monIndice = -1;
    int monDebut = -1;
    int monDebutAvantEdition = -1;
    UniChaine monSeparateur;
};

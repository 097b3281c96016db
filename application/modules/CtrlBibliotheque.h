#pragma once

// CtrlBibliotheque: the controller of the dictionaries library (history, current headword, results,
// recent requests). The dictionaries window owns one; the application also builds a temporary one
// without window and without listener, through its module factory, to clear the navigation data when
// the window is closed. Main thread.

#include "fondrel/UniChaine.h"
#include "lexivor/InterfaceAnalex.h"

#include <cstdint>

class EtatAbstrait;

class CtrlBibliotheque {
public:
    // One proposal or homograph as the lists and the homographs bar show it; owns its word result.
    // Built by the dictionaries' controller; whoever receives one deletes it.
    class MotResultat {
    public:
        // Display flags: the presenters colour a row by the first of red, blue, green it has.
        enum : unsigned {
            kRouge = 0x01,      // unknown or corrected (0x4 or 0x10)
            kBleu = 0x02,       // personal word (0x8)
            kCorrect = 0x04,    // 0x1
            kAnalyse = 0x08,    // 0x2
            kVert = 0x10,       // close words (0x100)
            kPlusieursMots = 0x40, // 0x200
        };

        explicit MotResultat(InterfaceAnalex_MotResultat* motResultat) : monMotResultat(motResultat) {}
        virtual ~MotResultat() { delete monMotResultat; }
        MotResultat(const MotResultat&) = delete;
        MotResultat& operator=(const MotResultat&) = delete;

        // The display flags of a word result's flag word.
        static unsigned DrapeauxAffichage(std::uint32_t drapeaux) {
            using R = InterfaceAnalex_MotResultat;
            unsigned resultat = 0;
            if (drapeaux & (R::kMotInconnu | R::kMotCorrige))
                resultat |= kRouge;
            if (drapeaux & R::kMotPersonnel)
                resultat |= kBleu;
            if (drapeaux & R::kMotCorrect)
                resultat |= kCorrect;
            if (drapeaux & R::kMotAnalyse)
                resultat |= kAnalyse;
            if (drapeaux & R::kMotsProches)
                resultat |= kVert;
            if (drapeaux & R::kMotPlusieursMots)
                resultat |= kPlusieursMots;
            return resultat;
        }
        bool ADesMotsProches() const { return monMotResultat && monMotResultat->ADesMotsProches(); }
        bool EstMotInconnu() const {
            return monMotResultat && monMotResultat->PossedeDrapeaux(InterfaceAnalex_MotResultat::kMotInconnu);
        }

        UniChaine monMot;
        UniChaine monTexteVedette;
        UniChaine monComplement;
        UniChaine maMarque;
        UniChaine maCategorie;
        UniChaine maVedetteAffichee;
        UniChaine maCleCategorie;
        unsigned mesDrapeaux = 0;
        int maValeur = 0;
        UniChaine monResume;
        InterfaceAnalex_MotResultat* monMotResultat;
    };

    CtrlBibliotheque() = default;
    CtrlBibliotheque(const CtrlBibliotheque&) = delete;
    CtrlBibliotheque& operator=(const CtrlBibliotheque&) = delete;
    virtual ~CtrlBibliotheque() = default;

    // Moves in the history; 0 gives the current state (no reference for the caller), or null.
    virtual EtatAbstrait* Navigue(int position) = 0;
    // Deletes and clears the per-language results of the current headword.
    virtual void VideResultatsParLangue() = 0;
    // Clears all navigation data (history, last state, lexical-field histories, results, headword,
    // recent requests) and saves.
    virtual void EffaceNavigation() = 0;

    // The current headword (set to the searched word).
    virtual const UniChaine& DonneMotVedette() const = 0;
    virtual void MetsMotVedette(const UniChaine& mot) = 0;
};

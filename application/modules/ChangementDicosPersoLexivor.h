#pragma once

// The pending record of the personal-dictionary engine (CtrlDicoPerso::PrendsChangementsEnAttente)
// as the correctors take a change of the personal dictionaries.

#include "application/modules/ChangementDicosPerso.h"
#include "fondrel/UniChaine.h"
#include "lexivor/CtrlDicoPerso.h"

class ChangementDicosPersoLexivor : public ChangementDicosPerso {
public:
    explicit ChangementDicosPersoLexivor(lexivor::ChangementsDicosPerso changements)
        : mesChangements(std::move(changements)) {}

    bool DoitRafraichirFenetres() const override { return mesChangements.rafraichirFenetres; }
    bool ConcerneTousLesMots() const override { return mesChangements.tousLesMots; }
    bool ConcerneDesMots() const override { return !mesChangements.mots.empty(); }
    // A sentence whose text holds one of the changed forms, whatever its case.
    bool ConcernePhrase(const std::set<std::string>&, const UniChaine& texte) const override {
        if (mesChangements.tousLesMots)
            return true;
        const UniChaine minuscules = texte.Minuscules();
        for (const std::u16string& mot : mesChangements.mots)
            if (minuscules.u16().find(UniChaine(mot).Minuscules().u16()) != std::u16string::npos)
                return true;
        return false;
    }
    const lexivor::ChangementsDicosPerso& DonneChangements() const { return mesChangements; }

private:
    lexivor::ChangementsDicosPerso mesChangements;
};

#pragma once

// Description of an alert to show: its kind, its title (the message), an explanation and a third
// text (a detail line). Plain values: they are built where an error is caught and handed, by copy, to
// whatever shows them.

#include "fondrel/UniChaine.h"

#include <utility>

class DAlerteInfo {
public:
    // The kind sets the alert's icon and tone; the buttons are chosen by whoever shows it.
    // 0 means "no alert": an empty description that a callee may fill when something went wrong.
    enum eTypeDialogue : int {
        kTypeDialogueAucun = 0,
        kTypeDialogueInformation = 1,
        kTypeDialogueErreur = 2,
        kTypeDialogueQuestion = 3,
        kTypeDialogueAvertissement = 4,
        kTypeDialogueErreurFatale = 5,
        kTypeDialogueNote = 6,
    };

    // Code and values of an alert that carries none.
    static constexpr int kSansCode = -1;

    DAlerteInfo() = default;
    DAlerteInfo(eTypeDialogue type, UniChaine message, UniChaine explication = UniChaine(),
                UniChaine troisiemeTexte = UniChaine());
    virtual ~DAlerteInfo() = default;
    DAlerteInfo(const DAlerteInfo&) = default;
    DAlerteInfo& operator=(const DAlerteInfo&) = default;
    DAlerteInfo(DAlerteInfo&&) = default;
    DAlerteInfo& operator=(DAlerteInfo&&) = default;

    eTypeDialogue DonneTypeDialogue() const { return monType; }
    const UniChaine& DonneMessage() const { return monMessage; }
    const UniChaine& DonneExplication() const { return monExplication; }
    const UniChaine& DonneTroisiemeTexte() const { return monTroisiemeTexte; }

    void MetsTypeDialogue(eTypeDialogue type) { monType = type; }
    void MetsMessage(UniChaine message) { monMessage = std::move(message); }
    void MetsExplication(UniChaine explication) { monExplication = std::move(explication); }
    void MetsTroisiemeTexte(UniChaine texte) { monTroisiemeTexte = std::move(texte); }

    // Error details (see DAlerteInfoErreur); kSansCode for an alert built without them.
    int DonneCode() const { return monCode; }
    int DonneValeurA() const { return maValeurA; }
    int DonneValeurB() const { return maValeurB; }

    friend bool operator==(const DAlerteInfo&, const DAlerteInfo&) = default;

protected:
    eTypeDialogue monType = kTypeDialogueAucun;
    UniChaine monMessage;
    UniChaine monExplication;
    UniChaine monTroisiemeTexte;
    // Kept in the base so that an error alert passed on as a DAlerteInfo keeps its details.
    int monCode = kSansCode;
    int maValeurA = kSansCode;
    int maValeurB = kSansCode;
};

// An error alert: the description plus a numeric code and two values that locate the failure
// (−1 when the caller has none).
class DAlerteInfoErreur : public DAlerteInfo {
public:
    DAlerteInfoErreur() = default;
    DAlerteInfoErreur(eTypeDialogue type, UniChaine message, UniChaine explication, int code,
                      UniChaine troisiemeTexte, int valeurA, int valeurB);

    void MetsCode(int code) { monCode = code; }
    void MetsValeurs(int valeurA, int valeurB) {
        maValeurA = valeurA;
        maValeurB = valeurB;
    }
};

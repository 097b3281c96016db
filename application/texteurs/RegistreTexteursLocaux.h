#pragma once

// The registry of the program's live documents that connector agents may serve.
//
// A document registers its host (QuilProtoTexteur) and receives a texteur name: "!!local!!-"
// followed by 32 hexadecimal digits drawn at random, so that a name cannot be guessed or forged from
// outside and never reveals a memory address. Agents look the name up at every exchange; a document
// unregisters before it goes away, after which its name finds nothing.
//
// One registry per process (Global), handed to the connector plug-ins when they are loaded. The
// table is locked, but a host found must only be used on the main thread, where documents also
// unregister.

#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"
#include "fondrel/UniChaine.h"

#include <map>
#include <mutex>
#include <string>

class RegistreTexteursLocaux final : public InterfaceRegistreTexteursLocaux {
public:
    static RegistreTexteursLocaux& Global();

    RegistreTexteursLocaux() = default;
    RegistreTexteursLocaux(const RegistreTexteursLocaux&) = delete;
    RegistreTexteursLocaux& operator=(const RegistreTexteursLocaux&) = delete;
    ~RegistreTexteursLocaux() = default;

    // The texteur name of a host, registering it on the first call. Null gives an empty name.
    UniChaine Enregistre(QuilProtoTexteur* hote);
    // Forgets a host (nothing when it is not registered).
    void Retire(QuilProtoTexteur* hote);
    // The live host of a texteur name, or null. The prefix is required; an optional "0x" after it is
    // accepted, the identifier ends at the first character that is not a hexadecimal digit, and its
    // case does not matter.
    QuilProtoTexteur* TrouveTexteurLocal(const UniChaine& nomTexteur) override;
    std::size_t DonneNombre() const;

private:
    mutable std::mutex monVerrou;
    std::map<std::u16string, QuilProtoTexteur*> mesHotes; // identifier (lower case) → host
};

// Keeps a host registered for its own lifetime.
class EnregistrementTexteurLocal {
public:
    explicit EnregistrementTexteurLocal(QuilProtoTexteur* hote,
                                        RegistreTexteursLocaux& registre = RegistreTexteursLocaux::Global())
        : monRegistre(registre), monHote(hote), monNom(registre.Enregistre(hote)) {}
    ~EnregistrementTexteurLocal() { monRegistre.Retire(monHote); }
    EnregistrementTexteurLocal(const EnregistrementTexteurLocal&) = delete;
    EnregistrementTexteurLocal& operator=(const EnregistrementTexteurLocal&) = delete;

    const UniChaine& DonneNomTexteur() const { return monNom; }

private:
    RegistreTexteursLocaux& monRegistre;
    QuilProtoTexteur* monHote;
    UniChaine monNom;
};

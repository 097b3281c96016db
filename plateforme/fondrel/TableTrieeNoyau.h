#pragma once

// sdd::TableTrieeNoyau: the red-black core of the sorted tables.
//
// The core links, balances, counts, walks and copies nodes; it never sees a key or a value.
// A typed layer (sdd::TableTriee) answers its questions through virtual hooks: equality and
// strict order between a probe key and a node, creation of nodes, and each node copies itself
// (CreeNoeudVide then Copie). Keys reach the core wrapped in a ProxyClefNoyau (an address the
// typed layer casts back). Keys are unique: inserting an existing key returns its node unchanged.

#include <cstddef>

namespace sdd {

class ChaineN;

class TableTrieeNoyau {
public:
    // A probe key, seen by the core as an opaque address.
    class ProxyClefNoyau {
    public:
        explicit ProxyClefNoyau(const void* clef) : maClef(clef) {}
        const void* DonneAdresse() const { return maClef; }

    private:
        const void* maClef;
    };

    class NoeudRNNoyau {
    public:
        NoeudRNNoyau() = default;
        NoeudRNNoyau(const NoeudRNNoyau&) = delete;
        NoeudRNNoyau& operator=(const NoeudRNNoyau&) = delete;

        // Copies key and value from a node of the same table type.
        virtual void Copie(const NoeudRNNoyau& autre) = 0;
        virtual ChaineN DonneDescription() const = 0;
        virtual ChaineN DonneDescriptionValeur() const = 0;
        // A node of the same type with a default key and value.
        virtual NoeudRNNoyau* CreeNoeudVide() const = 0;
        virtual ~NoeudRNNoyau();

    private:
        friend class TableTrieeNoyau;
        NoeudRNNoyau* monParent = nullptr;
        NoeudRNNoyau* monGauche = nullptr;
        NoeudRNNoyau* monDroit = nullptr;
        bool estRouge = true;
    };

    // Visits the nodes in ascending key order: Prochain() before each node, false past the last.
    class __Iterateur {
    public:
        explicit __Iterateur(const TableTrieeNoyau& table) : maTable(&table) {}
        bool Prochain();
        // The current node; null before the first Prochain() and past the end.
        NoeudRNNoyau* DonneNoeud() const { return monNoeud; }
        void Recommence() {
            monNoeud = nullptr;
            estFini = false;
        }

    private:
        const TableTrieeNoyau* maTable;
        NoeudRNNoyau* monNoeud = nullptr;
        bool estFini = false;
    };

    virtual bool EstEgal(const ProxyClefNoyau& clef, const NoeudRNNoyau& noeud) const = 0;
    virtual bool EstPlusPetit(const ProxyClefNoyau& clef, const NoeudRNNoyau& noeud) const = 0;
    virtual NoeudRNNoyau* CreeNoeud() const = 0;
    virtual NoeudRNNoyau* CreeNoeud(const ProxyClefNoyau& clef) const = 0;
    virtual ~TableTrieeNoyau();

    // Find-or-insert; `existait` tells whether the key was already there.
    NoeudRNNoyau* _Insere(const ProxyClefNoyau& clef, bool& existait);
    // The key's node, or null.
    NoeudRNNoyau* _Trouve(const ProxyClefNoyau& clef) const;
    bool _Possede(const ProxyClefNoyau& clef) const { return _Trouve(clef) != nullptr; }
    // Removes the key's node when present; `trouve` tells whether it was.
    void _TrouveEmplacementEtSupprime(const ProxyClefNoyau& clef, bool& trouve);

    unsigned long Taille() const { return maTaille; }
    bool EstVide() const { return maTaille == 0; }
    // Deletes every node.
    void Vide();

    // Checks the tree's shape: parent links, black root, no red node with a red child, the same
    // number of black nodes on every path, and the size. For tests and debugging.
    bool VerifieInvariants() const;

protected:
    TableTrieeNoyau() = default;
    TableTrieeNoyau(const TableTrieeNoyau& autre);
    TableTrieeNoyau(TableTrieeNoyau&& autre) noexcept;
    TableTrieeNoyau& operator=(const TableTrieeNoyau& autre);
    TableTrieeNoyau& operator=(TableTrieeNoyau&& autre) noexcept;

private:
    static NoeudRNNoyau* CopieSousArbre(const NoeudRNNoyau* source, NoeudRNNoyau* parent);
    static void DetruisSousArbre(NoeudRNNoyau* noeud);
    static NoeudRNNoyau* Minimum(NoeudRNNoyau* noeud);
    static NoeudRNNoyau* Successeur(NoeudRNNoyau* noeud);
    static int HauteurNoire(const NoeudRNNoyau* noeud, const NoeudRNNoyau* parent, unsigned long& compte);

    void RotationGauche(NoeudRNNoyau* x);
    void RotationDroite(NoeudRNNoyau* x);
    void EquilibreApresInsertion(NoeudRNNoyau* z);
    void Remplace(NoeudRNNoyau* ancien, NoeudRNNoyau* nouveau);
    void Supprime(NoeudRNNoyau* z);
    void EquilibreApresSuppression(NoeudRNNoyau* x, NoeudRNNoyau* parent);

    NoeudRNNoyau* maRacine = nullptr;
    unsigned long maTaille = 0;
};

} // namespace sdd

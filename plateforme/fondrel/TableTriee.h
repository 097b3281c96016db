#pragma once

// sdd::TableTriee: sorted table (unique keys) over the red-black core (TableTrieeNoyau.h).
//
// This layer only answers the core's questions: equality and strict order between a probe key and
// a node, creation of nodes, copy of a node's key and value, and the node's description texts.
// `table[clef]` finds or inserts (default value: empty UniChaine, 0, empty list).

#include "fondrel/ChaineN.h"
#include "fondrel/FonctionsComparaison.h"
#include "fondrel/TableTrieeNoyau.h"
#include "fondrel/UniChaine.h"

#include <type_traits>

namespace sdd {

// The key written with its stream insertion operator, as a ChaineN of encoding 4.
ChaineN DecritClef(const UniChaine& clef);
ChaineN DecritClef(long long clef);
ChaineN DecritClef(unsigned long long clef);

template <class K, class V, class Plus = FonctionPlusPetit<K>, class Egal = FonctionEgalite<K>>
class TableTriee : public TableTrieeNoyau {
public:
    using TypeClef = K;
    using TypeValeur = V;

    class NoeudRN : public NoeudRNNoyau {
    public:
        NoeudRN() = default;
        explicit NoeudRN(const K& clef) : maClef(clef) {}

        void Copie(const NoeudRNNoyau& autre) override {
            const auto& source = static_cast<const NoeudRN&>(autre);
            maClef = source.maClef;
            maValeur = source.maValeur;
        }
        ChaineN DonneDescription() const override {
            if constexpr (std::is_integral_v<K> && std::is_signed_v<K>)
                return DecritClef(static_cast<long long>(maClef));
            else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>)
                return DecritClef(static_cast<unsigned long long>(maClef));
            else
                return DecritClef(maClef);
        }
        ChaineN DonneDescriptionValeur() const override { return kChaineNNulle; }
        NoeudRNNoyau* CreeNoeudVide() const override { return new NoeudRN(); }
        ~NoeudRN() override = default;

        const K& DonneClef() const { return maClef; }
        V& DonneValeur() { return maValeur; }
        const V& DonneValeur() const { return maValeur; }

    private:
        K maClef{};
        V maValeur{};
    };

    // Ascending key order: `while (it.Prochain()) use(it.Clef(), it.Valeur());`
    template <class W> class IterateurT : public __Iterateur {
    public:
        using Table = std::conditional_t<std::is_const_v<W>, const TableTriee, TableTriee>;
        explicit IterateurT(Table& table) : __Iterateur(table) {}
        const K& Clef() const { return Noeud().DonneClef(); }
        W& Valeur() const { return Noeud().DonneValeur(); }

    private:
        NoeudRN& Noeud() const { return *static_cast<NoeudRN*>(DonneNoeud()); }
    };
    using Iterateur = IterateurT<V>;
    using IterateurConst = IterateurT<const V>;

    TableTriee() = default;
    TableTriee(const TableTriee&) = default;
    TableTriee(TableTriee&&) noexcept = default;
    TableTriee& operator=(const TableTriee&) = default;
    TableTriee& operator=(TableTriee&&) noexcept = default;

    bool EstEgal(const ProxyClefNoyau& clef, const NoeudRNNoyau& noeud) const override {
        return Egal{}(Clef(clef), static_cast<const NoeudRN&>(noeud).DonneClef());
    }
    bool EstPlusPetit(const ProxyClefNoyau& clef, const NoeudRNNoyau& noeud) const override {
        return Plus{}(Clef(clef), static_cast<const NoeudRN&>(noeud).DonneClef());
    }
    NoeudRNNoyau* CreeNoeud() const override { return new NoeudRN(); }
    NoeudRNNoyau* CreeNoeud(const ProxyClefNoyau& clef) const override { return new NoeudRN(Clef(clef)); }
    ~TableTriee() override = default;

    V& operator[](const K& clef) {
        bool existait;
        return Insere(clef, existait).DonneValeur();
    }
    NoeudRN& Insere(const K& clef, bool& existait) {
        return *static_cast<NoeudRN*>(_Insere(ProxyClefNoyau(&clef), existait));
    }
    bool Possede(const K& clef) const { return _Possede(ProxyClefNoyau(&clef)); }
    // The key's value, or null.
    V* Trouve(const K& clef) {
        auto* noeud = static_cast<NoeudRN*>(_Trouve(ProxyClefNoyau(&clef)));
        return noeud ? &noeud->DonneValeur() : nullptr;
    }
    const V* Trouve(const K& clef) const { return const_cast<TableTriee*>(this)->Trouve(clef); }
    // Removes the key; false when it was not there.
    bool Supprime(const K& clef) {
        bool trouve;
        _TrouveEmplacementEtSupprime(ProxyClefNoyau(&clef), trouve);
        return trouve;
    }

private:
    static const K& Clef(const ProxyClefNoyau& proxy) { return *static_cast<const K*>(proxy.DonneAdresse()); }
};

extern template class TableTriee<UniChaine, UniChaine>;
extern template class TableTriee<UniChaine, unsigned long>;
extern template class TableTriee<UniChaine, unsigned int>;

} // namespace sdd

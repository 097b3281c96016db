#pragma once

// Reglages: a set of settings nodes, kept as an ordered list of node lists. List 0 holds the root and
// the panels; each further list holds the nodes of one sub-root (a panel's content), in creation
// order. A node is reached by (list, index).
//
// The set owns every node of its lists; the parent links between them are references. A sub-root
// (MetsSousRacine) becomes the parent of the parentless nodes of its list, so that a panel's content
// sees the panel as an ancestor (its lock, its impact).
//
// Stored nodes are those with a key. In the property-list form each stored node's value sits nested
// by the components of its key: "preferences.interfaceGenerale.delaiTooltip" is the entry
// "delaiTooltip" of the dictionary "interfaceGenerale" of the dictionary "preferences".
//
// Derived sets that override one Serialise or Deserialise should bring the other overloads back with
// `using Reglages::Serialise; using Reglages::Deserialise;`.

#include "fondrel/Reglage.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdd {
class Valeur;
}

enum eFiltreSerialisation : int {
    eFiltreReglagesUtilisateur = 0,  // every stored setting (the user's preferences)
    eFiltreReglagesVerrouillays = 1, // only the settings under a node locked by an administrator
};

class Reglages {
public:
    Reglages() = default;
    // A deep copy: same (list, index) layout, same links between the copied nodes and same sub-roots
    // when these belong to the set. Links to nodes outside the set are not copied.
    Reglages(const Reglages& autre);
    Reglages& operator=(const Reglages&) = delete;
    virtual ~Reglages();

    // ---- Building
    // Starts a new list; later nodes go into it. Returns its index.
    int CommenceListe();
    // Appends a node to the last list (list 0 is started when there is none) and takes it over,
    // also from a parent that owned it. Returns the node.
    Reglage* Ajoute(std::unique_ptr<Reglage> reglage);
    Reglage* Ajoute(Reglage* reglage) { return Ajoute(std::unique_ptr<Reglage>(reglage)); }
    template <class T, class... A> T* Cree(A&&... args) {
        auto reglage = std::make_unique<T>(std::forward<A>(args)...);
        T* brut = reglage.get();
        Ajoute(std::move(reglage));
        return brut;
    }
    // `sousRacine` becomes the parent (by reference) of the parentless nodes of list `liste`, and is
    // remembered as that list's sub-root. Nothing for a list that does not exist.
    virtual void MetsSousRacine(int liste, Reglage* sousRacine);

    // ---- Access
    int DonneNombreListes() const { return static_cast<int>(mesListes.size()); }
    int DonneNombreReglages(int liste) const;
    // Null outside the lists.
    Reglage* DonneReglage(int liste, int index) const;
    Reglage* DonneSousRacine(int liste) const;
    // The first stored node with that key, or null.
    Reglage* ChercheReglage(std::string_view cle) const;

    // ---- Property lists
    // Adds the stored nodes that pass the filter to `dictionnaire` (a null value becomes a dictionary;
    // ErreurTypeValeur on another non-dictionary).
    virtual void Serialise(sdd::Valeur& dictionnaire, eFiltreSerialisation filtre) const;
    // Reads each stored node's value at its key path; missing keys and values of another type are
    // ignored. Never throws.
    virtual void Deserialise(const sdd::Valeur& dictionnaire);
    // Same layout and, node by node, same kind, key and value.
    virtual bool Egal(const Reglages& autre) const;
    // OR of the impacts of the stored nodes whose values differ, nodes matched by key; a node whose
    // key the other set lacks counts as differing.
    virtual int CalculeChgmtReglages(const Reglages& autre) const;

    // ---- Text forms (built on the two virtual operations above)
    // Property tree: leaves carry their type in the attribute "type" (see ValeurXML.h).
    virtual void Serialise(boost::property_tree::ptree& arbre,
                           eFiltreSerialisation filtre = eFiltreReglagesUtilisateur) const;
    // ErreurDeserialisation when the tree is not a well-formed value (see ValeurXML.h).
    virtual void Deserialise(const boost::property_tree::ptree& arbre);
    virtual std::string SerialiseEnJSON(eFiltreSerialisation filtre = eFiltreReglagesUtilisateur) const;
    // ErreurDeserialisation on malformed text; well-formed foreign values are ignored.
    virtual void DeserialiseDeJSON(std::string_view texte);
    virtual std::string SerialiseEnXML(eFiltreSerialisation filtre = eFiltreReglagesUtilisateur) const;
    virtual void DeserialiseDeXML(std::string_view texte);

    // Random valid values in every stored node (for tests); the same seed gives the same values.
    virtual void PrendsValeurAleatoire(std::uint64_t graine);
    // Debug dump: each list, each node with its position, kind, key and value.
    virtual void Trace(std::ostream& flux) const;

private:
    std::vector<std::vector<std::unique_ptr<Reglage>>> mesListes;
    std::vector<Reglage*> mesSousRacines; // one per list, null when none
};

/*
 * Keeps settings nodes in ordered lists and moves their values to and from dictionaries, property
 * trees, JSON and XML. CommenceListe and Ajoute fill the lists, which own the nodes;
 * MetsSousRacine then links a filled list under a node, and the locked-settings filter climbs
 * those parent links. Each text form passes through a dictionary: writing runs Serialise and then
 * a converter, reading runs a converter and then Deserialise. Nodes with an empty key count in the
 * layout, the copy, Egal and Trace, but the operations that work by key skip them.
 */
#include "fondrel/Reglages.h"

#include "fondrel/Valeur.h"
#include "fondrel/ValeurXML.h"

#include <boost/property_tree/ptree.hpp>

#include <ostream>
#include <unordered_map>
#include <unordered_set>

namespace {

// Locked by an administrator, itself or through an ancestor.
bool EstSousVerrou(const Reglage* reglage) {
    // The climb starts at the node itself and ends at a null parent, so the parent links must not
    // form a cycle.
    for (const Reglage* r = reglage; r; r = r->DonneParent())
        if (r->EstVerrouilleParAdministrateur())
            return true;
    return false;
}

} // namespace

// Works in two passes because a child can sit in a later list than its parent: every node is
// cloned and mapped from original to copy first, and links are made once all the copies exist.
Reglages::Reglages(const Reglages& autre) {
    std::unordered_map<const Reglage*, Reglage*> copies;
    for (const auto& liste : autre.mesListes) {
        // An empty list is started too, so the indexes match those of the source.
        CommenceListe();
        for (const auto& reglage : liste) {
            Reglage* copie = Ajoute(reglage->Clone());
            copies.emplace(reglage.get(), copie);
        }
    }
    // Links between copied nodes, in the order of the children.
    for (const auto& liste : autre.mesListes)
        for (const auto& reglage : liste) {
            Reglage* parent = copies.at(reglage.get());
            // A child outside the set has no entry in the map and is skipped. The links are
            // non-owning, since the lists own the copies.
            for (const Reglage::Enfant& enfant : reglage->mesEnfants)
                if (auto it = copies.find(enfant.noeud); it != copies.end())
                    parent->AjouteEnfant(it->second, false);
        }
    // Assigned directly rather than through MetsSousRacine, because the links were already rebuilt
    // above. A sub-root that is null or outside the set leaves the null put there by
    // CommenceListe.
    for (std::size_t l = 0; l < autre.mesSousRacines.size(); ++l)
        if (auto it = copies.find(autre.mesSousRacines[l]); it != copies.end())
            mesSousRacines[l] = it->second;
}

Reglages::~Reglages() = default;

int Reglages::CommenceListe() {
    mesListes.emplace_back();
    // The two vectors grow together, so one list index is valid in both.
    mesSousRacines.push_back(nullptr);
    return static_cast<int>(mesListes.size()) - 1;
}

Reglage* Reglages::Ajoute(std::unique_ptr<Reglage> reglage) {
    if (!reglage)
        return nullptr;
    if (mesListes.empty())
        CommenceListe();
    Reglage* brut = reglage.get();
    // A parent that owned the node gives up ownership but keeps its link; otherwise both the
    // parent and the list would hold the node as theirs.
    if (Reglage* parent = brut->monParent) {
        auto it = parent->TrouveEnfant(brut);
        if (it != parent->mesEnfants.end())
            it->possede = false;
    }
    brut->monPossedeParEnsemble = true;
    mesListes.back().push_back(std::move(reglage));
    return brut;
}

// Call it once the list is filled: a node added afterwards is not attached by Ajoute.
void Reglages::MetsSousRacine(int liste, Reglage* sousRacine) {
    if (liste < 0 || liste >= DonneNombreListes() || !sousRacine)
        return;
    mesSousRacines[static_cast<std::size_t>(liste)] = sousRacine;
    // Skips the sub-root itself and any node it descends from. If the list holds A, and the
    // sub-root B lies under A, putting A under B would close a loop and EstSousVerrou would climb
    // forever.
    for (const auto& reglage : mesListes[static_cast<std::size_t>(liste)])
        if (!reglage->DonneParent() && reglage.get() != sousRacine &&
            !sousRacine->DescendantDe(reglage.get()))
            sousRacine->AjouteEnfant(reglage.get(), false);
}

int Reglages::DonneNombreReglages(int liste) const {
    if (liste < 0 || liste >= DonneNombreListes())
        return 0;
    return static_cast<int>(mesListes[static_cast<std::size_t>(liste)].size());
}

Reglage* Reglages::DonneReglage(int liste, int index) const {
    // A list that does not exist counts zero nodes, so no index passes and this test covers both
    // arguments.
    if (index < 0 || index >= DonneNombreReglages(liste))
        return nullptr;
    return mesListes[static_cast<std::size_t>(liste)][static_cast<std::size_t>(index)].get();
}

Reglage* Reglages::DonneSousRacine(int liste) const {
    if (liste < 0 || liste >= DonneNombreListes())
        return nullptr;
    return mesSousRacines[static_cast<std::size_t>(liste)];
}

Reglage* Reglages::ChercheReglage(std::string_view cle) const {
    // An empty key marks a node that is not stored, so it must not match the first such node.
    if (cle.empty())
        return nullptr;
    for (const auto& liste : mesListes)
        for (const auto& reglage : liste)
            if (reglage->DonneCle() == cle)
                return reglage.get();
    return nullptr;
}

// Entries already in the dictionary under other keys are kept, which lets several sets write into
// the same one.
void Reglages::Serialise(sdd::Valeur& dictionnaire, eFiltreSerialisation filtre) const {
    if (dictionnaire.EstNul())
        dictionnaire = sdd::Valeur::NouveauDictionnaire();
    else if (!dictionnaire.EstDictionnaire())
        throw sdd::exceptions::ErreurTypeValeur("les réglages ne s’écrivent que dans un dictionnaire");
    for (const auto& liste : mesListes)
        for (const auto& reglage : liste) {
            if (reglage->DonneCle().empty())
                continue;
            // A node with no lock of its own still passes when an ancestor, such as its panel, is
            // locked.
            if (filtre == eFiltreReglagesVerrouillays && !EstSousVerrou(reglage.get()))
                continue;
            sdd::Valeur valeur = reglage->DonneValeurNative();
            // A null value is not written, so an entry already present at that key stays as it
            // was.
            if (!valeur.EstNul())
                dictionnaire.MetsAuChemin(reglage->DonneCle(), std::move(valeur));
        }
}

void Reglages::Deserialise(const sdd::Valeur& dictionnaire) {
    if (!dictionnaire.EstDictionnaire())
        return;
    // Every node bearing the key receives the value, whereas ChercheReglage stops at the first.
    for (const auto& liste : mesListes)
        for (const auto& reglage : liste)
            if (!reglage->DonneCle().empty())
                if (const sdd::Valeur* valeur = dictionnaire.Chemin(reglage->DonneCle()))
                    reglage->MetsValeurNative(*valeur);
}

// Compares by position, so the same nodes in another order are unequal. Sub-roots are not compared
// here.
bool Reglages::Egal(const Reglages& autre) const {
    if (mesListes.size() != autre.mesListes.size())
        return false;
    for (std::size_t l = 0; l < mesListes.size(); ++l) {
        const auto& a = mesListes[l];
        const auto& b = autre.mesListes[l];
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!a[i]->Egal(*b[i]))
                return false;
    }
    return true;
}

int Reglages::CalculeChgmtReglages(const Reglages& autre) const {
    std::unordered_map<std::string, const Reglage*> autres;
    for (const auto& liste : autre.mesListes)
        for (const auto& reglage : liste)
            if (!reglage->DonneCle().empty())
                autres.emplace(reglage->DonneCle(), reglage.get());

    unsigned masque = 0;
    std::unordered_set<std::string> vues;
    for (const auto& liste : mesListes)
        for (const auto& reglage : liste) {
            const std::string& cle = reglage->DonneCle();
            if (cle.empty())
                continue;
            vues.insert(cle);
            auto it = autres.find(cle);
            // When both sets have the key, the impact comes from this set's node.
            if (it == autres.end() || !(reglage->DonneValeurNative() == it->second->DonneValeurNative()))
                masque |= reglage->DonneImpact();
        }
    // Adds the keys found only in the other set. If "a" differs with impact 0x1 and "c" exists
    // only there with impact 0x4, the result is 0x5.
    for (const auto& [cle, reglage] : autres)
        if (!vues.contains(cle))
            masque |= reglage->DonneImpact();
    return static_cast<int>(masque);
}

void Reglages::Serialise(boost::property_tree::ptree& arbre, eFiltreSerialisation filtre) const {
    sdd::Valeur dictionnaire;
    // An empty tree leaves the value null, which Serialise turns into a dictionary; a filled tree
    // is converted so that its entries survive.
    if (!arbre.empty() || !arbre.data().empty())
        dictionnaire = sdd::DepuisArbrePropriete(arbre);
    Serialise(dictionnaire, filtre);
    // Cleared only after Serialise has succeeded, so an exception up to here leaves the caller's
    // tree as it was.
    arbre.clear();
    sdd::VersArbrePropriete(dictionnaire, arbre);
}

void Reglages::Deserialise(const boost::property_tree::ptree& arbre) {
    Deserialise(sdd::DepuisArbrePropriete(arbre));
}

std::string Reglages::SerialiseEnJSON(eFiltreSerialisation filtre) const {
    // Starting from a dictionary rather than a null value gives an empty dictionary when no node
    // is written.
    sdd::Valeur dictionnaire = sdd::Valeur::NouveauDictionnaire();
    Serialise(dictionnaire, filtre);
    return dictionnaire.EnJSON();
}

void Reglages::DeserialiseDeJSON(std::string_view texte) {
    // The text is parsed in full before any node is touched, so malformed text that throws changes
    // no setting.
    Deserialise(sdd::Valeur::DepuisJSON(texte));
}

std::string Reglages::SerialiseEnXML(eFiltreSerialisation filtre) const {
    sdd::Valeur dictionnaire = sdd::Valeur::NouveauDictionnaire();
    Serialise(dictionnaire, filtre);
    return sdd::EnXML(dictionnaire);
}

void Reglages::DeserialiseDeXML(std::string_view texte) {
    Deserialise(sdd::DepuisXML(texte));
}

void Reglages::PrendsValeurAleatoire(std::uint64_t graine) {
    // The state restarts from the seed at each call and the nodes are visited in list order, which
    // a repeatable result depends on.
    std::uint64_t etat = graine;
    for (const auto& liste : mesListes)
        for (const auto& reglage : liste)
            if (!reglage->DonneCle().empty()) // choices and other fixed values stay
                reglage->PrendsValeurAleatoire(etat);
}

void Reglages::Trace(std::ostream& flux) const {
    for (std::size_t l = 0; l < mesListes.size(); ++l) {
        flux << "liste " << l;
        if (const Reglage* sousRacine = mesSousRacines[l])
            flux << " sous « " << sousRacine->DonneLibelle() << " »";
        flux << '\n';
        for (std::size_t i = 0; i < mesListes[l].size(); ++i) {
            const Reglage& r = *mesListes[l][i];
            flux << "  " << l << '.' << i << " [" << r.DonneType() << "] " << r.DonneLibelle();
            if (!r.DonneCle().empty())
                flux << " <" << r.DonneCle() << '>';
            sdd::Valeur valeur = r.DonneValeurNative();
            if (!valeur.EstNul())
                flux << " = " << valeur;
            if (r.DonneImpact())
                flux << " impact 0x" << std::hex << r.DonneImpact() << std::dec;
            if (r.DonneAttributs())
                flux << " attributs " << r.DonneAttributs();
            if (const Reglage* parent = r.DonneParent())
                flux << " (dans « " << parent->DonneLibelle() << " »)";
            flux << '\n';
        }
    }
}

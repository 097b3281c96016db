/*
 * Builds a tree of settings nodes, keeps its ownership links consistent and moves values in and
 * out of storage form. The base class holds the texts and links and refuses typed values; each
 * derived class adds one kind of value and overrides the matching operations. A link exists on
 * both sides, in the parent's list and in the child's monParent, and AjouteEnfant, RetireEnfant
 * and the destructor change both together. Recursive walks such as SerialiseHierarchique go
 * through the virtual DonneValeurNative and write no value for a node that answers null. Random
 * values draw from a state held by the caller, so the same start gives the same sequence.
 */
#include "fondrel/Reglage.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Valeur.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace {
// splitmix64: good enough for test values, and the same on every platform. Uniform in [0, borne).
std::uint32_t Tire(std::uint64_t& etat, std::uint32_t borne) {
    // The state moves on before the bound is looked at, so a draw with bound 0 gives 0 but still
    // consumes one step of the sequence. Unsigned overflow wraps, as the mixing needs.
    std::uint64_t z = (etat += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return borne ? static_cast<std::uint32_t>(z % borne) : 0;
}
} // namespace

// ---- Reglage --------------------------------------------------------------------------------------

Reglage::Reglage(eTypeReglage type, const UniChaine& titre, Reglage* parent, const UniChaine& description,
                 std::string_view cle, unsigned impact, unsigned attributs)
    : monType(type), monTitre(titre), maDescription(description), maCle(cle), monImpact(impact),
      mesAttributs(attributs) {
    // The object is still only a Reglage here: a derived class has not yet set its value when the
    // parent lists the node.
    if (parent)
        parent->AjouteEnfant(this, true);
}

// Leaves the parent, the children and monPossedeParEnsemble at their defaults: a copied child list
// would make two nodes delete the same children.
Reglage::Reglage(const Reglage& autre)
    : monType(autre.monType), monTitre(autre.monTitre), maDescription(autre.maDescription),
      maCle(autre.maCle), monTexteComplementaire(autre.monTexteComplementaire), monImpact(autre.monImpact),
      mesAttributs(autre.mesAttributs) {}

Reglage::~Reglage() {
    if (monParent) {
        // Erasing the entry here keeps the parent from deleting this node a second time.
        auto it = monParent->TrouveEnfant(this);
        if (it != monParent->mesEnfants.end())
            monParent->mesEnfants.erase(it);
    }
    // The children forget this node before an owned one is deleted, so that none calls back.
    std::vector<Enfant> enfants;
    enfants.swap(mesEnfants);
    for (const Enfant& e : enfants)
        e.noeud->monParent = nullptr;
    for (const Enfant& e : enfants)
        if (e.possede)
            delete e.noeud;
}

std::vector<Reglage::Enfant>::iterator Reglage::TrouveEnfant(const Reglage* enfant) {
    return std::find_if(mesEnfants.begin(), mesEnfants.end(),
                        [enfant](const Enfant& e) { return e.noeud == enfant; });
}

eTypeReglage Reglage::DonneType() const {
    return monType;
}
const UniChaine& Reglage::DonneLibelle() const {
    return monTitre;
}
const UniChaine& Reglage::DonneDescription() const {
    return maDescription;
}
const std::string& Reglage::DonneCle() const {
    return maCle;
}

std::string Reglage::DonneDernierJetonCle() const {
    const std::string& cle = DonneCle();
    auto point = cle.rfind('.');
    return point == std::string::npos ? cle : cle.substr(point + 1);
}

void Reglage::MetsTexteComplementaire(const UniChaine& texte, bool ajouteAttribut) {
    monTexteComplementaire = texte;
    if (ajouteAttribut)
        AjouteDrapeaux(kAttributTexteComplementaire);
}

unsigned Reglage::DonneImpact() const {
    return monImpact;
}

unsigned Reglage::DonneImpactHierarchique() const {
    // A node with impact 1 and children with 2 and 4 gives 7; a bit shared by several nodes counts
    // once.
    unsigned impact = DonneImpact();
    for (const Enfant& e : mesEnfants)
        impact |= e.noeud->DonneImpactHierarchique();
    return impact;
}

void Reglage::AjouteDrapeaux(unsigned drapeaux) {
    mesAttributs |= drapeaux;
}
bool Reglage::ADrapeaux(unsigned masque) const {
    // Attributes 5 satisfy mask 4 and mask 5 but not mask 6, for want of bit 2; mask 0 is
    // satisfied by any node.
    return (mesAttributs & masque) == masque;
}
bool Reglage::EstVerrouilleParAdministrateur() const {
    return ADrapeaux(kAttributVerrouillay);
}

Reglage* Reglage::DonneParent() const {
    return monParent;
}
int Reglage::DonneNombreEnfants() const {
    return static_cast<int>(mesEnfants.size());
}

Reglage* Reglage::DonneEnfant(int index) const {
    if (index < 0 || index >= static_cast<int>(mesEnfants.size()))
        return nullptr;
    return mesEnfants[static_cast<std::size_t>(index)].noeud;
}

int Reglage::DonneDernierIndexFrere() const {
    Reglage* parent = DonneParent();
    return parent ? parent->DonneNombreEnfants() - 1 : 0;
}

bool Reglage::DescendantDe(const Reglage* ancetre) const {
    if (!ancetre)
        return false;
    for (const Reglage* p = DonneParent(); p; p = p->DonneParent())
        if (p == ancetre)
            return true;
    return false;
}

void Reglage::AjouteEnfant(Reglage* enfant, bool possede) {
    // DescendantDe climbs from this node: if A holds B, B.AjouteEnfant(A) is refused because A is
    // met on the way up. Such a loop would make the recursive walks endless. The test comes first,
    // so that a refusal leaves both trees as they were.
    if (!enfant || enfant == this || DescendantDe(enfant))
        throw sdd::exceptions::ExceptionModuleQuillane("Arbre de réglages invalide",
                                                       "un nœud ne peut pas devenir son propre descendant");
    if (enfant->monParent) {
        // Detaching first keeps a node in one list at most; adding a node again to its own parent
        // thus moves it to the end.
        std::unique_ptr<Reglage> cede = enfant->monParent->RetireEnfant(enfant);
        cede.release(); // ownership passes to this node, or to whoever holds it (possede == false)
    }
    // A node of a set is linked without ownership even when possede is true, or the set and the
    // parent would both delete it.
    mesEnfants.push_back({enfant, possede && !enfant->monPossedeParEnsemble});
    enfant->monParent = this;
}

std::unique_ptr<Reglage> Reglage::RetireEnfant(Reglage* enfant) {
    auto it = TrouveEnfant(enfant);
    if (it == mesEnfants.end())
        return nullptr;
    // Read before the erase, which invalidates the iterator.
    bool possede = it->possede;
    mesEnfants.erase(it);
    enfant->monParent = nullptr;
    // An empty result has two meanings: the node was not a child here, or it was detached but this
    // node did not own it.
    return std::unique_ptr<Reglage>(possede ? enfant : nullptr);
}

std::unique_ptr<Reglage> Reglage::Clone() const {
    // make_unique could not reach the protected copy constructor. Derived classes override this,
    // or their value would be lost in the copy.
    return std::unique_ptr<Reglage>(new Reglage(*this));
}

bool Reglage::Egal(const Reglage& autre) const {
    return DonneType() == autre.DonneType() && DonneCle() == autre.DonneCle() &&
           DonneValeurNative() == autre.DonneValeurNative();
}

// The base refuses each typed access, and a derived class overrides those that fit its value. The
// thrown object is an int, which ReglageDeTypeEntier::PrendsValeurAleatoire catches by that type;
// another type would pass through it.
bool Reglage::DonneValeurBooleen() const {
    throw -1;
}
void Reglage::MetsValeurBooleen(bool) {
    throw -1;
}
int Reglage::DonneValeurEntier() const {
    throw -1;
}
void Reglage::MetsValeurEntier(int) {
    throw -1;
}
const UniChaine& Reglage::DonneValeurChaine() const {
    throw -1;
}
void Reglage::MetsValeurChaine(const UniChaine&) {
    throw -1;
}
const sdd::TamponMemoire* Reglage::DonneValeurBlob() const {
    throw -1;
}
void Reglage::MetsValeurBlob(const sdd::TamponMemoire&) {
    throw -1;
}
const std::vector<UniChaine>& Reglage::DonneChaines() const {
    throw -1;
}
void Reglage::MetsChaines(std::vector<UniChaine>) {
    throw -1;
}
void Reglage::AjouteChaine(const UniChaine&) {
    throw -1;
}

// Null stands for no value: SerialiseHierarchique stores nothing for it and TraceArbre prints no
// value.
sdd::Valeur Reglage::DonneValeurNative() const {
    return sdd::Valeur();
}
bool Reglage::MetsValeurNative(const sdd::Valeur&) {
    return false;
}
void Reglage::PrendsValeurAleatoire(std::uint64_t&) {}

void Reglage::SerialiseHierarchique(sdd::Valeur& dictionnaire) const {
    // The key is a full path from the dictionary's root, not relative to the parent, so the
    // children of a node without a key are still written under their own keys.
    if (!DonneCle().empty()) {
        sdd::Valeur valeur = DonneValeurNative();
        if (!valeur.EstNul())
            dictionnaire.MetsAuChemin(DonneCle(), std::move(valeur));
    }
    for (const Enfant& e : mesEnfants)
        e.noeud->SerialiseHierarchique(dictionnaire);
}

void Reglage::TraceArbre(std::ostream& flux, int niveau) const {
    // Each level adds two spaces, so level 2 gives four; a negative level counts as 0, as the cast
    // would make it huge.
    flux << std::string(static_cast<std::size_t>(std::max(niveau, 0)) * 2, ' ') << '[' << DonneType() << "] "
         << DonneLibelle();
    if (!DonneCle().empty())
        flux << " <" << DonneCle() << '>';
    sdd::Valeur valeur = DonneValeurNative();
    if (!valeur.EstNul())
        flux << " = " << valeur;
    if (DonneImpact())
        flux << " impact 0x" << std::hex << DonneImpact() << std::dec;
    if (DonneAttributs())
        flux << " attributs " << DonneAttributs();
    flux << '\n';
    for (const Enfant& e : mesEnfants)
        e.noeud->TraceArbre(flux, niveau + 1);
}

std::uint32_t Reglage::TireAleatoire(std::uint64_t& etat, std::uint32_t borne) {
    return Tire(etat, borne);
}

namespace {
UniChaine ChaineAleatoire(std::uint64_t& etat, std::uint32_t longueurMax) {
    static const char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyzéèàçœ ABCXYZ0123456789-_|";
    // The −1 leaves out the terminating null, which must not be drawn.
    const std::uint32_t tailleAlphabet = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;
    std::u16string s;
    // The +1 makes the limit itself reachable: a maximum of 255 is cut to 24 and gives 0 to 24
    // characters, while a maximum of 0 gives an empty string.
    std::uint32_t longueur = Tire(etat, std::min<std::uint32_t>(longueurMax, 24) + 1);
    for (std::uint32_t i = 0; i < longueur; ++i)
        s += kAlphabet[Tire(etat, tailleAlphabet)];
    return UniChaine(std::move(s));
}
} // namespace

// ---- ReglageDeTypeBooleen ---------------------------------------------------------------------------

ReglageDeTypeBooleen::ReglageDeTypeBooleen(eTypeReglage type, const UniChaine& titre, Reglage* parent,
                                           const UniChaine& description, std::string_view cle, bool valeur,
                                           unsigned impact, unsigned attributs)
    : Reglage(type, titre, parent, description, cle, impact, attributs), maValeur(valeur) {}

std::unique_ptr<Reglage> ReglageDeTypeBooleen::Clone() const {
    return std::unique_ptr<Reglage>(new ReglageDeTypeBooleen(*this));
}

sdd::Valeur ReglageDeTypeBooleen::DonneValeurNative() const {
    return sdd::Valeur(maValeur);
}

// Any integer other than 0, negative ones included, gives true; other types leave maValeur as it
// was.
bool ReglageDeTypeBooleen::MetsValeurNative(const sdd::Valeur& valeur) {
    if (valeur.EstBooleen())
        maValeur = valeur.DonneBooleen();
    else if (valeur.EstEntier()) // numbers standing for booleans, as property lists allow
        maValeur = valeur.DonneEntier() != 0;
    else
        return false;
    return true;
}

void ReglageDeTypeBooleen::PrendsValeurAleatoire(std::uint64_t& etat) {
    maValeur = TireAleatoire(etat, 2) == 1;
}

// ---- ReglageDeTypeEntier ----------------------------------------------------------------------------

ReglageDeTypeEntier::ReglageDeTypeEntier(eTypeReglage type, const UniChaine& titre, Reglage* parent,
                                         const UniChaine& description, std::string_view cle, int valeur,
                                         unsigned impact, unsigned attributs)
    : Reglage(type, titre, parent, description, cle, impact, attributs), maValeur(valeur) {}

std::unique_ptr<Reglage> ReglageDeTypeEntier::Clone() const {
    return std::unique_ptr<Reglage>(new ReglageDeTypeEntier(*this));
}

sdd::Valeur ReglageDeTypeEntier::DonneValeurNative() const {
    return sdd::Valeur(maValeur);
}

bool ReglageDeTypeEntier::MetsValeurNative(const sdd::Valeur& valeur) {
    if (valeur.EstBooleen()) {
        maValeur = valeur.DonneBooleen() ? 1 : 0;
        return true;
    }
    if (!valeur.EstEntier())
        return false;
    // Compared in 64 bits before narrowing: 3000000000 is refused and the old value kept, where a
    // plain cast would give another number.
    std::int64_t n = valeur.DonneEntier();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    maValeur = static_cast<int>(n);
    return true;
}

void ReglageDeTypeEntier::PrendsValeurAleatoire(std::uint64_t& etat) {
    std::vector<int> choix;
    // With children worth 1, 2 and 4, a draw of 2 picks 4. A boolean child counts too, with 0 or
    // 1.
    for (int i = 0; i < DonneNombreEnfants(); ++i) {
        try {
            choix.push_back(DonneEnfant(i)->DonneValeurEntier());
        } catch (int) {
            // a child without an integer value offers no choice
        }
    }
    if (!choix.empty())
        maValeur = choix[TireAleatoire(etat, static_cast<std::uint32_t>(choix.size()))];
    else
        maValeur = static_cast<int>(TireAleatoire(etat, 100));
}

// ---- ReglageDeTypeChaine ----------------------------------------------------------------------------

ReglageDeTypeChaine::ReglageDeTypeChaine(eTypeReglage type, const UniChaine& titre, Reglage* parent,
                                         const UniChaine& description, std::string_view cle, UniChaine valeur,
                                         int longueurMax, unsigned impact, unsigned attributs)
    : Reglage(type, titre, parent, description, cle, impact, attributs), maValeur(std::move(valeur)),
      maLongueurMax(longueurMax) {}

std::unique_ptr<Reglage> ReglageDeTypeChaine::Clone() const {
    return std::unique_ptr<Reglage>(new ReglageDeTypeChaine(*this));
}

sdd::Valeur ReglageDeTypeChaine::DonneValeurNative() const {
    return sdd::Valeur(maValeur);
}

bool ReglageDeTypeChaine::MetsValeurNative(const sdd::Valeur& valeur) {
    if (!valeur.EstChaine())
        return false;
    maValeur = valeur.DonneChaine();
    return true;
}

void ReglageDeTypeChaine::PrendsValeurAleatoire(std::uint64_t& etat) {
    maValeur = ChaineAleatoire(etat, static_cast<std::uint32_t>(std::max(maLongueurMax, 0)));
    if (ADrapeaux(kAttributChiffresSeulement)) {
        std::u16string chiffres;
        // The length is kept and each code unit gives its number's last digit: 'a' (97) gives '7',
        // and '0' (48) gives '8'.
        for (char16_t c : maValeur.u16())
            chiffres += static_cast<char16_t>(u'0' + c % 10);
        maValeur = UniChaine(std::move(chiffres));
    }
}

// ---- ReglageDeTypeListeDeChaines --------------------------------------------------------------------

ReglageDeTypeListeDeChaines::ReglageDeTypeListeDeChaines(eTypeReglage type, const UniChaine& titre,
                                                         Reglage* parent, const UniChaine& description,
                                                         std::string_view cle, unsigned impact,
                                                         unsigned attributs)
    : Reglage(type, titre, parent, description, cle, impact, attributs) {}

std::unique_ptr<Reglage> ReglageDeTypeListeDeChaines::Clone() const {
    return std::unique_ptr<Reglage>(new ReglageDeTypeListeDeChaines(*this));
}

sdd::Valeur ReglageDeTypeListeDeChaines::DonneValeurNative() const {
    sdd::Valeur::Tableau tableau(mesChaines.begin(), mesChaines.end());
    return sdd::Valeur(std::move(tableau));
}

bool ReglageDeTypeListeDeChaines::MetsValeurNative(const sdd::Valeur& valeur) {
    if (!valeur.EstTableau())
        return false;
    // Filled apart and moved in at the end, so that a wrong element in third place leaves
    // mesChaines whole. An empty array is accepted and empties the list.
    std::vector<UniChaine> chaines;
    for (const sdd::Valeur& element : valeur.DonneTableau()) {
        if (!element.EstChaine())
            return false;
        chaines.push_back(element.DonneChaine());
    }
    mesChaines = std::move(chaines);
    return true;
}

void ReglageDeTypeListeDeChaines::PrendsValeurAleatoire(std::uint64_t& etat) {
    mesChaines.clear();
    // Zero to four strings of at most 16 characters each; an empty list is a possible result.
    std::uint32_t n = TireAleatoire(etat, 5);
    for (std::uint32_t i = 0; i < n; ++i)
        mesChaines.push_back(ChaineAleatoire(etat, 16));
}

// ---- ReglageDeTypeBlob ------------------------------------------------------------------------------

ReglageDeTypeBlob::ReglageDeTypeBlob(eTypeReglage type, const UniChaine& titre, Reglage* parent,
                                     const UniChaine& description, std::string_view cle, unsigned impact,
                                     unsigned attributs)
    : Reglage(type, titre, parent, description, cle, impact, attributs) {
    monTampon.Reserve(256);
}

void ReglageDeTypeBlob::MetsValeurBlob(const sdd::TamponMemoire& tampon) {
    monTampon.Vide();
    monTampon.AjouteFin(tampon.Vue());
}

std::unique_ptr<Reglage> ReglageDeTypeBlob::Clone() const {
    return std::unique_ptr<Reglage>(new ReglageDeTypeBlob(*this));
}

sdd::Valeur ReglageDeTypeBlob::DonneValeurNative() const {
    return sdd::Valeur::DepuisOctets(monTampon.Vue());
}

bool ReglageDeTypeBlob::MetsValeurNative(const sdd::Valeur& valeur) {
    // The type is settled before the buffer is emptied, so a refused value leaves the bytes as
    // they were.
    if (valeur.EstOctets()) {
        const sdd::Valeur::Octets& octets = valeur.DonneOctets();
        monTampon.Vide();
        monTampon.AjouteFin(octets.data(), octets.size());
    } else if (valeur.EstChaine()) {
        monTampon.Vide();
        monTampon.AjouteFin(valeur.DonneChaine().EnUTF8());
    } else {
        return false;
    }
    return true;
}

void ReglageDeTypeBlob::PrendsValeurAleatoire(std::uint64_t& etat) {
    static const char kHex[] = "0123456789abcdef";
    // Gives seven bytes, such as #0a3f9c, a form MetsValeurNative also takes as text.
    std::string couleur = "#";
    for (int i = 0; i < 6; ++i)
        couleur += kHex[TireAleatoire(etat, 16)];
    monTampon.Vide();
    monTampon.AjouteFin(couleur);
}

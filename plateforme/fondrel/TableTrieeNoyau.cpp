/*
 * Stores the nodes in a red-black tree that hangs from maRacine and owns them. Insertion and
 * removal descend by the virtual comparisons, change the links, then repair colours and black
 * heights from the changed place upwards. Rotations and removals go through Remplace, which also
 * updates maRacine when the top node changes. Iteration needs no stack, because it follows the
 * parent links, so these must be kept exact by every relinking.
 */
#include "fondrel/TableTrieeNoyau.h"

#include <utility>

namespace sdd {

using Noeud = TableTrieeNoyau::NoeudRNNoyau;

TableTrieeNoyau::NoeudRNNoyau::~NoeudRNNoyau() = default;

// The derived table is already destroyed here, so only the nodes' virtual functions may be used,
// not the table's hooks.
TableTrieeNoyau::~TableTrieeNoyau() {
    DetruisSousArbre(maRacine);
}

// The derived table is not built yet, so its CreeNoeud cannot be called; that is why nodes create
// their own empty siblings through CreeNoeudVide.
TableTrieeNoyau::TableTrieeNoyau(const TableTrieeNoyau& autre)
    : maRacine(CopieSousArbre(autre.maRacine, nullptr)), maTaille(autre.maTaille) {}

TableTrieeNoyau::TableTrieeNoyau(TableTrieeNoyau&& autre) noexcept
    : maRacine(std::exchange(autre.maRacine, nullptr)), maTaille(std::exchange(autre.maTaille, 0)) {}

TableTrieeNoyau& TableTrieeNoyau::operator=(const TableTrieeNoyau& autre) {
    if (this == &autre)
        return *this;
    // Copy first so that a failed copy leaves this table as it was.
    Noeud* copie = CopieSousArbre(autre.maRacine, nullptr);
    DetruisSousArbre(maRacine);
    maRacine = copie;
    maTaille = autre.maTaille;
    return *this;
}

TableTrieeNoyau& TableTrieeNoyau::operator=(TableTrieeNoyau&& autre) noexcept {
    if (this != &autre) {
        DetruisSousArbre(maRacine);
        // The source is left as an empty table, so its destructor has nothing to delete.
        maRacine = std::exchange(autre.maRacine, nullptr);
        maTaille = std::exchange(autre.maTaille, 0);
    }
    return *this;
}

void TableTrieeNoyau::Vide() {
    DetruisSousArbre(maRacine);
    maRacine = nullptr;
    maTaille = 0;
}

Noeud* TableTrieeNoyau::CopieSousArbre(const Noeud* source, Noeud* parent) {
    if (!source)
        return nullptr;
    Noeud* n = source->CreeNoeudVide();
    try {
        n->Copie(*source);
        n->estRouge = source->estRouge;
        n->monParent = parent;
        n->monGauche = CopieSousArbre(source->monGauche, n);
        n->monDroit = CopieSousArbre(source->monDroit, n);
    } catch (...) {
        // A child copy that fails frees its own nodes and leaves n's link null, so this deletes n
        // and the finished left side once each before the error goes on.
        DetruisSousArbre(n);
        throw;
    }
    return n;
}

void TableTrieeNoyau::DetruisSousArbre(Noeud* noeud) {
    // Recursion depth is the tree's height, at most 2·log2(size + 1).
    if (!noeud)
        return;
    DetruisSousArbre(noeud->monGauche);
    DetruisSousArbre(noeud->monDroit);
    delete noeud;
}

Noeud* TableTrieeNoyau::Minimum(Noeud* noeud) {
    if (noeud)
        while (noeud->monGauche)
            noeud = noeud->monGauche;
    return noeud;
}

// Without a right subtree, the next node is the first ancestor reached from its left side.
// Climbing past the root means that the node was the last, and gives null.
Noeud* TableTrieeNoyau::Successeur(Noeud* noeud) {
    if (noeud->monDroit)
        return Minimum(noeud->monDroit);
    Noeud* parent = noeud->monParent;
    while (parent && noeud == parent->monDroit) {
        noeud = parent;
        parent = parent->monParent;
    }
    return parent;
}

bool TableTrieeNoyau::__Iterateur::Prochain() {
    if (estFini)
        return false;
    // A null monNoeud means "not started", so estFini is needed to keep a call past the end from
    // starting over. The step reads the current node's links, so that node must not be removed
    // before the call.
    monNoeud = monNoeud ? Successeur(monNoeud) : Minimum(maTable->maRacine);
    if (!monNoeud) {
        estFini = true;
        return false;
    }
    return true;
}

// ---- Look-up and insertion ----------------------------------------------------------------------

Noeud* TableTrieeNoyau::_Trouve(const ProxyClefNoyau& clef) const {
    Noeud* n = maRacine;
    while (n) {
        // A key neither smaller nor equal is taken to be greater, so both hooks must agree on one
        // strict order; otherwise a stored key could be missed.
        if (EstPlusPetit(clef, *n))
            n = n->monGauche;
        else if (EstEgal(clef, *n))
            return n;
        else
            n = n->monDroit;
    }
    return nullptr;
}

Noeud* TableTrieeNoyau::_Insere(const ProxyClefNoyau& clef, bool& existait) {
    Noeud* parent = nullptr;
    Noeud* n = maRacine;
    bool aGauche = false;
    while (n) {
        parent = n;
        if (EstPlusPetit(clef, *n)) {
            n = n->monGauche;
            aGauche = true;
        } else if (EstEgal(clef, *n)) {
            existait = true;
            return n;
        } else {
            n = n->monDroit;
            aGauche = false;
        }
    }
    // The node is created before any link changes, so a failure here leaves the tree as it was.
    Noeud* z = CreeNoeud(clef);
    z->monParent = parent;
    z->monGauche = z->monDroit = nullptr;
    // A red leaf adds no black node to its path, so the only rule it can break is a red node under
    // a red parent (or a red root).
    z->estRouge = true;
    if (!parent)
        maRacine = z;
    else if (aGauche)
        parent->monGauche = z;
    else
        parent->monDroit = z;
    ++maTaille;
    EquilibreApresInsertion(z);
    existait = false;
    return z;
}

// Lifts x's right child y, which must exist, into x's place. The keys between x and y move from
// y's left to x's right, so the order holds.
void TableTrieeNoyau::RotationGauche(Noeud* x) {
    Noeud* y = x->monDroit;
    x->monDroit = y->monGauche;
    if (y->monGauche)
        y->monGauche->monParent = x;
    // Must come before x's parent link changes, since Remplace finds the place through it.
    Remplace(x, y);
    y->monGauche = x;
    x->monParent = y;
}

// Mirror of RotationGauche: x must have a left child.
void TableTrieeNoyau::RotationDroite(Noeud* x) {
    Noeud* y = x->monGauche;
    x->monGauche = y->monDroit;
    if (y->monDroit)
        y->monDroit->monParent = x;
    Remplace(x, y);
    y->monDroit = x;
    x->monParent = y;
}

// Puts `nouveau` (may be null) where `ancien` hangs from its parent.
void TableTrieeNoyau::Remplace(Noeud* ancien, Noeud* nouveau) {
    // Only the link from above changes: `ancien` keeps its own links, and the caller must rehang
    // its children.
    Noeud* parent = ancien->monParent;
    if (!parent)
        maRacine = nouveau;
    else if (ancien == parent->monGauche)
        parent->monGauche = nouveau;
    else
        parent->monDroit = nouveau;
    if (nouveau)
        nouveau->monParent = parent;
}

void TableTrieeNoyau::EquilibreApresInsertion(Noeud* z) {
    // On each pass z is red, and z with its parent is the only possible pair of reds in a row.
    while (z != maRacine && z->monParent->estRouge) {
        Noeud* p = z->monParent;
        Noeud* g = p->monParent; // p is red, so not the root
        if (p == g->monGauche) {
            Noeud* oncle = g->monDroit;
            // With a red uncle, g hands its black down to both children: path counts stay equal,
            // but g is now red and may clash with its own parent, so the check resumes there.
            if (oncle && oncle->estRouge) {
                p->estRouge = oncle->estRouge = false;
                g->estRouge = true;
                z = g;
                continue;
            }
            // An inner grandchild is first rotated to the outside. The rotation puts the old z
            // above the old p, so the two names are swapped to match.
            if (z == p->monDroit) {
                RotationGauche(p);
                std::swap(z, p);
            }
            p->estRouge = false;
            g->estRouge = true;
            RotationDroite(g);
        } else {
            Noeud* oncle = g->monGauche;
            if (oncle && oncle->estRouge) {
                p->estRouge = oncle->estRouge = false;
                g->estRouge = true;
                z = g;
                continue;
            }
            if (z == p->monGauche) {
                RotationDroite(p);
                std::swap(z, p);
            }
            // Inserting 1, 2, 3 ends here: z is 3, p is 2, g is 1. After the rotation 2 is the
            // black root with 1 and 3 red; the new top is black, so the loop stops.
            p->estRouge = false;
            g->estRouge = true;
            RotationGauche(g);
        }
    }
    // Recolouring may have reddened the root. Making it black adds one to every path alike, so the
    // heights stay equal.
    maRacine->estRouge = false;
}

// ---- Removal ------------------------------------------------------------------------------------

void TableTrieeNoyau::_TrouveEmplacementEtSupprime(const ProxyClefNoyau& clef, bool& trouve) {
    // The key is not read after this search, so it may be a reference into the very node about to
    // be deleted.
    Noeud* z = _Trouve(clef);
    trouve = z != nullptr;
    if (z)
        Supprime(z);
}

void TableTrieeNoyau::Supprime(Noeud* z) {
    Noeud* x;        // the node that takes the removed place (may be null)
    Noeud* xParent;  // its parent, known even when x is null
    bool noirRetire; // a black node left its path: the black heights must be restored
    if (!z->monGauche || !z->monDroit) {
        x = z->monGauche ? z->monGauche : z->monDroit;
        xParent = z->monParent;
        noirRetire = !z->estRouge;
        Remplace(z, x);
    } else {
        // Two children: the successor y takes z's place and colour.
        Noeud* y = Minimum(z->monDroit);
        // The colour that disappears is y's own, because y takes over z's; it must be read before
        // y is recoloured.
        noirRetire = !y->estRouge;
        x = y->monDroit;
        // When y is z's direct right child, x already hangs from y. Using y->monParent would name
        // z, which is about to be deleted.
        if (y->monParent == z) {
            xParent = y;
        } else {
            xParent = y->monParent;
            Remplace(y, x);
            y->monDroit = z->monDroit;
            y->monDroit->monParent = y;
        }
        // Relinking y, rather than copying its content into z, keeps the addresses of the
        // remaining nodes and their values valid.
        Remplace(z, y);
        y->monGauche = z->monGauche;
        y->monGauche->monParent = y;
        y->estRouge = z->estRouge;
    }
    delete z;
    --maTaille;
    if (noirRetire)
        EquilibreApresSuppression(x, xParent);
}

void TableTrieeNoyau::EquilibreApresSuppression(Noeud* x, Noeud* parent) {
    // Null children count as black. They carry no parent link, which is why the parent is passed
    // along separately.
    auto rouge = [](const Noeud* n) { return n && n->estRouge; };
    while (x != maRacine && !rouge(x)) {
        // x carries one black too few; its sibling exists since the other side is a black deeper.
        if (x == parent->monGauche) {
            Noeud* frere = parent->monDroit;
            // A red sibling is rotated above the parent, which gives x a black sibling and leaves
            // the black counts unchanged, so the cases below apply.
            if (frere->estRouge) {
                frere->estRouge = false;
                parent->estRouge = true;
                RotationGauche(parent);
                frere = parent->monDroit;
            }
            // No red nephew: reddening the sibling makes both sides equally short, and the
            // shortage moves up to the parent. Removing 1 from black 2 with black children 1 and 3
            // turns 3 red, and x reaches the root.
            if (!rouge(frere->monGauche) && !rouge(frere->monDroit)) {
                frere->estRouge = true;
                x = parent;
                parent = x->monParent;
            } else {
                // Only the near nephew is red: rotating the sibling brings a red node to the far
                // side, as the last step requires.
                if (!rouge(frere->monDroit)) {
                    frere->monGauche->estRouge = false;
                    frere->estRouge = true;
                    RotationDroite(frere);
                    frere = parent->monDroit;
                }
                // The sibling takes the parent's place and colour, while the parent becomes an
                // extra black above x and the far nephew replaces the black lost on its side. All
                // heights are restored, so x is set to the root to end the loop.
                frere->estRouge = parent->estRouge;
                parent->estRouge = false;
                frere->monDroit->estRouge = false;
                RotationGauche(parent);
                x = maRacine;
                parent = nullptr;
            }
        } else {
            // Mirror of the branch above, with left and right exchanged.
            Noeud* frere = parent->monGauche;
            if (frere->estRouge) {
                frere->estRouge = false;
                parent->estRouge = true;
                RotationDroite(parent);
                frere = parent->monGauche;
            }
            if (!rouge(frere->monGauche) && !rouge(frere->monDroit)) {
                frere->estRouge = true;
                x = parent;
                parent = x->monParent;
            } else {
                if (!rouge(frere->monGauche)) {
                    frere->monDroit->estRouge = false;
                    frere->estRouge = true;
                    RotationGauche(frere);
                    frere = parent->monGauche;
                }
                frere->estRouge = parent->estRouge;
                parent->estRouge = false;
                frere->monGauche->estRouge = false;
                RotationDroite(parent);
                x = maRacine;
                parent = nullptr;
            }
        }
    }
    // A red x absorbs the missing black here. x is null only when the last node was removed.
    if (x)
        x->estRouge = false;
}

// ---- Checks -------------------------------------------------------------------------------------

// Black height of the subtree (null leaves count 1), or −1 when a rule is broken.
int TableTrieeNoyau::HauteurNoire(const Noeud* noeud, const Noeud* parent, unsigned long& compte) {
    if (!noeud)
        return 1;
    if (noeud->monParent != parent)
        return -1;
    if (noeud->estRouge &&
        ((noeud->monGauche && noeud->monGauche->estRouge) || (noeud->monDroit && noeud->monDroit->estRouge)))
        return -1;
    int gauche = HauteurNoire(noeud->monGauche, noeud, compte);
    int droite = HauteurNoire(noeud->monDroit, noeud, compte);
    // A failure on the right needs no test of its own: -1 differs from any valid left height,
    // which is at least 1.
    if (gauche < 0 || gauche != droite)
        return -1;
    ++compte;
    return gauche + (noeud->estRouge ? 0 : 1);
}

bool TableTrieeNoyau::VerifieInvariants() const {
    if (maRacine && maRacine->estRouge)
        return false;
    unsigned long compte = 0;
    // Key order is not checked, since the hooks compare a probe key with a node and never two
    // nodes.
    return HauteurNoire(maRacine, nullptr, compte) > 0 && compte == maTaille;
}

} // namespace sdd

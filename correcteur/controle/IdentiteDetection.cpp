/*
 * Records that identify a detection are ordered, deep-copied and stored in binary form. A mask in
 * each record says which optional fields count when two are compared; language, mask and common
 * text count in any case. Serialise writes the fields whatever the mask says, and Deserialise
 * reads them back in the same order, building a separate record that replaces this one only at the
 * end.
 */
#include "correcteur/controle/IdentiteDetection.h"

#include "correcteur/controle/EntiersBruts.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/UniChaine.h"
#include "fondrel/VarElias.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/PrefsLingPub.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The null test comes first because CopieTexte takes a string_view, which cannot be built from a
// null pointer.
std::unique_ptr<char[]> Duplique(const std::unique_ptr<char[]>& texte) {
    return texte ? IdentiteDetection::CopieTexte(texte.get()) : nullptr;
}

// Absent before present; two absent texts are equal.
int CompareTextes(const std::unique_ptr<char[]>& a, const std::unique_ptr<char[]>& b) {
    // Gives 1 when only `a` is present, -1 when only `b` is, and 0 when both are absent; strcmp
    // never sees a null.
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return std::strcmp(a.get(), b.get());
}

// The leading byte keeps an absent text distinct from an empty one when it is read back.
void EcrisTexteOptionnel(sdd::FluxSortie& flux, const std::unique_ptr<char[]>& texte) {
    flux.EcrisOctet(texte ? 1 : 0);
    if (texte)
        EcrisChaineC(flux, texte.get());
}

std::unique_ptr<char[]> LisTexteOptionnel(sdd::TamponMemoire& entree) {
    std::unique_ptr<char[]> texte;
    if (entree.LisOctet() != 0)
        LisChaineC(entree, texte);
    return texte;
}

} // namespace

std::unique_ptr<char[]> IdentiteDetection::CopieTexte(std::string_view texte) {
    // make_unique fills the array with zeros, so the extra byte is already the terminator: "mot"
    // takes 4 bytes, of which memcpy writes 3.
    auto copie = std::make_unique<char[]>(texte.size() + 1);
    std::memcpy(copie.get(), texte.data(), texte.size());
    return copie;
}

IdentiteDetection::IdentiteDetection() = default;

IdentiteDetection::IdentiteDetection(const IdentiteDetection& autre)
    : maLangue(autre.maLangue), mesBitsVoulus(autre.mesBitsVoulus), mesIdRangees(autre.mesIdRangees),
      monTexteJeton(Duplique(autre.monTexteJeton)), monTexteRemplacement(Duplique(autre.monTexteRemplacement)),
      monMot(autre.monMot ? autre.monMot->Clone() : nullptr), monTexteCommun(Duplique(autre.monTexteCommun)),
      monNumeroCommun(autre.monNumeroCommun), maClasseParenthese(autre.maClasseParenthese) {}

IdentiteDetection& IdentiteDetection::operator=(const IdentiteDetection& autre) {
    if (this != &autre) {
        // The copy is made aside and then moved in, so an allocation that throws leaves this
        // record unchanged.
        IdentiteDetection copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

IdentiteDetection::IdentiteDetection(IdentiteDetection&&) noexcept = default;
IdentiteDetection& IdentiteDetection::operator=(IdentiteDetection&&) noexcept = default;
IdentiteDetection::~IdentiteDetection() = default;

bool IdentiteDetection::operator<(const IdentiteDetection& autre) const {
    if (maLangue != autre.maLangue)
        return maLangue < autre.maLangue;
    if (mesBitsVoulus != autre.mesBitsVoulus)
        return mesBitsVoulus < autre.mesBitsVoulus;
    // Both masks are equal from here on, so one serves for both sides. Records that differ only in
    // a field the mask leaves out rank as equal: without kVeutClasseParenthese, classes 1 and 2
    // are not told apart.
    const std::uint32_t bits = mesBitsVoulus;
    if (bits & kVeutMot) {
        // Without a word on either side the word decides alone: two records without word are equal.
        if (!monMot || !autre.monMot)
            return !monMot && autre.monMot;
        if (monMot->EstAvant(*autre.monMot))
            return true;
        if (autre.monMot->EstAvant(*monMot))
            return false;
    }
    if ((bits & kVeutClasseParenthese) && maClasseParenthese != autre.maClasseParenthese)
        return maClasseParenthese < autre.maClasseParenthese;
    if (bits & kVeutTexteJeton)
        if (const int c = CompareTextes(monTexteJeton, autre.monTexteJeton); c != 0)
            return c < 0;
    if (bits & kVeutTexteRemplacement)
        if (const int c = CompareTextes(monTexteRemplacement, autre.monTexteRemplacement); c != 0)
            return c < 0;
    if (const int c = CompareTextes(monTexteCommun, autre.monTexteCommun); c != 0)
        return c < 0;
    // Compared element by element, a shorter list coming before one that extends it: {3} before
    // {3, 7}, and {3, 7} before {3, 9}.
    if (bits & kVeutIdRangees)
        return std::lexicographical_compare(mesIdRangees.begin(), mesIdRangees.end(), autre.mesIdRangees.begin(),
                                            autre.mesIdRangees.end());
    return false;
}

// The fields carry no tags, so their order and widths must match Deserialise exactly; the version
// comes first so that another layout is refused before anything else is read.
void IdentiteDetection::Serialise(sdd::FluxSortie& flux, const InterfaceAnalex* analyseur) const {
    EcrisEntier<std::int32_t>(flux, kVersion);
    EcrisEntier<std::int32_t>(flux, maLangue);
    EcrisEntier<std::uint32_t>(flux, mesBitsVoulus);
    EcrisEntier<std::int64_t>(flux, static_cast<std::int64_t>(mesIdRangees.size()));
    for (std::int32_t id : mesIdRangees)
        EcrisEntier<std::int32_t>(flux, id);
    EcrisTexteOptionnel(flux, monTexteJeton);
    EcrisTexteOptionnel(flux, monTexteRemplacement);
    EcrisEntier<std::uint16_t>(flux, maClasseParenthese);
    flux.EcrisOctet(monMot ? 1 : 0);
    if (monMot)
        monMot->Serialise(flux, analyseur);
    EcrisTexteOptionnel(flux, monTexteCommun);
}

void IdentiteDetection::Deserialise(sdd::TamponMemoire& entree, const InterfaceAnalex* analyseur) {
    if (LisEntier<std::int32_t>(entree) != kVersion)
        throw kErreurVersion;
    // Read aside, so that a damaged record leaves this one as it was.
    IdentiteDetection lu;
    lu.maLangue = LisEntier<std::int32_t>(entree);
    // A language that is not available is no error: this record is reset to its default state and
    // the fields after the language are left unread in `entree`.
    if (!PrefsLingPub::Commun()->EstLangueDisponible(static_cast<eLangue>(lu.maLangue))) {
        *this = IdentiteDetection();
        return;
    }
    lu.mesBitsVoulus = LisEntier<std::uint32_t>(entree);
    // The count must fit in what remains of the record's block: a damaged one never allocates more.
    const std::int64_t n = LisEntier<std::int64_t>(entree);
    // Dividing what remains avoids the overflow that multiplying `n` could cause. With 10 bytes
    // left, 10 / 4 gives 2, so a count of 2 passes and 3 throws.
    if (n < 0 || static_cast<std::uint64_t>(n) > entree.Restant() / sizeof(std::int32_t))
        throw sdd::exceptions::ErreurDeserialisation(
            UniChaine::DepuisUTF8("identité de détection : " + std::to_string(n) + " rangées annoncées, il reste " +
                                  std::to_string(entree.Restant()) + " octets"));
    for (std::int64_t i = 0; i < n; ++i)
        lu.mesIdRangees.insert(LisEntier<std::int32_t>(entree));
    lu.monTexteJeton = LisTexteOptionnel(entree);
    lu.monTexteRemplacement = LisTexteOptionnel(entree);
    lu.maClasseParenthese = LisEntier<std::uint16_t>(entree);
    if (entree.LisOctet() != 0)
        lu.monMot = MotPourPrismeMots::Deserialise(entree, analyseur);
    lu.monTexteCommun = LisTexteOptionnel(entree);
    *this = std::move(lu);
}

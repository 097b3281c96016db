/*
 * Maps random hexadecimal identifiers to document hosts and hands them out as prefixed names.
 * Registering draws an identifier in lower case and stores it; a lookup reduces the name it
 * receives to that same form before searching the map. Hosts are kept as bare pointers that the
 * registry does not own, and one mutex guards the map.
 */
#include "application/texteurs/RegistreTexteursLocaux.h"

#include <cstdint>
#include <random>

namespace {

constexpr int kChiffresIdentifiant = 32;

int ValeurHexa(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The identifier part of a texteur name, in lower case; empty when the name is not a local one.
std::u16string ExtraisIdentifiant(const UniChaine& nomTexteur) {
    if (!EstNomTexteurLocal(nomTexteur))
        return std::u16string();
    std::u16string_view reste =
        nomTexteur.Vue().substr(std::char_traits<char16_t>::length(kPrefixeTexteurLocal));
    // After the prefix, "0x1Fg2" gives "1f": the "0x" is dropped, F is rewritten in lower case and
    // g ends the reading.
    if (reste.size() >= 2 && reste[0] == u'0' && (reste[1] == u'x' || reste[1] == u'X'))
        reste.remove_prefix(2);
    std::u16string identifiant;
    for (const char16_t c : reste) {
        const int v = ValeurHexa(c);
        if (v < 0)
            break;
        identifiant += u"0123456789abcdef"[v];
    }
    return identifiant;
}

std::u16string TireIdentifiant() {
    static std::random_device source;
    std::u16string identifiant;
    // Each draw yields eight digits, lowest four bits first, so four draws fill the 32; a draw of
    // 0x2A gives "a2000000".
    while (identifiant.size() < kChiffresIdentifiant) {
        std::uint32_t bits = source();
        for (int i = 0; i < 8; ++i, bits >>= 4)
            identifiant += u"0123456789abcdef"[bits & 0xF];
    }
    return identifiant;
}

} // namespace

RegistreTexteursLocaux& RegistreTexteursLocaux::Global() {
    // Never destroyed: agents may still ask during the program's exit.
    static auto* registre = new RegistreTexteursLocaux;
    return *registre;
}

UniChaine RegistreTexteursLocaux::Enregistre(QuilProtoTexteur* hote) {
    if (!hote)
        return UniChaine();
    std::lock_guard verrou(monVerrou);
    // The map is keyed by identifier, so finding a host means walking it; a host already present
    // gets its first name again.
    for (const auto& [identifiant, sien] : mesHotes) {
        if (sien == hote)
            return UniChaine(kPrefixeTexteurLocal) + UniChaine(identifiant);
    }
    std::u16string identifiant;
    // Drawn again while taken: emplace would leave the existing entry alone, and the new name
    // would lead to another host.
    do {
        identifiant = TireIdentifiant();
    } while (mesHotes.count(identifiant));
    mesHotes.emplace(identifiant, hote);
    return UniChaine(kPrefixeTexteurLocal) + UniChaine(identifiant);
}

// Registrations are not counted: one call withdraws the host, however often Enregistre was called
// for it.
void RegistreTexteursLocaux::Retire(QuilProtoTexteur* hote) {
    std::lock_guard verrou(monVerrou);
    std::erase_if(mesHotes, [hote](const auto& entree) { return entree.second == hote; });
}

QuilProtoTexteur* RegistreTexteursLocaux::TrouveTexteurLocal(const UniChaine& nomTexteur) {
    const std::u16string identifiant = ExtraisIdentifiant(nomTexteur);
    if (identifiant.empty())
        return nullptr;
    std::lock_guard verrou(monVerrou);
    const auto it = mesHotes.find(identifiant);
    return it == mesHotes.end() ? nullptr : it->second;
}

std::size_t RegistreTexteursLocaux::DonneNombre() const {
    std::lock_guard verrou(monVerrou);
    return mesHotes.size();
}

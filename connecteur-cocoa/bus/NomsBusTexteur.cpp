/*
 * Translates between registered names and bus names, and between messages and bus method names.
 * Going out, the UTF-8 bytes of a name are escaped behind the common prefix; coming back, the
 * bytes are decoded and the result is escaped again, and only an identical bus name is accepted.
 * That round trip makes NomEnregistreDepuisNomBus depend on every refusal in
 * NomBusDepuisNomEnregistre. Method names are derived from the selectors in the message table, so
 * there is no second list to maintain.
 */
#include "connecteur-cocoa/bus/NomsBusTexteur.h"

namespace {

bool EstLettreAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool EstChiffre(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Whether a byte stands for itself at position `indice` of the element.
bool ResteTel(unsigned char c, std::size_t indice) {
    // "_" is missing here on purpose of the format: it introduces an escape, so a literal one must
    // become "_5f".
    return EstLettreAscii(c) || c == '-' || (EstChiffre(c) && indice > 0);
}

int ValeurHexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1; // upper case too: only one spelling per name
}

// Each byte gives one or three characters: "1 a" becomes "_31_20a".
std::string Echappe(const std::string& utf8) {
    static constexpr char kChiffres[] = "0123456789abcdef";
    std::string element;
    element.reserve(utf8.size() * 3);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Where char is signed, a byte above 127 would otherwise give a negative index into
        // kChiffres.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (ResteTel(c, i)) {
            element += static_cast<char>(c);
        } else {
            element += '_';
            element += kChiffres[c >> 4];
            element += kChiffres[c & 0x0F];
        }
    }
    return element;
}

} // namespace

std::optional<std::string> NomBusDepuisNomEnregistre(const UniChaine& nomEnregistre) {
    if (nomEnregistre.EstVide() || EstNomTexteurLocal(nomEnregistre))
        return std::nullopt;
    const std::string utf8 = nomEnregistre.EnUTF8();
    // A lone surrogate would not come back as it went.
    if (UniChaine::DepuisUTF8(utf8) != nomEnregistre)
        return std::nullopt;
    std::string nomBus(kPrefixeNomBusTexteur);
    nomBus += Echappe(utf8);
    // The prefix takes 34 characters, leaving 221: enough for 221 plain letters but only 73
    // escaped bytes.
    if (nomBus.size() > kLongueurMaxNomBus)
        return std::nullopt;
    return nomBus;
}

std::optional<UniChaine> NomEnregistreDepuisNomBus(std::string_view nomBus) {
    if (nomBus.size() > kLongueurMaxNomBus || !nomBus.starts_with(kPrefixeNomBusTexteur))
        return std::nullopt;
    const std::string_view element = nomBus.substr(kPrefixeNomBusTexteur.size());
    std::string utf8;
    for (std::size_t i = 0; i < element.size(); ++i) {
        const char c = element[i];
        if (c != '_') {
            utf8 += c;
            continue;
        }
        // Both digits must exist: in "a_2" the mark is at 1 and the size is 3, so 1 + 2 is already
        // outside.
        if (i + 2 >= element.size())
            return std::nullopt;
        const int fort = ValeurHexa(element[i + 1]);
        const int faible = ValeurHexa(element[i + 2]);
        if (fort < 0 || faible < 0)
            return std::nullopt;
        utf8 += static_cast<char>(fort * 16 + faible);
        i += 2;
    }
    if (utf8.empty())
        return std::nullopt;
    UniChaine nom = UniChaine::DepuisUTF8(utf8);
    // Only the one spelling that the escape gives (which also rejects bytes that are not UTF-8, and
    // characters that a bus name may not hold).
    const std::optional<std::string> canonique = NomBusDepuisNomEnregistre(nom);
    // "_41" decodes to "A", whose escape is plain "A", so that spelling is refused.
    if (!canonique || *canonique != nomBus)
        return std::nullopt;
    return nom;
}

std::string NomMethodeBus(MessageTexteur message) {
    // Trailing colons go first; otherwise they would become trailing underscores.
    std::string nom(DonneDescription(message).selecteur);
    while (!nom.empty() && nom.back() == ':')
        nom.pop_back();
    for (char& c : nom)
        if (c == ':')
            c = '_';
    return nom;
}

std::optional<MessageTexteur> MessageDepuisNomMethodeBus(std::string_view nomMethode) {
    for (const DescriptionMessageTexteur& description : kMessagesTexteur)
        if (NomMethodeBus(description.message) == nomMethode)
            return description.message;
    return std::nullopt;
}

/*
 * Simulates a text host whose documents, delays and failures come from a script of options.
 * LisOption fills the script one option at a time; the host then copies the scripted zones and
 * answers the messages of QuilProtoTexteur from that copy. Every message method first passes
 * through Recois, which journals the call and may crash, throw or wait before anything is read or
 * changed. The state shared between messages is the zone list, the index of the current zone and
 * the modified flag. Most positions are relative to the current zone, so a selection decides which
 * text later messages reach.
 */
#include "HoteTexteurEssai.h"

#include "connecteur-cocoa/bus/NomsBusTexteur.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// Accepts a value only when strtol consumes it to the end: "-1" gives −1, while "12x" stops at the
// x and gives nothing. The empty string is refused beforehand because strtol would stop at its
// terminator and the end test would take it for 0.
std::optional<long> LisNombre(const std::string& texte) {
    if (texte.empty())
        return std::nullopt;
    char* fin = nullptr;
    const long n = std::strtol(texte.c_str(), &fin, 10);
    if (*fin != '\0')
        return std::nullopt;
    return n;
}

// "a:b:c" cut at its first `nombre` colons; the last piece keeps the rest.
std::vector<std::string> Coupe(const std::string& texte, std::size_t nombre) {
    std::vector<std::string> pieces;
    std::size_t debut = 0;
    while (pieces.size() < nombre) {
        const std::size_t deuxPoints = texte.find(':', debut);
        if (deuxPoints == std::string::npos)
            break;
        pieces.push_back(texte.substr(debut, deuxPoints - debut));
        debut = deuxPoints + 1;
    }
    pieces.push_back(texte.substr(debut));
    return pieces;
}

std::string Nombre(long n) {
    return std::to_string(n);
}

} // namespace

// Returns false for an unknown option or a malformed value, and in that case leaves the script as
// it was. Repeated zone options append zones in the order given.
bool ScriptHoteTexteur::LisOption(const std::string& option, const std::string& valeur) {
    if (option == "--zone") {
        // The form is number:selection start:selection end:flags:text. The flags piece may be
        // empty, but its colon is required.
        const std::vector<std::string> pieces = Coupe(valeur, 4);
        if (pieces.size() != 5)
            return false;
        const auto numero = LisNombre(pieces[0]);
        const auto debut = LisNombre(pieces[1]);
        const auto fin = LisNombre(pieces[2]);
        if (!numero || !debut || !fin)
            return false;
        QuilProtoTexteur::Zone zone;
        zone.numero = static_cast<std::int32_t>(*numero);
        zone.debutSelection = static_cast<std::int32_t>(*debut);
        zone.finSelection = static_cast<std::int32_t>(*fin);
        // Flags are letters in any order: s for the zone holding the selection, j for the subject
        // line, m for pending tracked changes. Other letters are ignored.
        zone.aUneSelection = pieces[3].find('s') != std::string::npos;
        zone.estSujet = pieces[3].find('j') != std::string::npos;
        zone.suiviDesModifications = pieces[3].find('m') != std::string::npos;
        zone.texte = UniChaine::DepuisUTF8(pieces[4]);
        // Counted in UTF-16 units after conversion, not in bytes of the option: "mangé" counts 5,
        // although it takes 6 bytes in UTF-8.
        zone.longueur = static_cast<std::int32_t>(zone.texte.Longueur());
        zones.push_back(std::move(zone));
        return true;
    }
    if (option == "--zone-longue") {
        const std::vector<std::string> pieces = Coupe(valeur, 1);
        // The size test comes before the indexing because a value without a colon yields a single
        // piece.
        const auto numero = pieces.size() == 2 ? LisNombre(pieces[0]) : std::nullopt;
        const auto longueur = pieces.size() == 2 ? LisNombre(pieces[1]) : std::nullopt;
        if (!numero || !longueur || *longueur < 0)
            return false;
        static constexpr std::u16string_view kPhrase = u"Il a mangé une pomme. ";
        std::u16string texte;
        texte.reserve(static_cast<std::size_t>(*longueur));
        // Repeats the phrase and cuts its last copy so that the length is exact: for 30, one full
        // phrase of 22 units and then its first 8. A length of 0 gives an empty zone.
        while (texte.size() < static_cast<std::size_t>(*longueur))
            texte += kPhrase.substr(0, static_cast<std::size_t>(*longueur) - texte.size());
        QuilProtoTexteur::Zone zone;
        zone.numero = static_cast<std::int32_t>(*numero);
        zone.texte = UniChaine(std::move(texte));
        zone.longueur = static_cast<std::int32_t>(zone.texte.Longueur());
        zone.aUneSelection = true;
        zones.push_back(std::move(zone));
        return true;
    }
    if (option == "--texte") {
        texteSansZone = UniChaine::DepuisUTF8(valeur);
        return true;
    }
    if (option == "--id-agent") {
        idAgentTexteur = UniChaine::DepuisUTF8(valeur);
        return true;
    }
    if (option == "--lent") {
        const auto ms = LisNombre(valeur);
        if (!ms || *ms < 0)
            return false;
        delaiMs = static_cast<int>(*ms);
        return true;
    }
    // The remaining options all take a message, written as its bus method name, so the value is
    // decoded before the option is recognised.
    const std::optional<MessageTexteur> message = MessageDepuisNomMethodeBus(valeur);
    if (!message)
        return false;
    // --sans accumulates messages, whereas each of the other three keeps a single message and the
    // last one given wins.
    if (option == "--sans")
        sans.insert(*message);
    else if (option == "--lent-sur")
        lentSur = message;
    else if (option == "--meurt-sur")
        meurtSur = message;
    else if (option == "--echoue-sur")
        echoueSur = message;
    else
        return false;
    return true;
}

// Works on a copy of the zones: replacements change mesZones, while monScript.zones still tells
// whether any zone was scripted.
HoteTexteurEssai::HoteTexteurEssai(ScriptHoteTexteur script, Journal journal)
    : monScript(std::move(script)), monJournal(std::move(journal)), mesZones(monScript.zones) {
    // Without scripted zones, one hidden zone carries the --texte text, so that ZoneCourante has
    // an element to return. RepondA and ChercheLesZonesACorriger keep it from being announced as a
    // zone.
    if (mesZones.empty()) {
        Zone cachee;
        cachee.texte = monScript.texteSansZone;
        cachee.numero = 0;
        mesZones.push_back(std::move(cachee));
    }
    // When several zones are flagged as holding the selection, the last one becomes current.
    for (std::size_t i = 0; i < mesZones.size(); ++i)
        if (mesZones[i].aUneSelection)
            maZoneCourante = i;
}

// Withdrawn messages are tested first, so --sans can remove even a required message. The query
// does not go through Recois: it is neither journalled nor delayed.
bool HoteTexteurEssai::RepondA(MessageTexteur message) {
    if (monScript.sans.contains(message))
        return false;
    switch (message) {
    case MessageTexteur::ChercheLesZonesACorriger:
        return !monScript.zones.empty();
    case MessageTexteur::DonneTexteAvecAttributs:
        return false;
    default:
        return true;
    }
}

// The order of the steps matters: the line is journalled first, so a message that kills the host
// or throws still leaves its trace. The delay comes last, before the caller does its work.
void HoteTexteurEssai::Recois(MessageTexteur message, const std::string& arguments) {
    std::string ligne = NomMethodeBus(message);
    if (!arguments.empty())
        ligne += " " + arguments;
    if (monJournal)
        monJournal(ligne);
    if (monScript.meurtSur == message)
        std::_Exit(3); // as a host that crashes: no answer, no clean-up
    if (monScript.echoueSur == message)
        throw std::runtime_error("échec du texteur d’essai");
    // A positive delay applies to all messages, or only to the --lent-sur message when one is set.
    if (monScript.delaiMs > 0 && (!monScript.lentSur || monScript.lentSur == message))
        std::this_thread::sleep_for(std::chrono::milliseconds(monScript.delaiMs));
}

QuilProtoTexteur::Zone& HoteTexteurEssai::ZoneCourante() {
    return mesZones[maZoneCourante];
}

// Here −1 designates the current zone, not the concatenation of all zones. If numbers are
// duplicated the first zone wins; an unknown number gives null.
QuilProtoTexteur::Zone* HoteTexteurEssai::ZoneDeNumero(std::int32_t numero) {
    if (numero == -1)
        return &ZoneCourante();
    for (Zone& zone : mesZones)
        if (zone.numero == numero)
            return &zone;
    return nullptr;
}

QuilProtoTexteur::Zone* HoteTexteurEssai::ZoneSujet() {
    for (Zone& zone : mesZones)
        if (zone.estSujet)
            return &zone;
    return nullptr;
}

// Accepts empty ranges and the end of the text: in "abc", [3, 3) is a valid insertion point, while
// [2, 4) is refused.
bool HoteTexteurEssai::Valide(const Zone& zone, std::int32_t de, std::int32_t a) {
    return 0 <= de && de <= a && a <= zone.texte.Longueur();
}

// Splices the text and refreshes the declared length: [3, 7) of "un chat" replaced with "chien"
// gives "un chien", length 8. An invalid range changes nothing. The selection bounds are not
// shifted, and replacing a text with itself still sets the modified flag.
bool HoteTexteurEssai::Remplace(Zone& zone, std::int32_t de, std::int32_t a, const UniChaine& texte) {
    if (!Valide(zone, de, a))
        return false;
    zone.texte = zone.texte.SousChaine(0, de) + texte + zone.texte.SousChaine(a);
    zone.longueur = static_cast<std::int32_t>(zone.texte.Longueur());
    estModifie = true;
    return true;
}

// On success the zone also becomes current, which redirects later reads and replacements to it.
bool HoteTexteurEssai::Selectionne(Zone& zone, std::int32_t de, std::int32_t a) {
    if (!Valide(zone, de, a))
        return false;
    zone.debutSelection = de;
    zone.finSelection = a;
    // The index comes from pointer subtraction, so the zone must be an element of mesZones itself,
    // never a copy.
    maZoneCourante = static_cast<std::size_t>(&zone - mesZones.data());
    return true;
}

UniChaine HoteTexteurEssai::DonneCheminDocument() {
    Recois(MessageTexteur::DonneCheminDocument);
    return UniChaine();
}

// Measures the current zone alone, from its text as edited so far.
std::int32_t HoteTexteurEssai::DonneLongueurTexte() {
    Recois(MessageTexteur::DonneLongueurTexte);
    return static_cast<std::int32_t>(ZoneCourante().texte.Longueur());
}

std::optional<QuilProtoTexteur::Selection> HoteTexteurEssai::DonneSelection() {
    Recois(MessageTexteur::DonneSelection);
    return Selection{ZoneCourante().debutSelection, ZoneCourante().finSelection};
}

std::optional<UniChaine> HoteTexteurEssai::DonnePlage(std::int32_t de, std::int32_t a) {
    Recois(MessageTexteur::DonnePlage, Nombre(de) + " " + Nombre(a));
    if (!Valide(ZoneCourante(), de, a))
        return std::nullopt;
    // SousChaine takes a start and a length, hence a - de.
    return ZoneCourante().texte.SousChaine(de, a - de);
}

bool HoteTexteurEssai::RemplacePlageTexte(std::int32_t de, std::int32_t a, const UniChaine& texte) {
    Recois(MessageTexteur::RemplacePlageTexte, Nombre(de) + " " + Nombre(a) + " " + texte.EnUTF8());
    return Remplace(ZoneCourante(), de, a, texte);
}

bool HoteTexteurEssai::RendSelectionVisible() {
    Recois(MessageTexteur::RendSelectionVisible);
    return true;
}

bool HoteTexteurEssai::AmeneFenetreDevant() {
    Recois(MessageTexteur::AmeneFenetreDevant);
    return true;
}

bool HoteTexteurEssai::AmeneApplicationDevant() {
    Recois(MessageTexteur::AmeneApplicationDevant);
    return true;
}

bool HoteTexteurEssai::PeutCorrigerPlage(std::int32_t de, std::int32_t a, const UniChaine& attendu) {
    Recois(MessageTexteur::PeutCorrigerPlage, Nombre(de) + " " + Nombre(a) + " " + attendu.EnUTF8());
    // The range is checked first, so the substring is taken only within the text.
    return Valide(ZoneCourante(), de, a) && ZoneCourante().texte.SousChaine(de, a - de) == attendu;
}

UniChaine HoteTexteurEssai::DonneSujet() {
    Recois(MessageTexteur::DonneSujet);
    const Zone* sujet = ZoneSujet();
    return sujet ? sujet->texte : UniChaine();
}

// Joins the zones other than the subject. The separator is added only once some text has been
// gathered: zones "", "A", "", "B" give "A", two line breaks, then "B".
UniChaine HoteTexteurEssai::DonneTexteCourriel() {
    Recois(MessageTexteur::DonneTexteCourriel);
    UniChaine texte;
    for (const Zone& zone : mesZones) {
        if (zone.estSujet)
            continue;
        if (!texte.EstVide())
            texte += u'\n';
        texte += zone.texte;
    }
    return texte;
}

// Fails when no zone is a subject. The current zone stays the same, unlike in
// SelectionneDansSujet.
bool HoteTexteurEssai::RemplaceSujet(std::int32_t de, std::int32_t a, const UniChaine& texte) {
    Recois(MessageTexteur::RemplaceSujet, Nombre(de) + " " + Nombre(a) + " " + texte.EnUTF8());
    Zone* sujet = ZoneSujet();
    return sujet && Remplace(*sujet, de, a, texte);
}

void HoteTexteurEssai::RompsLienCorrecteur() {
    Recois(MessageTexteur::RompsLienCorrecteur);
}

bool HoteTexteurEssai::SelectionneDansSujet(std::int32_t de, std::int32_t a) {
    Recois(MessageTexteur::SelectionneDansSujet, Nombre(de) + " " + Nombre(a));
    Zone* sujet = ZoneSujet();
    return sujet && Selectionne(*sujet, de, a);
}

bool HoteTexteurEssai::UtiliseDocumentEntier() {
    Recois(MessageTexteur::UtiliseDocumentEntier);
    return false;
}

void HoteTexteurEssai::ZoneTexte() {
    Recois(MessageTexteur::ZoneTexte);
}

// Gives the zones with the replacements made so far, not as first scripted.
std::vector<QuilProtoTexteur::Zone> HoteTexteurEssai::ChercheLesZonesACorriger() {
    Recois(MessageTexteur::ChercheLesZonesACorriger);
    return monScript.zones.empty() ? std::vector<Zone>() : mesZones;
}

// Only journals the setting; the zones returned afterwards are not filtered.
void HoteTexteurEssai::MetsExclureTexteRepris(bool exclure) {
    Recois(MessageTexteur::MetsExclureTexteRepris, exclure ? "1" : "0");
}

UniChaine HoteTexteurEssai::DonneIdAgentTexteur() {
    Recois(MessageTexteur::DonneIdAgentTexteur);
    return monScript.idAgentTexteur;
}

bool HoteTexteurEssai::SelectionnePlage(std::int32_t de, std::int32_t a, std::int32_t numeroZone) {
    Recois(MessageTexteur::SelectionnePlage, Nombre(de) + " " + Nombre(a) + " " + Nombre(numeroZone));
    Zone* zone = ZoneDeNumero(numeroZone);
    return zone && Selectionne(*zone, de, a);
}

bool HoteTexteurEssai::SelectionnePlageTexte(std::int32_t de, std::int32_t a) {
    Recois(MessageTexteur::SelectionnePlageTexte, Nombre(de) + " " + Nombre(a));
    return Selectionne(ZoneCourante(), de, a);
}

// The replacement arrives as UTF-8, but de and a remain UTF-16 positions in the zone.
bool HoteTexteurEssai::RemplacePlageTexteUTF8(std::int32_t de, std::int32_t a, const std::string& utf8) {
    Recois(MessageTexteur::RemplacePlageTexteUTF8, Nombre(de) + " " + Nombre(a) + " " + utf8);
    return Remplace(ZoneCourante(), de, a, UniChaine::DepuisUTF8(utf8));
}

std::optional<QuilProtoTexteur::Contexte> HoteTexteurEssai::DonneContexte(std::int32_t de, std::int32_t a,
                                                                          std::int32_t numeroZone) {
    Recois(MessageTexteur::DonneContexte, Nombre(de) + " " + Nombre(a) + " " + Nombre(numeroZone));
    const Zone* zone = ZoneDeNumero(numeroZone);
    if (!zone || !Valide(*zone, de, a))
        return std::nullopt;
    // The whole zone is the context: the range starts where it starts.
    return Contexte{zone->texte, de};
}

std::optional<QuilProtoTexteur::Contexte> HoteTexteurEssai::DonneContexteMot(std::int32_t de,
                                                                             std::int32_t a) {
    Recois(MessageTexteur::DonneContexteMot, Nombre(de) + " " + Nombre(a));
    if (!Valide(ZoneCourante(), de, a))
        return std::nullopt;
    return Contexte{ZoneCourante().texte, de};
}

void HoteTexteurEssai::TexteurMeurt() {
    Recois(MessageTexteur::TexteurMeurt);
}

// The flag is cleared after Recois, so a scripted failure on this message leaves the text marked
// as modified.
void HoteTexteurEssai::SynchroFinie() {
    Recois(MessageTexteur::SynchroFinie);
    estModifie = false;
}

bool HoteTexteurEssai::TexteModifieDepuisSynchro() {
    Recois(MessageTexteur::TexteModifieDepuisSynchro);
    return estModifie;
}

#pragma once

// A text host for tests, driven by a script: its zones (a mail body, a subject line, a long text),
// changes pending acceptance, the messages it does not answer, a delay before each answer, and the
// message on which it dies without answering. Every message it receives is told to its journal, one
// line each ("selectTextRangeFrom_to_leID 3 8 1"), so that a test sees what an agent sent and in
// which order.
//
// Whole-text messages (textLength, textRangeFrom:to:, replacements …) act on the current zone: the
// one last selected, else the one holding the selection, else the first. Without zones the host has
// one hidden text and does not answer chercheLesZonesACorriger, as a host read by generic cutting.
// It does not answer donneTexteAvecAttributs:to: (the styled-text message is the program's own).

#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ScriptHoteTexteur {
    std::vector<QuilProtoTexteur::Zone> zones;
    UniChaine texteSansZone;                 // the text of a host without zones
    std::set<MessageTexteur> sans;           // messages not answered
    int delaiMs = 0;                         // wait before each answer …
    std::optional<MessageTexteur> lentSur;   // … or before this message's only
    std::optional<MessageTexteur> meurtSur;  // the process ends, without answering, on this message
    std::optional<MessageTexteur> echoueSur; // the host raises on this message
    UniChaine idAgentTexteur;

    // Reads one option of the command line ("--zone", "--sans" …) and its value; false when unknown
    // or malformed. The options:
    //   --zone <id>:<start>:<end>:<flags>:<text>   flags: s selection here, j subject, m pending changes
    //   --zone-longue <id>:<length>                a zone of that many characters, selection at 0
    //   --texte <text>                             the text of a host without zones
    //   --sans <bus method>   --lent <ms>   --lent-sur <bus method>   --meurt-sur <bus method>
    //   --echoue-sur <bus method>
    //   --id-agent <text>
    bool LisOption(const std::string& option, const std::string& valeur);
};

class HoteTexteurEssai final : public QuilProtoTexteur {
public:
    using Journal = std::function<void(const std::string& ligne)>;
    HoteTexteurEssai(ScriptHoteTexteur script, Journal journal);

    const std::vector<Zone>& DonneZones() const { return mesZones; }

    bool RepondA(MessageTexteur message) override;

    UniChaine DonneCheminDocument() override;
    std::int32_t DonneLongueurTexte() override;
    std::optional<Selection> DonneSelection() override;
    std::optional<UniChaine> DonnePlage(std::int32_t de, std::int32_t a) override;
    bool RemplacePlageTexte(std::int32_t de, std::int32_t a, const UniChaine& texte) override;
    bool RendSelectionVisible() override;
    bool AmeneFenetreDevant() override;
    bool AmeneApplicationDevant() override;
    bool PeutCorrigerPlage(std::int32_t de, std::int32_t a, const UniChaine& attendu) override;

    UniChaine DonneSujet() override;
    UniChaine DonneTexteCourriel() override;
    bool RemplaceSujet(std::int32_t de, std::int32_t a, const UniChaine& texte) override;
    void RompsLienCorrecteur() override;
    bool SelectionneDansSujet(std::int32_t de, std::int32_t a) override;
    bool UtiliseDocumentEntier() override;
    void ZoneTexte() override;

    std::vector<Zone> ChercheLesZonesACorriger() override;
    void MetsExclureTexteRepris(bool exclure) override;
    UniChaine DonneIdAgentTexteur() override;
    bool SelectionnePlage(std::int32_t de, std::int32_t a, std::int32_t numeroZone) override;
    bool SelectionnePlageTexte(std::int32_t de, std::int32_t a) override;
    bool RemplacePlageTexteUTF8(std::int32_t de, std::int32_t a, const std::string& utf8) override;
    std::optional<Contexte> DonneContexte(std::int32_t de, std::int32_t a, std::int32_t numeroZone) override;
    std::optional<Contexte> DonneContexteMot(std::int32_t de, std::int32_t a) override;
    void TexteurMeurt() override;
    void SynchroFinie() override;
    bool TexteModifieDepuisSynchro() override;

private:
    // Journal, then death or delay as scripted.
    void Recois(MessageTexteur message, const std::string& arguments = std::string());
    Zone& ZoneCourante();
    Zone* ZoneDeNumero(std::int32_t numero);
    Zone* ZoneSujet();
    static bool Valide(const Zone& zone, std::int32_t de, std::int32_t a);
    bool Remplace(Zone& zone, std::int32_t de, std::int32_t a, const UniChaine& texte);
    bool Selectionne(Zone& zone, std::int32_t de, std::int32_t a);

    ScriptHoteTexteur monScript;
    Journal monJournal;
    std::vector<Zone> mesZones;
    std::size_t maZoneCourante = 0;
    bool estModifie = false;
};

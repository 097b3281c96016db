#pragma once

// ProxyQuilProtoTexteur: a text host of another program, reached on the session bus. Each operation
// sends the host's message and waits for its answer (blocking the calling thread, the program's main
// loop included) at most the time-out: 10 seconds unless changed.
//
// What the host answers (RepondA) is read once from its introspection: a method of the host's
// interface counts when its arguments and answers have the expected bus types.
//
// Every failure to get an answer (no host, no bus, time-out, a host that died or refused, an answer of
// the wrong types) raises sdd::exceptions::ExceptionModuleQuillane, its code the sending status; a
// host's own failure answers (0, nil, a negative length) come back as results.

#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <bitset>
#include <memory>
#include <optional>

// The time-out of every exchange with a host, in ticks of 1/60 s.
inline constexpr long kDelaiHoteTexteur = 10 * 60;

class ProxyQuilProtoTexteur final : public QuilProtoTexteur {
public:
    // The proxy of the host registered under `nomEnregistre`; null for a name that never goes on the
    // bus (local, empty or too long). Nothing is sent yet.
    static std::unique_ptr<ProxyQuilProtoTexteur> Cree(const UniChaine& nomEnregistre);
    explicit ProxyQuilProtoTexteur(QString nomBus);

    const QString& DonneNomBus() const { return monNomBus; }
    void MetsDelai(long ticks) { monDelai = ticks; }
    // Whether the host still owns its bus name (asks the bus, not the host). Never raises.
    bool EstPresent() const;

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
    std::optional<UniChaine> DonneTexteAvecAttributs(std::int32_t de, std::int32_t a) override;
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
    // Sends a message with its arguments; its answers, of the expected bus types.
    QList<QVariant> Appelle(MessageTexteur message, const QList<QVariant>& arguments);
    std::int32_t AppelleEntier(MessageTexteur message, const QList<QVariant>& arguments = {});
    bool AppelleBooleen(MessageTexteur message, const QList<QVariant>& arguments = {});
    UniChaine AppelleTexte(MessageTexteur message);
    std::optional<UniChaine> AppelleTexteFacultatif(MessageTexteur message, const QList<QVariant>& arguments);
    std::optional<Contexte> AppelleContexte(MessageTexteur message, const QList<QVariant>& arguments);

    QString monNomBus;
    long monDelai = kDelaiHoteTexteur;
    std::optional<std::bitset<kNombreMessagesTexteur>> mesCapacites;
};

// Stand-in for the corrector's zone wrapper, whose implementation belongs to the corrector's
// subsystem: it records what the document asks of it. Remove it once that subsystem provides
// ZoneAgentTexteur.

#include "application/tests/extensions/DoubleZoneAgentTexteur.h"

#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "correcteur/controle/ZoneAgentTexteur.h"

namespace essai {

std::vector<std::string>& JournalZones() {
    static std::vector<std::string> journal;
    return journal;
}

} // namespace essai

ZoneAgentTexteur::ZoneAgentTexteur(AgentTexteur* leProprietaire,
                                   const std::shared_ptr<InterfaceZoneDeTexte>& laZone)
    : proprietaire(leProprietaire), zone(laZone) {
    zone->DonneTexte(); // the real wrapper copies the zone's text here
    essai::JournalZones().push_back("cree");
}

ZoneAgentTexteur::~ZoneAgentTexteur() {
    essai::JournalZones().push_back("detruit");
}

void ZoneAgentTexteur::CalculeEtendue() {
    essai::JournalZones().push_back("calcule");
}

void ZoneAgentTexteur::PrendsTexteEntier() {
    essai::JournalZones().push_back("texteEntier");
}

void ZoneAgentTexteur::MarqueModifieeA(int position) {
    essai::JournalZones().push_back("marque:" + std::to_string(position));
}

void ZoneAgentTexteur::Resynchronise(const ZoneAgentTexteur&, const std::vector<PhraseCorrecteur*>& phrases,
                                     CtrlCorr*) {
    essai::JournalZones().push_back("resynchronise:" + std::to_string(phrases.size()));
}

TexteDeZone ZoneAgentTexteur::DonneTexteDeZone() const {
    TexteDeZone texte;
    texte.texte = zone->DonneTexte().DonneTexte().EnUniChaine();
    texte.fin = static_cast<std::int32_t>(texte.texte.Longueur());
    return texte;
}

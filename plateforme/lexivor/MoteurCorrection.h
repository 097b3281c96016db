#pragma once

// MoteurCorrection: the real correction engine (CtrlCorr) for French and English.
//
// Sentences are analysed on the analysis threads that every engine shares (FilsAnalyse), in batches of
// consecutive sentences taken in text order (the language of a sentence without telling words is that
// of the sentences before it); the active engine's work goes first. A finished analysis is reported at once when its sentence's load is open to delivery (see
// CtrlCorr.h), else parked on the sentence until it is. An interruption moves an epoch counter:
// analyses of an older epoch are dropped, and the caller waits for the reports in flight.
//
// Lock order: the engine's mutex, then a sentence's own mutex; the client is never called with
// the engine's mutex held.

#include "lexivor/CtrlCorr.h"

#include <memory>

namespace lexivor {

class MoteurCorrection final : public CtrlCorr {
public:
    // `nombreFils`: the shared threads this engine's work may take at once (0: all of them).
    MoteurCorrection(ClientCorr* client, eLangue langue, int nombreFils = 0);
    ~MoteurCorrection() override;

    void MetsPositionAffichage(std::int32_t nombre) override;
    void TermineAffichage(bool drapeau = false) override;
    void TronqueApres(const Phrase* phrase) override;
    eLangue DonneLanguePrincipale() override;
    std::uint32_t DonneMasqueLangues() override;
    void DonnePhrases(std::vector<Phrase*>& phrases) override;
    void DonneProportionsLangues(std::vector<double>& proportions) override;
    void DonneSignesJumeles(std::vector<std::vector<SigneJumele>>& signes) override;
    void InterromptAnalyse() override;
    const JeuDeVariantes* LisJeuDeVariantes(sdd::TamponMemoire& flux) override;
    void PhraseAffichee(const Phrase* phrase, bool consommee, bool rechargement, bool drapeau) override;
    void MetsLanguesACorriger(std::uint32_t masque) override;
    void MetsOptionsDocument(bool ignoreMajuscules, bool ignoreChiffres, bool documentTeX) override;
    void ChargeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) override;
    void Active() override;
    bool AnalyseEnCours() override;
    void InvalideAnalyses() override;
    void Vide() override;
    void DecoupeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) override;
    std::unique_ptr<InterfaceAnalex_MotResultat> DonneResultatMot(const MotPourPrismeMots& mot) override;
    BoutsGardes DonneBoutsGardes() override;
    void MetsSuggestionsAnticipees(bool anticipees) override;

    int DonneNombreFils() const;
    // Sentences analysed so far (each analysis counted once, reported or not).
    std::uint64_t DonneNombreAnalyses() const;

    // Paired signs (quotation marks, brackets) of texte[debut, fin), in order of opening.
    static std::vector<SigneJumele> TrouveSignesJumeles(std::u16string_view texte, std::int32_t debut,
                                                        std::int32_t fin);

private:
    struct Donnees;
    std::unique_ptr<Donnees> mesDonnees;
};

} // namespace lexivor

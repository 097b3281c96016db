#pragma once

// HoteTexteDocument: the text host of one of the program's own documents. The corrector, the
// dictionaries and the guides reach such a document by the same road as a text of another program: a
// request names it by its connection name, the connector plug-in finds this host in the registry of
// live documents and builds its agent over it, and the agent reads and writes the text through the
// QuilProtoTexteur operations below.
//
// The connection name is the registry's texteur name padded with blanks to 56 characters; it exists
// from the moment the document has a text view (MetsVue) and is forgotten by the registry when the
// host goes away (or Ferme), after which it finds nothing.
//
// The text view is reached through IVueTexteDocument (the window side implements it over its text
// widget). Without a view, integers answer 0 (−1 for the length), texts nothing, and there are no
// zones.
//
// Replacements of the corrector form one undo step until a reading, a selection or FinaliseEdition
// ends the group; ending it (and starting one) breaks the undo grouping of the view. While a group is
// open, the view's change notices (TexteAChange) do not count as user edits.
//
// Positions and lengths are UTF-16 units of the view's text. Main thread only.

#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <optional>
#include <vector>

class IQuilDocument;
class QWidget;
class RegistreTexteursLocaux;

class IVueTexteDocument {
public:
    virtual ~IVueTexteDocument() = default;

    virtual UniChaine DonneTexte() const = 0;
    // The selection as its start and length.
    virtual void DonneSelection(std::int32_t& position, std::int32_t& longueur) const = 0;
    // Selects [debut, fin), clipped to the text.
    virtual void Selectionne(std::int32_t debut, std::int32_t fin) = 0;
    // Whether the view lets [debut, fin) be replaced (not read-only, range inside the text).
    virtual bool PermetRemplacement(std::int32_t debut, std::int32_t fin, const UniChaine& texte) = 0;
    // Replaces [debut, fin); replacements since the last break of the grouping undo together.
    virtual void Remplace(std::int32_t debut, std::int32_t fin, const UniChaine& texte) = 0;
    // The next replacement starts a new undo step.
    virtual void CasseRegroupementAnnulation() = 0;
    // Scrolls so that the selection shows with `marge` pixels above and below.
    virtual void RendSelectionVisible(int marge) = 0;
    // Makes the document's window the active one and raises it.
    virtual void ActiveFenetre() = 0;
    // Raises the document's window, then the window given (the corrector's) above it.
    virtual void PlaceFenetreSous(QWidget* fenetreDessus) = 0;
};

// The length of every connection name.
inline constexpr long kLongueurNomConnexion = 56;

class HoteTexteDocument final : public QuilProtoTexteur {
public:
    // `document` answers the document's name and path and keeps its corrector link; not owned.
    explicit HoteTexteDocument(IQuilDocument* document);
    HoteTexteDocument(IQuilDocument* document, RegistreTexteursLocaux& registre);
    ~HoteTexteDocument() override;
    HoteTexteDocument(const HoteTexteDocument&) = delete;
    HoteTexteDocument& operator=(const HoteTexteDocument&) = delete;

    // The document's text view is there (not owned; null: gone). The first view registers the host.
    void MetsVue(IVueTexteDocument* vue);
    IVueTexteDocument* DonneVue() const { return maVue; }
    // Unregisters: the connection name finds nothing from now on.
    void Ferme();

    // Empty before the first view and after Ferme.
    const UniChaine& DonneNomConnexion() const { return monNomConnexion; }
    IQuilDocument* DonneDocument() const { return monDocument; }

    // ---- Host messages (positions in the document's one zone, which is its whole text)
    bool RepondA(MessageTexteur message) override;
    UniChaine DonneCheminDocument() override;
    std::int32_t DonneLongueurTexte() override;
    // A selection of exactly one white-space or line-end character is reported as the empty selection
    // just after it. Nothing without a view.
    std::optional<Selection> DonneSelection() override;
    // The same, into the two positions; false without a view.
    bool DonneSelection(std::int32_t& debut, std::int32_t& fin);
    // [de, a) clipped to the text; nothing without a view.
    std::optional<UniChaine> DonnePlage(std::int32_t de, std::int32_t a) override;
    // Whether the view allowed the change.
    bool RemplacePlageTexte(std::int32_t de, std::int32_t a, const UniChaine& texte) override;
    bool RendSelectionVisible() override;
    // Raises the window just below the corrector's when that one shows, else alone.
    bool AmeneFenetreDevant() override;
    bool AmeneApplicationDevant() override;
    bool PeutCorrigerPlage(std::int32_t de, std::int32_t a, const UniChaine& attendu) override;
    // The styled-text message of the plain text of [de, a), with an empty name and no runs.
    std::optional<UniChaine> DonneTexteAvecAttributs(std::int32_t de, std::int32_t a) override;
    bool SelectionnePlageTexte(std::int32_t de, std::int32_t a) override;
    // The sentence around [de, a) and the offset of `de` inside it.
    std::optional<Contexte> DonneContexteMot(std::int32_t de, std::int32_t a) override;
    std::optional<UniChaine> DonneContexteMot(std::int32_t de, std::int32_t a, std::int32_t& position);
    // One zone with the whole text and the reported selection (none for an empty text).
    std::vector<Zone> ChercheLesZones();
    void FinaliseEdition();
    bool EstEnEdition() const { return enEdition; }

    // The view's text changed (user edits and replacements alike).
    void TexteAChange();

    // Zone numbers are not used: a document has one zone.
    std::vector<Zone> ChercheLesZonesACorriger() override;
    // The zones, with the pending-changes flag of the last one (as the agent reads it).
    std::vector<Zone> ChercheLesZonesACorriger(bool& modificationsEnAttente);
    bool SelectionnePlage(std::int32_t debut, std::int32_t fin, std::int32_t numeroZone) override;
    std::optional<Contexte> DonneContexte(std::int32_t debut, std::int32_t fin,
                                          std::int32_t numeroZone) override;
    void SynchroFinie() override { texteModifieDepuisSynchro = false; }
    bool TexteModifieDepuisSynchro() override { return texteModifieDepuisSynchro; }
    // The link of the corrector died: the document forgets its agent.
    void TexteurMeurt() override;

private:
    RegistreTexteursLocaux& monRegistre;
    IQuilDocument* monDocument;
    IVueTexteDocument* maVue = nullptr;
    UniChaine monNomConnexion;
    bool enEdition = false;
    bool texteModifieDepuisSynchro = false;
    std::vector<Zone> monVecteurZone;
};

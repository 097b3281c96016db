#pragma once

// The builders of the proposal rows: one per way of showing a proposal, with the colours of the
// proposals. The term is coloured by the entry's display flags; the runs that would be unreadable on
// a selected row name the colour they take there.
//
// Needs a QGuiApplication (the summary's markup measures the desktop's fonts). Main thread.

#include "recherche/RangeeProposition.h"

#include <QVariantMap>

#include <memory>

class PropositionObjC {
public:
    static CouleurRVBA couleurVertMotsProches() { return CouleurRVBA{6, 92, 0, 255}; }
    static CouleurRVBA couleurRougeAlertes() { return CouleurRVBA{153, 0, 0, 255}; }
    static CouleurRVBA couleurBleuFonce() { return CouleurRVBA{0, 0, 102, 255}; }

    // The family of the summaries and of the guides' rows: the later look of the interface.
    static UniChaine DonneFamilleDemarrage() { return UniChaine("Helvetica Neue"); }

    // The term of an entry in the font, coloured by its flags, followed by its complement in grey.
    static TexteAttribue attributedStringTermeAvecProposition(const CtrlBibliotheque::MotResultat& mot,
                                                              const PoliceTexte& police);
    // The rows take the entry over.
    static RangeeProposition infosAvecPropositionPourAffichageDetaille(
        std::unique_ptr<CtrlBibliotheque::MotResultat> mot);
    static RangeeProposition infosAvecPropositionPourAffichageSimple(
        std::unique_ptr<CtrlBibliotheque::MotResultat> mot);
    // A hit of the guides: its rule's title line, its context line and its guide's name. An empty row
    // (no strings, no hit, no work) when the context has no line break to split the title from.
    static RangeeProposition infosAvecPropositionPourAffichageGuides(const ItemResultatRechercheGuide& item);

    // What a title cell reads of a row: its "TR…" strings as attributed texts.
    static QVariantMap DonneValeurCellule(const InfosDetaillees& infos);
};

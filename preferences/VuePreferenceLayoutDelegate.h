#pragma once

// How a settings panel generated from a settings tree is laid out. While it lays itself out, the
// panel asks its layout delegate to set up each group (a group headed by a title, or by a check box)
// and each separator between groups; after a change of the interface language it tells the
// delegate. VuePreferenceDefaultLayoutDelegate is the layout of the preferences window; a panel shown
// elsewhere (inside the list of detections) takes a subclass that lays it out differently.
//
// Groups and containers are auto-layout containers (padding, spacing, subviews in order).

#include "vitrane/DCConteneurAutoLayout.h"

class QWidget;

class VuePreferenceLayoutDelegate {
public:
    virtual ~VuePreferenceLayoutDelegate() = default;

    virtual void layoutGroupeTitre(DCConteneurAutoLayout& groupe, QWidget& titre, DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutGroupeCaseACocher(DCConteneurAutoLayout& groupe, QWidget& caseACocher,
                                         DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutSeparateurDeGroupes(QWidget& separateur, DCConteneurAutoLayout& conteneur) = 0;
    // After the panel's interface language changed; nothing by default.
    virtual void didChangeLangue() {}
};

class VuePreferenceDefaultLayoutDelegate : public VuePreferenceLayoutDelegate {
public:
    static constexpr int kEspacementHorizontal = 20;
    static constexpr int kEspacementVertical = 8;
    static constexpr int kEspaceAvantSeparateur = 10;

    // Spacing 20 across and 8 down; padding top 8, left 20, bottom 8, right 8.
    void layoutGroupeTitre(DCConteneurAutoLayout& groupe, QWidget&, DCConteneurAutoLayout&) override {
        MetsEspacesGroupe(groupe);
    }
    void layoutGroupeCaseACocher(DCConteneurAutoLayout& groupe, QWidget&, DCConteneurAutoLayout&) override {
        MetsEspacesGroupe(groupe);
    }
    // The separator's top 10 points below the bottom of the subview before it.
    void layoutSeparateurDeGroupes(QWidget& separateur, DCConteneurAutoLayout& conteneur) override {
        conteneur.MetsEspaceAvant(&separateur, kEspaceAvantSeparateur);
    }

protected:
    static void MetsEspacesGroupe(DCConteneurAutoLayout& groupe) {
        groupe.setEspacement(kEspacementHorizontal, kEspacementVertical);
        groupe.setPadding(8, 20, 8, 8);
    }
};

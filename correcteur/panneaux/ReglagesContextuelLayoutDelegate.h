#pragma once

// The layout of the small settings pane shown inside the list of detections: groups without padding
// above and below (the list's rows give the room), and separators that reach 20 points beyond the
// pane on each side, across the whole list. After a change of the interface language the list lays
// the pane out again, without animation, through the callback it installs.

#include "preferences/VuePreferenceLayoutDelegate.h"

#include <functional>

class ReglagesContextuelLayoutDelegate : public VuePreferenceDefaultLayoutDelegate {
public:
    static constexpr int kDebordementSeparateur = 20;

    void layoutGroupeTitre(DCConteneurAutoLayout& groupe, QWidget&, DCConteneurAutoLayout&) override {
        MetsEspacesGroupeContextuel(groupe);
    }
    void layoutGroupeCaseACocher(DCConteneurAutoLayout& groupe, QWidget&, DCConteneurAutoLayout&) override {
        MetsEspacesGroupeContextuel(groupe);
    }
    // In place of the default placement below the preceding view.
    void layoutSeparateurDeGroupes(QWidget& separateur, DCConteneurAutoLayout& conteneur) override {
        conteneur.MetsDebordement(&separateur, kDebordementSeparateur, kDebordementSeparateur);
    }
    void didChangeLangue() override {
        if (maRedisposition)
            maRedisposition();
    }

    // What the list does to lay its pane out again (its ajusteAffichageConteneurVuePrefsAnimated: NO).
    void MetsRedisposition(std::function<void()> redisposition) { maRedisposition = std::move(redisposition); }

private:
    static void MetsEspacesGroupeContextuel(DCConteneurAutoLayout& groupe) {
        groupe.setPadding(0, 20, 0, 0);
        groupe.setEspacement(kEspacementHorizontal, kEspacementVertical);
    }

    std::function<void()> maRedisposition;
};

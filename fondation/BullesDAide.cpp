/*
 * Serves two fixed tables: help bubble texts found by number, and dictionary types found by their
 * position in a list. A bubble's French text passes through the translation lookup before it
 * reaches the caller's string. The two dictionary functions read one table in opposite directions,
 * so changing an entry changes both answers together. The tables are compile-time constants and
 * the functions keep no state between calls, so they need no set-up order among themselves.
 */
#include "fondation/BullesDAide.h"

#include "fondrel/Traduction.h"
#include "fondrel/UniChaine.h"

namespace {

// French source texts; the catalogues hold them as message ids, so they change only together.
constexpr const char* kTextesBulles[kNombreBullesDAide] = {
    /*  0 */ "Imprime cette fenêtre",
    /*  1 */ "Afficher la page suivante",
    /*  2 */ "Afficher la page précédente",
    /*  3 */ "Ouvre les dictionnaires sur le mot sélectionné",
    /*  4 */ "Ouvre les guides",
    /*  5 */ "Augmente la taille du texte",
    /*  6 */ "Diminue la taille du texte",
    /*  7 */ "Vedette de recherche",
    /*  8 */ "Afficher les barres latérales",
    /*  9 */ "Masquer les barres latérales",
    /* 10 */ "Copie le texte dans le presse-papier et ferme ce document",
    /* 11 */ "Reporte les corrections dans le texte original",
    /* 12 */ "Lance le correcteur",
    /* 13 */ "Remplace la sélection dans le texte par le mot ci-contre",
    /* 14 */ "Choisir un mot au hasard dans le dictionnaire d’Quillane",
    /* 15 */ "Effectuer une recherche par critères",
    /* 16 */ "Ajouter/retirer des favoris",
    /* 17 */ "Masquer les cooccurrences",
    /* 18 */ "Afficher les cooccurrences",
    /* 19 */ "N’effectue aucun tri sur le sens positif ou négatif des mots qui accompagnent la "
             "vedette",
    /* 20 */ "Affiche les cooccurrences où la vedette est accompagnée d’un mot de sens ou de "
             "connotation positive",
    /* 21 */ "Affiche les cooccurrences où la vedette est accompagnée d’un mot de sens ou de "
             "connotation négative",
    /* 22 */ "N’effectue aucun tri sur le sens fort ou faible des mots qui accompagnent la vedette",
    /* 23 */ "Affiche les cooccurrences où la vedette est accompagnée d’un mot de sens fort ou "
             "péremptoire",
    /* 24 */ "Affiche les cooccurrences où la vedette est accompagnée d’un mot de sens pauvre ou "
             "flou",
    /* 25 */ "N’effectue aucun tri sur le sens positif ou négatif des mots",
    /* 26 */ "Affiche les mots de sens ou de connotation positive",
    /* 27 */ "Affiche les mots de sens ou de connotation négative",
    /* 28 */ "N’effectue aucun tri sur le sens fort ou faible des mots",
    /* 29 */ "Affiche les mots de sens fort ou péremptoire",
    /* 30 */ "Affiche les mots de sens pauvre ou flou",
    /* 31 */ "Applique la correction et passe à la suivante",
    /* 32 */ "Défait la correction",
    /* 33 */ "Désactive l’alerte et passe à la suivante",
    /* 34 */ "Réactive l’alerte sur le mot sélectionné",
    /* 35 */ "Ajoute le mot à un dictionnaire personnel",
    /* 36 */ "Détection précédente",
    /* 37 */ "Détection suivante",
    /* 38 */ "Ouvre les réglages en vue d’adapter le comportement du correcteur",
    /* 39 */ "Affiche l’analyse détaillée d’une phrase",
    /* 40 */ "Affiche le pourcentage du nombre de cas par rapport au nombre total de mots porteurs "
             "de sens.",
    /* 41 */ "Affiche le pourcentage du nombre de cas par rapport au nombre total de mots porteurs "
             "de sens.",
    /* 42 */ "Affiche les pourcentages par rapport aux catégories affichées.",
    /* 43 */ "Affiche les pourcentages.",
    /* 44 */ "Affiche les pourcentages.",
    /* 45 */ "Analyse suivante",
    /* 46 */ "Analyse précédente",
    /* 47 */ "Nombre total d’analyses pour cette phrase",
    /* 48 */ "Statistiques pour la phrase",
    /* 49 */ "Rang de l’analyse affichée",
    /* 50 */ "Cliquez ici pour remettre les valeurs de défaut sur le panneau courant.",
    /* 51 */ "Cliquez ici pour choisir un jeu prédéfini de réglages. <b>Attention\u00A0!</b> Chaque "
             "jeu modifie un ensemble de réglages sur plusieurs panneaux.",
    /* 52 */ "Les motifs d’alerte sur le mot sélectionné dans la liste.",
    /* 53 */ "Cliquez sur ce bouton pour que le correcteur recommence à vous alerter sur le mot "
             "sélectionné dans la liste.",
    /* 54 */ "Ce panneau détermine le contenu du premier niveau du menu contextuel. Vous pouvez y "
             "faire glisser les dictionnaires et les guides que vous utilisez souvent pour les "
             "atteindre plus facilement.",
    /* 55 */ "Ce panneau détermine le contenu du sous-menu des dictionnaires.",
    /* 56 */ "Ce panneau détermine le contenu du sous-menu des guides.",
    /* 57 */ "Sélectionnez un dictionnaire ou un guide dans son sous-menu, et cliquez sur ce bouton "
             "pour le promouvoir au menu principal.",
    /* 58 */ "Sélectionnez un dictionnaire ou un guide dans le menu principal, et cliquez sur ce "
             "bouton pour le retourner à son sous-menu.",
    /* 59 */ "Cliquez sur ce bouton pour évaluer l’apparence du menu contextuel que vous avez bâti.",
    /* 60 */ "Si cette case est cochée, le premier niveau du menu contextuel contiendra seulement "
             "l’élément <i>Quillane</i>, avec les ouvrages en sous-menus\u202F; cela permet de "
             "limiter le contenu du menu contextuel.",
    /* 61 */ "Si cette case est cochée, le menu <i>Dictionnaires</i> contiendra un sous-menu avec "
             "les éléments contenus dans la liste <i>Sous-menu Dictionnaires</i>.",
    /* 62 */ "Si cette case est cochée, le menu <i>Guides</i> contiendra un sous-menu avec les "
             "éléments contenus dans la liste <i>Sous-menu Guides</i>.",
    /* 63 */ "Si cette case est cochée, Quillane ajoute sa propre section dans le menu contextuel "
             "de nombreuses applications 64\u00A0bits, permettant ainsi l’accès direct au "
             "correcteur, aux dictionnaires et aux guides à partir de la sélection courante.",
};

// Type 0 (no particular dictionary) fills the places of works that no longer exist.
constexpr int32_t kTypesParPosition[kNombrePositionsTypeDictionnaire] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 0, 15, 17, 0, 0, 0, 19, 16, 14, 18,
};

} // namespace

// The number is the index of the text in the table, so inserting or removing an entry in the
// middle shifts the meaning of every later number. The result replaces whatever `sortie` held, on
// both paths.
void DonneBulleDAide(UniChaine& sortie, uint32_t id) {
    // Being unsigned, `id` needs only the upper bound: a caller's -1 arrives as 4294967295 and is
    // refused here, before the table is read.
    if (id >= kNombreBullesDAide) {
        // An unknown number still writes to `sortie`, so a caller that reuses one string does not
        // keep the text of the previous bubble.
        sortie = kUniChaineNulle;
        return;
    }
    // Looked up on every call so that a change of interface language shows at once.
    sortie = _Tr(kTextesBulles[id]);
}

// Finds the position by a linear search of the table. Types 1 to 19 each appear once, so
// converting such a type to its position and back returns the same type. The other way round fails
// for the repeated zeros: position 13 gives type 0, and type 0 gives position 0.
int64_t DonneIndexPourTypeDictionnaire(int type) {
    // The ascending order decides the answer for type 0, which fills several places: the first
    // one, position 0, wins.
    for (uint64_t i = 0; i < kNombrePositionsTypeDictionnaire; ++i) {
        // Types leave numeric order after 12, so the position cannot be computed from the type: 13
        // is found at 14, 16 at 22 and 14 at 23.
        if (kTypesParPosition[i] == type)
            return static_cast<int64_t>(i);
    }
    // Type 20 or a negative type ends here. The result must be tested before it serves as an
    // index; 0 is a real position and cannot signal failure.
    return -1;
}

// Reads the table directly, the reverse of the search above. A result of 0 is ambiguous: it comes
// from a place without a particular dictionary as well as from a position past the end.
int DonneTypeDictionnairePourIndex(uint64_t position) {
    // The bound is tested before the read. A -1 from the search, passed on unchecked, converts to
    // the largest unsigned value and so yields 0; position 14 yields 13.
    return position < kNombrePositionsTypeDictionnaire ? kTypesParPosition[position] : 0;
}

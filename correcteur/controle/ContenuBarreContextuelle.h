#pragma once

// ContenuBarreContextuelle: what the contextual bar above the corrector's text shows, decided without
// any toolkit: the statistics field (prism name and language shares), which of its buttons show, the
// state of the quick-settings items, the face of a quick-settings button and the order of the
// language choices. The bar's widgets only apply these answers.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct ChampStatistiquesBarre {
    TexteAttribue texte;
    // The language menu's button, and the centre group of buttons, are shown.
    bool montreMenuLangue = false;
    bool montreBoutonsCentre = false;

    friend bool operator==(const ChampStatistiquesBarre&, const ChampStatistiquesBarre&) = default;
};

// Which of the quick-settings and typography buttons show.
struct BoutonsReglRapideBarre {
    bool usage = false;
    bool typographie = false;
    bool toutCorriger = false;
    bool toutRetablir = false;
    // Priority of the typography button's trailing constraint: 748 lets the button stand against the
    // edge of the bar when no correction mode is chosen, 999 otherwise.
    int prioriteFinTypographie = 999;

    friend bool operator==(const BoutonsReglRapideBarre&, const BoutonsReglRapideBarre&) = default;
};

// State of one item of the quick-settings menus.
struct EtatElementReglage {
    bool coche = false;
    bool actif = true;
    // A new title for the item, when it has one to take.
    std::optional<UniChaine> titre;

    friend bool operator==(const EtatElementReglage&, const EtatElementReglage&) = default;
};

class ContenuBarreContextuelle {
public:
    // Tags of the quick-settings items: the presets (2 to 4 usage, 5 and 6 typography), the two items
    // that open the settings, the alerts item of the usage menu, and an item that never stands on the
    // button.
    static constexpr int kJeuUsageMin = 2;
    static constexpr int kJeuUsageMax = 4;
    static constexpr int kJeuTypographieMin = 5;
    static constexpr int kJeuTypographieMax = 6;
    static constexpr int kTagReglagesUsage = 99;
    static constexpr int kTagReglagesTypographie = 100;
    static constexpr int kTagAlertes = 101;
    static constexpr int kTagJamaisFace = 102;

    // Command bits of the two typography buttons.
    static constexpr std::uint64_t kCommandeToutCorrigerTypo = 0x8000000;
    static constexpr std::uint64_t kCommandeToutDecorrigerTypo = 0x100000000;

    // Masks of the languages to correct.
    static constexpr std::uint32_t kLanguesToutes = 6;
    static constexpr std::uint32_t kLanguesFrancais = 2;
    static constexpr std::uint32_t kLanguesAnglais = 4;

    // The statistics field: the prism name in dark grey; then, for a multilingual text, " • " and the
    // larger share first, ", ", the other, each struck through when its language is not corrected;
    // for a text in one language, the share of French, else of English, only when it lies strictly
    // between 0 and 100. The centre buttons show for a multilingual text or a prism name, the
    // language button for a multilingual text only.
    static ChampStatistiquesBarre ComposeChampStatistiques(const UniChaine& nomFiltre, double partFrancais,
                                                           double partAnglais, const UniChaine& texteFrancais,
                                                           const UniChaine& texteAnglais, bool multilingue,
                                                           std::uint32_t languesACorriger);
    // The colour of the prism name.
    static constexpr CouleurRVBA CouleurNomFiltre() { return CouleurRVBA{51, 51, 51, 255}; }

    // `ling`, `typo`, `autre`: the controller's mode queries; `modeCorr` its correction mode;
    // `commandes` its mask of active commands.
    static BoutonsReglRapideBarre DonneBoutonsReglRapide(bool ling, bool typo, bool autre, int modeCorr,
                                                         std::uint64_t commandes);

    // A quick-settings item with tag `tag`, given the presets that match the settings (bit n for tag
    // n) and whether the alerts are shown.
    static EtatElementReglage ValideElementReglage(int tag, std::uint16_t choix, bool alertesAffichees);

    // The item that stands on a quick-settings button: the first that is checked and whose tag is not
    // kTagJamaisFace, as (tag, checked) pairs in menu order; -1 when none.
    static int IndexFace(const std::vector<std::pair<int, bool>>& elements);
    // A title as the button shows it: every "…" removed.
    static UniChaine TitreFace(const UniChaine& titre);

    // The masks of the language choices in menu order: both, then the interface language's alone,
    // then the other.
    static std::array<std::uint32_t, 3> OrdreChoixLangues(eLangue langueInterface);
    // The index of the checked language choice for the languages to correct; -1 for another mask.
    static int IndexChoixLangues(eLangue langueInterface, std::uint32_t languesACorriger);
};

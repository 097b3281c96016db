// The archive of the ranges ignored one by one, as the document's state file keeps it: the sentences
// of the older text (compressed), their places, and the ranges grouped by section and filter. What is
// read is then realigned onto a text of the present, as the corrector does when the document opens.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "correcteur/controle/CtrlDetectionsIgnorees.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"

#include <gtest/gtest.h>


namespace {

// A clock that moves one millisecond each time it is read: the realignment's deadline comes after the
// same steps on every run.
CtrlDetectionsIgnorees::Horloge HorlogeDeFuzz() {
    return [t = 0.0]() mutable { return t += 0.001; };
}

ListePhrasesEtPos PhrasesPresentes() {
    ListePhrasesEtPos phrases;
    std::int32_t position = 0;
    for (const char* texte : {"Le chat dort. ", "Il fait beau aujourd’hui. ", "Les enfants jouent dehors. "}) {
        phrases.push_back(PhraseEtPos{UniChaine::DepuisUTF8(texte), position});
        position += static_cast<std::int32_t>(phrases.back().texte.Longueur()) + 1;
    }
    return phrases;
}

std::string EcrisArchive(const CtrlDetectionsIgnorees& ctrl, const ListePhrasesEtPos& courantes) {
    sdd::FluxSortie flux;
    ctrl.Ecris(flux, courantes);
    return std::string(flux.DonneTampon().Vue());
}

bool LisArchive(std::string_view octets) {
    CtrlDetectionsIgnorees ctrl(HorlogeDeFuzz());
    ListePhrasesEtPos relues;
    try {
        sdd::TamponMemoire entree = sdd::TamponMemoire::DepuisOctets(octets);
        ctrl.Lis(entree, relues);
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        return false;
    } catch (int version) {
        EXPECT_EQ(version, -1);
        return false;
    }
    // Written back and read again, the archive is the same: the second writing equals the first.
    const std::string ecrite = EcrisArchive(ctrl, relues);
    CtrlDetectionsIgnorees relu(HorlogeDeFuzz());
    ListePhrasesEtPos phrasesRelues;
    sdd::TamponMemoire entree = sdd::TamponMemoire::DepuisOctets(ecrite);
    relu.Lis(entree, phrasesRelues);
    EXPECT_EQ(relu.DonnePlages().size(), ctrl.DonnePlages().size());
    EXPECT_EQ(phrasesRelues.size(), relues.size());
    EXPECT_EQ(EcrisArchive(relu, phrasesRelues), ecrite);

    // The ranges follow the sentences onto the text of the present; what does not fit goes aside.
    ctrl.Realigne(relues, PhrasesPresentes(), true);
    return true;
}

}  // namespace

TEST(Fuzz, Archives) {
    fuzz::Parcours("archives", 50000, LisArchive);
}

// Writes the seeds with the archive's own writer: run with --gtest_also_run_disabled_tests when the
// format changes.
TEST(FuzzGraines, DISABLED_Archives) {
    const ListePhrasesEtPos presentes = PhrasesPresentes();
    {
        CtrlDetectionsIgnorees ctrl;
        ctrl.AjouteDetection(DetectionIgnoree{0, 3, 0, nullptr});
        ctrl.AjouteDetection(DetectionIgnoree{4, 8, 2, nullptr});
        ctrl.AjouteDetection(DetectionIgnoree{20, 24, 12, nullptr});
        fuzz::EcrisGraine("archives", "courantes.bin", EcrisArchive(ctrl, presentes));
    }
    {
        // Sentences set aside (with their ranges), an unknown section, and accents and a character
        // outside the basic plane in the compressed text.
        CtrlDetectionsIgnorees ctrl;
        ctrl.AjouteDetection(DetectionIgnoree{2, 5, 1, nullptr});
        ctrl.AjouteDetection(DetectionIgnoree{40, 46, 7, nullptr});
        ctrl.AjouteDetection(DetectionIgnoree{41, 44, 99, nullptr});
        ListePhrasesEtPos aCote{{UniChaine::DepuisUTF8("Été comme hiver, ça va. "), 30},
                                {UniChaine::DepuisUTF8("Clé 𝄞 « musique ». "), 55}};
        ctrl.MetsDeCote(aCote);
        fuzz::EcrisGraine("archives", "mises-de-cote.bin", EcrisArchive(ctrl, presentes));
    }
    {
        CtrlDetectionsIgnorees ctrl;
        fuzz::EcrisGraine("archives", "vide.bin", EcrisArchive(ctrl, {}));
    }
}
